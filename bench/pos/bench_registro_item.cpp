// From a scanned barcode to the item's work row in vendas and on the simulated printer, with 200 000
// products in the branch table, through item entry's own Enter handling; against the bare database work
// the item needs (the product look-up and the row insert sent through the C API).
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33062 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_pos_bench
//   TOLV_BENCH_PRODUTOS=200000 ./build-programa/bench/pos/tolv_pos_bench
//
// Prints the median per item and its ratio to the bare work.

#include "bench/BenchApoio.h"
#include "config/ParametrosCarga.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/SqlHeads.h"
#include "core/Relogio.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/Servicos.h"
#include "fiscal/screens/FiscalGlobals.h"
#include "platform/db/Connection.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/screens/T_PDV2.h"
#include "pos/VendaAtual.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {

using bench::mediana;

// A Bematech desk of branch 00001 with `total` products in its table.
void prepararCaixa(const ConnectionSettings& s, int total)
{
    definirConexao(s);
    glb_filial = QStringLiteral("00001");
    glb_tabelaProdutos = QStringLiteral("produtos");
    glb_ip = QStringLiteral("10.0.0.50");
    glb_operador = QStringLiteral("ANA");
    glb_caixaAberto = 1;
    glb_PAF = false;

    Connection& c = testkit::db();
    testkit::clearTables({"produtos", "vendas", "vendascupom", "ecf", "configfinanc", "senhas"});
    c.exec(QStringLiteral("insert into senhas (operador, senha, estnegativo) values ('ANA', '', 'S')"));
    config::garantirConfigFinanc(glb_filial);
    c.exec(QStringLiteral("update configfinanc set limitevalor=100000, digitoIniBal='2'"));
    config::carregarConfigFinanc(glb_filial);
    c.exec(QStringLiteral(
               "insert into ecf (id, modelo, modeloGaveta, numero, aliquota17, substituicao, isencao, naoincide) "
               "values (:id, '1 - Simulado', '0', '0001', '03', 'FF', 'II', 'NN')"),
           {{QStringLiteral("id"), glb_ip}});
    fiscal::recarregarECF();
    fiscal::servicos().impressora = &fiscal::impressoraAtual;
    fiscal::servicos().mostrarRetorno = &fiscal::mostrarRetorno;
    bench::carregarProdutosDoCaixa(c, total);
    devices::fiscalPrinter(devices::Vendor::Bematech).reset();
}

// Enter on item entry's code field holding `codigo`: the milliseconds until the handling returns.
double msDoEnter(T_PDV2& f, const QString& codigo)
{
    f.txtcodigo->setText(codigo);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QElapsedTimer e;
    e.start();
    QCoreApplication::sendEvent(f.txtcodigo, &enter);
    return double(e.nsecsElapsed()) / 1e6;
}

} // namespace

