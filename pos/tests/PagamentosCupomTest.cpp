// What the printer took on a workstation's open coupon: kept per coupon number, read back for the
// coupon it belongs to only, and matched against the payment lines when a payment screen opens again
// on that coupon.

#include "pos/PagamentosCupom.h"

#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using F = pos::FormaPagamento;
using S = pos::RetomadaPagamentos::Situacao;

Currency reais(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

class PagamentosCupom : public ::testing::Test {
protected:
    // Both tables are emptied because the tests reuse the same addresses and coupon numbers, and
    // one of them reads the whole of caixas.
    void SetUp() override { testkit::clearTables({"pagamentoscupom", "caixas"}); }
    Sessao sessao{QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("10.0.0.5")};
};

TEST_F(PagamentosCupom, WhatACouponTookIsReadBackForThatCouponOnly)
{
    Connection& c = testkit::db();
    // The discount taken with the subtotal is kept under the workstation's address and the coupon
    // number, the same pair that the payments below are kept under.
    pos::anotarSubtotalCupom(c, QStringLiteral("10.0.0.5"), QStringLiteral("000041"), reais("5.00"));
    // The subtotal is taken once: a second one the printer refused changes nothing.
    pos::anotarSubtotalCupom(c, QStringLiteral("10.0.0.5"), QStringLiteral("000041"), reais("9.00"));
    pos::anotarPagamentoCupom(c, QStringLiteral("10.0.0.5"), QStringLiteral("000041"),
                              {F::Dinheiro, QStringLiteral("Dinheiro"), reais("30.00"), QString()});
    // The last field is the payment's reference, here the return's number, which has to come back
    // with the payment.
    pos::anotarPagamentoCupom(c, QStringLiteral("10.0.0.5"), QStringLiteral("000041"),
                              {F::Devolucao, QStringLiteral("Devolucao"), reais("65.00"), QStringLiteral("7")});
    // Another workstation, and an earlier coupon of this one.
    pos::anotarPagamentoCupom(c, QStringLiteral("10.0.0.9"), QStringLiteral("000041"),
                              {F::Cartao, QStringLiteral("Cartao"), reais("12.00"), QString()});
    pos::anotarPagamentoCupom(c, QStringLiteral("10.0.0.5"), QStringLiteral("000040"),
                              {F::Cartao, QStringLiteral("Cartao"), reais("8.00"), QString()});

    const pos::PagamentosDoCupom p = pos::pagamentosDoCupom(c, QStringLiteral("10.0.0.5"), QStringLiteral("000041"));
    // The discount is optional, so the test stops here when there is none, before the value is
    // read.
    ASSERT_TRUE(p.desconto);
    EXPECT_EQ(*p.desconto, reais("5.00"));
    EXPECT_EQ(p.texto(), QStringLiteral("Dinheiro R$ 30,00 e Devolucao R$ 65,00"));
    // The card payments of 12.00 and 8.00 belong to another address and another coupon. Were
    // either half of the key ignored, one of them would appear here instead of zero.
    EXPECT_EQ(p.valor(F::Cartao), Currency());
    EXPECT_EQ(p.referencia(F::Devolucao), QStringLiteral("7"));

    // Forgetting takes the address alone, without a coupon number, and must leave the other
    // workstation's payment in place.
    pos::esquecerPagamentosCupom(c, QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(pos::pagamentosDoCupom(c, QStringLiteral("10.0.0.5"), QStringLiteral("000041")).vazio());
    EXPECT_FALSE(pos::pagamentosDoCupom(c, QStringLiteral("10.0.0.9"), QStringLiteral("000041")).vazio());
}

// A screen opened again on a coupon: the payments on it, against the lines the workstation kept.
TEST_F(PagamentosCupom, ReopeningTakesThePaymentsOnTheCouponAsTheSalesOwn)
{
    // A coupon's payments and the workstation's lines go in; the situation, the cash split and the
    // kind that fails to match come out.
    struct Caso {
        const char* nome;
        std::vector<pos::PagamentoNoCupom> cupom;
        std::map<F, Currency> linhas;
        const char* desconto; // the subtotal's, "" when not taken
        S situacao;
        const char* dinheiro; // what stays in the till
        const char* troco;
        std::optional<F> divergente;
    };
    const pos::PagamentoNoCupom cartao100{F::Cartao, QStringLiteral("Cartao"), reais("100.00"), {}};
    // The amount due is 100.00 before the subtotal's discount. Cash of 150.00 is complete with no
    // line at all, leaving 100.00 in the till and 50.00 of change. After a discount of 10.00, cash
    // of 30.00 is partial, while 40.00 plus a card of 50.00 covers the 90.00. A card payment with
    // no card line diverges and names the card, even with a cash line of the same value.
    const std::vector<Caso> casos{
        {"a card that paid it all", {cartao100}, {{F::Cartao, reais("100.00")}}, "", S::Completa, "0.00", "0.00", {}},
        {"card lines of two cards", {cartao100}, {{F::Cartao, reais("100.00")}}, "0.00", S::Completa, "0.00", "0.00", {}},
        {"cash with change", {{F::Dinheiro, QStringLiteral("Dinheiro"), reais("150.00"), {}}}, {}, "", S::Completa,
         "100.00", "50.00", {}},
        {"cash short of a discounted sale",
         {{F::Dinheiro, QStringLiteral("Dinheiro"), reais("30.00"), {}}},
         {{F::Dinheiro, reais("30.00")}},
         "10.00",
         S::Parcial,
         "30.00",
         "0.00",
         {}},
        {"cash and a card of the rest",
         {{F::Dinheiro, QStringLiteral("Dinheiro"), reais("40.00"), {}},
          {F::Cartao, QStringLiteral("Cartao"), reais("50.00"), {}}},
         {{F::Dinheiro, reais("40.00")}, {F::Cartao, reais("50.00")}},
         "10.00",
         S::Completa,
         "40.00",
         "0.00",
         {}},
        {"a card the lines no longer have", {cartao100}, {{F::Dinheiro, reais("100.00")}}, "", S::Diverge, "0.00", "0.00",
         F::Cartao},
        {"only the subtotal taken", {}, {}, "2.00", S::Nenhuma, "0.00", "0.00", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        pos::PagamentosDoCupom cupom;
        cupom.pagamentos = k.cupom;
        // This looks at the text's first character: "" leaves the discount unset, while "0.00"
        // sets it to zero, which is a subtotal taken without discount.
        if (*k.desconto)
            cupom.desconto = reais(k.desconto);
        pos::Pagamento p;
        p.devido = reais("100.00");
        const pos::RetomadaPagamentos ret = pos::retomarPagamentos(p, cupom, k.linhas);
        EXPECT_EQ(ret.situacao, k.situacao);
        // The amount due comes back net of the subtotal's discount, whatever the situation: 90.00
        // for a discount of 10.00.
        EXPECT_EQ(ret.pagamento.devido, reais("100.00") - (*k.desconto ? reais(k.desconto) : Currency()));
        EXPECT_EQ(ret.pagamento.dinheiro, reais(k.dinheiro));
        EXPECT_EQ(ret.pagamento.troco, reais(k.troco));
        EXPECT_EQ(ret.divergente, k.divergente);
        // The payments have to add up to the amount due just when the coupon is paid in full; the
        // other situations leave a rest.
        if (k.situacao == S::Completa) {
            EXPECT_EQ(pos::somaPagamentos(ret.pagamento), ret.pagamento.devido);
        }
    }
}

TEST_F(PagamentosCupom, TheCashLineIsRewrittenAroundTheLinesOfKindsOnTheCoupon)
{
    Connection& c = testkit::db();
    // Four lines of one workstation: two that count as card (CA and FN), one of store credit and
    // an old cash line.
    c.exec(QStringLiteral("insert into caixas (enderecoIP, valor, tipopagamento, operador) values "
                          "('10.0.0.5', 60.00, 'CA', 'ANA'), ('10.0.0.5', 20.00, 'FN', 'ANA'), "
                          "('10.0.0.5', 10.00, 'CR', 'ANA'), ('10.0.0.5', 99.00, 'DH', 'ANA')"));
    pos::Pagamento p;
    p.devido = reais("100.00");
    pos::receberDinheiro(p, reais("20.00"));
    // The kinds whose lines must outlive the rewriting, because the printer already took them.
    const F cartao[] = {F::Cartao};
    // The CR line and the old cash of 99.00 go, the cash of 20.00 is written, and both card lines
    // stay, since the card kind covers FN as well as CA.
    pos::gravarPagamentos(c, sessao, p, cartao);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select concat(tipopagamento, ' ', valor) from caixas order by "
                                                "tipopagamento")),
              (QStringList{QStringLiteral("CA 60.00"), QStringLiteral("DH 20.00"), QStringLiteral("FN 20.00")}));
    // Lines are summed by kind, not by their code: CA 60.00 and FN 20.00 make a card total of
    // 80.00.
    const auto linhas = pos::linhasPorForma(c, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(linhas.at(F::Cartao), reais("80.00"));
    EXPECT_EQ(linhas.at(F::Dinheiro), reais("20.00"));
}

} // namespace
