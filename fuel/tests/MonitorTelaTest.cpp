// The pump monitor and the configuration driven as the operator drives them, polls against the
// simulated controller: pop-ups and their places, the state drawing, the authorisation prompt, the
// selection, the failed polls, and the nozzle and tank configuration by keys.
#include "PostosTestBase.h"

#include "fuel/Controlador.h"
#include "fuel/Servicos.h"
#include "fuel/screens/T_FrmAutoriza.h"
#include "fuel/screens/T_frmAbastecimento.h"
#include "fuel/screens/T_frmConfiguracaoBicos.h"
#include "fuel/screens/T_frmMainBombas.h"
#include "fuel/screens/T_frmVisualizaABselecionados.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace postostest {

// What Qt writes to the log while it lives (its warnings among them).
class LogDoQt {
public:
    // The handler that was in place is kept so that the destructor can put it back. While this
    // object lives, messages are gathered and not passed on to that handler.
    LogDoQt() { anterior_ = qInstallMessageHandler(&LogDoQt::guardar); }
    // The list is emptied as well as the handler restored, because it is static and would
    // otherwise carry its lines into the next test. Two objects alive at once would share it.
    ~LogDoQt()
    {
        qInstallMessageHandler(anterior_);
        linhas().clear();
    }
    static QStringList& linhas()
    {
        // Static because a Qt message handler is a plain function pointer, with no object through
        // which guardar could reach a member.
        static QStringList l;
        return l;
    }

private:
    // Only the text is kept. The message type and context are dropped, so a test has to pick its
    // lines by their wording.
    static void guardar(QtMsgType, const QMessageLogContext&, const QString& texto) { linhas() << texto; }
    QtMessageHandler anterior_;
};

class MonitorTelaTest : public PostosTest {
protected:
    // The base goes first, since it sets the globals, the tables and the fixed clock. The two
    // values after it must be in place before abrir() runs; a test that wants another value
    // changes it between SetUp and abrir().
    void SetUp() override
    {
        PostosTest::SetUp();
        glb_caixaAberto = 1;
        postos::definirNomeControlador(QStringLiteral("simulado"));
    }
    void TearDown() override
    {
        // The services are global and the tests fill them with lambdas that capture their own
        // locals by reference. Putting back a default object keeps a later test from calling into
        // locals that are gone.
        postos::servicos() = postos::Servicos{};
        PostosTest::TearDown();
    }
    // The window gets a controller of its own, made from the configured name, while the tests act
    // on the fixture's ctl. What is done to ctl is expected to show in the window at its next
    // poll. The window has no parent, so the returned pointer owns it.
    std::unique_ptr<T_frmMainBombas> abrir()
    {
        auto w = std::make_unique<T_frmMainBombas>(nullptr, bombas::criarControlador(postos::nomeControlador()));
        testkit::mostrar(*w);
        return w;
    }
    // Gives one line for each pop-up on view: caption, amount, litres, id and x position. Hidden
    // pop-ups are skipped, so a position in this list can differ from the one in popups(). The
    // four-argument arg() fills %1 to %4 in one pass and leaves %5 to the call with the number.
    static QStringList visiveis(const T_frmMainBombas& w)
    {
        QStringList l;
        for (T_frmAbastecimento* p : w.popups())
            if (p->isVisible())
                l << QStringLiteral("%1 %2 %3 %4 %5").arg(p->lblCaption->text(), p->TotalAbastecido->text(),
                                                          p->Volume->text(), p->IDAbastecimento->text())
                         .arg(p->pos().x());
        return l;
    }
    // Reads one pixel of the drawing, at the centre of the index's rectangle. Index 1 spans (110,
    // 20) to (125, 30), so the pixel is (117, 25). The rectangle is in the pixmap's own
    // coordinates, so a drawing at another scale would be sampled in the wrong place.
    static QColor corDoIndice(const T_frmMainBombas& w, int indice)
    {
        return w.imgEstado->pixmap().toImage().pixelColor(postos::retanguloDoIndice(indice).center());
    }
    void inserirAberto(int registro, const char* valor, const char* selecionado = "N")
    {
        testkit::db().exec(QStringLiteral("insert into abastecimento (canal, registro, totallitros, pu, totaldinheiro, ip, "
                                          "codigofilial, selecionado, data, hora) values ('01', :r, 1, 5.899, :v, "
                                          "'10.0.0.7', '00001', :s, '2026-12-14', '08:00')"),
                           {{QStringLiteral("r"), registro}, {QStringLiteral("v"), QString::fromLatin1(valor)},
                            {QStringLiteral("s"), QString::fromLatin1(selecionado)}});
    }
};

