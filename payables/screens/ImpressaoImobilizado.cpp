/*
 * Builds three listings of fixed assets: a maintenance form, a short list and a detailed list with
 * values. Each one creates its own TextReport, hands it to an Impressao that sets title, head and
 * foot and opens it, prints the rows, then closes the report and returns it by value. The current
 * line lives in the report itself: the head sets it and the body moves it with nextLine(). A
 * page-break note that falls too low for the body reaches the foot through a NotaRodape shared by
 * both.
 */
#include "payables/screens/ImpressaoImobilizado.h"

#include <algorithm>
#include <memory>

namespace imobilizado {

namespace {

const QString colunasManutencao =
    QStringLiteral("[  NR.  ][  DESCRIÇÃO                                ] [FILIAL ]      DATA MAN.  ]");
const QString colunasLista =
    QStringLiteral("[  NR.  ][  DESCRIÇÃO                                ] [FILIAL ]      QTD.    ]");
constexpr unsigned Tipo12 = report::Pitch12;
// The lines of figures of the detailed list run past 80 columns of 10 cpi with values of thousands:
// in 12 cpi they stay on the sheet (96 columns of it).
constexpr unsigned TipoFiguras = report::Pitch12;
constexpr int PrimeiraLinha = 8;
// The first line of the foot: body text due there or lower would be carried to the next page.
constexpr int PrimeiraLinhaRodape = 63;

void cabecalho(report::TextReport& r, const CabecalhoImpressao& c, bool manutencao)
{
    r.print(1, 1, c.fantasia, report::Bold | report::Expanded);
    r.printRight(1, 80, QStringLiteral("Data    : ") + c.data.toString(QStringLiteral("dd/MM/yyyy")));
    r.print(2, 1, QStringLiteral("LISTAGEM DE ATIVOS PERMANENTES - IMOBILIZADOS "), report::Bold);
    r.printRight(2, 80, QStringLiteral("Hora    :   ") + c.hora.toString(QStringLiteral("hh:mm:ss")));
    r.print(3, 1, QStringLiteral("Operador: ") + c.operador);
    r.print(4, 1, QStringLiteral("Filial  : ") + c.filial);
    if (manutencao) {
        r.print(5, 1, QString(80, u'='));
        r.print(6, 1, colunasManutencao, report::Bold | Tipo12);
        r.print(7, 1, QString(80, u'='));
    } else {
        r.print(6, 1, colunasLista, report::Bold | Tipo12);
        r.print(7, 2, QString(78, u'='));
    }
    // Places the body under the head; the listings print at r.line() and never set a starting line
    // themselves.
    r.setLine(PrimeiraLinha);
}

// A note due on a line of the foot ("continua..." after a block that ended on line 63) is printed
// by the foot itself, on that line, so it stays on its page.
struct NotaRodape {
    int linha = 0;
    QString texto;
};

void rodape(report::TextReport& r, NotaRodape& nota)
{
    r.print(63, 1, QString(80, u'='));
    r.printRight(64, 80, QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, u'0'));
    if (nota.linha > 0)
        r.print(nota.linha, 50, nota.texto);
    // Cleared once printed, or the same note would appear again in the foot of the next page.
    nota = {};
}

// The constructor opens the report, but nothing here closes it: each listing must call close()
// itself. It keeps a reference to the report, which therefore has to outlive it.
class Impressao {
public:
    Impressao(report::TextReport& r, const CabecalhoImpressao& cab, bool manutencao, const QString& titulo) : r_(r)
    {
        r.setTitle(titulo);
        // The head holds a copy of cab and the foot a share of the note, and both get the report
        // as a parameter. Neither depends on this object, which is gone once the listing returns
        // its report.
        r.setHeader([cab, manutencao](report::TextReport& rep) { cabecalho(rep, cab, manutencao); });
        r.setFooter([nota = nota_](report::TextReport& rep) { rodape(rep, *nota); });
        r.open();
    }
    // A note at column 50 of the current line, then a new page.
    void quebrar(const QString& texto)
    {
        // The note has to be stored before newPage(), as the foot of the page being left prints
        // it. Its line is capped at the last line of the page.
        if (r_.line() >= PrimeiraLinhaRodape)
            *nota_ = {std::min(r_.line(), r_.lines()), texto};
        else
            r_.print(r_.line(), 50, texto);
        r_.newPage();
    }
    // "continua..." and a new page when the next block would start past line 61.
    void quebrarSeCheia()
    {
        if (r_.line() > 61)
            quebrar(QStringLiteral("continua..."));
    }

private:
    report::TextReport& r_;
    std::shared_ptr<NotaRodape> nota_ = std::make_shared<NotaRodape>();
};

// The asset's first line: number (bold), description, branch; the text of the last column at 60.
void linhaAtivo(report::TextReport& r, const DataSet& d, int i, const QString& ultima)
{
    // Leaves the current line where it is; the caller moves on.
    const int l = r.line();
    r.print(l, 2, d.field(i, QStringLiteral("numero")).asString(), report::Bold | Tipo12);
    r.print(l, 10, d.field(i, QStringLiteral("descricao")).asString(), Tipo12);
    r.print(l, 48, d.field(i, QStringLiteral("codigofilial")).asString(), Tipo12);
    r.print(l, 60, ultima, Tipo12);
}

QString quantidade(const DataSet& d, int i)
{
    return d.field(i, QStringLiteral("quantidade")).asCurrency().format(u"#,##0.00");
}

} // namespace

