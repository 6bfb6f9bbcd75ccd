// The statement's rules on the database: the interest of the open instalments for rates, grace days
// and dates (the server's date is "today"), the totals and the customer's debt, and the marking of
// instalments as a claim between workstations.

#include "credit/Extrato.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace extrato_test {

using credito::Filtro;
using credito::Juros;

class ExtratoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables({"crmovclientes", "clientes"});
        c.exec(QStringLiteral("insert into clientes (codigo, nome, debito) values (7, 'MARIA', 999)"));
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
    }
    // One instalment of customer 7: due `venc` days from today (negative: past), interest counted
    // from `calc` days from today.
    qint64 parcela(int venc, int calc, const QString& valoratual, const QString& extra = {},
                   const QString& valores = {})
    {
        c.exec(QStringLiteral(
                   "insert into crmovclientes (codigo, codigofilial, documento, datacompra, vencimento, "
                   "datacalcjuros, valor, valoratual%1) values (7, '00001', 10, current_date - interval 40 day, "
                   "current_date + interval :v day, current_date + interval :c day, :a, :a%2)")
                   .arg(extra, valores),
               {{QStringLiteral("v"), venc}, {QStringLiteral("c"), calc}, {QStringLiteral("a"), valoratual}});
        return qint64(c.lastInsertId());
    }
    QString linha(qint64 inc)
    {
        return testkit::linhas(c,
                               QStringLiteral("select diasdecorrido, vrjuros, valorcorrigido from crmovclientes "
                                              "where inc = :i"),
                               {{QStringLiteral("i"), inc}})
            .value(0);
    }
    Connection& c = testkit::db();
    QDate hoje;
};

// Interest for rates, grace days and dates: days since the interest date once the grace days are
// exceeded, rounded to the cent; none before; a partial payment within the grace keeps its interest.
TEST_F(ExtratoTest, JurosPorTaxaCarenciaEDatas)
{
    struct Caso {
        const char* nome;
        int venc, calc;
        const char* valoratual;
        const char* taxa;
        int carencia;
        const char* vrjurosAntes;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1 dia vencida, carência 5", -1, -1, "100", "1", 5, "0", "1 0.0000 100.0000"},
        {"6 dias vencida, carência 5", -6, -6, "100", "1", 5, "0", "6 6.0000 106.0000"},
        {"a vencer em 10 dias", 10, 10, "100", "1", 5, "0", "-10 0.0000 100.0000"},
        {"juros dispensados", -30, -30, "100", "0", 0, "0", "30 0.0000 100.0000"},
        {"arredondada ao centavo", -7, -7, "123.45", "0.333", 0, "0", "7 2.8800 126.3300"},
        {"paga em parte, conta do pagamento", -20, -5, "100", "1", 0, "0", "5 5.0000 105.0000"},
        {"paga em parte dentro da carência", -3, -1, "100", "1", 5, "2.5", "0 2.5000 102.5000"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        testkit::clearTables({"crmovclientes"});
        const qint64 inc =
            parcela(k.venc, k.calc, QString::fromLatin1(k.valoratual), QStringLiteral(", vrjuros, valorcorrigido"),
                    QStringLiteral(", %1, %2 + %1")
                        .arg(QString::fromLatin1(k.vrjurosAntes), QString::fromLatin1(k.valoratual)));
        const DataSet rows =
            credito::somar(c, 7, Juros{Currency::fromString(QString::fromLatin1(k.taxa)), k.carencia}, Filtro{});
        EXPECT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(linha(inc), QString::fromLatin1(k.esperado));
    }
}

// The totals of the listed rows: capital, interest (carried interest counted, a negative running
// total clamped), arrears by the working date, this workstation's marks as the selected value, and
// the invoice split by the billing day.
TEST_F(ExtratoTest, TotaisEFatura)
{
    parcela(-10, -10, "100");
    const qint64 b = parcela(5, 5, "50");
    const qint64 d = parcela(20, 20, "30");
    c.exec(QStringLiteral("update crmovclientes set jurosacumulado = 4, valoratual = 54 where inc = :i"),
           {{QStringLiteral("i"), b}});
    c.exec(QStringLiteral("update crmovclientes set datacompra = :d where inc = :i"),
           {{QStringLiteral("d"), hoje}, {QStringLiteral("i"), d}});
    credito::somar(c, 7, Juros{Currency::fromUnits(1), 0}, Filtro{});
    EXPECT_TRUE(credito::marcarParcela(c, b, QStringLiteral("A")));
    testkit::db().exec(QStringLiteral("update crmovclientes set quitado = 'S', ip = 'B' where inc = :i"),
                       {{QStringLiteral("i"), d}});
    const DataSet rows = credito::parcelas(c, 7, Filtro{});
    const credito::Fatura f = credito::fatura(hoje.day() > 1 ? hoje.day() - 1 : 0, hoje);
    const credito::Totais t = credito::totalizar(rows, hoje, f, QStringLiteral("A"));
    EXPECT_EQ(t.debitos.toString(), "180.00"); // 100 + (54 - 4) + 30
    EXPECT_EQ(t.juros.toString(), "14.00");    // 10 days of 1% on 100, and the 4 carried (once)
    EXPECT_EQ(t.atraso.toString(), "100.00");
    EXPECT_EQ(t.aQuitar.toString(), "54.00"); // B's mark is not this workstation's
    EXPECT_EQ(t.corrigido().toString(), "194.00");
    if (f.ativa()) {
        EXPECT_EQ(t.faturaAVencer.toString(), "30.00");
        EXPECT_EQ(t.faturaVencida.toString(), "150.00");
    }
    // Summing again while the rows are marked keeps the carried interest of the marked row.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const credito::Totais t2 = credito::totalizar(credito::somar(c, 7, Juros{Currency::fromUnits(1), 0}, Filtro{}),
                                                      hoje, f, QStringLiteral("A"));
        EXPECT_EQ(t2.juros.toString(), "14.00");
        EXPECT_EQ(t2.corrigido().toString(), "194.00");
        EXPECT_EQ(t2.aQuitar.toString(), "54.00");
    }
    EXPECT_EQ(linha(b), QStringLiteral("-5 4.0000 54.0000"));

    // Negative carried interest is cleared by the update; a negative running total is clamped.
    testkit::clearTables({"crmovclientes"});
    const qint64 n = parcela(-1, -1, "10");
    c.exec(QStringLiteral("update crmovclientes set jurosacumulado = -3 where inc = :i"), {{QStringLiteral("i"), n}});
    credito::somar(c, 7, Juros{Currency(), 0}, Filtro{});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select jurosacumulado from crmovclientes")),
              QStringList{QStringLiteral("0.0000")});
    DataSet negativo = credito::parcelas(c, 7, Filtro{});
    negativo.setValue(0, QStringLiteral("jurosacumulado"), QVariant::fromValue(Currency::fromUnits(-3)));
    EXPECT_EQ(credito::totalizar(negativo, hoje, {}, QStringLiteral("A")).juros.toString(), "0.00");
}

