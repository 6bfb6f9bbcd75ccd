// The cash desk's product look-up (pos::buscarProdutoDoCaixa: the columns item entry uses and the
// coupon's state, in one statement), by code and by barcode, with TOLV_BENCH_PRODUTOS products (default
// 200 000) in the head office's table; against a bare SELECT of the same columns: the same statement
// sent as text through the C API and its row read, nothing converted.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33062 scripts/db.sh env)"
//   ./build/bench/pos/tolv_pos_bench --gtest_filter='BuscaCaixa.*'
//
// Both sides take turns look-up by look-up, each over products of its own (so that neither finds the
// other's rows already in the server's cache). Printed: the medians and their ratio (goal: under 1.5),
// and for reference the look-up with every column of the product list (pos::buscarProduto), the one the
// desk used before.

#include "bench/BenchApoio.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/BuscaProduto.h"
#include "pos/VendaAtual.h"

#include <QRandomGenerator>
#include <cstdio>
#include <gtest/gtest.h>
#include <mysql.h>
#include <vector>

namespace {

const QString kFilial = QStringLiteral("00001");
const QString kIp = QStringLiteral("10.0.0.51");

QString codigoDe(int n)
{
    return QString::number(n).rightJustified(6, QLatin1Char('0'));
}

QString barrasDe(int n)
{
    return QStringLiteral("789") + QString::number(n).rightJustified(10, QLatin1Char('0'));
}

} // namespace

TEST(BuscaCaixa, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000, 1000);
    const int vezes = bench::tamanho("TOLV_BENCH_VEZES", 2000);
    const ConnectionSettings s = testkit::databaseSettings();
    Connection& c = testkit::db();
    testkit::clearTables({"produtos", "vendas", "vendascupom"});
    bench::carregarProdutosDoCaixa(c, total);
    // A coupon open with a few items, as at the desk between two items.
    c.exec(QStringLiteral("insert into vendascupom (id, cupomaberto, proximoitem) values (:ip, 'S', 4)"),
           {{QStringLiteral("ip"), kIp}});
    c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                          "total) select :ip, seq, '00001', lpad(seq, 6, '0'), 'ITEM', 1, 1, 1 from seq_1_to_3"),
           {{QStringLiteral("ip"), kIp}});

    MYSQL* bare = bench::conexaoNua(s);
    // The statement of each look-up, as the desk sends it.
    const auto texto = [&](const QString& colunas, const QString& condicao, const QString& codigo) {
        return c.expand(
            QStringLiteral("select ") + colunas + QStringLiteral(", ") + pos::colunasEstadoCupom() +
                QStringLiteral(" from produtos where ") + condicao +
                QStringLiteral(" and codigofilial=:filial limit 1"),
            {{QStringLiteral("codigo"), codigo}, {QStringLiteral("filial"), kFilial}, {QStringLiteral("pdv_id"), kIp}});
    };

    std::printf("%d look-ups per case, %d products; ours and the bare SELECT in turns\n", vezes, total);
    std::printf("%-44s %10s %10s %7s   %s\n", "look-up", "median ms", "bare ms", "ratio", "goal");
    struct Caso {
        const char* rotulo;
        bool barras;
        bool todasColunas;
    };
    for (const Caso& caso :
         {Caso{"by code, the desk's columns", false, false}, Caso{"by barcode, the desk's columns", true, false},
          Caso{"by code, every column (before)", false, true}, Caso{"by barcode, every column (before)", true, true}}) {
        QRandomGenerator rnd(42);
        std::vector<QString> nossos, nus;
        std::vector<QByteArray> textos;
        for (int i = 0; i < vezes; ++i) {
            const int a = 1 + int(rnd.bounded(total)), b = 1 + int(rnd.bounded(total));
            nossos.push_back(caso.barras ? barrasDe(a) : codigoDe(a));
            nus.push_back(caso.barras ? barrasDe(b) : codigoDe(b));
            textos.push_back(texto(
                pos::colunasProdutoCaixa(),
                caso.barras ? QStringLiteral("codigobarras=:codigo") : QStringLiteral("codigo=:codigo"), nus.back()));
        }
        int achados = 0;
        qint64 linhasNuas = 0;
        const auto [nossa, nua] = bench::medirEmTurnos(
            vezes,
            [&](int i) {
                const pos::ProdutoEncontrado r =
                    caso.todasColunas
                        ? pos::buscarProduto(c, nossos[size_t(i)], kFilial, QStringLiteral("produtos"), QString(),
                                             QStringLiteral("2"), kIp)
                        : pos::buscarProdutoDoCaixa(c, nossos[size_t(i)], kFilial, QStringLiteral("produtos"),
                                                    QString(), QStringLiteral("2"), kIp);
                achados += r.encontrado() && r.cupom && r.cupom->aberto ? 1 : 0;
            },
            [&](int i) { linhasNuas += bench::nua(bare, textos[size_t(i)]); });
        EXPECT_EQ(achados, vezes) << caso.rotulo;
        EXPECT_EQ(linhasNuas, vezes) << caso.rotulo;
        const double razao = nua > 0 ? nossa / nua : 0;
        std::printf("%-44s %10.4f %10.4f %7.2f   %s\n", caso.rotulo, nossa, nua, razao,
                    caso.todasColunas ? "(reference)" : (razao < 1.5 ? "< 1.5x: met" : "< 1.5x: NOT MET"));
    }
    mysql_close(bare);
    std::printf("bare: the desk's statement (its columns and the coupon's state) sent as text through the C API,\n"
                "      its row read and dropped.\n");
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
}
