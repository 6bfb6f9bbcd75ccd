// Every table has a primary key (a cluster node applies a row change by the row's key, and the servers
// refuse a table without one), and a database made before the keys gets them from the start-up's
// update without losing a row.

#include "platform/db/Connection.h"
#include "platform/testkit/ServidorDescartavel.h"
#include "platform/testkit/TestDatabase.h"
#include "schema/Schema.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList coluna(Connection& c, const QString& sql)
{
    QStringList r;
    const DataSet d = c.select(sql);
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.value(i, 0).toString();
    return r;
}

QStringList tabelasSemChavePrimaria(Connection& c)
{
    return coluna(c, QStringLiteral(
                         "select t.table_name from information_schema.tables t where t.table_schema = database()"
                         " and t.table_type = 'BASE TABLE' and not exists (select 1 from information_schema.statistics"
                         " s where s.table_schema = t.table_schema and s.table_name = t.table_name"
                         " and s.index_name = 'PRIMARY') order by 1"));
}

QString chavePrimaria(Connection& c, const QString& tabela)
{
    return c
        .scalar(QStringLiteral("select group_concat(column_name order by seq_in_index) from information_schema.statistics"
                               " where table_schema = database() and table_name = :t and index_name = 'PRIMARY'"),
                {{QStringLiteral("t"), tabela}})
        .toString();
}

TEST(ChavesPrimarias, TodaTabelaDoEsquemaTemChavePrimaria)
{
    Connection c(QStringLiteral("chaves"));
    c.setSettings(testkit::databaseSettings());
    EXPECT_EQ(tabelasSemChavePrimaria(c), QStringList{});
    EXPECT_EQ(chavePrimaria(c, QStringLiteral("caixaarquivo")), QStringLiteral("id"));
    EXPECT_EQ(chavePrimaria(c, QStringLiteral("caixaarquivo_arq")), QStringLiteral("id"));
    EXPECT_EQ(chavePrimaria(c, QStringLiteral("contfinanceiro")), QStringLiteral("codigofilial,conta,subconta"));
}

// A database of before the keys, on a server of its own (the old shape can only be made with the
// server's rule off): lines of closed registers and of earlier years without a key, with ids repeated,
// zero, and the same as a line of the open ledger; the expense chart with a unique key only.
TEST(ChavesPrimarias, BancoAntigoRecebeAsChavesSemPerderLinhas)
{
    testkit::ServidorDescartavel servidor;
    Connection c(QStringLiteral("banco_antigo"));
    c.setSettings(servidor.conexao());
    c.execRaw("SET GLOBAL innodb_force_primary_key = OFF");
    for (const char* t : {"caixaarquivo", "caixaarquivo_arq"}) {
        c.execRaw(QByteArray("DROP TABLE ") + t);
        c.execRaw(QByteArray("CREATE TABLE ") + t + " LIKE caixa");
        c.execRaw(QByteArray("ALTER TABLE ") + t +
                  " MODIFY COLUMN id BIGINT NOT NULL DEFAULT 0, DROP PRIMARY KEY, ADD INDEX ix_caixaarquivo_id (id)");
    }
    c.execRaw("ALTER TABLE contfinanceiro DROP PRIMARY KEY, ADD UNIQUE KEY ux_contfinanceiro (codigofilial, conta, subconta)");
    c.execRaw("SET GLOBAL innodb_force_primary_key = ON");
    c.execRaw("INSERT INTO caixa (id, documento, valor) VALUES (5, 900, 1)");
    c.execRaw("INSERT INTO caixaarquivo (id, documento, valor) VALUES (1, 101, 10), (1, 102, 20), (0, 103, 30),"
              " (5, 104, 40), (7, 105, 50)");
    c.execRaw("INSERT INTO caixaarquivo_arq (id, documento, valor) VALUES (7, 201, 60), (2, 202, 70)");
    c.execRaw("INSERT INTO contfinanceiro (codigofilial, conta, subconta, descricao) VALUES ('00001', 1, 1, 'ALUGUEL'),"
              " ('00001', 1, 2, 'LUZ')");
    c.exec(QStringLiteral("update esquemaaplicado set resumo = ''"));

    const schema::Atualizacao a = schema::atualizar(c, servidor.conexao());

    EXPECT_TRUE(a.aplicado);
    EXPECT_EQ(tabelasSemChavePrimaria(c), QStringList{});
    EXPECT_EQ(chavePrimaria(c, QStringLiteral("caixaarquivo")), QStringLiteral("id"));
    EXPECT_EQ(chavePrimaria(c, QStringLiteral("caixaarquivo_arq")), QStringLiteral("id"));
    EXPECT_EQ(chavePrimaria(c, QStringLiteral("contfinanceiro")), QStringLiteral("codigofilial,conta,subconta"));
    // The first line of an id keeps it; the others take new ids above every id of the three tables,
    // in the lines' order; nothing else of a line changes.
    EXPECT_EQ(coluna(c, QStringLiteral("select concat(documento, ':', id, ':', valor) from caixaarquivo order by documento")),
              (QStringList{"101:1:10.00", "102:8:20.00", "103:9:30.00", "104:10:40.00", "105:7:50.00"}));
    EXPECT_EQ(coluna(c, QStringLiteral("select concat(documento, ':', id) from caixaarquivo_arq order by documento")),
              (QStringList{"201:11", "202:2"}));
    EXPECT_EQ(coluna(c, QStringLiteral("select concat(documento, ':', id) from caixa")), QStringList{"900:5"});
    ASSERT_EQ(a.avisos.size(), 2) << a.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(a.avisos[0], QStringLiteral("3 linhas de caixaarquivo receberam um novo id (zero ou repetido); os demais"
                                          " campos ficaram como estavam"));
    EXPECT_TRUE(a.avisos[1].startsWith(QStringLiteral("1 linhas de caixaarquivo_arq"))) << a.avisos[1].toStdString();

    // The ledger's next line and a closing's move meet no archived id.
    c.execRaw("INSERT INTO caixa (documento, valor) VALUES (901, 2)");
    EXPECT_GT(c.lastInsertId(), 11u);
    c.execRaw("INSERT INTO caixaarquivo SELECT * FROM caixa");
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixaarquivo")).toInt(), 7);

    // The expense chart keeps refusing a repeated account, and an account is deleted by its key.
    EXPECT_EQ(c.exec(QStringLiteral("insert ignore into contfinanceiro (codigofilial, conta, subconta) values"
                                    " ('00001', 1, 1)")),
              0);
    c.exec(QStringLiteral("delete from contfinanceiro where conta = 1 and subconta = 2 and codigofilial = '00001'"));
    EXPECT_EQ(coluna(c, QStringLiteral("select descricao from contfinanceiro")), QStringList{"ALUGUEL"});

    // Applied again, nothing more is renumbered.
    c.exec(QStringLiteral("update esquemaaplicado set resumo = ''"));
    EXPECT_EQ(schema::atualizar(c, servidor.conexao()).avisos, QStringList{});
}

} // namespace
