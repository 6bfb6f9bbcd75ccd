// The roll receipt layouts read back as the text of their roll, from a small fixture sale; the
// pre-sale's receipt read from its own rows; the choice of layout by code.

#include "printing/screens/ReciboRolo.h"
#include "printing/screens/ReciboVenda.h"
#include "printing/tests/ReciboFixture.h"

#include "platform/testkit/TestDatabase.h"

#include <QRegularExpression>
#include "platform/testkit/Messages.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

using printing::DadosCupom;

// Checks the roll receipts at two levels. The plain tests build a sale in memory, pass it straight
// to one layout and search the lines of the first page. The database tests insert a pre-sale and
// its settings, and those that print call imprimirRecibo(), which picks the layout from a code. A
// callback set in SetUp() catches the roll output in place of a printer, and it has to be removed
// after each test because it writes to the fixture's own fields.
printing::ItemCupom itemRolo(int nr, const char* codigo, const char* produto, const char* qtd, const char* preco,
                             const char* original, const char* descUnit, const char* descPerc, const char* total,
                             bool cancelado = false, const char* barras = "")
{
    // Price and total are taken as given and not calculated, so a test can pair a net price with a
    // different original price.
    printing::ItemCupom i;
    i.nrcontrole = nr;
    i.codigo = QString::fromLatin1(codigo);
    i.codigobarras = QString::fromLatin1(barras);
    i.produto = QString::fromLatin1(produto);
    i.unidade = QStringLiteral("UN");
    i.quantidade = Currency::fromString(QString::fromLatin1(qtd));
    i.preco = Currency::fromString(QString::fromLatin1(preco));
    i.precooriginal = Currency::fromString(QString::fromLatin1(original));
    i.descontovalor = Currency::fromString(QString::fromLatin1(descUnit));
    i.descontoperc = Currency::fromString(QString::fromLatin1(descPerc));
    i.total = Currency::fromString(QString::fromLatin1(total));
    i.cancelado = cancelado;
    return i;
}

// A cash sale of 28.00 (30.00 less 2.00 discount) paid with 50.00, a cancelled item and an unnumbered row.
DadosCupom vendaRolo()
{
    DadosCupom d = recibotest::vendaDaLoja();
    d.soma = Currency::fromString(u"28.00");
    d.desconto = Currency::fromString(u"2.00");
    d.totalPago = Currency::fromString(u"50.00");
    d.troco = Currency::fromString(u"22.00");
    // The first two rows add up to 16.00 + 14.00 = 30.00. The cancelled row carries 5.00, so a
    // layout that counts it shows 35.00, and the row numbered 0 stands for one that is not a sale
    // item. Only the first row has a barcode.
    d.itens = {itemRolo(1, "789", "ARROZ 5KG", "2", "8.00", "9.00", "1.00", "10", "16.00", false, "7891000100103"),
               itemRolo(2, "790", "FEIJAO", "1", "14.00", "14.00", "0", "0", "14.00"),
               itemRolo(3, "791", "CANCELADO", "1", "5.00", "5.00", "0", "0", "5.00", true),
               itemRolo(0, "999", "RESUMO", "1", "0", "0", "0", "0", "0")};
    // The payment holds the 28.00 due, not the 50.00 handed over, and has neither an instalment
    // number nor a due date.
    printing::PagamentoCupom dh;
    dh.tipopagamento = QStringLiteral("DH");
    dh.valor = d.soma;
    d.pagamentos = {dh};
    d.observacoes = {QStringLiteral("VOLTE SEMPRE")};
    return d;
}

// Reads the first page only, and pages count from 1. That suits these layouts, whose short sales
// fit on one page of roll.
QStringList rolo(const report::TextReport& r)
{
    return r.pageLines(1);
}

// Each line is matched separately, so ^ and $ in a pattern mean the ends of that line without any
// multiline option. A pattern without them may match anywhere in a line.
bool temLinha(const QStringList& linhas, const QString& padrao)
{
    const QRegularExpression re(padrao);
    for (const QString& l : linhas)
        if (re.match(l).hasMatch())
            return true;
    return false;
}

