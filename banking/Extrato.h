#pragma once
// The statement of one bank account over a period, summed from movcontasbanco (the account matched by
// its number and its bank, with the movements that name its number and no bank, whoever wrote them), and the deletion of a movement of the working day with every
// row its posting wrote, found by the posting's batch key, in one transaction (the procedure
// BancoExcluirMovimento of schema/banking.sql).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

struct Sessao;

namespace banking::extrato {

struct Extrato {
    Currency saldoAnterior;     // every movement before the start
    Currency creditos, debitos; // of the period
    Currency saldoFinal;        // every movement up to the end
    Currency limite;
    Currency saldoReal; // final balance plus limit
    DataSet movimentos; // the period's movements by date
};

// CalculaExtrato: the account of number `conta` at bank `codigobanco` (0: every movement of the number).
// Throws DbError.
Extrato calcular(Connection& c, const QString& conta, const QDate& inicio, const QDate& fim, const Currency& limite,
                 int codigobanco = 0);

enum class Recusa { Nenhuma, SemMovimento, OutroDia, ContaPaga, NaoExiste };
// The message of a refusal: "Nenhum lancamento encontrado !!! ", "Não é possível excluir com data
// diferente do dia !", "Não é possível excluir contas pagas. Estorne em Contas a pagar!".
QString mensagem(Recusa r);
// The checks made before asking: a movement selected, dated the working day.
Recusa verificar(const DataSet& movimentos, int linha, const QDate& dataTrabalho);

// Deletes the movement (by its inc) and reverses the rows of its batch key: card receivables and
// cheques open again (a returned cheque's debit puts the cheque back to its deposit and takes its
// value off the customer's cheque debt again), the batches,
// pendencies, expenses and revenues of the key deleted, its bills open again. A movement without a key
// is deleted alone. Refuses (nothing written) a payables movement ("CP") or one of another day, or one
// already gone. Throws DbError (nothing written).
Recusa excluir(Connection& c, const Sessao& s, qint64 inc);

} // namespace banking::extrato
