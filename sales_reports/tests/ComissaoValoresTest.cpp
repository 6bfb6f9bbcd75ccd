// Commission by payment type and collectors' commission: payment lines against the figures of one
// seller, of all sellers together and of the general table (types, departments, "RN", "DV", receipts
// from paid instalments or from the till, namesakes kept apart), collectors with a discount above the
// interest, advances, and the commission sub-account.
#include "sales_reports/ComissaoClasses.h"
#include "sales_reports/ComissaoValores.h"
#include "sales_reports/tests/ComissaoTestBase.h"

namespace {

using comissaotest::ComissaoTest;
using comissaotest::Item;
using comissaotest::Pagamento;

// Both ends are days of the period; the lines of November written below must stay out of every
// figure.
const QDate IniV(2026, 12, 1), FimV(2026, 12, 31);

// All tests here start from the same three sellers and their lines; those about collectors,
// advances and sub-accounts add their own rows and ask for figures that the sellers' lines do not
// touch.
class ComissaoValoresTest : public ComissaoTest {
public:
    void SetUp() override
    {
        ComissaoTest::SetUp();
        // The rates are percentages: 1 on cash turns 150.00 into 1.50. A different rate for each
        // payment type of a sale makes a mix-up between types show in the result.
        vendedorComTaxas("001", "CARLA",
                         "dinheiro = 1, cheque = 2, cartao = 3, crediario = 4, financeira = 5,"
                         " recebimento = 10, devolucaovenda = 1");
        // Shares the name CARLA with 001 on purpose: a grouping by name instead of code would
        // merge the two and apply one seller's rates to the other.
        vendedorComTaxas("002", "CARLA", "dinheiro = 2, devolucaovenda = 10");
        // Has a receipt rate and no sales, so his line in the general table can come from the
        // receipt alone: 40.00 at 10% gives 4.00.
        vendedorComTaxas("003", "ZECA", "recebimento = 10");
        // For 001 the cash figure is 100.00 + 50.00 = 150.00. The "RN" sale of 999.00 enters no
        // figure, nor do the "DV" and "RN" receipts, which leaves 80.00 received at the till. The
        // "DV" sale of -30.00 does not feed the returns either; they come from the items below.
        // The two cash lines of 1000.00 fall out by date and by branch.
        for (const Pagamento& p : {
                 Pagamento{"001", "DH", "Venda", "100.00"},
                 Pagamento{"001", "DH", "Servicos", "50.00"},
                 Pagamento{"001", "CH", "Venda", "200.00"},
                 Pagamento{"001", "CA", "Venda", "300.00"},
                 Pagamento{"001", "CR", "Venda", "400.00"},
                 Pagamento{"001", "FN", "Venda", "500.00"},
                 Pagamento{"001", "RN", "Venda", "999.00"},
                 Pagamento{"001", "DV", "Venda", "-30.00"},
                 Pagamento{"001", "DH", "Recebimento", "80.00"},
                 Pagamento{"001", "DV", "Recebimento", "70.00"},
                 Pagamento{"001", "RN", "Recebimento", "60.00"},
                 Pagamento{"001", "DH", "Venda", "1000.00", QDate(2026, 11, 30)},
                 Pagamento{"001", "DH", "Venda", "1000.00", QDate(2026, 12, 10), "00002"},
                 Pagamento{"002", "DH", "Venda", "10.00"},
                 Pagamento{"003", "DH", "Recebimento", "40.00"},
             })
            pagamento(p);
        item(Item{"001", "A", "-1", "-20.00", "2.00", "1.00"}); // R = -20 - 1 + 2 = -19
        // At 002's return rate of 10% this takes off 1.00, while 001's -19.00 at 1% takes off
        // 0.19.
        item(Item{"002", "A", "-1", "-10.00"});
        // Read when receipts are taken from paid instalments instead of the till. The 5.00 of
        // November is out of the period, so 001 gets 120.00, at 10% a commission of 12.00.
        testkit::db().exec(QStringLiteral("insert into crmovclientespagas (vendedor, porconta, datapagamento) values"
                                          " ('001', 120.00, '2026-12-05'), ('001', 5.00, '2026-11-05')"));
    }
};

// Writes each figure as "amount/commission", the net total last. Four decimals are kept so that a
// rounding to cents inside the calculation would show.
QStringList figuras(const comissao::PorValores& p)
{
    QStringList l;
    for (const auto& [v, c] : std::vector<std::pair<Currency, Currency>>{{p.Dinheiro, p.ComisDH},
                                                                         {p.Cheque, p.ComisCH},
                                                                         {p.cartao, p.ComisCA},
                                                                         {p.crediario, p.comisCR},
                                                                         {p.financeira, p.comisFN},
                                                                         {p.recebimento, p.ComisRC},
                                                                         {p.devolucao, p.comisDV},
                                                                         {p.ComissaoValor(), p.ComissaoLiq()}})
        l << v.toString(4) + u'/' + c.toString(4);
    return l;
}

TEST_F(ComissaoValoresTest, PaymentLinesAgainstThePerTypeFigures)
{
    // One choice of seller, payment types and source of receipts, with the eight texts that
    // figuras must return for it.
    struct Caso {
        const char* nome;
        const char* vendedor;
        comissao::Tipos tipos;
        comissao::FonteRecebimento fonte;
        QStringList esperado;
    };
    // Receipts have to be switched on, whereas the other types are on from the start; semDinheiro
    // leaves receipts alone and so expects 0.0000 for them.
    comissao::Tipos todos;
    todos.recebimento = true;
    comissao::Tipos semDinheiro;
    semDinheiro.dinheiro = false;
    semDinheiro.devolucao = false;
    const auto Q = comissao::FonteRecebimento::ParcelasQuitadas;
    const auto C = comissao::FonteRecebimento::Caixa;
    // In the first case the amounts add up to 150 + 200 + 300 + 400 + 500 + 80 - 19 = 1611, and
    // the commissions to 1.50 + 4 + 9 + 16 + 25 + 8 - 0.19 = 63.31. In the last case the cash of
    // 160.00 earns 1.50 for 001 and 10.00 at 2% = 0.20 for 002, so 1.70; a single rate over the
    // sum could not give that.
    for (const Caso& c : {
             Caso{"um vendedor, recebimentos do caixa",
                  "001",
                  todos,
                  C,
                  {"150.0000/1.5000", "200.0000/4.0000", "300.0000/9.0000", "400.0000/16.0000", "500.0000/25.0000",
                   "80.0000/8.0000", "-19.0000/-0.1900", "1611.0000/63.3100"}},
             Caso{"um vendedor, parcelas quitadas",
                  "001",
                  todos,
                  Q,
                  {"150.0000/1.5000", "200.0000/4.0000", "300.0000/9.0000", "400.0000/16.0000", "500.0000/25.0000",
                   "120.0000/12.0000", "-19.0000/-0.1900", "1651.0000/67.3100"}},
             Caso{"sem dinheiro nem devolução",
                  "001",
                  semDinheiro,
                  C,
                  {"0.0000/0.0000", "200.0000/4.0000", "300.0000/9.0000", "400.0000/16.0000", "500.0000/25.0000",
                   "0.0000/0.0000", "0.0000/0.0000", "1400.0000/54.0000"}},
             Caso{"todos: cada linha com a taxa do seu vendedor",
                  "",
                  todos,
                  C,
                  {"160.0000/1.7000", "200.0000/4.0000", "300.0000/9.0000", "400.0000/16.0000", "500.0000/25.0000",
                   "120.0000/12.0000", "-29.0000/-1.1900", "1651.0000/66.5100"}},
         }) {
        // Adds the case's name to a failure message, as the assertion line is the same for all
        // cases.
        SCOPED_TRACE(c.nome);
        QStringList esperado;
        for (const QString& s : c.esperado)
            esperado << s;
        // An empty seller code asks for all sellers of the branch together.
        EXPECT_EQ(figuras(comissao::porValores(testkit::db(), QStringLiteral("00001"), IniV, FimV,
                                               QString::fromUtf8(c.vendedor), c.tipos, c.fonte)),
                  esperado);
    }
}

TEST_F(ComissaoValoresTest, GeneralTableKeepsNamesakesApartAndFollowsItsDepartmentRules)
{
    comissao::Tipos t;
    t.recebimento = true;
    QStringList l;
    // The columns after the name are commissions, not amounts. The return's commission is shown
    // positive and taken off in liquido(): for 002, 0.20 - 1.00 = -0.80. Cash for 001 is 1.00 and
    // not 1.50, because the service line of 50.00 is left out here.
    for (const comissao::LinhaGeral& g :
         comissao::geralPorValores(testkit::db(), QStringLiteral("00001"), IniV, FimV, t))
        l << QStringList{g.codigo,
                         g.nome,
                         g.dinheiro.toString(),
                         g.cheque.toString(),
                         g.cartao.toString(),
                         g.crediario.toString(),
                         g.financeira.toString(),
                         g.recebimento.toString(),
                         g.devolucao.toString(),
                         g.liquido().toString()}
                 .join(u'|');
    // Cash counts only on sales; 001's receipts at its receipt rate; each namesake with its own
    // returns at its own rate; ZECA's receipt line opens his line.
    EXPECT_EQ(l, (QStringList{QStringLiteral("001|CARLA|1.00|4.00|9.00|16.00|25.00|8.00|0.19|62.81"),
                              QStringLiteral("002|CARLA|0.20|0.00|0.00|0.00|0.00|0.00|1.00|-0.80"),
                              QStringLiteral("003|ZECA|0.00|0.00|0.00|0.00|0.00|4.00|0.00|4.00")}));
}

// Interest is juros - desconto, and capital is the amount received less that interest; charges are
// paid on apart and do not reduce the capital. For document 501: 5 - 8 = -3, capital 100 + 3 =
// 103, commission 10.30 - 0.60 + 1.00 = 10.70.
TEST_F(ComissaoValoresTest, CollectorsSplitCapitalInterestAndChargesAtTheirRates)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into cobradores (codigo, nome, taxacapital, taxajuros, taxaencargos) values"
                          " ('1', 'PAULO', 10, 20, 50), ('2', 'RITA', 1, 1, 1)"));
    // The last two lines must not count: one has no collector, the other is a sale and not a
    // receipt. Their 999.00 would stand out in any sum.
    for (const Pagamento& p : {
             // A discount above the interest: negative interest, capital above the amount received.
             Pagamento{"", "DH", "Recebimento", "100.00", QDate(2026, 12, 10), "00001", "1", "5.00", "8.00", "2.00", 10,
                       "ANA MARIA", 501},
             Pagamento{"", "DH", "Recebimento", "50.00", QDate(2026, 12, 11), "00001", "1", "10.00", "0", "0", 11,
                       "JOSE", 502},
             Pagamento{"", "DH", "Recebimento", "30.00", QDate(2026, 12, 11), "00001", "2", "0", "0", "0", 12, "LIA",
                       503},
             Pagamento{"", "DH", "Recebimento", "999.00", QDate(2026, 12, 11), "00001", "", "0", "0", "0", 13, "X",
                       504},
             Pagamento{"", "DH", "Venda", "999.00", QDate(2026, 12, 11), "00001", "1"},
         })
        pagamento(p);
    // With true as the last argument there is one group for each customer and document; with
    // false, further down, one for each collector.
    const comissao::Cobranca r = comissao::cobranca(c, QStringLiteral("00001"), IniV, FimV, QStringLiteral("1"), true);
    QStringList l;
    for (const comissao::GrupoCobranca& g : r.grupos)
        l << QStringList{g.cliente,
                         g.documento,
                         g.recebido.toString(4),
                         g.capital.toString(4),
                         g.juros.toString(4),
                         g.encargos.toString(4),
                         g.comisCapital.toString(4),
                         g.comisJuros.toString(4),
                         g.comisEncargos.toString(4),
                         g.liquido().toString(4)}
                 .join(u'|');
    EXPECT_EQ(
        l, (QStringList{QStringLiteral("ANA MARIA|501|100.0000|103.0000|-3.0000|2.0000|10.3000|-0.6000|1.0000|10.7000"),
                        QStringLiteral("JOSE|502|50.0000|40.0000|10.0000|0.0000|4.0000|2.0000|0.0000|6.0000")}));
    // The totals run over the groups: 10.70 + 6.00 of commission and 103.00 + 40.00 of capital.
    EXPECT_EQ(r.ComissaoLiq.toString(4), QStringLiteral("16.7000"));
    EXPECT_EQ(r.Capital.toString(4), QStringLiteral("143.0000"));
    const comissao::Cobranca todos = comissao::cobranca(c, QStringLiteral("00001"), IniV, FimV, QString(), false);
    // An empty code takes in both collectors. The assertion stops the test here if a group is
    // missing, before the indexes below are used.
    ASSERT_EQ(todos.grupos.size(), 2u);
    EXPECT_EQ(todos.grupos[0].nomeCobrador, QStringLiteral("PAULO"));
    // RITA's 30.00 is all capital, and at 1% it gives 0.30; with PAULO's 16.70 that makes 17.00.
    EXPECT_EQ(todos.grupos[1].liquido().toString(4), QStringLiteral("0.3000"));
    EXPECT_EQ(todos.ComissaoLiq.toString(4), QStringLiteral("17.0000"));
}

