// The paper invoice of the invoice window: printed after the commit in the layout the operator
// chose (cboModelo), previewed, sent straight to the printer port when the workstation bypasses the
// print manager, with the printer set-up first (layout 1) when the workstation asks for it. The invoice
// is recorded whatever happens to the printout: a failure says so and offers to print again.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "invoices/EmissaoNota.h"
#include "invoices/screens/LayoutsNota.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "platform/report/Report.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The printer set-up: the print queue and the number of copies; false when cancelled.
bool configurarImpressora(QWidget* dono, report::PrintOptions& op)
{
    QDialog d(dono);
    d.setObjectName(QStringLiteral("configuracaoImpressora"));
    d.setWindowTitle(QStringLiteral("Configurar impressão"));
    auto* f = new QFormLayout(&d);
    auto* impressora = new QLineEdit(op.printer);
    impressora->setObjectName(QStringLiteral("txtImpressora"));
    auto* copias = new QSpinBox;
    copias->setObjectName(QStringLiteral("txtCopias"));
    copias->setRange(1, 99);
    copias->setValue(op.copies);
    f->addRow(QStringLiteral("Impressora:"), impressora);
    f->addRow(QStringLiteral("Cópias:"), copias);
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(b);
    if (ui::execModal(d) != QDialog::Accepted)
        return false;
    op.printer = impressora->text().trimmed();
    op.copies = copias->value();
    return true;
}

} // namespace

void T_frmNotaFiscal::imprimirNotaPapel(const notas::DadosNota& d, const notas::EstadoEmissao& e)
{
    const Parametros p = parametrosAtuais();
    for (;;) {
        const bool ok = ui::comErroMostrado([&] {
            Connection& c = _dm6().ConnecDm6;
            const notas::ImpressaoNota n = notas::montarImpressao(c, d, e, glb_filial, relogio::agora());
            report::TextReport r;
            report::PrintOptions op;
            op.usePrintManager = report::usaGerenciador(p.ecf.texto(QStringLiteral("usargerenciador")));
            if (!op.usePrintManager)
                r.setEscP();
            const QString filial = glb_filial;
            notas::imprimirNota(r, n, [&c, filial](const QString& numero, qint64 selo) {
                notas::gravarSeloNota(c, filial, numero, selo);
            });
            if (n.layout == 1 && p.ecf.texto(QStringLiteral("setupimpressora")).trimmed() == QLatin1String("S") &&
                !configurarImpressora(this, op))
                return;
            report::PreviewWindow::preview(r.document(), op, r.title(), this);
        });
        if (ok)
            return;
        if (!T_frmMensagens::Mensagem(QStringLiteral("A nota fiscal nr. ") + e.NotaFiscalNumero +
                                          QStringLiteral(" está gravada, mas não foi impressa.\r\rImprimir "
                                                         "novamente ?"),
                                      u'Q', {mbSim, mbNao}))
            return;
    }
}
