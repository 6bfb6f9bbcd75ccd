// The factory's domain: the raw-material register (codes, edits by row, the quantity correction), the
// composition's costs, production batches (item costs, the conclusion posting the entry and consuming
// the raw materials once, failures leaving nothing behind, two workstations) and raw-material receipts.
#include "platform/db/DbError.h"
#include "platform/testkit/Concorrencia.h"
#include "services/Composicao.h"
#include "services/EntradaMateria.h"
#include "services/MateriaPrima.h"
#include "services/Producao.h"
#include "services/tests/FabricaTeste.h"

namespace fabricateste {

using namespace fabrica;

namespace {
// Money and quantities are written as text, so a value such as 1.25 or 7.5 never passes through a
// binary floating-point number on its way to Currency.
Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

// Builds a raw material without reading any register: the description is made from the code, the
// unit is UN and the cost is the caller's. A composition in these tests therefore costs what the
// test says, whatever the product's own cost is.
MateriaDaComposicao materia(const char* codigo, const char* custo)
{
    return {QString::fromLatin1(codigo), QStringLiteral("MATERIA ") + QLatin1String(codigo), QStringLiteral("UN"),
            cur(custo)};
}
} // namespace

// Calls the domain functions directly on the fixture's connection, with no window between. Order
// matters when its helpers are used: an item takes its cost from the composition while it is being
// added, so compor has to come before lote.
class FabricaTest : public Fabrica {
public:
    // A batch of the head office with the items given (product, quantity).
    qint64 lote(std::initializer_list<std::pair<const char*, const char*>> itens)
    {
        // The batch belongs to this session, and through it to the workstation by whose address
        // ultimoLote finds it again.
        const qint64 n = criarLote(c, sessao(), QStringLiteral("00001"));
        for (const auto& [codigo, qtd] : itens) {
            ItemLote it;
            it.codigo = QString::fromLatin1(codigo);
            it.produto = QStringLiteral("PRODUTO ") + it.codigo;
            it.quantidade = cur(qtd);
            // An EXPECT, because an ASSERT returns without a value and so does not compile in a
            // function that returns the batch number. A result of 0 means that the item was
            // refused.
            EXPECT_GT(incluirItemLote(c, sessao(), n, it), 0);
        }
        return n;
    }
    // The fixed product description X plays no part in the costs. As the ASSERT returns only from
    // this helper, a refused row is reported but does not stop the test that called it.
    void compor(const char* produto, const char* codigoMateria, const char* custo, const char* qtd)
    {
        ASSERT_EQ(incluirNaComposicao(c, QStringLiteral("00001"), QString::fromLatin1(produto), QStringLiteral("X"),
                                      materia(codigoMateria, custo), cur(qtd)),
                  InclusaoComposicao::Incluida);
    }
    // What a conclusion may change, to compare before and after.
    QStringList estado()
    {
        // Joins the rows into one list, so two states can be compared with a single EXPECT_EQ. For
        // the movement and its items the row count is enough: a conclusion that was undone must
        // leave no new row in either table.
        return linhas(QStringLiteral("select codigo, quantidade, qtdprateleiras from produtos order by codigo")) +
               linhas(QStringLiteral("select numero, finalizado, operadorfinalizacao from contproducao")) +
               linhas(QStringLiteral("select inc, quantidadeentrada, qtddeposito, finalizado from producao")) +
               linhas(QStringLiteral("select count(*) from moventradas")) +
               linhas(QStringLiteral("select count(*) from entradas"));
    }
};

TEST_F(FabricaTest, CodigosDaMateriaPrimaEdicaoPorLinhaECorrecaoComAcerto)
{
    // An empty register has no next code, which is reported as no value and not as 1; proposing
    // the first code is left to the caller.
    EXPECT_FALSE(proximoCodigoMateria(c).has_value());
    MateriaPrima m;
    m.codigo = QStringLiteral("00012");
    m.descricao = QStringLiteral("tecido azul");
    m.quantidade = cur("10");
    m.custo = cur("2");
    ASSERT_TRUE(cadastrarMateria(c, QStringLiteral("00001"), m));
    // The lower code is added last on purpose. The next code comes from the highest one, 12 + 1 =
    // 13, and not from the latest row, which would give 10.
    m.codigo = QStringLiteral("00009");
    ASSERT_TRUE(cadastrarMateria(c, QStringLiteral("00001"), m));
    EXPECT_EQ(proximoCodigoMateria(c), 13);
    // A code is once per branch: the same code in another branch is another raw material.
    EXPECT_FALSE(cadastrarMateria(c, QStringLiteral("00001"), m));
    EXPECT_TRUE(cadastrarMateria(c, QStringLiteral("00002"), m));
    // The description is put in capitals and the total is worked out while saving: 10 x 2 = 20.00.
    EXPECT_EQ(valor(QStringLiteral("select concat(descricao, ' ', custototal) from produtosmateriaprima "
                                   "where codigo = '00012'")),
              QStringLiteral("TECIDO AZUL 20.00"));

    // Rows are changed by inc and not by code, because the same code may exist in several
    // branches.
    const qint64 inc = valor(QStringLiteral("select inc from produtosmateriaprima where codigo = '00012'")).toLongLong();
    // The quantity is not among the arguments, so it stays at 10, and the total is worked out
    // again from the new cost: 10 x 3.5 = 35.00.
    EXPECT_TRUE(alterarMateria(c, inc, QStringLiteral("tecido verde"), QStringLiteral("M"), cur("3.5")));
    EXPECT_EQ(valor(QStringLiteral("select concat(descricao, ' ', unidade, ' ', custo, ' ', custototal) from "
                                   "produtosmateriaprima where inc = :i"),
                    {{QStringLiteral("i"), inc}}),
              QStringLiteral("TECIDO VERDE M 3.50000 35.00"));
    // Rows that no longer exist are errors, not successes.
    EXPECT_FALSE(alterarMateria(c, 99999, QStringLiteral("X"), QStringLiteral("UN"), cur("1")));
    EXPECT_FALSE(excluirMateria(c, 99999));
    EXPECT_FALSE(corrigirQuantidadeMateria(c, sessao(), 99999, cur("1"), QString()));

    // The correction from 10 to 7.5 at unit cost 2.
    const qint64 outra = valor(QStringLiteral("select inc from produtosmateriaprima where codigo = '00009' and "
                                              "codigofilial = '00001'"))
                             .toLongLong();
    // The row was picked by code and branch together, since 00009 now exists in two branches. Its
    // total must follow the new quantity: 7.5 x 2 = 15.00.
    ASSERT_TRUE(corrigirQuantidadeMateria(c, sessao(), outra, cur("7.5"), QStringLiteral("quebra")));
    EXPECT_EQ(valor(QStringLiteral("select concat(quantidade, ' ', custototal) from produtosmateriaprima where inc = :i"),
                    {{QStringLiteral("i"), outra}}),
              QStringLiteral("7.50 15.00"));
    // The date is compared inside the query and comes back as the final 1, so the test does not
    // depend on the clock of the machine it runs on.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, codigo, qtdanterior, qtdnova, diferenca, usuario, observacao, "
                                    "origem, data = current_date from acerto")),
              QStringList{QStringLiteral("00001 00009 10.00 7.50 -2.50 ANA quebra Materia prima 1")});
    EXPECT_TRUE(excluirMateria(c, outra));
    // Three rows were registered and one was deleted. The 00009 of the other branch must still be
    // there.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtosmateriaprima")), QStringLiteral("2"));

    // Searches: by description or code, in the branch given.
    EXPECT_EQ(pesquisarMaterias(c, PesquisaMateria::Descricao, QStringLiteral("TEC"), QStringLiteral("00002"))
                  .recordCount(),
              1);
    // Part of a code is enough for a match: 0001 finds 00012.
    EXPECT_EQ(pesquisarMaterias(c, PesquisaMateria::Codigo, QStringLiteral("0001"), QStringLiteral("00001"))
                  .recordCount(),
              1);
}

