#include "core/ConnectionSetup.h"

#include "platform/db/Connection.h"

#include <QCommandLineParser>
#include <QFile>

void gravarConexaoUnica(const QString& host, const QString& usuario, const QString& senha, const QString& banco)
{
    const auto [nome, porta] = ConnectionSettings::splitHost(host);
    connectionfile::LinhaConexao l;
    l.host = nome + QLatin1Char(':') + QString::number(porta);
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
