#pragma once
// The fixed-column configuration files of the program folder: ip.cnf (one database server per line),
// contfil.cnf (company names per database code) and ipzks.cnf. Each field is cut from its columns,
// trimmed of blanks and unscrambled with EmbaralhaTexto and the connection-file key.
//
// The key XORs every character with 0x80, which turns printable ASCII into Latin-1 letters and back:
// no character a field may hold scrambles into a blank, a control character or a line end, so the
// trimming of the layout never eats part of a value, and the text survives Windows-1252.

#include <QString>
#include <QStringList>
#include <optional>

namespace connectionfile {

// The connection-file key (two characters whose XOR is 0x80).
QString chave();

// Removes leading and trailing characters up to and including the blank (as the layout pads with blanks).
QString trimBlanks(const QString& s);

// Field of a line: columns first..first+length-1 (counted from 1), trimmed and unscrambled.
QString field(const QString& line, int first, int length);

// A field scrambled and padded with blanks to its length (for writers of these files); longer values
// are cut.
QString pad(const QString& value, int length);

// The lines of a file of the program folder (a Windows path or a relative name); nullopt when the file
// cannot be read.
std::optional<QStringList> readLines(const QString& windowsPath);

} // namespace connectionfile