TEST_F(ComissaoValoresTest, AdvancesCountFromTheFirstDayToTheServersDateInEveryBranch)
{
    // The upper limit is the date of the database server, so the test asks the server too; the
    // clock of the machine running the test may show another day.
    const QDate hoje = testkit::db().scalar(QStringLiteral("select current_date")).toDate();
    // For seller 001 this 10.00 and the 5.00 of branch 00002 count, both limits included, and make
    // 15.00. The 7.00 of the day before and the 3.00 of the day after stay out.
    adiantamento("10.00", IniV, "001");
    adiantamento("5.00", hoje, "001", "", "00002");
    adiantamento("7.00", IniV.addDays(-1), "001");
    adiantamento("3.00", hoje.addDays(1), "001");
    adiantamento("4.00", IniV, "002");
    adiantamento("6.00", IniV, "", "1");
    adiantamento("2.00", IniV, "", "2");
    Connection& c = testkit::db();
    EXPECT_EQ(comissao::pagoVendedor(c, QStringLiteral("001"), IniV).toString(), QStringLiteral("15.00"));
    EXPECT_EQ(comissao::pagoCobrador(c, QStringLiteral("1"), IniV).toString(), QStringLiteral("6.00"));
    // Sums the advances that name a collector, 6.00 + 2.00; those of the sellers have an empty
    // collector code and stay out.
    EXPECT_EQ(comissao::pagoCobradores(c, IniV).toString(), QStringLiteral("8.00"));
}

