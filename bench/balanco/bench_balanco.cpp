// Stock counts at a branch of 200 000 products, through the code the screens use (bound statements on
// one connection, one transaction each), against the same statements sent bare through the C API in a
// bare transaction.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33075 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_balanco_bench
//   TOLV_BENCH_PRODUTOS=200000 TOLV_BENCH_LINHAS=20000 ./build-programa/bench/balanco/tolv_balanco_bench
//
// The closing of a count of 20 000 rows with the zeroing of the products not counted (branch lock,
// claim, marks, trail rows, stock, grades, stamps); the import of a collector file of 20 000 lines
// (read, checked, inserted in batches, completed by barcode, archived, emptied). Each prints its
// median, the bare median and their ratio.

#include "bench/BenchApoio.h"
#include "core/Sessao.h"
#include "platform/files/Paths.h"
#include "platform/testkit/TestDatabase.h"
#include "stock/Balanco.h"
#include "stock/Coletor.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <mysql.h>

namespace {

using bench::cargaDaMaquina;
using bench::cronometrar;
using bench::mediana;
using bench::nua;

// A new open count of the branch with `linhas` rows, every products' step apart.
qint64 novoBalanco(Connection& c, const Sessao& s, int linhas, int passo)
{
    // Closes the branch's earlier counts, so the new one is its only open count. The bare import
    // in the test leaves its count open, which this clears on the next call.
    c.exec(QStringLiteral("update contbalanco set encerrado = 'S' where codigofilial = :f"),
           {{QStringLiteral("f"), s.filial}});
    // The same number is contbalanco.inc and balanco.numero; the bare statements look up both by
    // it.
    const qint64 n = estoque::criarBalanco(c, s);
    // With a step of 10, row 3 counts product 000030, quantity 3. Every tenth row carries grade
    // 'P'; its product code is then a multiple of 10, and those are the products loaded with a 'P'
    // grade row. lpad cuts longer numbers to six digits, so codes stay distinct only below 1 000
    // 000.
    c.exec(QStringLiteral("insert into balanco (codigofilial, numero, codigo, descricao, quantidade, quantidadeatual, "
                          "diferenca, qtdprateleiras, qtddeposito, data, codigobarras, grade) "
                          "select '00002', :n, lpad(seq * :p, 6, '0'), 'PRODUTO', seq mod 7, 0, 0, seq mod 3, 0, "
                          "current_date, '', if(seq mod 10 = 0, 'P', 'nenhuma') from seq_1_to_%1")
               .arg(linhas),
           {{QStringLiteral("n"), n}, {QStringLiteral("p"), passo}});
    return n;
}

} // namespace

