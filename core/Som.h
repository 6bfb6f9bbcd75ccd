#pragma once
// The program's sound files (the chat's notify.wav): played to their end through one player that tests
// replace to record what was played.

#include <QString>
#include <functional>

namespace som {

// Plays a sound file and returns when it has ended; a missing file plays nothing.
void tocar(const QString& arquivo);

using Tocador = std::function<void(const QString& arquivo)>;
// Installs the player (an empty one goes back to the system's); returns the previous one.
Tocador usarTocador(Tocador tocador);

} // namespace som
