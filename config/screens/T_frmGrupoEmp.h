#pragma once
// "Grupo de Empresas": the register of company groups (table empresas).

#include "platform/ui/DataSetModel.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QFrame;

class T_frmGrupoEmp : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmGrupoEmp(QWidget* parent = nullptr);

    QLabel* lblCabecalho;
    QLineEdit* txtGrupo;
    QPushButton* btcadastrar;
    QPushButton* btalterar;
    QPushButton* btexcluir;
    QPushButton* btAjuda;
    QPushButton* btfechar;
    QTableView* grid;
    QFrame* pnlAlteracao;
    QLabel* lblNomeAtual;
    QLineEdit* txtNovoGrupo;
    QPushButton* Button1;
    QPushButton* btCancelar;

    void btcadastrarClick();
    void btalterarClick();
    void Button1Click();
    void btCancelarClick();
    void btexcluirClick();
    void btAjudaClick();

    // The group rows shown; the current row is the selected one.
    const DataSet& grupos() const { return modelo_.dataSet(); }
    void selecionarLinha(int row);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void recarregar();
    int idSelecionado() const;
    DataSetModel modelo_;
};
