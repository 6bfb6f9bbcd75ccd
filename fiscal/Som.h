#pragma once
// The workstation's beeps: the printer's refusals and the checkout's warnings. Each beep is kept (tests
// read them) and given to the program's sound output, which sounds it and waits its duration; until
// the program installs one, a beep only waits its duration on the program's clock.

#include <QList>
#include <QPair>
#include <functional>

namespace fiscal {

// A beep of the given frequency (Hz) and duration (ms).
void bip(int frequencia, int duracao);
// The program's sound output (frequency, duration); an empty one goes back to the wait alone.
void usarSaidaSom(std::function<void(int, int)> saida);

// The beeps given since the last limparBipes().
QList<QPair<int, int>> bipes();
void limparBipes();

} // namespace fiscal
