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

bool& listasCarregadas()
{
    static bool b = false;
    return b;
}

} // namespace compras
