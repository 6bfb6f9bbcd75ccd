// The chat window and the chat server talking over a loopback high port, driven with keys and clicks.
#include "core/tests/Apoio.h"
#include "core/ChatServidor.h"
#include "core/Relogio.h"
#include "core/Som.h"
#include "core/screens/T_FrmZkChatCliente.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Waits, letting the sockets work, until the condition holds; fails the test after 5 s.
template <class F>
void ate(F condicao, const char* oque)
{
    // qWaitFor keeps handling events between its checks, which the sockets need. A timeout marks
    // the test as failed but lets it go on, so later checks may fail as a consequence.
    if (!QTest::qWaitFor(condicao, 5000))
        ADD_FAILURE() << "não aconteceu: " << oque;
}

QStringList lista(const T_FrmZkChatCliente& w)
{
    QStringList l;
    for (int i = 0; i < w.lstUsuarios->count(); ++i)
        l << w.lstUsuarios->item(i)->text();
    return l;
}

QStringList linhas(const T_FrmZkChatCliente& w)
{
    // Empty lines are left out, so an untouched conversation gives an empty list.
    return w.memConversa->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool temLinha(const T_FrmZkChatCliente& w, const QString& l)
{
    return linhas(w).contains(l);
}

// A click on a name of the list, as a person picks the partner.
void escolher(T_FrmZkChatCliente& w, const QString& nome)
{
    const auto itens = w.lstUsuarios->findItems(nome, Qt::MatchExactly);
    ASSERT_FALSE(itens.isEmpty()) << nome.toStdString();
    // The rectangle is in the coordinates of the viewport, so the click has to be sent there and
    // not to the list itself.
    const QRect r = w.lstUsuarios->visualItemRect(itens.first());
    QTest::mouseClick(w.lstUsuarios->viewport(), Qt::LeftButton, {}, r.center());
    testkit::aguardar();
}

// Runs a real chat server on the loopback address and builds windows that connect to it. Messages,
// sounds and the clock are under the test's control, which is why the exact lines of the
// conversation can be compared.
class ChatJanela : public ::testing::Test {
protected:
    void SetUp() override
    {
        relogio::setEsperaInstantanea(true);
        // This time appears in the expected texts, as <15:04> in messages and as 15:04:30 when
        // someone enters.
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 14), QTime(15, 4, 30)));
        // Port 0 lets the system choose a free port, so parallel runs do not collide. If the
        // server does not start, the test body is not run.
        ASSERT_TRUE(servidor.iniciar(0, QHostAddress::LocalHost)) << servidor.erro().toStdString();
        // The port is known only once the server listens; the windows get it through this
        // variable.
        qputenv("TOLV_CHAT_PORTA", QByteArray::number(servidor.porta()));
        // The database host with its port: the chat connects to the host part on the chat port.
        QFile::remove(paths::map(QStringLiteral("chat.ini")));
        glb_host = QStringLiteral("127.0.0.1:3306");
        // usarTocador returns the player used so far, kept for TearDown. Just the file name is
        // recorded, since the folder depends on the machine.
        anterior = som::usarTocador([this](const QString& f) { tocados << QFileInfo(f).fileName(); });
    }
    void TearDown() override
    {
        // The recording player refers to this fixture and must not outlive it.
        som::usarTocador(anterior);
        relogio::fixarAgora(QDateTime());
        qunsetenv("TOLV_CHAT_PORTA");
    }

    std::unique_ptr<T_FrmZkChatCliente> janela(const QString& operador)
    {
        // The new window takes its nick from this global, so it has to be set before the window is
        // built. One process can thus hold ANA and BETO side by side.
        glb_operador = operador;
        return std::make_unique<T_FrmZkChatCliente>();
    }

    void conectar(T_FrmZkChatCliente& w)
    {
        testkit::mostrar(w);
        testkit::clicar(w, QStringLiteral("&Conectar"));
        // Being connected shows in two ways: the message field opens and the user's own nick is in
        // the list that came from the server.
        ate([&] { return w.edtMensagem->isEnabled() && lista(w).contains(w.edtNick->text()); }, "conectado");
    }

    chat::Servidor servidor;
    testkit::Responder respostas;
    QStringList tocados;
    som::Tocador anterior;
};

} // namespace

