// Shelf replenishment through what it leaves: the shelf quantities of the branch (the total never
// moves), the items and header closed once; the quantity checks, the product look-up by code or
// barcode, the document found by number and branch, the consult's period and the deposit/shelf
// report's rows and text.

#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "stock/Reposicao.h"
#include "stock/screens/ImpressaoReposicao.h"

#include <gtest/gtest.h>

namespace reposicao_test {

using namespace estoque;

// Exercises the replenishment functions without a window. The helpers build a session and an item;
// the tests create a document, add items, close it, and then read the tables to see what changed.
// Products of branch 00001 live in produtos and those of the other branches in produtosfilial, and
// the session carries the table that matches its branch. Closing is the step that moves the shelf
// quantities, and it works once per document. The last tests cover the quantity limits, the
// consult's period and the printed deposit report.
Sessao sessaoRep(const QString& filial = QStringLiteral("00001"))
{
    Sessao s;
    s.filial = filial;
    s.operador = QStringLiteral("ANA");
    s.estacao = QStringLiteral("10.0.0.5");
    s.tabelaProdutos = tabelaProdutosDaFilial(filial);
    return s;
}

// The values follow the field order: code, description, quantity, remark. The quantity is given as
// text so that fractions such as "-2.01" reach Currency without passing through a floating-point
// number.
ItemReposicao itemRep(const char* codigo, const char* qtd)
{
    return {QString::fromLatin1(codigo), QStringLiteral("PRODUTO ") + QString::fromLatin1(codigo),
            Currency::fromString(QString::fromLatin1(qtd)), QString()};
}

class ReposicaoTest : public ::testing::Test {
public:
    // Also called directly by Encerramentos between its cases, so it must be able to run
    // repeatedly within one test.
    void SetUp() override
    {
        testkit::clearTables({"produtos", "produtosfilial", "contreposicao", "reposicao", "filiais"});
        c.exec(QStringLiteral(
            "insert into filiais (codigofilial, descricao) values ('00001', 'CENTRO'), ('00002', 'BAIRRO')"));
        // ARROZ alone has a barcode, with 13 digits, for the look-up test.
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, codigobarras, quantidade, qtdprateleiras, "
            "qtddeposito) values ('1', '00001', 'ARROZ', '7891234567890', 10, 2, 8), "
            "('2', '00001', 'FEIJAO', '', 6, 3, 3), ('3', '00001', 'SAL', '', 4, 0, 4)"));
        // Same code '1' as in produtos but another branch, to show that closing a document of
        // 00001 doesn't reach it.
        c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade, "
                              "qtdprateleiras) values ('1', '00002', 'ARROZ', 20, 1)"));
    }
    // Reads produtos, that is, branch 00001. The total is listed next to the shelves so that each
    // comparison also proves it didn't move.
    QStringList estoque()
    {
        return testkit::linhas(c, QStringLiteral("select codigo, quantidade, qtdprateleiras from produtos "
                                                 "order by codigo"));
    }
    Connection& c = testkit::db();
};

// Items with the connection each is added through, and the rows estoque() must return after the
// closing.
struct CasoEncerramentoRep {
    const char* nome;
    std::vector<std::pair<ItemReposicao, int>> itens; // item, connection (0 or 1)
    QStringList estoque;
};

TEST_F(ReposicaoTest, Encerramentos)
{
    // First case: 2 + 5 = 7 and 3 - 2 = 1. Second case: product 3 goes in twice, 0 + 1.5 + 2 =
    // 3.50, so the closing has to add up every item of a code. The refusal of a repeated code seen
    // in the window isn't made by incluirItemReposicao.
    const std::vector<CasoEncerramentoRep> casos = {
        {"+5 e -2", {{itemRep("1", "5"), 0}, {itemRep("2", "-2"), 0}}, {"1 10.00 7.00", "2 6.00 1.00", "3 4.00 0.00"}},
        {"um produto por duas conexões",
         {{itemRep("3", "1.5"), 0}, {itemRep("3", "2"), 1}},
         {"1 10.00 2.00", "2 6.00 3.00", "3 4.00 3.50"}},
    };
    // A separate connection to the same database stands for a second station, so what one writes
    // must be visible to the other.
    Connection outra(QStringLiteral("estacao2"));
    outra.setSettings(testkit::databaseSettings());
    for (const CasoEncerramentoRep& k : casos) {
        SCOPED_TRACE(k.nome);
        // The framework runs SetUp once per test, not per case; without this call the second case
        // would start from the shelves the first one moved.
        SetUp();
        const qint64 n = criarReposicao(c, sessaoRep());
        ASSERT_GT(n, 0);
        for (const auto& [item, con] : k.itens)
            ASSERT_TRUE(incluirItemReposicao(con == 0 ? c : outra, sessaoRep(), n, item));
        ASSERT_TRUE(encerrarReposicao(c, sessaoRep(), n));
        EXPECT_EQ(estoque(), k.estoque);
        EXPECT_EQ(
            c.scalar(QStringLiteral("select concat(quantidade, ' ', qtdprateleiras) from produtosfilial")).toString(),
            QStringLiteral("20.00 1.00"));
        // The distinct reduces the items to one 'S', and union all keeps the header's 'S' beside
        // it. An item left open would add an 'N' row and break the comparison.
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select distinct encerrada from reposicao union all "
                                                    "select encerrada from contreposicao")),
                  (QStringList{QStringLiteral("S"), QStringLiteral("S")}));
        // Closed once: a second closing, a new item or a deletion changes nothing.
        EXPECT_FALSE(encerrarReposicao(outra, sessaoRep(), n));
        EXPECT_FALSE(incluirItemReposicao(c, sessaoRep(), n, itemRep("1", "1")));
        // The code does exist in the document, so the refusal is due to the closing and not to a
        // missing item.
        EXPECT_FALSE(excluirItemReposicao(c, sessaoRep(), n, k.itens.front().first.codigo));
        EXPECT_EQ(estoque(), k.estoque);
    }
}

