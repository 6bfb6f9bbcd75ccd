// A pause keeps the screens and timers alive but holds the operator's input: keys and clicks that come
// during it reach the window after the handler that paused has returned, in the order they came.

#include "core/Relogio.h"
#include "core/tests/Apoio.h" // readable texts in failures
#include "platform/testkit/Usuario.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A field whose key and mouse handlers pause as a printer operation does; it logs when each handler
// starts and ends, and what ran during its pause.
class CampoQuePausa : public QLineEdit {
public:
    QStringList registro;
    std::function<void()> duranteAPausa;

protected:
    void keyPressEvent(QKeyEvent* e) override { tratar(e->text()); }
    void mousePressEvent(QMouseEvent*) override { tratar(QStringLiteral("clique")); }

private:
    void tratar(const QString& o_que)
    {
        registro << QStringLiteral("início ") + o_que;
        if (duranteAPausa)
            QTimer::singleShot(5, this, [f = std::exchange(duranteAPausa, nullptr)] { f(); });
        relogio::esperar(30);
        registro << QStringLiteral("fim ") + o_que;
    }
};

class RelogioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        relogio::setEsperaInstantanea(false);
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(campo = new CampoQuePausa);
        testkit::mostrar(janela);
        campo->setFocus();
        testkit::aguardar();
        ASSERT_EQ(testkit::focado(), campo);
    }
    void TearDown() override { relogio::setEsperaInstantanea(true); }

    // A key as the operator types it, queued for the focused widget.
    static void postarTecla(Qt::Key key, const QString& texto = QString())
    {
        QWidget* alvo = QApplication::focusWidget();
        QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, texto));
        QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, texto));
    }
    static void postarTecla(QChar c) { postarTecla(Qt::Key(c.toUpper().unicode()), QString(c)); }
    void postarClique()
    {
        const QPointF meio = QRectF(campo->rect()).center();
        QCoreApplication::postEvent(campo, new QMouseEvent(QEvent::MouseButtonPress, meio, campo->mapToGlobal(meio),
                                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(campo, new QMouseEvent(QEvent::MouseButtonRelease, meio, campo->mapToGlobal(meio),
                                                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    // Lets the queued input run until the log holds the number of lines expected (each pause is real).
    void aguardarRegistro(int linhas)
    {
        for (int i = 0; i < 100 && campo->registro.size() < linhas; ++i)
            testkit::aguardar();
    }

    QWidget janela;
    CampoQuePausa* campo = nullptr;
};

TEST_F(RelogioTest, KeysAndClicksTypedDuringAPauseWaitForTheHandlerToReturn)
{
    // A key of the window's menu, as the main window has.
    QShortcut atalho(QKeySequence(Qt::Key_F5), &janela);
    QObject::connect(&atalho, &QShortcut::activated, [this] { campo->registro << QStringLiteral("atalho F5"); });
    bool timerCorreu = false;
    // Typed while the first key's handler pauses: a key, the shortcut, another key, a click, one more key.
    campo->duranteAPausa = [&] {
        timerCorreu = true;
        postarTecla(QLatin1Char('b'));
        postarTecla(Qt::Key_F5);
        postarTecla(QLatin1Char('c'));
        postarClique();
        postarTecla(QLatin1Char('d'));
    };
    postarTecla(QLatin1Char('a'));
    aguardarRegistro(11);
    EXPECT_TRUE(timerCorreu);
    EXPECT_EQ(campo->registro, (QStringList{"início a", "fim a", "início b", "fim b", "atalho F5", "início c", "fim c",
                                            "início clique", "fim clique", "início d", "fim d"}));
}

TEST_F(RelogioTest, KeysQueuedBeforeThePauseKeepTheirPlace)
{
    // Three keys already waiting when the first one's handler starts: none runs inside another.
    for (QChar c : QStringLiteral("xyz"))
        postarTecla(c);
    aguardarRegistro(6);
    EXPECT_EQ(campo->registro, (QStringList{"início x", "fim x", "início y", "fim y", "início z", "fim z"}));
}

} // namespace
