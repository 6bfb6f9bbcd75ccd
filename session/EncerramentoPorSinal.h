#pragma once
// The program's end when the system asks for it (ui::instalarFimPorSinal: a shutdown, the session's end,
// Ctrl+C): whatever window is open, the operator's working period ends as "Sair" ends it, without its
// question (the main window's devices and the fiscal printer's port closed, the operator marked as
// logged out); every connection of the data modules is closed, so the server sees the program leave
// rather than lose it; the workstation's lock is given up; the process ends with code 0.
// What the open window held and had not saved stays unsaved, as its "Cancelar" would leave it: a form
// being typed is not registered, a transaction the window had open is undone by the server, and a sale
// at the cash desk is taken up again at the next start as after a power cut. No window's code runs: no
// question is asked and nothing is half-written.

#include <functional>

namespace session {

// Ends the program as above (installed by main()).
void encerrarPorSinal(int sinal);

// The one end of the program from its own windows (the daily closing, "Sair", a point-of-sale terminal
// closed, an inactive branch, a workstation without identity, an unfinished recording, a printer
// answering NAK): the same steps as the end on a signal, the operator's working period ended as "Sair"
// ends it unless it already was, and the process ends with the code given (0 where the program ends
// normally, 1 where it refuses to go on). It ends the process whatever window loops run, as a modal
// main window inside the login's loop leaves no event loop for QCoreApplication::quit() to stop.
void encerrarPrograma(int codigo);

// The last step: the process ends with the code given. Tests replace it to stay alive.
extern std::function<void(int codigo)> terminarProcesso;

} // namespace session
