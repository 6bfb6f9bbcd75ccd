/*
 * Keeps one process-wide port state that copiarArquivo fills and the accessors read. The bytes of
 * a copied file go to memory first and then to the end of the port file, and a failed append still
 * answers true. limpar resets the memory alone.
 */
#include "devices/ParallelPort.h"

#include "platform/files/Paths.h"

#include <QDir>
#include <QFile>

namespace devices::lpt1 {

namespace {
struct PortaParalela {
    QByteArray recebido;
    int gaveta = 0;
};
PortaParalela& porta()
{
    static PortaParalela p;
    return p;
}
} // namespace

bool copiarArquivo(const QString& arquivoLocal)
{
    QFile f(arquivoLocal);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray dados = f.readAll();
    porta().recebido += dados;
    const QByteArray comando("\x1bv\x8c", 3);
    // Restarting at i + 1 finds further occurrences, so a file holding the command twice adds two.
    for (int i = dados.indexOf(comando); i >= 0; i = dados.indexOf(comando, i + 1))
        ++porta().gaveta;
    QString pasta = paths::home() + QStringLiteral("/devices/lpt1");
    QDir().mkpath(pasta);
    QFile saida(pasta + QStringLiteral("/port.bin"));
    if (saida.open(QIODevice::Append))
        saida.write(dados);
    return true;
}

QByteArray recebido()
{
    return porta().recebido;
}

int aberturasGaveta()
{
    return porta().gaveta;
}

void limpar()
{
    porta() = PortaParalela();
}

} // namespace devices::lpt1
