/*
 * Holds the single shared table of printing services, created on first use and returned by
 * reference, so handlers assigned at start-up reach later callers.
 */
#include "printing/Servicos.h"

namespace printing {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace printing
