/*
 * Builds two text reports for a period, the products entered and the purchase orders, and supplies
 * the number formatter that drops zero decimals. Both reports set header and footer, open, walk
 * the rows once and test the page before a row is printed. The entries report takes its closing
 * totals as ready texts from the caller. The orders report adds up its own, printing and clearing
 * them when the order number changes, so its rows must arrive grouped by order.
 */
#include "purchasing/screens/ImpressaoRelatoriosCompras.h"

#include "platform/report/ListReport.h"

namespace compras {

namespace {

using report::Bold, report::Condensed, report::Expanded, report::Pitch12;

// Shared by both reports. The rule stays 80 columns wide even in the orders report, whose page has
// 86.
void rodape(report::TextReport& t)
{
    t.print(63, 1, QString(80, QLatin1Char('=')));
    t.printRight(64, 80, QStringLiteral("Página: ") + report::numeroPagina(t.page()));
}

// The point is tested on each turn so that whole numbers keep their zeros: 10.0000 ends as "10",
// not "1".
QString quantidade(Currency q)
{
    QString s = q.toString(4);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s;
}

} // namespace

// Formats with the mask, drops zero decimals and pads on the left to the mask's length, so values
// printed at the same column line up on the right. With "##0.##", 2.5 becomes three spaces and
// "2.5". A text longer than the mask is kept whole and runs wider.
QString formatoOpcional(const QString& mascara, Currency valor)
{
    const int ponto = int(mascara.indexOf(QLatin1Char('.')));
    // Decimals the mask asks for: "###,###.##" has 10 characters with the point at index 7, so 10
    // - 7 - 1 = 2. A mask without a point gives 0, which keeps the zeros of a whole number from
    // being cut below.
    const int casas = ponto < 0 ? 0 : int(mascara.size()) - ponto - 1;
    QString s = report::TextReport::formatMask(mascara, valor)
                    .trimmed();
    // The mask's "#" decimals show only the digits that are not zero.
    if (casas > 0 && s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A mask made of "#" alone may leave no digit for zero; once the decimals are cut, nothing or
    // a lone minus sign remains. Both are shown as "0".
    if (s.isEmpty() || s == QLatin1String("-"))
        s = QStringLiteral("0");
    return s.rightJustified(int(mascara.size()), QLatin1Char(' '));
}

report::TextReport relatorioEntradasPeriodo(const DataSet& d, const CabecalhoRelEnt& c)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Relatório de Entrada de produtos"));
    r.setAccents(report::TextReport::Accents::Strip);
    r.setHeader([c](report::TextReport& t) {
        t.print(1, 1, c.fantasia, Expanded);
        t.print(2, 1, QStringLiteral("Relatório Entrada de Produtos "), Bold);
        t.printRight(2, 80, QStringLiteral("Data: ") + c.agora.toString(QStringLiteral("dd/MM/yyyy")));
        t.printRight(3, 80, QStringLiteral("Hora:   ") + c.agora.toString(QStringLiteral("HH:mm:ss")));
        t.print(3, 1, QStringLiteral("Op.:") + c.operador);
        t.print(4, 1, QStringLiteral("Período: ") + c.inicio + QStringLiteral(" Até ") + c.fim);
        t.printRight(4, 80, QStringLiteral("Filial: ") + c.filial);
        t.printRight(5, 80,
                     QStringLiteral("Cfop Nota:") + c.cfopNota.left(5) + QStringLiteral("   Cfop Entrada:") +
                         c.cfopEntrada.left(5));
        t.print(6, 1, QString(80, QLatin1Char('=')));
        t.print(7, 1,
                QStringLiteral("[Nr.  ][ COD ][DESCRIÇÃO                ][QTD|PRAT|DEP ][ CUSTO ][PREÇO ][DATA  ]"
                               "[FORNECEDOR ]"),
                Pitch12);
        t.print(8, 1, QString(80, QLatin1Char('-')));
        t.setLine(9);
    });
    r.setFooter(rodape);
    r.open();
    auto quebra = [&](int limite) {
        if (r.line() > limite) {
            r.print(r.line(), 50, QStringLiteral("continua..."));
            r.newPage();
        }
    };
    for (int i = 0; i < d.recordCount(); ++i) {
        quebra(60);
        const int l = r.line();
        auto campo = [&](const char* n) { return d.field(i, QLatin1String(n)); };
        r.print(l, 4, campo("numero").asString(), Condensed);
        r.printRight(l, 10, campo("codigo").asString(), Condensed);
        r.print(l, 13, campo("descricao").asString().left(40), Condensed);
        // Three quantities share one text, in the order total, shelves, deposit: 12, 2.5 and 9.5
        // print as "12 - 2.5 - 9.5". Their widths vary, so the parts do not line up between rows.
        r.print(l, 37,
                quantidade(campo("quantidade").asCurrency()) + QStringLiteral(" - ") +
                    quantidade(campo("qtdprateleiras").asCurrency()) + QStringLiteral(" - ") +
                    quantidade(campo("qtddeposito").asCurrency()),
                Condensed);
        r.printValue(l, 47, QStringLiteral("#,##0.0000"), campo("custo").asCurrency(), Condensed);
        r.printValue(l, 54, QStringLiteral("#,##0.00"), campo("precovenda").asCurrency(), Condensed);
        const QDate data = campo("data").asDate();
        // A row without a valid date leaves the column blank.
        r.print(l, 62, data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString(), Condensed);
        r.print(l, 69, campo("fornecedor").asString().left(20), Condensed);
        r.nextLine();
    }
    // The closing lines stay together: from line 57 on they would not fit above line 61.
    quebra(56);
    // 63 dashes and the 16 characters of the closing words make 79, within the 80 columns.
    r.print(r.line(), 1, QString(63, QLatin1Char('-')) + QStringLiteral("fim do relatório"));
    const QString totais[] = {QStringLiteral("Custo do fornecedor  :") + c.custo,
                              QStringLiteral("Total custo calculado:") + c.custoCalculado,
                              QStringLiteral("Total Custo médio    :") + c.customedio,
                              QStringLiteral("Total Preço de venda  :") + c.precoVenda};
    for (const QString& t : totais) {
        r.nextLine();
        r.print(r.line(), 1, t, Bold);
    }
    r.close();
    return r;
}

report::TextReport relatorioPedidosPeriodo(const DataSet& d, const CabecalhoRelPedidos& c)
{
    report::TextReport r(86, 66);
    r.setTitle(QStringLiteral("Pedido de Compra"));
    r.setAccents(report::TextReport::Accents::Strip);
    r.setHeader([c](report::TextReport& t) {
        t.print(1, 1, c.fantasia, Bold | Expanded);
        t.printRight(1, 80, QStringLiteral("Data:  ") + c.data.toString(QStringLiteral("dd/MM/yyyy")));
        t.print(2, 1, QStringLiteral("Relação de Pedidos por período "), Bold);
        t.printRight(2, 80, QStringLiteral("Hora:   ") + c.agora.toString(QStringLiteral("HH:mm:ss")));
        t.printRight(3, 80, QStringLiteral("Op.:") + c.operador);
        t.print(3, 1,
                QStringLiteral("Período : ") + c.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                    c.fim.toString(QStringLiteral("dd/MM/yyyy")));
        t.print(4, 1, QString(86, QLatin1Char('-')), Bold | Pitch12);
        t.setLine(5);
    });
    r.setFooter(rodape);
    r.open();
    // Takes three lines without testing the page, so the caller has to make room first. The first
    // order needs no test, as it starts at the top of the page.
    auto bloco = [&](int i) {
        r.print(r.line(), 1,
                QStringLiteral("Pedido Nr.: ") + d.field(i, QStringLiteral("numero")).asString() +
                    QStringLiteral(" Fornecedor: ") + d.field(i, QStringLiteral("fornecedor")).asString() +
                    QStringLiteral("  Data: ") +
                    d.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                Bold | Condensed);
        r.nextLine();
        r.print(r.line(), 1, QString(86, QLatin1Char('-')));
        r.nextLine();
        const int l = r.line();
        r.print(l, 1, QStringLiteral("[COD.]"), Bold | Condensed);
        r.print(l, 8, QStringLiteral("[PRODUTO]"), Bold | Condensed);
        // The numbers are right edges, because these titles are printed with printRight and end at
        // the column given.
        const std::pair<int, const char*> titulos[] = {{39, "[CUSTO]"},       {45, "[QTD.PED]"},
                                                       {51, "[QTD.REC]"},     {60, "[TOT.PEDIDO]"},
                                                       {69, "[TOT.RECEBIDO]"}, {78, "[TOT.RECEBER]"}};
        for (const auto& [col, t] : titulos)
            r.printRight(l, col, QLatin1String(t), Bold | Condensed);
        r.print(l, 80, QStringLiteral("[DESTINO]"), Bold | Condensed);
        r.nextLine();
    };
    // Totals of the current order, read by reference in totais, which prints what they hold when
    // it is called.
    Currency pedido, recebido, receber;
    const QString mascara = QStringLiteral("###,###.##");
    auto totais = [&] {
        const int l = r.line();
        r.print(l, 60, formatoOpcional(mascara, pedido), Condensed);
        r.print(l, 69, formatoOpcional(mascara, recebido), Condensed);
        r.print(l, 78, formatoOpcional(mascara, receber), Condensed);
    };
    auto quebra = [&] {
        if (r.line() > 60) {
            r.print(r.line(), 50, QStringLiteral("continua..."));
            r.newPage();
        }
    };
    for (int i = 0; i < d.recordCount(); ++i) {
        quebra();
        if (i == 0) {
            bloco(i);
        } else if (d.field(i, QStringLiteral("numero")).asInteger() !=
                   d.field(i - 1, QStringLiteral("numero")).asInteger()) {
            r.nextLine();
            totais();
            r.nextLine();
            // An order's heading and its first item go to the next page when they would pass line 60.
            if (r.line() + 3 > 60) {
                r.print(r.line(), 50, QStringLiteral("continua..."));
                r.newPage();
            }
            bloco(i);
            // Cleared after the totals of the previous order are printed and before the first row
            // of the new one is added.
            pedido = recebido = receber = Currency();
        }
        auto campo = [&](const char* n) { return d.field(i, QLatin1String(n)); };
        const int l = r.line();
        r.print(l, 1, campo("codigo").asString(), Bold | Condensed);
        r.print(l, 8, campo("produto").asString().left(40), Bold | Condensed);
        r.printValue(l, 32, QStringLiteral("R$###,##0.00"), campo("custo").asCurrency(), Condensed);
        // This mask has no decimal places, so a fractional quantity does not show its fraction
        // here.
        r.printValue(l, 43, QStringLiteral("####"), campo("quantidade").asCurrency(), Condensed);
        r.printValue(l, 49, QStringLiteral("####"), campo("qtdrecebida").asCurrency(), Condensed);
        r.print(l, 54, formatoOpcional(mascara, campo("totalpedido").asCurrency()), Condensed);
        r.print(l, 63, formatoOpcional(mascara, campo("totalrecebido").asCurrency()), Condensed);
        r.print(l, 72, formatoOpcional(mascara, campo("totalreceber").asCurrency()), Condensed);
        r.printRight(l, 84, campo("codigofilial").asString(), Bold | Condensed);
        // The three sums come from fields of the row; the amount to receive is not worked out as
        // ordered minus received.
        pedido += campo("totalpedido").asCurrency();
        recebido += campo("totalrecebido").asCurrency();
        receber += campo("totalreceber").asCurrency();
        r.nextLine();
    }
    // No change of number follows the last order, so its totals are printed here. With no rows,
    // three zeros are printed.
    quebra();
    totais();
    r.nextLine();
    r.print(r.line(), 1, QString(86, QLatin1Char('-')));
    r.close();
    return r;
}

} // namespace compras
