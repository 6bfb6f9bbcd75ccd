// The accounting export of a month at a shop of 50 000 customers, 5 000 suppliers and 20 000
// products, with 5 000 documents and 20 000 instalments: all eight files written through the code the
// screen runs, against the bare selections of the same rows read through the C API.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33074 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_contabil_bench
//   ./build-programa/bench/contabil/tolv_contabil_bench
//
// TOLV_BENCH_CLIENTES, TOLV_BENCH_DOCUMENTOS, TOLV_BENCH_PARCELAS and TOLV_BENCH_VEZES change the sizes.
// Prints the median, the bare median and their ratio.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/files/Paths.h"
#include "platform/testkit/TestDatabase.h"
#include "tax_files/ExportadorContabil.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <mysql.h>

// Fills an emptied database with one branch's March 2024 data, built from number sequences so that
// documents, items and instalments refer to each other, then times the export over it. The export
// steps first run once with a time printed for each, then complete exports take turns with plain
// reads of the main tables on a second connection. Both export passes share the session,
// parameters and options built after the load, and the plain reads repeat the same month as
// literals. The load has to come first, since the parameters are read from a seeded row.
TEST(Contabil, Medianas)
{
    const int clientes = bench::tamanho("TOLV_BENCH_CLIENTES", 50000);
    const int documentos = bench::tamanho("TOLV_BENCH_DOCUMENTOS", 5000);
    // At the defaults this makes 20000 / 5000 = 4 instalments per document, which is the
    // NrParcelas value written in every contdocs row. Changing only one of the two sizes breaks
    // that agreement.
    const int parcelas = bench::tamanho("TOLV_BENCH_PARCELAS", 20000);
    const int vezes = bench::tamanho("TOLV_BENCH_VEZES", 3);
    const ConnectionSettings cfg = testkit::databaseSettings();
    definirConexao(cfg);
    relogio::setEsperaInstantanea(true);
    // Has to stay in scope until the last export has run, because its destructor deletes the
    // directory and its contents.
    QTemporaryDir home;
    paths::setHomeForTests(home.path());
    Connection& c = testkit::db();
    std::printf("loading...\n");
    // The inserts below number their keys from 1, so leftover rows could collide with them or add
    // to the measured volume. venda, vendaexclusao and crmovclientespagas are cleared but get no
    // rows here.
    for (const char* t : {"clientes", "fornecedores", "produtos", "filiais", "configfinanc", "estados",
                          "tab_municipios", "contdocs", "caixaarquivo", "moventradas", "entradas", "contnfsaida",
                          "vendaarquivo", "vendaexclusao", "venda", "crmovclientes", "crmovclientespagas"})
        c.execRaw(QByteArray("DELETE FROM ") + t);
    c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia, estado) values "
                          "('00001', 'MATRIZ', 'LOJA', 'PR')"));
    c.exec(QStringLiteral("insert into configfinanc (codigofilial, pis, cofins, CSLL) values ('00001', 0.65, 3, 1)"));
    c.exec(QStringLiteral("insert into estados (id, estado, uf) values (41, 'PARANA', 'PR')"));
    // The ids run from 4100001 to 4100400, and iduf 41 is the id of the single estados row above.
    c.exec(QStringLiteral("insert into tab_municipios (id, nome, iduf) select 4100000 + seq, concat('CIDADE ', seq), "
                          "41 from seq_1_to_400"));
    c.exec(QStringLiteral("insert into clientes (codigo, codigofilial, nome, cpf, cnpj, endereco, cidade, estado, "
                          "datacadastro) select seq, '00001', concat('CLIENTE ', seq), lpad(seq, 11, '0'), '', "
                          "'RUA', concat('CIDADE ', seq mod 400), 'PR', '2024-01-01' from seq_1_to_%1")
               .arg(clientes));
    c.exec(QStringLiteral("insert into fornecedores (codigo, codigofilial, razaosocial, cgc, cpf, cidade, estado) "
                          "select seq, '00001', concat('FORNECEDOR ', seq), lpad(seq, 14, '0'), '', "
                          "concat('CIDADE ', seq mod 400), 'PR' from seq_1_to_5000"));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, tipo, situacao, tributacao, icms, "
                          "quantidade, custo, percentualRedBaseCalcICMS) select lpad(seq, 6, '0'), '00001', "
                          "concat('PRODUTO ', seq), '0 - Produto', 'Normal', '00', 7, seq mod 50, 2.5, "
                          "if(seq mod 3 = 0, 10, 0) from seq_1_to_20000"));
    // The first arg fills %1 with the document count and the second fills %2 with the customer
    // count, although %2 comes first in the text. Dates wrap inside March: seq 30 falls on the
    // 31st and seq 31 on the 1st again. Even documents name a customer (document 2 gets 3) and odd
    // ones get 0. Every fifth document carries its own number as invoice number.
    c.exec(QStringLiteral("insert into contdocs (documento, ip, data, dpfinanceiro, codigofilial, total, totalbruto, "
                          "codigocliente, nrnotafiscal, NrParcelas) select seq, 'EST', "
                          "date_add('2024-03-01', interval seq mod 31 day), 'Venda', '00001', 100, 100, "
                          "if(seq mod 2 = 0, seq mod %2 + 1, 0), if(seq mod 5 = 0, seq, 0), '4' from seq_1_to_%1")
               .arg(documentos)
               .arg(clientes));
    // Uses the same every-fifth rule as nrnotafiscal, so each row here pairs with a document that
    // has an invoice number.
    c.exec(QStringLiteral("insert into contnfsaida (documento, cfop, totalfrete) select seq, '5.102', 1 "
                          "from seq_1_to_%1 where seq mod 5 = 0")
               .arg(documentos));
    c.exec(QStringLiteral("insert into caixaarquivo (documento, tipopagamento, valor, codigofilial, data) select seq, "
                          "'DH', 40, '00001', '2024-03-01' from seq_1_to_%1")
               .arg(documentos));
    // Four items of 25 add up to the document's total of 100, on the document's own date. Document
    // 1 takes products 000006 to 000009, and 5000 documents touch each of the 20000 products
    // exactly once. The first item has icms 12 where its product has 7; the other three agree with
    // the product.
    c.exec(QStringLiteral("insert into vendaarquivo (documento, data, codigofilial, codigo, produto, quantidade, "
                          "embalagem, preco, total, cancelado, tributacao, icms, NotaFiscal) select d.seq, "
                          "date_add('2024-03-01', interval d.seq mod 31 day), '00001', lpad((d.seq * 4 + i.seq) mod "
                          "20000 + 1, 6, '0'), 'PRODUTO', 1, 1, 25, 25, 'N', '00', if(i.seq = 1, 12, 7), "
                          "if(d.seq mod 5 = 0, d.seq, '') from seq_1_to_%1 d, seq_1_to_4 i")
               .arg(documentos));
    c.exec(QStringLiteral("insert into moventradas (numero, lancada, data, nf, codigofilial, codigofornecedor, "
                          "valornota) select seq, 'X', date_add('2024-03-01', interval seq mod 31 day), seq, "
                          "'00001', seq mod 5000 + 1, 500 from seq_1_to_500"));
    // The date expression is the one used for moventradas, so items share their header's day;
    // totalitem is quantity times cost, 5 * 20 = 100.
    c.exec(QStringLiteral("insert into entradas (numero, data, lancada, codigofilial, codigo, descricao, quantidade, "
                          "custo, IcmsEntrada, totalitem) select e.seq, date_add('2024-03-01', interval e.seq mod 31 "
                          "day), 'X', '00001', lpad((e.seq * 4 + i.seq) mod 20000 + 1, 6, '0'), 'PRODUTO', 5, 20, 12, "
                          "100 from seq_1_to_500 e, seq_1_to_4 i"));
    // The modulo deals instalments round the documents: seq 1 goes to document 2 and seq 5000 to
    // document 1. At the default sizes each document gets four of 25, matching its total of 100.
    c.exec(QStringLiteral("insert into crmovclientes (documento, codigo, datacompra, vencimento, valor, valoratual, "
                          "codigofilial) select seq mod %2 + 1, seq mod %3 + 1, '2024-02-01', "
                          "date_add('2024-03-01', interval seq mod 31 day), 25, 25, '00001' from seq_1_to_%1")
               .arg(parcelas)
               .arg(documentos)
               .arg(clientes));
    // Refreshes the optimizer's statistics after the bulk load, so query plans reflect the loaded
    // sizes and not the emptied tables.
    for (const char* t : {"clientes", "fornecedores", "produtos", "contdocs", "vendaarquivo", "crmovclientes"})
        c.execRaw(QByteArray("ANALYZE TABLE ") + t);

    Sessao s;
    s.filial = QStringLiteral("00001");
    s.estacao = QStringLiteral("EST");
    s.matriz = true;
    s.tabelaProdutos = QStringLiteral("produtos");
    Parametros p;
    // Reads without a branch filter, which works because configfinanc holds only the row inserted
    // above.
    p.cf = LinhaParametros(c.select(QStringLiteral("select * from configfinanc")));
    contabil::Opcoes o;
    o.textoFilial = QStringLiteral("00001 - MATRIZ");
    o.codigoEmpresa = QStringLiteral("001");
    o.inicio = QDate(2024, 3, 1);
    o.fim = QDate(2024, 3, 31);
    {
        // One run step by step, to see where the time goes.
        const contabil::Derivados d = contabil::derivar(c, s, o);
        // The derivation just above is outside these per-step times, and this pass does not count
        // towards the median.
        contabil::Exportador e(c, s, p, d);
        for (const contabil::Passo& passo : contabil::passos(e, d, o))
            std::printf("%-34s %12.1f\n", passo.nome.toUtf8().constData(), bench::cronometrar(passo.executar));
    }
    MYSQL* bare = bench::conexaoNua(cfg);
    const auto [mediana, medianaNua] = bench::medirEmTurnos(
        vezes,
        [&](int) {
            // Derives again on every run, so the median includes that cost as well as the steps.
            const contabil::Derivados d = contabil::derivar(c, s, o);
            contabil::Exportador e(c, s, p, d);
            for (const contabil::Passo& passo : contabil::passos(e, d, o))
                passo.executar();
        },
        [&](int) {
            // The date literals must be kept equal to o.inicio and o.fim, or the two sides cover
            // different rows.
            for (const char* sql :
                 {"select * from clientes where codigofilial='00001'", "select * from fornecedores",
                  "select * from produtos where codigofilial='00001'",
                  "select * from moventradas where data between '2024-03-01' and '2024-03-31'",
                  "select * from entradas where data between '2024-03-01' and '2024-03-31'",
                  "select * from contdocs where data between '2024-03-01' and '2024-03-31'",
                  "select * from vendaarquivo where data between '2024-03-01' and '2024-03-31'",
                  "select * from crmovclientes where vencimento between '2024-03-01' and '2024-03-31'"})
                bench::nua(bare, sql);
        });
    std::printf("%-34s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "eight export files", mediana, medianaNua,
                medianaNua > 0 ? mediana / medianaNua : 0);
    std::printf("(%d customers, %d documents, %d instalments, %d runs) load average: %s\n", clientes, documentos,
                parcelas, vezes, bench::cargaDaMaquina().constData());
    // A failed EXPECT does not leave the test, so the connection below is still closed.
    EXPECT_LT(mediana, 20000.0);
    mysql_close(bare);
}
