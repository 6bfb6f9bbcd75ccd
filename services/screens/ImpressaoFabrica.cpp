/*
 * Turns the factory's data sets into paged text reports and opens them in the preview. Each report
 * builder copies the frame it receives, sets the column heading, opens the report, prints one line
 * per row and closes it. The printing functions at the end build the frame from the session's
 * texts, call their builder and pass the result to mostrar. The code checks the line number before
 * it prints, so rows and closing lines move to a new page as a whole.
 */
#include "services/screens/ImpressaoFabrica.h"

#include "core/Globals.h"
#include "core/screens/MolduraSessao.h"

namespace fabrica {

using report::TextReport;

namespace {

const QString FimDoRelatorio =
    QStringLiteral("---------------------------------------------------------------fim do relatório");
const QString ColunasMaterias = QStringLiteral("[COD ][DESCRIÇÃO                  ][QTD]    [ CUSTO ]");

void continua(TextReport& r)
{
    // The text goes on the current line, so this must be called before anything of the next row is
    // printed there.
    r.print(r.line(), 50, QStringLiteral("continua..."));
    r.newPage();
}

// Before a row: past the line limit the page ends with "continua...".
void antesDaLinha(TextReport& r, int limite)
{
    if (r.line() > limite)
        continua(r);
}

Currency valor(const DataSet& d, int i, const char* campo) { return d.field(i, QLatin1String(campo)).asCurrency(); }
QString texto(const DataSet& d, int i, const char* campo) { return d.field(i, QLatin1String(campo)).asString(); }

// The rows of a raw-material listing (a batch's or the unfinished batches'), their total returned.
Currency linhasMaterias(TextReport& r, const DataSet& linhas)
{
    // Starts at zero, so an empty data set prints no rows and returns a zero total.
    Currency soma;
    for (int i = 0; i < linhas.recordCount(); ++i) {
        antesDaLinha(r, 60);
        // Read only after antesDaLinha, since a page break changes the current line. All the cells
        // of the row then use this one number.
        const int l = r.line();
        r.print(l, 1, texto(linhas, i, "codigomateria"), report::Condensed);
        r.print(l, 6, texto(linhas, i, "descricaomateria"), report::Condensed);
        r.printValue(l, 30, QStringLiteral("##0.00"), valor(linhas, i, "qtdcomposicao"), report::Condensed);
        r.printValue(l, 38, QStringLiteral("#,##0.0000"), valor(linhas, i, "custoproducao"), report::Condensed);
        // Adds the row's production cost as it stands, without multiplying by the quantity.
        soma += valor(linhas, i, "custoproducao");
        r.nextLine();
    }
    return soma;
}

// After the last row: the closing lines need room below line 56.
void fechamento(TextReport& r)
{
    if (r.line() > 56)
        continua(r);
    r.print(r.line(), 1, FimDoRelatorio);
    // Leaves the report on the line after the end mark, where the callers print their totals.
    r.nextLine();
}

report::Moldura molduraProducao(const QString& titulo, const QString& filialTexto)
{
    report::Moldura m = molduraDaSessao(titulo, filialTexto);
    // The production reports print accented letters unchanged; the raw-material list uses the
    // session frame without this setting.
    m.acentos = TextReport::Accents::Keep;
    return m;
}

void mostrar(const TextReport& r, QWidget* parent)
{
    // The options stay at their defaults for each of the factory's printouts.
    report::PrintOptions opcoes; // always through the print manager
    report::mostrarRelatorio(r, opcoes, parent);
}

} // namespace

TextReport relatorioListaMaterias(const DataSet& materias, const report::Moldura& m0)
{
    // The frame arrives as a constant reference, so the heading is set on a copy and the caller's
    // frame stays unchanged.
    report::Moldura m = m0;
    m.colunas = QStringLiteral("[  COD.  ][  DESCRICAO                      ][QTD  ] [UNI] [ CUSTO ][TOTAL CUSTO]");
    TextReport r = report::novoRelatorio(m, report::VarianteMoldura::RodapeCurto);
    r.open();
    for (int i = 0; i < materias.recordCount(); ++i) {
        antesDaLinha(r, 59);
        const int l = r.line();
        r.printRight(l, 9, texto(materias, i, "codigo"));
        // Cut to 34 characters, the description fills columns 11 to 44 and stays clear of the
        // quantity at 46.
        r.print(l, 11, texto(materias, i, "descricao").left(34));
        r.printValue(l, 46, QStringLiteral("##0.00"), valor(materias, i, "quantidade"));
        r.print(l, 55, texto(materias, i, "unidade"));
        r.printValue(l, 59, QStringLiteral("###,##0.00"), valor(materias, i, "custo"));
        r.printValue(l, 70, QStringLiteral("###,##0.00"), valor(materias, i, "custototal"));
        r.nextLine();
    }
    r.close();
    return r;
}

TextReport relatorioMateriasLote(const DataSet& linhas, Currency totalLote, const report::Moldura& m0)
{
    report::Moldura m = m0;
    m.colunas = ColunasMaterias;
    TextReport r = report::novoRelatorio(m, report::VarianteMoldura::Producao);
    r.open();
    // The returned sum is dropped here: the cost printed below is the caller's totalLote, so the
    // two agree only if the caller computed it from the same rows.
    linhasMaterias(r, linhas);
    fechamento(r);
    r.print(r.line(), 1, QStringLiteral("Custo de producão    R$: ") + totalLote.format(u"##0.00"), report::Bold);
    r.close();
    return r;
}

TextReport relatorioPedidoLote(const DataSet& itens, const report::Moldura& m0)
{
    report::Moldura m = m0;
    // Drops any filter lines the caller left in the frame; the batch number is already in the
    // title.
    m.filtros.clear();
    // "[COD]" at column 2, "[DESCRIÇÃO]" at 6, "[GRADE]" at 40, "[QTD.]" at 50, "[QTD PROD.]" at 60.
    QString colunas(70, u' ');
    // Columns count from 1 and string positions from 0, hence the minus one. The text overwrites
    // blanks instead of being inserted, so later captions do not shift: "[QTD PROD.]" at 60 takes
    // positions 59 to 69, the last of the 70.
    auto em = [&](int coluna, const QString& t) { colunas.replace(coluna - 1, t.size(), t); };
    em(2, QStringLiteral("[COD]"));
    em(6, QStringLiteral("[DESCRIÇÃO]"));
    em(40, QStringLiteral("[GRADE]"));
    em(50, QStringLiteral("[QTD.]"));
    em(60, QStringLiteral("[QTD PROD.]"));
    // Trimming removes the unused blanks at both ends, including the one before "[COD]"; the blank
    // put back returns it to column 2.
    m.colunas = colunas.trimmed().prepend(u' ');
    TextReport r = report::novoRelatorio(m, report::VarianteMoldura::Producao);
    r.open();
    Currency total;
    for (int i = 0; i < itens.recordCount(); ++i) {
        antesDaLinha(r, 60);
        const int l = r.line();
        r.print(l, 1, texto(itens, i, "codigo"), report::Condensed);
        r.print(l, 6, texto(itens, i, "produto"), report::Condensed);
        r.print(l, 40, texto(itens, i, "grade"), report::Condensed);
        r.printValue(l, 50, QStringLiteral("##0.00"), valor(itens, i, "quantidade"), report::Condensed);
        r.printValue(l, 60, QStringLiteral("##0.00"), valor(itens, i, "quantidadeproduzida"), report::Condensed);
        // Only the ordered quantity is totalled; the produced quantity is printed per row but not
        // summed.
        total += valor(itens, i, "quantidade");
        r.nextLine();
    }
    fechamento(r);
    // Leaves a blank line between the end mark and the total.
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("TOTAL QTD...:"));
    r.printValue(r.line(), 20, QStringLiteral("##0.00"), total);
    r.close();
    return r;
}