TEST_F(ChatJanela, TwoWorkstationsTalkToEverybodyPrivatelyWakeUpAndQuit)
{
    auto ana = janela(QStringLiteral("ANA"));
    EXPECT_EQ(ana->edtServidor->text(), QStringLiteral("127.0.0.1:3306"));
    conectar(*ana);
    EXPECT_EQ(lista(*ana), (QStringList{QStringLiteral("ANA"), QStringLiteral("TODOS")}));
    EXPECT_FALSE(ana->BtnConectar->isEnabled());
    EXPECT_TRUE(ana->BtnDesconectar->isEnabled());
    EXPECT_FALSE(ana->edtNick->isEnabled());

    auto beto = janela(QStringLiteral("BETO"));
    conectar(*beto);
    beto->hide(); // BETO's window is away
    // Plain hide() does not go through the window's own button, which writes this text, so the
    // label is set by hand to show later that it changes.
    beto->Label6->setText(QStringLiteral("desativado"));
    // conectar() waited for BETO's side alone; ANA hears of him through a separate message that
    // may still be on its way.
    ate([&] { return lista(*ana).contains(QStringLiteral("BETO")); }, "ENTR# de BETO");
    EXPECT_TRUE(temLinha(*ana, QStringLiteral("BETO entrou no Chat às 15:04:30")));

    // To everybody.
    testkit::mostrar(*ana);
    escolher(*ana, QStringLiteral("TODOS"));
    // Picking a name moves the focus to the message field, so the text can be typed straight away.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("edtMensagem"));
    testkit::digitarEnter(QStringLiteral("bom dia, ação!"));
    EXPECT_TRUE(temLinha(*ana, QStringLiteral("<15:04> Você diz para TODOS: bom dia, ação!")));
    EXPECT_TRUE(ana->edtMensagem->text().isEmpty());
    ate([&] { return temLinha(*beto, QStringLiteral("<15:04> ANA diz para TODOS: bom dia, ação!")); }, "MSGA#");
    // A message to everybody makes no sound; the private one below does.
    EXPECT_TRUE(tocados.isEmpty());

    // Privately: BETO's hidden window comes up, sounds and is marked active.
    escolher(*ana, QStringLiteral("BETO"));
    testkit::digitarEnter(QStringLiteral("oi beto"));
    // The private form has no space after the time and names no addressee, unlike the form for
    // everybody.
    ate([&] { return temLinha(*beto, QStringLiteral("<15:04>ANA diz: oi beto")); }, "MSGP#");
    EXPECT_EQ(tocados, QStringList{QStringLiteral("notify.wav")});
    EXPECT_TRUE(beto->isVisible());
    EXPECT_EQ(beto->Label6->text(), QStringLiteral("ativado"));
    // ANA sees her own private message in the sender's wording and does not receive a copy of it.
    EXPECT_FALSE(temLinha(*ana, QStringLiteral("<15:04>ANA diz: oi beto")));

    // A wake-up: BETO sees the attention message and answers by himself.
    testkit::mostrar(*ana);
    // BETO is still the chosen partner from the step before, so the wake-up goes to him.
    testkit::digitarEnter(QStringLiteral("$$$$$"));
    ate([&] { return temLinha(*ana, QStringLiteral("<15:04>BETO diz: Acordei... Bom dia!")); }, "Acordei");
    // Guards front() below. The first message recorded being this one also shows that nothing
    // earlier in the test opened a message box.
    ASSERT_FALSE(respostas.messages().empty());
    EXPECT_EQ(respostas.messages().front().texto,
              QStringLiteral("EEEEEEEEEEEEEI! Acorda aí cara, responde , quero falar contigo \r\rAssinado: ANA"));
    EXPECT_EQ(respostas.messages().front().tipo, QLatin1Char('C'));

    // BETO leaves: he is disconnected, ANA sees him go.
    testkit::mostrar(*beto);
    testkit::clicar(*beto, QStringLiteral("&Desconectar"));
    ate([&] { return temLinha(*beto, QStringLiteral("Você está desconectado!")); }, "desconexão");
    EXPECT_TRUE(beto->BtnConectar->isEnabled());
    EXPECT_FALSE(beto->edtMensagem->isEnabled());
    EXPECT_EQ(beto->lstUsuarios->count(), 0);
    ate([&] { return temLinha(*ana, QStringLiteral("BETO Saiu do bate-papo TChaaaaaaaau")); }, "SAIU#");
    EXPECT_EQ(lista(*ana), (QStringList{QStringLiteral("ANA"), QStringLiteral("TODOS")}));
    // A quit is no error: no Winsock line.
    for (const QString& l : linhas(*beto))
        EXPECT_FALSE(l.contains(QStringLiteral("reset"))) << l.toStdString();
}

