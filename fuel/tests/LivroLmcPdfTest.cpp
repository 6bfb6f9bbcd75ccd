// The printed book read back from its PDF: the opening term, the daily sheet with its numbered items and
// slots, and the closing term, in that order.
#include "LmcTestBase.h"

#include "fuel/LivroLmc.h"
#include "fuel/screens/LivroLmcPaginas.h"
#include "platform/report/PdfWriter.h"

#include <QProcess>
#include <QTemporaryDir>

namespace postostest {

namespace {

// Extracts the text of one page by running pdftotext, which must be installed. Runs of white space
// become single spaces, so expected texts are written with one space between columns. If the
// program cannot start, the result is empty and the caller's checks fail.
QString textoPdf(const QString& arquivo, int pagina)
{
    QProcess p;
    // The same number as first and last page limits the output to that page, and the final dash
    // sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                                          QStringLiteral("-l"), QString::number(pagina), arquivo, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

TEST_F(LmcTest, LivroEmPdfLidoDeVolta)
{
    Connection& c = testkit::db();
    const postos::DiaLmc dia = diaExemplo();
    // The day must be saved before the book is built, because a day never saved counts as
    // restricted and the book would be refused.
    postos::salvarFolhaLMC(c, dia.id, C("5.899"));
    postos::PedidoLivro p;
    p.codigoProduto = QStringLiteral("G1");
    p.de = QDate(2026, 12, 1);
    p.ate = QDate(2026, 12, 31);
    p.numeroLivro = QStringLiteral("3");
    p.folhaInicial = 10;
    p.filial = QStringLiteral("00001");
    const auto livro = postos::montarLivroLMC(c, p);
    // Stops here on a refusal; std::get on the next line would throw if the variant held one.
    ASSERT_TRUE(std::holds_alternative<postos::LivroLmc>(livro));
    const report::Document doc = postos_telas::desenharLivroLMC(std::get<postos::LivroLmc>(livro));
    // One day gives three pages, opening term, sheet and closing term, numbered 10 to 12 from the
    // first sheet asked for.
    ASSERT_EQ(doc.pageCount(), 3);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("lmc.pdf"));
    QString erro;
    ASSERT_TRUE(report::savePdf(doc, arquivo, &erro)) << qPrintable(erro);

    const QString abertura = textoPdf(arquivo, 1);
    for (const QString& t : {QStringLiteral("Folha nº 10"), QStringLiteral("LIVRO DE MOVIMENTAÇÃO DE COMBUSTÍVEIS - LMC"),
                             QStringLiteral("LIVRO Nº 3"), QStringLiteral("TERMO DE ABERTURA"),
                             QStringLiteral("Contém este litro 3 (tres) folhas numeradas eletrônicamente do nº 10 ao 12"),
                             QStringLiteral("Nome: AUTO POSTO BOA VIAGEM LTDA"), QStringLiteral("CNPJ: 11.222.333/0001-81"),
                             QStringLiteral("GASOLINA COMUM 15000"), QStringLiteral("SAO PAULO, ______ de"),
                             QStringLiteral("CRC: SP123456")})
        EXPECT_TRUE(abertura.contains(t)) << qPrintable(t) << "\n" << qPrintable(abertura);

    const QString folha = textoPdf(arquivo, 2);
    // The nozzle lines are searched as whole rows, which checks the order of the columns as well:
    // closing 10500, opening 8000, calibrations 20, sales 10500 - (8000 + 20) = 2480. The second
    // nozzle gives 6500 - 6000 = 500, and both together 2980.
    for (const QString& t : {QStringLiteral("Folha nº 11"), QStringLiteral("1 - PRODUTO"), QStringLiteral("GASOLINA COMUM"),
                             QStringLiteral("15/12/2026"), QStringLiteral("3.1 - ESTOQUE DE ABERTURA"), QStringLiteral("5000"),
                             QStringLiteral("000123"), QStringLiteral("4.4 - VOLUME DISPONÍVEL (3.1 + 4.3)"), QStringLiteral("10000"),
                             QStringLiteral("5.6 = VENDAS NO BICO"), QStringLiteral("10500 8000 20 2480"),
                             QStringLiteral("6500 6000 0 500"), QStringLiteral("2980"), QStringLiteral("7020"),
                             QStringLiteral("6990"), QStringLiteral("-30"), QStringLiteral("R$ 5,899"),
                             QStringLiteral("R$ 17.579,02"), QStringLiteral("DESTINADO À FISCALIZAÇÃO")})
        EXPECT_TRUE(folha.contains(t)) << qPrintable(t) << "\n" << qPrintable(folha);

    const QString encerramento = textoPdf(arquivo, 3);
    EXPECT_TRUE(encerramento.contains(QStringLiteral("TERMO DE ENCERRAMENTO"))) << qPrintable(encerramento);
    EXPECT_TRUE(encerramento.contains(QStringLiteral("Folha nº 12"))) << qPrintable(encerramento);
}

} // namespace postostest
