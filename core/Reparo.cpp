/*
 * Covers two separate steps of a repair. In the first, marcadores reads the pending rows,
 * descrever words them for display and corrigirProcessos deletes the ones handed back to it. In
 * the second, gravarOpcoesCliente writes the connection data to a temporary file and
 * argumentosReparo puts its path on the tool's command line. Nothing here deletes that file, so
 * this falls to the caller.
 */
#include "core/Reparo.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <stdexcept>

namespace reparo {

std::vector<Marcador> marcadores(Connection& conexao)
{
    std::vector<Marcador> lista;
    const DataSet d = conexao.select(QStringLiteral("select inc, ip, operador, processo, documento from processo"
                                                    " order by inc"));
    for (int i = 0; i < d.recordCount(); ++i)
        lista.push_back({d.field(i, QStringLiteral("inc")).asInteger(), d.field(i, QStringLiteral("ip")).asString(),
                         d.field(i, QStringLiteral("operador")).asString(),
                         d.field(i, QStringLiteral("processo")).asString(),
                         d.field(i, QStringLiteral("documento")).asInteger()});
    return lista;
}

QStringList descrever(const std::vector<Marcador>& lista)
{
    QStringList linhas;
    // The texts go in through a single arg call, so a "%1" inside an operator's name is not taken
    // for a placeholder. Document 57 adds " (documento 57)"; document 0 adds nothing.
    for (const Marcador& m : lista)
        linhas << QStringLiteral("%1 - %2 - %3%4")
                      .arg(m.ip, m.operador, m.processo,
                           m.documento ? QStringLiteral(" (documento %1)").arg(m.documento) : QString());
    return linhas;
}

void corrigirProcessos(Connection& conexao, const std::vector<Marcador>& lista, bool reabrirMovimento,
                       const QString& filial)
{
    db::emTransacao(conexao, [&] {
        // The day is the database server's current date, not the workstation's.
        if (reabrirMovimento)
            conexao.exec(QStringLiteral("update movimento set finalizado = '' where data = current_date"
                                        " and codigofilial = :filial"),
                         {{QStringLiteral("filial"), filial}});
        // Deleting by inc spares markers that other workstations added after the list was read.
        for (const Marcador& m : lista)
            conexao.exec(QStringLiteral("delete from processo where inc = :inc"), {{QStringLiteral("inc"), m.inc}});
        conexao.exec(QStringLiteral("delete from versao"));
        conexao.exec(QStringLiteral("delete from modistru"));
    });
}

} // namespace reparo

namespace reparo {

namespace {

// An option value as the client's options files read it: quoted, with quotes and backslashes escaped.
QByteArray valorOpcao(const QString& v)
{
    QByteArray t = v.toUtf8();
    // Backslashes are doubled first; in the other order, those added before the quotes would be
    // doubled as well.
    t.replace("\\", "\\\\").replace("\"", "\\\"");
    return '"' + t + '"';
}

} // namespace

QString gravarOpcoesCliente(const ConnectionSettings& conexao)
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // The process id in the name keeps two running copies from writing the same file.
    QFile f(QDir(pasta).filePath(QStringLiteral("tolv-reparar-%1.cnf").arg(QCoreApplication::applicationPid())));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("não foi possível gravar o arquivo de opções do reparo");
    // Set while the file is still empty, before the password goes in.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray texto = "[client]\n";
    texto += "user=" + valorOpcao(conexao.user) + '\n';
    texto += "password=" + valorOpcao(conexao.password) + '\n';
    // A socket, when configured, takes the place of both host and port.
    if (!conexao.unixSocket.isEmpty()) {
        texto += "socket=" + valorOpcao(conexao.unixSocket) + '\n';
    } else {
        texto += "host=" + valorOpcao(conexao.host) + '\n';
        texto += "port=" + QByteArray::number(conexao.port) + '\n';
    }
    // Writes are buffered, so a full disk may only show at the flush.
    if (f.write(texto) != texto.size() || !f.flush())
        throw std::runtime_error("não foi possível gravar o arquivo de opções do reparo");
    return f.fileName();
}

QStringList argumentosReparo(const QString& arquivoOpcoes, const QString& banco)
{
    // The client tools accept --defaults-extra-file only as the first argument, so it must stay in
    // front.
    return {QStringLiteral("--defaults-extra-file=") + arquivoOpcoes, QStringLiteral("--auto-repair"),
            QStringLiteral("--databases"), banco};
}

} // namespace reparo
