// Customer-list searches with 200 000 customers, through the code the list and the record use
// (statement with bound values, run on the main data module's connection, read into a DataSet),
// against the same statement text sent bare through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33073 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_customers_bench
//   TOLV_BENCH_CLIENTES=200000 ./build-programa/bench/customers/tolv_customers_bench
//
// Prints the median of each kind of search and its ratio to the bare query (mysql_real_query and
// mysql_store_result, no conversion), timed in turns so both see the same load; the load average is
// printed with the results. Goal: under 3 ms and 3x, so the automatic search can follow every key.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "customers/Cadastro.h"
#include "customers/Pesquisa.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>
#include <mysql.h>
#include <vector>

namespace {

using bench::cargaDaMaquina;
using bench::mediana;
using bench::medirEmTurnos;

// `total` customers "CLIENTE nnnnnn" in a scrambled order, two branches, one in ten deactivated, each
// with a CPF, a spouse's CPF and a CNPJ made of its number.
void carregar(Connection& c, int total)
{
    std::printf("loading %d customers...\n", total);
    c.execRaw("TRUNCATE TABLE clientes");
    c.exec(QStringLiteral("insert into clientes (codigofilial, nome, cpf, cpfconj, cnpj, ativo, pai, cidade) "
                          "select if(seq mod 2, '00001', '00002'), concat('CLIENTE ', lpad((seq * 7919) mod :total, "
                          "6, '0')), lpad(seq, 11, '1'), lpad(seq, 11, '2'), lpad(seq, 14, '3'), "
                          "if(seq mod 10 = 0, 'N', 'S'), concat('PAI ', seq), 'RECIFE' from seq_1_to_%1")
               .arg(total),
           {{QStringLiteral("total"), total}});
    c.execRaw("ANALYZE TABLE clientes");
}

} // namespace

TEST(BuscaClientes, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_CLIENTES", 200000);
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    glb_filial = QStringLiteral("00001");
    Connection& c = _dm().ConnecDm;
    carregar(testkit::db(), total);

    MYSQL* bare = bench::conexaoNua(s);
    auto nua = [&](const QString& sql, const Params& p) {
        const QByteArray texto = c.expand(sql, p);
        mysql_real_query(bare, texto.constData(), texto.size());
        mysql_free_result(mysql_store_result(bare));
    };
    const int vezes = 400;
    QRandomGenerator rnd(42);
    std::vector<int> chaves;
    for (int i = 0; i < vezes; ++i)
        chaves.push_back(1 + int(rnd.bounded(total)));
    auto pesquisa = [&](clientes::ModoPesquisa modo, int i) {
        clientes::Pesquisa p;
        p.modo = modo;
        p.filial = QStringLiteral("00001");
        switch (modo) {
        case clientes::ModoPesquisa::Nome:
            p.apenasFilial = true;
            p.texto = QStringLiteral("CLIENTE ") + QString::number(chaves[i]).rightJustified(6, '0').left(4);
            break;
        case clientes::ModoPesquisa::Codigo:
            p.texto = QString::number(chaves[i]);
            break;
        default:
            p.texto = QString::number(chaves[i]).rightJustified(11, '1');
        }
        return p;
    };
    struct Modo {
        const char* nome;
        std::function<void(int)> nosso, nu;
    };
    std::vector<Modo> modos;
    for (auto [nome, modo] :
         {std::pair{"name prefix (branch, active)", clientes::ModoPesquisa::Nome},
          std::pair{"code", clientes::ModoPesquisa::Codigo}, std::pair{"CPF", clientes::ModoPesquisa::Cpf}}) {
        modos.push_back({nome, [&, modo](int i) { clientes::procurar(c, pesquisa(modo, i)); },
                         [&, modo](int i) {
                             const auto q = clientes::montarPesquisa(pesquisa(modo, i));
                             nua(q->sql, q->params);
                         }});
    }
    auto cpfConj = [&](int i) { return QString::number(chaves[i]).rightJustified(11, '2'); };
    modos.push_back({"duplicate check (cpf or cpfconj)", [&](int i) { clientes::clienteComCpf(c, cpfConj(i), true); },
                     [&](int i) {
                         nua(clientes::sqlClienteComCpf(true), {{QStringLiteral("v"), cpfConj(i)}});
                     }});
    std::printf("load average: %s\n", cargaDaMaquina().constData());
    for (const Modo& m : modos) {
        const auto [nosso, nu] = medirEmTurnos(vezes, m.nosso, m.nu);
        std::printf("%-36s median %.3f ms, bare %.3f ms, ratio %.2f\n", m.nome, nosso, nu, nu > 0 ? nosso / nu : 0);
    }
    mysql_close(bare);
}
