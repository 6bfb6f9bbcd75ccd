// Workstations spread over the nodes of a three-node cluster (scripts/cluster.sh): the database made at
// the first start on one node and found made on another; twenty workstations on three nodes selling the
// same products; the daily closing on one node against till openings and sales on the others; a node
// killed in the middle of the sales and started again. Not a unit test: it runs
// against the cluster that scripts/test.sh starts after the unit tests, the test
// variables naming its first node (scripts/cluster.sh env) and TOLV_CLUSTER_HOSTS every node,
// TOLV_CLUSTER_SCRIPT the script that kills and starts a node.

#include "cash/AberturaCaixa.h"
#include "cash/FechamentoDiario.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/GravacaoVenda.h"
#include "pos/tests/VendaDeTeste.h"
#include "pos/tests/cluster/NosDoCluster.h"
#include "pos/tests/cluster/VendaTresItens.h"
#include "schema/Schema.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Runs schema creation, sales and a daily closing against chosen nodes and then compares what the
// nodes store. SetUp refills the tables before each test; in the concurrent tests every thread
// opens its own connection, and error texts go to a list guarded by a mutex. The assertions on
// stored rows come after all threads are joined, so no sale is still being written while they
// read. The two tests of mass sales end in conferirNos, which expects exact counts, exact stock
// and equal table checksums on the three nodes.
const QString kFilial = QStringLiteral("00001");
const QString kOperador = QStringLiteral("ANA");
// Starting value of both stock columns of every product made by SetUp. conferirNos subtracts the
// units sold from it, so the seeding and the check have to use this same constant.
constexpr int kEstoque = 100000;

using clustertest::conferencia;
using clustertest::naNo;
using clustertest::nos;

// Returns an empty string on success and otherwise the script's output with its exit code, so
// callers compare with QString() and a failure prints its cause. Error output is merged into the
// normal output to be part of that text. The wait is limited to 300000 ms, five minutes, and a
// script that can't be started also ends in the failure branch.
QString executarScript(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("TOLV_CLUSTER_SCRIPT"), args);
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        return QString::fromUtf8(p.readAll()) + QStringLiteral(" (saída %1)").arg(p.exitCode());
    return {};
}

