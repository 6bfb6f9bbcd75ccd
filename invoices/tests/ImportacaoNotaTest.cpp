// Movements imported into the invoice's work rows: the rows each import writes, the tax columns the
// product update gives per import and per "Gerar ICMS" and CFOP situation, the look-ups, a customer
// return split over open and closed days, an import that fails half way leaving the rows as they were,
// and two workstations importing the same return at the same moment.

#include "invoices/ImportacaoNota.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace importacao_nota_test {

using namespace notas;

class ImportacaoNotaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"vendas", "venda", "vendaarquivo", "moventradas", "entradas", "contdevolucao",
                              "conttransf", "movtransf", "contperdas", "produtosperdas", "contvencidos",
                              "produtosvencidos", "produtos"});
        c.exec("drop trigger if exists falha_importacao");
        s.filial = "00001";
        s.operador = "ANA";
        s.estacao = "EST1";
        s.tabelaProdutos = "produtos";
        c.exec("insert into produtos (codigo, codigobarras, descricao, codigofilial, custo, icms, "
               "percentualRedBaseCalcICMS, unidade, tributacao, cfopsaida, codigofiscal, lote, tipo, cofins, pis, "
               "cstcofinsentrada, cstPISentrada, tributacaocofins, tributacaopis, ipi, aliquotaipi, "
               "despesasacessorias) values "
               "('1', '789100', 'ARROZ', '00001', 6, 17, 10, 'UN', '000', '5.102', '001', 'L1', '0 - Produto', "
               "7.6, 1.65, '50', '51', '01', '02', 5, 5, 2)");
        // Entry 10 posted at the branch, 11 not posted, 12 of another branch.
        c.exec("insert into moventradas (numero, fornecedor, codigofilial, lancada) values "
               "(10, 'ACME', '00001', 'X'), (11, 'ACME', '00001', ''), (12, 'ZETA', '00002', 'X')");
        c.exec("insert into entradas (numero, codigo, descricao, quantidade, custo, icms) values "
               "(10, '1', 'ARROZ NF', 3, 5.5, 12), (10, '9', 'SEM CADASTRO', 2, 1.25, 7), "
               "(11, '1', 'ARROZ NF', 1, 5, 12)");
        c.exec("insert into conttransf (numero, filialorigem, filialdestino) values (20, '00002', '00001'), "
               "(21, '00001', '00002')");
        c.exec("insert into movtransf (numero, codigo, descricao, quantidade, custo) values "
               "(20, '1', 'ARROZ T', 4, 6), (21, '1', 'ARROZ T', 2, 6), (21, '9', 'SEM CADASTRO', 1, 3)");
        c.exec("insert into contvencidos (numero, codigofilial) values (30, '00001')");
        c.exec("insert into produtosvencidos (numero, codigo, produto, quantidade, custo) values "
               "(30, '1', 'ARROZ V', 5, 6)");
        c.exec("insert into contperdas (numero, encerrada, codigofilial, cfop) values (40, 'S', '00001', '5.927'), "
               "(41, 'N', '00001', '5.927'), (42, 'S', '00002', '5.927')");
        c.exec("insert into produtosperdas (numero, codigo, produto, quantidade, custo) values "
               "(40, '1', 'ARROZ P', 1, 6)");
    }
    void TearDown() override { c.exec("drop trigger if exists falha_importacao"); }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
    Sessao s;
};

TEST_F(ImportacaoNotaTest, EntradaCopiaOsItensSemAtualizarProdutos)
{
    EXPECT_EQ(fornecedorDaEntrada(c, s, 10).value_or("?"), "ACME");
    EXPECT_FALSE(fornecedorDaEntrada(c, s, 11)) << "not posted";
    EXPECT_FALSE(fornecedorDaEntrada(c, s, 12)) << "another branch";
    importarEntrada(c, s, 10);
    EXPECT_EQ(linhas("select codigofilial, operador, data=current_date, codigo, produto, quantidade, preco, "
                     "precooriginal, custo, id, total, icms, unidade, cfop from vendas order by codigo"),
              QStringList({"00001 ANA 1 1 ARROZ NF 3.00000 5.50000 5.50 5.50000 EST1 16.50 12  ",
                           "00001 ANA 1 9 SEM CADASTRO 2.00000 1.25000 1.25 1.25000 EST1 2.50 7  "}));
    // A receipt the look-up did not find is still imported when the operator confirms.
    importarEntrada(c, s, 11);
    EXPECT_EQ(c.scalar("select count(*) from vendas where id='EST1'").toInt(), 3);
}

