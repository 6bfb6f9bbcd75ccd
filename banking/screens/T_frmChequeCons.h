#pragma once
// "Manutenção de Cheques a receber.": the cheques received, listed and filtered (banking/Cheques.h),
// marked by this workstation (banking/Marcas.h), corrected, with their due date extended under the
// rotcheques release, their remarks (F3) and the printed list. The main window's "Cheques" opens it
// after its guard (controlecheques).
//
// Callers that preset a listing (a customer's cheques) do so before showing it; the listing they
// loaded is kept:
//   T_frmChequeCons f(this);
//   f.lblCod->setText(codigo); f.rdnenhum->setChecked(true); f.rdSit->button(3)->setChecked(true);
//   f.ProcurarPeriodo(); f.txtnome->setText(nome);
//   f.showModal();
//   ... f.txtTotal->text() ...

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <functional>

class DataSetModel;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

class T_frmChequeCons : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmChequeCons(QWidget* owner = nullptr);

    // State read and set by callers.
    Currency TotalMarcados; // valorcheque of this workstation's marked cheques, read from the database
    QString TipoRel = QStringLiteral("a receber.");
    QString CpfCli, dataIni, DataFin;
    bool baixarprodutos = true;
    bool DevRecebimento = false;
    QString vendedorDevolucao;

    QLabel* lblHeader;
    QTableView* DBGrid1;
    QLineEdit* txtCheque;
    QComboBox* txtbanco;
    QLineEdit* txtcpfch;
    QPushButton* BitBtn2; // "&OK"
    QComboBox* cboFilial;
    QLineEdit* txtTotal;
    QLineEdit* txtQtd;
    QLineEdit* TotalCheque;
    QLineEdit* txtTotalMarcados;
    QLineEdit* txtdescontos;
    QPushButton* btMarca;
    QPushButton* btMarcaTodos;
    QPushButton* btDesmarcaTodos;
    QWidget* pnlBarra;
    QToolButton* btFiltrar;
    QToolButton* rxdevolver;
    QToolButton* rxrepassar;
    QToolButton* rxdepositar;
    QToolButton* btdescontar;
    QPushButton* BitBtn3; // "Prorrogar venc."
    QPushButton* btVerItens;
    QPushButton* btVisualizar;
    QPushButton* btImprimir;
    QPushButton* btFechar;
    QLineEdit* nrdevolucao;
    QLineEdit* txtvlrdv;

    // "Filtrar cheques por período"
    QGroupBox* pnlFiltro;
    QDateEdit* dataI;
    QDateEdit* dataF;
    QRadioButton* RdVencimento;
    QRadioButton* RdCompra;
    QRadioButton* RdDeposito;
    QRadioButton* rdnenhum;
    QLineEdit* txtnome;
    QPushButton* SpeedButton1;
    QLabel* lblCod;
    QLineEdit* txtnomech;
    QLineEdit* txtcpf;
    QComboBox* cboVendedor;
    QButtonGroup* rdSit; // 0 "Todos", 1 "Devolvidos", 2 "Recebidos / Repassados", 3 "A Receber"
    QPushButton* btProcurar;
    QPushButton* btCancelarFiltro;

    // "Visualização/ Alteração"
    QGroupBox* pnlVisualizar;
    QLabel* lblid;
    QLineEdit* txtAltNumero;
    QLabel* lblClienteVis;
    QLineEdit* txtAltCpf;
    QLabel* lblDestinatarioVis;
    QLabel* lblDataRepasseVis;
    QLineEdit* txtAltNomeCheque;
    QLineEdit* txtaltCpfCheque;
    QComboBox* cboAltBanco;
    QLineEdit* txtAltAgencia;
    QDateEdit* txtAltVencimento;
    QLineEdit* txtAltValor;
    QLabel* lblDocVis;
    QPushButton* btAlterar;
    QPushButton* btOkVis;

    // "Depositar cheques" (T_frmChequeConsDeposito.cpp)
    QGroupBox* pnlDeposito = nullptr;
    QLineEdit* txt_deposito = nullptr; // "Data Depósito:"
    QComboBox* cboContas = nullptr;    // "Conta Destino :"
    QPushButton* btConfirmarDeposito = nullptr;
    QPushButton* btCancelarDeposito = nullptr;

    // "Repasse do cheque :" (T_frmChequeConsRepasse.cpp)
    QGroupBox* pnlRepasse = nullptr;
    QLabel* lblCheque = nullptr;
    QLabel* lblRepasse[6] = {};     // "Cliente:", "Nome do Cheque:", "Banco:", "Agência:", "Vencimento:", "Valor :"
    QLineEdit* dtRepasse = nullptr; // "Data repasse:"
    QLineEdit* txtDestinatario = nullptr; // "Destinatário:"
    QGroupBox* grpdespesa = nullptr;      // shown when the marked cheques carry a discount
    QComboBox* cboconta = nullptr;
    QComboBox* cbosubconta = nullptr;
    QPushButton* btConfRepasse = nullptr;
    QPushButton* btCancelarRep = nullptr;

    // "Devolução do cheque :" (T_frmChequeConsDevolucao.cpp)
    QGroupBox* pnlDevolucao = nullptr;
    QLabel* lblDevolucao = nullptr;  // the cheque's number
    QLabel* lblDevolver[9] = {};     // "Cliente:", "Cpf:", "Nome do cheque:", "Cpf do cheque:", "Banco:",
                                     // "Agencia:", "Data Depósito:", "Valor:", "Doc.Relacionado :"
    QPushButton* btConfDevolucao = nullptr;
    QPushButton* btCancelarDevolucao = nullptr;
    qint64 idDevolucao = 0;
    // "Consultar cheques devolvidos"
    QGroupBox* pnlDevolvidos = nullptr;
    QDateEdit* dtDevolvidosI = nullptr;
    QDateEdit* dtDevolvidosF = nullptr;
    QPushButton* btOkDevolvidos = nullptr;
    QPushButton* btCancelarDevolvidos = nullptr;
    // "Devolução de produtos"
    QGroupBox* pnlProdutos = nullptr;
    QPushButton* btOkProdutos = nullptr;
    QPushButton* btCancelarProdutos = nullptr;

    // "Prorrogar vencimento do cheque"
    QGroupBox* pnlProrrogar;
    QDateEdit* vencpro;
    QPushButton* btConfirmaProrrogar;
    QPushButton* btCancelaProrrogar;

    void FormShow();
    void Exibir(); // the standard listing
    void ProcurarPeriodo();
    void btFiltrarClick();
    void btProcurarClick();
    void FiltrarMarcados();
    void ChequesFuturos();
    void BitBtn2Click();
    void btMarcaClick();
    void btMarcaTodosClick();
    void btDesmarcaTodosClick();
    void btVisualizarClick();
    void btAlterarClick();
    void BitBtn3Click();
    void btConfirmaProrrogarClick();
    void btImprimirClick();
    void mostrarObservacao(); // F3
    void Depositarselecionados1Click();
    // The deposit of this workstation's marked cheques, or their settlement by the return in
    // nrdevolucao; true when it closed cheques.
    bool btConfirmarDepositoClick();
    void btCancelarDepositoClick();
    void Repassar1Click();
    // The pass-on of this workstation's marked cheques to the recipient typed; true when it closed
    // cheques.
    bool btConfRepasseClick();
    void btCancelarRepClick();
    // "Descon&tar": the discount form for the current cheque (todos false) or every marked one.
    void descontarClick(bool todos);
    // "De&volver (Cheque devolvido da compensação)": the return panel; its confirmation.
    void Devolver1Click();
    bool btConfDevolucaoClick();
    void btCancelarDevolucaoClick();
    // "&Consultar devolvidos" and its "O&K".
    void ConsultarDevolvidosClick();
    void btOkDevolvidosClick();
    // "Devolver os &Produtos", the return number left, its "O&K".
    void DevolverProdutosClick();
    void nrdevolucaoExit();
    bool btOkProdutosClick();
    void btCancelarProdutosClick();
    // The batch lists of "Consultar depositados" ("CHD") and "Consultar repassados" ("CHR").
    void consultarLotes(const QString& tipo);
    // The filter's "...": the customer picker; the customer current when it closes fills the name and code.
    void SpeedButton1Click();
    // "Ver &Itens": the items of the current cheque's sale document.
    void btVerItensClick();
    // A customer receipt taking a return back: the sale's cheques not yet deposited listed and all
    // marked, the return number fixed, the filter and the tool bar's actions disabled; the operator
    // unmarks what the return does not take and closes. TotalMarcados is what stays marked.
    void prepararDevolucao(const QString& numeroDevolucao, qint64 documento, const QList<qint64>& outros);

    const DataSet& lista() const;
    int linhaAtual() const;

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrarListagem(std::function<DataSet()> consulta);
    void recarregar();
    void atualizarMarcados();
    void habilitarBarra(bool sim);
    void preencherFiliais();
    void preencherVendedores();
    void preencherBancos(QComboBox* combo);
    void posicionarNoId(qint64 id);
    void posicionarNoNumero(const QString& numero);
    void prepararDeposito(class QBoxLayout* paineis);
    void prepararRepasse(class QBoxLayout* paineis);
    void prepararDevolucoes(class QBoxLayout* paineis);
    void ligarPortas(); // the customer picker and the document items (T_frmChequeConsPortas.cpp)
    void preencherContasRepasse();
    void preencherSubcontasRepasse();

    DataSetModel* modelo_;
    std::function<DataSet()> consulta_; // the listing's statement, run again after a mark
    bool listagemPreparada_ = false;    // a caller loaded the listing before showing the form
};
