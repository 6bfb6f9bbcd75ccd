#pragma once
// A relay on a loopback port between clients and a MariaDB server's TCP port, for tests of a lost
// reply. Every connection made to porta() is passed through to the server packet by packet. Armed with
// perderRespostaDoProximoCommit(), it forwards the next COMMIT a client sends, reads the server's reply
// and, instead of passing it on, closes that client's connection: the transaction is committed on the
// server while the client sees "Lost connection" (2013) and cannot know the outcome.

#include "platform/db/Connection.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testkit {

class ProxyMariaDB {
public:
    // Listens on 127.0.0.1 at a port the system chooses; forwards to host:porta.
    ProxyMariaDB(const QString& hostDestino, unsigned portaDestino);
    ~ProxyMariaDB();
    ProxyMariaDB(const ProxyMariaDB&) = delete;
    ProxyMariaDB& operator=(const ProxyMariaDB&) = delete;

    unsigned porta() const { return porta_; }
    // The given settings (user, password, database) reaching the server through the relay: host
    // 127.0.0.1, this port, no socket.
    ConnectionSettings atraves(ConnectionSettings s) const;

    // The reply to the next COMMIT of any client is read from the server and dropped; that client's
    // connection is closed. One COMMIT only: the next ones go through.
    void perderRespostaDoProximoCommit();
    // The next COMMIT of any client is answered with the server error `codigo` and its text (SQLSTATE
    // 40001), the connection left open. With `gravada` the COMMIT reaches the server and the work is
    // kept though the client is told it failed; without it the server gets a ROLLBACK in its place and
    // nothing is kept, as when a cluster's certification refuses a transaction at its COMMIT.
    void recusarProximoCommit(unsigned codigo, const QByteArray& texto, bool gravada);
    // Number of COMMITs answered with an error so far.
    int commitsRecusados() const { return recusados_.load(); }
    // Number of COMMIT replies dropped so far.
    int respostasPerdidas() const { return perdidas_.load(); }
    // Number of client connections accepted so far.
    int conexoesAceitas() const { return aceitas_.load(); }

private:
    struct Ligacao;
    void aceitar();
    void clienteParaServidor(Ligacao& l);
    void servidorParaCliente(Ligacao& l);

    QByteArray hostDestino_;
    unsigned portaDestino_;
    int escuta_ = -1;
    unsigned porta_ = 0;
    std::atomic<bool> parando_{false};
    std::atomic<bool> armado_{false};
    std::atomic<int> perdidas_{0};
    std::atomic<bool> recusar_{false};
    std::atomic<int> recusados_{0};
    std::mutex mutexRecusa_; // the refusal's code, text and kind
    unsigned codigoRecusa_ = 0;
    QByteArray textoRecusa_;
    bool recusaGravada_ = false;
    std::atomic<int> aceitas_{0};
    std::thread aceitador_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Ligacao>> ligacoes_;
};

} // namespace testkit
