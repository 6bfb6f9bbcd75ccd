#pragma once
// Copying a file with its date and attributes, and shrinking a JPEG picture to a width in place.

#include <QByteArray>
#include <QString>

// Copies in blocks of 2048 bytes and gives the copy the source's modification date and permissions.
// False when both names are the same, the source cannot be opened, the destination cannot be
// created, or a block cannot be read or written (a half-written destination is removed).
bool CopiarArquivo(const QString& Origem, const QString& Destino);

// When the JPEG in the file is wider than LarguraMaxima, it is resampled (bilinear) to that width
// keeping its proportions and saved in place as a JPEG of quality 75. The original is set aside as
// "<name>.$$$" meanwhile: deleted when the save worked, put back when it failed. A picture that
// cannot be read, or is not wider, is left alone.
void ReduzirImagem(const QString& Arquivo, int LarguraMaxima);

// The bilinear resampling of 24-bit pixels (three bytes per pixel, rows packed without padding),
// in 16.16 fixed point as the pictures have always been shrunk.
QByteArray ReamostrarBilinear(const QByteArray& origem, int larguraOrigem, int alturaOrigem, int largura, int altura);
