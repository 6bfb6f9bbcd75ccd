// The invoice's import page driven as a person drives it: a posted goods receipt imported by keys after a
// failed look-up, a customer return that already has an invoice, a transfer sent and a loss note on the
// exit side, the refusals (items already on an exit invoice, a return without CFOP), leaving for "&Sair"
// without a look-up; and the month's losses loaded into an adjustment invoice that is then generated,
// marking the corrections with the invoice's number.

#include "core/Globals.h"
#include "invoices/Servicos.h"
#include "invoices/screens/T_frmImportarItemNF.h"
#include "invoices/screens/T_frmNFeAcertoEstoque.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/tests/NotaJanelaFixture.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace importacao_janela_test {

using namespace testkit;

// The window shows this text each time an import window closes, also when nothing was imported: a
// refused return and a leave by "&Sair" both end with it.
const QString kAposImportacao = QStringLiteral("Após importação veja os CST e aliquotas tributárias dos itens !");

// Seeds one movement of each kind for branch 00001, then lets each case work through the real
// windows. A case hands its checks on a dialog to the Responder before the click that opens it,
// because those checks run while the dialog is up; what follows the click looks at the invoice
// window and the work rows in vendas.
class ImportacaoJanelaTest : public notas_teste::NotaJanelaTeste {
protected:
    void SetUp() override
    {
        NotaJanelaTeste::SetUp();
        glb_tabelaProdutos = QStringLiteral("produtos");
        // The cases compare whole row lists and counts, so a row left in one of these tables by an
        // earlier test would break them.
        clearTables({"vendas",      "caixas",       "contdocs",      "serienf",        "clientes",
                     "nfoperacao",  "configfinanc", "filiais",       "produtos",       "senhas",
                     "contnfsaida", "vendanf",      "cbd001",        "cbd001det",      "nfe012",
                     "moventradas", "entradas",     "contdevolucao", "venda",          "vendaarquivo",
                     "conttransf",  "movtransf",    "contperdas",    "produtosperdas", "acerto"});
        emissorNFe();
        // 5.927 is an exit operation that bears ICMS; 1.202 is an entry operation without ICMS and
        // with tax code 090. The return case finds 1.202 and 090 again on its imported item.
        c.exec("insert into nfoperacao (codigo, descricao, tipo, geraicms, tributacao) values "
               "('5.927', 'BAIXA DE ESTOQUE', 'S', 'S', ''), ('1.202', 'DEVOLUCAO DE VENDA', 'E', 'N', '090')");
        c.exec("insert into clientes (codigo, nome, cpf, cnpj, endereco, numero, bairro, cep, cidade, estado, icms, "
               "cfopnfe) values (7, 'MERCADINHO BOM', '', '12345678000190', 'RUA A', '10', 'CENTRO', '50100000', "
               "'RECIFE', 'PE', 0, '5.102')");
        // The values differ from those on the movements so that an expectation shows its source:
        // ICMS 17 here against 12 on the receipt, cost 6 against 5.5, and the exit CFOP 5.152
        // against the loss note's 5.927.
        c.exec("insert into produtos (codigo, codigobarras, descricao, codigofilial, precovenda, custo, icms, "
               "tributacao, unidade, ncm, ncmespecie, tributacaopis, tributacaocofins, pis, cofins, cfopsaida) values "
               "('1', '7891000000001', 'ARROZ', '00001', 10, 6, 17, '00', 'UN', '10063021', '00', '01', '01', "
               "1.65, 7.6, '5.152')");
        // Only the mark in lancada separates the two: 10 is posted and 11 is not, so the look-up
        // finds the first and refuses the second.
        c.exec("insert into moventradas (numero, fornecedor, codigofilial, lancada) values (10, 'ACME', '00001', 'X'), "
               "(11, 'ACME', '00001', '')");
        c.exec("insert into entradas (numero, codigo, descricao, quantidade, custo, icms) values "
               "(10, '1', 'ARROZ NF', 3, 5.5, 12), (11, '1', 'ARROZ NF', 1, 5, 12)");
        // The invoice number 123 is what makes the import ask whether to go on; with 0 the return
        // would count as not yet invoiced.
        c.exec("insert into contdevolucao (numero, codigofilial, notafiscal) values (51, '00001', 123)");
        // A returned line is stored with negative quantity, price, cost and total, under the
        // till's id CX9. The import has to turn the signs and write the row under EST1.
        c.exec(
            "insert into venda (id, codigofilial, codigo, produto, quantidade, preco, custo, total, numerodevolucao) "
            "values ('CX9', '00001', '1', 'ARROZ', -2, -10, -6, -20, 51)");
        // The branch is the origin here, which makes this transfer an exit; with the two branches
        // swapped it would belong to the entry side.
        c.exec("insert into conttransf (numero, filialorigem, filialdestino) values (21, '00001', '00002')");
        c.exec(
            "insert into movtransf (numero, codigo, descricao, quantidade, custo) values (21, '1', 'ARROZ T', 2, 6)");
        // The note is closed ('S') and carries a CFOP of its own, which the imported item takes
        // over instead of the product's.
        c.exec("insert into contperdas (numero, encerrada, codigofilial, cfop) values (40, 'S', '00001', '5.927')");
        c.exec("insert into produtosperdas (numero, codigo, produto, quantidade, custo) values "
               "(40, '1', 'ARROZ P', 1, 6)");
        carregarConfiguracao();
        clienteEscolhido();
        // The CFOP the operation picker answers with, as each case sets it.
        notas::telasExternas().escolherOperacao = [this](QWidget*) {
            // The member cfop is read when the picker is called, not when this is set up, so a
            // case may change it up to its click on "CFOP".
            return c.select("select * from nfoperacao where codigo=:c", {{"c", cfop}});
        };
        // An empty callback, so that no monitor window opens in the middle of a case.
        notas::telasExternas().monitorNFe = [](QWidget*) {};
    }
    // Joins the rows with '|' so that one string checks values, row count and order together, as
    // in "-2.00 42|3.00 0|-1.00 9".
    QString juntar(const QString& sql) { return linhas(sql).join('|'); }

