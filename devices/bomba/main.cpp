// tolv-bomba <comando> [argumentos]
// The person at the simulated pumps, for demonstrations: acts on the simulated controller's state file
// under $TOLV_HOME, which the program polls.
//   bico <canal> <indice> <preco> [livre|bloqueado]   installs a nozzle
//   levantar <canal> | desligar <canal>               lifts or hangs up a nozzle
//   litros <canal> <litros> | valor <canal> <reais>   dispenses
//   falha nenhuma|semresposta|canal|erro <codigo>     the fault every later call meets
//   comunicacao <canal> perdida|ok                    a nozzle's link to the controller
//   estado | zerar

#include "devices/ControladorSimulado.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

int uso()
{
    std::fprintf(stderr, "uso: tolv-bomba bico|levantar|desligar|litros|valor|falha|comunicacao|estado|zerar ...\n");
    return 2;
}

std::optional<Currency> numero(const QString& t)
{
    QString s = t;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::parse(s);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.isEmpty())
        return uso();
    bombas::ControladorSimulado c;
    const QString cmd = a[0];
    bool ok = true;
    if (cmd == QLatin1String("bico") && a.size() >= 4) {
        const auto preco = numero(a[3]);
        const QChar modo = a.size() > 4 && a[4] == QLatin1String("livre") ? QLatin1Char('L') : QLatin1Char('B');
        ok = preco && c.definirBico(a[1], a[2].toInt(), *preco, modo);
    } else if (cmd == QLatin1String("levantar") && a.size() >= 2) {
        ok = c.levantar(a[1]);
    } else if (cmd == QLatin1String("desligar") && a.size() >= 2) {
        ok = c.desligar(a[1]);
    } else if (cmd == QLatin1String("litros") && a.size() >= 3) {
        const auto l = numero(a[2]);
        ok = l && c.abastecerLitros(a[1], *l);
    } else if (cmd == QLatin1String("valor") && a.size() >= 3) {
        const auto v = numero(a[2]);
        ok = v && c.abastecerValor(a[1], *v);
    } else if (cmd == QLatin1String("falha") && a.size() >= 2) {
        if (a[1] == QLatin1String("semresposta"))
            c.definirFalha(bombas::Falha::SemResposta);
        else if (a[1] == QLatin1String("canal"))
            c.definirFalha(bombas::Falha::CanalDesconhecido);
        else if (a[1] == QLatin1String("erro") && a.size() >= 3)
            c.definirFalha(bombas::Falha::Erro, bombas::Error(a[2].toInt()));
        else
            c.definirFalha(bombas::Falha::Nenhuma);
    } else if (cmd == QLatin1String("comunicacao") && a.size() >= 3) {
        ok = c.semComunicacao(a[1], a[2] == QLatin1String("perdida"));
    } else if (cmd == QLatin1String("zerar")) {
        c.zerar();
    } else if (cmd != QLatin1String("estado")) {
        return uso();
    }
    if (!ok) {
        std::fprintf(stderr, "tolv-bomba: %s\n", qPrintable(c.erro().isEmpty() ? QStringLiteral("argumentos inválidos") : c.erro()));
        return 1;
    }
    std::printf("%s\n", qPrintable(c.descrever()));
    return 0;
}
