#pragma once
// The program's version text, as the main window, the login, the update records and the notices
// write it: major, minor and release by their last digit, the build as two digits ("1.0.2.05").

#include <QString>

struct VersaoPrograma {
    int major = 0, minor = 0, release = 0, build = 0;
};

// This program's file version: the project version of the build.
VersaoPrograma versaoDoPrograma();
// The version text of a file version: 1.0.2.5 -> "1.0.2.05", 2.13.0.57 -> "2.3.0.57", build 123 -> "23".
QString formatarVersao(const VersaoPrograma& v);
// formatarVersao(versaoDoPrograma()).
QString VersaoExecutavel();
