// Goal: each refresh of the NF-e queue monitor under 20 ms over 100 000 queue rows (two branches, a
// year of emission dates): the opening list of the day, the grouped period search of one branch, and a
// number search. Each figure is the median of 20 runs, printed with the machine's load.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "invoices/MonitorNFe.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>

TEST(BenchMonitorNFe, Atualizacoes)
{
    definirConexao(testkit::databaseSettings());
    Connection& c = testkit::db();
    const int total = bench::tamanho("TOLV_BENCH_FILA", 100000, 1000);
    testkit::clearTables({"cbd001", "nfe012"});
    const QDate hoje(2026, 12, 14);
    c.exec(QStringLiteral("insert into cbd001 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdxNome_dest, "
                          "CbdvProd_ttlnfe, CbdvNF, CbddEmi) select seq div 2, '1', if(seq mod 2, '00001', '00002'), "
                          "concat('CLIENTE ', seq), seq mod 1000, seq mod 1000, date_sub(:h, interval (seq mod 365) "
                          "day) from seq_1_to_%1")
               .arg(total),
           {{QStringLiteral("h"), hoje}});
    c.exec(QStringLiteral("insert into nfe012 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdStsRetCodigo, "
                          "CbdProcStatus, CbdMarca) select seq div 2, '1', if(seq mod 2, '00001', '00002'), "
                          "if(seq mod 7, 100, 0), 'X', 'N' from seq_1_to_%1")
               .arg(total));
    c.exec(QStringLiteral("analyze table cbd001, nfe012"));
    notas::FiltroFilial todas;
    notas::FiltroFilial uma;
    uma.textoCombo = QStringLiteral("00001 MATRIZ");
    const std::pair<const char*, notas::ConsultaMonitor> casos[] = {
        {"lista do dia (abertura)", notas::consultaAbertura(hoje, todas)},
        {"periodo agrupado de uma filial", notas::consultaPeriodo(false, hoje, hoje, uma, true)},
        {"numero", *notas::consultaNumeroSerie(QString::number(total / 4), QString(), todas)},
    };
    std::printf("fila de %d linhas; carga: %s\n", total, bench::cargaDaMaquina().constData());
    for (const auto& [nome, q] : casos) {
        std::vector<double> t;
        int linhas = 0;
        for (int i = 0; i < 20; ++i)
            t.push_back(bench::cronometrar([&] { linhas = notas::listarMonitor(c, q).recordCount(); }));
        const double m = bench::mediana(t);
        std::printf("%-32s %7.2f ms (%d linhas)\n", nome, m, linhas);
        EXPECT_LT(m, 20.0) << nome;
    }
    testkit::clearTables({"cbd001", "nfe012"});
}
