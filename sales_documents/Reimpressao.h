#pragma once
// The reprint of a recorded sale: its items and payment lines copied back into this workstation's work
// rows (vendas, caixas, keyed by the workstation in the copy itself), where the receipt and the
// payment screen's printers read them, and removed again whatever way the reprint ends. Another
// workstation's work rows are never touched. The receipt road (a receipt of instalments) takes the
// right outreimprecibo only for a receipt of another day.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

namespace documentos {

// The refusals common to every paper: an empty list, a reversed document.
QString recusaReimpressao(const DataSet& docs, int linha);
// A receipt of instalments ("Recebimento..."): the receipt road.
bool ehRecebimento(const QString& dpfinanceiro);
// A receipt of another day than the working date needs the right outreimprecibo (or a release).
bool reciboPedeDireito(const QDate& dataRecibo, const QDate& dataTrabalho);

struct SomasPagamento {
    Currency dinheiro, cheque, cartao, crediario, devolucao; // DH, CH, CA, CR + RN, DV
    int itens = 0;
    int pagamentos = 0;
};
// Copies the document's items (the day's valid ones from venda, every archived one from vendaarquivo)
// and payment lines (caixa when it holds any, else caixaarquivo; caixaarquivo_arq always) into the
// workstation's work rows, after emptying the workstation's own; one transaction.
SomasPagamento reconstruirLinhas(Connection& c, const QString& estacao, int documento);
// Empties the workstation's work rows (items and payment lines).
void apagarLinhas(Connection& c, const QString& estacao);

} // namespace documentos
