// The "Itens" page of the invoice entry driven as a person drives it: a customer of another state, three
// items typed (one by bar code, one of a class with differentiated ICMS), a 5.xxx item CFOP refused, the
// totals, IPI and weights, an item's CFOP changed and an item deleted by a double click and the Delete
// key, another document included once, and the refusals of an invoice of a document.

#include "invoices/ItensNota.h"
#include "invoices/Servicos.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/tests/NotaJanelaFixture.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/Servicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace nota_itens_janela_test {

using namespace testkit;

// A click on a row of a grid.
void clicarLinha(QTableView* grade, int linha)
{
    const QPoint p = grade->visualRect(grade->model()->index(linha, 0)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    aguardar();
}

class NotaFiscalItensJanelaTest : public notas_teste::NotaJanelaTeste {
protected:
    void SetUp() override
    {
        NotaJanelaTeste::SetUp();
        clearTables({"vendas", "caixas", "venda", "vendaarquivo", "caixa", "caixaarquivo", "contdocs", "serienf",
                     "clientes", "nfoperacao", "configfinanc", "filiais", "produtos", "classefiscal"});
        configuracaoNotas();
        filialEmitente();
        c.exec("insert into serienf (serie, descricao, sequencial, codigofilial) values ('001', 'UNICA', 41, '00001')");
        c.exec(
            "insert into nfoperacao (codigo, descricao, tipo, geraicms) values "
            "('5.102', 'VENDA DE MERCADORIA', 'S', 'S'), ('6.102', 'VENDA FORA DO ESTADO', 'S', 'S'), ('6.108', 'VENDA A NAO CONTRIBUINTE', 'S', 'S')");
        c.exec("insert into clientes (codigo, nome, cpf, cnpj, estado, icms, cfopnfe) values "
               "(7, 'MERCADINHO BAIANO', '', '12345678000190', 'BA', 0, '6.102')");
        c.exec("insert into produtos (codigo, codigobarras, descricao, codigofilial, precovenda, custo, icms, "
               "tributacao, codigofiscal, unidade, aliquotaIPI, pesobruto, pesoliquido) values "
               "('1', '789100', 'ARROZ', '00001', 10, 6, 17, '000', '', 'UN', 10, 1.5, 1.2), "
               "('2', '789200', 'VINHO', '00001', 20, 12, 18, '000', '010', 'GF', 0, 2, 1), "
               "('3', '789300', 'FEIJAO', '00001', 8, 5, 17, '000', '', 'KG', 5, 1, 1)");
        c.exec("insert into classefiscal (codigo, descricao, UsarICMSDiferenciado, ICMSEstadoPJ, ICMSOutroEstadoPJ, "
               "tributacaoEstado, tributacaoForaEstado, reducao, reducaoforaEstado) values "
               "('010', 'BEBIDAS', 'S', 25, 12, '010', '020', 10, 20)");
        // Another workstation is typing an invoice of its own.
        c.exec("insert into vendas (id, codigo, nrcontrole) values ('EST2', 'OUTRA', 1)");
        carregarConfiguracao();
        clienteEscolhido();
        operacaoEscolhida(QStringLiteral("6.102"));
    }
    void TearDown() override
    {
        produtos::servicos() = produtos::Servicos{};
        NotaJanelaTeste::TearDown();
    }

    // Types one item from the code box: code, Enter, quantity, Enter, the price proposed, Enter.
    void digitarItem(const QString& codigo, const QString& qtd)
    {
        digitarEnter(codigo);
        EXPECT_EQ(nomeFocado(), "txtqtd");
        digitarEnter(qtd);
        EXPECT_EQ(nomeFocado(), "txtpreco");
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), "cboCFOPitem");
    }
};

