// Batch close of the open pre-sales list ("Processar Selecionadas"): TOLV_BENCH_PREVENDAS marked open
// pre-sales (default 100) of 5 items each, with TOLV_BENCH_PRODUTOS products (default 20 000) in the head
// office's table, each closed by documentos::prevenda::fecharPreVenda (claim, copy into the work rows,
// header and FinalizarVenda through pos::gravarVenda, mark; one transaction).
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33081 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_prevendas_bench
//   ./build-programa/bench/prevendas/tolv_prevendas_bench
//
// The bare side closes another pre-sale of the same shape with the same statements, their values put in
// the text, sent through the C API in one read-committed transaction (the document number from
// mysql_insert_id). Both sides are timed in turns, one pre-sale each per turn. Printed: the median per
// pre-sale, the bare median and the ratio; the findings check of the whole batch once. Goals: under
// 30 ms per pre-sale and under 3 times the bare side.

#include "bench/BenchApoio.h"
#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "sales_documents/PreVendasAbertas.h"

#include <QUuid>
#include <cstdio>
#include <gtest/gtest.h>
#include <mysql.h>
#include <stdexcept>

namespace {

namespace pv = documentos::prevenda;

const QString kFilial = QStringLiteral("00001");

// Runs a statement and reads every result it gives (a CALL gives several).
void todas(MYSQL* m, const QByteArray& sql)
{
    if (mysql_real_query(m, sql.constData(), sql.size()) != 0)
        throw std::runtime_error(mysql_error(m) + std::string(" in ") + sql.left(200).toStdString());
    for (;;) {
        if (MYSQL_RES* r = mysql_store_result(m))
            mysql_free_result(r);
        const int mais = mysql_next_result(m);
        if (mais > 0)
            throw std::runtime_error(mysql_error(m));
        if (mais < 0)
            break;
    }
}

// One pre-sale closed bare: the statements of fecharPreVenda with their values in the text.
void fecharNua(Connection& c, MYSQL* m, const QString& ip, qint64 numero)
{
    const Params p{{QStringLiteral("n"), numero},
                   {QStringLiteral("f"), kFilial},
                   {QStringLiteral("ip"), ip},
                   {QStringLiteral("o"), QStringLiteral("ANA")}};
    const auto x = [&](const QString& sql) {
        Params usados;
        for (const auto& v : p)
            if (sql.contains(QLatin1Char(':') + v.first))
                usados.push_back(v);
        todas(m, c.expand(sql, usados));
    };
    QString caixa = sqlCamposCaixa;
    caixa.replace(QStringLiteral("`EnderecoIP`,"), QStringLiteral(":ip,"));
    QString venda = sqlCamposVenda;
    venda.replace(QStringLiteral("`id`,"), QStringLiteral(":ip,"));
    todas(m, "START TRANSACTION");
    x(QStringLiteral("update contprevendas h set h.estacaocaixa=:ip where h.numero=:n and h.codigofilial=:f and "
                     "h.finalizada='N' and (h.estacaocaixa in ('', :ip) or not exists (select 1 from caixas x where "
                     "x.documento=h.numero and x.enderecoip=h.estacaocaixa))"));
    x(QStringLiteral("select 1 from caixas where documento=:n and enderecoip<>:ip limit 1"));
    x(QStringLiteral("select * from contprevendas where numero=:n"));
    x(QStringLiteral("delete from vendas where id=:ip"));
    x(QStringLiteral("delete from caixas where enderecoip=:ip"));
    x(QStringLiteral("insert into vendas (%1) select %2 from vendaprevenda where documento=:n").arg(sqlCamposVenda, venda));
    x(QStringLiteral("insert into caixas (%1) select %2 from caixaprevenda where documento=:n").arg(sqlCamposCaixa, caixa));
    x(QStringLiteral("update vendas set data=current_date, operador=:o where id=:ip"));
    x(QStringLiteral("update caixas set data=current_date, operador=:o where enderecoip=:ip"));
    x(QStringLiteral("insert into vendascupom (id) values (:ip) on duplicate key update id=id"));
    const QString chave = QUuid::createUuid().toString(QUuid::WithoutBraces);
    todas(m, "select documento from contdocs where chavevenda='" + chave.toLatin1() + "'");
    x(QStringLiteral("insert into contdocs (ip,codigofilial,data,dataexe,totalbruto,desconto,encargos,total,nome,"
                     "codigocliente,NrParcelas,vendedor,operador,dpfinanceiro,id,hora,ecfnumero,tef,ncupomfiscal,"
                     "prevendanumero,modeloDOCFiscal,concluido,chavevenda) values (:ip,:f,current_date,current_date,"
                     "12.5,0,0,12.5,'',0,'1','001',:o,'Venda',:ip,current_time,'000','N','000000',:n,'02','N','") +
      chave + QStringLiteral("')"));
    const QByteArray doc = QByteArray::number(qulonglong(mysql_insert_id(m)));
    todas(m, "update contdocs set documento=" + doc + " where inc=" + doc);
    todas(m, "CALL FinalizarVenda('" + doc + "','00001','" + ip.toLatin1() + "','0',0,0)");
    x(QStringLiteral("update contprevendas set finalizada='S', datafinalizacao=current_date, estacaocaixa='' where "
                     "numero=:n"));
    x(QStringLiteral("delete from vendas where id=:ip"));
    x(QStringLiteral("delete from caixas where enderecoip=:ip"));
    todas(m, "COMMIT");
}

} // namespace

