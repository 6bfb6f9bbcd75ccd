// The split of a bill into instalments and their due dates, and the checks of an inclusion.

#include "payables/Inclusao.h"
#include "payables/tests/PagarFixture.h"

using namespace pagartest;

// Checks that the instalments add up to the total exactly: each share is rounded to the cent and
// the last instalment takes whatever is left. These are plain tests without the fixture, so no
// table or session is prepared for them.
TEST(ParcelasTest, SplitAddsUpToTheTotalToTheCent)
{
    struct Caso {
        const char* nome;
        const char* total;
        int n;
        const char* primeira;
        QStringList valores;
    };
    // A first value of 0 means that no first instalment is fixed and the total is shared evenly.
    // Otherwise the rest is shared among the remaining instalments: 100.00 less 0.01 leaves 99.99,
    // half of it is 49.995, which rounds up to 50.00, and the last one gets 49.99. With a single
    // instalment the first value gives way to the total.
    const std::vector<Caso> casos = {
        {"three thirds", "100.00", 3, "0", {"33.33", "33.33", "33.34"}},
        {"first instalment", "100.00", 3, "40.00", {"40.00", "30.00", "30.00"}},
        {"first, rest uneven", "100.00", 4, "10.00", {"10.00", "30.00", "30.00", "30.00"}},
        {"rest rounds up", "100.00", 3, "0.01", {"0.01", "50.00", "49.99"}},
        {"one instalment is the total", "100.00", 1, "40.00", {"100.00"}},
        {"halves", "0.03", 2, "0", {"0.02", "0.01"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto p = payables::dividirParcelas(moeda(c.total), c.n, moeda(c.primeira), QDate(2026, 1, 31), 30, false);
        QStringList v;
        Currency soma;
        for (const auto& x : p) {
            v << x.valor.toString(2);
            soma += x.valor;
        }
        // The list comparison checks the number of instalments as well as their values.
        EXPECT_EQ(v, c.valores);
        EXPECT_EQ(soma, moeda(c.total));
    }
    // 72 instalments of a total that does not divide: all but the last equal, the sum exact.
    const auto p = payables::dividirParcelas(moeda("1000.00"), 72, Currency(), QDate(2026, 1, 1), 30, false);
    // Stops the test here on a wrong count, because front() and back() need a list that is not
    // empty.
    ASSERT_EQ(p.size(), 72u);
    Currency soma;
    for (const auto& x : p)
        soma += x.valor;
    EXPECT_EQ(soma, moeda("1000.00"));
    // 1000.00 / 72 is 13.888..., rounded to 13.89; 71 of those make 986.19, which leaves 13.81 for
    // the last. The rounding difference of all the shares gathers there, so it can exceed one
    // cent.
    EXPECT_EQ(p.front().valor, moeda("13.89"));
    EXPECT_EQ(p.back().valor, moeda("13.81"));
    // Instalments are numbered from 1, so the last number equals the count.
    EXPECT_EQ(p.back().numero, 72);
}

// An interval of 30 without the flag means calendar months; another interval, or the flag, means a
// plain count of days.
TEST(ParcelasTest, DueDatesByMonthOrByDays)
{
    struct Caso {
        const char* nome;
        QDate primeiro;
        int intervalo;
        bool corridos;
        std::vector<QDate> esperado;
    };
    // Monthly dates are counted from the first due date, not from the previous one: 31/01 is cut
    // to 28/02 yet returns to 31/03. Counted in days, 31/01 plus 30 is 02/03 and plus 60 is 01/04.
    // With an interval of 15 the flag changes nothing.
    const std::vector<Caso> casos = {
        {"31/01 monthly", QDate(2026, 1, 31), 30, false, {QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 31)}},
        {"leap February", QDate(2028, 1, 31), 30, false, {QDate(2028, 1, 31), QDate(2028, 2, 29), QDate(2028, 3, 31)}},
        {"interval 15", QDate(2026, 1, 31), 15, false, {QDate(2026, 1, 31), QDate(2026, 2, 15), QDate(2026, 3, 2)}},
        {"interval 15 ticked",
         QDate(2026, 1, 31),
         15,
         true,
         {QDate(2026, 1, 31), QDate(2026, 2, 15), QDate(2026, 3, 2)}},
        {"Dias corridos", QDate(2026, 1, 31), 30, true, {QDate(2026, 1, 31), QDate(2026, 3, 2), QDate(2026, 4, 1)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto p = payables::dividirParcelas(moeda("90"), 3, Currency(), c.primeiro, c.intervalo, c.corridos);
        std::vector<QDate> d;
        for (const auto& x : p)
            d.push_back(x.vencimento);
        EXPECT_EQ(d, c.esperado);
    }
}

TEST(ParcelasTest, InclusionRefusalsInTheirOrder)
{
    // A complete bill that passes. Its due date equals its document date, so the same day is
    // accepted and only an earlier one is refused. It names no bank account, which passes while
    // the debit flag is N.
    payables::DadosInclusao ok;
    ok.grupo = QStringLiteral("1");
    ok.filial = QStringLiteral("00001");
    ok.empresa = QStringLiteral("ACME");
    ok.documento = QStringLiteral("123");
    ok.total = moeda("100");
    ok.dataDocumento = QDate(2026, 3, 10);
    ok.primeiroVencimento = QDate(2026, 3, 10);
    ok.setor = QStringLiteral("GERAL");
    ok.subsetor = QStringLiteral("LUZ");
    EXPECT_FALSE(payables::validarInclusao(ok, false, QStringLiteral("N")));

    using C = payables::CampoInclusao;
    struct Caso {
        const char* nome;
        std::function<void(payables::DadosInclusao&)> mudar;
        bool exigeDespesa;
        QString contaDebito;
        QString texto;
        C campo;
    };
    // Each case spoils one thing in the valid bill or in the two settings passed beside it, and
    // names the message and the field expected back. The texts are compared whole, including the
    // trailing space in the two limits on the count. Count and interval are texts as typed, so an
    // empty or fractional entry has its own refusal.
    const std::vector<Caso> casos = {
        {"group", [](auto& d) { d.grupo.clear(); }, false, {}, "Escolha o grupo!!", C::Grupo},
        {"branch", [](auto& d) { d.filial.clear(); }, false, {}, "Escolha uma filial!!", C::Filial},
        {"account required",
         [](auto&) {},
         true,
         {},
         "Configuração só permite lançamento com conta e sub-conta !",
         C::Conta},
        {"creditor",
         [](auto& d) { d.empresa.clear(); },
         false,
         {},
         "Nome da empresa não pode ser vazio. Verifique!!",
         C::Cnpj},
        {"document", [](auto& d) { d.documento.clear(); }, false, {}, "Informe o número do documento!", C::Documento},
        {"zero total",
         [](auto& d) { d.total = Currency(); },
         false,
         {},
         "Valor do documento não pode ser R$0,00. Verifique !",
         C::Total},
        {"due before document",
         [](auto& d) { d.primeiroVencimento = d.dataDocumento.addDays(-1); },
         false,
         {},
         "Data do vencimento precisa ser maior que data do documento. Verifique !",
         C::Vencimento},
        {"bank account", [](auto&) {}, false, QStringLiteral("S"),
         "Sub-setor necessita de uma conta para débito na quitação", C::ContaBancaria},
        {"sector",
         [](auto& d) { d.subsetor.clear(); },
         false,
         {},
         "Selecione setor e sub-setor para classificar a conta!",
         C::Setor},
        {"count 0",
         [](auto& d) { d.quantidade = QStringLiteral("0"); },
         false,
         {},
         "Valor mínimo de 1 parcela exigido! ",
         C::Parcelas},
        {"count 73",
         [](auto& d) { d.quantidade = QStringLiteral("73"); },
         false,
         {},
         "Valor máximo de 72 parcelas excedido! ",
         C::Parcelas},
        {"count not whole",
         [](auto& d) { d.quantidade = QStringLiteral("2.5"); },
         false,
         {},
         "Número de parcelas inválido. Informe um número inteiro!",
         C::Parcelas},
        {"count emptied",
         [](auto& d) { d.quantidade.clear(); },
         false,
         {},
         "Número de parcelas inválido. Informe um número inteiro!",
         C::Parcelas},
        {"interval not whole",
         [](auto& d) { d.intervalo = QStringLiteral("1,5"); },
         false,
         {},
         "Intervalo de dias inválido. Informe um número inteiro!",
         C::Intervalo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh copy for each case, so that one case's change doesn't carry over into the next.
        payables::DadosInclusao d = ok;
        c.mudar(d);
        const auto r = payables::validarInclusao(d, c.exigeDespesa, c.contaDebito);
        // The result holds a value only when the bill is refused; it must be checked before the
        // lines below read through it.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->texto, c.texto);
        EXPECT_EQ(r->campo, c.campo);
    }
    // Counts 1 and 72 pass.
    for (const char* n : {"1", "72"}) {
        payables::DadosInclusao d = ok;
        d.quantidade = QString::fromLatin1(n);
        EXPECT_FALSE(payables::validarInclusao(d, false, {})) << n;
    }
}
