// The derived columns of a product read through the query heads, on real rows of both tables.

#include "Fixture.h"

#include "core/SqlHeads.h"

using namespace produtos_teste;

namespace {

// One case: the first five values go into the product row, fatmaiordesvenda goes to definirConfig,
// and the last three are the expected results. Those are text with two decimals because the checks
// compare toString(2), so "6" would not match "6.00".
struct CasoDerivado {
    const char* quantidade;
    const char* prateleiras;
    const char* prevenda;
    const char* preco;
    const char* descontomaximo;
    const char* fatmaiordesvenda;
    const char* deposito;
    const char* disponivel;
    const char* precominimo;
};

class ColunasDerivadas : public ProdutosTeste, public ::testing::WithParamInterface<CasoDerivado> {};

// Runs once per case and, within it, once per table, so a derived column that differs between the
// two tables shows up. The row is read back in two ways, and both readings must give the same
// three values.
TEST_P(ColunasDerivadas, ComoAsCabecasDeConsultaDefinem)
{
    const CasoDerivado c = GetParam();
    // The configured discount limit has to be in place before the reads, since precominimo falls
    // back on it when the product's own limit is 0.
    definirConfig(QString::fromLatin1(c.fatmaiordesvenda));
    for (const QString& tabela : {QStringLiteral("produtos"), QStringLiteral("produtosfilial")}) {
        // Each table gets its own branch code, and the same code serves the insert and both reads.
        const QString filial = tabela == QLatin1String("produtos") ? QStringLiteral("00001") : QStringLiteral("00002");
        inserirProduto(tabela, {{QStringLiteral("codigo"), QStringLiteral("P1")},
                                {QStringLiteral("codigofilial"), filial},
                                {QStringLiteral("descricao"), QStringLiteral("PRODUTO")},
                                {QStringLiteral("quantidade"), QString::fromLatin1(c.quantidade)},
                                {QStringLiteral("qtdprateleiras"), QString::fromLatin1(c.prateleiras)},
                                {QStringLiteral("qtdprevenda"), QString::fromLatin1(c.prevenda)},
                                {QStringLiteral("precovenda"), QString::fromLatin1(c.preco)},
                                {QStringLiteral("descontomaximo"), QString::fromLatin1(c.descontomaximo)}});
        // The whole row (SelectProdutos) and the grid's columns (SelectProdutosCampos) agree.
        const DataSet um = produtos::lerProduto(tabela, QStringLiteral("P1"), filial);
        // Filters by branch alone, so the count of 1 below also relies on that branch holding no
        // other product in the table.
        const DataSet lista =
            testkit::db().select(SelectProdutosCampos() + tabela + QStringLiteral(" where codigofilial=:f"),
                                 {{QStringLiteral("f"), filial}});
        for (const DataSet* ds : {&um, &lista}) {
            ASSERT_EQ(ds->recordCount(), 1) << tabela.toStdString();
            // Stock less what is on the shelves: 10 - 4 gives 6.00. The result may go below zero,
            // as 10 - 12 gives -2.00.
            EXPECT_EQ(ds->field(0, QStringLiteral("deposito")).asCurrency().toString(2), QLatin1String(c.deposito));
            // qtdprevenda is taken off only when above zero: 10 - 3 gives 7.00, while -2 leaves
            // 10.00. Negative stock is kept: -3 - 1 gives -4.00.
            EXPECT_EQ(ds->field(0, QStringLiteral("disponivel")).asCurrency().toString(2), QLatin1String(c.disponivel));
            // The limit is a percentage off precovenda. With 50, an own limit of 0 and 12.5
            // configured, 50 - 6.25 gives 43.75; with both limits 0 the price stays 100.00.
            EXPECT_EQ(ds->field(0, QStringLiteral("precominimo")).asCurrency().toString(2),
                      QLatin1String(c.precominimo));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ColunasDerivadas,
                         ::testing::Values(
                             // qtdprevenda 0 or negative: disponivel is the whole stock; 3 of 10 committed: 7.
                             CasoDerivado{"10", "4", "0", "100", "0", "10", "6.00", "10.00", "90.00"},
                             CasoDerivado{"10", "0", "-2", "100", "5", "10", "10.00", "10.00", "95.00"},
                             CasoDerivado{"10", "12", "3", "100", "0", "0", "-2.00", "7.00", "100.00"},
                             // A product's own discount limit wins over the branch's.
                             CasoDerivado{"0", "0", "0", "20", "5", "12.5", "0.00", "0.00", "19.00"},
                             CasoDerivado{"-3", "1", "1", "50", "0", "12.5", "-4.00", "-4.00", "43.75"}));

// The copy below matches columns by position, not by name, so a different column order would put
// values under the wrong names or make the insert fail.
TEST_F(ProdutosTeste, UmProdutoCopiadoParaFilialMantemOsDadosDaMatriz)
{
    inserirProduto(QStringLiteral("produtos"), {{QStringLiteral("codigo"), QStringLiteral("ABC")},
                                                {QStringLiteral("descricao"), QStringLiteral("CANETA")},
                                                {QStringLiteral("precovenda"), QStringLiteral("3.50")},
                                                {QStringLiteral("grupo"), QStringLiteral("PAPELARIA")}});
    // Whole rows go from one table to the other: the two tables keep one column order.
    testkit::db().exec(QStringLiteral("insert into produtosfilial select * from produtos where codigo=:c"),
                       {{QStringLiteral("c"), QStringLiteral("ABC")}});
    // lerProduto looks the product up by code and branch, so the copy gets a branch of its own
    // before it is read.
    testkit::db().exec(QStringLiteral("update produtosfilial set codigofilial='00003' where codigo='ABC'"));
    const DataSet p =
        produtos::lerProduto(QStringLiteral("produtosfilial"), QStringLiteral("ABC"), QStringLiteral("00003"));
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.field(0, QStringLiteral("descricao")).asString(), QLatin1String("CANETA"));
    EXPECT_EQ(p.field(0, QStringLiteral("grupo")).asString(), QLatin1String("PAPELARIA"));
    EXPECT_EQ(p.field(0, QStringLiteral("precovenda")).asCurrency().toString(2), QLatin1String("3.50"));
}

// The codes are inserted in the same order the query sorts them, so codigoinc must rise from row
// to row. Only the order is checked: the numbering may start anywhere and may have gaps.
TEST_F(ProdutosTeste, LinhasDaMatrizRecebemNumeroCorridoProprio)
{
    for (const char* c : {"A1", "A2", "A3"})
        inserirProduto(QStringLiteral("produtos"), {{QStringLiteral("codigo"), QString::fromLatin1(c)}});
    const DataSet ds = testkit::db().select(QStringLiteral("select codigoinc from produtos order by codigo"));
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_LT(ds.field(0, QStringLiteral("codigoinc")).asInteger(),
              ds.field(1, QStringLiteral("codigoinc")).asInteger());
    EXPECT_LT(ds.field(1, QStringLiteral("codigoinc")).asInteger(),
              ds.field(2, QStringLiteral("codigoinc")).asInteger());
}

TEST_F(ProdutosTeste, UmaColunaNovaDeProdutosChegaAFilialNoMesmoLugar)
{
    // With limit 0 the result has no rows but still carries the column list, so the comparison
    // doesn't depend on any data.
    const DataSet antes = testkit::db().select(QStringLiteral("select * from produtosfilial limit 0"));
    const DataSet matriz = testkit::db().select(QStringLiteral("select * from produtos limit 0"));
    // Equal counts come first, so that index i is valid in both results inside the loop.
    ASSERT_EQ(antes.fieldCount(), matriz.fieldCount());
    for (int i = 0; i < matriz.fieldCount(); ++i)
        EXPECT_EQ(antes.fieldInfo(i).name, matriz.fieldInfo(i).name);
}

} // namespace
