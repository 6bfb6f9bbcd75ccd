#pragma once
// "Cadastro de produtos na filial": a branch that takes its products from its mother branch copies
// them here, by code (or barcode), with stock counters at zero and its grade rows (acoes::).

#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class T_FrmCadPrdFilial : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmCadPrdFilial(QWidget* owner = nullptr);

    QString filialDestino; // the register's branch

    QLineEdit* txtcodigo;
    QCheckBox* chkbarra;
    QLabel* lblProduto;
    QLabel* lblGrupo;
    QLabel* lblSubGrupo;
    QPushButton* BitOk;
    QPushButton* BitSair;
    bool sair = false; // left by "&Sair": the product register opens again

    bool txtcodigoExit(); // false: refused, focus back
    void BitOkClick();

private:
    QString codigoAchado_; // code of the product found on leaving the field
};
