/*
 * Declares a single window in which data entry happens on framed panels of the form itself, not in
 * separate dialogs. A sub-account handler takes the current rows from contaAtual and
 * subcontaAtual, fills or reads pnlSubConta, passes the values to the payables functions and then
 * reloads the list through AtualizarSubcontas. contas() and subcontas() give read access to the
 * rows, which handlers address by row index and column name.
 */
#pragma once
// "Plano de contas de despesas": the expense chart of a branch, its accounts and their sub-accounts,
// with the head office's rules, blocking and releasing, the import of another branch's chart, the
// printed chart and the postings query of an account.

#include "payables/PlanoDespesas.h"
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

class T_frmDespesa : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmDespesa(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QTabWidget* PageControl1;
    QTableView* DBGrid1;
    QPushButton *btCadastrar, *btExcluir, *BitBtn3, *BitBtn6, *btbloq;
    QLabel* lblConta;
    QTableView* DBGrid2;
    QPushButton *BitBtn1, *BitBtn2, *btaltSubConta, *BitBtn5, *btbloqsubconta;
    QPushButton *btFechar, *btimportar, *btImprimir;
    // Account panel.
    QFrame* pnlConta;
    QLineEdit *txtconta, *txtdescricao;
    QComboBox* cboNatureza;
    QPushButton *Button1, *Button2;
    // Account alteration panel.
    QFrame* pnlAltConta;
    QLabel* lblNomeAnterior;
    QLineEdit* txtNovoNome;
    QComboBox* cboNaturezaAlt;
    QPushButton *Button5, *Button7;
    // Sub-account panel.
    QFrame* pnlSubConta;
    QLabel* lblTituloSub;
    QLineEdit *txtsubconta, *txtdescsub;
    QCheckBox *chkDespesa, *chkbancoCR, *ChkBancoDB, *chkcomissao, *chkCobrador;
    QComboBox *cbovendedor, *cboCobrador, *cboTipo;
    // The same panel serves adding and altering. BitBtn1Click shows BtConfirmar and
    // btaltSubContaClick shows BtAlterar, each hiding the other, so the visible button decides
    // whether incluirSubconta or alterarSubconta receives the panel.
    QPushButton *BtConfirmar, *BtAlterar, *btfecharsub;
    // Import panel.
    QFrame* pnlImportar;
    QComboBox* cbofilialimp;
    QPushButton *btconfirmarimp, *btcancelarimp;

    void FormShow();
    void cboFilialSelect();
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
    void btbloqClick();
    void BitBtn1Click();
    void BtConfirmarClick();
    void btfecharsubClick();
    void btaltSubContaClick();
    void BtAlterarClick();
    void BitBtn2Click();
    void btbloqsubcontaClick();
    void chkcomissaoClick();
    void chkCobradorClick();
    void chkbancoCRClick();
    void ChkBancoDBClick();
    void cbovendedorEnter();
    void cboCobradorEnter();
    void btimportarClick();
    void cbofilialimpEnter();
    void btconfirmarimpClick();
    void btcancelarimpClick();
    void btImprimirClick();
    void BitBtn6Click();
    void BitBtn5Click();

    const DataSet& contas() const;
    const DataSet& subcontas() const;
    void selecionarConta(int linha);
    void selecionarSubconta(int linha);
    QString filial() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aviso(const QString& texto, QChar tipo);
    void abrirPainel(QFrame* painel);
    void fecharPainel(QFrame* painel);
    // Both row functions give a negative index when there is no current row, so test the result
    // before passing it to field().
    int contaAtual() const;
    int subcontaAtual() const;
    // The account comes from the current row of the accounts, not from the panel, so that row must
    // still be the intended one when the panel is saved.
    payables::SubcontaDespesa subcontaDoPainel() const;

    DataSetModel* modeloContas_;
    DataSetModel* modeloSub_;
};
