// Goal: the LMC book of a year of one fuel (365 sheets, each with five tanks, three receipts and eight
// nozzles, and both terms) read from the database, drawn and written as a PDF, under 5 s median; with
// the machine's load. TOLV_BENCH_LMC_PDF names a file to keep the last book in.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "fuel/LivroLmc.h"
#include "fuel/screens/LivroLmcPaginas.h"
#include "platform/report/PdfWriter.h"
#include "platform/testkit/TestDatabase.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

// Fills one year of consistent sheets, then repeats the whole path from database to file and
// checks the page count before the time, so that a fast but incomplete book cannot pass.
TEST(BenchLmc, LivroDeUmAnoEmPdf)
{
    definirConexao(testkit::databaseSettings());
    Connection& c = testkit::db();
    // The inserts below join against the whole of lmccontrole, so a sheet left from elsewhere
    // would get tanks, receipts and nozzles as well.
    testkit::clearTables({"lmccontrole", "lmctanque", "lmcrecebido", "lmcvendas", "tanque", "produtos", "filiais"});
    c.exec(QStringLiteral("insert into produtos (codigo, descricao, codigofilial) values ('G1', 'GASOLINA COMUM', '00001')"));
    c.exec(QStringLiteral("insert into tanque (id, codigoproduto, capacidade) values (1, 'G1', 15000), (2, 'G1', 15000), "
                          "(3, 'G1', 15000), (4, 'G1', 15000), (5, 'G1', 15000)"));
    c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, empresa, endereco, bairro, cep, cidade, estado, "
                          "inscricao, cnpj, contador, crccontador) values ('00001', 'MATRIZ', 'AUTO POSTO LTDA', 'AV. BRASIL 100', "
                          "'CENTRO', '01001-000', 'SAO PAULO', 'SP', '110042490114', '11.222.333/0001-81', 'JOAO', 'SP1')"));
    // Counts from the last day of 2025, so seq 1 is 1 January and seq 365 is 31 December 2026. The
    // figures agree with each other: 40000 + 15000 = 55000, less 16000 sold leaves 39000, measured
    // 38990.5, a loss of 9.5; 16000 at 5.899 is 94384.
    c.exec(QStringLiteral("insert into lmccontrole (codigoproduto, data, estoqueabertura, totalrecebido, volumedisponivel, "
                          "vendasdia, estoqueescritural, estoquefechamento, perdassobras, fechamentofisico, valorvendas, "
                          "precobomba, restricoes) select 'G1', '2025-12-31' + interval seq day, 40000, 15000, 55000, "
                          "16000, 39000, 38990.5, -9.5, 38990.5, 94384, 5.899, 'Sem restrições.' from seq_1_to_365"));
    // A join without a condition gives every sheet all five tanks, 1825 rows. They add up to the
    // sheet: 5 x 8000 = 40000 and 5 x 7798.1 = 38990.5.
    c.exec(QStringLiteral("insert into lmctanque (lmcid, lmccodigoproduto, tanque, abertura, fechamentofisico) "
                          "select l.id, 'G1', s.seq, 8000, 7798.1 from lmccontrole l join seq_1_to_5 s"));
    c.exec(QStringLiteral("insert into lmcrecebido (lmcid, lmccodigoproduto, notafiscal, data, tanque, volumerecebido) "
                          "select l.id, 'G1', concat('NF', l.id, s.seq), l.data, s.seq, 5000 from lmccontrole l join seq_1_to_3 s"));
    // Nozzles 1 and 2 draw from tank 1 and nozzles 7 and 8 from tank 4; tank 5 has none. Eight
    // times 2000 makes the 16000 of the sheet. The counters run on by id: sheet 1 closes at
    // 1004000, where sheet 2 opens.
    c.exec(QStringLiteral("insert into lmcvendas (lmcid, lmccodigoproduto, tanque, bico, fechamento, abertura, afericoes, "
                          "vendasbico) select l.id, 'G1', 1 + (s.seq - 1) div 2, s.seq, 1000000 + l.id * 2000 + 2000, "
                          "1000000 + l.id * 2000, 0, 2000 from lmccontrole l join seq_1_to_8 s"));

    postos::PedidoLivro p;
    p.codigoProduto = QStringLiteral("G1");
    p.de = QDate(2026, 1, 1);
    p.ate = QDate(2026, 12, 31);
    p.numeroLivro = QStringLiteral("1");
    p.filial = QStringLiteral("00001");
    // The directory and the book in it go away when the test ends, unless the variable names
    // another file.
    QTemporaryDir dir;
    const QString guardar = qEnvironmentVariable("TOLV_BENCH_LMC_PDF");
    const QString arquivo = guardar.isEmpty() ? dir.filePath(QStringLiteral("lmc.pdf")) : guardar;
    // The book is read through the data module's own connection, while the rows were inserted
    // through c.
    Connection& dmp = _dmp().ConnecDmp;
    std::vector<double> tempos;
    int paginas = 0;
    for (int i = 0; i < 7; ++i) {
        tempos.push_back(bench::cronometrar([&] {
            const auto livro = postos::montarLivroLMC(dmp, p);
            // The result may hold something other than a book. An ASSERT inside the lambda leaves
            // only that run: the loop goes on, but the test is already marked as failed.
            ASSERT_TRUE(std::holds_alternative<postos::LivroLmc>(livro));
            const report::Document doc = postos_telas::desenharLivroLMC(std::get<postos::LivroLmc>(livro));
            paginas = doc.pageCount();
            ASSERT_TRUE(report::savePdf(doc, arquivo));
        }));
    }
    // 365 sheets and the two terms.
    ASSERT_EQ(paginas, 367);
    const double mediana = bench::mediana(tempos);
    std::printf("The LMC book of a year (365 sheets and both terms) to PDF: %.0f ms median (goal < 5000 ms), "
                "%lld bytes; load average %s\n",
                mediana, QFileInfo(arquivo).size(), bench::cargaDaMaquina().constData());
    // An EXPECT, so that a slow result still reaches the clearing of the tables below.
    EXPECT_LT(mediana, 5000.0);
    testkit::clearTables({"lmccontrole", "lmctanque", "lmcrecebido", "lmcvendas", "tanque", "produtos", "filiais"});
}
