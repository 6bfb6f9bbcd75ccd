#pragma once
// The payment lines of a typed invoice: this workstation's work rows in caixas ("DH" cash, "CR" store
// credit instalments, "OU" other instalments). Each button's delete and inserts run in one transaction,
// so a failure leaves the lines as they were.

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

namespace notas {

// The customer the lines are written for.
struct Pagador {
    QString codigo, nome;
};

// The workstation's lines, by due date.
DataSet pagamentos(Connection& c, const QString& estacao);

// The cash line: every line of the workstation is deleted first, then (for a cash amount other than 0)
// one "DH" line of the cash amount cut to the invoice's net total. Returns the amount written.
Currency lancarAVista(Connection& c, const QString& estacao, const QString& operador, Currency dinheiro,
                      Currency liquido, const Pagador& pagador);

// The instalments of one code ("CR" or "OU"): the code's lines are deleted, then n lines of the amount
// split to the cent; the first line takes the remainder, so the lines add up to the amount. Line k is
// due k−1 months after `hoje` and numbered "k/n". A count below 1 is taken as 1.
void lancarParcelas(Connection& c, const QString& estacao, const QString& operador, const QString& tipo,
                    Currency valor, int parcelas, const Pagador& pagador, const QDate& hoje);

// Deletes every line of the workstation.
void zerarPagamentos(Connection& c, const QString& estacao);

} // namespace notas
