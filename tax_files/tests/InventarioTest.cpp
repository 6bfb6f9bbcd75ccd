// The inventory book's rules on the database: creation from stock, import, the "&Novo" additions, the
// year-turn inventory, item changes, closing and deletion, and hostile text in the searches.

#include "core/Sessao.h"
#include "platform/db/DbError.h"
#include "platform/testkit/TestDatabase.h"
#include "tax_files/Inventario.h"

#include <gtest/gtest.h>

namespace inventario_test {

// Runs the functions of the inventario namespace against a real test database and reads the
// results back, partly through their own queries and partly with direct SQL. Before each test
// SetUp empties the tables and loads the same four products plus one row of a second branch, and
// the figures expected in the tests follow from those rows. A Chave of branch, year and month
// number names one inventory, and its header in continventario and its items in produtosinventario
// are checked together. Within a test the steps build on each other, so their order matters.
class InventarioTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The trigger is part of the schema, not a row. A run that stopped before dropping it
        // would leave it behind, and inserts into produtosinventario would go on failing in later
        // tests.
        c.exec(QStringLiteral("drop trigger if exists teste_falha_inventario"));
        testkit::clearTables({"produtos", "produtosfilial", "continventario", "produtosinventario", "auditoria"});
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.matriz = true;
        s.tabelaProdutos = QStringLiteral("produtos");
        // Each row covers a case: 1 has stock plus retained and expired quantities and a
        // five-decimal cost, 2 has zero stock, 3 has negative stock, and 4 is a service that
        // product inventories must leave out.
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, grupo, subgrupo, tipo, quantidade, qtdretida, "
            "qtdvencidos, customedio, ncm) values "
            "('1', '00001', 'ARROZ', 'ALIM', 'GRAOS', '0 - Produto', 10, 2, 1, 1.23456, '10063021'), "
            "('2', '00001', 'ARROZ INTEGRAL', 'ALIM', 'GRAOS', '0 - Produto', 0, 0, 0, 5, ''), "
            "('3', '00001', 'FEIJAO', 'ALIM', 'GRAOS', '0 - Produto', -1, 0, 0, 4, ''), "
            "('4', '00001', 'CORTE CABELO', 'SERV', '', '1 - Servico', 5, 0, 0, 9, '')"));
        // Branch 00002 holds the same code 1 with its own quantity 7 and cost 2, so a lookup that
        // took the wrong branch would show 12 instead of 7.
        c.exec(QStringLiteral(
            "insert into produtosfilial (codigo, codigofilial, descricao, tipo, quantidade, customedio) values "
            "('1', '00002', 'ARROZ', '0 - Produto', 7, 2)"));
    }
    // Fetches one item by its full key, past the code being tested. An absent item gives a set
    // without rows, so callers that read row 0 rely on the item being there.
    DataSet item(const inventario::Chave& k, const QString& codigo)
    {
        return c.select(QStringLiteral("select * from produtosinventario where codigofilial = :f and anoinventario = "
                                       ":a and inventarionumero = :n and codigo = :c"),
                        {{QStringLiteral("f"), k.filial},
                         {QStringLiteral("a"), k.ano},
                         {QStringLiteral("n"), k.numero},
                         {QStringLiteral("c"), codigo}});
    }
    qint64 contagem(const QString& sql) { return c.scalar(sql).toLongLong(); }
    // A new fixture object is built for each test, so changes to the session don't carry over.
    // Rows written through c do, which is why SetUp clears the tables.
    Sessao s;
    Connection& c = testkit::db();
};

TEST_F(InventarioTest, NumeroDoMes)
{
    // 0 is the answer for text that is no month number. A leading zero is accepted, and 12 and 13
    // test both sides of the upper limit.
    const std::pair<const char*, int> casos[] = {{"01", 1}, {"12", 12}, {"13", 0}, {"0", 0}, {"", 0}, {"x", 0}};
    for (const auto& [t, n] : casos)
        EXPECT_EQ(inventario::numeroValido(QString::fromLatin1(t)), n) << t;
}

