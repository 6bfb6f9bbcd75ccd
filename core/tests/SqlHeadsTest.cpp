/*
 * Pins the text of the shared SELECT heads and runs one of them on the test database. The product
 * heads are built on each call with a discount factor taken from _dm().ClientDataSetCf, state
 * shared by the whole program, so the tests that depend on it set it first. The other heads are
 * checked by length and, for two of them, by how they begin or end.
 */
#include "core/tests/Apoio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/SqlHeads.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
// Replaces the shared data set with a single row holding the factor; it stays in force until
// something assigns another.
void fator(const char* valor)
{
    DataSet cf({FieldInfo{"fatmaiordesvenda", FieldType::Decimal, 4}});
    cf.appendRow({QVariant(QString(valor))});
    _dm().ClientDataSetCf = cf;
}

// One product row as a derived table, so the heads run as the screens run them.
QString produto(const char* precovenda, const char* descontomaximo, const char* quantidade, const char* qtdprevenda)
{
    // The shelf quantity is fixed at 2, which the deposito check relies on. The alias p is needed
    // because the server wants a name for a derived table.
    return QString("(select %1 as precovenda, %2 as descontomaximo, %3 as quantidade, %4 as qtdprevenda, "
                   "2 as qtdprateleiras) p")
        .arg(precovenda, descontomaximo, quantidade, qtdprevenda);
}
} // namespace

TEST(SqlHeads, ProductHeadsAreWrittenWordForWord)
{
    // Without a row the factor is written as 0, which gives the precovenda*(-0/100) in both texts
    // below.
    _dm().ClientDataSetCf = DataSet();
    EXPECT_EQ(
        SelectProdutos(),
        QString(
            "select *,quantidade-qtdprateleiras as deposito,if(qtdprevenda>0,quantidade-qtdprevenda,quantidade) as disponivel,if(descontomaximo>0,precovenda*(-descontomaximo/100)+precovenda,precovenda*(-0/100)+precovenda) as precominimo from "));
    EXPECT_EQ(
        SelectProdutosCampos(),
        QString(
            "select codigo,codigobarras,descricao,marcado,quantidade,precovenda,custo,situacao,qtdprateleiras,unidade,icms,descontopromocao,descontomaximo,qtdprovisoria,qtdretida,classe,tributacao,if(qtdprateleiras>0,quantidade-qtdprateleiras,quantidade-qtdprateleiras) as deposito,qtdvencidos,qtdaentregar,codigofiscal,ativacompdesc,qtdminimadesc,qtdprevenda,if(qtdprevenda>0,quantidade-qtdprevenda,quantidade) as disponivel,if(descontomaximo>0,precovenda*(-descontomaximo/100)+precovenda,precovenda*(-0/100)+precovenda) as precominimo,cstipi,aliquotaIPI, precosemfinanciamento,precoatacado, ipi, embalagem, grade, volumes,tipo,percentualRedBaseCalcICMS,unidembalagem,lote,vencimento,datafabricacao,icmsst,percentualRedICMsST,percentualMargVlrAdICMsST,aceitadesconto, pesoliquido, pesobruto, pcredsn,tributacaopis,pis,tributacaocofins,cofins, modalidadeDetBaseCalcICMS, modalidadeDetBaseCalcICMSst, cprodanp, codif, cide from "));
    fator("12.5000");
    // The trailing zeros of 12.5000 must go before the factor enters the SQL.
    EXPECT_TRUE(SelectProdutos().contains("precovenda*(-12.5/100)+precovenda"));
    EXPECT_TRUE(SelectProdutosCampos().contains("precovenda*(-12.5/100)+precovenda"));
    fator("1234.0000");
    // A whole number loses its decimal point and gets no thousands separator, which would break
    // the SQL expression.
    EXPECT_EQ(fatorDescontoMaximo(), QString("1234"));
}

TEST(SqlHeads, DerivedColumnsOfTheProductHead)
{
    fator("10.0000");
    DataSet ds = testkit::db().select(SelectProdutos() + produto("50", "0", "10", "3"));
    ASSERT_EQ(ds.recordCount(), 1);
    // The product's own maximum is 0, so the factor of 10 applies: 50 less 10% is 45. Of the 10 in
    // stock, 3 are in pre-sale, leaving 7, and 2 are on the shelves, leaving 8.
    EXPECT_EQ(ds.field(0, "precominimo").asCurrency(), Currency::fromUnits(45));
    EXPECT_EQ(ds.field(0, "disponivel").asInteger(), 7);
    EXPECT_EQ(ds.field(0, "deposito").asInteger(), 8);
    ds = testkit::db().select(SelectProdutos() + produto("50", "20", "10", "0"));
    // Now the product's own 20% wins over the factor: 50 less 10 is 40. With no pre-sale the whole
    // 10 is available.
    EXPECT_EQ(ds.field(0, "precominimo").asCurrency(), Currency::fromUnits(40));
    EXPECT_EQ(ds.field(0, "disponivel").asInteger(), 10);
    // Clears the shared factor so that it does not leak into later tests.
    _dm().ClientDataSetCf = DataSet();
}

TEST(SqlHeads, SharedHeadsHaveTheirLengths)
{
    // A changed length shows that a head was edited; an intended edit needs its new count here.
    EXPECT_EQ(sqlCamposItensVenda.size(), 559);
    EXPECT_EQ(sqlTotaisItensVenda.size(), 1133);
    EXPECT_EQ(sqlListaClientes.size(), 294);
    EXPECT_EQ(sqlTotaisEntradasNF.size(), 174);
    EXPECT_EQ(sqlSomaEntradasNF.size(), 183);
    EXPECT_EQ(sqlTotaisNFSaida.size(), 410);
    EXPECT_EQ(sqlTotaisItensEntrada.size(), 381);
    EXPECT_EQ(sqlTotais60M.size(), 164);
    EXPECT_EQ(sqlTotais60A.size(), 69);
    EXPECT_EQ(sqlCamposVenda.size(), 1021);
    EXPECT_EQ(sqlCamposCaixa.size(), 570);
    EXPECT_EQ(sqlValorEstoque.size(), 958);
    // This text is itself 69 characters long, so together with the length above it pins the whole
    // head.
    EXPECT_TRUE(sqlTotais60A.startsWith("select *,sum(acumuladoTotalizadorParcial) as TotAliquota  from `60a` "));
    EXPECT_TRUE(sqlCamposItensVenda.startsWith(" select inc,nrcontrole,"));
    // The blank after "from" must stay, since a table name is appended straight after it.
    EXPECT_TRUE(sqlCamposItensVenda.endsWith(" vencimento, datafabricacao from "));
}
