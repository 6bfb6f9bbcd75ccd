/*
 * Puts the session tests into a known state by resetting the globals, emptying the tables and
 * inserting a few rows, and makes QString values readable in test failures.
 */
#pragma once
// Shared set-up of the session tests: the connection globals on the test database, one branch, one
// company group and one operator whose password is "1234".

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/testkit/TestDatabase.h"

#include <ostream>

// GoogleTest finds this overload by the argument's type and uses it to print a QString in a failed
// comparison.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Call this before a test sets its own operator or rows, because it clears glb_operador and
// empties the tables listed below.
inline void prepararSessao()
{
    relogio::setEsperaInstantanea(true);
    acesso::setSenhaRapidaParaTestes(true);
    definirConexao(testkit::databaseSettings());
    glb_porta.clear();
    glb_ip = "10.0.0.7";
    glb_operador.clear();
    glb_filial = "00001";
    glb_logoff = 0;
    DesconectarTodos();
    testkit::clearTables({"senhas", "filiais", "empresas", "configfinanc", "ecf", "auditoria", "acessooperadores",
                          "versao", "modistru", "processo", "mensagematualizacao", "mensagematualizacaolida"});
    Connection& c = testkit::db();
    c.exec("insert into empresas (id, empresa) values (1, 'Grupo Aurora'), (2, 'Grupo Boa Vista')");
    // Branch 00001 is active and 00003 is not, so both cases are at hand.
    c.exec("insert into filiais (codigofilial, grupo, descricao, fantasia, ativa) values "
           "('00001', '1', 'MATRIZ', 'Loja Centro', 'S'), ('00003', '1', 'FILIAL 3', 'Loja Bairro', 'N')");
    c.exec("insert into configfinanc (codigofilial) values ('00001'), ('00003')");
    c.exec("insert into senhas (operador, senha, grupo, filialacesso) values ('ANA', :s, 'Todos', 'Todas')",
           {{"s", acesso::hashSenha("1234")}});
}
