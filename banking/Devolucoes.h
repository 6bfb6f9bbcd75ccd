#pragma once
// Cheques that come back unpaid after a deposit or a pass-on, and the listing of those returned in a
// period. The return is one call of BancoDevolverCheque (schema/banking.sql), one transaction: the
// cheque is claimed by one conditional update (not yet returned, deposited or passed on), so two
// workstations cannot return it twice; every row written carries one new batch key
// (core/Interpolador.h) and every amount is read from the cheque's own row.

#include "banking/Cheques.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

struct Sessao;

namespace banking::devolucoes {

// The refusal of opening the panel "Devolução do cheque :", or empty, with its kind: an empty listing
// "Nenhum cheque selecionado! " ('E'), the current cheque neither passed on nor deposited "Cheque
// ainda não foi depositado, nem repasado !" ('C'), already returned "Cheque já foi devolvido!" ('C'),
// not marked by this workstation "Marque um cheque para devolver! " ('E'). The cheque is read again.
struct Recusa {
    QString texto;
    QChar tipo = QLatin1Char('E');
};
Recusa verificarAbertura(Connection& c, const QString& ip, bool listaVazia, qint64 idAtual);

struct Resultado {
    bool devolvido = false; // false: the cheque was no longer deposited or passed on, nothing written
    Currency valor;         // the cheque's valor (debit and debt)
    Currency valorcheque;   // its valorcheque (pendency and batch row)
    QString interpolador;   // the return's batch key
    QString conta;          // the account debited; empty for a cheque passed on (no bank credit)
};

// The cheque `id` returned unpaid: flagged semfundo "S" (not deposited, not passed on) under a new
// key, the old one kept in interpoladorant; the bank credit of its deposit (found by that old key)
// answered by a debit "Cheque devolvido " + nomecheque; a pendency "Cheque devolvido" and a batch row
// "Devolvido" of its valorcheque; its customer's cheque debt raised by its valor. Throws DbError
// (nothing written).
Resultado devolver(Connection& c, const Sessao& s, qint64 id);

// "Consultar cheques devolvidos": the cheques returned between the dates, narrowed by the customer's
// or holder's CPF when typed and by the branch unless "Todas", by due date; totals of the same rows.
cheques::Listagem devolvidos(Connection& c, const QDate& dataI, const QDate& dataF, const QString& cpf,
                             const QString& filial);

} // namespace banking::devolucoes