class ClusterTest : public ::testing::Test {
protected:
    // The tests address nodes by the indexes 0 to 2 and one of them kills a node through the
    // script, so another number of nodes or an unset script variable is reported here before any
    // table is touched.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(nos().size(), 3u) << "TOLV_CLUSTER_HOSTS: " << qPrintable(qEnvironmentVariable("TOLV_CLUSTER_HOSTS"));
        ASSERT_FALSE(qEnvironmentVariable("TOLV_CLUSTER_SCRIPT").isEmpty());
    }
    void SetUp() override
    {
        Connection& c = testkit::db();
        testkit::clearTables(
            {"produtos", "vendas", "caixas", "contdocs", "venda", "caixa", "vendascupom", "configfinanc"});
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        // seq_1_to_40 is MariaDB's generated sequence, giving one product per number: 7 becomes
        // code 000007, barcode 7890000000007, price 2.50 and 100000 units in both stock columns.
        // The codes must stay equal to what postest::codigoProduto returns, because conferirNos
        // looks the products up by it.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, precovenda, "
                              "quantidade, qtdprateleiras, custo, customedio, grupo) select lpad(seq, 6, '0'), "
                              "'00001', concat('PRODUTO ', lpad(seq, 6, '0')), concat('789', lpad(seq, 10, '0')), "
                              "2.50, :q, :q, 1.20, 1.20, 'MERCEARIA' from seq_1_to_40"),
               {{QStringLiteral("q"), kEstoque}});
    }

    // One sale of the workstation `ip` of the given products, recorded as the checkout records it.
    static void vender(Connection& c, const QString& ip, const std::vector<int>& produtos)
    {
        postest::prepararVenda(c, ip, kFilial, produtos);
        pos::CabecalhoVenda cab;
        cab.chaveVenda = pos::chaveDaVenda(c, ip);
        // The total follows from the 2.50 price set in SetUp: ten products give 25.00. It passes
        // through text with two decimals, so the amount reaches Currency already rounded to cents.
        // A change of the seeded price has to be made here too.
        cab.totalBruto = Currency::fromString(QString::number(double(produtos.size()) * 2.5, 'f', 2));
        cab.total = cab.totalBruto;
        cab.vendedor = QStringLiteral("001");
        pos::gravarVenda(c, cab, ip, kFilial, kOperador, QString());
    }

    // The sales of a node that are not one header with one item of each product: the documents with
    // another count of items (their workstation, items' control numbers and stock movement), items
    // without a header, headers without items; empty when there is none.
    static QString vendasForaDoPadrao(Connection& c, int itensPorVenda)
    {
        // The first half groups the items by document and workstation and keeps the groups whose
        // count is not :n or that have no header; the second half adds headers without any item,
        // with a count of 0. The ifnull matters because concat returns null when one argument is
        // null: a header with a null key would otherwise look like a missing one. The limit holds
        // for the whole union, which keeps a failure message readable.
        const DataSet d = c.select(
            QStringLiteral(
                "select 'itens' tipo, v.documento, v.id, count(*) n, group_concat(v.nrcontrole order by v.inc) nrs,"
                " group_concat(v.quantidadeanterior - v.quantidadeatualizada order by v.inc) baixas,"
                " min(v.inc) inc, (select concat(ifnull(d.chavevenda, '-'), ' ', d.hora) from contdocs d"
                " where d.documento = v.documento limit 1) cabecalho"
                " from venda v group by v.documento, v.id having n <> :n or cabecalho is null"
                " union all select 'cabecalho', d.documento, d.ip, 0, '', '', d.inc,"
                " concat(ifnull(d.chavevenda, '-'), ' ', d.hora) from contdocs d"
                " where not exists (select 1 from venda v where v.documento = d.documento) limit 20"),
            {{QStringLiteral("n"), itensPorVenda}});
        QString texto;
        for (int i = 0; i < d.recordCount(); ++i)
            texto += QStringLiteral("\n  %1 documento %2 estação %3: %4 itens (nrcontrole %5; baixas %6; inc %7);"
                                    " cabeçalho %8")
                         .arg(d.value(i, 0).toString(), d.value(i, 1).toString(), d.value(i, 2).toString(),
                              d.value(i, 3).toString(), d.value(i, 4).toString(), d.value(i, 5).toString(),
                              d.value(i, 6).toString(), d.value(i, 7).isNull() ? QStringLiteral("nenhum")
                                                                                : d.value(i, 7).toString());
        return texto;
    }

    // What every node holds of the sales: the same on the three.
    static void conferirNos(qint64 vendas, qint64 itensPorProduto, const std::vector<int>& produtos)
    {
        // One string per node, made of the checksums of its four tables in the order of the
        // statement, compared after the loop.
        QStringList somas;
        for (int no = 0; no < 3; ++no) {
            auto c = conferencia(no);
            EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from contdocs")).toLongLong(), vendas)
                << "nó " << no + 1;
            // count(distinct) skips nulls and merges equal keys, so it reaches the number of sales
            // only if every header has a key of its own. A sale recorded twice under one key
            // passes the plain count of a wrong total but not this one.
            EXPECT_EQ(c->scalar(QStringLiteral("select count(distinct chavevenda) from contdocs")).toLongLong(), vendas)
                << "nó " << no + 1;
            const qint64 itens = c->scalar(QStringLiteral("select count(*) from venda")).toLongLong();
            // Each sale has one row per product: 100 sales of ten products must give 1000 rows.
            // The listing of irregular sales is queried only when the count differs.
            EXPECT_EQ(itens, vendas * qint64(produtos.size()))
                << "nó " << no + 1
                << qPrintable(itens == vendas * qint64(produtos.size())
                                  ? QString()
                                  : vendasForaDoPadrao(*c, int(produtos.size())));
            // Each sale takes one unit of each product, so after 100 sales 99900 are left. A lost
            // update between two nodes would leave more.
            for (int p : produtos)
                EXPECT_EQ(c->scalar(QStringLiteral("select cast(quantidade as signed) from produtos where codigo = :c"),
                                    {{QStringLiteral("c"), postest::codigoProduto(p)}})
                              .toLongLong(),
                          kEstoque - itensPorProduto)
                    << "nó " << no + 1 << " produto " << p;
            // The statement returns one row per table, with the checksum in the second column. It
            // covers the columns that the counts above don't read, so rows that differ between
            // nodes in any other value are still noticed.
            const DataSet s = c->select(QStringLiteral("checksum table contdocs, venda, caixa, produtos"));
            QString soma;
            for (int i = 0; i < s.recordCount(); ++i)
                soma += s.value(i, 1).toString() + QLatin1Char(' ');
            somas << soma;
        }
        EXPECT_EQ(somas[0], somas[1]);
        EXPECT_EQ(somas[0], somas[2]);
    }
};

