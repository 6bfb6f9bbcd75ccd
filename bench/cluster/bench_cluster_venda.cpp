// Recording of a cash sale (pos::gravarVenda) on the three nodes of a cluster against one server, on the
// same machine in one run:
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33062 scripts/db.sh env)"   # the one server
//   scripts/cluster.sh start                                              # the cluster
//   TOLV_CLUSTER_HOSTS=127.0.0.1:34061,127.0.0.1:34062,127.0.0.1:34063 ./build-rel/bench/cluster/tolv_cluster_bench
//
// Each side gets a database made from schema/ with TOLV_BENCH_PRODUTOS products (default 10 000).
// (--gtest_filter chooses one of the two benchmarks.)
// 1. One workstation per node recording 20-item sales one after the other, and one workstation on the
//    one server, in turns (TOLV_BENCH_VENDAS sales timed each, default 100): median time per node, the
//    one server's, and their ratio. Goal: under 2 times the one server's.
// 2. Twenty workstations recording 20-item sales without pause for TOLV_BENCH_SEGUNDOS seconds (default 5),
//    spread over the three nodes (each with the others as its reserves), then the same twenty on the one
//    server: sales a second in all on each side, and the errors that reached a workstation (goal 0).
// 3. (BenchCluster.FechamentoNumNoEVendaDeOutraFilialNoutro) The daily closing of branch 00001 with
//    TOLV_BENCH_ITENS sale items (default 100 000) on node 1, while a workstation of branch 00002 on node 2
//    records 20-item sales one after the other until node 2 has applied the closing: the closing's time,
//    and the sales' median, 99th percentile and longest meanwhile; then the same on the one server.
//    Goal: the other branch's sale is not held up by the closing (its 99th percentile well under a
//    second on both sides).

#include "bench/BenchApoio.h"
#include "cash/FechamentoDiario.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/GravacaoVenda.h"
#include "pos/tests/VendaDeTeste.h"
#include "schema/Schema.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using bench::cargaDaMaquina;
using bench::mediana;

const QString kFilial = QStringLiteral("00001");
const QString kBancoCluster = QStringLiteral("tolv_bench_cluster");

std::vector<std::pair<QString, unsigned>> nos()
{
    return ConnectionSettings::splitHosts(qEnvironmentVariable("TOLV_CLUSTER_HOSTS"));
}

// The cluster's database through node `no` first, the other nodes after it.
ConnectionSettings naNo(int no)
{
    const auto lista = nos();
    ConnectionSettings s = ConnectionSettings::fromDevelopmentServer();
    s.unixSocket.clear();
    s.user = QStringLiteral("root");
    s.password.clear();
    s.database = kBancoCluster;
    const std::size_t n = lista.size();
    s.host = lista[std::size_t(no) % n].first;
    s.port = lista[std::size_t(no) % n].second;
    for (std::size_t k = 1; k < n; ++k)
        s.reservas.push_back(lista[(std::size_t(no) + k) % n]);
    return s;
}

void carregar(Connection& c, int produtos)
{
    for (const char* t : {"produtos", "vendas", "caixas", "contdocs", "venda", "caixa", "vendascupom", "configfinanc"})
        c.execRaw(QByteArray("DELETE FROM ") + t);
    c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, precovenda, quantidade, "
                          "qtdprateleiras, custo, customedio, grupo) select lpad(seq, 6, '0'), '00001', "
                          "concat('PRODUTO ', lpad(seq, 6, '0')), concat('789', lpad(seq, 10, '0')), 2.50, 1000000, "
                          "1000000, 1.20, 1.20, 'MERCEARIA' from seq_1_to_%1")
               .arg(produtos));
    c.execRaw("ANALYZE TABLE produtos");
}

// 20 distinct products of the pool, ascending (as a workstation enters them, any order would do).
std::vector<int> sorteio(QRandomGenerator& rnd, int produtos)
{
    std::vector<int> p;
    while (p.size() < 20) {
        const int n = 1 + int(rnd.bounded(produtos));
        if (std::find(p.begin(), p.end(), n) == p.end())
            p.push_back(n);
    }
    std::sort(p.begin(), p.end());
    return p;
}

