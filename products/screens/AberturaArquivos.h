#pragma once
// Opens a file written for the operator (a spreadsheet) with the desktop's program for its kind.
// Tests put their own opener in place, so nothing outside the test is started.

#include <QString>
#include <functional>

namespace produtos {

void abrirComProgramaDoSistema(const QString& caminho);
// Tests: the opener used instead of the desktop's (an empty one puts the desktop's back).
void setAbridorDeArquivos(std::function<void(const QString&)> abridor);

} // namespace produtos
