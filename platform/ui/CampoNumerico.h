#pragma once
// The one key filter of number fields: a field that takes only what its kind of number allows; other
// keys are refused as they are typed (Backspace, Delete and the moving keys still work).

class QLineEdit;

namespace ui {

enum class TipoNumero {
    Inteiro,  // digits
    Decimal,  // digits and one decimal separator ('.' or ',')
    ComSinal, // a leading '-', digits and one decimal separator
};

void campoNumerico(QLineEdit* campo, TipoNumero tipo);

} // namespace ui
