// The seed-script loader on scripts of the official lists' size (9 151 NCM and 11 639 IBPT one-row
// inserts, Windows-1252 with CRLF), against the MariaDB client tool loading the same file; and the
// NCM search run on every keystroke over 9 151 rows (LIKE '%text%', at most 50 rows).
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33074 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_config_bench
//   ./build-programa/bench/config/tolv_config_bench
//
// Runs under the test kit's main (private database, offscreen application); prints the times, the
// ratio to the client tool and the load average of the machine. On the development machine (load
// average about 18): NCM 1.15 s against 0.90 s (1.28x), IBPT 1.50 s against 1.51 s (0.99x), NCM
// search median 0.69 ms.

#include "bench/BenchApoio.h"
#include "config/CargaScript.h"
#include "config/TabelasFiscais.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double segundos(const std::function<void()>& f)
{
    QElapsedTimer e;
    e.start();
    f();
    return double(e.nsecsElapsed()) / 1e9;
}

// The client tool reading the file on its standard input, as an installer would run it.
void carregarComCliente(const QString& arquivo)
{
    const ConnectionSettings s = testkit::databaseSettings();
    QStringList args = {QStringLiteral("--no-defaults"), QStringLiteral("-u") + s.user};
    if (!s.password.isEmpty())
        args << QStringLiteral("-p") + s.password;
    if (!s.unixSocket.isEmpty())
        args << QStringLiteral("--socket=") + s.unixSocket;
    else
        args << QStringLiteral("-h") + s.host << QStringLiteral("-P") + QString::number(s.port);
    args << s.database;
    QProcess p;
    p.setStandardInputFile(arquivo);
    p.start(QStringLiteral("mariadb"), args);
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

QString gerar(const QDir& pasta, const config::ScriptSemente& script, int linhas)
{
    QStringList l;
    l.reserve(linhas);
    for (int i = 0; i < linhas; ++i) {
        const QString codigo = QString::number(10000000 + i * 7919 % 90000000);
        if (script.tabela == QLatin1String("tabelancm"))
            l << QStringLiteral("INSERT INTO tabelancm (CodigoNcm, DescricaoNcm) VALUES ('%1', 'Mercadoria numero %2 "
                                "de teste do carregador');")
                     .arg(codigo)
                     .arg(i);
        else
            l << QStringLiteral("INSERT INTO tabelaibpt (codigo, ex, tipo, descricao, nacionalfederal, "
                                "importadosfederal, estadual, municipal) VALUES ('%1', '', '0', 'Mercadoria numero "
                                "%2', 13.45, 17.95, 18.00, 0.00);")
                     .arg(codigo)
                     .arg(i);
    }
    const QString arquivo = pasta.filePath(script.arquivo);
    textfiles::writeLines(arquivo, l);
    return arquivo;
}

TEST(TabelasFiscais, CargaEBusca)
{
    QTemporaryDir dir;
    Connection& c = testkit::db();
    std::printf("carga da máquina: %s\n", bench::cargaDaMaquina().constData());
    for (const auto& [script, linhas] :
         {std::pair{&config::scriptNcm(), 9151}, std::pair{&config::scriptIbpt(), 11639}}) {
        const QString arquivo = gerar(QDir(dir.path()), *script, linhas);
        std::vector<double> nosso, cliente;
        for (int vez = 0; vez < 3; ++vez) {
            c.exec(QStringLiteral("DELETE FROM ") + script->tabela);
            nosso.push_back(segundos([&] {
                const config::ResultadoCarga r = config::carregarScript(
                    c, *script, arquivo, [](int) {}, true);
                ASSERT_EQ(r.gravadas, linhas);
            }));
            c.exec(QStringLiteral("DELETE FROM ") + script->tabela);
            cliente.push_back(segundos([&] { carregarComCliente(arquivo); }));
            ASSERT_EQ(c.scalar(QStringLiteral("select count(*) from ") + script->tabela).toInt(), linhas);
        }
        const double a = bench::mediana(nosso), b = bench::mediana(cliente);
        std::printf("%-12s %6d linhas: carregador %.2f s, cliente mariadb %.2f s, razão %.2f\n",
                    qPrintable(script->tabela), linhas, a, b, a / b);
    }

    // The NCM table is left with its 9 151 rows: the search of each keystroke of a few words.
    std::vector<double> t;
    const QStringList textos = {QStringLiteral("M"),        QStringLiteral("ME"),        QStringLiteral("MER"),
                                QStringLiteral("NUMERO 1"), QStringLiteral("NUMERO 12"), QStringLiteral("NUMERO 123"),
                                QStringLiteral("TESTE"),    QStringLiteral("XYZ"),       QStringLiteral("1000")};
    for (int volta = 0; volta < 20; ++volta)
        for (const QString& texto : textos) {
            const bool codigo = texto.at(0).isDigit();
            t.push_back(segundos([&] {
                            config::buscarNcm(c, codigo ? config::BuscaNcm::Codigo : config::BuscaNcm::Descricao,
                                              texto);
                        }) *
                        1000);
        }
    std::printf("busca NCM (%zu buscas sobre 9151 linhas): mediana %.2f ms\n", t.size(), bench::mediana(t));
    c.exec(QStringLiteral("DELETE FROM tabelancm"));
    c.exec(QStringLiteral("DELETE FROM tabelaibpt"));
}

} // namespace
