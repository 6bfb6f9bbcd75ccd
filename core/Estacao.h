#pragma once
// The workstation key (the session's estacao), which keys the ecf row and every work row of this workstation.

#include <QString>

// The address of this machine as the database server sees it: the client address of this connection
// (information_schema.processlist), when it is not a loopback address; connected through a loopback
// address (the server's own machine), the first IPv4 address of the host name, the one the login shows,
// even a loopback one; else the first IPv4 address of the host name or of a network interface that is
// not a loopback; "127.0.0.1" when nothing else is found. At most 15 characters.
QString enderecoEstacao();
// True for 127.x.x.x, ::1, "localhost" and empty texts.
bool ehEnderecoLocal(const QString& endereco);
// The key made of a workstation identifier: characters 2-9 followed by characters 31-37.
QString chaveDoIdentificador(const QString& identificador);
// The workstation key's rule: with id.txt in the program folder the key of the identifier (idTerminal.txt), else
// the workstation address.
QString chaveEstacao();
// The hardware address of the first network interface that is up and not a loopback ("" if none).
QString enderecoMac();
