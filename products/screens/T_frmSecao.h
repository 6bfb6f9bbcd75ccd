#pragma once
// "Seções de produtos": creates, renames and deletes the sections of the branches. Opened modally from
// the stock menu and from the product forms.

#include "platform/ui/Form.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class T_frmSecao : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmSecao(QWidget* owner = nullptr);

    void btNovoClick();
    void btAlterarClick();
    void btExcluirClick();
    void btSalvarNovoClick();
    void btSalvarAlteracaoClick();
    void preencherFiliais();

    QComboBox* cboFilial;
    QTableView* DBGrid1;
    DataSetModel* ClientDataSetSecao;
    QPushButton* btAlterar;
    QPushButton* btNovo;
    QPushButton* btExcluir;
    QPushButton* btFechar;
    QFrame* pnlCadastro; // "Cadastro de seções"
    QLineEdit* txtNome;  // "Nome da Seção:"
    QPushButton* btSalvarNovo;
    QPushButton* btFecharNovo;
    QFrame* pnlAlteracao;   // "Alteração de seções"
    QLineEdit* txtNovoNome; // "Novo nome da seção:"
    QPushButton* btSalvarAlteracao;
    QPushButton* btFecharAlteracao;

private:
    void abrirLista();
    bool autorizado();
    int linhaAtual() const;
};