TEST_F(FabricaTest, SomaDaComposicaoRecusasEFormato)
{
    // A product without any composition row costs zero; it is not an error.
    EXPECT_EQ(formatarCustoComposicao(custoComposicao(c, QStringLiteral("MESA"))), QStringLiteral("00.000000"));
    compor("MESA", "A", "4.00", "0.5");
    compor("MESA", "B", "1.25", "2");
    // Each row counts quantity times cost: 0.5 x 4.00 + 2 x 1.25 = 4.50. The zero in front comes
    // from the format, which pads to two digits before the point.
    EXPECT_EQ(formatarCustoComposicao(custoComposicao(c, QStringLiteral("MESA"))), QStringLiteral("04.500000"));
    // Two digits are only the minimum, so a longer number is not cut, and the decimals are filled
    // up to six.
    EXPECT_EQ(formatarCustoComposicao(cur("123.4567")), QStringLiteral("123.456700"));
    // A material is in a composition once. Adding it again is refused and not summed, even with
    // the same cost.
    EXPECT_EQ(incluirNaComposicao(c, QStringLiteral("00001"), QStringLiteral("MESA"), QStringLiteral("X"),
                                  materia("A", "4.00"), cur("1")),
              InclusaoComposicao::JaIncluida);
    // Zero and negative quantities get an answer of their own, different from a repeated code. C
    // is not in the composition yet, so only the quantity can be the reason.
    for (const char* q : {"0", "-1"})
        EXPECT_EQ(incluirNaComposicao(c, QStringLiteral("00001"), QStringLiteral("MESA"), QStringLiteral("X"),
                                      materia("C", "1"), cur(q)),
                  InclusaoComposicao::QuantidadeInvalida)
            << q;
    // Rows added from another branch belong to the composition too.
    ASSERT_EQ(incluirNaComposicao(c, QStringLiteral("00002"), QStringLiteral("MESA"), QStringLiteral("X"),
                                  materia("C", "1"), cur("1")),
              InclusaoComposicao::Incluida);
    // The composition is read by product alone, without a branch: two rows from 00001 and one from
    // 00002. Their cost is 4.50 + 1 x 1.00 = 5.50.
    EXPECT_EQ(composicao(c, QStringLiteral("MESA")).recordCount(), 3);
    EXPECT_EQ(formatarCustoComposicao(custoComposicao(c, QStringLiteral("MESA"))), QStringLiteral("05.500000"));
    // Index 2 is the last of the three rows just counted. Which material it holds does not matter,
    // because only the two deletions are checked: the first finds the row, the second does not.
    const qint64 inc = composicao(c, QStringLiteral("MESA")).field(2, QStringLiteral("inc")).asInteger();
    EXPECT_TRUE(excluirDaComposicao(c, inc));
    EXPECT_FALSE(excluirDaComposicao(c, inc));
}

