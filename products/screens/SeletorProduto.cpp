/*
 * Opens the product register as a modal window, either to pick a product or as the plain register.
 * Both entry points build the window on the stack, apply the options through preparar() before
 * showing it, and return once it closes.
 */
#include "products/screens/SeletorProduto.h"

#include "products/ProdutosDados.h"
#include "products/screens/T_FrmProdutos.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

namespace produtos {

namespace {
void preparar(T_FrmProdutos& f, const OpcoesSeletor& opcoes)
{
    if (opcoes.incluirConsumoEImobilizado)
        f.filtro = FiltroInventario::Nenhum;
    if (opcoes.semHistoricos) {
        for (QAction* a : {f.Histrico1, f.Histricodecompras1})
            if (a)
                a->setEnabled(false);
        // Tabs are found by widget, so reordering them does not disable the wrong one.
        for (QWidget* aba : {f.TabSheet3, f.TabSheet5})
            f.PageControl1->setTabEnabled(f.PageControl1->indexOf(aba), false);
    }
    if (opcoes.somenteMateriaPrima)
        f.rdMateriaPrima->setChecked(true);
    // Comes last, so the other options are already set when the filter runs.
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
