// The interest refresh: each criterion's rows, the interest and corrected value to the cent, the days
// past due, the month of the due date, "Todas" at the logged-in branch's rate, the receipt marks never
// touched, and the rate bound as a value.
#include "analysis/AtualizacaoReceber.h"
#include "analysis/tests/ReceberTestBase.h"

#include <functional>

using receberteste::Parcela;

namespace {

class AtualizacaoReceber : public receberteste::ReceberTest {
public:
    // Reads the row back from the database as one text, its columns parted by "|" and a null shown
    // as "null". The columns quitado and ip are read along with the computed ones so that every
    // comparison also proves the refresh left them alone.
    QString refrescada(qint64 inc)
    {
        return linha(QStringLiteral("select diasdecorrido, vrjuros, valorcorrigido, quitado, ip from crmovclientes "
                                    "where inc = %1")
                         .arg(inc));
    }
};

const Currency taxa333 = Currency::fromRaw(3330);

} // namespace

TEST_F(AtualizacaoReceber, CriteriosEscolhemAsParcelasEOsJurosSaoSimplesDiarios)
{
    struct Caso {
        const char* nome;
        Parcela p;
        gerencial::CriterioJuros criterio;
        const char* esperado;
    };
    using C = gerencial::CriterioJuros;
    // Interest runs from the interest date, not the due date: 2 days give 0.666, rounded to 0.67,
    // and 10 days give 3.33. A row due today is taken by Vencidas and Analise but not by Carencia,
    // where the delay must exceed the grace: 5 days are left alone, 6 are charged, and then for
    // all 10 days since the interest date. A row left alone keeps its zeros, whereas one taken
    // without an interest date ends with nulls.
    const std::vector<Caso> casos = {
        {"30 dias de juros a 0,333", {.vencimentoEm = -30, .juroDesde = -30}, C::Vencidas, "30|9.9900|109.9900|S|10.0.0.9"},
        {"vence hoje, vencidas", {.vencimentoEm = 0, .juroDesde = -2}, C::Vencidas, "2|0.6700|100.6700|S|10.0.0.9"},
        {"vence hoje, análise", {.vencimentoEm = 0, .juroDesde = -2}, C::Analise, "2|0.6700|100.6700|S|10.0.0.9"},
        {"vence hoje, carência", {.vencimentoEm = 0, .juroDesde = -2}, C::Carencia, "0|0.0000|0.0000|S|10.0.0.9"},
        {"5 dias na carência de 5", {.vencimentoEm = -5, .juroDesde = -5}, C::Carencia, "0|0.0000|0.0000|S|10.0.0.9"},
        {"6 dias, juros desde a data de juros", {.vencimentoEm = -6, .juroDesde = -10}, C::Carencia,
         "10|3.3300|103.3300|S|10.0.0.9"},
        {"sem data de juros", {.vencimentoEm = -3, .juroDesde = 999}, C::Vencidas, "null|null|null|S|10.0.0.9"},
        {"a vencer fica como estava", {.vencimentoEm = 3, .juroDesde = -3}, C::Vencidas, "0|0.0000|0.0000|S|10.0.0.9"},
        {"saldo zero fica como estava", {.vencimentoEm = -30, .valoratual = 0, .juroDesde = -30}, C::Vencidas,
         "0|0.0000|0.0000|S|10.0.0.9"},
        {"sem cliente fora da análise", {.codigo = 0, .vencimentoEm = -30, .juroDesde = -30}, C::Analise,
         "0|0.0000|0.0000|S|10.0.0.9"},
    };
    for (const Caso& k : casos) {
        // Each case starts from an empty table, so its result depends on its own row alone.
        testkit::clearTables({"crmovclientes"});
        const qint64 inc = parcela(k.p);
        // The grace of 5 days is passed with every criterion, yet only Carencia heeds it: the row
        // due today is still refreshed under the other two.
        gerencial::AtualizarJurosReceber(testkit::db(), QStringLiteral("00001"), k.criterio, taxa333, 5);
        EXPECT_EQ(refrescada(inc), QString::fromUtf8(k.esperado)) << k.nome;
    }
}

