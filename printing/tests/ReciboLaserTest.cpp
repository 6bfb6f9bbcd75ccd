// Layout '11' read back as the text of its PDF file.

#include "printing/screens/ReciboLaser.h"

#include "platform/report/PdfWriter.h"

#include "ReciboFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using recibotest::vendaLonga;

// Lays out a long sale as a laser receipt and checks what ends up on each page. Two of the tests
// save the document to a temporary PDF and read it back one page at a time with the external
// pdftotext program, which must be installed. The third walks the drawing operations of the
// document instead, because it needs the height of each text. Each sale starts from vendaLonga()
// and is cut or extended, while the stored totals keep the fixture's values unless a test sets
// them.
QString textoPdf(const QString& arquivo, int pagina)
{
    QProcess p;
    // The same number as first and last page limits the output to that page, and the final "-"
    // sends it to standard output. With -layout, texts side by side stay on one line, which the
    // patterns with " +" rely on.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                                          QStringLiteral("-l"), QString::number(pagina), arquivo, QStringLiteral("-")});
    // The output is complete only once the process ends. If the program cannot start, the text
    // read is empty and the checks for expected texts fail.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixed version and time, so that the footer can be matched literally; 10:05 appears there as
// "10/12/2026 10:05".
printing::RodapeLaser rodape()
{
    printing::RodapeLaser r;
    r.versao = QStringLiteral("1.0.0");
    r.agora = QDateTime(QDate(2026, 12, 10), QTime(10, 5));
    return r;
}

// 40 items: the page breaks before the first item past 24 cm; the whole header, the loyalty card's
// customer included, is on both pages; the footers count the pages.
TEST(ReciboLaser, FortyItemsOnTwoPages)
{
    printing::DadosCupom d = vendaLonga();
    d.itens.resize(40);
    // The payment list keeps its three CR rows, so the missing acknowledgement checked at the end
    // depends on this amount and not on those rows.
    d.crediario = Currency(); // the card's customer, without store credit
    const report::Document doc = printing::Imprimir_cupom_laser(d, rodape());
    ASSERT_EQ(doc.pageCount(), 2);
    // The directory is deleted when this object goes out of scope, so it must live until both
    // pages have been read.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("cupom.pdf"));
    report::savePdf(doc, arquivo);
    const QString p1 = textoPdf(arquivo, 1);
    const QString p2 = textoPdf(arquivo, 2);
    for (const QString& p : {p1, p2}) {
        EXPECT_TRUE(p.contains(QStringLiteral("MERCADO BOM PRECO - TOLV.net"))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("** CUPOM DE VENDA **")));
        EXPECT_TRUE(p.contains(QStringLiteral("DOC.:77")));
        EXPECT_TRUE(p.contains(QStringLiteral("Cliente: 7-MARIA SOUZA")));
        EXPECT_TRUE(p.contains(QStringLiteral("Fantasia: MARIAZINHA")));
        EXPECT_TRUE(p.contains(QStringLiteral("Classif..: A")));
        EXPECT_TRUE(p.contains(QStringLiteral("COD-PRODUTO")));
    }
    // The footer of the first page already carries the final page count.
    EXPECT_TRUE(p1.contains(QStringLiteral("Página 1 de 2"))) << p1.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("Página 2 de 2"))) << p2.toStdString();
    EXPECT_TRUE(p1.contains(QRegularExpression(QStringLiteral("TOLV\\.net - versão +1\\.0\\.0 +data +10/12/2026 10:05"))));
    EXPECT_TRUE(p1.contains(QStringLiteral("Continua na próxima página...")));
    EXPECT_FALSE(p2.contains(QStringLiteral("Continua na próxima página...")));
    // The items split between the pages, each once; the totals and notices after them on page 2.
    int primeiroDaPagina2 = 0;
    for (int n = 1; n <= 40; ++n) {
        const QString cod = QString::number(1000 + n) + QStringLiteral("- ");
        // The sum is 0 for an item lost at the page break and 2 for one printed on both sides of
        // it.
        EXPECT_EQ(p1.count(cod) + p2.count(cod), 1) << n;
        if (!primeiroDaPagina2 && p2.contains(cod))
            primeiroDaPagina2 = n;
    }
    // At least items 1 to 25 must fit on the first page. The variable stays 0 if page 2 has no
    // items, which fails here too.
    EXPECT_GT(primeiroDaPagina2, 25);
    EXPECT_TRUE(p2.contains(QStringLiteral("1005- PARAFUSO SEXTAVADO 5MM")) ||
                p1.contains(QStringLiteral("1005- PARAFUSO SEXTAVADO 5MM")));
    EXPECT_TRUE(p2.contains(QStringLiteral("TOTAL CUPOM = R$ ")));
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("PESO BRUTO +:151\\.50 KG")))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("NÃO COMPROVA PAGAMENTO")));
    // A sale without store credit, cheque or card asks for no signature.
    EXPECT_FALSE(p2.contains(QStringLiteral("Estou ciente")));
}

