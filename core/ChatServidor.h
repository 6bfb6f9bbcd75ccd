#pragma once
// The project's small chat server (tolv-chatd), for tests and demos: it keeps the connected names and
// relays the messages of core/Chat.h. "NICK#" names a client and announces it to the others with
// "ENTR#"; "LIST#" is answered with the names, one per line; "MSGA#" reaches the other clients as a
// ready-made line; "MSGP#" + target + "@" + text reaches the target as "MSGP#" + sender + "@" + text;
// "PING#" is answered with "PONG#"; "QUIT#" closes the connection; a departure is announced with "SAIU#".
// It checks no password and stores nothing.

#include "core/Chat.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <map>

class QTcpServer;
class QTcpSocket;

namespace chat {

class Servidor : public QObject {
    Q_OBJECT
public:
    explicit Servidor(QObject* parent = nullptr);
    ~Servidor() override;

    // Listens on the port (0: a free one) and address; false with erro() when it cannot.
    bool iniciar(quint16 porta, const QHostAddress& endereco = QHostAddress::Any);
    quint16 porta() const;
    QString erro() const { return erro_; }
    // The connected names, in the order they arrived.
    QStringList nomes() const;

    // The line a public text becomes for the other clients.
    static QString linhaPublica(const QString& nick, const QString& texto, const QTime& agora);

signals:
    // Each message taken from a client (for the log and tests).
    void recebida(const QString& nick, const QString& comando, const QString& parametro);

private:
    struct Cliente {
        QString nick;
        Leitor leitor;
    };
    void conectou();
    void chegou(QTcpSocket* s);
    void saiu(QTcpSocket* s);
    void enviar(QTcpSocket* s, const QString& texto);
    void paraOsOutros(QTcpSocket* origem, const QString& texto);

    QTcpServer* servidor_;
    std::map<QTcpSocket*, Cliente> clientes_;
    std::vector<QTcpSocket*> ordem_;
    QString erro_;
};

} // namespace chat
