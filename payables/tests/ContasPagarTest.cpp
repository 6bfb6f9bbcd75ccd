// The payables lists by filter, the open list's totals, and the marks of two workstations.

#include "payables/ContasPagar.h"
#include "payables/tests/PagarFixture.h"

using namespace pagartest;
using namespace payables;

// Checks which bills each filter lists and what they add up to, what the open list totals, and how
// marks behave when two workstations work on the same bills. Each test seeds its own rows through
// conta, whose returned key lets a row be paid, cancelled or marked afterwards, and compares the
// results with sums worked out by hand. The marks test opens two connections of its own, because a
// mark belongs to a workstation address and has to hold between sessions.
class ContasPagarTest : public PagarTest {};

TEST_F(ContasPagarTest, ListConditionsPerFilter)
{
    auto& c = testkit::db();
    const QDate d(2026, 3, 10);
    conta("A", "10", d);                                    // open
    conta("B", "20", d, "00002");                           // open, other branch
    conta("C", "30", d.addDays(5), "00001", "BETA");        // open, other creditor, later
    conta("D", "40", d, "00001", "ACME", "OBRAS", "TINTA"); // other sector
    // The key is kept because paying is an update after the insert. E is dated the 10th but paid
    // on the 11th, so filtering by payment date gives a different answer from the default date.
    const qint64 pago = conta("E", "50", d);
    const qint64 cancelado = conta("F", "60", d);
    c.exec(QStringLiteral("update contaspagar set quitado = 'S', dataPagamento = '2026-03-11' where Codigo = :c"),
           {{QStringLiteral("c"), pago}});
    c.exec(QStringLiteral("update contaspagar set cancelado = 'S' where Codigo = :c"),
           {{QStringLiteral("c"), cancelado}});
    // Having a customer makes C the one customer credit. It lies in branch 00001 and is dated the
    // 15th, so finding it with branch 00002 and the period of the 10th proves that those two
    // filters are skipped.
    c.exec(QStringLiteral("update contaspagar set codigocliente = 7, nomeCliente = 'JOAO' where documento = 'C'"));

    struct Caso {
        const char* nome;
        // Changes a fresh filter whose period is the single day d; whatever a case leaves alone
        // keeps its default, such as the open situation.
        std::function<void(FiltroContas&)> mudar;
        QStringList documentos;
        const char* total;
        const char* tipo;
    };
    // Within 10 March the open bills are A 10 + B 20 + D 40 = 70.00; C is out because of its later
    // date. Asking for everything not cancelled adds the paid E, 70 + 50 = 120.00, and still
    // leaves F out.
    const std::vector<Caso> casos = {
        {"open, every branch", [](auto&) {}, {"A", "B", "D"}, "70.00", "Abertos no período."},
        {"branch", [](auto& f) { f.filial = QStringLiteral("00002"); }, {"B"}, "20.00", "Abertos no período."},
        {"paid by payment date",
         [](auto& f) {
             f.situacao = Situacao::Quitados;
             f.dataPor = DataFiltro::Pagamento;
             f.fim = QDate(2026, 3, 11);
         },
         {"E"},
         "50.00",
         "Quitados no período."},
        {"open by payment date lists nothing",
         [](auto& f) { f.dataPor = DataFiltro::Pagamento; },
         {},
         "0.00",
         "Abertos no período."},
        {"cancelled", [](auto& f) { f.situacao = Situacao::Cancelados; }, {"F"}, "60.00", "Cancelados no período."},
        {"all not cancelled",
         [](auto& f) { f.situacao = Situacao::Todos; },
         {"A", "B", "D", "E"},
         "120.00",
         "Todos do período."},
        {"sector", [](auto& f) { f.setor = QStringLiteral("OBRAS"); }, {"D"}, "40.00", "Abertos no período."},
        {"sector and sub-sector",
         [](auto& f) {
             f.setor = QStringLiteral("GERAL");
             f.subsetor = QStringLiteral("LUZ");
         },
         {"A", "B"},
         "30.00",
         "Abertos no período."},
        {"creditor over a longer period",
         [](auto& f) {
             f.empresa = QStringLiteral("BETA");
             f.fim = QDate(2026, 3, 31);
         },
         {"C"},
         "30.00",
         "Abertos no período."},
        {"group", [](auto& f) { f.grupo = QStringLiteral("2"); }, {}, "0.00", "Abertos no período."},
        {"customer credits ignore the other filters",
         [](auto& f) {
             f.haverClientes = true;
             f.filial = QStringLiteral("00002");
         },
         {"C"},
         "30.00",
         "Todos do período."},
        {"one customer's credits",
         [](auto& f) {
             f.haverClientes = true;
             f.codigoCliente = 8;
         },
         {},
         "0.00",
         "Todos do período."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        FiltroContas f;
        f.inicio = f.fim = d;
        // Has to run after the one-day period is set, since some cases move the end date, as the
        // BETA case does to reach C on the 15th.
        caso.mudar(f);
        const ListaContas l = filtrarContas(c, f);
        QStringList docs;
        for (int i = 0; i < l.linhas.recordCount(); ++i)
            docs << l.linhas.field(i, QStringLiteral("documento")).asString();
        // Sorted so that the comparison is about which bills are listed, not the order they come
        // in.
        docs.sort();
        EXPECT_EQ(docs, caso.documentos);
        EXPECT_EQ(l.totalPeriodo.toString(2), QString::fromLatin1(caso.total));
        EXPECT_EQ(l.tipoRel, QString::fromUtf8(caso.tipo));
    }
}

// Late means due before the working date: the 10 of ONTEM counts and the 20 of HOJE does not. The
// general total is 10 + 20 + 40 + 80 = 150. Branch 00001 with ACME loses the 80 of FILIAL2, which
// leaves 70.
TEST_F(ContasPagarTest, OpenListHoldsTheRowsItsTotalAddsUp)
{
    auto& c = testkit::db();
    const QDate hoje(2026, 3, 10);
    conta("ONTEM", "10", hoje.addDays(-1));
    conta("HOJE", "20", hoje);
    conta("AMANHA", "40", hoje.addDays(1));
    conta("FILIAL2", "80", hoje, "00002");
    const ContasAbertas todas = somarContasaPagar(c, QStringLiteral("10.0.0.1"), QString(), QString(), hoje);
    // Every open bill, those due after the working date included: the rows "Total Geral" adds up.
    EXPECT_EQ(todas.linhas.recordCount(), 4);
    EXPECT_EQ(todas.totalGeral.toString(2), QStringLiteral("150.00"));
    EXPECT_EQ(todas.totalAtraso.toString(2), QStringLiteral("10.00"));
    const ContasAbertas acme =
        somarContasaPagar(c, QStringLiteral("10.0.0.1"), QStringLiteral("00001"), QStringLiteral("ACME"), hoje);
    EXPECT_EQ(acme.linhas.recordCount(), 3);
    EXPECT_EQ(acme.totalGeral.toString(2), QStringLiteral("70.00"));
}

TEST_F(ContasPagarTest, MarksFromTwoConnectionsAreClaims)
{
    Connection a(QStringLiteral("a")), b(QStringLiteral("b"));
    a.setSettings(testkit::databaseSettings());
    b.setSettings(testkit::databaseSettings());
    const QString ipA = QStringLiteral("10.0.0.1"), ipB = QStringLiteral("10.0.0.2");
    std::vector<qint64> k;
    for (const char* v : {"10", "20", "30", "40"})
        k.push_back(conta("X", v, QDate(2026, 3, 1)));

    EXPECT_EQ(alternarMarca(a, k[0], ipA), ResultadoMarca::Marcada);
    EXPECT_EQ(alternarMarca(b, k[0], ipB), ResultadoMarca::OutraEstacao);
    EXPECT_EQ(alternarMarca(b, k[1], ipB), ResultadoMarca::Marcada);
    // Mark all over the listed rows takes the free ones only.
    EXPECT_EQ(marcarTodas(a, k, ipA), 3);
    // The three taken are the bills of 10, 30 and 40: the first was already marked by this station
    // and still counts, while the 20 stays with the other one.
    EXPECT_EQ(totalMarcado(a, ipA).toString(2), QStringLiteral("80.00"));
    EXPECT_EQ(totalMarcado(b, ipB).toString(2), QStringLiteral("20.00"));
    // Unmark all and a reload touch only the workstation's own marks.
    EXPECT_EQ(desmarcarTodas(b, k, ipB), 1);
    EXPECT_EQ(alternarMarca(b, k[1], ipB), ResultadoMarca::Marcada);
    // Loading the open list clears the marks of the address passed in, so a total of marked bills
    // does not survive a reload.
    somarContasaPagar(a, ipA, QString(), QString(), QDate(2026, 3, 10));
    EXPECT_EQ(totalMarcado(a, ipA), Currency());
    EXPECT_EQ(totalMarcado(b, ipB).toString(2), QStringLiteral("20.00"));
    // Marking twice unmarks.
    EXPECT_EQ(alternarMarca(a, k[2], ipA), ResultadoMarca::Marcada);
    EXPECT_EQ(alternarMarca(a, k[2], ipA), ResultadoMarca::Desmarcada);
    EXPECT_EQ(alternarMarca(a, 999999, ipA), ResultadoMarca::Inexistente);
    // The quick search clears the searching station's marks just as the reload does.
    pesquisaRapida(b, ipB, QStringLiteral("X"));
    EXPECT_EQ(totalMarcado(b, ipB), Currency());
}
