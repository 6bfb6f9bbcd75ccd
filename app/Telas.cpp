/*
 * Fills the hooks through which the subsystems reach each other's windows, then sets two hooks in
 * session::servicos() that run later, with the main window passed in. One adds the menu entries to
 * that window, the other does its start-of-day work. The program calls this before it opens the
 * login or the reprint terminal, so the hooks are set by the time a window needs them.
 */
#include "app/Telas.h"

#include "analysis/screens/MenuAnalise.h"
#include "config/screens/MenuConfig.h"
#include "credit/screens/MenuCredito.h"
#include "customers/screens/MenuClientes.h"
#include "core/access/screens/MenuPrincipal.h"
#include "invoices/screens/MenuNotas.h"
#include "session/Servicos.h"
#include "session/T_main.h"
#include "products/screens/MenuProdutos.h"
#include "purchasing/screens/MenuCompras.h"
#include "payables/screens/MenuImobilizado.h"
#include "stock/screens/MenuEstoque.h"
#include "tax_files/screens/MenuAnalise.h"
#include "tax_files/screens/MenuContabil.h"
#include "tax_files/screens/MenuInventario.h"
#include "tax_files/screens/MenuSef.h"

namespace app {

void instalarTelas()
{
    instalarServicosFiscal();
    // The checkout's services: the receipt printer and the other subsystems' windows and documents.
    instalarServicosPdv();
    instalarServicosClientes();
    instalarServicosCaixa();
    instalarServicosProdutos();
    instalarTelasFiscais();
    instalarGeradorLayouts();
    instalarAgenda();
    instalarAssistenteGerencial();
    instalarBiometria();
    instalarServicosCompras();
    instalarServicosPagar();
    instalarServicosBanking();
    instalarServicosNotas();
    instalarServicosVendas();
    instalarServicosDocumentos();
    // The workshop and the fuel station each register a step to run after a sale is recorded,
    // under the text their payment screen puts in dpfinanceiro ("Servicos", "postos"); the two
    // texts must stay equal.
    instalarServicosOficina();
    instalarServicosPostos();
    session::servicos().registrarMenus = [](T_main& m) {
        produtos::registrarMenu(*m.menu, &m);
        clientes::registrarMenu(*m.menu, &m);
        credito::registrarMenu(*m.menu, &m);
        compras::registrarMenu(*m.menu, &m);
        estoque::registrarMenu(*m.menu, &m);
        notas::registrarMenu(*m.menu, &m);
        inventario::registrarMenu(*m.menu, &m);
        analise::registrarMenu(*m.menu, &m);
        contabil::registrarMenu(*m.menu, &m);
        sef::registrarMenu(*m.menu, &m);
        // The callback keeps a reference to the window, so it must not run after the window is
        // destroyed.
        config::registrarMenu(*m.menu, &m, [&m] { m.aplicarMenu(); });
        registrarCaixa(m);
        registrarPdv(m);
        registrarTelasMenu(m);
        registrarPagar(m);
        imobilizado::registrarMenu(*m.menu, &m);
        registrarBanking(m);
        registrarVendas(m);
        registrarDocumentos(m);
        registrarOficina(m);
        registrarPostos(m);
        gerencial::registrarMenu(*m.menu, &m);
    };
    session::servicos().iniciarDia = [](T_main& m) {
        // The agenda goes first because the assistant's tab comes after the agenda's.
        abrirAgenda(m);
        abrirAssistenteGerencial(m);
        iniciarDia(m);
    };
}

} // namespace app
