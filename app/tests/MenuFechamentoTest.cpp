// The main window's closing entries: open registers, period totals and the daily closing open their
// windows; the operator's cash report (F6) with the till closed shows the totals of the operator's
// registers closed on the working day; a till closed on this workstation shows the till closed.
#include "app/Telas.h"
#include "cash/T_FrmCaixaPer.h"
#include "cash/T_FrmRelCaixa.h"
#include "core/access/MenuPrincipal.h"
#include "core/session/T_frmLogin.h"
#include "core/session/T_main.h"
#include "core/session/tests/Apoio.h"
#include "platform/testkit/Messages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

class MenuFechamentoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        testkit::clearTables({"movimento", "caixa", "caixassoma", "vendaarquivo", "restricoes", "restricoesfiliais"});
        testkit::db().exec("update senhas set relcaixa='S', gerente='S', trocarsenha='N' where operador='ANA'");
        glb_operador = "ANA";
        glb_grupo = "1";
        glb_data = QDate(2026, 3, 2);
        T_main::reiniciarSistema = [] {};
        T_main::terminarAplicacao = [] {};
        T_frmLogin::encerrarAplicacao = [] {};
        T_frmLogin::abrirMain = [](T_frmLogin&) {};
        login = std::make_unique<T_frmLogin>();
        login->glb_FilialAtiva = true;
        _dm().ClientDataSetCf = DataSet();
        _dm5().ClientDataSetECF = DataSet();
        app::instalarTelas();
    }
    void TearDown() override
    {
        T_main::aoCriar = nullptr;
        T_main::aoIniciarDia = nullptr;
        T_FrmRelCaixa::aoFecharCaixaDaEstacao = nullptr;
        T_FrmRelCaixa::encerrarPrograma = nullptr;
        login.reset();
    }
    std::unique_ptr<T_frmLogin> login;
};

TEST_F(MenuFechamentoTest, ClosingEntriesOpenTheirWindows)
{
    glb_caixaAberto = 1;
    const std::vector<std::pair<QString, QString>> casos = {
        {"Action28", "T_FrmCaixAber"}, {"Action44", "T_FrmCaixaPer"}, {"Action43", "T_FrmFecdiario"}};
    T_main m;
    m.iniciarAoMostrar = false;
    for (const auto& [acao, tela] : casos) {
        SCOPED_TRACE(acao.toStdString());
        testkit::Responder r;
        QString aberta;
        r.onDialog([&aberta](QDialog& d) {
            aberta = QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(m.menu->executar(acao));
        EXPECT_EQ(aberta, tela);
    }
}

TEST_F(MenuFechamentoTest, OperatorsReportWithTheTillClosedShowsTheDaysClosedRegisters)
{
    testkit::db().exec("insert into caixassoma (operador, codigofilial, data, horaabertura, horafechamento, saldo, dinheiro)"
                       " values ('ANA', '00001', '2026-03-02', '08:00:00', '17:00:00', 100, 25),"
                       " ('ANA', '00001', '2026-03-01', '08:00:00', '17:00:00', 900, 900),"
                       " ('BIA', '00001', '2026-03-02', '09:00:00', '17:00:00', 50, 50)");
    T_main m;
    m.iniciarAoMostrar = false;
    glb_caixaAberto = 0; // this workstation's till is closed
    testkit::Responder r;
    QString saldo, status;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmCaixaPer&>(d);
        saldo = f.txtSaldo->text();
        status = f.lblStatus->text();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(m.menu->executar("caixa"));
    EXPECT_EQ(saldo, QString("125.00"));
    EXPECT_EQ(status, QString("Caixa Encerrado: 08:00:00 - 17:00:00"));
}

TEST_F(MenuFechamentoTest, TillClosedOnThisWorkstationShowsTheTillClosed)
{
    glb_caixaAberto = 1;
    T_main m;
    m.iniciarAoMostrar = false;
    m.msgcx = "CAIXA ABERTO";
    m.aplicarMenu();
    ASSERT_TRUE(T_FrmRelCaixa::aoFecharCaixaDaEstacao);
    glb_caixaAberto = 0;
    T_FrmRelCaixa::aoFecharCaixaDaEstacao();
    EXPECT_EQ(m.lblStatus3->text(), QString("CAIXA FECHADO"));
    const QList<QAction*> pdv = m.menu->acoes("Action45");
    ASSERT_FALSE(pdv.isEmpty());
    EXPECT_FALSE(pdv.first()->isEnabled());
}