TEST_F(ClusterTest, BancoCriadoNoPrimeiroInicioNumNoEEncontradoNoutro)
{
    const QString banco = QStringLiteral("t_cluster_primeiro_dia");
    {
        Connection c(QStringLiteral("no1"));
        ConnectionSettings s = naNo(0);
        // The connection is opened without a database, since the one this test names is about to
        // be dropped and created.
        s.database.clear();
        c.setSettings(s);
        // A run that was interrupted before the removal at the end may have left the database
        // behind, and the test needs its creation to be the first.
        c.execRaw(("DROP DATABASE IF EXISTS `" + banco + "`").toUtf8());
        schema::createDatabase(c, banco);
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
    }
    for (int no : {1, 2}) {
        Connection c(QStringLiteral("outro"));
        ConnectionSettings s = naNo(no);
        s.database = banco;
        c.setSettings(s);
        // The schema made through node 1 must already be found here, so the update has nothing to
        // apply. The row inserted after the creation is then looked for on this node, which shows
        // that data followed the tables.
        const schema::Atualizacao a = schema::atualizar(c, s);
        EXPECT_FALSE(a.aplicado) << "nó " << no + 1 << " aplicou o esquema de novo";
        EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from configfinanc where codigofilial = '00001'")).toInt(), 1)
            << "nó " << no + 1;
    }
    Connection c(QStringLiteral("remocao"));
    ConnectionSettings s = naNo(0);
    s.database.clear();
    c.setSettings(s);
    c.execRaw(("DROP DATABASE IF EXISTS `" + banco + "`").toUtf8());
}

