// Goal: the search of one month of one branch (about 3 300 documents) in a year of 400 000 documents over
// 10 branches, to the filled grid of the document list, under 300 ms and within 3x of the bare query
// (the same statement through the C API, rows read whole). Medians of 15 runs in turns, with the
// machine's load.

#include "bench/BenchApoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/TestDatabase.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/screens/T_FrmDocs.h"

#include <QTableView>
#include <cstdio>
#include <gtest/gtest.h>

TEST(BenchDocumentos, BuscaDeUmMes)
{
    definirConexao(testkit::databaseSettings());
    glb_filial = QStringLiteral("00003");
    glb_operador = QStringLiteral("ANA");
    Connection& c = testkit::db();
    testkit::clearTables({"contdocs"});
    c.exec(QStringLiteral(
        "insert into contdocs (documento, codigofilial, data, dataexe, hora, operador, vendedor, codigocliente, nome, "
        "dpfinanceiro, tipopagamento, totalbruto, desconto, encargos, total, concluido, estornado, bordero) "
        "select seq, lpad(1 + seq mod 10, 5, '0'), '2025-01-01' + interval (seq mod 365) day, "
        "'2025-01-01' + interval (seq mod 365) day, '10:00:00', concat('OP', seq mod 7), lpad(seq mod 20, 3, '0'), "
        "seq mod 5000, concat('CLIENTE ', seq mod 5000), 'Venda', 'DH', 100 + seq mod 50, seq mod 3, 0, "
        "100 + seq mod 50 - seq mod 3, 'S', if(seq mod 97 = 0, 'S', 'N'), 'S' from seq_1_to_400000"));
    c.exec(QStringLiteral("analyze table contdocs"));

    documentos::Filtro f;
    f.data1 = QDate(2025, 6, 1);
    f.data2 = QDate(2025, 6, 30);
    f.filial = QStringLiteral("00003 LOJA 3");
    MYSQL* m = bench::conexaoNua(testkit::databaseSettings());
    const QByteArray nuaSql =
        "select *,(totalbruto-encargos) as liquido from contdocs where data between '2025-06-01' and '2025-06-30' "
        "and codigofilial='00003' order by data, documento";
    T_FrmDocs w;
    w.resize(1100, 700);
    w.show();
    int linhas = 0;
    const auto [nossa, nua] = bench::medirEmTurnos(
        15,
        [&](int) {
            w.carregar(documentos::pesquisar(_dm3().ConnecDm3, f), false);
            linhas = w.docs().recordCount();
            w.DBGrid1->viewport()->grab();
        },
        [&](int) { bench::nua(m, nuaSql); });
    mysql_close(m);
    std::printf("busca de um mes (%d documentos): %.1f ms, consulta nua %.1f ms, razao %.2f; carga %s\n", linhas, nossa,
                nua, nua > 0 ? nossa / nua : 0.0, bench::cargaDaMaquina().constData());
    EXPECT_GT(linhas, 3000);
    testkit::clearTables({"contdocs"});
}
