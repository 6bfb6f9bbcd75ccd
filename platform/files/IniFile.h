#pragma once
// Windows INI files as the platform's profile routines read and write them: sections and keys match
// without regard to case, values are trimmed (surrounding double quotes removed), other lines are kept
// as they stand when a value is written. Windows-1252, CRLF.

#include <QString>

namespace ini {

// Empty text when the file, section or key does not exist.
QString read(const QString& path, const QString& section, const QString& key);
// Creates the file, section or key as needed; throws std::runtime_error when the file cannot be written.
void write(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace ini
