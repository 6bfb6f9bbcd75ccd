#pragma once
// A field whose text is kept in upper case as it is typed (names, documents, cities as the registers
// keep them); the cursor stays where the operator was typing.

class QLineEdit;

namespace ui {

void campoMaiusculo(QLineEdit* campo);

} // namespace ui
