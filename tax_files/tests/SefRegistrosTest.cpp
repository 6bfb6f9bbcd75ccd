// Records 54, 60M/60A, 70, 74, 75, the record-88 series and record 90 of the tax file, line by line in
// both layouts, with the rows of 60m before and after its updates and the products' marks after a run.

#include "tax_files/tests/SefFixture.h"

#include "platform/db/DbError.h"

namespace sef_teste {

using sef::Escopo;
using sef::Layout;

// Drives the SEF writer directly, without the window, and compares the text it returns column by
// column with lines built by hand. Each test inserts its own rows, often on top of the shared
// movement data, sets the options and asks a new writer for one record series or for the whole
// file. Where both layouts matter, the same data goes through each, and the expected lines differ
// by the extra SEF columns and some field widths. Record 75 and the counters depend on earlier
// calls to the same writer, so the order of those calls is part of what is tested.
class SefRegistrosTest : public SefBase {
public:
    // The product table is emptied after the base set-up, so rows left there cannot reach a test.
    // A test that needs product descriptions or marks inserts its own products.
    void SetUp() override
    {
        SefBase::SetUp();
        testkit::clearTables({"produtos"});
    }
    // Lets one expected line serve both layouts: the tail passed here appears for SEF and becomes
    // empty for Sintegra. In record 54 that tail is 28 columns, the difference between 154 and
    // 126.
    static QString sefSo(Layout l, const QString& t) { return l == Layout::Sef ? t : QString(); }
    // An amount of n digits from its text in cents.
    static QString n(const char* centavos, int largura)
    {
        // Padding does not shorten: "500" at width 12 becomes 000000000500, which is 5.00, but a
        // text longer than the width keeps its full length. Such a slip shifts the following
        // columns and shows up in the comparison.
        return QString::fromLatin1(centavos).rightJustified(largura, QLatin1Char('0'));
    }
};

// ---- record 54 ------------------------------------------------------------------------------------

TEST_F(SefRegistrosTest, Registro54DasEntradasComFreteDespesasEItensRecomecando)
{
    movimento();
    // Entry 1234567 with freight 10.00, insurance 0, expenses 2.50 and item B at 10 % of IPI; entry 88
    // without ICMS base (its item's CFOP begins with an apostrophe, its supplier is unknown).
    exec("update moventradas set frete=10, valorseguro=0, despesas=2.50 where numero=1");
    // Item B has a base of 50.01, so 10 % of IPI is 5.001 and the line shows 500 in cents. This is
    // the one amount that changes when the IPI credit is switched off.
    exec("update entradas set ipi=10 where inc=2");
    for (Layout l : {Layout::Sintegra, Layout::Sef}) {
        SCOPED_TRACE(l == Layout::Sef ? "SEF" : "Sintegra");
        for (bool creditaIpi : {true, false}) {
            sef::Opcoes o = opcoes(l);
            o.creditaIpi = creditaIpi;
            sef::Escritor w(c, QStringLiteral("00001"), empresa(), o);
            // The document number has six columns, so entry 1234567 is expected as 234567, its
            // last six digits. Before it come the record type, the supplier's CNPJ, model 55 and
            // the series.
            const QString n1 = QStringLiteral("541144477700016155") + p("1", 3) + "234567";
            const QString s1 = sefSo(l, p("251234567", 14) + "20240310SC0001");
            // With no known supplier the fourteen CNPJ columns are zeros, and the SEF tail gives
            // the registration as ISENTO.
            const QString n2 = QStringLiteral("5400000000000000") + "01" + p("2", 3) + "000088";
            const QString s2 = sefSo(l, p("ISENTO", 14) + "20240320PE0001");
            // After the header come CFOP, tributação, item number, code, quantity in thousandths,
            // the amounts and the rate. Freight and expenses follow the products as items 991 and
            // 999 with no code and CFOP 0000; the zero insurance gives no line. Both carry the
            // tributação of the entry's last product, 040 after C and 010 after A in the second
            // entry. Item numbers start again at 001 with each entry.
            const QStringList esperado = {
                n1 + "1102000001" + p("A", 14) + "00000002000" + n("10000", 12) + z(12) + n("10000", 12) + z(12) +
                    z(12) + "1700" + s1,
                n1 + "1102000002" + p("B", 14) + "00000001000" + n("5001", 12) + z(12) + n("5001", 12) + z(12) +
                    (creditaIpi ? n("500", 12) : z(12)) + "1200" + s1,
                n1 + "1102040003" + p("C", 14) + "00000001000" + n("1000", 12) + z(12) + z(12) + z(12) + z(12) +
                    "0000" + s1,
                n1 + "0000040991" + b(14) + "00000001000" + z(12) + n("1000", 12) + z(36) + "0000" + s1,
                n1 + "0000040999" + b(14) + "00000001000" + z(12) + n("250", 12) + z(36) + "0000" + s1,
                n2 + "2102010001" + p("A", 14) + "00000003000" + n("3000", 12) + z(12) + n("3000", 12) + z(12) +
                    z(12) + "0000" + s2,
                n2 + "0000010999" + b(14) + "00000001000" + z(12) + n("150", 12) + z(36) + "0000" + s2,
            };
            const QStringList linhas = w.registros54Entradas();
            EXPECT_EQ(linhas, esperado);
            for (const QString& linha : linhas)
                EXPECT_EQ(linha.size(), l == Layout::Sef ? 154 : 126);
            // Three products, freight and expenses of the first entry plus one product and
            // expenses of the second make 7. The count stays 7 in all four combinations because
            // each has a writer of its own.
            EXPECT_EQ(w.contadores().r54, 7);
        }
    }
}

// The items' bases must add up to the base stored on the invoice, even when the items themselves
// add up to something else. The three taxed items come to 300.00, and the header base is then set
// a little below or above that.
TEST_F(SefRegistrosTest, Registro54DasSaidasAjustaABaseAoCabecalho)
{
    // The registration made of zeros is expected as ISENTO in the SEF tail. The state PR goes with
    // CFOP 6.102 on the invoice.
    exec("insert into clientes (codigo, codigofilial, nome, cpf, cnpj, inscricao, estado) values "
         "(2, '00001', 'COMÉRCIO AÇAÍ LTDA', '', '55666777000110', '00000000000000', 'PR')");
    exec("insert into contnfsaida (inc, notafiscal, serie, codigofilial, codcliente, cliente, dataemissao, estado, "
         "cfop, tipo, basecalculo, totalicms, totalnf, situacaonf, exportarfiscal) values "
         "(1, 110, '1', '00001', '2', 'COMÉRCIO AÇAÍ LTDA', '2024-03-18', 'PR', '6.102', '1', 297, 50, 300, '00', "
         "'S')");
    // Three taxed items of base 100.00 (the first at 10 % of IPI) and an untaxed one of negative total.
    exec("insert into vendanf (inc, codigofilial, NotaFiscal, serieNF, nrcontrole, codigo, quantidade, embalagem, "
         "total, ratdesc, rateioencargos, icms, aliquotaIPI, tributacao, cancelado) values "
         "(1, '00001', '110', '1', 1, 'X1', 1, 1, 100, 0, 0, 17, 10, '00', 'N'), "
         "(2, '00001', '110', '1', 2, 'X2', 2.5, 1, 100, 0, 0, 17, 0, '00', 'N'), "
         "(3, '00001', '110', '1', 3, 'X3', 1, 1, 100, 0, 0, 17, 0, '00', 'N'), "
         "(4, '00001', '110', '1', 4, 'X4', 1, 1, -5, 0, 0, 0, 0, '40', 'N')");
    // The header base is in reais and the expected item bases are in cents. At 297 the gap of 3.00
    // is shared in proportion: 100.00 × 297 / 300 = 99.00 on each item. At 299.98, 299.99 and
    // 300.03 the few cents fall whole on the first item, giving 99.98, 99.99 and 100.03. These
    // cases do not fix the point at which one rule gives way to the other.
    struct Caso {
        const char* base;
        const char* bases[3];
    } casos[] = {{"297", {"9900", "9900", "9900"}}, {"299.98", {"9998", "10000", "10000"}},
                 {"299.99", {"9999", "10000", "10000"}}, {"300.03", {"10003", "10000", "10000"}}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.base);
        c.exec(QStringLiteral("update contnfsaida set basecalculo=:b"), {{QStringLiteral("b"), QVariant::fromValue(Currency::fromString(QString::fromLatin1(k.base)))}});
        for (Layout l : {Layout::Sintegra, Layout::Sef}) {
            sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(l));
            const QString a = QStringLiteral("545566677700011055") + p("1", 3) + "000110" + "6102";
            const QString s = sefSo(l, p("ISENTO", 14) + "20240318PR0000");
            // The IPI of X1 stays at 10.00, 10 % of its 100.00 total, whatever its adjusted base.
            // X4, untaxed and with a total of -5, keeps its line and item number 004, but all its
            // amounts are zero. The stored tributação '40' is widened to 040.
            const QStringList esperado = {
                a + "000001" + p("X1", 14) + "00000001000" + n("10000", 12) + z(12) + n(k.bases[0], 12) + z(12) +
                    n("1000", 12) + "1700" + s,
                a + "000002" + p("X2", 14) + "00000002500" + n("10000", 12) + z(12) + n(k.bases[1], 12) + z(12) +
                    z(12) + "1700" + s,
                a + "000003" + p("X3", 14) + "00000001000" + n("10000", 12) + z(12) + n(k.bases[2], 12) + z(12) +
                    z(12) + "1700" + s,
                a + "040004" + p("X4", 14) + "00000001000" + z(12) + z(12) + z(12) + z(12) + z(12) + "0000" + s,
            };
            EXPECT_EQ(w.registros54Saidas(), esperado);
        }
    }
    // An invoice without ICMS base: no base and no rate on any line.
    exec("update contnfsaida set basecalculo=0");
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(Layout::Sintegra));
    // In record 54 the base starts after 86 columns: 62 up to the quantity, then two amounts of
    // 12. The rate is the last four columns in the Sintegra layout alone, since SEF appends its
    // tail after it, which is why this check uses Sintegra.
    for (const QString& linha : w.registros54Saidas())
        EXPECT_EQ(linha.mid(86, 12) + linha.right(4), z(16)) << linha.toStdString();
}

