/*
 * Connects the main window's action names to the stock control windows. registrarMenu hands the
 * menu one callback per action, and a window is built inside its callback, so it starts afresh at
 * each opening and is destroyed when showModal() returns. The losses and the adjustments are
 * registered by their own functions, called from here. abrirBalanco and abrirRetidosDoRegistro can
 * also be called directly, without the menu.
 */
#include "stock/screens/MenuEstoque.h"

#include "core/access/screens/MenuPrincipal.h"
#include "stock/screens/MenuPerdas.h"
#include "stock/screens/T_FrmConTran.h"
#include "stock/screens/T_FrmTranAber.h"
#include "stock/screens/T_FrmTransf.h"
#include "stock/screens/T_frmTransfFinalizadas.h"
#include "stock/screens/T_frmAssistencia.h"
#include "stock/screens/T_frmAssistenciaInc.h"
#include "stock/screens/T_frmCustoAcmFilial.h"
#include "stock/screens/T_frmCustoAcumGrp.h"
#include "stock/screens/T_frmRelProdRet.h"
#include "stock/screens/T_frmrelBalancoDiario.h"

#include <QLineEdit>
#include "stock/screens/T_frmbalanco.h"

namespace estoque {

void abrirBalanco(QWidget* dono)
{
    T_frmbalanco f(dono);
    f.showModal();
}

void abrirRetidosDoRegistro(QWidget* dono, const QString& codigo, const QString& filial)
{
    T_frmRelProdRet f(dono);
    f.txtCod->setText(codigo);
    // The filters have to be in place before showModal(), which comes back only after the window
    // has closed.
    f.codigoRegistro = codigo;
    // Keeps the first five characters of the branch text: "00012 - Loja" would give "00012". A
    // shorter text stays whole.
    f.filialRegistro = filial.left(5);
    f.showModal();
}

// The callbacks keep janela as a plain pointer, so that window must outlive the registered
// entries.
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("Action10"), [janela] {
        T_frmAssistencia f(janela);
        f.showModal();
    });
    // From the menu the retention starts with no product: the code is typed or picked.
    menu.registrar(QStringLiteral("Action114"), [janela] {
        T_frmAssistenciaInc f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action84"), [janela] {
        T_frmRelProdRet f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("CustoAcumuladoGrupo"), [janela] {
        T_frmCustoAcumGrp f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("CustoAcumFiliais"), [janela] {
        T_frmCustoAcmFilial f(janela);
        f.showModal();
    });
    // Goes through abrirBalanco so that the menu and the direct callers open the count in the same
    // way.
    menu.registrar(QStringLiteral("balanco"), [janela] { abrirBalanco(janela); });
    registrarMenuAcertoReposicao(menu, janela);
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
    registrarMenuPerdas(menu, janela);
    menu.registrar(QStringLiteral("Action32"), [janela] { abrirTransferenciasFinalizadas(janela); });
    menu.registrar(QStringLiteral("Action40"), [janela] {
        T_FrmConTran f(janela);
        f.showModal();
    });
}

} // namespace estoque
