#pragma once
// "Relatório de pedidos de compras por período": the order items of a period, for one supplier or
// every one, printed by order with what was ordered, received and is still to receive.

#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QPushButton;

class T_frmRelatorioPedidos : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelatorioPedidos(QWidget* parent = nullptr);

    QDateEdit *txtDataInicial, *txtDataFinal;
    QComboBox* cboFornecedor;
    QPushButton *btnImprimir, *btnFechar;

    void cboFornecedorEnter();
    void btnImprimirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void primeiraExibicao() override;
};
