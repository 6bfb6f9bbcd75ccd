// Enter in a window: it moves from a box to the next control, and on a focused button it presses that
// button once, whether the button is the window's default one or not.

#include "platform/testkit/Usuario.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class JanelaComBotao : public ui::Form {
public:
    explicit JanelaComBotao(bool padrao)
    {
        auto* l = new QVBoxLayout(this);
        valor = new QLineEdit(this);
        valor->setObjectName(QStringLiteral("valor"));
        ok = new QPushButton(QStringLiteral("&Ok"), this);
        ok->setObjectName(QStringLiteral("ok"));
        ok->setAutoDefault(padrao);
        l->addWidget(valor);
        l->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] { cliques << valor->text(); });
    }
    QLineEdit* valor;
    QPushButton* ok;
    QStringList cliques;
};

} // namespace

TEST(EnterNoBotao, EnterLeavesTheBoxForTheButtonAndPressesItOnce)
{
    for (const bool padrao : {false, true}) {
        JanelaComBotao j(padrao);
        testkit::mostrar(j);
        testkit::digitarEnter(QStringLiteral("20"));
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("ok")) << padrao;
        EXPECT_TRUE(j.cliques.isEmpty()) << padrao;
        testkit::tecla(Qt::Key_Return);
        EXPECT_EQ(j.cliques, QStringList({QStringLiteral("20")})) << padrao;
    }
}

TEST(EnterNoBotao, ADisabledButtonIsNotPressed)
{
    JanelaComBotao j(false);
    testkit::mostrar(j);
    testkit::digitarEnter(QStringLiteral("5"));
    j.ok->setEnabled(false);
    testkit::tecla(Qt::Key_Return);
    EXPECT_TRUE(j.cliques.isEmpty());
}
