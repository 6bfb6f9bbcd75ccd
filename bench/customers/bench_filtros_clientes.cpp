// The customer list's filters with 200 000 customers and one million open instalments, through the
// code the list runs (the filter value's statement, bound, read into a DataSet): the delinquent filter
// of one branch and of every branch, the restriction filter, and the printed list of 10 000 customers
// (every column read, the text report drawn).
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33115 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_customers_filtros_bench
//   ./build-programa/bench/customers/tolv_customers_filtros_bench
//
// Prints the median of each; goal: under 1 s per filter.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "customers/Filtros.h"
#include "customers/screens/T_FrmClientes.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <cstdio>

namespace {

// `total` customers over two branches; five instalments each, one in five of them still open and
// due at a date spread over the last two years, so that about one million rows are open.
void carregar(Connection& c, int total, int parcelas)
{
    std::printf("loading %d customers and %d instalments...\n", total, parcelas);
    c.execRaw("TRUNCATE TABLE clientes");
    c.execRaw("TRUNCATE TABLE crmovclientes");
    c.exec(QStringLiteral("insert into clientes (codigofilial, nome, cidade, situacao, restritiva, ativo, endereco) "
                          "select if(seq mod 2, '00001', '00002'), concat('CLIENTE ', lpad(seq, 6, '0')), "
                          "if(seq mod 20 = 0, 'OLINDA', 'RECIFE'), 'LIBERADO', 'N', 'S', concat('RUA ', seq mod 97) "
                          "from seq_1_to_%1")
               .arg(total));
    c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, datacompra, vencimento, valor, valoratual) "
                          "select 1 + (seq mod :total), if((seq mod :total) mod 2, '00002', '00001'), "
                          "date_sub('2026-12-14', interval (seq mod 730) + 30 day), "
                          "date_sub('2026-12-14', interval seq mod 730 day), 100, if(seq mod 7 = 0, 0, 100) "
                          "from seq_1_to_%1")
               .arg(parcelas),
           {{QStringLiteral("total"), total}});
    c.execRaw("ANALYZE TABLE clientes");
    c.execRaw("ANALYZE TABLE crmovclientes");
}

} // namespace

TEST(FiltrosClientes, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_CLIENTES", 200000);
    const int parcelas = bench::tamanho("TOLV_BENCH_PARCELAS", 1000000);
    definirConexao(testkit::databaseSettings());
    glb_filial = QStringLiteral("00001");
    Connection& c = _dm().ConnecDm;
    carregar(testkit::db(), total, parcelas);
    const QDate hoje(2026, 12, 14);

    clientes::FiltroClientes inad;
    inad.tipo = clientes::FiltroClientes::Tipo::Inadimplentes;
    inad.dias = 60;
    inad.filial = QStringLiteral("00001");
    clientes::FiltroClientes inadTodas = inad;
    inadTodas.filial = QStringLiteral("Todas");
    clientes::FiltroClientes spc;
    spc.tipo = clientes::FiltroClientes::Tipo::Spc;
    spc.diasSpc = 90;
    spc.filial = QStringLiteral("00001");
    // The printed list of 10 000 customers: the new customers of a range of codes' registration dates.
    c.exec(QStringLiteral("update clientes set datacadastro = if(codigo <= 10000, '2026-12-01', '2020-01-01')"));
    clientes::FiltroClientes novos;
    novos.tipo = clientes::FiltroClientes::Tipo::Novos;
    novos.filial = QStringLiteral("Todas");
    novos.dataI = novos.dataF = QDate(2026, 12, 1);

    struct Caso {
        const char* nome;
        std::function<void()> f;
    };
    int linhas = 0;
    const Caso casos[] = {
        {"delinquent, one branch", [&] { linhas = clientes::filtrar(c, inad, hoje).recordCount(); }},
        {"delinquent, every branch", [&] { linhas = clientes::filtrar(c, inadTodas, hoje).recordCount(); }},
        {"restriction (SPC) filter", [&] { linhas = clientes::filtrar(c, spc, hoje).recordCount(); }},
        {"printed list of 10 000", [&] {
             const DataSet d = clientes::filtrar(c, novos, hoje, clientes::Colunas::Completas);
             linhas = d.recordCount();
             const report::TextReport r = T_FrmClientes::listagemClientes(
                 d, true, QStringLiteral("LOJA"), QStringLiteral("ANA"), hoje, QTime(10, 0));
             linhas += 0 * r.page();
         }},
    };
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
    // Where the time goes: the plan, and the statement's rows counted on the server only.
    for (const auto* f : {&inad, &inadTodas, &spc}) {
        const clientes::Consulta q = clientes::montarFiltro(*f, hoje, {});
        const DataSet plano = c.select(QStringLiteral("explain ") + q.sql, q.params);
        for (int i = 0; i < plano.recordCount(); ++i) {
            QStringList campos;
            for (int k = 0; k < plano.fieldCount(); ++k)
                campos << plano.value(i, k).toString();
            std::printf("  plan: %s\n", campos.join(u' ').toUtf8().constData());
        }
        const double ms = bench::cronometrar([&] {
            c.select(QStringLiteral("select count(*) from (") + q.sql + QStringLiteral(") x"), q.params);
        });
        std::printf("  counted on the server in %.1f ms\n", ms);
    }
    for (const Caso& k : casos) {
        std::vector<double> tempos;
        for (int i = 0; i < 5; ++i)
            tempos.push_back(bench::cronometrar(k.f));
        std::printf("%-28s median %.1f ms (%d rows)\n", k.nome, bench::mediana(tempos), linhas);
    }
}
