// The credit statement's opening and the recording of a receipt, with 1 000 000 instalment rows, through
// the code the statement uses, against the same statements sent bare through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33071 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_credito_bench
//   ./build-programa/bench/credito/tolv_credito_bench
//
// Opening a statement of 300 open instalments (the debt update, somar's updates and the list): goal
// under 100 ms. Recording a receipt of 12 instalments (header, lines, QuitarDebitoCliente, in one
// transaction): goal under 50 ms. Prints each median, the bare median and their ratio, and the load.

#include "bench/BenchApoio.h"
#include "credit/Extrato.h"
#include "credit/Recebimento.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Measures opening one customer's statement and then recording a receipt for twelve of its
// instalments, each in turns with hand-written SQL on a second connection. carregar fills the
// tables once; the opening runs leave the 300 rows open, while the receipt runs need the rows put
// back by preparar. This code must stay below 8, where the other customers' codes start, and the
// receipt part writes 7 out in its SQL, so the two change together.
constexpr int kCliente = 7;

// Needs a `total` of at least 300 for the statement's row check. Codes 8 + seq mod 4990 reach from
// 8 to 4997, so no other row falls on customer 7 and each has its customer. Due dates lie 30 to
// 149 days back: seq 250 gives 250 mod 120 + 30 = 40 days.
void carregar(Connection& c, int total)
{
    std::printf("loading %d instalments...\n", total);
    for (const char* t : {"crmovclientes", "clientes", "contdocs", "caixa", "caixas", "movcartoes", "processo"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    c.exec(QStringLiteral("insert into clientes (codigo, nome) select seq, concat('CLIENTE ', seq) "
                          "from seq_1_to_5000"));
    // Customer 7 holds 300 open instalments; the other rows are spread over the other customers, one in
    // three of them paid.
    c.exec(
        QStringLiteral("insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, "
                       "vencimento, datacalcjuros, valor, valoratual, valorcorrigido, sequencia) "
                       "select if(seq <= 300, %1, 8 + seq mod 4990), '00001', seq div 10, '1/1', "
                       "current_date - interval 90 day, current_date - interval (seq mod 120 + 30) day, "
                       "current_date - interval (seq mod 120 + 30) day, 100, if(seq > 300 and seq mod 3 = 0, 0, 100), "
                       "100, '' from seq_1_to_%2")
            .arg(kCliente)
            .arg(total));
    c.execRaw("ANALYZE TABLE crmovclientes");
}

} // namespace

TEST(Credito, Medianas)
{
    const ConnectionSettings s = testkit::databaseSettings();
    Connection& c = testkit::db();
    carregar(c, 1000000);
    MYSQL* bare = bench::conexaoNua(s);
    // One per cent a day, which the bare statements write out as '1.0000' and as round(1 * ...);
    // the three must agree for both sides to do the same work. An instalment of 100 that is 40
    // days late gets 1 * 40 * 100 / 100 = 40.00 interest.
    const Currency taxa = Currency::fromUnits(1);
    const credito::Juros juros{taxa, 0};

    // Opening: the debt update, somar and the list.
    const QString cod = QString::number(kCliente);
    // Order matters: the first update sets datacalcjuros back to the due date, and a later one
    // counts its days from there. MariaDB assigns the columns of an update from left to right, so
    // valorcorrigido adds the vrjuros just computed, 100 + 40 = 140. The texts are built here,
    // outside the timed runs.
    const QList<QByteArray> abertura = {
        QByteArray("CALL AtualizarDebitoCliente('") + cod.toUtf8() + "','1.0000','00001')",
        "update crmovclientes set datacalcjuros = vencimento, diasdecorrido = to_days(current_date) - "
        "to_days(vencimento), vrjuros = 0, valorcorrigido = valoratual where codigo = " +
            cod.toUtf8() + " and valoratual > 0 and datacalcjuros <= vencimento",
        "update crmovclientes set jurosacumulado = 0 where codigo = " + cod.toUtf8() +
            " and valoratual > 0 and jurosacumulado < 0",
        "update crmovclientes set diasdecorrido = to_days(current_date) - to_days(datacalcjuros), vrjuros = "
        "round(1 * (to_days(current_date) - to_days(datacalcjuros)) * valoratual / 100, 2), valorcorrigido = "
        "valoratual + vrjuros where codigo = " +
            cod.toUtf8() +
            " and to_days(current_date) - to_days(vencimento) > 0 and valoratual > 0 and vencimento < current_date",
        "update crmovclientes set desconto = 0 where codigo = " + cod.toUtf8() + " and valoratual > 0",
        "select * from crmovclientes where codigo = " + cod.toUtf8() + " and valoratual > 0 order by vencimento, inc"};
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
    const auto [abrir, abrirNu] = bench::medirEmTurnos(
        50,
        [&](int) {
            credito::atualizarDebitoCliente(c, kCliente, taxa, QStringLiteral("00001"));
            const DataSet rows = credito::somar(c, kCliente, juros, credito::Filtro{});
            // A wrong row count would make the time meaningless. The throw leaves the test, where
            // an ASSERT would only return from the lambda.
            if (rows.recordCount() != 300)
                throw std::runtime_error("statement rows");
        },
        [&](int) {
            for (const QByteArray& q : abertura)
                bench::nua(bare, q);
        });
    std::printf("%-44s median %.3f ms, bare %.3f ms, ratio %.2f\n", "statement of 300 instalments (1M rows)", abrir,
                abrirNu, abrirNu > 0 ? abrir / abrirNu : 0);

    // Recording: 12 instalments marked, one cash line; the rows put back before each run.
    Sessao sessao;
    sessao.filial = QStringLiteral("00001");
    sessao.operador = QStringLiteral("ANA");
    sessao.estacao = QStringLiteral("10.0.0.5");
    auto preparar = [&] {
        // The condition on inc counts on TRUNCATE restarting the numbering at 1 and on customer
        // 7's rows being loaded first. Twelve marked rows of 100 make the 1200 of the payment line
        // and of the receipt's totals.
        c.exec(QStringLiteral("update crmovclientes set valoratual = 100, valorcorrigido = 100, valorpago = 100, "
                              "vrjuros = 0, quitado = if(inc <= 12, 'S', 'N'), ip = if(inc <= 12, '10.0.0.5', ''), "
                              "sequencia = '', porconta = 0, jurospago = 0, vrcapitalrec = 0, jurosacumulado = 0 "
                              "where codigo = 7"));
        // Clears first, so the station holds one line of 1200 and not one more for each run.
        credito::limparLinhas(c, sessao.estacao);
        credito::LinhaPagamento l;
        l.tipo = QStringLiteral("DH");
        l.valor = Currency::fromUnits(1200);
        l.primeira = true;
        credito::gravarLinha(c, sessao, {kCliente, QStringLiteral("CLIENTE 7")}, QStringLiteral("Recebimento"), l);
    };
    credito::DadosRecebimento d;
    d.cliente = {kCliente, QStringLiteral("CLIENTE 7")};
    d.totalBruto = d.total = Currency::fromUnits(1200);
    d.tipo = QStringLiteral("DH");
    d.historico = QStringLiteral("Crediario");
    d.origemFilial = QStringLiteral("00001");
    const auto [gravar, gravarNu] = bench::medirEmTurnos(
        40, preparar, [&] { credito::gravarRecebimento(c, sessao, d); },
        [&] {
            // Without an explicit transaction each statement would commit by itself under
            // autocommit, and the bare side would pay for several commits instead of one.
            bench::nua(bare, "START TRANSACTION");
            bench::nua(bare, "insert into contdocs (ip,codigofilial,data,dataexe,totalbruto,desconto,encargos,total,"
                             "nome,codigocliente,operador,dpfinanceiro,vrjuros,tipopagamento,historico,hora,concluido) "
                             "values ('10.0.0.5','00001',current_date,current_date,1200,0,0,1200,'CLIENTE 7',7,'ANA',"
                             "'Recebimento',0,'DH','Crediario',current_time,'N')");
            // Read straight after the insert, as the id is that of this connection's last insert.
            // It becomes the document number shared by the header, the payment line and the
            // procedure call.
            const QByteArray doc = QByteArray::number(qulonglong(mysql_insert_id(bare)));
            bench::nua(bare, "update contdocs set documento=" + doc + " where inc=" + doc);
            bench::nua(bare, "update caixas set documento=" + doc +
                                 ", CodigoFilial='00001', operador='ANA', historico='Crediario', filialorigem='00001' "
                                 "where EnderecoIP='10.0.0.5'");
            bench::nua(bare, "CALL QuitarDebitoCliente('7','" + doc + "','10.0.0.5','00001')");
            // Ends the transaction before preparar updates the same rows from the other
            // connection, which would otherwise wait for their locks.
            bench::nua(bare, "COMMIT");
        });
    std::printf("%-44s median %.3f ms, bare %.3f ms, ratio %.2f\n", "receipt of 12 instalments", gravar, gravarNu,
                gravarNu > 0 ? gravar / gravarNu : 0);
    mysql_close(bare);
}
