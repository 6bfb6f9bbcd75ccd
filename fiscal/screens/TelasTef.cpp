/*
 * Links the desk's windows to the TEF steps: operadorTefTelas builds an Operador from
 * T_frmMensagens and the input blocker, and the functions in tef:: do the work with it. The ecf
 * settings choose between the dedicated client and the network managers. A component lives for one
 * call here, so what is pending carries over through the response and backup files.
 */
#include "fiscal/screens/TelasTef.h"

#include "core/Parametros.h"
#include "fiscal/tef/FluxoTef.h"
#include "platform/ui/BloqueioEntrada.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCoreApplication>

namespace fiscal {

tef::Operador operadorTefTelas()
{
    tef::Operador op;
    op.mensagem = [](const QString& texto, QChar tipo) { T_frmMensagens::Mensagem(texto, tipo, {mbOk}); };
    op.pergunta = [](const QString& texto) {
        return T_frmMensagens::Mensagem(texto, QLatin1Char('Q'), {mbSim, mbNao});
    };
    op.bloquearEntrada = [](bool b) { ui::bloquearEntrada(b); };
    op.processar = [] { QCoreApplication::processEvents(); };
    return op;
}

void recuperarTef(QWidget*)
{
    const LinhaParametros& ecf = parametrosAtuais().ecf;
    if (ecf.texto(QStringLiteral("tef")) != QLatin1String("S"))
        return;
    const bool dedicado = ecf.texto(QStringLiteral("tefdedicado")) == QLatin1String("S");
    // Must come before the checks below: they look for the response file, not for its backup, so
    // an unrestored backup would go unnoticed.
    tef::restaurarBackups(dedicado);
    const tef::Operador op = operadorTefTelas();
    if (dedicado) {
        tef::T_TefDedicado t;
        tef::inicializaTefDedicado(t, op);
        return;
    }
    tef::TTEF t;
    for (int rede : tef::gerenciadoresInstalados()) {
        tef::verificarTefInicio(t, rede, op);
        tef::esperar(100);
    }
}

void TefAdm(QWidget*, int rede)
{
    tef::TTEF t;
    tef::TefAdm(t, rede, operadorTefTelas());
}

void mnAdmTefDedicadoClick(QWidget*)
{
    tef::T_TefDedicado t;
    const tef::Operador op = operadorTefTelas();
    if (parametrosAtuais().ecf.texto(QStringLiteral("tefdedicado")) == QLatin1String("S"))
        tef::inicializaTefDedicado(t, op);
    tef::AdmTefDedicado(t, op);
}

} // namespace fiscal
