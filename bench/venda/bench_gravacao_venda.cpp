// Recording of a cash sale through pos::gravarVenda, at the head office (produtos) and at a branch
// (produtosfilial), with TOLV_BENCH_PRODUTOS products (default 100 000) in each table.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33062 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_venda_bench
//   ./build-programa/bench/venda/tolv_venda_bench
//
// 1. Sales of 20 and of 100 items recorded one after the other: median time of the recording against
//    the bare side, the same necessary work sent through the C API as set-based statements in one
//    transaction (see VendaNua). Goal: under 1.2 times the bare side for 20 and for 100 items. Printed
//    with it: the statements one sale of each side runs (sent by the client, and inside the procedure).
// 2. 20 workstations recording without pause: one thread and one Connection per workstation, each with
//    its own address, recording 20-item sales back to back for TOLV_BENCH_SEGUNDOS seconds (default 5)
//    over a pool of products every workstation sells: the same 20 products for all, then windows of 20
//    consecutive codes of a pool of 200 (TOLV_BENCH_COMUNS sets one pool instead); half of the
//    workstations enter the codes of a sale in ascending order, half in descending order. Printed: sales
//    a second (the work rows written between sales included), deadlock / lock-wait errors that reached
//    the caller (goal 0), tries repeated inside the recording (counted through the step hook), and the
//    same run of the bare side. Each pool runs in rounds (TOLV_BENCH_RODADAS, 3), the bare side first in
//    one round and last in the next; the ratio is of the two sides of a round, and the median of the
//    rounds is printed. With each run, per sale: the server's CPU time (the server process's, read from
//    /proc when it runs on this machine; the work rows' statements included), the row lock waits and the
//    time waited, and the rows the server read. Goal: at least 0.9 times the bare side's sales a second,
//    with 0 conflicts and 0 errors reaching the caller.
//
// The work rows of each sale are written before the clock starts, as item entry does: the items and the
// payment line, and for the recording the coupon row with the sale's key and its item count (item entry
// opens the coupon with the key); the checkout then takes the key as it does. Rows the recording leaves in
// the work tables are removed after it stops. In part 1 the two sides are timed in turns so that both see
// the same load; the load average is printed with the figures.

#include "bench/BenchApoio.h"
#include "bench/venda/VendaNua.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlScript.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/GravacaoVenda.h"
#include "pos/tests/VendaDeTeste.h"
#include "platform/db/Retentativa.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <latch>
#include <map>
#include <mutex>
#include <mysql.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using postest::codigoProduto;
using postest::prepararVenda;

using bench::cargaDaMaquina;
using bench::mediana;
using vendabench::kMatriz;
using vendabench::kOperador;
using vendabench::tabelaProdutos;
using vendabench::VendaNua;

double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// Removes the work rows of the workstation. Their keys are read first (a read without locks) and the rows
// deleted by key: a DELETE by workstation that the optimizer runs as a scan of the small work table would
// wait for the rows other workstations' open recordings hold, and the harness would then time itself.
void limparTrabalho(Connection& c, const QString& ip)
{
    for (const auto& [tabela, coluna] : {std::pair{QStringLiteral("vendas"), QStringLiteral("id")},
                                         std::pair{QStringLiteral("caixas"), QStringLiteral("EnderecoIP")}}) {
        const Params p = {{QStringLiteral("ip"), ip}};
        const QString chaves =
            c.scalar(QStringLiteral("select group_concat(inc) from %1 where %2=:ip").arg(tabela, coluna), p).toString();
        if (chaves.isEmpty())
            continue;
        if (!QRegularExpression(QStringLiteral("^[0-9]+(,[0-9]+)*$")).match(chaves).hasMatch())
            throw std::runtime_error("unexpected keys of the work rows: " + chaves.toStdString());
        c.exec(QStringLiteral("delete from %1 where %2=:ip and inc in (%3)").arg(tabela, coluna, chaves), p);
    }
}

