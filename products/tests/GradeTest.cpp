// Grade models and the grade quantity dialog, through the rows they write and the messages they show.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "products/GradeDados.h"
#include "products/screens/T_frmgrade.h"
#include "products/screens/T_frmgradeQtd.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace grade_test {

// Exercises the product variant functions and the two variant dialogs against the test database,
// checking both the rows left in the tables and the texts of the messages. GradeTest empties the
// tables and loads two models, "Tamanho" with P, M, G and "Cor" with AZUL; GradeQtdTest adds
// product 10 with the three sizes on top of that. Screens are driven by filling their widgets and
// calling their click handlers directly, while a Responder created before them captures the
// messages. Row numbers used in the tests depend on the order in which SetUp inserts the values.
void apontar()
{
    // The screens are built without a connection argument, so the shared connection has to point
    // at the test database before one of them is created.
    definirConexao(testkit::databaseSettings());
}

// Expects a query that yields a single value, in practice a count(*), and returns it as a number;
// p binds the named parameters.
qint64 contar(const QString& sql, const Params& p = {})
{
    return testkit::db().scalar(sql, p).toLongLong();
}

class GradeTest : public ::testing::Test {
protected:
    // Runs before each test, so no test sees rows from another. The operator is GRADE and senhas
    // is left empty, which means that operator starts without any recorded right; the correction
    // test relies on this.
    void SetUp() override
    {
        apontar();
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("GRADE");
        testkit::clearTables({"grade", "produtosgrade", "entradagrade", "senhas"});
        Connection& c = testkit::db();
        // The order P, M, G matters: later tests take row 0 as P, row 1 as M and row 2 as G.
        for (const char* t : {"P", "M", "G"})
            c.exec(QStringLiteral("insert into grade (modelo, grade) values ('Tamanho', :g)"),
                   {{QStringLiteral("g"), QString::fromLatin1(t)}});
        c.exec(QStringLiteral("insert into grade (modelo, grade) values ('Cor', 'AZUL')"));
    }
    Connection& c = testkit::db();
};

// The return value is the number of variant rows created: 3 for "Tamanho", and 0 for "Nenhuma", a
// model with no rows in grade, which is accepted without an error.
TEST_F(GradeTest, NewProductGetsOneRowPerValueOfItsModel)
{
    EXPECT_EQ(grade::criarGradeDoProduto(c, QStringLiteral("00001"), QStringLiteral("10"), QStringLiteral("CAMISA"),
                                         QStringLiteral("Tamanho")),
              3);
    EXPECT_EQ(grade::criarGradeDoProduto(c, QStringLiteral("00002"), QStringLiteral("10"), QStringLiteral("CAMISA"),
                                         QStringLiteral("Nenhuma")),
              0);
    DataSet ds =
        grade::listarGradeQtd(c, QStringLiteral("produtosgrade"), QStringLiteral("10"), QStringLiteral("00001"));
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.field(0, QStringLiteral("grade")).asString(), QStringLiteral("P"));
    EXPECT_EQ(ds.field(0, QStringLiteral("descricaograde")).asString(), QStringLiteral("Tamanho"));
    // A new variant starts with quantity zero.
    EXPECT_EQ(ds.field(2, QStringLiteral("quantidade")).asCurrency(), Currency());
    // The product row refers to its value through codigograde, which holds the inc of the grade
    // row. It is read from the table because inc is assigned on insertion.
    const QString incG = c.scalar(QStringLiteral("select inc from grade where grade='G'")).toString();
    EXPECT_EQ(ds.field(2, QStringLiteral("codigograde")).asString(), incG);
}

// Sets up product 10 at two branches under "Tamanho" and product 11 at one branch under "Cor", so
// a new value can be seen to reach the first two rows' products and not the third.
TEST_F(GradeTest, AddingAValueReachesEveryProductOfTheModel)
{
    grade::criarGradeDoProduto(c, QStringLiteral("00001"), QStringLiteral("10"), QStringLiteral("A"),
                               QStringLiteral("Tamanho"));
    grade::criarGradeDoProduto(c, QStringLiteral("00002"), QStringLiteral("10"), QStringLiteral("A"),
                               QStringLiteral("Tamanho"));
    grade::criarGradeDoProduto(c, QStringLiteral("00001"), QStringLiteral("11"), QStringLiteral("B"),
                               QStringLiteral("Cor"));

    testkit::Responder r;
    T_frmgrade f;
    f.btNovaClick();
    f.txtgrade->setText(QStringLiteral("GG"));
    f.btOkClick();
    EXPECT_TRUE(r.texts().isEmpty());
    // The form opens on "Tamanho": its three values plus GG make 4, although grade now holds 5
    // rows counting AZUL.
    EXPECT_EQ(f.cdsGrade.recordCount(), 4);
    const QString inc = c.scalar(QStringLiteral("select inc from grade where grade='GG'")).toString();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from produtosgrade where grade='GG' and codigograde=:i"),
                     {{QStringLiteral("i"), inc}}),
              2); // product 10 at both branches, not the colour product

    f.btNovaClick();
    f.txtgrade->setText(QStringLiteral("GG"));
    f.btOkClick();
    // A duplicate is judged within the model being shown, so GG is refused here and accepted below
    // once "Cor" is selected.
    EXPECT_EQ(r.lastText(), QStringLiteral("Grade já cadastrada !"));

    // The same text under the other model is another value; no product of "Cor" at 00002.
    f.mostrarModelo(QStringLiteral("Cor"));
    f.btNovaClick();
    f.txtgrade->setText(QStringLiteral("GG"));
    f.btOkClick();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from grade where grade='GG'")), 2);
    // The two rows of product 10 from before plus one for product 11 at 00001 give 3.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from produtosgrade where grade='GG'")), 3);
}

