/*
 * Finds the text that identifies this workstation. chaveEstacao chooses between the stored
 * identifier and the address; enderecoEstacao tries the database's view of the connection, then
 * the host name, then the network interfaces, and stops at the first usable IPv4 address.
 */
#include "core/Estacao.h"

#include "core/DataModules.h"
#include "core/Helpers.h"
#include "core/Servidor.h"
#include "platform/files/Paths.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>

bool ehEnderecoLocal(const QString& endereco)
{
    const QString e = endereco.trimmed();
    if (e.isEmpty() || e.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Text that does not parse as an address, a host name for instance, gives a null QHostAddress
    // and counts as local too.
    const QHostAddress a(e);
    return a.isNull() || a.isLoopback();
}

QString enderecoEstacao()
{
    bool servidorNestaMaquina = false;
    // A database error is not passed on: the flag stays false and the search continues with the
    // machine's own addresses.
    try {
        Connection& c = _dm().ConnecDm;
        const QString host = c.scalar(QStringLiteral("select host from information_schema.processlist where id = "
                                                     "connection_id()"))
                                 .toString();
        // The server writes the client as host and port, so "loja3:51234" gives "loja3"; a plain
        // "localhost" has no colon and stays whole.
        const int colon = host.lastIndexOf(QLatin1Char(':'));
        const QString endereco = colon > 0 ? host.left(colon) : host;
        if (!ehEnderecoLocal(endereco) && QHostAddress(endereco).protocol() == QAbstractSocket::IPv4Protocol)
            return endereco.left(15);
        // The empty test is needed because ehEnderecoLocal() takes an empty text as local.
        servidorNestaMaquina = !host.isEmpty() && ehEnderecoLocal(endereco);
    } catch (const DbError&) {
    }
    // Connected through a loopback address, this workstation is the server's own machine (one only): its
    // key is the address its host name gives, the one the login shows, loopback or not. Elsewhere a
    // loopback address (hosts that name themselves 127.0.1.1) would be every workstation's.
    const QString pelaMaquina = RetornaIPLocal();
    if (!pelaMaquina.isEmpty() && (servidorNestaMaquina || !ehEnderecoLocal(pelaMaquina)))
        return pelaMaquina.left(15);
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString().left(15);
    }
    return QStringLiteral("127.0.0.1");
}

QString chaveDoIdentificador(const QString& identificador)
{
    // Positions count from 0 here. The two pieces make 8 + 7 = 15 characters, the same limit as
    // the address key; a shorter identifier gives a shorter key.
    return identificador.mid(1, 8) + identificador.mid(30, 7);
}

QString chaveEstacao()
{
    // Only the presence of id.txt matters here; the key comes from RetornaIdTerminal().
    if (QFileInfo::exists(paths::resolve(QStringLiteral("id.txt"))))
        return chaveDoIdentificador(RetornaIdTerminal());
    return enderecoEstacao();
}

QString enderecoMac()
{
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if ((i.flags() & QNetworkInterface::IsUp) && !(i.flags() & QNetworkInterface::IsLoopBack) &&
            !i.hardwareAddress().isEmpty())
            return i.hardwareAddress().left(20);
    }
    return {};
}
