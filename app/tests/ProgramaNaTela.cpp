#include "app/tests/ProgramaNaTela.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace fimdoprograma {

namespace {
// The sanitized program takes its time to start and to show a window on a busy machine.
constexpr int paciencia = 240000;

// Lets the test's own events run for a moment between two looks at the desktop.
void intervalo()
{
    QEventLoop espera;
    QTimer::singleShot(25, &espera, &QEventLoop::quit);
    espera.exec();
}
} // namespace

ProgramaNaTela::ProgramaNaTela(const QString& casa, const QString& plataforma)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TOLV_HOME"), casa);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), plataforma);
    ambiente.remove(QStringLiteral("TOLV_ADMIN_SENHA"));
    programa_.setProcessEnvironment(ambiente);
    programa_.setProcessChannelMode(QProcess::MergedChannels);
    programa_.start(QStringLiteral(TOLV_PROGRAMA), {});
    EXPECT_TRUE(programa_.waitForStarted()) << programa_.errorString().toStdString();
}

ProgramaNaTela::~ProgramaNaTela()
{
    if (programa_.state() != QProcess::NotRunning) {
        programa_.kill();
        programa_.waitForFinished();
    }
}

QString ProgramaNaTela::xdotool(const QStringList& argumentos)
{
    QProcess x;
    x.start(QStringLiteral("xdotool"), argumentos);
    if (!x.waitForFinished(60000)) {
        ADD_FAILURE() << "xdotool " << argumentos.join(QLatin1Char(' ')).toStdString() << " did not answer";
        x.kill();
        x.waitForFinished();
        return {};
    }
    return QString::fromUtf8(x.readAllStandardOutput());
}

bool ProgramaNaTela::janela(const QString& titulo)
{
    const QString pid = QString::number(programa_.processId());
    const QString nome = QLatin1Char('^') + QRegularExpression::escape(titulo) + QLatin1Char('$');
    const QDeadlineTimer prazo(paciencia);
    while (!prazo.hasExpired() && rodando()) {
        // --all: the program's windows with that title (xdotool joins its conditions with "or" otherwise,
        // and any window of the program, the start-up splash included, would do).
        const QStringList ids =
            xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--pid"), pid, QStringLiteral("--name"), nome})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            if (vistas_.contains(id))
                continue;
            vistas_.insert(id);
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
            return true;
        }
        intervalo();
    }
    return false;
}

void ProgramaNaTela::digitar(const QString& texto)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), texto});
}

void ProgramaNaTela::teclas(const QStringList& nomes)
{
    for (const QString& n : nomes)
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), n});
}

bool ProgramaNaTela::terminou()
{
    // An end already seen (while waiting for a window) is an end: waitForFinished says false then.
    return programa_.state() == QProcess::NotRunning || programa_.waitForFinished(paciencia);
}

QString ProgramaNaTela::saida()
{
    saida_ += QString::fromUtf8(programa_.readAll());
    return saida_;
}

} // namespace fimdoprograma
