/*
 * Drives a real T_main against the test database and reads back its labels, tabs, messages and
 * rows. Restart and termination are static hooks that the fixture turns into counters, so a test
 * carries on past code that would otherwise end the program. A test sets globals and rows first,
 * because the window reads them as it is built or shown, then calls a form method or sends keys.
 * Questions are answered by a Responder or, in the two Esc tests, by a modal handler that works
 * the dialog itself.
 */
#include "core/Versao.h"
#include "session/T_frmLogin.h"
#include "session/T_main.h"
#include "session/tests/Apoio.h"
#include "platform/testkit/EntradaDaTela.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

// Starts each test with ANA signed in and a live login form whose branch is active. The hooks
// capture this fixture, so they are valid only while it exists; each SetUp installs fresh ones.
class MainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        glb_operador = "ANA";
        glb_grupo = "1";
        reiniciou = 0;
        terminou = 0;
        T_main::reiniciarSistema = [this] { ++reiniciou; };
        // Keeps the exit code besides the count, since the code is what tells a refusal to start
        // (1) from a normal end (0).
        T_main::terminarAplicacao = [this](int codigo) {
            ++terminou;
            codigos << codigo;
        };
        T_frmLogin::encerrarAplicacao = [] {};
        T_frmLogin::abrirMain = [](T_frmLogin&) {};
        login = std::make_unique<T_frmLogin>();
        login->glb_FilialAtiva = true;
        // The operator starts marked as logged in at this workstation; otherwise the change to 'N'
        // on leaving could not be seen.
        testkit::db().exec("update senhas set logado='S', ip='10.0.0.7' where operador='ANA'");
    }
    void TearDown() override { login.reset(); }
    std::unique_ptr<T_frmLogin> login;
    int reiniciou = 0;
    int terminou = 0;
    QList<int> codigos;
};

TEST_F(MainTest, CreationSetsVersionAndFormats)
{
    T_main m;
    // glb_versao is checked right after construction, with no FormShow: the constructor alone
    // fills it.
    EXPECT_EQ(glb_versao, VersaoExecutavel());
    // The second argument chooses between the three-letter and the full month name; months count
    // from 1.
    EXPECT_EQ(T_main::nomeMes(11, false), QString("Nov"));
    EXPECT_EQ(T_main::nomeMes(11, true), QString("Novembro"));
    EXPECT_EQ(T_main::nomeMes(3, true), QString("Março"));
    // The status line takes the weekday in Portuguese and a two-digit year: 13 December 2026, a
    // Sunday, ends in "26".
    EXPECT_EQ(T_main::dataStatus(QDate(2026, 12, 13)), QString("domingo, 13/12/26"));
    EXPECT_EQ(m.Timer1->interval(), 5000);
    // With no support telephone known the text says "(não informado)" in its place, and the error
    // goes in quotes on its own line.
    EXPECT_EQ(T_main::textoErroAplicacao("falhou"),
              QString("Anote o erro abaixo e contacte o suporte \r\n no telefone :(não informado)\r\n\r\n'falhou'"));
}

TEST_F(MainTest, FirstShowFillsTitlesStatusAndTheDesktopTab)
{
    // The clock is fixed before FormShow, which writes date and time to the status line; with the
    // real clock the expected "09:41" could not be known.
    relogio::fixarAgora(QDateTime(QDate(2026, 12, 13), QTime(9, 41)));
    testkit::Responder r;
    T_main m;
    m.FormShow();
    // An invalid date-time frees the clock. It is done before the checks, so that a failed ASSERT
    // leaving the test early cannot keep the time frozen for other tests.
    relogio::fixarAgora(QDateTime());
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_EQ(m.lblTitulo->text(), QString("Grupo Aurora"));
    EXPECT_EQ(m.Label3->text(), QString("Filial:  00001 Loja Centro"));
    EXPECT_EQ(m.lblversao->text(), QString("Versão : ") + glb_versao);
    EXPECT_EQ(m.lblStatus0->text(), QString("ANA"));
    EXPECT_EQ(m.lblStatus1->text(), QString("domingo, 13/12/26"));
    EXPECT_EQ(m.lblStatus2->text(), QString("09:41"));
    EXPECT_EQ(m.lblStatus3->text(), QString("CAIXA FECHADO"));
    ASSERT_EQ(m.PageControl1->count(), 1);
    EXPECT_EQ(m.PageControl1->tabText(0), QString("Desktop"));
    EXPECT_FALSE(glb_PAF);
}