    // A typed invoice shown, on its import page.
    void abrirImportacao(T_frmNotaFiscal& w)
    {
        mostrarNotaDigitada(w);
        escolherAba(w.PageControl1, "Importação");
    }

    // The default is an exit operation; a case that needs an entry operation sets another before
    // it clicks "CFOP".
    QString cfop = "5.927";
};

// Goes through the entry import without the mouse, so the focus is checked after each step: a
// wrong focus would send the next key to another control.
TEST_F(ImportacaoJanelaTest, EntradaImportadaPorTeclasDepoisDeConsultaFalha)
{
    Responder r;
    T_frmNotaFiscal w;
    abrirImportacao(w);
    // The checks in the handler count only if the dialog opened; the flag is asserted after the
    // click so that a window that never came up fails the test.
    bool aberta = false;
    r.onDialog([&](QDialog& d) {
        // A cast to a reference throws if another kind of window opened, so the handler cannot go
        // on with the wrong dialog.
        auto& f = dynamic_cast<T_frmImportarItemNF&>(d);
        mostrar(f);
        aberta = true;
        EXPECT_TRUE(f.rdEntrada->isVisible());
        EXPECT_FALSE(f.rdSaida->isVisible());
        EXPECT_EQ(nomeFocado(), "rdEntradas");
        tecla(Qt::Key_Space);
        EXPECT_TRUE(f.pnlEntrada->isVisible());
        EXPECT_EQ(nomeFocado(), "txtnumero");
        // A receipt not posted is not found; the focus comes back with the number selected.
        digitarEnter("11");
        EXPECT_EQ(r.lastText(), "Entrada não encontrada !!");
        EXPECT_EQ(nomeFocado(), "txtnumero");
        // The refused number is still selected, so typing replaces it; otherwise the field would
        // read 1110.
        digitarEnter("10");
        EXPECT_EQ(f.lblFor->text(), "ACME");
        EXPECT_EQ(nomeFocado(), "btConfirmar");
        tecla(Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    clicar(w, "Imp.Entrada");
    ASSERT_TRUE(aberta);
    EXPECT_EQ(r.lastText(), kAposImportacao);
    // Quantity, price and ICMS are the receipt's: 3 x 5.50 = 16.50 with ICMS 12, not the 17 of the
    // product register.
    EXPECT_EQ(juntar("select id, codigo, produto, quantidade, preco, total, icms from vendas"),
              "EST1 1 ARROZ NF 3.00000 5.50000 16.50 12");
    // An import that brought items fixes the invoice as an entry and locks the choice, so the type
    // can't drift away from the items.
    EXPECT_EQ(w.cboTipo->currentText(), "0-Entrada");
    EXPECT_FALSE(w.cboTipo->isEnabled());
    EXPECT_EQ(w.bruto->text(), "16.50");
    EXPECT_EQ(w.grpitens->title(), "1 ítens na nota");
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
}

// The look-up runs when a click leaves the number too, and a failed one does not stop the import.
TEST_F(ImportacaoJanelaTest, CliqueEmConfirmarDepoisDeConsultaFalhaImportaAssimMesmo)
{
    Responder r;
    T_frmNotaFiscal w;
    abrirImportacao(w);
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmImportarItemNF&>(d);
        mostrar(f);
        clicarEm(f.rdEntradas);
        // Typed without Enter, so the number is still being edited when the click on the button
        // takes the focus away.
        digitar("11");
        clicar(f.btConfirmar);
        return f.result();
    });
    clicar(w, "Imp.Entrada");
    // The whole list is compared: the failed look-up speaks first, then the closing message, with
    // nothing between them.
    EXPECT_EQ(r.texts(), QStringList({"Entrada não encontrada !!", kAposImportacao}));
    EXPECT_EQ(juntar("select produto, quantidade from vendas"), "ARROZ NF 1.00000");
}

TEST_F(ImportacaoJanelaTest, DevolucaoComNotaPerguntaEImporta)
{
    // Must be set before the click on "CFOP" below, since the picker answers with the value it
    // finds then.
    cfop = "1.202";
    Responder r;
    T_frmNotaFiscal w;
    // The CFOP is chosen before the import page is opened, which is why this case doesn't use
    // abrirImportacao; without a CFOP the return would be refused.
    mostrarNotaDigitada(w);
    clicar(w, "CFOP");
    escolherAba(w.PageControl1, "Importação");
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmImportarItemNF&>(d);
        mostrar(f);
        tecla(Qt::Key_Down);
        tecla(Qt::Key_Space);
        EXPECT_TRUE(f.pnlDev->isVisible());
        EXPECT_EQ(nomeFocado(), "txtNumeroDevolucao");
        // The answer is put ready before the number is typed, because Enter runs the look-up and
        // the question comes up inside that call.
        r.answer(true);
        digitarEnter("51");
        tecla(Qt::Key_Return);
        return f.result();
    });
    clicar(w, "Imp.Entrada");
    EXPECT_TRUE(r.texts().contains("Já foi emitido NF para esta devolução! Deseja continuar mesmo assim?"))
        << r.texts().join('|').toStdString();
    // The stored -2, -10 and -20 arrive as 2, 10 and 20. CFOP and tax code come from operation
    // 1.202, while the ICMS is still the product's 17 although that operation has geraicms 'N'.
    EXPECT_EQ(juntar("select id, quantidade, preco, total, cfop, tributacao, icms from vendas"),
              "EST1 2.00000 10.00000 20.00 1.202 090 17");
    // The window keeps the number of the return it imported, and the situation moves to the one
    // that starts with 05.
    EXPECT_EQ(w.nrDevolucao, 51);
    EXPECT_TRUE(w.cboSituacaoNF->currentText().startsWith("05")) << w.cboSituacaoNF->currentText().toStdString();
    EXPECT_EQ(w.cboTipo->currentText(), "0-Entrada");
}

