#pragma once
// Runs a handler when the focus leaves a box for another field of its window (the box's exit handler),
// whether or not its text changed; the focus a message box or a list takes and gives back is no exit.
// The watcher belongs to the box.
//
//   new ui::SaidaDoCampo(txtconta, [this] { contaSaida(); });

#include "platform/ui/Form.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace ui {

class SaidaDoCampo : public QObject {
public:
    SaidaDoCampo(QWidget* campo, std::function<void()> aoSair) : QObject(campo), aoSair_(std::move(aoSair))
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && Form::focoEntreCampos(e))
            aoSair_();
        return false;
    }

private:
    std::function<void()> aoSair_;
};

} // namespace ui