TEST_F(NotaFiscalItensJanelaTest, TresItensDigitadosParaOutroEstado)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    // The header CFOP and the recipient of another state.
    clicar(w, "CFOP");
    EXPECT_EQ(w.cbocfop->text(), "6.102 - VENDA FORA DO ESTADO");
    EXPECT_TRUE(w.chkGeraIcms->isChecked());
    clicar(w, "Buscar dados cliente");
    EXPECT_EQ(w.TxtEstado->text(), "BA");
    escolherAba(w.PageControl1, "Itens");
    w.TotalFrete->setText("15.00");
    // Nothing to delete yet.
    clicarEm(w.DBGrid1);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(r.lastText(), "Atenção ANA!\r Não existe nenhum ítem na grade!");
    EXPECT_EQ(nomeFocado(), "txtcodigo");

    // 1. By bar code: the header CFOP is proposed and fits.
    clicar(w, "Cod. Barras");
    clicarEm(w.txtcodigo);
    digitarItem("789100", "2");
    EXPECT_EQ(w.Label29->text(), "ARROZ");
    EXPECT_EQ(w.cboCFOPitem->currentText(), "6.102 - VENDA FORA DO ESTADO");
    EXPECT_EQ(w.cboCFOPitem->count(), 3);
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), "txtIcmsItem");
    EXPECT_EQ(w.txtIcmsItem->text(), "17");
    clicar(w, "&OK");
    EXPECT_EQ(nomeFocado(), "txtcodigo");
    EXPECT_EQ(w.grpitens->title(), "Itens da nota: 1");

    // 2. By code, a class with differentiated ICMS; a 5.xxx CFOP is refused for another state.
    clicar(w, "Cod. Barras");
    clicarEm(w.txtcodigo);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarItem("2", "1");
    escolherComMouse(w.cboCFOPitem, "5.102");
    r.clear();
    // OK clicked with that CFOP: leaving the box refuses it and the click writes nothing.
    clicar(w, "&OK");
    EXPECT_EQ(r.texts(), QStringList{"Venda para fora do Estado, use CFOP que comece com 6!"});
    EXPECT_EQ(linhas("select count(*) from vendas where id='EST1'"), QStringList{"1"});
    // The box is entered again and proposes the header CFOP, which fits.
    EXPECT_EQ(nomeFocado(), "cboCFOPitem");
    EXPECT_EQ(w.cboCFOPitem->currentText(), "6.102 - VENDA FORA DO ESTADO");
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), "txtIcmsItem");
    EXPECT_EQ(w.txtIcmsItem->text(), "12");
    EXPECT_EQ(w.tipoaliquota, "PJF");
    clicar(w, "&OK");

    // 3. A zero quantity is refused on a normal invoice.
    digitarItem("3", "0");
    tecla(Qt::Key_Return);
    clicar(w, "&OK");
    EXPECT_EQ(r.lastText(), "Digite uma quantidade");
    EXPECT_EQ(nomeFocado(), "txtqtd");
    digitar("4");
    clicar(w, "&OK");

    EXPECT_EQ(linhas("select nrcontrole, codigo, quantidade, preco, total, icms, tributacao, cfop, "
                     "percentualRedBaseCalcICMS, aliquotaIPI from vendas where id='EST1' order by nrcontrole"),
              (QStringList{"1 1 2.00000 10.00000 20.00 17 000 6.102 0.00 10.00",
                           "2 2 1.00000 20.00000 20.00 12 020 6.102 20.00 0.00",
                           "3 3 4.00000 8.00000 32.00 17 000 6.102 0.00 5.00"}));
    // Only this workstation's rows are counted; totals, IPI, freight back to 0 and weights.
    EXPECT_EQ(w.grpitens->title(), "Itens da nota: 3");
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(w.bruto->text(), "72.00");
    EXPECT_EQ(w.txtIPI->text(), "3.60");
    EXPECT_EQ(w.liquido->text(), "72.00");
    EXPECT_EQ(w.TotalFrete->text(), "0.00");
    EXPECT_EQ(w.txtPesoTransp->text(), "9.000");
    EXPECT_EQ(w.txtPesoLiqTransp->text(), "7.400");

    // The CFOP of the wine changed by a double click on its row.
    duploClique(w.DBGrid1, 1);
    EXPECT_EQ(w.acaoItem, "alterar");
    EXPECT_FALSE(w.txtcodigo->isEnabled());
    escolherComMouse(w.cboCFOPitem, "6.108");
    clicar(w, "&OK");
    EXPECT_EQ(linhas("select codigo, cfop from vendas where id='EST1' order by nrcontrole"),
              (QStringList{"1 6.102", "2 6.108", "3 6.102"}));

    // The rice deleted with the Delete key.
    clicarLinha(w.DBGrid1, 0);
    r.answer(true);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(r.lastText(), "Deseja Excluir ARROZ ?");
    EXPECT_EQ(linhas("select codigo from vendas where id='EST1' order by nrcontrole"), (QStringList{"2", "3"}));
    EXPECT_EQ(w.bruto->text(), "52.00");
    EXPECT_EQ(w.txtPesoTransp->text(), "6.000");
    EXPECT_EQ(linhas("select id from vendas where id='EST2'"), QStringList{"EST2"});
}

