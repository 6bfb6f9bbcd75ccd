/*
 * Provides waiting, time of day and beeps from one shared state that tests can steer. A pause is
 * counted first, then skipped, handed to an installed wait or spent in a local event loop. A beep
 * is recorded and then pauses for its duration.
 */
#include "devices/Clock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace devices::clock {

namespace {
struct ClockState {
    int instantaneo = -1; // -1: not decided yet
    qint64 total = 0;
    QDateTime fixo;
    QList<QPair<int, int>> beeps;
    std::function<void(int)> espera;
    std::function<QDateTime()> relogio;
};
ClockState& estado()
{
    static ClockState s;
    return s;
}
} // namespace

bool instantaneo()
{
    ClockState& s = estado();
    // Decided once from the executable's name and then kept; an earlier setInstantaneo means the
    // name is never looked at.
    if (s.instantaneo < 0) {
        QString nome = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        s.instantaneo = nome.endsWith(QLatin1String("_tests")) ? 1 : 0;
    }
    return s.instantaneo == 1;
}

void setInstantaneo(bool v)
{
    estado().instantaneo = v ? 1 : 0;
}

void pausa(int ms)
{
    if (ms <= 0)
        return;
    // Counted before the instantaneous return, so tests see the full total; zero or negative
    // pauses add nothing.
    estado().total += ms;
    if (instantaneo())
        return;
    if (estado().espera) {
        estado().espera(ms);
        return;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, int(ms - t.elapsed()));
        // processEvents returns early when nothing is pending, so short sleeps keep the loop from
        // spinning. qMax guards against events that overran the pause.
        QThread::msleep(qMin<qint64>(10, qMax<qint64>(0, ms - t.elapsed())));
    }
}

qint64 totalPausado()
{
    return estado().total;
}

void zerarContagem()
{
    estado().total = 0;
}

void setEspera(std::function<void(int)> espera)
{
    estado().espera = std::move(espera);
}

void setRelogio(std::function<QDateTime()> relogio)
{
    estado().relogio = std::move(relogio);
}

QDateTime agora()
{
    // A fixed time wins over the installed clock, which wins over the system's.
    if (estado().fixo.isValid())
        return estado().fixo;
    return estado().relogio ? estado().relogio() : QDateTime::currentDateTime();
}

void fixarAgora(const QDateTime& instante)
{
    estado().fixo = instante;
}

void beep(int frequencia, int duracao)
{
    estado().beeps.append({frequencia, duracao});
    if (!instantaneo())
        QApplication::beep();
    // The duration also counts in totalPausado.
    pausa(duracao);
}

QList<QPair<int, int>> beeps()
{
    return estado().beeps;
}

void limparBeeps()
{
    estado().beeps.clear();
}

} // namespace devices::clock
