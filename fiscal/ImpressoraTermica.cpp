/*
 * Passes the slips' printing calls on to the thermal printer's library, turning text into
 * Windows-1252 and flags into 0 or 1. The library's integer code goes back to the caller
 * unchanged, and becomes words only when the caller hands it to mensagemRetorno. A session starts
 * with abrirPorta, which sets the model and opens the port, and ends with fecharPorta.
 */
#include "fiscal/ImpressoraTermica.h"

#include "devices/ThermalPrinter.h"
#include "platform/files/TextFiles.h"

#include <QByteArray>

namespace fiscal::termica {

int imprimirLogotipo(const QString& arquivo)
{
    return devices::termica::ImprimeBmpEspecial(arquivo, 100, 100, 0);
}

int imprimirTexto(const QString& texto, int tipoLetra, bool negrito)
{
    return imprimirTexto(texto, tipoLetra, false, false, false, negrito);
}

int imprimirTexto(const QString& texto, int tipoLetra, bool italico, bool sublinhado, bool expandido, bool negrito)
{
    return devices::termica::FormataTX(textfiles::toCp1252(texto), tipoLetra, italico ? 1 : 0, sublinhado ? 1 : 0,
                                       expandido ? 1 : 0, negrito ? 1 : 0);
}

int cortarPapel()
{
    return devices::termica::AcionaGuilhotina(1);
}

int abrirGaveta()
{
    // The explicit length keeps the array at exactly three bytes, ESC, v and 0x8C (140), without
    // the literal's closing zero.
    const QByteArray gaveta("\x1bv\x8c", 3);
    return devices::termica::ComandoTX(gaveta, int(gaveta.size()));
}

int abrirPorta(const QString& porta)
{
    // The model is chosen before the port is opened; the caller gets the code of IniciaPorta.
    devices::termica::ConfiguraModeloImpressora(7);
    return devices::termica::IniciaPorta(porta);
}

void fecharPorta()
{
    devices::termica::FechaPorta();
}

QString mensagemRetorno(int codigo)
{
    switch (codigo) {
    case devices::termica::Sucesso:
        return {};
    case devices::termica::ErroComunicacao:
        return QStringLiteral("Erro de comunicação com a impressora térmica: verifique se está ligada e conectada à "
                              "porta configurada.");
    case devices::termica::ErroExecucao:
        return QStringLiteral("A impressora térmica não imprimiu: verifique o papel e a tampa.");
    default:
        return QStringLiteral("A impressora térmica respondeu com o código %1.").arg(codigo);
    }
}

} // namespace fiscal::termica
