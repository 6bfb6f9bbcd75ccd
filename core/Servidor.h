#pragma once
// Small services of the application core around the server and the workstation: the server's version
// text, the workstation identifier kept in idTerminal.txt, and the post-update notices per screen.

#include <QString>

// "select version() as versao" through the main data module (its connection closed afterwards); a
// connection failure reaches the caller as DbError.
QString VersaoServidor();

// The server generation of a version text, for the choices that the old "4" and "5" servers decided:
// 4 for a 4.x server, 5 for 5.x and every later one (MariaDB's "10.11.6-MariaDB" counts as 5), 0 for
// an older or unreadable version.
int GeracaoServidor(const QString& versao);

// The workstation identifier: the first line of idTerminal.txt in the program folder, created on first
// use as " hhmmss" + a fresh GUID with "{" -> "1" and "}" -> "0" (45 characters); an empty first line
// gives the workstation's IPv4 address. The file is never rewritten. Throws std::runtime_error when
// it cannot be written.
QString RetornaIdTerminal();
// A new identifier (what RetornaIdTerminal writes into a new file).
QString novoIdTerminal();

// The notice of a program version (the running one) for a screen, when the operator has not read it in
// this branch; with marcar, records the reading instead and returns an empty text.
QString VerificaMensagemAtualizacao(const QString& Versao, const QString& Form, const QString& Operador,
                                    const QString& Filial, bool Marcar);