TEST_F(InventarioTest, CriarDoEstoqueGravaItensEUmCabecalho)
{
    const inventario::Chave k{QStringLiteral("00001"), 2026, 1};
    // The result is the inc of the new header, or 0 when the number is already in use. The
    // assertion stops the test here because the later checks need the items.
    const qint64 inc = inventario::criarDoEstoque(c, s, 2026, 1);
    ASSERT_GT(inc, 0);
    EXPECT_EQ(inventario::ultimoInventario(c), inc);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from continventario")), 1);
    // Products only, of the branch: the service stays out.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from produtosinventario")), 3);
    const DataSet a = item(k, QStringLiteral("1"));
    // Retained quantity counted once, expired quantity not added, average cost at full precision.
    EXPECT_EQ(a.field(0, QStringLiteral("quantidade")).asCurrency(), Currency::fromString(u"12"));
    // 1.23456 shows as 1.2346 at four decimals. The "&Novo" path stores 1.23 for the same product.
    EXPECT_EQ(a.field(0, QStringLiteral("customedio")).asCurrency(), Currency::fromString(u"1.2346"));
    EXPECT_EQ(a.field(0, QStringLiteral("custototal")).asCurrency(), Currency::fromString(u"14.81"));
    EXPECT_EQ(a.field(0, QStringLiteral("inventarioencerrado")).asString(), QStringLiteral("N"));
    EXPECT_EQ(a.field(0, QStringLiteral("ncm")).asString(), QStringLiteral("10063021"));
    // 12 x 1.23456 = 14.81472, truncated to the cent.
    EXPECT_EQ(inventario::somar(c, k), Currency::fromString(u"14.81"));
    // Only item 1, with 12, counts as having a balance: item 2 has 0 and item 3 has -1. The sum
    // above likewise shows no deduction for -1 x 4.
    const inventario::Contadores n = inventario::contar(c, k);
    EXPECT_EQ(n.itens, 3);
    EXPECT_EQ(n.comSaldo, 1);
    // The same number again: nothing written.
    EXPECT_EQ(inventario::criarDoEstoque(c, s, 2026, 1), 0);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from produtosinventario")), 3);
    // A header without items counts as used too: no second header.
    c.exec(QStringLiteral("insert into continventario (codigofilial, ano, numero) values ('00001', 2026, 2)"));
    EXPECT_EQ(inventario::criarDoEstoque(c, s, 2026, 2), 0);
    // Two headers are the one made for 2026/1 and the one inserted by hand for 2026/2.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from continventario")), 2);
}

TEST_F(InventarioTest, NovoPorCodigoDescricaoEGrupo)
{
    const inventario::Chave k{QStringLiteral("00001"), 2026, 3};
    using I = inventario::Inclusao;
    // An unknown code is reported as such. The next call then works on a key that has no header
    // yet.
    EXPECT_EQ(inventario::incluirCodigo(c, s, k, QStringLiteral("9")), I::NaoEncontrado);
    EXPECT_EQ(inventario::incluirCodigo(c, s, k, QStringLiteral("1")), I::Incluido);
    // The header is created, left open.
    EXPECT_EQ(inventario::lerCabecalho(c, k).field(0, QStringLiteral("encerrado")).asString(), QStringLiteral("N"));
    EXPECT_EQ(item(k, QStringLiteral("1")).field(0, QStringLiteral("customedio")).asCurrency(),
              Currency::fromString(u"1.23"));
    // The total uses the cost already rounded to cents: 12 x 1.23 = 14.76, against 14.81 when the
    // inventory is created from stock.
    EXPECT_EQ(item(k, QStringLiteral("1")).field(0, QStringLiteral("custototal")).asCurrency(),
              Currency::fromString(u"14.76"));
    EXPECT_EQ(inventario::incluirCodigo(c, s, k, QStringLiteral("1")), I::JaIncluido);
    // "ARROZ" meets the item already in: nothing at all is added.
    EXPECT_EQ(inventario::incluirDescricao(c, s, k, QStringLiteral("ARROZ")), I::JaIncluido);
    // FEI brings in FEIJAO, so the inventory now holds codes 1 and 3.
    EXPECT_EQ(inventario::incluirDescricao(c, s, k, QStringLiteral("FEI")), I::Incluido);
    // The group covers codes 1, 2 and 3. As 1 and 3 are already in, the whole addition is refused,
    // code 2 included.
    EXPECT_EQ(inventario::incluirGrupo(c, s, k, QStringLiteral("ALIM"), QStringLiteral("GRAOS")), I::JaIncluido);
    const inventario::Chave k4{QStringLiteral("00001"), 2026, 4};
    EXPECT_EQ(inventario::incluirGrupo(c, s, k4, QStringLiteral("ALIM"), QStringLiteral("GRAOS")), I::Incluido);
    // An empty inventory takes the complete group. The service is not among the three, since its
    // group is SERV.
    EXPECT_EQ(inventario::contar(c, k4).itens, 3);
    // Another branch's row of the same code: only that branch's row.
    const inventario::Chave kf{QStringLiteral("00002"), 2026, 1};
    // The session still belongs to 00001; the branch in the key decides which stock row is read.
    EXPECT_EQ(inventario::incluirCodigo(c, s, kf, QStringLiteral("1")), I::Incluido);
    EXPECT_EQ(item(kf, QStringLiteral("1")).field(0, QStringLiteral("quantidade")).asCurrency(),
              Currency::fromString(u"7"));
    // Items added one by one or in bulk must carry the year of their key, not a default of 0.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from produtosinventario where anoinventario = 0")), 0);
}

