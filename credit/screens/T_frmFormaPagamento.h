#pragma once
// "Forma Pagamentos": how one document was paid, by payment type (lines of the open cash day), with
// its total and remark, and the items returned with it.

#include "platform/ui/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class T_frmFormaPagamento : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmFormaPagamento(QWidget* parent = nullptr);

    qint64 documento = 0;
    QLabel *lblDoc, *lblNome, *lblTotal, *lblDH, *lblCH, *lblCA, *lblCR, *lblDC, *lblDV, *lblAV;
    QPlainTextEdit* memObs;
    QPushButton *btnItensDevolvidos, *btnSair;

    void FormShow();
    void btnItensDevolvidosClick();

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    QDate data_;
    bool estornado_ = false, entregue_ = false;
};