// A failure after the claim leaves the shelves, the items and the header as they were.
TEST_F(ReposicaoTest, FalhaNoMeioNaoMudaNada)
{
    const qint64 n = criarReposicao(c, sessaoRep());
    ASSERT_TRUE(incluirItemReposicao(c, sessaoRep(), n, itemRep("1", "5")));
    // Created after the item is in place. It makes any update of reposicao fail, which interrupts
    // the closing when it reaches the items.
    c.exec(QStringLiteral("create trigger reposicao_falha before update on reposicao for each row "
                          "signal sqlstate '45000' set message_text = 'falha de teste'"));
    // EXPECT and not ASSERT: the test must go on to drop the trigger even if nothing is thrown.
    EXPECT_THROW(encerrarReposicao(c, sessaoRep(), n), DbError);
    // The trigger belongs to the schema, so clearing the tables wouldn't remove it and later
    // closings would fail too.
    c.exec(QStringLiteral("drop trigger reposicao_falha"));
    EXPECT_EQ(estoque().first(), QStringLiteral("1 10.00 2.00"));
    EXPECT_EQ(c.scalar(QStringLiteral("select encerrada from contreposicao")).toString(), QStringLiteral("N"));
    // With the cause gone the same document closes normally, so the failed attempt didn't leave it
    // half claimed.
    EXPECT_TRUE(encerrarReposicao(c, sessaoRep(), n));
}

TEST_F(ReposicaoTest, NumeroEFilial)
{
    // A branch without documents is proposed number 1.
    EXPECT_EQ(proximaReposicao(c, QStringLiteral("00001")), 1);
    const qint64 a = criarReposicao(c, sessaoRep(QStringLiteral("00002")));
    const qint64 b = criarReposicao(c, sessaoRep());
    // Created numbers run across branches: the document of 00001 follows the one just made for
    // 00002.
    EXPECT_EQ(b, a + 1);
    // The branch's own highest + 1 is only proposed; the header found by number and branch.
    EXPECT_EQ(proximaReposicao(c, QStringLiteral("00001")), b + 1);
    // Number a exists, but for 00002; asking for it as 00001 finds nothing, and the inclusion
    // below is refused for the same reason.
    EXPECT_TRUE(lerReposicao(c, a, QStringLiteral("00001")).isEmpty());
    EXPECT_FALSE(lerReposicao(c, b, QStringLiteral("00001")).isEmpty());
    EXPECT_FALSE(incluirItemReposicao(c, sessaoRep(), a, itemRep("1", "1")));
    // Two documents are open at this point, a and b, and the list for 00001 holds b alone.
    EXPECT_EQ(reposicoesAbertas(c, QStringLiteral("00001")).recordCount(), 1);
}

TEST_F(ReposicaoTest, ProdutoEQuantidades)
{
    // 13 characters: a barcode; 12 or fewer: a code.
    ASSERT_TRUE(lerProdutoReposicao(c, QStringLiteral("00001"), QStringLiteral("7891234567890")));
    // The first 12 digits of the same barcode are taken as a product code, and no product has it.
    EXPECT_FALSE(lerProdutoReposicao(c, QStringLiteral("00001"), QStringLiteral("789123456789")));
    // Dereferenced without a check, so it relies on SetUp having inserted product '1'.
    const ProdutoReposicao p = *lerProdutoReposicao(c, QStringLiteral("00001"), QStringLiteral("1"));
    EXPECT_EQ(p.deposito, Currency::fromUnits(8));
    // Both limits are inclusive. With 2 on the shelves, -2 is accepted and -2.01 refused; with 8
    // in the deposit, 8 is accepted and 8.5 refused.
    struct {
        const char* qtd;
        RecusaReposicao r;
    } casos[] = {{"-2", RecusaReposicao::Nenhuma},
                 {"-2.01", RecusaReposicao::RetornoMaior},
                 {"8", RecusaReposicao::Nenhuma},
                 {"8.5", RecusaReposicao::MaiorQueDeposito}};
    for (const auto& k : casos)
        EXPECT_EQ(conferirQuantidade(p, Currency::fromString(QString::fromLatin1(k.qtd))), k.r) << k.qtd;
}

