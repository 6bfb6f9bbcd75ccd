#pragma once
// The text report frame filled from the logged-in session (trade name of the login branch, operator,
// program title and version, the workstation's clock) and the preview through this workstation's
// print road.

#include "platform/report/MolduraTexto.h"

class QWidget;

report::Moldura molduraDaSessao(const QString& titulo, const QString& filial);

// The preview of the closed report, modal, printing the way this workstation is set to.
void mostrarRelatorioDaEstacao(const report::TextReport& r, QWidget* parent);
