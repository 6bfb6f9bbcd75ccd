#pragma once
// The right check that names a product: the operator's own right, or else a supervisor's release
// requested with the product's code and description, as the screens that take an item out of a sale
// or a return ask it.

#include "core/access/Access.h"

namespace acesso {

inline bool direitoOuLiberacaoProduto(const QString& coluna, const QString& operacao, const QString& codPrd,
                                      const QString& descPrd)
{
    if (temDireito(coluna))
        return true;
    PedidoRemoto remoto;
    remoto.produto = true;
    remoto.codPrd = codPrd;
    remoto.descPrd = descPrd;
    return pedirLiberacao(coluna, operacao, remoto);
}

} // namespace acesso
