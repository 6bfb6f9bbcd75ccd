// The document list on the main window and its openers in the other subsystems: the cash desk's F8
// and F4, the cash report, the till closing and the open tills, the reprint terminal.
#include "app/Telas.h"

#include "banking/screens/T_frmZKCobranca.h"
#include "cash/Servicos.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "cash/screens/T_FrmSangria.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "credit/Servicos.h"
#include "credit/screens/MenuCredito.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "pos/Servicos.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/AberturaDocs.h"
#include "sales_documents/screens/CancelamentoCupom.h"
#include "sales_documents/screens/T_FrmDocItens.h"
#include "sales_documents/screens/T_FrmDocItensAntigos.h"
#include "sales_documents/screens/T_FrmPedido1.h"
#include "sales_documents/screens/T_frmContDevolucao.h"
#include "sales_documents/screens/T_frmDAVAbertos.h"
#include "sales_documents/screens/T_frmLicitacao.h"
#include "sales_documents/screens/T_frmaentregar.h"
#include "sales_documents/screens/T_frmdevolucao.h"
#include "sales_documents/screens/T_frmpreaberto.h"
#include "core/access/screens/T_frmRestricoes.h"
#include "config/screens/T_FrmTabJuros.h"
#include "core/Parametros.h"
#include "core/access/screens/PortoesVenda.h"
#include "core/access/screens/MenuPrincipal.h"
#include "pos/screens/GlobaisVenda.h"
#include "session/T_frmPOS.h"
#include "session/T_main.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>

