/*
 * Opens the customer screens and ties them to the main window's action names. Each opening
 * function creates its screen on the stack, prepares it, and runs it modally, so the screen is
 * gone when the function returns. Preparation therefore has to come before showModal(), and
 * results have to be read before the function ends.
 */
#include "customers/screens/MenuClientes.h"

#include "core/Globals.h"
#include "core/Relogio.h"

#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>

#include "core/access/screens/MenuPrincipal.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_FrmRegistro.h"
#include "customers/screens/T_frmPremios.h"
#include "customers/screens/T_frmRelBonus.h"
#include "customers/screens/T_frmconfigFidel.h"
#include "customers/screens/T_frmTipoCliente.h"
#include "customers/screens/T_frmContacto.h"
#include "customers/screens/T_frmMalaDireta.h"
#include "customers/screens/T_frmRotaEndereco.h"

namespace clientes {

void abrirClientes(QWidget* dono)
{
    T_FrmClientes f(dono);
    f.sair = false;
    f.showModal();
}

void abrirAniversariantes(QWidget* dono)
{
    T_FrmClientes f(dono);
    f.sair = false;
    // setChecked() emits no clicked signal, so the type's click handler is called by hand. Type,
    // branch and dates must all be set before btFiltrarClick(), which filters by them.
    f.tipos[1]->setChecked(true);
    f.rdTipoClick();
    // With the list emptied first, the current branch is the only choice, and Qt selects the first
    // item added to an empty combo box.
    f.cboFilial->clear();
    f.cboFilial->addItem(glb_filial);
    f.dataI->setDate(relogio::hoje());
    f.dataF->setDate(relogio::hoje());
    f.btFiltrarClick();
    f.showModal();
}

void abrirRegistro(QWidget* dono, const QString& texto)
{
    T_FrmRegistro f(dono);
    if (!texto.isEmpty()) {
        f.txtCodigo->setText(texto);
        f.txtCodigoExit();
    }
    f.showModal();
}

void abrirPremios(QWidget* dono)
{
    T_frmPremios f(dono);
    f.showModal();
}

void abrirContacto(QWidget* dono, qint64 codigo, const QString& nome)
{
    T_frmContacto f(dono);
    // The name decides, not the code: a code passed with an empty name opens the screen without
    // preloading a customer.
    if (!nome.isEmpty())
        f.preCarregarCliente(codigo, nome);
    f.showModal();
}

ClienteEscolhido escolherCliente(QWidget* dono, const PreCarga& preCarga)
{
    T_FrmClientes f(dono);
    f.sair = true;
    if (preCarga.tipo != PreCarga::Nenhuma)
        f.preCarregar(preCarga);
    f.showModal();
    // Both values are copied out of the closed but still living screen.
    return {f.escolheu(), f.clienteEscolhido()};
}

// The actions keep the bare `janela` pointer, so that window must outlive every registered action.
// Screens are created when an action runs, not here, and several action names may lead to the same
// screen.
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("Action3"), [janela] { abrirClientes(janela); });
    menu.registrar(QStringLiteral("F3"), [janela] { abrirClientes(janela); });
    for (const char* acao : {"Action52", "ResumoCliente", "popupT_FrmRegistro"})
        menu.registrar(QString::fromLatin1(acao), [janela] { abrirRegistro(janela); });
    menu.registrar(QStringLiteral("premios"), [janela] { abrirPremios(janela); });
    menu.registrar(QStringLiteral("configFidel"), [janela] {
        T_frmconfigFidel f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("ListagemBonus"), [janela] {
        T_frmRelBonus f(janela);
        f.showModal();
    });
    for (const char* acao : {"Action102", "popupT_frmContacto"})
        menu.registrar(QString::fromLatin1(acao), [janela] { abrirContacto(janela); });
    menu.registrar(QStringLiteral("Action6"), [janela] {
        T_frmMalaDireta f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("RotaEndereco"), [janela] {
        T_frmRotaEndereco f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action120"), [janela] {
        T_frmTipoCliente f(janela);
        f.showModal();
    });
}

} // namespace clientes
