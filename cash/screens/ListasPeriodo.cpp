/*
 * Prints the period lists of closed registers onto 80-column text pages. Each printing function
 * runs its query once into a DataSet, calls abrir to install the page head and foot and open the
 * report, walks the rows while tracking the current line itself, and closes the report at the end.
 * The payment-type lists share one loop and differ only in the Membro record that membro builds
 * for them. The report's current line is the state all helpers share: a page break has to be
 * tested before or after a whole row, never inside one. Two of the functions can also pass their
 * rows to a movement printout while they print.
 */
#include "cash/screens/ListasPeriodo.h"

#include <functional>

namespace cash {

namespace listas_periodo_rel {

const QString mascara = QStringLiteral("###,###,##0.00");
const QString mascaraCurta = QStringLiteral("###,##0.00");

QString texto(const DataSet& d, int i, const char* n)
{
    return d.field(i, QLatin1String(n)).asString();
}
QDate dia(const DataSet& d, int i, const char* n)
{
    return d.field(i, QLatin1String(n)).asDate();
}
// Gives an empty string for a date that is not valid, so the column stays blank. The format can be
// shortened where the column is narrow, as the receipts list does with a two-digit year.
QString dataTexto(const DataSet& d, int i, const char* n, const QString& formato = QStringLiteral("dd/MM/yyyy"))
{
    const QDate dt = dia(d, i, n);
    return dt.isValid() ? dt.toString(formato) : QString();
}
// Reads the money column "valor" unless another is named; the discount and DAV lists name theirs.
Currency valor(const DataSet& d, int i, const char* n = "valor")
{
    return d.field(i, QLatin1String(n)).asCurrency();
}
// Turns the whole document number into a Currency because printValue formats amounts; the masks
// used with it have no decimals, so document 123 prints as 123 and not 123.00.
Currency documento(const DataSet& d, int i)
{
    return Currency::fromUnits(d.field(i, QStringLiteral("documento")).asInteger());
}

// Head and foot of every page; the head leaves the next line at 6.
void abrir(report::TextReport& rel, const QString& tipoRel, const CabecalhoPeriodo& cab)
{
    // Head and foot must be set before open, since open starts the first page. Both lambdas
    // capture by value: they run again at each page break, long after this function has returned,
    // and references to its locals would dangle by then.
    const QString igual(80, QLatin1Char('='));
    rel.setTitle(QStringLiteral("Caixas finalizados"));
    rel.setHeader([tipoRel, cab, igual](report::TextReport& r) {
        r.print(1, 1, cab.fantasia, report::Expanded);
        r.print(2, 1, QStringLiteral("Caixas encerrados - ") + tipoRel, report::Bold);
        r.printRight(2, 80, QStringLiteral("Data : ") + cab.hoje.toString(QStringLiteral("dd/MM/yyyy")));
        r.print(3, 1,
                QStringLiteral("Período: ") + cab.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" até ") + cab.fim.toString(QStringLiteral("dd/MM/yyyy")),
                report::Pitch12);
        r.printRight(3, 80, QStringLiteral("Emitido por : ") + cab.emitente);
        r.print(4, 1, QStringLiteral("operador:") + cab.operadorCaixa);
        r.print(5, 1, igual);
        r.setLine(6);
    });
    rel.setFooter([cab, igual](report::TextReport& r) {
        r.print(63, 1, igual);
        // Pads the page number with zeros to three digits: page 7 prints as 007.
        r.printRight(64, 80, QStringLiteral("Página: ") + QStringLiteral("%1").arg(r.page(), 3, 10, QLatin1Char('0')));
        r.print(64, 1, cab.titulo + QStringLiteral(" - ") + cab.versao, report::Condensed);
    });
    rel.open();
}

// The page break of the lists: past the line limit, "Continua ..." two lines further and a new page.
void continua(report::TextReport& rel, int limite = 59)
{
    if (rel.line() > limite) {
        rel.nextLine(2);
        rel.print(rel.line(), 60, QStringLiteral("Continua ..."));
        rel.newPage();
    }
}

// Draws the closing rule and moves on one line, so the caller prints its total directly on the
// current line.
void regua(report::TextReport& rel)
{
    rel.print(rel.line(), 1, QString(80, QLatin1Char('-')));
    rel.nextLine();
}

// What sets one payment list apart from another. membro fills it with positional braces, so the
// order of the fields is part of the contract: a new field belongs at the end, with a default, or
// each return in membro must change. Fields left out there take the defaults given here.
struct Membro {
    QString cabecalho;
    unsigned estiloCabecalho = report::Normal;
    int colunaCabecalho = 1;
    // Prints one row. It receives the report, the line to print on, the data and the row index,
    // and leaves the current line alone; the caller advances it.
    std::function<void(report::TextReport&, int, const DataSet&, int)> linha;
    // The movement row of a line, for the lists that feed the summaries.
    std::function<Matriz(const DataSet&, int)> movimento;
    // Picks the printed total out of the period figures; it does not look at the rows.
    std::function<Currency(const TotaisPeriodo&)> total;
    QString rotuloTotal = QStringLiteral("Total R$ :");
    QString mascaraTotal = mascara;
    // Applies in full to the total's value; the label takes over only the condensed part.
    unsigned estiloTotal = report::Bold;
};

// Document at column 2 and value at the column given, in the common masks.
void docValor(report::TextReport& rel, int l, const DataSet& d, int i, int colunaValor)
{
    rel.printValue(l, 2, QStringLiteral("###"), documento(d, i));
    rel.printValue(l, colunaValor, mascara, valor(d, i));
}

// Builds the movement row from the columns the lists have in common. Vencimento is read only on
// request and otherwise keeps its default. Only the lambdas in membro call this; in the printing
// functions a parameter of the same name hides it.
Matriz mov(const DataSet& d, int i, const QString& historico, const QString& origem, bool comVencimento = false)
{
    Matriz m;
    m.Data = dia(d, i, "data");
    if (comVencimento)
        m.Vencimento = dia(d, i, "vencimento");
    m.Documento = texto(d, i, "documento");
    m.Historico = historico;
    m.Entrada = valor(d, i);
    m.Origem = origem;
    return m;
}

// Maps a list to its column head, row printer, movement builder and total. The column numbers in
// each row lambda belong to the head string above it, so the two have to be changed together. The
// column names must match those the list's query returns.
Membro membro(ListaPeriodo lista)
{
    using R = const TotaisPeriodo&;
    using Rel = report::TextReport&;
    using D = const DataSet&;
    switch (lista) {
    case ListaPeriodo::Dinheiro:
        return {QStringLiteral("[ DOC.  ] [    VALOR    ][  HISTÓRICO                                     ]"),
                report::Normal,
                1,
                [](Rel rel, int l, D d, int i) {
                    docValor(rel, l, d, i, 10);
                    rel.print(l, 27, texto(d, i, "historico") + QLatin1Char(' ') + texto(d, i, "nome"));
                },
                [](D d, int i) {
                    return mov(d, i, texto(d, i, "historico") + QLatin1Char(' ') + texto(d, i, "nome"),
                               QStringLiteral("DINHEIRO"));
                },
                [](R t) { return t.Dinheiro; }};
    // The total adds five cheque figures, ordinary and predated ones, their Fi counterparts and
    // EmprestimoCH. Nothing here compares it with the rows, so a change to which cheques the query
    // returns needs the same change in this sum.
    case ListaPeriodo::Cheque:
        return {QStringLiteral("[ DOC. ][    VALOR    ][ VENCIMENTO][ HISTÓRICO][CÓD. NOME                 ]"),
                report::Normal,
                1,
                [](Rel rel, int l, D d, int i) {
                    docValor(rel, l, d, i, 10);
                    rel.print(l, 27, dataTexto(d, i, "vencimento"));
                    rel.print(l, 39, texto(d, i, "historico"));
                    rel.print(l, 53, texto(d, i, "nome"), report::Condensed);
                },
                [](D d, int i) { return mov(d, i, texto(d, i, "nome"), QStringLiteral("CHEQUE"), true); },
                [](R t) { return t.Cheque + t.Chequepre + t.ChequeFi + t.ChequepreFi + t.EmprestimoCH; }};
    case ListaPeriodo::Cartao:
        return {QStringLiteral("[ DOC.    ]    [    VALOR    ][ HISTÓRICO ][   CARTAO   ]  [  NUMERO   ]"),
                report::Normal,
                1,
                [](Rel rel, int l, D d, int i) {
                    docValor(rel, l, d, i, 15);
                    rel.print(l, 32, texto(d, i, "historico"));
                    rel.print(l, 46, texto(d, i, "Cartao"));
                    rel.print(l, 60, texto(d, i, "numeroCartao"));
                },
                [](D d, int i) {
                    return mov(d, i, texto(d, i, "Cartao") + QStringLiteral(" - ") + texto(d, i, "numeroCartao"),
                               QStringLiteral("CARTAO"), true);
                },
                [](R t) { return t.cartoesTotal(); }};
    case ListaPeriodo::Crediario:
        return {QStringLiteral("DOC.      VALOR    DATA   VENC.   HIST.   OPERADOR      CÓD/NOME           "),
                report::Pitch12,
                2,
                [](Rel rel, int l, D d, int i) {
                    // The columns are laid out for condensed type: a ten-character date gets only
                    // the seven columns from 17 to 24. In normal type the fields would run into
                    // each other.
                    const unsigned c = report::Condensed;
                    rel.printValue(l, 2, QStringLiteral("###"), documento(d, i), c);
                    rel.printValue(l, 9, mascaraCurta, valor(d, i), c);
                    rel.print(l, 17, dataTexto(d, i, "data"), c);
                    rel.print(l, 24, dataTexto(d, i, "vencimento"), c);
                    rel.print(l, 30, texto(d, i, "historico"), c);
                    rel.print(l, 38, texto(d, i, "operador"), c);
                    rel.print(l, 50, texto(d, i, "codigocliente") + QLatin1Char(' ') + texto(d, i, "nome"), c);
                },
                [](D d, int i) { return mov(d, i, texto(d, i, "nome"), QStringLiteral("VENDA DE CREDIARIO")); },
                [](R t) { return t.crediarioTotal(); },
                QStringLiteral("Total : R$"),
                mascaraCurta};
    case ListaPeriodo::Recebimentos:
        return {QStringLiteral("[ DOC.    ][  VALOR   ][TP][DATA ][OPERADOR ][CÓD. NOME                        "),
                report::Normal,
                1,
                [](Rel rel, int l, D d, int i) {
                    const unsigned c = report::Condensed;
                    rel.printValue(l, 2, QStringLiteral("###"), documento(d, i), c);
                    rel.printValue(l, 15, mascaraCurta, valor(d, i), c);
                    rel.print(l, 26, texto(d, i, "tipopagamento"), c);
                    // The short year keeps the date within the six columns before the operator at
                    // 35.
                    rel.print(l, 29, dataTexto(d, i, "data", QStringLiteral("dd/MM/yy")), c);
                    rel.print(l, 35, texto(d, i, "operador"), c);
                    rel.print(l, 46, texto(d, i, "codigocliente") + QLatin1Char(' ') + texto(d, i, "nome"), c);
                },
                [](D d, int i) { return mov(d, i, texto(d, i, "nome"), QStringLiteral("RECEBIMENTO DE CREDIARIO")); },
                [](R t) { return t.recebimento; },
                QStringLiteral("Total :R$"),
                mascaraCurta,
                report::Bold | report::Condensed};
    // Has no movement builder: the nullptr leaves the std::function empty, and the printing loop
    // tests for that before calling it.
    case ListaPeriodo::Devolucoes:
        return {QStringLiteral("[ DOC.    ]    [    VALOR    ][ CÓD.  NOME                                ]"),
                report::Normal,
                1,
                [](Rel rel, int l, D d, int i) {
                    docValor(rel, l, d, i, 15);
                    rel.print(l, 32, texto(d, i, "codigocliente") + QLatin1Char(' ') + texto(d, i, "nome"));
                },
                nullptr,
                [](R t) { return t.Devolucao; }};
    // These two lists share the record built after the switch. There is no default branch, which
    // lets a compiler warn when a new ListaPeriodo value is not handled; such a value would
    // otherwise be printed with the Perdao total.
    case ListaPeriodo::Renegociacoes:
    case ListaPeriodo::Perdoes:
        break;
    }
    // Captured by value in the total lambda below, because the Membro outlives this call.
    const bool reneg = lista == ListaPeriodo::Renegociacoes;
    return {reneg ? QStringLiteral("[ DOC.    ]    [    VALOR    ][ CÓD. NOME                                    ]")
                  : QStringLiteral("[ DOC.    ]    [    VALOR    ][ CÓD. NOME                                ]"),
            report::Normal,
            1,
            [](Rel rel, int l, D d, int i) {
                docValor(rel, l, d, i, 15);
                rel.print(l, 31, texto(d, i, "codigocliente") + QLatin1Char(' ') + texto(d, i, "nome"));
            },
            nullptr,
            [reneg](R t) { return reneg ? t.Renegociacao : t.Perdao; }};
}

} // namespace listas_periodo_rel

