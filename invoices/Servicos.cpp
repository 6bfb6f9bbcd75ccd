/*
 * Holds the one TelasExternas shared by all callers of telasExternas().
 */
#include "invoices/Servicos.h"

namespace notas {

TelasExternas& telasExternas()
{
    static TelasExternas t;
    return t;
}

} // namespace notas
