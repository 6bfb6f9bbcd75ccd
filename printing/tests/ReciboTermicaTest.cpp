// Layout '10' read back from the simulated thermal printer's tape, and the printer's failures told to
// the operator.

#include "printing/screens/ReciboTermica.h"
#include "printing/screens/ReciboVenda.h"

#include "devices/ThermalPrinter.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include "ReciboFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using recibotest::vendaCurta;
using recibotest::vendaLonga;

// Prints sales to the simulated thermal printer and compares what it recorded: the tape entries,
// the bytes received and the drawer openings. The first tests build a sale in memory, alter a few
// fields and call the print function directly, which answers with a code and a message. The last
// one stores a sale in the database and goes through the receipt service, so that the message
// shown to the operator can be checked too. The simulated printer is shared by the whole process,
// so its tape and its simulated fault must be cleared around each test.
class ReciboTermica : public ::testing::Test {
protected:
    // Clearing before the test drops a tape or a fault that other tests in the same process may
    // have left; clearing after it keeps a simulated fault from reaching them.
    void SetUp() override { devices::termica::limpar(); }
    void TearDown() override { devices::termica::limpar(); }
};

TEST_F(ReciboTermica, CashSaleTape)
{
    printing::DadosCupom d = vendaCurta();
    // A cancelled item and, below, one numbered 0: neither may reach the tape nor the total, which
    // stays 9.00 + 20.00 + 2.00 = 31.00.
    d.itens.push_back(recibotest::item(4, QStringLiteral("792"), QStringLiteral("CANCELADO"), "1", "1.00", "0", "0"));
    d.itens.back().cancelado = true;
    d.itens.push_back(recibotest::item(0, QStringLiteral("999"), QStringLiteral("SEM NUMERO"), "1", "1.00", "0", "0"));
    ASSERT_TRUE(printing::ImprimirCupomBematechTermica(d).ok());
    // The whole tape is compared, so the order of the entries counts as well as their text. Each
    // text ends in its own "\r\n"; the "\n" after it is the separator between entries. Only "%1"
    // is replaced by the logo's path: the percent signs of the discounts are followed by a blank,
    // which QString::arg leaves alone.
    const QString esperado = QString::fromUtf8(
        "[BMP %1 100x100 0]\n"
        "[T2 N S] MERCADO BOM PRECO\r\n\n"
        "[T1 -] RUA A 10\r\nCENTRO-CURITIBA-PR\r\nFone : 4133330000\r\n\r\n\n"
        "[T2 N] ****  C U P O M  D E   V E N D A  ****\r\n\n"
        "[T2 N] Vendedor: 001-JOAO Doc.: 41\r\n\n"
        "[T2 N] 10/12/2026 10:00:00Op.:ANA\r\n\n"
        "[T1 N] Produto        Qtd X Preço      Desc.      Total\r\n\n"
        "[T2 N] ---------------------------------------------\r\n\n"
        "[T1 -] 789- ARROZ 5KG\r\n\n"
        "[T1 -]                1.00 UN X 10.00   10.00%   9.00\r\n\n"
        "[T1 -] 790- FEIJAO\r\n\n"
        "[T1 -]                2.50 UN X 8.00   0.00%   20.00\r\n\n"
        "[T1 -] 791- SAL\r\n\n"
        "[T1 -]                0.50 UN X 4.00   0.00%   2.00\r\n\n"
        "[T2 N] ---------------------------------------------\r\n\n"
        "[T2 N] TOTAL DO CUPOM =R$ 31.00\r\n\n"
        "[T2 N] *** CUPOM SEM VALOR FISCAL ***\r\n\n"
        "[CORTE 1]\n"
        "[GAVETA]")
                                 .arg(paths::resolve(QStringLiteral("C:\\vorudavara\\tolv.net\\logos\\cupom.bmp")));
    EXPECT_EQ(devices::termica::textoFita(), esperado);
    EXPECT_EQ(devices::termica::aberturasGaveta(), 1);
    // The texts reach the printer in Windows-1252: "Preço" with the single byte E7.
    EXPECT_TRUE(devices::termica::bytesRecebidos().contains(QByteArray("Pre\xe7o")));
}

