/*
 * Prints a financial closing and the list of a closing's documents as text pages, each routine
 * driving a report that its caller owns. Both set the title, head and foot before opening the
 * report, then write the body at absolute lines and columns. The current line is a local counter,
 * linha, so a page change has to call newPage() and reset the counter together. The closing's
 * figures arrive ready in the Fechamento, apart from the deductions, added up here; the documents
 * routine sums its own rows as it prints them. Both close the report before they return.
 */
#include "payables/screens/ImpressaoFechamento.h"

namespace payables_telas {

// The sections run in a fixed order: classes, their totals, the discount and return lines,
// expenses, then the summary. A DataSet without rows only skips its loop, so the captions and
// totals around it still print.
void imprimirFechamento(report::TextReport& rel, const payables::Fechamento& f, const CabecalhoFechamento& cab)
{
    using namespace report;
    const QString igual(80, QLatin1Char('='));
    const QString traco(80, QLatin1Char('-'));
    const QString mascara = QStringLiteral("###,##0.00");
    const auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    rel.setTitle(QStringLiteral("Fechamento Financeiro"));
    rel.setHeader([&](TextReport& r) {
        r.print(1, 1, cab.filial + QStringLiteral(" - ") + cab.fantasia, Bold | Expanded);
        r.print(2, 1, QStringLiteral("FECHAMENTO FINANCEIRO"), Bold);
        r.print(3, 1, QStringLiteral("Período: ") + data(cab.inicio) + QStringLiteral(" até ") + data(cab.fim));
        r.printRight(3, 80,
                     QStringLiteral("data : ") + data(cab.agora.date()) + QStringLiteral(" | ") +
                         cab.agora.time().toString(QStringLiteral("hh:mm:ss")));
        r.print(4, 1, QStringLiteral("Filial: ") + cab.filial);
        r.printRight(4, 80, QStringLiteral("Op.:") + cab.operador);
        r.print(5, 2, QStringLiteral("Tempo decorrido para  pesquisa de dados do relatório : ") + cab.tempoDecorrido);
        r.print(6, 1, igual);
        r.print(7, 1,
                QStringLiteral("[COD.][ DESCRIÇÃO             ][ CAPITAL ][DESC.][VR.BRUTO][ JUROS ][VR.CLIENTE]"));
        r.print(8, 1, traco);
    });
    rel.setFooter([&](TextReport& r) {
        r.print(63, 1, igual);
        r.print(64, 1, cab.titulo + QStringLiteral(" - ") + cab.versao, Condensed);
        // Padded to three digits, so page 7 prints as 007; a longer number is not cut.
        r.printRight(64, 80,
                     QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, QLatin1Char('0')));
    });
    rel.open();
    int linha = 9;
    // Past line 62 the printout goes on on a new page, after the head.
    const auto pular = [&](int n) {
        linha += n;
        if (linha > 62) {
            rel.newPage();
            linha = 9;
        }
    };
    const auto moeda = [&](Currency v) { return v.format(mascara); };
    const DataSet& cl = f.classes;
    for (int i = 0; i < cl.recordCount(); ++i) {
        rel.print(linha, 2, cl.field(i, QStringLiteral("classe")).asString(), Condensed);
        rel.print(linha, 8, cl.field(i, QStringLiteral("descricao")).asString(), Condensed);
        rel.printValue(linha, 32, mascara, cl.field(i, QStringLiteral("subtotal")).asCurrency(), Condensed);
        rel.printValue(linha, 44, QStringLiteral("#0.00%"), cl.field(i, QStringLiteral("percentual")).asCurrency(),
                       Condensed);
        rel.printValue(linha, 52, mascara, cl.field(i, QStringLiteral("fintotal")).asCurrency(), Condensed);
        // Without veJuros the columns at 60 and 70 stay blank under their captions. The totals
        // line repeats this test, and the two must agree, or a hidden column would still show its
        // sum.
        if (cab.veJuros) {
            rel.printValue(linha, 60, mascara, cl.field(i, QStringLiteral("juros")).asCurrency(), Condensed);
            rel.printValue(linha, 70, mascara, cl.field(i, QStringLiteral("liquido")).asCurrency(), Condensed);
        }
        pular(1);
    }
    // Prints on the current line and does not move on, so a pular() must come before the next text
    // or both would share the line.
    const auto rotulo = [&](const QString& texto, Currency v) {
        rel.print(linha, 1, texto);
        rel.print(linha, 27, QStringLiteral("R$ ") + moeda(v), Condensed);
    };
    rel.print(linha + 1, 1, traco);
    pular(2);
    rel.print(linha, 1, QStringLiteral("TOTAL ==> "));
    // The totals start at the column numbers used for the class figures (32, 52, 60 and 70).
    // Column 44, the percentage, gets no total.
    rel.print(linha, 32, QStringLiteral("R$ ") + moeda(f.capital), Condensed);
    rel.print(linha, 52, QStringLiteral("R$ ") + moeda(f.vrbruto), Condensed);
    if (cab.veJuros) {
        rel.print(linha, 60, QStringLiteral("R$ ") + moeda(f.juros), Condensed);
        rel.print(linha, 70, QStringLiteral("R$ ") + moeda(f.total), Condensed);
    }
    pular(2);
    rotulo(QStringLiteral("DESCONTOS...............:"), f.totalDesc);
    pular(1);
    rotulo(QStringLiteral("RENEGOCIAÇOES...........:"), f.totalReneg);
    pular(1);
    rotulo(QStringLiteral("BRUTO RERENEGOCIAÇOES...:"), f.brutoReneg);
    pular(1);
    rotulo(QStringLiteral("DEVOLUÇÕES..............:"), f.totalDev);
    pular(2);
    rel.print(linha, 1, traco);
    pular(1);
    rel.print(linha, 1, QStringLiteral("DESPESAS"), Bold);
    pular(1);
    rel.print(linha, 1, traco);
    pular(1);
    rel.print(linha, 1, QStringLiteral("[CONTA][ DESCRIÇÃO           ][SUB-CONTA][ DESCRICAO          ][ TOTAL  ]"));
    pular(1);
    rel.print(linha, 1, traco);
    pular(1);
    const DataSet& d = f.despesas;
    for (int i = 0; i < d.recordCount(); ++i) {
        // The account code shows only on expenses marked "S" in abater; the other rows still print
        // their descriptions and amount. Nothing is summed here, since the deductible sum comes in
        // f.despesasAbater.
        if (d.field(i, QStringLiteral("abater")).asString() == QLatin1String("S"))
            rel.print(linha, 2, d.field(i, QStringLiteral("conta")).asString());
        rel.print(linha, 10, d.field(i, QStringLiteral("descricao")).asString());
        rel.print(linha, 33, d.field(i, QStringLiteral("subconta")).asString());
        rel.print(linha, 43, d.field(i, QStringLiteral("descricaosub")).asString());
        rel.print(linha, 63, QStringLiteral("R$ ") + moeda(d.field(i, QStringLiteral("Total")).asCurrency()),
                  Condensed);
        pular(1);
    }
    // The loop has already moved past the last expense, so this leaves two blank lines before the
    // summary's rule.
    pular(2);
    rel.print(linha, 1, traco);
    pular(1);
    rel.print(linha, 1, QStringLiteral("RESUMO"), Bold);
    pular(1);
    rel.print(linha, 1, traco);
    pular(1);
    rotulo(QStringLiteral("CAPITAL INVESTIDO.......:"), f.capitalInv);
    pular(1);
    // Deductions are the deductible expenses plus the returns: 300.00 and 50.00 print as 350.00.
    // The closing amount below is not worked out from this sum but printed as f.fechamento holds
    // it.
    rotulo(QStringLiteral("ABATIMENTOS.............:"), f.despesasAbater + f.totalDev);
    pular(1);
    rotulo(QStringLiteral("FECHAMENTO FINANCEIRO...:"), f.fechamento);
    rel.close();
}