// The coupon row as item entry leaves it for a sale of `itens` items: opened with the sale's own key,
// made with the first item, and the items counted under it (the recording checks they are all there).
void abrirCupom(Connection& c, const QString& ip, int itens)
{
    c.exec(QStringLiteral("insert into vendascupom (id, cupomaberto, proximoitem, chavevenda, itens, chavegravada) "
                          "values (:ip, 'S', :n + 1, uuid(), :n, null) on duplicate key update cupomaberto='S', "
                          "proximoitem=:n + 1, itens=if(chavevenda is null, :n, itens + :n), chavegravada=null, "
                          "chavevenda=coalesce(chavevenda, values(chavevenda))"),
           {{QStringLiteral("ip"), ip}, {QStringLiteral("n"), itens}});
}

// The header of a sale, with the sale's own key taken as the checkout takes it before recording (the key
// the coupon opened with, or a new one).
pos::CabecalhoVenda cabecalho(Connection& c, const QString& ip, int itens)
{
    pos::CabecalhoVenda cab;
    cab.chaveVenda = pos::chaveDaVenda(c, ip);
    cab.totalBruto = Currency::fromString(QString::number(itens * 2.5, 'f', 2));
    cab.total = cab.totalBruto;
    cab.vendedor = QStringLiteral("001");
    return cab;
}


// The session's statement counters: Questions counts the statements the client sent, the Com_ counters
// of data statements count them wherever they ran (sent by the client, inside a procedure or a
// trigger), and Queries counts every statement and every instruction of a stored routine (local
// variables set, conditions) as the server ran them. Queries is the server's total, so it is read while
// nothing else runs.
const char* const kContadores = "show session status where variable_name in ('Questions', 'Queries', "
                                "'Com_select', 'Com_insert', 'Com_insert_select', 'Com_update', "
                                "'Com_update_multi', 'Com_delete', 'Com_delete_multi', 'Com_replace', "
                                "'Com_replace_select', 'Com_set_option', 'Com_begin', 'Com_commit', "
                                "'Com_rollback', 'Com_call_procedure', 'Com_signal', 'Com_resignal')";

struct Sentencas {
    qint64 cliente = 0;    // statements sent by the client
    qint64 sentencas = 0;  // statements, wherever they ran (sent, or inside a procedure or a trigger)
    qint64 instrucoes = 0; // statements and routine instructions the server ran
    qint64 dentro() const { return sentencas - cliente; }
};

std::map<QString, qint64> contadores(MYSQL* m)
{
    std::map<QString, qint64> r;
    if (mysql_query(m, kContadores) != 0)
        throw std::runtime_error(mysql_error(m));
    MYSQL_RES* res = mysql_store_result(m);
    while (MYSQL_ROW row = mysql_fetch_row(res))
        r[QString::fromUtf8(row[0])] = QByteArray(row[1]).toLongLong();
    mysql_free_result(res);
    return r;
}

std::map<QString, qint64> contadores(Connection& c)
{
    std::map<QString, qint64> r;
    const DataSet d = c.select(QString::fromLatin1(kContadores));
    for (int i = 0; i < d.recordCount(); ++i)
        r[d.value(i, 0).toString()] = d.value(i, 1).toLongLong();
    return r;
}

// What one call of `venda` ran on the session whose counters `ler` reads. The second read itself is
// one statement sent and one statement run: it is left out.
template <typename Leitura>
Sentencas contarSentencas(Leitura ler, const std::function<void()>& venda)
{
    const std::map<QString, qint64> antes = ler();
    venda();
    std::map<QString, qint64> depois = ler();
    Sentencas r;
    for (const auto& [nome, valor] : depois) {
        const qint64 d = valor - antes.at(nome);
        if (nome == QLatin1String("Questions"))
            r.cliente = d - 1;
        else if (nome == QLatin1String("Queries"))
            r.instrucoes = d - 1;
        else
            r.sentencas += d;
    }
    return r;
}

// The time of each step of the recording, from the step hook, in the order the steps came.
struct Etapas {
    std::vector<QString> ordem;
    std::map<QString, std::vector<double>> tempos;
    QString primeira; // name of the first step of a try (counts the tries under load)
    QString atual;
    QElapsedTimer relogio;
    bool medir = false;
    bool inicioDeTentativa = true;

    void passo(const QString& p)
    {
        fechar();
        if (inicioDeTentativa && primeira.isEmpty())
            primeira = p;
        inicioDeTentativa = false;
        atual = p;
        relogio.start();
    }
    void fechar()
    {
        if (medir && !atual.isEmpty()) {
            if (!tempos.count(atual))
                ordem.push_back(atual);
            tempos[atual].push_back(double(relogio.nsecsElapsed()) / 1e6);
        }
        atual.clear();
    }
};

