/*
 * Queues key and pointer steps and plays them to the X display through XTest. digitar, tecla and
 * clicar only append to passos_; enviar turns keysyms into keycodes with the table that tela()
 * reads once, sends the events and empties the queue. A character or key found missing while
 * queuing fails the test and is left out. esperarQue then runs the event loop so that the program
 * can take the input.
 */
#include "platform/testkit/EntradaDaTela.h"

#include "platform/testkit/Usuario.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <map>

namespace testkit {

namespace {

// The display's connection of the person's hands: its own, beside the program's.
struct Tela {
    xcb_connection_t* conexao = nullptr;
    xcb_window_t raiz = 0;
    // keysym -> (keycode, with Shift)
    std::map<unsigned, std::pair<xcb_keycode_t, bool>> teclas;
};

Tela& tela()
{
    // Built on first use and kept for the rest of the process. Any failure returns early with
    // teclas empty, which enviar reports.
    static Tela t = [] {
        Tela n;
        int numero = 0;
        n.conexao = xcb_connect(nullptr, &numero);
        if (xcb_connection_has_error(n.conexao))
            return n;
        const xcb_setup_t* setup = xcb_get_setup(n.conexao);
        xcb_screen_iterator_t telas = xcb_setup_roots_iterator(setup);
        // The screens form a list without an index, so the one named by the display setting is
        // reached by stepping.
        for (int i = 0; i < numero; ++i)
            xcb_screen_next(&telas);
        n.raiz = telas.data->root;
        const xcb_keycode_t primeiro = setup->min_keycode;
        // Both ends are valid keycodes, hence the + 1: 8 to 255 are 248 keys.
        const int quantos = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapa = xcb_get_keyboard_mapping_reply(
            n.conexao, xcb_get_keyboard_mapping(n.conexao, primeiro, quantos), nullptr);
        if (!mapa)
            return n;
        const xcb_keysym_t* simbolos = xcb_get_keyboard_mapping_keysyms(mapa);
        const int porTecla = mapa->keysyms_per_keycode;
        // The plain place of a symbol first, its shifted place only when it has no plain one.
        for (int coluna : {0, 1}) {
            for (int i = 0; i < quantos && coluna < porTecla; ++i) {
                // The table has porTecla symbols per key, plain first and shifted second: with 7
                // per key, the shifted symbol of key 3 is at 3 * 7 + 1 = 22.
                const xcb_keysym_t s = simbolos[i * porTecla + coluna];
                if (s != 0 && !n.teclas.count(s))
                    n.teclas[s] = {xcb_keycode_t(primeiro + i), coluna == 1};
            }
        }
        // The reply belongs to the caller, and simbolos points into it, so it is freed only after
        // the loop.
        std::free(mapa);
        return n;
    }();
    return t;
}

unsigned keysymDaTecla(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
        return 0xff0d;
    case Qt::Key_Enter:
        return 0xff8d;
    case Qt::Key_Tab:
        return 0xff09;
    case Qt::Key_Escape:
        return 0xff1b;
    case Qt::Key_Backspace:
        return 0xff08;
    case Qt::Key_Delete:
        return 0xffff;
    case Qt::Key_Home:
        return 0xff50;
    case Qt::Key_End:
        return 0xff57;
    case Qt::Key_Left:
        return 0xff51;
    case Qt::Key_Up:
        return 0xff52;
    case Qt::Key_Right:
        return 0xff53;
    case Qt::Key_Down:
        return 0xff54;
    case Qt::Key_PageUp:
        return 0xff55;
    case Qt::Key_PageDown:
        return 0xff56;
    case Qt::Key_Insert:
        return 0xff63;
    default:
        break;
    }
    // The function keys are consecutive in both numberings: F5 is 0xffbe + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 0xffbe + unsigned(qtKey - Qt::Key_F1);
    // Qt names letter keys by their capitals. The lower-case symbol is the key's plain one, so
    // Key_A types "a" without Shift.
    if (qtKey >= 0x20 && qtKey <= 0x7e)
        return unsigned(QChar(qtKey).toLower().unicode());
    return 0;
}

constexpr unsigned kShift = 0xffe1;

} // namespace

void EntradaDaTela::pressionar(unsigned keysym, bool comShift)
{
    // A person presses the key (Shift first when it needs it) a while after the one before.
    if (comShift)
        passos_.push_back({XCB_KEY_PRESS, kShift, {}, ritmo_});
    // With Shift, the pause is already on the Shift press; repeating it here would make a capital
    // letter take twice as long.
    passos_.push_back({XCB_KEY_PRESS, keysym, {}, comShift ? 0u : ritmo_});
    passos_.push_back({XCB_KEY_RELEASE, keysym, {}, 0});
    if (comShift)
        passos_.push_back({XCB_KEY_RELEASE, kShift, {}, 0});
}

EntradaDaTela& EntradaDaTela::aoRitmoDeUmaPessoa(unsigned msEntreTeclas)
{
    // Each step copies the pace when it is queued, so steps already in the queue keep theirs.
    ritmo_ = msEntreTeclas;
    return *this;
}

