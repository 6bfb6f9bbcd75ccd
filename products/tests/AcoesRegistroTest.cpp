// The register's record actions from a new operator's point of view: a product with a size grade is
// registered and copied to a second branch, its price and margin are changed, and it is deleted once
// its stock is zero.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "products/ProdutosDados.h"
#include "products/screens/T_FrmAltprodutos.h"
#include "products/screens/T_FrmCadProdutos.h"
#include "products/screens/T_FrmCadPrdFilial.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_FrmProdutosAcoes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace acoes_registro_test {

// Sets up a head office '00001' and a branch '00002' in the test database, then drives the
// register's actions against them. SetUp writes the process-wide globals, the configuration data
// set and the shared product list, so each test starts from the same state whatever ran before it.
// A test queues its dialog handlers and answers on a Responder first and only then calls the
// action, because the action opens its windows from inside the call. Results are then checked in
// three places: the messages recorded, the rows read back through s(), and the list held in
// memory.
class AcoesRegistroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("NOVO");
        glb_grupo = QStringLiteral("1");
        glb_matriz = true;
        // Emptying the tables comes before the inserts: the expected code '1' and the counts
        // without a product filter hold only when no rows are left from another test.
        testkit::clearTables({"produtos", "produtosfilial", "produtosgrade", "grade", "auditoria", "senhas", "filiais",
                              "configfinanc", "qtdregistros"});
        c.exec(QStringLiteral("insert into senhas (operador, estcad, estalt, estexcluir, estcusto, Estvercustos) "
                              "values ('NOVO', 'S', 'S', 'S', 'S', 'S')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, grupo) values ('00001', 'MATRIZ', '1'), "
                              "('00002', 'LOJA 2', '1')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, produtoscadastro, prodcodaut) values "
                              "('00001', 'S', 'N')"));
        // Three sizes under one model, so a product given the grade 'Tamanho' must produce three
        // rows in produtosgrade for the branch.
        for (const char* t : {"P", "M", "G"})
            c.exec(QStringLiteral("insert into grade (modelo, grade) values ('Tamanho', :g)"),
                   {{QStringLiteral("g"), QString::fromLatin1(t)}});
        // Has to follow the insert into configfinanc, otherwise the data set would be loaded
        // without the branch's configuration row.
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        // This switch and the product list below outlive a single test, so both are put back here.
        // The refusals for an empty list depend on that reset.
        T_FrmCadProdutos::propoeCodigo() = true;
        produtos::dados() = produtos::DadosProdutos{};
    }
    // Opens the list of branch '00001' from the products table. The test calls it again after each
    // direct SQL update, before the next action, so that the list matches the changed rows.
    void abrirLista()
    {
        produtos::abrirLista({QStringLiteral("select * from produtos where codigofilial = '00001'"), {}},
                             QStringLiteral("produtos"), QStringLiteral("00001"));
    }
    // Returns the first value as text, so decimals are compared with the scale of their column, as
    // in '60.00'.
    QString s(const QString& sql) { return c.scalar(sql).toString(); }
    Connection& c = testkit::db();
};

