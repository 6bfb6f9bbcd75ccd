// The start-up's schema update on a database of its own: nothing but a read when the database records
// the program's schema; a full apply otherwise, which an older database's data never stops.

#include "platform/db/Connection.h"
#include "platform/db/Reivindicacao.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <atomic>
#include <gtest/gtest.h>

namespace {

class AtualizacaoEsquemaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        nome() = QStringLiteral("t_esquema_%1").arg(QCoreApplication::applicationPid());
        Connection c(QStringLiteral("criacao_esquema"));
        c.setSettings(testkit::serverSettings());
        c.execRaw(("DROP DATABASE IF EXISTS `" + nome() + "`").toUtf8());
        schema::createDatabase(c, nome());
    }
    static void TearDownTestSuite()
    {
        Connection c(QStringLiteral("remocao_esquema"));
        c.setSettings(testkit::serverSettings());
        c.execRaw(("DROP DATABASE IF EXISTS `" + nome() + "`").toUtf8());
    }
    static QString& nome()
    {
        static QString n;
        return n;
    }
    void SetUp() override
    {
        ajustes = testkit::serverSettings();
        ajustes.database = nome();
        c.setSettings(ajustes);
    }
    void TearDown() override { db::definirPrazosReivindicacao(prazos); }

    qint64 contar(const QString& sql) { return c.scalar(sql).toLongLong(); }
    bool temChave(const QString& tabela, const QString& chave)
    {
        return c.scalar(QStringLiteral("select count(*) from information_schema.statistics where table_schema ="
                                       " database() and table_name = :t and index_name = :k"),
                        {{QStringLiteral("t"), tabela}, {QStringLiteral("k"), chave}})
                   .toLongLong() > 0;
    }

    Connection c{QStringLiteral("esquema")};
    ConnectionSettings ajustes;
    db::PrazosReivindicacao prazos = db::prazosReivindicacao();
};

TEST_F(AtualizacaoEsquemaTest, BancoEmDiaNaoAplicaNada)
{
    EXPECT_EQ(c.scalar(QStringLiteral("select resumo from esquemaaplicado where id = 1")).toString(),
              schema::digest());
    // A table dropped behind the program's back stays dropped: a warm start runs no schema statement.
    c.execRaw("DROP TABLE IF EXISTS esquemaavisos");
    const schema::Atualizacao a = schema::atualizar(c, ajustes);
    EXPECT_FALSE(a.aplicado);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from information_schema.tables where table_schema = database()"
                                    " and table_name = 'esquemaavisos'")),
              0);
    // Another digest recorded: the files are applied and the program's digest written.
    c.exec(QStringLiteral("update esquemaaplicado set resumo = 'antigo'"));
    EXPECT_TRUE(schema::atualizar(c, ajustes).aplicado);
    EXPECT_EQ(c.scalar(QStringLiteral("select resumo from esquemaaplicado where id = 1")).toString(),
              schema::digest());
    EXPECT_EQ(contar(QStringLiteral("select count(*) from esquemaavisos")), 0);
}

TEST_F(AtualizacaoEsquemaTest, DadosAntigosQueImpedemUmaChaveUnicaNaoImpedemOInicio)
{
    // An older database: the fiscal class without its later columns and key, holding two classes of one
    // code (which its register allowed), and an expense sub-account repeated.
    c.execRaw("ALTER TABLE classefiscal DROP INDEX classefiscal_codigo, DROP COLUMN cfopestado, DROP COLUMN lei");
    c.execRaw("INSERT INTO classefiscal (codigo, descricao) VALUES ('01', 'A'), ('01', 'B'), ('02', 'C')");
    c.execRaw("ALTER TABLE despesasub DROP INDEX ux_despesasub_chave");
    c.execRaw("INSERT INTO despesasub (codigofilial, idconta, idsubconta) VALUES ('00001', '1', '1'), "
              "('00001', '1', '1')");
    c.exec(QStringLiteral("update esquemaaplicado set resumo = ''"));

    const schema::Atualizacao a = schema::atualizar(c, ajustes);

    EXPECT_TRUE(a.aplicado);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from information_schema.columns where table_schema = database()"
                                    " and table_name = 'classefiscal' and column_name in ('cfopestado', 'lei')")),
              2);
    EXPECT_FALSE(temChave(QStringLiteral("classefiscal"), QStringLiteral("classefiscal_codigo")));
    EXPECT_FALSE(temChave(QStringLiteral("despesasub"), QStringLiteral("ux_despesasub_chave")));
    ASSERT_EQ(a.avisos.size(), 2) << a.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(a.avisos[0],
              QStringLiteral("Chave única classefiscal_codigo (codigo) não criada em classefiscal: valores repetidos "
                             "01 (2 linhas)"));
    EXPECT_TRUE(a.avisos[1].startsWith(QStringLiteral("Chave única ux_despesasub_chave"))) << a.avisos[1].toStdString();
    EXPECT_EQ(c.scalar(QStringLiteral("select resumo from esquemaaplicado where id = 1")).toString(),
              schema::digest());

    // Once the shop has mended its rows, the next update adds the keys.
    c.execRaw("DELETE FROM classefiscal WHERE descricao = 'B'");
    c.execRaw("DELETE FROM despesasub");
    c.exec(QStringLiteral("update esquemaaplicado set resumo = ''"));
    EXPECT_TRUE(schema::atualizar(c, ajustes).avisos.isEmpty());
    EXPECT_TRUE(temChave(QStringLiteral("classefiscal"), QStringLiteral("classefiscal_codigo")));
    EXPECT_TRUE(temChave(QStringLiteral("despesasub"), QStringLiteral("ux_despesasub_chave")));
}

