#pragma once
// Claims: work that two workstations must never do at once (a branch's day closing against its till
// openings, the schema update, an import of a bank return or of an invoice) takes the claim of its
// name, a row of the table reivindicacoes that the work updates inside its own transaction. The row
// lock orders the parties: the second one waits for the first one's transaction to end. The claim ends
// with the transaction, whoever ends it: a commit, a rollback, or the server ending the session of a
// workstation that vanished holding it (after the configured time without a word from it). Every
// server of a cluster sees the same row, so the claim holds there as well: a write to one row, never a
// lock of one server's memory; on a cluster node the row is replicated as soon as it is written, so
// the other nodes' parties wait for it as on one server.
//
//   Transaction t(c);
//   db::reivindicar(c, QStringLiteral("dia.") + filial, QStringLiteral("A filial ... Tente novamente !"));
//   ... the guarded work ...
//   t.commit();

#include "platform/db/Connection.h"

#include <QString>
#include <memory>

namespace db {

struct PrazosReivindicacao {
    int espera = 120;  // seconds a party waits for a claim held by another
    int abandono = 60; // seconds without a word after which the server ends a holder's session
};
// The program's bounds (start-up sets them from its settings; tests shorten them).
PrazosReivindicacao prazosReivindicacao();
void definirPrazosReivindicacao(const PrazosReivindicacao& p);

// The claims table, created when missing (a statement that ends any open transaction: run it before).
void criarTabelaReivindicacoes(Connection& c);

// Takes the claim `nome` in the transaction open on c, waiting up to `espera` seconds (0: the program's
// bound) for another holder's transaction to end. Throws DbError(1205, recusa) when it is not had by
// then; the caller's transaction is then the caller's to roll back. While the transaction lasts the
// session's idle_write_transaction_timeout is the program's bound of silence; the server's own once
// it ends. Take it before the transaction's first plain read (a locking read, FOR UPDATE, may come
// before): at repeatable read that read fixes the snapshot every later plain read sees, and a snapshot
// older than the claim misses what the previous holder committed (on a cluster, the rows a transaction
// on another node wrote just before under the same claim).
void reivindicar(Connection& c, const QString& nome, const QString& recusa, int espera = 0);

// A claim held across work that cannot run in one transaction (statements that end transactions, such
// as the schema's): its own connection (the settings of the database the work runs in) holds the claim
// in a transaction of its own until the object goes, kept alive meanwhile, so that the server ends it
// only when this workstation vanishes. Throws as reivindicar does.
class ReivindicacaoAParte {
public:
    ReivindicacaoAParte(const ConnectionSettings& mesmaBase, const QString& nome, const QString& recusa,
                        int espera = 0);
    ~ReivindicacaoAParte();
    ReivindicacaoAParte(const ReivindicacaoAParte&) = delete;
    ReivindicacaoAParte& operator=(const ReivindicacaoAParte&) = delete;

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

} // namespace db
