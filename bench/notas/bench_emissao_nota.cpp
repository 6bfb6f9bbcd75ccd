// Goal: issuing a 50-item NF-e (numbering, issued-invoice records, queue rows, links and the deletion of
// the work rows, one transaction) under 150 ms, with its ratio to the bare inserts of the same rows
// (one INSERT per row through the C API, in one transaction). Medians of 15 runs in turns, with the
// machine's load.

#include "bench/BenchApoio.h"
#include "invoices/EmissaoNota.h"
#include "platform/testkit/TestDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The list serves three purposes: these tables are emptied between runs, read back after the first
// issue, and refilled by the bare inserts in this order. A table that issuing writes but that is
// absent here would keep its rows from run to run and be left out of the comparison.
const char* const kTabelas[] = {"contnfsaida",
                                "vendanf",
                                "cbd001",
                                "cbd001det",
                                "cbd001detcofins",
                                "cbd001detipi",
                                "cbd001deticmsnormalst",
                                "cbd001detpis",
                                "cbd001duplicatas",
                                "cbd001lacres",
                                "cbd001procref",
                                "cbd001vol",
                                "nfe012"};

// Restores the work rows of station BENCH. Issuing deletes them, so this has to run before every
// issue; the deletes at the start clear what a run left behind and keep rows from doubling.
void prepararItens(Connection& c)
{
    c.exec(QStringLiteral("delete from vendas where id='BENCH'"));
    // Fifty items of 2 x 10 = 20 add up to the invoice total of 1000. Every third item, 16 in all,
    // carries icmsst and mvast values and tributacao '10'; the others have zeros and '00'.
    c.exec(QStringLiteral("insert into vendas (id, codigo, produto, quantidade, preco, total, icms, icmsst, mvast, "
                          "tributacao, cfop, pis, cofins, cstpis, cstcofins, codigobarras, unidade, cancelado, cstipi, "
                          "codigofilial, nrcontrole) select 'BENCH', seq, concat('PRODUTO ', seq), 2, 10, 20, 18, "
                          "if(seq mod 3 = 0, 18, 0), if(seq mod 3 = 0, 40, 0), if(seq mod 3 = 0, '10', '00'), "
                          "'5.102', 1.65, 7.6, '01', '01', concat('78910000', lpad(seq, 5, '0')), 'UN', 'N', '50', "
                          "'00001', seq from seq_1_to_50"));
    c.exec(QStringLiteral("delete from caixas where enderecoip='BENCH'"));
    // Two instalments of 500 cover the same 1000.
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, vencimento, historico) values "
                          "('BENCH', 'CR', 500, '2027-01-10', 'Nota Fiscal'), ('BENCH', 'CR', 500, '2027-02-10', "
                          "'Nota Fiscal')"));
}

void limparEmitidas(Connection& c)
{
    for (const char* t : kTabelas)
        c.exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
}

} // namespace

TEST(BenchNotas, EmissaoDeCinquentaItens)
{
    Connection& c = testkit::db();
    testkit::clearTables({"vendas", "caixas", "configfinanc", "filiais", "serienf", "produtos"});
    limparEmitidas(c);
    c.exec(QStringLiteral("insert into configfinanc (codigofilial, EmitirNF_e, previsualizarnfe, modeloDocFiscal) "
                          "values ('00001', 'S', 'N', '55')"));
    c.exec(QStringLiteral("insert into filiais (codigofilial, empresa, cidade, estado) values ('00001', 'LOJA', "
                          "'RECIFE', 'PE')"));
    c.exec(QStringLiteral("insert into serienf (serie, descricao, sequencial, codigofilial) values ('001', 'UM', 0, "
                          "'00001')"));
    // The codes 1 to 50 are those of the work rows, so each item has its product.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, ncm, ncmespecie, tributacaoPIS, "
                          "tributacaoCOFINS) select seq, '00001', concat('PRODUTO ', seq), '73181500', '00', '01', "
                          "'01' from seq_1_to_50"));
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("ANA");
    // Must equal the id and enderecoip that prepararItens writes, since those mark the rows as
    // this station's.
    s.estacao = QStringLiteral("BENCH");
    s.data = QDate(2026, 12, 14);
    s.tabelaProdutos = QStringLiteral("produtos");
    Parametros p;
    // Reads the row inserted above, so it has to come after that insert.
    p.cf = LinhaParametros(c.select(QStringLiteral("select * from configfinanc")));
    notas::DadosNota d;
    d.serie = QStringLiteral("001");
    d.modeloNF = QStringLiteral("55");
    d.crt = QStringLiteral("3");
    d.cfop = QStringLiteral("5.102");
    d.natureza = QStringLiteral("VENDA");
    d.geraIcms = true;
    d.nome = QStringLiteral("CLIENTE");
    d.municipio = QStringLiteral("RECIFE");
    d.estado = QStringLiteral("PE");
    d.bruto = d.liquido = Currency::fromUnits(1000);
    d.emissao = d.saida = s.data;

    // The rows of one issue, as bare INSERT statements.
    prepararItens(c);
    // This first issue is not timed. It produces the rows from which the bare statements are
    // built, so both sides write the same data.
    ASSERT_TRUE(notas::emitirNota(c, s, p, d).emitida);
    QList<QByteArray> insercoes;
    int linhas = 0;
    for (const char* t : kTabelas) {
        const DataSet ds = c.select(QStringLiteral("select * from %1").arg(QLatin1String(t)));
        for (int l = 0; l < ds.recordCount(); ++l) {
            QByteArray valores;
            // The statement names no columns, so the values must follow the table's own order,
            // which select * gives. inc goes in as null to let the server number the row; the
            // other values are written out as literals.
            for (int f = 0; f < ds.fieldCount(); ++f)
                valores +=
                    (f ? "," : "") + (ds.fieldInfo(f).name == QLatin1String("inc") ? QByteArray("null")
                                                                                   : sqltext::literal(ds.value(l, f)));
            insercoes << "insert into " + QByteArray(t) + " values (" + valores + ")";
            ++linhas;
        }
    }
    MYSQL* m = bench::conexaoNua(testkit::databaseSettings());
    const auto [nossa, nua] = bench::medirEmTurnos(
        15,
        [&] {
            // Clearing comes first because the previous turn, by either side, left the same
            // invoice rows in these tables. The work rows are then put back for the next issue.
            limparEmitidas(c);
            prepararItens(c);
        },
        [&] { ASSERT_TRUE(notas::emitirNota(c, s, p, d).emitida); },
        [&] {
            // One transaction around all the inserts, as in the issue itself; committing row by
            // row would make the bare side slower and the ratio too favourable.
            bench::nua(m, "start transaction");
            for (const QByteArray& i : insercoes)
                bench::nua(m, i);
            bench::nua(m, "commit");
        });
    mysql_close(m);
    std::printf("emissao de NF-e de 50 itens (%d linhas): %.1f ms, insercoes nuas %.1f ms, razao %.2f; carga %s\n",
                linhas, nossa, nua, nua > 0 ? nossa / nua : 0.0, bench::cargaDaMaquina().constData());
    // Only the issue has a limit; the bare time and the ratio are printed for comparison.
    EXPECT_LT(nossa, 150.0);
    limparEmitidas(c);
    testkit::clearTables({"vendas", "caixas", "configfinanc", "filiais", "serienf", "produtos"});
}
