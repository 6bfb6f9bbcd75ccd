/*
 * Each accessor hands out a reference to one function-local static, built on the first call and
 * shared by later callers.
 */
#include "purchasing/screens/ListasCompras.h"

namespace compras {

DataSet& ClientDataSetFor()
{
    static DataSet d;
    return d;
}

DataSet& ClientDataSetFab()
{
    static DataSet d;
    return d;
}

LeituraLista& leituraFor()
{
    static LeituraLista l;
    return l;
}

LeituraLista& leituraFab()
{
    static LeituraLista l;
    return l;
}

} // namespace compras
