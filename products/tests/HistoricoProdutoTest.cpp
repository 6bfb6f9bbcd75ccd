// The product history on the database: one product with rows in every table (a receipt from a branch
// transfer, a cancelled sale, an open-day sale, an unclosed count, a transfer where it is the
// destination, an unfinished return, rows of another branch and without batch), read for a table of
// periods and batches with the expected totals and summary.

#include "platform/testkit/TestDatabase.h"
#include "products/HistoricoProduto.h"

#include <gtest/gtest.h>

namespace historico_produto_test {

// Builds expected amounts from decimal text, which avoids the rounding of a floating-point
// literal.
Currency q(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

// Holds one set of rows for both database tests. Many rows exist only to be left out of a total,
// so a changed quantity, date or batch usually alters several expected figures.
class HistoricoProdutoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        Connection& c = testkit::db();
        // Runs before every test of the fixture; rows left from an earlier run would change the
        // totals.
        testkit::clearTables({"entradas", "moventradas", "vendaarquivo", "venda", "acerto", "balanco", "movtransf",
                              "transprd", "produtosperdas", "devolucao", "produtosvencidos", "produtosretidos",
                              "clientes", "produtos"});
        // Receipts count 10 + 4 = 14: the 5 belongs to a movement marked as transfer and the 40 to
        // branch 00002. Closed sales count quantity times package, 2 x 1 + 1 x 6 = 8, without the
        // cancelled 3; the open sale adds 1. The adjustment of 50 has another origem and stays
        // out. Counts give 2 - 1 = 1. Between products, 2 leave and 1 arrives (quantidadedestino,
        // not the 12), a net exit of 1.
        const char* linhas[] = {
            "insert into produtos (codigo, codigofilial, descricao, fabricante) values ('1', '00001', 'ARROZ', 'ACME')",
            "insert into moventradas (numero, codigofilial, transferencia) values (1, '00001', '0'), "
            "(2, '00001', '1'), (3, '00001', '0')",
            "insert into entradas (numero, codigofilial, codigo, data, quantidade, lote, lancada, custo) values "
            "(1, '00001', '1', '2026-01-10', 10, 'L1', 'X', 2), (2, '00001', '1', '2026-02-05', 5, 'L2', 'X', 2), "
            "(3, '00001', '1', '2026-03-01', 4, '', 'X', 2), (3, '00002', '1', '2026-03-01', 40, '', 'X', 2)",
            "insert into vendaarquivo (documento, codigofilial, codigo, data, quantidade, embalagem, lote, cancelado, "
            "quantidadeanterior, preco, total) values (10, '00001', '1', '2026-01-15', 2, 1, 'L1', 'N', 7, 5, 10), "
            "(11, '00001', '1', '2026-01-20', 3, 1, 'L1', 'S', 5, 5, 15), "
            "(12, '00001', '1', '2026-03-05', 1, 6, '', 'N', 5, 30, 30)",
            "insert into venda (documento, codigofilial, codigo, data, quantidade, embalagem, lote, cancelado, "
            "operador) values (20, '00001', '1', '2026-03-10', 1, 1, 'L1', 'N', 'ANA'), "
            "(21, '00002', '1', '2026-03-10', 9, 1, 'L1', 'N', 'BIA')",
            "insert into acerto (codigofilial, codigo, data, qtdanterior, qtdnova, diferenca, origem, observacao) values "
            "('00001', '1', '2026-02-01', 5, 4, -1, 'produtos', 'quebra'), "
            "('00001', '1', '2026-02-01', 0, 50, 50, 'materiaprima', '')",
            "insert into balanco (codigofilial, numero, codigo, data, diferenca, encerrado, dataencerramento) values "
            "('00001', 1, '1', '2026-02-10', 2, 'S', '2026-02-11'), ('00001', 2, '1', '2026-03-02', -1, 'N', null)",
            "insert into movtransf (filialorigem, Filialdestino, codigo, data, quantidade, lancada, usuario) values "
            "('00001', '00002', '1', '2026-02-15', 3, 'X', 'ANA'), ('00002', '00001', '1', '2026-03-03', 2, 'X', 'BIA')",
            "insert into transprd (codigofilial, codigo, codigodestino, data, quantidade, quantidadedestino, usuario, "
            "historico) values ('00001', '1', '9', '2026-02-20', 2, 2, 'ANA', 'troca'), "
            "('00001', '8', '1', '2026-03-04', 12, 1, 'ANA', 'fardo')",
            "insert into produtosperdas (codigofilial, codigo, data, quantidade, lote, tipo, destino, custo) values "
            "('00001', '1', '2026-02-25', 1, 'L1', 'P', 'LIXO', 2), ('00001', '1', '2026-03-06', 2, null, 'D', "
            "'CRECHE', 2)",
            "insert into devolucao (codigofilial, codigo, data, quantidade, preco, encerrado, finalizada) values "
            "('00001', '1', '2026-01-25', 1, 10, 'S', 'S'), ('00001', '1', '2026-01-26', 5, 10, 'S', 'N')",
            "insert into produtosvencidos (codigofilial, codigo, data, quantidade, encerrado) values "
            "('00001', '1', '2026-02-28', 1, 'S')",
            "insert into clientes (codigo, nome) values (1, 'MARIA')",
            "insert into produtosretidos (codigofilial, codigo, data, quantidade, codigocli) values "
            "('00001', '1', '2026-03-07', 1, 1)",
        };
        // The statements run one by one in array order.
        for (const char* l : linhas)
            c.exec(QString::fromUtf8(l));
    }
};

