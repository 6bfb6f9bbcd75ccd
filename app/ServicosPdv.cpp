// The checkout on the main window: its services, its menu entries, and the cash desk opened from the
// till's start.
#include "app/Telas.h"

#include "config/screens/T_FrmBancos.h"
#include "config/screens/T_Frmcartoes.h"
#include "credit/screens/MenuCredito.h"
#include "credit/screens/T_frmaltcheques.h"
#include "core/access/screens/T_FrmLogon.h"
#include "fiscal/screens/TelasTef.h"
#include "platform/ui/ModalHook.h"

#include "pos/Servicos.h"
#include "pos/VendaAtual.h"
#include "pos/screens/MenuPdv.h"
#include "pos/screens/T_PDV3.h"
#include "pos/screens/T_frmAliquotaDif.h"
#include "printing/Servicos.h"
#include "printing/screens/PreenchimentoCheque.h"
#include "printing/screens/ReciboVenda.h"
#include "session/T_main.h"

#include <QApplication>
#include <QLineEdit>

namespace app {

void instalarServicosPdv()
{
    printing::servicos().imprimirRecibo = [](const QString& modeloCupom, const printing::DadosRecibo& dados) {
        printing::imprimirRecibo(pos::conexaoVendas(), modeloCupom, dados);
    };
    // The windows and documents whose subsystems this program does not have yet: their keys and
    // questions do nothing.
    pos::Servicos& s = pos::servicos();
    // F8 and F4 (the document list) are installed with the sales documents (ServicosDocumentos.cpp).
    // F12 of the cash desk runs the main window's chat action.
    s.chat = [](QWidget*) {
        if (T_FrmLogon::acaoChat())
            T_FrmLogon::acaoChat()();
    };
    // The idle cash desk's creation on a TEF workstation: backups restored, managers checked.
    s.recuperarTef = [](QWidget* parent) { fiscal::recuperarTef(parent); };
    s.cartoes = [](QWidget*) {
        T_Frmcartoes f;
        ui::execModal(f);
    };
    s.cadastroBancos = [](QWidget* pai) {
        T_FrmBancos f(pai);
        f.showModal();
    };
    s.editarPagamentos = [](QWidget* pai) {
        T_frmaltcheques f(pai);
        f.showModal();
    };
    const auto nenhumDocumento = [](T_PDV3&) {};
    s.ImprimirCarne = nenhumDocumento;
    s.ImprimirPromiss = nenhumDocumento;
    s.ImprimirBoleto = nenhumDocumento;
    // The cheques of the sale filled on the cheque printer or the fiscal printer's cheque station.
    s.preencherCH = [](T_PDV3& f) {
        printing::preencherChequesDaVenda(&f, Currency::parse(f.cheque->text().trimmed()).value_or(Currency()), f.doc,
                                          f.Label45);
    };
    // The sale contract of the new document, over the payment screen.
    s.contrato = [](int doc) { credito::abrirContrato(QApplication::activeWindow(), doc); };
    // The card voucher's lines of a TEF transaction of this sale: those the screen kept from the
    // approved transaction (none when the sale had no TEF).
    s.linhasTef = [](const T_PDV3& f, bool) { return f.linhasTefVenda; };
    // What the checkout offers the counter sale: its payment screen and the differentiated-rate dialog.
    s.pagarVendaBalcao = [](QWidget* pai, const pos::VendaBalcao& v) { return pos::pagarVendaBalcao(pai, v); };
    s.finalizarPreVenda = [](QWidget* pai, const pos::PreVendaPaga& p) { return pos::finalizarPreVenda(pai, p); };
    s.retomarPreVenda = [](int numero) { pos::retomarPreVenda(numero); };
    s.escolherTipoAliquota = [](QWidget* pai) {
        T_frmAliquotaDif d(pai);
        d.showModal();
        return d.escolha();
    };
    s.encerrarPrograma = [] {
        if (T_main::terminarAplicacao)
            T_main::terminarAplicacao();
    };
}

void abrirPdv(T_main& m)
{
    pos::abrirPdv(&m);
    // The till may have been closed from the cash desk.
    m.aplicarMenu();
}

void registrarPdv(T_main& m)
{
    T_main* janela = &m;
    pos::registrarMenu(*m.menu, janela, [janela] { janela->aplicarMenu(); });
}

} // namespace app
