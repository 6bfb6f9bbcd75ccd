// The invoice's items through the work rows: the rates of a fiscal class with differentiated ICMS for
// the four kinds of buyer, the checks of a typed item, its insertion, a CFOP change and a deletion
// that touch one row among rows sharing a control number, another document added once and only from
// the branch, the totals and the weights.

#include "core/DataModules.h"
#include "invoices/ItensNota.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace itens_nota_test {

using namespace notas;

// Each test starts from the same two products: product 1 has no fiscal class, product 2 belongs to
// class 010. Tests share the session s and the connection c, and change workstation by copying s.
class ItensNotaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rate look-ups of the fiscal classes read through the data modules' connections.
        definirConexao(testkit::databaseSettings());
        // Several checks list vendas or venda without a filter, so rows left by another test would
        // show up in their expected lists.
        testkit::clearTables(
            {"vendas", "venda", "vendaarquivo", "contdocs", "produtos", "produtosfilial", "classefiscal"});
        s.filial = QStringLiteral("00001");
        // The operator, branch and workstation end up in the rows written to vendas; estacao goes
        // into the id column, which separates the work rows of one workstation from another's.
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("EST1");
        // Product 1 carries everything an inserted item copies: cost 6, IPI 10, PIS 1.65, COFINS
        // 7.6 and a base modality. Product 2 has the fiscal code 010, which leads to the class
        // below, and its own rate of 18 and situation 000, which the class must override.
        c.exec("insert into produtos (codigo, codigobarras, descricao, codigofilial, precovenda, custo, icms, "
               "tributacao, codigofiscal, unidade, aliquotaIPI, pesobruto, pesoliquido, tributacaopis, pis, "
               "tributacaocofins, cofins, modalidadeDetBaseCalcICMS, cfopsaida, cfopentrada) values "
               "('1', '789100', 'ARROZ', '00001', 10, 6, 17, '000', '', 'UN', 10, 1.5, 1.2, '01', 1.65, '01', "
               "7.6, '3 - Valor da operacao', '5.102', '1.102'), "
               "('2', '789200', 'VINHO', '00001', 20, 12.5, 18, '000', '010', 'GF', 0, 2, 1, '01', 0, '01', 0, "
               "'', '5.405', '1.403')");
        // The eight rates and four reductions all differ, so an expected value can come from one
        // column only. A rate of 31, for instance, can only be the ST rate for a person inside the
        // state.
        c.exec("insert into classefiscal (codigo, descricao, UsarICMSDiferenciado, ICMSEstadoPJ, ICMSEstadoPF, "
               "ICMSOutroEstadoPJ, ICMSOutroEstadoPF, ICMSSTEstadoPJ, ICMSSTEstadoPF, ICMSSTOutroEstadoPJ, "
               "ICMSSTOutroEstadoPF, tributacaoEstado, reducao, reducaoSTestado, tributacaoForaEstado, "
               "reducaoforaEstado, reducaoSTForaEstado) values "
               "('010', 'BEBIDAS', 'S', 25, 27, 12, 7, 30, 31, 32, 33, '010', 10, 11, '020', 20, 21)");
    }
    // Gives each result row as one string with its columns separated by spaces; an empty column
    // shows as nothing between its separators.
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
    Sessao s;
};