// The refusal does not cut FormShow short here, because termination only counts; the title and the
// flag can therefore still be checked after it.
TEST_F(MainTest, InactiveBranchAndPafFlag)
{
    glb_filial = "00003";
    testkit::db().exec("update filiais set versaopaf='01000' where codigofilial='00003'");
    // Two workstations with the same model, so that clearing one and sparing the other can be told
    // apart.
    testkit::db().exec("insert into ecf (id, modelo) values ('10.0.0.7', '2'), ('10.0.0.8', '2')");
    // The window takes the inactive state from the login form, so it is changed before T_main is
    // shown.
    login->glb_FilialAtiva = false;
    testkit::Responder r;
    T_main m;
    m.FormShow();
    // Only the first text is compared: the refusal has to come before whatever else the start
    // reports.
    EXPECT_EQ(r.texts().first(), QString("Esta filial está desativada !"));
    EXPECT_EQ(terminou, 1);
    EXPECT_EQ(codigos, QList<int>{1}) << "a refusal to go on";
    EXPECT_TRUE(glb_PAF);
    EXPECT_EQ(m.Label3->text(), QString("Filial:  00003 Loja Bairro (Inativa)"));
    // Only this workstation's fiscal-printer settings are cleared.
    EXPECT_EQ(testkit::db().scalar("select modelo from ecf where id='10.0.0.7'").toString(), QString("0"));
    EXPECT_EQ(testkit::db().scalar("select modelo from ecf where id='10.0.0.8'").toString(), QString("2"));
}

TEST_F(MainTest, ExitAsksAndMarksTheOperatorLoggedOut)
{
    testkit::Responder r;
    T_main m;
    // A queued answer serves one question. The second FormCloseQuery below has none queued and is
    // accepted, which is the Responder's default.
    r.answer(false);
    EXPECT_FALSE(m.FormCloseQuery());
    EXPECT_EQ(r.lastText(), QString("Deseja sair do sistema ? "));
    // The order matters as well as the content: "Não" comes first, then "Sim".
    EXPECT_EQ(r.messages().back().botoes, std::vector<TMyButtons>({mbNao, mbSim}));
    // Declining must leave everything as it was: still logged in, and no termination requested.
    EXPECT_EQ(testkit::db().scalar("select logado from senhas where operador='ANA'").toString(), QString("S"));
    EXPECT_EQ(terminou, 0);
    EXPECT_TRUE(m.FormCloseQuery());
    EXPECT_EQ(testkit::db().scalar("select logado from senhas where operador='ANA'").toString(), QString("N"));
    EXPECT_EQ(terminou, 1);
    EXPECT_EQ(codigos, QList<int>{0}) << "a normal end";
    // Leaving the program and logging off are separate ends; an exit must not trigger the restart.
    EXPECT_EQ(reiniciou, 0);
}

// glb_logoff carries the state between the calls: it is set by Action29Execute, survives a "Não",
// decides which question SairClick asks and is cleared by btnSairClick. The calls below depend on
// this order.
TEST_F(MainTest, LogoffAsksThenRestartsAndADeclinedLogoffStaysPending)
{
    testkit::Responder r;
    T_main m;
    r.answer(false);
    m.Action29Execute();
    EXPECT_EQ(r.lastText(), QString("Deseja efetuar logoff ANA ?"));
    EXPECT_EQ(glb_logoff, 1);
    EXPECT_EQ(reiniciou, 0);
    // The menu's "Sair" asks the logoff question again while it is pending.
    r.answer(false);
    m.SairClick();
    EXPECT_EQ(r.lastText(), QString("Deseja efetuar logoff ANA ?"));
    // The tool bar's "Sair" clears it and asks the exit question.
    r.answer(false);
    m.btnSairClick();
    EXPECT_EQ(r.lastText(), QString("Deseja sair do sistema ? "));
    EXPECT_EQ(glb_logoff, 0);
    // No answer is queued this time, so the logoff question is accepted and the restart hook runs
    // once.
    m.Action29Execute();
    EXPECT_EQ(reiniciou, 1);
    // The operator leaves the workstation: the login screen that follows finds him logged out.
    EXPECT_EQ(testkit::db().scalar("select logado from senhas where operador='ANA'").toString(), QString("N"));
}

