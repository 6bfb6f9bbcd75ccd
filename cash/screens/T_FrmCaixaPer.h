#pragma once
// "Caixa" (Relatório de Caixa por período): the totals of the registers closed in a period, for one
// branch or all and one operator or all, in two panels of read-only boxes. The search (btsomarClick)
// shows cash::somarPeriodo (cash/TotaisPeriodo.h), which other screens call directly for the totals.

#include "cash/TotaisPeriodo.h"
#include "platform/ui/Form.h"

class QComboBox;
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

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void preencher();
    bool todasFiliais() const;
};
