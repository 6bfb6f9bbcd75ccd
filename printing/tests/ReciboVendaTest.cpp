// Layout '02' of the sale receipt, read back as the text of its page.

#include "printing/ReciboVenda.h"

#include "platform/testkit/TestDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class ReciboVendaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"vendas", "caixas", "contdocs", "filiais"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia) values ('00001', 'MERCADO BOM PRECO')"));
        c.exec(QStringLiteral("insert into contdocs (documento, ip, codigofilial, totalbruto, desconto, total, vendedor) "
                              "values (41, '10.0.0.5', '00001', 30.00, 2.00, 28.00, '001')"));
        c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigo, produto, unidade, quantidade, preco, "
                              "precooriginal, descontovalor, total, documento) values "
                              "('10.0.0.5', 1, '789', 'ARROZ 5KG', 'UN', 2, 9.00, 9.00, 1.00, 18.00, 41), "
                              "('10.0.0.5', 2, '790', 'FEIJAO', 'UN', 1, 12.00, 12.00, 0, 12.00, 41), "
                              "('10.0.0.5', 0, '999', 'RESUMO', 'UN', 1, 0, 0, 0, 0, 0)"));
        c.exec(QStringLiteral("insert into caixas (EnderecoIP, documento, tipopagamento, valor, Nrparcela) "
                              "values ('10.0.0.5', 41, 'DH', 28.00, '')"));
    }
};

TEST_F(ReciboVendaTest, LetterLayoutShowsItemsTotalsAndPayments)
{
    printing::DadosRecibo d;
    d.documento = 41;
    d.ip = QStringLiteral("10.0.0.5");
    d.filial = QStringLiteral("00001");
    d.operador = QStringLiteral("ANA");
    d.totalPago = Currency::fromString(u"50.00");
    d.dataHora = QStringLiteral("10/12/2026 10:00:00");
    report::TextReport r = printing::Imprimir_g(testkit::db(), d);
    const QStringList linhas = r.pageLines(1);
    const QString texto = linhas.join(QLatin1Char('\n'));
    EXPECT_TRUE(linhas.value(1).contains(QStringLiteral("MERCADO BOM PRECO")));
    EXPECT_TRUE(linhas.value(1).trimmed().endsWith(QStringLiteral("** CUPOM DE VENDA **")));
    EXPECT_TRUE(linhas.value(2).contains(QStringLiteral("DOC.:41")));
    EXPECT_TRUE(linhas.value(4).contains(QStringLiteral("10/12/2026 10:00:00    Op.: ANA")));
    // The unit price before the item discount, and the discount of the line.
    EXPECT_TRUE(texto.contains(QStringLiteral("2.00 X 10.00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("790- FEIJAO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("RESUMO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL BRUTO  =")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("TROCO  = +22.00")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("TOTAL CUPOM = +28.00")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("DH")));
    EXPECT_TRUE(texto.contains(QStringLiteral("***  SEM VALOR FISCAL  ***")));
}

TEST_F(ReciboVendaTest, OtherLayoutsPrintNothingAndKeepThePaymentLines)
{
    printing::DadosRecibo d;
    d.documento = 41;
    d.ip = QStringLiteral("10.0.0.5");
    printing::imprimirRecibo(testkit::db(), QStringLiteral("13"), d);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from caixas")).toInt(), 1);
}

} // namespace
