// A modal window run by its real loop gives the keyboard back to the window below it, also when the
// window that opened it closes at the same moment (the payment screen and the item screen after a
// sale): the cash desk's idle screen is active again and takes the next code.

#include "platform/ui/ModalHook.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ModalHook, TheWindowBelowIsActiveAgainWhenTwoDialogsCloseTogether)
{
    const ui::ModalHandler anterior = ui::setModalHandler({}); // the real modal loops
    QDialog caixa;
    auto* codigo = new QLineEdit(&caixa);
    (new QVBoxLayout(&caixa))->addWidget(codigo);
    caixa.show();
    QApplication::setActiveWindow(&caixa);
    codigo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &caixa);

    QDialog itens(&caixa);
    QDialog pagamento(&itens);
    QTimer::singleShot(0, &itens, [&] {
        QTimer::singleShot(0, &pagamento, [&] {
            pagamento.accept();
            itens.accept();
        });
        ui::execModal(pagamento);
    });
    ui::execModal(itens);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(QApplication::activeWindow(), &caixa);
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    ui::setModalHandler(anterior);
}
