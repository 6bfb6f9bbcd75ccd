/*
 * Rewrites a line edit's text in upper case after each user edit.
 */
#include "platform/ui/CampoMaiusculo.h"

#include <QLineEdit>

namespace ui {

void campoMaiusculo(QLineEdit* campo)
{
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& t) {
        const QString u = t.toUpper();
        if (u == t)
            return;
        const int pos = campo->cursorPosition();
        // setText moves the cursor to the end and does not emit textEdited, so this handler is not
        // re-entered.
        campo->setText(u);
        campo->setCursorPosition(pos);
    });
}

} // namespace ui
