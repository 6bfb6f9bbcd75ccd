#pragma once
// "Contas do Fechamento Financeiro": per branch, the expense accounts and sub-accounts the financial
// closing lists, and whether it deducts them.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QFrame;
class QPushButton;
class QTableView;

class T_FrmContFinanc : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmContFinanc(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QPushButton* BitBtn6; // OK: the branch's list
    QTableView* DBGrid1;
    QPushButton *BitBtn2, *BitBtn3, *BitBtn1; // &Inserir, &Excluir, &Sair
    QFrame* Panel2;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3; // account, sub-account, deduct?
    QPushButton *BitBtn4, *BitBtn5;               // &OK, &Cancelar

    void FormShow();
    void cboFilialEnter();
    void BitBtn6Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void ComboBox1Enter();
    void ComboBox2Enter();

    const DataSet& contas() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void atualizar();
    DataSetModel* modelo_;
};
