/*
 * Holds the program's single Servicos table, created on first use and shared by reference.
 */
#include "products/Servicos.h"

namespace produtos {

Servicos& servicos()
{
    static Servicos s;
    return s;
}

} // namespace produtos
