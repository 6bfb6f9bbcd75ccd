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
    EXPECT_EQ(vendas.linhas[1].valor, QStringLiteral("100.00"));
    EXPECT_EQ(vendas.linhas[2].valor, QStringLiteral("5.00"));

    cash::Detalhe semDireito = cash::detalhe(cash::DetalheCaixa::TotalVendas, r, false);
    EXPECT_EQ(semDireito.linhas[0].valor, QStringLiteral("***"));
    EXPECT_EQ(semDireito.linhas[1].valor, QStringLiteral("***"));

    cash::Detalhe juros = cash::detalhe(cash::DetalheCaixa::JurosRecebidos, r, true);
    EXPECT_EQ(juros.linhas[0].rotulo, QStringLiteral("Juros de mora"));
    EXPECT_EQ(juros.linhas[0].valor, QStringLiteral("5.00"));

    cash::Detalhe cheques = cash::detalhe(cash::DetalheCaixa::Cheques, r, true);
    EXPECT_EQ(cheques.linhas[0].valor, QStringLiteral("Detalhe da venda"));
    EXPECT_EQ(cheques.linhas[1].valor, QStringLiteral("40.00"));
    EXPECT_EQ(cheques.linhas.size(), 8u);
}

TEST(DetalhesCaixaTest, WindowShowsTheRows)
{
    testkit::Responder resp;
    int linhas = -1;
    QString titulo;
    resp.onDialog([&](QDialog& d) {
        titulo = d.windowTitle();
        linhas = d.findChild<QTableWidget*>()->rowCount();
        return 0;
    });
    cash::ResumoCaixa r;
    cash::mostrarDetalhe(cash::detalhe(cash::DetalheCaixa::Recebimento, r, true));
    EXPECT_EQ(titulo, QStringLiteral("Detalhes - > Recebimento"));
    EXPECT_EQ(linhas, 7);
}
