// The payment screen's discount driven by keys: a branch whose largest discount is 0 gives none and says
// where it is set, asking no release; a discount above the limit is refused with the limit, before any
// release; a discount the supervisor released is applied and not asked again; the box's label says what
// it holds, and a discount's percentage is of the sale's total before it.

#include "PosTestSupport.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/testkit/Usuario.h"
#include "pos/Servicos.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"

#include <QLabel>
#include <QLineEdit>

namespace postest {

class DescontoPagamento : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo"});
        // ANA, the cashier, may not give discounts; SUPER may release them.
        testkit::db().exec(QStringLiteral("insert into senhas (operador, senha, vendesconto) values ('SUPER', :s, 'S')"),
                           {{QStringLiteral("s"), acesso::hashSenha(QStringLiteral("9876"))}});
    }
    static void limites(const char* maior, const char* arredondamento)
    {
        testkit::db().exec(QStringLiteral("update configfinanc set fatmaiordesvenda=:m, maxarredondamento=:a"),
                           {{QStringLiteral("m"), QString::fromLatin1(maior)},
                            {QStringLiteral("a"), QString::fromLatin1(arredondamento)}});
        config::carregarConfigFinanc(glb_filial);
    }
    // Two packs of rice (21.00) on a shown item screen, then Page Up; `naTela` drives the payment screen.
    void pagar(const std::function<void(T_PDV3&)>& naTela)
    {
        T_PDV2 itens;
        testkit::mostrar(itens);
        testkit::digitar(QStringLiteral("2*789"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("21.00"));
        responder->onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_PDV3&>(d);
            testkit::mostrar(f);
            naTela(f);
            return f.result();
        });
        testkit::tecla(Qt::Key_PageUp);
    }
    // The next release asked ("Senha de liberação") is answered by SUPER, by keys; one only.
    void liberarPeloSupervisor()
    {
        responder->onDialog([this](QDialog& d) {
            ++liberacoes;
            return accesstest::liberarPorTeclas(d, QStringLiteral("SUPER"), QStringLiteral("9876"));
        });
    }
    static QString desconto(const char* sql)
    {
        return testkit::db().scalar(QString::fromLatin1(sql)).toString();
    }
    int liberacoes = 0;
};

TEST_F(DescontoPagamento, MaiorDescontoZeroDesativaOCampoEDizOndeSeDefine)
{
    limites("0", "0.50");
    pagar([&](T_PDV3& f) {
        EXPECT_FALSE(f.txtdesconto->isEnabled());
        EXPECT_EQ(f.txtdesconto->toolTip(), pos::descontoDesativado());
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
        testkit::tecla(Qt::Key_F9);
        EXPECT_FALSE(f.txtdesconto->isEnabled());
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
        testkit::tecla(Qt::Key_Return);
    });
    EXPECT_EQ(responder->texts(), QStringList{pos::descontoDesativado()});
    EXPECT_TRUE(responder->texts().value(0).contains(QStringLiteral("\"Configurações financeira e parâmetros\", aba "
                                                                    "\"Faturamento\"")));
    EXPECT_EQ(liberacoes, 0);
    EXPECT_EQ(desconto("select concat(valor, ' ', vrdesconto) from caixa").toStdString(), "21.00 0.00");
}

