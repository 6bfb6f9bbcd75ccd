// The sale being paid as a value: its computations (cash, card and change, the discount, rounding to
// the cent) and the one write of the workstation's payment lines.

#include "pos/Pagamento.h"

#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Amounts are written as text and parsed by Currency, so no expectation starts from a double.
// Percentages go through it too, as the discount functions take them as Currency.
Currency r(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

TEST(Pagamento, CashHandedOverSplitsIntoWhatStaysInTheTillAndTheChange)
{
    // One payment in cash: the amount due, what was handed over, and the values expected from the
    // split.
    struct Caso {
        const char* devido;
        const char* entregue;
        const char* dinheiro;
        const char* troco;
        const char* totalPago;
        bool entrada;
    };
    // 50.00 on 21.00 leaves 21.00 in the till and 29.00 of change, with totalPago holding the
    // 50.00 handed over. The exact amount gives a totalPago of zero, not 21.00. With 10.00 all of
    // it stays, and the payment counts as an entry.
    for (const Caso& k : {Caso{"21.00", "50.00", "21.00", "29.00", "50.00", false},
                          Caso{"21.00", "21.00", "21.00", "0.00", "0.00", false},
                          Caso{"21.00", "10.00", "10.00", "0.00", "10.00", true},
                          Caso{"0.99", "1.00", "0.99", "0.01", "1.00", false}}) {
        // A new value for each row, with devido set first because receberDinheiro splits the cash
        // against it.
        pos::Pagamento p;
        p.devido = r(k.devido);
        pos::receberDinheiro(p, r(k.entregue));
        EXPECT_EQ(p.dinheiro, r(k.dinheiro)) << k.devido << " " << k.entregue;
        EXPECT_EQ(p.troco, r(k.troco)) << k.devido << " " << k.entregue;
        EXPECT_EQ(p.totalPago, r(k.totalPago)) << k.devido << " " << k.entregue;
        EXPECT_EQ(pos::dinheiroDeEntrada(p), k.entrada) << k.devido << " " << k.entregue;
    }
}

TEST(Pagamento, CashAndCardAddUpAndEachFieldTakesWhatTheKindsBeforeItLeave)
{
    pos::Pagamento p;
    p.devido = r("100.00");
    pos::receberDinheiro(p, r("30.00"));
    p.cheque = r("20.00");
    // 100.00 less 30.00 in cash and 20.00 by cheque leaves 50.00.
    EXPECT_EQ(pos::restoParaForma(p, pos::FormaPagamento::Cartao), r("50.00"));
    EXPECT_EQ(pos::restoParaForma(p, pos::FormaPagamento::Crediario), r("50.00"));
    EXPECT_EQ(pos::restoParaForma(p, pos::FormaPagamento::Ticket), r("50.00"));
    // The cheque's own 20.00 is not held against it: 100.00 less the 30.00 in cash.
    EXPECT_EQ(pos::restoParaForma(p, pos::FormaPagamento::Cheque), r("70.00")); // store credit and vouchers only
    p.cartao = pos::restoParaForma(p, pos::FormaPagamento::Cartao);
    EXPECT_EQ(pos::somaPagamentos(p), p.devido);
    EXPECT_EQ(pos::restoParaForma(p, pos::FormaPagamento::Devolucao), r("0.00"));
    // valor() hands out the field itself, so it can be assigned. The sum is not capped at the
    // amount due and shows the 1.00 too much.
    p.valor(pos::FormaPagamento::Devolucao) = r("1.00");
    EXPECT_EQ(pos::somaPagamentos(p), r("101.00"));
}

TEST(Pagamento, DiscountsRoundToTheCent)
{
    struct Caso {
        const char* percentual;
        const char* base;
        const char* desconto;
    };
    // 3% of 33.33 is 0.9999 and goes up to 1.00; 2.5% of 10.10 is 0.2525 and goes down to 0.25.
    for (const Caso& k : {Caso{"10", "21.00", "2.10"}, Caso{"3", "33.33", "1.00"}, Caso{"2.5", "10.10", "0.25"},
                          Caso{"0", "50.00", "0.00"}, Caso{"7", "0.00", "0.00"}})
        EXPECT_EQ(pos::descontoPorPercentual(r(k.percentual), r(k.base)), r(k.desconto))
            << k.percentual << " " << k.base;
    // fatmaiordesvenda 10% of 33.35 is 3.335, to the cent 3.34, with 0.50 of rounding allowance.
    EXPECT_EQ(pos::maximoDesconto(r("33.35"), r("10"), r("0.50")), r("3.84"));
    // With no percentage allowed, the rounding allowance alone remains.
    EXPECT_EQ(pos::maximoDesconto(r("21.00"), r("0"), r("0.10")), r("0.10"));
    EXPECT_EQ(pos::percentualDoDesconto(r("2.10"), r("21.00")), r("10"));
    // A base of zero has no ratio to work out: the answer is 100, without a division by zero.
    EXPECT_EQ(pos::percentualDoDesconto(r("1.00"), r("0.00")), r("100"));
}

class GravarPagamentos : public ::testing::Test {
protected:
    void SetUp() override { testkit::clearTables({"caixas"}); }
    // The lines by workstation, one text.
    static std::string linhas()
    {
        // The whole table is read, so a line of another workstation lost or changed shows as well.
        // The brackets make an empty historico visible, and the last column is 1 for a line dated
        // today and blank when it has no date.
        return testkit::linhas(testkit::db(),
                               QStringLiteral("select enderecoIP, tipopagamento, valor, encargos, vrdesconto, "
                                              "concat('[', ifnull(historico, ''), ']'), operador, nome, "
                                              "data=current_date() from caixas order by enderecoIP"))
            .join(QStringLiteral(" | "))
            .toStdString();
    }
    Sessao sessao{QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("10.0.0.5")};
};

TEST_F(GravarPagamentos, TheCashLineIsRewrittenAsTheValueHoldsIt)
{
    Connection& db = testkit::db();
    // One line for the session's own address, to be replaced, and one for another address, to be
    // left alone.
    db.exec(QStringLiteral("insert into caixas (enderecoIP, valor, tipopagamento, operador) values "
                           "('10.0.0.5', 5.00, 'DH', 'ANA'), ('10.0.0.9', 7.00, 'DH', 'RUI')"));
    pos::Pagamento p;
    p.devido = r("21.00");
    p.desconto = r("1.50");
    p.encargos = r("0.30");
    p.nome = QStringLiteral("*JOAO");
    pos::receberDinheiro(p, r("10.00"));
    pos::gravarPagamentos(db, sessao, p);
    // Short of the amount due: an entry; the other workstation's line stays.
    EXPECT_EQ(linhas(), "10.0.0.5 DH 10.00 0.30 1.50 [Entrada] ANA *JOAO 1 | 10.0.0.9 DH 7.00 0.00 0.00 [] RUI  ");

    // Cash received again replaces the 10.00 instead of adding to it. The line then holds the
    // 21.00 that stays in the till, not the 50.00 handed over, and loses its "Entrada".
    pos::receberDinheiro(p, r("50.00"));
    pos::gravarPagamentos(db, sessao, p);
    EXPECT_EQ(linhas(), "10.0.0.5 DH 21.00 0.30 1.50 [] ANA *JOAO 1 | 10.0.0.9 DH 7.00 0.00 0.00 [] RUI  ");

    // Without cash paid the workstation's lines go and none is written.
    p.dinheiro = Currency();
    pos::gravarPagamentos(db, sessao, p);
    EXPECT_EQ(linhas(), "10.0.0.9 DH 7.00 0.00 0.00 [] RUI  ");
}

} // namespace
