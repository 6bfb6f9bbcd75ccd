/*
 * Makes the three kinds of backup and handles the names, folders and settings they need. Every
 * step answers with a Resultado, whose default state is success, so an empty return means that all
 * went well. The dump and the archive run their tool through one common runner, write to a
 * ".parcial" file and are then renamed to the final name. Work that needs the private server
 * stopped is passed as a function to the routine that stops and restarts it. The folder copy uses
 * Qt's file functions and writes straight into the destination.
 */
#include "core/Backup.h"

#include "core/Helpers.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace backup {

namespace {

// A file that cannot be opened gives an empty text, the same as an empty file; executar relies on
// this to try the next output.
QString textoDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll()).trimmed();
}

// A value of an options file, quoted, its backslashes and quotes escaped.
QString valorOpcao(const QString& v)
{
    QString t = v;
    // Backslashes go first; in the other order the ones added before the quotes would be doubled
    // too. The value a"b\c ends as "a\"b\\c".
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Moves the finished file over the final name.
Resultado publicar(const QString& temporario, const QString& final)
{
    // QFile::rename does not replace an existing file, so the old one has to go first.
    QFile::remove(final);
    if (!QFile::rename(temporario, final)) {
        QFile::remove(temporario);
        return {false, QStringLiteral("Não foi possível gravar ") + final};
    }
    return {};
}

} // namespace

Ferramentas& ferramentas()
{
    // One instance for the whole program: a name changed through the reference holds for every
    // later dump or archive.
    static Ferramentas f;
    return f;
}

// Blocks the calling thread until the program ends, with no time limit.
Resultado executar(const QString& programa, const QStringList& argumentos)
{
    // Declared before the process, so it is destroyed after it and the output files outlive their
    // writer.
    QTemporaryDir saidas;
    if (!saidas.isValid())
        return {false, QStringLiteral("Pasta temporária: ") + saidas.errorString()};
    QProcess p;
    p.setWorkingDirectory(paths::home());
    // A program that asks for input meets the end of the file at once instead of waiting for an
    // answer nobody can type.
    p.setStandardInputFile(QProcess::nullDevice());
    // The outputs go to files, so a talkative program never waits on a full pipe.
    p.setStandardOutputFile(saidas.filePath(QStringLiteral("saida")));
    p.setStandardErrorFile(saidas.filePath(QStringLiteral("erros")));
    p.start(programa, argumentos);
    if (!p.waitForStarted(-1))
        return {false,
                QStringLiteral("Não foi possível executar ") + programa + QStringLiteral(": ") + p.errorString()};
    p.waitForFinished(-1);
    // The exit code means something only after a normal exit, so both are tested.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    QString erro = textoDoArquivo(saidas.filePath(QStringLiteral("erros")));
    // Some tools report on the standard output. Only its last 2000 characters are kept, as the
    // reason for a failure usually stands at the end.
    if (erro.isEmpty())
        erro = textoDoArquivo(saidas.filePath(QStringLiteral("saida"))).right(2000);
    if (p.exitStatus() != QProcess::NormalExit)
        return {false, programa + QStringLiteral(" terminou de forma anormal. ") + erro};
    return {false, programa + QStringLiteral(" terminou com o código ") + QString::number(p.exitCode()) +
                       QStringLiteral(". ") + erro};
}

ServidorLocal servidorLocal()
{
    ServidorLocal s;
    const QString script = qEnvironmentVariable("TOLV_DB_SCRIPT");
    // Without a script file the result stays empty, and conhecido() then answers false.
    if (script.isEmpty() || !QFileInfo(script).isFile())
        return s;
    s.script = script;
    // scripts/db.sh keeps its server under <project>/.run/<name>.
    const QString raiz = QFileInfo(script).absoluteDir().absoluteFilePath(QStringLiteral("../.run/")) +
                         qEnvironmentVariable("TOLV_DB_NAME", QStringLiteral("db"));
    // cleanPath resolves the "..": a script /p/scripts/db.sh with the name "db" gives
    // /p/.run/db/data.
    s.pastaDados = QDir::cleanPath(raiz + QStringLiteral("/data"));
    s.socket = QDir::cleanPath(raiz + QStringLiteral("/mysqld.sock"));
    s.porta = qEnvironmentVariable("TOLV_DB_PORT", QStringLiteral("33061")).toUInt();
    return s;
}

