// The wheel over a drop-down list or a number box changes it only while it has the focus.
#include "platform/ui/RodaDoMouse.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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
    janela.show();
    janela.activateWindow();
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
