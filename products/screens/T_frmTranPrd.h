#pragma once
// "Transferências entre produtos": the transfers between product codes of a period and branch, a
// transfer's remark, the cancellation of a transfer of the working day (also Esc) and the list's
// printout. Opened from the product register's grid menu and shown modally.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableView;
class DataSetModel;
class T_FrmProdutos;

namespace report {
class TextReport;
}

class T_frmTranPrd : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmTranPrd(QWidget* owner = nullptr);

    // The register whose list is refreshed after a cancellation (may be null).
    T_FrmProdutos* registro = nullptr;

    QDateEdit* Datai;
    QDateEdit* DataF;
    QComboBox* cboFilial;
    QPushButton* btOk;
    QPushButton* btHistorico;
    QPushButton* BitBtn2; // "&Cancelar"
    QPushButton* BitBtn3; // "&Imprimir"
    QPushButton* BitBtn1; // "&Sair"
    QTableView* DBGrid1;
    DataSetModel* modelo;
    DataSet ClientDataSetTranPrd;

    void FormShow();
    void cboFilialEnter();
    void btOkClick();
    void btHistoricoClick();
    void BitBtn2Click();
    void BitBtn3Click();
    // The list's printout.
    void imprimir(report::TextReport& r);

protected:
    void primeiraExibicao() override { FormShow(); }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int linhaAtual() const;
};