TEST_F(ClusterTest, VinteEstacoesEmTresNosVendemOsMesmosProdutos)
{
    constexpr int kEstacoes = 20, kVendas = 5;
    const std::vector<int> produtos{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::mutex m;
    QStringList erros;
    std::vector<std::thread> estacoes;
    for (int e = 0; e < kEstacoes; ++e)
        estacoes.emplace_back([&, e] {
            Connection c(QStringLiteral("estacao%1").arg(e));
            c.setSettings(naNo(e));
            const QString ip = QStringLiteral("10.0.1.%1").arg(e + 1);
            std::vector<int> minha = produtos;
            // Odd workstations sell the same products in the opposite order, so two sales can want
            // the same product rows from opposite ends and block each other. The recording has to
            // get through such conflicts itself, because any exception that reaches the loop below
            // fails the test.
            if (e % 2)
                std::reverse(minha.begin(), minha.end());
            for (int v = 0; v < kVendas; ++v) {
                // The catch is inside the loop, so one failed sale doesn't cost the workstation
                // its remaining ones. An exception that left the thread's function would end the
                // whole test program.
                try {
                    vender(c, ip, minha);
                } catch (const std::exception& x) {
                    std::lock_guard l(m);
                    erros << QStringLiteral("%1: %2").arg(ip, QString::fromUtf8(x.what()));
                }
            }
        });
    for (auto& t : estacoes)
        t.join();
    EXPECT_TRUE(erros.isEmpty()) << erros.size() << " erros:\n"
                                 << erros.mid(0, 50).join(QLatin1Char('\n')).toStdString();
    // Twenty workstations with five sales each make 100 sales, and as every sale holds all ten
    // products, 100 units of each are gone.
    conferirNos(kEstacoes * kVendas, kEstacoes * kVendas, produtos);
}

// The daily closing of the branch on node 1; on nodes 2 and 3 at the same moment a till opened and a
// three-item sale recorded on it. In every round: never a closed day with a till open in it, never a
// document without its items, the stock exact, and each road says what happened.
TEST_F(ClusterTest, FechamentoNumNoContraAberturasEVendasNosOutros)
{
    relogio::setEsperaInstantanea(true);
    for (int rodada = 0; rodada < 6; ++rodada) {
        SCOPED_TRACE(rodada);
        // SetUp runs once per test and not once per round, so each round empties the tables and
        // puts back its own single product, A1 with 1000 units, and one open day.
        Connection& db = testkit::db();
        testkit::clearTables({"caixa", "caixaarquivo", "caixassoma", "movimento", "movdespesas", "movreceitas",
                              "contdocs", "venda", "vendaarquivo", "vendas", "caixas", "vendascupom", "produtos"});
        db.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras,"
                               " custo, customedio) values ('A1', '00001', 'A1', 1000, 1000, 1, 1)"));
        db.exec(QStringLiteral(
            "insert into movimento (data, codigofilial, finalizado) values (current_date, '00001', ' ')"));
        // The number of these item rows grows with the round, up to 2000 in the last, so the
        // closing meets a larger table each time. They have no workstation and no header, which
        // keeps them out of the three-item check below.
        db.exec(QStringLiteral("insert into venda (documento, codigofilial, operador, codigo, total)"
                               " select seq, '00001', 'ANA', 'B1', 1 from seq_1_to_%1")
                    .arg(rodada * 400));
        // -1 stands for no result: it remains when the thread threw before its call returned.
        std::atomic<int> fechamento{-1};
        std::atomic<int> aberturas[2] = {-1, -1};
        QStringList erros;
        std::mutex m;
        // Three arrivals are awaited, the closing and the two tills. Each thread runs a first
        // query before it arrives, so the time taken to connect doesn't separate their starts.
        std::latch largada(3);
        std::vector<std::thread> t;
        t.emplace_back([&] {
            Connection c(QStringLiteral("fechamento"));
            c.setSettings(naNo(0));
            c.scalar(QStringLiteral("select 1"));
            largada.arrive_and_wait();
            try {
                cash::OpcoesFechamentoDiario o;
                o.filial = kFilial;
                o.operador = kOperador;
                o.ip = QStringLiteral("10.0.5.1");
                o.dataencerr = QDate::currentDate();
                o.somarNoFechamento = true;
                fechamento = int(cash::fecharDia(c, o));
            } catch (const std::exception& x) {
                std::lock_guard l(m);
                erros << QStringLiteral("fechamento: %1").arg(QString::fromUtf8(x.what()));
            }
        });
        for (int k = 0; k < 2; ++k)
            t.emplace_back([&, k] {
                Connection c(QStringLiteral("caixa%1").arg(k));
                c.setSettings(naNo(k + 1));
                const QString ip = QStringLiteral("10.0.5.%1").arg(k + 2);
                const QString operador = k == 0 ? QStringLiteral("BIA") : QStringLiteral("CAU");
                c.scalar(QStringLiteral("select 1"));
                largada.arrive_and_wait();
                try {
                    Sessao s;
                    s.filial = kFilial;
                    s.operador = operador;
                    s.estacao = ip;
                    s.matriz = true;
                    s.tabelaProdutos = QStringLiteral("produtos");
                    const cash::ResultadoAbertura r =
                        cash::abrirCaixa(c, s, QStringLiteral("1.0"), Currency::fromString(QStringLiteral("10.00")));
                    // Stored before the sale, so an error while selling doesn't hide that the till
                    // was opened. A till that was not opened is an accepted outcome when the
                    // closing gets there first, and that workstation simply sells nothing.
                    aberturas[k] = int(r);
                    if (r != cash::ResultadoAbertura::Aberto)
                        return;
                    clustertest::venderTresItensEmDinheiro(c, ip, kFilial, operador);
                } catch (const std::exception& x) {
                    std::lock_guard l(m);
                    erros << QStringLiteral("%1: %2").arg(ip, QString::fromUtf8(x.what()));
                }
            });
        for (auto& x : t)
            x.join();
        EXPECT_TRUE(erros.isEmpty()) << erros.size() << " erros:\n"
                                     << erros.mid(0, 50).join(QLatin1Char('\n')).toStdString();

        auto c = conferencia(0);
        const auto contar = [&](const QString& sql) { return c->scalar(sql).toLongLong(); };
        // The day starts with a blank in finalizado, and the one row marked X is the sign that it
        // was closed.
        const bool diaFechado = contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")) == 1;
        qint64 vendidos = 0;
        for (int k = 0; k < 2; ++k) {
            const QString operador = k == 0 ? QStringLiteral("BIA") : QStringLiteral("CAU");
            const bool tillAberto = c->scalar(QStringLiteral("select count(*) from caixa where operador = :op"),
                                              {{QStringLiteral("op"), operador}})
                                        .toLongLong() > 0;
            // The two can't both hold: either the closing won and this operator has no till rows,
            // or the till is open and the day is not closed. The next check ties the stored rows
            // to what abrirCaixa answered.
            EXPECT_FALSE(diaFechado && tillAberto) << operador.toStdString();
            EXPECT_EQ(tillAberto, aberturas[k] == int(cash::ResultadoAbertura::Aberto)) << operador.toStdString();
            if (tillAberto)
                vendidos += 3;
        }
        EXPECT_EQ(diaFechado, fechamento == int(cash::ResultadoFechamentoDiario::Fechado));
        // Items are matched by document and workstation, and a header must have exactly three of
        // them, so a half-recorded sale and a document shared by two workstations both show up.
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs d where (select count(*) from venda v"
                                        " where v.documento = d.documento and v.id = d.ip) <> 3")),
                  0);
        // Three units leave the stock for each open till, so 1000, 997 or 994 remain, depending on
        // how many of the two were opened.
        EXPECT_EQ(contar(QStringLiteral("select cast(quantidade as signed) from produtos where codigo = 'A1'")),
                  1000 - vendidos);
    }
}

