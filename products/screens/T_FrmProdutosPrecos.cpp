/*
 * Adds the price and promotion panels under the register's grid and connects the ways to open
 * them, plus the mass adjustment, which needs a release and an audit record before its window
 * opens. Order matters in ligarPrecos(): Panel8 must exist before ligarSite(), which may store a
 * callback in it.
 */
#include "products/screens/T_FrmProdutosPrecos.h"

#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "products/screens/PainelPreco.h"
#include "products/screens/T_frmAjustaCadastro.h"
#include "products/screens/T_FrmProdutosSite.h"
#include "products/screens/PainelPromocao.h"
#include "products/screens/T_FrmProdutos.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace precosRegistro {

void ligarPrecos(T_FrmProdutos& f)
{
    f.pnlAltPreco = new PainelPreco(f);
    auto* raiz = qobject_cast<QVBoxLayout*>(f.layout());
    // -1 means there is no vertical layout or the grid is not in it; the panels are then created
    // but not inserted. Otherwise price goes at i + 1 and promotion at i + 2, below it.
    const int i = raiz ? raiz->indexOf(f.DBGrid1) : -1;
    if (i >= 0)
        raiz->insertWidget(i + 1, f.pnlAltPreco);
    f.Panel8 = new PainelPromocao(f);
    if (i >= 0)
        raiz->insertWidget(i + 2, f.Panel8);
    QObject::connect(f.PopupMenu1->addAction(QStringLiteral("Colocar / Tirar produto em &Promoção")),
                     &QAction::triggered, &f, [&f] { f.Panel8->entrada(); });
    siteRegistro::ligarSite(f);
    f.btnAjuste->setEnabled(true);
    QObject::connect(f.btnAjuste, &QPushButton::clicked, &f, [&f] { ajusteEmMassa(f); });
    f.btAltPrc->setEnabled(true);
    QObject::connect(f.btAltPrc, &QPushButton::clicked, &f, [&f] { alterarPrecos(f); });
    // F3 in the grid or the quick-search box.
    for (QWidget* w : {static_cast<QWidget*>(f.DBGrid1), static_cast<QWidget*>(f.txtBuscaRapida)}) {
        auto* s = new QShortcut(QKeySequence(Qt::Key_F3), w);
        // Fires just while this widget itself has the focus, so F3 elsewhere in the form is left
        // alone.
        s->setContext(Qt::WidgetShortcut);
        QObject::connect(s, &QShortcut::activated, &f, [&f] { alterarPrecos(f); });
    }
    QObject::connect(f.DBGrid1, &QTableView::clicked, &f, [&f] {
        if (f.pnlAltPreco->isVisible())
            f.pnlAltPreco->cliqueNaGrade();
    });
}

void ajusteEmMassa(T_FrmProdutos& f)
{
    // A supervisor releases every mass adjustment.
    if (!acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Ajuste de tributação em massa"),
                                acesso::PedidoRemoto{}))
        return;
    acesso::RegistroAuditoria r;
    r.tabela = QStringLiteral("Produtos");
    r.acao = QStringLiteral("Ajuste em massa");
    r.observacao = glb_operador + QStringLiteral(" acessou ajuste em massa");
    // Without a stored audit record the window does not open.
    if (!ui::comErroMostrado([&] { acesso::registrarAuditoria(r); }))
        return;
    {
        T_frmAjustaCadastro a(&f);
        a.showModal();
    }
    // The list is read again however the window was closed.
    ui::comErroMostrado([&f] { f.atualizarLista(); });
}

void alterarPrecos(T_FrmProdutos& f)
{
    f.pnlAltPreco->abrir();
}

} // namespace precosRegistro
