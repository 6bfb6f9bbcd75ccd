#pragma once
// Our own PDF writer for the page model: one content stream per page compressed with zlib (deflate),
// the standard PDF fonts (Courier, Helvetica, Times and their bold/italic faces) with WinAnsiEncoding
// so Portuguese accents print, JPEG pictures embedded as they are (DCTDecode, sizes read through
// libjpeg), other pictures as deflated RGB samples.

#include "platform/report/Document.h"

#include <QByteArray>
#include <QString>

namespace report {

QByteArray writePdf(const Document& doc);
// Writes the PDF to a file (replaced whole); false with the reason in *error when it cannot.
bool savePdf(const Document& doc, const QString& path, QString* error = nullptr);

struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;
};
// Reads a JPEG's header through libjpeg; false when the bytes are not a readable JPEG.
bool readJpegInfo(const QByteArray& bytes, JpegInfo* info);

} // namespace report
