#include "platform/testkit/Usuario.h"
#include "platform/testkit/EsperaJanelas.h"

#include "platform/ui/ModalHook.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace testkit {

void aguardar()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool naTela()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

namespace {
// Counts the events the display sends, to know when the window manager has done answering.
class EventosDaTela : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray&, void*, qintptr*) override
    {
        ++total;
        return false;
    }
    int total = 0;
};

// While the person waits for the window manager the program's time stands still: the windows' timers
// that tests run at every turn of the event loop (their intervals stopped, core/Relogio.h) are held
// and started again after the wait, so a window ticks as many times as offscreen.
class TimersParados {
public:
    TimersParados()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            for (QTimer* t : w->findChildren<QTimer*>())
                if (t->isActive() && t->interval() == 0) {
                    t->stop();
                    parados_.push_back(t);
                }
    }
    ~TimersParados()
    {
        for (const QPointer<QTimer>& t : parados_)
            if (t && !t->isActive())
                t->start();
    }
    TimersParados(const TimersParados&) = delete;
    TimersParados& operator=(const TimersParados&) = delete;

private:
    std::vector<QPointer<QTimer>> parados_;
};

// Waits until the window manager is quiet: two short spells in a row without an event of the display
// (four seconds at most).
void ateATelaSossegar()
{
    static EventosDaTela* eventos = [] {
        auto* e = new EventosDaTela;
        qApp->installNativeEventFilter(e);
        return e;
    }();
    int quietos = 0;
    for (int i = 0; i < 400 && quietos < 2; ++i) {
        const int antes = eventos->total;
        QTest::qWait(10);
        quietos = eventos->total == antes ? quietos + 1 : 0;
    }
}
} // namespace

// Every key and click of the person ends here: on a desktop a key or a click often opens, closes or
// activates a window, and the next step waits until the window manager has done so (it answers a
// show, a move or a resize with events of its own, a few at a time), as a person waits.
void aguardarJanelas()
{
    aguardar();
    if (!naTela())
        return;
    TimersParados parados;
    ateATelaSossegar();
}

bool esperarJanelas(const std::function<bool()>& feito)
{
    aguardar();
    if (!naTela())
        return feito(); // offscreen a window is placed as it is asked, at once
    TimersParados parados;
    const bool ok = QTest::qWaitFor(feito, 5000);
    aguardar();
    return ok && feito();
}

void apontar(QWidget* sobre, const QPoint& ponto)
{
    // The display's own pointer goes where the person points: the events the display sends (a list
    // that opens under the pointer, a grab of the mouse) then agree with the clicks the test makes.
    if (naTela())
        QCursor::setPos(sobre->mapToGlobal(ponto));
}

namespace {
// The pointer moved over a point of the widget, no button held. The test library moves the display's
// pointer: on a desktop the display reports the move later, and the next click waits for it (a list
// opened by a click takes the release only after the pointer has left the spot of that click).
void mover(QWidget* sobre, const QPoint& ponto)
{
    QTest::mouseMove(sobre, ponto);
    if (naTela())
        aguardarJanelas();
}
} // namespace

bool esperarAtiva(QWidget& janela)
{
    if (!naTela()) {
        QApplication::setActiveWindow(&janela);
        aguardar();
        return !janela.isVisible() || janela.isActiveWindow();
    }
    // The window manager frames and maps the window, then hands it the focus: a person waits until the
    // window is there, framed, before typing or moving it.
    aguardar();
    TimersParados parados;
    QPointer<QWidget> j(&janela);
    const auto ativa = [&] { return !j || !j->isVisible() || j->isActiveWindow(); };
    QTest::qWaitFor(ativa, 5000);
    const bool semMoldura = janela.windowFlags().testFlag(Qt::FramelessWindowHint) ||
                            janela.windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
    QTest::qWaitFor([&] { return !j || !j->isVisible() || semMoldura || j->frameGeometry() != j->geometry(); }, 2000);
    aguardarJanelas();
    if (!ativa()) {
        // The activation went elsewhere meanwhile (a window closing handed it to the one below after
        // this one asked for it): the person clicks the window again.
        j->raise();
        j->activateWindow();
        QTest::qWaitFor(ativa, 5000);
        aguardarJanelas();
    }
    return ativa();
}

void mostrar(QWidget& janela)
{
    janela.show();
    janela.raise();
    janela.activateWindow();
    if (!esperarAtiva(janela))
        ADD_FAILURE() << "the window " << janela.metaObject()->className() << " did not become active";
}

