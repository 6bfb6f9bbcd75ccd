// The catalogue XML of the free NF-e emitter: the customer, product and carrier blocks as the emitter
// reads them (frame, conditions, escaping), the file names, and the export loops through the registers.

#include "core/DataModules.h"
#include "core/Relogio.h"
#include "invoices/CatalogoNFe.h"
#include "platform/files/Paths.h"
#include "platform/testkit/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace catalogo_nfe_test {

using namespace notas;

// Expected start of each document: a plain XML declaration and the root element, with CRLF line
// ends. The tests put it before their own block and close the root themselves, so a comparison
// covers the complete text.
const QByteArray cabecalho = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<sistema versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">\r\n";

class CatalogoNFeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The export functions below are passed no connection, so the city code they look up has
        // to come through the settings given here.
        definirConexao(testkit::databaseSettings());
        testkit::clearTables({"clientes", "produtos", "transportadoras"});
        ASSERT_TRUE(home.isValid());
        paths::setHomeForTests(home.path());
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 15), QTime(11, 5)));
        relogio::setEsperaInstantanea(true);
        // The clock adds up the waits it is asked for even when they take no time. Starting from
        // zero keeps waits of an earlier test out of the 200 expected for the carriers.
        relogio::zerarTotalEsperado();
    }
    void TearDown() override
    {
        // The home folder and the fixed time outlive the fixture object, while the temporary
        // folder is deleted with it. Both overrides are emptied so that a later test does not
        // inherit them.
        paths::setHomeForTests(QString());
        relogio::fixarAgora(QDateTime());
    }
    Connection& c = testkit::db();
    QTemporaryDir home;
};

TEST_F(CatalogoNFeTest, ClienteComCnpjECpfSemCidadeConhecidaESemDocumento)
{
    // Customer 1 has both documents, customer 2 only a CPF full of path characters, customer 3
    // neither. The telephone is longer than the field: from "(19)3333-44445555" the first
    // character is dropped and the next ten are kept, giving "19)3333-44".
    c.exec("insert into clientes (codigo, nome, cnpj, cpf, inscricao, endereco, numero, bairro, cidade, estado, cep, "
           "telefone, codigofilial) values "
           "(1, 'JOSÉ & FILHOS <LTDA>', '11.222.333/0001-81', '12345678909', '123', 'RUA ÁGUA', '1º', 'CENTRO', "
           "'Campinas', 'SP', '13000000', '(19)3333-44445555', '00001'),"
           "(2, 'MARIA', '', '../../x', '', 'RUA B', '2', 'VILA', 'Lugar Nenhum', 'SP', '', '', '00001'),"
           "(3, 'SEM DOCUMENTO', '', '', '', 'RUA C', '3', 'X', 'Campinas', 'SP', '', '', '00002')");
    const DataSet ds = clientesParaCatalogo(c, {});
    ASSERT_EQ(ds.recordCount(), 3);
    // The caller supplies the city code, which lands in cMun as given. With both documents present
    // the CNPJ wins and no CPF is written. The name keeps its accent and has & < > escaped, while
    // the street loses the accent and "1º" becomes "1 ".
    const auto um = xmlCliente(ds, 0, "3509502");
    ASSERT_TRUE(um.has_value());
    EXPECT_EQ(um->toStdString(),
              (cabecalho + "<dest>\r\n<CNPJ>11.222.333/0001-81</CNPJ>\r\n<xNome>JOSÉ &amp; FILHOS &lt;LTDA&gt;</xNome>\r\n"
                           "<enderDest>\r\n<xLgr>RUA AGUA</xLgr>\r\n<nro>1 </nro>\r\n<xBairro>CENTRO</xBairro>\r\n"
                           "<cMun>3509502</cMun>\r\n<xMun>Campinas</xMun>\r\n<UF>SP</UF>\r\n<CEP>13000000</CEP>\r\n"
                           "<cPais>1058</cPais>\r\n<xPais>BRASIL</xPais>\r\n<fone>19)3333-44</fone>\r\n</enderDest>\r\n"
                           "<IE>123</IE>\r\n</dest>\r\n</sistema>\r\n")
                  .toStdString());
    // The missing documents cause the refusal, not the empty city code: customer 2 is exported
    // below with an empty cMun.
    EXPECT_FALSE(xmlCliente(ds, 2, "").has_value());

    // The export: the city code looked up, none for an unknown city; no file without CNPJ and CPF; the
    // key's letters and digits only, so a stored "../" stays inside the folder.
    const QString pasta = home.filePath("exportacao/nfe");
    EXPECT_EQ(exportarClientesCatalogo(ds), 2);
    // The names hold the fixed date and time and then the cleaned key: "11.222.333/0001-81"
    // becomes 11222333000181 and "../../x" becomes x.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files),
              (QStringList{"CLIENTE-20261215-1105-11222333000181.xml", "CLIENTE-20261215-1105-x.xml"}));
    QFile f(pasta + "/CLIENTE-20261215-1105-x.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray maria = f.readAll();
    // Cleaning applies to the file name alone; inside the XML the CPF stays as stored.
    EXPECT_TRUE(maria.contains("<CPF>../../x</CPF>\r\n"));
    EXPECT_TRUE(maria.contains("<cMun></cMun>\r\n"));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{});

    // One customer of one branch.
    const DataSet so = clientesParaCatalogo(c, {"00002", QStringLiteral("3")});
    // Branch and code must both match: customer 3 belongs to branch 00002, so asking for it under
    // 00001 finds nothing.
    EXPECT_EQ(so.recordCount(), 1);
    EXPECT_EQ(clientesParaCatalogo(c, {"00001", QStringLiteral("3")}).recordCount(), 0);
}

