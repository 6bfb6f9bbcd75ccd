#pragma once
// The fixture of the fixed-asset tests: the data modules on this executable's database, an operator
// holding the right outpatrimonio at the head office, two branches, and small writers and readers of
// asset rows. Dates are relative to the server's date, as the depreciation and the notice read it.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "payables/Imobilizado.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace imobtest {

class ImobilizadoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        testkit::clearTables({"imobilizados", "imobilizadosgrupo", "imobilizadossubgrupo", "filiais", "senhas", "ecf"});
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("GERENTE");
        glb_ip = QStringLiteral("192.168.0.10");
        glb_titulo = QStringLiteral("TOLV.net - Enterprise");
        // The date comes from the server and the same day is pinned in the clock below, so the
        // global date, the program's clock and SQL's current_date agree.
        glb_data = hoje();
        relogio::fixarAgora(QDateTime(hoje(), QTime(10, 20, 30)));
        Connection& c = testkit::db();
        c.exec(QStringLiteral("INSERT INTO filiais (codigofilial, descricao, fantasia) VALUES "
                              "('00001', 'Matriz', 'CASA DO PATRIMÔNIO'), ('00002', 'Loja Sul', 'LOJA SUL')"));
        c.exec(QStringLiteral("INSERT INTO senhas (operador, outpatrimonio) VALUES ('GERENTE', 'S')"));
    }
    // The null QDateTime drops the time pinned in SetUp, so 10:20:30 does not carry over into the
    // next test.
    void TearDown() override { relogio::fixarAgora(QDateTime()); }

    // The server's date.
    static QDate hoje() { return testkit::db().scalar(QStringLiteral("select current_date")).toDate(); }

    // One asset row to insert. The first three fields have no default and stay null if left out;
    // the others may be omitted from a designated initialiser. The pointers are borrowed, so the
    // texts must live until ativo() returns.
    struct Linha {
        const char* filial;
        const char* numero;
        const char* descricao;
        const char* quantidade = "1";
        const char* valor = "1000";
        const char* taxa = "10";
        int diasAquisicao = 0;      // acquisition this many days before today
        int diasManutencao = -1000; // next maintenance this many days from today; -1000: none
        const char* situacao = "Ativo";
        const char* grupo = "MÓVEIS";
        const char* subgrupo = "MESAS";
    };
    // The day counts become dates inside SQL: diasAquisicao = 365 gives today minus 365 days,
    // diasManutencao = 5 gives five days ahead, and -3 gives a date already past. The returned key
    // is the one the insert generated.
    static qint64 ativo(const Linha& l)
    {
        Connection& c = testkit::db();
        c.exec(QStringLiteral("INSERT INTO imobilizados (codigofilial, numero, descricao, quantidade, valor, "
                              "taxadepreciacaoano, dataaquisicao, datamanutencao, situacao, grupo, subgrupo, data, "
                              "operadorcadastro) VALUES (:f, :n, :d, :q, :v, :t, current_date - interval :da day, "
                              "if(:dm = -1000, null, current_date + interval :dm day), :s, :g, :sg, current_date, "
                              "'GERENTE')"),
               {{QStringLiteral("f"), QString::fromUtf8(l.filial)},
                {QStringLiteral("n"), QString::fromUtf8(l.numero)},
                {QStringLiteral("d"), QString::fromUtf8(l.descricao)},
                {QStringLiteral("q"), QString::fromUtf8(l.quantidade)},
                {QStringLiteral("v"), QString::fromUtf8(l.valor)},
                {QStringLiteral("t"), QString::fromUtf8(l.taxa)},
                {QStringLiteral("da"), l.diasAquisicao},
                {QStringLiteral("dm"), l.diasManutencao},
                {QStringLiteral("s"), QString::fromUtf8(l.situacao)},
                {QStringLiteral("g"), QString::fromUtf8(l.grupo)},
                {QStringLiteral("sg"), QString::fromUtf8(l.subgrupo)}});
        return c.lastInsertId();
    }
    // Subgroups are tied to their group by its description, not by a key, so both inserts use the
    // same text.
    static void grupo(const char* descricao, std::initializer_list<const char*> subgrupos = {})
    {
        Connection& c = testkit::db();
        c.exec(QStringLiteral("INSERT INTO imobilizadosgrupo (descricao) VALUES (:d)"),
               {{QStringLiteral("d"), QString::fromUtf8(descricao)}});
        for (const char* s : subgrupos)
            c.exec(QStringLiteral("INSERT INTO imobilizadossubgrupo (grupo, descricao) VALUES (:g, :d)"),
                   {{QStringLiteral("g"), QString::fromUtf8(descricao)}, {QStringLiteral("d"), QString::fromUtf8(s)}});
    }
    // The rows of a query, one text per row, columns joined by "|".
    static QStringList linhas(const QString& sql)
    {
        const DataSet d = testkit::db().select(sql);
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i) {
            QStringList c;
            for (int j = 0; j < d.fieldCount(); ++j)
                c << d.value(i, j).toString();
            l << c.join(u'|');
        }
        return l;
    }
    // An asset written with diasAquisicao = 0 falls exactly on the closing date of this filter.
    static imobilizado::Filtro todos()
    {
        imobilizado::Filtro f;
        f.inicio = QDate(1900, 1, 1);
        f.fim = hoje();
        return f;
    }
};

} // namespace imobtest
