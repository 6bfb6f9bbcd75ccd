/*
 * Checks the message box T_frmMensagens from its public calls down to its widgets: titles and
 * icons, button places, keys, size and position. Most tests go through caixa, which installs a
 * modal handler, calls Mensagem and lets a lambda inspect and answer the box while it is open; the
 * boolean that comes back is then compared with the answer given. The lambda has to answer the box
 * itself, by key, click or pressEnter/pressEscape, because no person is there to do it. The
 * Responder test lets testkit answer instead and reads back what it recorded.
 */
#include "platform/testkit/Messages.h"
#include "platform/testkit/EsperaJanelas.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Runs one box through the modal hook, lets `act` inspect and answer it, and returns Mensagem's result.
bool caixa(const QString& texto, QChar tipo, std::vector<TMyButtons> botoes,
           const std::function<void(T_frmMensagens&)>& act)
{
    // The handler takes the place of the dialog's own loop, so act runs synchronously inside
    // Mensagem. The cast to a reference throws std::bad_cast if some other dialog arrives, and
    // result() is read only after act, since the answer sets it.
    ui::ScopedModalHandler h([&](QDialog& d) {
        auto& box = dynamic_cast<T_frmMensagens&>(d);
        act(box);
        return d.result();
    });
    return T_frmMensagens::Mensagem(texto, tipo, botoes);
}

// Delivers the key press straight to the widget, whatever window has the focus, and returns once
// it has been handled. No release follows. sendEvent does not take ownership, so the event can
// live on the stack.
void tecla(QWidget& w, int key)
{
    QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &ev);
}

} // namespace

TEST(T_frmMensagens, KindsSelectTitleAndIcon)
{
    struct Caso {
        char tipo;
        const char* titulo;
        const char* icone;
    };
    // Titles are compared exactly, so the blank after "Pergunta " counts. 'X' shows the fallback
    // for a letter without a title of its own: the general title with the information icon.
    const Caso casos[] = {{'A', "Mensagem de Atenção", "imgCuidado"},
                          {'C', "Mensagem de Atenção", "imgCuidado"},
                          {'D', "Mensagem de Exclusão", "imgDeletar"},
                          {'E', "Mensagem de Erro", "imgErro"},
                          {'I', "Informação", "imgInformacao"},
                          {'P', "Pergunta ", "imgQuestao"},
                          {'Q', "Pergunta ", "imgQuestao"},
                          {'X', " TOLV.net ", "imgInformacao"}};
    for (const auto& c : casos) {
        caixa("texto", QChar(c.tipo), {mbOk}, [&](T_frmMensagens& box) {
            EXPECT_EQ(box.titulo(), QString::fromUtf8(c.titulo)) << c.tipo;
            EXPECT_EQ(box.icone(), QString::fromUtf8(c.icone)) << c.tipo;
            EXPECT_EQ(box.windowTitle(), QString(" TOLV.net "));
            // The icon's name is also the object name of a label in the box, so this finds the
            // widget and not only the string icone() returns.
            EXPECT_NE(box.findChild<QLabel*>(QString::fromUtf8(c.icone)), nullptr);
            box.pressEnter();
        });
    }
}

TEST(T_frmMensagens, ErrorWithOkOnlyEnterConfirmsEscDoesNothing)
{
    const bool r = caixa("Falhou.\r\nTente de novo.", 'E', {mbOk}, [](T_frmMensagens& box) {
        // 258 is the rightmost button place; -1 is the answer for a button the caller did not ask
        // for.
        EXPECT_EQ(box.posicaoBotao(mbOk), 258);
        EXPECT_EQ(box.posicaoBotao(mbSim), -1);
        EXPECT_EQ(box.posicaoBotao(mbNao), -1);
        EXPECT_EQ(box.botao(mbOk)->text(), QString("&OK"));
        EXPECT_EQ(box.texto(), QString("Falhou.\r\nTente de novo."));
        // texto() gives the text back as passed, with its CR LF, while the label shows plain LF
        // line ends.
        EXPECT_EQ(box.findChild<QLabel*>("lblMensagem")->text(), QString("Falhou.\nTente de novo."));
        // No close box, and Esc cannot dismiss a box that offers only "&OK".
        EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(box.windowFlags() & Qt::WindowSystemMenuHint);
        tecla(box, Qt::Key_Escape);
        // 0 is also the value of QDialog::Rejected, so the Return sent next completes the check:
        // it must still turn the result into true.
        EXPECT_EQ(box.result(), 0);
        tecla(box, Qt::Key_Return);
    });
    EXPECT_TRUE(r);
}

