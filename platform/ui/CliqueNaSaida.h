#pragma once
// A click on a button that takes the focus from a field whose exit check shows a window (a message, a
// release): that window takes the mouse's release, so the button itself would never be clicked and the
// operator would have to click again. The check runs through conferirSaida: when the focus left by a
// click on a button and a window came up meanwhile, the click the operator made is completed once the
// press is over (the check let it through) or the button is only let up (the check refused).
//
//   bool eventFilter(QObject* o, QEvent* e) override {
//       if (o == txtcodigo && e->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(e))
//           ui::conferirSaida(e, [this] { txtcodigoExit(); return true; });
//       ...

#include <QEvent>
#include <QObject>
#include <functional>

class QAbstractButton;
class QWidget;

namespace ui {

// `saida`: the FocusOut event of the field being left; `conferencia` answers whether the click may go on.
bool conferirSaida(const QEvent* saida, const std::function<bool()>& conferencia);

// The press goes on to the button after the check; its release went to the window the check showed.
// Unless the button is clicked by then, it is clicked here (clicar) or only let up.
void completarClique(QAbstractButton* botao, bool clicar);

// Runs a field's exit check whenever the focus leaves it for another control of the window (as
// SaidaDoCampo), through conferirSaida. The watcher belongs to the field.
class SaidaComClique : public QObject {
public:
    SaidaComClique(QWidget* campo, std::function<bool()> conferencia);
    bool eventFilter(QObject* campo, QEvent* e) override;

private:
    std::function<bool()> conferencia_;
};

} // namespace ui
