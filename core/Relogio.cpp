#include "core/Relogio.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace relogio {

namespace {
struct Estado {
    QDateTime fixo;
    bool instantanea = false;
};
Estado& estado()
{
    static Estado e;
    return e;
}
} // namespace

QDateTime agora()
{
    return estado().fixo.isValid() ? estado().fixo : QDateTime::currentDateTime();
}

QDate hoje()
{
    return agora().date();
}

void esperar(int ms)
{
    QCoreApplication::processEvents();
    if (estado().instantanea || ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void fixarAgora(const QDateTime& instante)
{
    estado().fixo = instante;
}

void setEsperaInstantanea(bool instantanea)
{
    estado().instantanea = instantanea;
}

} // namespace relogio
