#pragma once
// Areas of action ("Áreas de Ação"): the areas of the current branch, each with the percentage applied
// to the price of goods in it and its responsible seller (table areas, code unique within the branch).
// Statements on T_dm4's connection.

#include "config/screens/CadastroBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The areas of the branch kept with the data module T_dm4.
DataSet& ClientDataSetArea();

class T_Frmareas : public CadastroBase {
    Q_OBJECT
public:
    explicit T_Frmareas(QWidget* parent = nullptr);

    QLineEdit* Txtcodigo;
    QLineEdit* Txtdesc;
    QLineEdit* txtpercent;
    QComboBox* cboVendedor;
    QPushButton* btsalvar;
    QPushButton* btConfAlterar;
    QPushButton* btCancelar;

    void FormShow();
    void btnNovaClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btsalvarClick();
    void btConfAlterarClick();
    void btCancelarClick();
    void TxtcodigoEnter();
    void TxtcodigoExit();
    void cboVendedorEnter();

protected:
    void recarregar() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The description and code checks of both saves, and the percentage; nothing when refused.
    std::optional<Currency> conferir();
    bool gravar(const QString& sql, const Params& params, bool umaLinha);
    bool verificando_ = false;
};
