// The entries book's list and totals (posted entries only, the model filter narrowing the list and not
// the totals), its branches per operator, the bookkeeping save and the reopening (claimed once when two
// workstations try it together); the stock corrections loaded into an adjustment invoice; the recipient
// manifest's listings and marks.

#include "invoices/AjusteEstoque.h"
#include "invoices/LivroEntradas.h"
#include "invoices/Manifestacao.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace livro_entradas_test {

using namespace notas;

// Puts the rows of a listing into one string, so that one comparison covers their number, order
// and contents. Two empty rows give a single bar.
QString juntar(const QStringList& l)
{
    return l.join(QLatin1Char('|'));
}

// Five entries, each differing in what a filter looks at, and a filter set to March 2026 that the
// tests narrow further.
class LivroEntradasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"moventradas", "entradas", "senhas", "filiais"});
        // Entries 1 and 2 are posted in branch 00001. Entry 3 is open and has no invoice number,
        // entry 4 belongs to branch 00002, and entry 5 is dated January, outside the filter's
        // period. The marks in confirmacao start as empty, S and N for entries 1 to 3.
        c.exec("insert into moventradas (numero, fornecedor, nf, codigofilial, data, dataemissao, lancada, "
               "cfopentrada, operacao, modelonf, valorprodutos, valornota, icms, BaseIcms, chave_nfe, confirmacao) "
               "values "
               "(1, 'ACME', '100', '00001', '2026-03-02', '2026-02-27', 'X', '1.102', '5.102', '55', 100, 110, 17, "
               "100, '35260311111111111111550010000001001000000010', ''), "
               "(2, 'ACME', '101', '00001', '2026-03-05', '2026-03-04', 'X', '1.403', '5.405', '01', 50, 55, 9, 50, "
               "'', 'S'), "
               "(3, 'ZETA', '', '00001', '2026-03-06', '2026-03-06', '', '1.102', '5.102', '55', 10, 10, 1, 10, '', "
               "'N'), "
               "(4, 'ZETA', '7', '00002', '2026-03-07', '2026-03-07', 'X', '1.102', '5.102', '55', 20, 20, 2, 20, "
               "'', ''), "
               "(5, 'ACME', '8', '00001', '2026-01-10', '2026-01-10', 'X', '1.102', '5.102', '55', 1, 1, 1, 1, '', "
               "'')");
        // Entry 1 has two items and entry 2 one, so a change to entry 1 must reach two rows and
        // leave the third alone.
        c.exec("insert into entradas (numero, codigo, lancada, cfopentrada, operacao) values "
               "(1, 'A', 'X', '1.102', '5.102'), (1, 'B', 'X', '1.102', '5.102'), (2, 'A', 'X', '1.403', '5.405')");
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
    }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
    FiltroLivro f;
};

TEST_F(LivroEntradasTest, TextoDoFiltroComValoresLigados)
{
    f.cfopEntrada = "1.102 - Compra";
    f.filial = "00001 MATRIZ";
    // The apostrophe would end a quoted string if the name were written into the SQL; as a bound
    // value it never appears in the text.
    f.fornecedor = "O'HARA";
    f.tipoNF = FiltroLivro::TipoNF::ComNota;
    f.modelo = "55";
    const ConsultaLivro q = consultaLista(f);
    // Each filter that is set adds its own condition with a named parameter, in this fixed order;
    // ComNota adds only nf <> '' and needs no value.
    EXPECT_TRUE(q.sql.endsWith(" where data>=:inicio\n and data<=:fim\nand cfopentrada=:cfopent\n"
                               "and codigofilial=:filial\n and fornecedor=:fornecedor\nand nf <> ''\n"
                               " and modelonf = :modelo\n group by numero \n order by data,cfopentrada "))
        << q.sql.toStdString();
    EXPECT_FALSE(q.sql.contains("O'HARA"));
    // The totals are built from the same filter but add lancada='X' and leave the model out.
    const ConsultaLivro t = consultaTotais(f);
    EXPECT_TRUE(t.sql.contains("where data between :inicio and :fim and lancada='X'")) << t.sql.toStdString();
    EXPECT_FALSE(t.sql.contains("modelonf"));
    // Filtering by issue date swaps the column of the period condition from data to dataemissao.
    f.porEmissao = true;
    EXPECT_TRUE(consultaLista(f).sql.contains(" where dataemissao>=:inicio"));
}