TEST_F(CatalogoNFeTest, ProdutoComESemCodigoDeBarras)
{
    c.exec("insert into produtos (codigo, codigofilial, descricao, codigobarras, ncm, unidade, precovenda, origem, "
           "tributacao, modalidadeDetBaseCalcICMS, icms, percentualRedBaseCalcICMS, modalidadedetBaseCalcICMsST, "
           "percentualRedICMsST, percentualMargVlrAdICMsST) values "
           "('10', '00001', 'ARROZ', '7891234567895', '10063021', 'UN', 12.5, '0 - Nacional', '00', "
           "'3 - Valor da operação', 18, 0, '4 - Margem Valor Agregado (%)', 10.5, 40),"
           "('20', '00001', 'PÃO', '', '', 'KG', 8, '0', '60', '', 0, 33.33, '0', 0, 0)");
    const DataSet ds = produtosParaCatalogo(c, {});
    ASSERT_EQ(ds.recordCount(), 2);
    // Coded texts are cut to their code, "3 - Valor da operação" to 3. Prices carry four decimals
    // and pICMS two, while 10.5 and 40 are written without padding. The zero base reduction leaves
    // no pRedBC element.
    EXPECT_EQ(xmlProduto(ds, 0).toStdString(),
              (cabecalho + "<det>\r\n<prod>\r\n<cProd>10</cProd>\r\n<cEAN>7891234567895</cEAN>\r\n"
                           "<xProd>ARROZ</xProd>\r\n<NCM>10063021</NCM>\r\n<uCom>UN</uCom>\r\n<cEANTrib></cEANTrib>\r\n"
                           "<uTrib>UN</uTrib>\r\n<qTrib>1.0000</qTrib>\r\n<vUnCom>12.5000</vUnCom>\r\n"
                           "<vUnTrib>12.5000</vUnTrib>\r\n</prod>\r\n<imposto>\r\n<ICMS>\r\n<orig>0</orig>\r\n"
                           "<CST>00</CST>\r\n<modBC>3</modBC>\r\n<pICMS>18.00</pICMS>\r\n<modBCST>4</modBCST>\r\n"
                           "<pRedBCST>10.5</pRedBCST>\r\n<pMVAST>40</pMVAST>\r\n</ICMS>\r\n</imposto>\r\n</det>\r\n"
                           "</sistema>\r\n")
                  .toStdString());
    // Without a bar code both cEAN and cEANTrib disappear, whereas product 10 has an empty
    // cEANTrib. The empty NCM and modBC are dropped too, but a zero pICMS is still written as
    // 0.00.
    EXPECT_EQ(xmlProduto(ds, 1).toStdString(),
              (cabecalho + "<det>\r\n<prod>\r\n<cProd>20</cProd>\r\n<xProd>PÃO</xProd>\r\n<uCom>KG</uCom>\r\n"
                           "<uTrib>KG</uTrib>\r\n<qTrib>1.0000</qTrib>\r\n<vUnCom>8.0000</vUnCom>\r\n"
                           "<vUnTrib>8.0000</vUnTrib>\r\n</prod>\r\n<imposto>\r\n<ICMS>\r\n<orig>0</orig>\r\n"
                           "<CST>60</CST>\r\n<pICMS>0.00</pICMS>\r\n<pRedBC>33.33</pRedBC>\r\n</ICMS>\r\n</imposto>\r\n"
                           "</det>\r\n</sistema>\r\n")
                  .toStdString());
    EXPECT_FALSE(xmlProduto(ds, 0).startsWith("\xEF\xBB\xBF"));
    // "Todas" in the branch position means no branch filter, so product 20 is found by its code
    // alone.
    EXPECT_EQ(exportarProdutosCatalogo(produtosParaCatalogo(c, {"Todas", QStringLiteral("20")})), 1);
    EXPECT_TRUE(QFile::exists(home.filePath("exportacao/nfe/PRODUTO-20261215-1105-20.xml")));
}

