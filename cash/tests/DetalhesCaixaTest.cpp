/*
 * Checks how the totals of a till (ResumoCaixa) or of a period (TotaisPeriodo) become a titled
 * list of labelled values. detalhe does the arithmetic and returns a Detalhe without opening a
 * window, so two of the tests read its rows directly. mostrarDetalhe puts such a Detalhe on
 * screen, where a Responder callback inspects the dialog. The form for a till takes a flag that
 * decides whether cost and profit can be read; the form for a period has none.
 */
#include "cash/screens/JanelaDetalhe.h"
#include "CashFixture.h"

#include <QTableWidget>

using namespace cashtest;

TEST(DetalhesCaixaTest, PartsOfTheValues)
{
    cash::ResumoCaixa r;
    r.ReceitaVenda = moeda("300");
    r.CustosVenda = moeda("200");
    r.encargos = moeda("5");
    r.ReceitaJuros = moeda("10");
    r.JurosRecCh = moeda("2");
    r.JurosRecCA = moeda("3");
    r.Cheque = moeda("40");

    cash::Detalhe vendas = cash::detalhe(cash::DetalheCaixa::TotalVendas, r, true);
    EXPECT_EQ(vendas.titulo, QStringLiteral("Detalhes - > Total de vendas"));
    EXPECT_EQ(vendas.altura, 120);
    ASSERT_EQ(vendas.linhas.size(), 3u);
    // Profit is worked out, not stored: sales of 300 less costs of 200 give 100.00.
    EXPECT_EQ(vendas.linhas[1].valor, QStringLiteral("100.00"));
    EXPECT_EQ(vendas.linhas[2].valor, QStringLiteral("5.00"));

    // Without the right, the rows stay in place and only their values are masked, so row positions
    // hold in both cases.
    cash::Detalhe semDireito = cash::detalhe(cash::DetalheCaixa::TotalVendas, r, false);
    EXPECT_EQ(semDireito.linhas[0].valor, QStringLiteral("***"));
    EXPECT_EQ(semDireito.linhas[1].valor, QStringLiteral("***"));

    cash::Detalhe juros = cash::detalhe(cash::DetalheCaixa::JurosRecebidos, r, true);
    EXPECT_EQ(juros.linhas[0].rotulo, QStringLiteral("Juros de mora"));
    EXPECT_EQ(juros.linhas[0].valor, QStringLiteral("5.00"));

    cash::Detalhe cheques = cash::detalhe(cash::DetalheCaixa::Cheques, r, true);
    // The first row carries text in its value column; the amounts start at the second.
    EXPECT_EQ(cheques.linhas[0].valor, QStringLiteral("Detalhe da venda"));
    EXPECT_EQ(cheques.linhas[1].valor, QStringLiteral("40.00"));
    EXPECT_EQ(cheques.linhas.size(), 8u);
}

TEST(DetalhesCaixaTest, WindowShowsTheRows)
{
    testkit::Responder resp;
    // Stays at -1 if no dialog appears, so the row count check fails instead of passing by
    // accident.
    int linhas = -1;
    QString titulo;
    resp.onDialog([&](QDialog& d) {
        titulo = d.windowTitle();
        linhas = d.findChild<QTableWidget*>()->rowCount();
        return 0;
    });
    // Left with no amounts set: the seven rows are expected all the same.
    cash::ResumoCaixa r;
    cash::mostrarDetalhe(cash::detalhe(cash::DetalheCaixa::Recebimento, r, true));
    EXPECT_EQ(titulo, QStringLiteral("Detalhes - > Recebimento"));
    EXPECT_EQ(linhas, 7);
}

TEST(DetalhesCaixaTest, PeriodTotalsShowEveryValueAndTheirOwnSizes)
{
    cash::TotaisPeriodo t;
    t.ReceitaVenda = moeda("300");
    t.CustosVenda = moeda("200");
    t.Renegociacao = moeda("50");
    t.JurosRenegoc = moeda("8");
    t.RecebimentoBl = moeda("7");

    // Costs and profit are shown to every operator of the period window.
    const cash::Detalhe vendas = cash::detalhe(cash::DetalheCaixa::TotalVendas, t);
    EXPECT_EQ(vendas.linhas[0].valor, QStringLiteral("200.00"));
    EXPECT_EQ(vendas.linhas[1].valor, QStringLiteral("100.00"));

    const cash::Detalhe reneg = cash::detalhe(cash::DetalheCaixa::Renegociacoes, t);
    EXPECT_EQ(reneg.titulo, QStringLiteral("Detalhes - > Renegociações"));
    EXPECT_EQ(reneg.largura, 320);
    EXPECT_EQ(reneg.altura, 125);
    // The interest is taken out of the renegotiated amount: 50 less 8 gives 42.00.
    EXPECT_EQ(reneg.linhas[0].valor, QStringLiteral("42.00"));

    const cash::Detalhe receb = cash::detalhe(cash::DetalheCaixa::Recebimento, t);
    EXPECT_EQ(receb.largura, 340);
    EXPECT_EQ(receb.linhas[3].rotulo, QStringLiteral("Boleto"));
    EXPECT_EQ(receb.linhas[3].valor, QStringLiteral("7.00"));
}
