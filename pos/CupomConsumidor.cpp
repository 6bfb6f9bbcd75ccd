/*
 * Classifies the typed consumer document and opens the fiscal coupon with it. The two steps are
 * independent: the opening passes on the text it is given without checking it, so a caller runs
 * the check first.
 */
#include "pos/CupomConsumidor.h"

#include "core/ValidaCPFCNPJ.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "pos/VendaAtual.h"

namespace pos {

DocumentoConsumidor conferirDocumento(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return DocumentoConsumidor::Vazio;
    // Punctuation counts towards the length: 000.000.000-00 has 14 characters, takes the CNPJ
    // branch and fails there on its digits.
    if (t.size() != 11 && t.size() != 14)
        return DocumentoConsumidor::TamanhoErrado;
    bool digitos = true;
    for (QChar ch : t)
        digitos = digitos && ch.isDigit();
    if (t.size() == 11)
        return digitos && ValidaCPF(t) ? DocumentoConsumidor::Valido : DocumentoConsumidor::CpfErrado;
    return digitos && ValidaCNPJ(t) ? DocumentoConsumidor::Valido : DocumentoConsumidor::CnpjErrado;
}

bool abrirCupomComDocumento(const QString& estacao, const fiscal::Impressora& imp, const QString& documento,
                            QString* mensagemErro)
{
    if (imp.modelo != QLatin1Char('1'))
        return true;
    Connection& c = conexaoVendas();
    if (estadoCupom(c, estacao).aberto)
        return true;
    if (!fiscal::mostrar(AbrirCupomFiscal(imp, documento, QString(), QString())).ok) {
        if (mensagemErro)
            *mensagemErro = QStringLiteral("Impressora sem comunicação !");
        return false;
    }
    // Marked only after the printer accepted; marking earlier would make the next call return at
    // the aberto test with no coupon opened.
    marcarCupomAberto(c, estacao);
    return true;
}

} // namespace pos