bool apontaPara(const ConnectionSettings& c, const ServidorLocal& s)
{
    if (!s.conhecido())
        return false;
    // A socket decides alone, since host and port then play no part. The paths are compared as
    // text made absolute, without resolving links.
    if (!c.unixSocket.isEmpty())
        return QFileInfo(c.unixSocket).absoluteFilePath() == QFileInfo(s.socket).absoluteFilePath();
    const QString h = c.host.trimmed().toLower();
    const bool local =
        h.isEmpty() || h == QLatin1String("127.0.0.1") || h == QLatin1String("localhost") || h == QLatin1String("::1");
    // An empty host counts as this machine, but the port must match as well: another server may
    // run here on its own port.
    return local && c.port == s.porta;
}

Resultado comServidorParado(const ServidorLocal& s, const std::function<Resultado()>& trabalho)
{
    Resultado r = executar(s.script, {QStringLiteral("stop")});
    // The work is skipped when the stop fails, so it does not touch the data of a server that may
    // still be running. The start below is tried in either case.
    if (r.ok)
        r = trabalho();
    const Resultado partida = executar(s.script, {QStringLiteral("start")});
    if (!partida.ok) {
        const QString aviso =
            QStringLiteral("O servidor de banco de dados não foi iniciado novamente: ") + partida.erro;
        // A failed start turns even successful work into a failure, because the shop would be left
        // without its database.
        return {false, r.ok ? aviso : r.erro + QStringLiteral("\r") + aviso};
    }
    return r;
}

Resultado dumpSql(const ConnectionSettings& c, const QString& arquivo)
{
    // The password travels in an options file of this user alone, removed with its folder.
    QTemporaryDir privada;
    if (!privada.isValid())
        return {false, QStringLiteral("Pasta temporária: ") + privada.errorString()};
    const QString opcoes = privada.filePath(QStringLiteral("cliente.cnf"));
    {
        // The inner block closes the file, which flushes the password to disk before the tool
        // reads it. The folder itself must live until the tool has ended.
        QFile f(opcoes);
        if (!f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return {false, QStringLiteral("Não foi possível criar o arquivo de opções: ") + f.errorString()};
        f.write(QStringLiteral("[client]\npassword=%1\n").arg(valorOpcao(c.password)).toUtf8());
    }
    const QString temporario = arquivo + QStringLiteral(".parcial");
    QFile::remove(temporario);
    // The client tools accept --defaults-extra-file only as the first argument; keep it ahead of
    // the others.
    QStringList args{QStringLiteral("--defaults-extra-file=") + opcoes, QStringLiteral("--host=") + c.host,
                     QStringLiteral("--port=") + QString::number(c.port), QStringLiteral("--user=") + c.user};
    if (!c.unixSocket.isEmpty())
        args << QStringLiteral("--socket=") + c.unixSocket;
    // Everything the schema creates comes back from the script: the tables and views with their rows,
    // the routines, the triggers and the scheduled events (the assistant's samples are taken by one).
    args << QStringLiteral("--complete-insert") << QStringLiteral("--single-transaction")
         << QStringLiteral("--routines") << QStringLiteral("--triggers") << QStringLiteral("--events")
         << QStringLiteral("--result-file=") + temporario << c.database;
    const Resultado r = executar(ferramentas().dump, args);
    // A dump that broke off may have left a partly written script, which must not pass for a
    // backup; an earlier file under the final name stays untouched.
    if (!r.ok) {
        QFile::remove(temporario);
        return r;
    }
    return publicar(temporario, arquivo);
}

QString nomeArquivoZip(const QString& destino, const QDate& data)
{
    QString d = destino;
    // Takes every closing slash off, so "/copias//" becomes "/copias"; the size test keeps a lone
    // "/" from becoming empty.
    while (d.endsWith(QLatin1Char('/')) && d.size() > 1)
        d.chop(1);
    return d + QStringLiteral("/bkp_tolv_") + data.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".zip");
}