TEST_F(NotaFiscalItensJanelaTest, OutroDocumentoIncluidoUmaVez)
{
    c.exec("insert into contdocs (documento, codigofilial, ncupomfiscal, data) values "
           "(70, '00001', '000456', '2026-12-01'), (71, '00002', '', '2026-12-01')");
    c.exec("insert into venda (documento, codigo, produto, quantidade, preco, cancelado, id, nrcontrole) values "
           "(70, '1', 'ARROZ', 2, 10, 'N', 'CAIXA', 1), (71, '1', 'ARROZ', 1, 10, 'N', 'CAIXA', 1)");
    Responder r;
    T_frmNotaFiscal w;
    w.avulsa = true;
    mostrar(w);
    escolherAba(w.PageControl1, "Itens");
    clicar(w, "Incluir Itens de Outro Doc");
    EXPECT_EQ(nomeFocado(), "txtDoc");
    digitarEnter("71");
    EXPECT_EQ(r.lastText(), "Documento não encontrado ou não é da filial !");
    EXPECT_EQ(nomeFocado(), "txtDoc");
    w.txtDoc->selectAll();
    digitarEnter("70");
    EXPECT_EQ(w.lblCOO->text(), "COO: 000456");
    clicar(w, "Incluir");
    EXPECT_EQ(r.lastText(), "Documento Incluído com sucesso ! !");
    EXPECT_EQ(w.cbocfop->text(), "5.929");
    EXPECT_EQ(w.Documento, 70);
    EXPECT_FALSE(w.grpDoc->isVisible());
    EXPECT_EQ(w.bruto->text(), "20.00");
    EXPECT_EQ(linhas("select id, codigo, total, cfop, codigobarras from vendas where id='EST1'"),
              QStringList{"EST1 1 20.00 5.929 789100"});
    // The same document again.
    clicar(w, "Incluir Itens de Outro Doc");
    w.txtDoc->selectAll();
    digitar("70");
    r.clear();
    clicar(w, "Incluir");
    EXPECT_EQ(r.texts(), QStringList{"Documento já incluído nesta Nota !"});
    EXPECT_EQ(linhas("select count(*) from vendas where id='EST1'"), QStringList{"1"});
}

TEST_F(NotaFiscalItensJanelaTest, NotaDeDocumentoNaoExcluiNemDigita)
{
    c.exec("insert into contdocs (documento, data, totalbruto, codigocliente, ecfcontadorcupomfiscal, codigofilial) "
           "values (51, '2026-12-10', 10, 0, '000123', '00001')");
    c.exec("insert into vendaarquivo (documento, codigo, produto, quantidade, preco, cancelado, nrcontrole) values "
           "(51, '3', 'FEIJAO', 2, 8, 'N', 1)");
    Responder r;
    r.answer(true);
    T_frmNotaFiscal w;
    w.avulsa = false;
    w.Documento = 51;
    w.arquivovenda = "vendaarquivo";
    mostrar(w);
    EXPECT_EQ(w.txtPesoTransp->text(), "2.000");
    escolherAba(w.PageControl1, "Itens");
    EXPECT_TRUE(w.grpDoc->isVisible());
    EXPECT_FALSE(w.grpitens->isVisible());
    clicarLinha(w.DBGrid1, 0);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(r.lastText(), "Atenção ANA!\r Não é permitida a exclusão !");
    clicar(w, "&Alterar/Novo Item");
    EXPECT_EQ(r.lastText(), "ICFOP referenciado não é possível alterar ou incluir item.");
    EXPECT_EQ(linhas("select codigo, cfop from vendas where id='EST1'"), QStringList{"3 5.929"});
}