QWidget* focado()
{
    return QApplication::focusWidget();
}

QString nomeFocado()
{
    QWidget* w = focado();
    if (!w)
        return QString();
    if (w->objectName().isEmpty() && w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget()))
        return w->parentWidget()->objectName();
    return w->objectName();
}

void tecla(int key, Qt::KeyboardModifiers mods)
{
    QWidget* w = focado();
    if (!w) {
        ADD_FAILURE() << "no widget has the focus for key " << key;
        return;
    }
    QTest::keyClick(w, Qt::Key(key), mods);
    aguardarJanelas();
}

void digitar(const QString& texto)
{
    for (QChar ch : texto) {
        QWidget* w = focado();
        if (!w) {
            ADD_FAILURE() << "no widget has the focus to type " << texto.toStdString();
            return;
        }
        const ushort u = ch.unicode();
        Qt::Key key = Qt::Key(ch.toUpper().unicode());
        if (u == '*')
            key = Qt::Key_Asterisk;
        else if (u < 0x20 || u > 0x7e)
            key = Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, w, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(ch), Qt::NoModifier);
        aguardar();
    }
}

void digitarEnter(const QString& texto)
{
    digitar(texto);
    tecla(Qt::Key_Return);
}

namespace {
QString semAtalho(QString s)
{
    return s.remove(QLatin1Char('&')).trimmed();
}
} // namespace

QAbstractButton* botao(QWidget& janela, const QString& legenda)
{
    const QString procurada = semAtalho(legenda);
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
        if (b->isVisible() && semAtalho(b->text()) == procurada)
            return b;
    }
    ADD_FAILURE() << "no visible button \"" << legenda.toStdString() << "\" in " << janela.metaObject()->className();
    return nullptr;
}

namespace {
// Where a person clicks a button: the middle of a push button; a check box or a radio button on its
// box and caption (the end of its row past the caption takes no click, and on the desktop's wider
// screen the layouts stretch those rows).
QPoint pontoDoClique(QAbstractButton* b)
{
    const bool caixa = qobject_cast<QCheckBox*>(b) != nullptr;
    if (caixa || qobject_cast<QRadioButton*>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QRect area = b->style()->subElementRect(
            caixa ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &opt, b);
        if (area.isValid() && b->rect().contains(area.center()))
            return area.center();
    }
    return b->rect().center();
}
} // namespace

void clicar(QAbstractButton* b)
{
    if (!b)
        return;
    if (!b->isVisible() || !b->isEnabled()) {
        ADD_FAILURE() << "button \"" << b->text().toStdString() << "\" cannot be clicked ("
                      << (b->isVisible() ? "disabled" : "hidden") << ")";
        return;
    }
    // A window that comes up while the button is pressed (the check of the field the click leaves) takes
    // the mouse: the person lets go of the button over that window, so the button itself gets no release.
    const int modais = ui::modaisMostrados();
    QPointer<QAbstractButton> alvo(b);
    QPointer<QWidget> janela(b->window());
    const QPoint ponto = pontoDoClique(b);
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, ponto);
    if (alvo && ui::modaisMostrados() == modais)
        QTest::mouseRelease(alvo, Qt::LeftButton, Qt::NoModifier, ponto);
    else if (janela)
        QTest::mouseRelease(janela, Qt::LeftButton, Qt::NoModifier, QPoint(-1, -1));
    aguardarJanelas();
}

void clicar(QWidget& janela, const QString& legenda)
{
    clicar(botao(janela, legenda));
}

void clicarEm(QWidget* campo)
{
    if (!campo || !campo->isVisible() || !campo->isEnabled()) {
        ADD_FAILURE() << "field cannot be clicked: " << (campo ? campo->objectName().toStdString() : "null");
        return;
    }
    QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(4, campo->height() / 2));
    aguardarJanelas();
}

