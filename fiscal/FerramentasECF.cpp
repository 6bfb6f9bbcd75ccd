#include "fiscal/FerramentasECF.h"

#include "devices/Bematech.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/RetornoECF.h"

#include <QRegularExpression>

namespace fiscal {

namespace {

const QString cabecalhoAliquotas = QStringLiteral("Alíquotas Programadas:\r\r");

// Elgin and Epson answer only through their serial port, which the session may not have opened for
// the model just picked on the screen. It is left open, as the session leaves it.
void abrirPorta(QChar modelo)
{
    Impressora imp;
    imp.modelo = modelo;
    AbrirPortaECF(imp);
}

} // namespace

FerramentasModelo ferramentasDoModelo(QChar modelo)
{
    switch (modelo.unicode()) {
    case '1':
        return {true, true, true, true};
    case '3':
        return {true, true, true, false};
    case '6':
        return {true, false, true, false};
    default:
        return {};
    }
}

bool taxaValida(const QString& taxa)
{
    static const QRegularExpression mascara(QStringLiteral("^\\d\\d,\\d\\d$"));
    return mascara.match(taxa).hasMatch();
}

Retorno ProgramarAliquotaECF(QChar modelo, const QString& taxa, bool iss)
{
    Retorno r;
    const int vinculo = iss ? 1 : 0;
    if (modelo == QLatin1Char('1')) {
        r.retornoECF = Bematech_FI_ProgramaAliquota(taxa, vinculo);
        MensagemRetornoBematech(r, *r.retornoECF);
        const int codigo = *r.retornoECF;
        VerificaStatusBematech(r);
        r.ok = codigo == 1 && !r.itemRecusado;
    } else if (modelo == QLatin1Char('3')) {
        abrirPorta(modelo);
        r.retornoECF = Elgin_ProgramaAliquota(taxa, vinculo);
        r.ok = MensagemErroElgin(r, *r.retornoECF);
        if (r.ok)
            r.aviso(QStringLiteral("Alíquota cadastrada !"), QLatin1Char('I'));
    }
    return r;
}

Retorno ExibirAliquotasECF(QChar modelo)
{
    Retorno r;
    if (modelo == QLatin1Char('1')) {
        QString buffer(79, QLatin1Char(' '));
        r.retornoECF = Bematech_FI_RetornoAliquotas(buffer);
        MensagemRetornoBematech(r, *r.retornoECF);
        r.aviso(cabecalhoAliquotas + buffer, QLatin1Char('I'));
    } else if (modelo == QLatin1Char('3')) {
        abrirPorta(modelo);
        QString buffer(79, QLatin1Char(' '));
        r.retornoECF = Elgin_RetornoAliquotas(buffer);
        r.ok = MensagemErroElgin(r, *r.retornoECF);
        if (r.ok)
            r.aviso(cabecalhoAliquotas + buffer, QLatin1Char('I'));
    } else if (modelo == QLatin1Char('6')) {
        abrirPorta(modelo);
        QString buffer(553, QLatin1Char(' '));
        r.retornoECF = EPSON_Obter_Tabela_Aliquotas(buffer);
        r.aviso(cabecalhoAliquotas + buffer, QLatin1Char('I'));
    }
    return r;
}

Retorno ImprimirConfiguracaoECF(QChar modelo)
{
    Retorno r;
    if (modelo != QLatin1Char('1'))
        return r;
    r.retornoECF = Bematech_FI_ImprimeConfiguracoesImpressora();
    MensagemRetornoBematech(r, *r.retornoECF);
    const int codigo = *r.retornoECF;
    VerificaStatusBematech(r);
    r.ok = codigo == 1;
    return r;
}

} // namespace fiscal
