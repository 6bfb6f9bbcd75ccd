// The natures and complementary-text registers driven by keys and clicks, opened from the invoice entry's
// buttons: natures added one after the other and offered in the entry's nature box (only the branch's),
// a deletion on an empty list that still asks, a text of several lines with an apostrophe, the errors
// of an empty list; the recipient from the supplier picker and the confirmation of the header.

#include "invoices/Servicos.h"
#include "invoices/screens/T_frmInfoComplementarNF.h"
#include "invoices/screens/T_frmNaturezaNF.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/tests/NotaJanelaFixture.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QPushButton>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace registros_janela_test {

using namespace testkit;

class RegistrosJanelaTest : public notas_teste::NotaJanelaTeste {
protected:
    void SetUp() override
    {
        NotaJanelaTeste::SetUp();
        clearTables({"vendas", "caixas", "naturezanf", "infocomplementarnf", "serienf", "configfinanc", "filiais"});
        c.exec("insert into configfinanc (codigofilial, EmitirNF_e, serieNF, msgnotafiscal) values "
               "('00001', 'S', '001', 'MENSAGEM PADRAO')");
        filialEmitente();
        c.exec("insert into naturezanf (naturezaoperacao, codigofilial) values ('DE OUTRA FILIAL', '00002')");
        carregarConfiguracao();
    }
};

TEST_F(RegistrosJanelaTest, NaturezasIncluidasEmSequenciaEOferecidasNaNota)
{
    Responder r;
    T_frmNotaFiscal nota;
    nota.avulsa = true;
    mostrar(nota);
    bool aberta = false;
    r.onDialog([&](QDialog& d) {
        auto& w = static_cast<T_frmNaturezaNF&>(d);
        mostrar(w);
        aberta = true;
        // Deleting on an empty list still asks and deletes nothing.
        r.answer(true);
        clicar(w, "Excluir");
        EXPECT_EQ(r.lastText(), "Confirma exclusão?");
        clicar(w, "Incluir");
        EXPECT_EQ(nomeFocado(), "TxtDesc");
        for (const char* n : {"VENDA DE SUCATA", "AMOSTRA GRATIS"}) {
            digitar(n);
            r.answer(true);
            clicar(w, "&Ok");
            EXPECT_EQ(r.lastText(), "Confirma inclusão?");
            // The panel stays open, empty, for the next one.
            EXPECT_TRUE(w.pnlCadastro->isVisible());
            EXPECT_EQ(nomeFocado(), "TxtDesc");
            EXPECT_TRUE(w.TxtDesc->text().isEmpty());
        }
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 2);
        // The first of the list (in order) changed.
        w.DBGrid1->selectRow(0);
        clicar(w, "Alterar");
        EXPECT_EQ(w.TxtDesc->text(), "AMOSTRA GRATIS");
        w.TxtDesc->selectAll();
        digitar("AMOSTRA");
        r.answer(true);
        clicar(w, "&Alterar");
        EXPECT_EQ(r.lastText(), "Confirma alteração?");
        clicar(w, "&Sair");
        return int(QDialog::Accepted);
    });
    clicar(nota.SpeedButton8);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(linhas("select naturezaoperacao, codigofilial from naturezanf order by inc"),
              (QStringList{"DE OUTRA FILIAL 00002", "VENDA DE SUCATA 00001", "AMOSTRA 00001"}));
    // Entering the nature box offers the fixed natures and this branch's.
    clicarEm(nota.cboNaturezaOperacao);
    EXPECT_EQ(nota.cboNaturezaOperacao->count(), 12);
    EXPECT_EQ(nota.cboNaturezaOperacao->itemText(10), "AMOSTRA");
    EXPECT_EQ(nota.cboNaturezaOperacao->itemText(11), "VENDA DE SUCATA");
}

TEST_F(RegistrosJanelaTest, TextosComplementaresComLinhasEApostrofo)
{
    Responder r;
    T_frmNotaFiscal nota;
    nota.avulsa = true;
    mostrar(nota);
    // Entering the observations page stores the standard message as the first text.
    escolherAba(nota.PageControl1, "Observações");
    EXPECT_EQ(linhas("select descricao from infocomplementarnf"), QStringList{"MENSAGEM PADRAO"});
    c.exec("delete from infocomplementarnf");
    r.onDialog([&](QDialog& d) {
        auto& w = static_cast<T_frmInfoComplementarNF&>(d);
        mostrar(w);
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
        clicar(w, "Alterar");
        EXPECT_EQ(r.lastText(), "selecione um registro para alterar !");
        clicar(w, "Excluir");
        EXPECT_EQ(r.lastText(), "selecione um registro para excluir !");
        EXPECT_FALSE(w.pnlAlterar->isVisible());
        clicar(w, "Nova");
        EXPECT_EQ(nomeFocado(), "txtMemo");
        digitar("Produto d'agua");
        tecla(Qt::Key_Return);
        digitar("Segunda linha");
        r.answer(true);
        clicar(w, "Incluir");
        EXPECT_EQ(r.lastText(), "Confirma dados?");
        EXPECT_FALSE(w.pnlAlterar->isVisible());
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
        clicar(w, "&Sair");
        return int(QDialog::Accepted);
    });
    clicar(nota.SpeedButton7);
    EXPECT_EQ(linhas("select descricao from infocomplementarnf"), QStringList{"Produto d'agua\nSegunda linha"});
    // The entry's box lists the text again after the register closes.
    ASSERT_EQ(nota.cboInfoComplementar->count(), 1);
    EXPECT_TRUE(nota.cboInfoComplementar->itemText(0).endsWith("    -   Produto d'agua\nSegunda linha"));
}

TEST_F(RegistrosJanelaTest, DestinatarioFornecedorEConfirmacaoDosDados)
{
    notas::telasExternas().escolherFornecedor = [this](QWidget*) {
        return c.select(
            "select 'ATACADO LTDA' as razaosocial, '' as CPF, '11222333000144' as CGC, 'RUA B' as ENDERECO, "
            "'5' as numero, 'CENTRO' as BAIRRO, '50000000' as CEP, 'RECIFE' as CIDADE, '' as TELEFONE, "
            "'PE' as ESTADO, '999' as INSCRICAO, 12 as Codigo");
    };
    Responder r;
    T_frmNotaFiscal w;
    w.avulsa = true;
    mostrar(w);
    w.btnConfirmarDadosClick();
    EXPECT_EQ(r.lastText(), "Escolha um CFOP!");
    w.cbocfop->setText("5.102 - VENDA");
    w.btnConfirmarDadosClick();
    EXPECT_EQ(r.lastText(), "Escolha um cliente ou um fornecedor!");
    clicar(w, "Buscar dados Fornecedor");
    EXPECT_EQ(w.txtNome->text(), "ATACADO LTDA");
    EXPECT_EQ(w.txtCnpjCpf->text(), "11222333000144");
    EXPECT_EQ(w.txtcodCliente->text(), "12");
    EXPECT_EQ(w.codfornecedor, "12");
    r.clear();
    w.btnConfirmarDadosClick();
    EXPECT_TRUE(r.texts().isEmpty());
}

} // namespace registros_janela_test
