// The withdrawal entries of the main window and the cash desk's F5: each opens its window in its mode,
// and the query from the main menu opens without deletion.

#include "app/tests/JanelaPrincipalFixture.h"
#include "cash/screens/T_FrmSangria.h"
#include "cash/screens/T_frmConsDesp.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "pos/screens/TeclasPdv.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

// Opens the withdrawal and expense query windows by menu action, by F5 on the main window and by
// the cash desk's key handler, then checks which window came up and in which mode. The setup
// grants ANA the expense flags and registers one expense account with one sub-account, because
// without both F5 answers with a message in place of the window. A responder stands in for the
// operator: it reads the window's state and rejects it.
class MenuSangriaTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::db().exec("update senhas set outretirada='S', Despesaslancar='S', despesasrel='S', trocarsenha='N'"
                           " where operador='ANA'");
        testkit::clearTables({"despesas", "despesasub"});
        testkit::db().exec("insert into despesas (conta, codigofilial, descricao) values ('00001', '00001', 'GERAIS')");
        testkit::db().exec("insert into despesasub (idconta, idsubconta, codigofilial, descricao) values"
                           " ('00001', '00001', '00001', 'COFRE')");
    }
};

TEST_F(MenuSangriaTest, WithoutAnExpenseAccountAndSubAccountTheOperatorIsToldWhatToRegister)
{
    T_main m;
    m.iniciarAoMostrar = false;
    testkit::mostrar(m);
    // The order matters: the first pass leaves an account without sub-accounts, the second leaves
    // neither. With both missing, the message about the account is the one expected.
    for (const char* preparo : {"delete from despesasub", "delete from despesas"}) {
        SCOPED_TRACE(preparo);
        testkit::db().exec(QString::fromLatin1(preparo));
        // A new responder for each pass keeps the earlier message out of the count.
        testkit::Responder r;
        testkit::tecla(Qt::Key_F5);
        EXPECT_EQ(r.dialogCount(), 0);
        ASSERT_EQ(r.messages().size(), 1u);
        EXPECT_EQ(r.messages()[0].tipo, QLatin1Char('I'));
        EXPECT_TRUE(
            r.lastText().contains(QStringLiteral("cadastre no plano de contas (menu 1 - Arquivos > 8 - Despesas > "
                                                 "1 - Plano de contas)")))
            << r.lastText().toStdString();
        EXPECT_TRUE(
            r.lastText().startsWith(QString::fromLatin1(preparo).endsWith(QLatin1String("despesasub"))
                                        ? QStringLiteral("Nenhuma sub-conta de despesa cadastrada nesta filial !")
                                        : QStringLiteral("Nenhuma conta de despesa cadastrada nesta filial !")));
    }
}

TEST_F(MenuSangriaTest, EntriesOpenTheWithdrawalInTheirModeAndTheQueryWithoutDeletion)
{
    T_main m;
    m.iniciarAoMostrar = false;
    struct Aberta {
        QString classe, modo;
        // Starts true so that the later check for false can pass only if the query window was
        // really read.
        bool excluir = true;
    };
    // The handler keeps a reference to the Aberta it fills, so that object must outlive the
    // opening of the window.
    const auto registrar = [](testkit::Responder& r, Aberta& a) {
        r.onDialog([&a](QDialog& d) {
            a.classe = QString::fromLatin1(d.metaObject()->className());
            if (auto* s = qobject_cast<T_FrmSangria*>(&d))
                a.modo = s->sangria;
            if (auto* q = qobject_cast<T_frmConsDesp*>(&d))
                a.excluir = q->btExcluir->isEnabled();
            return int(QDialog::Rejected);
        });
    };
    // The same window serves two entries, told apart by its mode, S or N. The query has no mode,
    // so modo stays empty.
    const std::vector<std::tuple<QString, QString, QString>> casos = {
        {"Action53", "T_FrmSangria", "S"}, {"Action56", "T_FrmSangria", "N"}, {"Action54", "T_frmConsDesp", ""}};
    for (const auto& [acao, classe, modo] : casos) {
        SCOPED_TRACE(acao.toStdString());
        testkit::Responder r;
        Aberta a;
        registrar(r, a);
        EXPECT_TRUE(m.menu->executar(acao));
        EXPECT_EQ(a.classe, classe);
        EXPECT_EQ(a.modo, modo);
        if (classe == QLatin1String("T_frmConsDesp")) {
            EXPECT_FALSE(a.excluir);
        }
    }

    testkit::Responder r;
    Aberta a;
    registrar(r, a);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the window has been recorded by the next
    // line, and the main window needs neither to be shown nor to have focus.
    QApplication::sendEvent(&m, &f5);
    EXPECT_EQ(a.classe, QStringLiteral("T_FrmSangria"));
    EXPECT_EQ(a.modo, QStringLiteral("S"));

    // The cash desk's F5, through the cash services.
    Aberta b;
    // A separate record keeps the values left by the main window's F5 from satisfying these
    // checks.
    registrar(r, b);
    EXPECT_TRUE(pos::teclaComumPdv(&m, Qt::Key_F5));
    EXPECT_EQ(b.classe, QStringLiteral("T_FrmSangria"));
    EXPECT_EQ(b.modo, QStringLiteral("S"));
}
