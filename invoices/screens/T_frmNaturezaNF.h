#pragma once
// The natures of operation of the branch ("Cadastro de Natureza da Operação"): the list the invoice
// entry offers in its nature box, and a panel to add natures one after the other or change the current
// one.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmNaturezaNF : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmNaturezaNF(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* btnIncluir;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;
    QPushButton* btnSair;
    QFrame* pnlCadastro;
    QLineEdit* TxtDesc;
    QPushButton* btnOK;
    QPushButton* btnConfirmaAlterar;
    QPushButton* btnCancelar;
    QString mensagem;

    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnOKClick();
    void btnConfirmaAlterarClick();

private:
    void recarregar();
    bool pergunta(const QString& t);
    qint64 incAtual() const; // 0 when the list is empty
    DataSetModel* modelo_;
    DataSet lista_;
};
