/*
 * Checks the main window's menu bar and tool bar as MenuPrincipal builds them: captions,
 * shortcuts, state and keyboard use. registrar ties a function to an action name, aplicar sets
 * what is enabled and visible for the operator in glb_operador, and executar runs an entry by name
 * after the check of rights. One name can stand for several QAction objects, so acoes returns a
 * list, with the menu entry first and the tool-bar button last. Rights are thus tested twice, once
 * when the state is applied and again when the entry is used.
 */
#include "AccessFixture.h"

#include "core/access/Access.h"
#include "core/access/screens/MenuPrincipal.h"

#include "platform/testkit/Usuario.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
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
    // Compares the whole list, so the order and the '&' marks count as well as the words.
    EXPECT_EQ(topo, QStringList({QStringLiteral("&1 - Arquivos"), QStringLiteral("&2 - Movimentação"),
                                 QStringLiteral("&3 - Relatórios"), QStringLiteral("&4 - Gerência"),
                                 QStringLiteral("&5 - Utilitários"), QStringLiteral("&6 - Ajuda")}));
    // menu() follows a path of full captions from the menu bar downwards, '&' included. Changing a
    // caption therefore breaks the lookups that name it.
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
    // Counts how often the screen would open, in place of a real one.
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
    // Qt ignores trigger() on a disabled action, so the counter must stay at 0.
    m.acoes(QStringLiteral("Action16")).first()->trigger();
    EXPECT_EQ(abertos, 0);
    testkit::Responder r;
    // The refusal and its message come from the guard, with no function registered for these
    // names.
    EXPECT_FALSE(m.executar(QStringLiteral("actAuditoria")));
    EXPECT_FALSE(m.executar(QStringLiteral("Action107")));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Acesso negado  !"),
                                      QStringLiteral("Acesso restrito para usuários habilitados !")}));

    // Changing the operator does not by itself redraw the menu, so aplicar is called again.
    // Action16 is then enabled, and its tool-bar button runs the function registered once under
    // that name.
    glb_operador = QStringLiteral("CHEFE");
    m.aplicar(ctx);
    EXPECT_TRUE(m.acoes(QStringLiteral("Action16")).last()->isEnabled());
    m.acoes(QStringLiteral("Action16")).last()->trigger(); // the tool-bar button
    EXPECT_EQ(abertos, 1);
}

// The key a caption names at its head opens the entry from the keyboard: "7 - &Pedido de compra" with 7,
// the sub-menu "D - &Produção: ..." with D; their underlined letters still work.
TEST_F(MenuPrincipalTest, ATeclaNoInicioDaLegendaAbreAEntrada)
{
    QWidget janela;
    new QVBoxLayout(&janela);
    acesso::MenuPrincipal m(&janela);
    m.registrar(QStringLiteral("Action20"), [] {});
    m.registrar(QStringLiteral("producao"), [] {});
    testkit::mostrar(janela);
    // The registered functions do nothing; the spies count the triggered signals instead.
    QSignalSpy pedido(m.acoes(QStringLiteral("Action20")).first(), &QAction::triggered);
    QSignalSpy producao(m.acoes(QStringLiteral("producao")).first(), &QAction::triggered);
    // Keys go to the menu that is open, as a person's keyboard does.
    const auto teclaNoMenu = [](Qt::Key k) {
        QWidget* aberto = QApplication::activePopupWidget();
        // A failed ASSERT leaves only this lambda, so the test itself goes on with the next key.
        ASSERT_NE(aberto, nullptr) << "no menu open for key " << k;
        QTest::keyClick(aberto, k);
        testkit::aguardar();
    };
    QMenu* arquivos = m.menu({QStringLiteral("&1 - Arquivos")});
    ASSERT_NE(arquivos, nullptr);
    const auto abrirArquivos = [&] {
        // popup() returns at once, whereas exec() would block and no key could be sent.
        arquivos->popup(janela.mapToGlobal(QPoint(0, 0)));
        testkit::aguardar();
    };

    abrirArquivos();
    teclaNoMenu(Qt::Key_1);
    QMenu* estoque = m.menu({QStringLiteral("&1 - Arquivos"), QStringLiteral("&1 - Estoque")});
    ASSERT_NE(estoque, nullptr);
    EXPECT_TRUE(estoque->isVisible());
    teclaNoMenu(Qt::Key_7);
    EXPECT_EQ(pedido.count(), 1);
    // Choosing an entry closes the whole chain of menus, so each round has to open Arquivos again.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menus close as an entry is chosen";

    abrirArquivos();
    // The underlined letter of this caption is P, so D can open it only through the key at its
    // head.
    teclaNoMenu(Qt::Key_D);
    QMenu* fabrica = m.menu({QStringLiteral("&1 - Arquivos"),
                             QStringLiteral("D - &Produção: Controle e Manutenção Matéria Prima")});
    ASSERT_NE(fabrica, nullptr);
    EXPECT_TRUE(fabrica->isVisible());
    teclaNoMenu(Qt::Key_P);
    EXPECT_EQ(producao.count(), 1);

    // The underlined letter keeps its entry.
    abrirArquivos();
    teclaNoMenu(Qt::Key_1);
    teclaNoMenu(Qt::Key_P);
    EXPECT_EQ(pedido.count(), 2);
    // Closes what is still open, one popup at a time, before the window goes out of scope.
    while (QWidget* aberto = QApplication::activePopupWidget())
        aberto->close();
}

TEST_F(MenuPrincipalTest, TransferenciaDoMenuDeAbasUsaAGuardaDoMenu)
{
    criarOperador(QStringLiteral("ANA"), QStringLiteral("a"));
    glb_operador = QStringLiteral("ANA");
    QWidget janela;
    acesso::MenuPrincipal m(&janela);
    int transferencias = 0;
    // Registered under Action38 only. popupTransferencia reaches the same function and the same
    // check of rights under its own name.
    m.registrar(QStringLiteral("Action38"), [&] { ++transferencias; });
    m.aplicar({});
    ASSERT_EQ(m.acoes(QStringLiteral("popupTransferencia")).size(), 1);
    // Enabled although ANA lacks the transfer right: this entry is not greyed, and the refusal
    // comes with a message when it is used.
    EXPECT_TRUE(m.acoes(QStringLiteral("popupTransferencia")).first()->isEnabled());
    EXPECT_FALSE(m.acoes(QStringLiteral("popupT_FrmEntrada")).first()->isEnabled());
    testkit::Responder r;
    EXPECT_FALSE(m.executar(QStringLiteral("popupTransferencia")));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Acesso negado !")}));
    testkit::db().exec(QStringLiteral("update senhas set esttransf = 'S' where operador = 'ANA'"));
    // The right is read again at each use, so the update counts without another aplicar.
    EXPECT_TRUE(m.executar(QStringLiteral("popupTransferencia")));
    // One run in all, so the refused call did not reach the function.
    EXPECT_EQ(transferencias, 1);
}

} // namespace
