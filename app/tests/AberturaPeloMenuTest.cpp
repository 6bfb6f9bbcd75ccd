// A till whose opening was ignored at the start of the day is opened later from the fiscal-printer
// menu, as an operator does it: F7 on the main window, "&6 - Iniciar movimento", the float typed.

#include "app/tests/JanelaPrincipalFixture.h"
#include "cash/screens/T_FrmAberCaixa.h"
#include "platform/testkit/Usuario.h"
#include "core/access/screens/MenuPrincipal.h"
#include "fiscal/screens/T_FrmMenuECF.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace aberturapelomenu {

bool acaoHabilitada(T_main& m, const QString& acao)
{
    const QList<QAction*> l = m.menu->acoes(acao);
    return !l.isEmpty() && l.first()->isEnabled();
}

class AberturaPeloMenuTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"movimento", "caixa", "inicioperiodo"});
        testkit::db().exec("update senhas set rotcaixa='S', trocarsenha='N' where operador='ANA'");
    }
    void TearDown() override
    {
        T_FrmMenuECF::abrirCaixa = nullptr;
        T_FrmMenuECF::configurarParametros = nullptr;
        JanelaPrincipalTest::TearDown();
    }
};

TEST_F(AberturaPeloMenuTest, AnIgnoredOpeningIsMadeLaterFromTheFiscalPrinterMenu)
{
    testkit::Responder r;
    // The year's inventory was taken already: the start of day asks only about the till.
    testkit::db().exec(
        "insert ignore into inicioperiodo (codigofilial, tipo, periodo, data) values (:f, 'A', :a, now())",
        {{"f", glb_filial}, {"a", QString::number((glb_data.isValid() ? glb_data : QDate::currentDate()).year())}});
    T_main m;
    m.iniciarAoMostrar = false;

    // The first show offers the opening of a new installation's till; the operator ignores it.
    r.onDialog([](QDialog& d) {
        auto& f = dynamic_cast<T_FrmAberCaixa&>(d);
        testkit::mostrar(f);
        testkit::clicar(f.BitBtn2); // "Ignorar"
        return f.result();
    });
    m.FormShow();
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_EQ(m.lblStatus3->text(), QStringLiteral("CAIXA FECHADO"));
    EXPECT_FALSE(acaoHabilitada(m, "Action45"));
    EXPECT_EQ(testkit::db().scalar("select count(*) from movimento").toInt(), 0);

    // F7: the fiscal-printer menu; "&6 - Iniciar movimento" opens the till; the float is typed.
    bool iniciarHabilitado = false, iniciarDepois = true, valorComFoco = false;
    r.onDialog([&](QDialog& d) {
        auto& menu = dynamic_cast<T_FrmMenuECF&>(d);
        testkit::mostrar(menu);
        iniciarHabilitado = menu.btIniciarMov->isEnabled();
        testkit::clicar(menu.btIniciarMov);
        iniciarDepois = menu.btIniciarMov->isEnabled();
        testkit::clicar(menu.btFechar);
        return menu.result();
    });
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmAberCaixa&>(d);
        testkit::mostrar(f);
        valorComFoco = testkit::focado() == f.txtsaldoinicial;
        testkit::digitar(QStringLiteral("120"));
        testkit::tecla(Qt::Key_Return);
        testkit::tecla(Qt::Key_Return);
        return f.result();
    });
    r.answer(true); // "Confirma realmente o valor inicial de '120.00' ..."
    testkit::mostrar(m);
    QKeyEvent f7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(&m, &f7);

    EXPECT_TRUE(iniciarHabilitado);
    EXPECT_TRUE(valorComFoco);
    EXPECT_FALSE(iniciarDepois);
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_TRUE(r.messages()[0].texto.startsWith(QStringLiteral("Confirma realmente o valor inicial de '120.00' ")));
    EXPECT_EQ(glb_caixaAberto, 1);
    EXPECT_EQ(testkit::db()
                  .scalar("select group_concat(valor) from caixa where tipopagamento='SI' and operador='ANA'")
                  .toString(),
              QStringLiteral("120.00"));
    // The main window now shows an open till, and the day has its record.
    EXPECT_EQ(m.lblStatus3->text(), QStringLiteral("Caixa Aberto !"));
    EXPECT_TRUE(acaoHabilitada(m, "Action45"));
    EXPECT_TRUE(acaoHabilitada(m, "Action59"));
    EXPECT_EQ(testkit::db().scalar("select count(*) from movimento where data=current_date").toInt(), 1);

    // With the till open the menu has no till to open.
    r.onDialog([&](QDialog& d) {
        auto& menu = dynamic_cast<T_FrmMenuECF&>(d);
        testkit::mostrar(menu);
        iniciarHabilitado = menu.btIniciarMov->isEnabled();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(m.menu->executar(QStringLiteral("Action47")));
    EXPECT_FALSE(iniciarHabilitado);
}

} // namespace aberturapelomenu