// Collectors' codes kept as text by an older database: a code that is no number, or two codes of one
// number, leave the codes as they are with a notice naming them, and the start goes on; once mended,
// the next update turns them into the register's numbers ('007' becomes 7) and new collectors are
// numbered by the database.
TEST_F(AtualizacaoEsquemaTest, CodigosDeCobradoresQueNaoSaoNumerosNaoImpedemOInicio)
{
    const auto tipoCodigo = [&] {
        return c.scalar(QStringLiteral("select concat(data_type, ' ', extra) from information_schema.columns where"
                                       " table_schema = database() and table_name = 'cobradores' and"
                                       " column_name = 'codigo'"))
            .toString();
    };
    EXPECT_EQ(tipoCodigo(), QStringLiteral("int auto_increment"));
    c.execRaw("DELETE FROM cobradores");
    c.execRaw("ALTER TABLE cobradores MODIFY COLUMN codigo VARCHAR(3) NOT NULL");
    c.execRaw("INSERT INTO cobradores (codigo, nome) VALUES ('007', 'ANA'), ('AB', 'BIA'), ('001', 'CAIO'), "
              "('1', 'DINO')");
    c.exec(QStringLiteral("update esquemaaplicado set resumo = ''"));

    const schema::Atualizacao a = schema::atualizar(c, ajustes);

    EXPECT_TRUE(a.aplicado);
    ASSERT_EQ(a.avisos.size(), 1) << a.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(a.avisos[0],
              QStringLiteral("Códigos dos cobradores não convertidos em números: códigos que não são um número acima de "
                             "zero 'AB'; códigos que são o mesmo número '001' e '1'. Corrija-os no banco de dados: até "
                             "lá o cadastro não inclui cobradores."));
    EXPECT_EQ(tipoCodigo(), QStringLiteral("varchar "));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cobradores")), 4);
    EXPECT_EQ(c.scalar(QStringLiteral("select resumo from esquemaaplicado where id = 1")).toString(),
              schema::digest());

    c.execRaw("UPDATE cobradores SET codigo = '2' WHERE codigo = 'AB'");
    c.execRaw("UPDATE cobradores SET codigo = '3' WHERE codigo = '1'");
    c.exec(QStringLiteral("update esquemaaplicado set resumo = ''"));
    EXPECT_TRUE(schema::atualizar(c, ajustes).avisos.isEmpty());
    EXPECT_EQ(tipoCodigo(), QStringLiteral("int auto_increment"));
    c.execRaw("INSERT INTO cobradores (nome) VALUES ('EVA')");
    QStringList linhas;
    const DataSet d = c.select(QStringLiteral("select codigo, nome from cobradores order by codigo"));
    for (int i = 0; i < d.recordCount(); ++i)
        linhas << d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                      d.field(i, QStringLiteral("nome")).asString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 CAIO"), QStringLiteral("2 BIA"), QStringLiteral("3 DINO"),
                                   QStringLiteral("7 ANA"), QStringLiteral("8 EVA")}));
}

// A workstation that vanished while it applied the schema (its claim taken, its session silent): the
// starts at the same moment wait only the configured bound, then one applies and the other finds it
// applied.
TEST_F(AtualizacaoEsquemaTest, InicioNaoEsperaPorEstacaoQueSumiuAtualizando)
{
    db::definirPrazosReivindicacao({600, 2});
    c.exec(QStringLiteral("update esquemaaplicado set resumo = 'antigo'"));
    Connection sumida(QStringLiteral("sumida"));
    sumida.setSettings(ajustes);
    sumida.begin();
    db::reivindicar(sumida, QStringLiteral("esquema"), QStringLiteral("ocupado"));

    std::atomic<int> aplicados{0};
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int, Connection& e) {
        e.execRaw(("USE `" + nome() + "`").toUtf8());
        if (schema::atualizar(e, ajustes).aplicado)
            ++aplicados;
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(aplicados.load(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select resumo from esquemaaplicado where id = 1")).toString(),
              schema::digest());
}

} // namespace