// The text serves as the report type in the page head. Perdoes leaves the switch and takes the
// last return, as would a value added to the enum without a case here.
QString tituloListaPeriodo(ListaPeriodo lista)
{
    switch (lista) {
    case ListaPeriodo::Dinheiro:
        return QStringLiteral("Entradas em Dinheiro");
    case ListaPeriodo::Cheque:
        return QStringLiteral("Entradas em Cheque");
    case ListaPeriodo::Cartao:
        return QStringLiteral("Entradas em Cartão");
    case ListaPeriodo::Crediario:
        return QStringLiteral("Entradas em Crediário");
    case ListaPeriodo::Recebimentos:
        return QStringLiteral("Entradas em Recebimentos");
    case ListaPeriodo::Devolucoes:
        return QStringLiteral("Devoluções");
    case ListaPeriodo::Renegociacoes:
        return QStringLiteral("Renegociações");
    case ListaPeriodo::Perdoes:
        break;
    }
    return QStringLiteral("Perdões");
}

// Runs the list's query once and uses each row twice: for the printed line and, when a printout is
// given, for a movement row, so both come out in the same order. With no rows the column head, the
// rule and the total are still printed, the total being the period figure from t.
void imprimirListaPeriodo(report::TextReport& rel, Connection& c, ListaPeriodo lista, const FiltroListas& f,
                          const TotaisPeriodo& t, const CabecalhoPeriodo& cab, bool ordenarPorNome,
                          T_frmMovimentoDiarioCaixa* mov)
{
    using namespace listas_periodo_rel;
    const Membro m = membro(lista);
    const DataSet d = linhasPeriodo(c, lista, f, ordenarPorNome);
    abrir(rel, tituloListaPeriodo(lista), cab);
    rel.print(rel.line(), m.colunaCabecalho, m.cabecalho, m.estiloCabecalho);
    rel.nextLine();
    for (int i = 0; i < d.recordCount(); ++i) {
        // Must come before rel.line() is read for the row, since a break changes the current line.
        continua(rel);
        m.linha(rel, rel.line(), d, i);
        // Both tests are needed: the caller may want no movement, and returns, renegotiations and
        // debts forgiven have no builder. Calling an empty std::function would throw.
        if (mov && m.movimento)
            mov->adicionar(m.movimento(d, i));
        rel.nextLine();
    }
    regua(rel);
    // The mask strips bold from the label and keeps condensed if it is set. Only the receipts list
    // sets it, so its label alone is condensed.
    rel.print(rel.line(), 1, m.rotuloTotal, m.estiloTotal & report::Condensed);
    rel.printValue(rel.line(), 15, m.mascaraTotal, m.total(t), m.estiloTotal);
    rel.close();
}