TextReport relatorioMateriasAbertos(const DataSet& linhas, const report::Moldura& m0)
{
    report::Moldura m = m0;
    m.filtros.clear();
    m.colunas = ColunasMaterias;
    TextReport r = report::novoRelatorio(m, report::VarianteMoldura::Producao);
    r.open();
    // Here the total comes from the printed rows themselves, unlike the batch report, which
    // receives it.
    const Currency soma = linhasMaterias(r, linhas);
    fechamento(r);
    r.print(r.line(), 1, QStringLiteral("Custo de producão    R$: ") + soma.format(u"##0.00"), report::Bold);
    r.close();
    return r;
}

void imprimirListaMaterias(const DataSet& materias, QWidget* parent)
{
    report::Moldura m = molduraDaSessao(QStringLiteral("Lista de Produtos Matéria Prima "), glb_filial);
    mostrar(relatorioListaMaterias(materias, m), parent);
}

void imprimirMateriasLote(qint64 lote, const QString& filialTexto, const QString& produto, const DataSet& linhas,
                          Currency totalLote, QWidget* parent)
{
    report::Moldura m = molduraProducao(
        QStringLiteral("Relatório de matéria prima para produção      NÚMER0.: ") + QString::number(lote), filialTexto);
    // The builder keeps this filter line, so the product appears in the frame of the batch report.
    m.filtros = {QStringLiteral("Produto: ") + produto};
    mostrar(relatorioMateriasLote(linhas, totalLote, m), parent);
}

void imprimirPedidoLote(qint64 lote, const QString& filialTexto, const DataSet& itens, QWidget* parent)
{
    mostrar(relatorioPedidoLote(itens, molduraProducao(QStringLiteral("Relatório de produção      NÚMER0.: ") +
                                                           QString::number(lote),
                                                       filialTexto)),
            parent);
}

void imprimirMateriasAbertos(const DataSet& linhas, QWidget* parent)
{
    // These rows span several batches, so the title carries no batch number and the branch is the
    // session's.
    mostrar(relatorioMateriasAbertos(
                linhas, molduraProducao(QStringLiteral("Relatório de matéria prima para produção"), glb_filial)),
            parent);
}

} // namespace fabrica
