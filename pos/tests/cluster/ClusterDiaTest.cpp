// The branch's day on a cluster: two withdrawals of one branch on two nodes at the same moment; and a
// large daily closing on one node while workstations on the three nodes open tills, withdraw and sell,
// those of the closing's branch waiting for its claim, those of another branch never waiting for it.

#include "cash/AberturaCaixa.h"
#include "cash/FechamentoDiario.h"
#include "cash/Sangria.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/GravacaoVenda.h"
#include "pos/tests/VendaDeTeste.h"
#include "pos/tests/cluster/EsperasDoCluster.h"
#include "pos/tests/cluster/NosDoCluster.h"
#include "pos/tests/cluster/VendaTresItens.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using clustertest::conferencia;
using clustertest::naNo;

const QString kFilial = QStringLiteral("00001");
const QString kOutraFilial = QStringLiteral("00002");
constexpr int kEstoque = 100000;

class ClusterDiaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        relogio::setEsperaInstantanea(true);
        testkit::clearTables({"caixa", "caixaarquivo", "caixassoma", "movimento", "movdespesas", "movreceitas",
                              "contdocs", "venda", "vendaarquivo", "vendas", "caixas", "vendascupom", "produtos",
                              "despesas", "despesasub", "configfinanc"});
        Connection& db = testkit::db();
        db.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001'), ('00002')"));
        db.exec(QStringLiteral("insert into despesas (conta, codigofilial, descricao) values ('00001', '00001',"
                               " 'GERAIS')"));
        db.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa,"
                               " creditobancario) values ('00001', '00001', '00001', 'TROCO', 'N', 'N')"));
    }

    static cash::LancamentoDespesa sangria(const QString& ip, const QString& operador)
    {
        cash::LancamentoDespesa l;
        l.filial = kFilial;
        l.operador = operador;
        l.ip = ip;
        l.valor = Currency::fromString(QStringLiteral("5.00"));
        l.conta = QStringLiteral("00001");
        l.subconta = QStringLiteral("00001");
        l.historico = QStringLiteral("sangria ") + ip;
        return l;
    }
};

// Each round: a withdrawal of the branch on node 1 and one on node 2, released together. The second to
// reach the day's claim waits for the first, or is refused at its commit and posted again: both are
// posted, once each, on every node.
TEST_F(ClusterDiaTest, DuasSangriasDaFilialEmDoisNosAoMesmoTempo)
{
    constexpr int kRodadas = 10;
    QStringList erros;
    std::mutex m;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        std::latch largada(2);
        std::vector<std::thread> t;
        for (int k = 0; k < 2; ++k)
            t.emplace_back([&, k] {
                Connection c(QStringLiteral("sangria%1").arg(k));
                c.setSettings(naNo(k));
                c.scalar(QStringLiteral("select 1"));
                const QString ip = QStringLiteral("10.0.7.%1").arg(k + 1);
                largada.arrive_and_wait();
                try {
                    cash::lancar(c, sangria(ip, QStringLiteral("OP%1").arg(k)));
                } catch (const std::exception& x) {
                    std::lock_guard l(m);
                    erros << QStringLiteral("rodada %1, %2: %3").arg(rodada).arg(ip, QString::fromUtf8(x.what()));
                }
            });
        for (auto& x : t)
            x.join();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.size() << " erros:\n" << erros.join(QLatin1Char('\n')).toStdString();
    for (int no = 0; no < 3; ++no)
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(conferencia(no)
                          ->scalar(QStringLiteral("select count(*) from movdespesas where historico = :h"),
                                   {{QStringLiteral("h"), QStringLiteral("sangria 10.0.7.%1").arg(k + 1)}})
                          .toLongLong(),
                      kRodadas)
                << "nó " << no + 1 << ", estação " << k + 1;
}

