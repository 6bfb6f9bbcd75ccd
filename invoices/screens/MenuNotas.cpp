/*
 * Opens the invoice screens from the main window's menu. Each opener builds its form on the stack
 * with the given window as parent and stays in showModal() until the user closes it, so the form
 * is gone when the function returns. registrarMenu() ties the menu keys to these openers through
 * callbacks that keep the window pointer, so the window has to outlive the registrations.
 */
#include "invoices/screens/MenuNotas.h"

#include "core/access/screens/MenuPrincipal.h"
#include "core/Parametros.h"
#include "invoices/screens/T_frmCodOpFiscal.h"
#include "invoices/screens/T_frmEmissorNFeZK.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/screens/T_frmRelNotasEmitidas.h"
#include "invoices/screens/T_frmSerieNF.h"
#include "invoices/screens/T_FrmLivEnt.h"
#include "invoices/screens/T_frmManifestacaoDestinatario.h"
#include "invoices/screens/T_frmexportadorNFe.h"

namespace notas {

void abrirNotaDigitada(QWidget* dono)
{
    T_frmNotaFiscal f(dono);
    // These fields must be set before showModal(), which returns only after the screen has closed.
    f.avulsa = true;
    f.Documento = 0;
    f.arquivovenda = QStringLiteral("vendanf");
    f.showModal();
}

void abrirSeries(QWidget* dono)
{
    T_frmSerieNF f(dono);
    f.showModal();
}

void abrirMonitorNFe(QWidget* dono)
{
    T_frmEmissorNFeZK f(dono);
    f.showModal();
}

void abrirNotasEmitidas(QWidget* dono, qint64 documento)
{
    T_frmRelNotasEmitidas f(dono);
    // Zero or a negative number leaves the screen as it opens on its own; a positive one fills the
    // document box before the screen is shown.
    if (documento > 0) {
        f.txtDoc->setText(QString::number(documento));
        f.MostraDoc = 1;
    }
    f.showModal();
}

void abrirLivroEntradas(QWidget* dono)
{
    T_FrmLivEnt f(dono);
    f.showModal();
}

void abrirManifestacao(QWidget* dono)
{
    T_frmManifestacaoDestinatario f(dono);
    f.showModal();
}

void abrirExportadorNFe(QWidget* dono)
{
    T_frmexportadorNFe f(dono);
    f.showModal();
}

void abrirCodOpFiscal(QWidget* dono)
{
    T_frmCodOpFiscal f(dono);
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("popupT_frmEmissorNFeZK"), [janela] {
        // The parameter is read at each click, not at registration, so a changed value counts at
        // once. With a value other than "1" the entry does nothing and shows no message.
        if (parametrosAtuais().cf.letra(QStringLiteral("emissornfe")) == QLatin1String("1"))
            abrirMonitorNFe(janela);
    });
    menu.registrar(QStringLiteral("popupT_frmRelNotasEmitidas"), [janela] { abrirNotasEmitidas(janela); });
    menu.registrar(QStringLiteral("popupT_frmNotaFiscal"), [janela] { abrirNotaDigitada(janela); });
    menu.registrar(QStringLiteral("Action127"), [janela] { abrirSeries(janela); });
    menu.registrar(QStringLiteral("Action36"), [janela] { abrirLivroEntradas(janela); });
    menu.registrar(QStringLiteral("popupT_frmManifestacaoDestinatario"), [janela] { abrirManifestacao(janela); });
    menu.registrar(QStringLiteral("ExportarNFe"), [janela] { abrirExportadorNFe(janela); });
    menu.registrar(QStringLiteral("COF"), [janela] { abrirCodOpFiscal(janela); });
}

} // namespace notas
