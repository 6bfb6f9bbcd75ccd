// The entries book driven as a person drives it (period typed, "&Filtrar", the print to the preview, the
// bookkeeping panel saved with "Não", a posted entry reopened), its two printouts as text, and the
// recipient manifest (first listing a month back, a short key refused, a double click marking and
// unmarking, digits only in the key).

#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/LivroEntradas.h"
#include "invoices/screens/LivroEntradasRelatorio.h"
#include "invoices/screens/T_FrmLivEnt.h"
#include "invoices/screens/T_frmManifestacaoDestinatario.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace livro_janela_test {

using namespace testkit;

// Each test starts from the same three receipts, because SetUp empties and refills the tables
// before it: number 1 is posted ('X') and has two items, number 2 is still open and has no access
// key, and number 3 is posted but dated January, so a March listing must leave it out. The windows
// and report functions work on these rows, and the tests read the tables back through juntar to
// see what was written.
class LivroJanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("EST1");
        // The manifest counts its month back from this date. The 31st matters, since February has
        // no such day.
        glb_data = QDate(2026, 3, 31);
        clearTables({"moventradas", "entradas", "senhas", "filiais", "fornecedores", "nfoperacao"});
        // ANA starts with access to all branches and with both rights; the second test takes them
        // away to reach the refusals.
        c.exec("insert into senhas (operador, filialacesso, estentrada, gerente) values ('ANA', 'Todas', 'S', 'S')");
        c.exec("insert into filiais (CodigoFilial, descricao, fantasia) values ('00001', 'MATRIZ', 'LOJA BOA'), "
               "('00002', 'LOJA 2', 'LOJA 2')");
        c.exec("insert into nfoperacao (codigo, descricao, tipo) values ('1.102', 'COMPRA', 'E'), "
               "('2.102', 'COMPRA FORA', 'E'), ('5.102', 'VENDA', 'S')");
        c.exec(
            "insert into moventradas (numero, fornecedor, nf, codigofilial, data, dataemissao, dataEntrada, lancada, "
            "cfopentrada, operacao, modelonf, valorprodutos, valornota, icms, BaseIcms, usuario, chave_nfe, "
            "confirmacao, exportarfiscal, situacaonf) values "
            "(1, 'ACME', '100', '00001', '2026-03-02', '2026-02-27', '2026-03-02', 'X', '1.102', '5.102', '55', "
            "100, 110, 17, 100, 'ANA', '35260311111111111111550010000001001000000010', '', 'S', '00'), "
            "(2, 'ZETA', '101', '00001', '2026-03-05', '2026-03-04', '2026-03-05', '', '1.102', '5.102', '01', "
            "50, 55, 9, 50, 'BIA', '', 'S', 'S', '00'), "
            "(3, 'ACME', '102', '00001', '2026-01-05', '2026-01-04', '2026-01-05', 'X', '1.102', '5.102', '55', "
            "5, 5, 1, 5, 'BIA', '', '', 'S', '00')");
        // Both items belong to entry 1, so a change that must follow the receipt down to its items
        // has to show up twice.
        c.exec("insert into entradas (numero, codigo, lancada, cfopentrada, operacao) values "
               "(1, 'A', 'X', '1.102', '5.102'), (1, 'B', 'X', '1.102', '5.102')");
    }
    // Rows are joined by '|' and columns by a blank, so empty values still leave a trace: two rows
    // with one empty column read as "|".
    QString juntar(const QString& sql) { return testkit::linhas(c, sql).join('|'); }
    Connection& c = testkit::db();
};

