/*
 * Keeps pump readings in a text file that works as a queue, one line per fuelling. acrescentar
 * adds at the end, pendentes reads from the top without changing the file, and removerPrimeiro
 * cuts the first line. The file is reopened on each call, so nothing is cached in the object.
 */
#include "fuel/Spool.h"

#include "platform/files/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

namespace postos {

Spool::Spool() : Spool(paths::home() + QStringLiteral("/bombas/leituras.spool")) {}

Spool::Spool(const QString& arquivo) : arquivo_(arquivo) {}

QString Spool::arquivoLog() const
{
    return QFileInfo(arquivo_).absolutePath() + QStringLiteral("/leituras.log");
}

bool Spool::acrescentar(const bombas::RegistroAbastecimento& r, const QDate& dataLeitura)
{
    QDir().mkpath(QFileInfo(arquivo_).absolutePath());
    QFile f(arquivo_);
    if (!f.open(QIODevice::Append))
        return false;
    // The ISO date, a blank and the encoded record in hex; hex holds neither blanks nor newlines,
    // so pendentes can split at the first blank.
    const QByteArray linha = dataLeitura.toString(Qt::ISODate).toLatin1() + ' ' + bombas::codificar(r).toHex() + '\n';
    // The order matters: flush empties Qt's buffer to the system, and only then can fsync force
    // those bytes to disk.
    const bool ok = f.write(linha) == linha.size() && f.flush() && ::fsync(f.handle()) == 0;
    return ok;
}

std::vector<Spool::Pendente> Spool::pendentes() const
{
    std::vector<Pendente> l;
    QFile f(arquivo_);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine().trimmed();
        const int sp = linha.indexOf(' ');
        if (sp < 0)
            continue;
        const auto r = bombas::decodificar(QByteArray::fromHex(linha.mid(sp + 1)));
        // An undecodable line is logged and passed over, so the lines after it are still returned.
        if (!r) {
            registrar(QStringLiteral("linha ilegível no arquivo de leituras: %1").arg(QString::fromLatin1(linha)));
            continue;
        }
        l.push_back({*r, QDate::fromString(QString::fromLatin1(linha.left(sp)), Qt::ISODate)});
    }
    return l;
}

void Spool::removerPrimeiro()
{
    QFile f(arquivo_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray resto = f.readAll();
    f.close();
    const int nl = resto.indexOf('\n');
    resto = nl < 0 ? QByteArray() : resto.mid(nl + 1);
    // QSaveFile writes a temporary file and replaces the spool at commit, so an interruption
    // midway leaves the old queue whole.
    QSaveFile s(arquivo_);
    if (s.open(QIODevice::WriteOnly)) {
        s.write(resto);
        s.commit();
    }
}

void Spool::registrar(const QString& texto) const
{
    QDir().mkpath(QFileInfo(arquivo_).absolutePath());
    QFile f(arquivoLog());
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + texto + QLatin1Char('\n')).toUtf8());
}

} // namespace postos
