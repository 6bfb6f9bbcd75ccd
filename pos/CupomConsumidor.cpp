#include "pos/CupomConsumidor.h"

#include "core/ValidaCPFCNPJ.h"
#include "fiscal/CupomFiscal.h"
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

bool abrirCupomComDocumento(const QString& estacao, QChar modeloEcf, const QString& documento,
                            QString* mensagemErro)
{
    if (modeloEcf != QLatin1Char('1'))
        return true;
    Connection& c = conexaoVendas();
    if (estadoCupom(c, estacao).aberto)
        return true;
    if (!AbrirCupomFiscal(documento, QString(), QString())) {
        if (mensagemErro)
            *mensagemErro = QStringLiteral("Impressora sem comunicação !");
        return false;
    }
    marcarCupomAberto(c, estacao);
    return true;
}

} // namespace pos