TEST_F(ChatJanela, EnterWithoutAPartnerWarnsAndSendsNothing)
{
    auto ana = janela(QStringLiteral("ANA"));
    conectar(*ana);
    // Both the selection and the current item are cleared, so that neither can still count as a
    // chosen partner.
    ana->lstUsuarios->clearSelection();
    ana->lstUsuarios->setCurrentItem(nullptr);
    ana->edtMensagem->setFocus();
    testkit::digitarEnter(QStringLiteral("ninguem"));
    EXPECT_EQ(respostas.lastText(),
              QStringLiteral("ATENÇÃO !!\r\rSe você vai enviar uma mensagem, escolha um contato na lista!"));
    // The focus goes to the list, where the partner has to be picked.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("lstUsuarios"));
    EXPECT_TRUE(linhas(*ana).isEmpty());
}

TEST_F(ChatJanela, ARefusedConnectionShowsTheServerAndTheWinsockText)
{
    // A port where nothing listens.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
    // Read before close(), after which serverPort() gives 0. Having just been free, the port now
    // refuses connections.
    const quint16 porta = livre.serverPort();
    livre.close();
    // Takes the place of the port set in SetUp, before the window is built.
    qputenv("TOLV_CHAT_PORTA", QByteArray::number(porta));
    auto ana = janela(QStringLiteral("ANA"));
    testkit::mostrar(*ana);
    testkit::clicar(*ana, QStringLiteral("&Conectar"));
    ate([&] { return ana->BtnConectar->isEnabled(); }, "recusa");
    // The line names the host without ":3306": the port of the database is cut off before the chat
    // connects.
    EXPECT_EQ(linhas(*ana), (QStringList{QStringLiteral("127.0.0.1 Connection is forcefully rejected."),
                                         QStringLiteral("Você está desconectado!")}));
    EXPECT_TRUE(ana->edtNick->isEnabled());
}

TEST_F(ChatJanela, AnEmptyNickIsRefusedBeforeConnecting)
{
    auto ana = janela(QString());
    testkit::mostrar(*ana);
    testkit::clicar(*ana, QStringLiteral("&Conectar"));
    EXPECT_EQ(respostas.lastText(), QStringLiteral("Informe o seu nick primeiro!"));
    EXPECT_TRUE(ana->BtnConectar->isEnabled());
    // The refusal comes before any contact, so the server knows no names.
    EXPECT_TRUE(servidor.nomes().isEmpty());
}

