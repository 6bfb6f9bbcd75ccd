/*
 * Exercises the fiscal look-ups against the test database: whether a customer's store credit is
 * overdue, the code of a state or municipality, and the ICMS and ICMS-ST rates by customer kind.
 * The fixture points the program's connection at the database that the tests fill, makes two of
 * the tables if they are missing and empties three, so each test starts from its own rows. The
 * classefiscal table is emptied but not made here, and the rate test needs it to exist.
 */
#include "core/ConsultasFiscais.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The look-ups use the program's own connection, while the tests insert through testkit::db().
// Both must reach the same database, or the inserted rows would not be found.
void h2ApontarBanco()
{
    definirConexao(testkit::databaseSettings());
    glb_porta.clear();
}

// The tables these look-ups read, with the columns they use, when no schema file has made them yet.
void h2TabelasDeConsulta()
{
    Connection& c = testkit::db();
    // IF NOT EXISTS leaves a fuller table made by the schema as it is. The inserts name their
    // columns, so they work with either shape.
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS crmovclientes (codigo INT, valoratual DECIMAL(15,4), "
                          "vencimento DATE)"));
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS estados (id INT, estado VARCHAR(40), uf CHAR(2))"));
}

// Builds a product in memory, without a table, and leaves the cursor on its only row.
DataSet h2ProdutoComAliquotas(double icms, double st)
{
    DataSet p({FieldInfo{QStringLiteral("icms"), FieldType::Decimal, 2},
               FieldInfo{QStringLiteral("ICMsST"), FieldType::Decimal, 2}});
    p.appendRow({QVariant(icms), QVariant(st)});
    p.first();
    return p;
}

class ConsultasFiscaisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h2ApontarBanco();
        h2TabelasDeConsulta();
        // Comes after the creation, so crmovclientes and estados exist when they are emptied.
        testkit::clearTables({"crmovclientes", "estados", "classefiscal"});
    }
};

} // namespace

TEST_F(ConsultasFiscaisTest, OverdueOnlyForStoreCreditAndBeforeToday)
{
    Connection& c = testkit::db();
    // The due dates are counted from the server's current_date, so the test holds on whatever day
    // it runs: 7 is due today, 8 was due yesterday and still owes 10, 9 was due five days ago and
    // owes nothing.
    c.exec(QStringLiteral("INSERT INTO crmovclientes (codigo, valoratual, vencimento) VALUES "
                          "(7, 10, current_date), (8, 10, current_date - interval 1 day), "
                          "(9, 0, current_date - interval 5 day)"));
    EXPECT_FALSE(ClienteEmAtraso(QStringLiteral("CR"), 7)); // due today
    EXPECT_TRUE(ClienteEmAtraso(QStringLiteral("CR"), 8));
    EXPECT_FALSE(ClienteEmAtraso(QStringLiteral("CR"), 9)); // paid off
    // Customer 8 is overdue under "CR", so the payment code alone makes this false.
    EXPECT_FALSE(ClienteEmAtraso(QStringLiteral("DH"), 8));
}

TEST_F(ConsultasFiscaisTest, StateCodeAndMissingMunicipalityTable)
{
    testkit::db().exec(QStringLiteral("INSERT INTO estados (id, estado, uf) VALUES (35, 'São Paulo', 'SP')"));
    EXPECT_EQ(RetornaCodigoMunicipio(QStringLiteral("E"), QString(), QStringLiteral("SP")), QStringLiteral("35"));
    // The quotes must be taken as part of the state's text. Pasted into the SQL, the condition
    // '1'='1' would match the São Paulo row and give "35" instead of an empty result.
    EXPECT_EQ(RetornaCodigoMunicipio(QStringLiteral("E"), QString(), QStringLiteral("RJ' or '1'='1")), QString());
    testkit::db().exec(QStringLiteral("DROP TABLE IF EXISTS tab_municipios_ausente"));
    // The error can only be seen while tab_municipios is absent. A database that has the table
    // skips the check below.
    bool temTabela = testkit::db()
                         .scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                                                "table_schema = database() AND table_name = 'tab_municipios'"))
                         .toInt() > 0;
    if (!temTabela) {
        try {
            RetornaCodigoMunicipio(QStringLiteral("M"), QStringLiteral("Campinas"), QStringLiteral("SP"));
            ADD_FAILURE() << "a missing municipality table must be reported";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Tabela de municípios não encontrada."));
        }
    }
}

