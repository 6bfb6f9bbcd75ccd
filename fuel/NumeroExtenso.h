#pragma once
// A whole number in Portuguese words, in lower case without money words, for the LMC book's terms
// ("vinte e cinco", "um mil, duzentos e cinquenta"). 0 gives "zero"; outside 0..999999 an empty text.

#include <QString>

namespace postos {

QString NumeroExtenso(int n);

} // namespace postos
