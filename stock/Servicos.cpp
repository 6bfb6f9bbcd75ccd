/*
 * One Servicos for the whole process, created on first use and shared by its callers.
 */
#include "stock/Servicos.h"

namespace estoque {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace estoque
