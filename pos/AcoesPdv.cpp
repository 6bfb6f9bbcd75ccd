/*
 * Hands every caller the same hook set, created on first use.
 */
#include "pos/AcoesPdv.h"

namespace pos {

AcoesPdv& acoesPdv()
{
    static AcoesPdv a;
    return a;
}

} // namespace pos
