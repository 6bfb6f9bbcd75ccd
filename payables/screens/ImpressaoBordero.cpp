/*
 * Prints the bordereau in one pass from open() to close(): heading, documents, totals, the taxes
 * when asked, and two receipts on pages of their own. The class list makes the heading's height
 * vary, so what follows is placed relative to a running line. Pages are turned by hand, so a line
 * added to a block also changes the limit tested before that block. The amounts come ready in the
 * Bordero; no document value is summed while printing.
 */
#include "payables/screens/ImpressaoBordero.h"

#include "core/ValorPorExtenso.h"

namespace payables_telas {

void imprimirBordero(report::TextReport& rel, const payables::Bordero& b, const CabecalhoBordero& cab)
{
    using namespace report;
    const QString traco(80, QLatin1Char('-'));
    const auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    const auto moeda = [&](Currency v) { return cab.simbolo + v.format(u"###,###,##0.00"); };
    const auto continua = [&](int linha) { rel.print(linha, 61, QStringLiteral("continua..."), Bold); };
    rel.setTitle(QStringLiteral("Bordero"));
    rel.open();

    rel.print(1, 1, QStringLiteral("TERMO ADITIVO A CONTRATO DE FACTORING ( BORDERO )"), Bold);
    rel.print(2, 1, QStringLiteral("Data..........: ") + data(cab.dataTrabalho));
    rel.print(3, 1, QStringLiteral("Hora..........: ") + cab.agora.time().toString(QStringLiteral("hh:mm:ss")));
    rel.print(4, 1, QStringLiteral("Período.......: ") + data(cab.inicio) + QStringLiteral(" até ") + data(cab.fim));
    rel.print(5, 1, QStringLiteral("Classificação.: "));
    int linha = 5;
    if (cab.renegociacao) {
        rel.print(5, 16, QStringLiteral("Renegociações"), Expanded);
        linha = 6;
    }
    // The classes from the last item of the list to the first, eight to a line.
    int coluna = 16;
    for (qsizetype i = cab.itensClasses.size() - 1; i >= 0; --i) {
        // Columns 16, 22 and so on up to 58 hold eight items. A ninth would start at 64, so it
        // returns to column 16 one line lower.
        if (coluna > 58) {
            coluna = 16;
            ++linha;
        }
        rel.print(linha, coluna, QLatin1Char('[') + cab.itensClasses.at(i).left(4) + QLatin1Char(']'));
        // Four characters and two brackets fill six columns, so the items stand side by side.
        coluna += 6;
    }
    const int c = linha + 2;
    rel.print(c, 1, QStringLiteral("Contrato n.º : ") + cab.filial);
    rel.print(c, 21, QStringLiteral("  DATA ASSINATURA :") + data(b.dataContrato));
    rel.print(c + 1, 1, QStringLiteral("Contratante :") + b.filialEmpresa);
    rel.print(c + 2, 1, QStringLiteral("CNPJ: ") + b.filialCnpj);
    rel.print(c + 3, 1, QStringLiteral("CONTRATADA: ") + b.financeiraEmpresa);
    rel.print(c + 4, 1, QStringLiteral("CNPJ: ") + b.financeiraCnpj);
    rel.print(c + 5, 1, traco);
    rel.print(c + 6, 1,
              QStringLiteral("[ DOC  ][CLASSE][ CLIENTE                                        ]   VALOR    "));
    rel.print(c + 7, 1, traco);

    linha = c + 8;
    const DataSet& d = b.documentos;
    for (int i = 0; i < d.recordCount(); ++i) {
        if (linha == 66) {
            continua(66);
            rel.newPage();
            linha = 2;
        }
        rel.print(linha, 2, d.field(i, QStringLiteral("documento")).asString());
        rel.print(linha, 11, d.field(i, QStringLiteral("classe")).asString());
        // Code and name together are cut to 50 characters, columns 18 to 67, which keeps them
        // clear of the value at column 69.
        rel.print(linha, 18,
                  (d.field(i, QStringLiteral("codigocliente")).asString() + QLatin1Char('-') +
                   d.field(i, QStringLiteral("nome")).asString())
                      .left(50));
        rel.printValue(linha, 69, QStringLiteral("###,##0.00"), d.field(i, QStringLiteral("totalbruto")).asCurrency());
        ++linha;
    }
    int t = linha + 1;
    // Past line 55 the totals go to a new page; from line 55 their last line would fall off the sheet.
    if (t > 54) {
        continua(t);
        rel.newPage();
        t = 2;
    }
    rel.print(t, 1, traco);
    const auto total = [&](int l, const QString& rotulo, Currency v) {
        rel.print(l, 1, rotulo);
        rel.print(l, 41, moeda(v));
    };
    total(t + 1, QStringLiteral("TOTAL....................:"), b.face);
    rel.print(t + 2, 1, QStringLiteral("QUANTIDADE DE TÍTULOS....:"));
    rel.printValue(t + 2, 51, QStringLiteral("###00"), Currency::fromUnits(b.quantidade));
    total(t + 4, QStringLiteral("1 - VALOR DE FACE DOS TÍTULOS...:"), b.face);
    total(t + 5, QStringLiteral("2 - TOTAL/TITULOS NEGOCIADOS....:"), b.face);
    rel.print(t + 6, 1, QStringLiteral("3 - DEDUÇÕES....................:"));
    total(t + 7, QStringLiteral("-DIFERENCA NA COMPRA DOS TITULOS:"), b.deducoes);
    rel.print(t + 8, 1, QStringLiteral("-AD VALOR EM - N.F. - REMUNERAÇÃO"));
    // The default Currency is zero: this line and the ISS line print a fixed zero and take nothing
    // from the Bordero.
    total(t + 9, QStringLiteral(" SERVIÇOS PRESTADOS: "), Currency());
    total(t + 10, QStringLiteral("-TOTAL DAS DEDUÇÕES: "), b.deducoes);
    total(t + 11, QStringLiteral("4 - DESEMBOLSO LIQ./CONTRATANTE.:"), b.liquido);
    total(t + 12, QStringLiteral("    ISS A RECOLHER - NOTA FISCAL:"), Currency());

    if (cab.impostos) {
        int l = t + 15;
        if (t + 13 > 58) {
            rel.newPage();
            l = 3;
        }
        const auto imposto = [&](int linhaImposto, const QString& rotulo, Currency v, unsigned estilo) {
            rel.print(linhaImposto, 2, rotulo, estilo);
            rel.printValue(linhaImposto, 20, QStringLiteral("##0.00"), v);
        };
        rel.print(l, 2, QStringLiteral("IMPOSTOS "), Bold);
        imposto(l + 2, QStringLiteral("COFINS R$: "), b.cofins, Normal);
        imposto(l + 3, QStringLiteral("   PIS R$: "), b.pis, Normal);
        imposto(l + 4, QStringLiteral("  IRRF R$: "), b.irrf, Normal);
        imposto(l + 5, QStringLiteral(" I.O.F R$: "), b.iof, Normal);
        imposto(l + 6, QStringLiteral(" TOTAL R$: "), b.totalImpostos(), Bold);
    }

    // The receipt of the documents.
    const QString extenso = ValorPorExtenso(b.liquido);
    rel.newPage();
    rel.print(2, 3, QStringLiteral("RECIBO DA ENTREGA DA DOCUMENTAÇÃO"), Bold);
    // Some words are split by a hyphen at the end of a line ("le-", "gitimidade"), so these texts
    // cannot be reordered or re-wrapped one by one.
    const QStringList termo{
        QStringLiteral("A CONTRATADA recebe,neste ato,a documentação, referente aos títulos relacionados"),
        QStringLiteral("no preâmbulo desta aditivo, responsabilizando-se a CONTRATANTE pela origem e le-"),
        QStringLiteral("gitimidade dos mesmos na forma de contrato celebrado, o qual ratifica  em    seu"),
        QStringLiteral("inteiro teor."),
        QString(),
        QStringLiteral("A CONTRATANTE ratifica neste ato, todas as condições estabelecidas nas cláusulas"),
        QStringLiteral("do contrato, e livremente tomará a iniciativa de recomprar qualquer dos  títulos"),
        QStringLiteral("negociados, juntando, para tanto, notas promissórias correspondentes,em garantia"),
        QStringLiteral("dos vícios de origem."),
        QString(),
        QStringLiteral("Por este aditivo, acertam a compra e venda dos direitos creditórios  representa-"),
        QStringLiteral("dos pelos títulos de crédito acima relacionados e serciços contratados, pela im-"),
        QStringLiteral("portância de ") + moeda(b.liquido) + QLatin1Char('(') + extenso + QLatin1Char(')')};
    for (qsizetype i = 0; i < termo.size(); ++i)
        if (!termo.at(i).isEmpty())
            rel.print(6 + int(i), 1, termo.at(i));
    rel.print(23, 2, QStringLiteral("_________________________           _________________________________ "));
    rel.print(24, 2, QStringLiteral(" CONTRATANTE:                       CONTRATADA:                       "));

    // The receipt of payment.
    rel.newPage();
    rel.print(2, 3, QStringLiteral("RECIBO DE QUITAÇÃO..................") + moeda(b.liquido), Bold);
    rel.print(6, 1, QStringLiteral("Recebemos de(a) ") + b.financeiraEmpresa + QStringLiteral(". A importância"));
    rel.print(7, 1, QStringLiteral("de R$ ") + moeda(b.liquido) + QLatin1Char('(') + extenso + QStringLiteral("),"));
    rel.print(8, 1, QStringLiteral("correspondente ao líquido da obrigação de factoring por nós realizada, conforme "));
    rel.print(9, 1, QStringLiteral("contrato e aditivo celebrados dando a CONTRTATANTE, à CONTRATADA, plena, rasa e "));
    rel.print(10, 1, QStringLiteral("geral quitação."));
    // The receipt carries the working date, not the clock's date in cab.agora.
    rel.print(13, 1, b.filialCidade + QLatin1Char(',') + data(cab.dataTrabalho));
    rel.print(16, 2, QStringLiteral("_________________________  "));
    rel.print(17, 2, QStringLiteral(" CONTRATANTE:              "));
    rel.close();
}

} // namespace payables_telas
