// A field kept in upper case: letters typed at the end or in the middle come out upper case (accents
// too), the cursor stays where the operator is typing, and a text set by the program is left as it is.

#include "platform/testkit/Usuario.h"
#include "platform/ui/CampoMaiusculo.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(CampoMaiusculo, DigitadoNoFimENoMeio)
{
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    auto* nome = new QLineEdit(&janela);
    l->addWidget(nome);
    ui::campoMaiusculo(nome);
    testkit::mostrar(janela);
    nome->setFocus();
    testkit::digitar(QStringLiteral("joão silva"));
    EXPECT_EQ(nome->text(), QStringLiteral("JOÃO SILVA"));
    nome->setCursorPosition(4);
    testkit::digitar(QStringLiteral("zé"));
    EXPECT_EQ(nome->text(), QStringLiteral("JOÃOZÉ SILVA"));
    EXPECT_EQ(nome->cursorPosition(), 6) << "o cursor fica onde se digita";
    nome->setText(QStringLiteral("minúsculo vindo do cadastro"));
    EXPECT_EQ(nome->text(), QStringLiteral("minúsculo vindo do cadastro")) << "só o que se digita muda";
}
