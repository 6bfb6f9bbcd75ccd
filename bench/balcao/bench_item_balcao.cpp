// From a typed product code to the counter sale's work row (look-up, checks, simulated Bematech printer,
// insert, reservation, totals and grid), with 200 000 products in the branch table and 30 work rows in
// the sale, entered on the counter-sale screen field by field (code, quantity, discount, price, each
// with Enter); against the bare database work of an item (the product look-up and the row insert sent
// through the C API).
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33074 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_balcao_bench
//   QT_QPA_PLATFORM=offscreen TOLV_BENCH_PRODUTOS=200000 ./build-programa/bench/balcao/tolv_balcao_bench
//
// Prints the median per item and its ratio to the bare work.

#include "app/Telas.h"
#include "bench/BenchApoio.h"
#include "config/ParametrosCarga.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/SqlHeads.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "sales_documents/screens/T_FrmPedido1.h"

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <cstdio>
#include <gtest/gtest.h>
#include <mysql.h>
#include <vector>

// Enters 200 items through the real screen and, after each one, does the bare look-up and insert
// for another product. Settings are written to the tables before they are loaded, and the screen
// is built last, once configuration, services, printer, products and the 30 existing rows are in
// place. The closing checks compare printer, rows and reservations with the number of runs, so a
// step that quietly did nothing fails the test.
TEST(ItemBalcao, Medianas)
{
    const int total = bench::tamanho("TOLV_BENCH_PRODUTOS", 200000, 1000);
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    // glb_filial has to match the branch of the rows inserted below, and glb_ip is both the id of
    // the ecf row and the id of the sale's work rows.
    glb_filial = QStringLiteral("00001");
    glb_tabelaProdutos = QStringLiteral("produtos");
    glb_ip = QStringLiteral("10.0.0.51");
    glb_operador = QStringLiteral("ANA");
    glb_caixaAberto = 1;
    glb_PAF = false;
    glb_data = QDate::currentDate();

    Connection& c = testkit::db();
    testkit::clearTables({"produtos", "vendas", "vendascupom", "ecf", "configfinanc", "senhas", "vendedores", "filiais",
                          "classefiscal"});
    // The operator is the one in glb_operador, and his seller code 001 is the seller inserted
    // next.
    c.exec(QStringLiteral("insert into senhas (operador, senha, estnegativo, codigovendedor) values "
                          "('ANA', '', 'S', '001')"));
    c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', '001', 'PEDRO')"));
    c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, estado) values ('00001', 'LOJA', 'PE')"));
    // The update that follows can only change a row that exists, so the row is ensured first; the
    // settings are loaded after the update so that the new values are the ones read.
    config::garantirConfigFinanc(glb_filial);
    c.exec(QStringLiteral("update configfinanc set limitevalor=100000, abaterestoqueprevenda='S', "
                          "fatmaiordesvenda=50, EmitirNF_e='S'"));
    config::carregarConfigFinanc(glb_filial);
    // The row's id is glb_ip, by which carregarEcf is then called. Setting TOLV_BENCH_SEM_ECF
    // stores model '0' instead of the simulated printer and also skips the printer check at the
    // end.
    c.exec(QStringLiteral(
               "insert into ecf (id, modelo, modeloGaveta, numero, aliquota17, substituicao, isencao, naoincide) "
               "values (:id, :modelo, '0', '0001', '03', 'FF', 'II', 'NN')"),
           {{QStringLiteral("id"), glb_ip},
            {QStringLiteral("modelo"),
             qEnvironmentVariableIsSet("TOLV_BENCH_SEM_ECF") ? QStringLiteral("0") : QStringLiteral("1 - Simulado")}});
    config::carregarEcf(glb_ip);
    app::instalarServicosFiscal();
    app::instalarServicosPdv();
    std::printf("loading %d products...\n", total);
    // Product 1 gets code 000001, barcode 7890000000001 and price 2. The stock of 1000 is far
    // above the single unit each run sells, even if a product is drawn more than once.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, precovenda, custo, "
                          "quantidade, unidade, icms, tributacao, grade) select lpad(seq, 6, '0'), '00001', "
                          "concat('PRODUTO ', lpad(seq, 6, '0')), concat('789', lpad(seq, 10, '0')), 1 + seq mod 100, "
                          "0.5, 1000, 'UN', 17, '00', 'Nenhuma' from seq_1_to_%1")
               .arg(total));
    c.execRaw("ANALYZE TABLE produtos");
    relogio::setEsperaInstantanea(true);
    // The last checks expect exactly one printed item per run, so the printer is reset before its
    // port is opened and the coupon begun.
    devices::fiscalPrinter(devices::Vendor::Bematech).reset();
    AbrirPortaECF(fiscal::impressora());
    testkit::Responder responder;
    // The coupon the sale's first items opened.
    AbrirCupomFiscal(fiscal::impressora());

    // The sale already holds 30 items.
    for (int i = 1; i <= 30; ++i)
        c.exec(
            QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                           "precooriginal, total, vendedor) values (:ip, :n, '00001', :c, 'ITEM', 1, 2, 2, 2, '001')"),
            {{QStringLiteral("ip"), glb_ip},
             {QStringLiteral("n"), i},
             {QStringLiteral("c"), QStringLiteral("X%1").arg(i)}});

    const int vezes = 200;
    // A fixed seed draws the same products in every execution with the same table size, which
    // keeps results comparable.
    QRandomGenerator rnd(7);
    // Of 400 draws, the even ones go to the screen and the odd ones to the bare side, so that one
    // side doesn't usually find the product the other has just brought into the cache. bounded
    // gives 0 to total - 1, and adding 1 makes it a loaded code: 0 becomes 000001.
    std::vector<QString> codigos, codigosNus;
    for (int i = 0; i < 2 * vezes; ++i)
        (i % 2 ? codigosNus : codigos)
            .push_back(QString::number(1 + rnd.bounded(total)).rightJustified(6, QLatin1Char('0')));

    MYSQL* bare = bench::conexaoNua(s);
    // The statement texts are built before the loop, so the bare timing holds only sending and
    // executing them.
    std::vector<QByteArray> buscas, insercoes;
    for (int i = 0; i < vezes; ++i) {
        buscas.push_back(
            c.expand(SelectProdutosCampos() + QStringLiteral("produtos where (codigo=:b or codigobarras=:b) "
                                                             "and codigofilial='00001' limit 1"),
                     {{QStringLiteral("b"), codigosNus[i]}}));
        // The id 'bench' keeps these rows apart from the sale's: the clean-up between items, which
        // filters by glb_ip, leaves them alone, and the final count finds just them.
        insercoes.push_back(c.expand(
            QStringLiteral("insert into vendas (codigofilial,operador,data,codigo,produto,quantidade,preco,custo,id,"
                           "total,vendedor,nrcontrole,descontoperc,precooriginal,classe,descontovalor,codigofiscal,"
                           "codigobarras,unidade,embalagem,grade,icms,percentualRedBaseCalcICMS,tributacao,"
                           "codigocliente,icmsst,percentualRedBaseCalcICMSST,mvast,lote) values ('00001','ANA',"
                           "current_date,:codigo,'PRODUTO',1,12.00,0.5,'bench',12.00,'001',:n,0,12.00,'',0,'','',"
                           "'UN',1,'Nenhuma',17,0,'00',0,0,0,0,'')"),
            {{QStringLiteral("n"), i + 1}, {QStringLiteral("codigo"), codigosNus[i]}}));
    }

    T_FrmPedido1 w;
    testkit::mostrar(w);
    std::vector<double> nossa, nua;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer e;
        e.start();
        // Each field's text set as a scanner or a quick typist leaves it, then its Enter.
        for (const QString& t : {codigos[i], QStringLiteral("1"), QStringLiteral("0"), QString()}) {
            // The empty text stands for the price: the field keeps what it holds and only gets its
            // Enter. If the focus isn't on a line edit the cast gives null and no text is set.
            if (auto* campo = qobject_cast<QLineEdit*>(testkit::focado()); campo && !t.isEmpty())
                campo->setText(t);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // sendEvent returns only after the handler has run, so the work started by Enter is
            // inside the timing, and the focus is asked for anew on the next pass to find the
            // field it moved to.
            QCoreApplication::sendEvent(testkit::focado(), &enter);
        }
        nossa.push_back(double(e.nsecsElapsed()) / 1e6);
        // Back to 30 rows for the next item (not timed).
        c.exec(QStringLiteral("delete from vendas where id=:ip and nrcontrole>30"), {{QStringLiteral("ip"), glb_ip}});

        // Restarted here so that the delete above counts for neither side.
        e.start();
        mysql_real_query(bare, buscas[i].constData(), buscas[i].size());
        // The result has to be fetched whole and freed before the next statement, or the client
        // library refuses the insert as out of sync.
        mysql_free_result(mysql_store_result(bare));
        mysql_real_query(bare, insercoes[i].constData(), insercoes[i].size());
        nua.push_back(double(e.nsecsElapsed()) / 1e6);
    }
    mysql_close(bare);
    if (!qEnvironmentVariableIsSet("TOLV_BENCH_SEM_ECF")) {
        // One printed item per run shows that the timed path really reached the printer.
        EXPECT_EQ(devices::fiscalPrinter(devices::Vendor::Bematech).itens().size(), size_t(vezes));
    }
    // The loop doesn't look at the return codes of the bare calls, so this count is what shows
    // that the inserts went in.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from vendas where id='bench'")).toLongLong(), vezes);
    // Each item reserves one unit and the clean-up between items deletes only the rows of vendas,
    // so the reservations add up to the number of runs. The bare insert makes none.
    EXPECT_EQ(c.scalar(QStringLiteral("select cast(sum(qtdprevenda) as signed) from produtos")).toLongLong(), vezes);
    // A message shown by the screen would mean an item took another path than the plain sale; the
    // last text is printed to tell which.
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.lastText().toStdString();

    const double a = bench::mediana(nossa), b = bench::mediana(nua);
    std::printf("%d items, a sale of 30 work rows, %d products in the branch table.\n", vezes, total);
    std::printf("ours: a product code, quantity 1, discount 0 and the price, each with Enter on the counter-sale\n"
                "      screen, until the item is on the simulated printer, its row and reservation are written in\n"
                "      one transaction and the grid and running total are read again.\n");
    std::printf("bare: the same look-up (SelectProdutosCampos by code or barcode) and an autocommitted insert of a\n"
                "      row with the same columns into vendas, sent as text through the C API.\n");
    std::printf("%-30s %12s %12s %8s\n", "item", "median ms", "bare ms", "ratio");
    std::printf("%-30s %12.3f %12.3f %8.2f\n", "typed code to row", a, b, b > 0 ? a / b : 0);
}
