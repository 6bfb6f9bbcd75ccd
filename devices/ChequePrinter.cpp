/*
 * Stands in for a cheque printer by checking each cheque and writing it as one line to a tape in
 * memory and on disk. One shared state holds the tape, the forced return codes and whether the
 * port is open. A port has to be opened before a cheque is accepted, unless a forced code answers
 * first.
 */
#include "devices/ChequePrinter.h"

#include "platform/files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace devices::cheque {

namespace {

struct EstadoCheque {
    QStringList fita;
    QHash<QString, int> forcados;
    bool aberta = false;
};

EstadoCheque& estadoCheque()
{
    static EstadoCheque e;
    return e;
}

void anotarCheque(const QString& linha)
{
    // Memory comes first, so a tape file that cannot be opened loses only the line on disk, and
    // the caller is not told.
    estadoCheque().fita << linha;
    QFile f(caminhoFita());
    // Opening for append creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(f).absolutePath());
    if (f.open(QIODevice::Append))
        f.write((linha + QLatin1Char('\n')).toUtf8());
}

// Leaves *codigo untouched when nothing is forced, so the caller's default stands. The entry is
// not removed.
bool forcado(const char* funcao, int* codigo)
{
    const auto it = estadoCheque().forcados.constFind(QString::fromLatin1(funcao));
    if (it == estadoCheque().forcados.constEnd())
        return false;
    *codigo = it.value();
    return true;
}

} // namespace

QString caminhoFita()
{
    return paths::home() + QStringLiteral("/devices/bemadp32/tape.txt");
}

int Bematech_DP_IniciaPorta(const QString& porta)
{
    int codigo = 1;
    if (forcado("IniciaPorta", &codigo) || porta.trimmed().isEmpty()) {
        // A blank port beats a forced code and gives 0; only a final code of 1 leaves the port
        // open.
        if (porta.trimmed().isEmpty())
            codigo = 0;
        estadoCheque().aberta = codigo == 1;
        return codigo;
    }
    estadoCheque().aberta = true;
    return 1;
}

int Bematech_DP_ImprimeCheque(const QString& banco, const QString& valor, const QString& favorecido,
                              const QString& cidade, const QString& data, const QString& mensagem)
{
    int codigo = 1;
    // A forced code, even 1, returns before the tape is written.
    if (forcado("ImprimeCheque", &codigo))
        return codigo;
    if (!estadoCheque().aberta)
        return 0;
    bool numero = false;
    banco.toInt(&numero);
    // "001" passes; "1" fails on length and "1a2" on the number test.
    if (banco.size() != 3 || !numero || valor.trimmed().isEmpty())
        return -2;
    QString linha = QStringLiteral("CHEQUE ") + banco + QLatin1Char(' ') + valor + QLatin1Char(' ') + favorecido +
                    QLatin1Char(' ') + cidade + QLatin1Char(' ') + data;
    if (!mensagem.trimmed().isEmpty())
        linha += QLatin1Char(' ') + mensagem.trimmed();
    anotarCheque(linha);
    return 1;
}

int Bematech_DP_FechaPorta()
{
    estadoCheque().aberta = false;
    return 1;
}

void forcarRetorno(const QString& funcao, int codigo)
{
    if (funcao.isEmpty())
        estadoCheque().forcados.clear();
    else
        estadoCheque().forcados.insert(funcao, codigo);
}

const QStringList& fita()
{
    return estadoCheque().fita;
}

// Also closes the port and drops the forced codes; the file on disk stays.
void limpar()
{
    estadoCheque() = EstadoCheque();
}

} // namespace devices::cheque
