/*
 * Lays out two purchasing lists as fixed-pitch text pages and reads whether printing goes through
 * the print manager. Each report function registers a header and a footer, opens the report,
 * prints one line per row of the data set it is given, then closes and returns it. The header
 * leaves the cursor on the first item line, and the loops take their position from the report's
 * current line, so page breaks and item printing depend on that cursor. No list is queried here;
 * the rows come from the caller.
 */
#include "purchasing/screens/ImpressaoCompras.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/ListReport.h"

namespace compras {

report::PrintOptions opcoesImpressao()
{
    report::PrintOptions o;
    // The setting is looked up by glb_ip on each call, so a change in ecf applies from the next
    // call on.
    const QVariant v = _dm5().ConnecDm5.scalar(QStringLiteral("select usargerenciador from ecf where id = :id"),
                                               {{QStringLiteral("id"), glb_ip}});
    o.usePrintManager = report::usaGerenciador(v.toString());
    return o;
}

report::TextReport relatorioEntradasAbertas(const DataSet& d, const QString& fantasia, const QDateTime& agora)
{
    constexpr int PrimeiraLinha = 6, UltimaLinha = 61;
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Entradas não finalizadas"));
    // Captures by copy, because the returned report keeps this function after the arguments may be
    // gone. It draws on the report it receives, not on the local one.
    r.setHeader([=](report::TextReport& t) {
        t.print(1, 1, fantasia, report::Bold | report::Expanded);
        t.print(2, 1, QStringLiteral("LISTAGEM DE NF NÃO ENCERRADAS"), report::Bold);
        t.printRight(2, 80, QStringLiteral("Data: ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        t.print(3, 1, QString(80, QLatin1Char('=')));
        t.print(4, 1,
                QStringLiteral("[ NUM.   ][FILIAL][FORNECEDOR                            ][ NF       ][ EMISSAO  ]"
                               "[ ENTRADA   ][  VR NOTA  ][ VR PROD  ]"),
                report::Condensed);
        t.print(5, 1, QString(80, QLatin1Char('=')));
        // Puts the first item below the headings; without it the loop would not start from a known
        // line.
        t.setLine(PrimeiraLinha);
    });
    r.setFooter([](report::TextReport& t) {
        t.print(63, 1, QString(80, QLatin1Char('=')));
        t.printRight(64, 80, QStringLiteral("Página: ") + report::numeroPagina(t.page()));
    });
    r.open();
    // A missing or invalid date prints as blank.
    auto data = [&](int i, const char* campo) {
        const QDate dt = d.field(i, QLatin1String(campo)).asDate();
        return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    for (int i = 0; i < d.recordCount(); ++i) {
        if (r.line() > UltimaLinha) {
            r.print(r.line(), 60, QStringLiteral("continua..."));
            r.newPage();
        }
        const int l = r.line();
        r.printRight(l, 6, d.field(i, QStringLiteral("numero")).asString(), report::Condensed);
        r.print(l, 8, d.field(i, QStringLiteral("codigofilial")).asString(), report::Condensed);
        // The name has only the space from column 12 up to the invoice number at column 35, so it
        // is cut even in condensed type.
        r.print(l, 12, d.field(i, QStringLiteral("fornecedor")).asString().left(40), report::Condensed);
        r.print(l, 35, d.field(i, QStringLiteral("nf")).asString(), report::Condensed);
        r.printRight(l, 48, data(i, "dataemissao"), report::Condensed);
        r.printRight(l, 55, data(i, "dataEntrada"), report::Condensed);
        r.printValue(l, 59, QStringLiteral("#,##0.00"), d.field(i, QStringLiteral("valornota")).asCurrency(),
                     report::Condensed);
        r.printValue(l, 67, QStringLiteral("#,##0.00"), d.field(i, QStringLiteral("valorprodutos")).asCurrency(),
                     report::Condensed);
        r.nextLine();
    }
    r.nextLine();
    r.print(r.line(), 1, QString(80, QLatin1Char('-')));
    r.close();
    return r;
}

report::TextReport relatorioSugestao(const DataSet& d, const CabecalhoSugestao& c)
{
    constexpr int UltimaLinha = 61;
    // The page is 95 columns wide, though the rules and the right-hand header texts end at column
    // 80; the last entry date reaches column 81.
    report::TextReport r(95, 66);
    r.setTitle(QStringLiteral("Sugestão de Compras"));
    // The whole heading record is copied into the header and footer functions, so the report does
    // not depend on the caller's object.
    r.setHeader([c](report::TextReport& t) {
        t.print(1, 1, c.fantasia, report::Bold | report::Expanded);
        t.print(2, 1, QStringLiteral("SUGESTÃO DE COMPRAS"), report::Bold);
        t.printRight(2, 80,
                     QStringLiteral("Data/hora:  ") + c.agora.toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" - ") + c.agora.toString(QStringLiteral("HH:mm:ss")),
                     report::Condensed);
        t.print(3, 1, QStringLiteral("Fornecedor: ") + c.fornecedor);
        t.printRight(3, 80, QStringLiteral("Visualizacao: ") + c.visualizacao, report::Condensed);
        t.print(4, 1, QStringLiteral("Fabricante: ") + c.fabricante);
        t.printRight(4, 80, QStringLiteral("Op.:") + c.operador);
        t.print(5, 1, c.media);
        t.printRight(5, 80, c.qtdDias);
        t.print(6, 1, QString(80, QLatin1Char('=')));
        t.print(7, 1,
                QStringLiteral("[ COD.     ] [ PRODUTO                                          ] [ M.PERIODO] [ SALDO ]"
                               "[M.DIARIA] [ULT.CUST] [CUSTO]  [PEDIDO] [ULT.ENT]"),
                report::Condensed);
        t.print(8, 1, QString(80, QLatin1Char('=')));
        t.setLine(9);
    });
    r.setFooter([c](report::TextReport& t) {
        t.print(63, 1, QString(80, QLatin1Char('=')));
        t.print(64, 1, c.rodape, report::Condensed);
        t.printRight(64, 80, QStringLiteral("Página: ") + report::numeroPagina(t.page()));
    });
    r.open();
    for (int i = 0; i < d.recordCount(); ++i) {
        // The line is read after this call, because a page break moves the cursor.
        report::breakIfFull(r, UltimaLinha);
        const int l = r.line();
        auto valor = [&](const char* campo) { return d.field(i, QLatin1String(campo)).asCurrency(); };
        r.printRight(l, 3, d.field(i, QStringLiteral("codigo")).asString(), report::Condensed);
        r.print(l, 10, d.field(i, QStringLiteral("descricao")).asString(), report::Condensed);
        r.printValue(l, 40, QStringLiteral("#0.00"), valor("media"), report::Condensed);
        r.printValue(l, 48, QStringLiteral("#0.00"), valor("quantidade"), report::Condensed);
        r.printValue(l, 54, QStringLiteral("#0.00"), valor("mediadiaria"), report::Condensed);
        r.printValue(l, 59, QStringLiteral("#0.00"), valor("ultcusto"), report::Condensed);
        r.printValue(l, 65, QStringLiteral("#0.00"), valor("custo"), report::Condensed);
        // Can be negative, when the stock exceeds the cover: 2 a day for 18 days is 36, less a
        // stock of 50 gives -14.00.
        r.printValue(l, 72, QStringLiteral("##0.00"), valor("pedido"), report::Condensed);
        const QDate ent = d.field(i, QStringLiteral("dataultent")).asDate();
        // Set in a narrower pitch than the other columns; a product with no valid entry date gets
        // a blank.
        r.printRight(l, 81, ent.isValid() ? ent.toString(QStringLiteral("dd/MM/yyyy")) : QString(), report::Pitch20);
        r.nextLine();
    }
    report::breakIfFull(r, UltimaLinha);
    r.print(r.line(), 1, QStringLiteral("Fim do relatório") + QString(63, QLatin1Char('-')));
    r.nextLine();
    report::breakIfFull(r, UltimaLinha);
    r.print(r.line(), 1, QStringLiteral("Produtos Listados==> "));
    r.printRight(r.line(), 30, QString::number(d.recordCount()));
    r.close();
    return r;
}

} // namespace compras
