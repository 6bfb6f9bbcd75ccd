#pragma once
// The PIS/COFINS suspension codes ("Tabela de cst pis/cofins"): the codes that explain why a product
// is exempt, suspended or taxed at zero, with the CSTs they apply to. Lists, filters, adds and changes
// rows (never deletes); an empty table is offered its installation script once per opening.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class PainelAguarde;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The list kept with the data module T_dm10.
DataSet& cdsPisCofins();

class T_frmTabelaPisCofins : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmTabelaPisCofins(QWidget* parent = nullptr);

    QLabel* lblContador;
    QTableView* DBGrid1;
    QGroupBox* rgFiltragem;
    QRadioButton* rbSuspensao;
    QRadioButton* rbDescricao;
    QRadioButton* rbCst;
    QLineEdit* txtValor;
    QPushButton* btFiltrar;
    QPushButton* btCadastrar;
    QPushButton* btAlterar;
    QPushButton* btFechar;
    QFrame* pnlCadastro;
    QLabel* lblTitulo;
    QLineEdit* txtCodigo;
    QLineEdit* txtCst;
    QPlainTextEdit* memDescricao;
    QPushButton* btSalvar;
    QPushButton* btCancelar;
    PainelAguarde* pnlAguarde;

    void FormActivate();
    void btFiltrarClick();
    void btCadastrarClick();
    void btAlterarClick();
    void btSalvarClick();
    void btCancelarClick();

protected:
    void changeEvent(QEvent* e) override;

private:
    void mostrarLista();
    DataSetModel* modelo_;
    bool perguntouCarga_ = false;
};
