#pragma once
// Drives the windows as a person does: a window shown as its modal loop would show it becomes the active
// one, keys go to the widget that has the focus, clicks go to a button found by its caption, and a combo
// box item is picked with the mouse from the open list. Each step lets the queued work of the window run,
// as the event loop would between two keys. A step that a person could not do (no focused widget, a
// hidden or disabled button, an item missing from a list) fails the running test.

#include <QString>
#include <QStringList>
#include <Qt>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QMenuBar;
class QTabWidget;
class QWidget;

namespace testkit {

// Whether the program runs on a desktop (a display with a window manager, scripts/tela-de-teste.sh)
// rather than offscreen.
bool naTela();
// Shows the window, makes it active and lets its first-show work run; on a desktop it waits until the
// window manager has shown and activated it. Fails the running test when the window does not become
// the active one.
void mostrar(QWidget& janela);
// On a desktop, moves the display's pointer over that point of the widget, where the person's mouse is.
void apontar(QWidget* sobre, const QPoint& ponto);
// Waits until the window (already asked to be shown and activated) is the active one, as the window
// manager hands it the focus; false when it does not become active.
bool esperarAtiva(QWidget& janela);
// The widget that has the keyboard focus (null when none).
QWidget* focado();
// The object name of the focused widget (its parent's when the focus is inside a composite widget,
// such as the edit of an editable combo box), or "" when none.
QString nomeFocado();
// One key (with modifiers) to the focused widget.
void tecla(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Types a text into the focused widget, key by key.
void digitar(const QString& texto);
// Types a text and presses Enter.
void digitarEnter(const QString& texto);
// The visible button of the window whose caption, without '&' and blanks at the ends, is the text given.
QAbstractButton* botao(QWidget& janela, const QString& legenda);
// A mouse click at the middle of the button; fails when it is hidden or disabled. A window that comes
// up while the button is pressed (the check of the field the click leaves) takes the release, as it
// does from a person: the button is then not clicked unless the window's code completes the click.
void clicar(QAbstractButton* botao);
// Clicks the button of the window with that caption.
void clicar(QWidget& janela, const QString& legenda);
// A mouse click into a field (the field takes the focus, as when a person clicks it).
void clicarEm(QWidget* campo);
// Turns the mouse wheel over the middle of a widget, a notch per step (positive: down, as a person
// scrolls a form further), as the mouse sends it: the application chooses who gets the turn.
void rolarRoda(QWidget* sob, int passos);
// A mouse click at the middle of a field, as a person aims at it.
void clicarNoMeio(QWidget* campo);
// Opens the list of the combo box and clicks the first item that starts with the text.
void escolherComMouse(QComboBox* combo, const QString& item);
// Opens the menus of the bar with the mouse along the captions given (without '&') and clicks the last.
void escolherMenu(QMenuBar* barra, const QStringList& caminho);
// Clicks the button whose menu opens, then, with the mouse, the menu's entry of that caption (without
// '&'); fails when the button has no such entry or it is disabled.
void escolherNoMenu(QAbstractButton* botao, const QString& entrada);
// Clicks a row of a list, then right-clicks it and, in the pop-up menu that opens, clicks the entry of
// that caption (without '&'); fails when the menu has no such entry or it is disabled.
void escolherNoMenuDaLinha(QAbstractItemView* lista, int linha, const QString& entrada);
// Double-clicks a row of a list (a click, then the double click, at the middle of its first visible
// column), as a person picks a row with the mouse.
void duploClique(QAbstractItemView* lista, int linha);
// A click on a row of a list (the first shown column): the row becomes current and the list takes the focus.
void clicarNaLinha(QAbstractItemView* lista, int linha);
// Clicks the tab whose caption (without '&') is the text given.
void escolherAba(QTabWidget* abas, const QString& legenda);
// Lets queued work (posted events, zero timers) run.
void aguardar();
// Lets queued work run and, on a desktop, the window manager finish answering what the windows asked
// of it (showing, activating, moving, resizing), as a person sees the windows settle before acting.
void aguardarJanelas();

} // namespace testkit