Resultado compactar(const QString& origem, const QString& arquivo, const QString& senha)
{
    const QString temporario = arquivo + QStringLiteral(".parcial");
    // The command "a" adds to an archive that already exists, so a leftover of an interrupted run
    // would end up inside the new one.
    QFile::remove(temporario);
    // The type is given explicitly because the ending ".parcial" does not tell 7z which format to
    // write.
    const Resultado r = executar(ferramentas().zip, {QStringLiteral("a"), QStringLiteral("-tzip"), temporario, origem,
                                                     QStringLiteral("-p") + senha, QStringLiteral("-mx1")});
    // 7z returns 1 for mere warnings, such as a file it could not read; executar counts that as a
    // failure, so the incomplete archive is dropped.
    if (!r.ok) {
        QFile::remove(temporario);
        return r;
    }
    return publicar(temporario, arquivo);
}

QString senhaArquivo()
{
    const QString s = LerIni(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini"), QStringLiteral("Backup"),
                             QStringLiteral("SenhaArquivo"));
    return s.isEmpty() ? QStringLiteral("bjaw.yud") : s;
}

QString pastaLocal(const QString& configurada)
{
    const QString t = configurada.trimmed();
    if (t.isEmpty())
        return {};
    // A colon in second place marks a drive, as in "C:\copias", and goes to the mapper. Any other
    // text only has its slashes turned: "\copias\loja" becomes "/copias/loja".
    if (t.size() >= 2 && t.at(1) == QLatin1Char(':'))
        return paths::map(t);
    return QDir::cleanPath(QString(t).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// Stops at the first failure and leaves what was copied so far. Files in the destination that the
// source does not have are kept, so a reused folder can hold more than the source.
Resultado copiarPasta(const QString& origem, const QString& destino)
{
    const QDir base(origem);
    if (!base.exists())
        return {false, QStringLiteral("A pasta ") + origem + QStringLiteral(" não existe.")};
    if (!QDir().mkpath(destino))
        return {false, QStringLiteral("Não foi possível criar a pasta ") + destino};
    QDirIterator it(origem, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QFileInfo info = it.fileInfo();
        // The relative path rebuilds the tree: with source /d, the file /d/loja/a.frm goes to
        // loja/a.frm under the destination.
        const QString alvo = destino + QLatin1Char('/') + base.relativeFilePath(caminho);
        if (info.isDir()) {
            if (!QDir().mkpath(alvo))
                return {false, QStringLiteral("Não foi possível criar a pasta ") + alvo};
            continue;
        }
        if (info.isSymLink() || !info.isFile())
            continue; // sockets and links of a running server are not data
        // QFile::copy refuses to overwrite, so the file of an earlier backup is removed first.
        QFile::remove(alvo);
        QFile f(caminho);
        if (!f.copy(alvo))
            return {false,
                    QStringLiteral("Não foi possível copiar ") + caminho + QStringLiteral(": ") + f.errorString()};
    }
    return {};
}

QString nomeDestino(const QString& digitado)
{
    // The name keeps its capitals: here a folder typed \copias\LojaCentro is another folder than
    // \copias\lojacentro, and a removable disk mounted with capitals must be reached as typed.
    QString n = digitado.trimmed();
    // "copias" becomes "\copias", a name already starting with the backslash stays as it is, and a
    // blank one becomes a lone "\".
    if (!n.startsWith(QLatin1Char('\\')))
        n.prepend(QLatin1Char('\\'));
    return n;
}

QString destinoInicial(const QDate& data)
{
    // The locale is fixed, so the name does not follow the workstation's language. It repeats
    // after seven days: every Monday gives "\backup_segunda-feira".
    return QStringLiteral("\\backup_") +
           QLocale(QLocale::Portuguese, QLocale::Brazil).toString(data, QStringLiteral("dddd"));
}

bool caractereNomePadrao(QChar c)
{
    // Plain ranges instead of QChar::isLetter, which would also let accented letters such as "ç"
    // through.
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '_';
}

QString lerNomePadrao()
{
    const QStringList linhas = textfiles::readLines(paths::resolve(QStringLiteral("backup.cnf")));
    // Searches from the end for the last line that is not empty, so closing line breaks do no
    // harm: "a", "b", "" gives "b".
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (!linhas.at(i).isEmpty())
            return linhas.at(i);
    return {};
}

void gravarNomePadrao(const QString& nome)
{
    textfiles::writeLines(paths::map(QStringLiteral("backup.cnf")), {nome});
}

} // namespace backup
