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
#include "printing/screens/PapeisVenda.h"
#include "sales_documents/Reimpressao.h"
#include "sales_documents/Servicos.h"
#include "printing/screens/PreenchimentoCheque.h"
#include "printing/screens/ReciboVenda.h"
#include "session/T_main.h"
#include "config/screens/T_FrmDados.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ErroAplicacao.h"

#include <QApplication>
#include <QLineEdit>

namespace app {

printing::ContextoPapel contextoPapel(int documento, Currency crediario, const QString& vendedor)
{
    printing::ContextoPapel c;
    c.documento = documento;
    c.crediario = crediario;
    c.vendedor = vendedor;
    c.ip = glb_ip;
    c.filial = glb_filial;
    c.operador = glb_operador;
    c.dataTrabalho = glb_data;
    c.hoje = QDate::currentDate();
    c.dataHora = printing::dataHoraRecibo();
    c.parametros = parametrosAtuais();
    return c;
}

void imprimirPapelVenda(QWidget* pai, documentos::PapelVenda qual, const printing::ContextoPapel& ctx)
{
    Connection& c = pos::conexaoVendas();
    switch (qual) {
    case documentos::PapelVenda::Carne:
        ui::comErroMostrado([&] { printing::ImprimirCarne(c, ctx); });
        break;
    case documentos::PapelVenda::Promissoria:
        ui::comErroMostrado([&] { printing::ImprimirPromiss(c, ctx); });
        break;
    case documentos::PapelVenda::Boleto:
        printing::ImprimirBoleto(c, ctx, pai);
        break;
    case documentos::PapelVenda::PreencherCheque:
        break;
    }
}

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
    // The sale's papers over the workstation's payment lines, as the document reprint prints them.
    // The recording removed the sale's work rows: they are copied back from the recorded document for the
    // paper and removed again after it, however it ends.
    const auto papel = [](documentos::PapelVenda qual) {
        return [qual](T_PDV3& f) {
            Connection& c = pos::conexaoVendas();
            struct Linhas {
                Connection& c;
                bool ativas = false;
                ~Linhas()
                {
                    if (ativas)
                        ui::comErroMostrado([&] { documentos::apagarLinhas(c, glb_ip); });
                }
            } linhas{c};
            linhas.ativas = true;
            if (!ui::comErroMostrado([&] { documentos::reconstruirLinhas(c, glb_ip, f.doc); }))
                return;
            imprimirPapelVenda(&f, qual,
                               contextoPapel(f.doc, Currency::parse(f.crediario->text().trimmed()).value_or(Currency()),
                                             f.vendedor));
        };
    };
    s.ImprimirCarne = papel(documentos::PapelVenda::Carne);
    s.ImprimirPromiss = papel(documentos::PapelVenda::Promissoria);
    s.ImprimirBoleto = papel(documentos::PapelVenda::Boleto);
    // The document list's print menu: the same papers over the rebuilt work rows; the cheques to the
    // cheque filling of the sale.
    documentos::telasExternas().papelVenda = [](QWidget* pai, documentos::PapelVenda qual,
                                                const documentos::DadosPapelVenda& d) {
        if (qual == documentos::PapelVenda::PreencherCheque) {
            printing::preencherChequesDaVenda(pai, d.cheque, d.documento, nullptr);
            return;
        }
        imprimirPapelVenda(pai, qual, contextoPapel(d.documento, d.crediario, d.vendedor));
    };
    // A branch without a collection account: its company data on the financial page.
    printing::servicos().dadosFinanceiros = [](QWidget* pai) {
        T_FrmDados f(T_FrmDados::Modo::Alteracao, pai);
        DataSet filial;
        if (!ui::comErroMostrado([&] {
                filial = pos::conexaoVendas().select(QStringLiteral("select * from filiais where codigofilial = :f"),
                                                     {{QStringLiteral("f"), glb_filial}});
            }))
            return;
        f.preencher(filial);
        f.PageControl1->setCurrentIndex(1);
        f.showModal();
    };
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
            T_main::terminarAplicacao(0);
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