TEST_F(ImportacaoNotaTest, ConsultasDasOutrasMovimentacoes)
{
    EXPECT_TRUE(transferenciaDaFilial(c, s, 20, true));
    EXPECT_FALSE(transferenciaDaFilial(c, s, 20, false));
    EXPECT_TRUE(transferenciaDaFilial(c, s, 21, false));
    EXPECT_FALSE(transferenciaDaFilial(c, s, 21, true));
    EXPECT_FALSE(transferenciaDaFilial(c, s, 99, true));
    EXPECT_TRUE(devolucaoFornecedorDaFilial(c, s, 30));
    EXPECT_FALSE(devolucaoFornecedorDaFilial(c, s, 31));
    EXPECT_EQ(cfopDaPerda(c, s, 40).value_or("?"), "5.927");
    EXPECT_FALSE(cfopDaPerda(c, s, 41)) << "open note";
    EXPECT_FALSE(cfopDaPerda(c, s, 42)) << "another branch";
}

// The tax columns each import takes from the product register (row of product 1).
TEST_F(ImportacaoNotaTest, AtualizacaoDoProdutoPorImportacao)
{
    struct Caso {
        const char* nome;
        std::function<void()> importar;
        const char* linha; // produto quantidade preco total icms reducao unidade tributacao cfop cf lote barras
                           // tipo cofins pis cstcofins cstpis ipi aliquotaipi despesas
    };
    OpcoesImportacao o;
    o.cfop = "1.152";
    const Caso casos[] = {
        {"transferencia", [&] { importarTransferencia(c, s, 20, o); },
         "ARROZ T 4.00000 6.00000 24.00 17 10.00 UN 000 1.152 001 L1 789100 0 - Produto 7.600 1.650   0 0.00 2.00"},
        {"devolucao ao fornecedor", [&] { importarDevolucaoFornecedor(c, s, 30); },
         "ARROZ V 5.00000 6.00000 30.00 17 10.00 UN 000  001 L1 789100 0 - Produto 7.600 1.650   5 5.00 2.00"},
        {"perda", [&] { importarPerda(c, s, 40, "5.927"); },
         "ARROZ P 1.00000 6.00000 6.00 17 10.00 UN 000 5.927 001 L1 789100 0 - Produto 7.600 1.650 01 02 5 5.00 "
         "2.00"},
    };
    for (const Caso& k : casos) {
        c.exec("delete from vendas");
        k.importar();
        EXPECT_EQ(linhas("select produto, quantidade, preco, total, icms, percentualRedBaseCalcICMS, unidade, "
                         "tributacao, cfop, codigofiscal, lote, codigobarras, tipo, cofins, pis, cstcofins, cstpis, "
                         "ipi, aliquotaipi, despesasacessorias from vendas where id='EST1' and codigo='1'"),
                  QStringList{k.linha})
            << k.nome;
    }
    // A product missing from the branch's register keeps the inserted values only.
    c.exec("delete from vendas");
    importarTransferencia(c, s, 21, o);
    EXPECT_EQ(linhas("select produto, total, icms, unidade, cfop, tributacao from vendas where codigo='9'"),
              QStringList{"SEM CADASTRO 3.00 0   "});
}

