#pragma once
// "Tributação": the ICMS details of a product that the product forms keep outside their visible
// fields. Only the fields the chosen CST uses are enabled (tributos::camposDoCst); "&Confirmar" clears
// the others and the product form takes valores() back (T_FrmProdutoBase::SpeedButton6Click).
// With acao "cadastrar" the values passed in are cleared when the dialog opens; with "alterar" they
// are kept.

#include "platform/ui/Form.h"
#include "products/TaxRules.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class T_frmPrdTributos : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmPrdTributos(QWidget* owner = nullptr);

    QString acao = QStringLiteral("cadastrar");

    QComboBox* cboTipo;
    QComboBox* cboOrigem;
    QComboBox* cboModalidade;
    QLineEdit* icms;
    QLineEdit* percRed;
    QComboBox* cboDeterminacao;
    QLineEdit* icmsST;
    QLineEdit* percRedST;
    QLineEdit* MargVrAdST;
    QPushButton* SpeedButton11;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

    // Fills the dialog (the opener calls it, then showModal()).
    void definir(const tributos::Icms& v);
    // The values as "&Confirmar" leaves them.
    tributos::Icms valores() const { return confirmados_; }

    void cboTipoSelect(); // CST selection: disable all, then enable what the CST uses
    void FormShow();
    void btConfirmarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    tributos::Icms lidos() const;
    void varrer(bool habilitar);
    tributos::Icms confirmados_;
    bool mostrado_ = false;
};