TEST_F(ReciboTermica, StoreCreditSaleWithDeliveryAndChargesTape)
{
    printing::DadosCupom d = vendaLonga();
    // One item is enough here, as the long list is not under test. The payments are data of their
    // own: the tape still shows 38.00 and three times 20.00 beside a single item of 1.00.
    d.itens.resize(1);
    // Charges change the style of the item line: the cash sale's tape has "[T1 -]" where this one
    // must have "[T2 -]".
    d.encargos = recibotest::valor("3.00");
    // 45 characters, to make the observation wrap: the first 30 follow "Obs: " and the other 15
    // take a line of their own.
    d.entrega.observacao = QString(30, QLatin1Char('a')) + QString(15, QLatin1Char('b'));
    d.observacoes = {QStringLiteral("VOLTE SEMPRE")};
    // The omega does not exist in Windows-1252, so it must come out as "?", while accented letters
    // such as the "é" of "débito" survive.
    d.cliente.nome = QStringLiteral("MARIA Ω");
    ASSERT_TRUE(printing::ImprimirCupomBematechTermica(d).ok());
    const QStringList fita = devices::termica::fita();
    const QString t = fita.join(QLatin1Char('\n'));
    // The item line in normal letters when the sale carries charges; the discount line.
    EXPECT_TRUE(fita.contains(QStringLiteral("[T2 -]                1.00 UN X 1.00   0.00%   1.00\r\n"))) << t.toStdString();
    EXPECT_TRUE(fita.contains(QStringLiteral("[T2 N] DESCONTO =5.00\r\n")));
    EXPECT_TRUE(fita.contains(QStringLiteral("[T2 N] Cliente: 7-MARIA ?\r\n"))) << t.toStdString();
    // The tape from the payment heading to its end. If the heading is missing the comparison still
    // fails, because the expected list begins with it.
    const QStringList fim = fita.mid(fita.indexOf(QStringLiteral("[T2 N] PARCELA   TIPO    VENCIMENTO       VALOR R$\r\n")));
    // The cash line has no instalment number, only blanks in its place. The order is fixed:
    // payments, signature, message, delivery address, observation, closing title, and last the cut
    // and the drawer.
    const QStringList esperado{
        QStringLiteral("[T2 N] PARCELA   TIPO    VENCIMENTO       VALOR R$\r\n"),
        QStringLiteral("[T2 -]        DH       10/12/2026       38.00\r\n"),
        QStringLiteral("[T2 -] 1/3       CR       09/01/2027       20.00\r\n"),
        QStringLiteral("[T2 -] 2/3       CR       08/02/2027       20.00\r\n"),
        QStringLiteral("[T2 -] 3/3       CR       10/03/2027       20.00\r\n"),
        QStringLiteral("[T1 -] Estou ciente do débito acima relacionado\r\n"),
        QStringLiteral("[T1 -] Ass.:\r\n"),
        QStringLiteral("[T2 -] ---------------------------------------\r\n"),
        QStringLiteral("[T1 -] Cliente: 7-MARIA ?\r\n\r\n"),
        QStringLiteral("[T1 -] VOLTE SEMPRE\r\n"),
        QStringLiteral("[T2 N] ** E n d e r e ç o  d e  E n t r e g a ** \r\n"),
        QStringLiteral("[T1 -] Nome:PEDRO\r\n"),
        QStringLiteral("[T1 -] RUA C ,5\r\n"),
        QStringLiteral("[T1 -] 50000-000 DERBY\r\n"),
        QStringLiteral("[T1 -] RECIFE PE\r\n"),
        QStringLiteral("[T1 -] Data/Hora: 12/12/2026  14:00\r\n"),
        QStringLiteral("[T1 -] Recebi as mercadorias constantes no pedido acima em ___/___/____ \r\n\r\n"),
        QStringLiteral("[T2 -]  -----------------------------------  \r\n"),
        QStringLiteral("[T1 -] Cliente  \r\n"),
        QStringLiteral("[T1 -] Obs: ") + QString(30, QLatin1Char('a')) + QStringLiteral("\r\n"),
        QStringLiteral("[T1 -] ") + QString(15, QLatin1Char('b')) + QStringLiteral("\r\n"),
        QStringLiteral("[T1 -] \r\n"),
        QStringLiteral("[T1 -] \r\n"),
        QStringLiteral("[T2 N] *** CUPOM SEM VALOR FISCAL ***\r\n"),
        QStringLiteral("[CORTE 1]"),
        QStringLiteral("[GAVETA]")};
    EXPECT_EQ(fim, esperado) << t.toStdString();
}

TEST_F(ReciboTermica, PreSaleTitleAndSellerLine)
{
    printing::DadosCupom d = vendaCurta();
    d.preVenda = true;
    ASSERT_TRUE(printing::ImprimirCupomBematechTermica(d).ok());
    const QStringList fita = devices::termica::fita();
    // An entry must match in full, with its style and line ending. The two lines after the title
    // are then read by position, which also proves that nothing comes between them.
    const int titulo = int(fita.indexOf(QStringLiteral("[T2 N] ****  P R E - V E N D A  ****\r\n")));
    ASSERT_GE(titulo, 0);
    EXPECT_EQ(fita.value(titulo + 1), QStringLiteral("[T2 N] Vendedor: 001-JOAO Pré-Venda.: 41\r\n"));
    EXPECT_EQ(fita.value(titulo + 2), QStringLiteral("[T2 N] 10/12/2026 10:00:00Op.:ANA\r\n"));
}

