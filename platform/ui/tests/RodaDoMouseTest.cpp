// The wheel over a drop-down list or a number box changes it only while it has the focus; over a box
// without it, the turn scrolls the form that holds the box.
#include "platform/testkit/Usuario.h"
#include "platform/ui/RodaDoMouse.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void rolar(QWidget* w)
{
    const QPointF meio = QPointF(w->rect().center());
    QWheelEvent e(meio, w->mapToGlobal(meio), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(RodaDoMouseTest, TheWheelChangesOnlyTheBoxThatHasTheFocus)
{
    ui::instalarRodaSoNoFoco();
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    auto* texto = new QLineEdit(&janela);
    auto* combo = new QComboBox(&janela);
    combo->addItems({"Sim", "Não", "Talvez"});
    auto* numero = new QSpinBox(&janela);
    l->addWidget(texto);
    l->addWidget(combo);
    l->addWidget(numero);
    testkit::mostrar(janela);
    texto->setFocus();
    QApplication::processEvents();

    rolar(combo);
    rolar(numero);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(numero->value(), 0);

    combo->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(combo->hasFocus());
    rolar(combo);
    EXPECT_EQ(combo->currentIndex(), 1);
}

// A long form in a scrolled area, as a person rolls the wheel down it: the turns that pass over a list
// box scroll the form, the box keeps its item and the focus stays in the field being typed. A box the
// operator clicked takes the wheel.
TEST(RodaDoMouseTest, RollingAScrolledFormPastABoxScrollsTheForm)
{
    QWidget janela;
    auto* raiz = new QVBoxLayout(&janela);
    auto* area = new QScrollArea(&janela);
    raiz->addWidget(area);
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    auto* texto = new QLineEdit(pagina);
    l->addWidget(texto);
    auto* layout = new QComboBox(pagina);
    layout->addItems({"1 - Retrato", "2 - Paisagem"});
    auto* copias = new QSpinBox(pagina);
    l->addWidget(layout);
    l->addWidget(copias);
    for (int i = 0; i < 30; ++i)
        l->addWidget(new QLineEdit(pagina));
    area->setWidget(pagina);
    janela.resize(300, 200);
    testkit::mostrar(janela);
    texto->setFocus();
    testkit::aguardar();

    testkit::rolarRoda(layout, 1);
    testkit::rolarRoda(copias, 1);
    EXPECT_EQ(layout->currentText(), QStringLiteral("1 - Retrato"));
    EXPECT_EQ(copias->value(), 0);
    EXPECT_TRUE(texto->hasFocus());
    EXPECT_GT(area->verticalScrollBar()->value(), 0);

    area->verticalScrollBar()->setValue(0);
    testkit::aguardar();
    testkit::clicarEm(copias);
    ASSERT_TRUE(copias->hasFocus());
    testkit::rolarRoda(copias, -1);
    EXPECT_EQ(copias->value(), 1);
}
