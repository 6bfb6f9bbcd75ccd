// The document list on the main window and its openers in the other subsystems: the cash desk's F8
// and F4, the cash report, the till closing and the open tills, the reprint terminal.
#include "app/Telas.h"

#include "cash/screens/T_FrmRelCaixa.h"
#include "pos/Servicos.h"
#include "sales_documents/screens/AberturaDocs.h"
#include "session/T_frmPOS.h"
#include "session/T_main.h"

namespace app {

void instalarServicosDocumentos()
{
    pos::servicos().documentos = [](QWidget* pai) { documentos::abrirDocumentos(pai); };
    pos::servicos().documentosHoje = [](QWidget* pai) { documentos::abrirDocumentosHoje(pai); };
    T_FrmRelCaixa::listaDocumentos = [](QWidget* pai, bool podeExcluir, bool soNaoConcluidos) {
        documentos::abrirDocumentosCaixa(pai, podeExcluir, soNaoConcluidos);
    };
    T_frmPOS::reimprimirDocumento = [](QWidget* pai, int documento) {
        documentos::reimprimirDocumento(pai, documento);
    };
}

void registrarDocumentos(T_main& m)
{
    documentos::registrarMenu(*m.menu, &m);
}

} // namespace app
