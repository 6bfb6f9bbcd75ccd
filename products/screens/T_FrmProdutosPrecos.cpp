#include "products/screens/T_FrmProdutosPrecos.h"

#include "products/screens/PainelPreco.h"
#include "products/screens/T_FrmProdutos.h"

#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace precosRegistro {

void ligarPrecos(T_FrmProdutos& f)
{
    f.pnlAltPreco = new PainelPreco(f);
    auto* raiz = qobject_cast<QVBoxLayout*>(f.layout());
    const int i = raiz ? raiz->indexOf(f.DBGrid1) : -1;
    if (i >= 0)
        raiz->insertWidget(i + 1, f.pnlAltPreco);
    f.btAltPrc->setEnabled(true);
    QObject::connect(f.btAltPrc, &QPushButton::clicked, &f, [&f] { alterarPrecos(f); });
    // F3 in the grid or the quick-search box.
    for (QWidget* w : {static_cast<QWidget*>(f.DBGrid1), static_cast<QWidget*>(f.txtBuscaRapida)}) {
        auto* s = new QShortcut(QKeySequence(Qt::Key_F3), w);
        s->setContext(Qt::WidgetShortcut);
        QObject::connect(s, &QShortcut::activated, &f, [&f] { alterarPrecos(f); });
    }
    QObject::connect(f.DBGrid1, &QTableView::clicked, &f, [&f] {
        if (f.pnlAltPreco->isVisible())
            f.pnlAltPreco->cliqueNaGrade();
    });
}

void alterarPrecos(T_FrmProdutos& f)
{
    f.pnlAltPreco->abrir();
}

} // namespace precosRegistro
