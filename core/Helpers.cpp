/*
 * Converts, pads and cuts text, counts days, and wraps INI access, outside programs and host name
 * look-up. The functions work on their arguments alone, except for the decimal separator:
 * setSeparadorDecimal changes it for the whole process, and DiferencaDatas and the one-argument
 * TextoParaValor follow it. Failures surface differently: number parsing throws, a failed look-up
 * gives an empty text, and a program that does not start gives false.
 */
#include "core/Helpers.h"

#include "platform/db/DataSet.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QProcess>
#include <QtEndian>
#include <cmath>
#include <limits>
#include <stdexcept>

QString EmbaralhaTexto(const QString& Texto, const QString& Chave)
{
    // XORing with each key character in turn equals one XOR with all of them combined, so the key
    // is folded first. Key "AB" gives 0x41 ^ 0x42 = 0x03, which turns "A" into "B" and back.
    char16_t k = 0;
    for (QChar c : Chave)
        k ^= c.unicode();
    QString out = Texto;
    for (QChar& c : out)
        c = QChar(char16_t(c.unicode() ^ k));
    return out;
}

QString CompletaZeros(const QString& Texto, int Tamanho)
{
    if (Texto.size() >= Tamanho)
        return Texto;
    return QString(Tamanho - Texto.size(), QLatin1Char('0')) + Texto;
}

QString ReplicarCaractere(QChar Caractere, int Quantidade)
{
    return Quantidade > 0 ? QString(Quantidade, Caractere) : QString();
}

QString InteiroComZeros(qint64 Valor, int Largura)
{
    const QString t = QString::number(Valor);
    // The sign counts towards the width: -1234 in width 4 has five characters and gives "****".
    if (t.size() > Largura)
        return QString(Largura, QLatin1Char('*'));
    return QString(Largura - t.size(), QLatin1Char('0')) + t;
}

QString TextoComTamanho(const QString& Texto, int Largura, QChar Caractere)
{
    if (Largura <= 0)
        return QString();
    if (Texto.size() >= Largura)
        return Texto.left(Largura);
    return Texto + QString(Largura - Texto.size(), Caractere);
}

QString TextoAntesDe(const QString& Texto, QChar Caractere)
{
    const qsizetype i = Texto.indexOf(Caractere);
    return i < 0 ? Texto : Texto.left(i);
}

QByteArray TextoTerminadoEmZero(const QString& Texto)
{
    // QByteArray keeps a zero byte after its data, not counted in size(), so none is appended
    // here.
    return Texto.toUtf8();
}

QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo, int Tamanho)
{
    QString t = Texto;
    // The end is fixed at the original length, which makes the loop finish even when Novo contains
    // Antigo. In the header's example positions 1 to 4 each find a "-" and add one character; the
    // scan then stops before the last "-".
    const qsizetype fim = Texto.size();
    if (Tamanho <= 0)
        return t;
    for (qsizetype p = 0; p < fim; ++p) {
        // Tamanho is meant to be the length of Antigo, as it sets both the stretch compared and
        // the stretch removed.
        if (QStringView(t).mid(p, Tamanho) == Antigo) {
            t.remove(p, Tamanho);
            t.insert(p, Novo);
        }
    }
    return t;
}

QStringList SepararTexto(const QString& Texto, QChar Separador)
{
    return Texto.split(Separador, Qt::KeepEmptyParts);
}

QString LerTextoBlob(const QByteArray& blob)
{
    if (blob.size() < 4)
        return {};
    const qint32 n = qFromLittleEndian<qint32>(blob.constData());
    if (n <= 0)
        return {};
    // mid() stops at the end of the data, so a stored length larger than the blob gives the bytes
    // that are there.
    return textfiles::fromCp1252(blob.mid(4, n));
}

QString LerTextoBlob(const Field& campo)
{
    return LerTextoBlob(campo.asBytes());
}

int ContaDiasSemDomingo(const QDateTime& Inicio, const QDateTime& Fim)
{
    if (Inicio > Fim)
        return 0;
    int n = 0;
    // Saturday to Monday at the same time of day visits three days and gives 2.
    for (QDateTime d = Inicio; d <= Fim; d = d.addDays(1)) {
        if (d.date().dayOfWeek() != Qt::Sunday)
            ++n;
    }
    return n;
}

namespace {
// Getter and setter share this one variable through the reference; it is a comma until
// setSeparadorDecimal() is called.
QChar& separadorAtual()
{
    static QChar s = QLatin1Char(',');
    return s;
}
} // namespace

