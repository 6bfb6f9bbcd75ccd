/*
 * Keeps the one Servicos object, built on first use, for everyone.
 */
#include "purchasing/Servicos.h"

namespace compras {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace compras
