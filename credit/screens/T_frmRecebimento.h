#pragma once
// "Recebimento alterar valor parcela": a second screen for receiving store-credit instalments. The
// operator picks a customer, marks instalments (double click), changes the amount, interest or discount
// of one (a digit key, F6 or "Alterar Valor dos Juros"), may waive the interest, launches cash, deposit,
// cheques, a return or the customer's credit balance and confirms: one receipt document, the
// instalments settled, the credit rows used settled, an over-payment kept as new credit. Marks and
// payment lines are this workstation's; another workstation's marks are never touched.

#include "core/Parametros.h"
#include "core/Sessao.h"
#include "credit/RecebimentoParcelas.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

class T_frmRecebimento : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRecebimento(QWidget* owner = nullptr);

    QLineEdit* txtNomeCliente;
    QLabel* lblCodigo;
    QPushButton* btnAbrir;
    QTableView* dbParcelas;
    QLabel *lblValorRecebimento, *lblValorLanc, *lblDescontos;
    QTabWidget* abas;
    QLabel *LblVlrDebito, *LblVlratraso, *LblVlrJuros, *LblVlratrasoJur, *lblVlrTotal, *lblAV, *txtChDev, *lblQtdChDev;
    QPushButton *btnDispensaJuros, *btnAlteraJuros, *btnVerPagamentos, *btnVerCheques, *btnSair;
    QLineEdit *txtTotalDinheiro, *txtTotalCheque, *txtTotalDeposito, *txtTotalRecebido;
    QPlainTextEdit* memObsRecibo;
    QPushButton* BitBtn1; // "Imprimir"
    QLineEdit *txtDinheiro, *txtDepositoConta, *txtNrDV;
    QPushButton *btnOkDinheiro, *btnDeposito, *btnCheque, *btnDevolucao, *btnPagamentoAV, *btnCancelarPag, *btnQuitacao;
    QPlainTextEdit* memObs;
    QTableView* gridPagamentos;
    QGroupBox* grpAV;
    QLabel* lblAVLancamento;
    QDateEdit* venc;
    QGroupBox* pnlAlteraJuros;
    QLabel *lblDocumento, *lblVencimentoParcela;
    QLineEdit *txtValorParcela, *txtValorJurosNovo, *txtDesconto;
    QPushButton *btnJurosOK, *btnJurosCancel;

    // The customer chosen by the search (its full row) and opened.
    void abrirCliente(const DataSet& cliente);
    void txtNomeClienteExit();
    void btnAbrirClick();
    void dbParcelasDblClick();
    void AbrirPainelJuros();
    void txtValorParcelaExit();
    void btnJurosOKClick();
    void btnDispensaJurosClick();
    void btnOkDinheiroClick();
    void btnDepositoClick();
    void btnChequeClick();
    void btnDevolucaoClick();
    void btnPagamentoAVClick();
    void btnCancelarPagClick();
    void btnQuitacaoClick();
    void btnVerPagamentosClick();
    void btnVerChequesClick();
    void BitBtn1Click();

    int doc = 0; // the last receipt recorded

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void criarExtrato(QWidget* aba);
    void criarPagamentos(QWidget* aba);
    void criarPainelJuros();
    void LimparRecebimento();
    void SomarLancamentos();
    void SomarParcelasMarcadas();
    void CalcularLancamentoAV();
    bool DispensarJuros(bool perguntar);
    void recarregarParcelas(qint64 manterInc = 0);
    void atualizarTotaisExtrato(bool descontarAV);
    qint64 incAtual() const;
    void linhaPagamento(const QString& tipo, Currency valor);
    void recarregarLinhas();
    credito::ClienteRecebimento cliente() const;

    Sessao sessao_;
    Parametros parametros_;
    DataSet cliente_;
    qint64 codigo_ = 0;
    QString nome_;
    DataSet parcelas_, linhas_;
    DataSetModel *modelParcelas_, *modelLinhas_;
    Currency totalReceber, totalLancamento, totalDesconto, totalAV, totalLancamentoAV, totalRecebimentoAV, totalDV;
    credito::SaldoAV saldoAV_;
    qint64 numeroDV_ = 0;
};
