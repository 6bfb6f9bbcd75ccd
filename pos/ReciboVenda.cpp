/*
 * Holds the one installed receipt printer in a function-local static, created on first use, and
 * hands it each print request; with none installed, requests do nothing.
 */
#include "pos/ReciboVenda.h"

namespace pos {

namespace {
ImpressoraRecibo& impressoraRecibo()
{
    static ImpressoraRecibo impressora;
    return impressora;
}
} // namespace

void instalarImpressoraRecibo(ImpressoraRecibo impressora)
{
    impressoraRecibo() = std::move(impressora);
}

void ImprimirCupomVenda(const QString& modeloCupom, int documento, Currency valorPago)
{
    if (impressoraRecibo())
        impressoraRecibo()(modeloCupom, documento, valorPago);
}

} // namespace pos