TEST_F(DescontoPagamento, AcimaDoLimiteRecusadoSemLiberacaoELiberadoUmaVezSoEAplicado)
{
    // 10 % at most, 0.50 of rounding: this sale's largest discount is 2.10 + 0.50.
    limites("10", "0.50");
    QStringList passos;
    pagar([&](T_PDV3& f) {
        EXPECT_FALSE(f.txtdesconto->isEnabled()); // ANA has no right to give discounts
        testkit::tecla(Qt::Key_F9);
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesconto"));
        EXPECT_EQ(f.lblDesconto->text(), QStringLiteral("Desconto(%):"));
        testkit::digitar(QStringLiteral("15"));
        testkit::tecla(Qt::Key_Return);
        passos << QStringLiteral("15%: %1 liberações, foco %2").arg(liberacoes).arg(testkit::nomeFocado());
        testkit::tecla(Qt::Key_End);
        for (int i = 0; i < 5; ++i)
            testkit::tecla(Qt::Key_Backspace);
        liberarPeloSupervisor(); // queued once: a second request would find no answer and be refused
        testkit::digitar(QStringLiteral("10"));
        testkit::tecla(Qt::Key_Return);
        passos << QStringLiteral("10%: %1 liberações, %2 %3, dinheiro %4")
                      .arg(liberacoes)
                      .arg(f.lblDesconto->text(), f.txtdesconto->text(), f.dinheiro->text());
        testkit::digitar(QStringLiteral("0.40"));
        testkit::tecla(Qt::Key_Return);
        passos << QStringLiteral("0.40: %1 liberações, %2 %3 %4, dinheiro %5")
                      .arg(liberacoes)
                      .arg(f.lblDesconto->text(), f.txtdesconto->text(),
                           f.txtdesconto->isEnabled() ? QStringLiteral("aberto") : QStringLiteral("fechado"),
                           f.dinheiro->text());
        passos << QStringLiteral("%1 %2").arg(f.memDesc->text(), testkit::nomeFocado());
        testkit::tecla(Qt::Key_Return);
    });
    EXPECT_EQ(passos.join(u'|').toStdString(),
              QStringList({QStringLiteral("15%: 0 liberações, foco txtdesconto"),
                           QStringLiteral("10%: 1 liberações, Arredond. R$: 0.00, dinheiro 18.90"),
                           QStringLiteral("0.40: 1 liberações,  Desconto R$: 2.50 fechado, dinheiro 18.50"),
                           QStringLiteral("11.90 dinheiro")})
                  .join(u'|')
                  .toStdString());
    ASSERT_EQ(responder->texts().size(), 1) << responder->texts().join(u'|').toStdString();
    EXPECT_TRUE(responder->texts().at(0).startsWith(
        QStringLiteral("Desconto de 15.00 % acima do permitido: o maior desconto na venda é 10.00 %.")));
    EXPECT_TRUE(responder->texts().at(0).contains(QStringLiteral("\"Maior desconto na venda :\"")));
    EXPECT_EQ(desconto("select concat(valor, ' ', vrdesconto) from caixa").toStdString(), "18.50 2.50");
    EXPECT_EQ(desconto("select concat(total, ' ', desconto) from contdocs").toStdString(), "18.50 2.50");
}

TEST_F(DescontoPagamento, ArredondamentoEValorAcimaDoLimiteDizemOLimite)
{
    limites("10", "0.50");
    testkit::db().exec(QStringLiteral("update senhas set vendesconto='S' where operador='ANA'"));
    QStringList focos;
    pagar([&](T_PDV3& f) {
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtdesconto"));
        testkit::digitar(QStringLiteral("5"));
        testkit::tecla(Qt::Key_Return); // 5 % of 21.00: 1.05
        testkit::digitar(QStringLiteral("0.60"));
        testkit::tecla(Qt::Key_Return); // a rounding above 0.50
        focos << testkit::nomeFocado() + QLatin1Char(' ') + f.lblDesconto->text();
        testkit::tecla(Qt::Key_Escape);
    });
    ASSERT_EQ(responder->texts().size(), 1) << responder->texts().join(u'|').toStdString();
    EXPECT_TRUE(responder->texts().at(0).startsWith(
        QStringLiteral("Arredondamento de R$ 0.60 acima do permitido: o maior arredondamento é R$ 0.50.")));
    EXPECT_EQ(focos.join(u'|').toStdString(), "txtdesconto Arredond. R$:");
    EXPECT_EQ(liberacoes, 0);
    // An amount alone (0 %, then R$) above the sale's largest discount.
    pos::LimitesDesconto l{Currency::fromUnits(10), Currency::fromString(u"0.50"), Currency::fromString(u"2.60")};
    EXPECT_TRUE(pos::recusaDesconto(1, Currency::fromString(u"2.60"), Currency(), l).isEmpty());
    EXPECT_TRUE(pos::recusaDesconto(1, Currency::fromString(u"2.61"), Currency(), l)
                    .startsWith(QStringLiteral("Desconto de R$ 2.61 acima do permitido: o maior desconto desta "
                                               "venda é R$ 2.60.")));
    EXPECT_TRUE(pos::recusaDesconto(0, Currency::fromUnits(10), Currency(), l).isEmpty());
}

// A counter sale whose manager discount (9.00 of 150.00) the front end already took off: the box says
// R$, and the percentage is of the 150.00 (6.00 %), not of the 141.00 left.
TEST_F(DescontoPagamento, DescontoDadoNoBalcaoRotuladoEmReaisComPercentualDoTotal)
{
    pos::VendaBalcao v;
    v.soma = Currency::fromUnits(150);
    v.descontoGerencial = Currency::fromUnits(9);
    v.valorParaDesconto = Currency::fromUnits(150);
    QStringList visto;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        visto << f.lblDesconto->text() << f.txtdesconto->text() << f.lblTotal->text() << testkit::nomeFocado()
              << f.memDesc->text();
        testkit::tecla(Qt::Key_Escape);
        return f.result();
    });
    pos::pagarVendaBalcao(nullptr, v);
    EXPECT_EQ(visto.join(u'|').toStdString(), " Desconto R$:|9.00|141.00|dinheiro|6.00");
}

} // namespace postest
