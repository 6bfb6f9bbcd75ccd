// Recording of a 20-item cash sale through pos::gravarVenda (header, FinalizarVenda, copy back, in one
// transaction), at the head office (produtos) and at a branch (produtosfilial), with TOLV_BENCH_PRODUTOS
// products (default 100 000) in each table; against the bare inserts of the same sale sent through the
// C API in one transaction: the header row, the 20 item rows in one statement, the payment line, commit.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33062 scripts/db.sh env)"
//   ./build/bench/venda/tolv_venda_bench
//
// The work rows of each sale are written before the clock starts and the copied-back rows removed after
// it stops, as item entry and the closing steps do. Recording and bare inserts are timed in turns so that
// both see the same load; the load average is printed with the medians.

#include "bench/BenchApoio.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/GravacaoVenda.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <map>
#include <mysql.h>
#include <vector>

namespace {

constexpr int kItens = 20;

using bench::cargaDaMaquina;
using bench::mediana;

QString codigoProduto(int n)
{
    return QString::number(n).rightJustified(6, QLatin1Char('0'));
}

// The work rows item entry and the payment screen leave for one sale: 20 items of distinct products
// and one cash line.
void prepararVenda(Connection& c, const QString& ip, const QString& filial, const std::vector<int>& produtos)
{
    QString valores;
    for (int i = 0; i < kItens; ++i) {
        if (i > 0)
            valores += QLatin1Char(',');
        valores += QStringLiteral("(:ip, %1, :filial, '%2', 'PRODUTO %2', 1, 2.50, 2.50, '00')")
                       .arg(i + 1)
                       .arg(codigoProduto(produtos[size_t(i)]));
    }
    c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, total, "
                          "tributacao) values ") + valores,
           {{QStringLiteral("ip"), ip}, {QStringLiteral("filial"), filial}});
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, data, dataexe, operador) "
                          "values (:ip, 'DH', 50.00, current_date, current_date, 'ANA')"),
           {{QStringLiteral("ip"), ip}});
}

void limparTrabalho(Connection& c, const QString& ip)
{
    c.exec(QStringLiteral("delete from vendas where id=:ip"), {{QStringLiteral("ip"), ip}});
    c.exec(QStringLiteral("delete from caixas where EnderecoIP=:ip"), {{QStringLiteral("ip"), ip}});
}

pos::CabecalhoVenda cabecalho()
{
    pos::CabecalhoVenda cab;
    cab.totalBruto = Currency::fromString(u"50.00");
    cab.total = cab.totalBruto;
    cab.vendedor = QStringLiteral("001");
    return cab;
}

// The bare inserts of one sale, statement texts ready, sent one after the other.
std::vector<QByteArray> insercoesNuas(Connection& c, const QString& ip, const QString& filial, int venda,
                                      const std::vector<int>& produtos)
{
    QString itens;
    for (int i = 0; i < kItens; ++i) {
        if (i > 0)
            itens += QLatin1Char(',');
        itens += QStringLiteral("(:ip, %1, :filial, '%2', 'PRODUTO %2', 1, 2.50, 2.50, :doc, current_date, 'ANA')")
                     .arg(i + 1)
                     .arg(codigoProduto(produtos[size_t(i)]));
    }
    const Params p = {{QStringLiteral("ip"), ip}, {QStringLiteral("filial"), filial}, {QStringLiteral("doc"), venda}};
    return {"START TRANSACTION",
            c.expand(QStringLiteral("insert into contdocs (ip, codigofilial, documento, data, dataexe, totalbruto, total, "
                                    "vendedor, operador, id, concluido) values (:ip, :filial, :doc, current_date, "
                                    "current_date, 50, 50, '001', 'ANA', :ip, 'S')"),
                     p),
            c.expand(QStringLiteral("insert into venda (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                                    "total, documento, data, operador) values ") + itens,
                     p),
            c.expand(QStringLiteral("insert into caixa (EnderecoIP, documento, tipopagamento, valor, data, dataexe, "
                                    "CodigoFilial, operador) values (:ip, :doc, 'DH', 50, current_date, current_date, "
                                    ":filial, 'ANA')"),
                     p),
            "COMMIT"};
}

} // namespace

