#pragma once
// "Movimentação: Cartões, Financeiras, Tickets": the card, voucher, financing-agent and finance-company
// receivables (banking/MovCartoes.h), found by the quick search or the filter, marked by this
// workstation with the administrator's fee of each brand (banking/Marcas.h), their brand corrected, and
// printed. The main window's "4 - &Cartões e tickets" opens it.
//
// The customer receipt's road presets it before showing it:
//   T_frmMovCartoes f(this);
//   f.nrdevolucao->setText(numero); f.DevRecebimento = true; f.baixarprodutos = false;
//   f.Optseleciona->button(1)->setChecked(true); f.txtCartao->setText(documento);
//   f.DocsRecebimento = {outrosDocumentos...};
//   f.btselecionaClick(); f.btMarcaTodosClick();
//   f.showModal();   ... f.TotalMarcados ...

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QList>
#include <functional>

class DataSetModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

class T_frmMovCartoes : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmMovCartoes(QWidget* owner = nullptr);

    Currency TotalMarcados; // valor of this workstation's marked rows, read from the database
    Currency TotalTaxaAdm;  // their administrator's fees, each by its row's brand
    bool DevRecebimento = false;
    QList<qint64> DocsRecebimento; // the receipt's other documents
    bool baixarprodutos = true;

    QWidget* Panel2;
    QLineEdit* txtCartao;
    QButtonGroup* Optseleciona; // 0 "Cartão", 1 "Documento", 2 "Nome"
    QPushButton* btseleciona;
    QCheckBox* chkdepositado;
    QCheckBox* chkBuscaAut;
    QPushButton* btMarca;
    QPushButton* btMarcaTodos;
    QPushButton* btDesmarcaTodos;
    QProgressBar* ProgressBar1;
    QTableView* DBGrid1;
    QLabel* lbltotalmarcados;
    QLabel* lblTotal;
    QTabWidget* PageControl1;
    QDateEdit* dataI;
    QDateEdit* dataF;
    QComboBox* cboFilial;
    QComboBox* cbocartao;
    QRadioButton* optrecebidos;
    QRadioButton* optreceber;
    QButtonGroup* RadioCart; // 0 "Lançamento", 1 "Vencimento", 2 "Data de depósito"
    QCheckBox* chkMarcados;
    QPushButton* btConsultaDia;
    QToolButton* rxdepositar; // "&Movimentação"
    QPushButton* btFechar;
    QPushButton* btImprimir;
    QPushButton* BitBtn3; // "&Alterar bandeira"
    QGroupBox* pnlAltBandeira;
    QLabel* Label13;
    QComboBox* ComboCartao;
    QPushButton* btCancelaAltBandeira;
    QPushButton* btAlteraBandeira;
    QLineEdit* nrdevolucao;
    QPushButton* btConfirmarDeposito;

    // The deposit panel pnlDeposito (T_frmMovCartoesDeposito.cpp).
    QGroupBox* pnlDeposito = nullptr;
    QLabel* Label55 = nullptr; // the title, per road
    QLabel* lbltaxa = nullptr;
    QWidget* Panel5 = nullptr;
    QDateEdit* dtDeposito = nullptr;
    QComboBox* cboContas = nullptr;
    QComboBox* cboconta = nullptr;
    QComboBox* cbosubconta = nullptr;
    QWidget* PnlDev = nullptr;
    QLineEdit* txtvlrdv = nullptr;
    QPushButton* btCancelarDeposito = nullptr;

    void Depsitar1Click();
    void Devoluo1Click();
    void nrdevolucaoExit();
    // The confirmation of every road; true when it closed receivables.
    bool btConfirmarDepositoClick();
    void btCancelarDepositoClick();

    void FormShow();
    void btselecionaClick();
    void btConsultaDiaClick();
    void btMarcaClick();
    void btMarcaTodosClick();
    void btDesmarcaTodosClick();
    void BitBtn3Click();
    void btAlteraBandeiraClick();
    void btCancelaAltBandeiraClick();
    void btImprimirClick();

    const DataSet& lista() const;
    int linhaAtual() const;

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrar(std::function<DataSet()> lista, Currency total, qint64 quantidade, const DataSet& linhas);
    void recarregar();
    void atualizarMarcados(bool comSimbolo = true);
    void preencherFiliais();
    void preencherBandeiras(QComboBox* combo, bool comTodos);
    void prepararDeposito(class QBoxLayout* baixo, QWidget* controles);
    bool abrirPainel(bool deposito);
    void preencherContasDespesa();
    void preencherSubcontas();
    QWidget* controles_ = nullptr;

    DataSetModel* modelo_;
    std::function<DataSet()> consulta_;
    Currency total_;
    qint64 quantidade_ = 0;
};