TEST_F(LivroJanelaTest, FiltraImprimeAlteraEReabrePorTeclas)
{
    // Declared before the window, so it is destroyed after it and is there for the window's whole
    // life.
    Responder r;
    T_FrmLivEnt w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), "DataInicial");
    EXPECT_EQ(w.cboFilial->currentText(), "00001 MATRIZ");
    EXPECT_EQ(w.cboFilial->itemText(0), "Todas");
    EXPECT_FALSE(w.DBGrid1->isEnabled());
    digitarEnter("01/03/2026");
    EXPECT_EQ(nomeFocado(), "DataFinal");
    // "&Filtrar" and "&Fechar" share their letter: Tab along the filters to the button, Enter.
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), "Radiodata");
    // The names stand in the form's tab order, starting after Radiodata, which already has the
    // focus. Moving or inserting a control on the form means changing this list.
    for (const char* campo : {"cbooperacao", "cboCfopNota", "chkcfop", "TxtFornecedor", "cboNF", "cboFilial", "txtnf",
                              "cboModeloNFFiltro", "btMostrar"}) {
        tecla(Qt::Key_Tab);
        EXPECT_EQ(nomeFocado(), campo);
    }
    tecla(Qt::Key_Return);
    EXPECT_TRUE(w.DBGrid1->isEnabled());
    EXPECT_EQ(w.lblQtd->text(), "Qtd. NFs: 00002");
    // Entries 1 and 2 are both counted, but the total is 110.00 and not 165.00, because entry 2
    // has a blank lancada.
    EXPECT_EQ(w.txtvlrtotalnota->text(), "110.00") << "the open entry is not totalled";
    EXPECT_EQ(w.txttotalprodutos->text(), "100.00");
    // The book to the preview.
    int previas = 0;
    r.onDialog([&](QDialog&) {
        ++previas;
        return int(QDialog::Accepted);
    });
    tecla(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(previas, 1);
    // The bookkeeping data of the first entry, "Exportar SEF:" set to "Não".
    clicar(w, "Alterar Dados Contábil");
    ASSERT_TRUE(w.pnlCfop->isVisible());
    EXPECT_EQ(nomeFocado(), "txtoperacao");
    EXPECT_EQ(w.txtoperacao->currentText(), "5.102");
    escolherComMouse(w.txtoperacao, "2.102");
    escolherComMouse(w.cboExportar, "Não");
    clicar(w, "Confirmar");
    EXPECT_FALSE(w.pnlCfop->isVisible());
    // The operation goes from 5.102 to 2.102 and "Não" is stored as N, while cfopentrada keeps its
    // 1.102.
    EXPECT_EQ(juntar("select operacao, cfopentrada, exportarfiscal from moventradas where numero=1"), "2.102 1.102 N");
    // Saving the receipt also rewrites the operation on both of its items.
    EXPECT_EQ(juntar("select operacao from entradas where numero=1"), "2.102|2.102");
    // Reopening the posted entry.
    r.answer(true);
    clicar(w, "Reabrir Entrada p/ Ajuste contábil");
    EXPECT_EQ(r.lastText(), "Entrada ao ser finalizada não altera estoque. Confirma reabertura da entrada ? ");
    // The expected text begins with a blank because lancada is now empty and just the separator is
    // left of it.
    EXPECT_EQ(juntar("select lancada, transferencia from moventradas where numero=1"), " 9999999");
    EXPECT_EQ(juntar("select lancada from entradas where numero=1"), "|");
    // No new filter is run here: the window reads the totals again by itself, and with entry 1
    // open no posted entry is left to add up.
    EXPECT_EQ(w.txtvlrtotalnota->text(), "0.00");
    // Reopening it again (now open) is refused.
    r.answer(true);
    clicar(w, "Reabrir Entrada p/ Ajuste contábil");
    EXPECT_EQ(r.lastText(), notas::msgEntradaNaoReaberta);
    // Grouped by CFOP the bookkeeping panel is off.
    clicarEm(w.chkcfop);
    tecla(Qt::Key_Space);
    EXPECT_FALSE(w.SpAlterar->isEnabled());
    clicar(w, "Fechar");
}

TEST_F(LivroJanelaTest, OperadorDeUmaFilialSemRigtosPedeLiberacao)
{
    // Done before the window is created, so that it opens under the reduced rights.
    c.exec("update senhas set filialacesso='00001', estentrada='N', gerente='N'");
    Responder r;
    T_FrmLivEnt w;
    mostrar(w);
    // "Todas" is not offered, unlike in the first test, where it is item 0.
    EXPECT_EQ(w.cboFilial->count(), 1);
    EXPECT_EQ(w.cboFilial->currentText(), "00001 MATRIZ");
    digitar("01/03/2026");
    clicar(w, "Filtrar");
    clicar(w, "Alterar Dados Contábil");
    // The release is refused (the dialog rejected): nothing saved.
    r.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    clicar(w, "Confirmar");
    // value(0) gives an empty string when no message was shown, so the check fails instead of
    // reading past the end of the list.
    EXPECT_EQ(r.texts().value(0), "Sem permissão para dar entrada no estoque: ANA !");
    EXPECT_EQ(juntar("select exportarfiscal from moventradas where numero=1"), "S");
    r.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    clicar(w, "Reabrir Entrada p/ Ajuste contábil");
    EXPECT_EQ(r.lastText(), "Somente senha gerencial pode reabrir entrda: ANA !");
    EXPECT_EQ(juntar("select lancada from moventradas where numero=1"), "X");
}