// The customer's debt: rewritten from the open rows, 0 without any; the branch filter lists and
// updates only the branch's rows.
TEST_F(ExtratoTest, DebitoDoClienteEFiltroDeFilial)
{
    credito::gravarDebitoCliente(c, 7);
    EXPECT_EQ(c.scalar(QStringLiteral("select debito from clientes where codigo = 7")).toString(), "0.0000");
    parcela(-10, -10, "100");
    const qint64 outra = parcela(-10, -10, "40");
    c.exec(QStringLiteral("update crmovclientes set codigofilial = '00002' where inc = :i"),
           {{QStringLiteral("i"), outra}});
    credito::atualizarDebitoCliente(c, 7, Currency::fromUnits(1), QStringLiteral("00001"));
    EXPECT_EQ(c.scalar(QStringLiteral("select debito from clientes where codigo = 7")).toString(), "140.0000");

    Filtro f;
    f.soFilial = true;
    f.filial = QStringLiteral("00001");
    const DataSet rows = credito::somar(c, 7, Juros{Currency::fromUnits(1), 0}, f);
    EXPECT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(linha(outra), QStringLiteral("0 0.0000 0.0000")); // not touched by the filtered update
    EXPECT_EQ(credito::marcarTodas(c, 7, QStringLiteral("A"), f), 1);
}

// Two workstations marking one row: the first claims it, the second changes nothing; unmarking
// releases only the workstation's own marks.
TEST_F(ExtratoTest, MarcacaoEntreDuasEstacoes)
{
    const qint64 a = parcela(-2, -2, "100");
    const qint64 b = parcela(3, 3, "60");
    credito::somar(c, 7, Juros{Currency::fromUnits(1), 0}, Filtro{});
    Connection outra(QStringLiteral("outra"));
    outra.setSettings(testkit::databaseSettings());

    EXPECT_TRUE(credito::marcarParcela(c, a, QStringLiteral("A")));
    EXPECT_FALSE(credito::marcarParcela(outra, a, QStringLiteral("B")));
    EXPECT_EQ(credito::marcarTodas(outra, 7, QStringLiteral("B"), Filtro{}), 1); // only b was free
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select inc, quitado, ip from crmovclientes order by inc")),
              (QStringList{QStringLiteral("%1 S A").arg(a), QStringLiteral("%1 S B").arg(b)}));

    EXPECT_EQ(credito::desmarcarTodas(c, 7, QStringLiteral("A")), 1);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select quitado, ip from crmovclientes order by inc")),
              (QStringList{QStringLiteral("N A"), QStringLiteral("S B")}));
}

// The early-payment discount of an instalment marked alone before its due date.
TEST(DescontoAntecipacao, DiasRestantesTaxaEValor)
{
    EXPECT_EQ(credito::descontoAntecipacao(-10, Currency::fromString(u"0.1"), Currency::fromUnits(200)).toString(4),
              "2.0000");
    EXPECT_EQ(credito::descontoAntecipacao(0, Currency::fromString(u"0.1"), Currency::fromUnits(200)).toString(4),
              "0.0000");
    EXPECT_EQ(credito::descontoAntecipacao(5, Currency::fromString(u"0.1"), Currency::fromUnits(200)).toString(4),
              "0.0000");
}

// The invoice date of the working month for a billing day (a short month's last day).
TEST(FaturaDoMes, DiaDeCobranca)
{
    EXPECT_FALSE(credito::fatura(0, QDate(2026, 12, 14)).ativa());
    EXPECT_EQ(credito::fatura(10, QDate(2026, 12, 14)).data, QDate(2026, 12, 10));
    EXPECT_EQ(credito::fatura(31, QDate(2026, 2, 14)).data, QDate(2026, 2, 28));
}

} // namespace extrato_test
