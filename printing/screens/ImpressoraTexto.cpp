/*
 * Records a print job as lists of placed texts, one list per page, and turns them into a report
 * document when the job closes. The normal order is Abrir, the Imp calls with Novapagina between
 * pages, then Fechar, which builds the document through documento and hands it to entregar.
 * Delivery goes to a replacement output if one was set, otherwise to the preview or the printer.
 * Recording first lets the page length be worked out from the rows really used.
 */
#include "printing/screens/ImpressoraTexto.h"

#include "platform/report/PreviewWindow.h"
#include "platform/ui/T_frmMensagens.h"
#include "printing/Gerador.h"
#include "printing/screens/ConfiguracaoImpressora.h"

#include <algorithm>

namespace printing {

namespace {
// One output shared by all instances in the process; while none is set, entregar previews or
// prints.
ImpressoraTexto::Saida& saida()
{
    static ImpressoraTexto::Saida s;
    return s;
}
} // namespace

void ImpressoraTexto::definirSaida(Saida s)
{
    saida() = std::move(s);
}

// Weight and width flags add up, but one pitch at most is chosen, the narrowest winning: Negrito
// with Comp17 and Comp12 gives bold condensed.
unsigned ImpressoraTexto::estilo(unsigned f)
{
    unsigned s = report::Normal;
    if (f & fonte::Negrito)
        s |= report::Bold;
    if (f & fonte::Italico)
        s |= report::Italic;
    if (f & fonte::Expandido)
        s |= report::Expanded;
    if (f & fonte::Comp20)
        s |= report::Pitch20;
    else if (f & fonte::Comp17)
        s |= report::Condensed;
    else if (f & fonte::Comp12)
        s |= report::Pitch12;
    else if (f & fonte::Normal)
        s |= report::Pitch10;
    return s;
}

void ImpressoraTexto::Abrir()
{
    paginas_.clear();
    // The page and the open flag must be in place before OnNewPage runs, since a handler that
    // prints a heading would otherwise find no page and call Abrir again without end.
    paginas_.emplace_back();
    aberto_ = true;
    if (OnNewPage)
        OnNewPage();
}

void ImpressoraTexto::Novapagina()
{
    // On a job not yet open this starts the first page instead of adding a second, so no blank
    // page comes out in front.
    if (!aberto_) {
        Abrir();
        return;
    }
    paginas_.emplace_back();
    if (OnNewPage)
        OnNewPage();
}

void ImpressoraTexto::ImpF(int linha, int coluna, const QString& texto, unsigned f)
{
    // Printing without an earlier Abrir opens the job by itself, heading handler included; the
    // other Imp calls do the same.
    if (paginas_.empty())
        Abrir();
    paginas_.back().push_back({Tipo::Esquerda, linha, coluna, texto, f});
}

void ImpressoraTexto::ImpD(int linha, int coluna, const QString& texto, unsigned f)
{
    if (paginas_.empty())
        Abrir();
    paginas_.back().push_back({Tipo::Direita, linha, coluna, texto, f});
}

void ImpressoraTexto::ImpC(int linha, int coluna, const QString& texto, unsigned f)
{
    if (paginas_.empty())
        Abrir();
    paginas_.back().push_back({Tipo::Centro, linha, coluna, texto, f});
}

void ImpressoraTexto::ImpVal(int linha, int coluna, const QString& mascara, Currency valor, unsigned f)
{
    // The masked text is not trimmed, so any padding the mask gives counts from the column passed.
    ImpF(linha, coluna, report::TextReport::formatMask(mascara, valor), f);
}

void ImpressoraTexto::impBox(int linha, int coluna, const QString& moldura)
{
    if (paginas_.empty())
        Abrir();
    paginas_.back().push_back({Tipo::Moldura, linha, coluna, moldura, 0});
}

report::Document ImpressoraTexto::documento() const
{
    // A line count of 1 or less means continuous paper: all pages get the length of the lowest row
    // used on any of them. Pages reaching rows 18 and 31 both become 31 lines long, and an empty
    // job has 1.
    const bool continuo = TamanhoQteLinhas <= 1;
    int linhas = TamanhoQteLinhas;
    if (continuo) {
        linhas = 1;
        for (const auto& p : paginas_)
            for (const Texto& t : p)
                linhas = std::max(linhas, t.linha);
    }
    report::TextReport r(colunas, linhas);
    r.setDefaultPitch(cpi, colunas, linhas);
    r.setAccents(report::TextReport::Accents::Strip);
    r.setTitle(titulo_);
    r.open();
    for (size_t i = 0; i < std::max<size_t>(paginas_.size(), 1); ++i) {
        // Opening the report has already started page one, so a new page is asked for from the
        // second on.
        if (i > 0)
            r.newPage();
        if (i >= paginas_.size())
            break;
        for (const Texto& t : paginas_[i]) {
            const unsigned s = estilo(t.fonte);
            switch (t.tipo) {
            case Tipo::Esquerda:
                r.print(t.linha, t.coluna, t.texto, s);
                break;
            case Tipo::Direita:
                r.printRight(t.linha, t.coluna, t.texto, s);
                break;
            case Tipo::Centro:
                r.printCentered(t.linha, t.coluna, t.texto, s);
                break;
            case Tipo::Moldura:
                r.printBox(t.linha, t.coluna, t.texto, s);
                break;
            }
        }
    }
    r.close();
    report::Document d = r.document();
    d.raw.continuous = continuo;
    d.raw.linesPerPage = linhas;
    return d;
}

void ImpressoraTexto::Fechar()
{
    // A job closed without being opened still goes through Abrir, so the OnNewPage heading is
    // printed.
    if (!aberto_)
        Abrir();
    // Cleared before the set-up is shown, so a cancelled job is closed too. Its pages stay in
    // memory until the next Abrir.
    aberto_ = false;
    report::PrintOptions opcoes;
    opcoes.usePrintManager = UsaGerenciadorImpr || grafico;
    opcoes.jobTitle = titulo_;
    if (setupAntes && !configurarImpressora(opcoes))
        return;
    entregar(documento(), opcoes, Preview);
}

void ImpressoraTexto::entregar(const report::Document& d, const report::PrintOptions& opcoes, bool preview)
{
    // The replacement output comes before both preview and printer, and receives the preview flag
    // so it can tell which was asked for.
    if (saida()) {
        saida()(d, opcoes, preview);
        return;
    }
    if (preview) {
        report::PreviewWindow::preview(d, opcoes, QStringLiteral("Prévia de impressão"));
        return;
    }
    const report::PrintResult res = report::printDocument(d, opcoes);
    if (!res.ok)
        T_frmMensagens::Mensagem(res.error, QLatin1Char('E'), {mbOk});
}

} // namespace printing