EntradaDaTela& EntradaDaTela::digitar(const QString& texto)
{
    for (QChar ch : texto) {
        if (ch == QLatin1Char('\n')) {
            pressionar(keysymDaTecla(Qt::Key_Return), false);
            continue;
        }
        // Latin-1 characters have keysyms equal to their codes, so 'a' is looked up directly as
        // 0x61.
        const unsigned s = ch.unicode();
        const auto achada = tela().teclas.find(s);
        if (achada == tela().teclas.end()) {
            ADD_FAILURE() << "no key of the display types '" << QString(ch).toStdString() << "'";
            continue;
        }
        pressionar(s, achada->second.second);
    }
    return *this;
}

EntradaDaTela& EntradaDaTela::tecla(int qtKey)
{
    if (qtKey == Qt::Key_Backtab) {
        pressionar(keysymDaTecla(Qt::Key_Tab), true);
        return *this;
    }
    const unsigned s = keysymDaTecla(qtKey);
    if (s == 0 || !tela().teclas.count(s))
        ADD_FAILURE() << "no key of the display for Qt key " << qtKey;
    else
        pressionar(s, false);
    return *this;
}

EntradaDaTela& EntradaDaTela::tecla(QKeyCombination combinacao)
{
    if (combinacao.keyboardModifiers() != Qt::AltModifier)
        return tecla(int(combinacao.key()));
    constexpr unsigned kAlt = 0xffe9;
    if (!tela().teclas.count(kAlt)) {
        ADD_FAILURE() << "no Alt key on the display";
        return *this;
    }
    passos_.push_back({XCB_KEY_PRESS, kAlt, {}, ritmo_});
    const unsigned ritmo = ritmo_;
    // The Alt press already carries the pause. With the pace at 0 the key follows at once, and the
    // old pace is put back for later steps.
    ritmo_ = 0;
    tecla(int(combinacao.key()));
    ritmo_ = ritmo;
    passos_.push_back({XCB_KEY_RELEASE, kAlt, {}, 0});
    return *this;
}

EntradaDaTela& EntradaDaTela::clicar(QWidget* sobre, QPoint ponto)
{
    if (!sobre) {
        ADD_FAILURE() << "no widget to click";
        return *this;
    }
    if (ponto == QPoint(-1, -1))
        ponto = sobre->rect().center();
    // The place is fixed now, not when enviar runs: the widget must already be where it will be
    // clicked.
    const QPoint global = sobre->mapToGlobal(ponto);
    passos_.push_back({XCB_MOTION_NOTIFY, 0, global, ritmo_});
    passos_.push_back({XCB_BUTTON_PRESS, 1, global, 0});
    passos_.push_back({XCB_BUTTON_RELEASE, 1, global, 0});
    return *this;
}

void EntradaDaTela::enviar()
{
    if (!naTela()) {
        ADD_FAILURE() << "the display's input needs a desktop (scripts/tela-de-teste.sh)";
        return;
    }
    Tela& t = tela();
    if (!t.conexao || xcb_connection_has_error(t.conexao) || t.teclas.empty()) {
        ADD_FAILURE() << "the display's keyboard could not be read";
        return;
    }
    for (const Passo& p : passos_) {
        uint8_t detalhe = 0;
        // A key's code is a keysym and needs this display's keycode, while a click's code is the
        // button number itself. Motion keeps 0, which XTest takes as absolute coordinates on the
        // root window.
        if (p.tipo == XCB_KEY_PRESS || p.tipo == XCB_KEY_RELEASE)
            detalhe = t.teclas.at(p.codigo).first;
        else if (p.tipo != XCB_MOTION_NOTIFY)
            detalhe = uint8_t(p.codigo);
        // The request's time is the display's wait before the event, in milliseconds (0: at once).
        xcb_test_fake_input(t.conexao, uint8_t(p.tipo), detalhe, p.atraso, t.raiz, int16_t(p.ponto.x()),
                            int16_t(p.ponto.y()), 0);
    }
    // xcb buffers its requests; without the flush the events could stay in the program while the
    // test waits for their effect.
    xcb_flush(t.conexao);
    // Emptied so that a second enviar on the same object does not repeat the input.
    passos_.clear();
}

bool esperarQue(const std::function<bool()>& condicao)
{
    // A window left waiting for keys that never reached it keeps the wait inside its own loop: when the
    // time is up the modal windows still open are closed, so that the wait returns and the test fails
    // instead of hanging.
    bool esgotado = false;
    QTimer vigia;
    vigia.setSingleShot(true);
    // The timeout is delivered by whichever event loop is running, so it also fires while a modal
    // window's own loop keeps qWait from returning.
    QObject::connect(&vigia, &QTimer::timeout, [&esgotado] {
        esgotado = true;
        // (a message box that offers only "OK" takes no Esc: it is ended all the same)
        while (auto* janela = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            janela->reject();
            if (QApplication::activeModalWidget() == janela)
                janela->done(QDialog::Rejected);
            // A window that survives both calls would keep this loop turning forever, so it gives
            // up.
            if (QApplication::activeModalWidget() == janela)
                break;
        }
    });
    vigia.start(20000);
    while (!condicao()) {
        // Tested after the condition, so a condition that holds by then still counts as met.
        if (esgotado)
            return false;
        QTest::qWait(10);
    }
    return true;
}

} // namespace testkit