TEST_F(AcoesRegistroTest, RegisterChangeAndDelete)
{
    testkit::Responder r;
    T_FrmProdutos f;
    acoesRegistro::ligarAcoesProduto(f);
    EXPECT_TRUE(f.btNovo->isEnabled());

    // Queued before novo() because the window runs inside that call. The cast to a reference
    // throws if a different window opens, so a wrong window cannot pass unnoticed.
    r.onDialog([](QDialog& d) {
        auto& cad = dynamic_cast<T_FrmCadProdutos&>(d);
        cad.FormShow();
        cad.Edit3->setText(QStringLiteral("BERMUDA"));
        cad.EditGrupo->setCurrentText(QStringLiteral("ROUPAS"));
        cad.Editsubgrupo->setCurrentText(QStringLiteral("JEANS"));
        cad.txtcusto->setText(QStringLiteral("40"));
        cad.txtmargem->setText(QStringLiteral("50"));
        // Setting the text moves no focus, so the exit handler is called by hand to work out the
        // price: 40 plus 50% gives 60.00.
        cad.txtmargemExit();
        cad.cboGrade->setCurrentText(QStringLiteral("Tamanho"));
        // Only the other branch is listed as marked; the head office, where the product is being
        // registered, is not.
        EXPECT_EQ(cad.filiaisMarcadas(), QStringList{QStringLiteral("00002 LOJA 2")});
        cad.btConfirmarClick();
        // The product is already saved by the confirm click, so ending the window as rejected does
        // not undo it.
        return int(QDialog::Rejected);
    });
    acoesRegistro::novo(f);
    EXPECT_EQ(r.lastText(), QStringLiteral("Produto cadastrado com sucesso !\rO último código cadastrado foi :'1'"));
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtos where codigo='1'")), QStringLiteral("60.00"));
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtosfilial where codigo='1' and codigofilial='00002'")),
              QStringLiteral("60.00"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from produtosgrade where codigofilial='00002'")), QStringLiteral("3"));

    abrirLista();
    r.onDialog([](QDialog& d) {
        auto& alt = dynamic_cast<T_FrmAltprodutos&>(d);
        alt.FormShow();
        alt.txtmargem->setText(QStringLiteral("75"));
        alt.txtmargemExit();
        // The cost stays 40, so a margin of 75 gives 40 x 1.75 = 70.00.
        EXPECT_EQ(alt.txtpreco->text(), QStringLiteral("70.00"));
        alt.btalterarClick();
        return d.result();
    });
    // The answer must be queued before alterar() asks. Accepting it is what carries the 70.00 into
    // produtosfilial as well.
    r.answer(true); // "Alterar preço nas filiais ?"
    acoesRegistro::alterar(f);
    EXPECT_EQ(s(QStringLiteral("select margemlucro from produtos")), QStringLiteral("75.00"));
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtosfilial")), QStringLiteral("70.00"));
    EXPECT_TRUE(r.texts().contains(QStringLiteral("Alterar preço nas filiais ?")));

    // Any stock blocks the deletion. The status must stay 'Normal', which shows that the refusal
    // comes before anything is written.
    c.exec(QStringLiteral("update produtos set quantidade = 4"));
    abrirLista();
    r.clear();
    acoesRegistro::excluir(f);
    EXPECT_EQ(r.lastText(),
              QStringLiteral("Não é possível excluir produto com quantidade. Acerte primeiro a quantidade !"));
    EXPECT_EQ(s(QStringLiteral("select situacao from produtos")), QStringLiteral("Normal"));

    c.exec(QStringLiteral("update produtos set quantidade = 0"));
    abrirLista();
    // Drops the messages of the refused attempt, so that first() below is the first message of
    // this call.
    r.clear();
    // With zero stock the row is kept and only its status changes, in both product tables, with
    // one audit row. No answer is queued for the question, so the test relies on the Responder
    // accepting it by default.
    acoesRegistro::excluir(f);
    EXPECT_EQ(r.texts().first(), QStringLiteral("Devido a legislação PAF ECF não é possível excluir item cadastrados. "
                                                "A situação do produto ficará como excluído ! "));
    EXPECT_EQ(r.lastText(), QStringLiteral("Colocar situção como Excluído no produto 'BERMUDA' ?"));
    EXPECT_EQ(s(QStringLiteral("select situacao from produtos")), QStringLiteral("Excluído"));
    EXPECT_EQ(s(QStringLiteral("select situacao from produtosfilial")), QStringLiteral("Excluído"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from auditoria where acao='Exclusão de produto'")),
              QStringLiteral("1"));
    // The list in memory has to show the new status without being opened again.
    EXPECT_EQ(produtos::dados().ClientDataSetPrd1Pesq.field(QStringLiteral("situacao")).asString(),
              QStringLiteral("Excluído"));
}

// No list is opened here, so the three actions meet the empty data that SetUp left, and each
// refuses with its own text.
TEST_F(AcoesRegistroTest, EditRefusals)
{
    testkit::Responder r;
    T_FrmProdutos f;
    acoesRegistro::alterar(f);
    EXPECT_EQ(r.lastText(), QStringLiteral("Sem registros para alterar!"));
    acoesRegistro::excluir(f);
    EXPECT_EQ(r.lastText(), QStringLiteral("Sem registros para excluir!"));
    acoesRegistro::verFoto(f);
    EXPECT_EQ(r.lastText(), QStringLiteral("Sem registros para ver foto!"));
    // An item added to an emptied combo box becomes the current one, which makes the filter's
    // branch differ from glb_filial.
    f.cbofilial->clear();
    f.cbofilial->addItem(QStringLiteral("00002 LOJA 2"));
    // The list is still empty, yet the message is about the branch: that check comes before the
    // one for missing records.
    acoesRegistro::alterar(f);
    EXPECT_EQ(r.lastText(), QStringLiteral("O filtro está com filial diferente !"));
}

// A branch whose products come from the head office: Insert says so, the register closes for the
// branch registration window, and its "&Sair" opens the register again.
TEST_F(AcoesRegistroTest, BranchRegistrationSairReopensTheRegister)
{
    // Replaces the head office values from SetUp before the window is built, so that the register
    // opens as a branch.
    glb_filial = QStringLiteral("00002");
    glb_tabelaProdutos = QStringLiteral("produtosfilial");
    testkit::Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    testkit::mostrar(f);
    QStringList janelas;
    // The two handlers are used in the order they are queued, one for each window opened. They
    // write to janelas by reference, which therefore has to live until the key press below has
    // returned.
    r.onDialog([&](QDialog& d) {
        janelas << d.metaObject()->className();
        auto& cf = dynamic_cast<T_FrmCadPrdFilial&>(d);
        testkit::mostrar(cf);
        testkit::clicar(cf.BitSair);
        return cf.result();
    });
    // Ends the reopened register at once; it runs inside the key press, which could not return
    // while that window stayed open.
    r.onDialog([&](QDialog& d) {
        janelas << d.metaObject()->className();
        return int(QDialog::Rejected);
    });
    // The key is pressed from the quick search field, so the focus has to be there first.
    f.txtBuscaRapida->setFocus();
    testkit::tecla(Qt::Key_Insert);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Filial. Selecione o produto apartir da matriz !")});
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("T_FrmCadPrdFilial"), QStringLiteral("T_FrmProdutos")}));
    EXPECT_FALSE(f.isVisible());
}

} // namespace acoes_registro_test
