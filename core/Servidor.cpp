/*
 * Answers questions about the database server and the workstation. The version text is fetched by
 * one function and reduced to a generation number by another that needs no database. The terminal
 * identifier lives in a text file that is filled on first use. The update notice function works in
 * two modes that share a table: one returns a text not yet read, the other stores the reading that
 * later silences it.
 */
#include "core/Servidor.h"

#include "core/DataModules.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QFileInfo>
#include <QUuid>

QString VersaoServidor()
{
    Connection& c = _dm().ConnecDm;
    QString versao;
    try {
        DataSet ds = c.select(QStringLiteral("select version() as versao "));
        if (!ds.isEmpty())
            versao = ds.field(0, QStringLiteral("versao")).asString();
    } catch (...) {
        // The connection is closed on the error path as well, and the bare rethrow keeps the
        // original exception type for the caller.
        c.close();
        throw;
    }
    c.close();
    return versao;
}

int GeracaoServidor(const QString& versao)
{
    // Only the leading run of digits is converted: "10.11.6-MariaDB" gives 10 and so generation 5,
    // "4.1.22" gives 4. A text that starts with no digit leaves an empty run, toInt fails and the
    // result is 0, even if the text names MariaDB.
    const QString v = versao.trimmed();
    int i = 0;
    while (i < v.size() && v.at(i).isDigit())
        ++i;
    bool ok = false;
    const int principal = v.left(i).toInt(&ok);
    if (!ok)
        return 0;
    if (principal >= 5 || v.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive))
        return 5;
    return principal == 4 ? 4 : 0;
}

QString novoIdTerminal()
{
    QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    guid.replace(QLatin1Char('{'), QLatin1Char('1')).replace(QLatin1Char('}'), QLatin1Char('0'));
    return relogio::agora().toString(QStringLiteral(" hhmmss")) + guid;
}

QString RetornaIdTerminal()
{
    const QString novo = novoIdTerminal();
    const QString arquivo = paths::resolve(QStringLiteral("idTerminal.txt"));
    if (!QFileInfo(arquivo).exists())
        textfiles::writeLines(arquivo, {novo});
    bool ok = false;
    // The file is read back even right after its creation, so the value returned is the one on
    // disk, which later calls will find too.
    const QStringList linhas = textfiles::readLines(arquivo, &ok);
    if (!ok)
        throw std::runtime_error("Não foi possível ler o arquivo idTerminal.txt");
    const QString id = linhas.isEmpty() ? QString() : linhas.first();
    if (id.isEmpty())
        return RetornaIPLocal();
    return id;
}

QString VerificaMensagemAtualizacao(const QString& Versao, const QString& Form, const QString& Operador,
                                    const QString& Filial, bool Marcar)
{
    Connection& c = _dm().ConnecDm;
    DataSet msg = c.select(QStringLiteral(" SELECT id, mensagem FROM mensagematualizacao \n WHERE versao = :versao\n"
                                          " AND form = :form"),
                           {{QStringLiteral("versao"), Versao}, {QStringLiteral("form"), Form}});
    const qint64 id = msg.isEmpty() ? 0 : msg.field(0, QStringLiteral("id")).asInteger();
    if (Marcar) {
        c.exec(
            QStringLiteral(" INSERT INTO mensagematualizacaolida (idmensagem, operador, data, codigofilial ) VALUES "
                           "( :id,:operador,CURRENT_DATE() ,:filial)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("operador"), Operador}, {QStringLiteral("filial"), Filial}});
        return {};
    }
    if (msg.isEmpty())
        return {};
    // The count is limited to this notice, branch and operator, so an operator who read the text
    // in one branch still gets it in another.
    const qint64 lidas =
        c.scalar(
             QStringLiteral(" SELECT count(1) as contador FROM mensagematualizacaolida "
                            " where idmensagem = :id and codigofilial = :filial and operador = :operador"),
             {{QStringLiteral("id"), id}, {QStringLiteral("filial"), Filial}, {QStringLiteral("operador"), Operador}})
            .toLongLong();
    return lidas == 0 ? msg.field(0, QStringLiteral("mensagem")).asString() : QString();
}