TEST_F(AtualizacaoReceber, TodasAtualizaCadaFilialComATaxaDaFilialLogadaEVaziaEZero)
{
    // Two equal rows in different branches: after a refresh any difference between them can come
    // only from the branch filter.
    const qint64 a = parcela({.filial = "00001", .vencimentoEm = -30, .juroDesde = -30});
    const qint64 b = parcela({.filial = "00002", .vencimentoEm = -30, .juroDesde = -30});
    gerencial::AtualizarJurosReceber(testkit::db(), QStringLiteral("00002"), gerencial::CriterioJuros::Vencidas,
                                     taxa333);
    EXPECT_EQ(refrescada(a), QStringLiteral("0|0.0000|0.0000|S|10.0.0.9")) << "só a filial escolhida";
    gerencial::AtualizarJurosReceber(testkit::db(), QStringLiteral("Todas"), gerencial::CriterioJuros::Vencidas,
                                     taxa333);
    EXPECT_EQ(refrescada(a), QStringLiteral("30|9.9900|109.9900|S|10.0.0.9"));
    EXPECT_EQ(refrescada(b), QStringLiteral("30|9.9900|109.9900|S|10.0.0.9")) << "a taxa da filial logada";
    // A zero rate still rewrites the rows: the interest of 9.99 charged just before goes back to 0
    // and the corrected value to the plain balance of 100, while the 30 days stay.
    gerencial::AtualizarJurosReceber(testkit::db(), QStringLiteral("Todas"), gerencial::CriterioJuros::Vencidas,
                                     Currency());
    EXPECT_EQ(refrescada(a), QStringLiteral("30|0.0000|100.0000|S|10.0.0.9")) << "taxa vazia é zero";
    // A branch typed with SQL in it is a value: it matches no branch and changes nothing.
    gerencial::AtualizarJurosReceber(testkit::db(), QStringLiteral("0' or '1'='1"),
                                     gerencial::CriterioJuros::Vencidas, taxa333);
    // The row holds zero interest from the previous call, so a match at the 0.333 rate would show
    // up here as 9.9900.
    EXPECT_EQ(refrescada(a), QStringLiteral("30|0.0000|100.0000|S|10.0.0.9"));
}

TEST_F(AtualizacaoReceber, DiasVencidosEMesDoVencimento)
{
    // The interest date lies 40 days back and the due date 12, so the expected 12 proves that this
    // refresh counts from the due date.
    const qint64 vencida = parcela({.vencimentoEm = -12, .juroDesde = -40});
    // A row not yet due is refreshed as well and gets a negative count, -20 for a due date 20 days
    // ahead.
    const qint64 aVencer = parcela({.vencimentoEm = 20, .juroDesde = 20});
    const qint64 semCliente = parcela({.codigo = 0, .vencimentoEm = -12});
    const qint64 paga = parcela({.vencimentoEm = -12, .valoratual = 0});
    gerencial::AtualizarDiasVencidos(testkit::db(), QStringLiteral("Todas"));
    // Shows days, month and receipt mark together. The rows without customer or without balance
    // must keep 0 days and an empty month, which proves that the refresh skipped them.
    const auto dm = [&](qint64 inc) {
        return linha(QStringLiteral("select diasdecorrido, mes, quitado from crmovclientes where inc = %1").arg(inc));
    };
    // The expected month is worked out from today's date, because 12 days back or 20 days ahead
    // may fall in another month.
    EXPECT_EQ(dm(vencida), QStringLiteral("12|%1|S").arg(hoje.addDays(-12).month()));
    EXPECT_EQ(dm(aVencer), QStringLiteral("-20|%1|S").arg(hoje.addDays(20).month()));
    EXPECT_EQ(dm(semCliente), QStringLiteral("0||S"));
    EXPECT_EQ(dm(paga), QStringLiteral("0||S"));
    // The month refresh has no condition on the balance: the paid row now gets its month, and its
    // days stay at 0 because this call does not write them.
    gerencial::AtualizarMesVencimento(testkit::db(), QStringLiteral("00001"));
    EXPECT_EQ(dm(paga), QStringLiteral("0|%1|S").arg(hoje.addDays(-12).month())) << "o mês também sem saldo";
}

