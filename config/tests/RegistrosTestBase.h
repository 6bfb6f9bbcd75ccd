#pragma once
// The fixture of the reference registers: a logged-in operator whose rights a test grants or takes,
// two branches, and small readers of the rows a register wrote.

#include "config/tests/ConfigTestBase.h"
#include "platform/testkit/Messages.h"

namespace configtest {

class RegistroTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        testkit::clearTables({"senhas", "bancos", "cartoes", "tickets", "juros", "classe", "situacaocli", "clientes",
                              "servicos", "areas", "profissao", "vendedores"});
        glb_titulo = QStringLiteral("TOLV.net - Enterprise");
        testkit::db().exec(QStringLiteral("INSERT INTO filiais (codigofilial, descricao, fantasia) VALUES "
                                          "('00001', 'Matriz', 'MATRIZ'), ('00002', 'Loja Sul', 'LOJA SUL')"));
        testkit::db().exec(QStringLiteral("INSERT INTO senhas (operador) VALUES ('GERENTE')"));
    }

    // Grants ("S") or takes ("N") a right of the logged-in operator.
    static void direito(const char* coluna, const char* valor)
    {
        testkit::db().exec(
            QStringLiteral("UPDATE senhas SET `%1` = :v WHERE operador = 'GERENTE'").arg(QLatin1String(coluna)),
            {{QStringLiteral("v"), QString::fromUtf8(valor)}});
    }

    // The rows of a query, one text per row, columns joined by "|".
    static QStringList linhas(const QString& sql)
    {
        DataSet d = testkit::db().select(sql);
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i) {
            QStringList c;
            for (int j = 0; j < d.fieldCount(); ++j)
                c << d.value(i, j).toString();
            l << c.join(u'|');
        }
        return l;
    }
};

} // namespace configtest
