// The cheque discount: the preview of one cheque, the amounts stored by the one statement for every
// marked cheque or the current one alone, the register's total never below zero, and the refusals of
// opening the form with their texts and kinds.

#include "banking/Descontos.h"
#include "banking/tests/Apoio.h"

namespace descontos_test {

using banking::descontos::descontar;
using banking::descontos::previa;
using banking::descontos::totalMarcado;
using banking::descontos::verificarAbertura;

// Fixture for the discounts stored in the cheques table. Tests insert cheques that differ in due
// date, mark or workstation, run descontar, then compare both the stored columns and the total it
// returns.
class DescontosTest : public bankingtest::BancoTest {
public:
    // vencimento is pasted into the statement as an SQL expression, unlike the other values, which
    // are bound. That allows dates relative to the server's day, such as current_date + interval
    // 30 day, but a fixed date must bring its own quotes.
    void cheque(qint64 id, const char* valor, const QString& vencimento, const char* ip = "10.0.0.1",
                const char* marcado = "X", const char* depositado = "N", const char* repassado = "N")
    {
        c.exec(QStringLiteral("insert into cheques (id, codigofilial, cheque, valor, valorcheque, marcado, ip,"
                              " depositado, repassado, vencimento) values (:id, '00001', :id, :v, :v, :m, :ip, :d,"
                              " :r, ") +
                   vencimento + QStringLiteral(")"),
               {{QStringLiteral("id"), id},
                {QStringLiteral("v"), QString::fromLatin1(valor)},
                {QStringLiteral("m"), QString::fromLatin1(marcado)},
                {QStringLiteral("ip"), QString::fromLatin1(ip)},
                {QStringLiteral("d"), QString::fromLatin1(depositado)},
                {QStringLiteral("r"), QString::fromLatin1(repassado)}});
    }
    QStringList rows(const char* sql) { return testkit::linhas(c, QString::fromUtf8(sql)); }
    static Currency v(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }
};

// The preview works on plain values, so this test needs no database. The rate is for 30 days:
// discount = amount x rate / 100 x days / 30, and the net amount is what remains after the rounded
// discount.
TEST(DescontosPrevia, DaysWithoutSignAndTheDiscountRoundedToCents)
{
    struct Caso {
        const char* valor;
        const char* taxa;
        QDate desconto, vencimento;
        qint64 dias;
        const char* valorDesconto;
        const char* liquido;
    };
    // Third case: 1250.50 x 2.5% = 31.2625 for 30 days, a third of that for 10 days is 10.4208,
    // shown as 10.42, and 1250.50 - 10.42 = 1240.08. A zero rate or zero days leaves the amount
    // whole.
    const Caso casos[] = {
        {"1000.00", "3", QDate(2026, 3, 1), QDate(2026, 3, 31), 30, "30.00", "970.00"},
        // A cheque due before the discount date: the preview counts the days without sign.
        {"1000.00", "3", QDate(2026, 3, 31), QDate(2026, 3, 1), 30, "30.00", "970.00"},
        {"1250.50", "2.5", QDate(2026, 3, 1), QDate(2026, 3, 11), 10, "10.42", "1240.08"},
        {"1000.00", "0", QDate(2026, 3, 1), QDate(2026, 3, 31), 30, "0.00", "1000.00"},
        {"1000.00", "3", QDate(2026, 3, 1), QDate(2026, 3, 1), 0, "0.00", "1000.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valorDesconto);
        const auto p = previa(Currency::fromString(QString::fromLatin1(k.valor)),
                              Currency::fromString(QString::fromLatin1(k.taxa)), k.desconto, k.vencimento);
        EXPECT_EQ(p.dias, k.dias);
        // Comparing the formatted text fixes the result to two decimals, as the user reads it.
        EXPECT_EQ(p.desconto.format(u"##0.00"), QString::fromLatin1(k.valorDesconto));
        EXPECT_EQ(p.liquido.format(u"##0.00"), QString::fromLatin1(k.liquido));
    }
}

// Unlike the preview, the stored discount keeps the sign of the days, so a cheque due before the
// discount date lowers the total.
TEST_F(DescontosTest, EveryMarkedChequeGetsItsDiscountWithSignedDays)
{
    cheque(1, "1000.00", QStringLiteral("'2026-03-31'"));
    cheque(2, "500.00", QStringLiteral("'2026-02-19'")); // due 10 days before the discount
    cheque(3, "800.00", QStringLiteral("'2026-03-31'"), "10.0.0.2"); // another workstation's
    cheque(4, "900.00", QStringLiteral("'2026-03-31'"), "10.0.0.1", "");
    // With true the marked cheques of this workstation are discounted together, and the id, here
    // 0, does not select one.
    const Currency total = descontar(c, QStringLiteral("10.0.0.1"), true, 0, v("3"), QDate(2026, 3, 1));
    // Cheque 2: 500 x 3% x -10 / 30 = -5.00. Cheques 3 and 4 keep an empty datatroca and zero
    // amounts.
    EXPECT_EQ(rows("select id, datatroca, taxadesconto, valordesconto from cheques order by id"),
              QStringList({"1 2026-03-01 3.00 30.00", "2 2026-03-01 3.00 -5.00", "3  0.00 0.00", "4  0.00 0.00"}));
    // 30.00 - 5.00 = 25.00.
    EXPECT_EQ(total.format(u"##0.00"), QStringLiteral("25.00"));
    // A rate with decimals goes in as a decimal.
    descontar(c, QStringLiteral("10.0.0.1"), true, 0, v("2.5"), QDate(2026, 3, 1));
    // The second run replaces the first result instead of adding to it: 1000 x 2.5% = 25.00, where
    // 30.00 stood before.
    EXPECT_EQ(rows("select taxadesconto, valordesconto from cheques where id = 1"), QStringList({"2.50 25.00"}));
}

// Just the total is held at zero. The row itself keeps -5.00, so it still offsets other cheques
// when the sum is positive, and totalMarcado applies the same floor when it is called alone.
TEST_F(DescontosTest, ANegativeTotalShowsAsZero)
{
    cheque(1, "500.00", QStringLiteral("'2026-02-19'"));
    EXPECT_EQ(descontar(c, QStringLiteral("10.0.0.1"), true, 0, v("3"), QDate(2026, 3, 1)), Currency());
    EXPECT_EQ(rows("select valordesconto from cheques"), QStringList({"-5.00"}));
    EXPECT_EQ(totalMarcado(c, QStringLiteral("10.0.0.1")), Currency());
}

// With false the id picks one cheque. Cheque 3 is marked too and would get 12.00 if the whole
// batch were processed.
TEST_F(DescontosTest, TheCurrentChequeAloneAndOnlyWhileNotYetDue)
{
    cheque(1, "1000.00", QStringLiteral("current_date + interval 30 day"));
    cheque(2, "1000.00", QStringLiteral("current_date - interval 1 day"));
    cheque(3, "400.00", QStringLiteral("current_date + interval 30 day"));
    // The due test runs on the server's date, so the discount date is read there as well; that
    // keeps the interval at exactly 30 days.
    const QDate hoje = c.scalar(QStringLiteral("select current_date")).toDate();
    EXPECT_EQ(descontar(c, QStringLiteral("10.0.0.1"), false, 1, v("3"), hoje).format(u"##0.00"),
              QStringLiteral("30.00"));
    // Already due by the server's date: nothing is written, the total is still read.
    EXPECT_EQ(descontar(c, QStringLiteral("10.0.0.1"), false, 2, v("3"), hoje).format(u"##0.00"),
              QStringLiteral("30.00"));
    // For cheque 2 even the rate stays 0.00: the date condition holds back the whole update, not
    // just the amount.
    EXPECT_EQ(rows("select id, taxadesconto, valordesconto from cheques order by id"),
              QStringList({"1 3.00 30.00", "2 0.00 0.00", "3 0.00 0.00"}));
}

// Each case breaks one condition, or none, on two marked cheques and names the message expected.
// The cheque passed as current is number 1.
TEST_F(DescontosTest, OpeningRefusalsInTheirOrder)
{
    struct Caso {
        const char* preparo; // run on a fresh set of cheques
        bool vazia;
        bool apenasAtual;
        const char* texto;
        char tipo;
    };
    // A mark made at another workstation counts as no mark. A deposited cheque 2 refuses the
    // opening even when just cheque 1 is to be discounted. In the last case cheque 1 is unmarked,
    // yet the opening is accepted because the whole batch is asked for and cheque 2 is still
    // marked.
    const Caso casos[] = {
        {"update cheques set marcado = '' where id = 1", false, true, "Cheque não está marcado !", 'I'},
        {"update cheques set ip = '10.0.0.9' where id = 1", false, true, "Cheque não está marcado !", 'I'},
        {"", true, true, "Nenhum cheque selecionado! ", 'E'},
        {"", true, false, "Nenhum cheque selecionado! ", 'E'},
        {"update cheques set depositado = 'S' where id = 2", false, true, "Existe Cheque(s) já depositado(s)! ",
         'E'},
        {"update cheques set marcado = ''", false, false, "Marque um cheque! ", 'E'},
        {"update cheques set repassado = 'S' where id = 2", false, false, "Marcado cheque(s) já repassado(s)! ",
         'E'},
        {"", false, true, "", 'E'},
        {"update cheques set marcado = '' where id = 1", false, false, "", 'E'},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.preparo);
        // Each case starts from two freshly marked cheques, so the change made by one preparo does
        // not reach the next.
        c.exec(QStringLiteral("delete from cheques"));
        cheque(1, "100.00", QStringLiteral("current_date"));
        cheque(2, "100.00", QStringLiteral("current_date"));
        // An empty preparo means no change; MySQL rejects an empty statement, so it must not be
        // sent.
        if (*k.preparo)
            c.exec(QString::fromUtf8(k.preparo));
        const auto r = verificarAbertura(c, QStringLiteral("10.0.0.1"), k.vazia, k.apenasAtual, 1);
        EXPECT_EQ(r.texto, QString::fromUtf8(k.texto));
        // An empty text means the form may open, and the kind then carries no meaning; the E in
        // those cases is a filler.
        if (!r.texto.isEmpty()) {
            EXPECT_EQ(r.tipo, QLatin1Char(k.tipo));
        }
    }
}

} // namespace descontos_test
