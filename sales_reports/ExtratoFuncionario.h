#pragma once
// The employee's account statement without its window: the balance before a period, the period's
// credits and debits, the balance at its end and that balance plus the salary, the movements of the
// period; the marks of the advances selected for a settlement; the settlement itself. The account
// reads the movements of every branch.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace funcionarios {

struct Extrato {
    Currency saldoAnterior; // credits minus debits before the period
    Currency creditos, debitos; // of the period
    Currency debito;            // balance at the end of the period
    Currency saldo;             // that balance plus the salary
    DataSet movimentos;         // the period's rows by date
};

Extrato calcularExtrato(Connection& c, qint64 funcionario, Currency salario, const QDate& inicio, const QDate& fim);

// The opening of the statement clears the marks of the employee's open rows.
void limparMarcas(Connection& c, qint64 funcionario);
// Writes the mark of one movement, for the grid.
void gravarMarca(Connection& c, qint64 movimento, bool marcado);

struct Abatimento {
    QString filial, operador;
    qint64 funcionario = 0;
    QString nome;
    QString horaEstacao;         // the workstation's time "hh:mm:ss": the credit's interpolador
    std::vector<qint64> vales;   // the advances this window selected (movfuncionarios.inc)
};

// Message of a settlement refused because an advance was settled or removed meanwhile.
QString ValeJaQuitado();

// Settles exactly the selected advances, each still open, and inserts one credit "Abatimento de
// vales" of the sum of their debits, in one transaction. Returns the credit. Throws DbError
// (ValeJaQuitado when an advance was no longer open); nothing is written then.
Currency abater(Connection& c, const Abatimento& a);

} // namespace funcionarios
