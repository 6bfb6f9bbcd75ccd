#pragma once
// Plain helpers shared by every subsystem: text, numbers, dates, INI files, outside programs,
// the workstation address and the scrambler of the configuration files. None keeps state.

#include <QString>

// Every character XORed with every character of the key in turn; applying it twice gives the text back.
QString EmbaralhaTexto(const QString& Texto, const QString& Chave);
