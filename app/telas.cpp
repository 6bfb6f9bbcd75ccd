// tolv-telas <folder> [class...]: saves a picture (PNG, named after the window's class) of every window of
// the program, each opened over the sample shop of app/Amostra.h, and of the states that make windows grow
// (named after the class and the state), to check their texts and layout on a real display server
// (scripts/screenshots.sh runs it under Xvfb at 1366x768 with a private database server).
//
// The server is named by the same variables as the tests' (TOLV_TEST_DB_SOCKET or TOLV_TEST_DB_HOST and
// TOLV_TEST_DB_PORT, TOLV_TEST_DB_USER, TOLV_TEST_DB_PASSWORD); a database of its own is created there
// from schema/ and dropped at the end. The messages a window shows while it opens are printed and
// answered "no". With class names, only those windows are pictured.

#include "app/Amostra.h"
#include "app/Janelas.h"
#include "core/DataModules.h"
#include "platform/db/DbError.h"
#include "platform/files/Paths.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/T_frmMensagens.h"
#include "schema/Schema.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <exception>

namespace {

ConnectionSettings servidor()
{
    return ConnectionSettings::fromDevelopmentServer();
}

// The database of this run, dropped when the run ends whatever happens in between.
class BancoDaAmostra {
public:
    BancoDaAmostra() : nome_(QStringLiteral("tolv_telas_%1").arg(QCoreApplication::applicationPid()))
    {
        Connection c(QStringLiteral("telas"));
        c.setSettings(servidor());
        schema::createDatabase(c, nome_);
        criado_ = true;
    }
    ~BancoDaAmostra()
    {
        if (!criado_)
            return;
        DesconectarTodos();
        try {
            Connection c(QStringLiteral("telas"));
            c.setSettings(servidor());
            c.execRaw(("DROP DATABASE IF EXISTS `" + nome_ + "`").toUtf8());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "banco %s não foi removido: %s\n", qPrintable(nome_), e.what());
        }
    }
    ConnectionSettings configuracao() const
    {
        ConnectionSettings s = servidor();
        s.database = nome_;
        return s;
    }

private:
    QString nome_;
    bool criado_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installQtTranslations();
    const QStringList args = app.arguments();
    const QString destino = args.size() > 1 ? args[1] : QStringLiteral(".");
    const QStringList escolhidas = args.mid(2);
    QDir().mkpath(destino);
    // The program folder of this run: connection files, device tapes and settings stay out of the user's.
    QTemporaryDir home;
    paths::setHomeForTests(home.path());
    qputenv("TOLV_HOME", home.path().toUtf8());

    // A question or notice shown while a window opens is printed and answered "no"; another window that
    // opens modally is closed at once.
    QString atual;
    ui::setModalHandler([&atual](QDialog& d) -> int {
        if (const auto* box = qobject_cast<T_frmMensagens*>(&d))
            std::printf("  mensagem em %s: %s\n", qPrintable(atual), qPrintable(box->texto().replace(u'\r', u' ')));
        else
            std::printf("  janela %s aberta por %s foi fechada\n", d.metaObject()->className(), qPrintable(atual));
        return QDialog::Rejected;
    });

    int falhas = 0;
    try {
        BancoDaAmostra banco;
        definirConexao(banco.configuracao());
        app::amostra::preparar();
        std::vector<app::Janela> todas = app::janelas();
        todas.insert(todas.end(), app::estadosCrescidos().begin(), app::estadosCrescidos().end());
        for (const app::Janela& j : todas) {
            if (!escolhidas.isEmpty() && !escolhidas.contains(j.classe))
                continue;
            atual = j.classe;
            const QString arquivo = destino + QLatin1Char('/') + j.classe + QStringLiteral(".png");
            bool gravada = false;
            try {
                j.abrir([&](QWidget& w) {
                    // The size on the screen (frame included when a window manager framed it), the least
                    // size the window's layout admits, and where its frame ends below.
                    const QMargins m = w.windowHandle() ? w.windowHandle()->frameMargins() : QMargins();
                    const QSize margens(m.left() + m.right(), m.top() + m.bottom());
                    const QSize moldura = w.size() + margens;
                    const QSize minimo = w.minimumSizeHint().expandedTo(w.minimumSize());
                    const bool grande = moldura.width() > 1366 || moldura.height() > 768 ||
                                        minimo.width() + margens.width() > 1366 ||
                                        minimo.height() + margens.height() > 768;
                    const int fundo = w.frameGeometry().bottom();
                    gravada = w.grab().save(arquivo);
                    std::printf("%s %s (%dx%d, mínimo %dx%d, fundo em %d%s)\n", gravada ? "gravada" : "FALHOU",
                                qPrintable(arquivo), moldura.width(), moldura.height(), minimo.width(),
                                minimo.height(), fundo, grande ? ", maior que 1366x768" : "");
                });
            } catch (const std::exception& e) {
                std::printf("FALHOU %s: %s\n", qPrintable(j.classe), e.what());
            }
            if (!gravada)
                ++falhas;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "amostra não preparada: %s\n", e.what());
        return 1;
    }
    std::fflush(stdout);
    return falhas == 0 ? 0 : 1;
}
