#include "pos/CupomConsumidor.h"

#include "core/Globals.h"
#include "core/ValidaCPFCNPJ.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/FiscalGlobals.h"
#include "pos/VendaAtual.h"

namespace pos {

DocumentoConsumidor conferirDocumento(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return DocumentoConsumidor::Vazio;
    if (t.size() != 11 && t.size() != 14)
        return DocumentoConsumidor::TamanhoErrado;
    bool digitos = true;
    for (QChar ch : t)
        digitos = digitos && ch.isDigit();
    if (t.size() == 11)
        return digitos && ValidaCPF(t) ? DocumentoConsumidor::Valido : DocumentoConsumidor::CpfErrado;
    return digitos && ValidaCNPJ(t) ? DocumentoConsumidor::Valido : DocumentoConsumidor::CnpjErrado;
}

bool abrirCupomComDocumento(const QString& documento, QString* mensagemErro)
{
    if (fiscal::modeloECF() != QLatin1Char('1'))
        return true;
    Connection& c = conexaoVendas();
    if (estadoCupom(c, glb_ip).aberto)
        return true;
    if (!AbrirCupomFiscal(documento, QString(), QString())) {
        if (mensagemErro)
            *mensagemErro = QStringLiteral("Impressora sem comunicação !");
        return false;
    }
    marcarCupomAberto(c, glb_ip);
    return true;
}

} // namespace pos
