// The main window's product entries open the catalogue's screens.

#include "Fixture.h"

#include "core/access/screens/MenuPrincipal.h"
#include "platform/testkit/Messages.h"
#include "products/screens/MenuProdutos.h"
#include "products/screens/T_FrmGrupo.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_frmSecao.h"

#include <QWidget>

using namespace produtos_teste;

namespace {

// Wires the catalogue's menu entries into a bare MenuPrincipal and checks them in two ways. F2 is
// pressed and the class of the dialog it opens is recorded; the other entries are only checked to
// have actions under their names.
TEST_F(ProdutosTeste, EntradasDoMenuPrincipalAbremAsTelas)
{
    testkit::Responder r;
    QWidget janela;
    acesso::MenuPrincipal menu(&janela);
    produtos::registrarMenu(menu, &janela);
    QStringList abertas;
    // The dialog is rejected at once, so the modal call returns; a second class name would break
    // the one-entry comparison.
    for (int i = 0; i < 2; ++i) {
        r.onDialog([&abertas](QDialog& d) {
            abertas << QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
    }
    menu.teclaFuncao(Qt::Key_F2);
    EXPECT_EQ(abertas, QStringList({QStringLiteral("T_FrmProdutos")}));
    EXPECT_FALSE(menu.acoes(QStringLiteral("Action7")).isEmpty());
    EXPECT_FALSE(menu.acoes(QStringLiteral("Action8")).isEmpty());
    EXPECT_FALSE(menu.acoes(QStringLiteral("Action93")).isEmpty());
}

} // namespace
