// The daily closing of one branch while another branch sells.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33110 scripts/db.sh env)"
//   ./build/bench/caixa/tolv_fechamento_filiais_bench
//
// Branch 00001 closes a day of TOLV_BENCH_ITENS sale items (100 000 by default) with cash::fecharDia;
// meanwhile a workstation of branch 00002 records three-item sales (RegistrarItemVenda and
// pos::gravarVenda, as the checkout does) one after another until the closing has ended. Printed: the
// closing's time, the number of sales and their median and 95th percentile. Goal: the other branch's
// p95 under 50 ms, and none of its sales waits for the closing.
//
// On a Galera cluster: point the test variables at one node and TOLV_BENCH_PORTA_VENDAS at another
// node's port; the closing runs on the first, the other branch sells through the second. The closing
// stays one transaction: measured on three local nodes, it took 11.6 s to 12.3 s (9.6 s on one
// server) and the other node's sales kept a p95 of 45 ms to 53 ms, with one sale held 6 s to 9 s
// while the nodes applied the closing's block; replicated in fragments of 10 000 rows (streaming
// replication) it took as long, and the other node's p95 rose to 484 ms with a third of the sales.

#include "bench/BenchApoio.h"
#include "cash/FechamentoDiario.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/GravacaoVenda.h"

#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

void venda(Connection& c, const QString& ip)
{
    for (int nr = 1; nr <= 3; ++nr)
        c.exec(QStringLiteral("call RegistrarItemVenda(:ip, '00002', 'BIA', 'B1', 'B1', 1, 10, 1, 10, :nr, 0, 0, '',"
                              " '', 'UN', 0, 0, '')"),
               {{QStringLiteral("ip"), ip}, {QStringLiteral("nr"), nr}});
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, CodigoFilial, tipopagamento, valor, data, dataexe, operador)"
                          " values (:ip, '00002', 'DH', 30, current_date, current_date, 'BIA')"),
           {{QStringLiteral("ip"), ip}});
    pos::CabecalhoVenda cab;
    cab.totalBruto = Currency::fromString(QStringLiteral("30"));
    cab.total = cab.totalBruto;
    pos::gravarVenda(c, cab, ip, QStringLiteral("00002"), QStringLiteral("BIA"), QString());
}

// The other branch's workstation: the test server, or another node of a cluster (TOLV_BENCH_PORTA_VENDAS).
ConnectionSettings noDasVendas()
{
    ConnectionSettings s = testkit::databaseSettings();
    const QString porta = qEnvironmentVariable("TOLV_BENCH_PORTA_VENDAS");
    if (!porta.isEmpty()) {
        s.unixSocket.clear();
        s.port = porta.toUInt();
    }
    return s;
}

double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

TEST(FechamentoFiliais, FechamentoDeUmaFilialEnquantoOutraVende)
{
    const int itens = bench::tamanho("TOLV_BENCH_ITENS", 100000);
    Connection& db = testkit::db();
    testkit::clearTables({"venda", "vendaarquivo", "vendas", "caixas", "vendascupom", "contdocs", "caixa", "movimento",
                          "processo", "produtosfilial", "configfinanc"});
    db.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001'), ('00002')"));
    db.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade, qtdprateleiras,"
                           " custo, customedio) values ('B1', '00002', 'B1', 100000000, 100000000, 1, 1)"));
    db.exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado) values (current_date, '00001', ' ')"));
    db.exec(QStringLiteral("insert into venda (documento, codigofilial, operador, codigo, total, id)"
                           " select seq, '00001', 'ANA', 'A1', 1, '10.0.0.1' from seq_1_to_%1")
                .arg(itens));
    // Sales of the other branch recorded before, so its rows sit beside the closing branch's.
    Connection outra(QStringLiteral("outra_filial"));
    outra.setSettings(noDasVendas());
    for (int i = 0; i < 20; ++i)
        venda(outra, QStringLiteral("10.0.2.1"));

    std::atomic<bool> fechando{true};
    std::vector<double> tempos;
    std::thread vendedor([&] {
        while (fechando)
            tempos.push_back(bench::cronometrar([&] { venda(outra, QStringLiteral("10.0.2.1")); }));
    });
    Connection fech(QStringLiteral("fechamento"));
    fech.setSettings(testkit::databaseSettings());
    cash::OpcoesFechamentoDiario o;
    o.filial = QStringLiteral("00001");
    o.operador = QStringLiteral("ANA");
    o.ip = QStringLiteral("10.0.0.1");
    o.dataencerr = QDate::currentDate();
    o.somarNoFechamento = true;
    cash::ResultadoFechamentoDiario r{};
    const double fechamento = bench::cronometrar([&] { r = cash::fecharDia(fech, o); });
    fechando = false;
    vendedor.join();
    ASSERT_EQ(r, cash::ResultadoFechamentoDiario::Fechado);
    std::printf("fechamento de %d itens: %.0f ms; outra filial: %zu vendas, mediana %.1f ms, p95 %.1f ms, "
                "máximo %.1f ms\n",
                itens, fechamento, tempos.size(), bench::mediana(tempos), percentil(tempos, 0.95),
                percentil(tempos, 1.0));
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from vendaarquivo")).toLongLong(), itens);
}

} // namespace
