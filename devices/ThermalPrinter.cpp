#include "devices/ThermalPrinter.h"

#include "platform/files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace devices::termica {

namespace estado_termica {
struct EstadoTermica {
    QStringList fita;
    int gavetas = 0;
    int modelo = 0;
    QString porta;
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
    QDir().mkpath(QFileInfo(f).absolutePath());
    if (f.open(QIODevice::Append))
        f.write((linha + QLatin1Char('\n')).toUtf8());
}
} // namespace estado_termica

QString caminhoFita()
{
    return paths::home() + QStringLiteral("/devices/mp2032/tape.txt");
}

int ImprimeBmpEspecial(const QString& arquivo, int largura, int altura, int rotacao)
{
    estado_termica::anotar(QStringLiteral("[BMP %1 %2x%3 %4]").arg(arquivo).arg(largura).arg(altura).arg(rotacao));
    return 1;
}

int FormataTX(const QString& texto, int tipoLetra, int italico, int sublinhado, int expandido, int negrito)
{
    QString marcas = QStringLiteral("T%1 %2").arg(tipoLetra).arg(negrito ? QLatin1Char('N') : QLatin1Char('-'));
    if (italico)
        marcas += QStringLiteral(" I");
    if (sublinhado)
        marcas += QStringLiteral(" S");
    if (expandido)
        marcas += QStringLiteral(" E");
    estado_termica::anotar(QLatin1Char('[') + marcas + QStringLiteral("] ") + texto);
    return 1;
}

int AcionaGuilhotina(int modo)
{
    estado_termica::anotar(QStringLiteral("[CORTE %1]").arg(modo));
    return 1;
}

int ComandoTX(const QByteArray& comando, int tamanho)
{
    const QByteArray bytes = comando.left(tamanho);
    if (bytes == QByteArray("\x1bv\x8c", 3)) {
        ++estado_termica::estadoTermica().gavetas;
        estado_termica::anotar(QStringLiteral("[GAVETA]"));
    } else {
        estado_termica::anotar(QStringLiteral("[CMD ") + QString::fromLatin1(bytes.toHex(' ')) + QLatin1Char(']'));
    }
    return 1;
}

int ConfiguraModeloImpressora(int modelo)
{
    estado_termica::estadoTermica().modelo = modelo;
    return 1;
}

int IniciaPorta(const QString& porta)
{
    estado_termica::estadoTermica().porta = porta;
    estado_termica::anotar(
        QStringLiteral("[PORTA %1 modelo %2]").arg(porta).arg(estado_termica::estadoTermica().modelo));
    return 1;
}

int FechaPorta()
{
    if (!estado_termica::estadoTermica().porta.isEmpty())
        estado_termica::anotar(QStringLiteral("[PORTA FECHADA]"));
    estado_termica::estadoTermica().porta.clear();
    return 1;
}

QString portaAberta()
{
    return estado_termica::estadoTermica().porta;
}

const QStringList& fita()
{
    return estado_termica::estadoTermica().fita;
}
QString textoFita()
{
    return estado_termica::estadoTermica().fita.join(QLatin1Char('\n'));
}
int aberturasGaveta()
{
    return estado_termica::estadoTermica().gavetas;
}

void limpar()
{
    estado_termica::estadoTermica() = estado_termica::EstadoTermica{};
}

} // namespace devices::termica
