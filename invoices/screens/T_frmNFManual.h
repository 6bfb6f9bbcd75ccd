#pragma once
// "Emissão de Nota Fiscal Manual": records the number of a hand-written invoice against the selected
// sale document; and "Listagem de notas fiscais manuais emitidas", the printed list of the branch's
// documents that carry an invoice number.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The selected document, as the documents screen holds it.
struct DocumentoNotaManual {
    qint64 documento = 0;
    QDate data;
    QString nome;
    Currency total;
    qint64 nrnotafiscal = 0;
};

class T_frmNFManual : public ui::Form {
    Q_OBJECT
public:
    T_frmNFManual(const DocumentoNotaManual& documento, QWidget* parent = nullptr);

    QLineEdit* txtvalor;
    QLineEdit* txtnome;
    QLineEdit* txtnotafiscal;
    QLabel* Label6;
    QPlainTextEdit* memDados;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    bool gravada = false;

    void FormShow();
    void BitBtn1Click();

protected:
    void primeiraExibicao() override;

private:
    DocumentoNotaManual doc_;
};

class T_frmNotasManuaisEmitidas : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmNotasManuaisEmitidas(QWidget* parent = nullptr);

    QDateEdit* txtDatai;
    QDateEdit* txtDataf;
    QLineEdit* txtNome;
    QPushButton* btProcurar;
    QPushButton* btSair;

    void FormShow();
    void btProcurarClick();

protected:
    void primeiraExibicao() override;
};
