// The main window as the program builds it: the subsystems' screens behind its actions and keys, the
// rights of the operator on them and the start-of-day result on the status line.
#include "pos/Servicos.h"
#include "pos/screens/T_PDV3.h"
#include "printing/Servicos.h"
#include "app/tests/JanelaPrincipalFixture.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "config/ParametrosCarga.h"
#include "core/access/screens/T_frmRestricoes.h"
#include "products/Servicos.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Every right column of the operator set to "S".
void todosOsDireitos(const QString& operador)
{
    // The column list is read from the catalogue, so a new char(1) column of senhas is granted
    // here without touching the tests. The type is the only criterion, which is why trocarsenha
    // has to be put back to 'N' afterwards.
    Connection& c = testkit::db();
    const DataSet cols = c.select("select column_name from information_schema.columns where table_schema=database() "
                                  "and table_name='senhas' and column_type='char(1)'");
    QStringList sets;
    for (int i = 0; i < cols.recordCount(); ++i)
        sets << cols.value(i, 0).toString() + "='S'";
    // Column names cannot be bound, so they are joined into the statement as text; the operator's
    // name goes as a bound value.
    c.exec("update senhas set " + sets.join(',') + " where operador=:o", {{"o", operador}});
    // Not a right: the forced password change at the first show.
    c.exec("update senhas set trocarsenha='N' where operador=:o", {{"o", operador}});
}

// Looks at the first action registered under the name. An unknown name counts as disabled, so a
// false result does not prove that the action exists.
bool habilitada(T_main& m, const QString& acao)
{
    const QList<QAction*> l = m.menu->acoes(acao);
    return !l.isEmpty() && l.first()->isEnabled();
}

// The same lookup as habilitada(), for visibility: an action can be shown and still be disabled,
// so the tests ask for the two states separately.
bool visivel(T_main& m, const QString& acao)
{
    const QList<QAction*> l = m.menu->acoes(acao);
    return !l.isEmpty() && l.first()->isVisible();
}

} // namespace

// Gives the tests a common start: no day movement, till or release request in the tables, and ANA
// logged in with all her rights. A test that needs less takes rights away itself, before it builds
// the window or before it calls aplicarMenu().
class TelasPrincipalTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"movimento", "caixa", "restricoes"});
        todosOsDireitos("ANA");
        // The F11 test uses this same address as the id of its ecf row.
        testkit::db().exec("update senhas set logado='S', ip='10.0.0.7' where operador='ANA'");
    }
};

