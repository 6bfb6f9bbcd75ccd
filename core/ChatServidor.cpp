/*
 * Relays chat messages between the sockets connected to one listening port. Each accepted socket
 * gets a record in clientes_ and a place in ordem_, which are filled and emptied together: the map
 * holds its name and half-received text, the vector the order of arrival. Qt signals drive it all:
 * conectou wires a socket, chegou answers what it sends, saiu forgets it and tells the rest. A
 * client without a name is neither listed nor sent broadcasts.
 */
#include "core/ChatServidor.h"

#include "core/Relogio.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace chat {

Servidor::Servidor(QObject* parent) : QObject(parent), servidor_(new QTcpServer(this))
{
    connect(servidor_, &QTcpServer::newConnection, this, &Servidor::conectou);
}

Servidor::~Servidor()
{
    // The sockets are children of servidor_ and die after this object's members; a disconnected
    // signal sent then would run saiu on a destroyed map.
    for (auto& [s, c] : clientes_)
        s->disconnect(this);
}

bool Servidor::iniciar(quint16 porta, const QHostAddress& endereco)
{
    if (!servidor_->listen(endereco, porta)) {
        erro_ = servidor_->errorString();
        return false;
    }
    return true;
}

quint16 Servidor::porta() const
{
    return servidor_->serverPort();
}

QStringList Servidor::nomes() const
{
    QStringList l;
    for (QTcpSocket* s : ordem_) {
        const auto it = clientes_.find(s);
        if (it != clientes_.end() && !it->second.nick.isEmpty())
            l << it->second.nick;
    }
    return l;
}

QString Servidor::linhaPublica(const QString& nick, const QString& texto, const QTime& agora)
{
    return QLatin1Char('<') + agora.toString(QStringLiteral("HH:mm")) + QStringLiteral("> ") + nick +
           QStringLiteral(" diz para TODOS: ") + texto;
}

void Servidor::conectou()
{
    // One newConnection can stand for several waiting sockets, so the queue is emptied until it
    // gives null.
    while (QTcpSocket* s = servidor_->nextPendingConnection()) {
        clientes_[s] = Cliente{};
        ordem_.push_back(s);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { chegou(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { saiu(s); });
    }
}

void Servidor::enviar(QTcpSocket* s, const QString& texto)
{
    s->write(paraRede(texto));
}

void Servidor::paraOsOutros(QTcpSocket* origem, const QString& texto)
{
    for (QTcpSocket* s : ordem_)
        if (s != origem && !clientes_[s].nick.isEmpty())
            enviar(s, texto);
}

void Servidor::chegou(QTcpSocket* s)
{
    const auto it = clientes_.find(s);
    if (it == clientes_.end())
        return;
    for (const Mensagem& m : it->second.leitor.receber(s->readAll())) {
        Cliente& c = clientes_[s];
        const QString cmd = nomeComando(m.comando);
        emit recebida(c.nick, cmd, m.parametro);
        if (cmd == QLatin1String("NICK#")) {
            // Only the first name is announced; a later "NICK#" renames the client silently.
            const bool novo = c.nick.isEmpty();
            c.nick = m.parametro;
            if (novo)
                paraOsOutros(s, QStringLiteral("ENTR#") + c.nick);
        } else if (cmd == QLatin1String("LIST#")) {
            enviar(s, QStringLiteral("LIST#") + nomes().join(QStringLiteral("\r\n")));
        } else if (cmd == QLatin1String("MSGA#")) {
            paraOsOutros(s, QStringLiteral("MSGA#") + linhaPublica(c.nick, m.parametro, relogio::agora().time()));
        } else if (cmd == QLatin1String("MSGP#")) {
            QString destino, texto;
            separarPrivada(m.parametro, &destino, &texto);
            for (QTcpSocket* outro : ordem_)
                if (clientes_[outro].nick == destino)
                    enviar(outro, msgPrivada(c.nick, texto));
        } else if (cmd == QLatin1String("PING#")) {
            enviar(s, QStringLiteral("PONG#"));
        } else if (cmd == QLatin1String("QUIT#")) {
            // With nothing left to write, disconnected can be emitted inside this call, and saiu
            // then erases the record c refers to; so the rest of the arrival is dropped and c is
            // not touched again.
            s->disconnectFromHost();
            return;
        }
    }
}

void Servidor::saiu(QTcpSocket* s)
{
    const auto it = clientes_.find(s);
    if (it == clientes_.end())
        return;
    // Copied because the erase below destroys the record. The socket is deleted later, as this
    // runs inside its own signal.
    const QString nick = it->second.nick;
    clientes_.erase(it);
    ordem_.erase(std::remove(ordem_.begin(), ordem_.end(), s), ordem_.end());
    s->deleteLater();
    if (!nick.isEmpty())
        paraOsOutros(nullptr, QStringLiteral("SAIU#") + nick);
}

} // namespace chat