struct Contagem {
    std::map<QString, qint64> itensPorFilial; // items recorded, for the stock check
    qint64 itensNossos = 0;                   // items recorded by pos::gravarVenda
};

// Part 1: one size of sale at one branch, both sides in turns.
void medirSequencial(Connection& c, const ConnectionSettings& s, int itens, const QString& filial, int vezes,
                     int totalProdutos, QRandomGenerator& rnd, Etapas& etapas, Contagem& contagem)
{
    const QString ip = QStringLiteral("10.0.0.60"), ipNua = QStringLiteral("10.0.0.61");
    VendaNua nua(c, s, ipNua, filial, itens);
    auto sorteio = [&] {
        std::vector<int> p;
        while (p.size() < size_t(itens)) {
            const int n = 1 + int(rnd.bounded(totalProdutos));
            if (std::find(p.begin(), p.end(), n) == p.end())
                p.push_back(n);
        }
        return p;
    };
    std::vector<double> nossa, bare;
    auto gravar = [&](bool medir) {
        prepararVenda(c, ip, filial, sorteio());
        abrirCupom(c, ip, itens);
        const pos::CabecalhoVenda cab = cabecalho(c, ip, itens);
        QElapsedTimer e;
        e.start();
        etapas.medir = medir;
        etapas.inicioDeTentativa = true;
        pos::gravarVenda(c, cab, ip, filial, kOperador, QString());
        etapas.fechar();
        if (medir)
            nossa.push_back(double(e.nsecsElapsed()) / 1e6);
        limparTrabalho(c, ip);
    };
    auto gravarNua = [&](bool medir) {
        prepararVenda(c, ipNua, filial, sorteio());
        QElapsedTimer e;
        e.start();
        nua.medirEtapas(medir);
        nua.gravar();
        if (medir)
            bare.push_back(double(e.nsecsElapsed()) / 1e6);
    };
    const int aquecimento = 5; // the caches and the procedure cache
    for (int i = 0; i < aquecimento + vezes; ++i) {
        const bool medir = i >= aquecimento;
        if (i % 2 == 0) {
            gravar(medir);
            gravarNua(medir);
        } else {
            gravarNua(medir);
            gravar(medir);
        }
    }
    contagem.itensPorFilial[filial] += qint64(2) * (aquecimento + vezes) * itens;
    contagem.itensNossos += qint64(aquecimento + vezes) * itens;

    const double a = mediana(nossa), b = mediana(bare);
    const bool atingida = a < 1.2 * b;
    const QString rotulo = QStringLiteral("%1 items, %2")
                               .arg(itens)
                               .arg(filial == kMatriz ? QStringLiteral("head office (produtos)")
                                                      : QStringLiteral("branch (produtosfilial)"));
    std::printf("%-36s %9.3f %9.3f %9.3f %7.2f   %s: %s\n", rotulo.toUtf8().constData(), a, percentil(nossa, 0.95), b,
                b > 0 ? a / b : 0, "< 1.2x", atingida ? "met" : "NOT MET");
    for (const QString& nome : etapas.ordem)
        std::printf("    step %-27s %9.3f\n", nome.toUtf8().constData(), mediana(etapas.tempos[nome]));
    nua.imprimirEtapas();

    // The statements of one more sale of each side, untimed.
    prepararVenda(c, ip, filial, sorteio());
    abrirCupom(c, ip, itens);
    const pos::CabecalhoVenda cab = cabecalho(c, ip, itens);
    const Sentencas nossas = contarSentencas([&] { return contadores(c); },
                                             [&] { pos::gravarVenda(c, cab, ip, filial, kOperador, QString()); });
    limparTrabalho(c, ip);
    // TOLV_BENCH_PERFIL set: the server's time of each statement of that many more sales of each side
    // (medians), those inside the procedure included (the session's profiling).
    if (const int perfis = qEnvironmentVariableIntValue("TOLV_BENCH_PERFIL"); perfis > 0) {
        std::vector<QString> textos;
        std::map<QString, std::vector<double>> duracoes;
        for (int n = 0; n < perfis; ++n) {
            prepararVenda(c, ip, filial, sorteio());
            abrirCupom(c, ip, itens);
            const pos::CabecalhoVenda cabPerfil = cabecalho(c, ip, itens);
            c.execRaw("SET profiling_history_size = 100, profiling = 1");
            pos::gravarVenda(c, cabPerfil, ip, filial, kOperador, QString());
            c.execRaw("SET profiling = 0");
            const DataSet perfil = c.select(QStringLiteral("SHOW PROFILES"));
            for (int i = 0; i < perfil.recordCount(); ++i) {
                static const QRegularExpression literal(QStringLiteral("'[^']*'|\\b[0-9]+\\b"));
                const QString texto =
                    perfil.value(i, 2).toString().simplified().replace(literal, QStringLiteral("?")).left(100);
                if (texto.startsWith(QLatin1String("SET profiling")))
                    continue;
                if (!duracoes.count(texto))
                    textos.push_back(texto);
                duracoes[texto].push_back(perfil.value(i, 1).toDouble() * 1000);
            }
            c.execRaw("SET profiling_history_size = 0");
            limparTrabalho(c, ip);
            contagem.itensPorFilial[filial] += itens;
            contagem.itensNossos += itens;
        }
        for (const QString& t : textos)
            std::printf("      %8.3f ms  %s\n", mediana(duracoes[t]), t.left(90).toUtf8().constData());
        textos.clear();
        duracoes.clear();
        for (int n = 0; n < perfis; ++n) {
            prepararVenda(c, ipNua, filial, sorteio());
            for (const auto& [sql, ms] : nua.gravarComPerfil()) {
                static const QRegularExpression literal(QStringLiteral("'[^']*'|\\b[0-9]+\\b"));
                const QString texto = QString(sql).simplified().replace(literal, QStringLiteral("?")).left(100);
                if (texto.startsWith(QLatin1String("SET profiling")))
                    continue;
                if (!duracoes.count(texto))
                    textos.push_back(texto);
                duracoes[texto].push_back(ms);
            }
            contagem.itensPorFilial[filial] += itens;
        }
        std::printf("    bare:\n");
        for (const QString& t : textos)
            std::printf("      %8.3f ms  %s\n", mediana(duracoes[t]), t.left(90).toUtf8().constData());
    }
    prepararVenda(c, ipNua, filial, sorteio());
    const Sentencas nuas = contarSentencas([&] { return contadores(nua.conexao()); }, [&] { nua.gravar(); });
    contagem.itensPorFilial[filial] += qint64(2) * itens;
    contagem.itensNossos += itens;
    std::printf("    statements of one sale: recording %lld sent by the client + %lld inside the procedure "
                "(%lld statements and routine instructions run); bare %lld sent\n",
                nossas.cliente, nossas.dentro(), nossas.instrucoes, nuas.cliente);
    etapas.ordem.clear();
    etapas.tempos.clear();
}

