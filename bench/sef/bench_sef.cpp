// The tax file of a month with 2 000 issued invoices of 10 items each (20 000 items) and 500 entries of
// 4 items: records 10, 11, 50 (with the repairs before them) and 90 built through the code the screen
// runs, against the bare selections of the same rows read through the C API; then the whole SEF file of
// the same month with records 54, 60M/60A (300 reductions Z with 4 totalisers each), 70, 75 and the
// record-88 series.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33084 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_sef_bench
//   ./build-programa/bench/sef/tolv_sef_bench
//
// TOLV_BENCH_NOTAS, TOLV_BENCH_ENTRADAS and TOLV_BENCH_VEZES change the sizes. Prints the median, the
// bare median and their ratio.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "platform/files/Paths.h"
#include "platform/testkit/TestDatabase.h"
#include "tax_files/Sef.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <mysql.h>

// Loads one month of data, times the file with record 50, then adds the printer and product rows
// and times the fuller file over the same invoices and entries. The second part relies on what the
// first loaded, and both share one bare connection.
TEST(Sef, Medianas)
{
    const int notas = bench::tamanho("TOLV_BENCH_NOTAS", 2000);
    const int entradas = bench::tamanho("TOLV_BENCH_ENTRADAS", 500);
    const int vezes = bench::tamanho("TOLV_BENCH_VEZES", 5);
    const ConnectionSettings cfg = testkit::databaseSettings();
    definirConexao(cfg);
    // The temporary home is set before the first sef::gravar. QTemporaryDir deletes its folder on
    // destruction, so it must stay a local of the whole test, outliving both measurements.
    QTemporaryDir home;
    paths::setHomeForTests(home.path());
    Connection& c = testkit::db();
    std::printf("loading...\n");
    // The load uses fixed codes and numbers (branch 00001, invoices from 1 up), so rows left from
    // an earlier run would mix with the new ones or clash with them.
    for (const char* t : {"clientes", "fornecedores", "filiais", "configfinanc", "moventradas", "entradas",
                          "contnfsaida", "vendanf"})
        c.execRaw(QByteArray("DELETE FROM ") + t);
    c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, empresa, cnpj, inscricao, cidade, estado) "
                          "values ('00001', 'MATRIZ', 'LOJA', '11222333000181', 'ISENTO', 'CIDADE', 'SC')"));
    c.exec(QStringLiteral("insert into configfinanc (codigofilial, serieNF, modeloDocFiscal) values "
                          "('00001', '1', '55')"));
    // The CPF is the client's own code padded to 11 digits; the invoices below build cnpjcpf with
    // the same formula, so the two can be matched.
    c.exec(QStringLiteral("insert into clientes (codigo, codigofilial, nome, cpf, cnpj, estado) select seq, '00001', "
                          "concat('CLIENTE ', seq), lpad(seq, 11, '0'), '', 'SC' from seq_1_to_5000"));
    c.exec(QStringLiteral("insert into fornecedores (codigo, empresa, razaosocial, cgc, inscricao, estado) select "
                          "seq, concat('F', seq), concat('FORNECEDOR ', seq), lpad(seq, 14, '0'), '', 'SC' "
                          "from seq_1_to_300"));
    // Every tenth invoice has an empty client code but keeps the document number: invoice 10
    // carries 00000000011, the CPF of client 11. Offsets 0 to 30 keep all the dates within March.
    // The base of 800 and the total of 1000 agree with the ten items of 100 inserted next, eight
    // of them taxed.
    c.exec(QStringLiteral("insert into contnfsaida (notafiscal, serie, codigofilial, codcliente, cliente, cnpjcpf, "
                          "dataemissao, estado, cfop, tipo, basecalculo, totalicms, totalnf, exportarfiscal) select "
                          "seq, '1', '00001', if(seq mod 10 = 0, '', seq mod 5000 + 1), 'CLIENTE', "
                          "lpad(seq mod 5000 + 1, 11, '0'), date_add('2024-03-01', interval seq mod 31 day), 'SC', "
                          "'5.102', '1', 800, 126, 1000, 'S' from seq_1_to_%1")
               .arg(notas));
    // The cross join gives each invoice ten items: three at 12, five at 17 and two untaxed with
    // tributacao 40, so an invoice mixes three rates. The items are dated January while their
    // invoices are of March; what ties them to the month is the invoice number and series.
    c.exec(QStringLiteral("insert into vendanf (codigofilial, NotaFiscal, serieNF, codigo, quantidade, embalagem, "
                          "total, icms, tributacao, cancelado, data) select '00001', n.seq, '1', i.seq, 1, 1, 100, "
                          "if(i.seq <= 3, 12, if(i.seq <= 8, 17, 0)), if(i.seq <= 8, '00', '40'), 'N', '2024-01-01' "
                          "from seq_1_to_%1 n, seq_1_to_10 i")
               .arg(notas));
    // Every seventh entry has supplier code 0 but keeps the name: entry 7 says F8, which is the
    // empresa of supplier 8. The header figures are the sums of the four items below: base 3 x
    // 100, tax 3 x 15, total 4 x 100.
    c.exec(QStringLiteral("insert into moventradas (numero, codigofilial, nf, serie, modeloNF, codigofornecedor, "
                          "fornecedor, Emitente, dataemissao, dataEntrada, operacao, cfopentrada, baseicms, icms, "
                          "valornota, lancada, exportarfiscal) select seq, '00001', seq, '1', '55', "
                          "if(seq mod 7 = 0, 0, seq mod 300 + 1), concat('F', seq mod 300 + 1), 'T', "
                          "date_add('2024-03-01', interval seq mod 31 day), date_add('2024-03-01', interval seq mod "
                          "31 day), '1.102', '1.102', 300, 45, 400, 'X', 'S' from seq_1_to_%1")
               .arg(entradas));
    // Item 4 is untaxed, item 1 is at 12 and items 2 and 3 at 17. The doubled quote in item 2 is
    // SQL escaping: the stored cfopentrada is 1102 with a leading apostrophe and no dot, unlike
    // the 1.102 of the others.
    c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, quantidade, custo, totalitem, bcicms, "
                          "IcmsEntrada, valorICMS, tributacao, cfopentrada) select e.seq, '00001', i.seq, 1, 100, "
                          "100, if(i.seq = 4, 0, 100), if(i.seq = 4, 0, if(i.seq = 1, 12, 17)), "
                          "if(i.seq = 4, 0, 15), '000', if(i.seq = 2, '''1102', '1.102') "
                          "from seq_1_to_%1 e, seq_1_to_4 i")
               .arg(entradas));
    for (const char* t : {"clientes", "fornecedores", "contnfsaida", "vendanf", "moventradas", "entradas"})
        c.execRaw(QByteArray("ANALYZE TABLE ") + t);

    // Reads the branch row inserted above, so it must come after that insert. The result is reused
    // by both measurements.
    const sef::Empresa empresa = sef::empresaDaFilial(c, QStringLiteral("00001"));
    sef::Opcoes o;
    o.layout = sef::Layout::Sef;
    o.escopo = sef::Escopo::Movimento;
    o.inicio = QDate(2024, 3, 1);
    o.fim = QDate(2024, 3, 31);
    o.r50 = true;
    int linhas = 0;
    MYSQL* bare = bench::conexaoNua(cfg);
    // The medians come back in the order of the two lambdas: the application's side first, the
    // bare statements second.
    const auto [mediana, medianaNua] = bench::medirEmTurnos(
        vezes,
        [&](int) {
            // Each run builds a new writer, and the timing takes in its construction, the
            // generation of the lines and the writing of the file. Company, start date and scope
            // don't change between runs, so the file name doesn't either.
            sef::Escritor w(c, QStringLiteral("00001"), empresa, o);
            const QStringList l = w.gerar();
            linhas = int(l.size());
            sef::gravar(sef::nomeArquivo(empresa.ie, o.inicio, o.escopo), l);
        },
        [&](int) {
            // These are plain reads without joins or formatting, so the ratio shows what the
            // building of the file costs on top of fetching the rows. Items are selected by branch
            // alone, which is enough because all the loaded invoices and entries fall in March.
            for (const char* sql :
                 {"select * from moventradas where codigofilial='00001' and dataentrada between '2024-03-01' and "
                  "'2024-03-31'",
                  "select * from entradas where codigofilial='00001'",
                  "select * from contnfsaida where codigofilial='00001' and dataemissao between '2024-03-01' and "
                  "'2024-03-31'",
                  "select * from vendanf where codigofilial='00001'", "select * from clientes",
                  "select * from fornecedores"})
                bench::nua(bare, sql);
        });
    std::printf("%-34s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "tax file with record 50", mediana, medianaNua,
                medianaNua > 0 ? mediana / medianaNua : 0);
    std::printf("(%d invoices, %d items, %d entries, %d lines, %d runs) load average: %s\n", notas, notas * 10,
                entradas, linhas, vezes, bench::cargaDaMaquina().constData());
    // A failed EXPECT doesn't leave the test, so the second measurement still runs and the bare
    // connection still gets closed.
    EXPECT_LT(mediana, 10000.0);

    // The whole file: ten printers over thirty days, the products of the items.
    for (const char* t : {"60m", "60a", "produtos"})
        c.execRaw(QByteArray("DELETE FROM `") + t + "`");
    // Thirty days by ten printers make 300 reductions; 31 March has none. The counters join up
    // from day to day (10 to 19, then 20 to 29) and the grand total grows by the day's 1000. The
    // tax of 136 is 17% of 800.
    c.exec(QStringLiteral("insert into `60m` (data, hora, codigofilial, ECFnumeroserie, ECFnumero, contadorinicial, "
                          "contadorfinal, numeroreducaoZ, vendabruta, totalgeralECF, vendaliquida, TotalICMSdebitado, "
                          "ValorICMS) select date_add('2024-03-01', interval d.seq - 1 day), '22:00:00', '00001', "
                          "concat('SERIE', p.seq), lpad(p.seq, 4, '0'), d.seq * 10, d.seq * 10 + 9, d.seq, 1000, "
                          "d.seq * 1000, 1000, 800, 136 from seq_1_to_30 d, seq_1_to_10 p"));
    // Built from the rows just put in 60m, so it must follow that insert. elt picks by position,
    // giving each reduction four totalisers: 800 + 10 + 5 + 185 = 1000, the gross sale of the day.
    c.exec(QStringLiteral("insert into `60a` (data, hora, codigofilial, ECFnumeroserie, ecfnumero, aliquotaICMS, "
                          "acumuladoTotalizadorParcial) select m.data, m.hora, m.codigofilial, m.ECFnumeroserie, "
                          "m.ECFnumero, elt(t.seq, '1700', 'DESC', 'CANC', 'I'), elt(t.seq, 800, 10, 5, 185) "
                          "from `60m` m, seq_1_to_4 t"));
    // The codes are unpadded, as in the item rows. They stop at 9, so item 10 of each invoice has
    // no product row.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, unidade, tributacao, icms) select "
                          "seq, '00001', concat('PRODUTO ', seq), 'UN', '00', 17 from seq_1_to_9"));
    for (const char* t : {"60m", "60a", "produtos"})
        c.execRaw(QByteArray("ANALYZE TABLE `") + t + "`");
    // A copy of the first options, keeping the layout, the dates and record 50, so the second file
    // differs only by what is set here. Record 75 has no switch in this list.
    sef::Opcoes completo = o;
    completo.escopo = sef::Escopo::MovimentoEMapa;
    completo.r54 = completo.r60 = completo.r70 = completo.r88 = true;
    completo.dtInventario = o.fim;
    // linhas is overwritten by these runs, which is why the first file's line count is printed
    // before this point.
    const auto [medianaCompleta, medianaNuaCompleta] = bench::medirEmTurnos(
        vezes,
        [&](int) {
            sef::Escritor w(c, QStringLiteral("00001"), empresa, completo);
            const QStringList l = w.gerar();
            linhas = int(l.size());
            sef::gravar(sef::nomeArquivo(empresa.ie, completo.inicio, completo.escopo), l);
        },
        [&](int) {
            // The same six reads as before plus the two printer tables, read whole because they
            // hold only this month's rows.
            for (const char* sql :
                 {"select * from moventradas where codigofilial='00001' and dataentrada between '2024-03-01' and "
                  "'2024-03-31'",
                  "select * from entradas where codigofilial='00001'",
                  "select * from contnfsaida where codigofilial='00001' and dataemissao between '2024-03-01' and "
                  "'2024-03-31'",
                  "select * from vendanf where codigofilial='00001'", "select * from clientes",
                  "select * from fornecedores", "select * from `60m`", "select * from `60a`"})
                bench::nua(bare, sql);
        });
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "SEF file 50, 54, 60, 70, 75, 88", medianaCompleta,
                medianaNuaCompleta, medianaNuaCompleta > 0 ? medianaCompleta / medianaNuaCompleta : 0);
    std::printf("(%d lines) load average: %s\n", linhas, bench::cargaDaMaquina().constData());
    EXPECT_LT(medianaCompleta, 15000.0);
    // Closed only here because the second measurement reuses the connection opened for the first.
    mysql_close(bare);
}