// Prints a block of fixed height for each row and optionally adds a movement row for it. There is
// no closing total.
void imprimirOcorrenciasPeriodo(report::TextReport& rel, Connection& c, const FiltroListas& f,
                                const CabecalhoPeriodo& cab, T_frmMovimentoDiarioCaixa* mov)
{
    using namespace listas_periodo_rel;
    const DataSet d = ocorrenciasPeriodo(c, f);
    abrir(rel, QStringLiteral("Visualização de Ocorrências no Caixa"), cab);
    rel.setLine(7);
    for (int i = 0; i < d.recordCount(); ++i) {
        // The lower limit keeps a block whole. One that starts at 49 ends with its rule on 53. On
        // the first page blocks start at 7, 12 and so on up to 47; the next would start at 52, so
        // the mark goes to 54 and the page turns.
        continua(rel, 49);
        const int l = rel.line();
        rel.print(l, 2, QStringLiteral("DATA.........:"));
        rel.print(l, 18, dataTexto(d, i, "data"));
        rel.print(l + 1, 2, QStringLiteral("VALOR........:"));
        rel.printValue(l + 1, 16, QStringLiteral("#,##0.00"), valor(d, i));
        rel.print(l + 2, 2, QStringLiteral("OCORRÊNCIA...:"));
        rel.print(l + 3, 5, QStringLiteral("-> ") + texto(d, i, "ocorrencia"), report::Condensed);
        rel.print(l + 4, 1, QString(80, QLatin1Char('-')));
        // The prints above use offsets from l and do not rely on the current line, so it is set
        // past the block here. A line added to the block means changing this offset and the break
        // limit.
        rel.setLine(l + 5);
        if (mov) {
            Matriz m;
            m.Documento = QStringLiteral("*");
            m.Historico = texto(d, i, "ocorrencia");
            // The sign picks the side: 5.00 goes to Entrada, while -3.50 goes to Saida with its
            // sign kept. Zero also lands in Saida.
            if (valor(d, i) > Currency())
                m.Entrada = valor(d, i);
            else
                m.Saida = valor(d, i);
            m.Origem = QStringLiteral("DIFERENCA");
            mov->adicionar(m);
        }
    }
    rel.close();
}

