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
#include "platform/report/PrinterSetup.h"
#include "platform/report/Report.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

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
            if (n.layout == 1 && p.ecf.texto(QStringLiteral("setupimpressora")).trimmed() == QLatin1String("S")) {
                const auto escolhidas = report::configurarImpressora(op, this);
                if (!escolhidas)
                    return;
                op = *escolhidas;
            }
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
