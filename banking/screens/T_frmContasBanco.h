#pragma once
// "Contas Bancárias": the company group's bank accounts, with register, alteration, view and
// deletion (banking/Contas.h), the boleto and remittance settings, and the door to the manual entries
// of the selected account. The main window's "Contas Bancárias" opens it modally after its guard
// (outmovbanco).
//
//   T_frmContasBanco f(this);
//   f.showModal();

#include "banking/Contas.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

class T_frmContasBanco : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContasBanco(QWidget* owner = nullptr);

    QTableView* DBGrid1;
    QWidget* pnlMenu;
    QPushButton* btCadastrar;
    QPushButton* btAlterar;
    QPushButton* btExcluir;
    QPushButton* btVisualizar;
    QPushButton* BitBtn1; // "&Sair"
    QWidget* pnlMov;
    QPushButton* btLancamentos;
    QPushButton* btExtrato;

    QWidget* pnlCad;
    QLabel* Label1;
    QComboBox* cbobanco;
    QPushButton* SpeedButton1;
    QLabel* lblbanco;
    QLineEdit* txtAgencia;
    QLineEdit* txtConta;
    QComboBox* cboTipo;
    QLineEdit* txtLimite;
    QLineEdit* txtcedente;
    QLineEdit* txtInicioNossoNumero;
    QLineEdit* txtFimNossonumero;
    QLineEdit* txtProximoNossoNumero;
    QComboBox* cbolayoutBoleto;
    QLineEdit* txtVariacaoCarteira;
    QLineEdit* txtConvenio;
    QLabel* lblConvenio;
    QPushButton* btAjudaCedente;
    QPushButton* btAjudaConvenio;
    QPushButton* btAjudaCarteira;
    QPushButton* SpeedButton4; // "Remessa"
    QPushButton* btSalvaCad;
    QPushButton* btalterarconta;
    QPushButton* btCancelaCad;

    QGroupBox* pnlConfigRemessa;
    QCheckBox* chkGerarRemessa;
    QLineEdit* txtPercentualJuros;
    QLineEdit* txtPercentualMulta;
    QLineEdit* txtJurosDia;
    QLineEdit* txtDiasDesconto;
    QLineEdit* txtPercentualDesconto;
    QLineEdit* txtDiasDesconto2;
    QLineEdit* txtPercentualDesconto2;
    QComboBox* cboEspecie;
    QLineEdit* txtValorAbatimento;
    QComboBox* cboAceite;
    QLineEdit* txtDiasProtesto;
    QLineEdit* txtContadorRemessa;
    QComboBox* cboLayoutremessa;
    QPushButton* btFecharRemessa;

    void FormShow();
    void btCadastrarClick();
    void btAlterarClick();
    void btVisualizarClick();
    void btExcluirClick();
    void btSalvaCadClick();
    void btalterarcontaClick();
    void btCancelaCadClick();
    void btLancamentosClick();
    void cbobancoChange();

    // The account of the grid's current row (the list's first row when none is current).
    bool temConta() const;
    banking::ContaBancaria contaSelecionada() const;

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Modo { Lista, Cadastro, Alteracao, Visualizacao };
    void recarregar();
    // False when the operator, asked to register a bank for want of any, closed the panel.
    bool preencherBancos(bool perguntar = true);
    void abrirPainel(Modo modo, const QString& titulo);
    void carregarCampos(const banking::ContaBancaria& k);
    banking::ContaBancaria lerCampos() const;
    void aplicarConvenio(int codigobanco);
    void entrarLayoutRemessa();
    int linhaAtual() const;

    DataSetModel* modelo_;
    DataSet bancos_;
    Modo modo_ = Modo::Lista;
    bool componenteBoleto_ = false;
};
