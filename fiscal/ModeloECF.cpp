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
        {QLatin1Char('0'), QStringLiteral("Nenhum")},
        {QLatin1Char('1'), QStringLiteral("Bematech"), nullptr, nullptr, false, true, &pastaRelatoriosBematech},
        {QLatin1Char('2'), QStringLiteral("Nenhum (consumidor registrado)")},
        {QLatin1Char('3'), QStringLiteral("Elgin"), &Elgin_AbrePortaSerial, &Elgin_FechaPortaSerial, false, true,
         &pastaRelatoriosElgin},
        {QLatin1Char('4'), QStringLiteral("Daruma")},
        {QLatin1Char('5'), QStringLiteral("Sweda"), &ECF_AbrePortaSerial, &ECF_FechaPortaSerial},
        {QLatin1Char('6'), QStringLiteral("Epson"), &abrirEpson, &EPSON_Serial_Fechar_Porta, true},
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

} // namespace fiscal
