#pragma once
// Files for outside programs and authorities keep their Windows conventions: Windows-1252 text and
// CRLF line ends. The database and the screens use UTF-8; these helpers convert at the file's edge.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace textfiles {

QString fromCp1252(const QByteArray& bytes);
// Characters outside Windows-1252 become '?'.
QByteArray toCp1252(const QString& text);

// Reads a whole Windows text file; lines split at CRLF, LF or CR. Missing file: std::nullopt-like
// empty list and ok=false.
QStringList readLines(const QString& path, bool* ok = nullptr);
QString readAll(const QString& path, bool* ok = nullptr);

// Writes lines each ended by CRLF, in Windows-1252. Throws std::runtime_error when the file cannot be
// written. The file is replaced atomically (written aside, then renamed).
void writeLines(const QString& path, const QStringList& lines);
void writeAll(const QString& path, const QString& text);
void appendLine(const QString& path, const QString& line);

} // namespace textfiles