TEST_F(ItensNotaTest, AliquotasDiferenciadasPorTipoDeComprador)
{
    struct Caso {
        Comprador comprador;
        const char* tipo;
        int icms;
        int icmsst;
        const char* cst;
        const char* reducao;
        const char* reducaoST;
    };
    // The kind combines two choices. A buyer in the branch's state PE ends in E, one elsewhere in
    // F; a 14-digit number alone gives PJ, while an 11-digit one gives PF. The last row has both
    // numbers and still becomes PFF, so it takes 7, ST 33, situation 020 and reductions 20 and 21.
    const Caso casos[] = {
        {{"PE", "12345678000190", ""}, "PJE", 25, 30, "010", "10.00", "11.00"},
        {{"PE", "", "12345678901"}, "PFE", 27, 31, "010", "10.00", "11.00"},
        {{"BA", "12345678000190", ""}, "PJF", 12, 32, "020", "20.00", "21.00"},
        {{"BA", "12345678000190", "12345678901"}, "PFF", 7, 33, "020", "20.00", "21.00"},
    };
    // With true the product is found by its bar code, 789200; the other calls pass false with the
    // code 1.
    const DataSet vinho = produtoDaFilial(c, s, "789200", true);
    // The loop below reads this row for every buyer, so the test stops here if the look-up found
    // nothing.
    ASSERT_FALSE(vinho.isEmpty());
    for (const auto& k : casos) {
        OpcoesItem o;
        o.comprador = k.comprador;
        o.estadoFilial = "PE";
        const ItemPreparado p = prepararItem(c, vinho, o);
        EXPECT_EQ(p.tipoaliquota, k.tipo);
        EXPECT_EQ(p.aliquotaICMS, k.icms) << k.tipo;
        EXPECT_EQ(p.icmsItem, k.icms) << k.tipo;
        EXPECT_EQ(p.aliquotaICMSST, k.icmsst) << k.tipo;
        EXPECT_EQ(p.tributacao, k.cst) << k.tipo;
        EXPECT_EQ(p.reducaoICMS.toString(), k.reducao) << k.tipo;
        EXPECT_EQ(p.reducaoICMSST.toString(), k.reducaoST) << k.tipo;
        EXPECT_EQ(p.descricao, "VINHO");
        EXPECT_EQ(p.preco.toString(), "20.00");
    }
    // A buyer with neither document keeps the last kind; without ICMS the class is not read.
    OpcoesItem o;
    o.estadoFilial = "PE";
    // No buyer is filled in, so the kind comes from tipoAnterior alone: PJF gives the out-of-state
    // 12, even though the branch is in PE.
    o.tipoAnterior = "PJF";
    EXPECT_EQ(prepararItem(c, vinho, o).aliquotaICMS, 12);
    o.geraIcms = false;
    // The situation goes back to the product's own 000 instead of the class's 020, and the item's
    // rate is 0 instead of 12.
    const ItemPreparado semIcms = prepararItem(c, vinho, o);
    EXPECT_EQ(semIcms.icmsItem, 0);
    EXPECT_EQ(semIcms.tributacao, "000");
    // A product without a class keeps its own rate; the cost price and the CFOP's situation.
    OpcoesItem custo;
    // The price becomes the product's cost of 6 rather than its sale price of 10, and the 040
    // given by the CFOP replaces the product's 000.
    custo.usaPrecoCusto = true;
    custo.tributacaoCFOP = "040";
    const ItemPreparado arroz = prepararItem(c, produtoDaFilial(c, s, "1", false), custo);
    EXPECT_EQ(arroz.icmsItem, 17);
    EXPECT_EQ(arroz.preco.toString(), "6.00");
    EXPECT_EQ(arroz.tributacao, "040");
}

