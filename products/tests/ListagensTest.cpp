// What the product lists read: the filter's products again, the sums over exactly those, a product's
// grade rows at its branch, its quantity at every branch, the interest plans, and the grid menu's special
// selections; and the numbers as the lists print them.

#include "products/Listagens.h"
#include "products/tests/ListagensApoio.h"

namespace listagens_teste {

namespace {

// The other fields keep their defaults. Those already leave out inactive products, as the tests
// below rely on.
produtos::FiltroProdutos filtroMatriz()
{
    produtos::FiltroProdutos f;
    f.filial = QStringLiteral("00001");
    return f;
}

// Keeps the order of the data set, so a comparison with the result also checks the sorting. A test
// for which the order is open sorts the list first.
QStringList codigos(const DataSet& ds)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i)
        out << ds.field(i, QStringLiteral("codigo")).asString();
    return out;
}

} // namespace

// Trailing zeros go, and with them the point of a whole number: 10.00 becomes 10. The zero before
// the point stays, as in 0.99, and four decimals are kept, as in 3.0001.
TEST(ListagensNumeros, ComoNumeroIsTheShortestDecimalForm)
{
    const std::pair<const char*, const char*> casos[] = {{"12.50", "12.5"},  {"10.00", "10"}, {"0.99", "0.99"},
                                                         {"-2.25", "-2.25"}, {"0", "0"},      {"3.0001", "3.0001"}};
    for (const auto& [v, t] : casos)
        EXPECT_EQ(listagens::comoNumero(Currency::fromString(QString::fromLatin1(v))), QString::fromLatin1(t)) << v;
}

// The same percentage is taken off for a promotion and added for a plan. For 9.99 and 3.5 percent
// that is 9.64035 and 10.33965, so 9.64 and 10.34. A percentage of 0 leaves the price as it is,
// which is why an empty plan position shows the cash price.
TEST(ListagensNumeros, PromotionalAndPlanPricesAreRoundedToTheCent)
{
    struct Caso {
        const char* preco;
        const char* percentual;
        const char* promocional;
        const char* plano;
    };
    const Caso casos[] = {{"50.00", "10", "45.00", "55.00"},
                          {"100.00", "5", "95.00", "105.00"},
                          {"100.00", "0", "100.00", "100.00"},
                          {"0.15", "10", "0.14", "0.17"}, // 0.135 and 0.165: halves away from zero
                          {"9.99", "3.5", "9.64", "10.34"}};
    for (const Caso& k : casos) {
        const Currency p = Currency::fromString(QString::fromLatin1(k.preco));
        const Currency t = Currency::fromString(QString::fromLatin1(k.percentual));
        EXPECT_EQ(listagens::precoPromocional(p, t).toString(2), QString::fromLatin1(k.promocional)) << k.preco;
        EXPECT_EQ(listagens::precoDoPlano(p, t).toString(2), QString::fromLatin1(k.plano)) << k.preco;
    }
}