// Prints the reversals with a total added up from the rows as they are printed, so the total
// matches what is on the paper. With no rows it is zero.
void imprimirEstornosPeriodo(report::TextReport& rel, Connection& c, const FiltroListas& f, const CabecalhoPeriodo& cab)
{
    using namespace listas_periodo_rel;
    const DataSet d = estornosPeriodo(c, f);
    abrir(rel, QStringLiteral("Estornos realizados no periodo"), cab);
    rel.print(rel.line(), 1,
              QStringLiteral("[ DOC.    ]    [    VALOR    ][ TIPO PGTO ][             NOME                  ]"));
    rel.nextLine();
    Currency soma;
    for (int i = 0; i < d.recordCount(); ++i) {
        continua(rel);
        const int l = rel.line();
        docValor(rel, l, d, i, 15);
        rel.print(l, 32, texto(d, i, "tipopagamento"));
        rel.print(l, 44, texto(d, i, "nome"), report::Condensed);
        soma += valor(d, i);
        rel.nextLine();
    }
    regua(rel);
    rel.print(rel.line(), 1, QStringLiteral("Total R$ :"));
    rel.printValue(rel.line(), 15, mascara, soma, report::Bold);
    rel.close();
}

namespace listas_periodo_rel {

// The discount lists break after line 56 with their own mark.
void quebraDescontos(report::TextReport& rel)
{
    if (rel.line() > 56) {
        rel.print(rel.line(), 6, QStringLiteral("continua..."));
        rel.newPage();
    }
}

} // namespace listas_periodo_rel

