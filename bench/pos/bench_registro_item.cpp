// From a scanned barcode to the item's work row in vendas and on the simulated printer, with 200 000
// products in the branch table, through item entry's own Enter handling; against the bare database work
// the item needs (the product look-up and the row insert sent through the C API).
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33062 scripts/db.sh env)"
//   TOLV_BENCH_PRODUTOS=200000 ./build/bench/pos/tolv_pos_bench
//
// Prints the median per item and its ratio to the bare work.

#include "config/ParametrosCarga.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/SqlHeads.h"
#include "devices/Clock.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/FiscalGlobals.h"
#include "platform/db/Connection.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/T_PDV2.h"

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

double medianaMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

TEST(RegistroItem, Medianas)
{
    const int total = qEnvironmentVariableIntValue("TOLV_BENCH_PRODUTOS") > 0
                          ? std::max(1000, qEnvironmentVariableIntValue("TOLV_BENCH_PRODUTOS"))
                          : 200000;
    const ConnectionSettings s = testkit::databaseSettings();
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
    c.exec(QStringLiteral("insert into ecf (id, modelo, modeloGaveta, numero, aliquota17, substituicao, isencao, naoincide) "
                          "values (:id, '1 - Simulado', '0', '0001', '03', 'FF', 'II', 'NN')"),
           {{QStringLiteral("id"), glb_ip}});
    fiscal::recarregarECF();
    std::printf("loading %d products...\n", total);
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, precovenda, quantidade, "
                          "icms, tributacao) select lpad(seq, 6, '0'), '00001', concat('PRODUTO ', lpad(seq, 6, '0')), "
                          "concat('789', lpad(seq, 10, '0')), 1 + seq mod 100, 1000, 17, '00' from seq_1_to_%1")
               .arg(total));
    c.execRaw("ANALYZE TABLE produtos");
    devices::clock::setInstantaneo(true);
    devices::fiscalPrinter(devices::Vendor::Bematech).reset();
    testkit::Responder responder;

    const int vezes = 200;
    QRandomGenerator rnd(42);
    std::vector<QString> barras;
    for (int i = 0; i < vezes; ++i)
        barras.push_back(QStringLiteral("789") + QString::number(1 + rnd.bounded(total)).rightJustified(10, QLatin1Char('0')));

    T_PDV2 f;
    f.show();
    std::vector<double> nossa;
    for (int i = 0; i < vezes; ++i) {
        f.txtcodigo->setText(barras[i]);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QElapsedTimer e;
        e.start();
        QCoreApplication::sendEvent(f.txtcodigo, &enter);
        nossa.push_back(double(e.nsecsElapsed()) / 1e6);
    }
    const qint64 linhas = c.scalar(QStringLiteral("select count(*) from vendas where id=:id"), {{QStringLiteral("id"), glb_ip}}).toLongLong();
    EXPECT_EQ(linhas, vezes);
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.lastText().toStdString();

    MYSQL* bare = mysql_init(nullptr);
    ASSERT_TRUE(mysql_real_connect(bare, s.unixSocket.isEmpty() ? s.host.toUtf8().constData() : nullptr,
                                   s.user.toUtf8().constData(), s.password.toUtf8().constData(),
                                   s.database.toUtf8().constData(), s.port,
                                   s.unixSocket.isEmpty() ? nullptr : s.unixSocket.toUtf8().constData(), 0));
    std::vector<double> nua;
    for (int i = 0; i < vezes; ++i) {
        const QByteArray busca = c.expand(SelectProdutosCampos() + QStringLiteral("produtos where codigobarras=:b and "
                                                                                 "codigofilial='00001' limit 1"),
                                          {{QStringLiteral("b"), barras[i]}});
        const QByteArray insere = c.expand(QStringLiteral("insert into vendas (id, nrcontrole, codigo, produto, quantidade, "
                                                          "preco, total) values ('bench', :n, :b, 'X', 1, 1, 1)"),
                                           {{QStringLiteral("n"), i + 1}, {QStringLiteral("b"), barras[i]}});
        QElapsedTimer e;
        e.start();
        mysql_real_query(bare, busca.constData(), busca.size());
        mysql_free_result(mysql_store_result(bare));
        mysql_real_query(bare, insere.constData(), insere.size());
        nua.push_back(double(e.nsecsElapsed()) / 1e6);
    }
    mysql_close(bare);
    const double a = medianaMs(nossa), b = medianaMs(nua);
    std::printf("%-30s %12s %12s %8s\n", "item", "median ms", "bare ms", "ratio");
    std::printf("%-30s %12.3f %12.3f %8.2f\n", "scanned barcode to row+tape", a, b, b > 0 ? a / b : 0);
}
