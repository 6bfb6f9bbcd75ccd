// The seller register's domain: the code proposal, the list per branch and category, the unique key
// between workstations, the alteration of the row it loaded.
#include "platform/db/DbError.h"
#include "sales_reports/Vendedores.h"
#include "sales_reports/tests/VendasTestBase.h"

namespace {

using vendastest::VendasTest;

// Builds a list with nothing but the code column, so the proposal can be tested without a
// database.
DataSet listaDeCodigos(std::initializer_list<const char*> codigos)
{
    DataSet d({{QStringLiteral("codigo"), FieldType::String}});
    for (const char* c : codigos)
        d.appendRow({QString::fromUtf8(c)});
    return d;
}

TEST(PropostaCodigo, LastRowOfTheListPlusOne)
{
    struct Caso {
        std::initializer_list<const char*> codigos;
        const char* proposta;
    };
    // The proposal looks at the last row, not the highest code: after "009", "002" comes 3. A last
    // code that is not a number counts as zero and gives 1, as an empty list does. Leading zeros
    // are dropped, so "004" gives "5".
    for (const Caso& c :
         {Caso{{}, "1"}, Caso{{"004"}, "5"}, Caso{{"009", "002"}, "3"}, Caso{{"001", "AB"}, "1"}, Caso{{"099"}, "100"}})
        EXPECT_EQ(vendedores::proporCodigo(listaDeCodigos(c.codigos)), QString::fromUtf8(c.proposta));
}

TEST_F(VendasTest, ListPerBranchCategoryAndOrder)
{
    // Inserted with code 002 before 001, so that a list in insertion order would fail the checks
    // by code.
    vendedor("00001", "002", "BRUNO", "", "Indicador");
    vendedor("00001", "001", "CARLA");
    vendedor("00002", "001", "ANDRE");
    // Shows branch and name, because code 001 exists in both branches and would not tell the
    // sellers apart.
    const auto codigos = [](const DataSet& d) {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("codigofilial")).asString() + u'/' +
                     d.field(i, QStringLiteral("nome")).asString();
        return l;
    };
    Connection& c = testkit::db();
    EXPECT_EQ(codigos(vendedores::listar(c, QStringLiteral("00001"), QStringLiteral("Todos"))),
              (QStringList{QStringLiteral("00001/CARLA"), QStringLiteral("00001/BRUNO")}));
    EXPECT_EQ(codigos(vendedores::listar(c, QStringLiteral("00001"), QStringLiteral("Indicador"))),
              (QStringList{QStringLiteral("00001/BRUNO")}));
    EXPECT_EQ(
        codigos(vendedores::listar(c, QStringLiteral("Todas"), QStringLiteral("Todos"), QStringLiteral("nome"))),
        (QStringList{QStringLiteral("00002/ANDRE"), QStringLiteral("00001/BRUNO"), QStringLiteral("00001/CARLA")}));
    // An order outside the grid's columns orders by code.
    EXPECT_EQ(codigos(vendedores::listar(c, QStringLiteral("00001"), QStringLiteral("Todos"),
                                         QStringLiteral("nome; drop table vendedores"))),
              (QStringList{QStringLiteral("00001/CARLA"), QStringLiteral("00001/BRUNO")}));
}

TEST_F(VendasTest, UniqueKeyRefusesTheSecondWorkstationsCode)
{
    vendedores::Vendedor v;
    v.codigofilial = QStringLiteral("00001");
    v.codigo = QStringLiteral("001");
    v.nome = QStringLiteral("CARLA");
    // CPF and telephone are given with their punctuation; the row read back below holds digits
    // alone.
    v.cpf = QStringLiteral("111.444.777/35");
    v.telefone1 = QStringLiteral("(81)3333-4444");
    v.classes[2] = Currency::fromString(u"2.5");
    v.devolucaovenda = Currency::fromString(u"-1");
    v.cotaqtdmensal = Currency::fromUnits(40);
    Connection& c = testkit::db();
    EXPECT_EQ(vendedores::inserir(c, v), vendedores::Gravacao::Gravada);
    // A new name under the same key. That the stored row still says CARLA shows that the refused
    // insert did not overwrite it.
    v.nome = QStringLiteral("OUTRA");
    EXPECT_EQ(vendedores::inserir(c, v), vendedores::Gravacao::CodigoExistente);
    // The key is branch and code together, so 001 is free again in another branch.
    v.codigofilial = QStringLiteral("00002");
    EXPECT_EQ(vendedores::inserir(c, v), vendedores::Gravacao::Gravada);
    // Position 2 of classes ends up in column c, and the negative return rate keeps its sign. The
    // last three columns were not set above: they show the values a new seller starts with.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, codigo, nome, cpf, telefone1, c, devolucaovenda, "
                                    "cotaqtdmensal, ativo, categoria, estado from vendedores order by id")),
              (QStringList{QStringLiteral("00001|001|CARLA|11144477735|8133334444|2.50|-1.00|40.00|S|Vendedor|PE"),
                           QStringLiteral("00002|001|OUTRA|11144477735|8133334444|2.50|-1.00|40.00|S|Vendedor|PE")}));
}

TEST_F(VendasTest, AlterationWritesTheRowItLoadedAndRefusesARowGone)
{
    // Both branches have a seller 001, so an update that looked at the code alone would change
    // CARLA as well.
    vendedor("00001", "001", "CARLA");
    vendedor("00002", "001", "ANDRE");
    Connection& c = testkit::db();
    vendedores::Vendedor v =
        vendedores::deLinha(vendedores::listar(c, QStringLiteral("00002"), QStringLiteral("Todos")), 0);
    // The row to change is named by the separate key arguments. This different branch in v must
    // neither redirect the update to CARLA nor move ANDRE to 00001.
    v.codigofilial = QStringLiteral("00001"); // what the branch box may show at "OK"
    v.nome = QStringLiteral("ANDRE LUIZ");
    vendedores::alterar(c, QStringLiteral("00002"), QStringLiteral("001"), v);
    // The same values again still find the row.
    vendedores::alterar(c, QStringLiteral("00002"), QStringLiteral("001"), v);
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, codigo, nome from vendedores order by id")),
              (QStringList{QStringLiteral("00001|001|CARLA"), QStringLiteral("00002|001|ANDRE LUIZ")}));
    vendedores::excluir(c, QStringLiteral("00002"), QStringLiteral("001"));
    // With the row deleted, both calls must throw instead of ending quietly, so that a user learns
    // that another workstation removed the seller.
    EXPECT_THROW(vendedores::alterar(c, QStringLiteral("00002"), QStringLiteral("001"), v), DbError);
    EXPECT_THROW(vendedores::excluir(c, QStringLiteral("00002"), QStringLiteral("001")), DbError);
}

} // namespace
