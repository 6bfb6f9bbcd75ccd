#pragma once
// The customer's credit statement: bringing the open store-credit instalments (crmovclientes) up to
// date with the daily interest, listing and totalling them, and marking them for a receipt at one
// workstation. "Today" for the interest is always the database server's date; the working date of
// the session decides what is overdue in the totals.
//
//   credito::atualizarDebitoCliente(c, 12, jurosDia, "00001");
//   DataSet rows = credito::somar(c, 12, {jurosDia, carencia}, filtro);
//   credito::Totais t = credito::totalizar(rows, s.data, fatura, s.estacao);

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace credito {

// Which instalments the statement lists: all the customer's open ones, only the current branch's,
// or only those of one bank slip.
struct Filtro {
    bool soFilial = false;
    QString filial;
    bool boleto = false;
    QString nrboleto;
    bool filtrado() const { return soFilial || boleto; }
};

// The interest in force: the daily rate in percent (configfinanc.fatjurdia or a lower typed rate)
// and the grace days (fatnrdias): interest runs only on instalments more than that many days past
// due, and then for every day since datacalcjuros.
struct Juros {
    Currency porDia;
    int carencia = 0;
};

// The stored routine of the statement's opening: the customer's debt rewritten from the open rows.
void atualizarDebitoCliente(Connection& c, qint64 codigo, Currency jurosDia, const QString& filial);

// The interest refresh of the customer's overdue instalments (more than the grace days past due):
// days since datacalcjuros, the interest on the open value and the corrected value, from the server's
// date. The statement runs it among its resets; the quick look-up runs it alone.
void atualizarJuros(Connection& c, qint64 codigo, const Juros& juros, const Filtro& filtro = {});

// Brings the customer's open instalments up to date (days, interest, corrected value; negative
// carried interest cleared; the discounts of an unfinished receipt cleared) and returns them by
// due date. Every value is bound.
DataSet somar(Connection& c, qint64 codigo, const Juros& juros, const Filtro& filtro);

// The open instalments as listed, without updating them.
DataSet parcelas(Connection& c, qint64 codigo, const Filtro& filtro);

// The billing of a customer with a billing day (clientes.cobrarnodia above 0): the day and the
// invoice date of the current month.
struct Fatura {
    int dia = 0;
    QDate data;
    bool ativa() const { return dia > 0 && data.isValid(); }
};
// The invoice date of the month of the working date for the billing day (the last day of a short
// month when the day does not exist in it); no invoice for day 0.
Fatura fatura(int cobrarnodia, QDate dataTrabalho);

struct Totais {
    Currency debitos;       // capital still owed
    Currency juros;         // interest due today plus carried interest, never below 0
    Currency atraso;        // capital of the instalments due before the working date
    Currency aQuitar;       // the selected value: the rows this workstation marked
    Currency faturaVencida; // invoice panel: the current invoice (before the interest)
    Currency faturaAVencer; // invoice panel: the next invoice
    Currency atrasoJuros() const { return atraso + juros; }
    Currency corrigido() const { return debitos + juros; }
};

// The totals of the listed rows. The selected value is the sum of valorpago (valorcorrigido, or the part paid
// on account) of the rows marked
// by this workstation (estacao), so another workstation's marks never count here.
Totais totalizar(const DataSet& parcelas, QDate dataTrabalho, const Fatura& fatura, const QString& estacao);

// The customer's debt rewritten from the open rows in one statement, so a sale recorded meanwhile is
// not lost (only when the list is not filtered: the caller decides).
void gravarDebitoCliente(Connection& c, qint64 codigo);

// While a row is marked its vrjuros is the interest paid with it (the interest due plus the carried
// interest); unmarking gives the carried part back.
// Marking one instalment is a claim on the row: it takes the row only while it reads not marked.
// False when no row changed (another workstation holds it, or it is settled).
bool marcarParcela(Connection& c, qint64 inc, const QString& estacao);

// Marks every listed open instalment nobody has marked; returns the rows taken.
qint64 marcarTodas(Connection& c, qint64 codigo, const QString& estacao, const Filtro& filtro);

// Unmarks this workstation's marks on the customer's rows only; returns the rows released.
qint64 desmarcarTodas(Connection& c, qint64 codigo, const QString& estacao);

// The early-payment discount of an instalment not yet due marked alone: |days x rate x value / 100|
// with four decimals; 0 for an instalment due or overdue.
Currency descontoAntecipacao(int diasdecorrido, Currency taxaAntecipacao, Currency valoratual);

} // namespace credito