TEST(ReciboRolo, FullReceiptOfACashSale)
{
    const report::TextReport r = printing::Imprimir_p(vendaRolo());
    const QStringList l = rolo(r);
    const QString t = l.join(QLatin1Char('\n'));
    EXPECT_EQ(r.columns(), 55);
    EXPECT_EQ(r.page(), 1);
    EXPECT_EQ(l.value(0), QStringLiteral(" ") + QString(53, QLatin1Char('-')));
    EXPECT_EQ(l.value(1).trimmed(), QStringLiteral("MERCADO BOM PRECO"));
    // The name has 17 characters, so 8 stand before its middle one. Column 28 is index 27, and the
    // name must therefore start at index 27 - 8 = 19.
    EXPECT_EQ(l.value(1).indexOf(QLatin1Char('M')), 28 - 1 - (17 - 1) / 2); // centred on column 28
    EXPECT_TRUE(t.contains(QStringLiteral("****  C U P O M  D E   V E N D A  ****")));
    EXPECT_TRUE(t.contains(QStringLiteral("Vendedor: 001-JOAO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Documento: 41")));
    EXPECT_TRUE(t.contains(QStringLiteral("789- ARROZ 5KG")));
    // This layout shows the net price of 8.00 with the discount percentage beside it, and 2 x 8.00
    // gives the 16.00.
    EXPECT_TRUE(temLinha(l, QStringLiteral("^ *2.00 UN X 8.00 +10.00% +16.00$")));
    EXPECT_FALSE(t.contains(QStringLiteral("CANCELADO")));
    EXPECT_FALSE(t.contains(QStringLiteral("RESUMO")));
    // The gross value is the 28.00 of the sale plus the 2.00 discount, which is also the sum of
    // the two printed items.
    EXPECT_TRUE(temLinha(l, QStringLiteral("^Valor total bruto = +30.00$")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^TOTAL PAGO EM DH = +50.00$")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^TROCO = +22.00$")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^TOTAL DO CUPOM = +28.00$")));
    // A cash sale: no customer, no payment table, no acknowledgement.
    EXPECT_FALSE(t.contains(QStringLiteral("Cliente:")));
    EXPECT_FALSE(t.contains(QStringLiteral("PARCELA")));
    EXPECT_FALSE(t.contains(QStringLiteral("Estou ciente")));
    // It ends with the operator and document line, the memo line and the final blank.
    const int op = int(l.indexOf(QRegularExpression(QStringLiteral("^  Op\\.: ANA +Doc\\.: 41$"))));
    // indexOf() gives -1 when the line is missing, and the checks below would then look at the top
    // of the receipt, so the test stops here.
    ASSERT_GE(op, 0) << t.toStdString();
    EXPECT_EQ(l.value(op + 1).trimmed(), QStringLiteral("VOLTE SEMPRE"));
    // op counts from 0, so the operator line is row op + 1; the memo, the blank row and the final
    // blank bring the count to op + 4.
    EXPECT_EQ(r.lines(), op + 4); // the memo, a blank row, then the final blank
}

TEST(ReciboRolo, FullReceiptOfAPreSaleWithStoreCreditAndDelivery)
{
    DadosCupom d = vendaRolo();
    // This flag changes the title and replaces the "Doc.:" label with the pre-sale number.
    d.preVenda = true;
    // The whole 28.00 is on store credit, which brings in the customer, the payment table and the
    // acknowledgement that the cash receipt leaves out.
    d.crediario = Currency::fromString(u"28.00");
    d.cliente.codigo = QStringLiteral("7");
    d.cliente.nome = QStringLiteral("MARIA");
    d.cliente.cpf = QStringLiteral("12345678901");
    printing::PagamentoCupom cr;
    cr.nrparcela = QStringLiteral("1/1");
    cr.tipopagamento = QStringLiteral("CR");
    cr.vencimento = QDate(2027, 1, 10);
    cr.valor = d.soma;
    d.pagamentos = {cr};
    // One hundred characters, with a different letter for each expected line: three lines of 30
    // and a rest of 10. A cut at the wrong place would mix two letters and fail the patterns
    // below.
    d.entrega.observacao = QString(30, QLatin1Char('a')) + QString(30, QLatin1Char('b')) +
                           QString(30, QLatin1Char('c')) + QString(10, QLatin1Char('d'));
    const QStringList l = rolo(printing::Imprimir_p(d));
    const QString t = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("****  P R É - V E N D A  ****")));
    EXPECT_TRUE(t.contains(QStringLiteral("N. pre-venda: 41")));
    EXPECT_FALSE(t.contains(QStringLiteral("Doc.:")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^Cliente: 7-MARIA$")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^cpf/cnpj: 12345678901$")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^    1/1       CR        10/01/2027 +28.00$")));
    EXPECT_TRUE(t.contains(QStringLiteral("Estou ciente do débito acima relacionado")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^Obs: a{30}$")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^ {14}b{30}$")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^ {14}c{30}$")));
    // The last piece has its own smaller indent of 9 or 10 blanks, where the two lines before it
    // have 14.
    EXPECT_TRUE(temLinha(l, QStringLiteral("^ {9,10}d{10}$")));
}

TEST(ReciboRolo, DoubleReceiptPrintsBothCopiesAndAlwaysThePaymentTable)
{
    const QStringList l = rolo(printing::Imprimir_p2(vendaRolo()));
    const QString t = l.join(QLatin1Char('\n'));
    // The two copies are printed side by side, so the patterns look for the same text twice within
    // one line.
    EXPECT_TRUE(temLinha(
        l, QStringLiteral("^ \\*\\*\\*\\*  C U P O M  D E   V E N D A  \\*\\*\\*\\* +\\*\\*\\*\\*  C U P O M")));
    // For a list, indexOf() with a regular expression must match the whole line, hence the ".*" at
    // the end.
    const int titulo = int(l.indexOf(QRegularExpression(QStringLiteral("^ \\*\\*\\*\\*.*"))));
    ASSERT_GE(titulo, 0);
    // The search starts at index 10 to pass over the left copy, whose title begins at index 1.
    // Index 74 is column 75, as columns count from 1.
    EXPECT_EQ(l.value(titulo).indexOf(QStringLiteral("****  C U P O M"), 10), 74); // the right copy at column 75
    // This is the same cash sale for which the single receipt prints no payment table.
    EXPECT_TRUE(temLinha(l, QStringLiteral("^  PARCELA .*  PARCELA")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^ +DH .* DH ")));
    EXPECT_FALSE(t.contains(QStringLiteral("CANCELADO")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^Valor total bruto = +30.00 .*Valor total bruto = +30.00$")));
    EXPECT_TRUE(temLinha(l, QStringLiteral("^TOTAL DO CUPOM = +28.00 .*TOTAL DO CUPOM = +28.00$")));
    EXPECT_TRUE(
        temLinha(l, QStringLiteral("\\*\\*\\*  SEM VALOR FISCAL  \\*\\*\\* .*\\*\\*\\*  SEM VALOR FISCAL  \\*\\*\\*")));
}

TEST(ReciboRolo, SummaryShowsTheDiscountLineOnlyWithADiscount)
{
    // The rest of the sale stays the same in both runs, so only the discount line may differ.
    for (const char* desconto : {"2.00", "0.00"}) {
        SCOPED_TRACE(desconto);
        DadosCupom d = vendaRolo();
        d.desconto = Currency::fromString(QString::fromLatin1(desconto));
        const QStringList l = rolo(printing::Imprimir_res1(d));
        const QString t = l.join(QLatin1Char('\n'));
        // Comparing two booleans covers both runs: the line must be present with 2.00 and absent
        // with 0.00.
        EXPECT_EQ(t.contains(QStringLiteral("DESCONTO =")), QString::fromLatin1(desconto) != QLatin1String("0.00"));
        EXPECT_TRUE(temLinha(l, QStringLiteral("Vendedor: 001-JOAO Doc\\.: 41")));
        // The unit price before the item discount.
        EXPECT_TRUE(temLinha(l, QStringLiteral("^ *2.00 UN X 10.00 ")));
        EXPECT_FALSE(t.contains(QStringLiteral("CANCELADO")));
        // Still 28.00 when the discount is 0.00, although the printed items add up to 30.00. The
        // total therefore follows the stored amounts of the sale and not a sum of the rows.
        EXPECT_TRUE(temLinha(l, QStringLiteral("^TOTAL DO CUPOM = +28.00$")));
        EXPECT_TRUE(t.contains(QStringLiteral("*** CUPOM SEM VALOR FISCAL ***")));
        // The sale has a memo text, but this summary does not print it.
        EXPECT_FALSE(t.contains(QStringLiteral("VOLTE SEMPRE")));
    }
}

TEST(ReciboRolo, DoubleSummaryPrintsCancelledItemsWithTheirBarcodes)
{
    DadosCupom d = vendaRolo();
    d.preVenda = true;
    const QStringList l = rolo(printing::Imprimir_res2(d));
    const QString t = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("****  P R E    V E N D A  ****")));
    EXPECT_TRUE(t.contains(QStringLiteral(" Pré-Venda.: 41")));
    // The first item shows its barcode in place of its code 789, once in each copy.
    EXPECT_TRUE(temLinha(l, QStringLiteral("^7891000100103- ARROZ 5KG +7891000100103- ARROZ 5KG$")));
    // This item has no barcode, so its code stands in front of the name.
    EXPECT_TRUE(t.contains(QStringLiteral("791- CANCELADO")));
    // 35.00 printed less the 2.00 discount.
    EXPECT_TRUE(temLinha(l, QStringLiteral("^TOTAL DO CUPOM = +33.00 .*TOTAL DO CUPOM = +33.00$")));
}

TEST(ReciboRolo, EndFeedMovesTheFinalBlankDown)
{
    DadosCupom d = vendaRolo();
    // The length without a feed serves as the base, so the test keeps working if the layout itself
    // gains or loses lines.
    const int sem = printing::Imprimir_res1(d).lines();
    d.avancoLinhas = QStringLiteral("5");
    EXPECT_EQ(printing::Imprimir_res1(d).lines(), sem + 5);
}

class ReciboRoloBancoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables of finished sales are emptied and left empty, so any item found on the
        // receipt must come from the pre-sale tables.
        testkit::clearTables({"vendas", "caixas", "contprevendas", "vendaprevenda", "caixaprevenda", "filiais", "ecf"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia) values ('00001', 'MERCADO BOM PRECO')"));
        // The settings row is keyed by the workstation address. It supplies the memo text and,
        // with 'N', turns the print manager off.
        c.exec(QStringLiteral("insert into ecf (id, modelo, mensagem, usargerenciador) values "
                              "('10.0.0.5', '0', 'VOLTE SEMPRE', 'N')"));
        c.exec(QStringLiteral("insert into contprevendas (numero, codigofilial, enderecoip, valor, desconto, vendedor) "
                              "values (300, '00001', '10.0.0.5', 28.00, 2.00, '001')"));
        // 2 x 15.00 gives 30.00, which agrees with the 28.00 and the 2.00 discount in the header
        // row above.
        c.exec(QStringLiteral("insert into vendaprevenda (id, documento, nrcontrole, codigo, produto, unidade, "
                              "quantidade, preco, precooriginal, total) values "
                              "('10.0.0.5', 300, 1, '789', 'ARROZ 5KG', 'UN', 2, 15.00, 15.00, 30.00)"));
        c.exec(QStringLiteral("insert into caixaprevenda (EnderecoIP, documento, tipopagamento, valor) values "
                              "('10.0.0.5', 300, 'DH', 28.00)"));
        // From here on the roll output comes to this function, which counts the calls and keeps
        // the options and lines for the checks.
        printing::definirSaidaRolo([this](const report::Document& doc, const report::PrintOptions& o) {
            ++impressoes;
            gerenciador = o.usePrintManager;
            // front() on an empty list is undefined, so a document without text pages leaves no
            // lines.
            paginas = doc.textPages.empty() ? QStringList() : doc.textPages.front();
        });
    }
    // The callback holds a pointer to this fixture object, which GoogleTest destroys after the
    // test. Left in place, a later print would write to freed memory.
    void TearDown() override { printing::definirSaidaRolo({}); }

    // The request carries only the keys and the heading data. Items, payments and shop name are
    // not in it, so the layouts must read them from the rows inserted above.
    static printing::DadosRecibo recibo()
    {
        printing::DadosRecibo d;
        d.documento = 300;
        d.ip = QStringLiteral("10.0.0.5");
        d.filial = QStringLiteral("00001");
        d.operador = QStringLiteral("ANA");
        d.dataHora = QStringLiteral("10/12/2026 10:00:00");
        d.preVenda = true;
        return d;
    }

    int impressoes = 0;
    // Starts as true so that finding false proves the option was passed on, and not merely left at
    // its initial value.
    bool gerenciador = true;
    // Holds the lines of the first page, one entry for each line.
    QStringList paginas;
};

TEST_F(ReciboRoloBancoTest, PreSaleReceiptReadsThePreSalesOwnRowsAndGoesToTheRollPrinter)
{
    printing::imprimirRecibo(testkit::db(), QStringLiteral("01"), recibo());
    // Stops here if nothing was printed, since the lines checked below would be empty.
    ASSERT_EQ(impressoes, 1);
    EXPECT_FALSE(gerenciador); // ecf.usargerenciador "N"
    const QString t = paginas.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("N. pre-venda: 300")));
    EXPECT_TRUE(t.contains(QStringLiteral("789- ARROZ 5KG")));
    EXPECT_TRUE(t.contains(QStringLiteral("MERCADO BOM PRECO")));
    EXPECT_TRUE(t.contains(QStringLiteral("VOLTE SEMPRE")));
    EXPECT_TRUE(temLinha(paginas, QStringLiteral("^Valor total bruto = +30.00")));
}

