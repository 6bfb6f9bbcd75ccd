#pragma once
// The till's closing as an operator runs it from the main window: F6, "Fechar caixa" on the cash report,
// the operator's name and password typed into the release dialog; the questions that follow are
// answered from the responder's queue.

#include "platform/testkit/Messages.h"
#include "platform/testkit/ProximaJanela.h"
#include "platform/testkit/Usuario.h"

#include <QDialog>

inline void fecharCaixaPeloF6(testkit::Responder& responder, const QString& operador, const QString& senha)
{
    testkit::proximaJanela(responder, "T_FrmRelCaixa", [&](QDialog& d) {
        testkit::proximaJanela(responder, "T_FrmLogon", [&](QDialog&) {
            testkit::digitarEnter(operador);
            testkit::digitarEnter(senha);
            testkit::tecla(Qt::Key_Return);
        });
        testkit::clicar(d, QStringLiteral("Fechar caixa"));
    });
    testkit::tecla(Qt::Key_F6);
}
