// A pre-sale brought to the cash desk: claimed by one workstation, its lines copied keyed to it, tallied,
// discounted by a manager, turned into cash, given up and marked finalised.

#include "sales_documents/RetomadaPreVenda.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <gtest/gtest.h>

namespace retomada_prevenda_test {

using documentos_teste::DocumentosBase;
namespace pv = documentos::prevenda;

// One pre-sale is planted as if taken at another counter, and the tests play the workstations CX1
// and CX2 bringing it to the cash desk. trazer claims the header through estacaocaixa and copies
// lines and payments into vendas and caixas under the workstation's name; apurar,
// descontoGerencial and aVista then work on those copies, so they need a successful trazer first.
// The claim ends with desistir, which throws the copies away, or with marcarFinalizadas, which
// finishes the pre-sale.
class RetomadaPreVendaTest : public DocumentosBase {
protected:
    void SetUp() override
    {
        // The base set-up comes first; the pre-sale tables are then emptied so that 42 is the one
        // pre-sale present.
        DocumentosBase::SetUp();
        testkit::clearTables({"contprevendas", "vendaprevenda", "caixaprevenda"});
        // Pre-sale 42: 2 A1 at 20 and 3 B2 at 20; paid 50 cash (due today, discount 5 on it) and 45 store
        // credit to customer 7 (due in 30 days); taken at another counter.
        c.exec(QStringLiteral("insert into contprevendas (numero, codigofilial, data, cliente, observacao) values "
                              "(42, '00001', current_date, 'MARIA', 'ENTREGAR A TARDE')"));
        c.exec(QStringLiteral("insert into vendaprevenda (id, nrcontrole, codigofilial, documento, codigo, produto, "
                              "quantidade, preco, total, embalagem, cancelado, tributacao) values "
                              "('BALCAO', 1, '00001', 42, 'A1', 'PRODUTO A1', 2, 20, 40, 1, 'N', '00'), "
                              "('BALCAO', 2, '00001', 42, 'B2', 'PRODUTO B2', 3, 20, 60, 1, 'N', '00')"));
        // The amounts agree: items 40 + 60 = 100, payments 50 + 45 = 95, and the discount of 5
        // makes up the difference.
        c.exec(QStringLiteral("insert into caixaprevenda (EnderecoIP, documento, tipopagamento, valor, vrdesconto, "
                              "vencimento, codigocliente, classe, vendedor, operador) values "
                              "('BALCAO', 42, 'DH', 50, 5, current_date, 0, '0001', '001', 'LUIS'), "
                              "('BALCAO', 42, 'CR', 45, 0, current_date + interval 30 day, 7, '0001', '001', 'LUIS')"));
    }
    // Changes a copy of the session, so two workstations can be played side by side in one test.
    static Sessao estacao(const char* ip)
    {
        Sessao s = sessao();
        s.estacao = QString::fromLatin1(ip);
        return s;
    }
};

TEST_F(RetomadaPreVendaTest, TrazidaPorUmaEstacaoSoComLinhasDelaEApurada)
{
    const pv::Fonte f;
    // A leftover row under CX1's own name. Bringing the pre-sale must replace it, or it would be
    // sold along with the copied lines.
    c.exec(QStringLiteral("insert into vendas (id, codigo, quantidade, cancelado) values ('CX1', 'VELHO', 1, 'N')"));
    ASSERT_EQ(pv::trazer(c, f, estacao("CX1"), 42, true), pv::Trazida::Trazida);
    // VELHO is gone, and the copies carry the session's operator and today's date.
    EXPECT_EQ(linhas("select id, codigo, documento, operador, data=current_date from vendas order by codigo"),
              (QStringList{"CX1 A1 42 ANA 1", "CX1 B2 42 ANA 1"}));
    // The payments keep their values, but the operator changes from LUIS to ANA.
    EXPECT_EQ(linhas("select EnderecoIP, tipopagamento, valor, operador from caixas order by inc"),
              (QStringList{"CX1 DH 50.00 ANA", "CX1 CR 45.00 ANA"}));
    // The origin keeps its lines; the header names its holder.
    EXPECT_EQ(linhas("select count(*) from vendaprevenda where id='BALCAO'"), QStringList{"2"});
    EXPECT_EQ(linhas("select estacaocaixa from contprevendas"), QStringList{"CX1"});

    // Another workstation cannot take it while CX1 holds its lines; CX1 again can.
    EXPECT_EQ(pv::trazer(c, f, estacao("CX2"), 42, true), pv::Trazida::Ocupada);
    // The refused workstation must not be left with a partial copy.
    EXPECT_EQ(linhas("select count(*) from caixas where EnderecoIP='CX2'"), QStringList{"0"});
    EXPECT_EQ(pv::trazer(c, f, estacao("CX1"), 42, true), pv::Trazida::Trazida);
    // Bringing it again replaces CX1's copies instead of adding to them: still two payments, not
    // four.
    EXPECT_EQ(linhas("select count(*) from caixas"), QStringList{"2"});

    // The tally is taken from CX1's rows in caixas. Customer 7 comes from the store credit row, as
    // the cash row has customer 0, and parcel is 1 for that single credit row.
    const pv::Apuracao a = pv::apurar(c, QStringLiteral("CX1"));
    EXPECT_EQ(a.dinheiro.format(u"##0.00"), QStringLiteral("50.00"));
    EXPECT_EQ(a.crediario.format(u"##0.00"), QStringLiteral("45.00"));
    EXPECT_EQ(a.total.format(u"##0.00"), QStringLiteral("95.00"));
    EXPECT_EQ(a.desconto.format(u"##0.00"), QStringLiteral("5.00"));
    EXPECT_EQ(a.parcel, 1);
    EXPECT_EQ(a.codCliente, 7);
    EXPECT_EQ(a.classe, QStringLiteral("0001"));
    // The items are summed before the discount: 100 equals the tallied 95 plus 5.
    EXPECT_EQ(pv::totalItens(c, QStringLiteral("CX1")).format(u"##0.00"), QStringLiteral("100.00"));

    // Given up: the work rows go and the other workstation may take it.
    pv::desistir(c, f, estacao("CX1"));
    // The header's holder is cleared along with the work rows; otherwise CX2 could be refused
    // below.
    EXPECT_EQ(linhas("select (select count(*) from vendas), (select count(*) from caixas), "
                     "(select estacaocaixa from contprevendas)"),
              QStringList{"0 0 "});
    EXPECT_EQ(pv::trazer(c, f, estacao("CX2"), 42, true), pv::Trazida::Trazida);
}

TEST_F(RetomadaPreVendaTest, DescontoGerencialAVistaEMarcacao)
{
    const pv::Fonte f;
    ASSERT_EQ(pv::trazer(c, f, estacao("CX1"), 42, true), pv::Trazida::Trazida);
    // 10.00 comes off the earliest-due line and is its only discount.
    pv::descontoGerencial(c, QStringLiteral("CX1"), Currency::fromUnits(10));
    // The line had 50 with a discount of 5; now it has 50 - 10 = 40, and the 10 replaces the 5
    // instead of adding to it.
    EXPECT_EQ(linhas("select tipopagamento, valor, vrdesconto from caixas order by vencimento"),
              (QStringList{"DH 40.00 10.00", "CR 45.00 0.00"}));
    // The new total is 40 + 45 = 85, the amount turned into cash next.
    EXPECT_EQ(pv::apurar(c, QStringLiteral("CX1")).total.format(u"##0.00"), QStringLiteral("85.00"));

    // Both payments give way to a single cash row, which still carries the document, class and
    // seller of the pre-sale.
    pv::aVista(c, estacao("CX1"), Currency::fromUnits(85));
    EXPECT_EQ(linhas("select EnderecoIP, tipopagamento, valor, documento, classe, vendedor from caixas"),
              QStringList{"CX1 DH 85.00 42 0001 001"});

    // The result counts the headers actually changed, so marking the same number again gives 0.
    EXPECT_EQ(pv::marcarFinalizadas(c, f, {42}), 1);
    EXPECT_EQ(pv::marcarFinalizadas(c, f, {42}), 0);
    EXPECT_EQ(linhas("select finalizada, datafinalizacao=current_date, estacaocaixa from contprevendas"),
              QStringList{"S 1 "});
}

TEST_F(RetomadaPreVendaTest, ChecagensEOrigemValidada)
{
    const pv::Fonte f;
    EXPECT_FALSE(pv::semClassificacaoFiscal(c, f, 42));
    // One line with this tax code is enough to flag the whole pre-sale; A1 keeps its '00'.
    c.exec(QStringLiteral("update vendaprevenda set tributacao='0N' where codigo='B2'"));
    EXPECT_TRUE(pv::semClassificacaoFiscal(c, f, 42));
    EXPECT_FALSE(pv::temEstoqueNegativo(c, f, sessao(), 42));
    c.exec(QStringLiteral("update produtos set quantidade=-1 where codigo='A1'"));
    EXPECT_TRUE(pv::temEstoqueNegativo(c, f, sessao(), 42));
    // The number exists but under branch 00001, so asking for it from another branch finds no
    // header.
    EXPECT_TRUE(pv::cabecalho(c, f, QStringLiteral("00002"), 42).isEmpty());
    // The header was inserted without a value, so the 95.00 is the sum of its payments, 50 + 45.
    EXPECT_EQ(pv::cabecalho(c, f, QStringLiteral("00001"), 42).field(0, QStringLiteral("somavalor")).asString(),
              QStringLiteral("95.00"));

    // The origin database is a name of the server's databases, never text put into a statement.
    DataSet cf = c.select(QStringLiteral("select 'x;drop table vendas' as bdorigemprevenda, 'N' as "
                                         "vendaimportadavnfe, 'N' as EmitirNF_e"));
    EXPECT_THROW(pv::fonte(c, cf), DbError);
    // A well-formed name is refused too when the server has no such database.
    cf = c.select(QStringLiteral("select 'naoexiste' as bdorigemprevenda, 'S' as vendaimportadavnfe, 'S' as "
                                 "EmitirNF_e"));
    EXPECT_THROW(pv::fonte(c, cf), DbError);
    // The current database is certain to exist, so the name passes. With both flags set to 'S' the
    // source switches to the DAV tables.
    cf = c.select(QStringLiteral("select database() as bdorigemprevenda, 'S' as vendaimportadavnfe, 'S' as EmitirNF_e"));
    const pv::Fonte dav = pv::fonte(c, cf);
    EXPECT_TRUE(dav.dav);
    EXPECT_EQ(dav.cabecalho, QStringLiteral("contdav"));
    // tabela puts the database name in back quotes before the table name.
    EXPECT_TRUE(dav.tabela(QStringLiteral("vendadav")).endsWith(QStringLiteral("`.vendadav")));
    // 42 was planted in contprevendas, and this source reads contdav, so no header is found.
    EXPECT_TRUE(pv::cabecalho(c, dav, QStringLiteral("00001"), 42).isEmpty());
}

} // namespace retomada_prevenda_test