TEST_F(ClusterTest, NoDerrubadoNoMeioDasVendasVoltaEAsEstacoesSeguem)
{
    constexpr int kEstacoes = 6;
    const std::vector<int> produtos{11, 12, 13, 14, 15};
    std::mutex m;
    QStringList erros;
    std::set<QString> gravadas; // keys of the sales whose recording returned
    // falhas also limits the waits below: without it, a cluster that refuses every sale would keep
    // the main thread waiting for sales that never come.
    std::atomic<int> feitas{0}, falhas{0};
    std::atomic<bool> parar{false};
    // How long one sale of a workstation of a node that stays up took at the most (node 2 is killed):
    // printed, for what the README says a lost node costs the others.
    std::atomic<qint64> maiorVendaNosOutros{0};
    std::vector<std::thread> estacoes;
    for (int e = 0; e < kEstacoes; ++e)
        estacoes.emplace_back([&, e] {
            Connection c(QStringLiteral("estacao%1").arg(e));
            c.setSettings(naNo(e));
            const QString ip = QStringLiteral("10.0.2.%1").arg(e + 1);
            QElapsedTimer relogio;
            while (!parar) {
                relogio.start();
                // Item entry: a statement in flight when the node died fails, as it fails on the cashier's
                // screen, and the items are entered again on the next node.
                pos::CabecalhoVenda cab;
                // Three tries at most. After the third failure the key is still empty, and the
                // check after the loop starts a new sale instead of recording one without items.
                for (int vez = 0;; ++vez) {
                    try {
                        // A try that broke off may have left items and a till row of this
                        // workstation, so both are removed before they are entered again;
                        // otherwise the sale could hold products twice.
                        c.exec(QStringLiteral("delete from vendas where id = :ip"), {{QStringLiteral("ip"), ip}});
                        c.exec(QStringLiteral("delete from caixas where EnderecoIP = :ip"),
                               {{QStringLiteral("ip"), ip}});
                        postest::prepararVenda(c, ip, kFilial, produtos);
                        cab.chaveVenda = pos::chaveDaVenda(c, ip);
                        break;
                    } catch (const DbError& x) {
                        if (vez == 2) {
                            std::lock_guard l(m);
                            erros << QStringLiteral("%1 (%2) na entrada dos itens: %3")
                                         .arg(ip, c.servidorAtual(), x.message());
                            ++falhas;
                            break;
                        }
                    }
                }
                if (cab.chaveVenda.isEmpty())
                    continue;
                // Unlike the item entry, the recording is not tried again here. An error from it
                // goes to the list that must be empty at the end, so gravarVenda itself has to
                // carry the sale through the loss of its node.
                try {
                    cab.totalBruto = Currency::fromString(QStringLiteral("12.50"));
                    cab.total = cab.totalBruto;
                    cab.vendedor = QStringLiteral("001");
                    pos::gravarVenda(c, cab, ip, kFilial, kOperador, QString());
                    // Remainder 1 marks the workstations placed on node 2, the one killed, and
                    // their times are left out. The time runs from the start of the item entry,
                    // repeated tries included.
                    if (e % 3 != 1) {
                        qint64 atual = maiorVendaNosOutros;
                        // Keeps the maximum without a lock. When another thread has changed the
                        // value, the failed exchange reloads atual and the comparison is made
                        // again: with 950 ms against a stored 800 that has meanwhile become 1200,
                        // the loop ends and 1200 stays.
                        while (relogio.elapsed() > atual &&
                               !maiorVendaNosOutros.compare_exchange_weak(atual, relogio.elapsed())) {
                        }
                    }
                    std::lock_guard l(m);
                    gravadas.insert(cab.chaveVenda);
                    ++feitas;
                } catch (const std::exception& x) {
                    std::lock_guard l(m);
                    erros << QStringLiteral("%1 (%2): %3").arg(ip, c.servidorAtual(), QString::fromUtf8(x.what()));
                    ++falhas;
                }
            }
        });
    const auto esperarVendas = [&](int n) {
        while (feitas < n && falhas < 50)
            std::this_thread::yield();
    };
    // Thirty sales pass with all nodes up, sixty more after the kill has returned and thirty more
    // after the restart. The later targets are counted from the sales done at that moment, so
    // those made while the script ran don't shorten the phase.
    esperarVendas(30);
    EXPECT_EQ(executarScript({QStringLiteral("kill"), QStringLiteral("2")}), QString());
    esperarVendas(feitas + 60);
    EXPECT_EQ(executarScript({QStringLiteral("start"), QStringLiteral("2")}), QString());
    esperarVendas(feitas + 30);
    // The flag is read only between sales, so each workstation finishes the one it is in, and
    // after the joins nothing is left half done.
    parar = true;
    for (auto& t : estacoes)
        t.join();
    std::printf("Nó 2 derrubado e reiniciado: a venda mais longa de uma estação dos nós 1 e 3 levou %lld ms\n",
                static_cast<long long>(maiorVendaNosOutros.load()));
    std::fflush(stdout);
    EXPECT_TRUE(erros.isEmpty()) << erros.size() << " erros:\n"
                                 << erros.mid(0, 50).join(QLatin1Char('\n')).toStdString();

    // Every sale whose recording returned is on every node, once; the nodes hold the same rows.
    for (int no = 0; no < 3; ++no) {
        auto c = conferencia(no);
        qint64 achadas = 0;
        // The sum could still match if one key were missing and another stored twice; the distinct
        // count in conferirNos rules out the second case.
        for (const QString& chave : gravadas)
            achadas += c->scalar(QStringLiteral("select count(*) from contdocs where chavevenda = :c"),
                                 {{QStringLiteral("c"), chave}})
                           .toLongLong();
        EXPECT_EQ(achadas, qint64(gravadas.size())) << "nó " << no + 1;
    }
    const qint64 vendas = conferencia(0)->scalar(QStringLiteral("select count(*) from contdocs")).toLongLong();
    // The base may hold more sales than the set, since a recording can be committed and still end
    // in an error for its caller. The stored count is therefore what the nodes are checked
    // against.
    EXPECT_GE(vendas, qint64(gravadas.size()));
    conferirNos(vendas, vendas, produtos);
}

} // namespace
