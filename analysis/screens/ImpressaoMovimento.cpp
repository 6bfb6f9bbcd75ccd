#include "analysis/screens/ImpressaoMovimento.h"

namespace gerencial {

using namespace report;

namespace {

void cabecalho(TextReport& r, const Moldura& m, const CabecalhoMovimento& c)
{
    const QString data = QStringLiteral("Data:  ") + c.dataTrabalho.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = QStringLiteral("Hora:   ") + m.agora.time().toString(QStringLiteral("hh:mm:ss"));
    const QString periodo = QStringLiteral("Período:") + c.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                            QStringLiteral(" até ") + c.fim.toString(QStringLiteral("dd/MM/yyyy"));
    // Without a city the label is dropped too, so column 40 shows nothing of it.
    const QString cidade = c.cidade.isEmpty() ? QString() : QStringLiteral("Cidade :") + c.cidade;
    r.print(1, 1, m.fantasia, Bold | Expanded);
    switch (c.lista) {
    case ListaMovimento::Pagamentos:
    case ListaMovimento::Compras: {
        r.print(2, 1,
                QStringLiteral("Relatório dos  ") + c.limite +
                    (c.lista == ListaMovimento::Pagamentos
                         ? QStringLiteral(" clientes com maior movimentação de recebimentos")
                         : QStringLiteral(" clientes com maior movimentação de compras")),
                Bold);
        r.print(3, 1, QStringLiteral("Operador:") + m.operador);
        r.printRight(3, 80, data);
        r.print(4, 1, QStringLiteral("Filial :") + c.filial);
        // The seller and the city share their place: the city follows the seller when both are given.
        QString meio;
        if (c.vendedor.trimmed() != QLatin1String("Todos") && !c.vendedor.trimmed().isEmpty())
            meio = QStringLiteral("Vendedor :") + c.vendedor + (cidade.isEmpty() ? QString() : QStringLiteral("  "));
        r.print(4, 40, meio + cidade);
        r.printRight(4, 80, hora);
        r.print(5, 1, periodo);
        break;
    }
    case ListaMovimento::SemMovimento:
        r.printRight(1, 80, data);
        r.print(2, 1, QStringLiteral("Relatório de clientes sem movimentação "), Bold);
        r.printRight(2, 80, hora);
        r.print(3, 1, QStringLiteral("Operador:") + m.operador);
        r.print(4, 1, QStringLiteral("Filial :") + c.filial);
        r.print(4, 40, cidade);
        // This list goes by days without a purchase, so dias takes the place of inicio and fim,
        // which are not printed.
        r.print(5, 1, QStringLiteral("Período: Mais de ") + QString::number(c.dias) + QStringLiteral(" dias."));
        break;
    case ListaMovimento::AVista:
        r.print(2, 1, QStringLiteral("Relatório de  clientes com compras a vista"), Bold);
        r.print(3, 1, QStringLiteral("Operador:") + m.operador);
        r.printRight(3, 80, data);
        r.print(4, 40, cidade);
        r.printRight(4, 80, hora);
        r.print(5, 1, periodo);
        break;
    }
    r.print(6, 1, QString(80, u'='));
    r.print(7, 1,
            c.lista == ListaMovimento::SemMovimento
                ? QStringLiteral("[  COD.  ][  NOME                                     ] [CIDADE             ] [ DATA ULT.COMPRA]")
                : QStringLiteral("[  COD.  ][  NOME                                     ] [CIDADE             ] [ TOTAL DA MOV ]"),
            Bold | Pitch12);
    r.print(8, 1, QString(80, u'='));
    r.setLine(9);
}

void continua(TextReport& r)
{
    if (r.line() > 61) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

} // namespace

TextReport relatorioMovimento(const Moldura& m, const CabecalhoMovimento& c, const DataSet& d)
{
    TextReport r = novoRelatorio(m, Variante::SemEventosComRodape);
    // The returned report keeps this header, so m and c are captured by copy. It is set before
    // open() so that the first page has it too.
    r.setHeader([m, c](TextReport& t) { cabecalho(t, m, c); });
    r.open();
    for (int i = 0; i < d.recordCount(); ++i) {
        continua(r);
        const int l = r.line();
        r.print(l, 2, d.field(i, QStringLiteral("codigo")).asString(), Condensed);
        r.print(l, 10, d.field(i, QStringLiteral("nome")).asString(), Condensed);
        r.print(l, 48, d.field(i, QStringLiteral("cidade")).asString(), Condensed);
        if (c.lista == ListaMovimento::SemMovimento)
            r.printRight(l, 75,
                         d.field(i, QStringLiteral("datacompra")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                         Condensed);
        else
            r.printValue(l, 70, QStringLiteral("###,###,##0.00"), d.field(i, QStringLiteral("valor")).asCurrency(),
                         Condensed);
        r.nextLine();
    }
    continua(r);
    // 18 characters of text and 62 dashes fill the 80 columns.
    r.print(r.line(), 1, QStringLiteral("final da impressão") + QString(62, u'-'));
    r.close();
    return r;
}

} // namespace gerencial
