/*
 * Printing calls ask conferir for a fault code first and, only on Sucesso, record their result
 * through anotar, which feeds both the tape in memory and the tape file. They share one
 * process-wide state with the tape, the received text bytes, the drawer count, the port and the
 * faults. The calls that set the model and open or close the port skip conferir, so they succeed
 * under a simulated fault too.
 */
#include "devices/ThermalPrinter.h"

#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace devices::termica {

namespace estado_termica {
struct EstadoTermica {
    QStringList fita;
    QByteArray bytes;
    int gavetas = 0;
    int modelo = 0;
    QString porta;
    Falha falha = Falha::Nenhuma;
    int codigoForcado = Sucesso;
    int vezesForcado = 0; // -1: until cleared
};
EstadoTermica& estadoTermica()
{
    static EstadoTermica e;
    return e;
}

void anotar(const QString& linha)
{
    estadoTermica().fita << linha;
    QFile f(caminhoFita());
    // Opening for append creates the file but not its folder. If the open fails, the line stays in
    // memory only and the printing call still succeeds.
    QDir().mkpath(QFileInfo(f).absolutePath());
    if (f.open(QIODevice::Append))
        f.write((linha + QLatin1Char('\n')).toUtf8());
}

// The fault of the demonstration file, when one is written there.
bool falhaDoArquivo(int& codigo)
{
    QFile f(caminhoFalha());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    const QString palavra = QString::fromUtf8(f.readAll()).trimmed().toLower();
    if (palavra.isEmpty())
        return false;
    if (palavra.startsWith(QLatin1String("porta"))) {
        codigo = ErroComunicacao;
        return true;
    }
    if (palavra.startsWith(QLatin1String("papel"))) {
        codigo = ErroExecucao;
        return true;
    }
    bool numero = false;
    const int n = palavra.toInt(&numero);
    // "0" or "-1" becomes the answer of the call; "1" and unknown words count as no fault.
    if (numero && n != Sucesso) {
        codigo = n;
        return true;
    }
    return false;
}

// The code a printing call answers before it prints: 1 when nothing stands in the way.
int conferir()
{
    // A fault set with simularFalha wins over a forced code, and a forced code over the
    // demonstration file, which is read only when the other two are absent.
    EstadoTermica& e = estadoTermica();
    if (e.falha == Falha::PortaFechada)
        return ErroComunicacao;
    if (e.falha == Falha::SemPapel)
        return ErroExecucao;
    if (e.vezesForcado != 0) {
        // A positive count goes down by one per call: with 2, two calls get the code and the third
        // goes on to the file. A negative count is left as it is and does not run out.
        if (e.vezesForcado > 0)
            --e.vezesForcado;
        return e.codigoForcado;
    }
    int codigo = Sucesso;
    if (falhaDoArquivo(codigo))
        return codigo;
    return Sucesso;
}
} // namespace estado_termica

QString caminhoFita()
{
    return paths::home() + QStringLiteral("/devices/mp2032/tape.txt");
}

QString caminhoFalha()
{
    return paths::home() + QStringLiteral("/devices/mp2032/falha.txt");
}

int ImprimeBmpEspecial(const QString& arquivo, int largura, int altura, int rotacao)
{
    if (const int codigo = estado_termica::conferir(); codigo != Sucesso)
        return codigo;
    estado_termica::anotar(QStringLiteral("[BMP %1 %2x%3 %4]").arg(arquivo).arg(largura).arg(altura).arg(rotacao));
    return Sucesso;
}

int FormataTX(const QByteArray& texto, int tipoLetra, int italico, int sublinhado, int expandido, int negrito)
{
    if (const int codigo = estado_termica::conferir(); codigo != Sucesso)
        return codigo;
    estado_termica::estadoTermica().bytes += texto;
    QString marcas = QStringLiteral("T%1 %2").arg(tipoLetra).arg(negrito ? QLatin1Char('N') : QLatin1Char('-'));
    if (italico)
        marcas += QStringLiteral(" I");
    if (sublinhado)
        marcas += QStringLiteral(" S");
    if (expandido)
        marcas += QStringLiteral(" E");
    // A CR LF inside the text stays in the entry, so one call can span several lines of the tape
    // file.
    estado_termica::anotar(QLatin1Char('[') + marcas + QStringLiteral("] ") + textfiles::fromCp1252(texto));
    return Sucesso;
}

int AcionaGuilhotina(int modo)
{
    if (const int codigo = estado_termica::conferir(); codigo != Sucesso)
        return codigo;
    estado_termica::anotar(QStringLiteral("[CORTE %1]").arg(modo));
    return Sucesso;
}

int ComandoTX(const QByteArray& comando, int tamanho)
{
    if (const int codigo = estado_termica::conferir(); codigo != Sucesso)
        return codigo;
    // Only the first tamanho bytes count, so the drawer command is recognised even when the
    // caller's array is longer.
    const QByteArray bytes = comando.left(tamanho);
    if (bytes == QByteArray("\x1bv\x8c", 3)) {
        ++estado_termica::estadoTermica().gavetas;
        estado_termica::anotar(QStringLiteral("[GAVETA]"));
    } else {
        estado_termica::anotar(QStringLiteral("[CMD ") + QString::fromLatin1(bytes.toHex(' ')) + QLatin1Char(']'));
    }
    return Sucesso;
}

int ConfiguraModeloImpressora(int modelo)
{
    estado_termica::estadoTermica().modelo = modelo;
    return Sucesso;
}

int IniciaPorta(const QString& porta)
{
    estado_termica::estadoTermica().porta = porta;
    // The model shown is the one set so far, so ConfiguraModeloImpressora has to be called first
    // for it to appear here.
    estado_termica::anotar(
        QStringLiteral("[PORTA %1 modelo %2]").arg(porta).arg(estado_termica::estadoTermica().modelo));
    return Sucesso;
}

int FechaPorta()
{
    if (!estado_termica::estadoTermica().porta.isEmpty())
        estado_termica::anotar(QStringLiteral("[PORTA FECHADA]"));
    estado_termica::estadoTermica().porta.clear();
    return Sucesso;
}

QString portaAberta()
{
    return estado_termica::estadoTermica().porta;
}

void simularFalha(Falha f)
{
    estado_termica::estadoTermica().falha = f;
}

void forcarRetorno(int codigo, int vezes)
{
    estado_termica::estadoTermica().codigoForcado = codigo;
    // Forcing Sucesso cancels an earlier forced code, whatever vezes says.
    estado_termica::estadoTermica().vezesForcado = codigo == Sucesso ? 0 : vezes;
}

const QStringList& fita()
{
    return estado_termica::estadoTermica().fita;
}
QString textoFita()
{
    return estado_termica::estadoTermica().fita.join(QLatin1Char('\n'));
}
const QByteArray& bytesRecebidos()
{
    return estado_termica::estadoTermica().bytes;
}
int aberturasGaveta()
{
    return estado_termica::estadoTermica().gavetas;
}

// Clears memory only: the tape file and the demonstration fault file stay on disk, so a fault
// written there still meets the next printing call.
void limpar()
{
    estado_termica::estadoTermica() = estado_termica::EstadoTermica{};
}

} // namespace devices::termica
