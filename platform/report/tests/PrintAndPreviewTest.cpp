/*
 * Follows a finished document down its two printing roads and through the preview window. With
 * usePrintManager off, the pages go as plain text to a device path; otherwise a PDF is handed to a
 * queue program, which the tests replace by a script. Dialogs are answered by testkit::Responder:
 * handlers are queued before the code that opens the dialogs runs, and they are used in the order
 * they were added. The files left in a temporary folder then show what was really sent or saved.
 */
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Page 1 has an accented text starting at column 3, so both the indentation and the handling of
// accents can be seen in the output. The report is closed before its document is taken.
Document twoPageReport()
{
    TextReport r;
    r.setTitle(QStringLiteral("Teste"));
    r.open();
    r.print(1, 1, QStringLiteral("Primeira página"));
    r.print(2, 3, QStringLiteral("Ação"));
    r.newPage();
    r.print(1, 1, QStringLiteral("Segunda"));
    r.close();
    return r.document();
}

// A file that cannot be opened reads as empty text, so the checks for "%PDF-" fail on a missing
// file. Decoding binary PDF data as UTF-8 does no harm there, because the compared start is plain
// ASCII.
QString readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(Printing, SettingNBypassesThePrintManager)
{
    EXPECT_FALSE(usaGerenciador(QStringLiteral("N")));
    EXPECT_TRUE(usaGerenciador(QStringLiteral("S")));
    // An empty setting counts as using the print manager.
    EXPECT_TRUE(usaGerenciador(QString()));
}

TEST(Printing, RawRoadSendsPlainTextPages)
{
    QTemporaryDir dir;
    PrintOptions o;
    o.usePrintManager = false;
    // An ordinary file takes the place of the printer device, so the bytes sent can be read back.
    o.device = dir.filePath(QStringLiteral("lp0"));
    PrintResult r = printDocument(twoPageReport(), o);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QFile f(o.device);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Accents are dropped, column 3 becomes two leading blanks, lines end in CR LF and each page
    // ends in a form feed. The empty lines below the last text are not sent.
    EXPECT_EQ(f.readAll(), QByteArray("Primeira pagina\r\n  Acao\r\n\fSegunda\r\n\f"));
}

TEST(Printing, RawRoadReportsAMissingDevice)
{
    PrintOptions o;
    o.usePrintManager = false;
    o.device = QStringLiteral("/nonexistent-dir-xyz/lp0");
    PrintResult r = printDocument(twoPageReport(), o);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("impressora")));
}

