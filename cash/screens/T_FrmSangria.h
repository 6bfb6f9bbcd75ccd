#pragma once
// "Sangria": money taken from the operator's open till, and plain expense postings, under an account
// and sub-account of the expense chart; optionally a bank credit or debit, an employee advance, the
// cash refund of a finished product return, or a transfer to another operator's register. The
// posting is cash::lancar (Sangria.h); the printouts are cash::imprimirSangria (ImpressaoSangria.h).
//
// Callers set the mode in `sangria` before showing it: "S" withdrawal (main window F5, "&Sangria",
// the cash desk's F5), "N" expense postings ("&Lançamentos das despesas"), "X" the counter sale's F5.
// Every mode needs the operator's right (cash::direitoDoModo); without it "&Confirma" stays disabled.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cash {
struct LancamentoDespesa;
}

class T_FrmSangria : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmSangria(QWidget* parent = nullptr);

    // Creates the window in a mode ("S", "N", "X"), shows it modally and frees it: the opening of the
    // main window's entries, the cash desk's F5 and the counter sale's F5. A branch whose expense chart
    // has no account with a sub-account gets a message saying what to register, and no window.
    static int abrir(QWidget* parent, const QString& modo);

    QString sangria;  // the mode; becomes movdespesas.sangria
    QString mensagem; // text of the last message shown
    QString vendedorDevolucao;
    // A commission payment on receivables: the paid instalments whose seller commission it pays
    // (the posting marks exactly these; see cash::LancamentoDespesa).
    std::vector<qint64> parcelasComissao;
    qint64 codigocliente = 0;
    Currency ValorBonificacao;

    QLabel* lblTitulo;
    QLineEdit* txtValor;
    QComboBox* cboconta;
    QComboBox* cbosubconta;
    QComboBox* cboContaBanco;
    QLineEdit* txtcheque;
    QFrame* PnlBanco;
    QCheckBox* chkCR;
    QCheckBox* ChkDb;
    QLabel* lbltipo;
    QCheckBox* chkfunc;
    QComboBox* cbofunc;
    QCheckBox* chkdev;
    QFrame* pnldev;
    QLineEdit* nrdevolucao;
    QPushButton* btCancelar;
    QPushButton* btitensdv;
    QDateEdit* txtDataFiscal;
    QComboBox* cboCaixa;
    QLineEdit* txtHistorico;
    QPushButton* btConfirma;
    QPushButton* btfechar;
    QPushButton* btVerLanca;

    void FormShow();
    void txtValorExit();
    void cbocontaExit();
    void cbosubcontaEnter();
    // Selecting a sub-account: positions it and sets the bank boxes it asks for.
    void cbosubcontaSelect();
    void cbosubcontaExit();
    void cboContaBancoEnter();
    void cboContaBancoExit();
    void chkCRClick();
    void ChkDbClick();
    void chkfuncClick();
    void cbofuncEnter();
    void cboCaixaEnter();
    void chkdevClick();
    void btCancelarClick();
    void nrdevolucaoExit();
    void btConfirmaClick();
    void btfecharClick();
    void btVerLancaClick();
    // Posts what the controls hold, without checks (the caller validated); returns the posting's
    // number as text. Throws DbError when the posting fails (nothing is written then).
    QString lancar();

    // Opens the return document window on a return number ("Ver &Itens"); installed by the subsystem
    // that owns that window. Unset, the button does nothing.
    static std::function<void(QWidget*, int)> abrirDevolucao;

    // The positioned sub-account (despesasub row), empty when none.
    const DataSet& subconta() const { return sub_; }

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool aberto() const;
    void apresentarCaixaFechado();
    bool posicionarSubconta();
    void aviso(const QString& texto, QChar tipo, QWidget* foco = nullptr);
    cash::LancamentoDespesa montar() const;
    void reiniciar();
    QString codigo(const QComboBox* c) const;
    QString descricao(const QComboBox* c) const;

    QString modo_;
    DataSet contas_;
    DataSet sub_;
};
