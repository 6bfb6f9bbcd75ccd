#pragma once
// "Ajuste Fiscal de acerto do Estoque": loads the not-invoiced stock corrections of a period and one
// direction (losses or surpluses) as the items of the invoice being typed (notas::carregarAcertos), and
// hands the invoice its kind and period, by which the invoice recording marks the corrections with the
// invoice number. The invoice becomes an exit invoice, locked; the CFOP is left to the operator.

#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class T_frmNotaFiscal;

class T_frmNFeAcertoEstoque : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmNFeAcertoEstoque(T_frmNotaFiscal* nota, QWidget* parent = nullptr);

    QDateEdit* dataInicial;
    QDateEdit* dataFinal;
    QRadioButton* rdPerdas;
    QRadioButton* rdAjuste;
    QCheckBox* chkTodos;
    QPushButton* btnPesquisar;
    QTableView* DBGrid1;
    QPushButton* btnConfirmar;

    void FormShow();
    void chkTodosClick();
    void btnPesquisarClick();

protected:
    void primeiraExibicao() override;

private:
    T_frmNotaFiscal* nota_;
    DataSetModel* itens_;
};
