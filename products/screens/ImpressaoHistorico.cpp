/*
 * Builds the printed history of one product from data that is already loaded. The header and
 * footer callbacks are registered first, then a summary page is printed at fixed lines, and then a
 * table of sections is walked from a new page on. Each section names its data set, its heading and
 * a function that prints one record, while the shared loop owns the line position and the page
 * breaks. The item functions therefore print at the line they are given and do not move it.
 */
#include "products/screens/ImpressaoHistorico.h"

#include <functional>
#include <memory>

namespace historico {

namespace {

const QString iguais80 = QString(80, QLatin1Char('='));
// One character shorter, for rules that start at column 2 and so also end at column 80.
const QString iguais79 = QString(79, QLatin1Char('='));
// The last line on which an item may start. A loss that starts on 59 fills 59 and 60 and leaves
// the position at 61; the break then steps to 62 for "continua...", just above the footer rule on
// 63.
constexpr int ultimaLinhaDeItens = 59;
constexpr int primeiraLinha = 7;

QString data(const DataSet& d, int i, const char* campo)
{
    return d.field(i, QLatin1String(campo)).asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString texto(const DataSet& d, int i, const char* campo)
{
    return d.field(i, QLatin1String(campo)).asString();
}

Currency valor(const DataSet& d, int i, const char* campo)
{
    return d.field(i, QLatin1String(campo)).asCurrency();
}

// One section of the detail pages. dados gives only the number of records; item reads the records
// itself, so both must refer to the same data set.
struct Secao {
    QString titulo;
    QString colunas;
    bool colunasNegrito = false;
    const DataSet* dados;
    // Lines the position moves after each item; it must match what item prints.
    int linhasPorItem = 1;
    std::function<void(report::TextReport&, int linha, int i)> item;
};

} // namespace

report::TextReport impressaoHistorico(const CabecalhoImpressao& cab, const Historico& h, const Resumo& r)
{
    report::TextReport rel;
    rel.setTitle(QStringLiteral("Histórico de produto"));
    // cab is copied into the callbacks, so they do not depend on the caller's object once the
    // report is returned.
    rel.setHeader([cab](report::TextReport& x) {
        x.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
        x.printRight(1, 80, QStringLiteral("Data:  ") + cab.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        x.print(2, 1, QStringLiteral("HISTÓRICO DE PRODUTOS"), report::Bold);
        x.printRight(2, 80, QStringLiteral("Hora:   ") + cab.agora.time().toString(QStringLiteral("hh:mm:ss")));
        x.print(3, 1, QStringLiteral("PRODUTO: ") + cab.codigo + QStringLiteral(" - ") + cab.descricao);
        x.printRight(3, 80, QStringLiteral("Op.:") + cab.operador);
        x.print(4, 1, QStringLiteral("ESTOQUE ANTERIOR: ") + cab.qtdanterior);
        // An invalid date formats to an empty string, which leaves only the label.
        x.print(4, 30, QStringLiteral("ÚLTIMA ENTRADA: ") + cab.dataultent.toString(QStringLiteral("dd/MM/yyyy")));
        x.print(5, 1, QStringLiteral("ESTOQUE ATUAL: ") + cab.quantidade);
        x.print(5, 30, QStringLiteral("QUANT. ULT. ENTRADA: ") + cab.qtdultent);
        x.print(6, 1, iguais80);
        x.setLine(primeiraLinha);
    });
    rel.setFooter([cab](report::TextReport& x) {
        x.print(63, 1, iguais80);
        // Page 7 prints as 007; a number longer than three digits is kept whole.
        x.printRight(64, 80, QStringLiteral("Página: ") + QString::number(x.page()).rightJustified(3, u'0'));
        x.print(64, 1, cab.rodape, report::Condensed);
    });
    rel.open();

    // The summary page.
    rel.print(7, 2, QStringLiteral("RESUMO -  ENTRADAS NO ESTOQUE (+) "), report::Bold);
    rel.print(8, 2, iguais79);
    // The labels are padded to the same length so that the amounts line up. They hold accented
    // letters, hence the conversion from UTF-8 below.
    const std::pair<const char*, Currency> entradas[] = {
        {"Saldo Inicial...... : ", r.saldoInicial}, {"Entradas NF........ : ", r.entradas},
        {"Devolução (Cli->Emp): ", r.devCliente},   {"Acerto............. : ", r.acerto},
        {"Balanço............ : ", r.balanco},      {"Transf. filiais.... : ", r.transfEntradas},
    };
    int l = 10;
    for (const auto& [rotulo, v] : entradas)
        rel.print(l++, 2, QString::fromUtf8(rotulo) + textoResumo(v));
    rel.print(18, 2, QStringLiteral("Soma das Entradas.. : ") + textoResumo(r.somaEntradas), report::Bold);
    rel.print(22, 2, iguais79);
    rel.print(23, 2, QStringLiteral("RESUMO -  SAÍDAS NO ESTOQUE (-) "), report::Bold);
    rel.print(24, 2, iguais79);
    const std::pair<const char*, Currency> saidas[] = {
        {"Vendas............. : ", r.vendas},         {"Devolução (emp->for): ", r.devFornecedor},
        {"Perdas e doações....: ", r.perdas},         {"Transf. filiais.....: ", r.transfSaidas},
        {"Transf. Produtos....: ", r.transfProdutos}, {"Assist. Retenção....: ", r.retida},
    };
    l = 25;
    for (const auto& [rotulo, v] : saidas)
        rel.print(l++, 2, QString::fromUtf8(rotulo) + textoResumo(v));
    rel.print(33, 2, QStringLiteral("Soma das saídas.....: ") + textoResumo(r.somaSaidas), report::Bold);

    // The three helpers differ in how they treat a field: num prints its text as it stands,
    // mascara formats it as an amount with the given mask, and dia as a date.
    const auto num = [](report::TextReport& x, int ln, int col, const DataSet& d, int i, const char* campo) {
        x.print(ln, col, texto(d, i, campo), report::Pitch12);
    };
    const auto mascara = [](report::TextReport& x, int ln, int col, const QString& m, const DataSet& d, int i,
                            const char* campo) { x.printValue(ln, col, m, valor(d, i, campo), report::Pitch12); };
    const auto dia = [](report::TextReport& x, int ln, int col, const DataSet& d, int i, const char* campo) {
        x.print(ln, col, data(d, i, campo), report::Pitch12);
    };
    // The order of the entries is the order on paper. The functions hold references to h and to
    // the helpers above, so the table must not outlive this call.
    const Secao secoes[] = {
        {QStringLiteral("ENTRADAS"), QStringLiteral("[DOCUMENTO][  DATA     ][  CUSTO  ][ CUSTO CALC.][ QUANTIDADE]"),
         false, &h.entradas, 1,
         [&](report::TextReport& x, int ln, int i) {
             const DataSet& d = h.entradas;
             num(x, ln, 2, d, i, "nf");
             dia(x, ln, 13, d, i, "data");
             mascara(x, ln, 25, QStringLiteral("###,##0.00000"), d, i, "custo");
             mascara(x, ln, 40, QStringLiteral("###,##0.00"), d, i, "custocalculado");
             num(x, ln, 55, d, i, "quantidade");
         }},
        {QStringLiteral("SAÍDAS"), QStringLiteral("[DOCUMENTO][  DATA     ][ QTD  ][  VALOR  ][   TOTAL     ]"), true,
         &h.vendas, 1,
         [&](report::TextReport& x, int ln, int i) {
             const DataSet& d = h.vendas;
             num(x, ln, 2, d, i, "documento");
             dia(x, ln, 13, d, i, "data");
             mascara(x, ln, 25, QStringLiteral("##0.00"), d, i, "quantidade");
             mascara(x, ln, 32, QStringLiteral("###,##0.00"), d, i, "preco");
             mascara(x, ln, 47, QStringLiteral("###,##0.00"), d, i, "total");
         }},
        {QStringLiteral("ACERTOS"), QStringLiteral("[  DATA     ][ QTD.ANT. ][DIFERENÇA][ACERTO]"), false, &h.acertos,
         1,
         [&](report::TextReport& x, int ln, int i) {
             const DataSet& d = h.acertos;
             dia(x, ln, 2, d, i, "data");
             num(x, ln, 18, d, i, "qtdanterior");
             num(x, ln, 30, d, i, "diferenca");
             num(x, ln, 40, d, i, "qtdnova");
         }},
        {QStringLiteral("TRANSFERENCIAS"), QStringLiteral("[ QUANTIDADE ]    [DATA    ]   [OPERADOR ]"), false,
         &h.transfSaidas, 1,
         [&](report::TextReport& x, int ln, int i) {
             const DataSet& d = h.transfSaidas;
             num(x, ln, 2, d, i, "quantidade");
             dia(x, ln, 10, d, i, "data");
             num(x, ln, 30, d, i, "usuario");
         }},
        {QStringLiteral("TRANSFERENCIAS ENTRE PRODUTOS"),
         QStringLiteral("[ QTD. DESTINO] [CODIGO DESTINO] [QUANTIDADE]  [DATA    ]   [OPERADOR ]"), false,
         &h.transfProdutos, 1,
         [&](report::TextReport& x, int ln, int i) {
             const DataSet& d = h.transfProdutos;
             num(x, ln, 4, d, i, "quantidadedestino");
             num(x, ln, 24, d, i, "codigodestino");
             num(x, ln, 38, d, i, "quantidade");
             dia(x, ln, 48, d, i, "data");
             num(x, ln, 62, d, i, "usuario");
         }},
        {QStringLiteral("PERDAS"),
         QStringLiteral("[QTD][  CUSTO  ][  PREÇO  ][TIPO][  DATA  ] [OPERADOR                          ]"), false,
         &h.perdas, 2,
         [&](report::TextReport& x, int ln, int i) {
             const DataSet& d = h.perdas;
             num(x, ln, 2, d, i, "quantidade");
             mascara(x, ln, 7, QStringLiteral("##,##0.00"), d, i, "custo");
             mascara(x, ln, 18, QStringLiteral("##,##0.00"), d, i, "preco");
             num(x, ln, 30, d, i, "tipo");
             dia(x, ln, 35, d, i, "data");
             num(x, ln, 45, d, i, "operador");
             // The second line of a loss, which is why this section has linhasPorItem set to 2.
             // Without that the next record would print over it.
             x.print(ln + 1, 2, QStringLiteral("Destino: ") + texto(d, i, "destino"), report::Pitch12);
         }},
    };
    // The sections begin on a page of their own, after the fixed lines of the summary.
    rel.newPage();
    bool primeira = true;
    for (const Secao& s : secoes) {
        // A later section whose head and first row would not fit above the foot begins a page.
        if (!primeira && rel.line() + 3 > ultimaLinhaDeItens)
            rel.newPage();
        primeira = false;
        int ln = rel.line();
        rel.print(ln, 1, s.titulo, report::Bold);
        rel.print(ln + 1, 1, iguais80);
        rel.print(ln + 2, 1, s.colunas, s.colunasNegrito ? report::Bold : report::Normal);
        rel.setLine(ln + 3);
        // A data set without records still leaves the title and the column heads on paper.
        for (int i = 0; i < s.dados->recordCount(); ++i) {
            // The break is tested before an item and not after it, so "continua..." appears only
            // when another record really follows.
            if (rel.line() > ultimaLinhaDeItens) {
                rel.nextLine();
                rel.print(rel.line(), 2, QStringLiteral("continua..."));
                rel.newPage();
            }
            s.item(rel, rel.line(), i);
            rel.nextLine(s.linhasPorItem);
        }
    }
    rel.close();
    return rel;
}

} // namespace historico
