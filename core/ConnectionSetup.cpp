/*
 * Builds a single connection line and has it replace the whole of ip.cnf. The command-line
 * function checks the options, reads the password and passes the values to gravarConexaoUnica,
 * which decides how the server list is written and leaves the width checks to connectionfile.
 * Exceptions from there become exit code 1; wrong options or an unreadable password file give 2.
 */
#include "core/ConnectionSetup.h"

#include "platform/db/Connection.h"

#include <QCommandLineParser>
#include <QFile>

void gravarConexaoUnica(const QString& host, const QString& usuario, const QString& senha, const QString& banco)
{
    auto servidores = ConnectionSettings::splitHosts(host);
    // front() below needs at least one server.
    if (servidores.empty())
        servidores.push_back(ConnectionSettings::splitHost(host));
    const unsigned porta = servidores.front().second;
    connectionfile::LinhaConexao l;
    QStringList comPorta, semPorta;
    bool mesmaPorta = true;
    for (const auto& [nome, p] : servidores) {
        comPorta << nome + QLatin1Char(':') + QString::number(p);
        semPorta << nome;
        mesmaPorta = mesmaPorta && p == porta;
    }
    // Three names of 12 letters with ":3306" take 3*17+2 = 53 characters, over the 50 of the
    // field; without ports they take 38. Lists with differing ports keep them, and are refused on
    // writing if too long.
    l.host = comPorta.join(QLatin1Char(','));
    // A list too long for its columns leaves out the ports when they are all the port column's.
    if (l.host.size() > connectionfile::larguraHost && mesmaPorta)
        l.host = semPorta.join(QLatin1Char(','));
    l.usuario = usuario;
    l.senha = senha;
    l.banco = banco;
    l.porta = QString::number(porta);
    connectionfile::gravarIpCnf({l});
}

int configurarPelaLinhaDeComando(const QStringList& argumentos, QString* erro)
{
    QCommandLineParser p;
    QCommandLineOption host(QStringLiteral("host"), QString(), QStringLiteral("host"));
    QCommandLineOption usuario(QStringLiteral("usuario"), QString(), QStringLiteral("usuario"));
    QCommandLineOption banco(QStringLiteral("banco"), QString(), QStringLiteral("banco"));
    QCommandLineOption senhaArquivo(QStringLiteral("senha-arquivo"), QString(), QStringLiteral("arquivo"));
    p.addOptions({host, usuario, banco, senhaArquivo});
    if (!p.parse(argumentos)) {
        *erro = p.errorText();
        return 2;
    }
    // The password file alone counts as an option, so it leads to the error below and not to the
    // dialog.
    if (!p.isSet(host) && !p.isSet(usuario) && !p.isSet(banco) && !p.isSet(senhaArquivo))
        return -1;
    if (!p.isSet(host) || !p.isSet(usuario) || !p.isSet(banco)) {
        *erro = QStringLiteral("Informe --host, --usuario e --banco.");
        return 2;
    }
    QString senha;
    if (p.isSet(senhaArquivo)) {
        QFile f(p.value(senhaArquivo));
        if (!f.open(QIODevice::ReadOnly)) {
            *erro = QStringLiteral("Não foi possível ler o arquivo da senha.");
            return 2;
        }
        // Trimming drops the line end an editor leaves, and also blanks at either end of the
        // password itself.
        senha = QString::fromUtf8(f.readAll()).trimmed();
    }
    try {
        gravarConexaoUnica(p.value(host), p.value(usuario), senha, p.value(banco));
    } catch (const std::exception& e) {
        *erro = QString::fromUtf8(e.what());
        return 1;
    }
    return 0;
}
