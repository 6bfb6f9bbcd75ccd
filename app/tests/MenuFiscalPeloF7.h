#pragma once
// The fiscal-printer menu's roads as an operator takes them from the main window: F7, the menu's
// button, the window it opens driven by keys; the questions that follow are answered from the
// responder's queue (or its default answer).

#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/ProximaJanela.h"
#include "platform/testkit/Usuario.h"

#include <QDialog>

// F7, "6 - Iniciar movimento", the float typed, Enter, Enter; "Fechar Janela". The till is taken as
// closed first, as at the day's first log-in.
inline void abrirCaixaPeloF7(testkit::Responder& responder, const QString& valor)
{
    glb_caixaAberto = 0;
    testkit::proximaJanela(responder, "T_FrmMenuECF", [&](QDialog& d) {
        testkit::proximaJanela(responder, "T_FrmAberCaixa", [&](QDialog&) {
            testkit::digitarEnter(valor);
            testkit::tecla(Qt::Key_Return);
        });
        testkit::clicar(d, QStringLiteral("6 - Iniciar movimento"));
        testkit::clicar(d, QStringLiteral("Fechar Janela"));
    });
    testkit::tecla(Qt::Key_F7);
}

// F7, "4 -Redução Z"; the menu closes itself when the reduction is made, else "Fechar Janela".
inline void reducaoZPeloF7(testkit::Responder& responder)
{
    testkit::proximaJanela(responder, "T_FrmMenuECF", [](QDialog& d) {
        testkit::clicar(d, QStringLiteral("4 -Redução Z"));
        if (d.isVisible())
            testkit::clicar(d, QStringLiteral("Fechar Janela"));
    });
    testkit::tecla(Qt::Key_F7);
}
