// Which focus moves a window's enter and exit handlers see: the first control entered when the window
// is shown, the moves between its controls; not the focus another window (a message box) takes and
// gives back, nor the one a combo box's own list takes and gives back.

#include "platform/testkit/Usuario.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class Janela : public ui::Form {
public:
    Janela()
    {
        auto* l = new QVBoxLayout(this);
        nome = new QLineEdit(this);
        nome->setObjectName(QStringLiteral("nome"));
        lista = new QComboBox(this);
        lista->setObjectName(QStringLiteral("lista"));
        lista->addItems({QStringLiteral("UM"), QStringLiteral("DOIS")});
        l->addWidget(nome);
        l->addWidget(lista);
    }
    QLineEdit* nome;
    QComboBox* lista;
    QStringList vistos; // "+nome" entered, "-nome" left

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched == nome || watched == lista) && ui::Form::focoEntreCampos(event))
            vistos << (event->type() == QEvent::FocusIn ? QStringLiteral("+") : QStringLiteral("-")) +
                          watched->objectName();
        return ui::Form::eventFilter(watched, event);
    }
};

} // namespace

TEST(FocoEntreCampos, TheFirstFieldIsEnteredOnShowAndTabMovesBetweenFields)
{
    Janela j;
    testkit::mostrar(j);
    EXPECT_EQ(j.vistos, QStringList({QStringLiteral("+nome")}));
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(j.vistos, QStringList({QStringLiteral("+nome"), QStringLiteral("-nome"), QStringLiteral("+lista")}));
}

TEST(FocoEntreCampos, AnotherWindowTakingAndGivingBackTheFocusIsNeitherLeavingNorEntering)
{
    Janela j;
    testkit::mostrar(j);
    j.vistos.clear();
    {
        QDialog outra; // as a message box over the window
        testkit::mostrar(outra);
        ASSERT_NE(QApplication::focusWidget(), j.nome);
    }
    QApplication::setActiveWindow(&j);
    testkit::aguardar();
    ASSERT_EQ(QApplication::focusWidget(), j.nome);
    EXPECT_TRUE(j.vistos.isEmpty()) << j.vistos.join(QLatin1Char(' ')).toStdString();
}

TEST(FocoEntreCampos, AComboBoxListOpeningAndClosingIsNeitherLeavingNorEntering)
{
    Janela j;
    testkit::mostrar(j);
    testkit::tecla(Qt::Key_Tab);
    j.vistos.clear();
    testkit::escolherComMouse(j.lista, QStringLiteral("DOIS"));
    EXPECT_EQ(j.lista->currentText(), QStringLiteral("DOIS"));
    EXPECT_EQ(QApplication::focusWidget(), j.lista);
    EXPECT_TRUE(j.vistos.isEmpty()) << j.vistos.join(QLatin1Char(' ')).toStdString();
}
