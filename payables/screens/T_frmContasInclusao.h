#pragma once
// "Contas a pagar" / "Inclusão de documentos a pagar": a bill owed, or a credit owed to a customer,
// entered as one or more instalments classified by sector and sub-sector (and by expense account when
// the branch asks for it), with the bank account its payment debits; afterwards the alteration panel
// corrects value, due date, document and cheque of each new instalment. Every caller opens it through
// abrir(), which asks the operator's outcontpag right.

#include "payables/Inclusao.h"
#include "payables/Servicos.h"
#include "payables/Setores.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class T_frmContasInclusao : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContasInclusao(QWidget* parent = nullptr);

    // Shows the entry modally with the caller's presets when the operator holds outcontpag.
    static void abrir(QWidget* parent, const payables::EntradaInclusao& entrada);
    void aplicar(const payables::EntradaInclusao& entrada);

    Currency vlrparcel;
    QString mensagem;
    bool documentoexiste = false;

    QFrame* pnlInclusao;
    QLineEdit* txtCNPJ;
    QPushButton* btProcuraFor;
    QLineEdit* txtEmpresa;
    QPushButton* btProcuraEmp;
    QLineEdit* txtDocumento;
    QLineEdit* txtValor;
    QDateEdit* txtDataDocumento;
    QDateEdit* txtVencimento;
    QPlainTextEdit* txtHistorico;
    QComboBox* cboGrupo;
    QComboBox* cbofilial;
    QComboBox* cboSetores;
    QComboBox* cboSubSetor;
    QPushButton* SpeedButton2;
    QComboBox* ComboBox1; // "Doc. Em mãos:"
    QLineEdit* txtparcel;
    QLineEdit* txtintervalo;
    QCheckBox* chkDiasCorridos;
    QLineEdit* txtValor1Parc;
    QLineEdit* txtChequeCad;
    QLineEdit* txtNome;
    QPushButton* spCliente;
    QGroupBox* gbDespesa;
    QComboBox* cboconta;
    QComboBox* cbosubconta;
    QLabel* lbldespesa;
    QPushButton* Spconf;
    QGroupBox* gbBanco;
    QComboBox* cboContaBanco;
    QLabel* lblBanco;
    QCheckBox* chkPreservar;
    QLabel* lblParcela;
    QLabel* lblVencimento; // says when leaving "Intervalo dias:" moved "1º Venc."
    QPushButton* btIncluir;
    QPushButton* btCancelar;
    QPushButton* btFechar;

    QFrame* pnlAlteracao;
    QTableView* DBGrid1;
    QPushButton* BitBtn2; // (F5)-Alterar
    QLineEdit* edtDocumento;
    QLineEdit* edtValor;
    QDateEdit* edtVencimento;
    QLineEdit* edtCheque;
    QPushButton* BitBtn1; // &Confirma
    QPushButton* btFechaAlt;

    void FormShow();
    void btProcuraForClick();
    void btProcuraEmpClick();
    void spClienteClick();
    void txtNomeEnter();
    void txtNomeExit();
    void txtDocumentoEnter();
    void txtDocumentoExit();
    void txtparcelExit();
    void txtintervaloExit();
    void txtValor1ParcExit();
    void cboSetoresEnter();
    void cboSubSetorEnter();
    void cboSubSetorSelect();
    void cbofilialEnter();
    void cbocontaEnter();
    void cbosubcontaEnter();
    void cbosubcontaSelect();
    void cboContaBancoEnter();
    bool cboContaBancoExit();
    void SpeedButton2Click();
    void SpconfClick();
    void btIncluirClick();
    void btCancelarClick();
    void BitBtn2Click();
    void BitBtn1Click();
    void btFechaAltClick();

    // The keys of the rows of the last inclusion.
    const std::vector<qint64>& incluidos() const { return incluidos_; }

protected:
    void primeiraExibicao() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void aviso(const QString& texto, QChar tipo);
    void limparCampos();
    void habilitarDespesa();
    void recarregarAlteracao();
    QString filial() const;
    payables::DadosInclusao dados() const;

    std::optional<payables::SubSetor> subsetor_;
    qint64 clienteHaver_ = 0; // the customer a credit is owed to (0: a bill)
    QString nomeClienteHaver_;
    QString grupoChamador_, filialChamador_; // the caller's group and branch (empty: the logged-in ones)
    QString despesa_;
    bool exigeDespesa_ = false;
    std::vector<qint64> incluidos_;
    payables::PrimeiroVencimento primeiroVencimento_;
    DataSetModel* modeloAlt_;
};