// Follows one fuelling from the lifted nozzle through the prompt, the dispensing and its pop-up to
// the selection and back. Each step relies on the state left by the one before.
TEST_F(MonitorTelaTest, AbastecimentoAutorizadoSelecionadoEDesmarcadoPelasTeclas)
{
    // Another workstation's selection survives this monitor's opening; amount 0 makes no visible pop-up.
    inserirAberto(90, "5.89", "S");
    inserirAberto(91, "0");
    auto w = abrir();
    // Both open rows get a pop-up object, even the one of amount 0, which is only kept hidden.
    EXPECT_EQ(w->popups().size(), 2);
    EXPECT_EQ(visiveis(*w), QStringList{QStringLiteral("GASOLINA COMUM-01 5.89 1.000 %1 0")
                                            .arg(linhas(QStringLiteral("select id from abastecimento where registro=90")).value(0))});
    EXPECT_EQ(linhas(QStringLiteral("select selecionado from abastecimento where registro=90")), QStringList{QStringLiteral("S")});
    EXPECT_TRUE(w->TimerLeitura->isActive());
    // The tests call TimerLeituraTimer() themselves, one call for one poll, so that they need not
    // wait for this interval.
    EXPECT_EQ(w->TimerLeitura->interval(), 5000);

    ASSERT_TRUE(ctl.levantar(QStringLiteral("01")));
    w->TimerLeituraTimer();
    EXPECT_EQ(w->lblConexao->text(), QStringLiteral("Conexão: Conectado"));
    // Index 1 is nozzle 01, now waiting for its release, and index 23 is nozzle 02, still at rest.
    // Looking at both shows that the new state is drawn only where it belongs.
    EXPECT_EQ(corDoIndice(*w, 1), QColor(255, 255, 0));
    EXPECT_EQ(corDoIndice(*w, 23), QColor(0, 128, 0));
    auto* prompt = w->findChild<T_FrmAutoriza*>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->txtNrBico->text(), QStringLiteral("01"));
    EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Autorização  15/12/2026, 09:30"));
    // The nozzle is still waiting at this poll, so the status is the same as before and only the
    // memory of earlier requests holds back a second prompt.
    w->TimerLeituraTimer();
    EXPECT_EQ(w->findChildren<T_FrmAutoriza*>().size(), 1) << "the waiting nozzle prompted twice";

    testkit::mostrar(*prompt);
    // The answer has to be ready before the key is pressed, because the confirmation is asked
    // while the key is being handled.
    responder->answer(true);
    testkit::tecla(Qt::Key_Space); // "&Sim" has the focus
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Confirma a autorização do abastecimento?"),
                                               QStringLiteral("Abastecimento autorizado!")}));
    // A widget released with deleteLater() goes away only when its deferred delete event is
    // delivered. The test delivers it by hand; otherwise the closed prompt could still be found
    // among the children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->findChildren<T_FrmAutoriza*>().isEmpty());

    ASSERT_TRUE(ctl.abastecerLitros(QStringLiteral("01"), C("20")));
    w->TimerLeituraTimer();
    EXPECT_EQ(corDoIndice(*w, 1), QColor(0, 255, 0));
    // Hanging up ends the fuelling. The next poll turns the nozzle red and stores the row, which
    // is found by registro 1, the first one after the controller was emptied.
    ASSERT_TRUE(ctl.desligar(QStringLiteral("01")));
    w->TimerLeituraTimer();
    EXPECT_EQ(corDoIndice(*w, 1), QColor(255, 0, 0));
    const QString id = linhas(QStringLiteral("select id from abastecimento where registro=1")).value(0);
    // The id becomes part of the texts expected below, so there is no use in going on without it.
    ASSERT_FALSE(id.isEmpty());
    // The third place: the pop-up of amount 0 holds the second, unseen.
    EXPECT_EQ(visiveis(*w).value(1), QStringLiteral("GASOLINA COMUM-01 117.98 20.000 %1 300").arg(id));

    // "Selecionar" on the new pop-up: the fuelling named in the message, the total of this
    // workstation's selection.
    responder->clear();
    // The pop-ups are kept in the order they were made, so the newest is the last one, counting
    // the hidden one too.
    T_frmAbastecimento* novo = w->popups().last();
    testkit::clicar(novo->btnSelecionar);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Abastecimento nº %1 selecionado.\r\rTotal dos abastecimentos "
                                                             "selecionados: R$ 117,98").arg(id)});
    EXPECT_EQ(w->txtTotal->text(), QStringLiteral("117.98"));
    // Pending events are let through before the pop-ups are counted again. Of the three, the
    // selected one leaves the view and the one of amount 0 was never on it, so one remains.
    testkit::aguardar();
    EXPECT_EQ(visiveis(*w).size(), 1);

    // "Ver Selecionados": the list, then F2 unselects it; both totals go to 0 and its pop-up returns.
    QStringList lista;
    // This function answers for the dialog when the monitor opens it, and its return value is the
    // dialog's result. The cast is to a reference, so a dialog of another class throws instead of
    // being read as the wrong one. The values go into lista and are compared once the dialog is
    // over.
    responder->onDialog([&](QDialog& d) {
        auto& v = dynamic_cast<T_frmVisualizaABselecionados&>(d);
        testkit::mostrar(v);
        lista << v.txtTotalSelecionado->text() << QString::number(v.grid->model()->rowCount())
              << v.grid->model()->index(0, 4).data().toString();
        responder->answer(true);
        testkit::tecla(Qt::Key_F2);
        // Read while the list is still open: the monitor's own total has to follow the unselecting
        // at once, not when the dialog closes.
        lista << v.txtTotalSelecionado->text() << w->txtTotal->text();
        return int(QDialog::Accepted);
    });
    testkit::clicar(*w, QStringLiteral("Ver Selecionados"));
    EXPECT_EQ(lista, (QStringList{QStringLiteral("117.98"), QStringLiteral("1"), QStringLiteral("117.98"),
                                  QStringLiteral("0.00"), QStringLiteral("0.00")}));
    EXPECT_TRUE(responder->texts().contains(QStringLiteral("Deseja desmarcar este abastecimento?")));
    EXPECT_EQ(visiveis(*w).size(), 2);
    EXPECT_TRUE(w->TimerLeitura->isActive());

    // The selection is empty now, so the same button gives a message in place of the list. The old
    // texts are cleared first because the whole list of messages is compared.
    responder->clear();
    testkit::clicar(*w, QStringLiteral("Ver Selecionados"));
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Não existem abastecimentos selecionados!")});
}

