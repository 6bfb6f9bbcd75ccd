#pragma once
// "Caixa" (Relatório de Caixa por período): the totals of the registers closed in a period, for one
// branch or all and one operator or all, in two panels of read-only boxes. The search (btsomarClick)
// shows cash::somarPeriodo (cash/TotaisPeriodo.h), which other screens call directly for the totals.
// Beside the boxes, the buttons that explain them with the last search's figures and the current
// filters: detail windows, the lists of the lines behind a total, the printouts of the totals and the
// analytic and synthetic summaries (T_FrmCaixaPerListas.cpp).

#include "cash/screens/ListasPeriodo.h"
#include "cash/TotaisPeriodo.h"
#include "cash/DetalhesCaixa.h"
#include "cash/MovimentoDiario.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

#include <functional>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class T_FrmCaixaPer : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmCaixaPer(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QDateEdit* DataInicial;
    QDateEdit* DataFinal;
    QComboBox* CboFilial = nullptr;
    QComboBox* cbooperador = nullptr;
    QPushButton* btsomar; // &Pesquisar
    QPushButton* BitBtn1; // &Sair
    QGroupBox* gbValores; // "Valores do caixa"
    QGroupBox* gbVendas;  // "Informações de vendas"
    QLineEdit *txtSaldoInicial, *txtDinheiro, *txtcheque, *txtCartao, *txtTicket, *txtCrediario, *txtRecebimento,
        *txtSangria, *txtSaldo, *txtSobraFalta, *txtOutrasReceitas;
    QLabel* lblSaldoLiq;
    QLineEdit *txtTotalVendas, *txtJurosRecebidos, *txtDevolucoes, *txtRenegociacoes, *txtPerdao, *txtDescontoVenda,
        *txtDescontoRec, *txtQtdCupons, *txtMediaCupons;
    QLabel* lblStatus;

    // "ver detalhes..." windows.
    QPushButton *Spdetalhesaldo, *SpdetalhesDH, *SpeedButton26, *SpeedButton28, *SpeedButton31, *SpeedButton32,
        *SpeedButton38, *SpeedButton39, *SpeedButton41, *SpeedButton43, *SpeedButton45, *SpeedButton46, *spSaldo;
    // "Imprimir / visualizar lista de documentos..." by payment type, and the other lists.
    QPushButton *SpeedButton24, *SpeedButton27, *SpeedButton29, *SpeedButton30, *SpeedButton33, *SpeedButton40,
        *SpeedButton42, *SpeedButton44;
    QPushButton *SpeedButton36, *btnEstorno, *btDescVenda, *btImpDescontoRec, *SpeedButton5, *SpeedButton34,
        *SpeedButton37;
    QPushButton* SpeedButton1; // "&Imprimir"
    QPushButton* SpeedButton2; // analytic summary
    QPushButton* SpeedButton3; // synthetic summary

    // The results of the last search (fields kept when a search is refused).
    cash::TotaisPeriodo valores;
    bool caixasencerrados = true;
    QString abertura, fechamento;
    QString mensagem;

    // The totals engine.
    void btsomarClick();
    // Interactive use: rights, dates of today, this branch. Callers using the engine never show it.
    void FormShow();
    void CboFilialEnter();
    void CboFilialSelect(int indice);
    void cbooperadorEnter();
    void BitBtn1Click();

    void mostrarDetalhe(cash::DetalheCaixa qual);
    void spSaldoClick();
    // A payment-type list: shown in the preview, or, while a summary is built, its rows appended to
    // the summary's movement printout and its page discarded.
    void imprimirLista(cash::ListaPeriodo lista);
    void btImpOcorrClick();
    void btnEstornoClick();
    void btDescVendaClick();
    void btImpDescontoRecClick();
    void SpeedButton5Click();
    void SpeedButton34Click();
    void SpeedButton37Click();
    void SpeedButton1Click();
    void ImprimirSimples();
    void ImprimirDetalhe();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // The sales-by-product report of the period (dates, branch code or empty, operator or empty);
    // unset until that report is installed, and then its button stays disabled.
    static inline std::function<void(QWidget*, const QDate&, const QDate&, const QString&, const QString&)>
        vendasPorProduto;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void preencher();
    bool todasFiliais() const;
    void criarBotoes(QGridLayout* valores, QGridLayout* vendas, QBoxLayout* rodape);
    cash::FiltroListas filtroListas() const;
    cash::CabecalhoPeriodo cabecalhoListas() const;
    void mostrar(const report::TextReport& rel, bool sempreGerenciador = false);
    // Builds a summary: the movement rows of the period, then its printout.
    void resumo(bool sintetico);

    // While a summary is built: the printout that collects the lists' rows (null otherwise).
    T_frmMovimentoDiarioCaixa* resumoEmCurso_ = nullptr;
};
