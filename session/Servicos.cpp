/*
 * Creates the shared Servicos on first call; later calls return it.
 */
#include "session/Servicos.h"

namespace session {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace session
