// The management assistant's tab: a load fills every page from a fixture of samples and figures, the
// switches stop the turning and the 3D, the rights of the detail buttons, and a view that cannot be
// read gives each of its steps' own message while the other steps still load.

#include "analysis/screens/T_frmAnaliseGerencial.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/chart/Grafico.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// Gives each test the same small data set: two samples of today, one open bill due today, and the
// user ANA with the audit right refused and the payables right granted.
class AssistenteGerencialTelaTest : public receberteste::ReceberTest {
public:
    void SetUp() override
    {
        receberteste::ReceberTest::SetUp();
        testkit::clearTables(
            {"assistentegerencial", "produtos", "produtosfilial", "contaspagar", "vendaarquivo", "venda"});
        relogio::setIntervalosParados(true);
        Connection& c = testkit::db();
        // The two samples differ in every figure, so an expected value also tells which sample a
        // chart point came from.
        c.exec(QStringLiteral("insert into assistentegerencial (codigofilial, data, hora, totalreceber, totalrecebido,"
                              " ticketmedio, vendadiaria, auditoriacliente, auditoriavendas) values"
                              " ('00001', current_date, '08:00', 1000, 100, 25, 250, 2, 1),"
                              " ('00001', current_date, '08:30', 990, 110, 30, 300, 3, 4)"));
        // The only bill, so the payables page has to show a count of 1 and a total of 12.50.
        c.exec(QStringLiteral("insert into contaspagar (CodigoFilial, valor, vencimento, quitado, cancelado) values"
                              " ('00001', 12.5, current_date, 'N', 'N')"));
        c.exec(QStringLiteral("update senhas set relauditoria = 'N', outcontpag = 'S' where operador = 'ANA'"));
    }
    void TearDown() override
    {
        // This switch and the openers below outlive a single test, so they are put back before the
        // next one starts.
        relogio::setIntervalosParados(false);
        // The openers are static, and the tests install lambdas that hold references to their own
        // local lists. Left in place, they would refer to lists that no longer exist.
        T_frmAnaliseGerencial::abrirAuditoria() = nullptr;
        T_frmAnaliseGerencial::abrirRelCaixa() = nullptr;
        T_frmAnaliseGerencial::abrirGrafMetaVendedor() = nullptr;
        T_frmAnaliseGerencial::abrirVendasMensal() = nullptr;
        T_frmAnaliseGerencial::abrirProdutosEstoqueMinimo() = nullptr;
        T_frmAnaliseGerencial::abrirAniversariantes() = nullptr;
        T_frmAnaliseGerencial::abrirContasPagar() = nullptr;
        receberteste::ReceberTest::TearDown();
    }
    // Waits in at most 100 rounds, so a load that never ends fails the check instead of hanging
    // the run. A failed ASSERT leaves only this helper; the calling test goes on.
    static void esperarCarga(T_frmAnaliseGerencial& a)
    {
        for (int i = 0; i < 100 && a.carregando(); ++i)
            testkit::aguardar();
        ASSERT_FALSE(a.carregando());
    }
};