// Runs under the test kit's main (private database, offscreen application); it is not registered with
// CTest. TOLV_BENCH_PRODUTOS sets the number of products, TOLV_BENCH_VENDAS the number of sales timed.
TEST(GravacaoVenda, Medianas)
{
    const int total = std::max(1000, qEnvironmentVariableIntValue("TOLV_BENCH_PRODUTOS") > 0
                                          ? qEnvironmentVariableIntValue("TOLV_BENCH_PRODUTOS")
                                          : 100000);
    const int vezes = qEnvironmentVariableIntValue("TOLV_BENCH_VENDAS") > 0
                          ? qEnvironmentVariableIntValue("TOLV_BENCH_VENDAS")
                          : 200;
    const ConnectionSettings s = testkit::databaseSettings();
    Connection& c = testkit::db();
    testkit::clearTables({"produtos", "produtosfilial", "vendas", "caixas", "contdocs", "venda", "caixa", "processo",
                          "configfinanc"});
    c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001'), ('00002')"));
    std::printf("loading %d products in produtos and in produtosfilial...\n", total);
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, precovenda, quantidade, "
                          "qtdprateleiras, custo, customedio, grupo) select lpad(seq, 6, '0'), '00001', "
                          "concat('PRODUTO ', lpad(seq, 6, '0')), concat('789', lpad(seq, 10, '0')), 2.50, 100000, "
                          "100000, 1.20, 1.20, 'MERCEARIA' from seq_1_to_%1")
               .arg(total));
    c.exec(QStringLiteral("insert into produtosfilial (id, codigo, codigofilial, descricao, codigobarras, precovenda, "
                          "quantidade, qtdprateleiras, custo, customedio, grupo) select id, codigo, '00002', descricao, "
                          "codigobarras, precovenda, quantidade, qtdprateleiras, custo, customedio, grupo from produtos"));
    c.execRaw("ANALYZE TABLE produtos, produtosfilial");

    MYSQL* bare = bench::conexaoNua(s);

    QRandomGenerator rnd(42);
    auto sorteio = [&] {
        std::vector<int> p;
        while (p.size() < size_t(kItens)) {
            const int n = 1 + int(rnd.bounded(total));
            if (std::find(p.begin(), p.end(), n) == p.end())
                p.push_back(n);
        }
        return p;
    };

    // Time of each step of the recording (header, procedure, copy back, commit), from the step hook.
    std::map<QString, std::vector<double>> etapas;
    QElapsedTimer relogioEtapa;
    QString etapaAtual;
    bool medirEtapas = false;
    auto fecharEtapa = [&] {
        if (medirEtapas && !etapaAtual.isEmpty())
            etapas[etapaAtual].push_back(double(relogioEtapa.nsecsElapsed()) / 1e6);
        etapaAtual.clear();
    };
    pos::definirPassoGravacaoParaTestes([&](const QString& p) {
        fecharEtapa();
        etapaAtual = p;
        relogioEtapa.start();
    });

    std::printf("%-34s %12s %12s %8s\n", "20-item cash sale", "median ms", "bare ms", "ratio");
    const QString ip = QStringLiteral("10.0.0.60");
    int nuaDoc = 900000000;
    for (const QString& filial : {QStringLiteral("00001"), QStringLiteral("00002")}) {
        std::vector<double> nossa;
        std::vector<double> nua;
        auto gravar = [&](bool medir) {
            prepararVenda(c, ip, filial, sorteio());
            QElapsedTimer e;
            e.start();
            medirEtapas = medir;
            pos::gravarVenda(c, cabecalho(), ip, filial, QStringLiteral("ANA"), QString());
            fecharEtapa();
            if (medir)
                nossa.push_back(double(e.nsecsElapsed()) / 1e6);
            limparTrabalho(c, ip);
        };
        auto inserir = [&](bool medir) {
            const std::vector<QByteArray> textos = insercoesNuas(c, QStringLiteral("10.0.0.61"), filial, ++nuaDoc, sorteio());
            QElapsedTimer e;
            e.start();
            for (const QByteArray& t : textos) {
                if (mysql_real_query(bare, t.constData(), t.size()) != 0)
                    FAIL() << mysql_error(bare);
            }
            if (medir)
                nua.push_back(double(e.nsecsElapsed()) / 1e6);
        };
        for (int i = 0; i < 5; ++i) { // warm the caches and the procedure cache
            gravar(false);
            inserir(false);
        }
        for (int i = 0; i < vezes; ++i) {
            if (i % 2 == 0) {
                gravar(true);
                inserir(true);
            } else {
                inserir(true);
                gravar(true);
            }
        }
        const double a = mediana(nossa), b = mediana(nua);
        const QString rotulo = filial == QLatin1String("00001") ? QStringLiteral("head office (produtos)")
                                                                : QStringLiteral("branch (produtosfilial)");
        std::printf("%-34s %12.3f %12.3f %8.2f\n", rotulo.toUtf8().constData(), a, b, b > 0 ? a / b : 0);
        for (const char* nome : {"cabecalho", "procedimento", "copia", "confirmacao"})
            std::printf("  %-32s %12.3f\n", nome, mediana(etapas[QString::fromLatin1(nome)]));
        etapas.clear();
    }
    pos::definirPassoGravacaoParaTestes({});
    mysql_close(bare);
    // Every sale recorded whole: 20 items each, stock taken from the right table.
    const qint64 vendidos = c.scalar(QStringLiteral("select count(*) from venda where id=:ip"), {{QStringLiteral("ip"), ip}})
                                .toLongLong();
    EXPECT_EQ(vendidos, qint64(2 * (vezes + 5) * kItens));
    EXPECT_EQ(c.scalar(QStringLiteral("select cast(sum(100000 - quantidade) as signed) from produtos")).toLongLong(),
              qint64((vezes + 5) * kItens));
    EXPECT_EQ(c.scalar(QStringLiteral("select cast(sum(100000 - quantidade) as signed) from produtosfilial")).toLongLong(),
              qint64((vezes + 5) * kItens));
    std::printf("sales recorded: %d per table; load average: %s\n", vezes + 5, cargaDaMaquina().constData());
}
