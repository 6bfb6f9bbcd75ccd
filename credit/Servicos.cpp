/*
 * Holds the single service table that callers share, built on first use.
 */
#include "credit/Servicos.h"

namespace credito {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace credito