TEST_F(CatalogoNFeTest, TransportadoraComOsDoisDocumentosNaoLevaNenhum)
{
    c.exec("insert into transportadoras (inc, codigofilial, razaosocial, cnpj, cpf, inscricao, endereco, numero, cidade) "
           "values (5, '00001', 'RÁPIDO & CIA', '11222333000181', '12345678909', '', 'RUA D', '40', 'Santos'),"
           "(6, '00002', 'JOÃO', '', '12345678909', 'ISENTO', 'RUA E', '1', 'Santos')");
    const DataSet ds = transportadorasParaCatalogo(c, {});
    // Carrier 5 has a CNPJ and a CPF, and neither is written. Street and number are joined as "RUA
    // D, 40", and the empty inscricao leaves out xIE.
    EXPECT_EQ(xmlTransportadora(ds, 0).toStdString(),
              (cabecalho + "<transporta>\r\n<xNome>RÁPIDO &amp; CIA</xNome>\r\n<xEnder>RUA D, 40</xEnder>\r\n"
                           "<xMun>Santos</xMun>\r\n</transporta>\r\n</sistema>\r\n")
                  .toStdString());
    EXPECT_TRUE(xmlTransportadora(ds, 1).contains("<CPF>12345678909</CPF>\r\n<xNome>JOÃO</xNome>\r\n<xIE>ISENTO</xIE>"));
    EXPECT_EQ(exportarTransportadorasCatalogo(ds), 2);
    EXPECT_EQ(relogio::totalEsperado(), 200) << "100 ms after each carrier, through the program's clock";
    EXPECT_EQ(transportadorasParaCatalogo(c, {"00002", std::nullopt}).recordCount(), 1);
    // The key in the name is the row number inc, inserted explicitly as 5 and 6 so that the names
    // are predictable.
    EXPECT_EQ(QDir(home.filePath("exportacao/nfe")).entryList(QDir::Files),
              (QStringList{"TRANSPORTA-20261215-1105-5.xml", "TRANSPORTA-20261215-1105-6.xml"}));
}

} // namespace catalogo_nfe_test
