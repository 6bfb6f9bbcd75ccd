#include "fiscal/NaoFiscal.h"

#include "devices/Bematech.h"
#include "devices/Clock.h"
#include "devices/Daruma.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/ParallelPort.h"
#include "devices/Sweda.h"
#include "fiscal/FiscalGlobals.h"
#include "fiscal/RetornoECF.h"
#include "platform/files/Paths.h"

#include <QFile>
#include <stdexcept>

namespace {
QString centavosNaoFiscal(const QString& valor)
{
    return QString::number(fiscal::valorTexto(valor).rounded(2).raw() / 100);
}
} // namespace

void ImprimirComprovanteVinculado(const QString& acao, const QString& forma, const QString& valor, const QString& texto,
                                  const QString&)
{
    const bool abrir = acao == QLatin1String("Abrir");
    const bool imprimir = acao == QLatin1String("Imprimir");
    const bool fechar = acao == QLatin1String("Fechar");
    switch (fiscal::modeloECF().toLatin1()) {
    case '1':
        if (abrir) {
            QString numero(6, QLatin1Char(' '));
            glb_retornoECF = Bematech_FI_NumeroCupom(numero);
            glb_retornoECF = Bematech_FI_AbreComprovanteNaoFiscalVinculado(forma, valor, numero);
        } else if (imprimir) {
            glb_retornoECF = Bematech_FI_UsaComprovanteNaoFiscalVinculado(texto);
        } else if (fechar) {
            devices::clock::pausa(500);
            glb_retornoECF = Bematech_FI_FechaRelatorioGerencial();
        }
        break;
    case '3':
        if (abrir)
            glb_retornoECF = Elgin_AbreComprovanteNaoFiscalVinculado(fiscal::ecfCampo(QStringLiteral("cartao")), valor, QString());
        else if (imprimir)
            glb_retornoECF = Elgin_UsaComprovanteNaoFiscalVinculado(texto);
        else if (fechar)
            glb_retornoECF = Elgin_FechaComprovanteNaoFiscalVinculado();
        break;
    case '4':
        if (abrir)
            glb_retornoDaruma = Daruma_FI_AbreComprovanteNaoFiscalVinculado(forma, valor, QString());
        else if (imprimir)
            glb_retornoDaruma = Daruma_FI_UsaComprovanteNaoFiscalVinculado(texto);
        else if (fechar)
            glb_retornoDaruma = Daruma_FI_FechaComprovanteNaoFiscalVinculado();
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
            EPSON_NaoFiscal_Abrir_CCD(fiscal::formaImpressora(forma), centavosNaoFiscal(valor), 2, QStringLiteral("1"));
        else if (imprimir)
            EPSON_NaoFiscal_Imprimir_LinhaEX(texto);
        else if (fechar)
            EPSON_NaoFiscal_Fechar_CCD(1);
        break;
    default: break;
    }
}

void ImprimirRelatorioGerencial(const QString& texto, const QString& acao)
{
    const bool abrir = acao == QLatin1String("Abrir");
    const bool imprimir = acao == QLatin1String("Imprimir");
    const bool fechar = acao == QLatin1String("Fechar");
    switch (fiscal::modeloECF().toLatin1()) {
    case '1':
        if (imprimir)
            glb_retornoECF = Bematech_FI_RelatorioGerencial(texto);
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
            glb_retornoDaruma = Daruma_FI_AbreRelatorioGerencial();
        else if (imprimir)
            glb_retornoDaruma = Daruma_FI_RelatorioGerencial(texto);
        else if (fechar)
            glb_retornoDaruma = Daruma_FI_FechaRelatorioGerencial();
        if (abrir || imprimir || fechar)
            MensagemRetornoDaruma();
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
}

void SangriaECF(const QString& valor)
{
    switch (fiscal::modeloECF().toLatin1()) {
    case '1': glb_retornoECF = Bematech_FI_Sangria(valor); break;
    case '3': Elgin_Sangria(valor); break;
    case '4': glb_retornoDaruma = Daruma_FI_Sangria(valor); break;
    case '5': ECF_Sangria(valor); break;
    case '6': EPSON_NaoFiscal_Sangria(centavosNaoFiscal(valor), 2); break;
    default: break;
    }
}

void AbrirGavetaECF()
{
    switch (fiscal::modeloGaveta().toLatin1()) {
    case '1':
        glb_retornoECF = Bematech_FI_AcionaGaveta();
        MensagemRetornoBematech();
        VerificaStatusBematech();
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
        glb_retornoDaruma = Daruma_FI_AcionaGaveta();
        MensagemRetornoDaruma();
        break;
    case '5': ECF_AcionaGaveta(); break;
    case '6': EPSON_Impressora_Abrir_Gaveta(); break;
    default: break;
    }
}