TEST_F(TelasPrincipalTest, EachRegisteredActionOpensItsScreen)
{
    // Pairs of action name and class name of the screen expected. Several names may lead to one
    // screen: Action26, Action27 and caixa all give T_FrmRelCaixa.
    const std::vector<std::pair<QString, QString>> casos = {
        {"Action7", "T_FrmProdutos"},
        {"Action3", "T_FrmClientes"},
        {"Action120", "T_frmTipoCliente"},
        {"Action52", "T_FrmRegistro"},
        {"ResumoCliente", "T_FrmRegistro"},
        {"popupT_FrmRegistro", "T_FrmRegistro"},
        {"premios", "T_frmPremios"},
        {"configFidel", "T_frmconfigFidel"},
        {"ListagemBonus", "T_frmRelBonus"},
        {"Action8", "T_FrmGrupo"},
        {"Action93", "T_frmSecao"},
        {"Action22", "T_FrmConfigParam"},
        {"Action21", "T_FrmFiliais"},
        {"Action71", "T_frmGrupoEmp"},
        {"Action12", "T_FrmClasse"},
        {"Action26", "T_FrmRelCaixa"},
        {"Action27", "T_FrmRelCaixa"},
        {"caixa", "T_FrmRelCaixa"},
        {"Action59", "T_FrmAberCaixa"},
        {"ActOperadores", "T_frmUsuarios"},
        {"Action45", "T_PDV"},
        {"Action47", "T_FrmMenuECF"},
        {"kitVenda", "T_frmVendaPadronizada"},
        {"grade", "T_frmgrade"},
        {"popupT_FrmFecdiario", "T_FrmFecdiario"},
        {"Action109", "T_frmOperacao"},
        {"actTabelaNcm", "T_frmTabelaNcm"},
        {"Action122", "T_frmClasseFiscal"},
        {"Action138", "T_frmPreencheTabelaNCMIBPT"},
        {"popupT_frmTabelaStNcm", "T_frmTabelaStNcm"},
        {"popupT_frmOperacao", "T_frmOperacao"},
        {"imobilizados", "T_frmimobilizados"},
        {"balanco", "T_frmbalanco"},
        {"Action38", "T_FrmTransf"},
        {"Action39", "T_FrmTranAber"},
        {"Action32", "T_frmTransfFinalizadas"},
        {"Action40", "T_FrmConTran"},
        {"RelConfDiaVenda", "T_frmrelBalancoDiario"},
        {"actContasBanco", "T_frmContasBanco"},
        {"Action49", "T_frmChequeCons"},
        {"Action60", "T_frmMovCartoes"},
        {"Action37", "T_frmChequeAvulso"},
        {"popupT_frmNotaFiscal", "T_frmNotaFiscal"},
        {"Action127", "T_frmSerieNF"},
        {"ExportarNFe", "T_frmexportadorNFe"},
        {"COF", "T_frmCodOpFiscal"},
        {"ExportarContab", "T_frmExportadorContabil"},
        {"ExportarSEF", "T_FrmSEF"},
        {"ListaNegra", "T_frmListaNegra"},
        {"Action135", "T_frmContRecebimento"},
        {"Action58", "T_frmExtratoDiarioContasRec"},
        {"Action105", "T_frmContratosCli"},
        {"Action67", "T_frmContrato"},
        {"Action46", "T_frmRelContRec"},
    };
    T_main m;
    // Set before anything is shown. Of the tests that build a T_main, only the start-of-day one
    // leaves this flag alone, and it calls FormShow() itself.
    m.iniciarAoMostrar = false;
    for (const auto& [acao, tela] : casos) {
        SCOPED_TRACE(acao.toStdString());
        EXPECT_TRUE(habilitada(m, acao));
        // Written inside the lambda, so two results are checked apart: which screen opened, and
        // whether executar() reported the action as carried out.
        bool executada = false;
        EXPECT_EQ(telaAberta([&] { executada = m.menu->executar(acao); }, false), tela);
        EXPECT_TRUE(executada);
    }
    // Read after the whole loop, so it is the value left by the last action that wrote it.
    // Reordering the table may change it.
    EXPECT_EQ(m.Tiporel, QString("O"));
}

TEST_F(TelasPrincipalTest, RestrictedOperatorSeesActionsDisabledAndScreenlessActionsStayDisabled)
{
    // The rights go before the window is built, because the first checks look at the menu as the
    // constructor leaves it, without a call to aplicarMenu().
    testkit::db().exec("update senhas set rotconf='N', relcaixa='N' where operador='ANA'");
    T_main m;
    m.iniciarAoMostrar = false;
    EXPECT_FALSE(habilitada(m, "Action22")); // parameters need the configuration right
    EXPECT_FALSE(habilitada(m, "Action27")); // every till's report needs the cash report right
    EXPECT_TRUE(habilitada(m, "Action21"));
    EXPECT_TRUE(habilitada(m, "Action7"));
    EXPECT_FALSE(habilitada(m, "Action69")); // no screen behind it yet
    EXPECT_TRUE(habilitada(m, "Action3")); // the customer list needs no menu right

    // Counts the dialogs from here on. A disabled action must return false and open nothing, not
    // even a message.
    testkit::Responder r;
    EXPECT_FALSE(m.menu->executar("Action22"));
    EXPECT_EQ(r.dialogCount(), 0);

    // The rights come back in the database only; the window already built follows them when
    // aplicarMenu() runs.
    todosOsDireitos("ANA");
    m.aplicarMenu();
    EXPECT_TRUE(habilitada(m, "Action22"));
    EXPECT_TRUE(habilitada(m, "Action27"));
    EXPECT_FALSE(habilitada(m, "Action69")); // every right, still no screen
}

