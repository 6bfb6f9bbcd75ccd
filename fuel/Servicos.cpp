/*
 * Holds the one shared service table, built on first use.
 */
#include "fuel/Servicos.h"

namespace postos {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace postos
