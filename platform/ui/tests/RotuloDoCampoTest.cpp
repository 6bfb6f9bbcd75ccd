// A click on a field's caption puts the cursor in its field, whichever way the window lays its captions
// out: a form row, a grid (beside or over the field), a row of a box, a caption placed by hand; a
// heading and a caption of a disabled field leave the focus where it was.

#include "platform/testkit/Usuario.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QLineEdit* campo(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

class JanelaComRotulos : public ui::Form {
public:
    JanelaComRotulos()
    {
        auto* raiz = new QVBoxLayout(this);
        titulo = new QLabel(QStringLiteral("Cadastro da Empresa"), this);
        raiz->addWidget(titulo);

        auto* form = new QFormLayout;
        nome = campo(this, "nome");
        form->addRow(QStringLiteral("Nome da Empresa:"), nome);
        // A caption whose field sits in a row with a button.
        responsavel = campo(this, "responsavel");
        auto* linha = new QHBoxLayout;
        linha->addWidget(responsavel, 1);
        linha->addWidget(new QPushButton(QStringLiteral("..."), this));
        rotuloResponsavel = new QLabel(QStringLiteral("Responsável:"), this);
        form->addRow(rotuloResponsavel, linha);
        raiz->addLayout(form);

        auto* grade = new QGridLayout;
        rotuloCidade = new QLabel(QStringLiteral("Cidade:"), this);
        cidade = campo(this, "cidade");
        grade->addWidget(rotuloCidade, 0, 0);
        grade->addWidget(cidade, 0, 1);
        rotuloUF = new QLabel(QStringLiteral("UF"), this);
        uf = new QComboBox(this);
        uf->setObjectName(QStringLiteral("uf"));
        uf->addItems({QStringLiteral("PE"), QStringLiteral("SP")});
        grade->addWidget(rotuloUF, 1, 0);
        grade->addWidget(uf, 2, 0);
        raiz->addLayout(grade);

        auto* caixa = new QHBoxLayout;
        rotuloNumero = new QLabel(QStringLiteral("Número:"), this);
        numero = new QSpinBox(this);
        numero->setObjectName(QStringLiteral("numero"));
        caixa->addWidget(rotuloNumero);
        caixa->addWidget(numero);
        rotuloBloqueado = new QLabel(QStringLiteral("Código:"), this);
        bloqueado = campo(this, "bloqueado");
        bloqueado->setEnabled(false);
        caixa->addWidget(rotuloBloqueado);
        caixa->addWidget(bloqueado);
        raiz->addLayout(caixa);

        // Placed by hand, as some panels are.
        painel = new QWidget(this);
        painel->setFixedSize(400, 60);
        rotuloFone = new QLabel(QStringLiteral("Fone:"), painel);
        rotuloFone->setGeometry(8, 8, 40, 20);
        fone = campo(painel, "fone");
        fone->setGeometry(56, 6, 120, 24);
        raiz->addWidget(painel);
    }
    QLabel *titulo, *rotuloResponsavel, *rotuloCidade, *rotuloUF, *rotuloNumero, *rotuloBloqueado, *rotuloFone;
    QLineEdit *nome, *responsavel, *cidade, *bloqueado, *fone;
    QComboBox* uf;
    QSpinBox* numero;
    QWidget* painel;
};

} // namespace

TEST(RotuloDoCampo, AClickOnACaptionPutsTheCursorInItsField)
{
    JanelaComRotulos j;
    testkit::mostrar(j);
    struct Caso {
        QLabel* rotulo;
        QWidget* campo;
    };
    QLabel* rotuloNome = qobject_cast<QLabel*>(
        static_cast<QFormLayout*>(j.nome->parentWidget()->layout()->itemAt(1)->layout())->labelForField(j.nome));
    ASSERT_NE(rotuloNome, nullptr);
    for (const Caso& c : {Caso{j.rotuloResponsavel, j.responsavel}, Caso{rotuloNome, j.nome},
                          Caso{j.rotuloCidade, j.cidade}, Caso{j.rotuloUF, j.uf}, Caso{j.rotuloNumero, j.numero},
                          Caso{j.rotuloFone, j.fone}}) {
        testkit::clicarEm(j.titulo); // elsewhere first
        testkit::clicarEm(c.rotulo);
        EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.rotulo->text().toStdString();
    }
    // Then what is typed goes into the field.
    testkit::clicarEm(j.rotuloResponsavel);
    testkit::digitar(QStringLiteral("ANA"));
    EXPECT_EQ(j.responsavel->text(), QStringLiteral("ANA"));
}

TEST(RotuloDoCampo, AHeadingOrTheCaptionOfADisabledFieldLeavesTheFocusWhereItWas)
{
    JanelaComRotulos j;
    testkit::mostrar(j);
    testkit::clicarEm(j.cidade);
    testkit::clicarEm(j.titulo);
    EXPECT_EQ(QApplication::focusWidget(), j.cidade);
    testkit::clicarEm(j.rotuloBloqueado);
    EXPECT_EQ(QApplication::focusWidget(), j.cidade);
}
