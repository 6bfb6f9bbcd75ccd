// The management assistant's load, step by step: the samples the procedure writes and the view gives
// (today's only, per branch), the latest sample's audit bars and time, the birthday, minimum-stock
// (the branch's own product table), payables, month's sales and seller lines, and each step's text.

#include "analysis/AssistenteGerencial.h"
#include "analysis/tests/ReceberTestBase.h"

namespace {

// Expected amounts are written as decimal text, so no floating-point literal enters the
// comparisons; Latin-1 is enough because the callers pass digits only.
Currency Mg(const char* s)
{
    return Currency::fromString(QString::fromLatin1(s));
}

class AssistenteGerencialTest : public receberteste::ReceberTest {
public:
    void SetUp() override
    {
        // The base fixture is set up first, so the clearing also removes whatever it may have put
        // in these tables. The tests below expect exact counts and sums, and a single leftover row
        // would change them.
        receberteste::ReceberTest::SetUp();
        testkit::clearTables(
            {"assistentegerencial", "produtos", "produtosfilial", "contaspagar", "vendaarquivo", "venda", "caixa"});
    }
};

TEST_F(AssistenteGerencialTest, TheProcedureSamplesEveryBranchAndTheViewGivesTodaysInOrder)
{
    // The two branches owe different amounts, 300 and 40, so a sample that summed over both
    // branches would show 340 and fail either check below.
    Connection& c = testkit::db();
    parcela({.filial = "00001", .valoratual = 300});
    parcela({.filial = "00002", .valoratual = 40});
    // The day's sales are the totals less the apportioned discount, without cancelled rows: (100 -
    // 10) + 50 = 140. The cancelled 999 is large enough to stand out if it were ever counted, and
    // it must not count as a document either: 140 over two documents gives the average ticket of
    // 70.
    c.exec(QStringLiteral("insert into venda (codigofilial, documento, data, quantidade, precooriginal, total, ratdesc,"
                          " cancelado, vendedor) values ('00001', 1, current_date, 1, 100, 100, 10, 'N', '001'),"
                          " ('00001', 2, current_date, 2, 25, 50, 0, 'N', '001'),"
                          " ('00001', 3, current_date, 1, 999, 999, 0, 'S', '001')"));
    // Only the till line marked as a receipt counts as received, hence 70; the 5 with an empty
    // dpfinanceiro stays out.
    c.exec(QStringLiteral("insert into caixa (CodigoFilial, data, valor, dpfinanceiro) values"
                          " ('00001', current_date, 70, 'Recebimento'), ('00001', current_date, 5, '')"));
    // One audit row for each counter checked below. The customer and product rows are told apart
    // by table, while the reversal is a row of the till table whose action says "Estorno".
    c.exec(QStringLiteral("insert into auditoria (codigofilial, data, hora, tabela, acao) values"
                          " ('00001', current_date, '08:00', 'Clientes', 'Alteração'),"
                          " ('00001', current_date, '08:00', 'produtos', 'Preço'),"
                          " ('00001', current_date, '08:00', 'caixa', 'Estorno do recebimento')"));
    // The procedure samples the tables as they stand at the call, so the receivables, sales, till
    // and audit rows have to be in place before it. The samples written by hand come afterwards
    // with only the sales column given.
    c.exec(QStringLiteral("call AmostrarAssistenteGerencial()"));
    // A sample of yesterday stays out of the view; two of today come in the order of their time.
    c.exec(QStringLiteral("insert into assistentegerencial (codigofilial, data, hora, vendadiaria) values"
                          " ('00001', current_date - interval 1 day, '23:00', 1),"
                          " ('00001', current_date, '00:00:01', 2)"));
    // Two samples are left for this branch: the handwritten one of 00:00:01 and the procedure's
    // own. The size is asserted, not just expected, because the lines below index into the result.
    const auto v = gerencial::amostrasDoDia(c, QStringLiteral("00001"));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].rotulo(), QStringLiteral("00:00:01"));
    // The procedure's sample carries the time of the call, so it follows the one of 00:00:01 and
    // sits at index 1.
    const auto& a = v[1];
    EXPECT_EQ(a.totalreceber, Mg("300"));
    EXPECT_EQ(a.totalrecebido, Mg("70"));
    EXPECT_EQ(a.vendadiaria, Mg("140"));
    EXPECT_EQ(a.ticketmedio, Mg("70")); // two documents
    EXPECT_EQ(a.auditoriacliente, 1);
    EXPECT_EQ(a.auditoriaprodutos, 1);
    EXPECT_EQ(a.auditoriaestorno, 1);
    EXPECT_EQ(gerencial::amostrasDoDia(c, QStringLiteral("00002")).front().totalreceber, Mg("40"));

    // The result may be empty, as the next test shows, so it is asserted before ultima->rotulo()
    // reads through it.
    const auto ultima = gerencial::ultimaAmostra(c, QStringLiteral("00001"));
    ASSERT_TRUE(ultima);
    EXPECT_EQ(gerencial::linhaAtualizacao(ultima), QStringLiteral("Informações atualizadas em ") +
                                                       hoje.toString(QStringLiteral("dd/MM/yyyy")) +
                                                       QStringLiteral(" às ") + ultima->rotulo());
    // The bars come in a fixed order and are checked by position. The last one repeats the
    // reversal counter of the latest sample, here the single "Estorno do recebimento" row.
    const auto barras = gerencial::barrasAuditoria(ultima);
    ASSERT_EQ(barras.size(), 5u);
    EXPECT_EQ(barras[3].area, QStringLiteral("Contas a pagar"));
    EXPECT_EQ(barras[4].area, QStringLiteral("Estorno de contas"));
    EXPECT_EQ(barras[4].ocorrencias, 1);
}

