/*
 * Draws the cash flow records on landscape pages, as a full table with a column per day or as a
 * summary with one line per record. Both layouts drive the same paginator: they reserve height,
 * draw on the current page at the cursor, and move the cursor down themselves. Each new page gets
 * the header and the layout's own column headings, and the page numbers are added at the end.
 * Positions are in centimetres from the top left, and the amounts arrive as ready texts.
 */
#include "analysis/screens/ImpressaoFluxo.h"

namespace gerencial {

namespace {

using report::Align;
using report::Font;
using report::FontFamily;

constexpr double kLargura = 29.7, kAltura = 21.0;
constexpr double kEsquerda = 1.0, kDireita = 28.7;
constexpr double kFimPagina = 19.6; // the last baseline above the footer

// The pages of one layout: a header on each, the footer's page number, and a cursor that breaks the
// page when the next block does not fit.
class Paginas {
public:
    // The parameters are kept by reference and read again at each new page, so they must outlive
    // this object. The callback draws the column headings and must move y below them.
    Paginas(const ParametrosFluxo& p, QString titulo, std::function<void(report::Page&, double&)> colunas)
        : p_(p), colunas_(std::move(colunas))
    {
        doc_.title = std::move(titulo);
    }
    // Needs an existing page, so reservar comes first; fetch the page again after each reservar,
    // which may have started a new one.
    report::Page& pagina() { return doc_.pages.back(); }
    double& y() { return y_; }
    // Room for `altura` centimetres below the cursor, on this page or a new one.
    void reservar(double altura)
    {
        // From y 18.7 a block of 0.8 ends at 19.5 and stays; from 18.9 it would end at 19.7,
        // beyond 19.6, and goes to a new page.
        if (doc_.pages.empty() || y_ + altura > kFimPagina)
            novaPagina();
    }
    // The total is known only once the pages are complete, so "Página 1 de 3" is written here. The
    // document is moved out, so this must be the last call; without records it still has one page
    // with the headings.
    report::Document terminar()
    {
        if (doc_.pages.empty())
            novaPagina();
        const int total = doc_.pageCount();
        for (int i = 0; i < total; ++i)
            doc_.pages[std::size_t(i)].text(kDireita, 20.4, QStringLiteral("Página %1 de %2").arg(i + 1).arg(total),
                                            Font{FontFamily::Helvetica, 7}, Align::Right);
        return std::move(doc_);
    }

private:
    void novaPagina()
    {
        report::Page& pg = doc_.addPage(report::cm(kLargura), report::cm(kAltura));
        pg.text(kEsquerda, 1.2, p_.empresa, Font{FontFamily::Helvetica, 12, true});
        pg.text(kDireita, 1.2, p_.nomerelatorio, Font{FontFamily::Helvetica, 11, true}, Align::Right);
        pg.text(kEsquerda, 1.75, p_.txtperiodo, Font{FontFamily::Helvetica, 8});
        pg.line(kEsquerda, 2.0, kDireita, 2.0, 0.8);
        // The headings start at 2.5; in the full table the callback adds 0.33, 0.15 and 0.45, so
        // the first block starts at 3.43.
        y_ = 2.5;
        colunas_(pg, y_);
    }
    const ParametrosFluxo& p_;
    std::function<void(report::Page&, double&)> colunas_;
    report::Document doc_;
    double y_ = 0;
};

// Any type other than the two named ones, an empty one included, falls under TOTAIS.
QString tituloSecao(const QString& tipo)
{
    if (tipo == QLatin1String("RECEITAS"))
        return QStringLiteral("RECEITAS");
    if (tipo == QLatin1String("DESPESAS"))
        return QStringLiteral("DESPESAS");
    return QStringLiteral("TOTAIS");
}

// The day columns of the full table: 16 on each band, right-aligned at their right edges.
constexpr double kColunaDias = 5.6, kLarguraDia = 1.443;
// Right edge of day column i, counted from 0: column 0 ends at 7.043 and column 15 at 28.688, just
// inside the right margin of 28.7.
double fimColuna(int i)
{
    return kColunaDias + kLarguraDia * (i + 1);
}

} // namespace

// Each record takes two bands: days 1 to 16 above, days 17 to 31 and the row's sum below. A
// section is a run of records of one tipo, so the records must come grouped by it.
report::Document layoutFluxoCompleto(const std::vector<RegistroFluxo>& registros, const ParametrosFluxo& p)
{
    const Font cab{FontFamily::Helvetica, 6.5, true};
    const Font corpo{FontFamily::Helvetica, 6.5};
    const Font negrito{FontFamily::Helvetica, 6.5, true};
    Paginas pg(p, p.nomerelatorio, [&](report::Page& f, double& y) {
        f.text(kEsquerda, y, QStringLiteral("Descrição"), cab);
        for (int i = 0; i < 16; ++i)
            f.text(fimColuna(i), y, QStringLiteral("Dia ") + QString::number(i + 1), cab, Align::Right);
        y += 0.33;
        for (int i = 0; i < 15; ++i)
            f.text(fimColuna(i), y, QStringLiteral("Dia ") + QString::number(i + 17), cab, Align::Right);
        f.text(fimColuna(15), y, QStringLiteral("Soma"), cab, Align::Right);
        y += 0.15;
        f.line(kEsquerda, y, kDireita, y);
        y += 0.45;
    });
    QString secao;
    for (std::size_t k = 0; k < registros.size(); ++k) {
        const RegistroFluxo& r = registros[k];
        if (r.tipo != secao) {
            secao = r.tipo;
            // More than the title's 0.4 and the row's 0.8 together, so a section title is not left
            // at the foot of a page without its first row.
            pg.reservar(1.4);
            pg.pagina().text(kEsquerda, pg.y(), tituloSecao(secao), Font{FontFamily::Helvetica, 8, true});
            pg.y() += 0.4;
        }
        pg.reservar(0.8);
        report::Page& f = pg.pagina();
        const Font& fonte = r.tipo == QLatin1String("TOTAIS") ? negrito : corpo;
        f.text(kEsquerda, pg.y(), r.descricao.left(34), fonte);
        for (int i = 0; i < 16; ++i)
            f.text(fimColuna(i), pg.y(), r.dias[std::size_t(i)], fonte, Align::Right);
        pg.y() += 0.3;
        // Index 16 is day 17; the lower band has 15 days, which leaves its sixteenth column for
        // the sum.
        for (int i = 0; i < 15; ++i)
            f.text(fimColuna(i), pg.y(), r.dias[std::size_t(i + 16)], fonte, Align::Right);
        f.text(fimColuna(15), pg.y(), r.somalinha, negrito, Align::Right);
        pg.y() += 0.12;
        f.line(kEsquerda, pg.y(), kDireita, pg.y(), 0.2);
        pg.y() += 0.3;
        // The section's running total closes it.
        const bool fimSecao = k + 1 == registros.size() || registros[k + 1].tipo != secao;
        if (fimSecao && secao != QLatin1String("TOTAIS")) {
            // The row has moved the cursor by 0.72, so the total needs its own room and may open a
            // new page; that is why the page is fetched again below instead of using f.
            pg.reservar(0.5);
            const bool receita = secao == QLatin1String("RECEITAS");
            pg.pagina().text(fimColuna(13), pg.y(),
                             receita ? QStringLiteral("Total das receitas:") : QStringLiteral("Total das despesas:"),
                             negrito, Align::Right);
            // The totals in the records accumulate, so the section's last record carries the whole
            // section's amount.
            pg.pagina().text(fimColuna(15), pg.y(), receita ? r.totalreceita : r.totaldespesa, negrito, Align::Right);
            pg.y() += 0.5;
        }
    }
    return pg.terminar();
}

// One line per record with its sum only, then four closing lines with the opening balance, income,
// expenses and final balance.
report::Document layoutFluxoResumo(const std::vector<RegistroFluxo>& registros, const ParametrosFluxo& p)
{
    const Font cab{FontFamily::Helvetica, 9, true};
    const Font corpo{FontFamily::Helvetica, 9};
    Paginas pg(p, p.nomerelatorio + QStringLiteral(" - RESUMO"), [&](report::Page& f, double& y) {
        f.text(kEsquerda, y, QStringLiteral("Conta"), cab);
        f.text(3.0, y, QStringLiteral("Descrição"), cab);
        f.text(15.0, y, QStringLiteral("Tipo"), cab);
        f.text(24.0, y, QStringLiteral("Soma"), cab, Align::Right);
        y += 0.15;
        f.line(kEsquerda, y, 24.0, y);
        y += 0.5;
    });
    for (const RegistroFluxo& r : registros) {
        pg.reservar(0.45);
        report::Page& f = pg.pagina();
        const Font fonte{FontFamily::Helvetica, 9, r.tipo == QLatin1String("TOTAIS")};
        f.text(kEsquerda, pg.y(), r.conta, corpo);
        f.text(3.0, pg.y(), r.descricao, fonte);
        f.text(15.0, pg.y(), r.tipo, corpo);
        f.text(24.0, pg.y(), r.somalinha, fonte, Align::Right);
        pg.y() += 0.45;
    }
    // The last record holds the final accumulated totals. With no records an empty one stands in,
    // as back() needs at least one element.
    const RegistroFluxo fim = registros.empty() ? RegistroFluxo{} : registros.back();
    const std::pair<QString, QString> resumo[] = {
        {QStringLiteral("Saldo anterior"), p.saldotransportado},
        {QStringLiteral("Receitas do mês"), fim.totalreceita},
        {QStringLiteral("Despesas do mês"), fim.totaldespesa},
        {QStringLiteral("Saldo final"), fim.saldototal},
    };
    // Reserves 2.6 for the whole closing block, which uses 2.2, so its four lines are not split
    // between pages.
    pg.reservar(0.6 + 0.5 * 4);
    pg.y() += 0.2;
    pg.pagina().line(15.0, pg.y() - 0.35, 24.0, pg.y() - 0.35);
    for (const auto& [rotulo, valor] : resumo) {
        pg.pagina().text(15.0, pg.y(), rotulo, cab);
        pg.pagina().text(24.0, pg.y(), valor, cab, Align::Right);
        pg.y() += 0.5;
    }
    return pg.terminar();
}

} // namespace gerencial
