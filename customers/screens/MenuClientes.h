#pragma once
// The customer register on the main window: "&Clientes" (Action3, also the tool bar's "Clientes - F3"
// and the F3 key), "T&ipo Cliente" (Action120), the quick look-up (Action52 "Clientes Consulta
// &Rápida" on F8, ResumoCliente, the tab pop-up's popupT_FrmRegistro), the service calls (Action102,
// popupT_frmContacto), the loyalty group (premios,
// configFidel, ListagemBonus); and the picker app/ installs as the service.

#include "customers/Servicos.h"

class QWidget;
namespace acesso {
class MenuPrincipal;
}

namespace clientes {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);
// The list as maintenance screen (closing loads no customer for anybody).
void abrirClientes(QWidget* dono);
// The list on the customers of the current branch whose birthday is today (the management assistant):
// the birthday filter run as "&Filtrar" runs it, then the list shown.
void abrirAniversariantes(QWidget* dono);
// The quick look-up "Pesquisa de cliente"; with a text, looked up before the window shows.
void abrirRegistro(QWidget* dono, const QString& texto = QString());
// The prizes without a customer (the catalogue), the points rule and the bonus list.
void abrirPremios(QWidget* dono);
// "SAC" (Action102 on Ctrl+F1, the tab pop-up's popupT_frmContacto): every open call; with a customer
// (the list's "&SAC " actions), that customer's calls nobody has answered and his name in a new call.
void abrirContacto(QWidget* dono, qint64 codigo = 0, const QString& nome = QString());
// The list as picker.
ClienteEscolhido escolherCliente(QWidget* dono, const PreCarga& preCarga);

} // namespace clientes