// Each part leaves the invoice without new items, so one window serves for all of them; the
// messages are cleared in between to tell the parts apart.
TEST_F(ImportacaoJanelaTest, RecusasESaidaSemConsulta)
{
    Responder r;
    T_frmNotaFiscal w;
    abrirImportacao(w);
    // A customer return needs the invoice's CFOP: the window closes at once, nothing imported.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmImportarItemNF&>(d);
        mostrar(f);
        // The click on the option is enough to be refused: no number is asked for and no button
        // pressed.
        clicarEm(f.rdDevolucoesCliente);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    clicar(w, "Imp.Entrada");
    // Only the last two messages are compared, so texts shown earlier while the invoice was being
    // prepared don't matter.
    EXPECT_EQ(r.texts().mid(r.texts().size() - 2),
              QStringList({"Para devoluções é necessário escolher o CFOP primeiro.", kAposImportacao}));
    // Leaving a number for "&Sair" looks nothing up.
    r.clear();
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmImportarItemNF&>(d);
        mostrar(f);
        tecla(Qt::Key_Space);
        // No receipt has the number 999, so a look-up on leaving the field would show its "not
        // found" message and break the check on the texts below.
        digitar("999");
        clicar(f, "Sair");
        return f.result();
    });
    clicar(w, "Imp.Entrada");
    EXPECT_EQ(r.texts(), QStringList{kAposImportacao});
    EXPECT_EQ(juntar("select count(*) from vendas"), "0");
    // With nothing imported the type stays open to the operator, unlike after a successful import.
    EXPECT_TRUE(w.cboTipo->isEnabled());
    // An exit import is refused while the invoice has items.
    c.exec("insert into vendas (id, codigo, produto, quantidade) values ('EST1', '1', 'ARROZ', 1)");
    r.clear();
    clicar(w, "Imp.Saída");
    EXPECT_EQ(r.texts(), QStringList{"Nota fiscal com itens, finalize ou exclua os itens"});
    clicar(w, "Emitir NFe de Ajuste do Estoque");
    EXPECT_EQ(r.lastText(), "Nota com itens, exclua ou finalize !");
    // The count runs over the whole case and r.clear() does not reset it: the two are the entry
    // windows opened above, so both refusals came before a dialog was created.
    EXPECT_EQ(r.dialogCount(), 2);
}

