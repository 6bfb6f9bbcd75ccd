// tolv-conexao: writes ip.cnf in the program folder ($TOLV_HOME), from the command line or a dialog.

#include "core/screens/ConnectionSetupDialog.h"
#include "platform/files/Paths.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    // Collected by hand because the arguments decide which application object to create, and only
    // one may exist.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The first argument is the program name, so more than one means options were given.
    const bool semJanela = args.size() > 1;
    if (semJanela) {
        QCoreApplication app(argc, argv);
        QDir::setCurrent(paths::home());
        QString erro;
        const int rc = configurarPelaLinhaDeComando(args, &erro);
        if (rc != 0)
            std::fprintf(stderr, "%s\n", qPrintable(erro));
        // Negative results become exit status 2, since a Unix exit status holds only 0 to 255.
        return rc < 0 ? 2 : rc;
    }
    QApplication app(argc, argv);
    ui::installQtTranslations();
    QDir::setCurrent(paths::home());
    ConnectionSetupDialog d;
    return d.exec() == QDialog::Accepted ? 0 : 1;
}
