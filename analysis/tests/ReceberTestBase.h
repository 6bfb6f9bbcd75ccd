/*
 * Gives a test a database emptied and reseeded before it runs, a clock set to 10:20:30 of the
 * server's day, and the session globals and configuration datasets the screens read. A test
 * derives from ReceberTest, describes an instalment in a Parcela and passes it to parcela(), which
 * turns the day offsets into dates counted from hoje. linha() reads a stored row back as one
 * string for comparison. SetUp defines the connection before the first query and reads hoje before
 * the clock and the instalments use it; TearDown resets the clock and the datasets.
 */
#pragma once
// The fixture of the analysis tests: the data modules on this executable's database, two branches
// (00001 "CASA DO CREDITO", 00002), the operator ANA with the receivables rights, two customers, and
// a writer of open instalments dated from the server's day (the statements compare with current_date).

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/testkit/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace receberteste {

// Tests fill it with designated initializers, naming just the fields that matter. C++ wants them
// in declaration order, so moving a field here can break the calls.
struct Parcela {
    const char* filial = "00001";
    int codigo = 1;
    int vencimentoEm = 0; // days from the server's day (negative: overdue)
    double valoratual = 100;
    double jurosacumulado = 0;
    double encargos = 0;
    // 999 is written as NULL, so a real offset of 999 days cannot be expressed.
    int juroDesde = 0; // datacalcjuros, days from the server's day; 999: none
    const char* usuario = "ANA";
    const char* dpfinanceiro = "Venda";
    const char* bloquete = "";
    int documento = 1;
    int compraEm = -60;
    const char* classe = "0001";
    const char* vendedor = "001";
};

class ReceberTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        acesso::setSenhaRapidaParaTestes(true);
        // Some tests read a table without a where clause, as with marcadorcrmensal, so a row left
        // by an earlier test would change their result.
        testkit::clearTables({"crmovclientes", "crmovclientespagas", "clientes", "filiais", "senhas", "ecf",
                              "configfinanc", "classe", "vendedores", "marcadorcrmensal", "contdocs", "caixaarquivo",
                              "caixaarquivo_arq", "auditoria"});
        Connection& c = testkit::db();
        // Taken from the server because the two clocks may stand on different days around
        // midnight; offset 0 must equal current_date.
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        // The same value is the id of the ecf row inserted below.
        glb_ip = QStringLiteral("192.168.0.10");
        glb_titulo = QStringLiteral("TOLV.net - Enterprise");
        glb_versao = QStringLiteral("1.0");
        glb_data = hoje;
        relogio::fixarAgora(QDateTime(hoje, QTime(10, 20, 30)));
        relogio::setEsperaInstantanea(true);
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values "
                              "('00001', 'Matriz', 'CASA DO CRÉDITO'), ('00002', 'Loja Sul', 'LOJA SUL')"));
        c.exec(QStringLiteral("insert into senhas (operador, senha, filialacesso, grupo, codigofilial, relreceber, "
                              "relreceberacompmensal, relinadimplencia) values "
                              "('ANA', :s, 'Todas', 'Todos', '00001', 'S', 'S', 'S'), "
                              "('BIA', :s, 'Todas', 'Todos', '00002', 'N', 'N', 'N')"),
               {{QStringLiteral("s"), acesso::hashSenha(QStringLiteral("ana"))}});
        c.exec(QStringLiteral("insert into clientes (Codigo, Nome) values (1, 'JOAO'), (2, 'MARIA')"));
        // Branch 00001's 0.333 a day enters the expected interest: 300 overdue by 10 days gives
        // 9.99.
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, fatjurdia, fatnrdias) values "
                              "('00001', 0.333, 5), ('00002', 1, 0)"));
        c.exec(QStringLiteral("insert into classe (codigofilial, codigo, descricao) values "
                              "('00001', '0001', 'VAREJO'), ('00001', '0002', 'ATACADO')"));
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values "
                              "('00001', '001', 'CARLOS'), ('00002', '002', 'DORA')"));
        c.exec(QStringLiteral("insert into ecf (id, modelo, usargerenciador) values ('192.168.0.10', '0', 'S')"));
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial = '00001'"));
        // This copy is read once here, so a test that updates ecf must select it again.
        _dm5().ClientDataSetECF = c.select(QStringLiteral("select * from ecf where id = '192.168.0.10'"));
    }
    // Runs after the test body has ended, so screens local to the test are already destroyed when
    // the datasets are emptied.
    void TearDown() override
    {
        relogio::fixarAgora(QDateTime());
        _dm().ClientDataSetCf = DataSet();
        _dm5().ClientDataSetECF = DataSet();
    }

    qint64 parcela(const Parcela& p)
    {
        testkit::db().exec(
            QStringLiteral(
                "insert into crmovclientes (codigofilial, codigo, nome, documento, datacompra, vencimento, "
                "datacalcjuros, valor, valoratual, jurosacumulado, encargos, usuario, dpfinanceiro, bloquete, "
                "classe, vendedor, quitado, ip) values (:f, :c, 'CLIENTE', :doc, :compra, :venc, :juro, :v, :v, "
                ":ja, :enc, :u, :dp, :bl, :cl, :vd, 'S', '10.0.0.9')"),
            {{QStringLiteral("f"), QString::fromUtf8(p.filial)},
             {QStringLiteral("c"), p.codigo},
             {QStringLiteral("doc"), p.documento},
             {QStringLiteral("compra"), hoje.addDays(p.compraEm)},
             {QStringLiteral("venc"), hoje.addDays(p.vencimentoEm)},
             {QStringLiteral("juro"), p.juroDesde == 999 ? QVariant() : QVariant(hoje.addDays(p.juroDesde))},
             {QStringLiteral("v"), p.valoratual},
             {QStringLiteral("ja"), p.jurosacumulado},
             {QStringLiteral("enc"), p.encargos},
             {QStringLiteral("u"), QString::fromUtf8(p.usuario)},
             {QStringLiteral("dp"), QString::fromUtf8(p.dpfinanceiro)},
             {QStringLiteral("bl"), QString::fromUtf8(p.bloquete)},
             {QStringLiteral("cl"), QString::fromUtf8(p.classe)},
             {QStringLiteral("vd"), QString::fromUtf8(p.vendedor)}});
        // last_insert_id() belongs to the connection, so it is read on the one that inserted,
        // before any other insert.
        return testkit::db().scalar(QStringLiteral("select last_insert_id()")).toLongLong();
    }

    // A row's columns joined by '|' (NULL as "null").
    static QString linha(const QString& sql)
    {
        // Row 0 alone is joined, so further rows go unnoticed; an empty result gives "(nenhuma)".
        const DataSet d = testkit::db().select(sql);
        QStringList l;
        if (d.recordCount() == 0)
            return QStringLiteral("(nenhuma)");
        for (int k = 0; k < d.fieldCount(); ++k)
            l << (d.value(0, k).isNull() ? QStringLiteral("null") : d.value(0, k).toString());
        return l.join(u'|');
    }

    QDate hoje;
};

} // namespace receberteste