TEST_F(LivroJanelaTest, TextoDoLivroEDoResumo)
{
    notas::FiltroLivro f;
    f.inicio = QDate(2026, 3, 1);
    f.fim = QDate(2026, 3, 31);
    notas::CabecalhoLivroEntradas cab;
    cab.fantasia = "LOJA BOA";
    cab.inicio = f.inicio;
    cab.fim = f.fim;
    cab.operador = "ANA";
    // A fixed print time, so that the heading line can be compared to the second.
    cab.impressao = QDateTime(QDate(2026, 3, 31), QTime(10, 5, 0));
    cab.filial = "00001 MATRIZ";
    cab.moeda = "R$ ";
    // The totals are ready-made texts which the reports print as given. They cover the posted
    // entry alone, although the listing holds both.
    cab.totalProdutos = "100.00";
    cab.totalNotas = "110.00";
    cab.baseIcms = "100.00";
    cab.totalIcms = "17.00";
    const QStringList livro = notas::livroEntradas(cab, notas::listaLivro(c, f)).pageLines(1);
    EXPECT_EQ(livro.value(1), "LIVRO DE ENTRADAS");
    EXPECT_EQ(livro.value(2), "Período:  01/03/2026  até   31/03/2026");
    EXPECT_TRUE(livro.value(3).startsWith("Op.:ANA"));
    EXPECT_TRUE(livro.value(3).endsWith("31/03/2026 às 10:05:00"));
    EXPECT_EQ(livro.value(5), "[ NF   ][FORNECEDOR                   ][EMISSAO ][OPERADOR][ T.PROD.][T.NOTA   ]");
    // The issue date is printed, so a February date stands in the March book. Its ten characters
    // fill the column, which is why the operator follows without a gap; simplified() only shrinks
    // the blanks between the other columns.
    EXPECT_EQ(livro.value(8).simplified(), "100 ACME 27/02/2026ANA 100.00 110.00") << livro.join('\n').toStdString();
    EXPECT_EQ(livro.value(9).simplified(), "101 ZETA 04/03/2026BIA 50.00 55.00");
    EXPECT_EQ(livro.value(11), "Total dos Produtos = R$ 100.00");
    EXPECT_EQ(livro.value(12), "Total das Entradas = R$ 110.00");
    EXPECT_EQ(livro.value(13), "Fim do relatório" + QString(63, '-'));
    EXPECT_TRUE(livro.value(63).endsWith("Total da Página: 00001"));
    f.agrupadoCfop = true;
    const QStringList resumo = notas::resumoCfop(cab, notas::listaLivro(c, f)).pageLines(1);
    EXPECT_EQ(resumo.value(1), "LIVRO DE ENTRADAS - filial 00001 MATRIZ");
    EXPECT_EQ(resumo.value(5), "CFOP   V/Contábeis  B/CÁLCULO ICMS NORMAL DESPESAS FRETE             ]");
    // Both entries fall under the entry CFOP 1.102, not under their operation 5.102: 110 + 55 =
    // 165, 100 + 50 = 150 and 17 + 9 = 26. The totals below come from the heading and stay at 110,
    // 100 and 17.
    EXPECT_EQ(resumo.value(7).simplified(), "1.102 165.00 150.00 26.00 0.00 0.00");
    EXPECT_EQ(resumo.value(9), "Total Contábil     = R$ 110.00");
    EXPECT_EQ(resumo.value(10), "Total Base Cálculo = R$ 100.00");
    EXPECT_EQ(resumo.value(11), "Total ICMS         = R$ 17.00");
}

TEST_F(LivroJanelaTest, ManifestacaoMarcaPelaChaveDoRegistro)
{
    Responder r;
    T_frmManifestacaoDestinatario w;
    mostrar(w);
    // A month back from the working date.
    EXPECT_EQ(w.dataInicial->date(), QDate(2026, 2, 28));
    // One month before 31 March is cut to 28 February, so the receipts of 2 and 5 March are listed
    // and the one of 5 January is not.
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 2);
    // A double click marks, another unmarks; the one with an empty key too.
    auto duplo = [&](int linha) {
        // visualRect answers in viewport coordinates, so the mouse events must go to the viewport
        // and not to the table itself.
        const QPoint p = w.DBGrid1->visualRect(w.DBGrid1->model()->index(linha, 0)).center();
        QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(w.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        aguardar();
    };
    duplo(0);
    duplo(1);
    // Entry 1 goes from empty to S and entry 2 from S to N. Entry 2 has no access key, so the row
    // must be found by its own number.
    EXPECT_EQ(juntar("select numero, confirmacao from moventradas where numero<3 order by numero"), "1 S|2 N");
    EXPECT_EQ(w.DBGrid1->model()->index(0, 4).data().toString(), "S");
    duplo(0);
    // Unmarking writes N; it does not bring back the empty value the row started with.
    EXPECT_EQ(juntar("select confirmacao from moventradas where numero=1"), "N");
    // By key: letters are not taken; 43 digits are refused.
    clicarEm(w.rgChave);
    EXPECT_TRUE(w.grpChave->isVisible());
    EXPECT_EQ(nomeFocado(), "txtChaveNFe");
    digitar("AB3526031111111111111155001000000100100000001");
    EXPECT_EQ(w.txtChaveNFe->text(), "3526031111111111111155001000000100100000001");
    clicar(w, "Filtrar");
    EXPECT_EQ(r.lastText(), "Chave NF-e incorreta, verifique. ");
    // A refused key leaves the earlier listing in place.
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 2);
    digitar("0");
    EXPECT_EQ(w.txtChaveNFe->text(), "0") << "the refused key is selected and typed over";
    w.txtChaveNFe->setText("35260311111111111111550010000001001000000010");
    clicar(w, "Filtrar");
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
    // A receipt gone since the listing: the double click reports that nothing changed.
    c.exec("delete from moventradas where numero=1");
    // The row is gone from the table but still on the screen, so the update finds nothing to
    // change and the window has to say so.
    duplo(0);
    EXPECT_EQ(r.lastText(), notas::msgConfirmacaoNaoAlterada);
    clicar(w, "Sair");
}

} // namespace livro_janela_test
