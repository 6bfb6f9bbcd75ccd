#pragma once
// The printer set-up a workstation may ask for before each receipt (ecf.setupimpressora "S"): the print
// queue (empty: the system's default one) and the number of copies.

#include "platform/report/Printing.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;
class QPushButton;

namespace printing {

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupDialog(const report::PrintOptions& opcoes, QWidget* parent = nullptr);
    report::PrintOptions opcoes() const;

    QLineEdit* txtImpressora;
    QSpinBox* txtCopias;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

private:
    report::PrintOptions base_;
};

// Shows the set-up modally and takes the operator's choices into the options; false when the operator
// cancels, and then nothing is printed.
bool configurarImpressora(report::PrintOptions& opcoes, QWidget* parent = nullptr);

} // namespace printing
