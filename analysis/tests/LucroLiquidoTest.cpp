// The monthly net profit: sales and costs from the closed items, fixed and variable expenses joined by
// the month's number, labels built by the program, the percentages with 0.001 on both terms; the
// screen driven by keys, its .xlsx read back and its landscape page; the rights it asks for.

#include "analysis/LucroLiquido.h"
#include "analysis/screens/T_frmAnaliseFinanceira.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/LeitorXlsx.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/Navegador.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// The fixture seeds sales and expenses for the year before hoje, mostly in March, with decoys that
// must not be counted: a cancelled sale, a sale of the next year, a posting that is not an
// expense, an expense of an unknown type, and a month with expenses but no sales. The calculation
// tests and the screen test expect figures worked out from these rows.
class LucroLiquidoTest : public receberteste::ReceberTest {
public:
    int ano = 0; // the server's year less one: its labels carry the year
    void SetUp() override
    {
        receberteste::ReceberTest::SetUp();
        // Both tables are emptied because the expected sums leave room for no other rows.
        testkit::clearTables({"vendaarquivo", "movdespesas"});
        ano = hoje.year() - 1;
        auto& c = testkit::db();
        const auto d = [this](int mes, int dia) { return QDate(ano, mes, dia); };
        // The sale value is total - ratdesc + rateioencargos, so the first row gives 100 - 10 + 5
        // = 95. Its negative quantity checks that the cost is taken on the absolute value. March
        // sales fall on the 31st and March expenses on the 2nd, so the two sides can meet by month
        // but not by day.
        c.exec(QStringLiteral(
                   "insert into vendaarquivo (codigofilial, data, total, ratdesc, rateioencargos, quantidade, "
                   "embalagem, custo, cancelado) values"
                   " ('00001', :mar, 100, 10, 5, -2, 1, 20, 'N'), ('00002', :mar, 50, 0, 0, 1, 1, 0, 'N'),"
                   " ('00001', :mar, 1000, 0, 0, 1, 1, 900, 'S'), ('00001', :jan, 1, 0, 0, 1, 1, 0, 'N'),"
                   " ('00001', :fora, 777, 0, 0, 1, 1, 0, 'N')"),
               {{QStringLiteral("mar"), d(3, 31)}, {QStringLiteral("jan"), d(1, 1)},
                {QStringLiteral("fora"), QDate(ano + 1, 1, 1)}});
        // For March, type F adds up to 4 + 6 = 10 and type V to 6 + 3 = 9 over both branches.
        c.exec(QStringLiteral("insert into movdespesas (codigofilial, data, valor, despesa, tipodespesa) values"
                              " ('00001', :mar, 6, 'S', 'V'), ('00001', :mar, 4, 'S', 'F'),"
                              " ('00001', :mar, 6, 'S', 'F'), ('00002', :mar, 3, 'S', 'V'),"
                              " ('00001', :mar, 100, 'N', 'F'), ('00001', :mar, 50, 'S', 'X'),"
                              " ('00001', :mai, 30, 'S', 'F')"),
               {{QStringLiteral("mar"), d(3, 2)}, {QStringLiteral("mai"), d(5, 2)}});
        c.exec(QStringLiteral("update senhas set relvendas = 'S', gerente = 'S' where operador = 'ANA'"));
    }
};

TEST_F(LucroLiquidoTest, MonthsJoinSalesAndExpensesByNumberForOneOrEveryBranch)
{
    using gerencial::lucroLiquidoMensal;
    const auto todas = lucroLiquidoMensal(testkit::db(), ano, QString());
    // May has expenses and no sales: left out. The next year's sale and the cancelled item count nowhere.
    ASSERT_EQ(todas.size(), 2u);
    // January has no expenses and still appears: the months come from the sales, and missing
    // expenses count as zero.
    EXPECT_EQ(todas[0].rotulo, QStringLiteral("janeiro ") + QString::number(ano));
    EXPECT_EQ(todas[1].rotulo, QStringLiteral("março ") + QString::number(ano));
    EXPECT_EQ(todas[1].vendas, Currency::fromString(u"145"));  // 100 - 10 + 5, plus the other branch's 50
    EXPECT_EQ(todas[1].custos, Currency::fromString(u"40"));   // abs(-2 x 1) x 20
    EXPECT_EQ(todas[1].fixa, Currency::fromString(u"10"));     // the 'N' posting and type X left out
    EXPECT_EQ(todas[1].variavel, Currency::fromString(u"9"));
    // 145 - 40 - 10 - 9 = 86.
    EXPECT_EQ(todas[1].lucro(), Currency::fromString(u"86"));
    const auto uma = lucroLiquidoMensal(testkit::db(), ano, QStringLiteral("00002"));
    // This branch sold in March alone, so January drops out and March moves to index 0. Its fixed
    // expenses are zero, as both F postings belong to 00001.
    ASSERT_EQ(uma.size(), 1u);
    EXPECT_EQ(uma[0].vendas, Currency::fromString(u"50"));
    EXPECT_EQ(uma[0].fixa, Currency());
    EXPECT_EQ(uma[0].variavel, Currency::fromString(u"3"));
    EXPECT_TRUE(lucroLiquidoMensal(testkit::db(), ano - 5, QString()).empty());
}

