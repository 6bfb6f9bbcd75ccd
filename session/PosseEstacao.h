#pragma once
// The workstation key (glb_ip) belongs to one running program at a time. The key keeps the workstation's
// work rows (the sale being rung up, its payments, its marks), so two programs sharing it (a second
// program folder on the same machine, the sessions of a terminal server, machines behind one address)
// would mix their sales. The login takes the key's claim ("estacao." + key, db::ReivindicacaoAParte: a
// connection of its own, kept alive) for the working period; a login whose key another live session
// holds is refused, with how to give the workstation its own key. The claim goes with the working period,
// with the program, or with a program that vanished (the server ends its silent session).
//
//   session::PosseEstacao posse(settingsFromGlobals(), glb_ip); // throws EstacaoEmUso when taken

#include "platform/db/Connection.h"

#include <QString>
#include <memory>
#include <stdexcept>

namespace db {
class ReivindicacaoAParte;
}

namespace session {

// Another live session holds the key: what() is the Portuguese message for the operator.
class EstacaoEmUso : public std::runtime_error {
public:
    EstacaoEmUso(const QString& chave, const QString& pasta);
    QString mensagem() const { return QString::fromUtf8(what()); }
};

class PosseEstacao {
public:
    // Takes the key, waiting at most a moment for a holder that is ending. Throws EstacaoEmUso (the
    // program folder named in its message) when another live session keeps it, DbError when the server
    // cannot be reached.
    PosseEstacao(const ConnectionSettings& mesmaBase, const QString& chave);
    ~PosseEstacao();
    PosseEstacao(const PosseEstacao&) = delete;
    PosseEstacao& operator=(const PosseEstacao&) = delete;

    // Gives up the key this program holds, so that a fresh copy started now (the logoff) takes it while
    // this copy is still ending (a no-op when none is held).
    static void liberarDestaCopia();
    // The claim's name of a key.
    static QString nomeDaReivindicacao(const QString& chave);

private:
    std::unique_ptr<db::ReivindicacaoAParte> reivindicacao_;
};

} // namespace session