TEST_F(LivroEntradasTest, ListaDeTodasETotaisDasLancadas)
{
    f.filial = "00001";
    EXPECT_EQ(juntar(linhas("select 0")), "0");
    const DataSet lista = listaLivro(c, f);
    // Entries 1, 2 and 3 are in the branch and the period; the open entry 3 counts in the list.
    EXPECT_EQ(lista.recordCount(), 3) << "posted or not";
    EXPECT_EQ(quantidadeNFs(lista.recordCount()), "Qtd. NFs: 00003");
    TotaisLivro t = totaisLivro(c, f);
    // Entries 1 and 2 give 100 + 50 for the products, 110 + 55 for the invoices and 17 + 9 for the
    // ICMS.
    EXPECT_EQ(t.produtos.toString(), "150.00") << "the open entry 3 is left out";
    EXPECT_EQ(t.notas.toString(), "165.00");
    EXPECT_EQ(t.icms.toString(), "26.00");
    // A model filter narrows the list, not the totals.
    f.modelo = "01";
    // Only entry 2 has model 01, yet the total below stays at 165.00.
    EXPECT_EQ(listaLivro(c, f).recordCount(), 1);
    EXPECT_EQ(totaisLivro(c, f).notas.toString(), "165.00");
    // Grouped by entry CFOP: one row per CFOP.
    f.modelo.clear();
    f.agrupadoCfop = true;
    const DataSet g = listaLivro(c, f);
    ASSERT_EQ(g.recordCount(), 2);
    // The first group is 1.102 with entries 1 and 3, 110 + 10 = 120.00, so the open entry counts
    // here too; entry 2 forms the group 1.403.
    EXPECT_EQ(g.field(0, "sum(valornota)").asCurrency().toString(), "120.00");
    f.agrupadoCfop = false;
    f.filial.clear();
    // With the branch cleared every branch is searched, and entry 3 is the only one in March
    // without an invoice number.
    f.tipoNF = FiltroLivro::TipoNF::SemNota;
    EXPECT_EQ(listaLivro(c, f).recordCount(), 1);
}

TEST_F(LivroEntradasTest, FiliaisDoOperador)
{
    c.exec("insert into filiais (CodigoFilial, descricao) values ('00001', 'MATRIZ'), ('00002', 'LOJA 2')");
    // The access 'todas' opens every branch and puts "Todas" at the head of the list; a branch
    // code gives that branch alone, without "Todas".
    c.exec("insert into senhas (operador, filialacesso) values ('ANA', 'todas'), ('BIA', '00002')");
    EXPECT_EQ(juntar(filiaisDoLivro(c, "ANA", "00001")), "Todas|00001 MATRIZ|00002 LOJA 2");
    EXPECT_EQ(juntar(filiaisDoLivro(c, "BIA", "00002")), "00002 LOJA 2");
}

TEST_F(LivroEntradasTest, DadosContabeisCabecalhoEItens)
{
    // The model and the situation are given as a code with its description, and only the codes 01
    // and 02 are stored.
    DadosContabeis d{
        "6.102", "2.102", QDate(2026, 3, 3), QDate(2026, 3, 1), "01-Nota Fiscal", "02 - Documento cancelado", "N"};
    EXPECT_TRUE(gravarDadosContabeis(c, 1, d));
    EXPECT_EQ(juntar(linhas("select operacao, cfopentrada, dataEntrada, dataemissao, modelonf, situacaonf, "
                            "exportarfiscal from moventradas where numero=1")),
              "6.102 2.102 2026-03-03 2026-03-01 01 02 N");
    // The two CFOPs are copied to both items of entry 1, while the item of entry 2 keeps its
    // 5.405.
    EXPECT_EQ(juntar(linhas("select operacao, cfopentrada from entradas where numero=1")), "6.102 2.102|6.102 2.102");
    EXPECT_EQ(juntar(linhas("select operacao from entradas where numero=2")), "5.405");
    // Entry 99 does not exist, so the save reports false.
    EXPECT_FALSE(gravarDadosContabeis(c, 99, d));
}