TEST_F(MonitorTelaTest, DezPopupsNosNoveLugaresEOValorZeroNaoAparece)
{
    // The fourth row has amount 0. Its pop-up is hidden but still uses up the place (450, 0), so
    // the fifth goes to (600, 0).
    for (int i = 1; i <= 10; ++i)
        inserirAberto(i, i == 4 ? "0" : "1.00");
    auto w = abrir();
    QList<QPoint> lugares;
    for (T_frmAbastecimento* p : w->popups())
        lugares << p->pos();
    // Five places on the upper row and four on the lower, 150 apart. The tenth pop-up starts over
    // at (0, 0), on top of the first.
    EXPECT_EQ(lugares, (QList<QPoint>{{0, 0}, {150, 0}, {300, 0}, {450, 0}, {600, 0}, {0, 267}, {150, 267},
                                      {300, 267}, {450, 267}, {0, 0}}));
    EXPECT_FALSE(w->popups().at(3)->isVisible());
    EXPECT_EQ(visiveis(*w).size(), 9);
}

// The question comes at the sixth failed poll; at 5000 between polls, six of them make the 30
// seconds named in its text.
TEST_F(MonitorTelaTest, SextaFalhaPerguntaESairFechaOMonitor)
{
    auto w = abrir();
    ctl.definirFalha(bombas::Falha::SemResposta);
    const QString pergunta = QStringLiteral(
        "O sistema não consegue estabelecer conexão com o concentrador\n\ra mais de 30 segundos! Verifique a conexão "
        "ou se o concentrador está ligado.\n\rDeseja sair da aplicação?");
    // Three failures here and two after the answered poll make five, one short of the question, so
    // no message may have come up by then.
    for (int i = 0; i < 3; ++i)
        w->TimerLeituraTimer();
    ctl.definirFalha(bombas::Falha::Nenhuma);
    w->TimerLeituraTimer(); // an answer between failures does not start the count again
    ctl.definirFalha(bombas::Falha::SemResposta);
    for (int i = 0; i < 2; ++i)
        w->TimerLeituraTimer();
    EXPECT_TRUE(responder->texts().isEmpty());
    EXPECT_EQ(w->lblConexao->text(), QStringLiteral("Conexão: Sem Conexão"));
    EXPECT_TRUE(w->ErroConexao);
    // Refusing keeps the monitor open and polling, and the count starts again from zero: the five
    // failures that follow are silent and the sixth asks once more.
    responder->answer(false);
    w->TimerLeituraTimer();
    EXPECT_EQ(responder->texts(), QStringList{pergunta});
    EXPECT_TRUE(w->TimerLeitura->isActive());
    EXPECT_TRUE(w->isVisible());
    for (int i = 0; i < 5; ++i)
        w->TimerLeituraTimer();
    EXPECT_EQ(responder->texts().size(), 1);
    responder->answer(true);
    w->TimerLeituraTimer();
    EXPECT_EQ(responder->texts().size(), 2);
    // The window is closed but not destroyed, since the test's pointer still owns it, and so it
    // can still be asked whether it is visible.
    EXPECT_FALSE(w->isVisible());
    QFile log(bombas::ControladorSimulado::arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("InicializaSerial(porta=2) -> ok"))) << qPrintable(texto);
    // The closing of the port has to be the last line of the log, which shows that the monitor
    // sends nothing to the controller after it closes.
    EXPECT_TRUE(texto.endsWith(QStringLiteral("FechaSerial() -> ok\n"))) << qPrintable(texto);
}