TEST_F(ItensNotaTest, RecusasDoItem)
{
    struct Caso {
        bool saida;
        const char* cfop;
        const char* codigo;
        const char* qtd;
        const char* finalidade;
        RecusaItem::Campo campo;
        const char* texto;
    };
    // A typed item is refused for a missing CFOP, a first digit that contradicts the direction, a
    // missing code or a zero quantity. Zero is accepted for purposes 2, 3 and 4, so the same
    // quantity that fails under "1 - Normal" passes there with an empty text.
    const Caso casos[] = {
        {true, "", "1", "1", "1 - Normal", RecusaItem::Cfop, "Escolha um CFOP!"},
        {true, "1.102", "1", "1", "1 - Normal", RecusaItem::Cfop,
         "Use CFOP que começa com 5,6,7 pois o tipo escolhido é de saída!"},
        {false, "5.102", "1", "1", "1 - Normal", RecusaItem::Cfop,
         "Use CFOP que começa com 1,2,3 pois o tipo escolhido é de entrada!"},
        {true, "5.102", "", "1", "1 - Normal", RecusaItem::Codigo, "Digite o código do produto !"},
        {true, "5.102", "1", "0", "1 - Normal", RecusaItem::Quantidade, "Digite uma quantidade"},
        {true, "5.102", "1", "0", "2 - NF_e Complementar", RecusaItem::Nenhum, ""},
        {true, "5.102", "1", "0", "3 - NF_e Ajuste", RecusaItem::Nenhum, ""},
        {false, "1.102", "1", "0", "4 - Devolução / Retorno", RecusaItem::Nenhum, ""},
    };
    for (const auto& k : casos) {
        // The direction, CFOP, code, quantity and purpose come straight from the row; the answer
        // names the field to correct as well as the message, and both are compared.
        const RecusaItem r = verificarItem(k.saida, k.cfop, k.codigo, Currency::fromString(QString(k.qtd)),
                                           QString::fromUtf8(k.finalidade));
        EXPECT_EQ(r.campo, k.campo) << k.cfop << "/" << k.codigo << "/" << k.finalidade;
        EXPECT_EQ(r.texto, QString::fromUtf8(k.texto));
    }
    struct Estado {
        bool saida;
        const char* uf;
        const char* cfop;
        const char* texto;
    };
    // The branch is in PE. Only exits are held to the recipient's state: BA needs a CFOP starting
    // with 6 and PE one starting with 5, while an entry from BA with 1.102 passes.
    const Estado estados[] = {
        {true, "BA", "5.102", "Venda para fora do Estado, use CFOP que comece com 6!"},
        {true, "BA", "6.102", ""},
        {true, "PE", "6.102", "Venda para dentro do Estado, use CFOP que comece com 5!"},
        {true, "PE", "5.102", ""},
        {false, "BA", "1.102", ""},
        // No state for the recipient: nothing to refuse by; the notice says why.
        {true, "", "5.102", ""},
        {true, "  ", "6.102", ""},
    };
    for (const auto& k : estados) {
        EXPECT_EQ(recusaCfopEstado(k.saida, k.uf, "PE", k.cfop), QString::fromUtf8(k.texto)) << k.uf << k.cfop;
        // The notice must appear exactly for an exit whose state is blank after trimming, so two
        // spaces count as no state and an entry gives no notice.
        EXPECT_EQ(avisoDestinatarioSemUf(k.saida, k.uf).isEmpty(), !k.saida || !QString(k.uf).trimmed().isEmpty())
            << k.uf << k.cfop;
    }
}

