#include "customers/Servicos.h"

namespace clientes {

// Built on first use and shared by every caller, so a service installed here is seen everywhere.
Servicos& servicos()
{
    static Servicos s;
    return s;
}

TelasReferencia& telasReferencia()
{
    static TelasReferencia t;
    return t;
}

} // namespace clientes
