/*
 * Holds one fixed table of printer models and looks them up by their one-character code. Callers
 * take either the whole description or only the command set it points to, and the rest of the
 * fiscal code calls the printer through that set. The table is built on first use and stays until
 * the program ends, so the references handed out remain valid. A code that is not in the table
 * gets the first entry, so a lookup has no failure to report.
 */
#include "fiscal/ModeloECF.h"

#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/Sweda.h"
#include "fiscal/DiaFiscal.h"

#include <array>

namespace fiscal {

namespace {
// The table's port pointers take no arguments, so this wrapper supplies the two the Epson call
// needs.
int abrirEpson()
{
    return EPSON_Serial_Abrir_Porta(38400, 1);
}

// The fixed slots of the printers that number their rates "01", "02"...
QStringList naoTributadosPadrao()
{
    // The position carries the meaning: each code belongs to the column at the same index of
    // colunasNaoTributadas(), so FF goes with substituicao and SN with naoincideiss.
    return {QStringLiteral("FF"), QStringLiteral("II"), QStringLiteral("NN"),
            QStringLiteral("SF"), QStringLiteral("SI"), QStringLiteral("SN")};
}

const std::array<ModeloECF, 7>& modelos()
{
    // Fields a row leaves out keep the defaults of the struct: Daruma, for instance, has null port
    // functions. The "no printer" row must stay first, because modeloECF falls back to index 0.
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
         .naoTributados = naoTributadosPadrao(),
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
         .naoTributados = {QStringLiteral("-2"), QStringLiteral("-3"), QStringLiteral("-4"), QStringLiteral("SF"),
                           QStringLiteral("SI"), QStringLiteral("SN")},
         .comandos = &comandosElgin()},
        {.codigo = QLatin1Char('4'),
         .nome = QStringLiteral("Daruma"),
         .naoTributados = naoTributadosPadrao(),
         .comandos = &comandosDaruma()},
        {.codigo = QLatin1Char('5'),
         .nome = QStringLiteral("Sweda"),
         .abrirPorta = &ECF_AbrePortaSerial,
         .fecharPorta = &ECF_FechaPortaSerial,
         .naoTributados = naoTributadosPadrao(),
         .comandos = &comandosSweda()},
        {.codigo = QLatin1Char('6'),
         .nome = QStringLiteral("Epson"),
         .abrirPorta = &abrirEpson,
         .fecharPorta = &EPSON_Serial_Fechar_Porta,
         .portaGuardaRetorno = true,
         .naoTributados = {QStringLiteral("F"), QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("FS"),
                           QStringLiteral("IS"), QStringLiteral("NS")},
         .comandos = &comandosEpson()},
    }};
    return tabela;
}
} // namespace

const QStringList& colunasNaoTributadas()
{
    // Reordering these names would shift the meaning of every model's naoTributados list.
    static const QStringList c = {QStringLiteral("substituicao"),    QStringLiteral("isencao"),
                                  QStringLiteral("naoincide"),       QStringLiteral("substituicaoiss"),
                                  QStringLiteral("isencaoiss"),      QStringLiteral("naoincideiss")};
    return c;
}

const ModeloECF& modeloECF(QChar codigo)
{
    for (const ModeloECF& m : modelos())
        if (m.codigo == codigo)
            return m;
    // A code such as '9' matches no row and is treated as having no printer.
    return modelos()[0];
}

const ComandosECF& comandosECF(QChar codigo)
{
    // Each row of the table sets comandos, which makes this dereference valid; a new row has to
    // set it too.
    return *modeloECF(codigo).comandos;
}

const ComandosECF& comandosGaveta(QChar codigo)
{
    const ModeloECF& m = modeloECF(codigo);
    // Only code '2' has a drawer of its own, the one on the parallel port. Code '1' leaves gaveta
    // null and so opens the drawer through the Bematech commands.
    return m.gaveta ? *m.gaveta : *m.comandos;
}

} // namespace fiscal
