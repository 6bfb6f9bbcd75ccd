#pragma once
// "Senha de liberação": an operator holding the required right releases the operation on the spot
// with user and password, or — when the caller posts a remote request — a supervisor answers it from
// the queue of another workstation while this dialog polls the request row.
// Callers use acesso::pedirLiberacao (Liberacao.h), which fills the fields and shows it.

#include "core/access/Access.h"
#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QFrame;

class T_FrmLogon : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmLogon(QWidget* parent = nullptr);
    ~T_FrmLogon() override;

    // Set by the caller before exibir().
    QLabel* lblRestricao;
    bool InserirRestricao = false;
    acesso::PedidoRemoto pedido;

    // Activation and show (resets glb_liberado, posts the request), the modal show through the modal
    // hook, then the close (withdraws the request). Returns glb_liberado == "S".
    bool exibir();

    // Handlers, public so tests drive them as a person would.
    void txtUsuarioExit();
    void BitBtn1Click();
    void BitBtn2Click();
    void Timer1Timer();

    // Key of the posted request (0 when none).
    int restricaoInc() const { return inc_; }

    // The main window's chat action, offered on F12 while the dialog is open (set by the main window).
    static std::function<void()>& acaoChat();

    QLabel* lblTitulo;
    QLineEdit* txtUsuario;
    QLineEdit* TxtSenha;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer* Timer1;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void recusarDigitacao();
    QFrame* Panel6;
    int inc_ = 0;
};
