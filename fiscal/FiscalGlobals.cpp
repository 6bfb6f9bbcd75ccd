/*
 * Reads the workstation's ecf row from the data module, holds the return-code globals and decides
 * how the program ends. The model, drawer and payment-form lookups go through ecfCampo, so a
 * change in how it picks the row reaches them all, and a reload by recarregarECF shows in the next
 * lookup. Static initialisation also ties the printers' pause and time hooks to the program's
 * clock.
 */
#include "fiscal/FiscalGlobals.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "devices/Clock.h"
#include "platform/db/Currency.h"

#include <QCoreApplication>
#include <cstdlib>
#include <stdexcept>

int glb_retornoECF = 0;
int glb_retornoDaruma = 0;
int glb_ACK = 0;
int glb_ST1 = 0;
int glb_ST2 = 0;
int glb_itemAceito = 1;

namespace fiscal {

namespace {
// The printers' pauses and time of day go through the program's one clock.
[[maybe_unused]] const bool relogioInstalado = [] {
    devices::clock::setEspera([](int ms) { relogio::esperar(ms); });
    devices::clock::setRelogio([] { return relogio::agora(); });
    return true;
}();

void encerrarPadrao()
{
    // exit() asks the event loop to stop and then returns, so code after encerrarPrograma() still
    // runs. Without an application object, std::exit ends the process and does not return.
    if (QCoreApplication::instance())
        QCoreApplication::exit(1);
    std::exit(1);
}
void (*&encerrarAtual())()
{
    static void (*f)() = &encerrarPadrao;
    return f;
}
} // namespace

QString ecfCampo(const QString& coluna)
{
    DataSet& ds = _dm5().ClientDataSetECF;
    if (ds.isEmpty() || !ds.hasField(coluna))
        return {};
    // The current row is only the fallback, or row 0 when the cursor is past the end. With an id
    // column, the row whose id equals glb_ip wins wherever the cursor stands.
    int linha = ds.eof() ? 0 : ds.currentRow();
    if (ds.hasField(QStringLiteral("id"))) {
        for (int i = 0; i < ds.recordCount(); ++i)
            if (ds.field(i, QStringLiteral("id")).asString() == glb_ip) {
                linha = i;
                break;
            }
    }
    return ds.field(linha, coluna).asString();
}

QChar modeloECF()
{
    QString m = ecfCampo(QStringLiteral("modelo")).trimmed();
    return m.isEmpty() ? QLatin1Char('0') : m.at(0);
}

QChar modeloGaveta()
{
    QString m = ecfCampo(QStringLiteral("modeloGaveta")).trimmed();
    return m.isEmpty() ? QLatin1Char('0') : m.at(0);
}

void recarregarECF()
{
    // If no row has this id the data set becomes empty, and modeloECF() then answers '0'.
    _dm5().ClientDataSetECF =
        _dm5().ConnecDm5.select(QStringLiteral("select * from ecf where id=:id"), {{QStringLiteral("id"), glb_ip}});
}

QString formaImpressora(const QString& forma)
{
    QString f = forma;
    if (f == QLatin1String("Dinheiro"))
        f = ecfCampo(QStringLiteral("dinheiro"));
    if (f == QLatin1String("Cheque"))
        f = ecfCampo(QStringLiteral("cheque"));
    if (f == QLatin1String("Cartao"))
        f = ecfCampo(QStringLiteral("cartao"));
    if (f == QLatin1String("Crediario"))
        f = ecfCampo(QStringLiteral("crediario"));
    if (f == QLatin1String("Ticket"))
        f = ecfCampo(QStringLiteral("ticket"));
    return f;
}

Currency valorTexto(const QString& texto)
{
    std::optional<Currency> v = Currency::parse(QStringView(texto).trimmed());
    if (!v)
        throw std::invalid_argument(QStringLiteral("'%1' não é um valor numérico válido").arg(texto).toStdString());
    return *v;
}

void setEncerrarPrograma(void (*encerrar)())
{
    // Null puts the default ending back.
    encerrarAtual() = encerrar ? encerrar : &encerrarPadrao;
}

void encerrarPrograma()
{
    encerrarAtual()();
}

} // namespace fiscal