// ---- records 60M and 60A --------------------------------------------------------------------------

TEST_F(SefRegistrosTest, Registros60AtualizamSoAsReducoesDaFilialEPeriodo)
{
    // Branch 00001, printer SER1 (number 0001): on the 4th one reduction with DESC 10.00 and CANC 5.00; on
    // the 5th two reductions, CANC 7.00 only on the second (whose stored discounts are 3.00). Branch
    // 00002 has a printer of the same number with a DESC of its own; April stays out.
    exec("insert into `60m` (inc, data, hora, codigofilial, ECFnumeroserie, ECFnumero, contadorinicial, "
         "contadorfinal, numeroreducaoZ, contadorreinicio, vendabruta, totalgeralECF, gtinicialdia, vendaliquida, "
         "ValorICMS, totaldescontos) values "
         "(1, '2024-03-04', '22:00:00', '00001', 'SER1', '0001', '100', '150', '12', '1', 1000, 50000, 49000, "
         "1000, 170, 0), "
         "(2, '2024-03-05', '08:00:00', '00001', 'SER1', '0001', '151', '160', '13', '1', 50, 50050, 50000, 50, "
         "8.5, 0), "
         "(3, '2024-03-05', '20:00:00', '00001', 'SER1', '0001', '161', '170', '14', '1', 200, 50250, 50050, "
         "200, 34, 3), "
         "(4, '2024-03-04', '22:00:00', '00002', 'SER2', '0001', '1', '2', '5', '1', 400, 400, 0, 400, 0, 0), "
         "(5, '2024-04-01', '22:00:00', '00001', 'SER1', '0001', '171', '180', '15', '1', 300, 50550, 50250, "
         "300, 0, 0), "
         "(6, '2024-03-06', '22:00:00', '00001', 'SER1', '0001', '', '', '16', '1', 1, 1, 1, 1, 0, 0)");
    // The totals belong to a reduction by printer, date and hour, which is what separates the two
    // reductions of the 5th. The zero total F should give no 60A line, and the DESC rows of branch
    // 00002 and of April should change nothing.
    exec("insert into `60a` (data, hora, codigofilial, ECFnumeroserie, ecfnumero, aliquotaICMS, "
         "acumuladoTotalizadorParcial) values "
         "('2024-03-04', '22:00:00', '00001', 'SER1', '0001', 'DESC', 10), "
         "('2024-03-04', '22:00:00', '00001', 'SER1', '0001', 'CANC', 5), "
         "('2024-03-04', '22:00:00', '00001', 'SER1', '0001', '1700', 985), "
         "('2024-03-04', '22:00:00', '00001', 'SER1', '0001', 'F', 0), "
         "('2024-03-05', '08:00:00', '00001', 'SER1', '0001', '1700', 50), "
         "('2024-03-05', '20:00:00', '00001', 'SER1', '0001', '1700', 200), "
         "('2024-03-05', '20:00:00', '00001', 'SER1', '0001', 'CANC', 7), "
         "('2024-03-04', '22:00:00', '00002', 'SER2', '0001', 'DESC', 99), "
         "('2024-04-01', '22:00:00', '00001', 'SER1', '0001', 'DESC', 30)");
    const QString linhas60m = QStringLiteral("select concat(inc,' ',vendaliquida,' ',totaldescontos,' ',"
                                             "totalcancelamentos) from `60m` order by inc");
    // Net sales are gross less discounts and cancellations: row 1 gives 1000 - 10 - 5 = 985.00.
    // Row 3 has no DESC total, so its stored discount of 3.00 stays and counts: 200 - 3 - 7 =
    // 190.00. Rows 4, 5 and 6 keep their values.
    const QStringList depois = {"1 985.00 10.00 5.00", "2 50.00 0.00 0.00", "3 190.00 3.00 7.00",
                                "4 400.00 0.00 0.00", "5 300.00 0.00 0.00", "6 1.00 0.00 0.00"};
    // The second layout runs the update again over rows already updated, so the update must be
    // repeatable. If it started from the stored net sales instead of the gross, row 1 would fall
    // from 985.00 to 970.00 on the second pass.
    for (Layout l : {Layout::Sintegra, Layout::Sef}) {
        SCOPED_TRACE(l == Layout::Sef ? "SEF" : "Sintegra");
        sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(l, Escopo::Mapa));
        // This must come before the records are read, because the SEF tail of 60M prints the net
        // sales the update has just stored, 98500 for row 1 instead of the 100000 inserted.
        w.atualizar60M();
        EXPECT_EQ(testkit::linhas(c, linhas60m), depois);
        const QString m = QStringLiteral("60M");
        auto a = [](const char* dia, const char* tot, const char* valor) {
            return QStringLiteral("60A") + dia + p("SER1", 20) + p(tot, 4) + QString::fromLatin1(valor).rightJustified(12, '0') + b(79);
        };
        // Each 60M is followed by the totals of its own reduction, ordered by totalizer name, so
        // 1700 precedes CANC and DESC. The printer number 0001 shrinks to three digits. Row 6,
        // with empty counters and no rows in 60a, gives no line.
        const QStringList esperado = {
            m + "20240304" + p("SER1", 20) + "0012D000100000150000012001" + n("100000", 16) + n("5000000", 16) +
                b(37) + sefSo(l, n("4900000", 13) + n("98500", 13) + n("17000", 13) + "00000"),
            a("20240304", "1700", "98500"), a("20240304", "CANC", "500"), a("20240304", "DESC", "1000"),
            m + "20240305" + p("SER1", 20) + "0012D000151000160000013001" + n("5000", 16) + n("5005000", 16) + b(37) +
                sefSo(l, n("5000000", 13) + n("5000", 13) + n("850", 13) + "00000"),
            a("20240305", "1700", "5000"),
            m + "20240305" + p("SER1", 20) + "0012D000161000170000014001" + n("20000", 16) + n("5025000", 16) +
                b(37) + sefSo(l, n("5005000", 13) + n("19000", 13) + n("3400", 13) + "00000"),
            a("20240305", "1700", "20000"), a("20240305", "CANC", "700"),
        };
        const QStringList linhas = w.registros60();
        EXPECT_EQ(linhas, esperado);
        // The 44 extra columns on a SEF 60M are three amounts of 13 digits and five zeros. The 60A
        // lines have the same 126 columns in both layouts.
        for (const QString& linha : linhas)
            EXPECT_EQ(linha.size(), linha.startsWith(m) && l == Layout::Sef ? 170 : 126);
        // Three 60M and six 60A lines share this one counter.
        EXPECT_EQ(w.contadores().r60, 9);
    }
}