// Runs the same search and summary for each case and compares all fourteen figures, the row counts
// and the presence of a supplier return. A new case needs only a new entry in the table.
TEST_F(HistoricoProdutoTest, PeriodosELotes)
{
    // The positions in e and s must match the arrays built from Resumo in the loop below; a swap
    // would compare unrelated figures.
    struct Caso {
        const char* nome;
        QDate inicio, fim;
        const char* lote;
        // saldo, entradas, dev. cliente, acerto, balanço, transf. entradas, soma
        const char* e[7];
        // vendas, dev. fornecedor, perdas, transf. saídas, transf. produtos, retida, soma
        const char* s[7];
        // Rows are checked apart from quantities because a row can be listed without being
        // counted, as the transfer receipt is, or counted without being listed, as the open-day
        // sale is.
        int linhasEntradas, linhasVendas, linhasPerdas;
        // True when the search yields no supplier return quantity at all; the summary still shows
        // 0 for it.
        bool devFornecedorVazio;
    };
    // The sums can be checked by hand: in "tudo" 7 + 14 + 1 - 1 + 1 + 2 = 24 and 9 + 1 + 3 + 3 + 1
    // + 3 = 20. The batch narrows only receipts, sales and losses; the other figures stay equal
    // between "tudo" and "lote L1". The initial balance is 7 even for March, so it does not follow
    // the period. 4 - 1 is the four receipt rows less the one of the other branch. "lote hostil"
    // holds a quote and SQL words and must match no batch, so the text has to reach the query as a
    // plain value.
    const Caso casos[] = {
        {"tudo",
         QDate(1800, 1, 1),
         QDate(2026, 3, 31),
         "",
         {"7", "14", "1", "-1", "1", "2", "24"},
         {"9", "1", "3", "3", "1", "3", "20"},
         4 - 1,
         2,
         2,
         false},
        {"lote L1",
         QDate(1800, 1, 1),
         QDate(2026, 3, 31),
         "L1",
         {"7", "10", "1", "-1", "1", "2", "20"},
         {"3", "1", "1", "3", "1", "3", "12"},
         1,
         1,
         1,
         false},
        {"março",
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         "",
         {"7", "4", "0", "0", "-1", "2", "12"},
         {"7", "0", "2", "0", "-1", "3", "11"},
         1,
         1,
         1,
         true},
        {"lote hostil",
         QDate(1800, 1, 1),
         QDate(2026, 3, 31),
         "%' or 1=1 --",
         {"7", "0", "1", "-1", "1", "2", "10"},
         {"0", "1", "0", "3", "1", "3", "8"},
         0,
         0,
         0,
         false},
    };
    for (const Caso& k : casos) {
        // Adds the case name to each failure message, since all cases share the same lines.
        SCOPED_TRACE(k.nome);
        // Filled by position: product, branch, start, end, batch.
        historico::Filtro f{QStringLiteral("1"), QStringLiteral("00001"), k.inicio, k.fim, QString::fromUtf8(k.lote)};
        const historico::Historico h = historico::pesquisar(testkit::db(), f);
        // The retained quantity of the summary is this 3 passed in; the produtosretidos row holds
        // 1 and does not change it.
        const historico::Resumo r = historico::resumir(h, q("3"));
        // Same order as Caso::e, with the sum last.
        const Currency e[] = {r.saldoInicial, r.entradas,       r.devCliente,  r.acerto,
                              r.balanco,      r.transfEntradas, r.somaEntradas};
        // Same order as Caso::s, with the sum last.
        const Currency s[] = {r.vendas,         r.devFornecedor, r.perdas,    r.transfSaidas,
                              r.transfProdutos, r.retida,        r.somaSaidas};
        // EXPECT lets the loop go on after a mismatch, so one run shows every wrong figure with
        // its index.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(e[i], q(k.e[i])) << "entrada " << i;
            EXPECT_EQ(s[i], q(k.s[i])) << "saida " << i;
        }
        EXPECT_EQ(h.entradas.recordCount(), k.linhasEntradas);
        EXPECT_EQ(h.vendas.recordCount(), k.linhasVendas);
        EXPECT_EQ(h.perdas.recordCount(), k.linhasPerdas);
        // Only March is without a value: the single produtosvencidos row is dated 28 February.
        EXPECT_EQ(!h.qtdDevFornecedor.has_value(), k.devFornecedorVazio);
    }
}