// Esc asks for the logoff with "Não" as the default button: the Enter that follows out of habit keeps
// the operator working; "Sim" clicked with the mouse logs off.
TEST_F(MainTest, EscAsksTheLogoffAndEnterAnswersNo)
{
    T_main m;
    m.iniciarAoMostrar = false;
    testkit::mostrar(m);
    QStringList perguntas;
    // Held in a variable because the handler below takes it by reference: replacing it changes how
    // the next question is answered while the handler stays installed.
    std::function<void(QDialog&)> resposta = [](QDialog&) { testkit::tecla(Qt::Key_Return); };
    // Takes the place of the dialog's own modal loop: it shows the box, plays the answer at once
    // and returns the result the box was left with. The key press that raised the question
    // therefore returns with it already answered.
    ui::ScopedModalHandler caixa([&](QDialog& d) {
        auto* box = qobject_cast<T_frmMensagens*>(&d);
        // EXPECT and an explicit return are used because ASSERT returns void and would not compile
        // in a function that returns an int.
        EXPECT_NE(box, nullptr) << d.metaObject()->className();
        if (!box)
            return int(QDialog::Rejected);
        perguntas << box->texto();
        // The box has to be shown first, so that the Enter sent next goes to it and to its default
        // button.
        testkit::mostrar(d);
        resposta(d);
        return d.result();
    });
    testkit::tecla(Qt::Key_Escape);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Deseja efetuar logoff ANA ?")});
    EXPECT_EQ(reiniciou, 0);
    EXPECT_TRUE(m.isVisible());

    // Brings the main window forward again after the box, so that the second Esc is received
    // there.
    testkit::mostrar(m);
    resposta = [](QDialog& d) { testkit::clicar(d, QStringLiteral("Sim")); };
    testkit::tecla(Qt::Key_Escape);
    EXPECT_EQ(perguntas.size(), 2);
    EXPECT_EQ(reiniciou, 1);
}

