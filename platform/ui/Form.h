#pragma once
// Base of every screen: a dialog with the system's keyboard habits.
// - Enter in an entry field moves the focus to the next control and is swallowed (key preview);
// - a control that takes the focus inside a scrolled page is scrolled into view;
// - the focused edit is painted yellow ("Amarelo") and the others in the window colour, when asked;
// - amount fields turn a typed ',' or '.' into the decimal separator;
// - a click on a field's caption puts the cursor in its field (ui::cliqueNoRotulo).
// showModal() goes through the modal hook, so tests can drive it.

#include <QDialog>
#include <QPointer>
#include <QSet>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    int showModal();

    // Paint the focused edit yellow (the screens that do so in the original).
    void setFocusColouring(bool on) { focusColouring_ = on; }
    // Enter moves to the next control (on by default).
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    // Marks an edit as an amount field: ',' and '.' become the decimal separator '.'.
    static void makeAmountField(QLineEdit* edit);
    // A typed ',' or '.' becomes the decimal separator '.' in every edit and memo of the window (the
    // edits of its combo boxes too), whatever the box holds.
    static void decimalSeparatorInEveryBox(QWidget* window);

    static QColor focusColour() { return QColor(255, 255, 0); }
    // The heading a window shows above its fields: bold, four points larger than the text.
    static QLabel* rotuloTitulo(const QString& texto, QWidget* parent);
    // A named edit (the name the screen's code and its tests find it by), with a maximum length when
    // tamanho > 0.
    static QLineEdit* campoNomeado(QWidget* parent, const char* nome, int tamanho = 0);
    // A named amount edit: "0.00", right-aligned, ',' and '.' typed as the decimal separator.
    static QLineEdit* valorNomeado(QWidget* parent, const char* nome);
    // A named button that Enter in a field does not press.
    static QPushButton* botaoNomeado(QWidget* parent, const char* nome, const QString& legenda);

    // Whether a focus event is a move between the controls of the window (a control entered or
    // left). The focus that a combo box's own list, a message box or another window takes and gives
    // back is not: screens run their enter and exit handlers only for these moves, so that opening a
    // list does not reload it under the mouse and a message does not count as leaving the field.
    // The focus a window gives its first control when it is shown is an entering of that control.
    static bool focoEntreCampos(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    // Called for Enter when it is not swallowed; default moves focus.
    virtual bool enterPressed(QWidget* focused);
    // Runs once, when the window is first shown (the screens' FormShow step).
    virtual void primeiraExibicao() {}
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A shown window that grows (a panel opened under its fields) is moved back inside the screen, so
    // its lower buttons stay in reach.
    void resizeEvent(QResizeEvent* event) override;

private:
    void watch(QObject* o);
    bool focusColouring_ = false;
    bool enterMovesFocus_ = true;
    bool exibida_ = false;
    // Whether the window has lost the activation since it was shown: the focus it gets back when it
    // is active again is no entering...
    bool desativada_ = false;
    // ...unless the focus was moved while the window was not active (a check that shows a message and
    // puts the cursor back in a field): the field the window held when it lost the activation.
    QPointer<QWidget> focoAoDesativar_;
};

} // namespace ui
