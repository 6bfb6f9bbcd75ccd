// The commission entries of the main window: each opens its screen for an operator holding
// relcomissao, and without it each is refused with its own message and opens nothing.
#include "app/tests/JanelaPrincipalFixture.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/testkit/Messages.h"

#include <gtest/gtest.h>

namespace {

// Checks the link between menu actions, operator rights and the screens they open, by running
// actions by name on the menu of a main window. The rights are columns of ANA's row in senhas,
// changed between the halves of each test. Where opening is expected, telaAberta yields the name
// of the screen that appeared; where refusal is expected, a Responder collects the messages and
// counts the dialogs.
class ComissoesMenuTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::db().exec("update senhas set trocarsenha='N' where operador='ANA'");
    }
};

struct AcaoComissao {
    const char* acao;
    const char* tela;
    // Compared as UTF-8 because one refusal has accented letters; the action and screen names are
    // plain ASCII.
    const char* recusa;
    QChar tipo;
};

const AcaoComissao acoesComissao[] = {
    {"Action50", "T_FrmComisInd", "Acesso negado!", u'I'},
    {"Action51", "T_frmComisGeral", "Acesso negado!", u'I'},
    {"Action89", "T_frmComissIndValor", "Acesso negado!", u'E'},
    {"Action41", "T_frmComissGeralVal", "Você não tem acesso a este módulo!", u'I'},
    {"Action115", "T_frmComissCob", "Acesso negado!", u'I'},
};

TEST_F(ComissoesMenuTest, EachCommissionEntryOpensItsScreenOnlyWithTheRight)
{
    testkit::db().exec("update senhas set relcomissao='S' where operador='ANA'");
    {
        // Each half sets the right first and then builds its own window, so the result does not
        // depend on when the window reads it.
        T_main m;
        m.iniciarAoMostrar = false;
        for (const AcaoComissao& a : acoesComissao) {
            SCOPED_TRACE(a.acao);
            EXPECT_EQ(telaAberta([&] { m.menu->executar(QString::fromLatin1(a.acao)); }), QString::fromLatin1(a.tela));
        }
    }
    testkit::db().exec("update senhas set relcomissao='N' where operador='ANA'");
    T_main m;
    m.iniciarAoMostrar = false;
    for (const AcaoComissao& a : acoesComissao) {
        SCOPED_TRACE(a.acao);
        // A new Responder for each action, so the counts below cover that action alone.
        testkit::Responder r;
        m.menu->executar(QString::fromLatin1(a.acao));
        EXPECT_EQ(r.dialogCount(), 0);
        // An ASSERT, because the next lines index the first message and must not run on an empty
        // list.
        ASSERT_EQ(r.messages().size(), 1u);
        EXPECT_EQ(r.messages()[0].texto, QString::fromUtf8(a.recusa));
        EXPECT_EQ(r.messages()[0].tipo, a.tipo);
    }
}

// "&Pagamento Comissões" asks no right; "&4 - Funcionários" asks outfuncionarios.
TEST_F(ComissoesMenuTest, CommissionPaymentOpensWithoutARightAndEmployeesOnlyWithTheirs)
{
    testkit::db().exec("update senhas set relcomissao='N', outfuncionarios='N' where operador='ANA'");
    {
        T_main m;
        m.iniciarAoMostrar = false;
        EXPECT_EQ(telaAberta([&] { m.menu->executar(QStringLiteral("btComissao")); }), QStringLiteral("T_frmComissaoCR"));
        // Created after the commission screen has been checked, so it records just the refused
        // employees entry.
        testkit::Responder r;
        m.menu->executar(QStringLiteral("Action123"));
        EXPECT_EQ(r.dialogCount(), 0);
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Acesso negado !")});
    }
    testkit::db().exec("update senhas set outfuncionarios='S' where operador='ANA'");
    T_main m;
    m.iniciarAoMostrar = false;
    EXPECT_EQ(telaAberta([&] { m.menu->executar(QStringLiteral("Action123")); }), QStringLiteral("T_frmFuncionarios"));
}

} // namespace
