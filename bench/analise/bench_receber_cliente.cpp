// The detailed receivables by customer over 50 000 open instalments of 10 000 customers (half of them
// overdue), with the customers' register data, through the code "&Imprimir" of the wizard runs: the
// interest refresh past the grace days, the query, the grand totals, the page building and the PDF.
// Goal: the whole under 10 s median. Prints each part's median, the pages and the machine's load.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33109 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_receber_cliente_bench
//   ./build-programa/bench/analise/tolv_receber_cliente_bench
// TOLV_BENCH_PARCELAS and TOLV_BENCH_CLIENTES change the size.

#include "analysis/AtualizacaoReceber.h"
#include "analysis/ReceberPorCliente.h"
#include "analysis/screens/ImpressaoReceberCliente.h"
#include "bench/BenchApoio.h"
#include "platform/db/Connection.h"
#include "platform/report/PdfWriter.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>

// Loads customers and open instalments, then runs the whole print path five times, timing each
// stage inside one outer timer. Control passes from the interest refresh to the query and totals,
// whose results feed the page building, whose document feeds the PDF; the stages must keep this
// order. The filter is shared by the query and the totals, so both cover the same instalments.
// Both tables are truncated first, and the size comes from the environment or the defaults.
TEST(ReceberPorCliente, DetalhadoComDadosEPdf)
{
    Connection& c = testkit::db();
    const int parcelas = bench::tamanho("TOLV_BENCH_PARCELAS", 50000);
    const int clientes = bench::tamanho("TOLV_BENCH_CLIENTES", 10000);
    std::printf("loading %d instalments of %d customers...\n", parcelas, clientes);
    for (const char* t : {"crmovclientes", "clientes"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    c.exec(QStringLiteral("insert into clientes (Codigo, Nome, apelido, endereco, numero, bairro, cidade, estado, cep,"
                          " situacao, cpf, telefone, celular, sequenciarota) select seq, concat('CLIENTE ', seq),"
                          " if(seq mod 3 = 0, concat('APELIDO ', seq), ''), concat('RUA ', seq mod 500), seq mod 900,"
                          " 'CENTRO', if(seq mod 4 = 0, 'CAMPINAS', 'SAO PAULO'), 'SP', '01000-000', 'Normal',"
                          " '111.111.111-11', '1111-1111', '99999-9999', seq mod 300 from seq_1_to_%1")
               .arg(clientes));
    // The cast to signed is needed because seq is unsigned and a product with -1 would be out of
    // range. Even rows fall due in the past and odd ones in the future: seq 2 is customer 3, due
    // two days ago, and seq 3 is customer 4, due in three days. Multiples of 360 fall due today.
    // The first arg fills %1 with the instalments, the second fills both %2 with the customers.
    c.exec(QStringLiteral("insert into crmovclientes (codigo, nome, codigofilial, documento, datacompra, vencimento,"
                          " datacalcjuros, valor, valoratual, encargos, jurosacumulado, usuario, dpfinanceiro, classe,"
                          " vendedor) select 1 + seq mod %2, concat('CLIENTE ', 1 + seq mod %2), '00001', seq div 5,"
                          " current_date - interval (seq mod 365) day, current_date + interval (if(seq mod 2 = 0, -1,"
                          " 1) * cast(seq mod 360 as signed)) day, current_date + interval (if(seq mod 2 = 0, -1, 1) *"
                          " cast(seq mod 360 as signed)) day, 100, 100, 10, 1, 'ANA', 'Venda', '0001', '001' from"
                          " seq_1_to_%1")
               .arg(parcelas)
               .arg(clientes));
    c.execRaw("ANALYZE TABLE crmovclientes, clientes");

    gerencial::FiltroReceberCliente f;
    f.detalhado = true;
    // Read once, so every run filters by the same day even if the clock passes midnight.
    f.hoje = QDate::currentDate();
    f.filial = QStringLiteral("00001");
    gerencial::OpcoesReceberCliente o;
    o.dadosCliente = true;
    report::Moldura m;
    m.fantasia = QStringLiteral("CASA DO CREDITO");
    m.operador = QStringLiteral("ANA");
    m.filial = f.filial;
    m.agora = QDateTime::currentDateTime();
    std::vector<double> juros, consulta, paginas, pdf, total;
    int nPaginas = 0;
    qint64 bytes = 0;
    // Nothing resets the instalments between runs, so from the second run on the refresh meets the
    // values the previous one stored.
    for (int i = 0; i < 5; ++i) {
        double t[4] = {};
        // The outer timer also covers the row check and the release of the data set and report, so
        // the whole comes out slightly above the sum of its parts.
        total.push_back(bench::cronometrar([&] {
            t[0] = bench::cronometrar([&] {
                gerencial::AtualizarJurosReceber(c, f.filial, gerencial::CriterioJuros::Carencia, Currency::fromString(u"0.333"), 5);
            });
            // Declared outside the inner timers because the page building below still needs both.
            DataSet d;
            gerencial::TotaisReceber tot;
            t[1] = bench::cronometrar([&] {
                d = gerencial::receberPorCliente(c, f);
                tot = gerencial::totaisReceber(c, f);
            });
            // Every instalment belongs to branch 00001 and to a loaded customer, so the detailed
            // listing must return them all. A failed ASSERT returns from this lambda only: the
            // loop goes on, with t[2] and t[3] left at 0 for that run.
            ASSERT_EQ(d.recordCount(), parcelas);
            report::TextReport r;
            t[2] = bench::cronometrar([&] { r = gerencial::relatorioReceberDetalhado(m, d, tot, o); });
            t[3] = bench::cronometrar([&] { bytes = report::writePdf(r.document()).size(); });
            nPaginas = r.page();
        }));
        juros.push_back(t[0]);
        consulta.push_back(t[1]);
        paginas.push_back(t[2]);
        pdf.push_back(t[3]);
    }
    std::printf("load %s\n", bench::cargaDaMaquina().constData());
    std::printf("%d pages, PDF of %lld bytes\n", nPaginas, bytes);
    // Each median is taken over its own five values, so the parts need not add up to the whole.
    std::printf("interest refresh: median %.0f ms\n", bench::mediana(juros));
    std::printf("query and totals: median %.0f ms\n", bench::mediana(consulta));
    std::printf("pages: median %.0f ms\n", bench::mediana(paginas));
    std::printf("PDF: median %.0f ms\n", bench::mediana(pdf));
    std::printf("detailed receivables by customer, whole: median %.0f ms (goal 10000)\n", bench::mediana(total));
}