TEST_F(FabricaTest, CustoDoItemEConclusaoComPrateleiraEConsumo)
{
    compor("MESA", "A", "1.50", "2");
    const qint64 n = lote({{"MESA", "10"}});
    // The latest batch is looked up by the workstation's address; a station that has none gets 0.
    EXPECT_EQ(ultimoLote(c, QStringLiteral("10.0.0.1")), n);
    EXPECT_EQ(ultimoLote(c, QStringLiteral("10.0.0.9")), 0);
    // One MESA costs 2 x 1.50 = 3.00, so ten cost 30.00. Nothing has been produced yet, and the
    // remainder starts equal to the quantity.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, quantidade, restante, custoproducao, custototal, grade "
                                    "from producao")),
              QStringList{QStringLiteral("00001 10.00 10.00 30.00 30.00 nenhuma")});
    EXPECT_EQ(totalLote(c, n), cur("30"));
    const qint64 item = itensLote(c, n).field(0, QStringLiteral("inc")).asInteger();
    // The last argument says which field was typed: true for the deposit, false for the shelves.
    // The other one is the rest of the item, but never below zero: 12 for the deposit out of 10
    // leaves 0 for the shelves, while 2 for the shelves leave 8 for the deposit.
    EXPECT_EQ(destinoDigitado(cur("10"), cur("12"), true).prateleiras, Currency());
    EXPECT_EQ(destinoDigitado(cur("10"), cur("2"), false).deposito, cur("8"));
    ASSERT_TRUE(destinarItem(c, n, item, destinoDigitado(cur("10"), cur("2"), false)));
    // More than the item's quantity cannot be produced: 11 of 10 is refused, and then 4 of 10 is
    // accepted and leaves 6.
    EXPECT_FALSE(produzirItem(c, n, item, cur("11")));
    ASSERT_TRUE(produzirItem(c, n, item, cur("4")));
    EXPECT_EQ(valor(QStringLiteral("select concat(quantidadeproduzida, ' ', restante) from producao")),
              QStringLiteral("4.00 6.00"));

    // Only 4 of the 10 are marked as produced, yet the conclusion enters the item's whole
    // quantity, as the stock below shows. The value returned is the number of the new entry
    // movement.
    const qint64 entrada = concluirLote(c, n, QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(entrada, valor(QStringLiteral("select max(numero) from moventradas")).toLongLong());
    // 10 enter stock, 2 of them on the shelves (the deposit is the rest: 8); A loses 2 x 10.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade, qtdprateleiras, quantidade - qtdprateleiras from "
                                    "produtos order by codigo")),
              (QStringList{QStringLiteral("A 80.00 0.00 80.00"), QStringLiteral("B 500.00 0.00 500.00"),
                           QStringLiteral("MESA 10.00 2.00 8.00")}));
    // The value of the movement is the total of the batch, 30.00.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, fornecedor, valornota, lancada, emitente, cfopentrada, ip "
                                    "from moventradas")),
              QStringList{QStringLiteral("00001 FABRICA DE MOVEIS LTDA 30.00 X P 1.102 10.0.0.1")});
    // The entry keeps the unit cost, 30.00 / 10 = 3.00, and the number of the batch it came from.
    // The first column is a comparison made by the database, where 1 means equal.
    EXPECT_EQ(linhas(QStringLiteral("select producaonumero = :n, codigo, quantidade, custo, custocalculado, lancada, "
                                    "qtdprateleiras, qtddeposito from entradas"),
                     {{QStringLiteral("n"), n}}),
              QStringList{QStringLiteral("1 MESA 10.00 3.00000 3.00000 X 2.00 8.00")});
    EXPECT_EQ(linhas(QStringLiteral("select finalizado, operadorfinalizacao, datafinalizado = current_date from "
                                    "contproducao")),
              QStringList{QStringLiteral("S ANA 1")});
    // The entered quantity is the full 10, and the deposit keeps the 8 that were not sent to the
    // shelves.
    EXPECT_EQ(linhas(QStringLiteral("select quantidadeentrada, qtddeposito, finalizado from producao")),
              QStringList{QStringLiteral("10.00 8.00000 S")});

    // A concluded batch takes no more changes, and a second conclusion is refused.
    ItemLote it;
    it.codigo = QStringLiteral("MESA");
    it.quantidade = cur("1");
    // Changes to a concluded batch are refused through the return value, 0 or false. Only the
    // second conclusion below throws, and so it needs the try block.
    EXPECT_EQ(incluirItemLote(c, sessao(), n, it), 0);
    EXPECT_FALSE(excluirItemLote(c, n, item));
    EXPECT_FALSE(produzirTodos(c, n));
    EXPECT_FALSE(destinarItem(c, n, item, destinoDigitado(cur("10"), cur("5"), true)));
    try {
        concluirLote(c, n, QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
        // FAIL is reached only if nothing was thrown. It reports and leaves the test, so the stock
        // is not checked after a double posting.
        FAIL() << "concluded twice";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Lote já encerrado !"));
    }
    // Still 80: the refused conclusion consumed nothing more.
    EXPECT_EQ(valor(QStringLiteral("select quantidade from produtos where codigo = 'A'")), QStringLiteral("80.00"));
}