// ---- record 70 ------------------------------------------------------------------------------------

TEST_F(SefRegistrosTest, Registro70UmEDoisGruposESemBase)
{
    // The entries added here are of models other than the bills below, so they serve to show that
    // record 70 leaves them out.
    movimento();
    // 700: one group; 701: two groups whose items exceed the bill by 1.00; 702: no ICMS base; 703: items
    // without rate only.
    exec("insert into moventradas (numero, codigofilial, nf, serie, modeloNF, situacaoNF, codigofornecedor, "
         "fornecedor, UFemitente, dataemissao, dataEntrada, operacao, cfopentrada, baseicms, icms, valornota, "
         "tipofrete, lancada, exportarfiscal) values "
         "(20, '00001', '700', '1', '08', '00', 1, 'DISTRIB SUL', 'SC', '2024-03-09', '2024-03-11', '1.352', "
         "'1.352', 100, 12, 100, '1', 'X', 'S'), "
         "(21, '00001', '701', '1', '08', '02', 1, 'DISTRIB SUL', 'SC', '2024-03-09', '2024-03-12', '1.352', "
         "'1.352', 150, 15.50, 200, '2', 'X', 'S'), "
         "(22, '00001', '702', '1', '07', '00', 1, 'DISTRIB SUL', 'SC', '2024-03-09', '2024-03-13', '1.352', "
         "'1.352', 0, 0, 30, '1', 'X', 'S'), "
         "(23, '00001', '703', '1', '09', '00', 1, 'DISTRIB SUL', 'SC', '2024-03-09', '2024-03-14', '1.352', "
         "'1.352', 0, 0, 40, '1', 'X', 'S')");
    // Bill 701 has items at 12 % and 7 %, which must become two lines. Bill 702 has an item with
    // base and rate although its header has none, so the test shows which of the two prevails.
    // Bill 703 has a single item at rate zero.
    exec("insert into entradas (inc, numero, codigofilial, codigo, quantidade, custo, totalitem, bcicms, "
         "IcmsEntrada, valorICMS, tributacao, cfopentrada) values "
         "(20, 20, '00001', 'FRETE', 1, 100, 100, 100, 12, 12, '000', '1.352'), "
         "(21, 21, '00001', 'FRETE', 1, 100.50, 100.50, 100, 12, 12, '000', '1.352'), "
         "(22, 21, '00001', 'FRETE', 1, 100.50, 100.50, 50, 7, 3.50, '000', '1.352'), "
         "(23, 22, '00001', 'FRETE', 1, 30, 30, 30, 12, 3.60, '000', '1.352'), "
         "(24, 23, '00001', 'FRETE', 1, 40, 40, 0, 0, 0, '040', '1.352')");
    for (Layout l : {Layout::Sintegra, Layout::Sef}) {
        SCOPED_TRACE(l == Layout::Sef ? "SEF" : "Sintegra");
        // SEF narrows the four amounts after the bill's total from 14 to 13 digits, which frees 4
        // columns. With its tail of 32 columns the line has 126 - 4 + 32 = 154.
        const int w14 = l == Layout::Sef ? 13 : 14;
        auto linha = [&](const char* nf, const char* entrada, const char* modelo, const char* t, const char* base,
                         const char* icms, const char* outras, const char* frete, const char* situacao,
                         const char* aliquota) {
            // The supplier's registration 251234567 is split across two literals here: the first
            // ends in 25123456 and the second holds the 7 with the blanks that fill its 14
            // columns.
            return QStringLiteral("701144477700016125123456") + "7     " + entrada + "SC" + modelo + p("1", 3) +
                   QString::fromLatin1(nf).rightJustified(6, '0') + "1352" + n(t, 13) + n(base, w14) +
                   n(icms, w14) + z(w14) + n(outras, w14) + frete + situacao +
                   sefSo(l, QStringLiteral("20240309") + z(12) + "000" + aliquota + "00000");
        };
        sef::Opcoes o = opcoes(l);
        o.r70 = true;
        sef::Escritor w(c, QStringLiteral("00001"), empresa(), o);
        // The items of 701 come to 201.00 against a bill of 200.00, so each group's 100.50 is
        // brought down to 100.00. The 50.00 outside the base, 200.00 - 150.00, appears as 25.00 on
        // each line. Groups run by rising rate, and the situation stored as 02 becomes S. For 702
        // the header prevails: no base, no tax, no rate, and the whole 30.00 in the last amount.
        const QStringList esperado = {
            linha("700", "20240311", "08", "10000", "10000", "1200", "0", "1", "N", "1200"),
            linha("701", "20240312", "08", "10000", "5000", "350", "2500", "2", "S", "0700"),
            linha("701", "20240312", "08", "10000", "10000", "1200", "2500", "2", "S", "1200"),
            linha("702", "20240313", "07", "3000", "0", "0", "3000", "1", "N", "0000"),
        };
        const QStringList linhas = w.registros70();
        EXPECT_EQ(linhas, esperado);
        for (const QString& x : linhas)
            EXPECT_EQ(x.size(), l == Layout::Sef ? 154 : 126);
        EXPECT_EQ(w.contadores().r70, 4);
        // Freight bills have their own counter and must not be added to the one for record 50.
        EXPECT_EQ(w.contadores().r50, 0);

        // With record 54 every group counts, the bill without rate too.
        o.r54 = true;
        // A new writer is used because the first was built with record 54 off. The bill without
        // rate then joins as a fifth line, after the other four, with its whole 40.00 in the last
        // amount.
        sef::Escritor todos(c, QStringLiteral("00001"), empresa(), o);
        const QStringList comItens = todos.registros70();
        ASSERT_EQ(comItens.size(), 5);
        EXPECT_EQ(comItens[4], linha("703", "20240314", "09", "4000", "0", "0", "4000", "1", "N", "0000"));
    }
}

