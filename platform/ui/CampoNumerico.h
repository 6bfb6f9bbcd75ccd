#pragma once
// The one key filter of number fields: a field that takes only what its kind of number allows; other
// keys are refused as they are typed (Backspace, Delete and the moving keys still work).

#include "platform/db/Currency.h"

#include <optional>

class QLineEdit;
class QString;

namespace ui {

enum class TipoNumero {
    Inteiro,  // digits
    Decimal,  // digits and one decimal separator ('.' or ',')
    ComSinal, // a leading '-', digits and one decimal separator
};

void campoNumerico(QLineEdit* campo, TipoNumero tipo);

// The amount typed in a number field, '.' or ',' as the decimal separator, blanks around it ignored;
// nothing when it is empty or not a number.
std::optional<Currency> valorDigitado(const QString& texto);
// The same read from a field, zero when it holds no number.
Currency valorDoCampo(const QLineEdit* campo);

} // namespace ui
