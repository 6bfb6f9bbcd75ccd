#pragma once
// The fixture of the banking tests: the test database through the data modules, the logged-in state of
// branch 00001 on workstation 10.0.0.1, and the tables the banking screens read and write, emptied.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

// Lists and texts shown as text when a comparison fails.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }
inline void PrintTo(const QString& t, std::ostream* os) { *os << t.toStdString(); }

namespace bankingtest {

class BancoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_grupo = QStringLiteral("01");
        glb_ip = QStringLiteral("10.0.0.1");
        glb_data = QDate(2026, 12, 14);
        glb_titulo = QStringLiteral("TOLV.net");
        glb_versao = QStringLiteral("1.0");
        testkit::clearTables({"contasbanco", "movcontasbanco", "bancos", "senhas", "configfinanc", "cheques",
                              "movcartoes", "cartoes", "filiais", "vendedores", "auditoria", "ecf"});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values"
                              " ('00001', 'MATRIZ', 'LOJA MODELO'), ('00002', 'FILIAL 2', 'LOJA 2')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        operador(QStringLiteral("ANA"), "S");
    }
    // An operator with the given value in every right the banking screens ask.
    void operador(const QString& nome, const char* direitos)
    {
        c.exec(QStringLiteral("delete from senhas where operador = :o"), {{QStringLiteral("o"), nome}});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, rotcaixaadm, outmovbanco, controlecheques,"
                              " rotcheques, vendaaltvenc, outcartoes) values (:o, '00001', :d, :d, :d, :d, :d, :d)"),
               {{QStringLiteral("o"), nome}, {QStringLiteral("d"), QString::fromLatin1(direitos)}});
    }
    QString s(const QString& sql, const Params& p = {}) { return c.scalar(sql, p).toString(); }
    qint64 n(const QString& sql, const Params& p = {}) { return c.scalar(sql, p).toLongLong(); }
    Connection& c = testkit::db();
};

} // namespace bankingtest
