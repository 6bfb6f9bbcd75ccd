/*
 * Keeps the program's single Servicos object, built on the first call and shared by reference, so
 * functions installed at start-up reach later callers.
 */
#include "banking/Servicos.h"

namespace banking {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace banking
