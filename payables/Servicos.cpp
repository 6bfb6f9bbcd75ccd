/*
 * Keeps one shared Servicos, built on the first call.
 */
#include "payables/Servicos.h"

namespace payables {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace payables
