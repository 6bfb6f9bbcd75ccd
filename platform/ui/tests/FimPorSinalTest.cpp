// The end the system asks for (SIGTERM at a shutdown) reaches the program in the loop of the window that
// is open, a modal window run before any application loop included; a main thread that never comes back
// to a loop, or a second signal, still ends the process as the signal alone would.

#include "platform/ui/FimPorSinal.h"
#include "platform/ui/ModalHook.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void (*efeito(int sinal))(int)
{
    struct sigaction atual = {};
    sigaction(sinal, nullptr, &atual);
    return atual.sa_handler;
}

TEST(FimPorSinal, TheSignalEndsTheProgramInTheLoopOfTheOpenModalWindow)
{
    const ui::ModalHandler anterior = ui::setModalHandler({}); // the window's real modal loop
    QDialog janela;
    int recebido = 0;
    bool janelaAberta = false;
    ui::instalarFimPorSinal([&](int sinal) {
        recebido = sinal;
        janelaAberta = janela.isVisible();
        janela.reject(); // the program's end would end the process here
    });
    QTimer::singleShot(0, &janela, [] { ::raise(SIGTERM); });
    ui::execModal(janela);
    EXPECT_EQ(recebido, SIGTERM);
    EXPECT_TRUE(janelaAberta);
    EXPECT_EQ(::alarm(0), 0u) << "the grace period ends with the end";

    // An end that came back leaves the next signal to be taken again.
    recebido = 0;
    ::raise(SIGTERM);
    QCoreApplication::processEvents();
    EXPECT_EQ(recebido, SIGTERM);
    ui::desinstalarFimPorSinal();
    ui::setModalHandler(anterior);
}

TEST(FimPorSinal, SignalsIgnoredAtTheStartStayIgnoredExceptTheShutdowns)
{
    struct sigaction antes[3];
    const int sinais[] = {SIGTERM, SIGHUP, SIGINT};
    for (int i = 0; i < 3; ++i)
        sigaction(sinais[i], nullptr, &antes[i]);
    // Started as a job in the background with nohup: Ctrl+C and the hang-up ignored, and SIGTERM too.
    for (const int s : sinais)
        std::signal(s, SIG_IGN);
    ui::instalarFimPorSinal([](int) {});
    EXPECT_NE(efeito(SIGTERM), SIG_IGN);
    EXPECT_NE(efeito(SIGTERM), SIG_DFL);
    EXPECT_EQ(efeito(SIGHUP), SIG_IGN);
    EXPECT_EQ(efeito(SIGINT), SIG_IGN);
    ui::desinstalarFimPorSinal();
    EXPECT_EQ(efeito(SIGTERM), SIG_IGN) << "the effect before the installation is back";
    for (int i = 0; i < 3; ++i)
        sigaction(sinais[i], &antes[i], nullptr);
}

// The main thread stuck in a long call never serves the signal's note: once the grace period is over,
// the signal takes its own effect.
TEST(FimPorSinalDeathTest, AMainThreadThatNeverComesBackToALoopStillEnds)
{
    ui::instalarFimPorSinal([](int) {}, 1);
    EXPECT_EXIT(
        {
            ::raise(SIGTERM);
            for (;;)
                ::pause();
        },
        ::testing::KilledBySignal(SIGTERM), "");
    ui::desinstalarFimPorSinal();
}

// A second signal while the end is pending (the operator insists, the system sends it again) ends the
// process at once, without waiting for the grace period.
TEST(FimPorSinalDeathTest, ASecondSignalEndsAtOnce)
{
    ui::instalarFimPorSinal([](int) {}, 3600);
    EXPECT_EXIT(
        {
            ::raise(SIGTERM);
            ::raise(SIGTERM);
            std::_Exit(7);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    ui::desinstalarFimPorSinal();
}

} // namespace
