#pragma once
// "VO Rudavara - Cadastro de usuários do ZK Chat": the list of the chat's users with the entry group
// that adds one; "Excluir" deletes and "OFF" marks offline the user under the grid's cursor.

#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmZKChatCadastro : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmZKChatCadastro(QWidget* parent = nullptr);
    // Opens the register modally (main menu).
    static void abrir(QWidget* parent);

    QTableView* DBGrid1;
    DataSetModel* modelo;
    QPushButton* btnAdicionar;
    QPushButton* btnExcluir;
    QPushButton* btnSair;
    QPushButton* btnOff;
    QGroupBox* GroupBox1;
    QLineEdit* edtApelido;
    QComboBox* cbFilial;
    QLineEdit* edtSenha;
    QLineEdit* edtConfirmacao;
    QPushButton* btnOK;
    QPushButton* btnCancelar;

    void Carregar();
    void btnAdicionarClick();
    void btnCancelarClick();
    void btnOKClick();
    void btnExcluirClick();
    void btnOffClick();
    void cbFilialEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 idAtual() const;
    void fecharEntrada();
};
