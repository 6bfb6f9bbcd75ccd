// A click on a list near the edge of a scrolled page opens that list and leaves the page where it is;
// reaching a field near the edge by the keyboard still brings it into view.
#include "platform/testkit/Usuario.h"
#include "platform/ui/Form.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(RolagemNoClique, ClickedListNearTheEdgeOpensWithoutScrollingThePage)
{
    ui::Form janela;
    auto* raiz = new QVBoxLayout(&janela);
    auto* area = new QScrollArea(&janela);
    area->setWidgetResizable(true);
    raiz->addWidget(area);
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    QList<QComboBox*> listas;
    for (int i = 0; i < 30; ++i) {
        auto* c = new QComboBox(pagina);
        c->addItems({QStringLiteral("0 - Produto"), QStringLiteral("4 - Combustível")});
        l->addWidget(c);
        listas << c;
    }
    area->setWidget(pagina);
    janela.resize(300, 260);
    testkit::mostrar(janela);
    listas.first()->setFocus();
    testkit::aguardar();

    // The last list wholly in view, close to the bottom edge.
    QComboBox* perto = nullptr;
    const int altura = area->viewport()->height();
    for (QComboBox* c : listas) {
        const QRect r(c->mapTo(area->viewport(), QPoint(0, 0)), c->size());
        if (r.top() >= 0 && r.bottom() < altura)
            perto = c;
    }
    ASSERT_NE(perto, nullptr);
    const int rolagem = area->verticalScrollBar()->value();
    testkit::clicarEm(perto);
    EXPECT_EQ(area->verticalScrollBar()->value(), rolagem);
    EXPECT_TRUE(perto->view()->isVisible());
    testkit::tecla(Qt::Key_Escape);
    EXPECT_TRUE(perto->hasFocus());

    // Tab from it to the next list, below the edge: the page follows the keyboard.
    perto->setFocus();
    testkit::aguardar();
    testkit::tecla(Qt::Key_Tab);
    EXPECT_GT(area->verticalScrollBar()->value(), rolagem);
}