// Esc and Enter sent at once through the desktop: the logoff question waits for the operator (the Enter
// typed before it appeared does not answer it), who clicks "Não": no logoff.
TEST_F(MainTest, EscThenEnterAtOnceLeavesTheLogoffQuestionToTheOperator)
{
    // The input goes through the real display, whose queue and timing are what is tested; without
    // a desktop there is nothing to send it to.
    if (!testkit::naTela())
        GTEST_SKIP() << "the display's input needs a desktop";
    T_main m;
    m.iniciarAoMostrar = false;
    testkit::mostrar(m);
    QStringList perguntas;
    bool cliqueNaPergunta = false;
    // Once the question is on the screen the operator clicks "Não"; the click reaches the question only
    // while it is still open.
    struct Operador : QObject {
        // A pointer, because a local class cannot use the test's local variables directly.
        bool* clique;
        // A window can be activated more than once; the flag limits the operator to one click.
        bool clicou = false;
        // Watches the box and its buttons. Activation of the box sends the click on "Não"; a mouse
        // press seen by any other watched object, that is a button, sets the flag. It returns
        // false throughout, so no event is swallowed and the box behaves as usual.
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* box = qobject_cast<T_frmMensagens*>(o);
            if (box && e->type() == QEvent::WindowActivate && !clicou) {
                clicou = true;
                testkit::EntradaDaTela e2;
                e2.aoRitmoDeUmaPessoa().clicar(box->botao(mbNao)).enviar();
            } else if (!box && e->type() == QEvent::MouseButtonPress) {
                *clique = true;
            }
            return false;
        }
    } operador;
    operador.clique = &cliqueNaPergunta;
    ui::ScopedModalHandler caixa([&](QDialog& d) {
        if (auto* box = qobject_cast<T_frmMensagens*>(&d)) {
            perguntas << box->texto();
            box->installEventFilter(&operador);
            // Mouse presses are delivered to the button under the pointer, not to the box, so the
            // buttons need the filter too.
            for (QPushButton* b : box->findChildren<QPushButton*>())
                b->installEventFilter(&operador);
        }
        // Runs the real modal loop, unlike the previous test, since here the keys and the click
        // arrive from outside while it waits.
        return d.exec();
    });
    // Both keys go out in one batch, so the Enter is already on its way before the question can
    // appear.
    testkit::EntradaDaTela().tecla(Qt::Key_Escape).digitar(QStringLiteral("\n")).enviar();
    // The input arrives later, so the test waits for both conditions: the text is recorded before
    // the box opens, and it alone would end the wait with the question still unanswered.
    ASSERT_TRUE(testkit::esperarQue([&] { return !perguntas.isEmpty() && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(perguntas.join(QLatin1Char('|')).toStdString(), "Deseja efetuar logoff ANA ?");
    // Shows who answered: had the early Enter closed the box, the click would have found no button
    // to press.
    EXPECT_TRUE(cliqueNaPergunta);
    EXPECT_EQ(reiniciou, 0);
    EXPECT_TRUE(m.isVisible());
}

TEST_F(MainTest, ClockRefreshesDateAndTimeAndTheDecimalSeparator)
{
    T_main m;
    relogio::fixarAgora(QDateTime(QDate(2026, 11, 2), QTime(18, 5)));
    // The tick is called directly instead of waiting five seconds for the timer, with the clock
    // still fixed so that the texts are exact.
    m.Timer1Timer();
    relogio::fixarAgora(QDateTime());
    EXPECT_EQ(m.lblStatus1->text(), QString("segunda-feira, 02/11/26"));
    EXPECT_EQ(m.lblStatus2->text(), QString("18:05"));
}

TEST_F(MainTest, CtrlRTwiceShowsOneTabAndASeventhWindowIsRefused)
{
    testkit::db().exec("update senhas set outrestricoesbloq='S', trocarsenha='N' where operador='ANA'");
    testkit::Responder r;
    T_main m;
    // Showing the window runs the start-up here, as iniciarAoMostrar is left alone; the desktop
    // tab counted next comes from it.
    testkit::mostrar(m);
    ASSERT_EQ(m.PageControl1->count(), 1);
    // The keys go to the focused widget, so the focus is put inside the main window before Ctrl+R.
    m.PageControl1->setFocus();
    testkit::tecla(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(m.PageControl1->count(), 2);
    EXPECT_EQ(m.PageControl1->tabText(1), QString("Restrições pendentes"));
    // Back on the desktop, the same keys bring the open queue to the front instead of a second one.
    testkit::escolherAba(m.PageControl1, "Desktop");
    m.PageControl1->setFocus();
    testkit::tecla(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(m.PageControl1->count(), 2);
    EXPECT_EQ(m.PageControl1->currentIndex(), 1);
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    // Four more screens make six tabs; the seventh is refused with the message and nothing opens.
    m.AbrirAba<QLabel>("1");
    m.AbrirAba<QLineEdit>("2");
    m.AbrirAba<QTextEdit>("3");
    m.AbrirAba<QCalendarWidget>("4");
    ASSERT_EQ(m.PageControl1->count(), 6);
    // A refusal is returned as nullptr, so a caller must check the result before using the screen.
    EXPECT_EQ(m.AbrirAba(
                  "QCheckBox", [] { return new QCheckBox(); }, "Sétima"),
              nullptr);
    EXPECT_EQ(m.PageControl1->count(), 6);
    // The text speaks of five windows while six tabs are open: the desktop does not count as one
    // of the five.
    EXPECT_EQ(r.lastText(), QString("Não é aconselhável manter mais de 5 janelas abertas ao mesmo tempo !\r\n Feche "
                                    "algumas janelas antes de abrir outras."));
    EXPECT_EQ(r.messages().back().tipo, QChar('I'));
}
