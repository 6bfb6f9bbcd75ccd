/*
 * Plays an operator at the area register and then reads the areas table back, so both the window
 * and the stored rows are checked. The fixture puts sellers into two branches, and the tests that
 * need existing areas insert them before the form is shown. A Responder created ahead of the form
 * collects the messages, which are compared as whole lists or by their last entry. Branch 00001 is
 * the one worked in; rows of 00002 are there to show that proposing, changing and deleting stay
 * within the branch.
 */
#include "config/screens/T_Frmareas.h"
#include "config/tests/RegistrosTestBase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class AreasTest : public configtest::RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        // Two sellers belong to branch 00001 and one to 00002, so a combo count of 2 shows that
        // the other branch's seller is left out.
        testkit::db().exec(
            QStringLiteral("INSERT INTO vendedores (codigofilial, codigo, nome) VALUES "
                           "('00001', '007', 'JOAO'), ('00001', '002', 'ANA'), ('00002', '009', 'SUL')"));
    }
    // Leaves out seller and percentage, which therefore read back as an empty text and 0.00 in the
    // expected rows.
    static void area(const char* filial, const char* codigo, const char* descricao)
    {
        testkit::db().exec(QStringLiteral("INSERT INTO areas (Codigofilial, codigo, descricao) VALUES (:f, :c, :d)"),
                           {{QStringLiteral("f"), QString::fromUtf8(filial)},
                            {QStringLiteral("c"), QString::fromUtf8(codigo)},
                            {QStringLiteral("d"), QString::fromUtf8(descricao)}});
    }
    // Gives one text per row with the columns joined by '|'. Ordering by branch and code keeps the
    // expected lists independent of the order of insertion.
    static QStringList areas()
    {
        return linhas(QStringLiteral("select Codigofilial, codigo, descricao, vendedor, percentual from areas "
                                     "order by Codigofilial, codigo"));
    }
};

