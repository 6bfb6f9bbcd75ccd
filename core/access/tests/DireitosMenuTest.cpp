/*
 * Checks how an operator's rights and the state of the till shape the main menu, along two paths.
 * aplicarEstado takes a whole list of actions and sets what is greyed or hidden; liberarAcao takes
 * one action name at the moment of use and answers whether it may open, showing a message or a
 * release dialog where needed. Both work for the operator named in the global glb_operador, so a
 * test sets it before calling either. testkit::Responder answers the dialogs and collects the
 * message texts, which are then compared in order.
 */
#include "AccessFixture.h"

#include "core/access/Access.h"
#include "core/access/screens/DireitosMenuTela.h"
#include "core/access/screens/T_FrmLogon.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

using namespace accesstest;

namespace {

class DireitosMenuTest : public AccessTest {
protected:
    // A stand-in of the main window's action list: a menu and a tool bar bound to the same actions.
    struct Janela {
        // Must stay the first member. Members are destroyed in reverse order, so menu and barra go
        // before their parent; were w destroyed first, it would delete both as its children
        // although they are not heap objects.
        QWidget w;
        QMenu menu{&w};
        QToolBar barra{&w};
        QList<QAction*> acoes;
        // Gives nullptr for a name the constructor did not create. The tests use the result at
        // once, so a name must be added to that list before it is checked.
        QAction* acao(const QString& nome)
        {
            for (QAction* a : acoes)
                if (a->objectName() == nome)
                    return a;
            return nullptr;
        }
        Janela()
        {
            for (const char* n : {"Action16", "Action27", "Action44", "Action43", "Action45", "Action48", "Action59",
                                  "Factoring", "Action22", "ActOperadores", "Action61", "Action56"}) {
                // The window owns each action, while the menu and the tool bar only refer to it.
                // One pointer in both places means that a single state change shows in both.
                auto* a = new QAction(QString::fromLatin1(n), &w);
                a->setObjectName(QString::fromLatin1(n));
                menu.addAction(a);
                barra.addAction(a);
                acoes << a;
            }
        }
    };
};

TEST_F(DireitosMenuTest, PerfisDeDireitosDesligamAsAcoes)
{
    criarOperador(QStringLiteral("CAIXA"), QStringLiteral("c"));
    criarOperador(QStringLiteral("GERENTE"), QStringLiteral("g"),
                  {QStringLiteral("gerente"), QStringLiteral("relcaixa"), QStringLiteral("outcontpag"),
                   QStringLiteral("rotconf")});
    acesso::ContextoMenu ctx;
    ctx.caixaAberto = true;

    glb_operador = QStringLiteral("CAIXA");
    Janela j;
    acesso::aplicarEstado(j.acoes, ctx);
    // The till is open here, so these are off because CAIXA was given no rights, not because of
    // the till.
    for (const char* n : {"Action16", "Action27", "Action44", "Action43", "Action22", "Action61", "Action56"})
        EXPECT_FALSE(j.acao(QString::fromLatin1(n))->isEnabled()) << n;
    for (const char* n : {"Action45", "Action59", "ActOperadores"})
        EXPECT_TRUE(j.acao(QString::fromLatin1(n))->isEnabled()) << n;
    EXPECT_TRUE(j.acao(QStringLiteral("Action48"))->isVisible());
    EXPECT_FALSE(j.acao(QStringLiteral("Factoring"))->isVisible());

    // The same window is used again, so the second call must also switch on what the first one
    // switched off.
    glb_operador = QStringLiteral("GERENTE");
    acesso::aplicarEstado(j.acoes, ctx);
    for (const char* n : {"Action16", "Action27", "Action44", "Action43", "Action22"})
        EXPECT_TRUE(j.acao(QString::fromLatin1(n))->isEnabled()) << n;
    // None of the four rights given to GERENTE covers this action.
    EXPECT_FALSE(j.acao(QStringLiteral("Action61"))->isEnabled());
}

TEST_F(DireitosMenuTest, CaixaFechadoEFactoring)
{
    criarOperador(QStringLiteral("ANA"), QStringLiteral("a"));
    glb_operador = QStringLiteral("ANA");
    Janela j;
    acesso::ContextoMenu ctx;
    ctx.caixaAberto = false;
    // With the till closed and "S" set, the first round cannot tell which of them greys Action45.
    // The second round opens the till and leaves only perClasse as the cause.
    ctx.perClasse = QStringLiteral("S");
    acesso::aplicarEstado(j.acoes, ctx);
    EXPECT_FALSE(j.acao(QStringLiteral("Action45"))->isEnabled());
    EXPECT_FALSE(j.acao(QStringLiteral("Action59"))->isEnabled());
    EXPECT_FALSE(j.acao(QStringLiteral("Action48"))->isVisible());
    EXPECT_TRUE(j.acao(QStringLiteral("Factoring"))->isVisible());
    ctx.caixaAberto = true;
    acesso::aplicarEstado(j.acoes, ctx);
    EXPECT_FALSE(j.acao(QStringLiteral("Action45"))->isEnabled()); // PerClasse "S" greys the cash desk
    EXPECT_TRUE(j.acao(QStringLiteral("Action59"))->isEnabled());
    EXPECT_TRUE(j.acao(QStringLiteral("Action48"))->isVisible());
}

TEST_F(DireitosMenuTest, GuardasNaExecucao)
{
    criarOperador(QStringLiteral("ANA"), QStringLiteral("a"), {QStringLiteral("estconstransf")});
    glb_operador = QStringLiteral("ANA");
    acesso::ContextoMenu ctx;
    ctx.caixaAberto = true;
    testkit::Responder r;
    EXPECT_FALSE(acesso::liberarAcao(QStringLiteral("Action26"), ctx));
    EXPECT_FALSE(acesso::liberarAcao(QStringLiteral("actAuditoria"), ctx));
    EXPECT_FALSE(acesso::liberarAcao(QStringLiteral("Action107"), ctx));
    EXPECT_FALSE(acesso::liberarAcao(QStringLiteral("Action12"), ctx));
    EXPECT_FALSE(acesso::liberarAcao(QStringLiteral("Action16"), ctx)); // greyed: no message, nothing opens
    EXPECT_TRUE(acesso::liberarAcao(QStringLiteral("Action38"), ctx));  // either transfer right opens
    EXPECT_TRUE(acesso::liberarAcao(QStringLiteral("ActOperadores"), ctx));
    // Five refusals leave four texts, in the order of the calls. The whole list is compared, so a
    // message from Action16 or from an allowed action would fail here.
    EXPECT_EQ(r.texts(),
              QStringList({QStringLiteral("Acesso negado ao relatório de caixas !"), QStringLiteral("Acesso negado  !"),
                           QStringLiteral("Acesso restrito para usuários habilitados !"),
                           QStringLiteral("Você não tem acesso a esta área ANA !")}));
    // A right granted meanwhile counts at the next use, without showing the window again.
    testkit::db().exec(QStringLiteral("update senhas set relauditoria = 'S' where operador = 'ANA'"));
    EXPECT_TRUE(acesso::liberarAcao(QStringLiteral("actAuditoria"), ctx));
}

TEST_F(DireitosMenuTest, SaldoDoOperadorPedeLiberacao)
{
    criarOperador(QStringLiteral("ANA"), QStringLiteral("a"));
    criarOperador(QStringLiteral("CHEFE"), QStringLiteral("chefe1"), {QStringLiteral("relcaixa")});
    glb_operador = QStringLiteral("ANA");
    acesso::ContextoMenu ctx;
    testkit::Responder r;
    // Set before liberarAcao because the dialog opens inside that call and the test gets control
    // back only when it has closed.
    r.onDialog([](QDialog& d) {
        auto& dlg = dynamic_cast<T_FrmLogon&>(d);
        EXPECT_EQ(dlg.lblRestricao->text(), QStringLiteral("Relatório de caixa"));
        dlg.BitBtn2Click();
        return dlg.result();
    });
    // ANA lacks the right, but this action offers a release by someone else instead of refusing
    // outright. Cancelling the dialog turns the answer into a refusal.
    EXPECT_FALSE(acesso::liberarAcao(QStringLiteral("caixa"), ctx));
    r.onDialog([](QDialog& d) {
        auto& dlg = dynamic_cast<T_FrmLogon&>(d);
        dlg.txtUsuario->setText(QStringLiteral("CHEFE"));
        dlg.TxtSenha->setText(QStringLiteral("chefe1"));
        dlg.BitBtn1Click();
        return dlg.result();
    });
    // CHEFE holds relcaixa, so his name and password release the action while ANA remains the
    // operator.
    EXPECT_TRUE(acesso::liberarAcao(QStringLiteral("caixa"), ctx));
    EXPECT_EQ(glb_operadorLiberacao, QStringLiteral("CHEFE"));
}

} // namespace