QChar separadorDecimal()
{
    return separadorAtual();
}

void setSeparadorDecimal(QChar separador)
{
    separadorAtual() = separador;
}

QString DiferencaDatas(const QDateTime& Data1, const QDateTime& Data2)
{
    // Data2.msecsTo(Data1) is Data1 minus Data2, and a day has 86400000 ms. Twelve hours give 0.5,
    // written "0,5" while the separator is a comma.
    const double dias = double(Data2.msecsTo(Data1)) / 86400000.0;
    QString s = QString::number(dias, 'g', 15);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), separadorDecimal());
    return s;
}

double TextoParaValor(const QString& Texto)
{
    return TextoParaValor(Texto, separadorDecimal());
}

double TextoParaValor(const QString& Texto, QChar separador)
{
    QString kept;
    bool separadorVisto = false;
    bool temDigito = false;
    // Reading from the right makes the rightmost separator the decimal one and drops those before
    // it. With ',' the text "1.234,56" becomes "1234.56"; with '.' it becomes "1.23456".
    for (qsizetype i = Texto.size() - 1; i >= 0; --i) {
        const QChar c = Texto[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            kept.prepend(c);
            temDigito = true;
        } else if (c == separador) {
            if (!separadorVisto) {
                separadorVisto = true;
                kept.prepend(QLatin1Char('.'));
            }
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i == 0) {
            // A sign counts only as the very first character of the text, so " -5" with a leading
            // blank gives 5.
            kept.prepend(c);
        }
    }
    // This test comes before the digit test: "abc" keeps nothing and gives 0, while "-" alone
    // keeps its sign and throws.
    if (kept.isEmpty())
        return 0.0;
    if (!temDigito)
        throw std::invalid_argument(QStringLiteral("'%1' não é um valor numérico válido").arg(Texto).toStdString());
    bool ok = false;
    double v = kept.toDouble(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' não é um valor numérico válido").arg(Texto).toStdString());
    return v;
}

bool EhInteiro(const QString& Texto)
{
    qsizetype i = 0;
    const qsizetype n = Texto.size();
    while (i < n && Texto[i] == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < n && (Texto[i] == QLatin1Char('+') || Texto[i] == QLatin1Char('-'))) {
        negativo = Texto[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && Texto[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && Texto[i] == QLatin1Char('0') &&
               (Texto[i + 1] == QLatin1Char('x') || Texto[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Nothing left after the blanks, sign or prefix means no number: "", "-" and "$" end here.
    if (i >= n)
        return false;
    quint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = Texto[i].unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            return false;
        v = v * quint64(base) + quint64(d);
        // Checked after each digit, so v is at most 32 bits wide before the next multiplication
        // and the 64-bit value cannot wrap, however long the text.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    if (base == 16)
        return true; // the hexadecimal forms cover the 32 bits
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    return negativo ? v <= (quint64(1) << 31) : v <= quint64(std::numeric_limits<qint32>::max());
}

QString LerIni(const QString& Arquivo, const QString& Secao, const QString& Chave)
{
    return ini::read(paths::resolve(Arquivo), Secao, Chave);
}

void GravarIni(const QString& Arquivo, const QString& Secao, const QString& Chave, const QString& Valor)
{
    ini::write(paths::resolve(Arquivo), Secao, Chave, Valor);
}

bool ExecutarEAguardar(const QString& Programa, const QStringList& Argumentos)
{
    QProcess p;
    p.setWorkingDirectory(paths::home());
    // Hidden, inheriting nothing: no console of ours, no pipes that could fill up while we wait.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(Programa, Argumentos);
    // -1 switches off the time limit; the calling thread is blocked here and in waitForFinished()
    // until the program ends.
    if (!p.waitForStarted(-1))
        return false;
    p.waitForFinished(-1);
    return true;
}

QString RetornaIPLocal(const QString& hostName)
{
    if (hostName.isEmpty())
        return {};
    // The look-up blocks the calling thread until the resolver answers or fails.
    const QHostInfo info = QHostInfo::fromName(hostName);
    if (info.error() != QHostInfo::NoError)
        return {};
    for (const QHostAddress& a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    }
    return {};
}

QString RetornaIPLocal()
{
    // The answer depends on how the system resolves its own name and may be a loopback address;
    // enderecoEstacao() decides whether to accept that.
    return RetornaIPLocal(QHostInfo::localHostName().left(256));
}
