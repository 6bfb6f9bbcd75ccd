#pragma once
// "Movimento diario de caixa": every entry and exit of the cash, grouped by origin (initial balance,
// cash, cheques, cards, store-credit sales, receipts, expenses, differences, other revenue) with a
// total per group and a grand total. The rows with no knowledge of the till: its callers add the rows
// group after group; the screens' printout draws the analytic layout (one
// line per row) or the synthetic one (rows of the same document added together).

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

struct Matriz {
    QDate Data;
    QDate Vencimento;  // printed for the groups "CHEQUE" and "CARTAO"
    QString Documento; // at most 10 characters; "*" for rows of no document
    QString Historico; // at most 40 characters
    Currency Entrada;
    Currency Saida;
    QString Origem; // the group
    QString Despesa;
};

class T_frmMovimentoDiarioCaixa {
public:
    std::vector<Matriz> Registros;
    std::vector<Matriz> RegistrosSum;
    QString titulorelatorio;
    QString fantasia; // the branch's trade name, line 1 of every page
    QString operador; // the logged-in operator, line 3 of every page

    void Limpar() { Registros.clear(); }
    void LimparSint() { RegistrosSum.clear(); }
    // Adds a row, cutting Documento to 10 and Historico to 40 characters.
    void adicionar(Matriz m);

    // Consecutive rows of the same document become one row with the sums and the group of the last of
    // them; the withdrawals ("DESPESA GERAL", which carry no document) are kept one by one after them.
    void SomarPorDocumento();
};