// Looks at the lists and separate totals behind the summary, for the whole period.
TEST_F(HistoricoProdutoTest, LinhasDasAbas)
{
    historico::Filtro f{QStringLiteral("1"), QStringLiteral("00001"), QDate(1800, 1, 1), QDate(2026, 3, 31), {}};
    const historico::Historico h = historico::pesquisar(testkit::db(), f);
    // The receipt of the transfer is listed, not counted.
    EXPECT_EQ(h.entradas.recordCount(), 3);
    // 10 + 4, without the 5 that came by transfer.
    EXPECT_EQ(h.qtdEntradas, q("14"));
    // The cancelled sale is neither listed nor counted; the open day's sale is counted apart.
    EXPECT_EQ(h.qtdVendasFechadas, q("8"));
    // Kept apart from the 8 of closed sales; the summary's 9 is the two added together.
    EXPECT_EQ(h.qtdNaoEncerradas, q("1"));
    EXPECT_EQ(h.operadorNaoEncerradas, QStringLiteral("ANA"));
    // Only the closed count is listed; both count in the total.
    EXPECT_EQ(h.balancos.recordCount(), 1);
    // The row with origem 'materiaprima' is left out, and the observation below confirms which one
    // remained.
    EXPECT_EQ(h.acertos.recordCount(), 1);
    EXPECT_EQ(h.acertos.field(0, QStringLiteral("observacao")).asString(), QStringLiteral("quebra"));
    EXPECT_EQ(h.transfSaidas.recordCount(), 1);
    EXPECT_EQ(h.transfEntradas.recordCount(), 1);
    // The product appears once as source and once as destination, and both rows are listed.
    EXPECT_EQ(h.transfProdutos.recordCount(), 2);
    // Only the finished return.
    EXPECT_EQ(h.devCliente.recordCount(), 1);
    // An amount of money, 1 x 10; the unfinished return would have added 5 x 10.
    EXPECT_EQ(h.totalDevCliente, q("10"));
    EXPECT_EQ(h.devFornecedor.recordCount(), 1);
    // An ASSERT, because the next checks read row 0. That row joins data from other tables: the
    // customer's name through codigocli and the manufacturer from the product.
    ASSERT_EQ(h.retidos.recordCount(), 1);
    EXPECT_EQ(h.retidos.field(0, QStringLiteral("nome")).asString(), QStringLiteral("MARIA"));
    EXPECT_EQ(h.retidos.field(0, QStringLiteral("fabricante")).asString(), QStringLiteral("ACME"));
    // Another branch shows its own open-day sale.
    f.filial = QStringLiteral("00002");
    // A new search with only the branch changed; the 9 is sale 21, which the first branch must not
    // see.
    EXPECT_EQ(historico::pesquisar(testkit::db(), f).qtdNaoEncerradas, q("9"));
}

// Needs no database, hence a plain TEST. The text has a comma for thousands, a point for decimals
// and two places, and a default Currency prints as zero.
TEST(HistoricoResumoTexto, MilharesEDuasCasas)
{
    EXPECT_EQ(historico::textoResumo(Currency::fromString(u"1234.5")), QStringLiteral("1,234.50"));
    EXPECT_EQ(historico::textoResumo(Currency::fromString(u"-3")), QStringLiteral("-3.00"));
    EXPECT_EQ(historico::textoResumo(Currency()), QStringLiteral("0.00"));
}

} // namespace historico_produto_test