report::TextReport listagemManutencao(const DataSet& d, const CabecalhoImpressao& cab)
{
    report::TextReport r;
    Impressao p(r, cab, true, QStringLiteral("Manutenções de imobilizados"));
    for (int i = 0; i < d.recordCount(); ++i) {
        p.quebrarSeCheia();
        linhaAtivo(r, d, i,
                   d.field(i, QStringLiteral("datamanutencao")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        r.nextLine();
        r.print(
            r.line(), 2,
            QStringLiteral("Data manutenção: ______/_____/________              Responsável:_______________________"));
        r.nextLine(2);
    }
    p.quebrarSeCheia();
    r.print(r.line(), 1,
            QStringLiteral("final da impressão--------------------------------------------------------------"));
    r.close();
    return r;
}

report::TextReport listaResumida(const DataSet& d, const CabecalhoImpressao& cab)
{
    report::TextReport r;
    // p is not used again, but its constructor sets up the frame and opens the report.
    Impressao p(r, cab, false, QStringLiteral("Listagem de imobilizados"));
    for (int i = 0; i < d.recordCount(); ++i) {
        if (r.line() >= 60) {
            r.print(r.line(), 50,
                    QStringLiteral("continua na página ") + QString::number(r.page() + 1) + QStringLiteral("..."));
            r.newPage();
        }
        linhaAtivo(r, d, i, quantidade(d, i));
        r.nextLine();
    }
    r.close();
    return r;
}

report::TextReport listaDetalhada(const DataSet& d, const Totais& t, const CabecalhoImpressao& cab)
{
    report::TextReport r;
    Impressao p(r, cab, false, QStringLiteral("Listagem de imobilizados"));
    for (int i = 0; i < d.recordCount(); ++i) {
        p.quebrarSeCheia();
        linhaAtivo(r, d, i, quantidade(d, i));
        const Currency valor = d.field(i, QStringLiteral("valor")).asCurrency();
        const Currency dep = d.field(i, QStringLiteral("depreciacaototal")).asCurrency();
        const Currency qtd = d.field(i, QStringLiteral("quantidade")).asCurrency();
        r.nextLine();
        r.print(r.line(), 2,
                QStringLiteral("Aquisição:") +
                    d.field(i, QStringLiteral("dataaquisicao")).asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral("Valor R$: ") + valor.toString(2) + QStringLiteral("  Taxa Dep. A.A ") +
                    d.field(i, QStringLiteral("taxadepreciacaoano")).asCurrency().toString(2) +
                    QStringLiteral("  Dep. Acumulada R$: ") + dep.toString(2),
                TipoFiguras);
        r.nextLine();
        // The unit value times the quantity is rounded to cents before the depreciation comes off.
        // Two units at 1500.00 with 400.00 depreciated give 2600.00; the depreciation is not
        // multiplied by the quantity.
        r.print(r.line(), 2, QStringLiteral("Valor corrigido R$: ") + ((valor * qtd).rounded(2) - dep).toString(2),
                TipoFiguras);
        r.nextLine(2);
    }
    p.quebrarSeCheia();
    r.print(r.line(), 1, QString(80, u'-'));
    r.nextLine();
    // The totals are printed as given in t and not added up from the rows, so the caller must
    // supply those of the same list.
    r.print(r.line(), 2,
            QStringLiteral("Valor de aquisição R$: ") + t.aquisicao.format(u"##0.00") +
                QStringLiteral("  Dep. Acumulada R$: ") + t.depreciacao.format(u"##0.00") +
                QStringLiteral("  Valor corridigo R$: ") + t.corrigido.format(u"##0.00"),
            TipoFiguras);
    r.close();
    return r;
}

} // namespace imobilizado
