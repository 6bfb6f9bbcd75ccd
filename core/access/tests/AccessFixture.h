#pragma once
// Shared set-up of the access tests: the data modules point at the test database, the tables of this
// folder start empty, and operators are created with a password and a few rights.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/Access.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace accesstest {

inline void apontarGlobais()
{
    definirConexao(testkit::databaseSettings());
}

// Inserts an operator with the password and the rights given ("S"); returns his code.
inline qint64 criarOperador(const QString& nome, const QString& senha, const QStringList& direitos = {},
                            const QString& filialacesso = QStringLiteral("Todas"))
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into senhas (operador, senha, filialacesso, grupo) values (:o, :s, :f, 'Todos')"),
           {{QStringLiteral("o"), nome},
            {QStringLiteral("s"), acesso::hashSenha(senha)},
            {QStringLiteral("f"), filialacesso}});
    const qint64 codigo = qint64(c.lastInsertId());
    for (const QString& d : direitos)
        c.exec(QStringLiteral("update senhas set `%1` = 'S' where codigo = :c").arg(d),
               {{QStringLiteral("c"), codigo}});
    return codigo;
}

class AccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apontarGlobais();
        relogio::setIntervalosParados(true);
        acesso::setSenhaRapidaParaTestes(true);
        testkit::clearTables({"senhas", "auditoria", "restricoes", "restricoesfiliais"});
        glb_filial = QStringLiteral("00001");
        glb_ip = QStringLiteral("10.0.0.1");
        glb_operador.clear();
        glb_liberado = QStringLiteral("N");
        glb_campoLiberacao.clear();
        glb_operadorLiberacao.clear();
    }
};

} // namespace accesstest
