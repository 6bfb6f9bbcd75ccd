// The application core's tools in the main window: the agenda tab of the first show, the calendar of
// the menu and of the status line's date, the screens an agenda entry opens and the backup offered by
// the daily closing.
#include "app/tests/JanelaPrincipalFixture.h"
#include "cash/screens/T_FrmFecdiario.h"
#include "core/access/screens/MenuPrincipal.h"
#include "core/screens/T_frmAgenda.h"
#include "core/screens/T_frmAgendaAddCompromisso.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts with no day movements, cash entries or agenda records, so what the main window
// shows depends only on what the test itself sets for ANA.
class AgendaPrincipalTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"movimento", "caixa", "agenda"});
        testkit::db().exec("update senhas set trocarsenha='N' where operador='ANA'");
    }
};

TEST_F(AgendaPrincipalTest, AbaDaAgendaSoParaQuemUsaAgenda)
{
    // The flag is written before T_main is built and shown, so each pass checks a new window
    // against its own value: "S" must give two tabs, "N" one.
    for (const char* usa : {"S", "N"}) {
        SCOPED_TRACE(usa);
        testkit::db().exec("update senhas set usaragenda=:u where operador='ANA'", {{"u", QString(usa)}});
        testkit::Responder r;
        T_main m;
        m.FormShow();
        if (QString(usa) == "N") {
            // With "N" there is no page at index 1, so the checks below do not apply to this pass.
            EXPECT_EQ(m.PageControl1->count(), 1);
            continue;
        }
        ASSERT_EQ(m.PageControl1->count(), 2);
        EXPECT_EQ(m.PageControl1->tabText(1), "Agenda");
        EXPECT_EQ(m.PageControl1->currentIndex(), 1);
        auto* agenda = qobject_cast<T_frmAgenda*>(m.PageControl1->widget(1));
        ASSERT_NE(agenda, nullptr);
        // Leaving the agenda must bring the first tab back to the front, so index 1 becomes 0.
        agenda->btnSairClick();
        EXPECT_EQ(m.PageControl1->currentIndex(), 0);
    }
}

TEST_F(AgendaPrincipalTest, CalendarioPeloMenuEPeloDuploCliqueNaData)
{
    T_main m;
    m.iniciarAoMostrar = false;
    EXPECT_EQ(telaAberta([&] { m.menu->executar("Action19"); }), "T_frmCalendario");
    EXPECT_EQ(telaAberta([&] { QTest::mouseDClick(m.lblStatus1, Qt::LeftButton); }), "T_frmCalendario");
}

TEST_F(AgendaPrincipalTest, ExecutarAcaoAbreCadaTelaEOFechamentoOfereceOBackup)
{
    testkit::Responder r;
    // No T_main exists in this test: the screens must open from the agenda entry's window alone.
    T_frmAgendaAddCompromisso f;
    testkit::mostrar(f);
    for (const auto& [acao, tela] : std::vector<std::pair<QString, QString>>{
             {"Abrir inventario", "T_frmInventario"},
             {"Abrir cadastro de clientes", "T_FrmClientes"},
             {"Abrir cadastro de produtos", "T_FrmProdutos"},
             {"Executar backup", "T_frmBackup"}}) {
        SCOPED_TRACE(acao.toStdString());
        testkit::escolherComMouse(f.cbAcao, acao);
        // A click on a disabled button does nothing, so the test stops here rather than report a
        // missing screen.
        ASSERT_TRUE(f.btnExecutar->isEnabled());
        EXPECT_EQ(telaAberta([&] { testkit::clicar(f.btnExecutar); }), tela);
    }
    testkit::escolherComMouse(f.cbAcao, "Nenhuma ação");
    // An empty name means that the click opened no window.
    EXPECT_EQ(telaAberta([&] { testkit::clicar(f.btnExecutar); }), "");
    // The hook must be set before the next line calls it directly, without going through a daily
    // closing.
    ASSERT_TRUE(T_FrmFecdiario::abrirBackup);
    EXPECT_EQ(telaAberta([] { T_FrmFecdiario::abrirBackup(nullptr); }), "T_frmBackup");
}

} // namespace
