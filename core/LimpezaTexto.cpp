/*
 * Replaces characters one for one on a copy of the text, so the result keeps the input's length.
 */
#include "core/LimpezaTexto.h"

QString RemoveAcentos(const QString& Texto)
{
    // The two strings pair up by position, so both must stay equally long.
    static const QString com = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûüº");
    static const QString sem = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu ");
    QString out = Texto;
    for (qsizetype i = 0; i < out.size(); ++i) {
        qsizetype k = com.indexOf(out.at(i));
        if (k >= 0)
            out[i] = sem.at(k);
    }
    return out;
}

QString RemoveQuebrasLinha(const QString& Texto)
{
    QString out = Texto;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (out.at(i) == u'\r' || out.at(i) == u'\n')
            out[i] = u' ';
    return out;
}