// Both exit imports run on an invoice without a CFOP, which shows where each takes its own from:
// the transfer from the product, the loss from its note.
TEST_F(ImportacaoJanelaTest, TransferenciaEnviadaEPerdaNaSaida)
{
    Responder r;
    {
        // The inner block destroys the first invoice window before the second is built, so the
        // loss starts from a fresh window.
        T_frmNotaFiscal w;
        abrirImportacao(w);
        r.onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_frmImportarItemNF&>(d);
            mostrar(f);
            // The exit side starts on the supplier return; one step down reaches the transfer.
            EXPECT_EQ(nomeFocado(), "rdDevolucoesFornecedor");
            tecla(Qt::Key_Down);
            tecla(Qt::Key_Space);
            EXPECT_EQ(f.pnlTransf->title(), "Importar saída por transferência");
            digitarEnter("21");
            EXPECT_EQ(nomeFocado(), "btConfirmaTransf");
            tecla(Qt::Key_Return);
            return f.result();
        });
        clicar(w, "Imp.Saída");
        EXPECT_EQ(w.cboTipo->currentText(), "1-Saida");
        // No CFOP on the invoice: the product's exit CFOP.
        EXPECT_EQ(juntar("select produto, quantidade, total, cfop, unidade from vendas"),
                  "ARROZ T 2.00000 12.00 5.152 UN");
        clicar(w, "&Sair");
    }
    // The transfer's item is still in the work rows, and an exit import is refused while there are
    // items.
    c.exec("delete from vendas");
    r.clear();
    T_frmNotaFiscal w;
    abrirImportacao(w);
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmImportarItemNF&>(d);
        mostrar(f);
        clicarEm(f.rdPerdas);
        EXPECT_EQ(nomeFocado(), "txtPerdaNumero");
        digitar("40");
        clicar(f.BitBtn4);
        return f.result();
    });
    clicar(w, "Imp.Saída");
    // 5.927 is the loss note's CFOP, not the product's 5.152; the PIS code 01 does come from the
    // product.
    EXPECT_EQ(juntar("select produto, quantidade, total, cfop, cstpis from vendas"), "ARROZ P 1.00000 6.00 5.927 01");
    // The closing message alone proves that the look-up found note 40 when the click left the
    // field.
    EXPECT_EQ(r.texts(), QStringList{kAposImportacao});
}

