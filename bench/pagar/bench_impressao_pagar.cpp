// The payables printouts at size: the detailed complete report (by sector and sub-sector) of 5 000 bills
// to its text dump, and the export of 10 000 bills to an .xlsx file. Goals: under 1 s and under 2 s.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33077 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_impressao_pagar_bench
//   ./build-programa/bench/pagar/tolv_impressao_pagar_bench

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "payables/PlanilhaPagar.h"
#include "payables/screens/ImpressaoContas.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

// Fills contaspagar with 10 000 bills, reads them into two data sets, and times seven passes of
// the printed report and of the spreadsheet export. Both selects run before the loop, so the
// medians cover layout and file writing, not the queries. The goals are printed beside the medians
// and not asserted; what the loop checks is that the report has text.
TEST(ImpressaoPagar, Medianas)
{
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    c.execRaw("TRUNCATE TABLE contaspagar");
    // 7 and 11 share no factor, so the rows spread over all 77 pairs of sector and sub-sector.
    c.exec(QStringLiteral("insert into contaspagar (documento, empresa, valor, vencimento, datadocumento, data,"
                          " nrparcela, setor, subsetor, CodigoFilial, grupo, quitado, recebida, historico)"
                          " select concat('D', seq), concat('FORNECEDOR ', seq mod 300), 10 + seq mod 1000,"
                          " date_add('2026-01-01', interval seq mod 365 day), '2026-01-01', '2026-01-01', '1/1',"
                          " concat('SETOR ', seq mod 7), concat('SUB ', seq mod 11), '00001', '1',"
                          " if(seq mod 3 = 0, 'S', 'N'), 'S', 'HISTORICO DO DOCUMENTO' from seq_1_to_10000"));
    const DataSet dez = c.select(QStringLiteral("select * from contaspagar order by setor, subsetor, empresa,"
                                                " vencimento, Codigo"));
    // The limit applies after the sort, so these are the first sectors, not the first bills
    // loaded: SETOR 0 to 2 hold 1428 + 1429 + 1429 = 4286 rows, and the other 714 come from SETOR
    // 3.
    const DataSet cinco = c.select(QStringLiteral("select * from contaspagar order by setor, subsetor, empresa,"
                                                  " vencimento, Codigo limit 5000"));
    payables_telas::TelaContas t;
    t.fantasia = QStringLiteral("LOJA");
    t.agora = QDateTime::currentDateTime();
    std::vector<double> relatorio, planilha;
    QTemporaryDir dir;
    for (int i = 0; i < 7; ++i) {
        // The report is new in each pass, and its textDump() runs inside the timing, so turning
        // pages into text counts toward the figure.
        relatorio.push_back(bench::cronometrar([&] {
            report::TextReport r;
            payables_telas::imprimirCompleto(r, cinco, t, true, true);
            EXPECT_FALSE(r.textDump().isEmpty());
        }));
        planilha.push_back(bench::cronometrar([&] {
            // Each pass writes to the same path; QTemporaryDir removes the directory when dir goes
            // out of scope.
            payables::exportarPlanilha(dir.filePath(QStringLiteral("cp.xlsx")), dez, payables::TotaisPlanilha());
        }));
    }
    std::printf("load %s\n", bench::cargaDaMaquina().constData());
    std::printf("complete report, 5 000 bills, to text: median %.0f ms (goal 1000)\n", bench::mediana(relatorio));
    std::printf("spreadsheet, 10 000 bills: median %.0f ms (goal 2000)\n", bench::mediana(planilha));
}
