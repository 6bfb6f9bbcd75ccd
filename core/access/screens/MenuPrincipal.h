#pragma once
// The main window's action list: the menu bar of the six menus, the tool bar and the short-cuts, every
// entry a QAction named after its action (Action7, ActOperadores ...). Entries execute the handler
// that the owning subsystem registers; an entry whose screen is not registered yet stays visible but
// disabled. Rights, the till state and the branch parameters are applied to the actions by
// DireitosMenu, and each handler runs only after liberarAcao passed, so every road into an action
// (menu, tool bar, short-cut) is guarded.
//
//   acesso::MenuPrincipal menu(this);                        // in T_main's constructor
//   menu.registrar("Action7", [this] { ... });               // each subsystem its own actions
//   menu.aplicar(ctx);                                        // when shown, and when the till changes

#include "core/access/screens/DireitosMenuTela.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace acesso {

struct EntradaMenu {
    QString menu;        // top-level menu caption
    QStringList caminho; // sub-menu captions below it
    QString legenda;     // item caption
    QString acao;        // action name
    QString tecla;       // short-cut ("F6", "Ctrl+F6" ...)
    bool submenu;        // the entry opens a sub-menu
    bool oculta = false; // hidden in the standard menu layout: its action still runs when called
};
const std::vector<EntradaMenu>& entradasMenu();

class MenuPrincipal : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar and tool bar as children of the window (placed in its layout when it has one).
    explicit MenuPrincipal(QWidget* janela);

    // Wires an action to its handler (every entry of that name: menu item, tool-bar button, key).
    void registrar(const QString& acao, std::function<void()> handler);
    // Applies the rights of the logged-in operator and the context; unregistered actions are disabled.
    void aplicar(const ContextoMenu& ctx);
    const ContextoMenu& contexto() const { return ctx_; }

    // Runs an action as a click on its entry would: nothing when disabled or hidden, else the guard,
    // then the handler. Returns whether the handler ran.
    bool executar(const QString& acao);

    // The main window's function keys (its key handler calls this first; true when the key was used).
    // F1 remote support, Esc logoff, F9 the counter sale (also while its button is hidden) run their
    // actions; F2, F3, F5, F7, F10 and Scroll Lock run the handlers registered under "F2" ... "F10",
    // "ScrollLock" (F10 after the cash-desk gate).
    bool teclaFuncao(int tecla);

    // Every QAction of a name (menu items, tool-bar buttons, short-cut-only actions).
    QList<QAction*> acoes(const QString& acao) const;
    QList<QAction*> todas() const { return todas_; }
    QMenuBar* barraMenu() const { return menu_; }
    // The pop-up menu of the tab area (right button on the work area). Entries that open a screen of
    // their own are named "popup" + the screen's class (popupT_FrmEntrada ...) for their subsystems to
    // register; "&A - Transferência entre Filiais" runs Action38's handler with its guard.
    QMenu* PopupMenu2() const { return popup2_; }
    QToolBar* barraferramentas() const { return barra_; }
    // The tool bar's "Ajuda" button: its drop-down (PopupMenu3) holds the help site ("siteAjuda", its
    // caption the address) and "Acesso por Controle Remoto" (Action119); a click on the button itself
    // only opens the drop-down.
    QToolButton* btnSuporte() const { return suporte_; }
    QMenu* PopupMenu3() const { return popup3_; }
    // The menu found by its caption path ("&4 - Gerência"), nullptr when absent.
    QMenu* menu(const QStringList& caminho) const;

    // How a screen opens as a tab (set by the main window: T_main::AbrirAba, which shows an open tab of
    // the class instead of a second one): class name, how to build it, caption; the screen in front.
    std::function<QWidget*(const QString&, const std::function<QWidget*()>&, const QString&)> abrirAba;

private:
    QAction* criar(const QString& nome, const QString& legenda, const QString& tecla, QWidget* dono);
    QMenu* menuDe(const QString& topo, const QStringList& caminho);
    void registrarProprias();

    QWidget* janela_;
    QMenuBar* menu_;
    QToolBar* barra_;
    QMenu* popup2_;
    QMenu* popup3_;
    QToolButton* suporte_;
    std::map<QString, QMenu*> menus_; // caption path joined by '>' -> menu
    QList<QAction*> todas_;
    QSet<QString> ocultas_;
    QSet<QString> desabilitadas_;
    std::map<QString, std::function<void()>> handlers_;
    ContextoMenu ctx_;
};

} // namespace acesso
