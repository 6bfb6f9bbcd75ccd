#pragma once
// "Movimento diario de caixa": every entry and exit of the cash, grouped by origin (initial balance,
// cash, cheques, cards, store-credit sales, receipts, expenses, differences, other revenue) with a
// total per group and a grand total. A print engine with no knowledge of the till: its callers add
// the rows group after group and ask for the analytic layout (one line per row) or the synthetic one
// (rows of the same document added together).

#include "platform/db/Currency.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QString>
#include <vector>

struct Matriz {
    QDate Data;
    QDate Vencimento; // printed for the groups "CHEQUE" and "CARTAO"
    QString Documento; // at most 10 characters; "*" for rows of no document
    QString Historico; // at most 40 characters
    Currency Entrada;
    Currency Saida;
    QString Origem;    // the group
    QString Despesa;
};

class T_frmMovimentoDiarioCaixa {
public:
    std::vector<Matriz> Registros;
    std::vector<Matriz> RegistrosSum;
    QString titulorelatorio;
    QString fantasia; // the branch's trade name, line 1 of every page
    QString operador; // glb_operador, line 3 of every page

    void Limpar() { Registros.clear(); }
    void LimparSint() { RegistrosSum.clear(); }
    // Adds a row, cutting Documento to 10 and Historico to 40 characters.
    void adicionar(Matriz m);

    // The layouts, drawn into a text report of 136 columns.
    void Imprimir(report::TextReport& rel);
    void ImprimirSintetico(report::TextReport& rel);

    // Consecutive rows of the same document become one row with the sums and the group of the last of
    // them; the withdrawals ("DESPESA GERAL", which carry no document) are kept one by one after them.
    void SomarPorDocumento();

private:
    void cabecalho(report::TextReport& rel, const QString& titulo);
    // Prints the rows; returns the totals per group.
    std::vector<std::pair<QString, Currency>> imprimirLinhas(report::TextReport& rel, const std::vector<Matriz>& linhas,
                                                             bool comVencimento, Currency& totalGeral);
};