TEST_F(ReposicaoTest, ConsultaDoPeriodo)
{
    // The first two rows sit on the first and last day of the period, so both ends must count. The
    // others each fail one condition: still open, another branch, and one day past the end.
    c.exec(QStringLiteral(
        "insert into reposicao (numero, data, codigo, descricao, quantidade, encerrada, codigofilial) values "
        "(1, '2026-12-10', '1', 'ARROZ', 5, 'S', '00001'), (1, '2026-12-14', '2', 'FEIJAO', -2, 'S', '00001'), "
        "(2, '2026-12-14', '3', 'SAL', 1, 'N', '00001'), (3, '2026-12-14', '1', 'ARROZ', 1, 'S', '00002'), "
        "(1, '2026-12-15', '3', 'SAL', 1, 'S', '00001')"));
    const DataSet d = reposicoesPeriodo(c, QStringLiteral("00001"), QDate(2026, 12, 10), QDate(2026, 12, 14));
    QStringList codigos;
    for (int i = 0; i < d.recordCount(); ++i)
        codigos << d.field(i, QStringLiteral("codigo")).asString();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// The deposit/shelf cases: 10 and 0.5 (shelves below one unit), 4 and 4 (empty deposit), 0 (listed
// nowhere), the negatives of one branch only; by the report's text.
TEST_F(ReposicaoTest, RelatorioDepositoPrateleiras)
{
    testkit::clearTables({"produtos", "produtosfilial"});
    // The deposit is total minus shelves: 10 - 0.5 = 9.50 for product 10 and 4 - 4 = 0 for product
    // 20. CAFE has no stock at all and is kept out of both lists. DOCE gives 2 - 3 = -1, a
    // negative of branch 00001 that must not show up in the report of 00002.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras) values "
                          "('10', '00001', 'AÇÚCAR', 10, 0.5), ('20', '00001', 'BOLO', 4, 4), "
                          "('30', '00001', 'CAFE', 0, 0), ('40', '00001', 'DOCE', 2, 3)"));
    // Both negatives are in the same table, so the branch condition is what keeps FIGO out.
    c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade, qtdprateleiras) "
                          "values ('50', '00002', 'ERVA', -1, 0), ('60', '00003', 'FIGO', -5, 0)"));
    // The heading prints these values as given; the same branch text serves all the cases,
    // whichever branch the rows come from.
    CabecalhoReposicao cab;
    cab.fantasia = QStringLiteral("LOJA");
    cab.filial = QStringLiteral("00002 BAIRRO");
    cab.operador = QStringLiteral("ANA");
    cab.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0));
    cab.data = cab.agora.date();
    struct {
        const char* nome;
        const char* filial;
        TipoDepPrat tipo;
        const char* titulo;
        QStringList linhas;
    } casos[] = {
        {"desabastecidas",
         "00001",
         TipoDepPrat::PrateleirasDesabastecidas,
         "Relatorio de prateleiras desabastecidas",
         {"      10 ACUCAR                                      10.00     0.50      9.50"}},
        {"deposito vazio",
         "00001",
         TipoDepPrat::DepositoVazio,
         "Relatorio de deposito vazio",
         {"      20 BOLO                                        4.00      4.00      0.00"}},
        {"negativos de uma filial",
         "00002",
         TipoDepPrat::QuantidadeNegativa,
         "Relatorio de quantidades negativas na prateleira/deposito",
         {"      50 ERVA                                        -1.00     0.00      -1.00"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const report::TextReport r =
            relatorioDepPrat(linhasDepPrat(c, QString::fromLatin1(k.filial), k.tipo), cab, k.tipo);
        const QStringList p = r.pageLines(1);
        EXPECT_EQ(p.at(0).trimmed(), QStringLiteral("LOJA"));
        EXPECT_EQ(p.at(1), QString::fromLatin1(k.titulo).leftJustified(64, u' ') + QStringLiteral("Data: 14/12/2026"));
        EXPECT_EQ(p.at(2), QStringLiteral("Op.:ANA Filial: 00002 BAIRRO").leftJustified(64, u' ') +
                               QStringLiteral("Hora:   10:30:00"));
        EXPECT_EQ(p.at(4), QStringLiteral("[CODIGO/DESCRICAO                               ][  QTD ][PRATELEIRAS]"
                                          "[DEPOSITO]"));
        // Joins everything below the column titles, so an extra product would break the
        // comparison. Trimming both sides ignores the blank rest of the page, and also the indent
        // of the first row.
        EXPECT_EQ(p.mid(5).join(u'\n').trimmed(), k.linhas.join(u'\n').trimmed());
    }
}

} // namespace reposicao_test