// ---- records 74 and 75 ----------------------------------------------------------------------------

TEST_F(SefRegistrosTest, Registros74E75UmaLinhaPorCodigoSemTocarAsMarcas)
{
    movimento();
    exec("insert into continventario (inc, codigofilial, ano, numero, encerrado) values (1, '00001', 2024, 1, 'S')");
    // The value of A is 2.5 × 3.3333 = 8.33325, written as 833 cents, and SEF adds the unit cost
    // as 333. Q has no quantity and must give no line.
    exec("insert into produtosinventario (codigofilial, anoinventario, inventarionumero, codigo, descricao, "
         "unidade, tributacao, icms, quantidade, customedio) values "
         "('00001', 2024, 1, 'A', 'PRODUTO A', 'UN', '00', 17, 2.5, 3.3333), "
         "('00001', 2024, 1, 'Q', 'SEM SALDO', 'UN', '00', 17, 0, 3)");
    // The product table: A and B, C sold with tributação 060; entry item Z is no longer in it. Marks
    // that other screens keep are there before the run.
    exec("insert into produtos (codigo, codigofilial, descricao, unidade, tributacao, icms, marcado) values "
         "('A', '00001', 'PRODUTO A', 'UN', '00', 17, 'X'), ('B', '00001', 'PRODUTO B', 'KG', '00', 12, ' '), "
         "('C', '00001', 'PRODUTO C', 'CX', '060', 0, 'X'), ('D', '00001', 'PRODUTO D', 'UN', '00', 0, 'X')");
    // Item 3 of the entries was product C. Renaming it leaves a received code with no product row,
    // while C itself can still reach record 75 through a sale.
    exec("update entradas set codigo='Z' where inc=3");
    exec("update vendanf set serieNF='1' where inc=3");
    const QString marcas = QStringLiteral("select concat(codigo, marcado) from produtos order by codigo");
    // The marks are read before any run and compared after each layout. A and C are moved and
    // marked, B is moved and unmarked, D is marked but not moved, so a run that sets or clears
    // marks on the way would be noticed.
    const QStringList antes = testkit::linhas(c, marcas);
    for (Layout l : {Layout::Sintegra, Layout::Sef}) {
        SCOPED_TRACE(l == Layout::Sef ? "SEF" : "Sintegra");
        sef::Opcoes o = opcoes(l);
        o.r54 = o.r74 = true;
        o.inventarioAno = 2024;
        o.inventarioNumero = 1;
        sef::Escritor w(c, QStringLiteral("00001"), empresa(), o);
        // Records 74, 54 for entries and 54 for outputs have to be asked for before record 75, on
        // the same writer: record 75 describes the codes those calls met, in the order they were
        // first met.
        const QStringList l74 = w.registros74();
        ASSERT_EQ(l74.size(), 1);
        EXPECT_EQ(l74[0], QStringLiteral("7420240331") + p("A", 14) + "0000000002500" + "0000000000833" + "1" + z(14) +
                              b(61) + sefSo(l, QStringLiteral("1") + "00000000000333" + "00000"));
        w.registros54Entradas();
        w.registros54Saidas();
        // SEF adds three columns of tributação and narrows the IPI rate from five to four digits.
        // With the differences at the end of the line, SEF has 146 columns and Sintegra 126.
        auto r75 = [&](const char* codigo, const char* descricao, const char* unidade, const char* cst,
                       const char* icms) {
            return QStringLiteral("752024030120240331") + p(codigo, 14) + b(8) + p(descricao, 53) + p(unidade, 6) +
                   sefSo(l, cst) + (l == Layout::Sef ? "0000" : "00000") + icms +
                   (l == Layout::Sef ? QStringLiteral("0000") + z(12) + b(14) + "000000" : QStringLiteral("00000") + z(13));
        };
        // A from the inventory once (received and sold too), then B (received), Z (gone: INDX), C (sold).
        const QStringList esperado = {r75("A", "PRODUTO A", "UN", "000", "1700"), r75("B", "PRODUTO B", "KG", "000", "1200"),
                                      r75("Z", "INDX", "", "000", "0000"), r75("C", "PRODUTO C", "CX", "060", "0000")};
        const QStringList linhas = w.registros75();
        EXPECT_EQ(linhas, esperado);
        for (const QString& x : linhas)
            EXPECT_EQ(x.size(), l == Layout::Sef ? 146 : 126);
        EXPECT_EQ(w.contadores().r74, 1);
        EXPECT_EQ(w.contadores().r75, 4);
        EXPECT_EQ(testkit::linhas(c, marcas), antes);
    }
}

