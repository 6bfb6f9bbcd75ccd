// Commission by product class: the sale items against the rows of both variants and their read-back
// (class outside A..J, quantity 0, cancelled, other branch, charges deducted, returns, truncation against
// rounding), two workstations computing at once, a failed computation leaving the previous rows whole,
// re-pricing without a rebuild, and the individual screen's figures.
#include "platform/db/DbError.h"
#include "sales_reports/ComissaoClasses.h"
#include "sales_reports/tests/ComissaoTestBase.h"

namespace {

using comissaotest::ComissaoTest;
using comissaotest::Item;

// The rows in comissao are stored under the workstation's address as id; two addresses are needed
// to show that one run leaves the other's rows alone.
const QString IpA = QStringLiteral("192.168.0.10");
const QString IpB = QStringLiteral("192.168.0.20");
const QDate Ini(2026, 12, 1), Fim(2026, 12, 31);

// Gives each test the same sellers and sale items. The expected figures below are worked out from
// these rates and values, so changing one item changes several tests.
class ComissaoClassesTest : public ComissaoTest {
public:
    void SetUp() override
    {
        ComissaoTest::SetUp();
        // Seller 001 has rates for classes A and B only, so items of class X or of a blank class
        // are stored with 0.00 percent and no commission.
        vendedorComTaxas("001", "CARLA", "a = 2, b = 3");
        vendedorComTaxas("002", "BRUNO", "a = 5");
        // Same seller code in another branch, at 9 percent: a lookup by code alone would show up
        // as a wrong percentage.
        vendedorComTaxas("001", "OUTRA CARLA", "a = 9, b = 9", "00002");
        // After seller, class, quantity and value come the charges and the discount, then date,
        // cancelled flag and branch. The items with quantity 0, cancelled, of branch 00002 or
        // dated 2026-11-30 must give no row; each has a value of its own (99, 77, 66, 55), so one
        // that slips through can be recognised.
        for (const Item& i : {
                 Item{"001", "B", "1", "100.19"},
                 Item{"001", "A", "2", "50.00", "5.00", "1.00"},
                 Item{"001", "A", "-1", "-10.00", "1.00", "0.50"},
                 Item{"001", "X", "1", "20.00"},
                 Item{"001", "", "1", "7.00"},
                 Item{"001", "A", "0", "99.00"},
                 Item{"001", "A", "1", "77.00", "0", "0", QDate(2026, 12, 10), "S"},
                 Item{"001", "A", "1", "66.00", "0", "0", QDate(2026, 12, 10), "N", "00002"},
                 Item{"001", "A", "1", "55.00", "0", "0", QDate(2026, 11, 30)},
                 Item{"002", "A", "1", "10.00", "0", "0", QDate(2026, 12, 11)},
             })
            item(i);
    }

    // The seller is filled in for general runs too; their expected rows still include seller 002,
    // so it does not narrow them.
    static comissao::Calculo calculo(const QString& ip, bool geral, bool abater = false, bool refazer = true)
    {
        comissao::Calculo k;
        k.ip = ip;
        k.filial = QStringLiteral("00001");
        k.inicio = Ini;
        k.fim = Fim;
        k.vendedor = QStringLiteral("001");
        k.geral = geral;
        k.abaterEncargos = abater;
        k.refazer = refazer;
        return k;
    }

