#include "products/screens/SeletorProduto.h"

#include "products/ProdutosDados.h"
#include "products/screens/T_FrmProdutos.h"

#include <QCheckBox>

namespace produtos {

std::optional<DataSet> escolherProduto(QWidget* dono, const OpcoesSeletor& opcoes)
{
    T_FrmProdutos f(dono);
    if (opcoes.incluirConsumoEImobilizado)
        f.filtro = FiltroInventario::Nenhum;
    if (opcoes.abaixoEstoqueMinimo) {
        f.chkEstMin->setChecked(true);
        f.btFiltrarClick();
    }
    f.showModal();
    if (!f.produtoEscolhido())
        return std::nullopt;
    return dados().ClientDataSetPrd1;
}

void abrirCadastroProdutos(QWidget* dono)
{
    T_FrmProdutos f(dono);
    f.modoPesquisa = false;
    f.showModal();
}

} // namespace produtos