// ---- the record-88 series and record 90 -------------------------------------------------------------

TEST_F(SefRegistrosTest, Serie88DeUmMesSemMovimentoNumeradaSemSalto)
{
    // The movement data is not inserted, so the series has to produce its fixed lines from empty
    // tables. The scope includes the printer map, and record 88 is asked for explicitly.
    sef::Opcoes o = opcoes(Layout::Sef, Escopo::MovimentoEMapa);
    o.r54 = o.r88 = true;
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), o);
    const QStringList l = w.gerar();
    QStringList s88;
    for (const QString& x : l)
        if (x.startsWith(QStringLiteral("88")))
            s88 << x;
    ASSERT_EQ(s88.size(), 18);
    // The nine digits after the type number the lines from 1. A line dropped or added without
    // renumbering breaks this check.
    for (int i = 0; i < s88.size(); ++i)
        EXPECT_EQ(s88[i].mid(2, 9), QString::number(i + 1).rightJustified(9, '0'));
    auto resto = [&](int i) { return s88[i].mid(11); };
    EXPECT_EQ(resto(0), QStringLiteral("1000202403NSN"));
    // The day before the period: 29 February of a leap year.
    EXPECT_EQ(resto(4), QStringLiteral("150020240229") + z(6) + z(13));
    // A group without movement still has its total line. After the six-digit code come 147
    // columns: four for the CFOP and eleven amounts of 13 digits, 4 + 143.
    const QStringList codigos = {"800001", "800101", "800102", "800201"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(resto(5 + i), codigos[i] + z(147));
    EXPECT_EQ(resto(9), QStringLiteral("8010") + z(143));
    EXPECT_EQ(resto(10), QStringLiteral("820001") + z(147));
    EXPECT_EQ(resto(11), QStringLiteral("820101") + z(147));
    EXPECT_EQ(resto(12), QStringLiteral("820201") + z(147));
    EXPECT_EQ(resto(13), QStringLiteral("8210") + z(143));
    EXPECT_EQ(resto(14), QStringLiteral("8500") + z(52));
    EXPECT_EQ(resto(15), QStringLiteral("8510") + z(78));
    EXPECT_EQ(resto(16), QStringLiteral("8520") + z(52));
    EXPECT_EQ(resto(17), QStringLiteral("8530") + z(78));
    // These widths include the type and the line number, 11 columns before the part checked above:
    // 11 + 6 + 147 = 164 for a summary by CFOP, and 11 + 4 + 52 = 67 for 8500, which has four
    // amounts.
    const int larguras[] = {24, 166, 128, 178, 42, 164, 164, 164, 164, 158, 164, 164, 164, 158, 67, 93, 67, 93};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(s88[i].size(), larguras[i]) << i;
    // The type and the two 14-column identifications take the first 30 columns of record 90; eight
    // pairs of a type and an eight-digit count follow. The total of 21 is the 18 lines of the
    // series plus records 10, 11 and 90 itself.
    EXPECT_EQ(l.last().mid(30, 80), QStringLiteral("50000000005400000000600000000070000000007400000000750000000088000000"
                                                   "189900000021"));
    EXPECT_EQ(w.contadores().r88, 18);
}

