#include "platform/ui/FimPorSinal.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace ui {
namespace {

constexpr int sinaisDeFim[] = {SIGTERM, SIGHUP, SIGINT};

// [0] watched by the event loop, [1] written by the handler; both non-blocking.
int canal[2] = {-1, -1};
// The signal whose end is pending (0 when none) and the grace period, read by the handlers.
volatile std::sig_atomic_t pendente = 0;
volatile std::sig_atomic_t prazo = 10;

struct sigaction anteriores[NSIG];
bool tomado[NSIG] = {};
struct sigaction alarmeAnterior;
std::function<void(int)> encerrarPrograma;
QPointer<QSocketNotifier> aviso;

// Async-signal-safe: the signal's default effect, now (a signal raised inside its own handler arrives as
// the handler returns).
void efeitoPadrao(int sinal)
{
    struct sigaction padrao = {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    sigaction(sinal, &padrao, nullptr);
    raise(sinal);
}

void aoSinal(int sinal)
{
    const int erro = errno;
    if (pendente != 0) {
        efeitoPadrao(sinal);
    } else {
        pendente = sinal;
        alarm(static_cast<unsigned>(prazo));
        const char c = static_cast<char>(sinal);
        [[maybe_unused]] const ssize_t escrito = ::write(canal[1], &c, 1);
    }
    errno = erro;
}

// The grace period is over: the main thread never came back to an event loop.
void aoAlarme(int)
{
    const int erro = errno;
    efeitoPadrao(pendente != 0 ? static_cast<int>(pendente) : SIGALRM);
    errno = erro;
}

void lerAviso()
{
    char bytes[16];
    while (::read(canal[0], bytes, sizeof bytes) > 0) {
    }
    const int sinal = pendente;
    if (sinal == 0)
        return;
    if (encerrarPrograma)
        encerrarPrograma(sinal);
    // The end came back (a test's end): the grace period ends with it, and the next signal is taken anew.
    alarm(0);
    pendente = 0;
}

} // namespace

void instalarFimPorSinal(std::function<void(int sinal)> encerrar, int prazoSegundos)
{
    encerrarPrograma = std::move(encerrar);
    prazo = prazoSegundos > 0 ? prazoSegundos : 1;
    if (aviso)
        return;
    // Without the socket the signals keep their default effect: the program still ends, at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, canal) != 0)
        return;
    aviso = new QSocketNotifier(canal[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] { lerAviso(); });

    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    acao.sa_flags = SA_RESTART;
    sigemptyset(&acao.sa_mask);
    for (const int s : sinaisDeFim)
        sigaddset(&acao.sa_mask, s);
    sigaddset(&acao.sa_mask, SIGALRM);
    for (const int s : sinaisDeFim) {
        struct sigaction atual = {};
        sigaction(s, nullptr, &atual);
        tomado[s] = s == SIGTERM || atual.sa_handler != SIG_IGN;
        if (tomado[s])
            sigaction(s, &acao, &anteriores[s]);
    }
    struct sigaction alarme = acao;
    alarme.sa_handler = aoAlarme;
    sigaction(SIGALRM, &alarme, &alarmeAnterior);
}

void desinstalarFimPorSinal()
{
    if (!aviso)
        return;
    alarm(0);
    for (const int s : sinaisDeFim) {
        if (tomado[s])
            sigaction(s, &anteriores[s], nullptr);
        tomado[s] = false;
    }
    sigaction(SIGALRM, &alarmeAnterior, nullptr);
    pendente = 0;
    delete aviso;
    ::close(canal[0]);
    ::close(canal[1]);
    canal[0] = canal[1] = -1;
    encerrarPrograma = nullptr;
}

} // namespace ui