TEST_F(AssistenteGerencialTelaTest, ALoadFillsThePagesAndTheSwitchesAndButtonsWork)
{
    // Only two openers are installed here. The others stay null, which is what the check on
    // SpeedButton8 at the end relies on.
    QStringList abertos;
    T_frmAnaliseGerencial::abrirAuditoria() = [&](QWidget*) { abertos << QStringLiteral("auditoria"); };
    T_frmAnaliseGerencial::abrirContasPagar() = [&](QWidget*) { abertos << QStringLiteral("pagar"); };
    testkit::Responder resp;
    T_frmAnaliseGerencial a;
    // The wait panel comes up with the window, before the first step of the load (on a desktop the
    // steps run on while the window manager shows the window).
    a.show();
    EXPECT_TRUE(a.pnlAguarde->isVisible());
    testkit::mostrar(a);
    esperarCarga(a);
    EXPECT_FALSE(a.pnlAguarde->isVisible());
    // Each failing step of a load gives a message, so no texts at all means that every step went
    // through.
    EXPECT_TRUE(resp.texts().isEmpty()) << resp.texts().join(u'|').toStdString();
    EXPECT_EQ(a.cboFilial->currentText(), QStringLiteral("00001")) << a.lblDataAtualizacao->text().toStdString();
    EXPECT_EQ(a.PageControl1->count(), 6);
    EXPECT_EQ(a.PageControl1->tabText(5), QStringLiteral("Inadimp"));
    // The first series is the amount receivable, the second the amount received, each with one
    // point per sample in order of time.
    ASSERT_EQ(a.graficoInadimplencia->series().size(), 2u);
    const auto& receber = a.graficoInadimplencia->series()[0];
    ASSERT_EQ(receber.pontos.size(), 2u);
    EXPECT_EQ(receber.pontos[1].rotulo, QStringLiteral("08:30:00"));
    EXPECT_DOUBLE_EQ(receber.pontos[1].valor, 990.0);
    EXPECT_DOUBLE_EQ(a.graficoInadimplencia->series()[1].pontos[0].valor, 100.0);
    EXPECT_DOUBLE_EQ(a.graficoTicket->series().front().pontos[1].valor, 30.0);
    EXPECT_DOUBLE_EQ(a.graficoVendaDiaria->series().front().pontos[0].valor, 250.0);
    // Unlike the other charts, this one has a point per kind of audit entry and not per sample, so
    // its five points come from a single row.
    const auto& audit = a.graficoAuditoria->series().front().pontos;
    ASSERT_EQ(audit.size(), 5u);
    EXPECT_EQ(audit[2].rotulo, QStringLiteral("Vendas"));
    EXPECT_DOUBLE_EQ(audit[2].valor, 4.0); // the latest sample
    EXPECT_TRUE(a.lblDataAtualizacao->text().endsWith(QStringLiteral(" às 08:30:00")));
    EXPECT_EQ(a.lblContasPagarHoje->text(), QStringLiteral("1 título(s) à pagar vencendo hoje ...: "));
    EXPECT_EQ(a.txtTotalContasPagarHoje->text(), QStringLiteral("12.50"));
    EXPECT_EQ(a.lblAniversariantes->text(), QStringLiteral("0 clientes desta filial fazem aniversário hoje."));
    EXPECT_TRUE(a.lblTotalVendas->text().startsWith(QStringLiteral("Vendas do mês de ")));

    // The pages turn on the timer; the switch stops them, the other one the 3D.
    const int pagina = a.PageControl1->currentIndex();
    // An interval of 0 makes the timer fire as soon as events are handled, so the page turns
    // without a real wait.
    a.Timer1->setInterval(0);
    testkit::aguardar();
    EXPECT_NE(a.PageControl1->currentIndex(), pagina);
    // The switch stops only the timer that turns the pages; Timer2 has to go on running.
    testkit::clicarEm(a.RxSwitch1);
    EXPECT_FALSE(a.Timer1->isActive());
    EXPECT_TRUE(a.Timer2->isActive());
    EXPECT_EQ(a.lblRxSwitch1->text(), QStringLiteral("Mostrar automático desativado"));
    testkit::clicarEm(a.RxSwitch2);
    EXPECT_FALSE(a.graficoVendedores->tresD());
    EXPECT_EQ(a.lblRxSwitch2->text(), QStringLiteral("3D desativado"));

    // A reload asked during a load runs once, after it.
    a.AtualizarInformacoes();
    a.AtualizarInformacoes();
    a.AtualizarInformacoes();
    esperarCarga(a);
    testkit::aguardar();
    EXPECT_FALSE(a.carregando());

    // Detail buttons: the audit needs relauditoria, the payables outcontpag; uninstalled ones are off.
    a.SpeedButton7->click();
    EXPECT_EQ(resp.lastText(), QStringLiteral("Acesso negado  !"));
    a.SpeedButton1->click();
    EXPECT_EQ(abertos, QStringList{QStringLiteral("pagar")});
    // A button whose opener is not installed is disabled, so it cannot be pressed into doing
    // nothing.
    EXPECT_FALSE(a.SpeedButton8->isEnabled());
}

