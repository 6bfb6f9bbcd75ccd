#pragma once
// "Formação da Margem de Lucro Bruta": builds a product's gross margin from a net margin and the
// percentages weighing on the sale (precos::formarMargem). The product form sets custo, acao and the
// fields, shows it modally and, when accepted, takes margemBruta, pis, cofins, despesas,
// MargemLiquida and the margin mode back (T_FrmProdutoBase::spMargemClick). With acao "cadastrar"
// each computation is also handed at once to aoCalcular (the new-product form's margin follows it,
// even when the dialog is cancelled).

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"
#include "products/PriceRules.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class T_frmMargLucro : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmMargLucro(QWidget* owner = nullptr);

    Currency custo;
    QString acao = QStringLiteral("cadastrar");
    std::function<void(Currency)> aoCalcular;

    QLineEdit* MargemLiquida;
    QComboBox* cboIcms;
    QLineEdit* cofins;
    QLineEdit* pis;
    QLineEdit* despesas;
    QLineEdit* margemBruta;
    QLineEdit* Venda;
    QCheckBox* chkTipMarg;
    QPushButton* btAceitar;
    QPushButton* btCancelar;

    // Sets a percentage field from a value.
    static void definir(QLineEdit* e, Currency v);
    static Currency ler(const QLineEdit* e);

    // When shown: a COFINS or PIS of 0 takes the branch's rate (configfinanc, parametrosAtuais()).
    void FormShow();
    precos::ResultadoFormacao calcular();
    void btAceitarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool mostrado_ = false;
};
