#pragma once
// The local reference lists of the installation folder, read by the registers' address fields:
// states (uf.xml: SiglaUF, NomeUF), localities (localidades.xml: NOMELOC, UFLOC, TIPO), street types
// (tipoEndereco.xml: nomeTipo) and district types (tipoBairro.xml: nomeTipo). Each file holds one
// record per ROW element of a DATAPACKET, its fields as attributes. A file missing from the
// installation folder is read from the copy the program carries (the 27 states and 5 570 municipalities
// of the official catalogue, and the usual street and district types). A missing or unreadable file
// throws std::runtime_error naming it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace referencias {

using Registro = QHash<QString, QString>;

// The records of a list file ("uf.xml" ...), in file order.
std::vector<Registro> ler(const QString& arquivo);

// "SiglaUF - NomeUF" of every state, both parts trimmed.
QStringList estados();
// The trimmed NOMELOC of the municipalities (TIPO "M") of a state, in file order.
QStringList municipios(const QString& uf);
QStringList tiposEndereco();
QStringList tiposBairro();

} // namespace referencias
