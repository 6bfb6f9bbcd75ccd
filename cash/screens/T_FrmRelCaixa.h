#pragma once
// "Relatório de caixa": the totals of the open registers of one operator ("O"), of this workstation
// ("T") or of the whole branch ("F"), computed when the window is created, with the printouts, the
// supply and the occurrence (over/short and note) of the register, and the till closing of one
// operator's register ("&Fechar caixa", only in scope "O"). The opener passes the main window's Tiporel.

#include "cash/Caixa.h"
#include "cash/ResumoCaixa.h"
#include "platform/ui/Form.h"

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class T_FrmRelCaixa : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmRelCaixa(const QString& Tiporel, QWidget* parent = nullptr);

    // The summary's values, read by the printouts and by the callers that only create the window.
    const cash::ResumoCaixa& valores() const { return r_; }
    Currency saldoCaixa() const { return r_.saldoCaixa; }
    const cash::EscopoCaixa& escopo() const { return escopo_; }

    bool confirmar = true;
    QString abertura;
    QString fechamento;
    QDate data;
    QString mensagem;
    bool erroNaSoma = false;

    QLabel* lblTitulo;
    QLabel* Label10;
    QLabel* Label74;
    QLabel* lblconcluido;
    QLineEdit *txtSaldoInicial, *txtDinheiro, *txtcheque, *txtCartao, *txtTicket, *txtCrediario, *txtRecebimento,
        *txtSangria, *txtSobraFalta, *txtOutrasReceitas, *txtSaldo;
    QLabel* lblSaldoLiq;
    QLineEdit *txtTotalVendas, *txtJurosRecebidos, *txtDevolucoes, *txtRenegociacoes, *txtPerdao, *txtDescontoVenda,
        *txtDescontoRec, *txtQtdCupons, *txtMediaCupons;
    QPushButton* SpeedButton1;  // &Imprimir
    QPushButton* SpeedButton7;  // supply
    QPushButton* SpeedButton8;  // the withdrawals of the open till (expense query)
    QPushButton* SpeedButton2;  // the printed withdrawal list of the day
    QPushButton* SpeedButton26; // what the net balance holds
    QPushButton* SpeedButton23; // the day's sales by product (open registers)
    QPushButton* bitOcorrencia; // &Ocorrência
    QPushButton* btdocumento;   // &Documentos
    QPushButton* btSair;        // &Sair
    QPushButton* SpeedButton3;  // daily movement, analytic
    QPushButton* SpeedButton25; // daily movement, synthetic
    // Lists of the ledger lines behind the values.
    QPushButton *SpeedButton4, *SpeedButton6, *SpeedButton22, *SpeedButton21, *SpeedButton20, *SpeedButton19,
        *SpeedButton18, *SpeedButton17, *btnEstorno, *btImpOcorr, *btDescVenda, *btDescRec;
    QFrame* pnlOcorrencia;
    QPlainTextEdit* Memo1;
    QLineEdit* txtsobra;
    QLineEdit* txtFalta;
    QPushButton* bitocor;     // &OK
    QPushButton* bitcancelar; // &Cancelar
    QPushButton* bitencerrar; // &Fechar caixa
    QLabel* pnlAguarde;       // "Aguarde fechando..." / "Aguarde..."

    // The till closing of the register named by glb_operador and glb_filial (EncerramentoCaixa.cpp).
    void BitEncerrarClick();
    void btSairClick();
    // Set by a closing that ended the register.
    bool caixaEncerrado = false;

    // Effects outside the window, set by the program (unset ones do nothing):
    // the main window shows the till closed ("CAIXA FECHADO", actions of a closed till);
    static inline std::function<void()> aoFecharCaixaDaEstacao;
    // the document list of today's documents of glb_operador ("Relação de documentos"), with or without
    // its delete button, only the documents not concluded when asked;
    static inline std::function<void(QWidget*, bool podeExcluir, bool soNaoConcluidos)> listaDocumentos;
    // the sales-by-product report of the open day (the working date given), unset until that report is
    // installed, and then its button stays disabled;
    static inline std::function<void(QWidget*, const QDate&)> vendasPorProduto;
    // a point-of-sale terminal ends the program after closing its own till.
    static inline std::function<void()> encerrarPrograma;

    // Computes the totals again and shows them.
    void FormCreate();
    void FormShow();
    void SpeedButton1Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton2Click();
    void SpeedButton23Click();
    void SpeedButton26Click();
    void bitOcorrenciaClick();
    // The document list of the operator's documents of today (only the not concluded ones while the
    // warning shows), then the summary computed again; the warning's click does the same.
    void btdocumentoClick();
    void lblconcluidoClick();
    void txtsobraExit();
    void txtFaltaExit();
    void bitocorClick();
    void bitcancelarClick();
    void SpeedButton3Click();
    void SpeedButton25Click();
    // Prints one ledger list (cash::ListaCaixa as int) into the preview.
    void imprimirLista(int lista);
    void btImpOcorrClick();
    void btDescVendaClick();
    // The detail window of a value (cash::DetalheCaixa as int).
    void mostrarDetalhe(int qual);
    void btDescRecClick();

    // The printouts, into the preview.
    void ImprimirSimples();
    void ImprimirDetalhe();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void preencher();
    QString tiporel_;
    cash::EscopoCaixa escopo_;
    cash::ResumoCaixa r_;
};
