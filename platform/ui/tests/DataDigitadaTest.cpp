// A date typed in a window's date box as people write it: with or without its slashes, reached by Enter,
// by a click on the part to change, or over the whole date selected.

#include "platform/testkit/Usuario.h"
#include "platform/ui/Form.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class JanelaComData : public ui::Form {
public:
    JanelaComData()
    {
        auto* l = new QVBoxLayout(this);
        antes = new QLineEdit(this);
        antes->setObjectName(QStringLiteral("antes"));
        data = new QDateEdit(this);
        data->setObjectName(QStringLiteral("data"));
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data->setCalendarPopup(true);
        data->setDate(QDate(2026, 12, 15));
        depois = new QLineEdit(this);
        depois->setObjectName(QStringLiteral("depois"));
        l->addWidget(antes);
        l->addWidget(data);
        l->addWidget(depois);
    }
    // A click on the box's text at the given character position.
    void clicarNaPosicao(int posicao)
    {
        auto* linha = data->findChild<QLineEdit*>();
        const int y = linha->height() / 2;
        int x = 0;
        while (x < linha->width() && linha->cursorPositionAt(QPoint(x, y)) < posicao)
            ++x;
        QTest::mouseClick(linha, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, y));
        testkit::aguardar();
    }
    QLineEdit* antes;
    QDateEdit* data;
    QLineEdit* depois;
};

} // namespace

TEST(DataDigitada, ByEnterTheDateTakesAsTyped)
{
    const struct {
        const char* digitado;
        QDate esperada;
    } casos[] = {
        {"01/11/2026", QDate(2026, 11, 1)}, {"31/01/2025", QDate(2025, 1, 31)}, {"01112026", QDate(2026, 11, 1)},
        {"1/11/2026", QDate(2026, 11, 1)},  {"5/3/2024", QDate(2024, 3, 5)},    {"28/02/2027", QDate(2027, 2, 28)},
    };
    for (const auto& c : casos) {
        JanelaComData j;
        testkit::mostrar(j);
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("data"));
        testkit::digitarEnter(QString::fromLatin1(c.digitado));
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("depois")) << c.digitado;
        EXPECT_EQ(j.data->date(), c.esperada) << c.digitado;
    }
}

TEST(DataDigitada, AClickSelectsThePartUnderThePointer)
{
    JanelaComData j;
    testkit::mostrar(j);
    // On the day: the whole date typed from there.
    j.clicarNaPosicao(1);
    testkit::digitar(QStringLiteral("31/01/2026"));
    EXPECT_EQ(j.data->date(), QDate(2026, 1, 31));
    // On the month: only the month typed.
    j.clicarNaPosicao(4);
    testkit::digitar(QStringLiteral("03"));
    EXPECT_EQ(j.data->date(), QDate(2026, 3, 31));
    // On the year.
    j.clicarNaPosicao(8);
    testkit::digitarEnter(QStringLiteral("2024"));
    EXPECT_EQ(j.data->date(), QDate(2024, 3, 31));
}

TEST(DataDigitada, OverTheWholeDateSelectedTheTypedDateReplacesIt)
{
    JanelaComData j;
    testkit::mostrar(j);
    // As a screen does when it points at a refused date.
    j.data->setFocus();
    j.data->selectAll();
    testkit::digitarEnter(QStringLiteral("07/08/2025"));
    EXPECT_EQ(j.data->date(), QDate(2025, 8, 7));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("depois"));
}
