// The servers of a cluster named in the settings: a connect that cannot reach a server goes on to the
// next, and after a lost connection the next connect begins with the server after the one lost.

#include "platform/db/Connection.h"
#include "platform/testkit/ProxyMariaDB.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port where nothing listens: one the system handed out and that was closed again.
unsigned portaFechada()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

// The test database over TCP (a local socket names one server only).
ConnectionSettings porTcp()
{
    ConnectionSettings s = testkit::databaseSettings();
    s.unixSocket.clear();
    return s;
}

QString endereco(const QString& host, unsigned porta)
{
    return host + QLatin1Char(':') + QString::number(porta);
}

// Ends the session of `vitima` from another one, as a node that goes down does.
void derrubar(Connection& vitima)
{
    const qint64 id = vitima.scalar(QStringLiteral("select connection_id()")).toLongLong();
    Connection adm(QStringLiteral("adm"));
    adm.setSettings(testkit::databaseSettings());
    adm.exec(QStringLiteral("kill :id"), {{QStringLiteral("id"), id}});
}

TEST(Servidores, ServidorInalcancavelDaLugarAoSeguinte)
{
    const ConnectionSettings vivo = porTcp();
    ConnectionSettings s = vivo;
    s.host = QStringLiteral("127.0.0.1");
    s.port = portaFechada();
    s.reservas = {{QStringLiteral("nenhum-servidor.invalid"), vivo.port}, {vivo.host, vivo.port}};
    Connection c(QStringLiteral("lista"));
    c.setSettings(s);
    EXPECT_EQ(c.scalar(QStringLiteral("select database()")).toString(), vivo.database);
    EXPECT_EQ(c.servidorAtual(), endereco(vivo.host, vivo.port));
    EXPECT_EQ(c.connectCount(), 1);
    // The servers of the settings written as the connection file's list.
    EXPECT_EQ(s.hostsText(), QStringLiteral("127.0.0.1:%1,nenhum-servidor.invalid:%2,%3")
                                 .arg(s.port)
                                 .arg(vivo.port)
                                 .arg(endereco(vivo.host, vivo.port)));
}

TEST(Servidores, ConexaoPerdidaSegueParaOProximoServidorEVoltaAoPrimeiro)
{
    const ConnectionSettings vivo = porTcp();
    testkit::ProxyMariaDB outroNo(vivo.host, vivo.port);
    ConnectionSettings s = vivo;
    s.reservas = {{QStringLiteral("127.0.0.1"), outroNo.porta()}};
    Connection c(QStringLiteral("lista"));
    c.setSettings(s);
    EXPECT_EQ(c.scalar(QStringLiteral("select 1")).toInt(), 1);
    EXPECT_EQ(c.servidorAtual(), endereco(vivo.host, vivo.port));

    // The session is lost: the read is sent again on the next server.
    derrubar(c);
    EXPECT_EQ(c.scalar(QStringLiteral("select 2")).toInt(), 2);
    EXPECT_EQ(c.servidorAtual(), endereco(QStringLiteral("127.0.0.1"), outroNo.porta()));
    EXPECT_EQ(outroNo.conexoesAceitas(), 1);

    // A write inside a transaction that loses its session fails (its caller decides what to repeat),
    // and the next work goes to the next server, the first one again.
    derrubar(c);
    EXPECT_THROW(
        {
            Transaction t(c);
            c.exec(QStringLiteral("do 1"));
            t.commit();
        },
        DbError);
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(c.scalar(QStringLiteral("select 3")).toInt(), 3);
    EXPECT_EQ(c.servidorAtual(), endereco(vivo.host, vivo.port));
    EXPECT_EQ(c.connectCount(), 3);
}

TEST(Servidores, NenhumServidorAlcancadoDaOErroDoPrimeiro)
{
    ConnectionSettings s = porTcp();
    s.host = QStringLiteral("127.0.0.1");
    s.port = portaFechada();
    s.reservas = {{QStringLiteral("127.0.0.1"), portaFechada()}};
    Connection c(QStringLiteral("lista"));
    c.setSettings(s);
    try {
        c.open();
        FAIL() << "connected to no server";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.code() == 2002u || e.code() == 2003u) << e.code() << " " << e.message().toStdString();
    }
}

TEST(Servidores, ListaDeServidoresComPortaPadrao)
{
    using S = std::vector<std::pair<QString, unsigned>>;
    EXPECT_EQ(ConnectionSettings::splitHosts(QStringLiteral("no1:3307, no2 ,,no3"), 3310),
              (S{{"no1", 3307}, {"no2", 3310}, {"no3", 3310}}));
    EXPECT_EQ(ConnectionSettings::splitHosts(QStringLiteral("servidor:")), (S{{"servidor", 3306}}));
    EXPECT_EQ(ConnectionSettings::splitHosts(QString()), S{});
}

} // namespace
