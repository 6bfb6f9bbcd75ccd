#pragma once
// The end the system asks of the program: a shop's shutdown or the end of the desktop session (SIGTERM,
// SIGHUP), Ctrl+C in the terminal that started it (SIGINT). The handler only notes the signal in a socket
// that the application's event loop watches, so the program's own end runs in the main thread from
// whichever event loop is running: the login's, a register's, a message box's, the cash desk's. Every
// window of the program is a modal loop, and each of them serves the socket.
//
// When the main thread does not come back to an event loop within the grace period (a long statement,
// a wait for another workstation's claim), the signal takes its default effect and the process ends as
// it would without the handler; a second signal while the end is pending does the same at once.
// SIGHUP and SIGINT are left alone when the program was started with them ignored (nohup, a job started
// in the background); SIGTERM is always taken.

#include <functional>

namespace ui {

// Installs the handlers on the running application (a QCoreApplication must exist). `encerrar` runs in
// the main thread, once per signal taken, with the signal's number; it is expected to end the process.
// Calling it again replaces `encerrar` and the grace period.
void instalarFimPorSinal(std::function<void(int sinal)> encerrar, int prazoSegundos = 10);

// Puts the signals' previous effects back and stops watching the socket (tests).
void desinstalarFimPorSinal();

} // namespace ui
