#pragma once
// The product register's promotion panel (Panel8, "Fazer promoção"): the selected product, or every
// product of a manufacturer, supplier, group and subgroup at the filter's branch, goes into promotion
// with a discount until a date, or leaves it. The statements are in products/Promocoes.h.

#include <QFrame>
#include <QSet>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class T_FrmProdutos;

class PainelPromocao : public QFrame {
    Q_OBJECT
public:
    explicit PainelPromocao(T_FrmProdutos& registro);

    // "Colocar / Tirar produto em &Promoção": the manager's right, then the removal of a promoted
    // product or the panel.
    void entrada();
    void abrir();
    void chkPromoClick();
    void Button21Click();
    void Button2Click();
    void btPromoCancelarClick();
    // Called after a promotion was confirmed and the operator wants it on the shopping site.
    std::function<void()> publicarNoSite;

    QLineEdit* Edit6;
    QDateEdit* DateTimePicker1;
    QCheckBox* chkPromo;
    QComboBox* cboPromoFab;
    QComboBox* cboPromoFor;
    QComboBox* cboPromoGru;
    QComboBox* cboPromoSub;
    QPushButton* Button21;
    QPushButton* Button2;
    QPushButton* btPromoCancelar;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fechar();
    void recarregar(QComboBox* combo);

    T_FrmProdutos& f_;
    QSet<QComboBox*> carregados_;
};