// lerProdutos and somar get the same filter, so the totals must fit the rows listed. The groups
// are chosen to turn the code order round: product 3 has no group and comes first, then group A
// with product 2, then B with product 1, although the filter still asks for the order by code.
TEST_F(ListagensTeste, ListsReadTheFiltersRowsAndSumExactlyThem)
{
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"),
            {{QStringLiteral("grupo"), QStringLiteral("B")},
             {QStringLiteral("quantidade"), 10},
             {QStringLiteral("qtdretida"), 2},
             {QStringLiteral("custo"), QStringLiteral("5.5")},
             {QStringLiteral("precovenda"), QStringLiteral("12.5")}});
    produto(QStringLiteral("2"), QStringLiteral("FEIJAO"),
            {{QStringLiteral("grupo"), QStringLiteral("A")},
             {QStringLiteral("quantidade"), 3},
             {QStringLiteral("custo"), QStringLiteral("4")},
             {QStringLiteral("precovenda"), QStringLiteral("8")}});
    // Outside the filter: another description, an inactive product, another branch's row.
    produto(QStringLiteral("3"), QStringLiteral("SABAO"), {{QStringLiteral("quantidade"), 100}});
    produto(QStringLiteral("4"), QStringLiteral("AVEIA"),
            {{QStringLiteral("situacao"), QStringLiteral("Inativo")}, {QStringLiteral("quantidade"), 100}});
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"), {{QStringLiteral("quantidade"), 100}},
            QStringLiteral("produtosfilial"), QStringLiteral("00002"));

    produtos::FiltroProdutos f = filtroMatriz();
    f.descricao = QStringLiteral("A");
    // FEIJAO and SABAO contain an A as well but stay out, so the description is matched from its
    // beginning. AVEIA begins with A and is kept out by being inactive.
    EXPECT_EQ(codigos(listagens::lerProdutos(c, f, false)), QStringList({QStringLiteral("1")}));
    f.descricao.clear();
    f.fabricante = QStringLiteral("Todos");
    f.ordem = QStringLiteral("codigo");
    // Product 3 is in the filter too; its sums count.
    const listagens::Somas s = listagens::somar(c, f);
    EXPECT_EQ(s.custo.toString(2), QStringLiteral("78.00"));        // 12 x 5.5 + 3 x 4 + 100 x 0
    EXPECT_EQ(s.custoretidos.toString(2), QStringLiteral("11.00")); // 2 x 5.5
    EXPECT_EQ(s.total.toString(2), QStringLiteral("174.00"));       // 12 x 12.5 + 3 x 8
    EXPECT_EQ(codigos(listagens::lerProdutos(c, f, false)),
              QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The group list orders by group, subgroup and description.
    EXPECT_EQ(codigos(listagens::lerProdutos(c, f, true)),
              QStringList({QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    // The branch's rows only, with the branch's filter.
    f.filial = QStringLiteral("00002");
    // This filter reaches the row stored in produtosfilial. Its total is 0.00 in spite of a
    // quantity of 100, because the row was given no price.
    EXPECT_EQ(codigos(listagens::lerProdutos(c, f, false)), QStringList({QStringLiteral("1")}));
    EXPECT_EQ(listagens::somar(c, f).total.toString(2), QStringLiteral("0.00"));
}

TEST_F(ListagensTeste, GradeRowsAndBranchQuantitiesOfAProduct)
{
    produto(QStringLiteral("7"), QStringLiteral("CAMISA"), {{QStringLiteral("quantidade"), 4}});
    produto(QStringLiteral("7"), QStringLiteral("CAMISA"), {{QStringLiteral("quantidade"), 3}},
            QStringLiteral("produtosfilial"), QStringLiteral("00005"));
    produto(QStringLiteral("7"), QStringLiteral("CAMISA"), {{QStringLiteral("quantidade"), QStringLiteral("1.5")}},
            QStringLiteral("produtosfilial"), QStringLiteral("00002"));
    // M goes in before G, and branch 2 gets a grade of its own. The result G, M therefore shows
    // both the sorting by grade and the limit to the branch asked for.
    for (const auto& [filial, grade, qtd] :
         {std::tuple{"00001", "M", 3}, std::tuple{"00001", "G", 1}, std::tuple{"00002", "P", 9}})
        c.exec(QStringLiteral("insert into produtosgrade (codigofilial, codigo, descricaograde, grade, quantidade) "
                              "values (:f, '7', 'Tamanho', :g, :q)"),
               {{QStringLiteral("f"), QString::fromLatin1(filial)},
                {QStringLiteral("g"), QString::fromLatin1(grade)},
                {QStringLiteral("q"), qtd}});
    const auto grades = listagens::gradesDoProduto(c, QStringLiteral("7"), QStringLiteral("00001"));
    // A wrong size has to stop the test, because the elements are indexed right after it.
    ASSERT_EQ(grades.size(), 2u);
    EXPECT_EQ(grades[0].grade, QStringLiteral("G"));
    EXPECT_EQ(grades[1].grade, QStringLiteral("M"));
    EXPECT_EQ(grades[1].descricaograde, QStringLiteral("Tamanho"));
    EXPECT_EQ(grades[1].quantidade.toString(2), QStringLiteral("3.00"));

    const auto qs = listagens::quantidadesPorFilial(c, QStringLiteral("7"));
    // The head office's 4 is stored in produtos, the other two quantities in produtosfilial.
    // Branch codes come back as numbers, 00005 as 5. The order of the branches is left open, so
    // the texts are sorted before the comparison.
    QStringList texto;
    for (const auto& q : qs)
        texto << QString::number(q.filial) + QLatin1Char(':') + listagens::comoNumero(q.quantidade);
    texto.sort();
    EXPECT_EQ(texto, QStringList({QStringLiteral("1:4"), QStringLiteral("2:1.5"), QStringLiteral("5:3")}));
    EXPECT_TRUE(listagens::quantidadesPorFilial(c, QStringLiteral("99")).empty());
}

// Seven plans are stored and five come back; the rate of 5 in the last position shows that they
// are the first five. Labels are cut to six characters, so "PLANO 1 VEZES" becomes "PLANO " with
// its trailing space.
TEST_F(ListagensTeste, InterestPlansAreTheBranchsFirstFiveInTheTablesOrder)
{
    for (int i = 1; i <= 7; ++i)
        c.exec(QStringLiteral("insert into juros (codigofilial, descricao, juros) values ('00001', :d, :j)"),
               {{QStringLiteral("d"), QStringLiteral("PLANO %1 VEZES").arg(i)}, {QStringLiteral("j"), i}});
    c.exec(QStringLiteral("insert into juros (codigofilial, descricao, juros) values ('00002', 'OUTRA', 9)"));
    auto planos = listagens::planosJuros(c, QStringLiteral("00001"));
    ASSERT_EQ(planos.size(), 5u);
    EXPECT_EQ(planos[0].rotulo, QStringLiteral("PLANO "));
    EXPECT_EQ(planos[4].taxa.toString(2), QStringLiteral("5.00"));
    // This branch has one plan. The next position exists all the same, with an empty label and a
    // rate of zero, so a table with fixed plan columns can index it without asking how many plans
    // there are.
    planos = listagens::planosJuros(c, QStringLiteral("00002"));
    EXPECT_EQ(planos[0].rotulo, QStringLiteral("OUTRA"));
    EXPECT_EQ(planos[1].rotulo, QString());
    EXPECT_EQ(planos[1].taxa, Currency());
}

TEST_F(ListagensTeste, SpecialSelectionsTakeTheBranchShown)
{
    struct Caso {
        const char* nome;
        produtos::Selecao selecao;
        QStringList esperados;
    };
    produto(QStringLiteral("1"), QStringLiteral("B ALTERADO"), {{QStringLiteral("dataaltpreco"), QDate(2026, 3, 9)}});
    produto(QStringLiteral("2"), QStringLiteral("A ALTERADO ONTEM"),
            {{QStringLiteral("dataaltpreco"), QDate(2026, 3, 8)}, {QStringLiteral("descontomaximo"), 5}});
    produto(QStringLiteral("3"), QStringLiteral("ISENTO"),
            {{QStringLiteral("tributacaopis"), QStringLiteral("04")},
             {QStringLiteral("codigosuspensaopis"), QStringLiteral("000")}});
    produto(QStringLiteral("4"), QStringLiteral("ISENTO COM SUSPENSAO"),
            {{QStringLiteral("tributacaopis"), QStringLiteral("06")},
             {QStringLiteral("codigosuspensaopis"), QStringLiteral("101")}});
    // Has the same tax code 06 as product 4 but suspension code 000, so the exempt selection takes
    // this one and leaves out product 4 with its 101. A maximum discount of 0 is not above 0,
    // which keeps it out of the discount selection.
    produto(QStringLiteral("5"), QStringLiteral("ZERO"),
            {{QStringLiteral("tributacaopis"), QStringLiteral("06")},
             {QStringLiteral("codigosuspensaopis"), QStringLiteral("000")},
             {QStringLiteral("descontomaximo"), 0}});
    // The same products at another branch are never listed with the head office's.
    produto(QStringLiteral("1"), QStringLiteral("B ALTERADO"),
            {{QStringLiteral("dataaltpreco"), QDate(2026, 3, 9)},
             {QStringLiteral("descontomaximo"), 50},
             {QStringLiteral("tributacaopis"), QStringLiteral("04")},
             {QStringLiteral("codigosuspensaopis"), QStringLiteral("000")}},
            QStringLiteral("produtosfilial"), QStringLiteral("00002"));
    // Product 1's row at branch 2 would fit all three selections, so reading the wrong branch
    // would add a 1 to each result.
    const Caso casos[] = {
        {"changed today", produtos::Selecao::PrecosAlteradosEntre, {QStringLiteral("1")}},
        {"discount above 0", produtos::Selecao::DescontoAcimaGeral, {QStringLiteral("2")}},
        {"PIS exempt", produtos::Selecao::IsentosPisCofins, {QStringLiteral("3"), QStringLiteral("5")}},
    };
    for (const Caso& k : casos) {
        produtos::FiltroProdutos f = filtroMatriz();
        f.selecao = k.selecao;
        // Dates and discount are set in each round, but the selection decides which of them
        // counts: product 2 is listed for its discount although its price changed on the 8th,
        // outside the range.
        f.precoAlteradoEntre = {QDate(2026, 3, 9), QDate(2026, 3, 9)};
        f.descontoGeral = Currency();
        // The statement is first run directly, then through lerProdutos. The codes are compared
        // sorted in the first run; for the second the number of rows is enough.
        const produtos::Consulta q = produtos::montarListagem(f);
        QStringList lidos = codigos(c.select(q.sql, q.params));
        lidos.sort();
        EXPECT_EQ(lidos, k.esperados) << k.nome;
        EXPECT_EQ(codigos(listagens::lerProdutos(c, f, false)).size(), k.esperados.size()) << k.nome;
    }
    // Both days, by description.
    produtos::FiltroProdutos f = filtroMatriz();
    // Both ends belong to the range; the rounds above used the 9th as start and end and still
    // found product 1. Here product 2 comes first because "A ALTERADO ONTEM" sorts before "B
    // ALTERADO".
    f.selecao = produtos::Selecao::PrecosAlteradosEntre;
    f.precoAlteradoEntre = {QDate(2026, 3, 8), QDate(2026, 3, 9)};
    EXPECT_EQ(codigos(listagens::lerProdutos(c, f, false)), QStringList({QStringLiteral("2"), QStringLiteral("1")}));
    // A general discount of 5 leaves out the product whose own maximum is 5.
    f.selecao = produtos::Selecao::DescontoAcimaGeral;
    f.descontoGeral = Currency::fromUnits(5);
    EXPECT_TRUE(listagens::lerProdutos(c, f, false).isEmpty());
}

} // namespace listagens_teste