TEST(RegistroItem, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000, 1000);
    const ConnectionSettings s = testkit::databaseSettings();
    prepararCaixa(s, total);
    Connection& c = testkit::db();
    relogio::setEsperaInstantanea(true);
    testkit::Responder responder;

    const int vezes = 200;
    // Each side scans products of its own, so neither finds the other's rows already in the server's cache.
    QRandomGenerator rnd(42);
    std::vector<QString> barras, barrasNua;
    for (int i = 0; i < 2 * vezes; ++i)
        (i % 2 ? barrasNua : barras)
            .push_back(QStringLiteral("789") +
                       QString::number(1 + rnd.bounded(total)).rightJustified(10, QLatin1Char('0')));

    // The bare work on a connection of its own: the look-up by barcode (same head, same condition) and
    // the insert of a row with the same columns, as text statements through the C API, the result read
    // and dropped.
    MYSQL* bare = bench::conexaoNua(s);
    std::vector<QByteArray> buscas, insercoes;
    for (int i = 0; i < vezes; ++i) {
        buscas.push_back(c.expand(SelectProdutosCampos() + QStringLiteral("produtos where codigobarras=:b and "
                                                                          "codigofilial='00001' limit 1"),
                                  {{QStringLiteral("b"), barrasNua[i]}}));
        insercoes.push_back(
            c.expand(QStringLiteral(
                         "insert into vendas (codigofilial,operador,data,codigo,produto,quantidade,preco,precooriginal,"
                         "custo,id,total,vendedor,nrcontrole,descontovalor,descontoperc,codigofiscal,codigobarras,"
                         "unidade,icms,percentualRedBaseCalcICMS,tributacao) values ('00001','ANA',current_date,"
                         ":codigo,:produto,1.000,12.00,12.00,0,'bench',12.00,'000',:n,0,0,'',:b,'UN',17,0,'00')"),
                     {{QStringLiteral("n"), i + 1},
                      {QStringLiteral("b"), barrasNua[i]},
                      {QStringLiteral("codigo"), barrasNua[i].right(6)},
                      {QStringLiteral("produto"), QStringLiteral("PRODUTO ") + barrasNua[i].right(6)}}));
    }

    // Ours and the bare work take turns item by item, so both meet the same load of the machine.
    T_PDV2 f;
    f.show();
    std::vector<double> nossa, nua;
    for (int i = 0; i < vezes; ++i) {
        nossa.push_back(msDoEnter(f, barras[i]));

        QElapsedTimer e;
        e.start();
        mysql_real_query(bare, buscas[i].constData(), buscas[i].size());
        mysql_free_result(mysql_store_result(bare));
        mysql_real_query(bare, insercoes[i].constData(), insercoes[i].size());
        nua.push_back(double(e.nsecsElapsed()) / 1e6);
    }
    mysql_close(bare);
    const qint64 linhas =
        c.scalar(QStringLiteral("select count(*) from vendas where id=:id"), {{QStringLiteral("id"), glb_ip}})
            .toLongLong();
    EXPECT_EQ(linhas, vezes);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from vendas where id='bench'")).toLongLong(), vezes);
    EXPECT_EQ(devices::fiscalPrinter(devices::Vendor::Bematech).itens().size(), size_t(vezes));
    EXPECT_EQ(f.subtotal(), pos::subtotalVenda(c, glb_ip));
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.lastText().toStdString();

    const double a = mediana(nossa), b = mediana(nua);
    std::printf("%d items of one coupon, %d products in the branch table.\n", vezes, total);
    std::printf("ours: Enter on item entry's code field with a 13-digit barcode, until the item is on the simulated\n"
                "      printer's tape and state, its row is in vendas and the subtotal is shown (look-up with the\n"
                "      coupon's state, printer, row and coupon counter in one transaction).\n");
    std::printf("bare: the same look-up (SelectProdutosCampos by codigobarras) and an autocommitted insert of a\n"
                "      row with the same columns into vendas, sent as text through the C API, nothing converted;\n"
                "      taking turns with ours item by item.\n");
    std::printf("%-30s %12s %12s %8s\n", "item", "median ms", "bare ms", "ratio");
    std::printf("%-30s %12.3f %12.3f %8.2f\n", "scanned barcode to row+tape", a, b, b > 0 ? a / b : 0);
}

// A code with a quantity ("2*code", a total above the unit price) against the same code alone, on the
// program's own clock (its pauses as long as at the desk, the printer's included): the item screen
// takes both as fast.
TEST(RegistroItem, QuantidadeComoCodigoSimples)
{
    const int total = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000, 1000);
    prepararCaixa(testkit::databaseSettings(), total);
    relogio::setEsperaInstantanea(false);
    testkit::Responder responder;
    T_PDV2 f;
    f.show();
    const int vezes = bench::tamanho("TOLV_BENCH_VEZES", 20);
    std::vector<double> simples, comQuantidade;
    for (int i = 0; i < vezes; ++i) {
        const QString codigo = QString::number(2 + i % 90).rightJustified(6, QLatin1Char('0'));
        simples.push_back(msDoEnter(f, codigo));
        comQuantidade.push_back(msDoEnter(f, QStringLiteral("2*") + codigo));
    }
    relogio::setEsperaInstantanea(true);
    EXPECT_EQ(devices::fiscalPrinter(devices::Vendor::Bematech).itens().size(), size_t(2 * vezes));
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.lastText().toStdString();
    const double a = mediana(simples), b = mediana(comQuantidade);
    std::printf("%d items of each kind, taking turns; the program's own pauses as at the desk.\n", vezes);
    std::printf("%-30s %12s\n", "Enter on the code field", "median ms");
    std::printf("%-30s %12.3f\n", "code", a);
    std::printf("%-30s %12.3f\n", "2*code", b);
    std::printf("ratio 2*code / code: %.2f (goal: under 1.5)\n", a > 0 ? b / a : 0);
}
