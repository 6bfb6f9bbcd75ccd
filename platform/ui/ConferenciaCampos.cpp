#include "platform/ui/ConferenciaCampos.h"

#include "platform/ui/CliqueNaSaida.h"

#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>


namespace ui {

namespace {

QString textoConferido(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

} // namespace

ConferenciaCampos::ConferenciaCampos(QWidget* janela) : QObject(janela), janela_(janela) {}

void ConferenciaCampos::conferirAoSair(QWidget* campo, Conferencia conferencia)
{
    conferencias_.insert(campo, std::move(conferencia));
    campo->installEventFilter(this);
}

void ConferenciaCampos::semConferenciaPara(QWidget* destino)
{
    semConferencia_.insert(destino);
}

bool ConferenciaCampos::botaoDeSaida(const QWidget* destino)
{
    const auto* b = qobject_cast<const QAbstractButton*>(destino);
    if (!b)
        return false;
    const QString legenda = QString(b->text()).remove(QLatin1Char('&')).trimmed();
    static const QStringList saidas = {QStringLiteral("Cancelar"), QStringLiteral("Cancela"), QStringLiteral("Sair"),
                                       QStringLiteral("Fechar")};
    return saidas.contains(legenda, Qt::CaseInsensitive);
}

bool ConferenciaCampos::conferir(QWidget* campo, bool aoSair)
{
    const auto it = conferencias_.constFind(campo);
    if (it == conferencias_.constEnd() || conferindo_ || (ativa_ && !ativa_()))
        return true;
    // A field the operator cannot reach (its panel hidden or disabled) holds nothing to check.
    if (!campo->isEnabled() || !campo->isVisible())
        return true;
    if (!aoSair && ultimaFalha_ == campo && textoUltimaFalha_ == textoConferido(campo) &&
        QApplication::focusWidget() == campo)
        return false;
    bool ok = true;
    {
        // A check that moves the focus (back to its field, or to a list it opens) leaves no other
        // field on the way.
        const QScopedValueRollback<bool> conferindo(conferindo_, true);
        ok = (*it)();
    }
    if (ok) {
        if (ultimaFalha_ == campo)
            ultimaFalha_ = nullptr;
    } else {
        ultimaFalha_ = campo;
        textoUltimaFalha_ = textoConferido(campo);
        // The focus went back to the field while it was still being left: once that leaving is over,
        // the field is entered again as the operator sees it (cursor shown, its text selected to be
        // typed over).
        if (aoSair) {
            QTimer::singleShot(0, campo, [campo] {
                if (!campo->hasFocus())
                    return;
                QFocusEvent entrada(QEvent::FocusIn, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(campo, &entrada);
                if (auto* e = qobject_cast<QLineEdit*>(campo))
                    e->selectAll();
            });
        }
    }
    return ok;
}

bool ConferenciaCampos::conferirCampos(std::initializer_list<QWidget*> campos)
{
    for (QWidget* campo : campos) {
        if (!conferir(campo, false))
            return false;
    }
    return true;
}

void ConferenciaCampos::guardarLiberacao(QWidget* campo, const QString& direito)
{
    liberacoes_.insert({campo, direito}, textoConferido(campo));
}

bool ConferenciaCampos::liberacaoGuardada(QWidget* campo, const QString& direito) const
{
    const auto it = liberacoes_.constFind({campo, direito});
    return it != liberacoes_.constEnd() && *it == textoConferido(campo);
}

bool ConferenciaCampos::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a field with checks for another control of the window: its checks run now, whatever
    // moved the focus. The control that took the focus is already the focused one. A message box or a
    // list taking the focus for a while is no leaving (Form::focoEntreCampos).
    // Cancel skips them when the operator goes to it (a click, Esc), not when Tab merely lands on it
    // past a button that is still disabled.
    if (event->type() == QEvent::FocusOut && Form::focoEntreCampos(event)) {
        auto* campo = static_cast<QWidget*>(watched);
        QWidget* destino = QApplication::focusWidget();
        const Qt::FocusReason razao = static_cast<const QFocusEvent*>(event)->reason();
        const bool porTab = razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason;
        const bool semConferencia = semConferencia_.contains(destino) || botaoDeSaida(destino);
        if (conferencias_.contains(campo) && destino != campo && (porTab || !semConferencia) && janela_->isVisible())
            conferirSaida(event, [this, campo] { return conferir(campo, true); });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
