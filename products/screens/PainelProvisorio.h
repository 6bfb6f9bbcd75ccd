#pragma once
// The product register's provisional-stock panel (pnlEstoqueProvisorio, "Estoque provisório"): a
// quantity the sales side may sell beyond the stock on hand until the goods are entered, with a
// justification that goes to the audit trail.

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class T_FrmProdutos;

class PainelProvisorio : public QFrame {
    Q_OBJECT
public:
    explicit PainelProvisorio(T_FrmProdutos& registro);

    // Opens for the register's selected product; false when refused (the message shown).
    bool abrir();
    void btOkClick();
    void btCancelarClick();

    QLabel* Label38;
    QLineEdit* txtqtdprovisoria;
    QLineEdit* txtobsEstProvisorio;
    QPushButton* btOk;
    QPushButton* btCancelar;
    QPushButton* RxSpeedButton3;

private:
    T_FrmProdutos& f_;
    QString codigo_;
};
