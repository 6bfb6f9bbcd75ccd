// Goals: the first load of a 25 000-line pharmacy table (pauses at zero) under 30 s; the price checkers'
// file of 200 000 products under 3 s; the standard list of 20 000 products to PDF under 10 s. Each is
// timed once on a freshly filled product table (the load is not repeatable on the same table), with the
// machine's load printed beside it.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/report/PdfWriter.h"
#include "platform/testkit/TestDatabase.h"
#include "products/AbcFarma.h"
#include "products/ExportacoesProdutos.h"
#include "products/Listagens.h"
#include "products/screens/ListagensProdutos.h"

#include <QElapsedTimer>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Leaves exactly total products, all of branch 00001, with values that follow from seq and so
// repeat from run to run. Product 1000 gets stock 0, cost 30 and price 3.99.
void preencher(Connection& c, int total)
{
    testkit::clearTables({"produtos", "produtosfilial", "fabricantes"});
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, unidade, quantidade, "
                          "custo, precovenda, situacao) select seq, '00001', concat('PRODUTO DE TESTE ', seq), "
                          "789000000000 + seq, 'UN', seq mod 50, seq mod 97, (seq mod 997) + 0.99, 'Normal' "
                          "from seq_1_to_%1")
               .arg(total));
}

// Builds one fixed-width line of 338 columns. What varies depends only on i, so line i is the same
// in every run.
QString linhaAbc(int i)
{
    QString l(338, u' ');
    // Positions count from 1, as in the calls below. The value is padded or cut to exactly its
    // width, so replace never shifts the fields after it: por(4, 6, ...) fills columns 4 to 9, and
    // the last field, 130 wide from 209, ends at column 338.
    auto por = [&l](int de, int largura, const QString& v) {
        l.replace(de - 1, largura, v.leftJustified(largura, u' ', true));
    };
    por(4, 6, QString::number(i).rightJustified(6, u'0'));
    por(17, 30, QStringLiteral("LABORATORIO %1").arg(i % 300));
    por(47, 45, QStringLiteral("MEDICAMENTO %1").arg(i));
    por(92, 45, QStringLiteral("500MG 20 COMP"));
    por(137, 11, QString::number(1000 + i % 5000).rightJustified(11, u'0'));
    por(148, 11, QString::number(2000 + i % 5000).rightJustified(11, u'0'));
    // Two lines in three carry 150 and every third carries zeros, so the load meets both cases.
    por(159, 11, QString::number(i % 3 ? 150 : 0).rightJustified(11, u'0'));
    por(171, 2, QStringLiteral("20"));
    por(173, 5, QStringLiteral("00000"));
    por(186, 1, QStringLiteral("T"));
    // The number always has 13 digits and differs from line to line, so no two products share it.
    por(187, 13, QString::number(7890000000000LL + i));
    por(209, 130, QStringLiteral("PRINCIPIO ATIVO %1").arg(i));
    return l;
}

} // namespace

TEST(BenchListagens, Medidas)
{
    definirConexao(testkit::databaseSettings());
    // Has to be the branch the generated products are written under.
    glb_filial = QStringLiteral("00001");
    glb_tabelaProdutos = QStringLiteral("produtos");
    relogio::setEsperaInstantanea(true);
    Connection& c = testkit::db();
    // TOLV_BENCH_LISTAGENS picks the parts: a (pharmacy load), t (price checker), l (list); all by default.
    QElapsedTimer t;
    // The parts can run in any combination, since each one empties and fills the tables it needs:
    // "al" leaves out the price checker file.
    const QString partes = qEnvironmentVariable("TOLV_BENCH_LISTAGENS", QStringLiteral("atl"));

    if (partes.contains(u'a')) {
        testkit::clearTables({"produtos", "produtosfilial", "fabricantes"});
        QStringList linhas;
        // The lines are built before the clock starts, so only the load itself is timed.
        for (int i = 1; i <= 25000; ++i)
            linhas << linhaAbc(i);
        t.start();
        const auto r = abcfarma::primeiroCadastro(c, linhas, QStringLiteral("00001"), {});
        std::printf("ABC Farma, first load of 25000 lines: %.2f s (%d rows, %d errors; load %s)\n",
                    t.nsecsElapsed() / 1e9, r.contadores.cadastrados, r.contadores.erros,
                    bench::cargaDaMaquina().constData());
        // Being an EXPECT, a lost line fails the test but still lets the other parts run. The
        // times themselves are printed and not checked.
        EXPECT_EQ(r.contadores.cadastrados, 25000);
    }

    if (partes.contains(u't')) {
        preencher(c, 200000);
        t.start();
        const QByteArray arquivo =
            terminalPesquisa::montar(c, QStringLiteral("00001"), terminalPesquisa::Layout::Elgin);
        const double total = t.nsecsElapsed() / 1e9;
        // The floor: the same rows read through the bare C API.
        MYSQL* nua = bench::conexaoNua(testkit::databaseSettings());
        // Restarts the same clock, which is why total was taken above; the connection is already
        // open and stays out of the figure.
        t.start();
        mysql_query(nua, "select codigobarras, descricao, precovenda from produtos");
        // Brings all the rows to the client, so their transfer is part of the floor.
        MYSQL_RES* res = mysql_store_result(nua);
        const double nuaS = t.nsecsElapsed() / 1e9;
        mysql_free_result(res);
        mysql_close(nua);
        std::printf("Price checker file, 200000 products: %.2f s (bare read of the rows %.2f s; %lld bytes; load %s)\n",
                    total, nuaS, static_cast<long long>(arquivo.size()), bench::cargaDaMaquina().constData());
    }

    if (partes.contains(u'l')) {
        preencher(c, 20000);
        // One clock runs through reading, drawing and writing without a restart. leitura and
        // paginas are therefore readings since this point: with 2.0 and 5.0 the pages took 3.0 s,
        // and the rest of the total went into the PDF.
        t.start();
        produtos::FiltroProdutos f;
        f.filial = QStringLiteral("00001");
        const DataSet ds = listagens::lerProdutos(c, f, false);
        // Uses the same filter as the list, so that the totals cover the products it shows; its
        // time counts as reading.
        const listagens::Somas somas = listagens::somar(c, f);
        const double leitura = t.nsecsElapsed() / 1e9;
        report::TextReport rel;
        listagens::Moldura m;
        m.agora = QDateTime::currentDateTime();
        m.filtro = true;
        listagens::imprimirLista(rel, listagens::Lista::Padrao, m, ds, somas, {true, true}, {});
        const double paginas = t.nsecsElapsed() / 1e9;
        const QByteArray pdf = report::writePdf(rel.document());
        std::printf(
            "Standard list, 20000 products to PDF: %.2f s (read %.2f, pages %.2f; %d pages, %lld bytes; load %s)\n",
            t.nsecsElapsed() / 1e9, leitura, paginas - leitura, rel.page(), static_cast<long long>(pdf.size()),
            bench::cargaDaMaquina().constData());
    }
    std::fflush(stdout);
}
