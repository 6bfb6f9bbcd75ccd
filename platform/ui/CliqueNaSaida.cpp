/*
 * Runs a field's exit check as the focus leaves it and completes the button click that took the
 * focus, if the check showed a window meanwhile. The event filter catches the leaving, and the
 * count of modal windows before and after the check decides whether the button needs help. A zero
 * timer then clicks the button or only lets it up.
 */
#include "platform/ui/CliqueNaSaida.h"

#include "platform/ui/Form.h"
#include "platform/ui/ModalHook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace ui {

bool conferirSaida(const QEvent* saida, const std::function<bool()>& conferencia)
{
    // The control that takes the focus is already the focused one while its field is left.
    QPointer<QAbstractButton> botao = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    const bool porClique = static_cast<const QFocusEvent*>(saida)->reason() == Qt::MouseFocusReason;
    const int modais = modaisMostrados();
    const bool ok = conferencia();
    // The check may destroy the button, which empties the pointer. With the modal count unchanged
    // the button is left to its own release.
    if (botao && porClique && modaisMostrados() != modais)
        completarClique(botao, ok);
    return ok;
}

void completarClique(QAbstractButton* botao, bool clicar)
{
    // A button with a menu acts on the press itself (its menu opens there): nothing to complete.
    if (auto* p = qobject_cast<QPushButton*>(botao); p && p->menu())
        return;
    if (auto* t = qobject_cast<QToolButton*>(botao); t && t->menu() && t->popupMode() != QToolButton::DelayedPopup)
        return;
    auto clicado = std::make_shared<bool>(false);
    auto conexao = std::make_shared<QMetaObject::Connection>();
    *conexao = QObject::connect(botao, &QAbstractButton::clicked, botao, [clicado] { *clicado = true; });
    // The press is still on its way to the button here: letting it up at once would come before
    // the press puts it down.
    QTimer::singleShot(0, botao, [alvo = QPointer<QAbstractButton>(botao), clicado, conexao, clicar] {
        QObject::disconnect(*conexao);
        if (!alvo || *clicado)
            return;
        alvo->setDown(false);
        if (clicar && alvo->isEnabled() && alvo->isVisible())
            alvo->click();
    });
}

SaidaComClique::SaidaComClique(QWidget* campo, std::function<bool()> conferencia)
    : QObject(campo), conferencia_(std::move(conferencia))
{
    campo->installEventFilter(this);
}

bool SaidaComClique::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && Form::focoEntreCampos(e))
        conferirSaida(e, conferencia_);
    // The field still handles its own loss of focus.
    return false;
}

} // namespace ui
