#include "AccessFixture.h"

#include "core/access/Access.h"
#include "core/access/screens/MenuPrincipal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace accesstest;

namespace {

class MenuPrincipalTest : public AccessTest {};

TEST_F(MenuPrincipalTest, MenusEAtalhosComoAListaDeAcoes)
{
    QWidget janela;
    new QVBoxLayout(&janela);
    acesso::MenuPrincipal m(&janela);
    QStringList topo;
    for (QAction* a : m.barraMenu()->actions())
        topo << a->text();
    EXPECT_EQ(topo, QStringList({QStringLiteral("&1 - Arquivos"), QStringLiteral("&2 - Movimentação"),
                                 QStringLiteral("&3 - Relatórios"), QStringLiteral("&4 - Gerência"),
                                 QStringLiteral("&5 - Utilitários"), QStringLiteral("&6 - Ajuda")}));
    QMenu* gerencia = m.menu({QStringLiteral("&4 - Gerência")});
    ASSERT_NE(gerencia, nullptr);
    QStringList itens;
    for (QAction* a : gerencia->actions())
        itens << a->text();
    EXPECT_TRUE(itens.contains(QStringLiteral("&8 - Operadores")));
    EXPECT_TRUE(itens.contains(QStringLiteral("9 - A&uditoria de Operadores")));
    EXPECT_EQ(m.acoes(QStringLiteral("caixa")).first()->shortcut(), QKeySequence(QStringLiteral("F6")));
    EXPECT_EQ(m.acoes(QStringLiteral("Action27")).first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F6")));
    EXPECT_EQ(m.acoes(QStringLiteral("actChat")).first()->shortcut(), QKeySequence(QStringLiteral("F12")));
    EXPECT_EQ(m.acoes(QStringLiteral("Action107")).first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_NE(
        m.menu({QStringLiteral("&1 - Arquivos"), QStringLiteral("&1 - Estoque"), QStringLiteral("&4 - Entradas")}),
        nullptr);
    // Eight buttons of actions and the "Ajuda" button with its drop-down.
    EXPECT_EQ(m.barraferramentas()->actions().size(), 9);
    ASSERT_NE(m.btnSuporte(), nullptr);
    EXPECT_EQ(m.btnSuporte()->text(), QStringLiteral("Ajuda"));
    EXPECT_EQ(m.btnSuporte()->menu(), m.PopupMenu3());
}

TEST_F(MenuPrincipalTest, OperadorRestritoVeOMenuDesligadoEmTodosOsCaminhos)
{
    criarOperador(QStringLiteral("RESTRITO"), QStringLiteral("r"));
    criarOperador(QStringLiteral("CHEFE"), QStringLiteral("c"),
                  {QStringLiteral("outcontpag"), QStringLiteral("relauditoria"), QStringLiteral("outrestricoesbloq")});
    QWidget janela;
    acesso::MenuPrincipal m(&janela);
    int abertos = 0;
    m.registrar(QStringLiteral("Action16"), [&] { ++abertos; });
    acesso::ContextoMenu ctx;
    ctx.caixaAberto = false;

    glb_operador = QStringLiteral("RESTRITO");
    m.aplicar(ctx);
    // Contas a pagar: greyed in the menu and on the tool bar alike.
    for (QAction* a : m.acoes(QStringLiteral("Action16")))
        EXPECT_FALSE(a->isEnabled());
    // Counter sale hidden with the till closed, in the menu and on the tool bar.
    for (QAction* a : m.acoes(QStringLiteral("Action48")))
        EXPECT_FALSE(a->isVisible());
    // Screens of subsystems not wired yet stay visible and disabled.
    EXPECT_FALSE(m.acoes(QStringLiteral("Action7")).first()->isEnabled());
    EXPECT_TRUE(m.acoes(QStringLiteral("Action7")).first()->isVisible());
    EXPECT_TRUE(m.acoes(QStringLiteral("ActOperadores")).first()->isEnabled());
    m.acoes(QStringLiteral("Action16")).first()->trigger();
    EXPECT_EQ(abertos, 0);
    testkit::Responder r;
    EXPECT_FALSE(m.executar(QStringLiteral("actAuditoria")));
    EXPECT_FALSE(m.executar(QStringLiteral("Action107")));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Acesso negado  !"),
                                      QStringLiteral("Acesso restrito para usuários habilitados !")}));

    glb_operador = QStringLiteral("CHEFE");
    m.aplicar(ctx);
    EXPECT_TRUE(m.acoes(QStringLiteral("Action16")).last()->isEnabled());
    m.acoes(QStringLiteral("Action16")).last()->trigger(); // the tool-bar button
    EXPECT_EQ(abertos, 1);
}

TEST_F(MenuPrincipalTest, TransferenciaDoMenuDeAbasUsaAGuardaDoMenu)
{
    criarOperador(QStringLiteral("ANA"), QStringLiteral("a"));
    glb_operador = QStringLiteral("ANA");
    QWidget janela;
    acesso::MenuPrincipal m(&janela);
    int transferencias = 0;
    m.registrar(QStringLiteral("Action38"), [&] { ++transferencias; });
    m.aplicar({});
    ASSERT_EQ(m.acoes(QStringLiteral("popupTransferencia")).size(), 1);
    EXPECT_TRUE(m.acoes(QStringLiteral("popupTransferencia")).first()->isEnabled());
    EXPECT_FALSE(m.acoes(QStringLiteral("popupT_FrmEntrada")).first()->isEnabled());
    testkit::Responder r;
    EXPECT_FALSE(m.executar(QStringLiteral("popupTransferencia")));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Acesso negado !")}));
    testkit::db().exec(QStringLiteral("update senhas set esttransf = 'S' where operador = 'ANA'"));
    EXPECT_TRUE(m.executar(QStringLiteral("popupTransferencia")));
    EXPECT_EQ(transferencias, 1);
}

} // namespace
