#include "fiscal/NaoFiscal.h"

#include "devices/Bematech.h"
#include "core/Relogio.h"
#include "devices/Daruma.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/ParallelPort.h"
#include "devices/Sweda.h"
#include "fiscal/RetornoECF.h"
#include "platform/files/Paths.h"

#include <QFile>
#include <stdexcept>

using fiscal::Impressora;
using fiscal::Retorno;

namespace {
QString centavosNaoFiscal(Currency valor)
{
    return QString::number(valor.rounded(2).raw() / 100);
}
} // namespace

Retorno ImprimirComprovanteVinculado(const Impressora& imp, const QString& acao, const QString& forma, Currency quantia,
                                     const QString& texto)
{
    Retorno r;
    const QString valor = quantia.format(u"##0.00");
    const bool abrir = acao == QLatin1String("Abrir");
    const bool imprimir = acao == QLatin1String("Imprimir");
    const bool fechar = acao == QLatin1String("Fechar");
    switch (imp.modelo.toLatin1()) {
    case '1':
        if (abrir) {
            QString numero(6, QLatin1Char(' '));
            r.retornoECF = Bematech_FI_NumeroCupom(numero);
            r.retornoECF = Bematech_FI_AbreComprovanteNaoFiscalVinculado(forma, valor, numero);
        } else if (imprimir) {
            r.retornoECF = Bematech_FI_UsaComprovanteNaoFiscalVinculado(texto);
        } else if (fechar) {
            relogio::esperar(500);
            r.retornoECF = Bematech_FI_FechaRelatorioGerencial();
        }
        break;
    case '3':
        if (abrir)
            r.retornoECF = Elgin_AbreComprovanteNaoFiscalVinculado(imp.campo(QStringLiteral("cartao")), valor, QString());
        else if (imprimir)
            r.retornoECF = Elgin_UsaComprovanteNaoFiscalVinculado(texto);
        else if (fechar)
            r.retornoECF = Elgin_FechaComprovanteNaoFiscalVinculado();
        break;
    case '4':
        if (abrir)
            r.retornoDaruma = Daruma_FI_AbreComprovanteNaoFiscalVinculado(forma, valor, QString());
        else if (imprimir)
            r.retornoDaruma = Daruma_FI_UsaComprovanteNaoFiscalVinculado(texto);
        else if (fechar)
            r.retornoDaruma = Daruma_FI_FechaComprovanteNaoFiscalVinculado();
        break;
    case '5':
        if (abrir) {
            QString numero(6, QLatin1Char(' '));
            ECF_NumeroCupom(numero);
            ECF_AbreComprovanteNaoFiscalVinculado(forma, valor, numero);
        } else if (imprimir) {
            ECF_UsaComprovanteNaoFiscalVinculado(texto);
        } else if (fechar) {
            ECF_FechaComprovanteNaoFiscalVinculado();
        }
        break;
    case '6':
        if (abrir)
            EPSON_NaoFiscal_Abrir_CCD(fiscal::formaImpressora(imp, forma), centavosNaoFiscal(quantia), 2, QStringLiteral("1"));
        else if (imprimir)
            EPSON_NaoFiscal_Imprimir_LinhaEX(texto);
        else if (fechar)
            EPSON_NaoFiscal_Fechar_CCD(1);
        break;
    default: break;
    }
    return r;
}

Retorno ImprimirRelatorioGerencial(const Impressora& imp, const QString& texto, const QString& acao)
{
    Retorno r;
    const bool abrir = acao == QLatin1String("Abrir");
    const bool imprimir = acao == QLatin1String("Imprimir");
    const bool fechar = acao == QLatin1String("Fechar");
    switch (imp.modelo.toLatin1()) {
    case '1':
        if (imprimir)
            r.retornoECF = Bematech_FI_RelatorioGerencial(texto);
        break;
    case '3':
        if (abrir)
            Elgin_AbreRelatorioGerencialMFD(QStringLiteral("00"));
        else if (imprimir)
            Elgin_UsaRelatorioGerencialMFD(texto);
        else if (fechar)
            Elgin_FechaRelatorioGerencial();
        break;
    case '4':
        if (abrir)
            r.retornoDaruma = Daruma_FI_AbreRelatorioGerencial();
        else if (imprimir)
            r.retornoDaruma = Daruma_FI_RelatorioGerencial(texto);
        else if (fechar)
            r.retornoDaruma = Daruma_FI_FechaRelatorioGerencial();
        if (abrir || imprimir || fechar)
            MensagemRetornoDaruma(r, *r.retornoDaruma);
        break;
    case '5':
        // Sweda prints the text with every action; the report is closed with "Fechar", or it would hold
        // the printer and refuse the next coupon.
        ECF_RelatorioGerencial(texto);
        if (fechar)
            ECF_FechaRelatorioGerencial();
        break;
    default: break;
    }
    return r;
}

Retorno RelatorioGerencialECF(const Impressora& imp, const QStringList& textos)
{
    if (imp.modelo != QLatin1Char('1')) {
        Retorno r = ImprimirRelatorioGerencial(imp, QString(), QStringLiteral("Abrir"));
        for (const QString& t : textos)
            r.juntar(ImprimirRelatorioGerencial(imp, t, QStringLiteral("Imprimir")));
        r.juntar(ImprimirRelatorioGerencial(imp, QString(), QStringLiteral("Fechar")));
        return r;
    }
    Retorno r;
    for (const QString& t : textos)
        r.retornoECF = Bematech_FI_RelatorioGerencial(t);
    r.retornoECF = Bematech_FI_FechaRelatorioGerencial();
    MensagemRetornoBematech(r, *r.retornoECF);
    VerificaStatusBematech(r);
    return r;
}

Retorno SangriaECF(const Impressora& imp, Currency quantia)
{
    Retorno r;
    const QString valor = quantia.format(u"##0.00");
    switch (imp.modelo.toLatin1()) {
    case '1': r.retornoECF = Bematech_FI_Sangria(valor); break;
    case '3': Elgin_Sangria(valor); break;
    case '4': r.retornoDaruma = Daruma_FI_Sangria(valor); break;
    case '5': ECF_Sangria(valor); break;
    case '6': EPSON_NaoFiscal_Sangria(centavosNaoFiscal(quantia), 2); break;
    default: break;
    }
    return r;
}

Retorno AbrirGavetaECF(const Impressora& imp)
{
    Retorno r;
    switch (imp.modeloGaveta.toLatin1()) {
    case '1':
        r.retornoECF = Bematech_FI_AcionaGaveta();
        MensagemRetornoBematech(r, *r.retornoECF);
        VerificaStatusBematech(r);
        break;
    case '2': {
        // The drawer on the parallel port opens with ESC "v" 140, sent through a command file.
        QString arquivo = paths::map(QStringLiteral("imp.txt"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(QByteArray("\x1bv\x8c\r\n", 5)) != 5)
            throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
        f.close();
        devices::lpt1::copiarArquivo(arquivo);
        break;
    }
    case '3': Elgin_AcionaGaveta(); break;
    case '4':
        r.retornoDaruma = Daruma_FI_AcionaGaveta();
        MensagemRetornoDaruma(r, *r.retornoDaruma);
        break;
    case '5': ECF_AcionaGaveta(); break;
    case '6': EPSON_Impressora_Abrir_Gaveta(); break;
    default: break;
    }
    return r;
}
