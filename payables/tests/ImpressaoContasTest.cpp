// The payables list printouts read as text: the complete report (detailed, by sub-sector, summary),
// the simple listing, the listing with creditor subtotals and the listing by day.

#include "payables/screens/ImpressaoContas.h"

#include <QDate>
#include <gtest/gtest.h>

namespace impressao_contas_test {

using payables_telas::TelaContas;

// One bill as a test spells it. The amount is text with a decimal point, and quitado decides both
// the paid flag and the payment date in lista().
struct Conta {
    const char* empresa;
    const char* documento;
    const char* setor;
    const char* subsetor;
    const char* valor;
    QDate vencimento;
    bool quitado = false;
};

// Builds in memory the rows the printouts read, with no database. Values are appended by position,
// so they must follow the order of the thirteen names in campos; a new column has to be added in
// both places.
DataSet lista(const std::vector<Conta>& contas)
{
    std::vector<FieldInfo> campos;
    for (const char* n : {"empresa", "documento", "nrparcela", "data", "vencimento", "quitado", "dataPagamento",
                          "valor", "CodigoFilial", "recebida", "historico", "setor", "subsetor"})
        campos.push_back({QString::fromLatin1(n)});
    DataSet d(campos);
    // Rows keep the order given. The printouts break where a key changes from one row to the next,
    // so a test must list its bills already grouped by that key. An open bill gets a null payment
    // date.
    for (const Conta& c : contas)
        d.appendRow({QString::fromUtf8(c.empresa), QString::fromLatin1(c.documento), QStringLiteral("1/2"),
                     QDate(2026, 3, 1), c.vencimento, c.quitado ? QStringLiteral("S") : QStringLiteral("N"),
                     c.quitado ? QVariant(QDate(2026, 3, 9)) : QVariant(), QString::fromLatin1(c.valor),
                     QStringLiteral("00001"), QStringLiteral("S"), QStringLiteral("ENERGIA DO MES DE MARCO DE 2026"),
                     QString::fromUtf8(c.setor), QString::fromUtf8(c.subsetor)});
    return d;
}

// What the screen would hand to the printouts. The period and overdue totals are ready-made texts
// that the end block copies, so 1.000,00 appears whatever the rows add up to.
TelaContas tela()
{
    TelaContas t;
    t.fantasia = QStringLiteral("LOJA CENTRO");
    t.tipoRel = QStringLiteral("Abertos no período.");
    t.grupo = QStringLiteral("Todos");
    t.filial = QStringLiteral("Todas");
    t.setor = QStringLiteral("Todos");
    t.subsetor = QStringLiteral("Todos");
    t.empresa = QStringLiteral("TODAS");
    t.inicio = QDate(2026, 3, 1);
    t.fim = QDate(2026, 3, 31);
    t.operador = QStringLiteral("ANA");
    t.titulo = QStringLiteral("TOLV.net");
    t.versao = QStringLiteral("1.0");
    t.agora = QDateTime(QDate(2026, 3, 10), QTime(14, 5, 6));
    t.rotuloPeriodo = QStringLiteral("Período :01/03/26  à 31/03/26:");
    t.totalPeriodo = QStringLiteral("1.000,00");
    t.rotuloAtraso = QStringLiteral("Valor Total em Atrazo :");
    t.totalAtraso = QStringLiteral("0,00");
    return t;
}

// The line numbers (1-based) of page `pagina` that hold `texto`.
std::vector<int> linhasCom(const report::TextReport& r, int pagina, const QString& texto)
{
    std::vector<int> l;
    const QStringList p = r.pageLines(pagina);
    for (int i = 0; i < p.size(); ++i)
        if (p.at(i).contains(texto))
            l.push_back(i + 1);
    return l;
}

// Counts lines over the whole report, not occurrences: a line holding the text twice adds one.
// Pages are numbered from 1, so the loop includes page() itself.
int contar(const report::TextReport& r, const QString& texto)
{
    int n = 0;
    for (int p = 1; p <= r.page(); ++p)
        n += int(linhasCom(r, p, texto).size());
    return n;
}

// Gives n identical bills of 1.00 due on one day. No key changes between them, so a break in the
// printout can come just from the number of rows.
std::vector<Conta> varias(int n, const char* setor = "GERAL")
{
    std::vector<Conta> c;
    for (int i = 0; i < n; ++i)
        c.push_back({"ACME", "1", setor, "LUZ", "1", QDate(2026, 3, 5)});
    return c;
}

// Three bills cross two breaks: LUZ to AGUA inside GERAL, then GERAL/AGUA to OBRAS/LUZ. The two
// flags at the end of the call ask for the bills themselves and for the sub-sector breaks.
TEST(ImpressaoContas, DetailedBySubSectorBreaksAndTotals)
{
    report::TextReport r;
    payables_telas::imprimirCompleto(r,
                                     lista({{"ACME", "101", "GERAL", "LUZ", "10.50", QDate(2026, 3, 5)},
                                            {"ACME", "102", "GERAL", "AGUA", "20", QDate(2026, 3, 6), true},
                                            {"BETA", "103", "OBRAS", "LUZ", "30", QDate(2026, 3, 6)}}),
                                     tela(), true, true);
    ASSERT_EQ(r.page(), 1);
    const QStringList p = r.pageLines(1);
    EXPECT_EQ(p.at(0), QStringLiteral("LOJA CENTRO"));
    // The screen's text is "Abertos no período.", but it is printed without the accent, so the
    // expected texts here are unaccented.
    EXPECT_TRUE(p.at(1).startsWith(QStringLiteral("Relatorio de Contas a pagar - 'Abertos no periodo.'")));
    EXPECT_TRUE(p.at(1).endsWith(QStringLiteral("Data: 10/03/2026")));
    // The first key is taken from the first row: no total before the first sector's head.
    EXPECT_EQ(linhasCom(r, 1, QStringLiteral("Setor -GERAL")), std::vector<int>{11});
    // LUZ occurs under both sectors, so its head and its total each appear twice, the second pair
    // belonging to OBRAS.
    EXPECT_EQ(linhasCom(r, 1, QStringLiteral("SubSetor :LUZ")), (std::vector<int>{13, 24}));
    EXPECT_EQ(linhasCom(r, 1, QStringLiteral("Total do Sub-Setor LUZ ==>")), (std::vector<int>{15, 27}));
    // Sector and sub-sector change on one row: the ending sub-sector's total comes once, from the sector total.
    EXPECT_EQ(contar(r, QStringLiteral("Total do Sub-Setor AGUA ==>")), 1);
    EXPECT_TRUE(p.at(18).contains(QStringLiteral("Total do Sub-Setor AGUA ==>                    R$20.00")));
    // 10.50 of LUZ plus 20.00 of AGUA. The AGUA bill is already paid and still counts in the
    // totals.
    EXPECT_TRUE(p.at(19).contains(QStringLiteral("Total do setor GERAL ==>                       R$30.50")));
    EXPECT_TRUE(p.at(21).contains(QStringLiteral("Setor -OBRAS")));
    EXPECT_TRUE(p.at(27).contains(QStringLiteral("Total do setor OBRAS ==>                       R$30.00")));
    // The end block with the captions and totals as the screen last set them.
    EXPECT_EQ(p.at(28), QStringLiteral("Fim do relatorio") + QString(63, u'-'));
    EXPECT_TRUE(p.at(29).endsWith(QStringLiteral("Quantidade de documentos:     3")));
    // This sum comes from the rows, 10.50 + 20 + 30 = 60.50, while the two amounts below it are
    // the texts set in tela().
    EXPECT_TRUE(p.at(30).endsWith(QStringLiteral("Valor dos documentos :  60.50")));
    EXPECT_TRUE(p.at(31).endsWith(QStringLiteral("1.000,00")));
    EXPECT_TRUE(p.at(32).endsWith(QStringLiteral("Valor Total em Atrazo :   0,00")));
    EXPECT_TRUE(p.at(63).endsWith(QStringLiteral("Pagina: 001")));
}

// When LUZ ends, its sector has added up to 0, so the total line is left out. AGUA then brings the
// sector to 5 and does get its line.
TEST(ImpressaoContas, ASubSectorEndingOnAZeroSectorTotalPrintsNoTotal)
{
    report::TextReport r;
    payables_telas::imprimirCompleto(r,
                                     lista({{"ACME", "1", "GERAL", "LUZ", "0", QDate(2026, 3, 5)},
                                            {"ACME", "2", "GERAL", "AGUA", "5", QDate(2026, 3, 5)}}),
                                     tela(), true, true);
    EXPECT_EQ(contar(r, QStringLiteral("Total do Sub-Setor LUZ")), 0);
    EXPECT_EQ(contar(r, QStringLiteral("Total do Sub-Setor AGUA")), 1);
}

// LUZ closes GERAL and also opens OBRAS, so the sub-sector's text alone does not change. The
// second total must be 5.00; an amount carried over would print 15.00.
TEST(ImpressaoContas, ASubSectorOfTheSameNameInTheNextSectorStartsFromZero)
{
    report::TextReport r;
    payables_telas::imprimirCompleto(r,
                                     lista({{"ACME", "1", "GERAL", "LUZ", "10", QDate(2026, 3, 5)},
                                            {"ACME", "2", "OBRAS", "LUZ", "5", QDate(2026, 3, 5)}}),
                                     tela(), true, true);
    const std::vector<int> l = linhasCom(r, 1, QStringLiteral("Total do Sub-Setor LUZ ==>"));
    // Two results are required before l[0] and l[1] are read. The - 1 below turns a line number
    // into an index.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_TRUE(r.pageLines(1).at(l[0] - 1).endsWith(QStringLiteral(" R$10.00")));
    EXPECT_TRUE(r.pageLines(1).at(l[1] - 1).endsWith(QStringLiteral(" R$5.00")));
}

TEST(ImpressaoContas, RowsRunToLine60ThenTheSectorHeadRepeats)
{
    report::TextReport r;
    payables_telas::imprimirCompleto(r, lista(varias(60)), tela(), true, false);
    ASSERT_EQ(r.page(), 2);
    // Heads on 10-11, rows from 12 to 60, "Continua..." on 61; the head again on page 2.
    EXPECT_EQ(linhasCom(r, 1, QStringLiteral("ACME")).back(), 60);
    EXPECT_EQ(linhasCom(r, 1, QStringLiteral("Continua...")), std::vector<int>{61});
    EXPECT_EQ(linhasCom(r, 2, QStringLiteral("Setor -GERAL")), std::vector<int>{11});
    EXPECT_EQ(linhasCom(r, 2, QStringLiteral("ACME")).size(), 11u);
    EXPECT_EQ(contar(r, QStringLiteral("Quantidade de documentos:    60")), 1);
}

// With the first flag false the bills are not printed, and the sub-sector flag has no effect
// although it is true. The amounts still add up: 10.50 + 30 = 40.50.
TEST(ImpressaoContas, TheSummaryPrintsSectorTotalsOnly)
{
    report::TextReport r;
    payables_telas::imprimirCompleto(r,
                                     lista({{"ACME", "101", "GERAL", "LUZ", "10.50", QDate(2026, 3, 5)},
                                            {"BETA", "103", "OBRAS", "LUZ", "30", QDate(2026, 3, 6)}}),
                                     tela(), false, true);
    EXPECT_EQ(contar(r, QStringLiteral("ACME")), 0);
    EXPECT_EQ(contar(r, QStringLiteral("SubSetor")), 0);
    EXPECT_EQ(contar(r, QStringLiteral("Total do setor GERAL ==>")), 1);
    EXPECT_EQ(contar(r, QStringLiteral("Total do setor OBRAS ==>")), 1);
    EXPECT_EQ(contar(r, QStringLiteral("Valor dos documentos :  40.50")), 1);
}

// Without rows there is no first key to open a sector or a day, so no such total may appear, yet
// the closing lines must still print with zeros.
TEST(ImpressaoContas, AnEmptyListPrintsItsHeadAndEndBlock)
{
    report::TextReport completo, simples, porDia;
    payables_telas::imprimirCompleto(completo, lista({}), tela(), true, true);
    payables_telas::imprimirListagem(simples, lista({}), tela());
    payables_telas::imprimirPorDia(porDia, lista({}), tela());
    EXPECT_EQ(contar(completo, QStringLiteral("Quantidade de documentos:     0")), 1);
    EXPECT_EQ(contar(completo, QStringLiteral("Total do")), 0);
    EXPECT_EQ(contar(simples, QStringLiteral("Fim da listagem")), 1);
    const QStringList d = porDia.pageLines(1);
    EXPECT_EQ(d.at(6), QString(79, u'-'));
    EXPECT_TRUE(d.at(7).contains(QStringLiteral("Total Geral    ==>                            0.00")));
    EXPECT_EQ(contar(porDia, QStringLiteral("Total do dia")), 0);
}

TEST(ImpressaoContas, TheSimpleListingBreaksAfterLine58)
{
    report::TextReport r;
    payables_telas::imprimirListagem(r, lista(varias(50)), tela());
    ASSERT_EQ(r.page(), 2);
    EXPECT_EQ(linhasCom(r, 1, QStringLiteral("ACME")).back(), 58);
    EXPECT_EQ(linhasCom(r, 2, QStringLiteral("Continuacao...")), std::vector<int>{10});
    EXPECT_EQ(linhasCom(r, 2, QStringLiteral("ACME")).size(), 1u);
    EXPECT_EQ(r.pageLines(2).at(59), QStringLiteral(" ") + QString(76, u'='));
    EXPECT_EQ(contar(r, QStringLiteral("Fim da listagem") + QString(63, u'-')), 1);
    // The count is padded to five places here and to six in the complete report, so the number of
    // spaces in the expected text matters.
    EXPECT_EQ(contar(r, QStringLiteral("Quantidade de documentos:   50")), 1);
    EXPECT_EQ(contar(r, QStringLiteral("Total :      50.00")), 1);
}

// Both printouts read the same rows, grouped by creditor as the subtotals need: ACME adds 10 + 5 =
// 15, BETA has 7, and the total is 22.
TEST(ImpressaoContas, SubtotalsPerCreditorWithAndWithoutTheirRows)
{
    const DataSet d = lista({{"ACME", "1", "GERAL", "LUZ", "10", QDate(2026, 3, 5)},
                             {"ACME", "2", "GERAL", "LUZ", "5", QDate(2026, 3, 6)},
                             {"BETA", "3", "GERAL", "LUZ", "7", QDate(2026, 3, 6)}});
    report::TextReport com, sem;
    payables_telas::imprimirListagemSubtotal(com, d, tela(), true);
    payables_telas::imprimirListagemSubtotal(sem, d, tela(), false);
    EXPECT_EQ(contar(com, QStringLiteral("Subtotal ... ")), 2);
    // The two matches are ACME's two bills: the subtotal line does not repeat the creditor's name.
    // Without the rows, the name moves to the line that carries the sum.
    EXPECT_EQ(contar(com, QStringLiteral("ACME")), 2);
    EXPECT_EQ(contar(sem, QStringLiteral("Subtotal")), 0);
    EXPECT_EQ(contar(sem, QStringLiteral(" ACME...                                                          15.00")), 1);
    EXPECT_EQ(contar(sem, QStringLiteral(" BETA...                                                           7.00")), 1);
    EXPECT_EQ(contar(sem, QStringLiteral("Total :      22.00")), 1);
}

// The first two bills share 5 March and form one day; the third makes a second day. That gives two
// day totals and a grand total of 10 + 5 + 7 = 22.00.
TEST(ImpressaoContas, TheListingByDayTotalsEachDueDate)
{
    report::TextReport r;
    payables_telas::imprimirPorDia(r,
                                   lista({{"ACME", "1", "GERAL", "LUZ", "10", QDate(2026, 3, 5)},
                                          {"BETA", "2", "GERAL", "LUZ", "5", QDate(2026, 3, 5)},
                                          {"GAMA", "3", "OBRAS", "LUZ", "7", QDate(2026, 3, 9)}}),
                                   tela());
    // The weekday is worked out from the due date: 5 March 2026 is a Thursday and 9 March a
    // Monday.
    EXPECT_EQ(contar(r, QStringLiteral("05/03/2026 Quinta-feira")), 1);
    EXPECT_EQ(contar(r, QStringLiteral("09/03/2026 Segunda")), 1);
    EXPECT_EQ(contar(r, QStringLiteral("Total do dia")), 2);
    EXPECT_EQ(contar(r, QStringLiteral("Total Geral    ==>                           22.00")), 1);
}

} // namespace impressao_contas_test
