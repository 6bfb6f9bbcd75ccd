// The customer analysis charts and the collection letters at size (not a test; run by hand against the
// test server):
//  - the seven chart queries with 200 000 customers, without the window's pauses: goal under 1 s together;
//  - 1 000 collection letters with their statements laid out in high quality and written as a PDF: total
//    time and the share spent reading the statements one recipient at a time; goal under 15 s.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33102 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_customers_cartas_bench
//   TOLV_BENCH_CLIENTES=200000 TOLV_BENCH_CARTAS=1000 ./build-programa/bench/customers/tolv_customers_cartas_bench

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "customers/AnaliseClientes.h"
#include "customers/Cartas.h"
#include "customers/screens/ImpressaoCartas.h"
#include "platform/db/Connection.h"
#include "platform/report/PdfWriter.h"
#include "platform/testkit/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

// `total` customers over two branches with spread ages, incomes, sexes, marital states, cities, types
// and situations; the first `devedores` of branch 00001 owe three overdue instalments each.
void carregar(Connection& c, int total, int devedores)
{
    std::printf("loading %d customers, %d delinquent...\n", total, devedores);
    c.execRaw("TRUNCATE TABLE clientes");
    c.execRaw("TRUNCATE TABLE crmovclientes");
    c.exec(QStringLiteral(
        "insert into clientes (codigofilial, nome, endereco, numero, bairro, cidade, estado, cep, sexo, estadocivil, "
        "salario, nascimento, tipo, situacao, ativo) "
        "select if(seq <= :dev or seq mod 2, '00001', '00002'), concat('CLIENTE ', lpad(seq, 6, '0')), 'RUA A', "
        "seq mod 900, 'CENTRO', elt(1 + seq mod 5, 'RECIFE', 'OLINDA', 'PAULISTA', 'IGARASSU', 'CARUARU'), 'PE', "
        "'50000-000', elt(1 + seq mod 3, 'M', 'F', ''), "
        "elt(1 + seq mod 5, 'casado(a)', 'solteiro(a)', 'viúvo(a)', 'separado(a)', 'outros...'), "
        "(seq * 37) mod 5000, date_sub('2026-12-14', interval (seq * 13) mod 30000 day), "
        "elt(1 + seq mod 4, 'VAREJO', 'ATACADO', 'VIP', ''), 'LIBERADO', 'S' from seq_1_to_%1")
               .arg(total),
           {{QStringLiteral("dev"), devedores}});
    for (int parcela = 1; parcela <= 3; ++parcela)
        c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, documento, nrparcela, vencimento, "
                              "datacalcjuros, valor, valoratual, vrjuros) "
                              "select codigo, '00001', 1000 + codigo, concat(:p, '/3'), "
                              "date_sub('2026-10-01', interval :p month), date_sub('2026-10-01', interval :p month), "
                              "100, 100, 5 from clientes where codigo <= :dev"),
               {{QStringLiteral("p"), parcela}, {QStringLiteral("dev"), devedores}});
    c.execRaw("ANALYZE TABLE clientes");
    c.execRaw("ANALYZE TABLE crmovclientes");
}

} // namespace

TEST(CartasEGraficos, Tempos)
{
    const int total = bench::tamanho("TOLV_BENCH_CLIENTES", 200000);
    const int cartas = bench::tamanho("TOLV_BENCH_CARTAS", 1000);
    definirConexao(testkit::databaseSettings());
    glb_filial = QStringLiteral("00001");
    Connection& c = _dm().ConnecDm;
    carregar(testkit::db(), total, cartas);

    std::vector<double> graficos;
    for (int vez = 0; vez < 5; ++vez)
        graficos.push_back(bench::cronometrar([&] {
            for (int g = 0; g < clientes::NumeroGraficosClientes; ++g) {
                clientes::analisarClientes(c, clientes::GraficoClientes(g), QStringLiteral("00001"),
                                           QStringLiteral("00001"));
                clientes::analisarClientes(c, clientes::GraficoClientes(g), QStringLiteral("Todas"),
                                           QStringLiteral("Todas"));
            }
        }) / 2);
    std::printf("seven charts, %d customers: median %.0f ms (goal < 1000 ms)\n", total, bench::mediana(graficos));

    clientes::FiltroClientes f;
    f.tipo = clientes::FiltroClientes::Tipo::Inadimplentes;
    f.dias = 30;
    f.filial = QStringLiteral("00001");
    const clientes::ModeloCarta m{0, "C", "Aviso de débito, %n", "Prezado %n,\nconsta débito.\nRegularize.", "%d"};
    clientes::OpcoesCarta o;
    o.tipo = clientes::TipoCarta::Cobranca;
    o.extrato = true;
    o.cidade = QStringLiteral("RECIFE");
    clientes::LayoutCarta l;
    l.tipo = clientes::TipoCarta::Cobranca;
    l.extrato = l.protocolo = true;
    l.origem = QStringLiteral("00001 LOJA");
    l.impressao = QDateTime::currentDateTime();
    QTemporaryDir pasta;
    qint64 consultas = 0;
    size_t n = 0;
    int paginas = 0;
    const double ms = bench::cronometrar([&] {
        const clientes::Cartas cs = clientes::montarCartas(c, f, m, o, QDate(2026, 12, 14));
        consultas = cs.msConsultasExtrato;
        n = cs.cartas.size();
        const report::Document d = clientes::cartasAltaQualidade(cs, DataSet(), l, QByteArray());
        paginas = d.pageCount();
        ASSERT_TRUE(report::savePdf(d, QDir(pasta.path()).filePath(QStringLiteral("cartas.pdf"))));
    });
    std::printf("%zu collection letters (%d pages) with statements into the PDF: %.0f ms (goal < 15000 ms), "
                "statement queries %lld ms (%.0f %%)\n",
                n, paginas, ms, consultas, ms > 0 ? 100.0 * double(consultas) / ms : 0.0);
    std::printf("load: %s\n", bench::cargaDaMaquina().constData());
}