TEST_F(AssistenteGerencialTest, ABranchWithoutAnythingReadsZeros)
{
    // The sampling procedure is not called here, so the branch has no sample at all. The empty
    // result is then handed on as it is: the bars must come back empty and the update line must
    // keep its fixed words with the date and time left blank, which is why two spaces stand before
    // "às".
    Connection& c = testkit::db();
    const QString f = QStringLiteral("00002");
    EXPECT_TRUE(gerencial::amostrasDoDia(c, f).empty());
    const auto ultima = gerencial::ultimaAmostra(c, f);
    EXPECT_FALSE(ultima);
    EXPECT_TRUE(gerencial::barrasAuditoria(ultima).empty());
    EXPECT_EQ(gerencial::linhaAtualizacao(ultima), QStringLiteral("Informações atualizadas em  às "));
    EXPECT_EQ(gerencial::linhaAniversariantes(c, f), QStringLiteral("0 clientes desta filial fazem aniversário hoje."));
    EXPECT_EQ(gerencial::linhaEstoqueMinimo(c, f), QStringLiteral("0 ítens abaixo do estoque mínimo."));
    // The last argument picks the due day: false for today, true for tomorrow. With nothing due
    // the count is 0 and the amount equals a default Currency.
    const auto hojeC = gerencial::contasAPagar(c, f, false);
    EXPECT_EQ(hojeC.linha, QStringLiteral("0 título(s) à pagar vencendo hoje ...: "));
    EXPECT_EQ(hojeC.valor, Currency());
    EXPECT_TRUE(gerencial::vendasPorVendedor(c, f).empty());
}