TEST_F(ImportacaoNotaTest, TransferenciaIcmsECfopPeloCabecalho)
{
    struct Caso {
        bool geraIcms;
        const char* tributacaoCFOP;
        const char* cfop;
        const char* esperado; // icms tributacao cfop
    };
    const Caso casos[] = {
        {true, "040", "5.152", "17 040 5.152"},
        {false, "040", "5.152", "0 040 5.152"},
        {false, "", "5.152", "17 000 5.152"},
        {true, "", "", "17 000 5.102"}, // no CFOP on the invoice: the product's exit CFOP
    };
    for (const Caso& k : casos) {
        c.exec("delete from vendas");
        OpcoesImportacao o;
        o.geraIcms = k.geraIcms;
        o.tributacaoCFOP = k.tributacaoCFOP;
        o.cfop = k.cfop;
        importarTransferencia(c, s, 21, o);
        EXPECT_EQ(linhas("select icms, tributacao, cfop from vendas where codigo='1'"), QStringList{k.esperado})
            << k.geraIcms << k.tributacaoCFOP << k.cfop;
    }
}

TEST_F(ImportacaoNotaTest, AtualizacaoReescreveItensJaNaNota)
{
    c.exec("insert into vendas (id, codigo, produto, quantidade, icms, cfop, unidade) values "
           "('EST1', '1', 'JA NA NOTA', 1, 4, '1.000', 'CX'), ('EST2', '1', 'OUTRA ESTACAO', 1, 4, '1.000', 'CX')");
    OpcoesImportacao o;
    o.cfop = "1.152";
    importarTransferencia(c, s, 20, o);
    EXPECT_EQ(linhas("select produto, icms, cfop, unidade from vendas order by inc"),
              QStringList({"JA NA NOTA 17 1.152 UN", "OUTRA ESTACAO 4 1.000 CX", "ARROZ T 17 1.152 UN"}));
}

// Two workstations importing the same movements at the same moment: each gets its own rows, and each
// one's product update (its own invoice CFOP) leaves the other's rows alone.
TEST_F(ImportacaoNotaTest, DuasEstacoesImportamOsMesmosMovimentosAoMesmoTempo)
{
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& cx) {
        Sessao si = s;
        si.estacao = i == 0 ? "EST1" : "EST2";
        OpcoesImportacao o;
        o.cfop = i == 0 ? "5.152" : "5.409";
        importarEntrada(cx, si, 10);
        importarDevolucaoFornecedor(cx, si, 30);
        importarPerda(cx, si, 40, "5.927");
        importarTransferencia(cx, si, 21, o);
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(linhas("select id, count(*), sum(total) from vendas group by id order by id"),
              QStringList({"EST1 6 70.00", "EST2 6 70.00"}));
    // The last update (the transfer's) gave every row of a workstation whose product the branch has its
    // own invoice CFOP.
    EXPECT_EQ(linhas("select id, cfop, count(*) from vendas where codigo='1' group by id, cfop order by id"),
              QStringList({"EST1 5.152 4", "EST2 5.409 4"}));
}

class DevolucaoClienteTest : public ImportacaoNotaTest {
protected:
    void SetUp() override
    {
        ImportacaoNotaTest::SetUp();
        c.exec("insert into contdevolucao (numero, codigofilial, notafiscal) values (50, '00001', 0), "
               "(51, '00001', 123)");
        // Return 50: one line in the archive, one in the open day, one line in both (taken once), a sold
        // line and a line of another branch that are not part of it.
        const char* colunas = "(id, codigofilial, codigo, produto, quantidade, preco, custo, total, numerodevolucao, "
                              "nrcontrole, documento, data)";
        c.exec(QString("insert into vendaarquivo %1 values ('CX9', '00001', '1', 'ARROZ', -2, -5, -3, -10, 50, 1, "
                       "7, '2026-01-05'), ('CX9', '00001', '1', 'ARROZ', -1, -5, -3, -5, 50, 3, 7, '2026-01-05')")
                   .arg(colunas));
        c.exec(QString("insert into venda %1 values ('CX9', '00001', '9', 'AVULSO', -4, -2.5, -1, -10, 50, 2, 8, "
                       "'2026-01-06'), ('CX9', '00001', '1', 'ARROZ', -1, -5, -3, -5, 50, 3, 7, '2026-01-05'), "
                       "('CX9', '00001', '1', 'ARROZ', 6, 5, 3, 30, 50, 4, 9, '2026-01-06'), "
                       "('CX9', '00002', '1', 'ARROZ', -7, -5, -3, -35, 50, 5, 9, '2026-01-06')")
                   .arg(colunas));
    }
};