// Renaming changes the row in grade but not the text copied to the products; deleting afterwards
// still finds those product rows.
TEST_F(GradeTest, RenamingKeepsTheOldTextOfProductsAndDeletingRemovesTheirStock)
{
    grade::criarGradeDoProduto(c, QStringLiteral("00001"), QStringLiteral("10"), QStringLiteral("A"),
                               QStringLiteral("Tamanho"));
    // Gives P some stock, so the deletion below is shown to go ahead even when the variant has a
    // quantity.
    c.exec(QStringLiteral("update produtosgrade set quantidade=5 where grade='P'"));

    testkit::Responder r;
    T_frmgrade f;
    f.setLinhaAtual(0); // P
    f.btAlterarClick();
    f.txtgrade->setText(QStringLiteral("M"));
    f.btAlterarOkClick();
    // M already belongs to the same model, so the rename stops before the confirmation question.
    // The form stays in editing, and the next attempt needs only a new text.
    EXPECT_EQ(r.lastText(), QStringLiteral("Grade já existe !"));
    f.txtgrade->setText(QStringLiteral("PP"));
    f.btAlterarOkClick();
    // This is the confirmation question; no answer is set in this test, and the rename goes
    // through with the Responder's default.
    EXPECT_EQ(r.lastText(), QStringLiteral("Alterar grade ?"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from grade where grade='PP'")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from produtosgrade where grade='P'")), 1);

    const int inc = c.scalar(QStringLiteral("select inc from grade where grade='PP'")).toInt();
    // The value is now PP while the product still says P, so the deletion can't be matching on the
    // current text. Of the product's three rows, M and G remain.
    grade::excluirValor(c, inc);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from grade where modelo='Tamanho'")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from produtosgrade")), 2);
}

// Adds product 10 with its three variants at branch 00001, all with quantity zero, for the tests
// of the quantity dialog.
class GradeQtdTest : public GradeTest {
protected:
    void SetUp() override
    {
        // The base must run first: it inserts the "Tamanho" values, and without them
        // criarGradeDoProduto would create no rows.
        GradeTest::SetUp();
        grade::criarGradeDoProduto(c, QStringLiteral("00001"), QStringLiteral("10"), QStringLiteral("CAMISA"),
                                   QStringLiteral("Tamanho"));
    }
    // Enters one share of the quantity as a user would: chooses the variant row, types the amount
    // and confirms it. The row must be chosen first, since it decides which variant receives the
    // amount.
    void distribuir(T_frmgradeQtd& d, int linha, const char* qtd)
    {
        d.setLinhaAtual(linha);
        d.txtqtd->setText(QString::fromLatin1(qtd));
        d.btIncluirClick();
    }
    // Puts the dialog in the state of a stock entry of 10 units, number 77. The fields are filled
    // before FormShow, which uses them to load the variants, the title and the remaining quantity.
    void preparar(T_frmgradeQtd& d)
    {
        d.codigo = QStringLiteral("10");
        d.codigofilial = QStringLiteral("00001");
        d.quantidade = Currency::fromUnits(10);
        d.entradaNumero = QStringLiteral("77");
        d.origem = QStringLiteral("Entrada");
        d.pnlEntrada->setVisible(true);
        d.FormShow();
    }
};

// Follows 10 units to zero: after 4 for P the label shows 6.00, and 6 for G uses up the rest,
// which accepts the dialog without a further click.
TEST_F(GradeQtdTest, DistributingTheWholeQuantityClosesTheDialog)
{
    testkit::Responder r;
    T_frmgradeQtd d;
    preparar(d);
    EXPECT_EQ(d.lblTitulo->text(), QStringLiteral("Qtd por grade: Tamanho"));
    EXPECT_EQ(d.lblRest->text(), QStringLiteral("10.00"));
    distribuir(d, 0, "4");
    EXPECT_EQ(d.lblRest->text(), QStringLiteral("6.00"));
    // Rejected is also the value QDialog holds before it is finished, so this says the dialog has
    // not been accepted yet.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    distribuir(d, 2, "6");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Ordering by inc returns the rows as they were entered, P and then G. M received nothing and
    // has no row.
    DataSet rows =
        c.select(QStringLiteral("select grade, quantidade, origem, numero, descricao from entradagrade order by inc"));
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.field(0, QStringLiteral("grade")).asString(), QStringLiteral("P"));
    EXPECT_EQ(rows.field(1, QStringLiteral("grade")).asString(), QStringLiteral("G"));
    EXPECT_EQ(rows.field(1, QStringLiteral("quantidade")).asCurrency(), Currency::fromUnits(6));
    EXPECT_EQ(rows.field(0, QStringLiteral("origem")).asString(), QStringLiteral("Entrada"));
    EXPECT_EQ(rows.field(0, QStringLiteral("numero")).asString(), QStringLiteral("77"));
    EXPECT_EQ(rows.field(0, QStringLiteral("descricao")).asString(), QStringLiteral("CAMISA"));
    EXPECT_TRUE(r.texts().isEmpty());
}

