// The desktop's pop-up entry "Postos de Combustíveis": greyed on a workstation that names no pump
// controller, its hint saying which setting enables it; enabled where the controller is named.
#include "core/access/screens/MenuPrincipal.h"
#include "fuel/Controlador.h"
#include "fuel/screens/MenuPostos.h"
#include "platform/testkit/Usuario.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QAction* entrada(acesso::MenuPrincipal& menu)
{
    const QList<QAction*> l = menu.acoes(QStringLiteral("PostosdeCombustveis1"));
    return l.isEmpty() ? nullptr : l.first();
}

} // namespace

TEST(MenuPostosTest, GreyedEntryNamesTheSettingThatEnablesIt)
{
    postos::definirNomeControlador(QString());
    QWidget janela;
    new QVBoxLayout(&janela);
    acesso::MenuPrincipal menu(&janela);
    postos::registrarMenu(menu, &janela);
    QAction* a = entrada(menu);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isEnabled());

    // The pointer resting on the greyed entry of the open pop-up shows the hint.
    QMenu* popup = menu.PopupMenu2();
    popup->popup(QPoint(10, 10));
    // The pointer rests once the pop-up is on the screen.
    testkit::aguardarJanelas();
    const QPoint ponto = popup->actionGeometry(a).center();
    QHelpEvent dica(QEvent::ToolTip, ponto, popup->mapToGlobal(ponto));
    QCoreApplication::sendEvent(popup, &dica);
    testkit::aguardar();
    EXPECT_EQ(QToolTip::text(), postos::dicaSemControlador());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("[Bombas]")));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Controlador=simulado")));
    EXPECT_EQ(a->statusTip(), postos::dicaSemControlador());
    popup->close();
    QToolTip::hideText();

    postos::definirNomeControlador(QStringLiteral("simulado"));
    acesso::MenuPrincipal comBombas(&janela);
    postos::registrarMenu(comBombas, &janela);
    ASSERT_NE(entrada(comBombas), nullptr);
    EXPECT_TRUE(entrada(comBombas)->isEnabled());
    EXPECT_TRUE(entrada(comBombas)->toolTip() != postos::dicaSemControlador());
    postos::definirNomeControlador(QString());
}