TEST(LotePreVendas, Medianas)
{
    const int produtos = std::max(1000, bench::tamanho("TOLV_BENCH_PRODUTOS", 20000));
    const int vezes = bench::tamanho("TOLV_BENCH_PREVENDAS", 100);
    Connection& c = testkit::db();
    testkit::clearTables({"produtos", "vendas", "caixas", "vendascupom", "contdocs", "venda", "caixa", "processo",
                          "configfinanc", "contprevendas", "vendaprevenda", "caixaprevenda", "clientes"});
    c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
    std::printf("loading %d products and %d pre-sales of 5 items...\n", produtos, 2 * vezes);
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, quantidade, "
                          "qtdprateleiras, custo, customedio) select lpad(seq, 6, '0'), '00001', concat('PRODUTO ', "
                          "seq), 2.50, 100000, 100000, 1.20, 1.20 from seq_1_to_%1")
               .arg(produtos));
    // Pre-sales 1..2N: 5 products each at 2.50, paid in cash; the odd ones closed by the list, the even
    // ones bare.
    c.exec(QStringLiteral("insert into contprevendas (numero, codigofilial, data, operador, cliente, vendedor, valor, "
                          "marcado) select seq, '00001', current_date, 'LUIS', '', '001', 12.5, 'S' from seq_1_to_%1")
               .arg(2 * vezes));
    c.exec(QStringLiteral("insert into vendaprevenda (id, nrcontrole, codigofilial, documento, codigo, produto, "
                          "quantidade, preco, total, embalagem, cancelado) select 'BALCAO', i.seq, '00001', d.seq, "
                          "lpad(1 + (d.seq * 37 + i.seq * 101) % %2, 6, '0'), 'PRODUTO', 1, 2.5, 2.5, 1, 'N' from "
                          "seq_1_to_%1 d join seq_1_to_5 i")
               .arg(2 * vezes)
               .arg(produtos));
    c.exec(QStringLiteral("insert into caixaprevenda (EnderecoIP, documento, tipopagamento, valor, vencimento, vendedor, "
                          "dataexe, data) select 'BALCAO', seq, 'DH', 12.5, current_date, '001', current_date, "
                          "current_date from seq_1_to_%1")
               .arg(2 * vezes));
    c.execRaw("ANALYZE TABLE produtos, contprevendas, vendaprevenda, caixaprevenda");

    Sessao s;
    s.filial = kFilial;
    s.operador = QStringLiteral("ANA");
    s.estacao = QStringLiteral("BENCH1");
    s.matriz = true;
    s.tabelaProdutos = QStringLiteral("produtos");
    const pv::Fonte f;
    MYSQL* m = bench::conexaoNua(testkit::databaseSettings());
    todas(m, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    std::printf("server %s; load average at start: %s\n", c.serverVersion().toUtf8().constData(),
                bench::cargaDaMaquina().constData());

    pv::FiltroLista filtro;
    filtro.inicio = QDate::currentDate().addDays(-1);
    filtro.fim = QDate::currentDate();
    filtro.selecionadas = true;
    const double verificacao = bench::cronometrar([&] {
        const DataSet lista = pv::listar(c, kFilial, filtro);
        const pv::Constatacoes r = pv::verificarLote(c, f, s, lista);
        if (!r.linhas.isEmpty())
            throw std::runtime_error("unexpected findings");
    });

    const auto [nosso, nua] = bench::medirEmTurnos(
        vezes, [&](int i) { pv::fecharPreVenda(c, f, s, 2 * i + 1); },
        [&](int i) { fecharNua(c, m, QStringLiteral("BENCH2"), 2 * i + 2); });
    mysql_close(m);

    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select count(*) from contdocs")), QStringList{QString::number(2 * vezes)});
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select count(*) from contprevendas where finalizada='N'")),
              QStringList{"0"});
    std::printf("findings check of the %d marked pre-sales (list and checks): %.1f ms\n", 2 * vezes, verificacao);
    std::printf("%-28s %9s %9s %7s   %s\n", "pre-sale closed", "median ms", "bare ms", "ratio", "goal");
    std::printf("%-28s %9.2f %9.2f %7.2f   < 30 ms and < 3x\n", "5 items, cash", nosso, nua, nua > 0 ? nosso / nua : 0.0);
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
}
