#pragma once
// The employee form ("Alteração"): inserts, alters or shows one employee (acao_func "Cadastrar",
// "Alterar" or "Visualizar", set by the list before showing it), on the pages "Geral", "Documentos",
// "Informações", and draws the hierarchy as a tree on the fourth page. The checks and the write are
// funcionarios::gravar; the form reads its fields and shows the refusal on the field it names.

#include "platform/ui/Form.h"
#include "sales_reports/Funcionarios.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class T_frmFuncCadAlt : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmFuncCadAlt(QWidget* parent = nullptr);

    QString acao_func; // "Cadastrar", "Alterar" or "Visualizar"
    QString mensagem;  // text of the last message
    // The employee altered or shown (the list's current row).
    funcionarios::Funcionario funcionario;

    QLabel* lblTitulo;
    QTabWidget* PageControl1;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    QLineEdit *txtNome, *txtEndereco, *txtBairro, *txtCidade, *txtCep, *txtTelefone, *txtCelular, *txtNascimento,
        *txtEmail;
    QComboBox *cboSexo, *cboFilial, *cboNivelHierarquia, *cboIdhierarquia;
    QPlainTextEdit* txtObservacao;
    QLineEdit *txtCpf, *txtPis, *txtIdentidade;
    QLineEdit *txtFuncao, *txtDataAdmissao, *txtqtdsal, *txtSalario, *txtDataAcertoContas, *txtDataUltFerias,
        *txtDemissao;
    QPushButton *BitBtn1, *btCadastrar, *btAlterar, *btsair;
    QTreeWidget* TreeView1;
    QPlainTextEdit* Memo1;

    void FormShow();
    void btCadastrarClick();
    void btAlterarClick();
    bool txtCpfExit();
    void txtqtdsalExit();
    void cboFilialEnter();
    void cboIdhierarquiaEnter();
    void BitBtn1Click();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool enterPressed(QWidget* focused) override;

private:
    funcionarios::Funcionario lerCampos() const;
    void gravar();
    void preencherCampos(bool visualizar);
    void irPara(int pagina, QWidget* campo);
    void selecionarSuperior(qint64 inc);
};