TEST_F(SefRegistrosTest, Serie88ResumosDeEntradasSaidasEApuracao)
{
    movimento();
    // The two days add up to 1000.00 gross, 800.00 debited and 136.00 of ICMS. These are the sums
    // expected on CFOP 5102 below.
    exec("insert into `60m` (data, codigofilial, ECFnumeroserie, ECFnumero, contadorinicial, vendabruta, "
         "TotalICMSdebitado, ValorICMS) values ('2024-03-04', '00001', 'S1', '001', '1', 600, 500, 85), "
         "('2024-03-05', '00001', 'S1', '001', '2', 400, 300, 51)");
    exec("insert into `60a` (data, codigofilial, ECFnumeroserie, ecfnumero, aliquotaICMS, "
         "acumuladoTotalizadorParcial) values ('2024-03-04', '00001', 'S1', '001', 'I', 30), "
         "('2024-03-05', '00001', 'S1', '001', 'I', 20), ('2024-03-05', '00001', 'S1', '001', 'F', 150)");
    sef::Opcoes o = opcoes(Layout::Sef, Escopo::MovimentoEMapa);
    o.r54 = o.r88 = true;
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), o);
    QStringList s88;
    // The type and the line number are cut off, so the expected lines do not depend on how many
    // lines come before them.
    for (const QString& x : w.gerar())
        if (x.startsWith(QStringLiteral("88")))
            s88 << x.mid(11);
    // Fills the row with zero amounts up to the given number of fields, so that only the leading
    // amounts have to be written. Four amounts given and a total of 11 leave seven zero fields of
    // 13 columns.
    auto v13 = [](std::initializer_list<const char*> l, int total) {
        QString t;
        for (const char* x : l)
            t += v(x);
        return t + z(13 * (total - int(l.size())));
    };
    // A summary has one line for each CFOP and then a total line, marked 01 with CFOP 0000. The
    // entries check across: 160.02 of 1102 plus 30.00 of 2102 give the 190.02 of 8010. The 26.40
    // in 8510 is the 23.00 and 3.40 of that same line, and 8520 holds what remains of the outputs'
    // ICMS, 181.00 - 26.40 = 154.60.
    const QStringList esperado = {
        // Added value: outputs 1370.00 less entries 190.02.
        QStringLiteral("150020240229") + z(6) + v("117998"),
        QStringLiteral("8000001102") + v13({"16002", "15001", "2300", "0"}, 11),
        QStringLiteral("8000010000") + v13({"16002", "15001", "2300", "0"}, 11),
        QStringLiteral("8001002102") + v13({"3000", "0", "0", "340"}, 11),
        QStringLiteral("8001010000") + v13({"3000", "0", "0", "340"}, 11),
        QStringLiteral("800102") + z(147),
        QStringLiteral("800201") + z(147),
        QStringLiteral("8010") + v13({"19002", "15001", "2300", "340"}, 11),
        // Each CFOP with its own invoices; the fiscal-printer sales on the default CFOP 5102.
        QStringLiteral("8200005102") + v13({"102000", "80000", "13600", "15000", "0", "5000"}, 11),
        QStringLiteral("8200006102") + v13({"35000", "30000", "4500", "0", "0", "0"}, 11),
        QStringLiteral("8200010000") + v13({"137000", "110000", "18100", "15000", "0", "5000"}, 11),
        QStringLiteral("8201006102") + v13({"35000", "30000", "4500", "0", "0", "0"}, 11),
        QStringLiteral("8201010000") + v13({"35000", "30000", "4500", "0", "0", "0"}, 11),
        QStringLiteral("820201") + z(147),
        QStringLiteral("8210") + v13({"137000", "110000", "18100", "0", "0", "5000"}, 11),
        QStringLiteral("8500") + v("137000") + v("0") + v("0") + v("137000"),
        QStringLiteral("8510") + v("2640") + v("0") + v("0") + v("2640") + v("0") + v("2640"),
        QStringLiteral("8520") + v("15460") + v("0") + v("0") + v("15460"),
        QStringLiteral("8530") + v13({"0", "0", "0", "0", "0", "15460"}, 6),
    };
    // The eight lines before the 1500 one are not compared here. Everything after them is, to the
    // end of the series, so an extra line at the end fails as well.
    ASSERT_GE(s88.size(), 8 + esperado.size());
    EXPECT_EQ(s88.mid(8), esperado);
}

