/*
 * Keeps one shared Servicos object, created on first use and returned by reference.
 */
#include "cash/Servicos.h"

namespace cash {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace cash