// Each report's single refresh leaves every kind of row as its pair of refreshes run in turn does.
TEST_F(AtualizacaoReceber, RefrescoUnicoDeixaAsLinhasComoOParEmSequencia)
{
    struct Caso {
        const char* nome;
        Parcela p;
    };
    // Each row differs in something that a filter or a formula depends on: due date, interest
    // date, balance, customer or branch. A condition merged wrongly into the single refresh shows
    // up under the name of its case.
    const std::vector<Caso> casos = {
        {"vencida, juros desde antes do vencimento", {.vencimentoEm = -30, .juroDesde = -40}},
        {"vence hoje", {.vencimentoEm = 0, .juroDesde = -2}},
        {"a vencer", {.vencimentoEm = 20, .juroDesde = 20}},
        {"sem data de juros", {.vencimentoEm = -3, .juroDesde = 999}},
        {"saldo zero", {.vencimentoEm = -30, .valoratual = 0, .juroDesde = -30}},
        {"sem cliente", {.codigo = 0, .vencimentoEm = -30, .juroDesde = -30}},
        {"outra filial", {.filial = "00002", .vencimentoEm = -30, .juroDesde = -30}},
    };
    const auto estado = [&](qint64 inc) {
        return linha(QStringLiteral("select diasdecorrido, vrjuros, valorcorrigido, mes, quitado, ip from crmovclientes "
                                    "where inc = %1")
                         .arg(inc));
    };
    // Puts the given row alone into an empty table, runs the refresh and returns the row's state.
    // The pair and the single refresh thus start from the same data, and neither sees what the
    // other wrote.
    const auto depois = [&](const Parcela& p, const std::function<void()>& refresco) {
        testkit::clearTables({"crmovclientes"});
        const qint64 inc = parcela(p);
        refresco();
        return estado(inc);
    };
    Connection& c = testkit::db();
    // The row of the other branch is outside the filter in the first round and inside it in the
    // second, so both forms of the branch filter are compared.
    for (const QString& filial : {QStringLiteral("00001"), QStringLiteral("Todas")}) {
        for (const Caso& k : casos) {
            // The order matters: both calls write diasdecorrido, and the second must win. For a
            // row due 30 days ago with interest from 40 days ago, the interest refresh writes 40
            // and the days refresh then replaces it with 30; the other way round 40 would remain.
            const QString analisePar = depois(k.p, [&] {
                gerencial::AtualizarJurosReceber(c, filial, gerencial::CriterioJuros::Analise, taxa333);
                gerencial::AtualizarDiasVencidos(c, filial);
            });
            EXPECT_EQ(depois(k.p, [&] { gerencial::AtualizarJurosEDiasVencidos(c, filial, taxa333); }), analisePar)
                << "análise: " << k.nome << " " << filial.toStdString();
            // Here no days refresh follows, so the count from the interest date is the one that
            // stays.
            const QString mensalPar = depois(k.p, [&] {
                gerencial::AtualizarMesVencimento(c, filial);
                gerencial::AtualizarJurosReceber(c, filial, gerencial::CriterioJuros::Vencidas, taxa333);
            });
            EXPECT_EQ(depois(k.p, [&] { gerencial::AtualizarMesEJurosVencidas(c, filial, taxa333); }), mensalPar)
                << "acompanhamento: " << k.nome << " " << filial.toStdString();
        }
    }
    // What the pairs leave on an overdue row: the analysis counts the days from the due date, the
    // follow-up from the interest date; both charge interest from the interest date.
    const Parcela vencida = {.vencimentoEm = -30, .juroDesde = -40};
    // Comparing the two ways would also pass if both did nothing, so the values are checked
    // outright: 40 days at 0.333% on 100 give 13.32 and 113.32. The month is that of the due date.
    const QString mes = QString::number(hoje.addDays(-30).month());
    EXPECT_EQ(depois(vencida, [&] { gerencial::AtualizarJurosEDiasVencidos(c, QStringLiteral("00001"), taxa333); }),
              QStringLiteral("30|13.3200|113.3200|%1|S|10.0.0.9").arg(mes));
    EXPECT_EQ(depois(vencida, [&] { gerencial::AtualizarMesEJurosVencidas(c, QStringLiteral("00001"), taxa333); }),
              QStringLiteral("40|13.3200|113.3200|%1|S|10.0.0.9").arg(mes));
}