TEST_F(ConsultasFiscaisTest, MunicipalityCode)
{
    Connection& c = testkit::db();
    // The table may already be there, so it is emptied before the known rows go in.
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tab_municipios (id INT, nome VARCHAR(60), iduf INT)"));
    testkit::clearTables({"tab_municipios"});
    c.exec(QStringLiteral("INSERT INTO estados (id, estado, uf) VALUES (35, 'São Paulo', 'SP'), (33, 'Rio', 'RJ')"));
    c.exec(QStringLiteral("INSERT INTO tab_municipios (id, nome, iduf) VALUES (3509502, 'Campinas', 35), "
                          "(3304557, 'Rio de Janeiro', 33)"));
    EXPECT_EQ(RetornaCodigoMunicipio(QStringLiteral("M"), QStringLiteral("Campinas"), QStringLiteral("SP")),
              QStringLiteral("3509502"));
    // Campinas has iduf 35 and RJ is state 33, so name and state together match no row.
    EXPECT_EQ(RetornaCodigoMunicipio(QStringLiteral("M"), QStringLiteral("Campinas"), QStringLiteral("RJ")), QString());
    // Left in place, the table would make the missing-table check of the previous test skip itself
    // on a later run.
    c.exec(QStringLiteral("DROP TABLE tab_municipios"));
}

TEST_F(ConsultasFiscaisTest, RatesByCustomerKind)
{
    // The eight rates of class 001 all differ, so reading a wrong column shows up as a wrong
    // number.
    testkit::db().exec(QStringLiteral(
        "INSERT INTO classefiscal (codigo, UsarICMSDiferenciado, ICMSEstadoPJ, ICMSEstadoPF, ICMSOutroEstadoPJ, "
        "ICMSOutroEstadoPF, ICMSSTEstadoPJ, ICMSSTEstadoPF, ICMSSTOutroEstadoPJ, ICMSSTOutroEstadoPF, reducao) VALUES "
        "('001', 'S', 18, 17, 12, 7, 30, 31, 32, 33, 5), ('002', 'N', 1, 2, 3, 4, 5, 6, 7, 8, 0)"));
    // The product's 25 and 19 occur in neither class row, which tells the product's rates from the
    // class's.
    DataSet produto = h2ProdutoComAliquotas(25, 19);
    struct Caso {
        const char* tipo;
        int icms;
        int st;
    };
    // "PJE" reads ICMSEstadoPJ and ICMSSTEstadoPJ, 18 and 30; "PFF" reads the other-state PF
    // columns, 7 and 33. An unknown kind gives 0 and does not fall back on the product's 25.
    for (const Caso& k :
         {Caso{"PJE", 18, 30}, Caso{"PFE", 17, 31}, Caso{"PJF", 12, 32}, Caso{"PFF", 7, 33}, Caso{"XYZ", 0, 0}}) {
        EXPECT_EQ(RetornaAliquotaICMS(QStringLiteral("001"), QString::fromLatin1(k.tipo), produto), k.icms) << k.tipo;
        EXPECT_EQ(RetornaAliquotaICMSST(QStringLiteral("001"), QString::fromLatin1(k.tipo), produto), k.st) << k.tipo;
    }
    // The class row stays for the callers.
    EXPECT_EQ(classeFiscalAtual().field(QStringLiteral("reducao")).asCurrency(), Currency::fromUnits(5));
    // Without differentiated rates the product's own rate counts, whatever the kind.
    for (const char* tipo : {"PJE", "PFF", "XYZ"}) {
        EXPECT_EQ(RetornaAliquotaICMS(QStringLiteral("002"), QString::fromLatin1(tipo), produto), 25);
        EXPECT_EQ(RetornaAliquotaICMSST(QStringLiteral("002"), QString::fromLatin1(tipo), produto), 19);
    }
}
