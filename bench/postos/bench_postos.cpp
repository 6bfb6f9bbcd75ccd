// Goal, over 500 000 stored fuellings (TOLV_BENCH_ABASTECIMENTOS to change it): one poll that reads one
// fuelling from the simulated controller, writes it to the spool, stores it and makes sure of its LMC
// day row, under 30 ms median; with the machine's load.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "devices/ControladorSimulado.h"
#include "devices/Tempo.h"
#include "fuel/Leitura.h"
#include "platform/testkit/TestDatabase.h"

#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

// The database is filled once, then 41 rounds each make one fuelling on the simulated pump and
// time only the poll that collects it.
TEST(BenchPostos, LeituraComUmAbastecimento)
{
    definirConexao(testkit::databaseSettings());
    const int n = bench::tamanho("TOLV_BENCH_ABASTECIMENTOS", 500000, 1000);
    Connection& c = testkit::db();
    testkit::clearTables({"abastecimento", "bico", "lmccontrole", "produtos"});
    c.exec(QStringLiteral("insert into produtos (codigo, descricao, codigofilial) values ('G1', 'GASOLINA', '00001')"));
    c.exec(QStringLiteral("insert into bico (canal, indiceautomacao, codigoproduto, precovenda, tanque) values "
                          "('01', 1, 'G1', 5.899, 1)"));
    // Each day gets 1000 rows, spread over channels 01 to 08, and only the last 50 stay
    // unfinalized. With 500 000 rows the dates run to 2027-05-16, before the day of the simulated
    // clock.
    c.exec(QStringLiteral("insert into abastecimento (canal, registro, totallitros, pu, totaldinheiro, ip, codigofilial, "
                          "data, hora, finalizado) select lpad(1 + seq mod 8, 2, '0'), seq, 10, 5.899, 58.99, "
                          "'10.0.0.1', '00001', '2026-01-01' + interval (seq div 1000) day, '10:00:00', "
                          "if(seq > %1 - 50, 'N', 'S') from seq_1_to_%1")
               .arg(n));
    QDateTime agora(QDate(2027, 6, 1), QTime(8, 0));
    // The clock function holds agora by reference, so advancing that variable moves the time the
    // devices read.
    devices::usarRelogio([&agora] { return agora; });
    bombas::ControladorSimulado ctl;
    ctl.zerar();
    // Channel, index and price repeat the bico row inserted above.
    ctl.definirBico(QStringLiteral("01"), 1, Currency::fromString(u"5.899"), QLatin1Char('L'));
    postos::Spool spool;
    QFile::remove(spool.arquivo());
    Connection& dmp = _dmp().ConnecDmp;
    std::vector<double> tempos;
    for (int i = 0; i < 41; ++i) {
        ctl.levantar(QStringLiteral("01"));
        ctl.abastecerLitros(QStringLiteral("01"), Currency::fromUnits(10 + i));
        // 41 steps of 90 seconds end at 09:01:30, so every poll is given the same date.
        agora = agora.addSecs(90);
        ctl.desligar(QStringLiteral("01"));
        std::size_t gravados = 0;
        tempos.push_back(bench::cronometrar(
            [&] { gravados = postos::lerAbastecimentos(ctl, dmp, spool, QStringLiteral("10.0.0.1"), QStringLiteral("00001"), agora.date()).size(); }));
        // A poll that returned no fuelling would look fast and pull the median down, so a wrong
        // count ends the test.
        ASSERT_EQ(gravados, 1u);
    }
    const double mediana = bench::mediana(tempos);
    std::printf("One poll with one fuelling over %d stored fuellings: %.2f ms median (goal < 30 ms); load average %s\n",
                n, mediana, bench::cargaDaMaquina().constData());
    EXPECT_LT(mediana, 30.0);
    devices::usarRelogio({});
    testkit::clearTables({"abastecimento", "bico", "lmccontrole", "produtos"});
}
