/*
 * Holds the single Servicos object, created on the first call.
 */
#include "config/Servicos.h"

namespace config {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace config
