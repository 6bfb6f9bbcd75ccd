/*
 * Opens the credit windows and ties six of them to named actions of the main menu. Each opener
 * builds its window on the stack over the given owner, so the window is destroyed when the modal
 * call returns. The debit generator and the contract of a given customer have no menu action here
 * and are reached by calling their functions.
 */
#include "credit/screens/MenuCredito.h"

#include "core/DataModules.h"
#include "core/access/screens/MenuPrincipal.h"
#include "credit/Contratos.h"
#include "credit/screens/T_frmContRecebimento.h"
#include "credit/screens/T_frmContrato.h"
#include "credit/screens/T_frmContratosCli.h"
#include "credit/screens/T_frmExtratoDiarioContasRec.h"
#include "credit/screens/T_frmListaNegra.h"
#include "credit/screens/T_frmRecebimento.h"
#include "credit/screens/T_frmgerador.h"

namespace credito {

void abrirGeradorDebitos(QWidget* dono)
{
    T_frmgerador f(dono);
    f.showModal();
}

void abrirListaNegra(QWidget* dono)
{
    T_frmListaNegra f(dono);
    f.showModal();
}

void abrirContRecebimento(QWidget* dono)
{
    T_frmContRecebimento f(dono);
    f.showModal();
}

void abrirExtratoDiario(QWidget* dono)
{
    T_frmExtratoDiarioContasRec f(dono);
    f.showModal();
}

void abrirContratosCli(QWidget* dono)
{
    T_frmContratosCli f(dono);
    f.showModal();
}

void abrirContrato(QWidget* dono, qint64 documento)
{
    T_frmContrato f(dono);
    // Zero or a negative number leaves the document unset. Fixing it has to come before showModal,
    // which holds control until the window closes.
    if (documento > 0)
        f.fixarDocumento(documento);
    f.showModal();
}

void abrirContratoCliente(QWidget* dono, qint64 codigo)
{
    T_frmContrato f(dono);
    f.fixarCliente(codigo);
    f.showModal();
}

void abrirRecebimentoParcelas(QWidget* dono)
{
    T_frmRecebimento f(dono);
    f.showModal();
}

bool existeContrato()
{
    return contratos::existeModelo(_dm9().ConnecDm9);
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    // The actions keep the bare window pointer, so that window must outlive them.
    menu.registrar(QStringLiteral("ListaNegra"), [janela] { abrirListaNegra(janela); });
    menu.registrar(QStringLiteral("Action135"), [janela] { abrirContRecebimento(janela); });
    menu.registrar(QStringLiteral("Action58"), [janela] { abrirExtratoDiario(janela); });
    menu.registrar(QStringLiteral("Action105"), [janela] { abrirContratosCli(janela); });
    // Called without a document, so the default 0 applies and the operator chooses one.
    menu.registrar(QStringLiteral("Action67"), [janela] { abrirContrato(janela); });
    menu.registrar(QStringLiteral("recebimentoParcela"), [janela] { abrirRecebimentoParcelas(janela); });
}

} // namespace credito
