// A click into a masked box puts the cursor where the next character goes: the digits typed after a
// click into the middle of an empty or half-typed CNPJ fill it in order; a click inside what was typed
// keeps its place, so one digit can be mended there.

#include "platform/testkit/Usuario.h"
#include "platform/ui/CampoMascarado.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class JanelaCnpj : public ui::Form {
public:
    JanelaCnpj()
    {
        auto* l = new QVBoxLayout(this);
        nome = campoNomeado(this, "nome", 40);
        cnpj = campoNomeado(this, "cnpj");
        cnpj->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
        // As wide as its text, as the screens make their masked boxes.
        cnpj->setFixedWidth(cnpj->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16);
        l->addWidget(nome);
        l->addWidget(cnpj);
    }
    QLineEdit *nome, *cnpj;
};

} // namespace

TEST(CampoMascarado, DigitsTypedAfterAClickIntoTheMiddleFillTheMaskInOrder)
{
    struct Caso {
        const char* antes;  // typed before the click (from the start of the box)
        const char* depois; // typed after the click into the middle
        const char* mostrado;
    };
    const Caso casos[] = {
        {"", "11222333000181", "11.222.333/0001-81"},
        {"1122", "2333000181", "11.222.333/0001-81"},
        {"", "112", "11.2__.___/____-__"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.antes);
        JanelaCnpj j;
        testkit::mostrar(j);
        testkit::clicarEm(j.cnpj);
        testkit::digitar(QString::fromLatin1(k.antes));
        testkit::clicarEm(j.nome);
        testkit::clicarNoMeio(j.cnpj);
        testkit::digitar(QString::fromLatin1(k.depois));
        EXPECT_EQ(j.cnpj->displayText(), QString::fromLatin1(k.mostrado));
    }
}

TEST(CampoMascarado, AClickInsideWhatWasTypedKeepsItsPlace)
{
    JanelaCnpj j;
    testkit::mostrar(j);
    testkit::clicarEm(j.cnpj);
    testkit::digitar(QStringLiteral("11222333000181"));
    testkit::clicarEm(j.nome);
    testkit::clicarNoMeio(j.cnpj);
    const int onde = j.cnpj->cursorPosition();
    EXPECT_GT(onde, 3);
    EXPECT_LT(onde, 15);
}

TEST(CampoMascarado, TheFirstFreePlaceSkipsTheSeparators)
{
    const QString mascara = QStringLiteral("99.999.999/9999-99;_");
    EXPECT_EQ(ui::primeiraPosicaoLivre(mascara, QStringLiteral("__.___.___/____-__")), 0);
    EXPECT_EQ(ui::primeiraPosicaoLivre(mascara, QStringLiteral("11.___.___/____-__")), 3);
    EXPECT_EQ(ui::primeiraPosicaoLivre(mascara, QStringLiteral("11.222.333/0001-81")), 18);
    // Without a blank character given, the blank is a space; an escaped character is a separator.
    EXPECT_EQ(ui::primeiraPosicaoLivre(QStringLiteral("(999)9999-9999"), QStringLiteral("(81 )    -    ")), 3);
    EXPECT_EQ(ui::primeiraPosicaoLivre(QStringLiteral("\\A99"), QStringLiteral("A1 ")), 2);
}
