// The annual net profit by branch: sales value and cost of the closed items of one year, the margin on
// the cost (empty on zero cost), the totals row; the screen driven by keys, the 82-column text print,
// the .xlsx read back, the branch name on a click, the branch list of a tied operator and the rights.

#include "analysis/LucroAnual.h"
#include "analysis/screens/T_frmAnaliseLucroLiquidoAnual.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/LeitorXlsx.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/Navegador.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixture gives three branches a small set of sales in the year before hoje, chosen so that
// each shows a different margin: 25 percent, zero, and none because the cost is zero. The function
// tests and both screens read these same rows, so changing one amount changes the expected grid,
// print and spreadsheet together.
class LucroAnualTest : public receberteste::ReceberTest {
public:
    int ano = 0;
    void SetUp() override
    {
        // The base set-up runs first because hoje and the database rows used below come from it.
        receberteste::ReceberTest::SetUp();
        testkit::clearTables({"vendaarquivo"});
        ano = hoje.year() - 1;
        auto& c = testkit::db();
        c.exec(QStringLiteral("update filiais set cidade = 'RECIFE' where codigofilial = '00001'"));
        // Branch 00001 sells 125 x 6 + 125 x 4 = 1250 at a cost of 600 + 400 = 1000. Its rows sit
        // on 1 January and 31 December, so both ends of the year must be inclusive. The cancelled
        // row and the one on the next 1 January carry 999, which would be plain to see in any
        // total that let them in.
        c.exec(QStringLiteral("insert into vendaarquivo (codigofilial, data, preco, quantidade, embalagem, custo, "
                              "ratdesc, cancelado) values"
                              " ('00001', :ini, 125, 6, 1, 100, 0, 'N'), ('00001', :fim, 125, 4, 1, 100, 0, 'N'),"
                              " ('00002', :ini, 10, 2, 1, 10, 0, 'N'), ('00003', :fim, 6, 1, 1, 0, 1, 'N'),"
                              " ('00001', :ini, 999, 1, 1, 1, 0, 'S'), ('00001', :fora, 999, 1, 1, 1, 0, 'N')"),
               {{QStringLiteral("ini"), QDate(ano, 1, 1)}, {QStringLiteral("fim"), QDate(ano, 12, 31)},
                {QStringLiteral("fora"), QDate(ano + 1, 1, 1)}});
        // The screen needs these rights to process; the last test takes relvendas away again.
        c.exec(QStringLiteral("update senhas set relvendas = 'S', gerente = 'S' where operador = 'ANA'"));
    }
};

TEST_F(LucroAnualTest, EachBranchSumsItsYearAndTheMarginIsTakenOnTheCost)
{
    // An empty branch code means all branches; the result is ordered by code, which the indexes
    // below rely on.
    const auto l = gerencial::lucroAnualPorFilial(testkit::db(), ano, QString());
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].filial, QStringLiteral("00001"));
    EXPECT_EQ(l[0].quantidade, Currency::fromString(u"10"));
    EXPECT_EQ(l[0].venda, Currency::fromString(u"1250"));
    EXPECT_EQ(l[0].custos, Currency::fromString(u"1000"));
    EXPECT_EQ(l[0].margem(), Currency::fromString(u"25"));
    EXPECT_EQ(l[0].lucro(), Currency::fromString(u"250"));
    // The margin is optional, so this passes only when a value is present and equal to zero; that
    // differs from branch 00003, which has no margin at all.
    EXPECT_EQ(l[1].margem(), Currency()); // sales equal to costs
    EXPECT_EQ(l[2].venda, Currency::fromString(u"5")); // 6 less the discount
    EXPECT_FALSE(l[2].margem().has_value());
    const auto uma = gerencial::lucroAnualPorFilial(testkit::db(), ano, QStringLiteral("00002"));
    ASSERT_EQ(uma.size(), 1u);
    EXPECT_EQ(uma[0].venda, Currency::fromString(u"20"));
    // A year without sales gives an empty list, not branches with zero amounts.
    EXPECT_TRUE(gerencial::lucroAnualPorFilial(testkit::db(), ano - 3, QString()).empty());
    // The display name joins the company name and the city set in SetUp.
    EXPECT_EQ(gerencial::nomeDaFilial(testkit::db(), QStringLiteral("00001")), QStringLiteral("CASA DO CRÉDITO - RECIFE"));
}

