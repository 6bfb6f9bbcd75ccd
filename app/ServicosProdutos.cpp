// The product catalogue's services, filled from its screens.
#include "app/Telas.h"

#include "products/Servicos.h"
#include "products/screens/SeletorProduto.h"

namespace app {

void instalarServicosProdutos()
{
    produtos::servicos().escolherProduto = [](QWidget* dono, const produtos::OpcoesSeletor& opcoes) {
        return produtos::escolherProduto(dono, opcoes);
    };
}

} // namespace app