TEST(T_frmMensagens, QuestionsShowNaoRightOfSimWhateverTheCallersOrder)
{
    // Every question looks the same: "&Não" at 258, "&Sim" at 178; Enter answers "&Sim", Esc "&Não".
    const std::vector<std::vector<TMyButtons>> pedidos = {{mbNao, mbSim}, {mbSim, mbNao}};
    for (const std::vector<TMyButtons>& botoes : pedidos) {
        // Run inside each question's box, so the layout is checked for both orders before the box
        // is answered.
        const auto posicoes = [&](T_frmMensagens& box) {
            EXPECT_EQ(box.posicaoBotao(mbNao), 258);
            EXPECT_EQ(box.posicaoBotao(mbSim), 178);
            EXPECT_EQ(box.botao(mbNao)->text(), QString("&Não"));
            EXPECT_EQ(box.botao(mbSim)->text(), QString("&Sim"));
            EXPECT_TRUE(box.botao(mbSim)->isDefault());
            // Only the places are rearranged; botoes() still reports the caller's order.
            EXPECT_EQ(box.botoes(), botoes);
        };
        const auto primeiro = botoes.front() == mbSim ? "Sim primeiro" : "Não primeiro";
        EXPECT_FALSE(caixa("Deseja sair do sistema ? ", 'Q', botoes, [&](T_frmMensagens& box) {
            posicoes(box);
            tecla(box, Qt::Key_Escape);
        })) << primeiro;
        EXPECT_TRUE(caixa("Confirma ?", 'Q', botoes, [&](T_frmMensagens& box) {
            posicoes(box);
            tecla(box, Qt::Key_Return);
        })) << primeiro;
        EXPECT_TRUE(caixa("Confirma ?", 'Q', botoes, [&](T_frmMensagens& box) { box.botao(mbSim)->click(); }))
            << primeiro;
        EXPECT_FALSE(caixa("Confirma ?", 'Q', botoes, [&](T_frmMensagens& box) { box.botao(mbNao)->click(); }))
            << primeiro;
    }
    // Three buttons: the others keep their places, "&Não" still right of "&Sim".
    caixa("Três", 'I', {mbOk, mbNao, mbSim}, [&](T_frmMensagens& box) {
        // Places fill from the right, 258, 178, 97, in the caller's order; here "&Não" already
        // comes before "&Sim", so nothing moves.
        EXPECT_EQ(box.posicaoBotao(mbOk), 258);
        EXPECT_EQ(box.posicaoBotao(mbNao), 178);
        EXPECT_EQ(box.posicaoBotao(mbSim), 97);
        box.pressEnter();
    });
    caixa("Três", 'I', {mbSim, mbOk, mbNao}, [&](T_frmMensagens& box) {
        // By the caller's order "&Sim" would stand at 258 and "&Não" at 97; those two trade places
        // and "&OK" stays in the middle.
        EXPECT_EQ(box.posicaoBotao(mbNao), 258);
        EXPECT_EQ(box.posicaoBotao(mbOk), 178);
        EXPECT_EQ(box.posicaoBotao(mbSim), 97);
        box.pressEnter();
    });
}

TEST(T_frmMensagens, MoreThanThreeButtonsAreRefused)
{
    // The repeated mbOk counts, making four entries out of three different buttons.
    EXPECT_THROW(T_frmMensagens::Mensagem("x", 'I', {mbOk, mbSim, mbNao, mbOk}), std::invalid_argument);
}

TEST(T_frmMensagens, OverTheCheckoutTheBoxStandsInTheMiddleOfItsWindow)
{
    QWidget pdv3;
    pdv3.setObjectName("T_PDV3");
    pdv3.setGeometry(200, 150, 800, 500);
    // The checkout framed and placed by the window manager before the box is centred on it.
    testkit::mostrar(pdv3);
    // On a real desktop the frame differs from the geometry once the window manager has added its
    // borders. Without the wait the box could be centred on a frame that still changes before it
    // is measured below.
    if (testkit::naTela())
        testkit::esperarJanelas([&] { return pdv3.frameGeometry() != pdv3.geometry(); });
    QPoint centro;
    caixa("Imprimir cupom  12 ? ", 'Q', {mbNao, mbSim}, [&](T_frmMensagens& box) {
        // Taken while the box is open, because the reference is good only inside the handler.
        centro = box.frameGeometry().center();
        box.pressEscape();
    });
    const QPoint esperado = pdv3.frameGeometry().center();
    // manhattanLength adds the horizontal and vertical distances. QRect centres are whole pixels,
    // so odd and even sizes can differ slightly without the box being misplaced.
    EXPECT_LE((centro - esperado).manhattanLength(), 2) << centro.x() << "," << centro.y();
}

TEST(T_frmMensagens, ResponderRecordsAndAnswers)
{
    // The one prepared answer, false, goes to the question; the notice after it has none prepared
    // and comes back true. Both are recorded in the order they were shown.
    testkit::Responder r;
    r.answer(false);
    EXPECT_FALSE(T_frmMensagens::Mensagem("Excluir ?", 'Q', {mbNao, mbSim}));
    EXPECT_TRUE(T_frmMensagens::Mensagem("Gravado.", 'I', {mbOk}));
    ASSERT_EQ(r.messages().size(), 2u);
    EXPECT_EQ(r.messages()[0].titulo, QString("Pergunta "));
    EXPECT_EQ(r.messages()[1].tipo, QChar('I'));
    EXPECT_EQ(r.texts(), QStringList({"Excluir ?", "Gravado."}));
}

TEST(T_frmMensagens, ALongTextMakesTheBoxTallerInsteadOfBeingCutOff)
{
    // Ten lines, each meant to be wider than the box, so the height must allow for wrapping as
    // well as for the line breaks.
    QStringList linhas;
    for (int i = 1; i <= 10; ++i)
        linhas << QStringLiteral("Linha %1 de uma mensagem longa que passa da largura da caixa de mensagens").arg(i);
    caixa(linhas.join(QStringLiteral("\r\n")), 'Q', {mbSim, mbNao}, [](T_frmMensagens& box) {
        auto* texto = box.findChild<QLabel*>(QStringLiteral("lblMensagem"));
        ASSERT_NE(texto, nullptr);
        // The title bar (40) and the buttons (41) keep their heights; the text gets the rest.
        EXPECT_GE(box.height() - 40 - 41 - 20, texto->heightForWidth(box.width() - 20));
        box.pressEnter();
    });
}