namespace app {

void instalarServicosDocumentos()
{
    // The fiscal-printer menu's "3 - Cancelar Ultimo cupom": the coupon and its recorded sale together.
    T_FrmMenuECF::cancelarUltimoCupom = &documentos::cancelarUltimoCupomDaEstacao;
    pos::servicos().documentos = [](QWidget* pai) { documentos::abrirDocumentos(pai); };
    pos::servicos().documentosHoje = [](QWidget* pai) { documentos::abrirDocumentosHoje(pai); };
    pos::servicos().verDevolucao = [](QWidget* pai, int numero) { documentos::verDevolucao(pai, numero, true); };
    T_FrmRelCaixa::listaDocumentos = [](QWidget* pai, bool podeExcluir, bool soNaoConcluidos) {
        documentos::abrirDocumentosCaixa(pai, podeExcluir, soNaoConcluidos);
    };
    // A receipt of instalments is reprinted by customer credit.
    documentos::telasExternas().recibo = [](QWidget* pai, int documento) {
        credito::servicos().reimprimirRecibo(pai, documento);
    };
    // The sale contract of a document (the list's "Contrato de venda" and its reprint of everything),
    // and the list as the contract printer's document picker.
    documentos::telasExternas().contrato = [](QWidget* pai, int documento) { credito::abrirContrato(pai, documento); };
    credito::servicos().escolherDocumento = [](QWidget* pai) { return documentos::escolherDocumento(pai); };
    // The items window of a recent document (the list's "F10 - Ver &Itens").
    documentos::telasExternas().itensDocumento = [](QWidget* pai, const documentos::AberturaItens& a) {
        documentos::abrirItensDocumento(pai, a.documento, a.data, a.estornado, a.romaneio, a.entrega,
                                        a.permitirEntrega);
    };
    // The invoice tab of the document list: the invoice window for the document or with typed items.
    documentos::telasExternas().notaFiscal = [](QWidget* pai, const documentos::AberturaNota& a) {
        T_frmNotaFiscal f(pai);
        f.avulsa = a.avulsa;
        f.Documento = a.documento;
        f.arquivovenda = a.arquivovenda;
        f.reimitida = a.reemitida;
        if (a.reemitida)
            f.lblNumero->setText(a.numeroAnterior);
        if (!a.avulsa)
            f.grpitens->setEnabled(false);
        f.showModal();
    };
    // The return document in view mode: the withdrawal's return panel (the item total disabled too)
    // and the customer statement's.
    T_FrmSangria::abrirDevolucao = [](QWidget* pai, int numero) { documentos::verDevolucao(pai, numero, true); };
    T_frmcrdextrato::abrirDevolucao = [](QWidget* pai, int numero) { documentos::verDevolucao(pai, numero); };
    // The statement's items of an instalment's sale (recent or older documents) and its reprint.
    T_frmcrdextrato::abrirItens = [](QWidget* pai, int documento, QDate data, bool antigos, bool estornado,
                                     bool permitirEntrega) {
        if (!antigos) {
            documentos::abrirItensDocumento(pai, documento, data, estornado, false, false, permitirEntrega);
            return;
        }
        T_FrmDocItensAntigos f(pai);
        f.Doc = documento;
        f.Data = data;
        f.showModal();
    };
    T_frmcrdextrato::reimprimirDocumento = [](QWidget* pai, int documento) {
        documentos::reimprimirDocumento(pai, documento);
    };
    // The credit posting's end: the new document's printouts, as the document list offers them.
    credito::servicos().reimprimirDocumento = [](QWidget* pai, int documento) {
        documentos::oferecerImpressosDocumento(pai, documento);
    };
    T_frmPOS::reimprimirDocumento = [](QWidget* pai, int documento) {
        documentos::reimprimirDocumento(pai, documento);
    };
    // The counter sale's F5, F6 and F7: the withdrawal in its counter-sale mode, the cash report of the
    // operator's own till, the fiscal-printer commands; a pre-sale workstation's exit ends the program.
    documentos::telasExternas().sangria = [](QWidget* pai) { cash::servicos().abrirSangria(pai, QStringLiteral("X")); };
    documentos::telasExternas().relatorioCaixa = [](QWidget* pai) {
        cash::servicos().relatorioCaixa(pai, QStringLiteral("O"));
    };
    documentos::telasExternas().menuECF = [](QWidget* pai) { pos::servicos().menuECF(pai); };
    // The list's Alt+C: the collection screen after the document's titles were written.
    documentos::telasExternas().cobranca = [](QWidget* pai) {
        T_frmZKCobranca f(pai);
        f.showModal();
    };
    documentos::telasExternas().encerrarPrograma = [] {
        if (T_main::terminarAplicacao)
            T_main::terminarAplicacao(0);
    };
    // The counter sale's "&Calcular Juros": the instalment-table window as a picker.
    documentos::telasExternas().escolherTabelaJuros = [](QWidget* pai) -> std::optional<balcao::TabelaJuros> {
        T_FrmTabJuros f(pai);
        if (f.showModal() != QDialog::Accepted)
            return std::nullopt;
        const DataSet& d = ClientDataSetJuros();
        if (d.currentRow() < 0 || d.currentRow() >= d.recordCount())
            return std::nullopt;
        return balcao::tabelaDaLinha(d, d.currentRow());
    };
}

namespace {
acesso::ParametrosVenda parametrosVenda()
{
    const Parametros p = parametrosAtuais();
    return {p.cf.texto(QStringLiteral("EmitirNF_e")), p.cf.texto(QStringLiteral("emissornfe"))};
}
} // namespace

void registrarDocumentos(T_main& m)
{
    documentos::registrarMenu(*m.menu, &m);
    // The counter sale: "&Venda de Balcão" (menu, button, F9, and a pre-sale workstation's start, which
    // keeps glb_preVenda at 1), and "Pré-Venda NFe" (glb_preVenda at 1 while it is open).
    T_main* janela = &m;
    m.menu->registrar(QStringLiteral("Action48"), [janela] {
        if (acesso::podeAbrirVendaBalcao(parametrosVenda()))
            documentos::AbrirVendaBalcao(janela, glb_preVenda == 1);
    });
    // Returns (Ctrl+E and the fiscal menu's "&9 - Devolução de produtos"), their list, and the items to
    // deliver from the deposit.
    m.menu->registrar(QStringLiteral("devEmpresa"), [janela] { documentos::abrirDevolucao(janela); });
    m.menu->registrar(QStringLiteral("popupT_frmdevolucao"), [janela] { documentos::abrirDevolucao(janela); });
    m.menu->registrar(QStringLiteral("consultarDevCliente"), [janela] { documentos::abrirControleDevolucoes(janela); });
    m.menu->registrar(QStringLiteral("ItensAEntregar"), [janela] {
        T_frmaentregar f(janela);
        f.showModal();
    });
    // "9 - &Ver Pre-Venda de NFe" and the release queue's "&Pre-vendas abertas" (positioned on the
    // request's document): the open pre-sales list.
    m.menu->registrar(QStringLiteral("verPVNFe"), [janela] {
        T_frmpreaberto f(janela);
        f.showModal();
    });
    // "J - Relaçã&o de DAV's" and the tenders' "&Digitação e Manutenção".
    m.menu->registrar(QStringLiteral("Action134"), [janela] {
        T_frmDAVAbertos f(janela);
        f.showModal();
    });
    m.menu->registrar(QStringLiteral("Action98"), [janela] {
        T_frmLicitacao f(janela);
        f.showModal();
    });
    QPointer<T_main> principal = janela;
    T_frmRestricoes::abrirPreVendas() = [principal](qint64 documento) {
        T_frmpreaberto f(principal);
        f.procuradoc = documento;
        f.showModal();
    };
    m.menu->registrar(QStringLiteral("PreVendaNFe"), [janela] {
        acesso::PreVendaNFe(parametrosVenda(), glb_preVenda, [janela] { documentos::AbrirVendaBalcao(janela, true); });
    });
}

} // namespace app
