#pragma once
// The outside program that fetches an NF-e XML by its access key into a folder. It is named in the
// installation's settings (tolv.ini [NFe] ProgramaRecuperarXML); it is run without a shell, with the key
// and the folder as its two arguments, and waited for up to a time limit.

#include <QString>

namespace recuperacao_xml {

// The program named in the settings; empty when none is set.
QString programaConfigurado();

struct Resultado {
    bool ok = false;
    QString mensagem; // the operator's message when it failed
    QString arquivo;  // the XML it left in the folder
};

// Runs the program for this key and waits; ok only when it ended by itself with code 0 and left an XML
// file in the folder (the one whose name holds the key, otherwise the newest written while it ran).
Resultado recuperar(const QString& programa, const QString& chave, const QString& pasta, int limiteSegundos = 120);

} // namespace recuperacao_xml
