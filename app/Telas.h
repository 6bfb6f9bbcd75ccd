#pragma once
// The screens of the subsystems behind the main window's actions and keys. The main window lives in
// session/ and knows none of them; the program installs these registrations as its hooks.
//
//   app::instalarTelas();   // before the login opens the main window

class T_main;

namespace app {

// Fills session::servicos() (registrarMenus: every registration below; iniciarDia) and the
// subsystems' services.
void instalarTelas();

// Fills produtos::servicos() from the catalogue's screens: the product picker.
void instalarServicosProdutos();
// Purchasing's services (compras::servicos(): the CFOP register) and the product forms' manufacturers page.
void instalarServicosCompras();
// The invoices' pickers of other subsystems (the CFOP register).
void instalarServicosNotas();
// The fiscal registers the product forms open (NCM picker, fiscal classes, PIS/COFINS table).
void instalarTelasFiscais();
// The layout designer (printing): the parameters screen's "..." buttons (config::servicos()) and the
// register's "Etiqueta personalizada " (produtos::servicos().imprimirEtiquetasGerador).
void instalarGeradorLayouts();

// Cash: the cash screens' entries (cash::registrarMenu: reports, withdrawals, closings); the
// fiscal-printer menu (Action47, F7, the cash desk's F7) whose "&6 - Iniciar movimento" opens the till.
void registrarCaixa(T_main& m);

// The checkout's services (pos::servicos(), printing::servicos()): the receipt printer and the windows
// and documents of other subsystems; the fiscal-printer menu is filled by the cash registration
// (registrarCaixa).
void instalarServicosPdv();
// Cash desk: "&2 - PDV" (Action45) and F10.
void registrarPdv(T_main& m);
// Shows the cash desk modally, then re-applies the till state to the menu.
void abrirPdv(T_main& m);

// The main window's entries whose screens have no registration in their subsystems: price check (F11),
// sale kits, product grades, the daily closing of the pop-up and status line, the queue's product.
void registrarTelasMenu(T_main& m);

// The fiscal printer's services (fiscal/Servicos.h); called by instalarTelas.
void instalarServicosFiscal();

// The start-of-day checks of the first show: till state, status text and the sale actions.
void iniciarDia(T_main& m);

// The fingerprint reader (the library's first reader, none when the workstation has none) for the
// login's check and the operators register's "Capturar Biometria".
void instalarBiometria();

// The agenda's links to the other subsystems (products register, backup of the daily closing, the
// workstation's beeps).
void instalarAgenda();
// The agenda tab of the first show, when the operator's usaragenda is "S".
void abrirAgenda(T_main& m);
// The management assistant: its detail screens, and its tab after the agenda's when the operator's
// analisegerencial and the branch's ativarassistentegerencial are "S".
void instalarAssistenteGerencial();
void abrirAssistenteGerencial(T_main& m);

// The customer register's services (clientes::servicos(), the record's reference registers) and
// F3 at the cash desk; called after instalarServicosPdv.
void instalarServicosClientes();

// What the cash subsystem offers the others (cash::servicos()).
void instalarServicosCaixa();
// The main window the cash services bring up to date after a till opening or a parameters change.
void janelaDoCaixa(T_main& m);

// Payables: the list and the entry offered to the others (payables::servicos()); the main window's
// "Contas à Pagar", Scroll Lock and the expense chart.
void instalarServicosPagar();
void registrarPagar(T_main& m);
// Banking: the banks register for the account register (banking/Servicos.h), and the menu entries of
// the accounts, cheques and cards (banking::registrarMenu).
void instalarServicosBanking();
void registrarBanking(T_main& m);

// The sales reports: the cash reports' sales-by-product buttons and the product edit screen's
// monthly sales (instalarServicosVendas); the menu entries and the cash report's scope (registrarVendas).
void instalarServicosVendas();
void registrarVendas(T_main& m);
// The workshop: the payment screen of a service order, the recording's step that closes the order
// (instalarServicosOficina); the menu entry "&Serviços e Orçamentos" (registrarOficina).
void instalarServicosOficina();
void registrarOficina(T_main& m);
// The fuel station: the payment screen of the selected fuellings, the recording's step that marks them
// sold, the fiscal menu of the pump monitor (instalarServicosPostos); "Postos de Combustíveis"
// (registrarPostos).
void instalarServicosPostos();
void registrarPostos(T_main& m);
// Sales documents: the document list's openers (pos::servicos() F8 and F4, the cash report's hook,
// the reprint terminal) and "Relação de Documentos" (Action81).
void instalarServicosDocumentos();
void registrarDocumentos(T_main& m);

} // namespace app