// Prints item and coupon discount side by side with their sum: 2.00 on the items and 3.00 on the
// coupon give 5.00 in the last column. The foot shows the amount passed in by the caller, which is
// not checked against the rows.
void imprimirDescontosVendaPeriodo(report::TextReport& rel, Connection& c, const FiltroListas& f, Currency totalCaixa,
                                   const CabecalhoPeriodo& cab)
{
    using namespace listas_periodo_rel;
    const DataSet d = descontosVendaPeriodo(c, f);
    abrir(rel, QStringLiteral("Desconto nas vendas por periodo"), cab);
    rel.print(rel.line(), 1,
              QStringLiteral("[ DOC.    ]    [    DESC. ÍTEM    ][  DESC. CUPOM  ] [ TOTAL DESC. NA VENDA]"));
    rel.nextLine();
    for (int i = 0; i < d.recordCount(); ++i) {
        quebraDescontos(rel);
        const int l = rel.line();
        const Currency item = valor(d, i, "descontoitem");
        const Currency cupom = valor(d, i, "descontototal");
        rel.printValue(l, 2, QStringLiteral("###"), documento(d, i));
        rel.printValue(l, 18, QStringLiteral(",##0.00"), item);
        rel.printValue(l, 38, QStringLiteral("##0.00"), cupom);
        rel.printValue(l, 58, QStringLiteral("##0.00"), item + cupom);
        rel.nextLine();
    }
    regua(rel);
    rel.print(rel.line(), 30, QStringLiteral("Total R$ :"));
    rel.printValue(rel.line(), 58, QStringLiteral(",##0.00"), totalCaixa, report::Bold);
    rel.nextLine();
    rel.print(rel.line(), 2, QStringLiteral("* Os descontos concedidos diretamente no ítem não aparecem no cupom ! "));
    rel.close();
}

