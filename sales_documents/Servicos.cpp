/*
 * Keeps one shared table of window callbacks, empty until filled.
 */
#include "sales_documents/Servicos.h"

namespace documentos {

TelasExternas& telasExternas()
{
    static TelasExternas t;
    return t;
}

} // namespace documentos
