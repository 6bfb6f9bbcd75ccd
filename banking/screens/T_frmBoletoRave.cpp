/*
 * Draws a completed batch of boletos as vector pages and, where one is due, writes the bank's
 * remittance file. ImprimirBoletos drives it: completar must succeed first, because the drawing
 * functions read finished column texts by name through Linha and compute nothing themselves.
 * desenhar then picks positions by LayOutBoleto and calls the small drawing functions, which share
 * the coordinates passed to them and draw in the order of the sheet. The remittance comes after
 * the preview and does not alter the result reported for the slips.
 */
#include "banking/screens/T_frmBoletoRave.h"

#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/files/TextFiles.h"
#include "platform/report/Barcode.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/T_frmMensagens.h"

#include <stdexcept>

namespace boleto_rave {

// The columns of a boleto row (banking::colunasBoleto), by name.
struct Linha {
    // The values of one boleto, in the same order as banking::colunasBoleto; the lookup below
    // depends on the two lists matching position by position.
    QStringList v;
    // A name that is not among the columns gives index -1, for which QStringList::value returns an
    // empty string. A misspelt column therefore prints a blank box instead of failing.
    QString operator()(const char* nome) const
    {
        return v.value(banking::colunasBoleto().indexOf(QLatin1String(nome)));
    }
};

const report::Font fonteRotulo{report::FontFamily::Helvetica, 6};
const report::Font fonteValor{report::FontFamily::Helvetica, 9};
const report::Font fonteNegrito{report::FontFamily::Helvetica, 9, true};

// A box of the slip: its frame, the small caption at its top and the value under it.
void caixa(report::Page& p, double x, double y, double w, double h, const QString& legenda, const QString& texto,
           report::Align a = report::Align::Left, const report::Font& f = fonteValor)
{
    // Caption and value have fixed baselines at 0.25 and 0.65 from the top of the box, so a box
    // needs a height of about 0.8 to hold both.
    p.box(x, y, w, h, 0.5);
    p.text(x + 0.1, y + 0.25, legenda, fonteRotulo);
    // For right alignment the anchor is the right edge less the 0.1 margin, for the other
    // alignments the left edge plus it. A box at x 15.8 with width 4.2 anchors a right-aligned
    // value at 19.9.
    const double xt = a == report::Align::Right ? x + w - 0.1 : x + 0.1;
    p.text(xt, y + 0.65, texto, f, a);
}

// Splits on the line feed and drops carriage returns, so both line-ending styles give the same
// lines. Lines past maximo are cut from the end without notice, and an empty text gives one empty
// line.
QStringList linhasDe(const QString& texto, int maximo)
{
    QStringList r = texto.split(QLatin1Char('\n'));
    for (QString& l : r)
        l = l.remove(QLatin1Char('\r'));
    while (r.size() > maximo)
        r.removeLast();
    return r;
}

// The compensation slip (ficha de compensação), width w, from (x, y): 11.2 cm high.
void ficha(report::Page& p, const Linha& l, double x, double y, double w)
{
    const double dir = 4.2; // the right-hand column
    // The left part takes what the fixed right column leaves: with w 19.0 it is 14.8 wide, with
    // 14.4 it is 10.2.
    const double esq = w - dir;
    p.text(x, y + 0.6, l("BancoIMP"), {report::FontFamily::Helvetica, 14, true});
    p.text(x + w, y + 0.6, l("Typeline"), fonteNegrito, report::Align::Right);
    // t is the top of the current row. Each block adds its own height to it, so a change in one
    // height moves everything below.
    double t = y + 0.8;
    caixa(p, x, t, esq, 0.8, QStringLiteral("Local de pagamento"), l("LocalPagamento"));
    caixa(p, x + esq, t, dir, 0.8, QStringLiteral("Vencimento"), l("DataVencimento"), report::Align::Right,
          fonteNegrito);
    t += 0.8;
    caixa(p, x, t, esq, 0.8, QStringLiteral("Cedente"), l("NomeCedente"));
    caixa(p, x + esq, t, dir, 0.8, QStringLiteral("Agência/Código cedente"), l("CedenteIMP"), report::Align::Right);
    t += 0.8;
    // Five equal boxes share the left part in the next two rows; with w 19.0 each is 2.96 wide.
    const double q = esq / 5;
    caixa(p, x, t, q, 0.8, QStringLiteral("Data do documento"), l("DataDocumento"));
    caixa(p, x + q, t, q, 0.8, QStringLiteral("Nº do documento"), l("DocumentoNumero"));
    caixa(p, x + 2 * q, t, q, 0.8, QStringLiteral("Espécie doc."), QStringLiteral("DM"));
    caixa(p, x + 3 * q, t, q, 0.8, QStringLiteral("Aceite"), QStringLiteral("N"));
    caixa(p, x + 4 * q, t, q, 0.8, QStringLiteral("Data processamento"), l("DataDocumento"));
    caixa(p, x + esq, t, dir, 0.8, QStringLiteral("Nosso número"), l("NossoNumeroImp"), report::Align::Right);
    t += 0.8;
    caixa(p, x, t, q, 0.8, QStringLiteral("Uso do banco"), QString());
    caixa(p, x + q, t, q, 0.8, QStringLiteral("Carteira"), l("CarteiraCedente"));
    caixa(p, x + 2 * q, t, q, 0.8, QStringLiteral("Espécie"), QStringLiteral("R$"));
    caixa(p, x + 3 * q, t, q, 0.8, QStringLiteral("Quantidade"), QString());
    caixa(p, x + 4 * q, t, q, 0.8, QStringLiteral("Valor"), QString());
    caixa(p, x + esq, t, dir, 0.8, QStringLiteral("(=) Valor do documento"), l("ValorDocumento"), report::Align::Right);
    t += 0.8;
    p.box(x, t, esq, 4.0, 0.5);
    p.text(x + 0.1, t + 0.25, QStringLiteral("Instruções (texto de responsabilidade do cedente)"), fonteRotulo);
    // Seven lines at steps of 0.45 put the last baseline at t + 3.4, still inside the frame of
    // 4.0; a higher limit passed to linhasDe would soon run out of it.
    double yi = t + 0.7;
    for (const QString& i : linhasDe(l("Instrucoes"), 7)) {
        p.text(x + 0.1, yi, i, fonteValor);
        yi += 0.45;
    }
    // Five boxes of 0.8 add up to the 4.0 of the instructions frame beside them, so the two sides
    // end level. The captions hold accents and are read as UTF-8.
    const char* const direita[] = {"(-) Desconto / Abatimento", "(-) Outras deduções", "(+) Mora / Multa",
                                   "(+) Outros acréscimos", "(=) Valor cobrado"};
    // The first box alone can show a value, and it stays blank when the discount text is exactly
    // "R$ 0.00". The test compares formatted text, so it depends on how ValorDesconto is written,
    // decimal point included.
    for (int k = 0; k < 5; ++k)
        caixa(p, x + esq, t + k * 0.8, dir, 0.8, QString::fromUtf8(direita[k]),
              k == 0 && l("ValorDesconto") != QLatin1String("R$ 0.00") ? l("ValorDesconto") : QString(),
              report::Align::Right);
    t += 4.0;
    p.box(x, t, w, 1.6, 0.5);
    p.text(x + 0.1, t + 0.25, QStringLiteral("Sacado"), fonteRotulo);
    p.text(x + 0.1, t + 0.65, l("NomeSacado") + QStringLiteral("  CPF/CNPJ: ") + l("CNPJSacado"), fonteValor);
    p.text(x + 0.1, t + 1.05, l("EnderecoSacado") + QStringLiteral(" - ") + l("BairroSacado"), fonteValor);
    p.text(x + 0.1, t + 1.45,
           QStringLiteral("CEP: ") + l("CepSacado") + QStringLiteral(" - ") + l("CidadeSacado") +
               QStringLiteral(" - ") + l("EstadoSacado"),
           fonteValor);
    t += 1.6;
    p.text(x + w, t + 1.7, QStringLiteral("Autenticação mecânica - Ficha de Compensação"), fonteRotulo,
           report::Align::Right);
    // A boleto with an empty Barcode column still gets its slip, without the bars.
    if (!l("Barcode").isEmpty())
        report::drawBarcode(p, report::BarcodeKind::Interleaved2of5, l("Barcode"), x, t + 0.1, 0.0254, 1.3,
                            report::BarcodeStyle{3.0, false, {}});
}

// The payer's receipt (recibo do sacado) across the top of a slip: 3.2 cm high.
void reciboTopo(report::Page& p, const Linha& l, double x, double y, double w)
{
    p.text(x, y + 0.5, l("BancoIMP"), {report::FontFamily::Helvetica, 12, true});
    p.text(x + w, y + 0.5, QStringLiteral("Recibo do Sacado"), fonteNegrito, report::Align::Right);
    // Three rows of 0.8 start 0.7 below y, so the last frame ends at y + 3.1. The first box of a
    // row is two quarters wide, the other two one quarter each.
    const double t = y + 0.7;
    const double c = w / 4;
    caixa(p, x, t, 2 * c, 0.8, QStringLiteral("Cedente"), l("NomeCedente"));
    caixa(p, x + 2 * c, t, c, 0.8, QStringLiteral("Agência/Código cedente"), l("CedenteIMP"));
    caixa(p, x + 3 * c, t, c, 0.8, QStringLiteral("Vencimento"), l("DataVencimento"), report::Align::Right,
          fonteNegrito);
    caixa(p, x, t + 0.8, 2 * c, 0.8, QStringLiteral("Sacado"), l("NomeSacado"));
    caixa(p, x + 2 * c, t + 0.8, c, 0.8, QStringLiteral("Nosso número"), l("NossoNumeroImp"));
    caixa(p, x + 3 * c, t + 0.8, c, 0.8, QStringLiteral("(=) Valor do documento"), l("ValorDocumento"),
          report::Align::Right);
    // The trim removes the joining space left over when either instruction is empty.
    caixa(p, x, t + 1.6, 2 * c, 0.8, QStringLiteral("Instruções"),
          (l("InstrucaoSacado1") + QStringLiteral(" ") + l("InstrucaoSacado2")).trimmed());
    caixa(p, x + 2 * c, t + 1.6, c, 0.8, QStringLiteral("Nº do documento"), l("DocumentoNumero"));
    caixa(p, x + 3 * c, t + 1.6, c, 0.8, QStringLiteral("(-) Desconto"), l("ValorDesconto"), report::Align::Right);
}

// The stub (canhoto) at the left of a slip: 11.2 cm high.
void reciboEsquerda(report::Page& p, const Linha& l, double x, double y, double w)
{
    p.text(x, y + 0.6, l("BancoIMP"), {report::FontFamily::Helvetica, 12, true});
    // Pairs of caption and column name, drawn from top to bottom. Seven boxes of 0.8 end at y +
    // 6.4, and the two closing texts follow below them.
    const char* const campos[][2] = {{"Vencimento", "DataVencimento"},
                                     {"Agência/Código cedente", "CedenteIMP"},
                                     {"Nosso número", "NossoNumeroImp"},
                                     {"Nº do documento", "DocumentoNumero"},
                                     {"(=) Valor do documento", "ValorDocumento"},
                                     {"(-) Desconto", "ValorDesconto"},
                                     {"Sacado", "NomeSacado"}};
    double t = y + 0.8;
    for (const auto& c : campos) {
        caixa(p, x, t, w, 0.8, QString::fromUtf8(c[0]), l(c[1]));
        t += 0.8;
    }
    p.text(x, t + 0.4, l("InstrucaoSacado1"), fonteRotulo);
    p.text(x, t + 0.8, QStringLiteral("Recibo do Sacado"), fonteNegrito);
}

// A cutting line across the sheet from 1.0 to 20.0: dashes of 0.2 begin every 0.4, the last near
// 19.8.
void tracejado(report::Page& p, double y)
{
    for (double x = 1.0; x < 20.0; x += 0.4)
        p.line(x, y, x + 0.2, y, 0.5);
}

} // namespace boleto_rave

