/*
 * Declares the form that maintains the revenue chart. Its widgets are public and named after their
 * place on the form, and the handlers work on them directly. The lists are read from the two
 * models through contas() and subcontas(), and the private helpers find the current row and open
 * or close the editing panels.
 */
#pragma once
// "Plano de Contas de Receita": the revenue chart of a branch, its accounts and their sub-accounts
// with the "Receita" flag, and the revenue postings query.

#include "payables/PlanoReceitas.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class DataSetModel;

class T_frmReceitas : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmReceitas(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QTabWidget* PageControl1;
    QTableView* DBGrid1;
    QPushButton *btCadastrar, *btExcluir, *BitBtn3, *BitBtn6;
    QLabel* lblConta;
    QTableView* DBGrid2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn4, *BitBtn5;
    QPushButton* btFechar;
    QFrame* pnlConta;
    QLineEdit *txtconta, *txtdescricao;
    QPushButton *Button1, *Button2;
    QFrame* pnlAltConta;
    QLabel* lblNomeConta;
    QLineEdit* txtNovoNome;
    QPushButton *Button5, *Button7;
    QFrame* pnlSubConta;
    QLineEdit *txtsubconta, *txtdescsub;
    QCheckBox* chkReceita;
    QPushButton *Button4, *Button3;
    QFrame* pnlAltSub;
    QLabel* lblNomeSub;
    QLineEdit* txtNovaDescSub;
    QCheckBox* chkReceitaAlt;
    QPushButton *Button8, *Button6;

    void FormShow();
    void cboFilialSelect();
    // Both reloads keep the selected row number, cut down to the last row when the list has
    // shrunk.
    void AtualizarContas();
    void AtualizarSubcontas();
    void txtcontaEnter();
    void txtcontaExit();
    void txtsubcontaEnter();
    void txtsubcontaExit();
    void btCadastrarClick();
    void Button1Click();
    void Button2Click();
    void BitBtn3Click();
    void Button5Click();
    void Button7Click();
    void btExcluirClick();
    void BitBtn1Click();
    void Button4Click();
    void Button3Click();
    void BitBtn4Click();
    void Button8Click();
    void Button6Click();
    void BitBtn2Click();
    void BitBtn6Click();
    void BitBtn5Click();

    const DataSet& contas() const;
    const DataSet& subcontas() const;
    // A row outside the list is ignored.
    void selecionarConta(int linha);
    // First five characters of the branch box.
    QString filial() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aviso(const QString& texto, QChar tipo);
    // Calls must come in pairs: the tabs, the close button and the branch box stay disabled until
    // fecharPainel.
    void abrirPainel(QFrame* painel);
    void fecharPainel(QFrame* painel);
    void aplicarDireitos();
    // Both return -1 when their list is empty.
    int contaAtual() const;
    int subcontaAtual() const;
    QString contaCorrente() const;

    // Own the rows shown in DBGrid1 and DBGrid2.
    DataSetModel* modeloContas_;
    DataSetModel* modeloSub_;
};