TEST_F(MonitorTelaTest, FinalizarSemImpressoraFiscalEPagamentoAbandonado)
{
    auto w = abrir();
    int chamadas = 0;
    postos::VendaAbastecimentos recebida;
    QStringList linhasVenda;
    // Stands in for the payment. It reads the work rows during the call, because they are removed
    // once it returns, and it returns false to say that the sale was not paid.
    postos::servicos().pagarAbastecimentos = [&](QWidget*, const postos::VendaAbastecimentos& v) {
        ++chamadas;
        recebida = v;
        linhasVenda = linhas(QStringLiteral("select nrcontrole, codigo, quantidade, preco, total from vendas "
                                            "where id='10.0.0.1' order by nrcontrole"));
        return false;
    };
    // With nothing selected the button must stop before the payment is called, and without a
    // message.
    testkit::clicar(*w, QStringLiteral("Finalizar Selecionadas"));
    EXPECT_EQ(chamadas, 0) << "a sale of nothing";
    EXPECT_TRUE(responder->texts().isEmpty());

    // Both fuellings are finished before the monitor is polled, so it only has to collect them
    // from the controller.
    abastecer(QStringLiteral("01"), "20");
    abastecer(QStringLiteral("02"), "3.333");
    w->TimerLeituraTimer();
    w->TimerLeituraTimer();
    for (T_frmAbastecimento* p : w->popups())
        testkit::clicar(p->btnSelecionar);
    // 117.98 for the gasoline plus 16.66 for the diesel, whose 3.333 litres at 4.999 give
    // 16.661667 and are cut to the cent.
    EXPECT_EQ(w->txtTotal->text(), QStringLiteral("134.64"));
    responder->clear();
    responder->answer(true);
    testkit::clicar(*w, QStringLiteral("Finalizar Selecionadas"));
    // Stops the test here if the payment was not called, as recebida and linhasVenda would hold
    // nothing to compare.
    ASSERT_EQ(chamadas, 1);
    EXPECT_EQ(recebida.total, C("134.64"));
    EXPECT_EQ(recebida.ecf, QStringLiteral("0"));
    EXPECT_EQ(linhasVenda, (QStringList{QStringLiteral("1 G1 20.00000 5.89900 117.98"),
                                        QStringLiteral("2 D1 3.33300 4.99900 16.66")}));
    // Not recorded: no coupon to cancel, the work rows gone, the fuellings still selected.
    EXPECT_EQ(responder->texts().size(), 1);
    EXPECT_TRUE(linhas(QStringLiteral("select id from vendas")).isEmpty());
    // An abandoned payment must leave both fuellings selected and unfinished, so that the operator
    // can finalise them again without selecting them anew.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from abastecimento where selecionado='S' and finalizado='N'")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(w->txtTotal->text(), QStringLiteral("134.64"));
}

