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
    // Entering the password field: the release by the finger of an operator who uses it.
    void TxtSenhaEnter();
    void BitBtn1Click();
    void BitBtn2Click();
    void Timer1Timer();

    // Key of the posted request (0 when none).
    int restricaoInc() const { return inc_; }

    // The main window's chat action, offered on F12 while the dialog is open (set by the main window).
    static std::function<void()>& acaoChat();

    // The workstation's fingerprint reader, installed by the program with the reader of the login: an
    // operator whose "Ativa Biometria" is set and whose finger is enrolled releases by his finger when
    // the password field is entered; without a reader (or not installed) everyone types the password.
    struct Digital {
        std::function<bool()> presente;
        // Captures a finger and compares it with the operator's template (the reader's messages shown).
        std::function<bool(const QString& operador, const QString& modelo)> confere;
    };
    static Digital& digital();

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
    // The release by the operator named: the audit row, the release globals, the dialog closed.
    void liberarPor(const QString& operador);
    QFrame* Panel6;
    int inc_ = 0;
};
