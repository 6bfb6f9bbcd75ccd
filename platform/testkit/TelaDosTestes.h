#pragma once
// The offscreen screen of a test program: the platform's own 800x600 unless the program defines this
// function (a strong definition in one of its own files replaces the default of TestMain.cpp). The
// window-size tests take a shop PC's 1366x768, the size of the desktop the tests run on
// (scripts/tela-de-teste.sh), so that they pass the same offscreen.

#include <QSize>

namespace testkit {

QSize telaDosTestes();

} // namespace testkit
