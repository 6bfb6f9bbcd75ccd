#pragma once
// Deleting an expense or withdrawal posting with the rows tied to it (bank movements, employee
// advance, the supply of a transfer), in one transaction. A posting of another operator needs a
// supervisor's release; the audit row names both the operator and the releasing supervisor.

#include <QString>

class Connection;

namespace cash {

enum class ResultadoExclusao { Excluido, NaoEncontrado, PrecisaLiberacao, CaixaEncerrado };

// liberador: the operator who released the deletion (empty when none was asked). Throws DbError
// after rolling back.
ResultadoExclusao excluirLancamento(Connection& conexao, qint64 idInc, const QString& operador,
                                    const QString& liberador);

} // namespace cash
