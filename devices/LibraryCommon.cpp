/*
 * Turns the text arguments of vendor calls into typed values and puts text results into the
 * caller's buffers. The parsers trim first and answer an empty optional, or an invalid date, on
 * bad input, so callers must test the result before using it. The folder functions map a Windows
 * path to a local one and ask for the directory to be created before returning it.
 */
#include "devices/LibraryCommon.h"

#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace devices::lib {

std::optional<Currency> valor(const QString& texto)
{
    return Currency::parse(QStringView(texto).trimmed());
}

std::optional<qint64> inteiro(const QString& texto)
{
    // Fifteen digits at most fit a qint64, so the conversion below cannot overflow; a leading
    // minus passes.
    static const QRegularExpression digitos(QStringLiteral("^-?[0-9]{1,15}$"));
    QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

std::optional<qint64> milesimos(const QString& texto)
{
    std::optional<Currency> v = valor(texto);
    // The raw value counts ten-thousandths: "1.234" is 12340 and gives 1234, while "1.2345" leaves
    // a remainder of 5 and is refused.
    if (!v || v->raw() <= 0 || v->raw() % 10 != 0)
        return std::nullopt;
    return v->raw() / 10;
}

std::optional<QString> taxa(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.size() == 5 && (t[2] == QLatin1Char(',') || t[2] == QLatin1Char('.')))
        t.remove(2, 1);
    if (t.size() != 4)
        return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    return t;
}

Resultado tabelaAliquotas(SimulatedFiscalPrinter& p, QString& buffer, bool indicesIss)
{
    const Resultado r = p.consulta();
    if (r == Resultado::Ok)
        preencher(buffer, (indicesIss ? p.indicesIss() : p.taxasProgramadas()).join(QLatin1Char(',')));
    return r;
}

void preencher(QString& buffer, const QString& v)
{
    // Six blanks given "07" keep four blanks after it; a longer value replaces the whole buffer
    // and lengthens it.
    if (v.size() >= buffer.size())
        buffer = v;
    else
        buffer.replace(0, v.size(), v);
}

QString pastaBematech()
{
    const QString ini = QStringLiteral("C:\\vorudavara\\tolv.net\\bemafi32.ini");
    QString local = paths::resolve(ini);
    if (!QFile::exists(local))
        ini::write(paths::map(ini), QStringLiteral("Sistema"), QStringLiteral("Path"), QStringLiteral("C:\\"));
    QString pasta = ini::read(paths::resolve(ini), QStringLiteral("Sistema"), QStringLiteral("Path"));
    if (pasta.isEmpty())
        pasta = QStringLiteral("C:\\");
    QString p = paths::map(pasta);
    QDir().mkpath(p);
    return p;
}

QString pastaElgin()
{
    QString p = paths::map(QStringLiteral("C:\\"));
    QDir().mkpath(p);
    return p;
}

QDate data(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.size() == 10)
        return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (t.size() == 8)
        return QDate::fromString(t, QStringLiteral("ddMMyyyy"));
    // The century goes in before the year: "010224" is parsed as "01022024".
    if (t.size() == 6)
        return QDate::fromString(t.left(4) + QStringLiteral("20") + t.mid(4), QStringLiteral("ddMMyyyy"));
    return QDate();
}

} // namespace devices::lib
