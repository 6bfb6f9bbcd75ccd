#pragma once
// The figures of a goods-receipt header: the invoice total, the header shares that reach the items'
// costs, the tax validation of the header against its items, the ICMS bases by CST and the SQL
// recomputation of the items' computed costs and sale prices.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "purchasing/Entrada.h"

namespace entrada {

// Products - discount + IPI + ICMS ST + expenses, plus freight when the freight type is "1".
// The insurance is not part of it.
Currency CalcularTotalNota(const Cabecalho& h);

// The shares of the products total (the ST share of the ICMS base), percent; 0 where the divisor is 0;
// freight 0 when the freight type is "1".
struct Percentuais {
    Currency PercFrete, PercDespesas, percSeguro, PercSubst, percDesconto;
};
Percentuais calcularPercentuais(const Cabecalho& h);

// One pair of the validation panel.
struct Conferencia {
    Currency cabecalho, itens;
    bool ok() const { return cabecalho == itens; }
};
struct ValidacaoTributaria {
    Conferencia ipi, icms, bcIcms, icmsSt, bcIcmsSt;
    bool ValidarIpi() const { return ipi.ok(); }
    bool ValidarIcms() const { return icms.ok() && bcIcms.ok(); }
    bool ValidarIcmsST() const { return icmsSt.ok() && bcIcmsSt.ok(); }
    bool ok() const { return ValidarIpi() && ValidarIcms() && ValidarIcmsST(); }
};
// The header's figures against the sums of the items (ST only over the listed CSTs).
ValidacaoTributaria ValidacaoTributariaEntrada(Connection& c, const Cabecalho& h);
// Marks the entry validated (sefvalidado "S").
void marcarValidado(Connection& c, qint64 numero);

// Sum of the ICMS bases per CST of the entry (tributacao, SUMBC).
DataSet basesPorCst(Connection& c, qint64 numero);

// Recomputes custocalculado and precovenda of the entry's items from their stored columns and the
// shares (see Recalculo): every item of the entry, or only the item `inc` when it is above 0. Joins the
// caller's transaction or opens its own.
void RecalcularCustos(Connection& c, const Cabecalho& h, const Percentuais& p, const Recalculo& r, qint64 inc = 0);

} // namespace entrada
