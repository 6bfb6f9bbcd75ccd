#pragma once
// The cash-desk backgrounds of the installation's logos folder ("pdv", "pdv2", "pdv3"), kept as BMP by
// older installations, become JPEG files of the same name with the extension ".jpeg". Each BMP is
// deleted only after its JPEG was written and read back, so a failure never loses a picture.

#include <QString>

namespace documentos {

enum class ConversaoLogos {
    Nenhuma,     // no pdv.bmp: nothing to convert
    Convertidas, // every BMP present became a JPEG and was deleted
    Erro,        // a picture could not be read, written or read back; its BMP is kept
};

// Converts the pictures of the folder (a local path) when its pdv.bmp exists (names matched without
// regard to case).
ConversaoLogos converterLogos(const QString& pasta);

} // namespace documentos
