#pragma once
// The yearly archiving of the closed registers' lines: the lines of caixaarquivo dated before the
// server's current year move to caixaarquivo_arq, where the period reports keep reading them
// (they read both tables together). The move is the database procedure arquivomorto, all or nothing.

#include <QString>

class Connection;
struct Sessao;

namespace cash {

// Writes the audit row of the archiving (table "caixa", action "Arquivo morto") and then moves the
// lines. The audit row is written on its own, before the move, and stays when the move fails.
// Throws DbError when either fails.
void arquivarAnosAnteriores(Connection& conexao, const Sessao& sessao);

} // namespace cash
