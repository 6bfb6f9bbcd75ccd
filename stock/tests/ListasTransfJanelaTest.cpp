// The lists of transfers driven as a person drives them: the posted transfers of a branch in a period
// with their totals, title-click order and printed list; the query of transferred products by
// situation, origin and destination with its totals, its refusal and its printed report; the items of
// the transfer form ordered by a title click.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DataSetModel.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "stock/ListasTransf.h"
#include "stock/screens/T_FrmConTran.h"
#include "stock/screens/T_FrmTransf.h"
#include "stock/screens/T_frmTransfFinalizadas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace listas_transf_test {

using namespace testkit;

// The tests share one set of transfers and items, and the clock is fixed on 14/12/2026 because the
// windows' starting periods and the printed date and time come out of it. Totals in the tests can
// be worked out by hand from the rows inserted here.
class ListasTransfTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_data = QDate(2026, 12, 14);
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
        testkit::clearTables({"conttransf", "movtransf", "filiais", "senhas"});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia, ativa) values "
                              "('00001', 'MATRIZ', 'LOJA MATRIZ', 'S'), ('00002', 'LOJA CENTRO', 'CENTRO', 'S'), "
                              "('00003', 'LOJA NORTE', 'NORTE', 'S')"));
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, esttransf) values ('ANA', '00001', 'S')"));
        // Posted at the head office in the period (two), before it (one), still open (one); posted at
        // another branch (one).
        c.exec(QStringLiteral(
            "insert into conttransf (numero, codigofilial, filial, data, filialorigem, filialdestino, operador, "
            "observacao, totitens, totcusto, totvenda, lancada) values "
            "(1, '00001', 'MATRIZ', '2026-12-01', '00001', '00002', 'ANA', '', 2, 30, 50, 'X'), "
            "(2, '00001', 'MATRIZ', '2026-12-10', '00001', '00003', 'JOÃO', '', 1, 7.5, 12, 'X'), "
            "(3, '00001', 'MATRIZ', '2026-11-01', '00001', '00002', 'ANA', '', 5, 100, 200, 'X'), "
            "(4, '00001', 'MATRIZ', '2026-12-12', '00001', '00002', 'ANA', '', 0, 0, 0, ' '), "
            "(5, '00002', 'CENTRO', '2026-12-11', '00002', '00001', 'BIA', '', 3, 9, 9, 'X')"));
        // The items carry their own date, apart from the transfer's: transfer 1 is of 1 December
        // but its items are of the 14th. Its items add up to its header: 2 x 10 + 5 x 2 = 30 of
        // cost and 2 x 15 + 5 x 4 = 50 of sale.
        c.exec(QStringLiteral(
            "insert into movtransf (numero, codigofilial, filialorigem, filialdestino, codigo, descricao, grade, "
            "quantidade, custo, preco, customedio, data, usuario, lancada, quantidadeanteriordestino, "
            "quantidadeatualizadadestino, customedioanteriordestino, customediorefeitodestino) values "
            "(1, '00001', '00001', '00002', 'A', 'CAMISA', 'nenhuma', 2, 10, 15, 9, '2026-12-14', 'ANA', 'X', 5, 7, "
            "8, 8), "
            "(1, '00001', '00001', '00002', 'B', 'MEIA', 'nenhuma', 5, 2, 4, 2, '2026-12-14', 'ANA', 'X', 1, 6, 2, "
            "2), "
            "(2, '00001', '00001', '00003', 'C', 'BONE', 'nenhuma', 1.5, 5, 8, 5, '2026-12-14', 'JOÃO', 'X', 0, "
            "1.5, 0, 0), "
            "(4, '00001', '00001', '00002', 'D', 'LUVA', 'nenhuma', 3, 4, 6, 4, '2026-12-14', 'ANA', ' ', 0, 0, 0, "
            "0), "
            "(5, '00002', '00002', '00001', 'A', 'CAMISA', 'nenhuma', 1, 10, 15, 9, '2026-12-13', 'BIA', 'X', 0, 0, "
            "0, 0)"));
    }
    // The fixed time is global, so it is released here rather than at the end of each test, where
    // a failed assertion could skip it.
    void TearDown() override { relogio::fixarAgora(QDateTime()); }

    // The values of one column of a grid, top to bottom.
    static QStringList coluna(QTableView* g, int c)
    {
        QStringList r;
        // Reads through the model the grid shows, so the values come in the order on the screen,
        // after any click on a title.
        for (int i = 0; i < g->model()->rowCount(); ++i)
            r << g->model()->index(i, c).data().toString();
        return r;
    }
    // A mouse click on a column's title.
    static void clicarTitulo(QTableView* g, int c)
    {
        QHeaderView* h = g->horizontalHeader();
        // The click goes to the header's viewport, at the middle of the section, away from the
        // edges where a drag would resize the column. sectionViewportPosition already takes
        // horizontal scrolling into account.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
        aguardar();
    }
    // The preview's pages, trailing blanks cut.
    static std::vector<QStringList> paginas(QDialog& d)
    {
        // Works on a copy, which stays valid after the preview is closed. The cast to a reference
        // throws if the dialog that opened is not the preview.
        std::vector<QStringList> r = dynamic_cast<report::PreviewWindow&>(d).document().textPages;
        for (QStringList& p : r)
            for (QString& s : p)
                while (s.endsWith(QLatin1Char(' ')))
                    s.chop(1);
        return r;
    }
    Connection& c = testkit::db();
};

