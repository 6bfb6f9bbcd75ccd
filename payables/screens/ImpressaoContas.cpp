/*
 * Prints the screen's list of bills as a complete report, a simple listing, a listing with
 * creditor subtotals or a report by due day. prepararRelatorio() hangs the head and foot on the
 * report before open(), and the head leaves the current line on the first free row. The bodies
 * then walk the rows once, in the order given. Where there are groups, a change of key closes one
 * and opens the next, so the rows must arrive sorted by that key. Keys start as forcaQuebra, which
 * marks that no group is open yet, and the last group is closed after the loop.
 */
#include "payables/screens/ImpressaoContas.h"

#include "platform/report/ListReport.h"

#include <array>

namespace payables_telas {

using namespace report;

namespace {

// One row per frame: where its foot is drawn and the print job's title. The heads are printed by
// cabecalho() below, each frame its own lines.
struct ConfigMoldura {
    int rodape;      // the foot's rule line (0: no foot)
    int colunaRegra; // the rule's first column
    int larguraRegra;
    const char* titulo;
};

// prepararRelatorio() indexes this table with the Moldura value, so the rows must stay in the
// order of that enum.
constexpr std::array<ConfigMoldura, 5> configuracoes{{
    {63, 1, 80, "Relatório de Contas à Pagar"},            // Completo
    {60, 2, 76, "Contas à Pagar - Listagem Simples "},     // Simples
    {63, 1, 80, "Relatório de Contas à Pagar"},            // PorDia
    {63, 2, 78, "Relatório de Despesas"},                  // Previsao
    {60, 2, 78, "Solicitalção de pagamentos"},             // Carta
}};

QDate data(const DataSet& d, int i, const char* nome)
{
    return d.field(i, QLatin1String(nome)).asDate();
}

bool quitado(const DataSet& d, int i)
{
    return campo(d, i, "quitado") == QLatin1String("S");
}

// Anything but "S", an empty field included, reads as "Não".
QString simNao(const QString& sn)
{
    return sn == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Indexed by TelaContas::dataPor: 0 payment, 1 due date, 2 entry, 3 the document's own date.
const QString filtroData[] = {QStringLiteral("Filtro de data por pagamento"),
                              QStringLiteral("Filtro de data por vencimento"),
                              QStringLiteral("Filtro de data por lançamento"),
                              QStringLiteral("Filtro por data do documento")};

// Lines 1 to 4 of the complete report and of the simple listings.
void cabecalhoLista(TextReport& r, const TelaContas& t)
{
    r.print(1, 1, t.fantasia, Bold | Expanded);
    r.print(2, 1, QStringLiteral("Relatório de Contas a pagar - '") + t.tipoRel + QLatin1Char('\''), Bold);
    r.printRight(2, 80, QStringLiteral("Data: ") + dataCurta(t.agora.date()));
    // The clamp keeps the index inside the four texts: -1 prints the first and 7 the last.
    r.print(3, 1, filtroData[std::clamp(t.dataPor, 0, 3)], Condensed);
    r.printRight(3, 80, QStringLiteral("Hora:   ") + t.agora.time().toString(QStringLiteral("hh:mm:ss")), Condensed);
    r.print(4, 1, QStringLiteral("Grupo :") + t.grupo + QStringLiteral("  Filial : ") + t.filial, Condensed);
    r.printRight(4, 80, QStringLiteral("Op.:") + t.operador, Condensed);
}

QString periodo(const TelaContas& t)
{
    return QStringLiteral("Período: ") + dataCurta(t.inicio) + QStringLiteral(" até ") + dataCurta(t.fim);
}

// Runs for the pages of the report through the callback set in prepararRelatorio(). The setLine()
// that ends a frame's head tells the body where to begin (10 for the two lists, 7 for the day
// report and the forecast), so a head that gains a line must move that number too.
void cabecalho(TextReport& r, Moldura m, const TelaContas& t)
{
    const QString setores = QStringLiteral("Setor:") + t.setor + QStringLiteral("  Sub-Setor: ") + t.subsetor;
    switch (m) {
    case Moldura::Completo:
        cabecalhoLista(r, t);
        r.print(5, 1, periodo(t) + QStringLiteral("    ") + setores, Condensed);
        r.print(6, 1, QStringLiteral("Empresa:") + t.empresa, Condensed);
        r.print(7, 1, QString(80, u'='));
        r.print(8, 1,
                QStringLiteral("[EMPRESA                         ][ DOC.       ][ DATA    ][ VENC.   ][PAGO][ DATA PG ]"
                               "[  VALOR   ][FILIAL][MAOS][ HISTÓRICO          ]"),
                Condensed);
        r.print(9, 1, QString(80, u'='));
        r.setLine(10);
        break;
    case Moldura::Simples:
        cabecalhoLista(r, t);
        r.print(5, 1, setores);
        r.print(6, 1,
                QStringLiteral("Período: ") + dataAbrev(t.inicio) + QStringLiteral(" até ") + dataAbrev(t.fim) +
                    QStringLiteral("   Empresa:") + t.empresa,
                Bold);
        r.print(8, 1, QStringLiteral("[DOC    ][PAR.][VENC.][EMPRESA                   ][ LANÇ.  ][  VALOR ][DT PG]"));
        r.print(9, 2, QString(76, u'='));
        r.setLine(10);
        break;
    case Moldura::PorDia:
        r.print(1, 1, t.fantasia, Bold | Expanded);
        r.print(2, 1, QStringLiteral("Relatório de Contas a pagar  - Acompanhamento por dia (") + t.tipoRel +
                          QLatin1Char(')'),
                Bold);
        r.printRight(2, 80, QStringLiteral("Data: ") + dataCurta(t.agora.date()));
        r.print(3, 1, periodo(t) + QStringLiteral("    ") + setores, Condensed);
        r.printRight(3, 80, QStringLiteral("Hora:   ") + t.agora.time().toString(QStringLiteral("hh:mm:ss")), Condensed);
        r.print(4, 1, QStringLiteral("Empresa:") + t.empresa, Condensed);
        r.print(5, 1, QString(80, u'='));
        r.print(6, 1, QStringLiteral("[EMPRESA                         ][ DOC./PARC.][ DATA  ][  VALOR   ][ SETOR     "));
        r.setLine(7);
        break;
    case Moldura::Previsao:
        r.print(1, 1, t.fantasia, Bold | Expanded);
        r.print(2, 1, QStringLiteral("RELATÓRIO DE PREVISÃO DE DESPESAS - CONTAS A PAGAR "), Bold);
        r.printRight(2, 80, QStringLiteral("Data: ") + dataCurta(t.agora.date()));
        r.print(3, 1, QStringLiteral("Filial:") + t.filial + QStringLiteral("      Op.:") + t.operador);
        r.print(4, 1, periodo(t));
        r.print(5, 2, QString(78, u'='));
        r.print(6, 1, QStringLiteral("[ CONTA/SUBCONTA ]                          [ DATA    ] [VENC.   ]   [  VALOR  ]"));
        r.setLine(7);
        break;
    case Moldura::Carta:
        break; // the letters print their own heads
    }
}

} // namespace

QString campo(const DataSet& d, int linha, const char* nome)
{
    return d.field(linha, QLatin1String(nome)).asString();
}

Currency valor(const DataSet& d, int linha, const char* nome)
{
    return d.field(linha, QLatin1String(nome)).asCurrency();
}

// An invalid date becomes an empty text, so a missing date leaves its column blank.
QString dataCurta(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dataAbrev(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

// dayOfWeek() counts from 1 (Monday) to 7 (Sunday), hence the minus one: a Sunday takes index 6.
// For an invalid date it returns 0, which would index before the table, so validity is tested
// first.
QString diaDaSemana(const QDate& d)
{
    static const QString nomes[] = {QStringLiteral("Segunda"),      QStringLiteral("Terça-Feira"),
                                    QStringLiteral("Quarta-feira"), QStringLiteral("Quinta-feira"),
                                    QStringLiteral("Sexta-feira"),  QStringLiteral("Sábado"),
                                    QStringLiteral("Domingo")};
    return d.isValid() ? nomes[d.dayOfWeek() - 1] : QString();
}

// The trim removes blanks around the formatted digits, so a value given to printRight() ends at
// its column.
QString valorMascara(const QString& mascara, Currency v)
{
    return TextReport::formatMask(mascara, v).trimmed();
}

// Call it before open(): the first page's head is what puts the body on its starting line.
void prepararRelatorio(TextReport& r, Moldura m, const TelaContas& t)
{
    const ConfigMoldura& c = configuracoes[size_t(m)];
    r.setAccents(TextReport::Accents::Strip);
    r.setTitle(QString::fromUtf8(c.titulo));
    // The frame and the screen data are captured by value, because these callbacks run later, at
    // the page turns, and so do not depend on the caller's objects.
    r.setHeader([m, t](TextReport& rel) { cabecalho(rel, m, t); });
    r.setFooter([c, t](TextReport& rel) {
        // The rule's line bounds the body: 63 in the complete and day reports, 60 in the simple
        // listings. The line limits tested in the printing methods below go with these numbers,
        // and changing one means checking the others.
        rel.print(c.rodape, c.colunaRegra, QString(c.larguraRegra, u'='));
        rel.printRight(c.rodape + 1, 80, QStringLiteral("Página: ") + numeroPagina(rel.page()));
        rel.print(c.rodape + 1, 1, t.titulo + QStringLiteral(" - ") + t.versao, Condensed);
    });
}

namespace {

// The complete report's running state: break keys and totals.
struct Completo {
    // The report and the screen data are held by reference, so this state must not outlive the
    // printing call that builds it.
    TextReport& r;
    const TelaContas& t;
    bool porSubsetor;
    // The labels of the open groups. They change after the old group's total is printed, since
    // that total still names them.
    QString setorX = forcaQuebra, subSetorX = forcaQuebra;
    // subtotal runs over the sector and subtotalSub over the sub-sector; both gain the same rows
    // and differ in when they return to zero.
    Currency subtotal, subtotalSub;

    void continua()
    {
        r.printRight(r.line(), 32, QStringLiteral("Continua..."));
        r.nextLine();
    }
    // Prints the heading of whatever setorX holds, so for a new sector totalSetor() must have
    // moved the key first. The heading takes two lines; starting no lower than 59 keeps the rule
    // and the name on one page.
    void quebraSetor()
    {
        if (r.line() > 59)
            r.newPage();
        r.print(r.line(), 1, QString(80, u'-'));
        r.print(r.line() + 1, 5, QStringLiteral("Setor -") + setorX, Expanded);
        r.nextLine(2);
    }
    void quebraSubSetor()
    {
        if (r.line() > 59)
            r.newPage();
        r.print(r.line(), 1, QString(80, u'-'));
        r.print(r.line() + 1, 5, QStringLiteral("SubSetor :") + subSetorX, Bold);
        r.nextLine(2);
    }
    void linhaTotal(const QString& rotulo, int coluna, Currency v)
    {
        r.print(r.line(), 10, rotulo, Bold | Condensed);
        r.printValue(r.line(), coluna, t.simbolo + QStringLiteral("#,###,##0.00"), v, Bold | Condensed);
        r.nextLine();
    }
    // Closes the open sector and adopts the next one. The first call finds no open sector and just
    // takes the key, so no empty total heads the report.
    void totalSetor(const QString& setorAtual)
    {
        if (setorX == forcaQuebra) {
            setorX = setorAtual;
            return;
        }
        if (r.line() > 60) {
            r.newPage();
            // setorX still names the old sector here, so the new page repeats its heading above
            // the total that belongs to it.
            quebraSetor();
            continua();
        }
        if (porSubsetor) {
            linhaTotal(QStringLiteral("Total do Sub-Setor ") + subSetorX + QStringLiteral(" ==>"), 50, subtotalSub);
            // The sub-sector ends with its sector: its total does not run on into the next sector's
            // sub-sector of the same name.
            subtotalSub = Currency();
        }
        linhaTotal(QStringLiteral("Total do setor ") + setorX + QStringLiteral(" ==>"), 50, subtotal);
        setorX = setorAtual;
        subtotal = Currency();
    }
    // Works like totalSetor(), one level down. When sector and sub-sector change on the same row,
    // totalSetor() has to run first.
    void totalSubSetor(const QString& subAtual)
    {
        if (subSetorX == forcaQuebra) {
            subSetorX = subAtual;
            return;
        }
        if (r.line() > 60) {
            r.newPage();
            quebraSubSetor();
            continua();
        }
        // A zero subtotal means totalSetor() has just closed the sector and printed this
        // sub-sector's total with it. Going from A/X with 100 to B/Y, X is totalled there and just
        // the key moves here; going from A/X to A/Y, subtotal is still 100 and X is totalled here.
        if (subtotal > Currency())
            linhaTotal(QStringLiteral("Total do Sub-Setor ") + subSetorX + QStringLiteral(" ==>"), 56, subtotalSub);
        subSetorX = subAtual;
        subtotalSub = Currency();
    }
};

void fimCompleto(TextReport& r, const TelaContas& t, int quantidade, Currency total)
{
    if (r.line() > 60) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
    const int l = r.line();
    r.print(l, 1, QStringLiteral("Fim do relatório") + QString(63, u'-'));
    // The count and the sum come from the printed rows. The period and overdue figures arrive from
    // the screen as ready labels and texts, and are not recomputed.
    const std::pair<QString, QString> pares[] = {
        {QStringLiteral("Quantidade de documentos:"), QString::number(quantidade)},
        {QStringLiteral("Valor dos documentos :"), valorMascara(QStringLiteral("###,##0.00"), total)},
        {t.rotuloPeriodo, t.totalPeriodo},
        {t.rotuloAtraso, t.totalAtraso}};
    for (int i = 0; i < 4; ++i) {
        r.printRight(l + 1 + i, 60, pares[i].first, Pitch20);
        r.printRight(l + 1 + i, 78, pares[i].second);
    }
    r.setLine(l + 5);
}

} // namespace

// The rows must be sorted by setor, and by subsetor within it when sub-sectors are totalled;
// otherwise a sector returns later with a partial total. Rows of A 100, A 50 and B 30 print 150
// for A when B appears and 30 for B after the loop. Without detalhado the bills get no line of
// their own and just count in the totals.
void imprimirCompleto(TextReport& r, const DataSet& d, const TelaContas& t, bool detalhado, bool porSubsetor)
{
    prepararRelatorio(r, Moldura::Completo, t);
    r.open();
    // Sub-sector totals need the detailed report; in the summary porSubsetor has no effect.
    Completo c{r, t, detalhado && porSubsetor};
    Currency total;
    const int n = d.recordCount();
    for (int i = 0; i < n; ++i) {
        const QString setor = campo(d, i, "setor");
        if (setor != c.setorX) {
            // The order matters: totalSetor() prints the old sector's total and moves the key, and
            // quebraSetor() then prints the heading from that key.
            c.totalSetor(setor);
            c.quebraSetor();
        }
        if (detalhado) {
            const QString sub = campo(d, i, "subsetor");
            if (c.porSubsetor && sub != c.subSetorX) {
                c.totalSubSetor(sub);
                c.quebraSubSetor();
            }
            // The mark goes at the bottom of the full page before the turn, and the sector's
            // heading is repeated on the new one.
            if (r.line() > 60) {
                c.continua();
                r.newPage();
                c.quebraSetor();
            }
            const int l = r.line();
            r.print(l, 1, campo(d, i, "empresa"), Condensed);
            r.print(l, 21, campo(d, i, "documento"), Condensed);
            r.printRight(l, 34, dataCurta(data(d, i, "data")), Condensed);
            r.printRight(l, 41, dataCurta(data(d, i, "vencimento")), Condensed);
            r.print(l, 43, simNao(campo(d, i, "quitado")), Condensed);
            // The payment date is printed for paid bills; on an open one the column stays blank.
            if (quitado(d, i))
                r.printRight(l, 51, dataCurta(data(d, i, "dataPagamento")), Condensed);
            r.printValue(l, 53, QStringLiteral("##,##0.00"), valor(d, i), Condensed);
            r.print(l, 60, campo(d, i, "CodigoFilial"), Condensed);
            r.print(l, 65, simNao(campo(d, i, "recebida")), Condensed);
            r.print(l, 68, campo(d, i, "historico").left(20), Condensed);
            r.nextLine();
        } else if (r.line() > 60) {
            r.newPage();
            c.quebraSetor();
            r.printRight(r.line(), 32, QStringLiteral("Continuacao..."));
            r.nextLine();
        }
        // Added after the break tests, so the row that opens a group counts in the new group and
        // not in the one just closed.
        c.subtotal += valor(d, i);
        c.subtotalSub += valor(d, i);
        total += valor(d, i);
    }
    r.nextLine();
    // No later row closes the last sector, so it is closed here. With no rows setorX is still
    // forcaQuebra, so totalSetor() prints nothing and the report ends with a count of 0.
    c.totalSetor(n > 0 ? campo(d, n - 1, "setor") : c.setorX);
    fimCompleto(r, t, n, total);
    r.close();
}

namespace {

// A row of the simple listings, `largura` characters of the creditor.
void linhaSimples(TextReport& r, const DataSet& d, int i, int largura)
{
    const int l = r.line();
    r.print(l, 2, campo(d, i, "documento"), Pitch12);
    r.print(l, 11, campo(d, i, "nrparcela"), Pitch12);
    r.printRight(l, 22, dataAbrev(data(d, i, "vencimento")), Pitch12);
    r.print(l, 24, campo(d, i, "empresa").left(largura), Pitch12);
    r.printRight(l, 59, dataAbrev(data(d, i, "data")), Pitch12);
    r.printRight(l, 70, valorMascara(QStringLiteral("##,##0.00"), valor(d, i)));
    if (quitado(d, i))
        r.printRight(l, 78, dataAbrev(data(d, i, "dataPagamento")), Pitch12);
    r.nextLine();
}

void continuacaoSimples(TextReport& r)
{
    if (r.line() > 58) {
        r.newPage();
        r.printRight(r.line(), 32, QStringLiteral("Continuacao..."));
        r.nextLine();
    }
}

// The rule and the totals take two lines: starting on 58 they end on 59, just above the foot. Any
// lower and they move to a new page.
void fimSimples(TextReport& r, int quantidade, Currency total)
{
    if (r.line() > 58) {
        r.print(r.line(), 38, QStringLiteral("continua..."));
        r.newPage();
    }
    const int l = r.line();
    r.print(l, 1, QStringLiteral("Fim da listagem") + QString(63, u'-'));
    r.print(l + 1, 1, QStringLiteral("Quantidade de documentos:"));
    r.printRight(l + 1, 30, QString::number(quantidade));
    r.printRight(l + 1, 60, QStringLiteral("Total :"));
    r.printRight(l + 1, 71, valorMascara(QStringLiteral("##,##0.00"), total));
    r.setLine(l + 2);
}

} // namespace

// The flat listing has no groups, so the rows may come in any order and print as they come.
void imprimirListagem(TextReport& r, const DataSet& d, const TelaContas& t)
{
    prepararRelatorio(r, Moldura::Simples, t);
    r.open();
    Currency total;
    const int n = d.recordCount();
    for (int i = 0; i < n; ++i) {
        continuacaoSimples(r);
        linhaSimples(r, d, i, 35);
        total += valor(d, i);
    }
    r.nextLine();
    fimSimples(r, n, total);
    r.close();
}

// The rows must be sorted by empresa. Without comDocumentos the bills are summed unseen and the
// creditor gets a single line with the subtotal.
void imprimirListagemSubtotal(TextReport& r, const DataSet& d, const TelaContas& t, bool comDocumentos)
{
    prepararRelatorio(r, Moldura::Simples, t);
    r.open();
    QString clienteX = forcaQuebra;
    Currency subtotal, total;
    // Leaves a blank line between creditors; it prints no name.
    const auto quebraEmpresa = [&] {
        if (r.line() > 58)
            r.newPage();
        r.nextLine();
    };
    // Same pattern as Completo::totalSetor(): the first call just takes the name, later ones print
    // the subtotal under the old name and then switch.
    const auto totalEmpresa = [&](const QString& atual) {
        if (clienteX == forcaQuebra) {
            clienteX = atual;
            return;
        }
        if (r.line() > 60) {
            r.newPage();
            quebraEmpresa();
            r.printRight(r.line(), 32, QStringLiteral("Continua..."));
            r.nextLine();
        }
        // With documents the rows above already show the creditor, so the word "Subtotal" is
        // enough. Without them this line is the one place the name appears, so clienteX must still
        // hold the old creditor.
        if (comDocumentos)
            r.print(r.line(), 45, QStringLiteral("Subtotal ... "));
        else
            r.print(r.line(), 2, clienteX + QStringLiteral("... "));
        r.printRight(r.line(), 71, valorMascara(QStringLiteral("##,##0.00"), subtotal), Bold);
        r.nextLine();
        clienteX = atual;
        subtotal = Currency();
    };
    const int n = d.recordCount();
    for (int i = 0; i < n; ++i) {
        const QString empresa = campo(d, i, "empresa");
        if (empresa != clienteX) {
            totalEmpresa(empresa);
            quebraEmpresa();
        }
        continuacaoSimples(r);
        if (comDocumentos)
            linhaSimples(r, d, i, 30);
        subtotal += valor(d, i);
        total += valor(d, i);
    }
    r.nextLine();
    // Closes the last creditor. With no rows the key is still forcaQuebra and no subtotal is
    // printed.
    totalEmpresa(n > 0 ? campo(d, n - 1, "empresa") : clienteX);
    fimSimples(r, n, total);
    r.close();
}

// The rows must be sorted by due date. The day's key is the date as dd/MM/yyyy text, which serves
// both for the comparison and for the headings.
void imprimirPorDia(TextReport& r, const DataSet& d, const TelaContas& t)
{
    prepararRelatorio(r, Moldura::PorDia, t);
    r.open();
    QString contaX = forcaQuebra;
    Currency subtotal, totalGeral;
    const auto quebraDia = [&] {
        if (r.line() > 59)
            r.newPage();
        r.print(r.line(), 1, QString(79, u'-'));
        // The weekday is worked out from the key, so this format must match the one dataCurta()
        // writes. A text that is no date gives an invalid QDate, for which diaDaSemana() returns
        // nothing.
        const QDate dia = QDate::fromString(contaX, QStringLiteral("dd/MM/yyyy"));
        r.print(r.line() + 1, 2, contaX + QLatin1Char(' ') + diaDaSemana(dia), Bold | Condensed);
        r.nextLine(2);
    };
    // Closes the open day. On a page turn quebraDia() runs while contaX still holds the old day,
    // so the total stands under its own heading.
    const auto totalDia = [&](const QString& atual) {
        if (contaX == forcaQuebra) {
            contaX = atual;
            return;
        }
        if (r.line() > 61) {
            r.newPage();
            quebraDia();
            r.printRight(r.line(), 32, QStringLiteral("Continua..."));
            r.nextLine();
        }
        r.print(r.line(), 40, QStringLiteral("Total do dia ") + contaX + QStringLiteral("..."), Condensed);
        r.print(r.line(), 60, valorMascara(QStringLiteral("###,##0.00"), subtotal), Condensed);
        r.nextLine();
        contaX = atual;
        subtotal = Currency();
    };
    const int n = d.recordCount();
    for (int i = 0; i < n; ++i) {
        const QString dia = dataCurta(data(d, i, "vencimento"));
        if (dia != contaX) {
            totalDia(dia);
            quebraDia();
        }
        // A day that runs over the page is marked here, and its heading is repeated on the next
        // one.
        if (r.line() > 58) {
            r.printRight(r.line(), 70, QStringLiteral("Continua..."), Bold | Italic);
            r.newPage();
            quebraDia();
        }
        const int l = r.line();
        r.print(l, 2, campo(d, i, "empresa"), Condensed);
        r.printRight(l, 45, campo(d, i, "documento") + QLatin1Char(' ') + campo(d, i, "nrparcela"), Condensed);
        r.print(l, 50, dataCurta(data(d, i, "data")), Condensed);
        r.print(l, 60, valorMascara(QStringLiteral("##,##0.00"), valor(d, i)), Condensed);
        r.print(l, 70, campo(d, i, "setor"), Condensed);
        subtotal += valor(d, i);
        totalGeral += valor(d, i);
        r.nextLine();
    }
    // With no rows there is no last due date to read and no day to close; the grand total below
    // still prints, as zero.
    if (n > 0)
        totalDia(dataCurta(data(d, n - 1, "vencimento")));
    if (r.line() > 61)
        r.newPage();
    r.print(r.line(), 1, QString(79, u'-'));
    r.print(r.line() + 1, 30, QStringLiteral("Total Geral    ==> "), Bold);
    r.printValue(r.line() + 1, 66, QStringLiteral("###,###,##0.00"), totalGeral, Bold);
    r.nextLine(2);
    r.close();
}

} // namespace payables_telas