TEST_F(LivroEntradasTest, ReaberturaPorDuasEstacoesAoMesmoTempo)
{
    // The counter is raised from two threads at once, hence the atomic.
    std::atomic<int> reabertas{0};
    // Each thread works on its own connection, so the two reopenings meet in the database as those
    // of two workstations would.
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int, Connection& cx) {
        if (reabrirEntrada(cx, 1))
            ++reabertas;
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    // Both calls end without an error, but only the one that finds the entry still posted may
    // return true.
    EXPECT_EQ(reabertas.load(), 1);
    // The text begins with a space because lancada is now empty; transferencia is set to 9999999.
    EXPECT_EQ(juntar(linhas("select lancada, transferencia from moventradas where numero=1")), " 9999999");
    // The single bar stands for two rows with an empty lancada, the items of entry 1.
    EXPECT_EQ(juntar(linhas("select lancada from entradas where numero=1")), "|");
    EXPECT_EQ(juntar(linhas("select lancada from entradas where numero=2")), "X");
    EXPECT_FALSE(reabrirEntrada(c, 3)) << "an open entry is not reopened";
}

TEST_F(LivroEntradasTest, Manifestacao)
{
    EXPECT_EQ(juntar(linhas("select numero from moventradas where 0")), "");
    // Collects the entry numbers in sorted order, so the checks do not depend on the order in
    // which a listing returns them.
    auto numeros = [](const DataSet& d) {
        QStringList r;
        for (int i = 0; i < d.recordCount(); ++i)
            r << d.field(i, "numero").asString();
        r.sort();
        return r.join(',');
    };
    // A month back from the working date, every branch.
    EXPECT_EQ(numeros(manifestacaoPorData(c, QDate(2026, 3, 7).addMonths(-1), QDate(2026, 3, 7))), "1,2,3,4");
    // Neither posting nor branch limits this listing: entry 3 is open and entry 4 belongs to
    // branch 00002.
    EXPECT_EQ(numeros(manifestacaoPorFornecedor(c, "ZETA", QDate(2026, 1, 1), QDate(2026, 3, 31))), "3,4");
    EXPECT_EQ(numeros(manifestacaoPorChave(c, "35260311111111111111550010000001001000000010", QDate(2026, 1, 1),
                                           QDate(2026, 3, 31))),
              "1");
    EXPECT_TRUE(chaveNFeValida("35260311111111111111550010000001001000000010"));
    // The same key without its last digit, and then with a letter in that place, is refused.
    EXPECT_FALSE(chaveNFeValida("3526031111111111111155001000000100100000001"));
    EXPECT_FALSE(chaveNFeValida("3526031111111111111155001000000100100000001A"));
    // Marking and unmarking, an entry with an empty key included; a missing entry changes nothing.
    for (int i = 0; i < 2; ++i)
        for (qint64 n : {1, 2, 3})
            EXPECT_TRUE(alternarConfirmacao(c, n));
    // Entry 3 is switched a third time: from N it goes to S, N and S again. Entry 1 starts empty
    // and goes to S and N, entry 2 from S to N and back to S.
    EXPECT_TRUE(alternarConfirmacao(c, 3));
    EXPECT_EQ(juntar(linhas("select numero, confirmacao from moventradas where numero<=3 order by numero")),
              "1 N|2 S|3 S");
    EXPECT_FALSE(alternarConfirmacao(c, 99));
}

// Work rows, stock corrections and one product, with a session on EST1; the tests load the
// corrections into vendas.
class AjusteEstoqueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"vendas", "acerto", "produtos"});
        s.filial = "00001";
        s.operador = "ANA";
        s.estacao = "EST1";
        s.tabelaProdutos = "produtos";
        // The loaded rows take their price from the cost of 6.5; only product 1 is registered.
        c.exec("insert into produtos (codigo, codigofilial, custo, icms, tributacao, pis, cofins, lote) values "
               "('1', '00001', 6.5, 17, '000', 1.65, 7.6, 'L1')");
        // The correction of -5 already has an invoice number, 77, and is never loaded. Product 9
        // is not in the register, one loss belongs to branch 00002, and the loss of -8 is dated
        // before the periods of 2026.
        c.exec("insert into acerto (codigofilial, codigo, descricao, diferenca, data, notafiscal) values "
               "('00001', '1', 'ARROZ', -2, '2026-03-02', 0), ('00002', '1', 'ARROZ', -1, '2026-03-20', 0), "
               "('00001', '1', 'ARROZ', -5, '2026-03-03', 77), ('00001', '1', 'ARROZ', 3, '2026-03-04', 0), "
               "('00001', '9', 'SEM CADASTRO', -4, '2026-03-05', 0), ('00001', '1', 'ARROZ', -8, '2025-12-31', 0)");
    }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
    Sessao s;
};

