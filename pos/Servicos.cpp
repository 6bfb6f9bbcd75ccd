/*
 * Holds the one table of services, built on the first call.
 */
#include "pos/Servicos.h"

namespace pos {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace pos
