// tolv-emissor-nfe --banco NOME [--rejeitar N[,N...]] [--uma-vez]
// The simulated NF-e emitter for demonstrations: every two seconds it answers the rows of the NF-e
// queue waiting for it (authorised, or rejected for the numbers given), on the server that
// `scripts/db.sh env` names.

#include "devices/EmissorNFe.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    ConnectionSettings s = ConnectionSettings::fromDevelopmentServer();
    s.database = qEnvironmentVariable("TOLV_DB_NAME", QStringLiteral("tolv"));
    devices::OpcoesEmissorNFe o;
    bool umaVez = false;
    for (int i = 1; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--banco") && i + 1 < a.size())
            s.database = a[++i];
        else if (a[i] == QLatin1String("--rejeitar") && i + 1 < a.size())
            for (const QString& n : a[++i].split(QLatin1Char(','), Qt::SkipEmptyParts))
                o.rejeitar.insert(n.toLongLong());
        else if (a[i] == QLatin1String("--uma-vez"))
            umaVez = true;
    }
    Connection c(QStringLiteral("emissor"));
    c.setSettings(s);
    for (;;) {
        try {
            const int n = devices::processarFilaNFe(c, o);
            if (n > 0) {
                std::printf("tolv-emissor-nfe: %d NF-e respondidas\n", n);
                std::fflush(stdout);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tolv-emissor-nfe: %s\n", e.what());
        }
        if (umaVez)
            return 0;
        QThread::msleep(2000);
    }
}