TEST_F(ComissaoValoresTest, CommissionSubAccountIsTheFirstByAccountOfTheLoggedBranch)
{
    Connection& c = testkit::db();
    // The sub-account of branch 00002 has a lower number than this one, so a lookup that forgot
    // the branch would return 00002 in place of 00005.
    subconta("00005", "COMISSAO CARLA", "001", "");
    subconta("00002", "COMISSAO CARLA B", "001", "", "00002");
    subconta("00003", "COMISSAO PAULO", "", "1");
    const auto s =
        comissao::subcontaComissao(c, QStringLiteral("00001"), comissao::Beneficiario::Vendedor, QStringLiteral("001"));
    // Stops the test when nothing was found, since the next lines read through the result.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->textoConta(), QStringLiteral("00009 COMISSOES"));
    EXPECT_EQ(s->textoSubconta(), QStringLiteral("00005 COMISSAO CARLA"));
    EXPECT_FALSE(comissao::subcontaComissao(c, QStringLiteral("00001"), comissao::Beneficiario::Vendedor,
                                            QStringLiteral("002")));
    // An empty code must find nothing, although PAULO's sub-account has an empty seller code that
    // a plain comparison would match.
    EXPECT_FALSE(comissao::subcontaComissao(c, QStringLiteral("00001"), comissao::Beneficiario::Vendedor, QString()));
    EXPECT_EQ(
        comissao::subcontaComissao(c, QStringLiteral("00001"), comissao::Beneficiario::Cobrador, QStringLiteral("1"))
            ->textoSubconta(),
        QStringLiteral("00003 COMISSAO PAULO"));
}

} // namespace
