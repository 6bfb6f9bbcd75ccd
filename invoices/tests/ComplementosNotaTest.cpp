// The statements of the invoice's tax, batch, payment, transport and observation areas on the work rows,
// the tax-rule presets, the referenced taxes of a complementary invoice and the search of authorised
// NF-e, as the database rows show them.

#include "invoices/CodOpFiscal.h"
#include "invoices/ComplementosNota.h"
#include "invoices/PagamentosNota.h"
#include "invoices/TributosNota.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace complementos_nota_test {

using namespace notas;

// Amounts are given as decimal text, so an expected value such as 9.72 never passes through a
// binary floating-point number.
Currency m(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

// Every test starts from four work rows: three of workstation EST1, worth 100, 50 and 30, and one
// of EST2. The EST2 row is there to show that a statement stays within the workstation it was
// given.
class ComplementosNotaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"vendas", "caixas", "cof", "classefiscal", "transportadoras", "veiculos", "nfe012", "cbd001"});
        // Two rows of one control number and code (a copied document repeats them), a third item, and
        // another workstation's row of the same control number.
        c.exec("insert into vendas (id, nrcontrole, codigo, produto, total, documento, codigofiscal, cfop, pis, "
               "cstpis, cofins, cstcofins) values "
               "('EST1', 1, 'A', 'ARROZ', 100, 0, '010', '5.102', 1.65, '01', 7.6, '01'), "
               "('EST1', 1, 'A', 'ARROZ', 50, 0, '020', '5.102', 1.65, '01', 7.6, '01'), "
               "('EST1', 2, 'B', 'FEIJAO', 30, 0, '020', '5.405', 1.65, '01', 7.6, '01'), "
               "('EST2', 1, 'A', 'ARROZ', 10, 0, '010', '5.102', 1.65, '01', 7.6, '01')");
    }
    // The row number inc identifies one line. Control number and code cannot, because the first
    // two EST1 rows share both; this returns the row worth 100.
    qint64 primeiro() { return c.scalar("select min(inc) from vendas where id='EST1'").toLongLong(); }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }

    Connection& c = testkit::db();
};

TEST_F(ComplementosNotaTest, UmItemMudaSoAQuelaLinha)
{
    const qint64 inc = primeiro();
    // The list texts are cut before storing: the CFOP to "6.102" and the situation to three
    // characters, "00 " with its space, which is why the query below puts brackets around it.
    EXPECT_TRUE(alterarIcmsItem(c, "EST1", inc,
                                {"00 - Tributada Integralmente", "6.102 - VENDA", m("12"), m("18"), m("40.5"),
                                 m("10"), m("5")}));
    EXPECT_TRUE(alterarIpiItem(c, "EST1", inc, {"50 - Saida Tributada", m("10"), m("2.5"), m("1.2")}));
    // One function serves both contributions; the enum value selects the pair of columns. From
    // "06|Operação" the part before the bar is stored.
    EXPECT_TRUE(alterarContribuicaoItem(c, Contribuicao::PIS, "EST1", inc, m("0.65"), "06|Operação"));
    EXPECT_TRUE(alterarContribuicaoItem(c, Contribuicao::COFINS, "EST1", inc, m("3"), "07|Operação"));
    EXPECT_TRUE(alterarLoteItem(c, "EST1", inc, {"L-77", QDate(2026, 1, 2), QDate(2027, 3, 4)}));
    // concat_ws skips nulls, which would shift the values after them, so the two dates are
    // replaced by "-" when null. Empty strings are not skipped and show up as double spaces in the
    // expected rows.
    EXPECT_EQ(linhas("select concat_ws(' ', id, codigo, total, icms, icmsst, mvast, percentualRedBaseCalcICMS, "
                     "percentualRedBaseCalcICMSST, cfop, concat('[', tributacao, ']'), aliquotaIPI, qUnidIPI, "
                     "vUnidIPI, cstipi, pis, cstpis, cofins, cstcofins, lote, ifnull(datafabricacao, '-'), "
                     "ifnull(vencimento, '-')) from vendas order by inc"),
              QStringList({"EST1 A 100.00 12 18.00 40.500 10.00 5.00 6.102 [00 ] 10.00 2.50 1.20 50 0.650 06 3.000 07 "
                           "L-77 2026-01-02 2027-03-04",
                           "EST1 A 50.00 0 0.00 0.000 0.00 0.00 5.102 [] 0.00 0.00 0.00  1.650 01 7.600 01  - -",
                           "EST1 B 30.00 0 0.00 0.000 0.00 0.00 5.405 [] 0.00 0.00 0.00  1.650 01 7.600 01  - -",
                           "EST2 A 10.00 0 0.00 0.000 0.00 0.00 5.102 [] 0.00 0.00 0.00  1.650 01 7.600 01  - -"}));
    // Another workstation's row is never taken by its key; a row deleted meanwhile changes nothing.
    const qint64 outra = c.scalar("select inc from vendas where id='EST2'").toLongLong();
    // The row number exists but belongs to EST2. The statement matches on number and workstation
    // together, so it changes no row and returns false.
    EXPECT_FALSE(alterarContribuicaoItem(c, Contribuicao::PIS, "EST1", outra, m("9"), "09"));
    EXPECT_EQ(linhas("select pis from vendas where id='EST2'"), QStringList({"1.650"}));
}

