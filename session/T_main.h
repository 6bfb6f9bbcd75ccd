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
class LeitorCodigos;
struct ContextoMenu;
} // namespace acesso

class QFrame;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QUrl;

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
    QLabel* Image4; // till open
    QLabel* Image5; // till closed
    QLabel* Label2; // Internet state
    QLabel* Image6; // on line
    QLabel* Image7; // off line
    QLabel* logo;   // hidden: the logo other screens print (logos/etiqueta.bmp)
    QTimer* Timer1;
    QSystemTrayIcon* RxTrayIcon1;
    QMenu* PopupMenu1;
    acesso::LeitorCodigos* ACBrLCB1;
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
    // The end of the operator's working period as "Sair" ends it once answered: the timer stopped, the
    // window's devices and the fiscal printer's port closed, the operator marked as logged out. The
    // application is not told to end (the caller does it).
    void encerrarSessao();
    bool sessaoEncerrada() const { return sessaoEncerrada_; }
    // The operator marked as logged out (senhas.logado), by "Sair" and by the logoff alike.
    void marcarOperadorFora();
    // Opens a screen of a class as a tab of the work area (at most six tabs). An open tab of the class is
    // brought to the front and nothing else happens; with six tabs open the operator is told to close
    // some and nothing opens; otherwise `criar` builds the screen, which fills a new tab made current.
    // Returns the screen in front, or nullptr when nothing opened.
    QWidget* AbrirAba(const QString& classe, const std::function<QWidget*()>& criar, const QString& titulo);
    template <class Tela>
    Tela* AbrirAba(const QString& titulo)
    {
        return qobject_cast<Tela*>(AbrirAba(
            QString::fromLatin1(Tela::staticMetaObject.className()), [] { return new Tela(); }, titulo));
    }
    // The screen of a tab whose class is the one named, or nullptr.
    QWidget* LocalizarAba(const QString& classe) const;
    static constexpr int maximoAbas = 6;

    // The serial barcode reader: reads LCBConfig.ini of the program's folder and starts the reader, or
    // stops it when it runs; true when it started it. "Falha na ativação do leitor" when the port does
    // not open; a bad number in the file reaches the application's error message.
    bool ConfigurarLeitor();
    // The title of the window in front, right-trimmed; empty when none.
    QString TituloJanelaAtiva() const;
    // A code read: into the code box of the idle cash desk, of the item screen or of the price check,
    // whichever is in front, followed by Enter; dropped otherwise.
    void ACBrLCB1LeCodigo(const QString& codigo);
    // After a close was accepted: the reader off, the thermal printer's port closed.
    void FormClose();
    // The Internet state on the status line and the "Ajuda" button.
    void mostrarInternet(bool conectado);
    // Whether the Internet answers, found off the interface thread; the answer arrives on the
    // interface thread through the callback (replaceable in tests).
    static std::function<void(QObject* contexto, std::function<void(bool)> resposta)> verificarInternet;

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
    // Ends the program's process with the code given (0 a normal end, 1 a refusal to go on), through
    // session::encerrarPrograma.
    static std::function<void(int codigo)> terminarAplicacao;
    // Starts an outside program with its arguments, not waited for; false when it does not start.
    static std::function<bool(const QString&, const QStringList&)> iniciarProgramaExterno;
    // Opens a web page or a document with the desktop's program for it.
    static std::function<void(const QUrl&)> abrirEndereco;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void atualizarStatus();
    void criarPerifericos();
    void abrirPortaTermica();
    void fecharPortaTermica();
    void ativarBandeja();
    void registrarProprias();
    bool portaTermicaAberta_ = false;
    bool mostrado_ = false;
    bool chatIniciado_ = false;
    bool fechando_ = false;
    bool sessaoEncerrada_ = false;
};