void rolarRoda(QWidget* sob, int passos)
{
    if (!sob || !sob->isVisible()) {
        ADD_FAILURE() << "nothing visible under the wheel: " << (sob ? sob->objectName().toStdString() : "null");
        return;
    }
    const QPointF meio = QPointF(sob->rect().center());
    for (int i = 0; i < std::abs(passos); ++i) {
        QWheelEvent e(meio, sob->mapToGlobal(meio), QPoint(), QPoint(0, passos > 0 ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // A turn of a real wheel: the application gives the focus by the widget's policy and passes an
        // ignored turn on to the parents.
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(sob, &e);
        aguardar();
    }
}

void clicarNoMeio(QWidget* campo)
{
    if (!campo || !campo->isVisible() || !campo->isEnabled()) {
        ADD_FAILURE() << "field cannot be clicked: " << (campo ? campo->objectName().toStdString() : "null");
        return;
    }
    QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, campo->rect().center());
    aguardarJanelas();
}

void escolherComMouse(QComboBox* combo, const QString& item)
{
    if (!combo || !combo->isVisible() || !combo->isEnabled()) {
        ADD_FAILURE() << "combo box cannot be used for " << item.toStdString();
        return;
    }
    // A person clicks the arrow: the box takes the focus and opens its list.
    const QPoint seta(combo->width() - 6, combo->height() / 2);
    apontar(combo, seta);
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, seta);
    aguardar();
    // On a desktop the list is a window of its own: a person waits until it is there.
    if (naTela() && combo->view()->isVisible()) {
        QTest::qWaitForWindowExposed(combo->view()->window());
        aguardarJanelas();
    }
    if (!combo->view()->isVisible()) {
        combo->showPopup();
        aguardar();
    }
    QAbstractItemView* lista = combo->view();
    int linha = -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(item)) {
            linha = i;
            break;
        }
    }
    if (linha < 0) {
        combo->hidePopup();
        ADD_FAILURE() << "no item \"" << item.toStdString() << "\" in the list of "
                      << combo->objectName().toStdString();
        return;
    }
    const QModelIndex indice = lista->model()->index(linha, combo->modelColumn(), lista->rootIndex());
    lista->scrollTo(indice);
    const QPoint ponto = lista->visualRect(indice).center();
    // The pointer travels over the list to the item (the list takes a release only after the pointer
    // left the spot of the click that opened it, and only over the item under the pointer).
    mover(lista->viewport(), QPoint(1, 1));
    mover(lista->viewport(), ponto);
    if (lista->currentIndex() != indice)
        lista->setCurrentIndex(indice);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    aguardarJanelas();
    // On a desktop the list closes as a window of its own, after the window manager has answered.
    if (naTela())
        QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }, 1000);
    if (combo->view()->isVisible()) {
        ADD_FAILURE() << "the list of " << combo->objectName().toStdString() << " did not take the click on \""
                      << item.toStdString() << "\" (row " << linha << ", current row "
                      << lista->currentIndex().row() << ")";
        combo->hidePopup();
    }
}

} // namespace testkit

namespace testkit {

namespace {
QAction* acaoDe(const QList<QAction*>& acoes, const QString& legenda)
{
    for (QAction* a : acoes) {
        if (a->isVisible() && semAtalho(a->text()) == semAtalho(legenda))
            return a;
    }
    return nullptr;
}
} // namespace

void escolherMenu(QMenuBar* barra, const QStringList& caminho)
{
    if (!barra || caminho.isEmpty()) {
        ADD_FAILURE() << "no menu bar";
        return;
    }
    QAction* topo = acaoDe(barra->actions(), caminho.first());
    if (!topo || !topo->menu()) {
        ADD_FAILURE() << "no menu \"" << caminho.first().toStdString() << "\"";
        return;
    }
    QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->actionGeometry(topo).center());
    aguardar();
    QMenu* menu = topo->menu();
    if (!menu->isVisible()) {
        menu->popup(barra->mapToGlobal(barra->actionGeometry(topo).bottomLeft()));
        aguardar();
    }
    for (int i = 1; i < caminho.size(); ++i) {
        QAction* a = acaoDe(menu->actions(), caminho[i]);
        if (!a) {
            menu->hide();
            ADD_FAILURE() << "no entry \"" << caminho[i].toStdString() << "\" in menu " << caminho[i - 1].toStdString();
            return;
        }
        if (!a->isEnabled()) {
            menu->hide();
            ADD_FAILURE() << "menu entry \"" << caminho[i].toStdString() << "\" is disabled";
            return;
        }
        const QPoint ponto = menu->actionGeometry(a).center();
        mover(menu, ponto);
        if (a->menu()) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, ponto);
            aguardar();
            QMenu* sub = a->menu();
            if (!sub->isVisible()) {
                sub->popup(menu->mapToGlobal(menu->actionGeometry(a).topRight()));
                aguardar();
            }
            menu = sub;
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, ponto);
            aguardarJanelas();
        }
    }
}

