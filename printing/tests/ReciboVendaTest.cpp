// Layout '02' of the sale receipt, read back as the text of its page.

#include "printing/screens/ReciboVenda.h"

#include "platform/testkit/TestDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class ReciboVendaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"venda", "caixa", "contdocs", "filiais"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia) values ('00001', 'MERCADO BOM PRECO')"));
        c.exec(
            QStringLiteral("insert into contdocs (documento, ip, codigofilial, totalbruto, desconto, total, vendedor) "
                           "values (41, '10.0.0.5', '00001', 30.00, 2.00, 28.00, '001')"));
        // The recorded rows of document 41; a return's negative row (no item number), a cancelled item
        // and another document's item are not printed.
        c.exec(QStringLiteral("insert into venda (id, nrcontrole, codigo, produto, unidade, quantidade, preco, "
                              "precooriginal, descontovalor, total, documento, cancelado) values "
                              "('10.0.0.5', 1, '789', 'ARROZ 5KG', 'UN', 2, 9.00, 9.00, 1.00, 18.00, 41, 'N'), "
                              "('10.0.0.5', 2, '790', 'FEIJAO', 'UN', 1, 12.00, 12.00, 0, 12.00, 41, 'N'), "
                              "('10.0.0.5', 3, '791', 'CANCELADO', 'UN', 1, 5.00, 5.00, 0, 5.00, 41, 'S'), "
                              "('10.0.0.5', 0, '999', 'RESUMO', 'UN', -1, 3.00, 3.00, 0, -3.00, 41, 'N'), "
                              "('10.0.0.5', 1, '998', 'OUTRA VENDA', 'UN', 1, 7.00, 7.00, 0, 7.00, 40, 'N')"));
        c.exec(QStringLiteral("insert into caixa (EnderecoIP, documento, tipopagamento, valor, Nrparcela) "
                              "values ('10.0.0.5', 41, 'DH', 28.00, ''), ('10.0.0.5', 40, 'CR', 7.00, '1/1')"));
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
    EXPECT_FALSE(texto.contains(QStringLiteral("CANCELADO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("OUTRA VENDA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CR")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL BRUTO  =")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("TROCO  = +22.00")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("TOTAL CUPOM = +28.00")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("DH")));
    EXPECT_TRUE(texto.contains(QStringLiteral("***  SEM VALOR FISCAL  ***")));
}

TEST_F(ReciboVendaTest, OtherLayoutsPrintNothingAndKeepTheRecordedLines)
{
    printing::DadosRecibo d;
    d.documento = 41;
    d.ip = QStringLiteral("10.0.0.5");
    printing::imprimirRecibo(testkit::db(), QStringLiteral("13"), d);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from caixa")).toInt(), 2);
}

} // namespace