TEST_F(InventarioTest, TextoHostilNasPesquisas)
{
    const inventario::Chave k{QStringLiteral("00001"), 2026, 1};
    ASSERT_GT(inventario::criarDoEstoque(c, s, 2026, 1), 0);
    // Taken as wildcards, % and _ would match the seeded descriptions, so zero rows proves that
    // they are compared literally. The quotes and the backslash must not break the statement
    // either.
    for (const char* t : {"'", "%", "_", "\\", "' or 1=1 -- ", "ARROZ%'"}) {
        inventario::Filtro f;
        f.descricao = QString::fromLatin1(t);
        EXPECT_EQ(inventario::lerItens(c, k, f).recordCount(), 0) << t;
        // The filter is emptied first, as the description left in it would give zero rows by
        // itself and hide a fault in the code and group conditions.
        f = {};
        f.codigo = QString::fromLatin1(t);
        f.grupo = QString::fromLatin1(t);
        EXPECT_EQ(inventario::lerItens(c, k, f).recordCount(), 0) << t;
        // A description that matches nothing still returns Incluido, so this result doesn't mean
        // that an item was written. The count of 0 after the loop confirms it.
        EXPECT_EQ(inventario::incluirDescricao(c, s, {QStringLiteral("00001"), 2026, 5}, QString::fromLatin1(t)),
                  inventario::Inclusao::Incluido);
    }
    EXPECT_EQ(inventario::contar(c, {QStringLiteral("00001"), 2026, 5}).itens, 0);
    inventario::Filtro f;
    f.descricao = QStringLiteral("ARROZ");
    // An ordinary word finds ARROZ and ARROZ INTEGRAL, which shows that the empty results above
    // come from the texts and not from a search that finds nothing.
    EXPECT_EQ(inventario::lerItens(c, k, f).recordCount(), 2);
    // A column name can't be sent as a bound value, so an unknown one is refused with an
    // exception, unlike the plain false given for a closed inventory.
    EXPECT_THROW(inventario::mudarCusto(c, k, QStringLiteral("custo; drop table produtos")), std::invalid_argument);
}

