/*
 * Gives the program's one Servicos, created at the first call.
 */
#include "fiscal/Servicos.h"

namespace fiscal {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace fiscal