TEST_F(MonitorTelaTest, CaixaFechadoDesabilitaFinalizarEF7AbreOMenuFiscal)
{
    // Changed after SetUp, which opened the cash, and before abrir(), so that the window is built
    // with the cash closed.
    glb_caixaAberto = 0;
    int menus = 0;
    postos::servicos().menuFiscal = [&](QWidget*) { ++menus; };
    auto w = abrir();
    EXPECT_FALSE(w->btnFinalizar->isEnabled());
    testkit::tecla(Qt::Key_F7);
    EXPECT_EQ(menus, 1);
}

// A nozzle entered with the mouse: the price per litre typed stays when the tank is chosen from its
// list, is saved, and the grid shows it.
TEST_F(MonitorTelaTest, BicoPeloMouseGuardaOValorPorLitro)
{
    auto w = abrir();
    // A double click on the state drawing is the operator's way into the configuration.
    QTest::mouseDClick(w->imgEstado, Qt::LeftButton);
    testkit::aguardar();
    T_frmConfiguracaoBicos* cfg = w->configuracao();
    ASSERT_TRUE(cfg);
    testkit::mostrar(*cfg);
    testkit::escolherAba(cfg->abas, QStringLiteral("Bicos"));
    testkit::clicar(*cfg, QStringLiteral("Incluir"));
    // Selects what the box already holds so that the typed text replaces it. Real clicks and keys
    // are used, not setText(), so that whatever the box does with typing and focus takes part in
    // the test.
    const auto digitarEm = [](QLineEdit* e, const QString& texto) {
        testkit::clicarEm(e);
        testkit::tecla(Qt::Key_A, Qt::ControlModifier);
        testkit::digitar(texto);
    };
    digitarEm(cfg->txtCanal, QStringLiteral("04"));
    digitarEm(cfg->txtOrdem, QStringLiteral("4"));
    // The price is typed with a comma and expected back with a point, both in the box and in the
    // table.
    digitarEm(cfg->txtValorLitro, QStringLiteral("5,899"));
    digitarEm(cfg->txtLegenda, QStringLiteral("GA"));
    testkit::clicarEm(cfg->cboTanque);
    // The list entries begin with the tank's id and a hyphen, so "1-" picks tank 1, and the
    // product G1 comes from that tank and is never typed.
    testkit::escolherComMouse(cfg->cboTanque, QStringLiteral("1-"));
    digitarEm(cfg->txtIndiceAutomacao, QStringLiteral("5"));
    EXPECT_EQ(cfg->txtBicoCodigo->text(), QStringLiteral("G1"));
    EXPECT_EQ(cfg->txtValorLitro->text(), QStringLiteral("5.899"));
    responder->answer(true);
    testkit::clicar(*cfg, QStringLiteral("OK"));
    EXPECT_EQ(linhas(QStringLiteral("select precovenda, tanque from bico where canal='04'")),
              QStringList{QStringLiteral("5.899 1")});
    QStringList precos;
    for (int r = 0; r < cfg->gridBicos->model()->rowCount(); ++r)
        precos << cfg->gridBicos->model()->index(r, 3).data().toString();
    EXPECT_TRUE(precos.contains(QStringLiteral("5.899"))) << precos.join(QLatin1Char(' ')).toStdString();
}

