#pragma once
// Renegotiating a customer's marked instalments: the new schedule (value, down payment, number of
// instalments, interval, first due date) written as this workstation's pending lines in caixas, the
// checks of the renegotiation value against the selection, and the confirmation, which in one
// transaction writes the renegotiation document (numbered by the key of its insert), its audit row,
// its lines in the till ledger, closes the instalments this workstation marked (each with the marker
// s<doc>s and its open value kept for a reversal) and creates the new "RN" instalments.
//
//   auto linhas = credito::cronograma({valor, entrada, 3, 30, primeiro}, hoje);
//   credito::gravarCronograma(c, s, cliente, linhas, juros);
//   int doc = credito::confirmarRenegociacao(c, s, dados);

#include "core/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace credito {

struct PlanoRenegociacao {
    Currency valor;   // the renegotiation value
    Currency entrada; // the down payment (first instalment), 0 for none
    int parcelas = 1;
    int intervalo = 30; // days; 30 steps whole months from the first due date
    QDate primeiro;     // first due date
};

struct LinhaRenegociacao {
    Currency valor;
    QDate vencimento;
    QString nrparcela; // "k/n"
};

// The schedule: the instalments to the cent, the rounding remainder on one line so that the lines add
// up to the value; with a down payment it is the first line and the rest is split over the others.
// Due dates: the first due date, then whole months after it (interval 30) or today + k x interval days.
// Empty when the instalment value is not above 0. A down payment needs two instalments or more:
// entradaSemParcelas() tells the caller to refuse it.
std::vector<LinhaRenegociacao> cronograma(const PlanoRenegociacao& p, QDate hoje);
inline bool entradaSemParcelas(const PlanoRenegociacao& p) { return p.entrada > Currency() && p.parcelas < 2; }

// The working values once the renegotiation value R is accepted against the selected value V and the
// interest J of the selection: J lowered by V - R (raised when R is higher), never below 0; the capital
// given up when R is below the capital V - J (released value).
struct AjusteRenegociacao {
    Currency juros;
    Currency descontoCapital;
};
inline bool abaixoDoCapital(Currency selecionado, Currency juros, Currency valor) { return valor < selecionado - juros; }
AjusteRenegociacao ajustar(Currency selecionado, Currency juros, Currency valor);

// Writes the schedule as the workstation's pending lines (its earlier lines deleted first); the first
// line carries the interest kept.
void gravarCronograma(Connection& c, const Sessao& s, qint64 cliente, const QString& nome,
                      const std::vector<LinhaRenegociacao>& linhas, Currency juros);

// The workstation's pending lines by due date.
DataSet linhasCronograma(Connection& c, const QString& estacao);

struct DadosRenegociacao {
    qint64 cliente = 0;
    QString nome;
    Currency valor;          // R
    Currency selecionado;    // V
    Currency juros;          // J as adjusted
    Currency descontoCapital;
    QString cobrador;         // code chosen on the screen
    QString observacao;
    QString operadorLiberacao; // who released a value below capital (empty: none needed)
    // The first marked instalment, whose data the new ones carry.
    QString classe, vendedor, cobradorOrigem, usuario;
    QDate datacompra;
};

// The first instalment this workstation marked for the customer (by due date): its row, or an empty set.
DataSet primeiraMarcada(Connection& c, qint64 cliente, const QString& estacao);

// Confirms the renegotiation over the workstation's pending lines; returns the document number.
// No pending line, or no instalment marked by this workstation (textoRenegociacaoDesmarcada): DbError,
// nothing written.
int confirmarRenegociacao(Connection& c, const Sessao& s, const DadosRenegociacao& d);

// The refusal of a renegotiation that finds none of the instalments this workstation marked (the
// branch's daily closing unmarks every instalment left marked): the operator marks them again.
QString textoRenegociacaoDesmarcada();

} // namespace credito