// Records one 20-item sale of the workstation; returns its milliseconds.
double vender(Connection& c, const QString& ip, QRandomGenerator& rnd, int produtos, const QString& filial = kFilial)
{
    postest::prepararVenda(c, ip, filial, sorteio(rnd, produtos));
    pos::CabecalhoVenda cab;
    cab.chaveVenda = pos::chaveDaVenda(c, ip);
    cab.totalBruto = Currency::fromString(QStringLiteral("50.00"));
    cab.total = cab.totalBruto;
    cab.vendedor = QStringLiteral("001");
    QElapsedTimer e;
    e.start();
    pos::gravarVenda(c, cab, ip, filial, QStringLiteral("ANA"), QString());
    return double(e.nsecsElapsed()) / 1e6;
}

struct Vazao {
    double porSegundo = 0;
    QStringList erros;
};

Vazao vinteEstacoes(const std::function<ConnectionSettings(int)>& ajustes, int segundos, int produtos)
{
    constexpr int kEstacoes = 20;
    std::atomic<qint64> vendas{0};
    std::atomic<bool> parar{false};
    std::mutex m;
    Vazao r;
    std::vector<std::thread> t;
    QElapsedTimer relogio;
    relogio.start();
    for (int e = 0; e < kEstacoes; ++e)
        t.emplace_back([&, e] {
            Connection c(QStringLiteral("estacao%1").arg(e));
            c.setSettings(ajustes(e));
            QRandomGenerator rnd(quint32(1000 + e));
            const QString ip = QStringLiteral("10.0.3.%1").arg(e + 1);
            while (!parar) {
                try {
                    vender(c, ip, rnd, produtos);
                    ++vendas;
                } catch (const std::exception& x) {
                    std::lock_guard l(m);
                    r.erros << QString::fromUtf8(x.what());
                    try {
                        c.exec(QStringLiteral("delete from vendas where id = :ip"), {{QStringLiteral("ip"), ip}});
                        c.exec(QStringLiteral("delete from caixas where EnderecoIP = :ip"),
                               {{QStringLiteral("ip"), ip}});
                    } catch (const std::exception&) {
                    }
                }
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(segundos));
    parar = true;
    for (auto& x : t)
        x.join();
    r.porSegundo = double(vendas) * 1000.0 / double(relogio.elapsed());
    return r;
}

TEST(BenchCluster, VendaEmTresNosContraUmServidor)
{
    ASSERT_EQ(nos().size(), 3u) << "TOLV_CLUSTER_HOSTS deve nomear os três nós";
    const int produtos = std::max(1000, bench::tamanho("TOLV_BENCH_PRODUTOS", 10000));
    const int vezes = bench::tamanho("TOLV_BENCH_VENDAS", 100);
    const int segundos = bench::tamanho("TOLV_BENCH_SEGUNDOS", 5);

    Connection& um = testkit::db();
    {
        Connection c(QStringLiteral("criacao"));
        ConnectionSettings s = naNo(0);
        s.database.clear();
        c.setSettings(s);
        c.execRaw(("DROP DATABASE IF EXISTS `" + kBancoCluster + "`").toUtf8());
        schema::createDatabase(c, kBancoCluster);
        carregar(c, produtos);
    }
    carregar(um, produtos);
    std::printf("%d products; one server %s; load average at start: %s\n\n", produtos,
                um.serverVersion().toUtf8().constData(), cargaDaMaquina().constData());

    // Part 1.
    std::vector<std::unique_ptr<Connection>> nosC;
    for (int no = 0; no < 3; ++no) {
        nosC.push_back(std::make_unique<Connection>(QStringLiteral("no%1").arg(no + 1)));
        nosC.back()->setSettings(naNo(no));
    }
    QRandomGenerator rnd(42);
    std::vector<std::vector<double>> tempos(4);
    for (int i = 0; i < 5 + vezes; ++i) {
        for (int k = 0; k < 4; ++k) {
            const int lado = (k + i) % 4; // who goes first turns
            Connection& c = lado == 3 ? um : *nosC[std::size_t(lado)];
            const double ms = vender(c, QStringLiteral("10.0.4.%1").arg(lado + 1), rnd, produtos);
            if (i >= 5)
                tempos[std::size_t(lado)].push_back(ms);
        }
    }
    const double base = mediana(tempos[3]);
    std::printf("20-item sale, %d timed per side    median ms   ratio to one server   goal < 2x\n", vezes);
    for (int no = 0; no < 3; ++no) {
        const double m = mediana(tempos[std::size_t(no)]);
        std::printf("  node %d                          %9.3f   %9.2f             %s\n", no + 1, m, m / base,
                    m < 2 * base ? "met" : "NOT MET");
    }
    std::printf("  one server                      %9.3f\n", base);
    std::printf("load average: %s\n\n", cargaDaMaquina().constData());

    // Part 2.
    const Vazao cluster = vinteEstacoes(naNo, segundos, produtos);
    const ConnectionSettings umServidor = testkit::databaseSettings();
    const Vazao servidor = vinteEstacoes([&](int) { return umServidor; }, segundos, produtos);
    std::printf("20 workstations, 20-item sales for %d s    sales/s   errors\n", segundos);
    std::printf("  three nodes (7, 7, 6 workstations)        %8.1f   %lld\n", cluster.porSegundo,
                static_cast<long long>(cluster.erros.size()));
    std::printf("  one server                                %8.1f   %lld\n", servidor.porSegundo,
                static_cast<long long>(servidor.erros.size()));
    std::printf("  ratio three nodes / one server            %8.2f\n", cluster.porSegundo / servidor.porSegundo);
    for (const QString& e : (cluster.erros + servidor.erros).mid(0, 5))
        std::printf("  error: %s\n", e.toUtf8().constData());
    std::printf("load average: %s\n", cargaDaMaquina().constData());
}

// The 99th percentile of a set of timings.
double p99(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

struct Fechamento {
    double ms = 0;
    std::vector<double> vendas; // the other branch's sales recorded while the closing ran, in ms
    QStringList erros;
};

// The closing of branch 00001 with `itens` sale items on `noFechamento`, and a workstation of branch
// 00002 on `noVenda` recording sales until it ends.
Fechamento fecharComVendas(Connection& carga, const ConnectionSettings& noFechamento,
                           const ConnectionSettings& noVenda, int itens, int produtos)
{
    for (const char* t : {"produtos", "vendas", "caixas", "contdocs", "venda", "vendaarquivo", "caixa", "vendascupom",
                          "configfinanc", "movimento"})
        carga.execRaw(QByteArray("DELETE FROM ") + t);
    carga.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001'), ('00002')"));
    carga.exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado) values"
                              " (current_date, '00001', ' '), (current_date, '00002', ' ')"));
    carga.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, precovenda,"
                              " quantidade, qtdprateleiras, custo, customedio, grupo) select lpad(seq, 6, '0'), '00002',"
                              " concat('PRODUTO ', lpad(seq, 6, '0')), concat('789', lpad(seq, 10, '0')), 2.50, 1000000,"
                              " 1000000, 1.20, 1.20, 'MERCEARIA' from seq_1_to_%1")
                   .arg(produtos));
    carga.exec(QStringLiteral("insert into venda (documento, codigofilial, operador, codigo, total)"
                              " select seq, '00001', 'ANA', 'B1', 1 from seq_1_to_%1")
                   .arg(itens));
    carga.execRaw("ANALYZE TABLE produtos, venda");

    Fechamento r;
    std::atomic<bool> acabou{false};
    std::thread vendedor([&] {
        Connection c(QStringLiteral("outrafilial"));
        c.setSettings(noVenda);
        QRandomGenerator rnd(7);
        while (!acabou) {
            try {
                const double ms = vender(c, QStringLiteral("10.0.5.1"), rnd, produtos, QStringLiteral("00002"));
                if (!acabou)
                    r.vendas.push_back(ms);
            } catch (const std::exception& x) {
                r.erros << QString::fromUtf8(x.what());
                return;
            }
        }
    });
    Connection c(QStringLiteral("fechamento"));
    c.setSettings(noFechamento);
    c.scalar(QStringLiteral("select 1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the sales under way first
    cash::OpcoesFechamentoDiario o;
    o.filial = kFilial;
    o.operador = QStringLiteral("ANA");
    o.ip = QStringLiteral("10.0.5.2");
    o.dataencerr = QDate::currentDate();
    o.somarNoFechamento = true;
    QElapsedTimer e;
    e.start();
    try {
        if (cash::fecharDia(c, o) != cash::ResultadoFechamentoDiario::Fechado)
            r.erros << QStringLiteral("o dia não foi fechado");
    } catch (const std::exception& x) {
        r.erros << QString::fromUtf8(x.what());
    }
    r.ms = double(e.nsecsElapsed()) / 1e6;
    // The sales go on until the sales' node has applied the closing too (on a cluster it applies it after
    // the closing's node committed it).
    Connection aplicado(QStringLiteral("aplicado"));
    aplicado.setSettings(noVenda);
    aplicado.selectCaughtUp(QStringLiteral("select 1"));
    acabou = true;
    vendedor.join();
    return r;
}

TEST(BenchCluster, FechamentoNumNoEVendaDeOutraFilialNoutro)
{
    ASSERT_EQ(nos().size(), 3u) << "TOLV_CLUSTER_HOSTS deve nomear os três nós";
    const int itens = bench::tamanho("TOLV_BENCH_ITENS", 100000);
    const int produtos = 1000;
    Connection& um = testkit::db();
    Connection cluster(QStringLiteral("criacao"));
    {
        ConnectionSettings s = naNo(0);
        s.database.clear();
        cluster.setSettings(s);
        cluster.execRaw(("DROP DATABASE IF EXISTS `" + kBancoCluster + "`").toUtf8());
        schema::createDatabase(cluster, kBancoCluster);
    }
    std::printf("closing of %d items; one server %s; load average at start: %s\n\n", itens,
                um.serverVersion().toUtf8().constData(), cargaDaMaquina().constData());
    const Fechamento noCluster = fecharComVendas(cluster, naNo(0), naNo(1), itens, produtos);
    const ConnectionSettings umServidor = testkit::databaseSettings();
    const Fechamento noServidor = fecharComVendas(um, umServidor, umServidor, itens, produtos);
    const auto maximo = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
    std::printf("                                closing ms   sales of branch 00002 meanwhile   median ms    p99 ms"
                "    max ms\n");
    std::printf("  cluster (closing on node 1,   %10.0f   %8lld                          %9.1f  %8.1f  %8.1f\n",
                noCluster.ms, static_cast<long long>(noCluster.vendas.size()), mediana(noCluster.vendas),
                p99(noCluster.vendas), maximo(noCluster.vendas));
    std::printf("           sales on node 2)\n");
    std::printf("  one server                    %10.0f   %8lld                          %9.1f  %8.1f  %8.1f\n",
                noServidor.ms, static_cast<long long>(noServidor.vendas.size()), mediana(noServidor.vendas),
                p99(noServidor.vendas), maximo(noServidor.vendas));
    for (const QString& e : (noCluster.erros + noServidor.erros).mid(0, 5))
        std::printf("  error: %s\n", e.toUtf8().constData());
    std::printf("load average: %s\n", cargaDaMaquina().constData());
    EXPECT_TRUE(noCluster.erros.isEmpty() && noServidor.erros.isEmpty());
    cluster.execRaw(("DROP DATABASE IF EXISTS `" + kBancoCluster + "`").toUtf8());
}

} // namespace
