#include "platform/ui/RotuloDoCampo.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <climits>

namespace ui {

namespace {

bool ehCampo(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

bool alcancavel(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus);
}

// The field of a widget: itself, or the first field inside it (a box with a button beside it).
QWidget* campoEm(QWidget* w)
{
    if (!w || !w->isVisible())
        return nullptr;
    if (ehCampo(w))
        return w;
    if (qobject_cast<QLabel*>(w))
        return nullptr;
    for (QWidget* filho : w->findChildren<QWidget*>()) {
        if (ehCampo(filho) && filho->isVisible())
            return filho;
    }
    return nullptr;
}

// The first field of a layout item (a widget, or a row of widgets in a layout of its own).
QWidget* campoDoItem(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    if (QWidget* w = item->widget())
        return campoEm(w);
    if (QLayout* l = item->layout()) {
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* filho = l->itemAt(i);
            if (filho->widget() && qobject_cast<QLabel*>(filho->widget()))
                return nullptr; // another caption comes first
            if (QWidget* c = campoDoItem(filho))
                return c;
        }
    }
    return nullptr;
}

// The layout (within `l`, searched down) that holds the widget as a direct item, and its index there.
QLayout* layoutDe(QLayout* l, const QWidget* w, int* indice)
{
    if (!l)
        return nullptr;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == w) {
            *indice = i;
            return l;
        }
        if (QLayout* dentro = item->layout())
            if (QLayout* achado = layoutDe(dentro, w, indice))
                return achado;
    }
    return nullptr;
}

QWidget* pelaDisposicao(const QLabel* rotulo)
{
    QWidget* pai = rotulo->parentWidget();
    if (!pai)
        return nullptr;
    int indice = -1;
    QLayout* l = layoutDe(pai->layout(), rotulo, &indice);
    if (!l)
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(l)) {
        int linha = -1;
        QFormLayout::ItemRole papel;
        form->getWidgetPosition(const_cast<QLabel*>(rotulo), &linha, &papel);
        if (linha < 0 || papel != QFormLayout::LabelRole)
            return nullptr;
        return campoDoItem(form->itemAt(linha, QFormLayout::FieldRole));
    }
    if (auto* grade = qobject_cast<QGridLayout*>(l)) {
        int linha, coluna, linhas, colunas;
        grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
        for (int c = coluna + colunas; c < grade->columnCount(); ++c) {
            QLayoutItem* item = grade->itemAtPosition(linha, c);
            if (!item)
                continue;
            if (item->widget() && qobject_cast<QLabel*>(item->widget()))
                break;
            if (QWidget* campo = campoDoItem(item))
                return campo;
        }
        return campoDoItem(grade->itemAtPosition(linha + linhas, coluna));
    }
    if (qobject_cast<QBoxLayout*>(l)) {
        for (int i = indice + 1; i < l->count(); ++i) {
            QLayoutItem* item = l->itemAt(i);
            if (item->spacerItem())
                continue;
            if (item->widget() && (!item->widget()->isVisible() || qobject_cast<QLabel*>(item->widget())))
                return nullptr;
            return campoDoItem(item);
        }
    }
    return nullptr;
}

// A caption placed by hand: the field of the same parent that starts beside it on its line (a short way
// to its right), or else just under it.
QWidget* pelaPosicao(const QLabel* rotulo)
{
    QWidget* pai = rotulo->parentWidget();
    if (!pai)
        return nullptr;
    const QRect r = rotulo->geometry();
    QWidget* melhor = nullptr;
    int distancia = INT_MAX;
    for (QObject* o : pai->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == rotulo || !w->isVisible())
            continue;
        QWidget* campo = campoEm(w);
        if (!campo)
            continue;
        const QRect g = w->geometry();
        const bool mesmaLinha = g.top() < r.bottom() && g.bottom() > r.top() && g.left() >= r.right() - 4 &&
                                g.left() - r.right() <= 40;
        const bool embaixo = g.top() >= r.bottom() - 4 && g.top() - r.bottom() <= 12 && g.left() < r.right() &&
                             g.right() > r.left();
        if (!mesmaLinha && !embaixo)
            continue;
        const int d = mesmaLinha ? g.left() - r.right() : 100 + g.top() - r.bottom();
        if (d < distancia) {
            distancia = d;
            melhor = campo;
        }
    }
    return melhor;
}

} // namespace

QWidget* campoDoRotulo(const QLabel* rotulo)
{
    if (!rotulo || rotulo->text().trimmed().isEmpty())
        return nullptr;
    if (QWidget* b = rotulo->buddy())
        return campoEm(b);
    if (QWidget* c = pelaDisposicao(rotulo))
        return c;
    QWidget* pai = rotulo->parentWidget();
    int indice = -1;
    if (pai && layoutDe(pai->layout(), rotulo, &indice))
        return nullptr; // in a layout that places no field after it
    return pelaPosicao(rotulo);
}

bool cliqueNoRotulo(QObject* alvo, QEvent* evento)
{
    if (evento->type() != QEvent::MouseButtonPress)
        return false;
    auto* rotulo = qobject_cast<QLabel*>(alvo);
    if (!rotulo || static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
        return false;
    // A label that takes clicks itself (one with a pointer of its own, selectable text, a link) keeps them.
    if (rotulo->testAttribute(Qt::WA_SetCursor) || (rotulo->textInteractionFlags() & Qt::TextSelectableByMouse) ||
        rotulo->text().contains(QLatin1String("<a "), Qt::CaseInsensitive))
        return false;
    QWidget* campo = campoDoRotulo(rotulo);
    if (!alcancavel(campo) || campo->window() != rotulo->window())
        return false;
    campo->setFocus(Qt::MouseFocusReason);
    return true;
}

} // namespace ui
