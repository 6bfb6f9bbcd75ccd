/*
 * Checks the branch list screen T_FrmFiliais, the report made from its rows and the company group
 * screen T_frmGrupoEmp against the test database. SetUp leaves one operator holding the right
 * OutFilial and two branches, 00001 active and 00003 inactive. The tests call the click handlers
 * directly, while a testkit::Responder answers the questions and keeps the texts shown. Results
 * are then read back from the labels and from the tables.
 */
#include "ConfigTestBase.h"

#include "config/screens/RelatorioFiliais.h"
#include "config/screens/T_FrmDados.h"
#include "config/screens/T_FrmFiliais.h"
#include "config/screens/T_frmGrupoEmp.h"
#include "platform/testkit/Messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class T_FrmFiliaisTest : public configtest::ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // Emptied so that the row inserted next is the only one: the later updates of OutFilial
        // have no where clause and would otherwise touch other operators too.
        testkit::clearTables({"senhas"});
        testkit::db().exec(QStringLiteral("insert into senhas (operador, OutFilial) values ('GERENTE', 'S')"));
        testkit::db().exec(QStringLiteral(
            "insert into filiais (codigofilial, descricao, fantasia, cnpj, inscricao, cidade, ativa) values "
            "('00001', 'MATRIZ', 'LOJA MATRIZ', '11222333000181', '032141840', 'RECIFE', 'S'), "
            "('00003', 'LOJA 3', 'LOJA TRÊS', '11444777000161', '', 'OLINDA', 'N')"));
        // Only 00003 gets a configfinanc row, which lets the delete test see whether deleting the
        // branch takes it along.
        testkit::db().exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00003')"));
    }
};

TEST_F(T_FrmFiliaisTest, CountsAndRights)
{
    T_FrmFiliais f;
    EXPECT_EQ(f.lblCadastradas->text(), QStringLiteral(" Filiais cadastradas : 2"));
    EXPECT_EQ(f.lblAtivas->text(), QStringLiteral(" Filiais ativas : 1"));
    EXPECT_TRUE(f.BitNovo->isEnabled());
    testkit::db().exec(QStringLiteral("update senhas set OutFilial = 'N'"));
    // A second screen is built after the update, so that its buttons are set from the right as it
    // now stands. Viewing stays allowed with 'N'.
    T_FrmFiliais g;
    EXPECT_FALSE(g.BitNovo->isEnabled());
    EXPECT_FALSE(g.Bitalterar->isEnabled());
    EXPECT_FALSE(g.BitExcluir->isEnabled());
    EXPECT_TRUE(g.btVisualizar->isEnabled());
}

TEST_F(T_FrmFiliaisTest, DeletingTheHeadOfficeIsRefusedAndABranchLosesOnlyItsRow)
{
    testkit::Responder r;
    T_FrmFiliais f;
    // Row 0 is 00001, the head office, and row 1 is 00003.
    f.selecionarLinha(0);
    f.BitExcluirClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Impossível excluir matriz !!"));
    f.selecionarLinha(1);
    // Set before the click, because the question is asked and answered inside BitExcluirClick.
    r.answer(true);
    f.BitExcluirClick();
    EXPECT_EQ(r.lastText(),
              QStringLiteral("Essa exclusão impossibilita visualização de movimentação da filial confirma ?"));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from filiais")).toInt(), 1);
    // The configfinanc row outlives its branch, so code reading that table can meet a branch code
    // that filiais no longer holds.
    EXPECT_EQ(
        testkit::db().scalar(QStringLiteral("select count(*) from configfinanc where codigofilial = '00003'")).toInt(),
        1);
    EXPECT_EQ(f.lblCadastradas->text(), QStringLiteral(" Filiais cadastradas : 1"));
}

TEST_F(T_FrmFiliaisTest, AlterationOpensTheCompanyScreenFilledWithTheSelectedBranch)
{
    testkit::Responder r;
    QString codigo;
    // Plays the user in the modal screen and answers as if it were cancelled. The code is copied
    // out and compared after the click, so the test also fails when no dialog opens, since codigo
    // then stays empty.
    r.onDialog([&](QDialog& d) {
        auto& dados = dynamic_cast<T_FrmDados&>(d);
        codigo = dados.txtCodigo->text();
        EXPECT_EQ(dados.lblTitulo->text(), QStringLiteral("Alterar dados da filial"));
        return int(QDialog::Rejected);
    });
    T_FrmFiliais f;
    f.selecionarLinha(1);
    f.BitalterarClick();
    EXPECT_EQ(codigo, QStringLiteral("00003"));
}

TEST_F(T_FrmFiliaisTest, PrintedList)
{
    T_FrmFiliais f;
    const report::TextReport r = config::relatorioFiliais(f.filiais());
    const QStringList linhas = r.pageLines(1);
    ASSERT_GE(linhas.size(), 8);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("LOJA MATRIZ")));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("FILIAIS CADASTRADAS")));
    EXPECT_TRUE(linhas[4].contains(QStringLiteral("[ FILIAL ][ FANTASIA")));
    EXPECT_TRUE(linhas[5].contains(QString(80, u'=')));
    EXPECT_TRUE(linhas[6].contains(QStringLiteral("00001")));
    EXPECT_TRUE(linhas[6].contains(QStringLiteral("LOJA MATRIZ")));
    EXPECT_TRUE(linhas[6].contains(QStringLiteral("RECIFE")));
    // The report prints without accents: LOJA TRÊS in the table becomes LOJA TRES on the page.
    EXPECT_TRUE(linhas[7].contains(QStringLiteral("LOJA TRES")));
}

TEST_F(T_FrmFiliaisTest, GroupScreen)
{
    testkit::db().exec(QStringLiteral("update senhas set OutFilial = 'S'"));
    {
        testkit::Responder r;
        T_frmGrupoEmp g;
        g.btcadastrarClick();
        EXPECT_EQ(r.lastText(), QStringLiteral("Erro ao tentar cadastrar!\rDIGITE O NOME DO GRUPO! "));
        g.txtGrupo->setText(QStringLiteral("SUPERMERCADO"));
        g.btcadastrarClick();
        EXPECT_EQ(g.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select empresa from empresas")).toString(),
              QStringLiteral("SUPERMERCADO"));
    testkit::Responder r;
    T_frmGrupoEmp g;
    // This only opens the rename panel; Button1Click below writes the name typed into
    // txtNovoGrupo.
    g.btalterarClick();
    g.btexcluirClick(); // does nothing while the rename panel is open
    EXPECT_TRUE(r.messages().empty());
    g.txtNovoGrupo->setText(QStringLiteral("CONFECCOES"));
    g.Button1Click();
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select empresa from empresas")).toString(),
              QStringLiteral("CONFECCOES"));
    r.answer(false);
    g.btexcluirClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Exclusão cancelada pelo usuário! "));
    r.answer(true);
    g.btexcluirClick();
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from empresas")).toInt(), 0);
    // With the table now empty there is nothing to rename, so the same click shows a message.
    g.btalterarClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Não existe nenhum grupo de empresas cadastrado ! "));
}

} // namespace
