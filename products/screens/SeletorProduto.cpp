#include "products/screens/SeletorProduto.h"

#include "products/ProdutosDados.h"
#include "products/screens/T_FrmProdutos.h"

#include <QCheckBox>

namespace produtos {

namespace {
void preparar(T_FrmProdutos& f, const OpcoesSeletor& opcoes)
{
    if (opcoes.incluirConsumoEImobilizado)
        f.filtro = FiltroInventario::Nenhum;
    if (opcoes.abaixoEstoqueMinimo) {
        f.chkEstMin->setChecked(true);
        f.btFiltrarClick();
    }
}
} // namespace

std::optional<DataSet> escolherProduto(QWidget* dono, const OpcoesSeletor& opcoes)
{
    T_FrmProdutos f(dono);
    preparar(f, opcoes);
    f.showModal();
    if (!f.produtoEscolhido())
        return std::nullopt;
    return dados().ClientDataSetPrd1;
}

void abrirCadastroProdutos(QWidget* dono, const OpcoesSeletor& opcoes)
{
    T_FrmProdutos f(dono);
    f.modoPesquisa = false;
    preparar(f, opcoes);
    f.showModal();
}

} // namespace produtos