TEST(Printing, PrintManagerRoadHandsThePdfToTheQueueProgram)
{
    QTemporaryDir dir;
    QString script = dir.filePath(QStringLiteral("lp"));
    QString log = dir.filePath(QStringLiteral("args.txt"));
    QString copy = dir.filePath(QStringLiteral("job.pdf"));
    {
        // The inner block closes the file before the script is run: its content must be on disk,
        // and Linux refuses to execute a file that is still open for writing.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script logs its arguments with "|" after each one, then copies the last argument,
        // the PDF, to where the test can read it.
        f.write(
            QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\nfor a; do last=\"$a\"; done\ncp \"$last\" '%2'\n")
                .arg(log, copy)
                .toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    setPrintProgram(script);
    PrintOptions o;
    o.printer = QStringLiteral("laser1");
    o.copies = 2;
    PrintResult r = printDocument(twoPageReport(), o);
    // The program name outlives the test, so it is put back before the assertion, which could
    // leave the function early.
    setPrintProgram(QStringLiteral("lp"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QString args = readFile(log);
    // No jobTitle was set in the options, so the title comes from the document. The "--" ends the
    // options ahead of the file name.
    EXPECT_TRUE(args.startsWith(QStringLiteral("-d|laser1|-n|2|-t|Teste|--|"))) << args.toStdString();
    EXPECT_TRUE(readFile(copy).startsWith(QStringLiteral("%PDF-")));
}

TEST(Printing, FailingQueueProgramIsReported)
{
    setPrintProgram(QStringLiteral("/nonexistent-dir-xyz/lp"));
    // Default options take the queue road, so the missing program is what fails.
    PrintResult r = printDocument(twoPageReport(), {});
    setPrintProgram(QStringLiteral("lp"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(Preview, NavigatesPagesAndSavesThePdfChosenInTheFileDialog)
{
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("salvo.pdf"));
    testkit::Responder responder;
    QString caption;
    QStringList labels;
    // Answers the preview itself. It goes from page 1 to the last and back, which gives the three
    // labels compared at the end.
    responder.onDialog([&](QDialog& d) {
        auto& w = dynamic_cast<PreviewWindow&>(d);
        caption = w.windowTitle();
        labels << w.pageLabel();
        w.btnUltima->click();
        labels << w.pageLabel();
        w.btnAnterior->click();
        labels << w.pageLabel();
        // Page 1 has no page before it, so the button must be off again.
        EXPECT_FALSE(w.btnAnterior->isEnabled());
        // The click opens the file dialog and returns after the next handler has answered it, all
        // while this handler is still running.
        w.btnSalvarPdf->click();
        return int(QDialog::Accepted);
    });
    responder.onDialog([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        fd.selectFile(target);
        return int(QDialog::Accepted);
    });
    PreviewWindow::preview(twoPageReport());
    EXPECT_EQ(caption, QStringLiteral("Prévia de Impressão"));
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Página 1 de 2"), QStringLiteral("Página 2 de 2"),
                                   QStringLiteral("Página 1 de 2")}));
    EXPECT_TRUE(readFile(target).startsWith(QStringLiteral("%PDF-")));
    EXPECT_TRUE(responder.messages().empty());
}

namespace {

// Answers the save dialog as a person does: the proposed name is read from the focused name box, the
// folder is chosen (the dialog's folder stands for the person's navigation) and Enter is pressed.
int salvarComEnter(QDialog& d, const QString& pasta, QString* nomeProposto)
{
    auto& fd = dynamic_cast<QFileDialog&>(d);
    fd.setDirectory(pasta);
    // The dialog has to be on screen before focus can be asked for and keys can be sent.
    testkit::mostrar(fd);
    // Enter has to work without a click first, so the focus must already be in the name box.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("fileNameEdit"));
    // nomeProposto may be null when the caller does not care about the name.
    if (auto* nome = qobject_cast<QLineEdit*>(testkit::focado()); nome && nomeProposto)
        *nomeProposto = nome->text();
    testkit::tecla(Qt::Key_Return);
    fd.hide();
    // The result comes from what Enter did to the dialog, not from a fixed value, so a dialog that
    // did not accept is reported as such.
    return fd.result();
}

Document relatorioCom(const QString& titulo, const QString& texto)
{
    TextReport r;
    r.setTitle(titulo);
    r.open();
    r.print(1, 1, texto);
    r.close();
    return r.document();
}

} // namespace

TEST(Preview, SaveProposesTheTitleAsFileNameAndEnterSaves)
{
    struct Caso {
        QString titulo, arquivo;
    };
    // Characters not allowed in file names each become "-": "01/02:" turns into "01-02-". An empty
    // title falls back to "Relatório".
    const Caso casos[] = {{QStringLiteral("Relatório de Caixa"), QStringLiteral("Relatório de Caixa.pdf")},
                          {QStringLiteral("Caixa 01/02: *resumo*"), QStringLiteral("Caixa 01-02- -resumo-.pdf")},
                          {QString(), QStringLiteral("Relatório.pdf")}};
    for (const Caso& c : casos) {
        QTemporaryDir dir;
        testkit::Responder responder;
        QString proposto;
        responder.onDialog([&](QDialog& d) {
            testkit::mostrar(d);
            // The file dialog is opened and answered inside this click; the preview is closed
            // afterwards.
            testkit::clicar(d, QStringLiteral("Salvar PDF"));
            testkit::clicar(d, QStringLiteral("Fechar"));
            return d.result();
        });
        responder.onDialog([&](QDialog& d) { return salvarComEnter(d, dir.path(), &proposto); });
        PreviewWindow::preview(relatorioCom(c.titulo, QStringLiteral("Saldo")));
        // One preview and one file dialog: no second question was needed in an empty folder.
        EXPECT_EQ(responder.dialogCount(), 2);
        EXPECT_EQ(proposto, c.arquivo);
        EXPECT_TRUE(readFile(dir.filePath(c.arquivo)).startsWith(QStringLiteral("%PDF-"))) << c.arquivo.toStdString();
        EXPECT_TRUE(responder.messages().empty());
    }
}

TEST(Preview, ReplacingAFileIsAskedAndNaoGoesBackToTheDialog)
{
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("Caixa.pdf"));
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    testkit::Responder responder;
    PreviewWindow w(relatorioCom(QStringLiteral("Caixa"), QStringLiteral("Saldo")), {});

    // "Não": nothing is written and the dialog comes back; closing it saves nothing.
    responder.answer(false);
    responder.onDialog([&](QDialog& d) { return salvarComEnter(d, dir.path(), nullptr); });
    // Reached because "Não" opens the file dialog a second time; rejecting it ends the loop.
    responder.onDialog([&](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(w.saveAsPdf());
    EXPECT_EQ(responder.dialogCount(), 2);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].texto,
              QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo ?").arg(alvo));
    EXPECT_EQ(responder.messages()[0].botoes, std::vector<TMyButtons>({mbNao, mbSim}));
    // The old content proves that the file was not touched before the answer.
    EXPECT_EQ(readFile(alvo), QStringLiteral("antigo"));

    // "Sim": the file is replaced.
    responder.answer(true);
    // One handler is enough now, since "Sim" saves without returning to the dialog.
    responder.onDialog([&](QDialog& d) { return salvarComEnter(d, dir.path(), nullptr); });
    EXPECT_TRUE(w.saveAsPdf());
    EXPECT_TRUE(readFile(alvo).startsWith(QStringLiteral("%PDF-")));
}

TEST(Preview, PrintFailureIsShownAsAnError)
{
    testkit::Responder responder;
    PrintOptions o;
    o.usePrintManager = false;
    o.device = QStringLiteral("/nonexistent-dir-xyz/lp0");
    PreviewWindow w(twoPageReport(), o);
    // The failure is both returned as false and shown to the user as a message of type 'E'.
    EXPECT_FALSE(w.printNow());
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].tipo, u'E');
}