TEST_F(ListasTransfTest, FinalizadasConsultadasOrdenadasEImpressas)
{
    Responder r;
    std::vector<QStringList> pags;
    // Runs when the preview opens: it keeps the pages for the checks further down and closes the
    // dialog, so the click on print can return.
    r.onDialog([&](QDialog& d) {
        pags = paginas(d);
        return int(QDialog::Rejected);
    });
    T_frmTransfFinalizadas w;
    mostrar(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TOLV.net - Transferências  realizadas"));
    EXPECT_EQ(w.cboOrigem->currentText(), QStringLiteral("00001 MATRIZ"));
    // The period opens one month back from the fixed date and ends on it.
    EXPECT_EQ(w.dtInicial->date(), QDate(2026, 11, 14));
    EXPECT_EQ(w.dtFinal->date(), QDate(2026, 12, 14));
    // Printing is not available before a query, which is why the test consults first.
    EXPECT_FALSE(w.btImp->isEnabled());
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboOrigem"));
    EXPECT_EQ(w.cboOrigem->count(), 3);
    clicar(w, QStringLiteral("&Consultar"));
    // Transfer 3 is of 1 November, before the period; 4 is still open; 5 was posted at branch
    // 00002. That leaves 1 and 2.
    EXPECT_EQ(coluna(w.DBGrid1, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The totals add the two headers: 2 + 1 = 3 items, 30 + 7.50 = 37.50 of cost and 50 + 12 =
    // 62.00 of sale.
    EXPECT_EQ(w.lblTotalItens->text(), QStringLiteral("3"));
    EXPECT_EQ(w.lblTotalCustos->text(), QStringLiteral("37.50"));
    EXPECT_EQ(w.lblTotalVenda->text(), QStringLiteral("62.00"));

    // The operator's title orders the list and is marked.
    clicarTitulo(w.DBGrid1, 6);
    // The rows come out in the reverse of the query's order, so a click that did nothing would
    // fail here.
    EXPECT_EQ(coluna(w.DBGrid1, 0), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(w.modelo->colunaOrdenada(), 6);

    clicar(w, QStringLiteral("&Imprimir"));
    // Stops the test if no page was caught, since front() on an empty vector is undefined.
    ASSERT_EQ(pags.size(), 1u);
    // The print follows the order left by the title click, with transfer 2 above 1, and writes
    // JOÃO without its accent. value() gives an empty text for a line that does not exist, so a
    // short page fails the comparison instead of breaking the run.
    const QStringList& p = pags.front();
    EXPECT_TRUE(p.value(0).endsWith(QStringLiteral("Pag: 001")));
    // The title's 51 characters, 13 blanks and the 16 of the time fill the 80 columns of the line.
    EXPECT_EQ(p.value(1), QStringLiteral("Transferencia de Produtos entre filiais Finalizadas") + QString(13, u' ') +
                              QStringLiteral("Hora:   10:30:15"));
    EXPECT_TRUE(p.value(2).startsWith(QStringLiteral("Filial: 00001 MATRIZ")));
    EXPECT_TRUE(p.value(2).endsWith(QStringLiteral("Op.:ANA")));
    EXPECT_EQ(p.value(3), QStringLiteral("Periodo:  14/11/2026ate 14/12/2026"));
    EXPECT_EQ(p.value(4), QString(80, u'='));
    // Fields placed by the columns of the condensed print overlap in the text of the page.
    EXPECT_EQ(
        p.mid(6, 4),
        (QStringList{
            QStringLiteral(" 2       10/12/202600001     00003     JOAO        1           7.50     12.00"),
            QStringLiteral(" 1       01/12/202600001     00002     ANA         2          30.00     50.00"),
            QString(80, u'-'),
            QStringLiteral("                   Totais  ---->                   3            R$37.     R$62.00")}));
}

TEST_F(ListasTransfTest, TransferidosPorSituacaoOrigemEDestino)
{
    Responder r;
    std::vector<QStringList> pags;
    r.onDialog([&](QDialog& d) {
        pags = paginas(d);
        return int(QDialog::Rejected);
    });
    T_FrmConTran w;
    mostrar(w);
    EXPECT_EQ(w.dtInicial->date(), QDate(2026, 12, 14));
    EXPECT_EQ(w.dtFinal->date(), QDate(2026, 12, 14));
    EXPECT_EQ(w.cboSituacao->currentText(), QStringLiteral("Finalizadas"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("dtInicial"));
    // No destination has been chosen yet, so the query is refused with a message and the focus
    // goes to the field to be filled in.
    clicar(w, QStringLiteral("OK"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Selecione uma filial destino !")});
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboDestino"));

    // Every origin into the second branch: the posted items of the day.
    escolherComMouse(w.cboorigem, QStringLiteral("Todas"));
    escolherComMouse(w.cboDestino, QStringLiteral("00002"));
    clicar(w, QStringLiteral("OK"));
    // The item's date decides, not the transfer's: A and B are of the 14th although transfer 1 is
    // of the 1st. C goes to 00003, D is still open, and the A of transfer 5 goes to 00001 on the
    // 13th.
    EXPECT_EQ(coluna(w.DBGrid1, 2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Each total is quantity times value: 2 x 10 + 5 x 2 = 30 of cost, 2 x 15 + 5 x 4 = 50 of sale
    // and 2 x 9 + 5 x 2 = 28 of average cost.
    EXPECT_EQ(w.lblCustos->text(), QStringLiteral("30.00"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("50.00"));
    EXPECT_EQ(w.lblCustoMedio->text(), QStringLiteral("28.00"));
    // Columns 4 and 6 are the destination's stock before and after the transfer, 5 + 2 = 7 for A
    // and 1 + 5 = 6 for B.
    EXPECT_EQ(coluna(w.DBGrid1, 4), (QStringList{QStringLiteral("5.00"), QStringLiteral("1.00")}));
    EXPECT_EQ(coluna(w.DBGrid1, 6), (QStringList{QStringLiteral("7.00"), QStringLiteral("6.00")}));
    // Titles 3 and 5 leave A above B, as the query did; only title 4 turns the rows around,
    // because B's 1.00 is less than A's 5.00.
    clicarTitulo(w.DBGrid1, 3);
    EXPECT_EQ(coluna(w.DBGrid1, 2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    clicarTitulo(w.DBGrid1, 5);
    EXPECT_EQ(coluna(w.DBGrid1, 2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    clicarTitulo(w.DBGrid1, 4);
    EXPECT_EQ(coluna(w.DBGrid1, 2), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));

    clicar(w, QStringLiteral("&Imprimir"));
    ASSERT_EQ(pags.size(), 1u);
    const QStringList& p = pags.front();
    EXPECT_TRUE(p.value(0).endsWith(QStringLiteral("Data:  14/12/2026")));
    EXPECT_TRUE(p.value(2).startsWith(QStringLiteral("Filial Destino: 00002 LOJA CENTRO")));
    EXPECT_EQ(p.value(3), QStringLiteral("Período : 14/12/2026 a: 14/12/2026"));
    EXPECT_EQ(p.value(4), QStringLiteral("Situação : finalizadas"));
    // The lines keep the order of the last click, B above A, and carry cost times quantity: 5 x
    // 2.00 = 10.00 and 2 x 10.00 = 20.00. Narrow columns cut some figures, so 5.00 is printed as
    // "5.".
    EXPECT_EQ(
        p.mid(8, 4),
        (QStringList{
            QStringLiteral("     1     B  MEIA                       5.      2.00      10.00      4.0      2.00"),
            QStringLiteral("     1     A  CAMISA                     2.     10.00      20.00     15.0      9.00"),
            QString(80, u'-'),
            QStringLiteral("                   Totais -------->                        30.00     50.0     28.00")}));
    EXPECT_EQ(p.value(62), QString(80, u'='));
    EXPECT_TRUE(p.value(63).endsWith(QStringLiteral("Página: 001")));

    // The open items of every origin and destination; then an empty origin finds nothing.
    escolherComMouse(w.cboSituacao, QStringLiteral("Abertas"));
    // The origin is still "Todas" from the earlier choice, so of the day's items only D, not yet
    // posted, is left.
    escolherComMouse(w.cboDestino, QStringLiteral("Todas"));
    clicar(w, QStringLiteral("OK"));
    EXPECT_EQ(coluna(w.DBGrid1, 2), QStringList{QStringLiteral("D")});
    escolherComMouse(w.cboSituacao, QStringLiteral("Todas"));
    clicar(w, QStringLiteral("OK"));
    EXPECT_EQ(coluna(w.DBGrid1, 2),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    // The 30.00 of A and B plus 1.5 x 5 = 7.50 for C and 3 x 4 = 12.00 for D. The item of the 13th
    // stays out of the period.
    EXPECT_EQ(w.lblCustos->text(), QStringLiteral("49.50"));
}

// Calls the queries without a window or the fixture, so it clears the table and inserts its only
// row itself.
TEST(ListasTransfDominio, OrigemVaziaNadaEncontraEOrdemForaDaListaIgnorada)
{
    Connection& c = testkit::db();
    testkit::clearTables({"movtransf"});
    c.exec(QStringLiteral("insert into movtransf (numero, codigofilial, filialorigem, filialdestino, codigo, "
                          "quantidade, data, lancada) values (9, '00001', '00001', '00002', 'X', 1, '2026-12-14', "
                          "'X')"));
    transferenciaFiliais::FiltroTransferidos f;
    // The origin is left empty on purpose: it matches no branch, while "Todas" matches them all.
    // Hence 0 records first and 1 after the origin is set.
    f.inicio = f.fim = QDate(2026, 12, 14);
    f.destino = QStringLiteral("Todas");
    EXPECT_EQ(transferenciaFiliais::transferidos(c, f).recordCount(), 0);
    f.origem = QStringLiteral("Todas");
    // An order that is not one of the known columns is ignored and the row still comes back; the
    // totals read next show that the table is still there.
    EXPECT_EQ(transferenciaFiliais::transferidos(c, f, QStringLiteral("codigo; drop table movtransf")).recordCount(),
              1);
    EXPECT_EQ(transferenciaFiliais::totaisTransferidos(c, f).itens, 1);
}

TEST_F(ListasTransfTest, ItensDaTransferenciaOrdenadosPeloTitulo)
{
    T_FrmTransf w;
    mostrar(w);
    // The keys go to the control that has the focus when the window opens. Typing 1 and leaving
    // with Tab brings up transfer 1, with its items A and B.
    tecla(Qt::Key_Backspace);
    digitar(QStringLiteral("1"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(coluna(w.DBGrid1, 0), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Title 3 leaves the rows as they were, so the reordering is proved by title 8, which puts B
    // above A.
    clicarTitulo(w.DBGrid1, 3);
    EXPECT_EQ(coluna(w.DBGrid1, 0), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    clicarTitulo(w.DBGrid1, 8);
    EXPECT_EQ(coluna(w.DBGrid1, 0), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    // The model must also report the clicked column as the one in order, besides moving the rows.
    EXPECT_EQ(w.modelo->colunaOrdenada(), 8);
}

} // namespace listas_transf_test
