#pragma once
// The corrections of the items' taxes on the invoice's "Tributos" and "Lotes" pages: ICMS, IPI, PIS and
// COFINS of one item, PIS and COFINS of every item, the batch of one or every item, a tax-rule preset
// written into every item, the situation lists the pages offer, and the tax summary of the invoice.
// One item is taken by its row key `inc` together with the workstation key: copied and imported rows
// repeat their control numbers, so a control number and a code could name several rows. Values are
// bound with their types.

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace notas {

// --- the lists of the pages ---

// The 47 ICMS situations (code, " - " or " – ", description); the first three characters are stored.
const QStringList& situacoesIcms();
// The four IPI situations; the first two characters are stored.
const QStringList& situacoesIpi();
// The PIS/COFINS situations ("01|..."): the exit ones (01 to 09, 49) or the entry ones (50 to 99).
const QStringList& situacoesPisCofins(bool saida);
// The starting text of the PIS and COFINS boxes.
QString situacaoPisCofinsInicial();

// --- one item ---

struct IcmsItem {
    QString cst;  // the chosen entry (its first three characters are stored)
    QString cfop; // the chosen entry (its first five characters are stored)
    Currency icms, icmsst, mvast, reducao, reducaoST;
};
struct IpiItem {
    QString cst; // the chosen entry (its first two characters are stored)
    Currency aliquota, qUnid, vUnid;
};
struct LoteItem {
    QString lote;
    QDate fabricacao, vencimento;
};
enum class Contribuicao { PIS, COFINS };

// Each writes the workstation's item of that row key; false when no such item is left (deleted
// meanwhile), and nothing was changed.
bool alterarIcmsItem(Connection& c, const QString& estacao, qint64 inc, const IcmsItem& v);
bool alterarIpiItem(Connection& c, const QString& estacao, qint64 inc, const IpiItem& v);
bool alterarContribuicaoItem(Connection& c, Contribuicao k, const QString& estacao, qint64 inc, Currency aliquota,
                             const QString& cst);
bool alterarLoteItem(Connection& c, const QString& estacao, qint64 inc, const LoteItem& v);

// --- every item ---

// The rate when given, the situation (first two characters) when given; neither: nothing changes.
void alterarContribuicaoTodos(Connection& c, Contribuicao k, const QString& estacao,
                              const std::optional<Currency>& aliquota, const std::optional<QString>& cst);
void alterarLotesTodos(Connection& c, const QString& estacao, const LoteItem& v);

// --- tax-rule presets (cof rows) ---

// Writes the preset's situations, rates and CFOP into every item of the workstation, whatever CFOP
// they had.
void aplicarPreset(Connection& c, const QString& estacao, const DataSet& preset, int linha = 0);

// --- the summary ---

struct ResumoTributos {
    Currency ttlNFEProd, ttlNFEIPI, ttlNFEICMS, ttlNFEICMSST, ttlNFEPIS, ttlNFECOFINS, ttlBCICMSST, ttlBCICMS;
    Currency ttlNFEDespesas, ttlNFEDesconto, ttlNFE;
};
// Over the item rows with their computed tax columns (TributosItem.h). Under regime "1" (Simples
// Nacional) the taxes stay 0. Freight, insurance and expenses are counted once, and with the discount
// only when the invoice has items.
ResumoTributos calcularResumoTributos(const DataSet& itens, const QString& crt, Currency frete, Currency seguro,
                                      Currency despesas, Currency desconto);

} // namespace notas