// 4 and 4 leave 2.00, so 3 is too much: the message appears, the remainder stays and no third row
// is written.
TEST_F(GradeQtdTest, TooMuchIsRefusedAndReopeningStartsAfresh)
{
    testkit::Responder r;
    {
        // The inner block destroys the first dialog with its distribution unfinished, leaving two
        // rows in entradagrade for the second one to find.
        T_frmgradeQtd d;
        preparar(d);
        distribuir(d, 0, "4");
        distribuir(d, 1, "4");
        EXPECT_EQ(d.lblRest->text(), QStringLiteral("2.00"));
        distribuir(d, 2, "3");
        EXPECT_EQ(r.lastText(), QStringLiteral("Quantidade distribuída incorretamente nas grades!"));
        EXPECT_EQ(d.lblRest->text(), QStringLiteral("2.00"));
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from entradagrade")), 2);
    }
    T_frmgradeQtd again;
    preparar(again);
    // Opening the dialog again for the same entry removes the unfinished rows, so the full
    // quantity can be distributed from the start.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from entradagrade")), 0);
}

TEST_F(GradeQtdTest, CorrectingAVariantNeedsTheRightAndLeavesTheProductAlone)
{
    testkit::Responder r;
    T_frmgradeQtd d;
    d.codigo = QStringLiteral("10");
    d.codigofilial = QStringLiteral("00001");
    d.btAlterar->setEnabled(true);
    d.FormShow();
    d.btAlterarClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("acesso negado para acerto !"));

    // The dialog is already open when the right is granted, and the next click succeeds, so the
    // right is looked up at each click and not kept from opening.
    c.exec(QStringLiteral("insert into senhas (operador, estacerto) values ('GRADE', 'S')"));
    d.setLinhaAtual(1);
    d.btAlterarClick();
    // The amount is typed with a decimal comma, and is stored as 7.50.
    d.txtqtd->setText(QStringLiteral("7,5"));
    d.btAlterarQtdClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma ? "));
    EXPECT_EQ(c.scalar(QStringLiteral("select quantidade from produtosgrade where grade='M'")).toString(),
              QStringLiteral("7.50"));
    // The list held by the dialog must show the new quantity too, not just the table.
    EXPECT_EQ(d.cdsGradeQtd.field(1, QStringLiteral("quantidade")).asCurrency(), *Currency::parse(u"7.5"));
}

// A match moves the selection to the variant found; a failed search shows a message and leaves the
// earlier selection, here G, in place.
TEST_F(GradeQtdTest, SearchFindsTheFirstVariantBeginningWithTheText)
{
    testkit::Responder r;
    T_frmgradeQtd d;
    d.codigo = QStringLiteral("10");
    d.codigofilial = QStringLiteral("00001");
    d.FormShow();
    d.txtProcura->setText(QStringLiteral("G"));
    d.txtProcuraEnter();
    EXPECT_EQ(d.gradeEscolhida(), QStringLiteral("G"));
    d.txtProcura->setText(QStringLiteral("X"));
    d.txtProcuraEnter();
    EXPECT_EQ(r.lastText(), QStringLiteral("Grade não encontrada !"));
    EXPECT_EQ(d.gradeEscolhida(), QStringLiteral("G"));
}

// With no variants the title ends after its colon and nothing is selected, but opening the dialog
// still works. temGrade tells the two cases apart: false for product 99, true for product 10.
TEST_F(GradeQtdTest, AProductWithoutVariantsShowsAnEmptyList)
{
    T_frmgradeQtd d;
    d.codigo = QStringLiteral("99");
    d.codigofilial = QStringLiteral("00001");
    d.FormShow();
    EXPECT_EQ(d.lblTitulo->text(), QStringLiteral("Qtd por grade: "));
    EXPECT_TRUE(d.gradeEscolhida().isEmpty());
    EXPECT_FALSE(grade::temGrade(c, QStringLiteral("99"), QStringLiteral("00001")));
    EXPECT_TRUE(grade::temGrade(c, QStringLiteral("10"), QStringLiteral("00001")));
}

} // namespace grade_test
