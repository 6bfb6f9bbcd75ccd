#pragma once
// Keys and clicks sent through the desktop's own input (the display's XTest extension), as a barcode
// reader or fast hands send them: the display takes them as from its keyboard and mouse, all at once, and
// routes each to the window that has its focus at that moment, however busy the program is. Nothing waits
// for a window between two of them; the test then waits for what the person would see. Only on a
// desktop (testkit::naTela()). From aoRitmoDeUmaPessoa() on, the display itself waits between two keys
// as long as a person takes (the program reads each key when the display gives it, not all at once).
//
//   testkit::EntradaDaTela().digitar("2*789\n").digitar("790\n").tecla(Qt::Key_PageUp).enviar();
//   testkit::EntradaDaTela().aoRitmoDeUmaPessoa().digitar("ANA\n").enviar();
//   ASSERT_TRUE(testkit::esperarQue([&] { return itensVendidos() == 2; }));

#include <QKeyCombination>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace testkit {

class EntradaDaTela {
public:
    // Each character typed as its key ('\n' is Enter; a capital letter or a shifted sign with Shift).
    EntradaDaTela& digitar(const QString& texto);
    // One key: Qt::Key_Return, Key_Tab, Key_Backtab, Key_Escape, Key_PageUp, Key_PageDown, Key_F1..F12 ...
    EntradaDaTela& tecla(int qtKey);
    // A key with Alt held (Qt::ALT | Qt::Key_3: a button's underlined character).
    EntradaDaTela& tecla(QKeyCombination combinacao);
    // The pointer moved to that point of the widget (its middle when none is given), the left button
    // pressed and released there.
    EntradaDaTela& clicar(QWidget* sobre, QPoint ponto = QPoint(-1, -1));
    // The keys after this one come as a person types them: each pressed that long after the one before.
    EntradaDaTela& aoRitmoDeUmaPessoa(unsigned msEntreTeclas = 150);
    // Sends all of it to the display at once.
    void enviar();

private:
    struct Passo {
        int tipo;        // XCB_KEY_PRESS, XCB_KEY_RELEASE, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE, XCB_MOTION_NOTIFY
        unsigned codigo; // keysym of a key, button of a click
        QPoint ponto;    // where the pointer goes
        unsigned atraso; // how long the display waits before it, in milliseconds
    };
    void pressionar(unsigned keysym, bool comShift);
    std::vector<Passo> passos_;
    unsigned ritmo_ = 0;
};

// Runs the program's event loop until the condition holds (true), or 20 seconds went by without it
// (false; the modal windows still open are then closed): the input sent meanwhile reaches the windows as
// the program takes it.
bool esperarQue(const std::function<bool()>& condicao);

} // namespace testkit
