// The main of every test executable: a Qt application on the platform CTest asks for (a desktop of the
// program's own, scripts/tela-de-teste.sh, or offscreen on the screen the program asks for,
// TelaDosTestes.h), a private $TOLV_HOME, and the test database dropped at the end.

#include "platform/files/Paths.h"
#include "platform/testkit/TelaDosTestes.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/RodaDoMouse.h"
#include "platform/ui/TeclasEmOrdem.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A test that points the program folder at a temporary folder of its own and does not point it back
// would leave the next tests writing there after that folder is gone (paths::home() creates it again,
// and it outlives the run): after every test the folder is this run's again.
class CasaDoTeste : public ::testing::EmptyTestEventListener {
public:
    explicit CasaDoTeste(QString casa) : casa_(std::move(casa)) {}
    void OnTestEnd(const ::testing::TestInfo&) override { paths::setHomeForTests(casa_); }

private:
    QString casa_;
};
} // namespace

namespace testkit {

__attribute__((weak)) QSize telaDosTestes()
{
    return {};
}

} // namespace testkit

int main(int argc, char** argv)
{
    // Offscreen, the one screen is the size the program asks for (the window-size tests: a shop PC's
    // 1366x768), else the platform's own: the windows are placed and kept inside it. On a desktop
    // (QT_QPA_PLATFORM=xcb and a display: scripts/tela-de-teste.sh) the screen is the display's, 1366x768.
    // Nothing set: offscreen, as a test program run by hand without a display.
    QTemporaryDir plataforma;
    const QByteArray pedida = qgetenv("QT_QPA_PLATFORM");
    const QSize tamanho = testkit::telaDosTestes();
    if ((pedida.isEmpty() || pedida == "offscreen") && tamanho.isValid()) {
        const QString tela = plataforma.filePath(QStringLiteral("tela.json"));
        QFile f(tela);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                        .arg(tamanho.width())
                        .arg(tamanho.height())
                        .toUtf8());
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + tela.toUtf8());
    } else if (pedida.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The mouse wheel as the program's application handles it.
    ui::instalarRodaSoNoFoco();
    // The keys as the program keeps them on a desktop.
    ui::instalarTeclasEmOrdem();
    QTemporaryDir home;
    paths::setHomeForTests(home.path());
    qputenv("TOLV_HOME", home.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CasaDoTeste(home.path()));
    // A modal window no test answers would wait for a click forever: it fails the running test instead
    // and is closed as cancelled. A Responder replaces this for the length of a test.
    ui::setModalHandler([](QDialog& d) -> int {
        const auto* box = qobject_cast<T_frmMensagens*>(&d);
        ADD_FAILURE() << "unanswered modal window " << d.metaObject()->className() << ": "
                      << (box ? box->texto() : d.windowTitle()).toStdString();
        return QDialog::Rejected;
    });
    int rc = RUN_ALL_TESTS();
    testkit::dropDatabase();
    return rc;
}
