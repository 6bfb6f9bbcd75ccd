#include "stock/screens/MenuEstoque.h"

#include "core/access/screens/MenuPrincipal.h"
#include "stock/screens/T_FrmConTran.h"
#include "stock/screens/T_FrmTranAber.h"
#include "stock/screens/T_FrmTransf.h"
#include "stock/screens/T_frmTransfFinalizadas.h"
#include "stock/screens/T_frmrelBalancoDiario.h"
#include "stock/screens/T_frmbalanco.h"

namespace estoque {

void abrirBalanco(QWidget* dono)
{
    T_frmbalanco f(dono);
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("balanco"), [janela] { abrirBalanco(janela); });
    menu.registrar(QStringLiteral("RelConfDiaVenda"), [janela] {
        T_frmrelBalancoDiario f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action39"), [janela] {
        T_FrmTranAber f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action38"), [janela] {
        T_FrmTransf f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action32"), [janela] { abrirTransferenciasFinalizadas(janela); });
    menu.registrar(QStringLiteral("Action40"), [janela] {
        T_FrmConTran f(janela);
        f.showModal();
    });
}

} // namespace estoque
