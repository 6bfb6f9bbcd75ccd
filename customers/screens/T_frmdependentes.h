#pragma once
// "Dependentes de cliente": a customer's dependants (list, new, change, delete, the printed
// authorisation), also the chooser in which a cashier picks the dependant who is buying.

#include "customers/Dependentes.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmdependentes : public ui::Form {
    Q_OBJECT
public:
    // The customer whose dependants are listed; `lista`: the rows a chooser loaded (shown as they are
    // when the operator may not register).
    T_frmdependentes(qint64 codigoCliente, const QString& cliente, const DataSet& lista, QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* btNovo;        // "&Novo"
    QPushButton* btAlterar;     // "&Alterar"
    QPushButton* btExcluir;     // "&Excluir"
    QPushButton* btAutorizacao; // "&Autorização"
    QPushButton* btFechar;
    QFrame* pnlEntrada;
    QLineEdit* txtNome;
    QLineEdit* txtCpf;
    QLineEdit* txtRg;
    QLineEdit* txtTel;
    QDateEdit* txtNascimento;
    QComboBox* cboProfissao;
    QLineEdit* txtRenda;
    QPushButton* btOk;
    QPushButton* btCancelar;
    bool Cadastro = false;
    QString mensagem;

    void btNovoClick();
    void btAlterarClick();
    void btOkClick();
    void btExcluirClick();
    void btAutorizacaoClick();

    // The selected dependant (its row; empty list: none).
    const DataSet& lista() const;
    int linhaAtual() const;

protected:
    void primeiraExibicao() override;

private:
    void recarregar();
    void aviso(const QString& texto, QChar tipo);
    qint64 codigo_;
    QString cliente_;
    DataSetModel* modelo_;
};

namespace clientes {
// The dependants register of a customer.
void abrirDependentes(QWidget* dono, qint64 codigoCliente, const QString& cliente);
// The chooser: the dependants by name, "Escolher dependente ? ", the window; the chosen dependant's
// name, empty when there are none or none was wanted.
QString escolherDependente(QWidget* dono, qint64 codigoCliente, const QString& cliente);
} // namespace clientes
