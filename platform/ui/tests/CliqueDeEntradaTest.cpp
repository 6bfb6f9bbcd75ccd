// A value field entered by a click takes what is typed next as its new value, whatever kind of value
// field it is; a text field, or a document's masked box, keeps the cursor where the click put it.

#include "platform/testkit/Usuario.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/Form.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class JanelaCampos : public ui::Form {
public:
    JanelaCampos()
    {
        auto* l = new QVBoxLayout(this);
        antes = campoNomeado(this, "antes");
        l->addWidget(antes);
        valor = valorNomeado(this, "valor");
        valor->setText(QStringLiteral("39.90"));
        parcelas = campoNomeado(this, "parcelas");
        parcelas->setText(QStringLiteral("1"));
        ui::campoNumerico(parcelas, ui::TipoNumero::Inteiro);
        vencimento = campoNomeado(this, "vencimento");
        vencimento->setInputMask(QStringLiteral("99/99/9999"));
        vencimento->setText(QStringLiteral("26/01/2027"));
        data = new QDateEdit(QDate(2027, 1, 26), this);
        data->setObjectName(QStringLiteral("data"));
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        nome = campoNomeado(this, "nome");
        nome->setText(QStringLiteral("JOSE"));
        cnpj = campoNomeado(this, "cnpj");
        cnpj->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
        rotuloValor = new QLabel(QStringLiteral("Dinheiro R$:"), this);
        rotuloValor->setBuddy(valor);
        for (QWidget* w : std::initializer_list<QWidget*>{valor, parcelas, vencimento, data, nome, cnpj})
            l->addWidget(w);
        l->addWidget(rotuloValor);
    }
    QLineEdit *antes, *valor, *parcelas, *vencimento, *nome, *cnpj;
    QDateEdit* data;
    QLabel* rotuloValor;
};

QString texto(QWidget* w)
{
    if (auto* d = qobject_cast<QDateEdit*>(w))
        return d->date().toString(QStringLiteral("dd/MM/yyyy"));
    return static_cast<QLineEdit*>(w)->displayText();
}

} // namespace

TEST(CliqueDeEntrada, AValueFieldEnteredByAClickTakesWhatIsTypedAsItsNewValue)
{
    const struct {
        const char* campo;
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {"valor", "50", "50"},
        {"parcelas", "3", "3"},
        {"vencimento", "15022027", "15/02/2027"},
        {"data", "15/02/2027", "15/02/2027"},
        // A text and a document's mask: the cursor where the click fell, at the start.
        {"nome", "A", "AJOSE"},
        {"cnpj", "1", "1_.___.___/____-__"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        JanelaCampos j;
        testkit::mostrar(j);
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("antes"));
        auto* campo = j.findChild<QWidget*>(QString::fromLatin1(c.campo));
        testkit::clicarEm(campo);
        ASSERT_EQ(testkit::nomeFocado(), QString::fromLatin1(c.campo));
        testkit::digitar(QString::fromLatin1(c.digitado));
        EXPECT_EQ(texto(campo), QString::fromLatin1(c.esperado));
    }
}

// Reached with its value selected (by Enter, or as a screen opens on it), the first click into the field
// keeps it so; a later click puts the cursor where it falls, to mend a digit; a click on the caption
// enters the field as a click on it does.
TEST(CliqueDeEntrada, TheFirstClickIntoAFieldReachedSelectedKeepsItALaterOneMendsADigit)
{
    JanelaCampos j;
    testkit::mostrar(j);
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("valor"));
    testkit::clicarEm(j.valor);
    testkit::digitar(QStringLiteral("42"));
    EXPECT_EQ(j.valor->text(), QStringLiteral("42"));
    testkit::clicarEm(j.valor); // at the start of the text
    testkit::digitar(QStringLiteral("1"));
    EXPECT_EQ(j.valor->text(), QStringLiteral("142"));

    testkit::clicarEm(j.antes);
    testkit::clicarEm(j.rotuloValor);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("valor"));
    testkit::digitar(QStringLiteral("7"));
    EXPECT_EQ(j.valor->text(), QStringLiteral("7"));
}
