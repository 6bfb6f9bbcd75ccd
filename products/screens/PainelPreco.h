#pragma once
// The product register's price panel (pnlAltPreco, "Alteração de preços", F3): the selected product by
// value or percentage, a percentage on each grid row clicked, every product of the register's filter,
// and the reversal of the branch's changes of the day. The statements are in products/AlteracaoPrecos.h.

#include <QFrame>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class T_FrmProdutos;

class PainelPreco : public QFrame {
    Q_OBJECT
public:
    explicit PainelPreco(T_FrmProdutos& registro);

    // "Alterar Preços ( F3 )": false when the filter is on another branch.
    bool abrir();
    void RadioGroup3Click();
    void BtAltPrecoClick();
    void btalterartodosClick();
    void BitBtn2Click();
    void btcanPrecoClick();
    // A grid row was clicked while the panel is shown.
    void cliqueNaGrade();

    QLabel* Label22;
    QRadioButton* rbValor;
    QRadioButton* rbPercentual;
    QButtonGroup* RadioGroup3;
    QLabel* Label16;
    QLineEdit* txtaumento;
    QCheckBox* chkaltcusto;
    QLabel* lblaltpreco;
    QPushButton* BtAltPreco;
    QPushButton* btalterartodos;
    QPushButton* btcanPreco;
    QPushButton* BitBtn2;

private:
    bool percentual() const;
    void fechar();

    T_FrmProdutos& f_;
    bool cliqueLiberado_ = false; // "estalt" was held or released since the panel opened
};
