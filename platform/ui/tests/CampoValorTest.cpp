// The amount field of every screen: its "0.00" is selected whenever the operator reaches it, by a key
// or by a click, so what he types replaces it; a later click places the cursor; a field he was typing in
// keeps its cursor when its window comes back from another one.

#include "platform/testkit/Usuario.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class JanelaValores : public ui::Form {
public:
    JanelaValores()
    {
        auto* l = new QVBoxLayout(this);
        codigo = campoNomeado(this, "codigo");
        quantidade = valorNomeado(this, "quantidade");
        preco = valorNomeado(this, "preco");
        l->addWidget(codigo);
        l->addWidget(quantidade);
        l->addWidget(preco);
    }
    QLineEdit *codigo, *quantidade, *preco;
    // Run when the code is left: stands for a picker, another window that takes the keyboard while the
    // focus is on its way to the quantity.
    std::function<void()> aoSairDoCodigo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == codigo && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) &&
            aoSairDoCodigo)
            aoSairDoCodigo();
        return ui::Form::eventFilter(watched, event);
    }
};

} // namespace

TEST(CampoValor, ReachedByEnterOrTabItsTextIsReplaced)
{
    JanelaValores j;
    testkit::mostrar(j);
    testkit::digitarEnter(QStringLiteral("A1"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("quantidade"));
    testkit::digitarEnter(QStringLiteral("20"));
    EXPECT_EQ(j.quantidade->text(), QStringLiteral("20"));
    testkit::tecla(Qt::Key_Backtab);
    testkit::digitar(QStringLiteral("3,5"));
    EXPECT_EQ(j.quantidade->text(), QStringLiteral("3.5"));
}

TEST(CampoValor, AfterAnotherWindowOnTheWayInItsTextIsStillSelected)
{
    JanelaValores j;
    QDialog outra;
    j.aoSairDoCodigo = [&] {
        testkit::mostrar(outra);
        outra.hide();
        testkit::aguardar();
    };
    testkit::mostrar(j);
    testkit::tecla(Qt::Key_Return);
    QApplication::setActiveWindow(&j); // the window manager gives the window back
    testkit::aguardar();
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("quantidade"));
    testkit::digitar(QStringLiteral("20"));
    EXPECT_EQ(j.quantidade->text(), QStringLiteral("20"));
}

TEST(CampoValor, AClickEntersItALaterClickPlacesTheCursorAndTypingGoesOnAfterAnotherWindow)
{
    JanelaValores j;
    testkit::mostrar(j);
    testkit::clicarEm(j.preco); // entering: what is typed is the price
    testkit::digitar(QStringLiteral("2"));
    EXPECT_EQ(j.preco->text(), QStringLiteral("2"));
    testkit::clicarEm(j.preco); // the cursor where the click fell: at the start
    EXPECT_FALSE(j.preco->hasSelectedText());
    testkit::tecla(Qt::Key_End);
    testkit::digitar(QStringLiteral(".1"));
    {
        QDialog outra; // a message over the window while the operator types
        testkit::mostrar(outra);
    }
    QApplication::setActiveWindow(&j);
    testkit::aguardar();
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("preco"));
    testkit::digitar(QStringLiteral("5"));
    EXPECT_EQ(j.preco->text(), QStringLiteral("2.15"));
}
