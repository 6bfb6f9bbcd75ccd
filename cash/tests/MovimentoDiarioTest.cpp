/*
 * Checks the daily cash movement, from collecting its rows to printing it on 136-column pages.
 * Most tests fill a T_frmMovimentoDiarioCaixa by hand and print it, either row by row or, after
 * SomarPorDocumento, with one row per document. The last test takes the full path instead: it
 * opens a register, writes ledger rows, computes the summary and lets montarMovimento build the
 * rows.
 */
#include "cash/AberturaCaixa.h"
#include "cash/MovimentoCaixa.h"
#include "cash/MovimentoDiario.h"
#include "cash/screens/ImpressaoMovimento.h"
#include "core/Sessao.h"
#include "CashFixture.h"

using namespace cashtest;

namespace movimentotest {

// Makes one movement row. The amounts are text, so decimals reach moeda exactly as written. The
// strings are copied, so the caller may pass a temporary buffer.
Matriz linha(const char* doc, const char* origem, const char* entrada, const char* saida = "0")
{
    Matriz m;
    m.Documento = QString::fromLatin1(doc);
    m.Historico = QStringLiteral("hist ") + m.Documento;
    m.Origem = QString::fromLatin1(origem);
    m.Entrada = moeda(entrada);
    m.Saida = moeda(saida);
    return m;
}

// Looks on the last page, where the grand total is printed, and returns what follows the label
// from column 34. Without such a line it returns an empty string, so a comparison with an amount
// fails.
QString totalGeral(const report::TextReport& rel)
{
    for (const QString& l : rel.pageLines(rel.page()))
        if (l.contains(QStringLiteral("TOTAL GERAL")))
            return l.mid(34).trimmed();
    return {};
}

QStringList todas(const report::TextReport& rel)
{
    QStringList out;
    for (int p = 1; p <= rel.page(); ++p)
        out += rel.pageLines(p);
    return out;
}

} // namespace movimentotest

using namespace movimentotest;

class MovimentoDiarioTest : public CashTest {};

TEST_F(MovimentoDiarioTest, NoRowsPrintsHeadingsAndAZeroGrandTotal)
{
    T_frmMovimentoDiarioCaixa mov;
    mov.titulorelatorio = QStringLiteral("Data : 02/03/2026");
    report::TextReport rel(136);
    cash::imprimirMovimento(rel, mov);
    const QStringList l = rel.pageLines(1);
    EXPECT_EQ(l[1].left(37), QStringLiteral("Movimento diario de caixa - Analitico"));
    EXPECT_TRUE(l[1].endsWith(QStringLiteral("Data : 02/03/2026")));
    EXPECT_EQ(totalGeral(rel), QStringLiteral("0.00"));
    // Group totals contain " ... ", so its absence shows that no group was opened for an empty
    // movement.
    EXPECT_FALSE(todas(rel).join('\n').contains(QStringLiteral(" ... ")));
}

TEST_F(MovimentoDiarioTest, GroupTotalsAndGrandTotal)
{
    T_frmMovimentoDiarioCaixa mov;
    mov.adicionar(linha("*", "SALDO INICIAL", "100"));
    mov.adicionar(linha("5", "VENDA DE CREDIARIO", "80"));
    mov.adicionar(linha("*", "DIFERENCA", "10"));
    // An exit with a negative sign: the group total adds it as it stands, 10 + -4 = 6.00.
    mov.adicionar(linha("*", "DIFERENCA", "0", "-4"));
    report::TextReport rel(136);
    cash::imprimirMovimento(rel, mov);
    const QString texto = todas(rel).join('\n');
    QString totalDiferenca;
    for (const QString& l : todas(rel))
        if (l.contains(QStringLiteral("TOTAL DIFERENCA ...")))
            totalDiferenca = l;
    EXPECT_EQ(totalDiferenca,
              QString(20, ' ') + QStringLiteral("TOTAL DIFERENCA ...     ") + QStringLiteral("          6.00"));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL VENDA DE CR")));
    // Adds the entries 100 + 10. The credit sale of 80 has its own group total but brings in no
    // cash, and the exit of -4 isn't part of this figure.
    EXPECT_EQ(totalGeral(rel), QStringLiteral("110.00"));
}