TEST_F(SefRegistrosTest, Registro90ContaO70NoSeuProprioPar)
{
    movimento();
    exec("insert into moventradas (numero, codigofilial, nf, serie, modeloNF, codigofornecedor, dataEntrada, "
         "cfopentrada, baseicms, icms, valornota, lancada, exportarfiscal) values "
         "(20, '00001', '700', '1', '08', 1, '2024-03-11', '1.352', 100, 12, 100, 'X', 'S')");
    exec("insert into entradas (inc, numero, codigofilial, codigo, quantidade, custo, bcicms, IcmsEntrada, "
         "valorICMS, tributacao, cfopentrada) values (20, 20, '00001', 'FRETE', 1, 100, 100, 12, 12, '000', '1.352')");
    sef::Opcoes o = opcoes(Layout::Sintegra);
    o.r70 = true;
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), o);
    const QStringList l = w.gerar();
    // The freight bill is counted under 70 and leaves the 50 pair at 7. The total of 11 is 7 + 1
    // plus records 10, 11 and 90, and it must agree with the number of lines in the file.
    EXPECT_EQ(l.last(), QStringLiteral("9011222333000181") + p("123456789", 14) + "5000000007" + "5400000000" +
                            "6000000000" + "7000000001" + "7400000000" + "7500000000" + "8800000000" + "9900000011" +
                            b(15) + "1");
    EXPECT_EQ(l.size(), 11);
    for (const QString& x : l)
        EXPECT_EQ(x.size(), 126) << x.toStdString();
}

TEST_F(SefRegistrosTest, ParticipantesPeloCodigoDoClienteDaNota)
{
    movimento();
    // Two customers of one name, each with an invoice of its own; an invoice without code finds its
    // customer by name.
    exec("insert into clientes (codigo, codigofilial, nome, cpf, cnpj, inscricao, estado) values "
         "(7, '00001', 'JOSÉ DA SILVA', '11122233344', '', '', '')");
    exec("insert into contnfsaida (inc, notafiscal, serie, codigofilial, codcliente, cliente, cnpjcpf, dataemissao, "
         "estado, cfop, tipo, basecalculo, totalicms, totalnf, situacaonf, exportarfiscal) values "
         "(6, 104, '1', '00001', '7', 'JOSÉ DA SILVA', '', '2024-03-20', 'SC', '5.102', '1', 0, 0, 10, '00', 'S'), "
         "(7, 105, '1', '00001', '', 'JOSÉ DA SILVA', '', '2024-03-21', 'SC', '5.102', '1', 0, 0, 10, '00', 'S')");
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(Layout::Sef));
    QStringList clientes;
    // The final 1 picks out the customers among the participants. The document starts after 15
    // columns, that is type, line number and a four-digit code, and the name takes 35 columns from
    // 45 on. Both are needed because two customers share a name.
    for (const QString& x : w.registros88Participantes())
        if (x.endsWith(QLatin1Char('1')))
            clientes << x.mid(15, 14) + x.mid(45, 35).trimmed();
    // 101 (without code) by its name: COMÉRCIO AÇAÍ LTDA; 102 customer 1; 104 customer 7 of the same
    // name; 105 (without code) by name finds customer 1 again, who has his line already.
    EXPECT_EQ(clientes, (QStringList{"55666777000110COMÉRCIO AÇAÍ LTDA", "00098765432100JOSÉ DA SILVA",
                                     "00011122233344JOSÉ DA SILVA"}));
}

