// The invoice's work rows and header values through the rows: a stored document copied for one
// workstation only, leftovers deleted, the number of the chosen series, the CFOP of a document and the
// customer's taxes on the items.

#include "invoices/NotaFiscal.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace nota_test {

using namespace notas;

// Exercises the invoice functions directly on the test database, with no window involved. Before
// each test SetUp empties the tables involved and stores document 50 and two operations; the tests
// add what else they need, call the functions, and compare either the returned values or the rows
// read back as text. Work rows belong to a workstation through id in vendas and EnderecoIP in
// caixas, so several tests use both EST1 and EST2 to show that one station's work leaves the
// other's alone.
class NotaFiscalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"vendas", "caixas", "venda", "vendaarquivo", "caixa", "caixaarquivo", "contdocs",
                              "serienf", "clientes", "nfoperacao"});
        // Document 50: two items (one cancelled line, one line without quantity left out) and a payment.
        c.exec("insert into venda (documento, codigo, produto, quantidade, preco, total, cancelado, id, nrcontrole) "
               "values (50, '1', 'ARROZ', 2, 10.5, 0, 'N', 'CAIXA', 1), (50, '2', 'FEIJAO', 3, 4, 0, 'N', 'CAIXA', 1),"
               " (50, '3', 'CANCELADO', 1, 9, 9, 'S', 'CAIXA', 3), (50, '4', 'ZERO', 0, 9, 0, 'N', 'CAIXA', 4)");
        // The payment equals the two valid items, 2 x 10.5 + 3 x 4 = 33. Its EnderecoIP is CAIXA,
        // so a copy is told from the stored row by the station name it carries.
        c.exec("insert into caixa (documento, tipopagamento, valor, EnderecoIP) values (50, 'DH', 33, 'CAIXA')");
        c.exec("insert into nfoperacao (codigo, descricao, tipo, geraicms) values "
               "('5.102', 'VENDA DE MERCADORIA', 'S', 'S'), ('6.102', 'VENDA FORA DO ESTADO', 'S', 'S')");
    }
    // Each row comes back as one string, its columns joined by a space; an empty column still
    // leaves its separator.
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
};

TEST_F(NotaFiscalTest, AberturaApagaSoAsLinhasDaEstacao)
{
    c.exec("insert into vendas (id, codigo) values ('EST1', 'A'), ('EST2', 'B')");
    c.exec("insert into caixas (EnderecoIP, valor) values ('EST1', 1), ('EST2', 2)");
    // One call must clear both work tables, although the station is held in a different column in
    // each.
    limparTrabalho(c, "EST1");
    EXPECT_EQ(linhas("select id, codigo from vendas"), QStringList{"EST2 B"});
    EXPECT_EQ(linhas("select EnderecoIP from caixas"), QStringList{"EST2"});
    EXPECT_EQ(itensNaNota(c, "EST1"), 0);
    EXPECT_EQ(itensNaNota(c, "EST2"), 1);
}

TEST_F(NotaFiscalTest, DuasEstacoesFaturandoOMesmoDocumentoGuardamSuasLinhas)
{
    // The return value counts the items copied: 2 of the 4 stored rows, since codes 3 and 4 are
    // left out.
    EXPECT_EQ(incluirDocumento(c, "EST1", 50), 2);
    EXPECT_EQ(incluirDocumento(c, "EST2", 50), 2);
    // A second inclusion on one workstation adds to its own rows only.
    EXPECT_EQ(incluirDocumento(c, "EST2", 50), 2);
    // The stored totals are 0, so 21.00 and 12.00 can only come from quantity times price.
    EXPECT_EQ(
        linhas("select id, codigo, total from vendas order by id, codigo"),
        (QStringList{"EST1 1 21.00", "EST1 2 12.00", "EST2 1 21.00", "EST2 1 21.00", "EST2 2 12.00", "EST2 2 12.00"}));
    // Payments are copied at each inclusion too, so EST2, which included the document twice, holds
    // 33.00 twice.
    EXPECT_EQ(linhas("select EnderecoIP, tipopagamento, valor from caixas order by EnderecoIP"),
              (QStringList{"EST1 DH 33.00", "EST2 DH 33.00", "EST2 DH 33.00"}));
    // The stored document is untouched.
    EXPECT_EQ(linhas("select distinct id from venda"), QStringList{"CAIXA"});
    EXPECT_EQ(linhas("select distinct EnderecoIP from caixa"), QStringList{"CAIXA"});
}

TEST_F(NotaFiscalTest, DocumentoArquivadoTambemEIncluido)
{
    // Document 60 exists only in the archive tables and its row gives no total; the 5.00 expected
    // below is 1 x 5.
    c.exec("insert into vendaarquivo (documento, codigo, quantidade, preco, cancelado) values (60, '9', 1, 5, 'N')");
    c.exec("insert into caixaarquivo (documento, tipopagamento, valor) values (60, 'CR', 5)");
    EXPECT_EQ(incluirDocumento(c, "EST1", 60), 1);
    EXPECT_EQ(linhas("select id, codigo, total from vendas"), QStringList{"EST1 9 5.00"});
    EXPECT_EQ(linhas("select EnderecoIP, tipopagamento from caixas"), QStringList{"EST1 CR"});
}

