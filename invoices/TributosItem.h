#pragma once
// The NF-e tax values of one sale item row, as the invoice's tax pages show them: ICMS base and value,
// IPI, PIS, COFINS, ICMS-ST base and value, computed from the row's own stored columns and never
// written back. Each value is rounded to four decimals, halves to even, before a later step reads it;
// a value the rules leave out stays empty (not 0). These are the figures the operator sees while
// correcting the items; the issue computes its own (ImpostosNota.h), on purpose by other rules
// (discount in the ICMS base, IPI base, share of the discount), and the two are kept apart.

#include "platform/db/DataSet.h"

#include <QString>
#include <optional>

namespace notas {

// The stored columns of an item row read by the computation (an empty value counts as 0).
struct LinhaTributavel {
    Currency total, ratdesc, ratfrete, ratseguro, ratdespesas;
    Currency icms; // whole-number rate
    QString tributacao;
    Currency percentualRedBaseCalcICMS, aliquotaIPI, qUnidIPI, vUnidIPI, pis, cofins;
    Currency mvast, percentualRedBaseCalcICMSST, icmsst;

    static LinhaTributavel daLinha(const DataSet& itens, int linha);
};

struct TributosCalculados {
    std::optional<Currency> vBCICMS, vICMS, vIPI, vPIS, vCOFINS, vBCICMSST, vICMSST;
};

// The seven values of one row.
TributosCalculados calcularTributosItem(const LinhaTributavel& l);

// The names of the seven computed columns, in the order above.
const QStringList& camposTributosCalculados();

// The item rows with the seven computed columns added (currency, empty where the rules leave them out).
DataSet comTributosCalculados(const DataSet& itens);

} // namespace notas
