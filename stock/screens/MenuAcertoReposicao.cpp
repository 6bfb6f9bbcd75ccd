// The main window's entries of the stock adjustments and the shelf replenishment: "Acerto E&stoque"
// (AcertoEstoque), the report "I - Ace&rto de Estoque" (Action131), and the group "&R - Reposição de
// prateleiras": "&Reabastecer Prateleiras" (reabastecerPrat), "&Consultar Reposições" (Action91) and
// "R&elatório de estoque por prateleiras" (Action126). Each window is shown modally and freed.
#include "core/access/screens/MenuPrincipal.h"
#include "stock/screens/MenuEstoque.h"
#include "stock/screens/T_FrmAcerto.h"
#include "stock/screens/T_frmRelAcertoProd.h"
#include "stock/screens/T_frmRelDepPrat.h"
#include "stock/screens/T_frmRelReposicao.h"
#include "stock/screens/T_frmReposicao.h"

namespace estoque {

namespace {

template <class Tela>
void abrirTelaAcertoReposicao(QWidget* janela)
{
    Tela f(janela);
    f.showModal();
}

} // namespace

void registrarMenuAcertoReposicao(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("AcertoEstoque"), [janela] { abrirTelaAcertoReposicao<T_FrmAcerto>(janela); });
    menu.registrar(QStringLiteral("Action131"), [janela] { abrirTelaAcertoReposicao<T_frmRelAcertoProd>(janela); });
    menu.registrar(QStringLiteral("reabastecerPrat"), [janela] { abrirTelaAcertoReposicao<T_frmReposicao>(janela); });
    menu.registrar(QStringLiteral("Action91"), [janela] { abrirTelaAcertoReposicao<T_frmRelReposicao>(janela); });
    menu.registrar(QStringLiteral("Action126"), [janela] { abrirTelaAcertoReposicao<T_frmRelDepPrat>(janela); });
}

} // namespace estoque