TEST_F(ReciboRoloBancoTest, LetterLayoutOfAPreSaleCarriesItsTitle)
{
    // Calls the layout directly and reads the report it returns, so the callback for the roll
    // plays no part.
    const QString t = printing::Imprimir_g(testkit::db(), recibo()).pageLines(1).join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("** PRE - VENDA (DAV) **")));
    EXPECT_TRUE(t.contains(QStringLiteral(" N.º:300")));
}

// A code outside the list prints nothing on the roll and is told; no code at all (a workstation without
// settings) is the default layout, shown in the preview.
TEST_F(ReciboRoloBancoTest, UnknownLayoutCodesPrintNothing)
{
    // Collects the messages shown, so that they can be read afterwards without anyone closing
    // them.
    testkit::Responder respostas;
    int previas = 0;
    // Counts each dialog and closes it as rejected; the preview would otherwise wait for a user.
    respostas.onDialog([&](QDialog&) {
        ++previas;
        return int(QDialog::Rejected);
    });
    // "13" and "xx" are unknown codes and each gives a message, while the empty code opens the one
    // preview.
    for (const char* codigo : {"13", "", "xx"})
        printing::imprimirRecibo(testkit::db(), QString::fromLatin1(codigo), recibo());
    EXPECT_EQ(impressoes, 0);
    EXPECT_EQ(previas, 1);
    // Must stop on a wrong count, because the next two lines read both entries by index. The
    // messages come in the order of the loop, and each quotes its code.
    ASSERT_EQ(respostas.texts().size(), 2);
    EXPECT_TRUE(respostas.texts()[0].contains(QStringLiteral("\"13\"")));
    EXPECT_TRUE(respostas.texts()[1].contains(QStringLiteral("\"xx\"")));
}

} // namespace
