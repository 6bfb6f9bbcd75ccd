#pragma once
// T_main: the frame of an operator's working period. The login shows it modally; everything the
// operator does is opened from it. This window holds the title strip (company group, branch, version),
// the tabbed work area with the desktop tab, the status line with the clock, the application-wide error
// message, and the two ways out: exit (marks the operator logged out) and logoff (restarts the program
// into the login). The menu and tool bar are the MenuPrincipal; the screens behind its actions are
// registered by the program (app/) through session/Servicos.h, since the subsystems build on this folder.

#include "platform/ui/Form.h"

#include <functional>

namespace acesso {
class MenuPrincipal;
struct ContextoMenu;
} // namespace acesso

class QFrame;
class QLabel;
class QTabWidget;
class QTimer;

class T_main : public ui::Form {
    Q_OBJECT
public:
    explicit T_main(QWidget* parent = nullptr);

    QFrame* Panel3;
    QLabel* lblTitulo;
    QLabel* Label3;
    QLabel* lblversao;
    QTabWidget* PageControl1;
    QFrame* Panel2;
    QLabel* lblStatus0;
    QLabel* lblStatus1;
    QLabel* lblStatus2;
    QLabel* lblStatus3;
    QTimer* Timer1;
    acesso::MenuPrincipal* menu;

    QString mensagem;
    QString msgcx;
    QString Tiporel;

    // First show: PAF flag, desktop tab, branch and identity checks, titles, status line, password
    // change, update notice. Runs once, from the first show (tests call it directly).
    void FormShow();
    void Timer1Timer();
    // The chat action (F12): opens or restores the chat window.
    void actChatExecute();
    // Logoff (menu, tool bar, Esc): asks, then restarts the program.
    void Action29Execute();
    // "Sair" of the menu: closes the window (the exit question follows).
    void SairClick();
    // "Sair" of the tool bar: clears a pending logoff first.
    void btnSairClick();
    // Decides whether the window may close; true when it closes.
    bool FormCloseQuery();
    // Opens a screen as a tab of the work area and makes it current.
    void AbrirAba(QWidget* tela, const QString& titulo);

    // The status line's date: "dddd, dd/MM/yy" in Portuguese.
    static QString dataStatus(const QDate& d);
    // Month names of the formats ("Jan".."Dez", "Janeiro".."Dezembro").
    static QString nomeMes(int mes, bool longo);
    // The number and date formats of the program (decimal separator '.').
    static void configurarFormatos();
    // The application-wide error message for an exception no screen handled.
    static QString textoErroAplicacao(const QString& erro);
    static void ApplicationEvents1Exception(const QString& erro);

    // The menu's context (till state, branch and workstation parameters) and the state applied to
    // its actions; called when shown and whenever the till state changes.
    acesso::ContextoMenu contextoMenu() const;
    void aplicarMenu();
    // What the start-of-day checks decided beyond the rights: the counter sale's entry shown, the cash
    // desk and the till-balance change allowed.
    bool vendaBalcaoVisivel = true;
    bool pdvHabilitado = true;
    bool alterarSaldoHabilitado = true;

    // The first show runs FormShow (off for pictures of the window without a database).
    bool iniciarAoMostrar = true;

    // Effects outside the window, replaceable in tests.
    static std::function<void()> reiniciarSistema; // ReiniciarSistema: a new copy, then this one ends
    static std::function<void()> terminarAplicacao;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void atualizarStatus();
    bool mostrado_ = false;
    bool chatIniciado_ = false;
    bool fechando_ = false;
};
