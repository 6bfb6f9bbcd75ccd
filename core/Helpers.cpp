#include "core/Helpers.h"

QString EmbaralhaTexto(const QString& Texto, const QString& Chave)
{
    char16_t k = 0;
    for (QChar c : Chave)
        k ^= c.unicode();
    QString out = Texto;
    for (QChar& c : out)
        c = QChar(char16_t(c.unicode() ^ k));
    return out;
}
