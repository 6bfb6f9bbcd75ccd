#pragma once
// Blocks shared by the receipts on a letter page ('02', '06', '07', '09') and on half sheets ('08'):
// the totals, the terms in days, the payment table, the customer's acknowledgement, the financed
// capital, the observation lines, the weights, the delivery receipt and its observation. Each prints at
// the report's current line and moves it on, as the layouts count their rows.

#include "platform/db/Currency.h"
#include "platform/report/TextReport.h"
#include "printing/DadosCupom.h"

#include <QString>
#include <functional>

namespace printing::carta {

// What a layout does before each row of a block: nothing on a letter page; on a half sheet, a new page
// once the body's last row is passed.
using AntesDaLinha = std::function<void(report::TextReport&)>;

// Type sizes of the letter page, whose default is 10 characters per inch.
constexpr unsigned cpi10 = report::Pitch10;
constexpr unsigned cpi12 = report::Pitch12;
constexpr unsigned cpi17 = report::Condensed;

// The body's separator: a run of 77 "-".
QString separador();

// A number through a mask whose last decimals may be optional ('#': "#,##0.###", "##0.00#",
// "######.##"): the optional decimals that are zero are left out, and the point with them when none
// is left. Padded on the left to the mask's length when `preencher`.
QString valorOpcional(const QString& mask, Currency valor, bool preencher = true);

// The receipt's date and time "dd/mm/yy hh:mm" from the program's date-time text.
QString dataHoraCurta(const QString& dataHora);

// A store-credit, cheque or card sale: the customer acknowledges the debt.
bool parcelado(const DadosCupom& d);
// The customer block is printed: store credit, cheques or a loyalty card.
bool temCliente(const DadosCupom& d);

// Item line of '06' and '08': code and product, unit, quantity x price, discount value and percentage,
// total.
void itemCurto(report::TextReport& r, const DadosCupom& d, const ItemCupom& item);

// The services line, its label at `colunaRotulo`.
void servicos(report::TextReport& r, const DadosCupom& d, int colunaRotulo, const AntesDaLinha& antes = {});
// The separator and the two rows of totals ("TOTAL BRUTO  =" at `colunaRotulo`); the line is left on
// the row after the "TROCO" row.
void totais(report::TextReport& r, const DadosCupom& d, int colunaRotulo, const AntesDaLinha& antes = {});
void prazos(report::TextReport& r, const DadosCupom& d, const AntesDaLinha& antes = {});
void tabelaPagamentos(report::TextReport& r, const DadosCupom& d, const AntesDaLinha& antes = {});
// The acknowledgement of the debt and the line to sign ("Ass.:" at `colunaAss`).
void reconhecimento(report::TextReport& r, const DadosCupom& d, int colunaAss, const AntesDaLinha& antes = {});
void capitalFinanciado(report::TextReport& r, const DadosCupom& d, const AntesDaLinha& antes = {});
// The workstation's receipt message centred on 40 in 12 cpi, then a row down.
void observacoes(report::TextReport& r, const DadosCupom& d, const AntesDaLinha& antes = {});
// The gross and net weights; with `quantidade`, the row of the item quantity sum after them.
void pesos(report::TextReport& r, const DadosCupom& d, bool comQuantidade, Currency quantidade, const AntesDaLinha& antes = {});
// The delivery receipt: '02' two rows down under "Endereço de Entrega:", the others on the current row
// under "ENDERECO DE ENTREGA:".
void entrega(report::TextReport& r, const DadosCupom& d, bool tituloCarta, const AntesDaLinha& antes = {});
// The delivery observation in four pieces of 60.
void observacaoEntrega(report::TextReport& r, const DadosCupom& d, const AntesDaLinha& antes = {});

} // namespace printing::carta
