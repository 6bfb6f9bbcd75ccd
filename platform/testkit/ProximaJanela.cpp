/*
 * Queues a scripted visit to the next dialog, and drains the recorded message texts.
 */
#include "platform/testkit/ProximaJanela.h"

#include "platform/testkit/Usuario.h"

#include <gtest/gtest.h>

namespace testkit {

void proximaJanela(Responder& responder, const char* classe, std::function<void(QDialog&)> passos)
{
    // Runs later, when the dialog opens, so `classe` must still be valid then.
    responder.onDialog([classe, passos = std::move(passos)](QDialog& d) {
        EXPECT_STREQ(d.metaObject()->className(), classe);
        mostrar(d);
        passos(d);
        // Holds what the steps left by closing the dialog.
        return d.result();
    });
}

QStringList mensagensLidas(Responder& responder)
{
    const QStringList t = responder.texts();
    responder.clear();
    return t;
}

} // namespace testkit