// No recipient chosen yet: the item's CFOP cannot be checked against a state, and the window says why
// instead of calling it a sale to another state; the operator goes on. After a refused item CFOP, the
// item group's "Fechar" and the window's "Sair" leave without checking it again.
TEST_F(NotaFiscalItensJanelaTest, CfopDoItemSemUfDoDestinatarioESaidasSemConferencia)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    clicar(w, "CFOP");
    escolherAba(w.PageControl1, "Itens");
    clicarEm(w.txtcodigo);
    digitarItem("1", "2");
    r.clear();
    tecla(Qt::Key_Return);
    ASSERT_EQ(r.texts().size(), 1);
    EXPECT_EQ(r.texts().first(), notas::avisoDestinatarioSemUf(true, QString()));
    EXPECT_TRUE(r.texts().first().startsWith("O destinatário da nota não tem UF (estado)"));
    EXPECT_FALSE(r.texts().first().contains("fora do Estado, use CFOP"));
    EXPECT_EQ(nomeFocado(), "txtIcmsItem");

    // The recipient of another state, then a 5.xxx CFOP refused; "Fechar" closes the item group at once.
    escolherAba(w.PageControl1, "Cabeçalho e destinatário");
    clicar(w, "Buscar dados cliente");
    EXPECT_EQ(w.TxtEstado->text(), "BA");
    escolherAba(w.PageControl1, "Itens");
    clicarEm(w.txtcodigo);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarItem("1", "2");
    escolherComMouse(w.cboCFOPitem, "5.102");
    r.clear();
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.texts(), QStringList{"Venda para fora do Estado, use CFOP que comece com 6!"});
    EXPECT_EQ(nomeFocado(), "cboCFOPitem");
    r.clear();
    clicar(w.btSairDigItens);
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join('|').toStdString();
    EXPECT_FALSE(w.grpitens->isVisible());

    // Again from "&Alterar/Novo Item"; the refusal, then "Sair" closes the window with no message.
    clicar(w, "Alterar/Novo Item");
    ASSERT_TRUE(w.grpitens->isVisible());
    clicarEm(w.txtcodigo);
    digitarItem("1", "2");
    escolherComMouse(w.cboCFOPitem, "5.102");
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), "cboCFOPitem");
    r.clear();
    clicar(w.btSair);
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join('|').toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(linhas("select count(*) from vendas where id='EST1'"), QStringList{"0"});
}

// The item boxes are wide enough to read what they hold: a 14-digit bar code, a quantity and a price
// with all their decimals, the CFOP with its description.
TEST_F(NotaFiscalItensJanelaTest, CamposDoItemMostramOValorInteiro)
{
    Responder r;
    T_frmNotaFiscal w;
    w.avulsa = true;
    w.arquivovenda = "vendanf";
    w.resize(1024, 700);
    mostrar(w);
    clicar(w, "CFOP");
    escolherAba(w.PageControl1, "Itens");
    clicarEm(w.txtqtd);
    digitar("999999.999");
    clicarEm(w.txtpreco);
    digitar("999999.99999");
    clicar(w, "Cod. Barras");
    clicarEm(w.txtcodigo);
    digitar("78912345678901");
    w.cboCFOPitem->setEditText(w.cbocfop->text());
    aguardar();
    for (QLineEdit* e : {w.txtcodigo, w.txtqtd, w.txtpreco, w.cboCFOPitem->lineEdit()}) {
        SCOPED_TRACE(e->text().toStdString());
        EXPECT_GE(e->contentsRect().width() - 4, e->fontMetrics().horizontalAdvance(e->text()));
    }
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join('|').toStdString();
}

} // namespace nota_itens_janela_test
