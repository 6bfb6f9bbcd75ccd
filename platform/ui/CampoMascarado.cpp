/*
 * Walks an input mask beside the shown text to find the first blank, and pulls the cursor back to
 * it when a left click ends beyond it.
 */
#include "platform/ui/CampoMascarado.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>

namespace ui {

int primeiraPosicaoLivre(const QString& mascara, const QString& textoMostrado)
{
    // The mask's places, in order: true where a character is typed, false for a separator. After ';'
    // comes the blank character (a space when none is given).
    const qsizetype fim = mascara.indexOf(QLatin1Char(';'));
    const QString formato = fim < 0 ? mascara : mascara.left(fim);
    const QChar branco = fim >= 0 && fim + 1 < mascara.size() ? mascara.at(fim + 1) : QLatin1Char(' ');
    static const QString entradas = QStringLiteral("AaNnXx90Dd#HhBb");
    int posicao = 0;
    bool literal = false;
    for (const QChar ch : formato) {
        // The character after a backslash takes one place as a separator, even if it is an entry
        // letter; the backslash itself takes none.
        if (literal) {
            literal = false;
            ++posicao;
            continue;
        }
        if (ch == QLatin1Char('\\')) {
            literal = true;
            continue;
        }
        if (ch == QLatin1Char('>') || ch == QLatin1Char('<') || ch == QLatin1Char('!'))
            continue;
        // For mask 99/99;_ showing 12/__ places 0 and 1 are filled, 2 is a separator and 3 is
        // returned. A place beyond the end of the text counts as blank.
        if (entradas.contains(ch) && (posicao >= textoMostrado.size() || textoMostrado.at(posicao) == branco))
            return posicao;
        ++posicao;
    }
    return int(textoMostrado.size());
}

void cliqueMascarado(QObject* receptor, QEvent* evento)
{
    if (evento->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
        return;
    auto* campo = qobject_cast<QLineEdit*>(receptor);
    if (!campo || campo->inputMask().isEmpty() || campo->hasSelectedText() || campo->isReadOnly())
        return;
    const int livre = primeiraPosicaoLivre(campo->inputMask(), campo->displayText());
    // The cursor only moves back: with the first blank at 3, a click at 1 stays there.
    if (campo->cursorPosition() > livre)
        campo->setCursorPosition(livre);
}

} // namespace ui
