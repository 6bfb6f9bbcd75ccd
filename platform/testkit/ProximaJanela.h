#pragma once
// The two steps the end-to-end window tests repeat around a Responder: the next window an action opens,
// checked for its class, shown and active as on a desktop and driven by the person's steps; and the texts
// of the message boxes shown since the last look.

#include "platform/testkit/Messages.h"

#include <QDialog>
#include <QStringList>
#include <functional>

namespace testkit {

void proximaJanela(Responder& responder, const char* classe, std::function<void(QDialog&)> passos);

// Texts of the boxes shown since the last call (or clear), in order; the record starts again.
QStringList mensagensLidas(Responder& responder);

} // namespace testkit