TEST_F(AssistenteGerencialTest, TheLinesOfTheGeneralPage)
{
    Connection& c = testkit::db();
    // Both customers are moved to branch 00002 and share today's day and month, so only the year
    // can tell them apart. In 2026, for example, the second goes back 2026 - 1899 = 127 years and
    // lands in 1899. The expected count is therefore 1, not 2.
    c.exec(QStringLiteral("update clientes set nascimento = current_date - interval 30 year, codigofilial = '00002'"
                          " where Codigo = 1"));
    // A birth date never typed is kept as the empty date of 1899: no birthday.
    c.exec(QStringLiteral("update clientes set nascimento = current_date - interval (year(current_date) - 1899) year,"
                          " codigofilial = '00002' where Codigo = 2"));
    // The minimum stock of a branch other than the head office is read in its own product table.
    c.exec(
        QStringLiteral("insert into produtosfilial (codigofilial, codigo, descricao, quantidade, estminimo, situacao)"
                       " values ('00002', '1', 'A', 1, 5, 'Normal'), ('00002', '2', 'B', 1, 5, 'Inativo'),"
                       " ('00002', '3', 'C', 9, 5, 'Normal')"));
    // This row would also be below its minimum (0 against 5) and would raise the count to 2 if the
    // general product table were read. In the branch's table only product 1 counts: product 2 is
    // inactive and product 3 has 9 against a minimum of 5.
    c.exec(QStringLiteral("insert into produtos (codigofilial, codigo, descricao, quantidade, estminimo, situacao)"
                          " values ('00002', '9', 'X', 0, 5, 'Normal')"));
    // Each due day has one open title and one that must be left out: today 10 is open and 5 is
    // paid, tomorrow 7 is open and 8 is cancelled.
    c.exec(QStringLiteral("insert into contaspagar (CodigoFilial, valor, vencimento, quitado, cancelado) values"
                          " ('00002', 10, current_date, 'N', 'N'), ('00002', 5, current_date, 'S', 'N'),"
                          " ('00002', 7, current_date + interval 1 day, 'N', 'N'),"
                          " ('00002', 8, current_date + interval 1 day, 'N', 'S')"));
    // The month's sales take off the discount and add the charges: 100 - 10 + 2 = 92. The
    // cancelled 50 stays out, and so does the 70 of a year ago, which falls in the same month and
    // shows that the year is compared too.
    c.exec(QStringLiteral("insert into vendaarquivo (codigofilial, data, total, ratdesc, rateioencargos, cancelado)"
                          " values ('00002', current_date, 100, 10, 2, 'N'), ('00002', current_date, 50, 0, 0, 'S'),"
                          " ('00002', current_date - interval 1 year, 70, 0, 0, 'N')"));
    // The quantity of -2 must not turn the seller's amount negative: the expected value is 60,
    // although -2 times 30 would give -60.
    c.exec(QStringLiteral("insert into venda (codigofilial, documento, data, quantidade, precooriginal, total, ratdesc,"
                          " cancelado, vendedor) values ('00002', 1, current_date, -2, 30, 60, 0, 'N', '002'),"
                          " ('00001', 2, current_date, 1, 5, 5, 0, 'S', '002'),"
                          " ('00002', 3, current_date, 1, 5, 5, 0, 'N', '001')"));
    const QString f = QStringLiteral("00002");
    EXPECT_EQ(gerencial::linhaAniversariantes(c, f), QStringLiteral("1 clientes desta filial fazem aniversário hoje."));
    EXPECT_EQ(gerencial::linhaEstoqueMinimo(c, f), QStringLiteral("1 ítens abaixo do estoque mínimo."));
    const auto hojeC = gerencial::contasAPagar(c, f, false);
    EXPECT_EQ(hojeC.linha, QStringLiteral("1 título(s) à pagar vencendo hoje ...: "));
    EXPECT_EQ(hojeC.valor, Mg("10"));
    const auto amanha = gerencial::contasAPagar(c, f, true);
    EXPECT_EQ(amanha.linha, QStringLiteral("1 título(s) para amanhã .....:"));
    EXPECT_EQ(amanha.valor, Mg("7"));
    // The month named in the label is that of the date passed in.
    const auto mes = gerencial::vendasDoMes(c, f, QDate(2026, 3, 10));
    EXPECT_EQ(mes.linha, QStringLiteral("Vendas do mês de Março .....:"));
    EXPECT_EQ(mes.valor, Mg("92"));
    // DORA (002) of this branch: her cancelled row in the other branch counts among the coupons; the
    // seller 001 is not registered in this branch and does not appear.
    const auto vend = gerencial::vendasPorVendedor(c, f);
    ASSERT_EQ(vend.size(), 1u);
    // The cancelled 5 adds a coupon but no amount, so the average is 60 / 2 = 30.
    EXPECT_EQ(vend[0].nome, QStringLiteral("DORA"));
    EXPECT_EQ(vend[0].vendas, Mg("60"));
    EXPECT_EQ(vend[0].cupons, 2);
    EXPECT_EQ(vend[0].mediacupons, Mg("30"));
}

TEST_F(AssistenteGerencialTest, EachStepHasItsOwnErrorText)
{
    struct Caso {
        int passo;
        const char* texto;
    };
    // The texts are compared character by character, including the two spaces before the colon in
    // step 1 and the "\n\r" order at the end. Step 12 stands for a number past the last step,
    // which gives an empty text.
    const Caso casos[] = {{1, "Erro na view v_assistentegerencial  : \n\r"},
                          {2, "Erro ao gerar inadimplencia diária : \n\r"},
                          {6, "Erro ao visualizar data dos dados : \n\r"},
                          {9, "Erro ao visualizar contas a pagar : \n\r"},
                          {11, "Erro ao visualizar venda do dia por vendedor : \n\r"},
                          {12, ""}};
    for (const Caso& k : casos)
        EXPECT_EQ(gerencial::textoErroPasso(k.passo), QString::fromUtf8(k.texto)) << k.passo;
    // The table above spells out only some steps; this loop holds all of 1 to 11 to the common
    // ending, so a step left without a text fails here.
    for (int p = 1; p <= 11; ++p)
        EXPECT_TRUE(gerencial::textoErroPasso(p).endsWith(QStringLiteral(" : \n\r"))) << p;
}

} // namespace
