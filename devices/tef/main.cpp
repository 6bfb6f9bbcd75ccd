// tolv-tef-manager --rede N [--cenario aprovado|aut|semlinhas|recusado|silencioso|antiga|pendente]
// The simulated TEF manager of one network for demonstrations: it answers the checkout's request files
// under $TOLV_HOME until it is stopped, and appends what it was asked to its journal file.

#include "devices/tef/GerenciadorTef.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    int rede = 0;
    QString cenario = QStringLiteral("aprovado");
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == QLatin1String("--rede"))
            rede = a[i + 1] == QLatin1String("dedicado") ? -1 : a[i + 1].toInt();
        else if (a[i] == QLatin1String("--cenario"))
            cenario = a[i + 1];
    }
    devices::SimulatedTefManager m(rede);
    using C = devices::CenarioTef;
    const std::pair<const char*, C> cenarios[] = {
        {"aprovado", C::Aprovado}, {"aut", C::AprovadoAut},       {"semlinhas", C::AprovadoSemLinhas},
        {"recusado", C::Recusado}, {"silencioso", C::Silencioso}, {"antiga", C::RespostaAntiga},
        {"pendente", C::Pendente}};
    for (const auto& [nome, c] : cenarios) {
        if (cenario == QLatin1String(nome))
            m.cenario = c;
    }
    m.gravarJournalEmArquivo = true;
    std::printf("tolv-tef-manager: rede %d, cenario %s\n", rede, qPrintable(cenario));
    std::fflush(stdout);
    for (;;) {
        m.turno();
        QThread::msleep(200);
    }
}
