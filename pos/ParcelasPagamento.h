#pragma once
// Cheques and store-credit instalments of the payment screen: the split of an amount into rows (values,
// due dates, numbers) and the workstation's work rows of caixas ("CH", "CR"), written by these
// functions alone. The rows always add up to the amount to the cent: the division's rest goes on the
// first row; a sub-cent gap between the amount due and every payment goes on the last row.
//
//   pos::PlanoParcelas p{.regra = pos::RegraVencimento::Cheque, .valor = 300_00, .parcelas = 3, ...};
//   pos::gravarParcelas(c, sessao, linha, pos::dividirParcelas(p));

#include "core/Sessao.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace pos {

// How the due dates run. Cheques: cheque k is due k-1 months after the first due date; with an interval
// other than 30 or running days, the working date plus k times the interval (fixed instalments: every
// cheque on the working date plus one interval). Store credit: k-1 months after the first due date; with
// an interval other than 30 or running days, the first due date plus (k-1) times the interval.
enum class RegraVencimento { Cheque, Crediario };

struct PlanoParcelas {
    RegraVencimento regra = RegraVencimento::Crediario;
    Currency valor;            // the amount of this kind
    int parcelas = 1;          // how many rows
    QDate primeiroVencimento;  // first due date
    QDate dataTrabalho;        // the working date
    int intervalo = 30;        // days between rows
    bool diasCorridos = false; // configfinanc.diascorridosvencimentos "S"
    bool travarparcelas = false; // a front end fixed the plan
    Currency devido;           // the sale's amount due
    Currency outrosPagamentos; // every other kind paid so far
    qint64 primeiroCheque = 0; // number of the first cheque (numbers run on by one)
};

struct ParcelaPagamento {
    Currency valor;
    QDate vencimento;
    QString nrparcela; // "2/3"
    qint64 cheque = 0; // the cheque number (cheque rows)
};

// Due date of row k (1-based). Months fall on the month's last day when the day does not exist.
QDate vencimentoParcela(const PlanoParcelas& p, int k);

// The rows of the plan: the amount divided to the cent, the rest on the first row; when the amount
// closes the sale within a cent, the last row takes the gap so that every payment adds up to the amount
// due. A count below 1 counts as 1.
std::vector<ParcelaPagamento> dividirParcelas(const PlanoParcelas& p);

// What the rows are written with besides their values.
struct LinhaParcelas {
    QString tipo = QStringLiteral("CR"); // "CR" store credit, "CH" cheques
    QString nome;                        // customer's registered name
    qint64 codigoCliente = 0;
    QString parcelasTexto;               // the count as typed, after the "/" of nrparcela
    bool comEncargos = false;            // the first row carries the sale's charges and discount
    Currency encargos, desconto;
    bool entrada = false;                // the first row is a down payment ("Entrada")
    bool manter = false;                 // keep the kind's earlier rows (fixed instalments)
    // Cheque data ("CH" rows).
    QString banco, agencia, nomeCheque, cpfCnpj;
};

// Writes the rows in one transaction: the workstation's earlier rows of the kind go unless `manter`.
// Other workstations' rows are never touched.
void gravarParcelas(Connection& c, const Sessao& s, const LinhaParcelas& l, const std::vector<ParcelaPagamento>& p);

// Sum of the workstation's rows of a kind.
Currency somaLinhas(Connection& c, const QString& estacao, const QString& tipo);

} // namespace pos
