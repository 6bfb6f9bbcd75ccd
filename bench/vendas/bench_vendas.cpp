// Goals, over a year of 1 000 000 archived sale items (5 000 products, 3 branches): the analytic
// products run of the sales-by-product report (totals, detail, losses and the listing's page model)
// under 5 s median, the monthly processing under 1 s median; each beside the same statements sent
// bare through the C API, with the machine's load.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/TestDatabase.h"
#include "sales_reports/VendasMensal.h"
#include "sales_reports/VendasProdutos.h"
#include "sales_reports/screens/ListagensVendasProdutos.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace vendasprodutos;

namespace {

// Builds the same data on each run. Date offsets 0 to 364 cover 2026-01-01 to 2026-12-31. Branch
// and quantity both come from seq mod 3, so branch 00001 gets the multiples of 3, 333 333 lines,
// all of quantity 1. Every fiftieth line is cancelled, and since 5 000 is a multiple of 50 these
// lines always fall on the same 100 products. Example, seq 50: branch 00003, quantity 3, price 11,
// total 33, cancelled.
void preencher(Connection& c)
{
    testkit::clearTables({"vendaarquivo", "produtosperdas"});
    c.exec(QStringLiteral(
        "insert into vendaarquivo (codigofilial, operador, data, codigo, produto, quantidade, embalagem, preco, custo, "
        "customedio, total, ratdesc, rateioencargos, descontovalor, cancelado, grupo, subgrupo, secao, fornecedor, "
        "fabricante, situacao, cofins, pis, despesasacessorias, classe, vendedor, id, tipo, documento) "
        "select concat('0000', 1 + seq mod 3), 'ANA', '2026-01-01' + interval (seq mod 365) day, seq mod 5000, "
        "concat('PRODUTO ', seq mod 5000), 1 + seq mod 3, 1, 10 + seq mod 7, 6 + seq mod 5, 6, (1 + seq mod 3) * "
        "(10 + seq mod 7), 0, 0, 0, if(seq mod 50 = 0, 'S', 'N'), concat('GRUPO ', seq mod 20), 'SUB', 'SECAO', "
        "concat('FORNECEDOR ', seq mod 40), 'FAB', 'Normal', 3, 0.65, 0, '0001', '001', 'T1', '0 - Produto', seq "
        "from seq_1_to_1000000"));
    // One loss for each of the 5 000 product codes, all in branch 00001, the branch the filter
    // asks for.
    c.exec(QStringLiteral("insert into produtosperdas (codigofilial, codigo, produto, quantidade, custo, preco, "
                          "customedio, tipo, data) select '00001', seq mod 5000, 'P', 1, 6, 10, 6, 'P', "
                          "'2026-01-01' + interval (seq mod 365) day from seq_1_to_5000"));
    // Refreshes the table's statistics after the bulk load, so the optimizer does not plan from
    // those of the emptied table.
    c.exec(QStringLiteral("analyze table vendaarquivo"));
}

} // namespace

TEST(BenchVendas, Medidas)
{
    definirConexao(testkit::databaseSettings());
    glb_filial = QStringLiteral("00001");
    Connection& c = testkit::db();
    preencher(c);
    // The bare statements run on a connection of their own, which this test must close at its end.
    MYSQL* nua = bench::conexaoNua(testkit::databaseSettings());

    Filtro f;
    f.inicio = QDate(2026, 1, 1);
    f.fim = QDate(2026, 12, 31);
    f.filial = QStringLiteral("00001");
    const Consulta q = consulta(f);
    Cabecalho cab;
    cab.agora = QDateTime::currentDateTime();
    int linhas = 0, paginas = 0;
    // One full run of the report. The losses step works on the totals before the listing takes
    // them, so the order counts. The row and page counts kept for the printed line are those of
    // the last run.
    const auto produtos = [&] {
        Totais t = totais(c, q, Currency::fromUnits(9));
        const DataSet d = detalhe(c, q, f);
        abaterPerdas(c, f, t);
        const report::TextReport r = listagemProdutos(d, t, cab, f.agrupamento);
        linhas = d.recordCount();
        paginas = r.page();
    };
    const Consulta p = consultaPerdas(f);
    // The values are put into the SQL text once, outside the measured turns, so the bare side's
    // time holds no text building.
    const QByteArray nuaTotais = c.expand(textoTotais(q), q.valores);
    const QByteArray nuaDetalhe = c.expand(q.texto(caudaDetalhe(f)), q.valores);
    const QByteArray nuaPerdas = c.expand(
        QStringLiteral("select sum(quantidade), sum(quantidade*custo) from produtosperdas\n") + p.clausulas.join(u'\n'),
        p.valores);
    const auto produtosNus = [&] {
        bench::nua(nua, nuaTotais);
        bench::nua(nua, nuaDetalhe);
        bench::nua(nua, nuaPerdas);
    };
    const auto [tProdutos, tProdutosNus] = bench::medirEmTurnos(
        5, [&](int) { produtos(); }, [&](int) { produtosNus(); });
    // The divisor is held at 1 ms or more: a bare time of 0 would otherwise divide by zero.
    std::printf("Sales by product, analytic, one branch, a year: %.0f ms median (bare statements %.0f ms, ratio %.2f; "
                "%d rows, %d pages; load %s)\n",
                tProdutos, tProdutosNus, tProdutos / std::max(1.0, tProdutosNus), linhas, paginas,
                bench::cargaDaMaquina().constData());
    // EXPECT, not ASSERT: a missed goal is recorded and the test still reaches the monthly part
    // and mysql_close.
    EXPECT_LT(tProdutos, 5000);

    const auto m = vendasmensal::consulta(2026, QStringLiteral("00001"), QString());
    const QByteArray nuaMensal = c.expand(m.sql, m.valores);
    const auto [tMensal, tMensalNu] = bench::medirEmTurnos(
        5, [&](int) { vendasmensal::somar(c, m.sql, m.valores); }, [&](int) { bench::nua(nua, nuaMensal); });
    std::printf(
        "Monthly processing, one branch, a year: %.0f ms median (bare statement %.0f ms, ratio %.2f; load %s)\n",
        tMensal, tMensalNu, tMensal / std::max(1.0, tMensalNu), bench::cargaDaMaquina().constData());
    EXPECT_LT(tMensal, 1000);
    mysql_close(nua);
    std::fflush(stdout);
}
