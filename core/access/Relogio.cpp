/*
 * Gives back a nominal interval in milliseconds, or 0 while the program-wide flag is set.
 */
#include "core/access/Access.h"


namespace acesso_relogio {
bool parado = false;
}

int access::intervaloMs(int nominalMs)
{
    return acesso_relogio::parado ? 0 : nominalMs;
}

void access::setRelogioParado(bool parado)
{
    acesso_relogio::parado = parado;
}