TEST(ReciboLaser, StoreCreditPaymentsBesideTheAcknowledgement)
{
    printing::DadosCupom d = vendaLonga();
    d.itens.resize(3);
    // Charges of 8.00 taken from the stored total of 98.00 give the 90.00 of "Capital financiado"
    // expected below.
    d.encargos = recibotest::valor("8.00");
    const report::Document doc = printing::Imprimir_cupom_laser(d, rodape());
    ASSERT_EQ(doc.pageCount(), 1);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("cupom.pdf"));
    report::savePdf(doc, arquivo);
    const QString t = textoPdf(arquivo, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1"))) << t.toStdString();
    // Both texts in one pattern prove that the acknowledgement starts level with the first payment
    // row; the signature line is likewise level with the 1/3 instalment.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("DH +10/12/2026 +38\\.00 +Estou ciente do débito relacionado,"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("1/3 +CR +09/01/2027 +20\\.00 +Ass\\. : ___"))));
    EXPECT_TRUE(t.contains(QStringLiteral("Capital financiado =90.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Prazo em dias :")));
    // The 10.00 of services plus their 2.00 discount, so the value before the discount.
    EXPECT_TRUE(t.contains(QStringLiteral("VALOR DOS SERVIÇOS .... 12.00")));
    // The stored total of 98.00 plus the 5.00 discount; cutting the items to three does not change
    // it.
    EXPECT_TRUE(t.contains(QStringLiteral("T. BRUTO = R$ 103.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("PAGO = R$ 44.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("TROCO = R$ 6.00")));
}

// Many instalments go on to a new page instead of running over the footer and off the sheet.
TEST(ReciboLaser, LongPaymentTableBreaksThePage)
{
    printing::DadosCupom d = vendaLonga();
    d.itens.resize(30);
    d.pagamentos.clear();
    // 24 instalments of 2.50 add up to the 60.00 of store credit. Adding n - 1 months puts the
    // first on 10/01/2027 and the last on 10/12/2028.
    for (int n = 1; n <= 24; ++n)
        d.pagamentos.push_back(recibotest::pagamento(QStringLiteral("%1/24").arg(n).toLatin1().constData(), "CR",
                                                     "2.50", QDate(2027, 1, 10).addMonths(n - 1)));
    const report::Document doc = printing::Imprimir_cupom_laser(d, rodape());
    ASSERT_GE(doc.pageCount(), 2);
    QStringList parcelas;
    for (const report::Page& p : doc.pages)
        for (const report::Op& op : p.ops) {
            // get_if gives null for an operation of another kind, hence the tests of t before each
            // use.
            const auto* t = std::get_if<report::TextOp>(&op);
            // The footer text lies outside the limit, so it is left out; other texts must start
            // above 26.1 cm.
            if (t && !t->text.startsWith(QStringLiteral("TOLV.net"))) {
                EXPECT_LT(t->y, report::cm(26.1)) << t->text.toStdString();
            }
            // Only instalment numbers end this way, since the dates end in a four-digit year.
            if (t && t->text.endsWith(QStringLiteral("/24")))
                parcelas << t->text;
        }
    EXPECT_EQ(parcelas.size(), 24);
    // value() returns an empty string when the list is too short, so a lost instalment gives a
    // failure and not an invalid access.
    EXPECT_EQ(parcelas.value(23), QStringLiteral("24/24"));
}

} // namespace
