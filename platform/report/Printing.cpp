#include "platform/report/Printing.h"

#include "platform/report/PdfWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

namespace report {

namespace {

QString& printProgramSetting()
{
    static QString program = QStringLiteral("lp");
    return program;
}

// Plain ASCII for a text printer: accented letters lose their accent, other characters outside ASCII
// become blanks.
QByteArray plainAscii(const QString& line)
{
    QByteArray out;
    out.reserve(line.size());
    for (QChar c : line) {
        char16_t u = c.unicode();
        if (u < 128) {
            out += char(u);
            continue;
        }
        QString d = c.decomposition();
        char16_t base = d.isEmpty() ? 0 : d.at(0).unicode();
        out += (base > 32 && base < 128) ? char(base) : ' ';
    }
    return out;
}

} // namespace

void setPrintProgram(const QString& program)
{
    printProgramSetting() = program;
}

QString printProgram()
{
    return printProgramSetting();
}

QByteArray rawText(const Document& doc)
{
    QByteArray out;
    for (const QStringList& page : doc.textPages) {
        int last = int(page.size());
        while (last > 0 && page.at(last - 1).trimmed().isEmpty())
            --last;
        for (int i = 0; i < last; ++i) {
            QString s = page.at(i);
            while (s.endsWith(u' '))
                s.chop(1);
            out += plainAscii(s) + "\r\n";
        }
        out += '\f';
    }
    return out;
}

PrintResult printDocument(const Document& doc, const PrintOptions& options)
{
    PrintResult r;
    const int copies = qMax(1, options.copies);
    if (!options.usePrintManager) {
        if (doc.textPages.empty()) {
            r.error = QStringLiteral("Este relatório não pode ser impresso direto na impressora.");
            return r;
        }
        QString device = options.device.isEmpty() ? QStringLiteral("/dev/lp0") : options.device;
        QFile f(device);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            r.error = QStringLiteral("Não foi possível abrir a impressora %1: %2").arg(device, f.errorString());
            return r;
        }
        QByteArray text = rawText(doc);
        for (int i = 0; i < copies; ++i) {
            if (f.write(text) != text.size()) {
                r.error = QStringLiteral("Falha ao enviar o relatório à impressora: %1").arg(f.errorString());
                return r;
            }
        }
        r.ok = f.flush();
        if (!r.ok)
            r.error = QStringLiteral("Falha ao enviar o relatório à impressora: %1").arg(f.errorString());
        return r;
    }

    QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/tolv_relatorio_XXXXXX.pdf"));
    if (!pdf.open()) {
        r.error = QStringLiteral("Não foi possível criar o arquivo de impressão: %1").arg(pdf.errorString());
        return r;
    }
    pdf.write(writePdf(doc));
    pdf.flush();
    QStringList args;
    if (!options.printer.isEmpty())
        args << QStringLiteral("-d") << options.printer;
    args << QStringLiteral("-n") << QString::number(copies);
    if (!doc.title.isEmpty())
        args << QStringLiteral("-t") << doc.title;
    args << QStringLiteral("--") << pdf.fileName();
    QProcess lp;
    lp.start(printProgram(), args);
    if (!lp.waitForStarted()) {
        r.error = QStringLiteral("Não foi possível iniciar a impressão (%1): %2").arg(printProgram(), lp.errorString());
        return r;
    }
    lp.waitForFinished(120000);
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        r.error = QStringLiteral("A impressão falhou: %1").arg(why.isEmpty() ? lp.errorString() : why);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace report
