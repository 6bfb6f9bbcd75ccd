#pragma once
// The bordereau of a period: the finished sale documents a shop hands its finance company, their face
// value, the deductions and the net amount; the IOF over the instalments already archived and the
// taxes over the deductions. Every filter value is bound; the ticked classes go into IN (...) as a
// list of codes. All figures are Currency, rounded to four decimals at each addition.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

namespace payables {

// "Doc. Realizados:": the documents marked for the bordereau, those not marked, or all.
enum class DocRealizados { Sim, Nao, Todos };
// The choice from the box's text by its first letter ("Sim", "Não", "Todos").
DocRealizados docRealizados(const QString& texto);

struct FiltroBordero {
    QString filial; // the branch code, or "Todas"
    QDate inicio, fim;
    // The ticked class codes. None and no renegotiation: every class of the branch.
    QStringList classes;
    bool renegociacao = false; // "Apenas renegociação": the class choice is ignored
    DocRealizados realizados = DocRealizados::Todos;
    bool abaterDescontos = false; // the deduction is the period's interest of the branch

    bool comFilial() const { return filial != QLatin1String("Todas"); }
};

// The rates of the branch's parameters, in percent.
struct TaxasBordero {
    Currency iof;  // per day
    Currency iof2; // once
    Currency cofins, pis, irrf;
};

struct ParcelaIof {
    Currency valor; // the instalment less its share of the charges and the class's percentage
    QDate data, vencimento;
};

// The IOF of the instalments: each adds valor x (days x iof + iof2) / 100, days from its date to its
// due date, rounded to four decimals at each addition.
Currency calcularIof(const std::vector<ParcelaIof>& parcelas, Currency iof, Currency iof2);

// Query J: the interest of the classes of the period (the bordereau filter applied, the class choice
// not), of the first branch in code order; zero without documents.
Currency jurosDoPeriodo(Connection& c, const FiltroBordero& f);
// Query D: the documents of the branch and period, with liquido = totalbruto - encargos, by date.
DataSet documentosBordero(Connection& c, const FiltroBordero& f);
// Query I: the archived credit (or renegotiation) instalments of those documents dated in the period.
// A document without an instalment count counts as one instalment.
std::vector<ParcelaIof> parcelasIof(Connection& c, const FiltroBordero& f);

struct Bordero {
    DataSet documentos;
    int quantidade = 0;
    Currency face, deducoes, liquido;
    Currency iof, cofins, pis, irrf;
    Currency totalImpostos() const { return cofins + pis + irrf + iof; }
    // The branch and the finance company, read into the bordereau's own rows.
    QString filialEmpresa, filialCnpj, filialCidade;
    QDate dataContrato;
    QString financeiraEmpresa, financeiraCnpj;
};

// The figures of a bordereau: the documents, the IOF of their instalments and the taxes over the
// deductions (the charges and discounts of the documents, or the period's interest with
// abaterDescontos).
Bordero calcularBordero(Connection& c, const FiltroBordero& f, qint64 financeira, const TaxasBordero& taxas);

// The code at the head of a finance-company item "id fantasia" (0 when none).
qint64 idDaFinanceira(const QString& item);

} // namespace payables
