/*
 * Shows a finished report page by page in a modal dialog and lets the operator print it or save it
 * as PDF. The window works on its own copies of the document and options. The buttons and keys
 * change page through showPage, which clamps the request, sets page_ and brings the label, the
 * buttons and the picture into line with it. Printing hands the whole document to printDocument.
 * Saving runs from the file dialog through the overwrite question to saveTo, and failures of
 * either are shown in a message box.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PdfWriter.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace report {

PreviewWindow::PreviewWindow(Document doc, PrintOptions options, const QString& caption, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)), options_(std::move(options))
{
    setWindowTitle(caption);
    setObjectName(QStringLiteral("PreviewWindow"));
    resize(900, 700);

    auto* top = new QHBoxLayout;
    btnPrimeira = new QPushButton(QStringLiteral("|<"), this);
    btnAnterior = new QPushButton(QStringLiteral("<"), this);
    lblPagina = new QLabel(this);
    btnProxima = new QPushButton(QStringLiteral(">"), this);
    btnUltima = new QPushButton(QStringLiteral(">|"), this);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnSalvarPdf = new QPushButton(QStringLiteral("Salvar &PDF"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnPrimeira->setToolTip(QStringLiteral("Primeira página"));
    btnAnterior->setToolTip(QStringLiteral("Página anterior"));
    btnProxima->setToolTip(QStringLiteral("Próxima página"));
    btnUltima->setToolTip(QStringLiteral("Última página"));
    for (QWidget* w :
         {static_cast<QWidget*>(btnPrimeira), static_cast<QWidget*>(btnAnterior), static_cast<QWidget*>(lblPagina),
          static_cast<QWidget*>(btnProxima), static_cast<QWidget*>(btnUltima)})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(btnImprimir);
    top->addWidget(btnSalvarPdf);
    top->addWidget(btnFechar);

    // The scroll area takes ownership of this label and stretches it to at least the visible area,
    // so the alignment centres a page narrower than the window while a larger one scrolls.
    imgPagina = new QLabel(this);
    imgPagina->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll = new QScrollArea(this);
    scroll->setWidget(imgPagina);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scroll, 1);

    connect(btnPrimeira, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(btnProxima, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(btnUltima, &QPushButton::clicked, this, [this] { showPage(doc_.pageCount()); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { printNow(); });
    connect(btnSalvarPdf, &QPushButton::clicked, this, [this] { saveAsPdf(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Must stay last: showPage writes to the label, the buttons and the picture, which all have to
    // exist by now.
    showPage(1);
}

int PreviewWindow::preview(const Document& doc, const PrintOptions& options, const QString& caption, QWidget* parent)
{
    // The window lives on the stack, so it and its copy of the document are gone once the modal
    // call returns.
    PreviewWindow w(doc, options, caption, parent);
    return ui::execModal(w);
}

QString PreviewWindow::pageLabel() const
{
    return QStringLiteral("Página %1 de %2").arg(page_).arg(doc_.pageCount());
}

void PreviewWindow::showPage(int page)
{
    const int count = doc_.pageCount();
    // Callers may pass page_ - 1 or page_ + 1 unchecked, because the clamp happens here: with 5
    // pages, 6 becomes 5 and 0 becomes 1. An empty document keeps page_ at 1, and since 1 < 0 is
    // false the forward buttons go grey as well.
    page_ = count == 0 ? 1 : qBound(1, page, count);
    lblPagina->setText(pageLabel());
    btnPrimeira->setEnabled(page_ > 1);
    btnAnterior->setEnabled(page_ > 1);
    btnProxima->setEnabled(page_ < count);
    btnUltima->setEnabled(page_ < count);
    if (count > 0)
        imgPagina->setPixmap(QPixmap::fromImage(renderPage(doc_.pages[page_ - 1], 96)));
    else
        imgPagina->clear();
}

// Prints every page, not just the one on screen, with the options given at construction. The call
// blocks until printDocument returns, and the window stays open either way.
bool PreviewWindow::printNow()
{
    PrintResult r = printDocument(doc_, options_);
    if (!r.ok)
        T_frmMensagens::Mensagem(r.error, u'E', {mbOk});
    return r.ok;
}

QString PreviewWindow::proposedPdfName(const QString& title)
{
    // Characters that cannot stand in a file name (here or on a Windows share) become "-".
    QString name = title.simplified();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name) {
        if (forbidden.contains(c) || c.unicode() < 32)
            c = u'-';
    }
    // A leading dot would hide the file on Unix. Blanks are tested too because removing a dash can
    // expose one: "/ Caixa" turns into "- Caixa", then " Caixa", then "Caixa".
    while (name.startsWith(u'.') || name.startsWith(u'-') || name.startsWith(u' '))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Relatório");
    return name + QStringLiteral(".pdf");
}

bool PreviewWindow::saveAsPdf()
{
    QFileDialog dlg(this, QStringLiteral("Salvar como PDF"),
                    QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                    QStringLiteral("Arquivos PDF (*.pdf)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    // Qt's own dialog (not the desktop's), so the modal hook reaches it; the question about replacing
    // a file is asked below with the program's message box.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    // The name box starts with the report's title, focused: Enter saves.
    dlg.selectFile(proposedPdfName(doc_.title));
    // The same dialog object is shown again after a refused replacement, and the loop ends only by
    // cancelling, by an empty selection or by an attempt to save.
    for (;;) {
        if (ui::execModal(dlg) != QDialog::Accepted)
            return false;
        const QString path = dlg.selectedFiles().value(0);
        if (path.isEmpty())
            return false;
        if (QFileInfo(path).exists() &&
            !T_frmMensagens::Mensagem(
                QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo ?").arg(QDir::toNativeSeparators(path)),
                u'Q', {mbNao, mbSim}))
            continue; // back to the dialog for another name
        // A failed write ends the loop too: saveTo has shown the reason, and its false goes back
        // to the caller without another name being asked.
        return saveTo(path);
    }
}

bool PreviewWindow::saveTo(const QString& path)
{
    QString error;
    if (!savePdf(doc_, path, &error)) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível salvar o arquivo PDF.\r") + error, u'E', {mbOk});
        return false;
    }
    return true;
}

void PreviewWindow::keyPressEvent(QKeyEvent* e)
{
    // Handled keys return without reaching QDialog; the rest must be passed on, or Esc would no
    // longer close the window.
    switch (e->key()) {
    case Qt::Key_PageDown:
        showPage(page_ + 1);
        return;
    case Qt::Key_PageUp:
        showPage(page_ - 1);
        return;
    case Qt::Key_Home:
        showPage(1);
        return;
    case Qt::Key_End:
        showPage(doc_.pageCount());
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

} // namespace report