TEST_F(ComplementosNotaTest, TodosOsItensSoOQueEstaMarcado)
{
    // An empty optional stands for an unticked box: that column must keep its value. The last
    // member is the expected PIS rate and code joined by a space.
    struct Caso {
        const char* nome;
        std::optional<Currency> aliquota;
        std::optional<QString> cst;
        const char* esperado;
    };
    const Caso casos[] = {{"só a alíquota", m("0.65"), std::nullopt, "0.650 01"},
                          {"só o CST", std::nullopt, QString("49|Outras"), "1.650 49"},
                          {"os dois", m("2"), QString("04|Mono"), "2.000 04"},
                          {"nenhum", std::nullopt, std::nullopt, "1.650 01"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Both contributions are put back on all rows before each case, otherwise an untouched
        // column would show the value left by the previous case.
        c.exec("update vendas set pis=1.65, cstpis='01', cofins=7.6, cstcofins='01'");
        alterarContribuicaoTodos(c, Contribuicao::PIS, "EST1", k.aliquota, k.cst);
        alterarContribuicaoTodos(c, Contribuicao::COFINS, "EST1", k.aliquota, k.cst);
        const QString e = QString::fromLatin1(k.esperado);
        EXPECT_EQ(linhas("select concat(pis, ' ', cstpis) from vendas where id='EST1'"), QStringList({e, e, e}));
        // COFINS gets the same rate and code as PIS, so with a rate the expected text is the same.
        // Without one it keeps its own 7.600, followed by the new code or the old 01.
        EXPECT_EQ(linhas("select concat(cofins, ' ', cstcofins) from vendas where id='EST1'").value(0),
                  k.aliquota ? e : QString(k.cst ? "7.600 " + k.cst->left(2) : "7.600 01"));
        EXPECT_EQ(linhas("select concat(pis, ' ', cstpis) from vendas where id='EST2'"), QStringList({"1.650 01"}));
    }
    alterarLotesTodos(c, "EST1", {"L9", QDate(2026, 5, 1), QDate(2028, 5, 1)});
    EXPECT_EQ(linhas("select distinct concat(lote, vencimento) from vendas where id='EST1'"),
              QStringList({"L92028-05-01"}));
}

TEST_F(ComplementosNotaTest, ListasDeSituacao)
{
    EXPECT_EQ(situacoesIcms().size(), 47);
    EXPECT_EQ(situacoesIcms().first().left(3), "00 ");
    EXPECT_EQ(situacoesIcms().last(), "NN - Sem classificação Fiscal.");
    // The flag picks one of two separate code lists: true gives 01 to 49, false gives 50 to 99.
    // Comparing the joined codes also fixes their order.
    QStringList saida, entrada;
    for (const QString& s : situacoesPisCofins(true))
        saida << s.left(2);
    for (const QString& s : situacoesPisCofins(false))
        entrada << s.left(2);
    EXPECT_EQ(saida.join(' '), "01 02 03 04 05 06 07 08 09 49");
    EXPECT_EQ(entrada.join(' '), "50 51 52 53 54 55 56 60 61 62 63 64 65 66 67 70 71 72 73 74 75 98 99");
}

TEST_F(ComplementosNotaTest, PresetGravadoEAplicadoATodosOsItens)
{
    // The preset is filled by position, so the order of these values must follow the order of the
    // struct's members. The five amounts after the ICMS situation are the ICMS rate, the ST rate,
    // the margin, the base reduction and the ST base reduction.
    PresetCof p{"venda interna", "Saída", "Venda", "001", "5.102 - VENDA", "20 - Com redução", m("12"), m("18"),
                m("40"), m("33.33"), m("10"), "06|Aliq zero", m("0"), "07|Isenta", m("0"), "99 - Outras Saídas",
                m("5")};
    const qint64 id = incluirPreset(c, p);
    // Storing normalises the texts: the description goes to upper case, "Saída" to S, the CFOP and
    // the tax situations to their codes. The ICMS situation again keeps three characters, "20 ".
    EXPECT_EQ(linhas("select concat_ws('|', descricao, tipo, operacao, serie, cfop, concat('[', csticms, ']'), picms, "
                     "picmsst, mvaicmsst, predbcicms, predbcicmsst, cstpis, ppis, cstcofins, pcofins, cstipi, pipi) "
                     "from cof"),
              QStringList({"VENDA INTERNA|S|Venda|001|5.102|[20 ]|12.000|18.000|40.000|33.330|10.000|06|0.000|07|0.000|"
                           "99|5.000"}));
    p.tipo.clear(); // a preset saved after the panel was reset keeps an empty type
    EXPECT_TRUE(alterarPreset(c, id, p));
    EXPECT_EQ(linhas("select tipo from cof"), QStringList({""}));
    const DataSet lista = presetsCof(c);
    // The preset's codes and rates overwrite those of the workstation's items. The three rows
    // began with CFOPs 5.102 and 5.405 and end up identical, so the distinct query returns a
    // single line.
    aplicarPreset(c, "EST1", lista);
    EXPECT_EQ(linhas("select distinct concat_ws(' ', cfop, tributacao, icms, icmsst, percentualRedBaseCalcICMS, "
                     "percentualRedBaseCalcICMSST, mvast, cstpis, pis, cstcofins, cofins, cstipi, aliquotaIPI) "
                     "from vendas where id='EST1'"),
              QStringList({"5.102 20  12 18.00 33.33 10.00 40.000 06 0.000 07 0.000 99 5.00"}));
    EXPECT_EQ(linhas("select cfop from vendas where id='EST2'"), QStringList({"5.102"}));
    excluirPreset(c, id);
    EXPECT_TRUE(presetsCof(c).isEmpty());
}

TEST_F(ComplementosNotaTest, Pagamentos)
{
    const QDate hoje(2026, 1, 31);
    const Pagador cli{"7", "MERCADINHO"};
    // Cash over the net total is cut to it.
    EXPECT_EQ(lancarAVista(c, "EST1", "ANA", m("100"), m("80"), cli), m("80"));
    // The customer paid 100.00 on a net total of 80.00: the stored line holds 80.00, the same
    // amount the call returned.
    EXPECT_EQ(linhas("select concat_ws(' ', tipopagamento, valor, codigocliente, nome, historico, dpfinanceiro) "
                     "from caixas"),
              QStringList({"DH 80.00 7 MERCADINHO * Venda"}));
    // 100.00 in three: the first takes the remainder, due month by month.
    lancarParcelas(c, "EST1", "ANA", "CR", m("100"), 3, cli, hoje);
    lancarParcelas(c, "EST1", "ANA", "OU", m("10"), 0, cli, hoje); // a count of 0 is one line
    // Split in three, 100.00 gives 33.33 each and leaves 0.01, so the first line is 33.34. Due
    // dates are counted from the starting date: 31 January gives 28 February and then 31 March,
    // where stepping from the previous due date would give 28 March.
    EXPECT_EQ(linhas("select concat_ws(' ', tipopagamento, valor, vencimento, nrparcela) from caixas "
                     "where tipopagamento<>'DH' order by inc"),
              QStringList({"CR 33.34 2026-01-31 1/3", "CR 33.33 2026-02-28 2/3", "CR 33.33 2026-03-31 3/3",
                           "OU 10.00 2026-01-31 1/1"}));
    // "Outros" again replaces only its own lines; the cash button deletes every line first.
    lancarParcelas(c, "EST1", "ANA", "OU", m("20"), 2, cli, hoje);
    EXPECT_EQ(linhas("select concat(tipopagamento, count(*)) from caixas group by tipopagamento order by 1"),
              QStringList({"CR3", "DH1", "OU2"}));
    // A cash amount of zero still clears the workstation's lines but adds none, so the list ends
    // up empty.
    EXPECT_EQ(lancarAVista(c, "EST1", "ANA", m("0"), m("80"), cli), m("0"));
    EXPECT_TRUE(pagamentos(c, "EST1").isEmpty());
}

TEST_F(ComplementosNotaTest, DuasEstacoesParcelamAoMesmoTempo)
{
    // Each worker gets an index and a connection of its own, so the two workstations delete and
    // insert in the same table in separate sessions.
    const auto r = testkit::aoMesmoTempo(2, [](int i, Connection& k) {
        const QString estacao = i == 0 ? "EST1" : "EST2";
        // The cash line has to come first, because posting it deletes the workstation's lines; in
        // the other order the instalments would be lost.
        lancarAVista(k, estacao, "ANA", m("10"), m("100"), {"1", "X"});
        lancarParcelas(k, estacao, "ANA", "CR", m("90"), 4, {"1", "X"}, QDate(2026, 1, 1));
    });
    ASSERT_TRUE(r[0].ok && r[1].ok) << testkit::descrever(r).toStdString();
    // Each workstation must keep one cash line of 10.00 and four instalments adding up to 90.00:
    // five lines and 100.00. Any other count or sum would mean that one had touched the other's
    // lines.
    EXPECT_EQ(linhas("select concat(enderecoip, ' ', count(*), ' ', sum(valor)) from caixas group by enderecoip "
                     "order by 1"),
              QStringList({"EST1 5 100.00", "EST2 5 100.00"}));
}

TEST_F(ComplementosNotaTest, TransportadoraEVeiculo)
{
    c.exec("insert into transportadoras (fantasia, cnpj, cidade, estado) values ('RAPIDO', '11222333000144', 'RECIFE', "
           "'PE'), ('LENTO', '', 'OLINDA', 'PE')");
    const qint64 rapido = c.scalar("select inc from transportadoras where fantasia='RAPIDO'").toLongLong();
    c.exec("insert into veiculos (idtransportadora, veiculo, placa, ANTT) values (:t, 'TRUCK', 'ABC-1234', '999')",
           {{"t", rapido}});
    EXPECT_EQ(transportadoras(c).recordCount(), 2);
    EXPECT_TRUE(transportadoraPorNome(c, "NENHUMA").isEmpty());
    // A carrier without a CNPJ is still found; the empty column is not taken for a missing
    // carrier.
    EXPECT_EQ(transportadoraPorNome(c, "LENTO").field(0, "cnpj").asString(), "");
    EXPECT_EQ(veiculos(c, rapido).recordCount(), 1);
    EXPECT_EQ(veiculoPorNome(c, rapido, "TRUCK").field(0, "placa").asString(), "ABC-1234");
    // A vehicle is searched within its carrier, so the same name under another carrier number
    // returns nothing.
    EXPECT_TRUE(veiculoPorNome(c, rapido + 1, "TRUCK").isEmpty());
}

TEST_F(ComplementosNotaTest, LeisDoRodapeDentroEForaDoEstado)
{
    c.exec("insert into classefiscal (codigo, descricao, lei, lei2) values ('010', 'A', 'LEI A DENTRO', 'LEI A FORA'), "
           "('020', 'B', 'LEI B DENTRO', 'LEI B FORA')");
    // The items use codigofiscal 010 once and 020 twice, yet each law appears once. The flag
    // chooses the column: lei inside the state, lei2 outside it.
    EXPECT_EQ(leisRodape(c, "EST1", "0", true), QStringList({"LEI B DENTRO", "LEI A DENTRO"}));
    EXPECT_EQ(leisRodape(c, "EST1", "0", false), QStringList({"LEI B FORA", "LEI A FORA"}));
    EXPECT_TRUE(leisRodape(c, "EST1", "55", true).isEmpty());
    // Another workstation's typed invoice (also document 0) is not read.
    c.exec("delete from vendas where id='EST1'");
    // The remaining EST2 row also has codigofiscal 010 and document 0, so without the workstation
    // condition law A would appear here.
    EXPECT_TRUE(leisRodape(c, "EST1", "0", true).isEmpty());
}

TEST_F(ComplementosNotaTest, TributosDoDocumentoReferenciado)
{
    ValoresReferenciados v;
    v.vProd = m("100");
    v.pICMS = m("18");
    v.MVAST = m("40");
    v.pICMSST = m("18");
    v.vBCIPI = m("100");
    v.pIPI = m("10");
    v.vBCPIS = m("100");
    v.pPis = m("1.65");
    v.vBCCOFINS = m("100");
    v.pCOFINS = m("7.6");
    // Situation 00 has no tax substitution, so the margin and ST rate filled in above must be
    // ignored.
    v.tributacao = "00 - Tributada Integralmente";
    TributosReferenciadosCalculados r = calcularReferenciados(v);
    EXPECT_FALSE(r.comST);
    EXPECT_EQ(r.vBCST, Currency{});
    EXPECT_EQ(r.vICMS, m("18"));
    EXPECT_EQ(r.vIPI, m("10"));
    EXPECT_EQ(r.vPIS, m("1.65"));
    EXPECT_EQ(r.vCOFINS, m("7.6"));
    v.tributacao = "10 - Tributada e com cobrança do ICMS por substituição tributária";
    r = calcularReferenciados(v);
    EXPECT_TRUE(r.comST);
    // The ST base is the product value plus IPI, raised by the margin: (100 + 10) x 1.40 = 154.
    // The tax is 18% of it less the invoice's own ICMS: 27.72 - 18 = 9.72.
    EXPECT_EQ(r.vBCST, m("154"));
    EXPECT_EQ(r.vICMSST, m("9.72"));
}

TEST_F(ComplementosNotaTest, LocalizarNfeAutorizadaPorPrefixo)
{
    // Writes one invoice as the search needs it: the queue row with return code and access key,
    // and the header row with the recipient's name, under the same number, series and branch.
    auto nota = [&](qint64 numero, const char* filial, int retorno, const char* dest) {
        c.exec("insert into nfe012 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdStsRetCodigo, CbdNFEChaAcesso) "
               "values (:n, '1', :f, :r, concat('CHAVE', :n))",
               {{"n", numero}, {"f", filial}, {"r", retorno}});
        c.exec("insert into cbd001 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, cbdxnome_dest) values (:n, '1', :f, :d)",
               {{"n", numero}, {"f", filial}, {"d", dest}});
    };
    nota(1200, "00001", 100, "ZETA");
    nota(12, "00001", 100, "ALFA_1");
    nota(125, "00001", 100, "ALFA 2");
    nota(120, "00001", 100, "BETA");
    nota(13, "00001", 100, "BETA");
    // Numbers 121 and 122 also begin with 12 but must stay out of the results, one for its return
    // code and the other for its branch.
    nota(121, "00001", 204, "REJEITADA");
    nota(122, "00002", 100, "OUTRA FILIAL");
    auto numeros = [&](const QString& t, bool dest) {
        QStringList r;
        const DataSet d = localizarNfe(c, "00001", t, dest);
        for (int i = 0; i < d.recordCount(); ++i)
            r << d.field(i, "CbdNtfNumero").asString();
        return r.join(' ');
    };
    // The prefix is compared as text but the result is ordered as numbers: in text order 1200
    // would come before 125.
    EXPECT_EQ(numeros("12", false), "12 120 125 1200");
    EXPECT_EQ(numeros("", false), "12 13 120 125 1200");
    // The typed text is matched literally. As a LIKE wildcard, "_" or "%" after the 1 would bring
    // back 12, 13 and others.
    EXPECT_EQ(numeros("1_", false), "");
    EXPECT_EQ(numeros("1%", false), "");
    // The same rule holds for names: "ALFA_" finds ALFA_1 but not "ALFA 2", while "ALFA" finds
    // both.
    EXPECT_EQ(numeros("ALFA_", true), "12");
    EXPECT_EQ(numeros("ALFA", true), "12 125");
    EXPECT_EQ(localizarNfe(c, "00001", "12", false).field(0, "CbdNFEChaAcesso").asString(), "CHAVE12");
}

} // namespace complementos_nota_test
