#pragma once
// Tax substitution by NCM ("Tabela de Situação Tributária por NCM"): per state and NCM the internal,
// import and interstate (4, 7, 12) figures of a group of goods. Lists, filters (ordered by
// description), adds, changes and deletes rows; operators without the right `gerente` only consult.
// An empty table is offered its installation script once per opening.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class PainelAguarde;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The list kept with the data module T_dm10.
DataSet& cdsStNcm();

class T_frmTabelaStNcm : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmTabelaStNcm(QWidget* parent = nullptr);

    QLabel* lblContador;
    QTableView* DBGrid1;
    QGroupBox* rgFiltragem;
    QRadioButton* rbDescricao;
    QRadioButton* rbGrupo;
    QRadioButton* rbNcm;
    QLineEdit* txtValor;
    QPushButton* btFiltrar;
    QPushButton* btCadastrar;
    QPushButton* btAlterar;
    QPushButton* btnExcluir;
    QPushButton* btFechar;
    QFrame* pnlCadastro;
    QLabel* lblTitulo;
    QLineEdit* txtNcm;
    QPlainTextEdit* memDescricao;
    QComboBox* cboUF;
    QComboBox* cboGrupo;
    QLineEdit* txtAliquotaInterna;
    QLineEdit* txtImportacao;
    QLineEdit* txtAliquota4;
    QLineEdit* txtAliquota7;
    QLineEdit* txtAliquota12;
    QPushButton* btSalvar;
    QPushButton* btCancelar;
    PainelAguarde* pnlAguarde;

    void FormShow();
    void FormActivate();
    void btFiltrarClick();
    void btCadastrarClick();
    void btAlterarClick();
    void btnExcluirClick();
    void btSalvarClick();
    void btCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void mostrarLista();
    DataSetModel* modelo_;
    bool perguntouCarga_ = false;
};
