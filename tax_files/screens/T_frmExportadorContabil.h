#pragma once
// "Exportar para a Contabilidade Fiscal ": the operator picks a branch, the company's code at the
// accountant, a period and the files to write, and presses "&Exportar"; the files are written one
// after the other into c:\vorudavara\ (contabil::passos). The button stays disabled while an export
// runs; a failure names its step and gives the button back; success is told only when every ticked
// file was written.

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QPlainTextEdit;

class T_frmExportadorContabil : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmExportadorContabil(QWidget* owner = nullptr);

    // --- Screen state ---
    QString filial;   // accounting branch code of the last export
    QString arquivo;  // product table of the chosen branch
    qint64 xref = 0;  // purchase offset
    QString mensagem; // the final message

    // --- Components ---
    QComboBox* cbofilial;
    QLineEdit* CodEmpresaCont;
    QLineEdit* inicio;
    QLineEdit* fim;
    QCheckBox* src;
    QCheckBox* mater;
    QCheckBox* EstInv;
    QCheckBox* entrada;
    QCheckBox* saida;
    QCheckBox* chkMovEnt;
    QCheckBox* chkMovSaida;
    QCheckBox* chkDuplicatas;
    QPushButton* btExportar;
    QPushButton* btSair;
    QProgressBar* pg;

    // --- Handlers ---
    void FormShow();
    void btExportarClick();
    void btSairClick();

protected:
    void primeiraExibicao() override { FormShow(); }
};
