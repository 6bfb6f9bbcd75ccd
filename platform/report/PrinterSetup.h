#pragma once
// "Configurar Impressora": the printer set-up a report offers before it prints: the print queue
// (empty: the system's default queue) and the number of copies, over the report's print options.
// Shown modally through the modal hook; Enter confirms, Esc cancels. The receipts and the character
// printer show it under their own caption ("Rdprint Setup").
//
//   auto opcoes = report::configurarImpressora(opcoesDaEstacao, this);
//   if (!opcoes) ... // cancelled: nothing is printed

#include "platform/report/Printing.h"

#include <QDialog>
#include <optional>

class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

namespace report {

class PrinterSetup : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetup(const PrintOptions& options, QWidget* parent = nullptr,
                          const QString& title = QStringLiteral("Configurar Impressora"));

    // The options with the queue and copies as the boxes hold them.
    PrintOptions options() const;

    QLineEdit* txtImpressora;
    QSpinBox* txtCopias;
    QDialogButtonBox* botoes;

private:
    PrintOptions base_;
};

// The set-up over the given options; nullopt when the operator cancels it.
std::optional<PrintOptions> configurarImpressora(const PrintOptions& options, QWidget* parent,
                                                 const QString& title = QStringLiteral("Configurar Impressora"));

} // namespace report
