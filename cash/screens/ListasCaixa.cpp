/*
 * Prints the lists behind the cash summary into a text report supplied by the caller, which is
 * opened and closed here. The payment and reversal lists share one loop, imprimirLista, and differ
 * only in the Membro that membro returns for them. Occurrences and the two discount lists have
 * loops of their own but use the same page header. Apart from the reversals, totals come from the
 * ResumoCaixa passed in and not from the printed rows, so the summary must cover the same scope as
 * the list.
 */
#include "cash/screens/ListasCaixa.h"

#include "cash/screens/GlobaisCaixa.h"

#include <functional>

namespace cash {

namespace listas_caixa {

const QString mascara = QStringLiteral("###,###,##0.00");

// What varies from one list to the next. imprimirLista prints the document and the amount itself;
// linha adds the remaining columns, given the report, the line, the data and the record index.
// linha must not advance the line, because the loop does so after it.
struct Membro {
    QString colunas;
    std::function<void(report::TextReport&, int, const DataSet&, int)> linha;
    std::function<Currency(const ResumoCaixa&)> total;
    bool recebimentos = false; // the receipts list prints in 17 cpi with its own masks
    bool somaPropria = false;  // the reversal list totals its own lines
};

QString campo(const DataSet& d, int i, const char* n)
{
    return d.field(i, QLatin1String(n)).asString();
}
// A missing or invalid date prints as blank.
QString data(const DataSet& d, int i, const char* n)
{
    const QDate dt = d.field(i, QLatin1String(n)).asDate();
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The flags left out of a case stay false. Estornos breaks out to the return after the switch, so
// every path yields a Membro; a new enum value without its own case would print with the
// reversals' layout.
Membro membro(ListaCaixa lista)
{
    using R = const ResumoCaixa&;
    switch (lista) {
    case ListaCaixa::Dinheiro:
        return {QStringLiteral("[ DOC.    ]    [    VALOR    ][  HISTÓRICO                                     ]"),
                [](report::TextReport& rel, int l, const DataSet& d, int i) {
                    rel.print(l, 32, campo(d, i, "historico") + QLatin1Char(' ') + campo(d, i, "nome"));
                },
                [](R r) { return r.Dinheiro; }};
    case ListaCaixa::Cheque:
        return {QStringLiteral("[ DOC.    ]    [    VALOR    ][ VENCIMENTO][ HISTÓRICO][ NOME                 ]"),
                [](report::TextReport& rel, int l, const DataSet& d, int i) {
                    rel.print(l, 32, data(d, i, "vencimento"));
                    rel.print(l, 44, campo(d, i, "historico"));
                    rel.print(l, 57, campo(d, i, "nome"), report::Condensed);
                },
                [](R r) { return r.chequesTotal(); }};
    case ListaCaixa::Cartao:
        return {QStringLiteral("[ DOC.    ]    [    VALOR    ][ HISTÓRICO ][   CARTAO   ]  [  NUMERO   ]"),
                [](report::TextReport& rel, int l, const DataSet& d, int i) {
                    rel.print(l, 32, campo(d, i, "historico"));
                    rel.print(l, 46, campo(d, i, "Cartao"));
                    rel.print(l, 60, campo(d, i, "numeroCartao"));
                },
                [](R r) { return r.cartoesTotal(); }};
    case ListaCaixa::Crediario:
        return {QStringLiteral("[ DOC.    ]    [    VALOR    ][ VENCIMENTO][ HISTÓRICO][ NOME                  ]"),
                [](report::TextReport& rel, int l, const DataSet& d, int i) {
                    rel.print(l, 32, data(d, i, "vencimento"));
                    rel.print(l, 44, campo(d, i, "historico"));
                    rel.print(l, 56, campo(d, i, "nome"), report::Condensed);
                },
                [](R r) { return r.crediarioTotal(); }};
    case ListaCaixa::Recebimentos:
        // The third and fourth columns start at 28 and 32, which leaves the payment type four
        // columns; hence condensed type for the whole list.
        return {QStringLiteral("[ DOC.    ][  VALOR    ][TIPO][OPERADOR ][CÓD. NOME                            ]"),
                [](report::TextReport& rel, int l, const DataSet& d, int i) {
                    rel.print(l, 28, campo(d, i, "tipopagamento"), report::Condensed);
                    rel.print(l, 32, campo(d, i, "operador"), report::Condensed);
                    rel.print(l, 44, campo(d, i, "codigocliente") + QLatin1Char(' ') + campo(d, i, "nome"),
                              report::Condensed);
                },
                [](R r) { return r.recebimento; }, true};
    case ListaCaixa::Devolucoes:
        return {QStringLiteral("[ DOC.    ]    [    VALOR    ][  NOME                                ]"),
                [](report::TextReport& rel, int l, const DataSet& d, int i) {
                    // The history is cut to 40 characters so that it ends by column 71 and the
                    // name still starts by column 73 of 80.
                    rel.print(l, 32, campo(d, i, "historico").left(40) + QLatin1Char(' ') + campo(d, i, "nome"));
                },
                [](R r) { return r.Devolucao; }};
    case ListaCaixa::Renegociacoes:
        return {QStringLiteral("[ DOC.    ]    [    VALOR    ][  NOME                                    ]"),
                [](report::TextReport& rel, int l, const DataSet& d, int i) { rel.print(l, 31, campo(d, i, "nome")); },
                [](R r) { return r.Renegociacao; }};
    case ListaCaixa::Perdoes:
        return {QStringLiteral("[ DOC.    ]    [    VALOR    ][  NOME                                ]"),
                [](report::TextReport& rel, int l, const DataSet& d, int i) { rel.print(l, 31, campo(d, i, "nome")); },
                [](R r) { return r.Perdao; }};
    case ListaCaixa::Estornos:
        break;
    }
    // The total function here is only a filler: somaPropria makes imprimirLista use the sum of the
    // rows instead.
    return {QStringLiteral("[ DOC.    ]    [    VALOR    ][ TIPO PGTO ][             NOME                  ]"),
            [](report::TextReport& rel, int l, const DataSet& d, int i) {
                rel.print(l, 32, campo(d, i, "tipopagamento"));
                rel.print(l, 44, campo(d, i, "nome"), report::Condensed);
            },
            [](R) { return Currency(); }, false, true};
}

void cabecalhoPagina(report::TextReport& rel, const QString& titulo, const CabecalhoLista& cab)
{
    // Title and header data are captured by copy because the report belongs to the caller and
    // keeps this function after the arguments may be gone.
    rel.setHeader([titulo, cab](report::TextReport& r) {
        r.print(1, 1, cab.fantasia, report::Expanded);
        r.print(2, 1, titulo, report::Bold);
        r.printRight(2, 80, QStringLiteral("Data : ") + cab.hoje.toString(QStringLiteral("dd/MM/yyyy")));
        r.print(3, 1, QStringLiteral("Operador.  : ") + cab.operador);
        r.print(4, 1, QString(80, QLatin1Char('=')));
        r.setLine(5);
    });
    rel.setTitle(titulo);
    rel.open();
}

void continua(report::TextReport& rel, int limite)
{
    if (rel.line() > limite) {
        rel.nextLine(2);
        rel.print(rel.line(), 60, QStringLiteral("Continua ..."));
        rel.newPage();
        rel.setLine(5);
    }
}

} // namespace listas_caixa

// Serves as both the printed heading and the report title. As in membro, a value without its own
// case falls through to the reversals, so a new list has to be added in both places.
QString tituloLista(ListaCaixa lista)
{
    switch (lista) {
    case ListaCaixa::Dinheiro:
        return QStringLiteral("Entradas em Dinheiro");
    case ListaCaixa::Cheque:
        return QStringLiteral("Entradas em Cheque");
    case ListaCaixa::Cartao:
        return QStringLiteral("Entradas em Cartão");
    case ListaCaixa::Crediario:
        return QStringLiteral("Entradas em Crediário");
    case ListaCaixa::Recebimentos:
        return QStringLiteral("Entradas em Recebimentos");
    case ListaCaixa::Devolucoes:
        return QStringLiteral("Devoluções");
    case ListaCaixa::Renegociacoes:
        return QStringLiteral("Renegociações");
    case ListaCaixa::Perdoes:
        return QStringLiteral("Perdões");
    case ListaCaixa::Estornos:
        break;
    }
    return QStringLiteral("Estornos realizados pelo caixa");
}

void imprimirLista(report::TextReport& rel, Connection& c, ListaCaixa lista, const EscopoCaixa& escopo,
                   const ResumoCaixa& r, const CabecalhoLista& cab)
{
    using namespace listas_caixa;
    // Everything specific to the list is fixed here, once, before the loop. An empty list still
    // prints its headings, the rule and a total.
    const Membro m = membro(lista);
    const DataSet d = linhasDaLista(c, lista, escopo, glb_filtroDepartamento);
    cabecalhoPagina(rel, tituloLista(lista), cab);
    rel.print(5, 1, m.colunas, m.recebimentos ? report::Condensed : report::Normal);
    rel.setLine(6);
    // Added up for every list but used only when somaPropria is set: reversals of 10.00 and 5.50
    // give a total of 15.50.
    Currency soma;
    for (int i = 0; i < d.recordCount(); ++i) {
        continua(rel, 59);
        const int l = rel.line();
        const Currency valor = d.field(i, QStringLiteral("valor")).asCurrency();
        soma += valor;
        // Receipts print the document as text and the amount with a shorter mask; the other lists
        // treat the document as a number.
        if (m.recebimentos) {
            rel.print(l, 2, d.field(i, QStringLiteral("documento")).asString(), report::Condensed);
            rel.printValue(l, 15, QStringLiteral("###,##0.00"), valor, report::Condensed);
        } else {
            // printValue takes a Currency, so the document number is turned into whole units;
            // number 57 with a mask that has no decimals prints as 57.
            rel.printValue(l, 2, QStringLiteral("###"),
                           Currency::fromUnits(d.field(i, QStringLiteral("documento")).asInteger()));
            rel.printValue(l, 15, mascara, valor);
        }
        m.linha(rel, l, d, i);
        rel.nextLine();
    }
    rel.print(rel.line(), 1, QString(80, QLatin1Char('-')));
    rel.nextLine();
    // The choice between the two sources: the rows' own sum for the reversals, the summary's
    // figure for the rest.
    const Currency total = m.somaPropria ? soma : m.total(r);
    if (m.recebimentos) {
        rel.print(rel.line(), 1, QStringLiteral("Total :R$"), report::Bold | report::Condensed);
        rel.printValue(rel.line(), 15, QStringLiteral("###,##0.00"), total, report::Bold | report::Condensed);
    } else {
        rel.print(rel.line(), 1, QStringLiteral("Total R$ :"));
        rel.printValue(rel.line(), 15, mascara, total, report::Bold);
    }
    rel.close();
}

// Each occurrence is a block of four lines, and the list has neither column headings nor a total.
void imprimirOcorrencias(report::TextReport& rel, Connection& c, const EscopoCaixa& escopo, const CabecalhoLista& cab)
{
    using namespace listas_caixa;
    const DataSet d = ocorrenciasCaixa(c, escopo);
    cabecalhoPagina(rel, QStringLiteral("Visualização de Ocorrências no Caixa"), cab);
    rel.setLine(6);
    for (int i = 0; i < d.recordCount(); ++i) {
        continua(rel, 49);
        const int l = rel.line();
        rel.print(l, 2, QStringLiteral("DATA.........:"));
        rel.print(l, 18, data(d, i, "data"));
        rel.print(l + 1, 2, QStringLiteral("VALOR........:"));
        rel.printValue(l + 1, 16, QStringLiteral("#,##0.00"), d.field(i, QStringLiteral("valor")).asCurrency());
        rel.print(l + 2, 2, QStringLiteral("OCORRÊNCIA...:"));
        rel.print(l + 3, 5, QStringLiteral("-> ") + campo(d, i, "ocorrencia"), report::Condensed);
        // The block was printed at fixed offsets from l, so the line is moved past all four at
        // once.
        rel.setLine(l + 4);
    }
    rel.close();
}

} // namespace cash

namespace cash {

namespace listas_descontos {

void quebra(report::TextReport& rel)
{
    if (rel.line() > 56) {
        rel.print(rel.line(), 6, QStringLiteral("continua..."));
        rel.newPage();
        rel.setLine(5);
    }
}

} // namespace listas_descontos

void imprimirDescontosVenda(report::TextReport& rel, Connection& c, const QString& filial, const ResumoCaixa& r,
                            const CabecalhoLista& cab)
{
    const DataSet d = descontosVenda(c, filial);
    listas_caixa::cabecalhoPagina(rel, QStringLiteral("Desconto nas vendas"), cab);
    rel.print(5, 1, QStringLiteral("[ DOC.    ]    [    DESC. ÍTEM    ][  DESC. CUPOM  ] [ TOTAL DESC. NA VENDA]"));
    rel.setLine(6);
    for (int i = 0; i < d.recordCount(); ++i) {
        listas_descontos::quebra(rel);
        const int l = rel.line();
        const Currency item = d.field(i, QStringLiteral("item")).asCurrency();
        const Currency cupom = d.field(i, QStringLiteral("cupom")).asCurrency();
        rel.printValue(l, 2, QStringLiteral("###"),
                       Currency::fromUnits(d.field(i, QStringLiteral("documento")).asInteger()));
        rel.printValue(l, 18, QStringLiteral(",##0.00"), item);
        rel.printValue(l, 38, QStringLiteral("##0.00"), cupom);
        rel.printValue(l, 58, QStringLiteral("##0.00"), item + cupom);
        rel.nextLine();
    }
    rel.print(rel.line(), 1, QString(80, QLatin1Char('-')));
    rel.nextLine();
    rel.print(rel.line(), 30, QStringLiteral("Total R$ :"));
    // Printed at column 58, under the per-sale sums, but taken from the summary rather than added
    // up in the loop.
    rel.printValue(rel.line(), 58, QStringLiteral("##0.00"), r.DescontoVenda, report::Bold);
    rel.nextLine();
    rel.print(rel.line(), 2, QStringLiteral("* Os descontos concedidos diretamente no ítem não aparecem no cupom ! "));
    rel.close();
}

// Unlike the sales discounts, the rows are selected by operator as well as by branch.
void imprimirDescontosRecebimento(report::TextReport& rel, Connection& c, const QString& operador,
                                  const QString& filial, const ResumoCaixa& r, const CabecalhoLista& cab)
{
    const DataSet d = descontosRecebimento(c, operador, filial);
    listas_caixa::cabecalhoPagina(rel, QStringLiteral("Descontos no recebimento de crediário"), cab);
    rel.print(5, 1, QStringLiteral("[DOC    ][ CLIENTE                                    ][ VR.PAGO] [ VR. DESC.]"));
    rel.setLine(6);
    for (int i = 0; i < d.recordCount(); ++i) {
        listas_descontos::quebra(rel);
        const int l = rel.line();
        rel.printValue(l, 2, QStringLiteral("#####"),
                       Currency::fromUnits(d.field(i, QStringLiteral("documento")).asInteger()));
        rel.print(l, 10,
                  d.field(i, QStringLiteral("codigocliente")).asString() + QStringLiteral(" -") +
                      d.field(i, QStringLiteral("nome")).asString());
        rel.printValue(l, 58, QStringLiteral(",##0.00"), d.field(i, QStringLiteral("valor")).asCurrency());
        rel.printValue(l, 68, QStringLiteral("##0.00"), d.field(i, QStringLiteral("vrdesconto")).asCurrency());
        rel.nextLine();
    }
    rel.print(rel.line(), 1, QString(80, QLatin1Char('-')));
    rel.nextLine();
    rel.print(rel.line(), 30, QStringLiteral("Total de descontos R$ :"));
    // Column 68 lines the total up with the discount column. The amounts paid, at column 58, are
    // not totalled.
    rel.printValue(rel.line(), 68, QStringLiteral("##0.00"), r.descontosRecebimento(), report::Bold);
    rel.close();
}

} // namespace cash
