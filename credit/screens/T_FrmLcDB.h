#pragma once
// "Lançamento:" a credit sale, cash loan or cheque loan for one customer of the list, without sold
// items: the value, the count and the options build the plan of instalments as the workstation's
// payment rows, shown in a grid where each line can be changed; "&Lançar" checks the customer (active,
// restriction, delinquency, credit limit, cheques) and records the posting in one transaction.

#include "core/Parametros.h"
#include "core/Sessao.h"
#include "credit/LancamentoCredito.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class T_FrmLcDB : public ui::Form {
    Q_OBJECT
public:
    // The customer's full row (the list loads it), the department and the banner.
    T_FrmLcDB(const DataSet& cliente, const QString& dpfinanceiro, const QString& banner, QWidget* owner = nullptr);

    QString dpfinanceiro;
    QString filial;
    QString tipopagamento = QStringLiteral("CR");
    Currency Vlrliquido, Encargos, Vlrbruto, VlrDesconto, RateioEncargos, Credito;
    bool Ultrapassado = false;
    QString dependente = QStringLiteral(" ");
    QString mensagem;
    int documento = 0; // the posting recorded

    QLabel *lbltipo, *Label2;
    QLineEdit *txtValor, *taxajuros;
    QComboBox* cbofilial;
    QGroupBox *Panel2, *GroupBox3, *GroupBox1;
    QComboBox* TxtParcel;
    QLineEdit *TxtIntervalo, *txtVrParcel;
    QDateEdit* txtData;
    QPlainTextEdit* Memo1;
    QComboBox* CboClass2;
    QCheckBox* ChkCH2;
    QPushButton* SpeedButton1;
    QLineEdit* txtclasse;
    QCheckBox* chkentrada;
    QComboBox* CboEntrada;
    QLineEdit* entrada;
    QDateEdit* DataVenc;
    QCheckBox *ChkCH, *ChkDH, *CHkCA, *ChkCR;
    QRadioButton *rdSemanal, *rdQuinzenal, *rdMensal;
    QGroupBox* pnlCheque;
    QComboBox* TxtBanco;
    QPushButton* SpeedButton3; // "+": the banks register
    QLineEdit *TxtAgencia, *TxtCheque, *TxtNome, *txtcpfcheque;
    QDateEdit* TxtVencimento;
    QPushButton* BitOkcheque2;
    QGroupBox* Panel6;
    QComboBox* ComboCartao;
    QPushButton* SpeedButton4; // "+": the cards register
    QLineEdit* Txtnumero;
    QPushButton* BitBtn4;
    QGroupBox* Panel5;
    QTableView* DBGrid1;
    QPushButton *BitBtn1, *BitFechar, *BitBtn3, *btFechar;

    void txtValorExit();
    void TxtParcelExit();
    void txtVrParcelExit();
    void entradaEnter();
    void entradaExit();
    void BitBtn3Click(); // confirm the plan
    void SpeedButton1Click();
    void ChkDHClick();
    void ChkCH2Click();
    void ChkCHClick();
    void CHkCAClick();
    void BitOkcheque2Click();
    void BitBtn4Click();
    void DataVencExit();
    void BitFecharClick(); // "&Refazer"
    void BitBtn1Click();   // "&Lançar"

protected:
    void primeiraExibicao() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void criarOpcoes();
    void criarPaineis();
    void recarregarPlano();
    // The banks and the cards of their boxes, read again (the text typed or chosen stays).
    void encherBancos();
    void encherCartoes();
    // The credit value as the "Crediario" payment of the workstation's fiscal printer, when it has one.
    void registrarCrediarioNaImpressora(Currency valor);
    QString codigoClasse() const;
    Currency valor() const;

    DataSet cliente_;
    qint64 codigo_ = 0;
    QString nome_;
    Sessao sessao_;
    Parametros parametros_;
    DataSet plano_;
    DataSetModel* model_;
    DataSet juros_; // the interest-table row chosen (empty: none)
};
