#pragma once
// The taxes of an invoice computed item by item from the workstation's work rows: the working state
// the issue accumulates (ICMS, ICMS-ST, IPI, PIS and COFINS), the ICMS of one item, the PIS and COFINS
// of one item with the CFOP rule that makes it exempt, the Simples Nacional rewrite of a queued NF-e's
// situation codes, and the apportionment of the invoice's discount, freight, insurance and expenses
// over its items. Amounts are Currency (four decimals); rates are percentages.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>

namespace notas {

// The 1-based position of the first element equal to s without regard to case; -1 when none is.
int StrIndex(const QString& s, const QStringList& lista);

// One work item as the tax computations read it (a row of vendas).
struct ItemImposto {
    Currency icms; // whole-number rate
    Currency icmsst;
    QString tributacao;
    Currency total, ratdesc, ratfrete, ratseguro, ratdespesas;
    Currency percentualRedBaseCalcICMS, percentualRedBaseCalcICMSST, mvast;
    Currency aliquotaIPI, pis, cofins;

    static ItemImposto daLinha(const DataSet& itens, int linha);
};

// The working state of one issue.
struct EstadoImpostos {
    Currency aliquotaICMS, aliquotaICMSST, aliquotaICMSpadrao;
    Currency subtotalNF, totalBCICMS, TotalICMS, bcICMS;
    Currency totalBCICMSST, totalICMSST, bcICMSST, totalICMSDevido;
    Currency vbcIPI, pIPI, vIPI, qUnidIPI, vUnidIPI;
    QString cstPIS, cstCOFINS, cstIPI;
    Currency vbcPIS, pPIS, vPIS, vbcCOFINS, pCOFINS, vCOFINS;
    Currency totalPIS, totalCOFINS;
    bool SimplesComST = false;

    // Clears the ICMS accumulators before a pass (or before each item of the queue rows).
    void limparIcms();
};

// The ICMS of an item. `descontoNaBase`: the branch's BCICMSProduto is "N" (the item's discount
// lowers the base); `crt` the invoice's tax regime (its first character).
void CstIcmsItem(EstadoImpostos& e, const ItemImposto& item, bool descontoNaBase, const QString& crt);

// The sale CFOPs on which PIS and COFINS are due.
const QStringList& cfopsTributadosPisCofins();
// PIS and COFINS of an item; the caller sets vbcPIS, vbcCOFINS, cstPIS and cstCOFINS first.
void CstPisCofinsIsento(EstadoImpostos& e, const ItemImposto& item, const QString& cfop);

// The Simples Nacional codes of one queued NF-e (the procedure AjustaCsosnNFe): every ICMS row of it
// gets a CSOSN (0, 20, 40, 41 → 102; 10, 30, 70 → 202; 50, 51 → 400; 60 → 500; any other situation of the
// normal regime → 900; a CSOSN stays), limited to the branch, series (normalised to its integer) and number.
void AjustaCsosnNFe(Connection& c, const QString& serie, const QString& numero, const QString& filial);

// The invoice's amounts to apportion over the workstation's items.
struct Rateio {
    Currency bruto, desconto, frete, seguro, despesas;
};
// Writes each item's shares (ratdesc, ratfrete, ratseguro, ratdespesas) so that each kind adds up to
// its amount: shares cut to cents by the item's weight in the gross total, the remainder (positive
// or negative) on the last item. A gross total of 0 writes no shares.
void RatearValores(Connection& c, const QString& estacao, const Rateio& r);

} // namespace notas