TEST_F(LucroLiquidoTest, LabelsAndPercentagesFollowTheProgramNotTheServer)
{
    // The last argument is the current year: a label carries its year when the two differ, and
    // otherwise ends in the month name and a space.
    EXPECT_EQ(gerencial::rotuloMes(3, 2024, 2026), QStringLiteral("março 2024"));
    EXPECT_EQ(gerencial::rotuloMes(12, 2026, 2026), QStringLiteral("dezembro "));
    struct Caso {
        const char *v, *base, *texto;
    };
    // The percentage is (v + 0.001) / (base + 0.001) x 100, which avoids a division by zero at the
    // price of a small distortion on small bases: 0 on 1 gives 0.001 / 1.001 = 0.10 percent, and 0
    // on 0 gives 100 percent. On 5000 the effect vanishes in the rounding.
    const Caso casos[] = {
        {"0", "100", "0.00 (%0.00)"},     // no expenses on sales of 100
        {"0", "1", "0.00 (%0.10)"},       // the 0.001 on both terms shows
        {"0", "0", "0.00 (%100.00)"},     // zero on zero
        {"1250.5", "5000", "1,250.50 (%25.01)"},
        {"-20", "100", "-20.00 (%-20.00)"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(gerencial::comPercentual(Currency::fromString(QString::fromLatin1(c.v)),
                                           Currency::fromString(QString::fromLatin1(c.base))),
                  QString::fromLatin1(c.texto))
            << c.v << " " << c.base;
}

// The form is driven as a user would, from the keyboard, and the same March figures are then
// followed through the grid, the spreadsheet and the printed page.
TEST_F(LucroLiquidoTest, TheScreenByKeysProcessesExportsAndPrints)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lucro.xlsx"));
    QStringList abertos;
    ui::abridorDeEnderecos() = [&](const QUrl& u) { abertos << u.toLocalFile(); };
    testkit::Responder resp;
    // The file dialog is registered first because this test exports before it prints; handlers
    // answer dialogs in that order.
    resp.onDialog([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    report::Document impresso;
    resp.onDialog([&](QDialog& d) {
        // The whole document is copied, since the preview window is gone by the time its page is
        // checked.
        impresso = dynamic_cast<report::PreviewWindow&>(d).document();
        return int(QDialog::Accepted);
    });
    T_frmAnaliseFinanceira f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Análise Financeira - Lucro líquido"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFilial"));
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001 Matriz"));
    // Export and print stay disabled until a processing has filled the grid; the export button is
    // checked again after it.
    EXPECT_FALSE(f.btExcel->isEnabled());
    EXPECT_FALSE(f.btImprimir->isEnabled());
    // The list starts on the first branch, and Home moves up to the entry for all branches;
    // without it branch 00002's 50 in sales would be missing from the 145 below.
    testkit::tecla(Qt::Key_Home); // "Todas"
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtAno"));
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QString::number(ano));
    testkit::tecla(Qt::Key_P, Qt::AltModifier);
    const auto cel = [&](int r, int c) {
        const QTableWidgetItem* i = f.grade->item(r, c);
        return i ? i->text() : QString();
    };
    EXPECT_EQ(cel(0, 6), QStringLiteral("Lucro Líquido"));
    EXPECT_EQ(cel(1, 0), QStringLiteral("janeiro ") + QString::number(ano));
    // January sold 1 with no expenses, so the added 0.001 shows up as 0.10 percent.
    EXPECT_EQ(cel(1, 3), QStringLiteral("0.00 (%0.10)"));
    EXPECT_EQ(cel(2, 1), QStringLiteral("145.00"));
    // 40.001 / 145.001 = 27.59 percent of the sales.
    EXPECT_EQ(cel(2, 2), QStringLiteral("40.00 (%27.59)"));
    // Cost and both kinds of expenses together, 40 + 10 + 9 = 59, again as a share of the sales.
    EXPECT_EQ(cel(2, 5), QStringLiteral("59.00 (%40.69)"));
    // The base changes in this column: 86.001 / 59.001 = 145.76 percent, where the sales as base
    // would give about 59.
    EXPECT_EQ(cel(2, 6), QStringLiteral("86.00 (%145.76)")); // on the total expenses
    EXPECT_EQ(f.grade->item(2, 1)->background().color(), QColor(223, 239, 255));
    // May would be here if expenses alone were enough to create a row.
    EXPECT_EQ(cel(3, 0), QString());
    ASSERT_TRUE(f.btExcel->isEnabled());

    testkit::tecla(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Dados exportados!")});
    EXPECT_EQ(abertos, QStringList{arquivo});
    const auto x = testkit::celulasXlsx(arquivo);
    EXPECT_EQ(x.value(QStringLiteral("A1")).valor, QStringLiteral("Análise Financeira  "));
    // The year and the branch filter go into the heading, so the exported sheet shows what it
    // covers.
    EXPECT_EQ(x.value(QStringLiteral("C1")).valor, QString::number(ano) + QStringLiteral("  filial : Todas"));
    // The grid starts at sheet row 3, below the heading, so grid row r is sheet row r + 3 and
    // March is row 5.
    EXPECT_EQ(x.value(QStringLiteral("A3")).valor, QStringLiteral("Mês"));
    EXPECT_EQ(x.value(QStringLiteral("G3")).valor, QStringLiteral("Lucro Líquido"));
    // The amounts are numbers; the percentage is shown by the cell's format, as the grid shows it.
    EXPECT_EQ(x.value(QStringLiteral("B5")), (testkit::CelulaXlsx{QStringLiteral("n"), QStringLiteral("145")}));
    EXPECT_EQ(x.value(QStringLiteral("F5")), (testkit::CelulaXlsx{QStringLiteral("n"), QStringLiteral("59")}));
    // The percentage is quoted literal text inside the number format, so the cell shows 59.00
    // (%40.69) while its value stays 59 and can be summed.
    EXPECT_EQ(x.value(QStringLiteral("F5")).formato, QStringLiteral("#,##0.00\" (%40.69)\""));
    EXPECT_EQ(x.value(QStringLiteral("C5")).formato, QStringLiteral("#,##0.00\" (%27.59)\""));
    // Fonts, fills and row heights are not among the cell values checked above, so the raw XML
    // parts are searched for them.
    const QString estilos = QString::fromUtf8(testkit::parteXlsx(arquivo, QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(estilos.contains(QStringLiteral("<name val=\"Verdana\"/>")));
    EXPECT_TRUE(estilos.contains(QStringLiteral("<fgColor rgb=\"FF9CCFFF\"/>")));
    const QString aba = QString::fromUtf8(testkit::parteXlsx(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(aba.contains(QStringLiteral("<c r=\"E1\" s=\"1\"/>"))); // the heading's empty cell, formatted
    EXPECT_TRUE(aba.contains(QStringLiteral("<c r=\"A3\" t=\"s\">")));   // the grid unformatted
    EXPECT_TRUE(aba.contains(QStringLiteral("ht=\"25\"")));

    testkit::tecla(Qt::Key_I, Qt::AltModifier);
    // One page is required here, because front() on an empty list would be undefined.
    ASSERT_EQ(impresso.pageCount(), 1);
    const report::Page& p = impresso.pages.front();
    EXPECT_GT(p.width, p.height); // landscape
    QStringList textos;
    // A page is a list of drawing operations of several kinds; get_if gives null for those that
    // are not text, and they are skipped.
    for (const auto& op : p.ops)
        if (const auto* t = std::get_if<report::TextOp>(&op))
            textos << t->text;
    EXPECT_TRUE(textos.contains(QStringLiteral("CASA DO CRÉDITO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ANÁLISE FINANCEIRA -  Lucro Líquido ")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Filial : Todas  Ano :") + QString::number(ano)));
    EXPECT_TRUE(textos.contains(QStringLiteral("86.00 (%145.76)")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Op.:ANA")));
    // Put in a hook that does nothing, as the recording one refers to a local list of this test.
    ui::abridorDeEnderecos() = [](const QUrl&) {};
}

TEST_F(LucroLiquidoTest, AFailedExportSaysSoAndWithoutTheRightsNothingRuns)
{
    testkit::Responder resp;
    T_frmAnaliseFinanceira f;
    testkit::mostrar(f);
    f.txtAno->setValue(ano);
    ASSERT_TRUE(f.processar());
    // The path is passed straight to the export, so no file dialog opens; the folder does not
    // exist and the write must fail.
    f.exportar(QStringLiteral("/nao/existe/pasta/lucro.xlsx"));
    // Exactly one message: a failed export must not also announce success. The text after the
    // fixed beginning is left unchecked.
    ASSERT_EQ(resp.texts().size(), 1);
    EXPECT_TRUE(resp.texts().front().startsWith(QStringLiteral("Erro ao tentar exportar para Excel ! ")));

    // Here gerente is removed and relvendas stays 'S', so the lack of this one right must be
    // enough to refuse.
    testkit::db().exec(QStringLiteral("update senhas set gerente = 'N' where operador = 'ANA'"));
    testkit::Responder negado;
    T_frmAnaliseFinanceira g;
    testkit::mostrar(g);
    EXPECT_EQ(negado.texts(), QStringList{QStringLiteral("Acesso negado !")});
    // The refusal holds twice: the button is disabled, and a direct call to the method returns
    // false.
    EXPECT_FALSE(g.btProcessar->isEnabled());
    EXPECT_FALSE(g.processar());
}

} // namespace