TEST_F(MonitorTelaTest, ConfiguracaoDeTanqueEBicoPelasTeclas)
{
    // Declared before the window so that it is destroyed after it and gathers what Qt writes
    // during the window's whole life.
    const LogDoQt log;
    auto w = abrir();
    ctl.definirFalha(bombas::Falha::SemResposta);
    w->TimerLeituraTimer();
    // The controller answers again before the configuration is opened. The warning that follows
    // therefore rests on the result of the last poll, not on a new attempt.
    ctl.definirFalha(bombas::Falha::Nenhuma);
    responder->clear();
    QTest::mouseDClick(w->imgEstado, Qt::LeftButton);
    testkit::aguardar();
    // Only the first 75 characters are compared, up to the comma. value(0) gives an empty text
    // when there was no message, so the check fails without reading past the list.
    EXPECT_EQ(responder->texts().value(0).left(75),
              QStringLiteral("No momento, o sistema não consegue estabelecer uma conexão com a automação,"));
    T_frmConfiguracaoBicos* cfg = w->configuracao();
    ASSERT_TRUE(cfg);
    // Polling stops while the configuration is open, and the end of the test checks that it starts
    // again after the window closes.
    EXPECT_FALSE(w->TimerLeitura->isActive());
    testkit::mostrar(*cfg);

    // A tank: a product code that does not exist is refused, then the diesel.
    responder->clear();
    testkit::clicar(*cfg, QStringLiteral("Incluir"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtTanqueID"));
    testkit::digitarEnter(QStringLiteral("7"));
    testkit::digitarEnter(QStringLiteral("ZZ"));
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Produto não encontrado!")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtTanqueCodigo"));
    // The refused code is still in the box after the focus returns to it, so it is selected for
    // the next one to replace it.
    cfg->txtTanqueCodigo->selectAll();
    testkit::digitarEnter(QStringLiteral("D1"));
    EXPECT_EQ(cfg->txtTanqueDescricao->text(), QStringLiteral("OLEO DIESEL"));
    testkit::digitarEnter(QStringLiteral("5000"));
    // The quantity the tank holds is typed next; a click puts the cursor in it too.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtTanqueQuantidade"));
    testkit::digitar(QStringLiteral("3200"));
    testkit::clicarEm(cfg->txtTanqueCapacidade);
    testkit::clicarEm(cfg->txtTanqueQuantidade);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtTanqueQuantidade"));
    // End puts the cursor after the 3200 already typed, so ".5" is added to it and 3200.50 is
    // saved.
    testkit::tecla(Qt::Key_End);
    testkit::digitar(QStringLiteral(".5"));
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("btnOkTanque"));
    responder->answer(true);
    testkit::tecla(Qt::Key_Space);
    EXPECT_EQ(linhas(QStringLiteral("select codigoproduto, capacidade, quantidade from tanque order by id")),
              (QStringList{QStringLiteral("G1 15000.00 0.00"), QStringLiteral("D1 10000.00 0.00"),
                           QStringLiteral("D1 5000.00 3200.50")}));
    // The id is read back from the table and not taken from the 7 typed above. The nozzle's tank
    // is chosen and checked with it further on.
    const QString tanque = linhas(QStringLiteral("select max(id) from tanque")).value(0);
    EXPECT_EQ(cfg->TanqueModo, QStringLiteral("grd"));

    // A nozzle on the new tank: its product follows the tank.
    testkit::escolherAba(cfg->abas, QStringLiteral("Bicos"));
    testkit::clicar(*cfg, QStringLiteral("Incluir"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCanal"));
    testkit::digitarEnter(QStringLiteral("03"));
    EXPECT_EQ(cfg->btnAlteraPreco->text(), QStringLiteral("Alt. R$ bico :03"));
    testkit::digitarEnter(QStringLiteral("3"));
    cfg->txtValorLitro->selectAll();
    testkit::digitarEnter(QStringLiteral("4,899"));
    testkit::digitarEnter(QStringLiteral("DS"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboTanque"));
    // The two tanks of the fixture and the one just saved: the list has to include a tank entered
    // in the same session.
    EXPECT_EQ(cfg->cboTanque->count(), 3);
    testkit::escolherComMouse(cfg->cboTanque, tanque + QLatin1Char('-'));
    testkit::tecla(Qt::Key_Tab);
    EXPECT_EQ(cfg->txtBicoCodigo->text(), QStringLiteral("D1"));
    // The price typed stays in its box once the tank is chosen.
    EXPECT_EQ(cfg->txtValorLitro->text(), QStringLiteral("4.899"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtIndiceAutomacao"));
    // Index 23 already belongs to nozzle 02, so this first attempt to save has to be refused.
    testkit::digitarEnter(QStringLiteral("23"));
    responder->clear();
    responder->answer(true);
    testkit::clicar(*cfg, QStringLiteral("OK"));
    // The confirmation is asked before the index is checked, which is why both texts appear. The
    // form stays in "add" afterwards, with its data, so only the index needs to be typed again.
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Confirma dados?"), QStringLiteral("Já existe um bico com o índice 23!")}));
    EXPECT_EQ(cfg->BicoModo, QStringLiteral("add"));
    cfg->txtIndiceAutomacao->setFocus();
    cfg->txtIndiceAutomacao->selectAll();
    testkit::digitarEnter(QStringLiteral("2"));
    responder->answer(true);
    testkit::clicar(*cfg, QStringLiteral("OK"));
    // The whole table is compared, to show also that the two nozzles of the fixture were left as
    // they were.
    EXPECT_EQ(linhas(QStringLiteral("select canal, indiceautomacao, ordem, codigoproduto, precovenda, legenda, tanque "
                                    "from bico order by canal")),
              (QStringList{QStringLiteral("01 1 1 G1 5.899 GC 1"), QStringLiteral("02 23 2 D1 4.999 DS 2"),
                           QStringLiteral("03 2 3 D1 4.899 DS %1").arg(tanque)}));
    EXPECT_FALSE(cfg->btnAlterarBico->isEnabled());
    EXPECT_FALSE(cfg->btnModo->isEnabled());

    // Tank 3 now has a nozzle; nozzle 01 has fuellings.
    testkit::db().exec(QStringLiteral("insert into abastecimento (canal, registro, data, hora) values ('01', 1, '2026-12-15', '09:00')"));
    responder->clear();
    // Row 0 is nozzle 01, the one that the row inserted above gives a fuelling to.
    cfg->gridBicos->selectRow(0);
    testkit::clicar(*cfg, QStringLiteral("Excluir"));
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("O bico não pode ser excluído pois possui abastecimentos!")});
    testkit::escolherAba(cfg->abas, QStringLiteral("Tanques"));
    cfg->gridTanques->selectRow(2); // the new tank
    testkit::clicar(*cfg, QStringLiteral("Excluir"));
    EXPECT_EQ(responder->texts().last(), QStringLiteral("O tanque não pode ser excluído pois possui bicos cadastrados!"));

    // The clock: the day, hour and minute proposed; a wrong text refused by the controller.
    responder->clear();
    testkit::escolherAba(cfg->abas, QStringLiteral("Automação"));
    // Day, hour and minute of the fixed clock: the 15th at 09:30 gives 150930.
    EXPECT_EQ(cfg->txtAjuste->text(), QStringLiteral("150930"));
    testkit::clicar(cfg->btnOkManual);
    // Day 32 and 99 for both hour and minute: the text has the right length, but the controller
    // refuses it.
    cfg->txtAjuste->setText(QStringLiteral("329999"));
    testkit::clicar(cfg->btnOkManual);
    testkit::clicar(cfg->rbComputador);
    testkit::clicar(cfg->btnOkComputador);
    EXPECT_EQ(responder->texts(), (QStringList{QStringLiteral("Dia e hora enviados para a automação!"),
                                               QStringLiteral("Erro ao ajustar o dia e hora na automação!"),
                                               QStringLiteral("Dia e hora enviados para a automação!")}));
    EXPECT_EQ(ctl.relogio(), QStringLiteral("AUTO"));
    cfg->close();
    testkit::aguardar();
    // The closed configuration is released by a deferred delete, delivered here by hand before the
    // timer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->TimerLeitura->isActive());
    // The grids' rows were connected once each, without Qt's complaints.
    EXPECT_TRUE(LogDoQt::linhas().filter(QStringLiteral("QObject::connect")).isEmpty())
        << LogDoQt::linhas().join(u'\n').toStdString();
}

TEST_F(MonitorTelaTest, ComandosDoBicoSelecionado)
{
    auto w = abrir();
    w->Configuracoes();
    T_frmConfiguracaoBicos* cfg = w->configuracao();
    ASSERT_TRUE(cfg);
    testkit::mostrar(*cfg);
    testkit::escolherAba(cfg->abas, QStringLiteral("Bicos"));
    // No row has been clicked yet: the commands already point to the first nozzle when the tab
    // opens.
    EXPECT_EQ(cfg->btnModo->text(), QStringLiteral("Bico: 01"));
    testkit::escolherComMouse(cfg->cboModo, QStringLiteral("Bloquear"));
    testkit::clicar(cfg->btnModo);
    EXPECT_EQ(cfg->txtResposta->text(), QStringLiteral("Bico 01 bloqueado!"));
    testkit::clicar(cfg->btnPrecoBico);
    EXPECT_EQ(cfg->txtPrecoLitro->text(), QStringLiteral("5.899"));
    EXPECT_EQ(cfg->txtEncVolume->text(), QStringLiteral("0.000"));
    // The fixture makes waits pass at once and only adds them up. Clearing the sum here leaves the
    // first reading out of the 200 checked below.
    relogio::zerarTotalEsperado();
    abastecer(QStringLiteral("01"), "2.5");
    testkit::clicar(cfg->btnPrecoBico);
    EXPECT_EQ(cfg->txtEncVolume->text(), QStringLiteral("2.500"));
    // 2.5 litres at 5.899 are 14.7475, cut to 14.74 and not rounded up to 14.75.
    EXPECT_EQ(cfg->txtEncValor->text(), QStringLiteral("14.74"));
    EXPECT_EQ(relogio::totalEsperado(), 200);
    // The price button sends the price typed in the field; the nozzle row keeps its own until "OK".
    cfg->txtValorLitro->setText(QStringLiteral("6.000"));
    responder->clear();
    testkit::clicar(cfg->btnAlteraPreco);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Dados enviados com sucesso!")});
    // The controller gives the price in thousandths, so 6.000 is read as 6000.
    EXPECT_DOUBLE_EQ(ctl.LePPL(QStringLiteral("01")), 6000.0);
    EXPECT_EQ(linhas(QStringLiteral("select precovenda from bico where canal='01'")), QStringList{QStringLiteral("5.899")});
    // Without an answer the two buttons report in different ways: the price reading shows a
    // message, while the mode command writes the error's name in the reply box.
    ctl.definirFalha(bombas::Falha::SemResposta);
    responder->clear();
    testkit::clicar(cfg->btnPrecoBico);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Ocorreu um erro na comunicação,\n\rfavor veriificar a conexão com a automação!")});
    testkit::clicar(cfg->btnModo);
    EXPECT_EQ(cfg->txtResposta->text(), QStringLiteral("ErroTimeout"));
}

} // namespace postostest
