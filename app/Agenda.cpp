// The application core's tools wired to the other subsystems: the agenda tab of the main window's
// first show, the screens an agenda entry opens (inventory book, customers, products, backup), and
// the backup offered by the daily closing.
#include "app/Telas.h"

#include "cash/screens/T_FrmFecdiario.h"
#include "core/access/Access.h"
#include "core/screens/T_frmAgenda.h"
#include "core/screens/T_frmAgendaAddCompromisso.h"
#include "core/screens/T_frmBackup.h"
#include "customers/screens/MenuClientes.h"
#include "fiscal/Som.h"
#include "products/screens/SeletorProduto.h"
#include "session/T_main.h"
#include "tax_files/screens/MenuInventario.h"

#include <QTabWidget>

namespace app {

void instalarAgenda()
{
    T_frmAgendaAddCompromisso::abrirInventario() = [](QWidget* dono) { inventario::abrirInventario(dono); };
    T_frmAgendaAddCompromisso::abrirClientes() = [](QWidget* dono) { clientes::abrirClientes(dono); };
    T_frmAgendaAddCompromisso::abrirProdutos() = [](QWidget* dono) { produtos::abrirCadastroProdutos(dono); };
    T_frmAgendaAddCompromisso::abrirBackup() = [](QWidget* dono) { T_frmBackup::abrir(dono); };
    T_FrmFecdiario::abrirBackup = [](QWidget* dono) { T_frmBackup::abrir(dono); };
    T_frmBackup::bipe() = [](int frequencia, int duracao) { fiscal::bip(frequencia, duracao); };
}

void abrirAgenda(T_main& m)
{
    if (!acesso::temDireito(QStringLiteral("usaragenda")))
        return;
    T_main* janela = &m;
    m.AbrirAba(
        QStringLiteral("T_frmAgenda"),
        [janela] {
            auto* agenda = new T_frmAgenda();
            agenda->sair = [janela] {
                janela->PageControl1->setCurrentIndex(0);
                janela->setFocus();
            };
            return agenda;
        },
        QStringLiteral("Agenda"));
}

} // namespace app
