#include "fiscal/ModeloECF.h"

#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/Sweda.h"
#include "fiscal/DiaFiscal.h"

#include <array>

namespace fiscal {

namespace {
int abrirEpson()
{
    return EPSON_Serial_Abrir_Porta(38400, 1);
}

const std::array<ModeloECF, 7>& modelos()
{
    static const std::array<ModeloECF, 7> tabela = {{
        {.codigo = QLatin1Char('0'),
         .nome = QStringLiteral("Nenhum"),
         .registraConsumidor = false,
         .vendeItens = false,
         .comandos = &comandosNenhum()},
        {.codigo = QLatin1Char('1'),
         .nome = QStringLiteral("Bematech"),
         .relatoriosTipo60 = true,
         .pastaRelatorios = &pastaRelatoriosBematech,
         .comandos = &comandosBematech()},
        {.codigo = QLatin1Char('2'),
         .nome = QStringLiteral("Nenhum (consumidor registrado)"),
         .vendeItens = false,
         .comandos = &comandosNenhum(),
         .gaveta = &comandosGavetaParalela()},
        {.codigo = QLatin1Char('3'),
         .nome = QStringLiteral("Elgin"),
         .abrirPorta = &Elgin_AbrePortaSerial,
         .fecharPorta = &Elgin_FechaPortaSerial,
         .relatoriosTipo60 = true,
         .pastaRelatorios = &pastaRelatoriosElgin,
         .comandos = &comandosElgin()},
        {.codigo = QLatin1Char('4'), .nome = QStringLiteral("Daruma"), .comandos = &comandosDaruma()},
        {.codigo = QLatin1Char('5'),
         .nome = QStringLiteral("Sweda"),
         .abrirPorta = &ECF_AbrePortaSerial,
         .fecharPorta = &ECF_FechaPortaSerial,
         .comandos = &comandosSweda()},
        {.codigo = QLatin1Char('6'),
         .nome = QStringLiteral("Epson"),
         .abrirPorta = &abrirEpson,
         .fecharPorta = &EPSON_Serial_Fechar_Porta,
         .portaGuardaRetorno = true,
         .comandos = &comandosEpson()},
    }};
    return tabela;
}
} // namespace

const ModeloECF& modeloECF(QChar codigo)
{
    for (const ModeloECF& m : modelos())
        if (m.codigo == codigo)
            return m;
    return modelos()[0];
}

const ComandosECF& comandosECF(QChar codigo)
{
    return *modeloECF(codigo).comandos;
}

const ComandosECF& comandosGaveta(QChar codigo)
{
    const ModeloECF& m = modeloECF(codigo);
    return m.gaveta ? *m.gaveta : *m.comandos;
}

} // namespace fiscal
