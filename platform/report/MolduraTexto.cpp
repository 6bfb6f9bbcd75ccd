/*
 * Builds text reports whose heading and footer depend on a variant, and hands the finished
 * document to the preview. The factory functions install page events that hold their own copy of
 * the frame texts, so the caller's copy need not outlive the call. Each heading ends by setting
 * the current line, which tells the report's body where to begin. The body then calls
 * quebrarPagina between rows to move to a new page.
 */
#include "platform/report/MolduraTexto.h"

#include "platform/report/ListReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/T_frmMensagens.h"

namespace report {

namespace {

QString dataDe(const Moldura& m)
{
    return m.agora.date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString horaDe(const Moldura& m)
{
    return m.agora.time().toString(QStringLiteral("hh:mm:ss"));
}

// From line 4: the filters, a rule, the column titles between rules when there are any; the body
// starts below them.
void filtrosEColunas(TextReport& r, const Moldura& m)
{
    // With two filters and column titles: filters on 4 and 5, rule on 6, titles on 7, rule on 8,
    // body from 9. Without titles the body would start on 7, right after the first rule.
    int l = 4;
    for (const QString& f : m.filtros)
        r.print(l++, 1, f);
    r.print(l++, 1, QString(80, u'='));
    if (!m.colunas.isEmpty()) {
        r.print(l++, 1, m.colunas, Pitch12 | Bold);
        r.print(l++, 1, QString(80, u'='));
    }
    r.setLine(l);
}

} // namespace

// Uses two lines, `primeira` and the next, so `primeira` must be at least one less than the page
// length. The title and the page number share the second line, one from the left and one ending at
// column 80.
void imprimirRodape(TextReport& r, const Moldura& m, int primeira)
{
    r.print(primeira, 1, QString(80, u'='));
    r.printRight(primeira + 1, 80, QStringLiteral("Página: ") + numeroPagina(r.page()));
    r.print(primeira + 1, 1, m.rodapeTitulo + QStringLiteral(" - ") + m.rodapeVersao, Condensed);
}

void imprimirCabecalho(TextReport& r, const Moldura& m, VarianteMoldura v)
{
    switch (v) {
    case VarianteMoldura::Padrao:
    case VarianteMoldura::RodapeNoInicio: {
        // This variant has no footer event, so the bottom lines are printed with the heading. The
        // body line is set afterwards by filtrosEColunas, so the rows still start under the
        // heading.
        if (v == VarianteMoldura::RodapeNoInicio)
            imprimirRodape(r, m, 62);
        r.print(1, 1, m.fantasia, Bold | Expanded);
        r.print(2, 1, m.titulo, Bold);
        r.printRight(2, 80, QStringLiteral("Data: ") + dataDe(m));
        r.print(3, 1, QStringLiteral("Usuário: ") + m.operador + QStringLiteral(" Filial:") + m.filial);
        r.printRight(3, 80, QStringLiteral("Hora:   ") + horaDe(m));
        filtrosEColunas(r, m);
        break;
    }
    case VarianteMoldura::LinhaOperador: {
        r.print(1, 1, m.fantasia, Bold | Expanded);
        r.printRight(1, 80, QStringLiteral("Data:  ") + dataDe(m));
        r.print(2, 1, m.titulo, Bold);
        r.printRight(2, 80, QStringLiteral("Hora:   ") + horaDe(m));
        r.print(3, 1, QStringLiteral("Operador:") + m.operador);
        filtrosEColunas(r, m);
        break;
    }
    // Prints neither the time, the filters, the branch nor the column titles, even when the frame
    // holds them; the body always starts on 5.
    case VarianteMoldura::TotaisMensais:
        r.print(1, 1, m.fantasia, Expanded);
        r.print(2, 1, m.titulo, Bold);
        r.printRight(2, 80, QStringLiteral("Data : ") + dataDe(m));
        r.print(3, 1, QStringLiteral("Operador.  : ") + m.operador);
        r.print(4, 1, QString(80, u'='));
        r.setLine(5);
        break;
    case VarianteMoldura::RodapeCurto: {
        r.print(1, 1, m.fantasia, Bold | Expanded);
        r.print(2, 1, m.titulo, Bold);
        r.print(3, 1, QStringLiteral("Data:  ") + dataDe(m) + QStringLiteral("        Hora:   ") + horaDe(m));
        r.print(4, 1, QStringLiteral("Operador:") + m.operador + QStringLiteral("       Filial :") + m.filial);
        // The body starts on 8 with column titles (rule 5, titles 6, rule 7) and on 6 without
        // them. The filters of the frame are not printed here.
        int l = 5;
        r.print(l++, 1, QString(80, u'='));
        if (!m.colunas.isEmpty()) {
            r.print(l++, 1, m.colunas, Pitch12 | Bold);
            r.print(l++, 1, QString(80, u'-'));
        }
        r.setLine(l);
        break;
    }
    case VarianteMoldura::Producao: {
        r.print(1, 1, m.fantasia, Expanded);
        r.print(2, 1, m.titulo, Bold);
        r.printRight(2, 80, QStringLiteral("Data: ") + dataDe(m));
        r.print(3, 1, QStringLiteral("Op.:") + m.operador);
        r.printRight(3, 80, QStringLiteral("Hora:   ") + horaDe(m));
        r.print(4, 1, QStringLiteral("Filial: ") + m.filial);
        int l = 5;
        for (const QString& f : m.filtros)
            r.print(l++, 1, f);
        r.print(l++, 1, QString(80, u'='));
        if (!m.colunas.isEmpty()) {
            r.print(l++, 1, m.colunas, Pitch12 | Bold);
            r.print(l++, 1, QString(80, u'='));
        }
        r.setLine(l);
        break;
    }
    // novoRelatorio installs no header event for these two, so this is reached by a direct call
    // and just starts the body at the top.
    case VarianteMoldura::SemEventos:
    case VarianteMoldura::SemEventosComRodape:
        r.setLine(1);
        break;
    }
}

TextReport novoRelatorio(const Moldura& m, VarianteMoldura v)
{
    TextReport r(80, 66);
    r.setTitle(m.titulo);
    r.setAccents(m.acentos);
    // The handler shows the warning in a message box with a single Ok button.
    r.setOnOutside([](const QString& aviso) { T_frmMensagens::Mensagem(aviso, u'E', {mbOk}); });
    if (v != VarianteMoldura::SemEventos && v != VarianteMoldura::SemEventosComRodape)
        r.setHeader([m, v](TextReport& t) { imprimirCabecalho(t, m, v); });
    // TotaisMensais, RodapeNoInicio and SemEventos match neither test and get no footer event. A
    // new variant must be added here as well as in imprimirCabecalho, or it prints without a
    // footer.
    if (v == VarianteMoldura::Padrao || v == VarianteMoldura::LinhaOperador || v == VarianteMoldura::Producao ||
        v == VarianteMoldura::SemEventosComRodape)
        r.setFooter([m](TextReport& t) { imprimirRodape(t, m); });
    else if (v == VarianteMoldura::RodapeCurto)
        r.setFooter([m](TextReport& t) { imprimirRodape(t, m, 62); });
    return r;
}

bool quebrarPagina(TextReport& r, int limite)
{
    // The limit itself is still a usable line: with 60, a row due on 60 stays and one due on 61
    // goes to the next page. Unlike breakIfFull, no notice is printed at the foot.
    if (r.line() <= limite)
        return false;
    r.newPage();
    return true;
}

void mostrarRelatorio(const TextReport& r, const PrintOptions& opcoes, QWidget* parent)
{
    PreviewWindow::preview(r.document(), opcoes, r.title(), parent);
}

TextReport novoRelatorioOficina(const Moldura& m, int colunas, int linhas, int cpi, TextReport::Event cabecalho)
{
    TextReport r;
    r.setDefaultPitch(cpi, colunas, linhas);
    r.setTitle(m.titulo);
    r.setAccents(m.acentos);
    r.setOnOutside([](const QString& aviso) { T_frmMensagens::Mensagem(aviso, u'E', {mbOk}); });
    // The given heading replaces imprimirCabecalho entirely, so nothing else here sets the line
    // where the body starts.
    r.setHeader(std::move(cabecalho));
    // A page of 66 lines gives 63; one of 33 lines gives 32, so the footer takes 32 and 33.
    const int primeira = std::min(63, linhas - 1);
    r.setFooter([m, primeira](TextReport& t) { imprimirRodape(t, m, primeira); });
    return r;
}

} // namespace report
