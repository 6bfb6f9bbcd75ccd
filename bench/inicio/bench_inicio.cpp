// The start-up sequence up to the login window, without the two pauses of 1.5 s it shows its steps
// for (the clock runs them at zero here): the first start of a program version, which brings the
// database to its schema, and the warm starts after it, which find the schema recorded and do no
// schema work.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33110 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_inicio_bench
//   ./build-programa/bench/inicio/tolv_inicio_bench
//
// Printed: the first start, and the median and the slowest of TOLV_BENCH_INICIOS warm starts (10 by
// default). Goal: a warm start's own work under 0.5 s.

#include "bench/BenchApoio.h"
#include "core/ConnectionFile.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/Inicializacao.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* Banco = "t_bench_inicio";

double umInicio(const connectionfile::LinhaConexao& linha)
{
    destroyDataModules();
    for (const char* f : {"ip.cnf", "ip.bkk", "contfil.cnf", "tolv.lock", "modistru.sql"})
        QFile::remove(paths::home() + "/" + f);
    connectionfile::gravarIpCnf({linha});
    glb_socket.clear();
    testkit::Responder r;
    ResultadoInicio resultado{};
    const double ms = bench::cronometrar([&] {
        Inicializacao inicio;
        resultado = inicio.executar();
    });
    EXPECT_EQ(resultado, ResultadoInicio::Login) << r.lastText().toStdString();
    return ms;
}

TEST(Inicio, PrimeiroInicioEInicioQuente)
{
    relogio::setEsperaInstantanea(true);
    const ConnectionSettings s = testkit::databaseSettings();
    testkit::db().execRaw(QByteArray("DROP DATABASE IF EXISTS `") + Banco + "`");
    const connectionfile::LinhaConexao linha{s.host + ":" + QString::number(s.port), s.password, s.user,
                                             QString::fromLatin1(Banco), QString(), QString::number(s.port)};
    const double primeiro = umInicio(linha);
    std::vector<double> quentes;
    const int vezes = bench::tamanho("TOLV_BENCH_INICIOS", 10);
    for (int i = 0; i < vezes; ++i)
        quentes.push_back(umInicio(linha));
    std::sort(quentes.begin(), quentes.end());
    std::printf("primeiro início (banco criado): %.0f ms; início quente: mediana %.0f ms, máximo %.0f ms"
                " (%d vezes, sem as duas pausas de 1,5 s)\n",
                primeiro, bench::mediana(quentes), quentes.back(), vezes);
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());
    destroyDataModules();
    testkit::db().execRaw(QByteArray("DROP DATABASE IF EXISTS `") + Banco + "`");
}

} // namespace
