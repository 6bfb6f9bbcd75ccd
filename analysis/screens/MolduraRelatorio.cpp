/*
 * Builds the common frame of the 80-column, 66-line text reports: who, when and which branch, the
 * filters and titles above the body, and the footer below it. molduraDaSessao takes the values
 * from the session, the caller adds filters and column titles, and novoRelatorio turns frame and
 * variant into a report with the matching header and footer events. The caller then prints the
 * body, turning pages with quebrarPagina, and hands the finished report to mostrarRelatorio for
 * preview.
 */
#include "analysis/screens/MolduraRelatorio.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/ListReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/T_frmMensagens.h"

namespace gerencial {

namespace {

QString fantasiaDaFilial(const QString& filial)
{
    return _dm()
        .ConnecDm.scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                         {{QStringLiteral("f"), filial}})
        .toString();
}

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
void filtrosEColunas(report::TextReport& r, const Moldura& m)
{
    int l = 4;
    for (const QString& f : m.filtros)
        r.print(l++, 1, f);
    r.print(l++, 1, QString(80, u'='));
    if (!m.colunas.isEmpty()) {
        r.print(l++, 1, m.colunas, report::Pitch12 | report::Bold);
        r.print(l++, 1, QString(80, u'='));
    }
    r.setLine(l);
}

} // namespace

Moldura molduraDaSessao(const QString& titulo, const QString& filial)
{
    Moldura m;
    // The heading shows the trade name of the logged-in branch, while filial below is the one
    // chosen for the report; the two can differ.
    m.fantasia = fantasiaDaFilial(glb_filial);
    m.titulo = titulo;
    m.operador = glb_operador;
    m.filial = filial;
    // Read once and kept, so every page of a report carries the same date and time however long it
    // takes to print.
    m.agora = relogio::agora();
    m.rodapeTitulo = glb_titulo;
    m.rodapeVersao = glb_versao;
    return m;
}

void imprimirRodape(report::TextReport& r, const Moldura& m, int primeira)
{
    r.print(primeira, 1, QString(80, u'='));
    r.printRight(primeira + 1, 80, QStringLiteral("Página: ") + report::numeroPagina(r.page()));
    r.print(primeira + 1, 1, m.rodapeTitulo + QStringLiteral(" - ") + m.rodapeVersao, report::Condensed);
}

void imprimirCabecalho(report::TextReport& r, const Moldura& m, Variante v)
{
    using namespace report;
    switch (v) {
    case Variante::Padrao:
    case Variante::RodapeNoInicio: {
        // This variant has no footer event in novoRelatorio, so its footer is printed along with
        // the header, ahead of the body. The body's start is set afterwards by filtrosEColunas.
        if (v == Variante::RodapeNoInicio)
            imprimirRodape(r, m, 62);
        r.print(1, 1, m.fantasia, Bold | Expanded);
        r.print(2, 1, m.titulo, Bold);
        r.printRight(2, 80, QStringLiteral("Data: ") + dataDe(m));
        r.print(3, 1, QStringLiteral("Usuário: ") + m.operador + QStringLiteral(" Filial:") + m.filial);
        r.printRight(3, 80, QStringLiteral("Hora:   ") + horaDe(m));
        filtrosEColunas(r, m);
        break;
    }
    case Variante::LinhaOperador: {
        r.print(1, 1, m.fantasia, Bold | Expanded);
        r.printRight(1, 80, QStringLiteral("Data:  ") + dataDe(m));
        r.print(2, 1, m.titulo, Bold);
        r.printRight(2, 80, QStringLiteral("Hora:   ") + horaDe(m));
        r.print(3, 1, QStringLiteral("Operador:") + m.operador);
        filtrosEColunas(r, m);
        break;
    }
    case Variante::TotaisMensais:
        r.print(1, 1, m.fantasia, Expanded);
        r.print(2, 1, m.titulo, Bold);
        r.printRight(2, 80, QStringLiteral("Data : ") + dataDe(m));
        r.print(3, 1, QStringLiteral("Operador.  : ") + m.operador);
        r.print(4, 1, QString(80, u'='));
        r.setLine(5);
        break;
    case Variante::RodapeCurto: {
        r.print(1, 1, m.fantasia, Bold | Expanded);
        r.print(2, 1, m.titulo, Bold);
        r.print(3, 1, QStringLiteral("Data:  ") + dataDe(m) + QStringLiteral("        Hora:   ") + horaDe(m));
        r.print(4, 1, QStringLiteral("Operador:") + m.operador + QStringLiteral("       Filial :") + m.filial);
        // The filters are not printed in this variant. The body starts on 8 with column titles and
        // on 6 without them; the rule under the titles is dashed.
        int l = 5;
        r.print(l++, 1, QString(80, u'='));
        if (!m.colunas.isEmpty()) {
            r.print(l++, 1, m.colunas, Pitch12 | Bold);
            r.print(l++, 1, QString(80, u'-'));
        }
        r.setLine(l);
        break;
    }
    case Variante::Producao: {
        r.print(1, 1, m.fantasia, Expanded);
        r.print(2, 1, m.titulo, Bold);
        r.printRight(2, 80, QStringLiteral("Data: ") + dataDe(m));
        r.print(3, 1, QStringLiteral("Op.:") + m.operador);
        r.printRight(3, 80, QStringLiteral("Hora:   ") + horaDe(m));
        r.print(4, 1, QStringLiteral("Filial: ") + m.filial);
        int l = 5;
        r.print(l++, 1, QString(80, u'='));
        if (!m.colunas.isEmpty()) {
            r.print(l++, 1, m.colunas, Pitch12 | Bold);
            r.print(l++, 1, QString(80, u'='));
        }
        r.setLine(l);
        break;
    }
    case Variante::SemEventos:
    case Variante::SemEventosComRodape:
        r.setLine(1);
        break;
    }
}

// The events capture the frame by copy, so later changes to the caller's Moldura do not reach the
// report; fill it in first. A caller with a heading of its own takes SemEventosComRodape and sets
// its header before opening the report.
report::TextReport novoRelatorio(const Moldura& m, Variante v)
{
    report::TextReport r(80, 66);
    r.setTitle(m.titulo);
    r.setAccents(m.acentos);
    r.setOnOutside([](const QString& aviso) { T_frmMensagens::Mensagem(aviso, u'E', {mbOk}); });
    if (v != Variante::SemEventos && v != Variante::SemEventosComRodape)
        r.setHeader([m, v](report::TextReport& t) { imprimirCabecalho(t, m, v); });
    // RodapeNoInicio, TotaisMensais and SemEventos get no footer event.
    if (v == Variante::Padrao || v == Variante::LinhaOperador || v == Variante::Producao ||
        v == Variante::SemEventosComRodape)
        r.setFooter([m](report::TextReport& t) { imprimirRodape(t, m); });
    else if (v == Variante::RodapeCurto)
        r.setFooter([m](report::TextReport& t) { imprimirRodape(t, m, 62); });
    return r;
}

bool quebrarPagina(report::TextReport& r, int limite)
{
    if (r.line() <= limite)
        return false;
    r.newPage();
    return true;
}

report::PrintOptions opcoesImpressao()
{
    const report::PrintOptions o = opcoesImpressaoDaEstacao();
    return o;
}

void mostrarRelatorio(const report::TextReport& r, QWidget* parent)
{
    report::PreviewWindow::preview(r.document(), opcoesImpressao(), r.title(), parent);
}

} // namespace gerencial
