#pragma once
// "Fechamento diário dos caixas": the day's summary of the branch (previous balance, credits,
// debits, balance), its registers still open, the closing of those registers through the
// open-registers window, and the daily closing itself (cash::fecharDia), after which the program
// ends.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class T_FrmFecdiario : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmFecdiario(QWidget* parent = nullptr);

    QDate dataencerr;
    // saldocaixaant: the balance the day carried in, the floats its tills opened with; the panel shows it
    // and the credits beyond it, so that it adds up to its balance.
    Currency saldocaixaant, creditos, Debitos, diferenca, saldocaixa;

    QLabel* lblTitulo;
    QFrame* pnlResumo;
    QLabel *lblData, *lblSaldoAnterior, *lblCreditos, *lblDebitos, *lblAcumulado;
    QLabel* Label6;
    QPlainTextEdit* memCx;
    QPushButton* btFecharCaixas; // "Fechar Caixas"
    QPushButton* btimprimir;     // "Im&primir Balanço Diário do Estoque"
    QPushButton* btConfirmar;    // "Confirmar Fechamento Diário"
    QPushButton* BitBtn1;        // "&Sair"
    QFrame* pnlStatus;
    QCheckBox *chkcai, *chkest, *chkcli;
    QLabel* lblStatus;
    QProgressBar* Gauge1;
    QTimer* Timer1;

    void FormShow();
    // Fixes the day to close and shows its summary and the open registers.
    void FormActivate();
    void Timer1Timer();
    void btFecharCaixasClick();
    void btimprimirClick();
    void btConfirmarClick();
    void BitBtn1Click();

    // Effects outside the window, set by the program (unset ones do nothing; an unset report
    // disables its button): the daily stock balance of a branch and day, the backup window, the end
    // of the program after the closing.
    static inline std::function<void(QWidget*, const QString& filial, const QDate& data)> balancoDiario;
    static inline std::function<void(QWidget*)> abrirBackup;
    static inline std::function<void()> encerrarPrograma;

protected:
    void primeiraExibicao() override;

private:
    // Reads the branch's open registers into memCx; returns how many.
    int lerCaixasAbertos(bool comData);
    void passo(QCheckBox* marca, const QString& status, int avanco);
};