TEST_F(ChatJanela, TheChatActionKeepsOneWindowAndTheLogIsSavedAsRtf)
{
    glb_operador = QStringLiteral("ANA");
    QWidget principal;
    T_FrmZkChatCliente* w = T_FrmZkChatCliente::actChatExecute(&principal);
    w->BtnEsconderClick();
    EXPECT_EQ(w->Label6->text(), QStringLiteral("desativado"));
    // The second call brings back the same hidden window instead of making another, so there is
    // one conversation.
    EXPECT_EQ(T_FrmZkChatCliente::actChatExecute(&principal), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Label6->text(), QStringLiteral("ativado"));

    // The server's address, saved as chat.ini's one line.
    w->edtServidor->setText(QStringLiteral("10.0.0.5"));
    testkit::clicar(w->btnSalvarIp);
    EXPECT_EQ(respostas.lastText(), QStringLiteral("IP do servidor alterado com sucesso!"));
    // SetUp deletes chat.ini, so this address does not turn up in the window of a later test.
    EXPECT_EQ(chat::lerEnderecoServidor(paths::map(QStringLiteral("chat.ini"))), QStringLiteral("10.0.0.5"));

    // Back to the loopback address, where the test server listens.
    w->edtServidor->setText(QStringLiteral("127.0.0.1"));
    conectar(*w);
    escolher(*w, QStringLiteral("TODOS"));
    // The accents and braces are chosen for the file: the braces have a meaning in RTF and must be
    // escaped.
    testkit::digitarEnter(QStringLiteral("pedido de ação {urgente}"));
    const QString arquivo = paths::map(QStringLiteral("conversa.rtf"));
    respostas.onDialog([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    // The second entry of the context menu is triggered directly, without opening the menu.
    w->popupConversa->actions().at(1)->trigger();
    EXPECT_EQ(respostas.lastText(), QStringLiteral("Log salvo com sucesso no arquivo\r") + arquivo);
    EXPECT_EQ(w->arquivoLog, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // The entry before the first semicolon is the automatic colour, so \cf1 means this grey.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red128\\green128\\blue128;}"));
    // Accented letters are written as their codes in Windows-1252: ê is ea, ç is e7 and ã is e3.
    EXPECT_TRUE(rtf.contains("\\cf1 <15:04> Voc\\'ea diz para TODOS: pedido de a\\'e7\\'e3o \\{urgente\\}\\par"));
    EXPECT_TRUE(rtf.contains("\\cf1 Arquivo salvo em: 14/12/2026 15:04:30\\par"));
    delete w;
}

TEST_F(ChatJanela, OverAModalWindowTheChatTakesKeysAndGoesBackWhenItCloses)
{
    glb_operador = QStringLiteral("ANA");
    QWidget principal;
    T_FrmZkChatCliente* w = T_FrmZkChatCliente::actChatExecute(&principal);
    w->BtnEsconderClick();
    QDialog caixa(&principal);
    // While such a window is open, Qt blocks input to windows that are not its children. That is
    // why the chat has to become a child of the dialog to take keys.
    caixa.setWindowModality(Qt::ApplicationModal);
    testkit::mostrar(caixa);
    ASSERT_EQ(QApplication::activeModalWidget(), &caixa);
    EXPECT_EQ(T_FrmZkChatCliente::actChatExecute(&principal), w);
    EXPECT_EQ(w->parentWidget(), &caixa);
    EXPECT_TRUE(w->isVisible());
    testkit::mostrar(*w);
    testkit::clicarEm(w->edtNick);
    // The click may leave the cursor in the middle of the nick; End makes sure the X is added
    // after ANA.
    testkit::tecla(Qt::Key_End);
    testkit::digitar(QStringLiteral("X"));
    EXPECT_EQ(w->edtNick->text(), QStringLiteral("ANAX"));
    caixa.done(QDialog::Accepted);
    // The chat has to return before the dialog is destroyed, because a Qt widget deletes its
    // children along with itself.
    EXPECT_EQ(w->parentWidget(), &principal);
    EXPECT_TRUE(w->isVisible());
    // Deleting a child also takes it out of its parent, so principal does not delete it a second
    // time.
    delete w;
}
