// The invoices' links to the other subsystems: the CFOP register as the header CFOP's picker, the
// supplier register as the recipient's picker, the list of posted transfers to look a transfer number up,
// the pending payment lines editor with the bank-slip numbers.
#include "app/Telas.h"

#include "config/screens/T_frmOperacao.h"
#include "credit/screens/T_frmaltcheques.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "invoices/Servicos.h"
#include "invoices/screens/MenuNotas.h"
#include "invoices/screens/T_frmNFManual.h"
#include "sales_documents/screens/T_frmTransportadoras.h"
#include "sales_documents/Servicos.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/T_FrmFornecedores.h"
#include "stock/Servicos.h"
#include "stock/screens/T_frmTransfFinalizadas.h"

namespace app {

namespace {

// The current row of a list as a data set of one row; empty when the list has none.
DataSet linhaAtual(const DataSet& lista)
{
    DataSet r(lista.fields());
    if (lista.isEmpty() || lista.eof())
        return r;
    std::vector<QVariant> valores;
    for (int i = 0; i < lista.fieldCount(); ++i)
        valores.push_back(lista.value(lista.currentRow(), i));
    r.appendRow(std::move(valores));
    return r;
}

// The CFOP register as a picker: the row chosen with Enter or a double click; nothing when the
// operator left with "Sair".
DataSet escolherOperacao(QWidget* dono)
{
    T_frmOperacao f(dono);
    f.modoEscolha();
    f.showModal();
    return f.escolhida() ? linhaAtual(ClientDataSetOp()) : DataSet();
}

} // namespace

void instalarServicosNotas()
{
    notas::telasExternas().escolherOperacao = escolherOperacao;
    notas::telasExternas().escolherFornecedor = [](QWidget* dono) {
        {
            T_FrmFornecedores f(dono);
            f.showModal();
        }
        return linhaAtual(compras::ClientDataSetFor());
    };
    // The loss protocols' CFOP picker is the same register.
    estoque::servicos().escolherOperacao = escolherOperacao;
    notas::telasExternas().transferenciasFinalizadas = estoque::abrirTransferenciasFinalizadas;
    // The NF-e queue monitor after an issue; the issued-invoice list from the document list and from the
    // customer statement (filtered on the instalment's document); the hand-written invoice numbers.
    notas::telasExternas().monitorNFe = [](QWidget* dono) { notas::abrirMonitorNFe(dono); };
    documentos::telasExternas().notasEmitidas = [](QWidget* dono) { notas::abrirNotasEmitidas(dono); };
    // The carrier register of the invoice's transport page.
    notas::telasExternas().cadastroTransportadoras = [](QWidget* dono) {
        T_frmTransportadoras f(dono);
        f.showModal();
    };
    T_frmcrdextrato::abrirFaturaNF = [](QWidget* dono, int documento) { notas::abrirNotasEmitidas(dono, documento); };
    documentos::telasExternas().notaManual = [](QWidget* dono, const documentos::AberturaNotaManual& a) {
        DocumentoNotaManual d;
        d.documento = a.documento;
        d.data = a.data;
        d.nome = a.nome;
        d.total = a.total;
        d.nrnotafiscal = a.nrnotafiscal;
        T_frmNFManual f(d, dono);
        f.showModal();
        return f.gravada;
    };
    documentos::telasExternas().notasManuais = [](QWidget* dono) {
        T_frmNotasManuaisEmitidas f(dono);
        f.showModal();
    };
    // The export to the free NF-e emitter, offered when an NF-e has just been queued.
    notas::telasExternas().exportarNFe = notas::abrirExportadorNFe;
    notas::telasExternas().alterarPagamentos = [](QWidget* dono) {
        T_frmaltcheques f(dono);
        f.Nfe = true;
        f.showModal();
    };
}

} // namespace app
