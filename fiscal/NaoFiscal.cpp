/*
 * Sends each untaxed document and drawer request to the command set of the workstation's printer
 * model and returns the outcome as a Retorno. The commands fill a Retorno handed to them, except
 * for the complete report, which returns its own. Opening the drawer goes by modeloGaveta, while
 * the other operations go by modelo, so the drawer may belong to another model than the printer.
 */
#include "fiscal/NaoFiscal.h"

#include "fiscal/CupomFiscal.h"
#include "fiscal/ModeloECF.h"

using fiscal::Impressora;
using fiscal::Retorno;

Retorno ImprimirComprovanteVinculado(const Impressora& imp, const QString& acao, const QString& forma, Currency quantia,
                                     const QString& texto)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).comprovanteVinculado(r, imp, fiscal::acaoDocumento(acao), forma, quantia, texto);
    return r;
}

Retorno ImprimirRelatorioGerencial(const Impressora& imp, const QString& texto, const QString& acao)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).relatorioGerencial(r, fiscal::acaoDocumento(acao), texto);
    return r;
}

Retorno RelatorioGerencialECF(const Impressora& imp, const QStringList& textos)
{
    return fiscal::comandosECF(imp.modelo).relatorioGerencialCompleto(textos);
}

Retorno SangriaECF(const Impressora& imp, Currency quantia)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).sangria(r, quantia);
    // A withdrawal the printer did not take is told: the till has it, the printer's totals do not.
    if (!r.ok)
        r.aviso(QStringLiteral("A impressora fiscal não registrou a sangria de R$ ") +
                quantia.format(u"##0.00", QLatin1Char(',')) +
                QStringLiteral(".\rA sangria foi lançada no caixa; confira a impressora (ligada, com papel, sem "
                               "documento aberto)."));
    return r;
}

Retorno AbrirGavetaECF(const Impressora& imp)
{
    Retorno r;
    fiscal::comandosGaveta(imp.modeloGaveta).abrirGaveta(r);
    return r;
}

namespace fiscal {

EstadoGaveta VerificarGavetaECF(const Impressora& imp)
{
    EstadoGaveta e;
    if (imp.modelo != QLatin1Char('1'))
        return e;
    // Set before the status read, so a silent printer comes back with lida true and respondeu
    // false, unlike a model that does not report its drawer.
    e.lida = true;
    if (!statusBematechPermite(e.retorno)) {
        e.respondeu = false;
        return e;
    }
    // Only 0 means open. Starting at 1 makes the drawer count as closed if the command leaves the
    // value as it was.
    int estado = 1;
    modeloECF(imp.modelo).comandos->estadoGaveta(e.retorno, estado);
    e.aberta = estado == 0;
    return e;
}

} // namespace fiscal
