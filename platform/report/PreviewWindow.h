#pragma once
// The on-screen preview of a report ("Prévia de Impressão"): one page at a time with first, previous,
// next and last, printing through the report's print options, and saving as a PDF file. Shown
// modally through the modal hook.

#include "platform/report/Document.h"
#include "platform/report/Printing.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;

namespace report {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(Document doc, PrintOptions options, const QString& caption = QStringLiteral("Prévia de Impressão"),
                  QWidget* parent = nullptr);

    // Creates the window, shows it modally and returns when the operator closes it.
    static int preview(const Document& doc, const PrintOptions& options = {},
                       const QString& caption = QStringLiteral("Prévia de Impressão"), QWidget* parent = nullptr);

    const Document& document() const { return doc_; }
    const PrintOptions& options() const { return options_; }
    int currentPage() const { return page_; } // 1-based
    void showPage(int page);
    QString pageLabel() const;

    // The buttons' work, callable by tests.
    bool printNow();
    // Asks for the file name in a modal file dialog whose name box proposes the report's title (Enter
    // saves); replacing a file that exists is asked first.
    bool saveAsPdf();
    bool saveTo(const QString& path); // writes the PDF; an error is shown
    // The file name saveAsPdf proposes for a report's title ("Relatório de Caixa.pdf").
    static QString proposedPdfName(const QString& title);

    QPushButton* btnPrimeira;
    QPushButton* btnAnterior;
    QPushButton* btnProxima;
    QPushButton* btnUltima;
    QPushButton* btnImprimir;
    QPushButton* btnSalvarPdf;
    QPushButton* btnFechar;
    QLabel* lblPagina;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Document doc_;
    PrintOptions options_;
    int page_ = 1;
    QLabel* imgPagina;
    QScrollArea* scroll;
};

} // namespace report
