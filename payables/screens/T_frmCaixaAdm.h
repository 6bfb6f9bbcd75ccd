#pragma once
// "Caixa Administrativo": the logged-in operator's credits and debits of a period, the balance, the
// pending items, the printed summary, and the screens where each amount is worked. It writes nothing.

#include "payables/CaixaAdm.h"
#include "platform/ui/Form.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace report {
class TextReport;
}

class T_frmCaixaAdm : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmCaixaAdm(QWidget* parent = nullptr);

    QPushButton *SpeedButton3, *SpeedButton2, *SpeedButton1, *SpeedButton9; // credits
    QPushButton *SpeedButton4, *SpeedButton5, *SpeedButton7, *SpeedButton8; // debits
    QLabel *CrCH, *CrCA, *CrCx, *CrBanc, *DbCp, *DbBanc, *CrPend, *Dbpend;
    QLineEdit* txtSaldo;
    QDateEdit *DateEdit1, *DateEdit2;
    QPushButton *SpeedButton12, *btAjuda, *BitBtn2, *BitBtn1;
    QString mensagem;

    // Computes every amount of the period (nothing without the operator's rotcaixaadm).
    void FormActivate();
    // The summary as a text report (what the screen shows), left closed for the preview.
    void imprimir(report::TextReport& rel) const;
    void BitBtn2Click();

protected:
    void primeiraExibicao() override;

private:
    void abrirDepois(void (*abrir)(QWidget*));
    void abrirPendencias(payables::ListaPendencias qual);
    void abrirBancos();
};