// A printer that fails stops the receipt at that call and gives the reason; nothing after it is sent.
TEST_F(ReciboTermica, FaultsStopTheReceiptAndTellWhy)
{
    // Each case holds the call that sets up the fault, the code the print function must return and
    // a piece of the reason. Code -5 has no wording of its own, so the message quotes the number.
    const struct {
        std::function<void()> falhar;
        int codigo;
        const char* motivo;
    } casos[] = {
        {[] { devices::termica::simularFalha(devices::termica::Falha::PortaFechada); }, 0, "Erro de comunicação"},
        {[] { devices::termica::simularFalha(devices::termica::Falha::SemPapel); }, -1, "verifique o papel"},
        {[] { devices::termica::forcarRetorno(-5); }, -5, "respondeu com o código -5"},
    };
    for (const auto& c : casos) {
        // Without this the fault of the previous case would still be set when the next one starts.
        devices::termica::limpar();
        c.falhar();
        const printing::ResultadoTermica r = printing::ImprimirCupomBematechTermica(vendaCurta());
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("O cupom 41 não foi impresso na impressora térmica.\r")))
            << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.motivo))) << r.mensagem.toStdString();
        // The fault is there from the first call, so not even the logo may be on the tape, and the
        // drawer stays shut.
        EXPECT_TRUE(devices::termica::fita().isEmpty());
        EXPECT_EQ(devices::termica::aberturasGaveta(), 0);
    }
    // A fault written into the printer's file at a demonstration, until the file goes.
    devices::termica::limpar();
    const printing::DadosCupom d = vendaCurta();
    QFile falha(devices::termica::caminhoFalha());
    ASSERT_TRUE(falha.open(QIODevice::WriteOnly));
    // The word in the file must act like the simulated lack of paper and give the same code, -1.
    falha.write("papel\n");
    // Closing writes the buffered word to disk before the printer looks for it.
    falha.close();
    EXPECT_EQ(printing::ImprimirCupomBematechTermica(d).codigo, -1);
    QFile::remove(devices::termica::caminhoFalha());
    EXPECT_TRUE(printing::ImprimirCupomBematechTermica(d).ok());
}

// Through the receipt service: the fault is shown to the operator and the recorded sale stays.
TEST_F(ReciboTermica, FailureReachesTheOperatorAndTheSaleStays)
{
    // With "ecf" emptied too, the workstation has no settings row; the layout code is passed in
    // the call.
    testkit::clearTables({"venda", "caixa", "contdocs", "filiais", "ecf"});
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia) values ('00001', 'MERCADO BOM PRECO')"));
    c.exec(QStringLiteral("insert into contdocs (documento, ip, codigofilial, total, vendedor) "
                          "values (41, '10.0.0.5', '00001', 18.00, '001')"));
    c.exec(QStringLiteral("insert into venda (id, nrcontrole, codigo, produto, unidade, quantidade, preco, "
                          "precooriginal, descontovalor, total, documento, cancelado) values "
                          "('10.0.0.5', 1, '789', 'ARROZ 5KG', 'UN', 2, 9.00, 9.00, 0, 18.00, 41, 'N')"));
    c.exec(QStringLiteral("insert into caixa (EnderecoIP, documento, tipopagamento, valor, Nrparcela) "
                          "values ('10.0.0.5', 41, 'DH', 18.00, '')"));
    // Document and workstation address must equal those of the rows inserted above, as the service
    // reads the sale from the tables.
    printing::DadosRecibo d;
    d.documento = 41;
    d.ip = QStringLiteral("10.0.0.5");
    d.filial = QStringLiteral("00001");
    testkit::Responder respostas;

    printing::imprimirRecibo(c, QStringLiteral("10"), d);
    EXPECT_TRUE(respostas.messages().empty());
    EXPECT_TRUE(devices::termica::textoFita().contains(QStringLiteral("789- ARROZ 5KG")));
    EXPECT_EQ(devices::termica::aberturasGaveta(), 1);

    // Empties the tape and the drawer count of the successful receipt before the fault is set.
    devices::termica::limpar();
    devices::termica::simularFalha(devices::termica::Falha::PortaFechada);
    printing::imprimirRecibo(c, QStringLiteral("10"), d);
    ASSERT_EQ(respostas.messages().size(), 1u);
    EXPECT_EQ(respostas.messages()[0].tipo, QLatin1Char('E'));
    EXPECT_EQ(respostas.lastText(),
              QStringLiteral("O cupom 41 não foi impresso na impressora térmica.\rErro de comunicação com a "
                             "impressora térmica: verifique se está ligada e conectada à porta configurada.\rA "
                             "venda está gravada: reimprima o cupom pela lista de documentos."));
    // Both the item and its payment must outlive the failed print, since the message tells the
    // operator to reprint from the document list.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from venda where documento=41")).toInt(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixa where documento=41")).toInt(), 1);
}

} // namespace