// Shows the amount paid from "valor" next to the discount from "vrdesconto". As in the sales list,
// the total comes from the caller, and it is printed under the discount column.
void imprimirDescontosRecebimentoPeriodo(report::TextReport& rel, Connection& c, const FiltroListas& f,
                                         Currency totalCaixa, const CabecalhoPeriodo& cab)
{
    using namespace listas_periodo_rel;
    const DataSet d = descontosRecebimentoPeriodo(c, f);
    abrir(rel, QStringLiteral("Descontos no recebimento de crediário"), cab);
    rel.print(rel.line(), 1,
              QStringLiteral("[DOC    ][ CLIENTE                                    ][ VR.PAGO] [ VR. DESC.]"));
    rel.nextLine();
    for (int i = 0; i < d.recordCount(); ++i) {
        quebraDescontos(rel);
        const int l = rel.line();
        rel.printValue(l, 2, QStringLiteral("#####"), documento(d, i));
        rel.print(l, 10, texto(d, i, "codigocliente") + QStringLiteral(" -") + texto(d, i, "nome"));
        rel.printValue(l, 58, QStringLiteral(",##0.00"), valor(d, i));
        rel.printValue(l, 68, QStringLiteral("##0.00"), valor(d, i, "vrdesconto"));
        rel.nextLine();
    }
    regua(rel);
    rel.print(rel.line(), 30, QStringLiteral("Total de descontos R$ :"));
    rel.printValue(rel.line(), 68, QStringLiteral("##0.00"), totalCaixa, report::Bold);
    rel.close();
}

// Uses only the two dates of the filter; its other fields have no effect here. It keeps its own
// column titles and page break instead of the shared helpers, and prints no total.
void imprimirDavsEncerrados(report::TextReport& rel, Connection& c, const FiltroListas& f, const CabecalhoPeriodo& cab)
{
    using namespace listas_periodo_rel;
    const DataSet d = davsEncerrados(c, f.dataInicial, f.dataFinal);
    const unsigned c17 = report::Condensed;
    const auto titulos = [c17](report::TextReport& r) {
        r.print(6, 1, QStringLiteral("[ DOC.    ]"), c17);
        r.print(6, 12, QStringLiteral("[COD.  NOME CLIENTE      ]"), c17);
        r.print(6, 39, QStringLiteral("[DAV NUM.]"), c17);
        r.print(6, 52, QStringLiteral("[TOTAL]"), c17);
        r.print(6, 64, QStringLiteral("[DESCONTOS]"), c17);
        r.print(6, 76, QStringLiteral("[LÍQUIDO]"), c17);
        r.print(7, 1, QString(80, QLatin1Char('-')));
        r.setLine(8);
    };
    abrir(rel, QStringLiteral("Resumo de DAVs encerrados por período"), cab);
    titulos(rel);
    const QString m = QStringLiteral("##,##0.00");
    for (int i = 0; i < d.recordCount(); ++i) {
        const int l = rel.line();
        rel.print(l, 1, texto(d, i, "documento"), c17);
        // The name is cut to 25 characters to keep it out of the DAV number column at 39.
        rel.print(l, 12, texto(d, i, "codigocliente") + QLatin1Char('-') + texto(d, i, "nome").left(25), c17);
        rel.print(l, 39, texto(d, i, "numero"), c17);
        rel.printValue(l, 52, m, valor(d, i, "Totalbruto"), c17);
        rel.printValue(l, 64, m, valor(d, i, "desconto"), c17);
        rel.printValue(l, 76, m, valor(d, i, "ecftotalliquido"), c17);
        rel.nextLine();
        if (rel.line() > 60 && i + 1 < d.recordCount()) {
            rel.newPage();
            titulos(rel);
        }
    }
    rel.close();
}

} // namespace cash
