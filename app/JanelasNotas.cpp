// The windows of the invoices.
#include "app/Janelas.h"

#include "invoices/screens/T_frmEmissorNFeZK.h"
#include "invoices/screens/T_frmCodOpFiscal.h"
#include "invoices/screens/T_frmInfoComplementarNF.h"
#include "invoices/screens/T_frmNFManual.h"
#include "invoices/screens/T_frmLocalizarNfe.h"
#include "invoices/screens/T_frmNaturezaNF.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/screens/T_frmRelNotasEmitidas.h"
#include "invoices/screens/T_frmSerieNF.h"
#include "invoices/screens/T_FrmLivEnt.h"
#include "invoices/screens/T_frmImportarItemNF.h"
#include "invoices/screens/T_frmManifestacaoDestinatario.h"
#include "invoices/screens/T_frmNFeAcertoEstoque.h"
#include "invoices/screens/T_frmexportadorNFe.h"

namespace app {

// Appends the invoice windows to the caller's list, one entry per class, in the order written here
// and without touching what the list already holds. Entries given only a name leave janela nothing
// but the type to work from; a lambda is added where a window needs constructor arguments, field
// values or a companion form. The name string is typed by hand beside the template argument, so
// renaming a class means changing both.
void janelasNotas(std::vector<Janela>& l)
{
    // As the menu opens it for a typed invoice.
    l.push_back(janela<T_frmNotaFiscal>(QStringLiteral("T_frmNotaFiscal"), [] {
        // The two fields are set on the finished object, after its constructor has run, so the
        // constructor cannot depend on them.
        auto w = std::make_unique<T_frmNotaFiscal>();
        w->avulsa = true;
        w->arquivovenda = QStringLiteral("vendanf");
        return w;
    }));
    l.push_back(janela<T_frmSerieNF>(QStringLiteral("T_frmSerieNF")));
    l.push_back(janela<T_frmNaturezaNF>(QStringLiteral("T_frmNaturezaNF")));
    l.push_back(janela<T_frmInfoComplementarNF>(QStringLiteral("T_frmInfoComplementarNF")));
    l.push_back(janela<T_frmEmissorNFeZK>(QStringLiteral("T_frmEmissorNFeZK")));
    l.push_back(janela<T_frmRelNotasEmitidas>(QStringLiteral("T_frmRelNotasEmitidas")));
    // The constructor takes a document, so a value-initialised DocumentoNotaManual stands in for
    // one and no existing note is read here.
    l.push_back(janela<T_frmNFManual>(QStringLiteral("T_frmNFManual"),
                                      [] { return std::make_unique<T_frmNFManual>(DocumentoNotaManual{}); }));
    l.push_back(janela<T_frmNotasManuaisEmitidas>(QStringLiteral("T_frmNotasManuaisEmitidas")));
    l.push_back(janela<T_FrmLivEnt>(QStringLiteral("T_FrmLivEnt")));
    l.push_back(janela<T_frmManifestacaoDestinatario>(QStringLiteral("T_frmManifestacaoDestinatario")));
    // The import windows over an invoice that they own here (the invoice entry owns them in use).
    l.push_back(janela<T_frmImportarItemNF>(QStringLiteral("T_frmImportarItemNF"), [] {
        // The invoice has to exist first, because the import window's constructor takes its
        // pointer. It starts without a parent and gets its owner two lines below.
        auto* nota = new T_frmNotaFiscal;
        auto w = std::make_unique<T_frmImportarItemNF>(nota);
        // Qt now deletes the invoice together with w, after w's own destructor body and members
        // are done. The flags are passed back in because the one-argument setParent drops the
        // window type and would turn the invoice into an embedded child.
        nota->setParent(w.get(), nota->windowFlags());
        return w;
    }));
    l.push_back(janela<T_frmNFeAcertoEstoque>(QStringLiteral("T_frmNFeAcertoEstoque"), [] {
        auto* nota = new T_frmNotaFiscal;
        auto w = std::make_unique<T_frmNFeAcertoEstoque>(nota);
        nota->setParent(w.get(), nota->windowFlags());
        return w;
    }));
    l.push_back(janela<T_frmexportadorNFe>(QStringLiteral("T_frmexportadorNFe")));
    l.push_back(janela<T_frmCodOpFiscal>(QStringLiteral("T_frmCodOpFiscal")));
    l.push_back(janela<T_frmLocalizarNfe>(QStringLiteral("T_frmLocalizarNfe")));
}

} // namespace app