TEST_F(ImportacaoJanelaTest, AjusteDePerdasGeradoMarcaOsAcertos)
{
    // Three corrections of one product, of which one qualifies: -2 is a loss without an invoice, 3
    // is a gain, and -1 is a loss already on invoice 9.
    c.exec("insert into acerto (codigofilial, codigo, descricao, diferenca, data, notafiscal) values "
           "('00001', '1', 'ARROZ', -2, '2026-11-20', 0), ('00001', '1', 'ARROZ', 3, '2026-11-21', 0), "
           "('00001', '1', 'ARROZ', -1, '2026-11-22', 9)");
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    clicar(w, "CFOP");
    clicar(w, "Buscar dados cliente");
    escolherAba(w.PageControl1, "Importação");
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmNFeAcertoEstoque&>(d);
        mostrar(f);
        EXPECT_TRUE(f.rdPerdas->isChecked());
        // Ticking this opens the period to its widest, from 1980-01-01 to 2100-01-01, and locks
        // the final date, so the date of the seeded rows plays no part.
        clicar(f.chkTodos);
        EXPECT_EQ(f.dataInicial->date(), QDate(1980, 1, 1));
        EXPECT_FALSE(f.dataFinal->isEnabled());
        clicar(f, "Pesquisar");
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
        clicar(f, "Confirmar");
        return f.result();
    });
    clicar(w, "Emitir NFe de Ajuste do Estoque");
    // The loss of -2 becomes a quantity of 2 at the product's cost of 6, not its sale price of 10:
    // 2 x 6 = 12, with the register's ICMS 17.
    EXPECT_EQ(juntar("select quantidade, preco, total, icms from vendas"), "2.00000 6.00000 12.00 17");
    // The window remembers which kind of adjustment it holds and up to which date.
    EXPECT_TRUE(w.AcertoPerdas);
    EXPECT_FALSE(w.AcertoAjuste);
    EXPECT_EQ(w.dataFinalAjuste, QDate(2100, 1, 1));
    EXPECT_EQ(w.cboTipo->currentText(), "1-Saida");
    // With the adjustment loaded the entry import is locked, so no receipt can be mixed into it.
    EXPECT_FALSE(w.btImportarEnt->isEnabled());
    // The CFOP is the operator's: the header's on every item.
    escolherAba(w.PageControl1, "Itens");
    clicar(w, "CFOP do Cabecalho");
    // The PIS/COFINS situations as the operator completes them on the item's tax page.
    c.exec("update vendas set cstpis='01', cstcofins='01' where id='EST1'");
    clicar(w, "Gerar NF-e");
    EXPECT_EQ(juntar("select notafiscal from contnfsaida"), "42") << r.texts().join('|').toStdString();
    // Only the correction that was loaded gets number 42. The gain stays at 0 and the older loss
    // keeps its 9, so neither is claimed by this invoice.
    EXPECT_EQ(juntar("select diferenca, notafiscal from acerto order by id"), "-2.00 42|3.00 0|-1.00 9");
}

} // namespace importacao_janela_test