TEST_F(AjusteEstoqueTest, CarregaAcertosDoPeriodoPeloCusto)
{
    struct Caso {
        TipoAcerto tipo;
        QDate inicio, fim;
        const char* linhas; // codigo quantidade preco total icms tributacao
    };
    // Perdas takes the negative differences and Ajuste the positive ones, with the quantity stored
    // without its sign: -2 becomes 2 x 6.50 = 13.00. The loss of branch 00002 is loaded as well.
    // Product 9 keeps its quantity of 4 with price and total zero. The period of all adjustments
    // also brings in the -8, 8 x 6.50 = 52.00.
    const Caso casos[] = {
        {TipoAcerto::Perdas, QDate(2026, 3, 1), QDate(2026, 3, 31),
         "1 2.00000 6.50000 13.00 17 000|1 1.00000 6.50000 6.50 17 000|9 4.00000 0.00000 0.00 0 "},
        {TipoAcerto::Ajuste, QDate(2026, 3, 1), QDate(2026, 3, 31), "1 3.00000 6.50000 19.50 17 000"},
        {TipoAcerto::Perdas, inicioTodosAjustes, fimTodosAjustes,
         "1 2.00000 6.50000 13.00 17 000|1 1.00000 6.50000 6.50 17 000|9 4.00000 0.00000 0.00 0 |"
         "1 8.00000 6.50000 52.00 17 000"},
        {TipoAcerto::Ajuste, QDate(2026, 4, 1), QDate(2026, 4, 30), ""},
    };
    for (const Caso& k : casos) {
        // Loading adds to the rows already there, so each case needs an empty table.
        c.exec("delete from vendas");
        carregarAcertos(c, s, k.tipo, k.inicio, k.fim);
        EXPECT_EQ(juntar(linhas("select codigo, quantidade, preco, total, icms, tributacao from vendas where "
                                "id='EST1' order by inc")),
                  k.linhas)
            << k.inicio.toString().toStdString();
    }
    // "&Pesquisar" twice loads the corrections twice.
    carregarAcertos(c, s, TipoAcerto::Ajuste, QDate(2026, 3, 1), QDate(2026, 3, 31));
    carregarAcertos(c, s, TipoAcerto::Ajuste, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The last case above loaded nothing, so these two rows are the correction of +3 loaded once
    // by each call.
    EXPECT_EQ(c.scalar("select count(*) from vendas").toInt(), 2);
}

TEST_F(AjusteEstoqueTest, DuasEstacoesCarregamAoMesmoTempo)
{
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& cx) {
        // Each thread changes its own copy of the session, as s is shared between them.
        Sessao si = s;
        si.estacao = i == 0 ? "EST1" : "EST2";
        carregarAcertos(cx, si, TipoAcerto::Perdas, QDate(2026, 3, 1), QDate(2026, 3, 31));
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    // Loading does not claim the corrections: each workstation gets all three losses, 13.00 + 6.50
    // + 0.00 = 19.50.
    EXPECT_EQ(linhas("select id, count(*), sum(total) from vendas group by id order by id"),
              QStringList({"EST1 3 19.50", "EST2 3 19.50"}));
}

TEST_F(LivroEntradasTest, DuasEstacoesMarcamAMesmaEntradaAoMesmoTempo)
{
    const auto desfechos =
        testkit::aoMesmoTempo(2, [&](int, Connection& cx) { EXPECT_TRUE(alternarConfirmacao(cx, 1)); });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(juntar(linhas("select confirmacao from moventradas where numero=1")), "N")
        << "each click changed the mark the other left";
}

} // namespace livro_entradas_test