TEST_F(MovimentoDiarioTest, SyntheticAddsRowsOfOneDocument)
{
    T_frmMovimentoDiarioCaixa mov;
    mov.adicionar(linha("*", "SALDO INICIAL", "100"));
    mov.adicionar(linha("123", "DINHEIRO", "10"));
    mov.adicionar(linha("123", "DINHEIRO", "20"));
    mov.adicionar(linha("123", "DINHEIRO", "30"));
    mov.adicionar(linha("123", "CHEQUE", "40"));
    mov.adicionar(linha("", "DESPESA GERAL", "0", "15"));
    // Must run before the synthetic printout, as it fills RegistrosSum from the rows added so far.
    mov.SomarPorDocumento();
    ASSERT_EQ(mov.RegistrosSum.size(), 3u);
    // The four rows of document 123 become one: entries 10 + 20 + 30 + 40 = 100, with the origin
    // of the last row added.
    EXPECT_EQ(mov.RegistrosSum[1].Origem, QStringLiteral("CHEQUE"));
    EXPECT_EQ(mov.RegistrosSum[1].Entrada, moeda("100"));
    EXPECT_EQ(mov.RegistrosSum[2].Saida, moeda("15"));
    report::TextReport rel(136);
    cash::imprimirMovimentoSintetico(rel, mov);
    const QString texto = todas(rel).join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL D0 CAIXA:")));
    // Entries of 100 + 100; the expense of 15 isn't subtracted.
    EXPECT_EQ(totalGeral(rel), QStringLiteral("200.00"));
}

TEST_F(MovimentoDiarioTest, FiftyThirdRowGoesToTheNextPage)
{
    T_frmMovimentoDiarioCaixa mov;
    // The text from QByteArray::number lives until the end of the full statement, long enough for
    // linha to copy it.
    for (int i = 1; i <= 53; ++i)
        mov.adicionar(linha(QByteArray::number(i).constData(), "DINHEIRO", "1"));
    report::TextReport rel(136);
    cash::imprimirMovimento(rel, mov);
    ASSERT_GE(rel.page(), 2);
    EXPECT_TRUE(rel.pageLines(1)[61].contains(QStringLiteral("Continua ...")));
    EXPECT_TRUE(rel.pageLines(2)[4].startsWith(QStringLiteral(" 53")));
}

TEST_F(MovimentoDiarioTest, LedgerRowsInGroupOrder)
{
    // Comes first because opening the register also writes the "Diferenca" row that the update
    // below changes; no row of that kind is inserted here.
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("100"));
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "50", .historico = "Venda"});
    inserir({.tipopagamento = "CA", .dpfinanceiro = "Venda", .valor = "30"});
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Recebimento", .valor = "20"});
    testkit::db().exec("update caixa set valor=-5, ocorrencia='troco' where dpfinanceiro='Diferenca'");
    testkit::db().exec("insert into movdespesas (id, codigofilial, data, valor, operador, sangria, historico) values "
                       "('10.0.0.1','00001',current_date,12,'ANA','S','Sangria')");
    cash::EscopoCaixa e = cash::EscopoCaixa::daSessao(sessaoAtual(), QStringLiteral("O"));
    // Computed once the ledger rows and the expense exist, since montarMovimento receives this
    // summary along with the scope.
    cash::ResumoCaixa r = cash::calcularResumo(testkit::db(), e);
    T_frmMovimentoDiarioCaixa mov;
    cash::montarMovimento(testkit::db(), e, r, mov);
    QStringList grupos;
    for (const Matriz& m : mov.Registros)
        grupos << m.Origem;
    // The order is that of the groups, not of insertion: the difference dates from the opening of
    // the register but comes last, after the expense.
    EXPECT_EQ(grupos, (QStringList{"SALDO INICIAL", "DINHEIRO", "CARTAO", "RECEBIMENTO DE CREDIARIO", "DESPESA GERAL",
                                   "DIFERENCA"}));
    // The negative difference is stored as an exit with its sign, and its occurrence text serves
    // as the history.
    EXPECT_EQ(mov.Registros.back().Saida, moeda("-5"));
    EXPECT_EQ(mov.Registros.back().Historico, QStringLiteral("troco"));
}