// A closing of 20 000 sale items of branch 00001 on node 1. Meanwhile on each node a workstation of that
// branch withdraws, opens its till and, when it opened, records a sale on it; and a workstation of branch
// 00002 records sales one after the other until the others are done. In half of the rounds all start
// together; in the others the branch's workstations start once the closing is archiving its items.
// Every round: nothing reaches a workstation as an error; never a closed day with a till open in it;
// every withdrawal posted; every item archived or still there; the other branch's sales all recorded
// with their items. No workstation of the other branch waits more than a few seconds for anything;
// the closing's branch waits for the closing, and a few seconds more at most. On each node (the
// watcher of the process lists) no statement ran longer than a few seconds, and no claim waited longer
// than the longest closing and a few seconds; the test prints both for each node.
TEST_F(ClusterDiaTest, FechamentoGrandeNumNoEnquantoEstacoesTrabalhamNosTres)
{
    constexpr int kItens = 20000, kRodadas = 4;
    // A few seconds: with the cluster on two cores a closing took up to 4.5 s, its longest statement
    // 2.6 s, a claim waited up to 3.3 s and nothing else waited more than 1.6 s; the stall this guards
    // against (a node's applier waiting on the lock of a local transaction) lasts the server's whole
    // lock wait, 50 s, and holds every node.
    constexpr qint64 kFolgaMs = 8000;
    const std::vector<int> produtos{1, 2, 3, 4, 5};
    qint64 maiorVendaOutraFilial = 0, maiorAlemDoFechamento = 0, maiorFechamento = 0;
    qint64 vendasOutraFilial = 0;
    clustertest::zerarEsperas();
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        SCOPED_TRACE(rodada);
        const bool juntos = rodada % 2 == 0;
        SetUp();
        Connection& db = testkit::db();
        db.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras,"
                               " custo, customedio) values ('A1', '00001', 'A1', 1000, 1000, 1, 1)"));
        db.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, precovenda,"
                               " quantidade, qtdprateleiras, custo, customedio, grupo) select lpad(seq, 6, '0'),"
                               " '00002', concat('PRODUTO ', lpad(seq, 6, '0')), concat('789', lpad(seq, 10, '0')),"
                               " 2.50, :q, :q, 1.20, 1.20, 'MERCEARIA' from seq_1_to_5"),
                {{QStringLiteral("q"), kEstoque}});
        db.exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado) values"
                               " (current_date, '00001', ' '), (current_date, '00002', ' ')"));
        db.exec(QStringLiteral("insert into venda (documento, codigofilial, operador, codigo, total)"
                               " select seq, '00001', 'ANA', 'B1', 1 from seq_1_to_%1")
                    .arg(kItens));

        std::atomic<int> fechamento{-1};
        std::atomic<qint64> msFechamento{0}, alemDoFechamento{0}, maiorVenda{0}, vendas{0};
        std::atomic<int> aberturas[3] = {-1, -1, -1};
        std::atomic<bool> fechamentoAcabou{false}, filialAcabou{false};
        std::atomic<int> estacoesDaFilial{3};
        std::atomic<qint64> sessaoFechamento{0};
        QStringList erros;
        std::mutex m;
        const auto erro = [&](const QString& quem, const std::exception& x) {
            std::lock_guard l(m);
            erros << QStringLiteral("%1: %2").arg(quem, QString::fromUtf8(x.what()));
        };
        const auto maior = [](std::atomic<qint64>& a, qint64 v) {
            qint64 atual = a;
            while (v > atual && !a.compare_exchange_weak(atual, v)) {
            }
        };
        std::latch largada(juntos ? 7 : 4);
        std::latch filialParte(1);
        std::vector<std::thread> t;
        t.emplace_back([&] {
            Connection c(QStringLiteral("fechamento"));
            c.setSettings(naNo(0));
            sessaoFechamento = c.scalar(QStringLiteral("select connection_id()")).toLongLong();
            // The closing's own statements (its archive of the items grows with the machine's load)
            // are not what the bound below is about: what the other workstations wait is.
            clustertest::ignorarSessao(0, sessaoFechamento);
            largada.arrive_and_wait();
            QElapsedTimer relogio;
            relogio.start();
            try {
                cash::OpcoesFechamentoDiario o;
                o.filial = kFilial;
                o.operador = QStringLiteral("ANA");
                o.ip = QStringLiteral("10.0.8.1");
                o.dataencerr = QDate::currentDate();
                o.somarNoFechamento = true;
                fechamento = int(cash::fecharDia(c, o));
            } catch (const std::exception& x) {
                erro(QStringLiteral("fechamento"), x);
            }
            msFechamento = relogio.elapsed();
            fechamentoAcabou = true;
        });
        for (int k = 0; k < 3; ++k)
            t.emplace_back([&, k] {
                Connection c(QStringLiteral("filial%1").arg(k));
                c.setSettings(naNo(k));
                c.scalar(QStringLiteral("select 1"));
                const QString ip = QStringLiteral("10.0.8.%1").arg(k + 2);
                const QString operador = QStringLiteral("OP%1").arg(k);
                if (juntos)
                    largada.arrive_and_wait();
                else
                    filialParte.wait();
                QElapsedTimer relogio;
                const auto medir = [&](auto&& passo) {
                    relogio.start();
                    passo();
                    maior(alemDoFechamento, relogio.elapsed());
                };
                try {
                    medir([&] { cash::lancar(c, sangria(ip, operador)); });
                    Sessao s;
                    s.filial = kFilial;
                    s.operador = operador;
                    s.estacao = ip;
                    s.matriz = true;
                    s.tabelaProdutos = QStringLiteral("produtos");
                    cash::ResultadoAbertura r{};
                    medir([&] {
                        r = cash::abrirCaixa(c, s, QStringLiteral("1.0"),
                                             Currency::fromString(QStringLiteral("10.00")));
                    });
                    aberturas[k] = int(r);
                    if (r == cash::ResultadoAbertura::Aberto)
                        medir([&] { clustertest::venderTresItensEmDinheiro(c, ip, kFilial, operador); });
                } catch (const std::exception& x) {
                    erro(ip, x);
                }
                if (--estacoesDaFilial == 0)
                    filialAcabou = true;
            });
        for (int k = 0; k < 3; ++k)
            t.emplace_back([&, k] {
                Connection c(QStringLiteral("outra%1").arg(k));
                c.setSettings(naNo(k));
                c.scalar(QStringLiteral("select 1"));
                const QString ip = QStringLiteral("10.0.9.%1").arg(k + 1);
                largada.arrive_and_wait();
                QElapsedTimer relogio;
                while (!fechamentoAcabou || !filialAcabou) {
                    try {
                        relogio.start();
                        postest::prepararVenda(c, ip, kOutraFilial, produtos);
                        pos::CabecalhoVenda cab;
                        cab.chaveVenda = pos::chaveDaVenda(c, ip);
                        cab.totalBruto = Currency::fromString(QStringLiteral("12.50"));
                        cab.total = cab.totalBruto;
                        cab.vendedor = QStringLiteral("001");
                        pos::gravarVenda(c, cab, ip, kOutraFilial, QStringLiteral("ANA"), QString());
                        maior(maiorVenda, relogio.elapsed());
                        ++vendas;
                    } catch (const std::exception& x) {
                        erro(ip, x);
                        return;
                    }
                }
            });
        if (!juntos) {
            // The branch's workstations start once the closing holds the day and archives the items.
            auto olhar = conferencia(0);
            for (int vez = 0; vez < 600 && !fechamentoAcabou; ++vez) {
                if (olhar
                        ->scalar(QStringLiteral("select count(*) from information_schema.processlist where id = :s"
                                                " and info like 'call FechamentoDiario%'"),
                                 {{QStringLiteral("s"), sessaoFechamento.load()}})
                        .toLongLong() > 0)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            filialParte.count_down();
        }
        for (auto& x : t)
            x.join();
        EXPECT_TRUE(erros.isEmpty()) << erros.size() << " erros:\n"
                                     << erros.mid(0, 50).join(QLatin1Char('\n')).toStdString();

        maiorFechamento = std::max(maiorFechamento, msFechamento.load());
        maiorVendaOutraFilial = std::max(maiorVendaOutraFilial, maiorVenda.load());
        maiorAlemDoFechamento = std::max(maiorAlemDoFechamento, alemDoFechamento.load() - msFechamento.load());
        vendasOutraFilial += vendas;
        EXPECT_LE(maiorVenda.load(), kFolgaMs) << "uma venda da outra filial esperou";
        EXPECT_LE(alemDoFechamento.load(), msFechamento.load() + kFolgaMs)
            << "uma estação da filial esperou além do fechamento (" << msFechamento.load() << " ms)";

        auto c = conferencia(0);
        const auto contar = [&](const QString& sql, const Params& p = {}) { return c->scalar(sql, p).toLongLong(); };
        const bool diaFechado =
            contar(QStringLiteral(
                "select count(*) from movimento where codigofilial = '00001' and finalizado = 'X'")) == 1;
        EXPECT_EQ(diaFechado, fechamento == int(cash::ResultadoFechamentoDiario::Fechado));
        qint64 vendidos = 0;
        for (int k = 0; k < 3; ++k) {
            const bool tillAberto = contar(QStringLiteral("select count(*) from caixa where operador = :op"),
                                           {{QStringLiteral("op"), QStringLiteral("OP%1").arg(k)}}) > 0;
            EXPECT_FALSE(diaFechado && tillAberto) << k;
            EXPECT_EQ(tillAberto, aberturas[k] == int(cash::ResultadoAbertura::Aberto)) << k;
            if (tillAberto)
                vendidos += 3;
        }
        EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas where codigofilial = '00001'")), 3);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs d where d.codigofilial = '00001' and"
                                        " (select count(*) from venda v where v.documento = d.documento"
                                        " and v.id = d.ip) <> 3")),
                  0);
        EXPECT_EQ(contar(QStringLiteral("select cast(quantidade as signed) from produtos where codigo = 'A1'")),
                  1000 - vendidos);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo where codigo = 'B1'")) +
                      contar(QStringLiteral("select count(*) from venda where codigo = 'B1'")),
                  kItens);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo where codigo = 'B1'")),
                  diaFechado ? kItens : 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs where codigofilial = '00002'")), vendas.load());
        EXPECT_EQ(contar(QStringLiteral("select count(*) from venda where codigofilial = '00002'")),
                  vendas.load() * qint64(produtos.size()));
    }
    std::printf("Fechamento de %d itens, %d rodadas: o mais longo %lld ms; %lld vendas da outra filial, a mais longa"
                " %lld ms; a filial esperou além do fechamento no máximo %lld ms\n",
                kItens, kRodadas, static_cast<long long>(maiorFechamento), static_cast<long long>(vendasOutraFilial),
                static_cast<long long>(maiorVendaOutraFilial), static_cast<long long>(maiorAlemDoFechamento));
    // On each node: no statement of another workstation (the closing's own left out) ran longer than the
    // margin, and no claim waited longer than the longest closing and the margin.
    const std::array<clustertest::Esperas, 3> porNo = clustertest::esperasPorNo();
    for (std::size_t no = 0; no < porNo.size(); ++no) {
        const clustertest::Esperas& e = porNo[no];
        std::printf("  nó %d: instrução mais longa %s; reivindicação mais longa %s\n", int(no) + 1,
                    qPrintable(clustertest::descrever(e.instrucao)),
                    qPrintable(clustertest::descrever(e.reivindicacao)));
        EXPECT_LE(e.instrucao.ms, kFolgaMs)
            << "nó " << no + 1 << ": " << clustertest::descrever(e.instrucao).toStdString();
        EXPECT_LE(e.reivindicacao.ms, maiorFechamento + kFolgaMs)
            << "nó " << no + 1 << ": " << clustertest::descrever(e.reivindicacao).toStdString();
    }
    std::fflush(stdout);
}

} // namespace