TEST_F(SefRegistrosTest, ArquivosSintegraDoMovimentoEDoInventarioTem126Caracteres)
{
    movimento();
    exec("update moventradas set frete=10, despesas=2.50 where numero=1");
    exec("insert into moventradas (numero, codigofilial, nf, serie, modeloNF, codigofornecedor, dataEntrada, "
         "cfopentrada, baseicms, icms, valornota, lancada, exportarfiscal) values "
         "(20, '00001', '700', '1', '08', 1, '2024-03-11', '1.352', 100, 12, 100, 'X', 'S')");
    exec("insert into entradas (inc, numero, codigofilial, codigo, quantidade, custo, bcicms, IcmsEntrada, "
         "valorICMS, tributacao, cfopentrada) values (20, 20, '00001', 'FRETE', 1, 100, 100, 12, 12, '000', '1.352')");
    exec("insert into `60m` (data, hora, codigofilial, ECFnumeroserie, ECFnumero, contadorinicial, vendabruta) "
         "values ('2024-03-04', '22:00:00', '00001', 'SER1', '0001', '1', 100)");
    exec("insert into `60a` (data, hora, codigofilial, ECFnumeroserie, ecfnumero, aliquotaICMS, "
         "acumuladoTotalizadorParcial) values ('2024-03-04', '22:00:00', '00001', 'SER1', '0001', '1700', 100)");
    exec("insert into continventario (inc, codigofilial, ano, numero, encerrado) values (1, '00001', 2024, 1, 'S')");
    exec("insert into produtosinventario (codigofilial, anoinventario, inventarionumero, codigo, descricao, "
         "quantidade, customedio) values ('00001', 2024, 1, 'A', 'PRODUTO A', 2, 3)");
    // The same data goes through two scopes. Inventory number and year are set for both, yet
    // records 74 appear in the inventory scope alone.
    for (Escopo e : {Escopo::MovimentoEMapa, Escopo::Inventario}) {
        sef::Opcoes o = opcoes(Layout::Sintegra, e);
        // The comparison is evaluated first and its result goes to all three options. Record 88 is
        // switched on here on purpose: the types expected below show that the Sintegra file leaves
        // that series out all the same.
        o.r54 = o.r70 = o.r88 = e == Escopo::MovimentoEMapa;
        o.inventarioAno = 2024;
        o.inventarioNumero = 1;
        sef::Escritor w(c, QStringLiteral("00001"), empresa(), o);
        const QStringList l = w.gerar();
        // Two characters are enough for the type, so 60M and 60A both count as 60.
        QSet<QString> tipos;
        for (const QString& x : l) {
            EXPECT_EQ(x.size(), 126) << x.toStdString();
            tipos.insert(x.left(2));
        }
        if (e == Escopo::MovimentoEMapa)
            EXPECT_EQ(tipos, (QSet<QString>{"10", "11", "50", "54", "60", "70", "75", "90"}));
        else
            EXPECT_EQ(tipos, (QSet<QString>{"10", "11", "74", "75", "90"}));
        // The counters must cover each line written, including the opening records and the closing
        // one.
        EXPECT_EQ(w.contadores().total(), int(l.size()));
    }
}

TEST_F(SefRegistrosTest, Atualizacao60MQueFalhaNaoDeixaNada)
{
    // The net sales start equal to the gross and the discounts at their default, so a discount
    // update left in place would show as 990.00 and 10.00.
    exec("insert into `60m` (inc, data, hora, codigofilial, ECFnumeroserie, ECFnumero, contadorinicial, vendabruta, "
         "vendaliquida) values (1, '2024-03-04', '22:00:00', '00001', 'SER1', '0001', '1', 1000, 1000)");
    exec("insert into `60a` (data, hora, codigofilial, ECFnumeroserie, ecfnumero, aliquotaICMS, "
         "acumuladoTotalizadorParcial) values ('2024-03-04', '22:00:00', '00001', 'SER1', '0001', 'DESC', 10), "
         "('2024-03-04', '22:00:00', '00001', 'SER1', '0001', 'CANC', 5)");
    // The cancellations' update fails after the discounts' one.
    exec("create trigger sef_60m_falha before update on `60m` for each row begin "
         "if new.totalcancelamentos > 0 then signal sqlstate '45000' set message_text = 'falha simulada'; end if; end");
    sef::Escritor w(c, QStringLiteral("00001"), empresa(), opcoes(Layout::Sef, Escopo::Mapa));
    // This is an expectation and not an assertion that ends the test, so the trigger below is
    // dropped even when the exception does not come.
    EXPECT_THROW(w.atualizar60M(), DbError);
    exec("drop trigger sef_60m_falha");
    // The discount update had already run when the cancellation one failed. Finding the inserted
    // values shows that both are undone together.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select concat(vendaliquida,' ',totaldescontos) from `60m`")),
              QStringList{"1000.00 0.00"});
}

} // namespace sef_teste