    // Reads the stored rows of one workstation as text. Sorting by value in descending order puts
    // the sale row of a class before its return row, whose valor is 0.00, which keeps the
    // comparison stable.
    static QStringList linhasDe(const QString& ip)
    {
        return linhas(QStringLiteral("select vendedor, comissao, data, valor, devolucao, desconto, percentual,"
                                     " valorcomissao, valorcomisdev, valorliquido from comissao where id = '%1'"
                                     " order by vendedor, comissao, valor desc")
                          .arg(ip));
    }
};

// Class A's sale is stored as 50.00 + 5.00 charges - 1.00 discount = 54.00, or 49.00 when charges
// are deducted; its return is -10.00 - 0.50 = -10.50 either way. Class B tells the variants apart:
// 3 percent of 100.19 is 3.0057, truncated to 3.00 in the individual run and rounded to 3.01 in
// the general one.
TEST_F(ComissaoClassesTest, SaleItemsBecomePricedRowsOfBothVariants)
{
    // grupos is the number calcular returns, which is 1 here even for the general run with two
    // sellers.
    struct Caso {
        bool geral;
        bool abater;
        QStringList rows;
        int grupos;
    };
    const QString d = QStringLiteral("2026-12-10");
    for (const Caso& c : {
             Caso{false,
                  false,
                  {QStringLiteral("001||%1|7.00|0.00|0.00|0.00|0.00|0.00|0.00").arg(d),
                   QStringLiteral("001|A|%1|54.00|0.00|1.00|2.00|1.08|0.00|1.08").arg(d),
                   QStringLiteral("001|A|%1|0.00|-10.50|0.50|2.00|0.00|-0.21|-0.21").arg(d),
                   QStringLiteral("001|B|%1|100.19|0.00|0.00|3.00|3.00|0.00|3.00").arg(d),
                   QStringLiteral("001|X|%1|20.00|0.00|0.00|0.00|0.00|0.00|0.00").arg(d)},
                  1},
             Caso{false,
                  true,
                  {QStringLiteral("001||%1|7.00|0.00|0.00|0.00|0.00|0.00|0.00").arg(d),
                   QStringLiteral("001|A|%1|49.00|0.00|1.00|2.00|0.98|0.00|0.98").arg(d),
                   QStringLiteral("001|A|%1|0.00|-10.50|0.50|2.00|0.00|-0.21|-0.21").arg(d),
                   QStringLiteral("001|B|%1|100.19|0.00|0.00|3.00|3.00|0.00|3.00").arg(d),
                   QStringLiteral("001|X|%1|20.00|0.00|0.00|0.00|0.00|0.00|0.00").arg(d)},
                  1},
             Caso{true,
                  false,
                  {QStringLiteral("001||%1|7.00|0.00|0.00|0.00|0.00|0.00|0.00").arg(d),
                   QStringLiteral("001|A|%1|54.00|0.00|1.00|2.00|1.08|0.00|1.08").arg(d),
                   QStringLiteral("001|A|%1|0.00|-10.50|0.50|2.00|0.00|-0.21|-0.21").arg(d),
                   QStringLiteral("001|B|%1|100.19|0.00|0.00|3.00|3.01|0.00|3.01").arg(d),
                   QStringLiteral("001|X|%1|20.00|0.00|0.00|0.00|0.00|0.00|0.00").arg(d),
                   QStringLiteral("002|A|2026-12-11|10.00|0.00|0.00|5.00|0.50|0.00|0.50")},
                  1},
         }) {
        SCOPED_TRACE(c.geral ? "geral" : (c.abater ? "individual, abater encargos" : "individual"));
        // The three cases run under the same address with no clearing between them, so each run
        // must also replace the rows of the one before; leftovers would make the list below too
        // long.
        const std::optional<int> grupos = comissao::calcular(testkit::db(), calculo(IpA, c.geral, c.abater));
        EXPECT_EQ(grupos, std::optional<int>(c.grupos));
        EXPECT_EQ(linhasDe(IpA), c.rows);
    }
}

// Five stored rows come back as four lines, because the sale and the return of class A are merged:
// 1.08 - 0.21 = 0.87.
TEST_F(ComissaoClassesTest, ReadBackPerClassTruncatesTheClassSumAndTotalsAddTheRows)
{
    Connection& c = testkit::db();
    comissao::calcular(c, calculo(IpA, false));
    const DataSet k = comissao::porClasse(c, IpA, QStringLiteral("00001"), Ini, Fim, QStringLiteral("001"));
    QStringList l;
    for (int i = 0; i < k.recordCount(); ++i)
        l << QStringList{k.field(i, QStringLiteral("comissao")).asString(),
                         k.field(i, QStringLiteral("percentual")).asString(),
                         k.field(i, QStringLiteral("valor")).asString(),
                         k.field(i, QStringLiteral("pcomissao")).asString(),
                         k.field(i, QStringLiteral("devolucao")).asString(),
                         k.field(i, QStringLiteral("pdevolucao")).asString(),
                         k.field(i, QStringLiteral("liquido")).asString()}
                 .join(u'|');
    EXPECT_EQ(l, (QStringList{QStringLiteral("|0.00|7.00|0.00|0.00|0.00|0.00"),
                              QStringLiteral("A|2.00|54.00|1.08|-10.50|-0.21|0.87"),
                              QStringLiteral("B|3.00|100.19|3.00|0.00|0.00|3.00"),
                              QStringLiteral("X|0.00|20.00|0.00|0.00|0.00|0.00")}));
    // The totals add the stored rows: 7.00 + 54.00 + 100.19 + 20.00 = 181.19 sold, 1.08 + 3.00 =
    // 4.08 commission, less 0.21 on returns = 3.87. The discount takes in the return's share too,
    // 1.00 + 0.50.
    const comissao::Totais t = comissao::totais(c, IpA, QStringLiteral("00001"), Ini, Fim, QStringLiteral("001"));
    EXPECT_EQ(t.valor.toString(), QStringLiteral("181.19"));
    EXPECT_EQ(t.devolucao.toString(), QStringLiteral("-10.50"));
    EXPECT_EQ(t.valorcomissao.toString(), QStringLiteral("4.08"));
    EXPECT_EQ(t.valorcomisdev.toString(), QStringLiteral("-0.21"));
    EXPECT_EQ(t.valorliquido.toString(), QStringLiteral("3.87"));
    EXPECT_EQ(t.desconto.toString(), QStringLiteral("1.50"));
}

TEST_F(ComissaoClassesTest, TwoWorkstationsKeepTheirOwnRows)
{
    Connection& c = testkit::db();
    comissao::calcular(c, calculo(IpA, false));
    const QStringList deA = linhasDe(IpA);
    // Stops if the first run stored nothing, since comparing two empty lists further down would
    // prove nothing.
    ASSERT_EQ(deA.size(), 5);
    // Another workstation's general run (which empties its own individual results too) and its
    // individual run of the same seller leave this workstation's rows as they were.
    comissao::calcular(c, calculo(IpB, false));
    comissao::calcular(c, calculo(IpB, true));
    EXPECT_EQ(linhasDe(IpA), deA);
    // Five rows of seller 001 and one of 002. Had the individual rows of the earlier run stayed,
    // there would be 11.
    EXPECT_EQ(linhasDe(IpB).size(), 6);
    // The other workstation's general run holds 3.01 for class B; 4.08 shows that only this one's
    // 3.00 is counted.
    EXPECT_EQ(
        comissao::totais(c, IpA, QStringLiteral("00001"), Ini, Fim, QStringLiteral("001")).valorcomissao.toString(),
        QStringLiteral("4.08"));
    // This workstation's general run replaces its individual rows, never the other's.
    comissao::calcular(c, calculo(IpA, true));
    EXPECT_EQ(linhasDe(IpA).size(), 6);
    EXPECT_EQ(linhasDe(IpB).size(), 6);
}

// Makes a run fail while it writes, then checks that the rows of the run before are still there
// and unchanged, so replacing the rows must be all or nothing.
TEST_F(ComissaoClassesTest, AFailedComputationLeavesThePreviousRowsWhole)
{
    Connection& c = testkit::db();
    comissao::calcular(c, calculo(IpA, true));
    const QStringList antes = linhasDe(IpA);
    // Added after the first run, so antes has no row of seller 999. The second run must be a
    // general one to reach this seller.
    item(Item{"999", "A", "1", "1.00"});
    // Refuses only rows of seller 999; rows of other sellers can still be inserted. The signalled
    // error reaches the caller as DbError.
    c.exec(QStringLiteral("create trigger tg_comissao_falha before insert on comissao for each row"
                          " begin if new.vendedor = '999' then signal sqlstate '45000'"
                          " set message_text = 'falha simulada'; end if; end"));
    EXPECT_THROW(comissao::calcular(c, calculo(IpA, true)), DbError);
    // Dropped before the last check, as the trigger would outlive this test and refuse seller 999
    // in later ones.
    c.exec(QStringLiteral("drop trigger tg_comissao_falha"));
    EXPECT_EQ(linhasDe(IpA), antes);
}

// With refazer false the stored rows keep their values and only take the current rate: class B
// goes from 3 to 4 percent, and 4 percent of 100.19 is 4.0076, truncated to 4.00.
TEST_F(ComissaoClassesTest, WithoutRebuildTheStoredRowsArePricedAgain)
{
    Connection& c = testkit::db();
    comissao::calcular(c, calculo(IpA, false));
    c.exec(QStringLiteral("update vendedores set b = 4 where codigo = '001' and codigofilial = '00001'"));
    item(Item{"001", "B", "1", "1000.00"}); // not read again
    // No value is returned when the rows are not rebuilt, unlike the 1 of a full run.
    EXPECT_EQ(comissao::calcular(c, calculo(IpA, false, false, false)), std::nullopt);
    // A single class B row also proves that the 1000.00 item was left out. The query does not
    // filter by id, which works because only one workstation computes in this test.
    EXPECT_EQ(linhas(QStringLiteral("select valor, percentual, valorcomissao from comissao where comissao = 'B'")),
              QStringList{QStringLiteral("100.19|4.00|4.00")});
}

// Plain calculations, so no fixture and no database rows are needed.
TEST(ComissaoMetas, GoalFiguresStopAtTheFirstFailedDivision)
{
    struct Caso {
        const char* unidades;
        int docs;
        const char* cota;
        QDate ini, fim;
        const char* vendas;
        std::optional<QString> media;
        std::optional<QString> desempenho;
    };
    const QDate d1(2026, 12, 1), d31(2026, 12, 31);
    // The average is units per document: 7 / 2 = 3.5, and 10 / 3 is cut to 3.3333. Performance
    // compares sales with the quota, 750 against 1500 giving 50.00. With 0 documents both figures
    // are missing; with a period that starts and ends on the same day, or a quota of 0, the
    // average survives and only the performance is missing.
    for (const Caso& c : {
             Caso{"7", 2, "3000", d1, d31, "3000", QStringLiteral("3.5"), QStringLiteral("100.00")},
             Caso{"10", 3, "1500", d1, d31, "750", QStringLiteral("3.3333"), QStringLiteral("50.00")},
             Caso{"7", 0, "3000", d1, d31, "3000", std::nullopt, std::nullopt},
             Caso{"8", 2, "3000", d1, d1, "3000", QStringLiteral("4"), std::nullopt},
             Caso{"8", 2, "0", d1, d31, "3000", QStringLiteral("4"), std::nullopt},
         }) {
        const comissao::Metas m = comissao::metas(Currency::fromString(QString::fromUtf8(c.unidades)), c.docs,
                                                  Currency::fromString(QString::fromUtf8(c.cota)), c.ini, c.fim,
                                                  Currency::fromString(QString::fromUtf8(c.vendas)));
        EXPECT_EQ(m.mediaItens, c.media);
        // A missing performance must stay missing and not turn into a formatted zero, hence the
        // test before formatting.
        EXPECT_EQ(m.desempenho ? std::optional<QString>(m.desempenho->format(u"##0.00")) : std::nullopt, c.desempenho);
    }
    EXPECT_EQ(comissao::participacaoDevolucao(QStringLiteral("1"), QStringLiteral("4")), QStringLiteral("25.00%"));
    // A zero divisor or a blank operand gives the fixed text "0 %", with a space and no decimals,
    // unlike the computed "25.00%".
    EXPECT_EQ(comissao::participacaoDevolucao(QStringLiteral("1"), QStringLiteral("0")), QStringLiteral("0 %"));
    EXPECT_EQ(comissao::participacaoDevolucao(QStringLiteral(""), QStringLiteral("3")), QStringLiteral("0 %"));
}

} // namespace