TEST_F(ItensNotaTest, ItemIncluidoEUmaLinhaAlteradaOuExcluidaPelaChave)
{
    // The item's own CFOP, 6.102, differs from the product's 5.102, so the stored row shows which
    // of the two was used.
    ItemNovo i;
    i.nrcontrole = 1;
    i.produto = produtoDaFilial(c, s, "1", false);
    i.quantidade = Currency::fromString(u"2.5");
    i.preco = Currency::fromString(u"10");
    i.icms = 17;
    i.tributacao = "000";
    i.cfop = "6.102 - VENDA";
    incluirItem(c, s, i);
    // The total is 2.5 x 10 = 25.00 and the cost 6 comes from the product. The CFOP and the base
    // modality keep only the code before the dash, 6.102 and 3. The closing 1 is the comparison
    // with current_date being true.
    EXPECT_EQ(linhas("select codigofilial, operador, codigo, produto, quantidade, preco, precooriginal, custo, "
                     "nrcontrole, total, icms, tributacao, cfop, aliquotaIPI, unidade, codigobarras, cstpis, pis, "
                     "cofins, modalidadeDetBaseCalcICMS, data=current_date from vendas where id='EST1'"),
              QStringList{"00001 ANA 1 ARROZ 2.50000 10.00000 10.00 6.00000 1 25.00 17 000 6.102 10.00 UN 789100 01 "
                          "1.650 7.600 3 1"});
    // A complementary invoice's item leaves PIS, COFINS and the modalities out.
    i.nrcontrole = 2;
    i.complementar = true;
    incluirItem(c, s, i);
    // The row reads as an empty cstpis, a pis of 0.000 and an empty modality, which leaves the
    // spaces at both ends of the expected text.
    EXPECT_EQ(linhas("select cstpis, pis, modalidadeDetBaseCalcICMS from vendas where nrcontrole=2"),
              QStringList{" 0.000 "});

    // Rows of two documents share control number 1 on this workstation; another workstation holds one too.
    c.exec("delete from vendas");
    c.exec("insert into vendas (id, nrcontrole, codigo, documento, cfop) values "
           "('EST1', 1, '1', 50, '5.102'), ('EST1', 1, '1', 51, '5.102'), ('EST2', 1, '1', 50, '5.102')");
    // inc is the key of a single row. The workstation and control number together would match both
    // document 50 and document 51.
    const qint64 inc = c.scalar("select inc from vendas where id='EST1' and documento=51").toLongLong();
    EXPECT_TRUE(alterarCfopItem(c, s, inc, "6.102 - VENDA"));
    EXPECT_EQ(linhas("select id, documento, cfop from vendas order by id, documento"),
              (QStringList{"EST1 50 5.102", "EST1 51 6.102", "EST2 50 5.102"}));
    EXPECT_TRUE(excluirItem(c, s, inc));
    // The row is already gone, so the second deletion reports false instead of success.
    EXPECT_FALSE(excluirItem(c, s, inc));
    EXPECT_EQ(linhas("select id, documento from vendas order by id, documento"), (QStringList{"EST1 50", "EST2 50"}));
    // Another workstation's row is never touched through this one.
    const qint64 outra = c.scalar("select inc from vendas where id='EST2'").toLongLong();
    // inc points at a real row, but it belongs to EST2 while the session is EST1, so both calls
    // change nothing and return false.
    EXPECT_FALSE(alterarCfopItem(c, s, outra, "6.102"));
    EXPECT_FALSE(excluirItem(c, s, outra));

    // The CFOP of the product register, exit or entry.
    cfopDoCadastro(c, s, false);
    EXPECT_EQ(linhas("select id, cfop from vendas order by id"), (QStringList{"EST1 5.102", "EST2 5.102"}));
    // With true the entry CFOP of product 1, 1.102, replaces 5.102 in this workstation's row; the
    // row of EST2 has the same product and keeps its CFOP.
    cfopDoCadastro(c, s, true);
    EXPECT_EQ(linhas("select id, cfop from vendas order by id"), (QStringList{"EST1 1.102", "EST2 5.102"}));
}

TEST_F(ItensNotaTest, OutroDocumentoIncluidoUmaVezESoDaFilial)
{
    // Document 70 belongs to the session's branch 00001 and document 71 to 00002.
    c.exec("insert into contdocs (documento, codigofilial, ncupomfiscal, data) values (70, '00001', '000456', "
           "'2026-12-01'), (71, '00002', '', '2026-12-01')");
    // Document 70 has a cancelled line, product 9, that must not be copied. The rows carry the id
    // CAIXA so that a change to the source would be visible at the end.
    c.exec("insert into venda (documento, codigo, produto, quantidade, preco, cancelado, id, nrcontrole, cfop) values "
           "(70, '1', 'ARROZ', 2, 10, 'N', 'CAIXA', 1, '5.102'), (70, '9', 'CANCELADO', 1, 5, 'S', 'CAIXA', 2, ''), "
           "(71, '1', 'ARROZ', 1, 10, 'N', 'CAIXA', 1, '')");
    // The other line of document 70 is in the archive table, so a complete inclusion has to read
    // both tables.
    c.exec("insert into vendaarquivo (documento, codigo, produto, quantidade, preco, cancelado, nrcontrole) values "
           "(70, '2', 'VINHO', 1, 20, 'N', 1)");
    QString coo;
    // This call only checks the document and fills in its coupon number. It copies nothing, which
    // is why the inclusion of 70 below still answers Incluido and not JaIncluido.
    EXPECT_EQ(verificarOutroDocumento(c, s, 70, &coo), ResultadoInclusao::Incluido);
    EXPECT_EQ(coo, "000456");
    // The document exists, but its branch is 00002, so it is answered like one that was not found.
    EXPECT_EQ(incluirOutroDocumento(c, s, 71), ResultadoInclusao::NaoEncontrado);
    EXPECT_EQ(mensagem(ResultadoInclusao::NaoEncontrado), "Documento não encontrado ou não é da filial !");
    EXPECT_EQ(incluirOutroDocumento(c, s, 70), ResultadoInclusao::Incluido);
    EXPECT_EQ(incluirOutroDocumento(c, s, 70), ResultadoInclusao::JaIncluido);
    EXPECT_EQ(mensagem(ResultadoInclusao::JaIncluido), "Documento já incluído nesta Nota !");
    // Another workstation includes the same document into its own rows.
    Sessao outra = s;
    // Whether a document is already included is judged per workstation, so EST2 may take document
    // 70 after EST1 has it.
    outra.estacao = "EST2";
    EXPECT_EQ(incluirOutroDocumento(c, outra, 70), ResultadoInclusao::Incluido);
    // Each workstation gets two rows and no cancelled product 9. The totals are 2 x 10 and 1 x 20,
    // both 20.00. The CFOP is 5.929 even where the source line had 5.102, and the bar codes match
    // the product register, as the source lines were inserted without any.
    EXPECT_EQ(linhas("select id, codigo, total, cfop, codigobarras from vendas order by id, codigo"),
              (QStringList{"EST1 1 20.00 5.929 789100", "EST1 2 20.00 5.929 789200", "EST2 1 20.00 5.929 789100",
                           "EST2 2 20.00 5.929 789200"}));
    // The source rows keep their id, and no work row was written into venda.
    EXPECT_EQ(linhas("select distinct id from venda"), QStringList{"CAIXA"});
}