// Every page's detail button reached and pressed by keys from the page tabs; then the rights: the
// audit, the cash report, the seller goals and the payables on their own columns held on "S" (an
// empty relmetasvendas refuses), the monthly sales under the menu entry's right relvendas.
TEST_F(AssistenteGerencialTelaTest, EachDetailOpensByKeysUnderItsRights)
{
    QStringList abertos;
    // Makes an opener that notes its name when called and checks that it was given an owner
    // window. abertos is held by reference so all openers write to one list, which keeps the order
    // of the calls.
    const auto gravar = [&abertos](const char* nome) {
        return [&abertos, nome](QWidget* dono) {
            EXPECT_NE(dono, nullptr);
            abertos << QString::fromLatin1(nome);
        };
    };
    T_frmAnaliseGerencial::abrirAuditoria() = gravar("auditoria");
    T_frmAnaliseGerencial::abrirRelCaixa() = gravar("caixa");
    T_frmAnaliseGerencial::abrirGrafMetaVendedor() = gravar("metas");
    T_frmAnaliseGerencial::abrirVendasMensal() = gravar("mensal");
    T_frmAnaliseGerencial::abrirProdutosEstoqueMinimo() = gravar("produtos");
    T_frmAnaliseGerencial::abrirAniversariantes() = gravar("clientes");
    T_frmAnaliseGerencial::abrirContasPagar() = gravar("pagar");
    Connection& c = testkit::db();
    // All five rights are granted first, so the walk through the pages tests the keys alone and
    // any message counts as a failure.
    c.exec(QStringLiteral("update senhas set relauditoria = 'S', relcaixa = 'S', relmetasvendas = 'S',"
                          " outcontpag = 'S', relvendas = 'S' where operador = 'ANA'"));
    testkit::Responder resp;
    T_frmAnaliseGerencial a;
    testkit::mostrar(a);
    esperarCarga(a);
    testkit::clicarEm(a.RxSwitch1); // the pages stay where the keys put them
    QTabBar* abas = a.PageControl1->tabBar();
    testkit::clicarEm(abas);
    // Presses Tab, or Shift+Tab, until the target has the focus, and gives up after 16 presses, so
    // an unreachable button makes the check fail instead of looping for ever.
    const auto ate = [](QWidget* alvo, Qt::KeyboardModifiers mods) {
        for (int i = 0; i < 16 && testkit::focado() != alvo; ++i)
            testkit::tecla(Qt::Key_Tab, mods);
        return testkit::focado() == alvo;
    };
    // The buttons of each page, keyed by its tab index, in the order the test visits them. On page
    // 4 each search starts from the button just pressed.
    const std::vector<std::pair<int, std::vector<QPushButton*>>> paginas = {
        {0, {a.SpeedButton7}},
        {1, {a.SpeedButton6}},
        {2, {a.SpeedButton5}},
        {3, {a.SpeedButton8}},
        {4, {a.Spdetalhesaldo, a.SpeedButton3, a.SpeedButton4, a.SpeedButton1, a.SpeedButton2}},
        {5, {a.SpeedButton9}},
    };
    for (const auto& [pagina, botoes] : paginas) {
        // The arrow keys move towards the wanted page from wherever the tabs stand, with at most
        // six presses.
        for (int i = 0; i < 6 && a.PageControl1->currentIndex() != pagina; ++i)
            testkit::tecla(a.PageControl1->currentIndex() < pagina ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(a.PageControl1->currentIndex(), pagina) << testkit::nomeFocado().toStdString();
        for (QPushButton* b : botoes) {
            ASSERT_TRUE(ate(b, Qt::NoModifier)) << pagina << " " << b->objectName().toStdString();
            testkit::tecla(Qt::Key_Space);
        }
        // Goes back to the tabs, because the arrow keys of the next round change pages only while
        // the tab bar has the focus.
        ASSERT_TRUE(ate(abas, Qt::ShiftModifier)) << pagina;
    }
    // Ten presses reach seven openers: SpeedButton6 and SpeedButton5 share the cash report,
    // SpeedButton1 and SpeedButton2 the payables, and SpeedButton4 and SpeedButton9 the customer
    // list.
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("auditoria"), QStringLiteral("caixa"), QStringLiteral("caixa"),
                                    QStringLiteral("metas"), QStringLiteral("mensal"), QStringLiteral("produtos"),
                                    QStringLiteral("clientes"), QStringLiteral("pagar"), QStringLiteral("pagar"),
                                    QStringLiteral("clientes")}));
    EXPECT_TRUE(resp.texts().isEmpty()) << resp.texts().join(u'|').toStdString();
    // The hints that name what the buttons open.
    EXPECT_EQ(a.SpeedButton7->toolTip(), QStringLiteral("ver detalhes da auditoria ..."));
    EXPECT_EQ(a.SpeedButton5->toolTip(), QStringLiteral("ver detalhes de caixas ..."));
    EXPECT_EQ(a.SpeedButton8->toolTip(), QStringLiteral("ver detalhes de caixas ..."));
    EXPECT_EQ(a.Spdetalhesaldo->toolTip(), QStringLiteral("ver detalhes de vendas mensal..."));
    EXPECT_EQ(a.SpeedButton1->toolTip(), QStringLiteral("ver detalhes contas à pagar..."));

    // The rights change while the same window stays open. The refusals below therefore also show
    // that a right is looked up at the press and not remembered from the earlier ones.
    c.exec(QStringLiteral("update senhas set relauditoria = 'N', relcaixa = '', relmetasvendas = '',"
                          " outcontpag = 'N', relvendas = 'N' where operador = 'ANA'"));
    abertos.clear();
    // click() works on buttons of pages that are not in front, so no page has to be opened first.
    // Five of the seven are refused; SpeedButton3 and SpeedButton9 still open.
    for (QPushButton* b : {a.SpeedButton7, a.SpeedButton6, a.SpeedButton8, a.SpeedButton1, a.Spdetalhesaldo,
                           a.SpeedButton3, a.SpeedButton9})
        b->click();
    EXPECT_EQ(resp.texts(), (QStringList{QStringLiteral("Acesso negado  !"),
                                         QStringLiteral("Acesso negado ao relatório de caixas !"),
                                         QStringLiteral("Você não tem acesso a este módulo!"),
                                         QStringLiteral("Você não tem acesso ao contas a pagar !"),
                                         QStringLiteral("Acesso negado !")}));
    QString tipos;
    for (const auto& m : resp.messages())
        tipos += m.tipo;
    // One letter per message, in the order of the texts above: the audit refusal is a "C", the
    // cash report and the monthly sales an "E", the goals and the payables an "I".
    EXPECT_EQ(tipos, QStringLiteral("CEIIE"));
    // The product register and the customer list carry no right in the menu.
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("produtos"), QStringLiteral("clientes")}));
}

