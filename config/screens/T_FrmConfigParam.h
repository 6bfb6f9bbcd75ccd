#pragma once
// "Configurações e parâmetros": the branch's parameter row (configfinanc), this workstation's device
// row (ecf) and the workstation's local files. Built from the field lists of CamposConfig and
// CamposEcf; the save is config::salvarParametros.

#include "config/CamposConfig.h"
#include "config/ParametrosSalvar.h"
#include "platform/ui/Form.h"

#include <QMap>
#include <QSize>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTextEdit;
class QFrame;
class QGroupBox;
class DataSetModel;

class T_FrmConfigParam : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmConfigParam(QWidget* parent = nullptr);
    ~T_FrmConfigParam() override;

    // Field of a configfinanc or ecf column (ecf columns are prefixed "ecf.": "ecf.modelo").
    QWidget* campo(const QString& chave) const { return campos_.value(chave.toLower()); }
    QString texto(const QString& chave) const;
    void setTexto(const QString& chave, const QString& valor);

    // The values of the screen in their stored form.
    config::DadosParametros valores() const;
    // Fills the screen from the data modules' rows (opening step 3).
    void carregar();

    QTabWidget* PageControl1;
    QTabWidget* pcEcf;           // "ECF ligado a este Terminal" and "Dados Fiscais para Exportação PAF-ECF"
    QComboBox* cbFilialTerminal; // "Terminal Conectado à Filial:"
    QLineEdit* txtDiasNaoCobrar; // "Qtd. máxima de dias permitida para não enviar cobrança:" (not stored)
    QComboBox* cbCorDesktop;
    QLabel* imgDesktop;
    QPushButton* btProcurarImagem;
    QRadioButton* rbProcessamentoNormal;
    QRadioButton* rbProcessamentoSP;
    QPushButton* btAtivarIP;
    QPushButton* btCopiarTerminal;
    QFrame* pnlCopia;
    QTableView* gridCopia;
    QTextEdit* memoMensagem; // footer message (configfinanc.msgrodapecupom and ecf.mensagem)
    QSpinBox* spBalanca1;
    QSpinBox* spBalanca2;
    QPushButton* btnFechaSalva;
    QPushButton* btnCancelar;
    QMap<QString, QPushButton*> botoesRestaurar; // by tab word

    void btnFechaSalvaClick();
    void restaurarPadrao(const QString& palavraAba);
    void modeloEcfEscolhido(); // a pick in the model, cheque-printer or drawer list
    // A thermal printer picked (printer "5", coupon "10", receipt "04"): where its port is set.
    // The notice of what changed in this version for this window, once per operator.
    void avisoAtualizacao();
    void impressoraTermicaEscolhida(const QString& chave);
    // Leaving the model list: false when the pick was refused and the stored model put back.
    bool modeloEcfSaida();
    // The slots of the printer of the model picked, read from it (T_FrmConfigParamFerramentas.cpp).
    void posicoesDoModelo();
    void numeroEcfSaida();     // leaving "Nr. do ECF:"
    void btCopiarTerminalClick();
    void copiarDoTerminal(int linha); // a click on a row of the copy panel
    void mudouAba();
    void corDesktopEscolhida(const QString& cor);
    void imagemDesktopEscolhida(const QString& arquivo);
    void btAtivarIPClick();
    void processamentoNFe(bool storedProcedures);

    // Printer tools of the page "ECF ligado a este Terminal" (T_FrmConfigParamFerramentas.cpp).
    QGroupBox* gbFerramentasEcf;
    QPushButton* btCadastrarAliquotas;
    QPushButton* btExibirAliquotas;
    QPushButton* btImprimirConf;
    QFrame* pnlAliquota; // "Cadastramento de alíquotas para ECF"
    QLineEdit* txtAliquota;
    QRadioButton* rbIcms;
    QRadioButton* rbIss;
    QPushButton* btAliquotaOk;
    QPushButton* btAliquotaCancelar;
    // Tools acting on other tables, shortcuts and helps.
    QPushButton* btReajustarPrecos;  // beside "Taxa financiamento mensal :"
    QPushButton* btTabelasJuros;     // "Atalho para &Tabelas de Juros do Crediário"
    QPushButton* btCfopSaida;        // beside "CFOP padrão saída:"
    QPushButton* btGeradorCarne;     // "..." beside "Carnet:"
    QPushButton* btGeradorEtiqueta;  // "..." beside "Etiqueta :"
    QLineEdit* txtCapturaLpt1;       // group "Utils"
    QPushButton* btCapturaLpt1;
    QMap<QString, QPushButton*> botoesAjuda; // by field key

    void avaliarFerramentasEcf();
    void btCadastrarAliquotasClick();
    void btAliquotaOkClick();
    void btAliquotaCancelarClick();
    void btExibirAliquotasClick();
    void btImprimirConfClick();
    void btReajustarPrecosClick();
    void salarioMinimoSaida(); // leaving "Valor oficial do salário mínimo:"
    void btTabelasJurosClick();
    void btCfopSaidaClick();
    void btGeradorClick(); // either "...": the layout designer, then the two layout lists again
    void btCapturaLpt1Click();
    // The rotconf right, or its release asked once per window (the save and the salaries share it).
    bool liberarAlteracoes();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montar();
    // The size the window opens at: its tabs in full, within the screen.
    QSize tamanhoInicial() const;
    void montarFerramentas();
    // The account and sub-account of the paid interest (T_FrmConfigParamContas.cpp): their exit checks,
    // one check with its message, and the checks again at the save.
    void ligarContas();
    bool contaAceita(bool subconta);
    bool contasDoSalvarAceitas();
    // A button put at the right of a field's box, in the field's row.
    QPushButton* botaoAoLado(const QString& chave, const QString& texto);
    QWidget* criarCampo(const config::CampoConfig& c, QWidget* pai, const QString& chave);
    void preencherListasBanco();
    void preencherListasGerador(); // the booklet and label layouts, each keeping its choice
    QString modeloCarregado() const;

    QMap<QString, QWidget*> campos_;
    QMap<QString, const config::CampoConfig*> descritores_;
    DataSetModel* modeloCopia_ = nullptr;
    bool ativado_ = false;
    bool alteracoesLiberadas_ = false;
    QString salarioCarregado_; // the minimum wage as stored, for the salaries' recomputation
};
