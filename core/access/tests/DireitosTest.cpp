/*
 * Checks the list of right columns against the senhas table, and the rules for reading a single
 * right. temDireito looks up one column for the operator in glb_operador and accepts only an
 * upper-case "S"; a name outside the list raises an exception instead of answering false.
 */
#include "AccessFixture.h"

#include "core/access/Access.h"

using namespace accesstest;

namespace {

class DireitosTest : public AccessTest {};

TEST_F(DireitosTest, ListaTemOsDireitosDaTelaEOsOcultos)
{
    int mostrados = 0;
    for (const auto& g : acesso::gruposDireitos())
        mostrados += int(g.direitos.size());
    // 150 rights appear in groups and the full list has 164, which leaves 14 outside the groups.
    // Adding a right means changing these counts.
    EXPECT_EQ(mostrados, 150);
    EXPECT_EQ(acesso::colunasDireitos().size(), 164);
    // Every one is a CHAR(1) column that starts as 'N'.
    const DataSet cols = testkit::db().select(
        QStringLiteral("select column_name, column_type, column_default, is_nullable from information_schema.columns "
                       "where table_schema = database() and table_name = 'senhas'"));
    // Maps the lower-cased column name to its row, since the list has mixed-case names such as
    // "Clisaldo".
    QHash<QString, int> porNome;
    for (int i = 0; i < cols.recordCount(); ++i)
        porNome.insert(cols.field(i, QStringLiteral("column_name")).asString().toLower(), i);
    for (const QString& c : acesso::colunasDireitos()) {
        // Has to stop the test: value() gives 0 for a missing name, and the checks below would
        // then read row 0.
        ASSERT_TRUE(porNome.contains(c.toLower())) << c.toStdString();
        const int i = porNome.value(c.toLower());
        EXPECT_EQ(cols.field(i, QStringLiteral("column_type")).asString(), QStringLiteral("char(1)"))
            << c.toStdString();
        EXPECT_EQ(cols.field(i, QStringLiteral("is_nullable")).asString(), QStringLiteral("NO")) << c.toStdString();
        // The default is reported as an SQL literal, so the quotes belong to the expected text.
        EXPECT_EQ(cols.field(i, QStringLiteral("column_default")).asString(), QStringLiteral("'N'")) << c.toStdString();
    }
}

TEST_F(DireitosTest, DireitoSoValeComS)
{
    criarOperador(QStringLiteral("ANA"), QStringLiteral("1"), {QStringLiteral("vendesconto")});
    testkit::db().exec(QStringLiteral("update senhas set gerente = 's', relcaixa = 'X' where operador = 'ANA'"));
    glb_operador = QStringLiteral("ANA");
    EXPECT_TRUE(acesso::temDireito(QStringLiteral("vendesconto")));
    EXPECT_TRUE(acesso::temDireito(QStringLiteral("VENDESCONTO"))); // the name is matched without case
    EXPECT_FALSE(acesso::temDireito(QStringLiteral("gerente")));    // lower-case 's' is not "S"
    EXPECT_FALSE(acesso::temDireito(QStringLiteral("relcaixa")));
    EXPECT_FALSE(acesso::temDireito(QStringLiteral("administrador")));
    // An operator without a row simply has no rights; this is not an error.
    glb_operador = QStringLiteral("OUTRO");
    EXPECT_FALSE(acesso::temDireito(QStringLiteral("vendesconto")));
}

TEST_F(DireitosTest, ColunaForaDaListaNaoChegaAoSql)
{
    glb_operador = QStringLiteral("ANA");
    // operador is a real column of senhas and is still refused, because only names in the rights
    // list count.
    for (const char* nome : {"senha", "operador", "vendesconto = 'N' or 1", "x`; drop table senhas; --", ""}) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(acesso::ehColunaDireito(QString::fromUtf8(nome)));
        EXPECT_THROW(acesso::temDireito(QString::fromUtf8(nome)), std::invalid_argument);
    }
    EXPECT_EQ(acesso::colunaDireito(QStringLiteral("clisaldo")), QStringLiteral("Clisaldo"));
}

} // namespace