TEST_F(InventarioTest, EncerrarEDepoisNadaMuda)
{
    const inventario::Chave k{QStringLiteral("00001"), 2026, 1};
    ASSERT_GT(inventario::criarDoEstoque(c, s, 2026, 1), 0);
    ASSERT_TRUE(
        inventario::alterarItem(c, k, QStringLiteral("2"), Currency::fromString(u"3"), Currency::fromString(u"2.5")));
    const Currency antes = inventario::somar(c, k);
    // Item 2 becomes 3 x 2.5 = 7.50, and 14.81 + 7.50 = 22.31.
    EXPECT_EQ(antes, Currency::fromString(u"22.31"));
    EXPECT_EQ(inventario::encerrar(c, s, k), inventario::Encerramento::Encerrado);
    const DataSet h = inventario::lerCabecalho(c, k);
    EXPECT_EQ(h.field(0, QStringLiteral("encerrado")).asString(), QStringLiteral("S"));
    // Dropping item 3 leaves the total as it was, because its negative quantity was not in the sum
    // taken before closing.
    EXPECT_EQ(h.field(0, QStringLiteral("total")).asCurrency(), antes);
    EXPECT_FALSE(h.field(0, QStringLiteral("dataencerramento")).asDate().isNull());
    // The item without stock was dropped; the others are closed by the operator.
    EXPECT_EQ(inventario::contar(c, k).itens, 2);
    EXPECT_EQ(item(k, QStringLiteral("1")).field(0, QStringLiteral("operador")).asString(), QStringLiteral("ANA"));
    EXPECT_EQ(item(k, QStringLiteral("1")).field(0, QStringLiteral("inventarioencerrado")).asString(),
              QStringLiteral("S"));
    // A second closing from another workstation is refused.
    Connection outra;
    // A separate connection shares no state with c, so the refusal has to come from the closed
    // header stored in the database.
    outra.setSettings(testkit::databaseSettings());
    EXPECT_EQ(inventario::encerrar(outra, s, k), inventario::Encerramento::JaEncerrado);
    // Every change refused.
    EXPECT_FALSE(inventario::alterarItem(c, k, QStringLiteral("1"), Currency::fromString(u"1"), Currency()));
    EXPECT_FALSE(inventario::excluirItem(c, k, QStringLiteral("1")));
    EXPECT_FALSE(inventario::marcarTodos(c, k, true));
    EXPECT_FALSE(inventario::inverterMarca(c, k, QStringLiteral("1")));
    EXPECT_FALSE(inventario::mudarCusto(c, k, QStringLiteral("custo")));
    // Closing removed code 3 from the items, so the answer is about the closed inventory and not
    // about a duplicate.
    EXPECT_EQ(inventario::incluirCodigo(c, s, k, QStringLiteral("3")), inventario::Inclusao::Encerrado);
    EXPECT_EQ(inventario::contar(c, k).itens, 2);
    EXPECT_EQ(inventario::contar(c, k).marcados, 0);
    // Deletion takes the header's inc rather than the key. A refused deletion must not leave an
    // audit row.
    EXPECT_FALSE(inventario::excluirInventario(c, s, h.field(0, QStringLiteral("inc")).asInteger()));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from auditoria")), 0);

    // Import into the next number: the defaults in the columns not copied.
    const inventario::Chave k2{QStringLiteral("00001"), 2026, 2};
    // 2026/3 has no header at all, and that gives the same answer as a source still open.
    EXPECT_EQ(inventario::importarEncerrado(c, s, k2, 2026, 3), inventario::Importacao::NaoEncerrado);
    EXPECT_EQ(inventario::importarEncerrado(c, s, k2, 2026, 1), inventario::Importacao::Importado);
    const DataSet a = item(k2, QStringLiteral("1"));
    EXPECT_EQ(a.field(0, QStringLiteral("quantidade")).asCurrency(), Currency::fromString(u"12"));
    EXPECT_EQ(a.field(0, QStringLiteral("qtdretida")).asCurrency(), Currency());
    EXPECT_EQ(a.field(0, QStringLiteral("grupo")).asString(), QString());
    // The source items are marked S, but the copies start as N so that the new inventory can be
    // edited.
    EXPECT_EQ(a.field(0, QStringLiteral("inventarioencerrado")).asString(), QStringLiteral("N"));
    EXPECT_EQ(inventario::importarEncerrado(c, s, k2, 2026, 1), inventario::Importacao::NaoVazio);
}