TEST_F(FabricaTest, CustosPorItemConsumoSomadoPorMateriaELoteVazio)
{
    // Starts with no stock and no cost, so whatever BANCO costs in this test comes from its
    // composition.
    produto("BANCO", "BANCO DE PINUS", "0", "0", "0 - Produto");
    compor("MESA", "A", "1.50", "2");
    compor("BANCO", "A", "1.50", "1");
    // The same product twice: each item costs its own quantity (3 and 2 at 3.00).
    const qint64 dupla = lote({{"MESA", "3"}, {"MESA", "2"}});
    // Ordered by inc, the order in which the items were added, because both rows have the same
    // product and only their costs tell them apart: 3 x 3.00 and 2 x 3.00.
    EXPECT_EQ(linhas(QStringLiteral("select custoproducao from producao where numero = :n order by inc"),
                     {{QStringLiteral("n"), dupla}}),
              (QStringList{QStringLiteral("9.00"), QStringLiteral("6.00")}));
    concluirLote(c, dupla, QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
    // Each entry's unit cost comes from its own item, 9.00 / 3 and 6.00 / 2, so both are 3.00.
    // Dividing one item's cost by the quantity of the other would show up here.
    EXPECT_EQ(linhas(QStringLiteral("select custo from entradas order by inc")),
              (QStringList{QStringLiteral("3.00000"), QStringLiteral("3.00000")}));
    // The two items made 5 MESA with 2 A each, so 10 of the 100 are gone.
    EXPECT_EQ(valor(QStringLiteral("select quantidade from produtos where codigo = 'A'")), QStringLiteral("90.00"));

    // 10 made of 2 A and 5 made of 1 A: one row of A needing 25, and 25 consumed.
    const qint64 n = lote({{"MESA", "10"}, {"BANCO", "5"}});
    const DataSet l = materiasDoLote(c, n);
    ASSERT_EQ(l.recordCount(), 1);
    // 10 x 2 + 5 x 1 = 25 of A, which at 1.50 cost 37.50. Both products must be summed into the
    // one row.
    EXPECT_EQ(l.field(0, QStringLiteral("qtdcomposicao")).asCurrency(), cur("25"));
    EXPECT_EQ(l.field(0, QStringLiteral("custoproducao")).asCurrency(), cur("37.5"));
    // The needs of all open batches equal those of this one, because the other batch is already
    // concluded.
    EXPECT_EQ(materiasDosLotesAbertos(c).field(0, QStringLiteral("qtdcomposicao")).asCurrency(), cur("25"));
    concluirLote(c, n, QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
    // What is consumed is the sum shown before: 90 - 25 = 65.
    EXPECT_EQ(valor(QStringLiteral("select quantidade from produtos where codigo = 'A'")), QStringLiteral("65.00"));
    // Only open batches count in the needs of the open batches.
    EXPECT_TRUE(materiasDosLotesAbertos(c).isEmpty());
    EXPECT_TRUE(lotesAbertos(c).isEmpty());

    // A product without composition costs 0; a batch without items still concludes.
    const qint64 semComposicao = lote({{"B", "4"}});
    // B is itself a raw material and nothing was composed for it. The item is accepted and its
    // cost is zero, not null.
    EXPECT_EQ(valor(QStringLiteral("select custoproducao from producao where numero = :n"),
                    {{QStringLiteral("n"), semComposicao}}),
              QStringLiteral("0.00"));
    const qint64 vazio = lote({});
    // Even without items the conclusion returns the number of an entry, and the batch is marked as
    // finished.
    EXPECT_GT(concluirLote(c, vazio, QStringLiteral("ANA"), QStringLiteral("10.0.0.1")), 0);
    EXPECT_EQ(valor(QStringLiteral("select finalizado from contproducao where numero = :n"),
                    {{QStringLiteral("n"), vazio}}),
              QStringLiteral("S"));
}

TEST_F(FabricaTest, LoteDeFilialUsaATabelaDaFilial)
{
    // Branch 00002 needs rows of its own for both products, since its stock is kept apart from
    // that of 00001. Its 40 of A differ from the 100 there, so a movement in the wrong table
    // cannot go unseen.
    produto("A", "MADEIRA PINUS", "1.50", "40", "2 - Mat Prima", "00002");
    produto("MESA", "MESA DE PINUS", "0", "0", "0 - Produto", "00002");
    // The composition is recorded under 00001 and still serves the batch of 00002: costs and
    // consumption look for it by product.
    compor("MESA", "A", "1.50", "2");
    // The batch is created by hand because lote always uses branch 00001.
    const qint64 n = criarLote(c, sessao(), QStringLiteral("00002"));
    ItemLote it;
    it.codigo = QStringLiteral("MESA");
    it.quantidade = cur("3");
    ASSERT_GT(incluirItemLote(c, sessao(), n, it), 0);
    concluirLote(c, n, QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
    // 3 MESA take 6 of A: 40 - 6 = 34. The check that follows shows the 100 of the head office
    // untouched.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade from produtosfilial order by codigo")),
              (QStringList{QStringLiteral("A 34.00"), QStringLiteral("MESA 3.00")}));
    EXPECT_EQ(valor(QStringLiteral("select quantidade from produtos where codigo = 'A'")), QStringLiteral("100.00"));
    // Header and item are joined by the movement's number, and both must carry the branch of the
    // batch.
    EXPECT_EQ(linhas(QStringLiteral("select m.codigofilial, e.codigofilial from moventradas m join entradas e "
                                    "on e.numero = m.numero")),
              QStringList{QStringLiteral("00002 00002")});
}

TEST_F(FabricaTest, FalhaEmCadaPassoDaConclusaoNaoDeixaNadaESegundaVezLancaUmaVez)
{
    compor("MESA", "A", "1.50", "2");
    const qint64 n = lote({{"MESA", "10"}});
    // Taken after the item was added and before any attempt: each failed conclusion has to lead
    // back to exactly this.
    const QStringList antes = estado();
    // One pair for each write of the conclusion that is made to fail. moventradas and entradas
    // appear twice, because their rows are inserted and then also updated. A new write in
    // concluirLote needs a new pair here, or its failure is not covered.
    const std::vector<std::pair<QString, QString>> passos = {
        {QStringLiteral("contproducao"), QStringLiteral("before update")},
        {QStringLiteral("producao"), QStringLiteral("before update")},
        {QStringLiteral("moventradas"), QStringLiteral("before insert")},
        {QStringLiteral("entradas"), QStringLiteral("before insert")},
        {QStringLiteral("moventradas"), QStringLiteral("before update")},
        {QStringLiteral("entradas"), QStringLiteral("before update")},
        {QStringLiteral("produtos"), QStringLiteral("before update")},
    };
    for (const auto& [tabela, evento] : passos) {
        falharEm(tabela, evento);
        try {
            concluirLote(c, n, QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
            // Reached when the conclusion went through despite the trap, which means it never made
            // that write. The list is thus checked against the code and cannot silently go stale.
            ADD_FAILURE() << "no failure at " << tabela.toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("falha simulada")) << tabela.toStdString();
        }
        // The trap is removed before the next round; left in place, it could stop the next
        // conclusion at the old step, and the new one would never be tried.
        semFalha();
        EXPECT_EQ(estado(), antes) << tabela.toStdString() << " " << evento.toStdString();
    }
    // The same batch concludes after all the failed attempts. The quantities below are those of
    // one posting, 100 - 20 = 80 of A and 10 of MESA, so nothing of those attempts was kept.
    concluirLote(c, n, QStringLiteral("ANA"), QStringLiteral("10.0.0.1"));
    EXPECT_THROW(concluirLote(c, n, QStringLiteral("ANA"), QStringLiteral("10.0.0.1")), DbError);
    EXPECT_EQ(valor(QStringLiteral("select quantidade from produtos where codigo = 'A'")), QStringLiteral("80.00"));
    EXPECT_EQ(valor(QStringLiteral("select quantidade from produtos where codigo = 'MESA'")), QStringLiteral("10.00"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from entradas")), QStringLiteral("1"));
}

TEST_F(FabricaTest, DuasEstacoesConcluemOMesmoLoteUmaSoLanca)
{
    compor("MESA", "A", "1.50", "2");
    const qint64 n = lote({{"MESA", "10"}});
    // Each worker concludes through the connection k it is handed and not through c, so the two
    // run as separate sessions of the database, as two workstations would.
    const auto r = testkit::aoMesmoTempo(2, [n](int i, Connection& k) {
        concluirLote(k, n, QStringLiteral("ANA"), QStringLiteral("10.0.0.%1").arg(i + 1));
    });
    // Either one may win, so only the sum is fixed. On a failure the description of both results
    // is printed.
    ASSERT_EQ(int(r[0].ok) + int(r[1].ok), 1) << testkit::descrever(r).toStdString();
    // Picks the loser, whichever it was. Only the end of its error is compared, so text in front
    // of the message does not matter.
    EXPECT_TRUE((r[0].ok ? r[1] : r[0]).erro.endsWith(QStringLiteral("Lote já encerrado !")));
    // One consumption of 20, one entry of 10 and one movement: the loser wrote nothing.
    EXPECT_EQ(valor(QStringLiteral("select quantidade from produtos where codigo = 'A'")), QStringLiteral("80.00"));
    EXPECT_EQ(valor(QStringLiteral("select quantidade from produtos where codigo = 'MESA'")), QStringLiteral("10.00"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from moventradas")), QStringLiteral("1"));
}

// Adds the raw materials that receipts need to the common fixture. Receipts work on
// produtosmateriaprima and never touch the product stock that the batch tests look at.
class EntradaMateriaTest : public Fabrica {
public:
    // The base comes first, as the insert needs its connection. The rows cover three cases: a
    // material with stock (5 at 2.00), one with none (cost 1.25), and one that exists only in
    // branch 00002.
    void SetUp() override
    {
        Fabrica::SetUp();
        c.exec(QStringLiteral("insert into produtosmateriaprima (codigofilial, codigo, descricao, quantidade, unidade, "
                              "custo, custototal) values ('00001', '00001', 'TECIDO', 5, 'M', 2, 10), "
                              "('00001', '00002', 'LINHA', 0, 'UN', 1.25, 0), "
                              "('00002', '00003', 'ESPUMA', 1, 'KG', 2.5, 2.5)"));
    }
    // Reads the material in branch 00001 and adds it to the receipt. A code missing in that branch
    // is accepted here all the same; one of the tests below relies on that.
    void item(qint64 n, const char* codigo, const char* qtd)
    {
        ASSERT_TRUE(incluirItemEntradaMateria(c, sessao(), n, lerMateria(c, QString::fromLatin1(codigo),
                                                                         QStringLiteral("00001")),
                                              cur(qtd)));
    }
    // Holds what closing a receipt may change: the quantities and totals of all branches and the
    // closed mark of each receipt. Both queries are ordered, so two results can be compared as
    // lists.
    QStringList estoque()
    {
        return linhas(QStringLiteral("select codigofilial, codigo, quantidade, custototal from produtosmateriaprima "
                                     "order by inc")) +
               linhas(QStringLiteral("select numero, finalizado from contentradamateriaprima order by numero"));
    }
};

TEST_F(EntradaMateriaTest, TotalEncerramentoUmaVezEOutrasEntradasIntocadas)
{
    const qint64 n = criarEntradaMateria(c, sessao(), QStringLiteral("00001"), QStringLiteral("TECELAGEM SA"));
    // The second receipt stays open with 7 of the same material, to show that closing the first
    // one counts only its own items.
    const qint64 outra = criarEntradaMateria(c, sessao(), QStringLiteral("00001"), QStringLiteral("TECELAGEM SA"));
    EXPECT_EQ(ultimaEntradaMateria(c, QStringLiteral("10.0.0.1")), outra);
    item(n, "00001", "10");
    item(n, "00002", "4");
    item(outra, "00001", "7");
    EXPECT_TRUE(materiaNaEntrada(c, n, QStringLiteral("00001")));
    // The material is already in the receipt, so a second row is refused even with a valid
    // quantity.
    EXPECT_FALSE(incluirItemEntradaMateria(c, sessao(), n, lerMateria(c, QStringLiteral("00001"), QStringLiteral("00001")),
                                           cur("1")));
    // Code 00003 is not in the receipt yet, which leaves the zero quantity as the reason for the
    // refusal.
    EXPECT_FALSE(incluirItemEntradaMateria(c, sessao(), n, lerMateria(c, QStringLiteral("00003"), QStringLiteral("00001")),
                                           cur("0")));
    // 10 x 2.00 + 4 x 1.25
    EXPECT_EQ(totalEntradaMateria(c, n), cur("25"));
    encerrarEntradaMateria(c, n, QStringLiteral("GERENTE"));
    // 5 + 10 = 15 at 2.00 give 30.00, and 0 + 4 = 4 at 1.25 give 5.00. With the 7 of the other
    // receipt, the first would be 22.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade, custototal from produtosmateriaprima where "
                                    "codigofilial = '00001' order by codigo")),
              (QStringList{QStringLiteral("00001 15.00 30.00"), QStringLiteral("00002 4.00 5.00")}));
    EXPECT_EQ(linhas(QStringLiteral("select finalizado, operadorfinalizacao from contentradamateriaprima where numero = :n"),
                     {{QStringLiteral("n"), n}}),
              QStringList{QStringLiteral("S GERENTE")});
    // Taken after the first closing, so the comparison below shows that the refused second one
    // added nothing.
    const QStringList depois = estoque();
    try {
        encerrarEntradaMateria(c, n, QStringLiteral("GERENTE"));
        ADD_FAILURE() << "closed twice";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Entrada já encerrada !"));
    }
    EXPECT_EQ(estoque(), depois);
    // A closed receipt takes no items and cannot be deleted.
    EXPECT_FALSE(incluirItemEntradaMateria(c, sessao(), n, lerMateria(c, QStringLiteral("00003"), QStringLiteral("00001")),
                                           cur("1")));
    EXPECT_FALSE(excluirEntradaMateria(c, n));
    // Only the other receipt is still open.
    EXPECT_EQ(entradasMateriaAbertas(c).recordCount(), 1);
    // Deleting the open one takes its items with it.
    EXPECT_TRUE(excluirEntradaMateria(c, outra));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from entradamateriaprima where numero = :n"),
                    {{QStringLiteral("n"), outra}}),
              QStringLiteral("0"));
}

TEST_F(EntradaMateriaTest, TotalDosValoresDaLista)
{
    // The cost has to change before the items are added, because an item takes it from the
    // material read at that moment. The total is then 10 x 2.50 + 4 x 1.25 = 30.00.
    c.exec(QStringLiteral("update produtosmateriaprima set custo = 2.5 where codigo = '00001'"));
    const qint64 n = criarEntradaMateria(c, sessao(), QStringLiteral("00001"), QStringLiteral("TECELAGEM SA"));
    item(n, "00001", "10");
    item(n, "00002", "4");
    EXPECT_EQ(totalEntradaMateria(c, n), cur("30"));
    EXPECT_EQ(totalEntradaMateria(c, n).format(u"##0.00"), QStringLiteral("30.00"));
}

TEST_F(EntradaMateriaTest, FalhasEMateriaDeOutraFilialNaoMudamNada)
{
    const qint64 n = criarEntradaMateria(c, sessao(), QStringLiteral("00001"), QStringLiteral("TECELAGEM SA"));
    item(n, "00001", "10");
    item(n, "00003", "2"); // exists only in branch 00002: accepted, refused at the closing
    // The state before closing, used again after every failure in this test, since none of them
    // may change it.
    const QStringList antes = estoque();
    try {
        encerrarEntradaMateria(c, n, QStringLiteral("ANA"));
        ADD_FAILURE() << "closed with a raw material of another branch";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Matéria prima 00003 não cadastrada na filial 00001 !"));
    }
    // The valid item, 10 of 00001, must not stay posted either: one refused material undoes the
    // whole closing.
    EXPECT_EQ(estoque(), antes);
    // Without this the receipt could never close, and the failures and the final closing below
    // would all stop at material 00003.
    c.exec(QStringLiteral("delete from entradamateriaprima where codigomateria = '00003'"));

    // The two writes of a closing, the receipt's mark and the stock. Failing at either must leave
    // both as they were.
    for (const auto& [tabela, evento] :
         std::vector<std::pair<QString, QString>>{{QStringLiteral("contentradamateriaprima"), QStringLiteral("before update")},
                                                  {QStringLiteral("produtosmateriaprima"), QStringLiteral("before update")}}) {
        falharEm(tabela, evento);
        EXPECT_THROW(encerrarEntradaMateria(c, n, QStringLiteral("ANA")), DbError) << tabela.toStdString();
        // Removed before the next round and before the two simultaneous closings, one of which has
        // to succeed.
        semFalha();
        EXPECT_EQ(estoque(), antes) << tabela.toStdString();
    }
    // The receipt is still open after the failures, so both sessions start from the same state,
    // each on its own connection, and exactly one may close it.
    const auto r = testkit::aoMesmoTempo(2, [n](int, Connection& k) { encerrarEntradaMateria(k, n, QStringLiteral("ANA")); });
    EXPECT_EQ(int(r[0].ok) + int(r[1].ok), 1) << testkit::descrever(r).toStdString();
    // 5 + 10 = 15. Had both closings posted, it would be 25.
    EXPECT_EQ(valor(QStringLiteral("select quantidade from produtosmateriaprima where codigo = '00001'")),
              QStringLiteral("15.00"));
}

} // namespace fabricateste
