#pragma once
// Habits of the catalogue's windows: how their entry fields take keys and focus, and how big they open.

#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace produtos {

enum class TipoNumero {
    Inteiro, // digits only
    Decimal, // digits and one decimal point
    ComSinal // a decimal that may start with a minus (margins)
};

// A numeric edit takes only the keys of a number; "," typed becomes "." (Form::makeAmountField).
inline void campoNumerico(QLineEdit* e, TipoNumero tipo)
{
    static const QRegularExpression inteiro(QStringLiteral("\\d*"));
    static const QRegularExpression decimal(QStringLiteral("\\d*\\.?\\d*"));
    static const QRegularExpression comSinal(QStringLiteral("-?\\d*\\.?\\d*"));
    const QRegularExpression& re = tipo == TipoNumero::Inteiro   ? inteiro
                                   : tipo == TipoNumero::Decimal ? decimal
                                                                 : comSinal;
    e->setValidator(new QRegularExpressionValidator(re, e));
}

// Opens the window at the size wanted, within the screen's work area; the window manager's frame
// (title bar and borders) is left room for.
inline void caberNaTela(QWidget* janela, QSize desejado)
{
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    janela->resize(desejado.boundedTo(tela->availableGeometry().size() - QSize(16, 48)));
}

} // namespace produtos
