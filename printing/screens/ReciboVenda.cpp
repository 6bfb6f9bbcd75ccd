#include "printing/screens/ReciboVenda.h"

#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/T_frmMensagens.h"
#include "printing/screens/ConfiguracaoImpressora.h"
#include "printing/screens/ReciboLaser.h"
#include "printing/screens/ReciboRolo.h"
#include "printing/screens/ReciboTermica.h"
#include "printing/screens/TextoRolo.h"

#include <QFile>
#include <map>

namespace printing {

report::TextReport Imprimir_g(Connection& c, const DadosRecibo& d)
{
    return Imprimir_g(carregarDadosCupom(c, d));
}

SaidaRolo& saidaRolo()
{
    static SaidaRolo saida;
    return saida;
}

void definirSaidaRolo(SaidaRolo saida)
{
    saidaRolo() = std::move(saida);
}

namespace recibo_venda {

using Layout = report::TextReport (*)(const DadosCupom&);

// The text layouts: on a letter page or half sheet through the preview (straight to the printer when
// the workstation prints directly), or on a roll straight to the printer.
struct LayoutTexto {
    Layout desenhar;
    bool rolo;
};

const std::map<QString, LayoutTexto>& layoutsTexto()
{
    static const std::map<QString, LayoutTexto> layouts{
        {QStringLiteral("01"), {&Imprimir_p, true}},     {QStringLiteral("02"), {&Imprimir_g, false}},
        {QStringLiteral("03"), {&Imprimir_p2, true}},    {QStringLiteral("04"), {&Imprimir_res1, true}},
        {QStringLiteral("05"), {&Imprimir_res2, true}},  {QStringLiteral("06"), {&Imprimir_g2, false}},
        {QStringLiteral("07"), {&Imprimir_g3, false}},   {QStringLiteral("08"), {&Imprimir_gr, false}},
        {QStringLiteral("09"), {&Imprimir_g4, false}},   {QStringLiteral("12"), {&Imprimir_cupom_mp4200, true}}};
    return layouts;
}

void imprimirTexto(const LayoutTexto& layout, const DadosCupom& dc)
{
    const report::TextReport r = layout.desenhar(dc);
    // Bypassing the print manager sends plain text to the device.
    const bool direto = layout.rolo || dc.direto;
    report::PrintOptions opcoes;
    opcoes.usePrintManager = dc.usaGerenciador && !(!layout.rolo && dc.direto);
    if (dc.setupImpressora && !configurarImpressora(opcoes))
        return;
    if (!direto) {
        report::PreviewWindow::preview(r.document(), opcoes, QStringLiteral("Prévia de impressão"));
        return;
    }
    if (saidaRolo()) {
        saidaRolo()(r.document(), opcoes);
        return;
    }
    const report::PrintResult res = report::printDocument(r.document(), opcoes);
    if (!res.ok)
        T_frmMensagens::Mensagem(res.error, QLatin1Char('E'), {mbOk});
}

// The main window's logo picture (logos/etiqueta.bmp), which the laser receipt draws.
QByteArray logoPrincipal()
{
    QFile f(paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\logos\\etiqueta.bmp")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace recibo_venda

void imprimirRecibo(Connection& c, const QString& modeloCupom, const DadosRecibo& dados)
{
    // A workstation that never chose its layout (a new shop: no settings row yet) prints the one a new
    // row starts with; a code outside the list is told, not passed over in silence.
    const QString modelo = modeloCupom.trimmed().isEmpty() ? QStringLiteral("02") : modeloCupom.trimmed();
    const auto& textos = recibo_venda::layoutsTexto();
    const auto texto = textos.find(modelo);
    const bool termica = modelo == QLatin1String("10");
    const bool laser = modelo == QLatin1String("11");
    if (texto == textos.end() && !termica && !laser) {
        T_frmMensagens::Mensagem(QStringLiteral("O cupom não foi impresso: o modelo de cupom \"") + modelo +
                                     QStringLiteral("\" deste terminal não existe.\rEscolha o \"Modelo (cupom):\" "
                                                    "(01 a 12) nas configurações, aba \"Impressão\"."),
                                 QLatin1Char('I'), {mbOk});
        return;
    }
    const DadosCupom dc = carregarDadosCupom(c, dados);
    if (termica) {
        // The receipt did not print: the operator is told; the sale stays recorded.
        const ResultadoTermica r = ImprimirCupomBematechTermica(dc);
        if (!r.ok())
            T_frmMensagens::Mensagem(r.mensagem, QLatin1Char('E'), {mbOk});
        return;
    }
    if (laser) {
        RodapeLaser extra;
        extra.versao = glb_versao;
        extra.agora = relogio::agora();
        extra.logo = recibo_venda::logoPrincipal();
        report::PrintOptions opcoes;
        opcoes.usePrintManager = true;
        report::PreviewWindow::preview(Imprimir_cupom_laser(dc, extra), opcoes, QStringLiteral("Cupom de venda"));
        return;
    }
    recibo_venda::imprimirTexto(texto->second, dc);
}

} // namespace printing