TEST_F(TelasPrincipalTest, FunctionKeysOfTheMainWindowOpenTheirScreens)
{
    const std::vector<std::pair<Qt::Key, QString>> casos = {
        {Qt::Key_F2, "T_FrmProdutos"}, {Qt::Key_F3, "T_FrmClientes"}, {Qt::Key_F10, "T_PDV"}};
    T_main m;
    m.iniciarAoMostrar = false;
    for (const auto& [tecla, tela] : casos) {
        SCOPED_TRACE(tela.toStdString());
        // A new Responder for each key, so the count of 1 below belongs to this key alone.
        testkit::Responder r;
        QString aberta;
        // Notes the class of the dialog and closes it as rejected, so the modal call returns. If a
        // second dialog opened, aberta would hold the later name; the dialog count rules that out.
        r.onDialog([&aberta](QDialog& d) {
            aberta = QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        // The event is sent straight to the window, so it needs neither to be shown nor to have
        // the focus. The F11 test takes the longer way, through a shown window and its focused
        // page control.
        QKeyEvent ev(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(&m, &ev);
        EXPECT_EQ(aberta, tela);
        EXPECT_EQ(r.dialogCount(), 1);
    }
}

TEST_F(TelasPrincipalTest, ProductPickerOfferedToOtherSubsystemsIsTheRegister)
{
    testkit::Responder r;
    QString aberta;
    r.onDialog([&aberta](QDialog& d) {
        aberta = QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    // No main window is built here: the picker is reached through the service alone. Closing the
    // screen as rejected means no product was chosen, hence the empty optional.
    EXPECT_FALSE(produtos::servicos().escolherProduto(nullptr, {}).has_value());
    EXPECT_EQ(aberta, QString("T_FrmProdutos"));
    EXPECT_EQ(r.dialogCount(), 1);
}

TEST_F(TelasPrincipalTest, StartOfDayResultReachesTheStatusLineAndTheSaleActions)
{
    // One start-of-day situation: preparo is a single SQL statement run on the cleaned tables,
    // texto the status line expected. pdv stands for glb_caixaAberto and the enabling of Action45
    // and Action59, balcao for the visibility of Action48.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* texto;
        bool pdv;
        bool balcao;
    };
    const std::vector<Caso> casos = {
        {"earlier day open",
         "insert into movimento (data, codigofilial, finalizado) values (current_date - interval 2 day, '00001', ' ')",
         "Mov anterior não encerrado", false, false},
        {"today closed", "insert into movimento (data, codigofilial, finalizado) values (current_date, '00001', 'X')",
         "Encerrado !", false, false},
        {"no till right", "update senhas set rotcaixa='N' where operador='ANA'", "Caixa Fechado", false, false},
        {"till already opened today",
         "insert into caixa (operador, data, CodigoFilial) values ('ANA', current_date, '00001')", "Caixa Aberto !",
         true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Everything is reset in each round, since the cases leave traces: the third takes
        // rotcaixa from ANA, and the fourth needs it back to find the till open.
        testkit::clearTables({"movimento", "caixa"});
        todosOsDireitos("ANA");
        testkit::db().exec(c.preparo);
        // Starts at 1 so that a 0 after FormShow() proves it was cleared there; in the last case
        // it has to stay 1.
        glb_caixaAberto = 1;
        testkit::Responder r;
        T_main m;
        // Called directly, so the start of day runs without the window being shown, after the
        // rights and rows of the case are in place.
        m.FormShow();
        EXPECT_EQ(m.lblStatus3->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(glb_caixaAberto, c.pdv ? 1 : 0);
        EXPECT_EQ(visivel(m, "Action48"), c.balcao);
        EXPECT_EQ(habilitada(m, "Action45"), c.pdv);
        EXPECT_EQ(habilitada(m, "Action59"), c.pdv);
        // The outcome is reported on the status line only; a message box here would be a failure.
        EXPECT_EQ(r.dialogCount(), 0);
    }
}

TEST_F(TelasPrincipalTest, CheckoutServicesAreInstalledWithTheScreens)
{
    // Installed with the screens: F3 at the cash desk opens the customer picker; the windows and
    // documents of the subsystems not built yet do nothing (none reports a missing service), the
    // receipt printer is there.
    testkit::Responder r;
    // Checked right after the customer picker and before the other services are called, so the
    // name can only come from that first call.
    QString aberta;
    r.onDialog([&aberta](QDialog& d) {
        aberta = QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    EXPECT_NO_THROW(pos::servicos().clientes(nullptr));
    EXPECT_EQ(aberta, QStringLiteral("T_FrmClientes"));
    EXPECT_NO_THROW(pos::servicos().documentos(nullptr));
    EXPECT_NO_THROW(pos::servicos().contrato(1));
    // The card voucher's TEF lines are those the cash desk kept from the sale's transaction.
    QLabel soma;
    // The label is declared before the screen that receives its address, so it is destroyed after
    // it.
    T_PDV3 pdv(&soma);
    // With nothing kept from a transaction the list is empty; once linhasTefVenda is filled, the
    // same two lines must come back in the same order.
    EXPECT_TRUE(pos::servicos().linhasTef(pdv, false).isEmpty());
    pdv.linhasTefVenda = {QStringLiteral("REDE X"), QStringLiteral("APROVADA 123")};
    EXPECT_EQ(pos::servicos().linhasTef(pdv, true), pdv.linhasTefVenda);
    EXPECT_NO_THROW(printing::servicos().imprimirRecibo(QStringLiteral("99"), printing::DadosRecibo()));
}

TEST_F(TelasPrincipalTest, F11OpensThePriceCheckWhereTheWorkstationAllowsIt)
{
    for (const char* consulta : {"S", "N"}) {
        SCOPED_TRACE(consulta);
        // Leaves one ecf row, that of ANA's address, with the permission of this round. It has to
        // be written before carregarEcf() reads it.
        testkit::clearTables({"ecf"});
        testkit::db().exec("insert into ecf (id, consultapreco) values ('10.0.0.7', :c)", {{"c", consulta}});
        config::carregarEcf("10.0.0.7");
        testkit::Responder r;
        T_main m;
        m.iniciarAoMostrar = false;
        m.aplicarMenu();
        // The window is shown before the focus is set, because testkit::tecla() names no target
        // and the key has to arrive through the focused widget.
        testkit::mostrar(m);
        m.PageControl1->setFocus();
        QString aberta;
        r.onDialog([&aberta](QDialog& d) {
            aberta = QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        testkit::tecla(Qt::Key_F11);
        if (QLatin1String(consulta) == QLatin1String("S")) {
            EXPECT_EQ(aberta, QString("T_FrmConsultaPrecos"));
        } else {
            // In the "N" round no screen may reach the handler, so aberta stays empty and the
            // refusal is found in the last text shown.
            EXPECT_EQ(aberta, QString());
            EXPECT_EQ(r.lastText(), QString("Terminal não permite consulta de preço !"));
        }
    }
    // The data module outlives the test. Emptying its ECF rows keeps the last round's "N" from
    // reaching the tests that follow.
    _dm5().ClientDataSetECF = DataSet();
}

TEST_F(TelasPrincipalTest, TheStatusLineAndTheReleaseQueueOpenTheirScreens)
{
    T_main m;
    m.iniciarAoMostrar = false;
    testkit::mostrar(m);
    // The till text of the status line: the daily closing, without the menu's guard.
    testkit::db().exec("update senhas set relcaixa='N' where operador='ANA'");
    // Applies the withdrawn right to the menu, so the click below is made while the operator lacks
    // relcaixa.
    m.aplicarMenu();
    EXPECT_EQ(telaAberta([&m] { testkit::clicarEm(m.lblStatus3); }), QString("T_FrmFecdiario"));
    // "Ver Produto" of the remote-release queue: the product register.
    ASSERT_TRUE(bool(T_frmRestricoes::abrirProduto()));
    // abrirProduto() hands back a function, which is then called with a product code. The ASSERT
    // before it ends the test if the function is empty, as calling an empty one would throw.
    EXPECT_EQ(telaAberta([] { T_frmRestricoes::abrirProduto()("789"); }), QString("T_FrmProdutos"));
    // "Ver Cliente", clicked on a waiting request that names a customer: the customer list.
    testkit::db().exec("insert into restricoes (codigofilial, operador, hora, descricao, codigocliente, nome, "
                       "camporestricao) values ('00001', 'BRUNO', current_time, 'Desconto', 7, 'MARIA', 'desconto')");
    // Built after the insert, so that FormShow() finds the request. The row names customer 7, and
    // the enabled button is the sign that it was loaded and selected.
    T_frmRestricoes fila;
    testkit::mostrar(fila);
    fila.FormShow();
    ASSERT_TRUE(fila.btCliente->isEnabled());
    EXPECT_EQ(telaAberta([&fila] { testkit::clicar(fila.btCliente); }), QString("T_FrmClientes"));
}