// An area with its seller, typed as a person does; the next code is proposed after the branch's last.
TEST_F(AreasTest, AnAreaWithItsSeller)
{
    // The proposal must be 0010, one after 0009. If the branch were ignored, the 0015 of branch
    // 00002 would lead to 0016.
    area("00001", "0009", "CENTRO");
    area("00002", "0015", "SUL");
    testkit::Responder r;
    T_Frmareas f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Nova"));
    EXPECT_EQ(f.lblFaixa->text(), QStringLiteral("Cadastro de área de ação "));
    EXPECT_EQ(f.Txtcodigo->text(), QStringLiteral("0010"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("Txtdesc"));
    testkit::digitarEnter(QStringLiteral("zona norte"));
    testkit::digitarEnter(QStringLiteral("2,5"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cboVendedor"));
    EXPECT_EQ(f.cboVendedor->count(), 2);
    // The seller is picked by code, and the code alone, 007, is what the row holds in vendedor.
    testkit::escolherComMouse(f.cboVendedor, QStringLiteral("007"));
    testkit::clicar(f, QStringLiteral("Salvar"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Área cadastrada com sucesso !")});
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    EXPECT_EQ(areas(),
              (QStringList{QStringLiteral("00001|0009|CENTRO||0.00"), QStringLiteral("00001|0010|ZONA NORTE|007|2.50"),
                           QStringLiteral("00002|0015|SUL||0.00")}));
}

TEST_F(AreasTest, RefusalsOfTheSave)
{
    area("00001", "0012", "CENTRO");
    struct Caso {
        const char* codigo;
        const char* descricao;
        QString mensagem;
        QChar tipo;
    };
    // The first case depends on padding: "12" has to become 0012 before the duplicate check can
    // find the existing row. The other two each leave one required field empty.
    const Caso casos[] = {
        {"12", "OUTRA", QStringLiteral("Código de área '0012' já existe !"), u'E'},
        {"13", "", QStringLiteral("Preencha a descricão da área ! "), u'C'},
        {"", "OUTRA", QStringLiteral("Preencha o código da área !! "), u'C'},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        testkit::Responder r;
        T_Frmareas f;
        testkit::mostrar(f);
        testkit::clicar(f, QStringLiteral("Nova"));
        // Set directly, with no key pressed in the field, so the padded '0012' in the message
        // cannot depend on Enter.
        f.Txtcodigo->setText(QString::fromUtf8(c.codigo));
        f.Txtdesc->setText(QString::fromUtf8(c.descricao));
        testkit::clicar(f, QStringLiteral("Salvar"));
        // Stops here when no message came, because back() on an empty list is undefined.
        ASSERT_FALSE(r.messages().empty());
        EXPECT_EQ(r.lastText(), c.mensagem);
        EXPECT_EQ(r.messages().back().tipo, c.tipo);
    }
    // The one row left is the area inserted at the start, so none of the three attempts stored
    // anything.
    EXPECT_EQ(areas().size(), 1);
}

TEST_F(AreasTest, ChangeAndDeleteLeaveTheOtherBranchAlone)
{
    // Both branches use code 0001, so an update or delete that matched on the code alone would
    // also hit the second row.
    area("00001", "0001", "CENTRO");
    area("00002", "0001", "CENTRO SUL");
    testkit::Responder r;
    T_Frmareas f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(f.lblFaixa->text(), QStringLiteral("Alteração de área de ação "));
    EXPECT_FALSE(f.Txtcodigo->isEnabled());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("Txtdesc"));
    f.Txtdesc->selectAll();
    testkit::digitarEnter(QStringLiteral("CENTRO NOVO"));
    // Set as edited text in the form code-name; the part before the dash, 002, is what gets
    // stored.
    f.cboVendedor->setEditText(QStringLiteral("002-ANA"));
    testkit::clicar(f.btConfAlterar);
    EXPECT_EQ(areas(), (QStringList{QStringLiteral("00001|0001|CENTRO NOVO|002|0.00"),
                                    QStringLiteral("00002|0001|CENTRO SUL||0.00")}));
    // No answer is set on the Responder, and the row is gone afterwards, so the question counts as
    // confirmed by default.
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Deseja excluir a àrea de ação 'CENTRO NOVO' ?")});
    EXPECT_EQ(areas(), QStringList{QStringLiteral("00002|0001|CENTRO SUL||0.00")});
    r.clear();
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Nenhuma área cadastrada !")});

    // An area deleted meanwhile by another workstation: the change says so.
    area("00001", "0002", "LESTE");
    // The row was inserted behind the form's back, so the list is loaded again before "Alterar"
    // can find it.
    f.FormShow();
    testkit::clicar(f, QStringLiteral("Alterar"));
    testkit::db().exec(QStringLiteral("delete from areas where Codigofilial = '00001'"));
    r.clear();
    testkit::clicar(f.btConfAlterar);
    ASSERT_EQ(r.messages().size(), 1u);
    // Compares just the fixed heading, as the error detail that follows it may vary.
    EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Ligue para o Suporte e informe o erro abaixo !\r\r\n")));
}

TEST_F(AreasTest, TypedCodeIsPadded)
{
    testkit::Responder r;
    T_Frmareas f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Nova"));
    EXPECT_EQ(f.Txtcodigo->text(), QStringLiteral("0001"));
    f.Txtcodigo->setFocus();
    // Without the selection the digits would be added to the proposed 0001 instead of replacing
    // it.
    f.Txtcodigo->selectAll();
    testkit::digitarEnter(QStringLiteral("12"));
    EXPECT_EQ(f.Txtcodigo->text(), QStringLiteral("0012"));
    // Relies on Enter having moved the focus on to the description; no Enter follows, so the click
    // on "Salvar" has to take the text as it stands.
    testkit::digitar(QStringLiteral("NORTE"));
    testkit::clicar(f, QStringLiteral("Salvar"));
    EXPECT_EQ(areas(), QStringList{QStringLiteral("00001|0012|NORTE||0.00")});
}

} // namespace