TEST_F(InventarioTest, MarcasEExclusoes)
{
    const inventario::Chave k{QStringLiteral("00001"), 2026, 1};
    ASSERT_GT(inventario::criarDoEstoque(c, s, 2026, 1), 0);
    inventario::inverterMarca(c, k, QStringLiteral("1"));
    // The marked set from here on: {1}, then {2, 3} after inverting, {3} after unmarking 2, none
    // after deleting the marked one, and {2} once code 1 is deleted and the rest are marked.
    EXPECT_EQ(inventario::contar(c, k).marcados, 1);
    // Inverting every item: the marked one becomes unmarked.
    inventario::inverterMarcas(c, k, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // An unmarked item holds an empty text, not N.
    EXPECT_EQ(item(k, QStringLiteral("1")).field(0, QStringLiteral("marcado")).asString(), QString());
    EXPECT_EQ(inventario::contar(c, k).marcados, 2);
    inventario::desmarcar(c, k, {QStringLiteral("2")});
    EXPECT_EQ(inventario::contar(c, k).marcados, 1);
    inventario::excluirMarcados(c, k);
    EXPECT_EQ(inventario::contar(c, k).itens, 2);
    inventario::excluirItem(c, k, QStringLiteral("1"));
    EXPECT_EQ(inventario::contar(c, k).itens, 1);
    inventario::marcarTodos(c, k, true);
    EXPECT_EQ(inventario::contar(c, k).marcados, 1);
    c.exec(QStringLiteral("update produtosinventario set custofornecedor = 3.456"));
    inventario::mudarCusto(c, k, QStringLiteral("custofornecedor"));
    // The chosen cost column is copied into customedio rounded to cents, 3.456 becoming 3.46.
    EXPECT_EQ(item(k, QStringLiteral("2")).field(0, QStringLiteral("customedio")).asCurrency(),
              Currency::fromString(u"3.46"));
    // Deleting the open inventory: header, items and one audit row.
    const qint64 inc = inventario::lerCabecalho(c, k).field(0, QStringLiteral("inc")).asInteger();
    EXPECT_TRUE(inventario::excluirInventario(c, s, inc));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from continventario")), 0);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from produtosinventario")), 0);
    const DataSet a = c.select(QStringLiteral("select * from auditoria"));
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.field(0, QStringLiteral("acao")).asString(),
              QStringLiteral("Exclusão do inventário 2026/1 da filial 00001"));
    EXPECT_EQ(a.field(0, QStringLiteral("tabela")).asString(), QStringLiteral("Produtos"));
}

TEST_F(InventarioTest, InventarioDaViradaDoAno)
{
    // This returns the number used within the year, 1 here and 2 on the next call, whereas
    // criarDoEstoque returns the header's inc.
    EXPECT_EQ(inventario::criarInventarioAnual(c, s, 2025), 1);
    const DataSet a = item({QStringLiteral("00001"), 2025, 1}, QStringLiteral("1"));
    // Stock + retained + expired.
    EXPECT_EQ(a.field(0, QStringLiteral("quantidade")).asCurrency(), Currency::fromString(u"13"));
    // 13 x 1.23456 = 16.04928 gives 16.05, so the yearly path rounds to the cent where creation
    // from stock truncates.
    EXPECT_EQ(a.field(0, QStringLiteral("custototal")).asCurrency(), Currency::fromString(u"16.05"));
    // Another branch's inventories do not use up this branch's numbers.
    c.exec(QStringLiteral("insert into continventario (codigofilial, ano, numero) values ('00002', 2025, 12)"));
    EXPECT_EQ(inventario::criarInventarioAnual(c, s, 2025), 2);
    // A failing copy leaves nothing: the twelfth taken, the thirteenth refused whole.
    for (int n = 3; n <= 12; ++n)
        c.exec(QStringLiteral("insert into continventario (codigofilial, ano, numero) values ('00001', 2025, :n)"),
               {{QStringLiteral("n"), n}});
    const qint64 antes = contagem(QStringLiteral("select count(*) from produtosinventario"));
    EXPECT_THROW(inventario::criarInventarioAnual(c, s, 2025), DbError);
    // Twelve headers of branch 00001 and one of 00002.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from continventario")), 13);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from produtosinventario")), antes);
    // A copy that fails: the header is not left behind.
    c.exec(QStringLiteral("delete from continventario where codigofilial = '00001' and ano = 2025 and numero = 12"));
    // With number 12 free again, the header can be written and the failure comes at the first
    // item, which tests that the header is undone as well.
    c.exec(QStringLiteral("create or replace trigger teste_falha_inventario before insert on produtosinventario "
                          "for each row signal sqlstate '45000' set message_text = 'falha'"));
    EXPECT_THROW(inventario::criarInventarioAnual(c, s, 2025), DbError);
    // The trigger goes before the last check. EXPECT_THROW doesn't end the test when it fails, so
    // this line is still reached.
    c.exec(QStringLiteral("drop trigger if exists teste_falha_inventario"));
    EXPECT_EQ(contagem(QStringLiteral(
                  "select count(*) from continventario where codigofilial = '00001' and ano = 2025 and numero = 12")),
              0);
}

} // namespace inventario_test