TEST_F(DevolucaoClienteTest, SituacaoDaDevolucao)
{
    EXPECT_EQ(situacaoDevolucao(c, 50), SituacaoDevolucao::SemNota);
    EXPECT_EQ(situacaoDevolucao(c, 51), SituacaoDevolucao::ComNota);
    EXPECT_EQ(situacaoDevolucao(c, 52), SituacaoDevolucao::NaoExiste);
}

TEST_F(DevolucaoClienteTest, ItensDoArquivoEDoDiaComValoresAbsolutos)
{
    OpcoesImportacao o;
    o.cfop = "1.202";
    importarDevolucaoCliente(c, s, 50, o);
    EXPECT_EQ(linhas("select id, nrcontrole, codigo, quantidade, preco, custo, total, cfop, icms, unidade, "
                     "cstcofins, cstpis, ipi from vendas order by nrcontrole")
                  .join("|")
                  .toStdString(),
              "EST1 1 1 2.00000 5.00000 3.00000 10.00 1.202 17 UN 50 51 0|"
              "EST1 2 9 4.00000 2.50000 1.00000 10.00  0    0|"
              "EST1 3 1 1.00000 5.00000 3.00000 5.00 1.202 17 UN 50 51 0");
    EXPECT_EQ(c.scalar("select count(*) from venda where numerodevolucao=50 and id='CX9'").toInt(), 4)
        << "the return's lines are left as they were";
}

TEST_F(DevolucaoClienteTest, DuasEstacoesImportamAMesmaDevolucaoAoMesmoTempo)
{
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& cx) {
        Sessao si = s;
        si.estacao = i == 0 ? "EST1" : "EST2";
        OpcoesImportacao o;
        o.cfop = "1.202";
        importarDevolucaoCliente(cx, si, 50, o);
    });
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(linhas("select id, count(*), sum(quantidade), sum(total), min(quantidade) from vendas group by id"),
              QStringList({"EST1 3 7.00000 25.00 1.00000", "EST2 3 7.00000 25.00 1.00000"}));
}

// A statement failing after the first insert leaves the work rows as they were.
TEST_F(DevolucaoClienteTest, FalhaNoMeioNaoDeixaImportacaoPelaMetade)
{
    c.exec("insert into vendas (id, codigo, produto, quantidade, cfop) values ('EST1', '1', 'JA NA NOTA', 1, '')");
    c.exec("create trigger falha_importacao before update on vendas for each row "
           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'");
    OpcoesImportacao o;
    o.cfop = "1.152";
    const std::pair<const char*, std::function<void()>> imports[] = {
        {"devolucao do cliente", [&] { importarDevolucaoCliente(c, s, 50, o); }},
        {"transferencia", [&] { importarTransferencia(c, s, 20, o); }},
        {"devolucao ao fornecedor", [&] { importarDevolucaoFornecedor(c, s, 30); }},
        {"perda", [&] { importarPerda(c, s, 40, "5.927"); }},
    };
    for (const auto& [nome, importar] : imports) {
        EXPECT_THROW(importar(), DbError) << nome;
        EXPECT_EQ(linhas("select id, produto, cfop from vendas"), QStringList{"EST1 JA NA NOTA "}) << nome;
    }
    // The goods receipt has no update: a failing second row of its insert.
    c.exec("drop trigger falha_importacao");
    c.exec("create trigger falha_importacao before insert on vendas for each row "
           "if new.codigo = '9' then SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'; end if");
    EXPECT_THROW(importarEntrada(c, s, 10), DbError);
    EXPECT_EQ(linhas("select id, produto from vendas"), QStringList{"EST1 JA NA NOTA"});
}

} // namespace importacao_nota_test
