#pragma once
// The discount of post-dated cheques turned into money before their due date: a monthly rate over the
// days still to run, stored in the cheque rows (datatroca, taxadesconto, valordesconto). The register
// shows the total of its marked cheques; the pass-on posts it as an expense (banking/Repasses.h).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace banking::descontos {

// What the form shows before confirming, for one cheque: the whole days between the discount date and
// the due date counted without sign, the discount (value x (rate / 30 x days) / 100, rounded to cents
// as the column rounds) and the net value.
struct Previa {
    qint64 dias = 0;
    Currency desconto;
    Currency liquido;
};
Previa previa(const Currency& valor, const Currency& taxa, const QDate& dataDesconto, const QDate& vencimento);

// The refusal of opening the discount, or empty, with its kind. "Apenas o cheque selecionado"
// (apenasAtual) first asks the current cheque to be marked by this workstation ("Cheque não está
// marcado !", kind 'I'); then, for both modes (kind 'E'): an empty listing "Nenhum cheque
// selecionado! ", a marked cheque deposited "Existe Cheque(s) já depositado(s)! ", none marked "Marque
// um cheque! ", a marked cheque passed on "Marcado cheque(s) já repassado(s)! ".
struct Recusa {
    QString texto;
    QChar tipo = QLatin1Char('E');
};
Recusa verificarAbertura(Connection& c, const QString& ip, bool listaVazia, bool apenasAtual, qint64 idAtual);

// Writes the discount in one statement: the date, the rate (bound as a decimal) and the discount of
// each cheque, rate / 30 x (its due date - the discount date, in days, with sign) x valorcheque / 100,
// rounded to cents by the column. todos: every cheque this workstation marked; otherwise the cheque
// `id` alone, and only while it is not yet due by the server's date.
// Answers the register's discount total of the marked cheques afresh (0 when the sum is below 0).
Currency descontar(Connection& c, const QString& ip, bool todos, qint64 id, const Currency& taxa,
                   const QDate& dataDesconto);

// The register's "Vr.Descontos R$:": the sum of valordesconto of this workstation's marked cheques,
// 0 when it is below 0.
Currency totalMarcado(Connection& c, const QString& ip);

} // namespace banking::descontos
