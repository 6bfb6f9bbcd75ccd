#include "fiscal/ImpressoraTermica.h"

#include "devices/ThermalPrinter.h"

#include <QByteArray>

namespace fiscal::termica {

void imprimirLogotipo(const QString& arquivo)
{
    devices::termica::ImprimeBmpEspecial(arquivo, 100, 100, 0);
}

void imprimirTexto(const QString& texto, int tipoLetra, bool negrito)
{
    devices::termica::FormataTX(texto, tipoLetra, 0, 0, 0, negrito ? 1 : 0);
}

void imprimirTexto(const QString& texto, int tipoLetra, bool italico, bool sublinhado, bool expandido, bool negrito)
{
    devices::termica::FormataTX(texto, tipoLetra, italico ? 1 : 0, sublinhado ? 1 : 0, expandido ? 1 : 0,
                                negrito ? 1 : 0);
}

void cortarPapel()
{
    devices::termica::AcionaGuilhotina(1);
}

void abrirGaveta()
{
    const QByteArray gaveta("\x1bv\x8c", 3);
    devices::termica::ComandoTX(gaveta, int(gaveta.size()));
}

void abrirPorta(const QString& porta)
{
    devices::termica::ConfiguraModeloImpressora(7);
    devices::termica::IniciaPorta(porta);
}

void fecharPorta()
{
    devices::termica::FechaPorta();
}

} // namespace fiscal::termica
