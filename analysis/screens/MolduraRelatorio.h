#pragma once
// The analysis reports print through the shared text frame (`platform/report/MolduraTexto.h`) filled
// from the session (`core/screens/MolduraSessao.h`); these are its names as the analysis screens use
// them.
//
//   gerencial::Moldura m = gerencial::molduraDaSessao(titulo, filialEscolhida);
//   report::TextReport r = gerencial::novoRelatorio(m, gerencial::Variante::RodapeNoInicio);
//   r.open(); ... r.print(...); if (gerencial::quebrarPagina(r)) ...; r.close();
//   gerencial::mostrarRelatorio(r, this);

#include "core/screens/ImpressaoEstacao.h"
#include "core/screens/MolduraSessao.h"

namespace gerencial {

using report::imprimirCabecalho;
using report::imprimirRodape;
using report::Moldura;
using report::novoRelatorio;
using report::quebrarPagina;
using Variante = report::VarianteMoldura;

using ::molduraDaSessao;

// The print road of this workstation: only "N" bypasses the print manager.
inline report::PrintOptions opcoesImpressao()
{
    return opcoesImpressaoDaEstacao();
}

inline void mostrarRelatorio(const report::TextReport& r, QWidget* parent)
{
    mostrarRelatorioDaEstacao(r, parent);
}

} // namespace gerencial