TEST_F(NotaFiscalTest, NumeroDaSerieEscolhida)
{
    // Series 001 exists in two branches. Expecting 42 (41 + 1) and not 901 proves that the branch
    // takes part in the lookup.
    c.exec("insert into serienf (serie, descricao, sequencial, codigofilial) values "
           "('001', 'A', 41, '00001'), ('002', 'B', 7, '00001'), ('001', 'OUTRA', 900, '00002')");
    struct Caso {
        const char* serie;
        bool deDocumento;
        bool reimitida;
        qint64 numero;
    };
    // The document was invoiced in series 002 as number 5.
    const Caso casos[] = {{"001  - A", false, false, 42},
                          {"002  - B", false, false, 8},
                          {"002  - B", true, true, 5},
                          {"001  - A", true, false, 42}};
    for (const auto& k : casos) {
        // The document's series 002 and number 5 are passed in every case, but count only when
        // deDocumento is true and the chosen series matches. Otherwise the result is the series'
        // sequencial plus one.
        const NumeroNota n = numeroNota(c, "00001", k.serie, k.deDocumento, "002", 5);
        EXPECT_EQ(n.reimitida, k.reimitida) << k.serie << k.deDocumento;
        EXPECT_EQ(n.numero, k.numero) << k.serie << k.deDocumento;
    }
}

TEST_F(NotaFiscalTest, CfopDoDocumento)
{
    c.exec("insert into contdocs (documento, ecfcontadorcupomfiscal) values (50, '000123'), (51, '')");
    // A filled coupon counter overrides the 5.102 passed in. The fixture's nfoperacao has no 5.929
    // row, so the text does not come from that table.
    const CfopDocumento cupom = cfopDoDocumento(c, documento(c, 50), "5.102");
    EXPECT_EQ(cupom.texto, "5.929 - NF-e Ref. Cupom Fiscal");
    EXPECT_FALSE(cupom.modificarItens);
    // With an empty counter the given CFOP is kept, and its description and ICMS flag come from
    // nfoperacao.
    const CfopDocumento outro = cfopDoDocumento(c, documento(c, 51), "5.102");
    EXPECT_EQ(outro.texto, "5.102 - VENDA DE MERCADORIA");
    EXPECT_TRUE(outro.modificarItens);
    EXPECT_TRUE(outro.geraIcms);
    for (const char* cfop : {"5.929 - X", "6.929", "5.929"})
        EXPECT_TRUE(cfopReferenciado(cfop)) << cfop;
    for (const char* cfop : {"5.102", "6.101 - VENDA", ""})
        EXPECT_FALSE(cfopReferenciado(cfop)) << cfop;
}

TEST_F(NotaFiscalTest, TributacaoDoClienteSoQuandoTemIcms)
{
    incluirDocumento(c, "EST1", 50);
    incluirDocumento(c, "EST2", 50);
    c.exec("insert into clientes (codigo, nome, icms, csticms, cfopnfe, icmsst, mva) values "
           "(1, 'SEM ICMS', 0, '', '', 0, 0), (2, 'COM ICMS', 12, '010', '6.102', 18, 40.5)");
    EXPECT_FALSE(aplicarTributacaoCliente(c, "EST1", cliente(c, "1")));
    // The string is icms 0 followed by two empty columns, so the refused call changed nothing on
    // either item.
    EXPECT_EQ(linhas("select distinct icms, tributacao, cfop from vendas where id='EST1'"), QStringList{"0  "});
    EXPECT_TRUE(aplicarTributacaoCliente(c, "EST1", cliente(c, "2")));
    EXPECT_EQ(linhas("select distinct icms, tributacao, cfop, icmsst, mvast from vendas where id='EST1'"),
              QStringList{"12 010 6.102 18.00 40.500"});
    // EST2 holds the same document, so its empty CFOP shows that the update was limited to EST1.
    EXPECT_EQ(linhas("select distinct cfop from vendas where id='EST2'"), QStringList{""});
}

TEST_F(NotaFiscalTest, EmitenteCompleto)
{
    struct Caso {
        const char* cnae;
        const char* ie;
        const char* im;
        bool completo;
    };
    // Each of the three fields is missing once; the last case shows that a lone space counts as
    // missing.
    const Caso casos[] = {{"4711302", "123", "456", true},
                          {"", "123", "456", false},
                          {"4711302", "", "456", false},
                          {"4711302", "123", " ", false}};
    for (const auto& k : casos) {
        // Selecting bound values yields a one-row DataSet with the column names the check reads,
        // so no branch row has to be stored.
        const DataSet f = c.select("select :a as cnae, :b as inscricao, :c as inscricaomunicipal",
                                   {{"a", k.cnae}, {"b", k.ie}, {"c", k.im}});
        EXPECT_EQ(dadosEmitenteCompletos(f), k.completo) << k.cnae << "/" << k.ie << "/" << k.im;
    }
}

} // namespace nota_test
