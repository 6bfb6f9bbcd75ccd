/*
 * Checks the gates that decide whether the till, the counter sale and the pre-sale may open, and
 * how the main window's keys reach them. The gates read the globals glb_PAF, glb_caixaAberto and
 * glb_operador, some also take a ParametrosVenda, and they answer with a bool while telling the
 * user why through a message. A Responder collects those messages in order, so one comparison at
 * the end of a test also shows which calls stayed silent.
 */
#include "AccessFixture.h"

#include "core/access/screens/MenuPrincipal.h"
#include "core/access/screens/PortoesVenda.h"

using namespace accesstest;

namespace {

class PortoesVendaTest : public AccessTest {
protected:
    // The globals outlive a test, so they return to their resting values here; otherwise the next
    // test would start with the mode on or a till open.
    void TearDown() override
    {
        glb_PAF = false;
        glb_caixaAberto = 0;
    }
};

// True means that the operation is barred. That takes both glb_PAF on and a first parameter other
// than "S"; the two false answers show no message. An empty text is replaced by the standard one,
// so the four calls leave two messages.
TEST_F(PortoesVendaTest, VerificaPAF)
{
    testkit::Responder r;
    glb_PAF = false;
    EXPECT_FALSE(acesso::VerificaPAF(QStringLiteral("X"), {QStringLiteral("N"), QString()}));
    glb_PAF = true;
    EXPECT_FALSE(acesso::VerificaPAF(QStringLiteral("X"), {QStringLiteral("S"), QString()}));
    EXPECT_TRUE(acesso::VerificaPAF(QStringLiteral("X"), {QStringLiteral("N"), QString()}));
    EXPECT_TRUE(acesso::VerificaPAF(QString(), {QStringLiteral("N"), QString()}));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("X"), QStringLiteral("PAF-ECF - Somente retaguarda.")}));
    EXPECT_EQ(r.messages().front().tipo, QChar('C'));
}

TEST_F(PortoesVendaTest, CaixaPeloMenuEPorTecla)
{
    testkit::Responder r;
    glb_PAF = true;
    glb_caixaAberto = 1;
    // With these parameters the menu passes although glb_PAF is on. The key takes no parameters
    // and is refused in the same state, even with a till open.
    const acesso::ParametrosVenda nfe{QStringLiteral("S"), QStringLiteral("1")};
    EXPECT_TRUE(acesso::podeAbrirCaixaPeloMenu(nfe));
    EXPECT_FALSE(acesso::podeAbrirCaixaPorTecla());
    glb_PAF = false;
    // With the mode off the open till decides: 0 is refused with its own message and 1 passes
    // silently.
    glb_caixaAberto = 0;
    EXPECT_FALSE(acesso::podeAbrirCaixaPorTecla());
    glb_caixaAberto = 1;
    EXPECT_TRUE(acesso::podeAbrirCaixaPorTecla());
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("PAF-ECF - Somente retaguarda."),
                                      QStringLiteral("Nenhum caixa aberto ! Use a prévenda")}));
}

TEST_F(PortoesVendaTest, VendaBalcao)
{
    testkit::Responder r;
    glb_PAF = false;
    EXPECT_TRUE(acesso::podeAbrirVendaBalcao({}));
    glb_PAF = true;
    // Under glb_PAF a message does not mean refusal: with "1" the sale opens after a notice, with
    // "2" it is refused with another text.
    EXPECT_TRUE(acesso::podeAbrirVendaBalcao({QStringLiteral("S"), QStringLiteral("1")}));
    EXPECT_FALSE(acesso::podeAbrirVendaBalcao({QStringLiteral("S"), QStringLiteral("2")}));
    EXPECT_EQ(r.texts(),
              QStringList({QStringLiteral(
                               "Use exclusivamente para efetuar vendas para emissão de NF-e Nota Fiscal Eletrônica !"),
                           QStringLiteral("Use o Paf-Ecf para realizar Vendas ou DAV !")}));
}

TEST_F(PortoesVendaTest, PreVendaSemDireitoVoltaAZero)
{
    criarOperador(QStringLiteral("ANA"), QStringLiteral("a"));
    glb_operador = QStringLiteral("ANA");
    testkit::Responder r;
    // Starts at 1 so that the refusal can be seen to set it back to 0. The counter shows that the
    // opening function was not called.
    int preVenda = 1;
    int aberturas = 0;
    acesso::PreVendaNFe({}, preVenda, [&] { ++aberturas; });
    EXPECT_EQ(preVenda, 0);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Acesso negado a prevenda !")}));
    testkit::db().exec(QStringLiteral("update senhas set vendprevenda = 'S' where operador = 'ANA'"));
    // The -1 cannot come from PreVendaNFe's flag, so a callback that did not run would show.
    // preVenda is 0 before the call, 1 while the callback runs and 0 again afterwards.
    int durante = -1;
    acesso::PreVendaNFe({}, preVenda, [&] { durante = preVenda; });
    EXPECT_EQ(durante, 1);
    EXPECT_EQ(preVenda, 0);
}

TEST_F(PortoesVendaTest, TeclasDaJanelaPrincipal)
{
    criarOperador(QStringLiteral("ANA"), QStringLiteral("a"));
    glb_operador = QStringLiteral("ANA");
    QWidget janela;
    acesso::MenuPrincipal m(&janela);
    QStringList rodou;
    // Action48 and Action29 are what F9 and Escape run. F10 is registered too, so its absence from
    // rodou comes from the refusal and not from a missing handler.
    for (const char* n : {"F2", "F10", "Action48", "Action29"}) {
        const QString nome = QString::fromLatin1(n);
        m.registrar(nome, [&rodou, nome] { rodou << nome; });
    }
    acesso::ContextoMenu ctx;
    ctx.caixaAberto = false; // the counter sale's entries are hidden
    m.aplicar(ctx);
    testkit::Responder r;
    // The return value tells whether the key belongs to the menu, not whether its action ran: the
    // refused F10 still gives true, and the letter A gives false.
    EXPECT_TRUE(m.teclaFuncao(Qt::Key_F2));
    EXPECT_TRUE(m.teclaFuncao(Qt::Key_F9));  // a hidden action still runs from its key
    EXPECT_TRUE(m.teclaFuncao(Qt::Key_F10)); // refused: no open till
    EXPECT_TRUE(m.teclaFuncao(Qt::Key_Escape));
    EXPECT_FALSE(m.teclaFuncao(Qt::Key_A));
    EXPECT_EQ(rodou, QStringList({QStringLiteral("F2"), QStringLiteral("Action48"), QStringLiteral("Action29")}));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Nenhum caixa aberto ! Use a prévenda")}));
}

} // namespace