// The test walks one form through processing, clicking, printing and exporting in sequence, and
// each step relies on the state left by the one before it.
TEST_F(LucroAnualTest, TheScreenByKeysProcessesPrintsAndExports)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("anual.xlsx"));
    QStringList abertos;
    // The opener is a global hook; replacing it records which file the export opens and starts no
    // outside program.
    ui::abridorDeEnderecos() = [&](const QUrl& u) { abertos << u.toLocalFile(); };
    testkit::Responder resp;
    QStringList impresso;
    resp.onDialog([&](QDialog& d) {
        impresso = dynamic_cast<report::PreviewWindow&>(d).document().textPages.front();
        return int(QDialog::Accepted);
    });
    resp.onDialog([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    T_frmAnaliseLucroLiquidoAnual f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lucro Líquido Sintético Anual"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFilial"));
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("Todas"));
    EXPECT_EQ(f.cboFilial->count(), 3);
    // Nothing to print or export before a processing.
    testkit::tecla(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(resp.dialogCount(), 0);
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtAno"));
    // Select the whole year first, so that the typed digits replace it and are not added to it.
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QString::number(ano));
    testkit::tecla(Qt::Key_P, Qt::AltModifier);
    // A missing item and an empty one both read as an empty string, so the checks for blank cells
    // accept either.
    const auto cel = [&](int r, int c) {
        const QTableWidgetItem* i = f.grade->item(r, c);
        return i ? i->text() : QString();
    };
    // Row 0 stands above the data, the three branches take rows 1 to 3 and the totals row 4.
    ASSERT_EQ(f.grade->rowCount(), 5);
    EXPECT_EQ(cel(1, 0), QStringLiteral("00001"));
    EXPECT_EQ(cel(1, 1), QStringLiteral("10.00"));
    EXPECT_EQ(cel(1, 2), QStringLiteral("1,250.00"));
    EXPECT_EQ(cel(1, 4), QStringLiteral("% 25.00"));
    EXPECT_EQ(cel(1, 5), QStringLiteral("250.00"));
    EXPECT_EQ(cel(2, 4), QStringLiteral("% 0.00"));
    EXPECT_EQ(cel(3, 4), QString()); // no cost: no margin
    EXPECT_EQ(cel(4, 0), QStringLiteral("Total..."));
    // 1250 + 20 + 5 = 1275 in sales and 1000 + 20 + 0 = 1020 in cost, which leaves 255; the total
    // quantity stays blank.
    EXPECT_EQ(cel(4, 2), QStringLiteral("1,275.00"));
    EXPECT_EQ(cel(4, 3), QStringLiteral("1,020.00"));
    EXPECT_EQ(cel(4, 5), QStringLiteral("255.00"));
    EXPECT_EQ(cel(4, 1), QString());

    // The item's rectangle is in viewport coordinates, so the click must go to the viewport and
    // not to the table itself.
    const auto clicarLinha = [&](int r) {
        QTest::mouseClick(f.grade->viewport(), Qt::LeftButton, {},
                          f.grade->visualItemRect(f.grade->item(r, 0)).center());
    };
    clicarLinha(1);
    EXPECT_EQ(f.lblFilial->text(), QStringLiteral("  CASA DO CRÉDITO - RECIFE"));
    // The totals row belongs to no branch, so the name is cleared and just the label's two leading
    // spaces remain.
    clicarLinha(4);
    EXPECT_EQ(f.lblFilial->text(), QStringLiteral("  "));

    // Another year typed but not processed: the print follows the last processing.
    f.txtAno->setFocus();
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    // That year has no sales, so the amounts found in the print can only come from the earlier
    // processing.
    testkit::digitar(QString::number(ano - 3));
    testkit::tecla(Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(resp.dialogCount(), 1);
    ASSERT_GE(impresso.size(), 11);
    EXPECT_TRUE(impresso.at(1).startsWith(QStringLiteral("Lucro Liquido Sintetico Anual")));
    EXPECT_EQ(impresso.at(3), QString(80, u'-'));
    EXPECT_TRUE(impresso.at(4).startsWith(QStringLiteral("Filial   Qtd Total")));
    EXPECT_TRUE(impresso.at(6).startsWith(QStringLiteral("00001")));
    EXPECT_TRUE(impresso.at(6).contains(QStringLiteral("1,250.00")));
    EXPECT_TRUE(impresso.at(6).contains(QStringLiteral("25.00")));
    EXPECT_EQ(impresso.at(9), QString(80, u'-'));
    EXPECT_TRUE(impresso.at(10).startsWith(QStringLiteral("Total ...")));
    EXPECT_TRUE(impresso.at(10).contains(QStringLiteral("1,275.00")));

    testkit::tecla(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Dados exportados!")});
    EXPECT_EQ(abertos, QStringList{arquivo});
    // The sheet has a branch name column the grid lacks, so the figures sit one column further
    // right: quantity in C, sales in D, cost in E, margin in F, profit in G.
    const auto x = testkit::celulasXlsx(arquivo);
    EXPECT_EQ(x.value(QStringLiteral("C1")).valor, QStringLiteral("Qtd. Total"));
    EXPECT_EQ(x.value(QStringLiteral("B2")).valor, QStringLiteral("CASA DO CRÉDITO - RECIFE"));
    // Type n marks a numeric cell, whose stored value has no thousands separator: 1250, where the
    // grid shows 1,250.00.
    const auto n = [](const char* v) { return testkit::CelulaXlsx{QStringLiteral("n"), QString::fromUtf8(v)}; };
    EXPECT_EQ(x.value(QStringLiteral("D2")), n("1250"));
    EXPECT_EQ(x.value(QStringLiteral("E2")), n("1000"));
    EXPECT_EQ(x.value(QStringLiteral("F2")), n("25"));
    EXPECT_EQ(x.value(QStringLiteral("A5")).valor, QStringLiteral("Totais"));
    EXPECT_EQ(x.value(QStringLiteral("G5")), n("255"));
    // The hook outlives this test and refers to the local list, so it is replaced before the list
    // goes away.
    ui::abridorDeEnderecos() = [](const QUrl&) {};
}

TEST_F(LucroAnualTest, ATiedOperatorSeesHisBranchAndWithoutRightsNothingRuns)
{
    auto& c = testkit::db();
    c.exec(QStringLiteral("update senhas set filialacesso = '00001' where operador = 'ANA'"));
    testkit::Responder resp;
    T_frmAnaliseLucroLiquidoAnual f;
    testkit::mostrar(f);
    // An operator tied to a branch gets that branch alone, without the "Todas" entry.
    EXPECT_EQ(f.cboFilial->count(), 1);
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001 Matriz"));
    f.txtAno->setValue(ano);
    ASSERT_TRUE(f.processar());
    // The row above the data, one branch and the totals.
    EXPECT_EQ(f.grade->rowCount(), 3);
    EXPECT_TRUE(resp.texts().isEmpty());

    // Taking away relvendas alone is enough to deny access, as gerente is still 'S'. The change
    // comes before the second form is created, and a new Responder collects its message.
    c.exec(QStringLiteral("update senhas set relvendas = 'N' where operador = 'ANA'"));
    testkit::Responder negado;
    T_frmAnaliseLucroLiquidoAnual g;
    testkit::mostrar(g);
    EXPECT_EQ(negado.texts(), QStringList{QStringLiteral("Acesso negado !")});
    // Calling the method directly must be refused too, not just the keys and buttons.
    EXPECT_FALSE(g.processar());
}

} // namespace
