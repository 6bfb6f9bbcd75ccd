#pragma once
// Runs a handler when the focus moves between two fields of a window: leaving a box (its exit handler,
// whether or not its text changed) or entering it (its enter handler, which often fills its list again).
// The focus a message box or a list takes and gives back is neither. The watcher belongs to the box.
//
//   new ui::SaidaDoCampo(txtconta, [this] { contaSaida(); });
//   new ui::EntradaNoCampo(cboFilial, [this] { preencherFiliais(); });

#include "platform/ui/Form.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace ui {

template <QEvent::Type Passagem>
class FocoDoCampo : public QObject {
public:
    FocoDoCampo(QWidget* campo, std::function<void()> handler) : QObject(campo), handler_(std::move(handler))
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == Passagem && Form::focoEntreCampos(e))
            handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

using SaidaDoCampo = FocoDoCampo<QEvent::FocusOut>;
using EntradaNoCampo = FocoDoCampo<QEvent::FocusIn>;

} // namespace ui