// The statements and the locks of the latest deadlock the server saw (SHOW ENGINE INNODB STATUS), in a
// few lines; empty when there was none since the server started.
QStringList ultimoImpasse(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("SHOW ENGINE INNODB STATUS"));
    const int coluna = d.fieldIndex(QStringLiteral("Status"));
    const QString status = d.recordCount() > 0 && coluna >= 0 ? d.value(0, coluna).toString() : QString();
    const qsizetype i = status.indexOf(QLatin1String("LATEST DETECTED DEADLOCK"));
    if (i < 0)
        return {};
    const qsizetype fim = status.indexOf(QLatin1String("\nTRANSACTIONS\n"), i);
    static const QRegularExpression comando(
        QStringLiteral("^(UPDATE|DELETE|INSERT|SELECT|update|delete|insert|select)"));
    static const QRegularExpression trava(
        QStringLiteral("^RECORD LOCKS .* (index \\S+ of table \\S+) .*?(lock[ _]mode.*)$"));
    static const QRegularExpression constante(QStringLiteral("NAME_CONST\\('(\\w+)',[^)]*\\)"));
    QStringList r;
    for (QString linha : status.mid(i, fim < 0 ? -1 : fim - i).split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        if (comando.match(linha).hasMatch())
            r << QStringLiteral("  ") + linha.replace(constante, QStringLiteral("\\1")).left(150);
        else if (const auto m = trava.match(linha); m.hasMatch())
            r << QStringLiteral("    ") + m.captured(1) + QLatin1Char(' ') + m.captured(2);
        else if (linha.startsWith(QLatin1String("*** WE ROLL BACK")))
            r << QStringLiteral("  ") + linha;
    }
    return r;
}