TEST_F(ItensNotaTest, TotaisEPesos)
{
    // The large row of EST2 would distort every total below if the sums were not limited to the
    // session's workstation.
    c.exec("insert into vendas (id, codigo, quantidade, preco, ratdesc, aliquotaIPI) values "
           "('EST1', '1', 2, 10, 1.5, 10), ('EST1', '2', 3, 20, 0, 5), ('EST2', '1', 100, 100, 0, 10)");
    // Gross is 2 x 10 + 3 x 20 = 80.00. IPI is 10 % of 20 plus 5 % of 60, 2 + 3 = 5.00, taken
    // before the discount of 1.50. Net is 80.00 - 1.50 = 78.50, without the IPI.
    const TotaisNota t = somarItens(c, s);
    EXPECT_EQ(t.bruto.toString(), "80.00");
    EXPECT_EQ(t.desconto.toString(), "1.50");
    EXPECT_EQ(t.ipi.toString(), "5.00");
    EXPECT_TRUE(t.frete.isZero());
    EXPECT_EQ(t.liquido.toString(), "78.50");
    // Unit weights come from the product register: gross 2 x 1.5 + 3 x 2 = 9 and net 2 x 1.2 + 3 x
    // 1 = 5.4.
    const PesosNota p = calcularPesos(c, s);
    EXPECT_EQ(p.bruto.toString(3), "9.000");
    EXPECT_EQ(p.liquido.toString(3), "5.400");
    // An empty invoice weighs nothing; a stored document weighs its own lines.
    Sessao vazia = s;
    vazia.estacao = "EST9";
    EXPECT_TRUE(calcularPesos(c, vazia).bruto.isZero());
    // Four units of product 2 at 2 each weigh 8, read from the table named in the call and not
    // from the work rows.
    c.exec("insert into venda (documento, codigo, quantidade) values (80, '2', 4)");
    EXPECT_EQ(calcularPesos(c, s, 80, "venda").bruto.toString(3), "8.000");
    // Only the document's date is needed to choose the table: on the same day its lines are looked
    // for in venda, and 13 days later in vendaarquivo.
    const DataSet doc = c.select("select cast('2026-12-01' as date) as data");
    EXPECT_EQ(tabelaDoDocumento(doc, QDate(2026, 12, 1)), "venda");
    EXPECT_EQ(tabelaDoDocumento(doc, QDate(2026, 12, 14)), "vendaarquivo");
}

} // namespace itens_nota_test
