// A CNAB 240 return of 10 000 payments read and imported, each matched with its open instalment among
// 100 000, through the code of "Processar Arquivo Recebido do Banco". Goal: under 3 s.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33106 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_banking_return_bench
//   ./build-programa/bench/banking_return/tolv_banking_return_bench
//
// The instalments carry the boleto numbers 00000 to 99999 of bank 104's "SR" account; the file pays every
// tenth. Between runs the
// imported rows are deleted (untimed). Prints the median of the runs and the machine's load.

#include "banking/RetornoCnab240.h"
#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString campo(qint64 v, int largura) { return QString::number(v).rightJustified(largura, QLatin1Char('0')); }

QByteArray arquivo(int pagamentos)
{
    QStringList l;
    auto linha = [] { return QString(240, QLatin1Char(' ')); };
    QString h = linha();
    h.replace(0, 8, QStringLiteral("10400000")).replace(157, 6, QStringLiteral("000077"));
    l << h;
    for (int i = 0; i < pagamentos; ++i) {
        QString t = linha();
        t.replace(0, 3, QStringLiteral("104")).replace(13, 1, QStringLiteral("T"));
        t.replace(46, 10, QStringLiteral("82") + campo(qint64(i) * 10, 8));
        t.replace(73, 8, QStringLiteral("10122026")).replace(81, 15, campo(10000, 15)).replace(198, 15, campo(250, 15));
        QString u = linha();
        u.replace(0, 3, QStringLiteral("104")).replace(13, 1, QStringLiteral("U"));
        u.replace(17, 15, campo(150, 15)).replace(32, 15, campo(0, 15)).replace(77, 15, campo(10150, 15));
        u.replace(92, 15, campo(9900, 15)).replace(137, 8, QStringLiteral("12122026"));
        l << t << u;
    }
    return l.join(QStringLiteral("\r\n")).toLatin1();
}

} // namespace

TEST(BancosRetorno, Mediana)
{
    const ConnectionSettings s = testkit::databaseSettings();
    definirConexao(s);
    Connection& c = testkit::db();
    std::printf("loading 100 000 instalments...\n");
    c.execRaw("TRUNCATE TABLE crmovclientes");
    c.execRaw("TRUNCATE TABLE retornoboleto");
    c.execRaw("DELETE FROM contasbanco");
    c.execRaw("insert into contasbanco (banco, codigobanco, conta, tipo, grupo, codigofilial, cobrebemvariacaocarteira)"
              " values ('CAIXA', 104, '98765-4', 'CORRENTE', '01', '00001', 'SR')");
    c.execRaw("insert into crmovclientes (codigofilial, documento, nome, codigo, vencimento, valor, valoratual, bloquete,"
              " contaboleto) select '00001', seq, concat('CLIENTE ', seq), seq, '2026-12-10', 100, 100,"
              " lpad(seq - 1, 5, '0'), '98765-4' from seq_1_to_100000");
    c.execRaw("ANALYZE TABLE crmovclientes");
    const QByteArray bytes = arquivo(10000);
    Sessao sessao;
    sessao.filial = QStringLiteral("00001");
    sessao.estacao = QStringLiteral("10.0.0.1");
    std::vector<double> tempos;
    int casadas = 0;
    for (int k = 0; k < 5; ++k) {
        c.execRaw("DELETE FROM retornoboleto");
        tempos.push_back(bench::cronometrar([&] {
            const auto a = banking::retorno240::ler(bytes);
            casadas = banking::retorno240::importar(c, sessao, a).casadas;
        }));
    }
    std::printf("import of 10 000 payments against 100 000 instalments: median %.1f ms (%d matched)  load: %s\n",
                bench::mediana(tempos), casadas, bench::cargaDaMaquina().constData());
    EXPECT_EQ(casadas, 10000);
}
