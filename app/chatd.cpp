// tolv-chatd: the shop's chat server for tests and demos. Listens on the chat port ($TOLV_CHAT_PORTA,
// default 666, or --porta N) and relays the LAN chat between the workstations; no database.

#include "core/ChatServidor.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int porta = chat::porta();
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        // A last --porta with no value fails this test and ends in the usage message, as an
        // unknown argument does.
        if (args[i] == QLatin1String("--porta") && i + 1 < args.size()) {
            bool ok = false;
            // Stepping i here consumes the value, so the loop goes on after it.
            porta = args[++i].toInt(&ok);
            // The upper limit protects the cast to quint16 below: 70000 would wrap to 4464.
            if (!ok || porta <= 0 || porta > 65535) {
                std::fprintf(stderr, "porta inválida: %s\n", qPrintable(args[i]));
                return 2;
            }
        } else {
            std::fprintf(stderr, "uso: tolv-chatd [--porta N]\n");
            return 2;
        }
    }
    chat::Servidor servidor;
    if (!servidor.iniciar(static_cast<quint16>(porta))) {
        std::fprintf(stderr, "tolv-chatd: não foi possível escutar na porta %d: %s\n", porta,
                     qPrintable(servidor.erro()));
        // The default port 666 falls in this range, so a start without privileges usually needs
        // this hint.
        if (porta < 1024)
            std::fprintf(stderr, "Portas abaixo de 1024 pedem cap_net_bind_service "
                                 "(setcap cap_net_bind_service=+ep tolv-chatd) ou use --porta com uma porta alta.\n");
        return 1;
    }
    // Logs the nick and command but not the third argument; "-" stands in for an empty nick, and
    // the flush shows each line at once even through a pipe.
    QObject::connect(&servidor, &chat::Servidor::recebida, [](const QString& nick, const QString& cmd, const QString&) {
        std::printf("%s %s\n", qPrintable(nick.isEmpty() ? QStringLiteral("-") : nick), qPrintable(cmd));
        std::fflush(stdout);
    });
    std::printf("tolv-chatd escutando na porta %d\n", static_cast<int>(servidor.porta()));
    std::fflush(stdout);
    return app.exec();
}
