/*
 * Keeps the one set of service hooks that the whole program shares, created at the first call and
 * returned by reference so that what start-up fills in is what callers see.
 */
#include "services/Servicos.h"

namespace oficina {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace oficina