// What the server spent while one side ran: its process's CPU time (user and system, from /proc, when
// the server runs on this machine; -1 otherwise) and the row lock waits of InnoDB (count and time).
struct GastoDoServidor {
    double cpuMs = -1;
    qint64 esperas = 0;
    double esperaMs = 0;
    qint64 lidas = 0; // rows the server's handlers read (by key, next in an index or a scan)
};

double cpuDoServidorMs(Connection& c)
{
    const QString arquivo = c.scalar(QStringLiteral("select @@pid_file")).toString();
    QFile pid(arquivo);
    if (!pid.open(QIODevice::ReadOnly))
        return -1;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.readAll().trimmed())));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's name, which is in parentheses: utime and stime are the 12th and 13th.
    const QByteArray linha = stat.readAll();
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return -1;
    return double(campos[11].toLongLong() + campos[12].toLongLong()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

GastoDoServidor gastoDoServidor(Connection& c)
{
    GastoDoServidor g;
    g.cpuMs = cpuDoServidorMs(c);
    const DataSet d = c.select(QStringLiteral(
        "show global status where variable_name in ('Innodb_row_lock_waits', 'Innodb_row_lock_time', "
        "'Handler_read_key', 'Handler_read_next', 'Handler_read_prev', 'Handler_read_rnd_next', 'Handler_read_first')"));
    for (int i = 0; i < d.recordCount(); ++i) {
        const QString nome = d.value(i, 0).toString().toLower();
        if (nome == QLatin1String("innodb_row_lock_waits"))
            g.esperas = d.value(i, 1).toLongLong();
        else if (nome == QLatin1String("innodb_row_lock_time"))
            g.esperaMs = d.value(i, 1).toDouble();
        else
            g.lidas += d.value(i, 1).toLongLong();
    }
    return g;
}

struct ResultadoCarga {
    qint64 vendas = 0, conflitos = 0, outrosErros = 0, repetidas = 0, conflitosTrabalho = 0;
    double segundos = 0;
    GastoDoServidor gasto; // during the run
    std::vector<double> tempos;
    QString primeiroErro;
};

// Part 2: `estacoes` workstations recording at once over the shared pool of products; the bare side
// when nua is set.
ResultadoCarga medirCarga(Connection& principal, const ConnectionSettings& s, const QString& filial, int itens,
                          int estacoes, int segundos, int comuns, bool nua, const QString& primeiraEtapa)
{
    ResultadoCarga r;
    const GastoDoServidor antes = gastoDoServidor(principal);
    std::mutex trava;
    std::atomic<qint64> tentativas{0};
    if (!nua && !primeiraEtapa.isEmpty())
        pos::definirPassoGravacaoParaTestes([&](const QString& p) {
            if (p == primeiraEtapa)
                tentativas.fetch_add(1, std::memory_order_relaxed);
        });
    std::latch largada(estacoes + 1);
    std::vector<std::thread> threads;
    std::chrono::steady_clock::time_point fim;
    for (int t = 0; t < estacoes; ++t) {
        threads.emplace_back([&, t] {
            const QString ip = QStringLiteral("10.0.%1.%2").arg(nua ? 2 : 1).arg(t + 1);
            const bool crescente = t % 2 == 0;
            QRandomGenerator rnd(quint32(1000 + t));
            Connection c(QStringLiteral("estacao%1").arg(t + 1));
            c.setSettings(s);
            std::vector<double> tempos;
            qint64 vendas = 0, conflitos = 0, outros = 0, repetidas = 0, conflitosTrabalho = 0;
            QString erro;
            // The work rows are the harness's: written and removed at read committed (no gap locks, so
            // that they do not hold up the other workstations), a deadlock of theirs tried again and
            // counted apart from the recording's.
            auto trabalho = [&](auto&& f) {
                for (int i = 0;; ++i) {
                    try {
                        f();
                        return;
                    } catch (const DbError& ex) {
                        if (!db::ehConflito(ex.code()) || i >= 9)
                            throw;
                        ++conflitosTrabalho;
                    }
                }
            };
            try {
                c.execRaw("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
                trabalho([&] { limparTrabalho(c, ip); });
                std::unique_ptr<VendaNua> bare;
                if (nua)
                    bare = std::make_unique<VendaNua>(c, s, ip, filial, itens);
                largada.arrive_and_wait();
                while (std::chrono::steady_clock::now() < fim) {
                    // A window of consecutive codes of the pool, entered in this workstation's order.
                    const int inicio = int(rnd.bounded(comuns));
                    std::vector<int> produtos;
                    for (int i = 0; i < itens; ++i)
                        produtos.push_back(1 + (inicio + i) % comuns);
                    std::sort(produtos.begin(), produtos.end());
                    if (!crescente)
                        std::reverse(produtos.begin(), produtos.end());
                    trabalho([&] { prepararVenda(c, ip, filial, produtos); });
                    if (!nua)
                        trabalho([&] { abrirCupom(c, ip, itens); });
                    const pos::CabecalhoVenda cab = nua ? pos::CabecalhoVenda() : cabecalho(c, ip, itens);
                    QElapsedTimer e;
                    e.start();
                    try {
                        if (nua)
                            repetidas += bare->gravarComNovasTentativas();
                        else
                            pos::gravarVenda(c, cab, ip, filial, kOperador, QString());
                        tempos.push_back(double(e.nsecsElapsed()) / 1e6);
                        ++vendas;
                    } catch (const DbError& ex) {
                        (db::ehConflito(ex.code()) ? conflitos : outros)++;
                        if (erro.isEmpty())
                            erro = QStringLiteral("recording: %1 %2").arg(ex.code()).arg(ex.message());
                    }
                    trabalho([&] { limparTrabalho(c, ip); });
                }
            } catch (const std::exception& ex) {
                ++outros;
                erro = QStringLiteral("work rows (workstation stopped): ") + QString::fromUtf8(ex.what());
            }
            std::lock_guard g(trava);
            r.vendas += vendas;
            r.conflitos += conflitos;
            r.outrosErros += outros;
            r.repetidas += repetidas;
            r.conflitosTrabalho += conflitosTrabalho;
            r.tempos.insert(r.tempos.end(), tempos.begin(), tempos.end());
            if (r.primeiroErro.isEmpty())
                r.primeiroErro = erro;
        });
    }
    const auto inicio = std::chrono::steady_clock::now();
    fim = inicio + std::chrono::seconds(segundos);
    largada.arrive_and_wait();
    for (std::thread& t : threads)
        t.join();
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const GastoDoServidor depois = gastoDoServidor(principal);
    r.gasto.cpuMs = antes.cpuMs < 0 || depois.cpuMs < 0 ? -1 : depois.cpuMs - antes.cpuMs;
    r.gasto.esperas = depois.esperas - antes.esperas;
    r.gasto.esperaMs = depois.esperaMs - antes.esperaMs;
    r.gasto.lidas = depois.lidas - antes.lidas;
    if (!nua) {
        pos::definirPassoGravacaoParaTestes({});
        r.repetidas = primeiraEtapa.isEmpty() ? -1 : tentativas.load() - r.vendas - r.conflitos - r.outrosErros;
    }
    return r;
}

} // namespace

// Runs under the test kit's main (private database, offscreen application); it is not registered with
// CTest. TOLV_BENCH_PRODUTOS sets the number of products, TOLV_BENCH_VENDAS the number of sales timed
// per case, TOLV_BENCH_SEGUNDOS and TOLV_BENCH_COMUNS the length and the product pool (20 or more) of the
// runs under load, TOLV_BENCH_ESTACOES their number of workstations (20; 1 gives each side's own cost
// without waits), TOLV_BENCH_RODADAS the rounds of both sides run for each pool (3); TOLV_BENCH_ROTINAS names an SQL file (DELIMITER lines allowed) applied after the
// schema, e.g. another FinalizarVenda to compare with the one of the schema.
TEST(GravacaoVenda, Medianas)
{
    const int total = std::max(1000, bench::tamanho("TOLV_BENCH_PRODUTOS", 100000));
    const int vezes = bench::tamanho("TOLV_BENCH_VENDAS", 200);
    const int segundos = bench::tamanho("TOLV_BENCH_SEGUNDOS", 5);
    const int comuns =
        qEnvironmentVariableIntValue("TOLV_BENCH_COMUNS") >= 20 ? qEnvironmentVariableIntValue("TOLV_BENCH_COMUNS") : 0;
    const int estacoes = bench::tamanho("TOLV_BENCH_ESTACOES", 20);
    const int rodadas = bench::tamanho("TOLV_BENCH_RODADAS", 3);
    const ConnectionSettings s = testkit::databaseSettings();
    Connection& c = testkit::db();
    testkit::clearTables(
        {"produtos", "produtosfilial", "vendas", "caixas", "contdocs", "venda", "caixa", "processo", "configfinanc"});
    c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001'), ('00002')"));
    std::printf("loading %d products in produtos and in produtosfilial...\n", total);
    c.exec(
        QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, precovenda, quantidade, "
                       "qtdprateleiras, custo, customedio, grupo) select lpad(seq, 6, '0'), '00001', "
                       "concat('PRODUTO ', lpad(seq, 6, '0')), concat('789', lpad(seq, 10, '0')), 2.50, 100000, "
                       "100000, 1.20, 1.20, 'MERCEARIA' from seq_1_to_%1")
            .arg(total));
    c.exec(
        QStringLiteral("insert into produtosfilial (id, codigo, codigofilial, descricao, codigobarras, precovenda, "
                       "quantidade, qtdprateleiras, custo, customedio, grupo) select id, codigo, '00002', descricao, "
                       "codigobarras, precovenda, quantidade, qtdprateleiras, custo, customedio, grupo from produtos"));
    c.execRaw("ANALYZE TABLE produtos, produtosfilial");
    // A changed version of the recording's routines, to time it before it goes into the schema.
    const QString rotinas = qEnvironmentVariable("TOLV_BENCH_ROTINAS");
    if (!rotinas.isEmpty()) {
        QFile f(rotinas);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << rotinas.toStdString();
        sqlscript::run(c, QString::fromUtf8(f.readAll()), rotinas);
        std::printf("routines replaced from %s\n", rotinas.toUtf8().constData());
    }
    std::printf("server %s; load average at start: %s\n\n", c.serverVersion().toUtf8().constData(),
                cargaDaMaquina().constData());

    // Part 1.
    Etapas etapas;
    pos::definirPassoGravacaoParaTestes([&](const QString& p) { etapas.passo(p); });
    Contagem contagem;
    QRandomGenerator rnd(42);
    std::printf("%d sales timed per case, both sides in turns\n", vezes);
    std::printf("%-36s %9s %9s %9s %7s   %s\n", "sale recorded", "median ms", "p95 ms", "bare ms", "ratio", "goal");
    for (int itens : {20, 100})
        for (const QString& filial : {kMatriz, QStringLiteral("00002")})
            medirSequencial(c, s, itens, filial, vezes, total, rnd, etapas, contagem);
    pos::definirPassoGravacaoParaTestes({});
    std::printf("load average: %s\n\n", cargaDaMaquina().constData());

    // Part 2: every workstation selling the same 20 products (each sale waits for the one before on
    // every product), then windows of a larger pool (some sales overlap).
    std::printf("%d workstations recording 20-item sales without pause for %d s each run, each on its own "
                "connection;\nhalf of the workstations entering the codes ascending, half descending\n",
                estacoes, segundos);
    std::printf("%-42s %7s %9s %9s %9s %10s %8s %7s %6s   %s\n", "", "sales", "sales/s", "median ms", "p95 ms",
                "conflicts", "retries", "errors", "ratio", "goal >= 0.9x bare, 0 conflicts");
    const std::vector<int> pools = comuns > 0 ? std::vector<int>{comuns} : std::vector<int>{20, 200};
    for (const QString& filial : {kMatriz, QStringLiteral("00002")}) {
        for (int pool : pools) {
            // Each round runs both sides, the bare one first in odd rounds and last in even ones, so that
            // a change of the machine's load falls on both; the ratio is of the sides of one round.
            std::vector<double> razoes;
            for (int rodada = 0; rodada < rodadas; ++rodada) {
                std::map<bool, ResultadoCarga> lado;
                for (bool nua : {rodada % 2 == 0, rodada % 2 != 0})
                    lado[nua] = medirCarga(c, s, filial, 20, estacoes, segundos, pool, nua, etapas.primeira);
                const double porSegundoNua = double(lado[true].vendas) / lado[true].segundos;
                for (bool nua : {true, false}) {
                    const ResultadoCarga& r = lado[nua];
                    const double porSegundo = double(r.vendas) / r.segundos;
                    const QString rotulo =
                        QStringLiteral("%1, %2 shared, %3")
                            .arg(filial == kMatriz ? QStringLiteral("head office") : QStringLiteral("branch"))
                            .arg(pool)
                            .arg(nua ? QStringLiteral("bare") : QStringLiteral("recording"));
                    const double razao = porSegundoNua > 0 ? porSegundo / porSegundoNua : 0;
                    if (!nua)
                        razoes.push_back(razao);
                    const bool atingida = razao >= 0.9 && r.conflitos == 0 && r.outrosErros == 0;
                    std::printf("%-42s %7lld %9.1f %9.3f %9.3f %10lld %8s %7lld %6.2f   %s\n",
                                rotulo.toUtf8().constData(), r.vendas, porSegundo, mediana(r.tempos),
                                percentil(r.tempos, 0.95), r.conflitos,
                                r.repetidas < 0 ? "?" : QByteArray::number(r.repetidas).constData(), r.outrosErros,
                                razao, nua ? "(reference)" : (atingida ? "met" : "NOT MET"));
                    if (r.vendas > 0)
                        std::printf("    per sale: server CPU %s ms, %.2f row lock waits, %.3f ms waited for row "
                                    "locks, %.0f rows read\n",
                                    r.gasto.cpuMs < 0
                                        ? "?"
                                        : QByteArray::number(r.gasto.cpuMs / double(r.vendas), 'f', 3).constData(),
                                    double(r.gasto.esperas) / double(r.vendas), r.gasto.esperaMs / double(r.vendas),
                                    double(r.gasto.lidas) / double(r.vendas));
                    if (!r.primeiroErro.isEmpty())
                        std::printf("    first error: %s\n", r.primeiroErro.left(300).toUtf8().constData());
                    if (r.conflitosTrabalho > 0)
                        std::printf("    deadlocks of the harness's work-row statements (tried again): %lld\n",
                                    r.conflitosTrabalho);
                    if (r.conflitos > 0 || r.repetidas != 0 || r.conflitosTrabalho > 0) {
                        std::printf("    latest deadlock of the server:\n");
                        for (const QString& l : ultimoImpasse(c))
                            std::printf("    %s\n", l.toUtf8().constData());
                    }
                    contagem.itensPorFilial[filial] += r.vendas * 20;
                    if (!nua) {
                        contagem.itensNossos += r.vendas * 20;
                        EXPECT_EQ(r.conflitos, 0) << rotulo.toStdString();
                        EXPECT_EQ(r.outrosErros, 0) << rotulo.toStdString();
                    }
                }
                std::printf("    load average: %s\n", cargaDaMaquina().constData());
            }
            if (rodadas > 1) {
                QStringList lista;
                for (double r : razoes)
                    lista << QString::number(r, 'f', 2);
                std::printf("  %d shared: ratio of each round %s; median %.2f\n", pool,
                            lista.join(QLatin1Char(' ')).toUtf8().constData(), mediana(razoes));
            }
        }
        std::printf("load average: %s\n", cargaDaMaquina().constData());
    }

    // Every sale recorded whole, by both sides: its items in venda, the stock taken from the right table.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from venda where id like '10.0.0.60' or id like '10.0.1.%'"))
                  .toLongLong(),
              contagem.itensNossos);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from venda")).toLongLong(),
              contagem.itensPorFilial[kMatriz] + contagem.itensPorFilial[QStringLiteral("00002")]);
    for (const QString& filial : {kMatriz, QStringLiteral("00002")})
        EXPECT_EQ(
            c.scalar(
                 QStringLiteral("select cast(sum(100000 - quantidade) as signed) from %1").arg(tabelaProdutos(filial)))
                .toLongLong(),
            contagem.itensPorFilial[filial])
            << tabelaProdutos(filial).toStdString();
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from venda v join contdocs d on d.documento=v.documento "
                                      "where d.concluido<>'S'"))
                  .toLongLong(),
              0);
}
