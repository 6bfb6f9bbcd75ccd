#pragma once
// "Lista Negra de Clientes": people and companies, by CPF or CNPJ, to whom the shop does not sell on
// credit. Insert, change and remove (never delete) need the right CliCredSit; anybody may search and
// look. The customer register refuses a CPF or CNPJ listed here.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

class T_frmListaNegra : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmListaNegra(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QButtonGroup* rgPesquisa; // 0 Nome, 1 CPF, 2 CNPJ
    QLineEdit* txtPesquisa;
    QPushButton* btnPesquisar;
    QWidget* pnlBotoes;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnSair;
    QGroupBox* pnlCadastro;
    QLineEdit *txtNome, *txtData, *txtCPF, *txtCNPJ;
    QPlainTextEdit* txtObservacao;
    QPushButton *btnInserirCad, *btnAlterarCad, *btnCancelar;

    void FormShow();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnInserirCadClick();
    void btnAlterarCadClick();
    void btnCancelarClick();
    void btnPesquisarClick();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool enterPressed(QWidget* focused) override;

private:
    void mostrar(const DataSet& ds);
    void abrirPainel(bool inclusao);
    void fecharPainel();
    bool conferir(bool inclusao);
    int linhaAtual() const;
    DataSet lista_;
    DataSetModel* model_;
    qint64 idAlterando_ = 0;
};