using namespace boleto_rave;

// Expects the batch to be completed already, since it copies the column texts as they are. A batch
// without records gives a document without pages.
report::Document T_frmBoletoRave::desenhar() const
{
    report::Document doc;
    doc.title = QStringLiteral("Boletos ") + projeto();
    const int porPagina = LayOutBoleto == 1 || LayOutBoleto == 2 ? 2 : 1;
    for (int i = 0; i < Total(); ++i) {
        // Index 0 satisfies this in either case, so pages.back() has a page to return. Five
        // boletos at two a page start sheets at 0, 2 and 4.
        if (i % porPagina == 0)
            doc.addPage();
        report::Page& p = doc.pages.back();
        const Linha l{linha(i)};
        if (LayOutBoleto == 1) {
            // An even index goes to the upper half and an odd one to the lower: y is 1.0 or 15.6.
            const double y = 1.0 + (i % 2) * 14.6;
            reciboTopo(p, l, 1.0, y, 19.0);
            tracejado(p, y + 3.4);
            ficha(p, l, 1.0, y + 3.6, 19.0);
        } else if (LayOutBoleto == 2) {
            // The stub covers x 1.0 to 5.2 and the slip 5.6 to 20.0; y is 1.5 or 15.0.
            const double y = 1.5 + (i % 2) * 13.5;
            reciboEsquerda(p, l, 1.0, y, 4.2);
            ficha(p, l, 5.6, y, 14.4);
            tracejado(p, y + 12.6);
        } else {
            // Every layout value other than 1 and 2 lands here, in step with porPagina, which is 1
            // for the same values.
            reciboTopo(p, l, 1.0, 1.5, 19.0);
            p.text(1.0, 5.3, l("InstrucaoRecibo"), fonteValor);
            tracejado(p, 9.0);
            ficha(p, l, 1.0, 10.0, 19.0);
        }
    }
    return doc;
}