// One line per document, then the count and four sums. The sums are gathered in the same loop that
// prints the rows, so they cover exactly the rows listed, over all pages.
void imprimirDocumentosFechamento(report::TextReport& rel, const DataSet& documentos, const CabecalhoDocumentos& cab)
{
    using namespace report;
    const QString igual(80, QLatin1Char('='));
    const QString mascara = QStringLiteral("##,##0.00");
    rel.setTitle(QStringLiteral("Documentos do fechamento financeiro"));
    rel.setHeader([&](TextReport& r) {
        r.print(1, 1, cab.fantasia, Bold | Expanded);
        r.print(2, 1, QStringLiteral("Documentos do Fechamento Financeiro "), Bold);
        r.printRight(2, 80, QStringLiteral("Data: ") + cab.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        r.printRight(3, 80, QStringLiteral("Hora:   ") + cab.agora.time().toString(QStringLiteral("hh:mm:ss")));
        r.printRight(4, 80, QStringLiteral("Op.:") + cab.operador);
        r.print(3, 1, QStringLiteral("Período:") + cab.inicio + QStringLiteral(" até ") + cab.fim);
        r.print(4, 1, QStringLiteral("Filial ") + cab.filial);
        r.print(5, 1, igual);
        // The captions are 96 characters long. In 12 cpi that is 8 inches, the width of 80 columns
        // at 10 cpi, so the line fits only in this pitch.
        r.print(6, 1,
                QStringLiteral("[DOC.  ][  VENDA LIQ. ] [ ENCARGOS ] [ DESCONTOS ] [ TOTAL VENDA ] [CLASSE ][VENDEDOR]"
                               "[OPERADOR]"),
                Bold | Pitch12);
        r.print(7, 1, igual);
    });
    rel.setFooter([&](TextReport& r) {
        r.print(63, 1, igual);
        r.print(64, 1, cab.titulo + QStringLiteral(" - ") + cab.versao, Condensed);
        r.printRight(64, 80,
                     QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, QLatin1Char('0')));
    });
    rel.open();
    int linha = 8;
    Currency total, encargos, desconto;
    for (int i = 0; i < documentos.recordCount(); ++i) {
        if (linha > 59) {
            rel.print(linha, 30, QStringLiteral("continua ..."));
            rel.newPage();
            linha = 8;
        }
        // Reads an amount of the current row; it is defined inside the loop because it captures i.
        const auto valor = [&](const char* campo) {
            return documentos.field(i, QString::fromLatin1(campo)).asCurrency();
        };
        rel.print(linha, 1, documentos.field(i, QStringLiteral("documento")).asString(), Condensed);
        rel.printValue(linha, 10, mascara, valor("liquido"), Condensed);
        rel.printValue(linha, 20, mascara, valor("encargos"), Condensed);
        rel.printValue(linha, 33, mascara, valor("desconto"), Condensed);
        rel.printValue(linha, 45, mascara, valor("total"), Condensed);
        rel.print(linha, 58, documentos.field(i, QStringLiteral("classe")).asString(), Condensed);
        rel.print(linha, 65, documentos.field(i, QStringLiteral("vendedor")).asString(), Condensed);
        rel.print(linha, 73, documentos.field(i, QStringLiteral("operador")).asString(), Condensed);
        // The net amount is printed in each row but not summed, as its total is derived from these
        // three at the end.
        total += valor("total");
        encargos += valor("encargos");
        desconto += valor("desconto");
        ++linha;
    }
    rel.print(linha++, 1, QStringLiteral("------------------------------------------------fim do relatório"));
    rel.print(linha++, 1, QStringLiteral("Qtd. documentos      : ") + QString::number(documentos.recordCount()));
    // Moves to the next line by itself, unlike rotulo in the closing's printout, so the calls
    // below need no advance between them.
    const auto soma = [&](const QString& rotulo, Currency v) {
        rel.print(linha, 1, rotulo);
        rel.printValue(linha, 45, mascara, v);
        ++linha;
    };
    // Net sales are the total less charges and discounts: 1000.00 with 50.00 and 30.00 gives
    // 920.00. The liquido column plays no part in it.
    soma(QStringLiteral("Venda Líquida  R$ : "), total - encargos - desconto);
    soma(QStringLiteral("Total Encargos R$ : "), encargos);
    soma(QStringLiteral("Total Descontos R$ : "), desconto);
    soma(QStringLiteral("Total Vendas....R$ : "), total);
    rel.close();
}

} // namespace payables_telas