TEST_F(AssistenteGerencialTelaTest, AViewThatCannotBeReadFailsItsOwnStepsOnly)
{
    Connection& c = testkit::db();
    // The view is shared by the tests on this database, so it has to be created again at the end
    // of this one.
    c.exec(QStringLiteral("drop view v_assistentegerencial"));
    testkit::Responder resp;
    {
        T_frmAnaliseGerencial a;
        testkit::mostrar(a);
        esperarCarga(a);
        QStringList cabecas;
        // Keeps only the step's own heading. The part after the separator is left out of the
        // comparison, so the wording of the database error does not matter.
        for (const QString& t : resp.texts())
            cabecas << t.section(QStringLiteral(" : \n\r"), 0, 0);
        // Six steps read the view, and each reports its own failure in the order of the load, so
        // the first error does not stop the rest.
        EXPECT_EQ(cabecas, (QStringList{QStringLiteral("Erro na view v_assistentegerencial "),
                                        QStringLiteral("Erro ao gerar inadimplencia diária"),
                                        QStringLiteral("Erro ao gerar tícket médio"),
                                        QStringLiteral("Erro ao gerar venda diária"),
                                        QStringLiteral("Erro ao gerar gráfico da auditoria"),
                                        QStringLiteral("Erro ao visualizar data dos dados")}));
        // The payables come from contaspagar and not from the view, so this figure has to appear
        // in spite of the six errors.
        EXPECT_EQ(a.lblContasPagarHoje->text(), QStringLiteral("1 título(s) à pagar vencendo hoje ...: "));
    }
    // Puts the view back for the tests that follow. It has to offer the columns the screen reads,
    // limited to today and sorted by time, since the charts expect their samples in that order. A
    // column the screen gains from this view must be added here too.
    c.exec(QStringLiteral("create view v_assistentegerencial as select codigofilial, data, hora, totalreceber,"
                          " totalrecebido, ticketmedio, vendadiaria, auditoriacliente, auditoriaprodutos,"
                          " auditoriavendas, auditoriacontaspagar, auditoriaestorno from assistentegerencial"
                          " where data = current_date order by data, hora"));
}

} // namespace
