// A window whose panel opens below its fields grows; it is moved back inside the screen, so the
// panel's buttons stay in reach.

#include "platform/testkit/EsperaJanelas.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(JanelaNaTela, JanelaQueCresceVoltaParaDentroDaTela)
{
    ui::Form janela;
    auto* l = new QVBoxLayout(&janela);
    auto* campos = new QWidget(&janela);
    campos->setMinimumSize(200, 100);
    auto* painel = new QWidget(&janela);
    painel->setMinimumSize(200, 300);
    painel->hide();
    l->addWidget(campos);
    l->addWidget(painel);

    const QRect area = janela.screen()->availableGeometry();
    testkit::mostrar(janela);
    const QPoint canto(area.left() + 10, area.bottom() - janela.frameGeometry().height() - 10);
    janela.move(canto);
    // The window manager places the frame where it was asked: only then does the window grow from there.
    ASSERT_TRUE(testkit::esperarJanelas([&] { return janela.frameGeometry().topLeft() == canto; }))
        << janela.frameGeometry().left() << "," << janela.frameGeometry().top();

    painel->show();
    janela.adjustSize();
    const auto dentro = [&] {
        const QRect m = janela.frameGeometry();
        return janela.height() >= 400 && m.bottom() <= area.bottom() && m.top() >= area.top();
    };
    testkit::esperarJanelas(dentro);

    EXPECT_GE(janela.height(), 400);
    EXPECT_LE(janela.frameGeometry().bottom(), area.bottom());
    EXPECT_GE(janela.frameGeometry().top(), area.top());
    EXPECT_EQ(janela.frameGeometry().left(), area.left() + 10);
}