bool T_frmBoletoRave::ImprimirBoletos()
{
    QString recusa;
    try {
        // Two kinds of failure leave before anything is drawn: an exception is shown as an error,
        // a returned text as information.
        recusa = completar();
    } catch (const std::invalid_argument& e) {
        T_frmMensagens::Mensagem(QString::fromStdString(e.what()), u'E', {mbOk});
        return false;
    }
    if (!recusa.isEmpty()) {
        T_frmMensagens::Mensagem(recusa, u'I', {mbOk});
        return false;
    }
    ProjetoExecutado = projeto();
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(desenhar(), o, QStringLiteral("Boleto Bancário"), dono_);

    // From here on the result stays true: cancelling the file choice or failing to write the
    // remittance does not undo slips already shown.
    if (!geraRemessa())
        return true;
    const QString nome = ui::escolherArquivoSalvar(
        dono_, QStringLiteral("Escolha o local para salvar o arquivo de remessa"),
        QStringLiteral("Arquivo de remessa (*.txt)"), QStringLiteral("txt"), nomeRemessa(relogio::hoje()));
    if (nome.isEmpty())
        return true;
    try {
        GerarRemessa(nome);
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(QString::fromStdString(e.what()), u'E', {mbOk});
    }
    return true;
}

void T_frmBoletoRave::GerarRemessa(const QString& nomearquivo)
{
    // Each file holds this batch alone, built whole before anything is written.
    const QStringList linhas = linhasRemessa(relogio::hoje());
    textfiles::writeLines(nomearquivo, linhas);
    // Set after the write, so when building or writing throws it keeps the lines of the last
    // remittance that succeeded.
    mRemessa = linhas;
}