void escolherNoMenu(QAbstractButton* botao, const QString& entrada)
{
    auto* b = qobject_cast<QPushButton*>(botao);
    auto* t = qobject_cast<QToolButton*>(botao);
    QMenu* menu = b ? b->menu() : (t ? t->menu() : nullptr);
    if (!menu) {
        ADD_FAILURE() << "no menu on the button for \"" << entrada.toStdString() << "\"";
        return;
    }
    QAction* a = acaoDe(menu->actions(), entrada);
    if (!a || !a->isEnabled()) {
        ADD_FAILURE() << "menu entry \"" << entrada.toStdString() << "\" " << (a ? "is disabled" : "missing");
        return;
    }
    // The button's menu runs its own loop: the entry is clicked from inside it.
    bool clicado = false;
    QTimer::singleShot(0, menu, [menu, a, &clicado] {
        const QPoint ponto = menu->actionGeometry(a).center();
        mover(menu, ponto);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, ponto);
        clicado = true;
    });
    clicar(botao);
    aguardarJanelas();
    if (!clicado) {
        menu->hide();
        ADD_FAILURE() << "the menu did not open for \"" << entrada.toStdString() << "\"";
    }
}

} // namespace testkit

namespace testkit {

void escolherAba(QTabWidget* abas, const QString& legenda)
{
    if (!abas) {
        ADD_FAILURE() << "no tabs for " << legenda.toStdString();
        return;
    }
    QTabBar* barra = abas->tabBar();
    for (int i = 0; i < barra->count(); ++i) {
        if (semAtalho(barra->tabText(i)) == semAtalho(legenda)) {
            if (!barra->isTabEnabled(i)) {
                ADD_FAILURE() << "tab \"" << legenda.toStdString() << "\" is disabled";
                return;
            }
            QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
            aguardarJanelas();
            return;
        }
    }
    ADD_FAILURE() << "no tab \"" << legenda.toStdString() << "\"";
}

namespace {

// The middle of the row's first shown column, or nullopt (a failure added) when the row cannot be reached.
std::optional<QPoint> pontoDaLinha(QAbstractItemView* lista, int linha, const char* acao)
{
    if (!lista || !lista->model() || linha < 0 || linha >= lista->model()->rowCount() || !lista->isVisible() ||
        !lista->isEnabled()) {
        ADD_FAILURE() << "row " << linha << " of the list cannot be " << acao;
        return std::nullopt;
    }
    int coluna = 0;
    if (auto* tabela = qobject_cast<QTableView*>(lista))
        while (coluna < lista->model()->columnCount() - 1 && tabela->isColumnHidden(coluna))
            ++coluna;
    return lista->visualRect(lista->model()->index(linha, coluna)).center();
}

} // namespace

void clicarNaLinha(QAbstractItemView* lista, int linha)
{
    const std::optional<QPoint> ponto = pontoDaLinha(lista, linha, "clicked");
    if (!ponto)
        return;
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, *ponto);
    aguardarJanelas();
}

void duploClique(QAbstractItemView* lista, int linha)
{
    const std::optional<QPoint> ponto = pontoDaLinha(lista, linha, "double-clicked");
    if (!ponto)
        return;
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, *ponto);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, *ponto);
    aguardarJanelas();
}

void escolherNoMenuDaLinha(QAbstractItemView* lista, int linha, const QString& entrada)
{
    if (!lista || !lista->model() || linha < 0 || linha >= lista->model()->rowCount()) {
        ADD_FAILURE() << "no row " << linha << " in the list for \"" << entrada.toStdString() << "\"";
        return;
    }
    const QPoint ponto = lista->visualRect(lista->model()->index(linha, 0)).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    aguardar();
    // The pop-up menu runs its own loop: the entry is clicked from inside it.
    bool aberto = false;
    QTimer::singleShot(0, lista, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        aberto = true;
        QAction* a = acaoDe(menu->actions(), entrada);
        if (!a || !a->isEnabled()) {
            ADD_FAILURE() << "menu entry \"" << entrada.toStdString() << "\" " << (a ? "is disabled" : "missing");
            menu->close();
            return;
        }
        const QPoint p = menu->actionGeometry(a).center();
        mover(menu, p);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, p);
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, lista->viewport()->mapToGlobal(ponto));
    QCoreApplication::sendEvent(lista->viewport(), &e);
    aguardarJanelas();
    if (!aberto)
        ADD_FAILURE() << "no pop-up menu opened for \"" << entrada.toStdString() << "\"";
}

} // namespace testkit
