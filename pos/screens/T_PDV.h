#pragma once
// The idle cash-desk screen ("PDV"): "CAIXA LIVRE", the company, operator, date and time, and the code
// field that starts a sale. Enter hands the code (with any "quantity*" before it) to item entry; the
// function keys reach the cash desk's services; Insert opens the coupon with the consumer's CPF/CNPJ.
// When shown it resumes a sale whose work rows this workstation left behind. When created it runs the
// TEF recovery (pos::servicos().recuperarTef).

#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;

class T_PDV : public ui::Form {
    Q_OBJECT
public:
    explicit T_PDV(QWidget* owner = nullptr);
    ~T_PDV() override;

    QLabel* lblemp;
    QLabel* lblUsu;
    QLabel* lblData;
    QLabel* lblHora;
    QLabel* lblmsg1;
    QLabel* lblmsg;
    QLabel* lblTroco; // the last sale's change, until the next sale starts
    QLineEdit* txtcodigo;
    QFrame* Panel6;
    QTimer* Timer1; // the drawer poll (Bematech), every half second while the desk is idle
    QTimer* Timer2;

    // Item entry for the code typed ("5*789" hands 5 and the code), shown modally and released.
    void abrirItens(const QString& codigo);
    // Work rows of this workstation: item entry lists them and goes on with the sale.
    void retomarVenda();
    // Shows the last sale's change (true) or forgets it as a sale starts (false).
    void mostrarTroco(bool mostrar);
    // Hides the change shown when its sale was reversed meanwhile.
    void conferirTroco();
    // Whether closing the screen ends the program (a dedicated cash desk without "MENU" typed).
    bool encerraPrograma() const;
    // One read of the drawer: an open drawer blocks the code field under a blinking "FECHAR A GAVETA !".
    void Timer1Timer();
    // Closing: a dedicated cash desk ends the program (pos::servicos().encerrarPrograma).
    void done(int r) override;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A click on the background opens the fiscal-printer menu, as F7 does.
    void mousePressEvent(QMouseEvent* e) override;

private:
    void atualizarRelogio();
    // The fiscal-printer menu with the drawer poll stopped meanwhile.
    void abrirMenuECF();
    void iniciarGaveta();
};

extern T_PDV* _PDV;