// Loads one branch, then measures two actions, the closing and the collector import, each
// alternating a run through the program's code with a run of bare SQL. Every run gets a new count
// from novoBalanco, made outside the timer. The closings come first, so the imports work on the
// stock they leave.
TEST(Balanco, Medianas)
{
    const int total = std::max(1000, bench::tamanho("TOLV_BENCH_PRODUTOS", 200000));
    // No more rows than products, so the step is at least 1 and the highest code counted, rows
    // times step, stays within the loaded products.
    const int linhas = std::min(total, bench::tamanho("TOLV_BENCH_LINHAS", 20000));
    const int vezes = bench::tamanho("TOLV_BENCH_VEZES", 5);
    const ConnectionSettings cfg = testkit::databaseSettings();
    Connection& c = testkit::db();
    std::printf("loading %d products...\n", total);
    for (const char* t : {"TRUNCATE TABLE produtosfilial", "TRUNCATE TABLE acerto", "TRUNCATE TABLE balanco",
                          "TRUNCATE TABLE contbalanco", "TRUNCATE TABLE produtosgrade", "DELETE FROM filiais"})
        c.execRaw(t);
    // The closing locks this row first, so the branch must exist.
    c.exec(QStringLiteral("insert into filiais (codigofilial) values ('00002')"));
    // The barcode is '789' and the product number in ten digits, the same form the collector file
    // below must use for its lines to find a product.
    c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, codigobarras, quantidade, "
                          "qtdprateleiras, marcado) select lpad(seq, 6, '0'), '00002', concat('PRODUTO ', seq), "
                          "concat('789', lpad(seq, 10, '0')), seq mod 50, seq mod 5, if(seq mod 10 = 0, 'X', '') "
                          "from seq_1_to_%1")
               .arg(total));
    c.exec(
        QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) select lpad(seq, 6, '0'), "
                       "'00002', 'P', 1 from seq_1_to_%1 where seq mod 10 = 0")
            .arg(total));
    c.execRaw("ANALYZE TABLE produtosfilial");
    // A session of its own: it sees only what the other connection has committed, and would wait
    // for any row lock still held there.
    MYSQL* bare = bench::conexaoNua(cfg);
    Sessao s;
    // Must match the '00002' written into the load, novoBalanco and the bare statements.
    s.filial = QStringLiteral("00002");
    s.operador = QStringLiteral("BENCH");
    s.estacao = QStringLiteral("10.0.0.9");
    const int passo = std::max(1, total / linhas);

    std::vector<double> fechar, fecharNua;
    // Stock is not reloaded between runs: the first closing meets the loaded quantities, while
    // later ones find the uncounted products already at zero.
    for (int i = 0; i < vezes; ++i) {
        qint64 n = novoBalanco(c, s, linhas, passo);
        fechar.push_back(cronometrar([&] { estoque::encerrarBalanco(c, s, n, true); }));
        n = novoBalanco(c, s, linhas, passo);
        const QByteArray k = QByteArray::number(n);
        fecharNua.push_back(cronometrar([&] {
            const QByteArray t = "produtosfilial";
            nua(bare, "START TRANSACTION");
            // Taken before anything else, so two closings of the same branch run one after the
            // other.
            nua(bare, "select codigofilial from filiais where codigofilial = '00002' for update");
            // The condition on encerrado makes this a claim: a count already closed matches no
            // row.
            nua(bare, "update contbalanco set encerrado = 'S', dataencerramento = current_date, horaencerramento = "
                      "current_time where inc = " +
                          k + " and encerrado = 'N' and codigofilial = '00002'");
            nua(bare, "select count(*) from balanco where numero = " + k + " and codigo is null");
            // The literal 1 stands for the zeroing option and makes the update cover the whole
            // branch. Counted products get 'X' and the others '': 000010 is marked, 000011 is not.
            // It must run before any stock changes, because qtdanterior keeps the old quantity for
            // the trail. The distinct gives one row per product even when several grades were
            // counted.
            nua(bare, "update " + t + " p left join (select distinct codigo from balanco where numero = " + k +
                          ") b on b.codigo = p.codigo set p.marcado = if(b.codigo is null, '', 'X'), p.qtdanterior = "
                          "if(b.codigo is null and not 1, p.qtdanterior, p.quantidade) where p.codigofilial = '00002' "
                          "and (1 or p.marcado <> '' or b.codigo is not null)");
            nua(bare, "update balanco b join " + t +
                          " p on p.codigo = b.codigo and p.codigofilial = '00002' set b.custo = p.custo, "
                          "b.customedio = p.customedio, b.precovenda = p.precovenda where b.numero = " +
                          k);
            // One trail row per unmarked product, including those with no stock: 180 000 per
            // closing at the default sizes. A product that had 11 gets 11, 0 and -11.
            nua(bare,
                "insert into acerto (codigofilial, codigo, descricao, qtdanterior, qtdnova, diferenca, data, hora, "
                "usuario, observacao, origem) select codigofilial, codigo, descricao, qtdanterior, 0, "
                "-qtdanterior, current_date, current_time, 'BENCH', 'Balanco " +
                    k + "', 'Produtos' from " + t + " where codigofilial = '00002' and marcado = ''");
            nua(bare, "update " + t +
                          " set quantidade = 0, qtdprevenda = 0, qtdprateleiras = 0 where codigofilial = "
                          "'00002' and marcado = ''");
            // At the default sizes every product with a grade was counted, so this finds nothing
            // to zero.
            nua(bare, "update produtosgrade g join " + t +
                          " p on p.codigo = g.codigo and p.codigofilial = "
                          "g.codigofilial set g.quantidade = 0 where g.codigofilial = '00002' and p.marcado = ''");
            // Sums first, as a product may have one row per grade. It touches only counted
            // products and the zeroing above only uncounted ones, so neither undoes the other.
            nua(bare, "update " + t +
                          " p join (select codigo, sum(quantidade) as q, sum(qtdprateleiras) as pr from "
                          "balanco where numero = " +
                          k +
                          " group by codigo) b on b.codigo = p.codigo set p.quantidade = "
                          "b.q, p.qtdprateleiras = b.pr where p.codigofilial = '00002'");
            // Rows with 'nenhuma' or an empty grade count only towards the product's total. Row
            // 10, for example, sets grade 'P' of product 000100 to 3 (10 mod 7).
            nua(bare, "update produtosgrade g join (select codigo, grade, sum(quantidade) as q from balanco where "
                      "numero = " +
                          k +
                          " and grade not in ('nenhuma', '') group by codigo, grade) b on b.codigo = "
                          "g.codigo and b.grade = g.grade set g.quantidade = b.q where g.codigofilial = '00002'");
            nua(bare, "update balanco set encerrado = 'S', dataencerramento = current_date, horaencerramento = "
                      "current_time where numero = " +
                          k);
            nua(bare, "COMMIT");
        }));
    }
    std::printf("%-34s %12s %12s %8s\n", "action", "median ms", "bare ms", "ratio");
    const double mf = mediana(fechar), mfn = mediana(fecharNua);
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "closing with zeroing", mf, mfn, mfn > 0 ? mf / mfn : 0);

    // The collector file: `linhas` readings of existing barcodes.
    QTemporaryDir home;
    // Must come before arquivoColetor() is asked for its path, so that the file is written under
    // the temporary folder, which is deleted with its contents when the test ends.
    paths::setHomeForTests(home.path());
    QDir().mkpath(home.path() + QStringLiteral("/importacao/coletor"));
    QByteArray arquivo;
    // With a step of 10 the first line is 7890000000010;1. Quantities run from 0 to 8, so every
    // ninth reading is a zero.
    for (int i = 1; i <= linhas; ++i)
        arquivo +=
            "789" + QByteArray::number(i * passo).rightJustified(10, '0') + ";" + QByteArray::number(i % 9) + "\r\n";
    std::vector<double> importar, importarNua;
    QDateTime instante(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < vezes; ++i) {
        // The count starts with one row that already has its product code, so the completion by
        // barcode passes over it.
        qint64 n = novoBalanco(c, s, 1, passo);
        // Written again for each run because the import empties it, and closed before the timer
        // starts so that the data is flushed.
        QFile f(estoque::arquivoColetor());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(arquivo);
        f.close();
        // Each import gets a moment of its own, a minute after the last; the first runs at 08:01.
        instante = instante.addSecs(60);
        estoque::Importacao r;
        importar.push_back(cronometrar([&] { r = estoque::importarColetor(c, s, n, false, instante); }));
        // Without this check an import that stopped early would pass for a fast one. The failure
        // is recorded and the loop goes on.
        if (r.estado != estoque::Importacao::Importado || r.linhas != linhas)
            ADD_FAILURE() << "import failed: " << int(r.estado);
        n = novoBalanco(c, s, 1, passo);
        const QByteArray k = QByteArray::number(n);
        importarNua.push_back(cronometrar([&] {
            // Building the text is part of the bare time. All lines go in one statement of roughly
            // 44 bytes a row, under 1 MB for 20 000 rows; a larger size must still fit the
            // server's max_allowed_packet.
            QByteArray sql = "insert into balanco (codigofilial, numero, data, codigobarras, quantidade) values ";
            for (int j = 1; j <= linhas; ++j) {
                if (j > 1)
                    sql += ',';
                sql += "('00002'," + k + ",current_date,'789" + QByteArray::number(j * passo).rightJustified(10, '0') +
                       "'," + QByteArray::number(j % 9) + ")";
            }
            nua(bare, "START TRANSACTION");
            // Holds the count's row until the commit, so it cannot be closed while lines are being
            // added.
            nua(bare, "select codigofilial, encerrado from contbalanco where inc = " + k + " for update");
            nua(bare, sql);
            // Only lines still without a product code are completed, and the whole reading goes to
            // the shelves. At the default sizes reading 8 finds product 000080 with the 1 left by
            // the last closing, so its difference is 8 - 1 = 7.
            nua(bare, "update balanco b join produtosfilial p on p.codigobarras = b.codigobarras and p.codigofilial = "
                      "b.codigofilial set b.codigo = p.codigo, b.descricao = p.descricao, b.quantidadeatual = "
                      "p.quantidade, b.custo = p.custo, b.customedio = p.customedio, b.precovenda = p.precovenda, "
                      "b.diferenca = b.quantidade - p.quantidade, b.qtdprateleiras = b.quantidade where b.numero = " +
                          k +
                          " and b.codigofilial = '00002' and b.codigo is null and b.qtdprateleiras = 0 and "
                          "b.qtddeposito = 0");
            nua(bare, "COMMIT");
        }));
    }
    const double mi = mediana(importar), min = mediana(importarNua);
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "collector import", mi, min, min > 0 ? mi / min : 0);
    std::printf("(%d products, %d rows, %d runs) load average: %s\n", total, linhas, vezes,
                cargaDaMaquina().constData());
    mysql_close(bare);
}
