// The receivables analysis ("&Calcular") and the monthly follow-up ("&Processar") over 200 000 open
// instalments of 20 000 customers, half of them overdue, and the delinquency over a year of 1 000 000
// archived till lines, through the code the screens use, against the same statements sent bare
// through the C API, and against the reports' statements of one figure each (two refreshes in turn,
// a sum per group), sent bare: what the single refresh and the single readings save. The first run
// of a day, which rewrites every open row, is timed apart.
//
//   eval "$(TOLV_DB_NAME=testdb TOLV_DB_PORT=33087 scripts/db.sh env)"
//   TOLV_BUILD=programa scripts/build.sh tolv_analise_bench
//   ./build-programa/bench/analise/tolv_analise_bench
//
// Goals: the analysis and the follow-up each under 2 s median (the refresh's share printed), the
// delinquency under 1 s. Prints each median, the bare median, their ratio and the load.

#include "analysis/AcompanhamentoMensal.h"
#include "analysis/AtualizacaoReceber.h"
#include "analysis/Inadimplencia.h"
#include "analysis/PosicaoCobranca.h"
#include "bench/BenchApoio.h"
#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <QDate>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void carregar(Connection& c, int parcelas, int linhasCaixa)
{
    std::printf("loading %d instalments and %d till lines...\n", parcelas, linhasCaixa);
    for (const char* t : {"crmovclientes", "crmovclientespagas", "clientes", "caixaarquivo", "caixaarquivo_arq"})
        c.execRaw(QByteArray("TRUNCATE TABLE ") + t);
    c.exec(QStringLiteral("insert into clientes (codigo, nome) select seq, concat('CLIENTE ', seq) "
                          "from seq_1_to_20000"));
    // Half overdue (due up to a year ago), half to come; purchases over the last year.
    c.exec(QStringLiteral(
               "insert into crmovclientes (codigo, codigofilial, documento, datacompra, vencimento, datacalcjuros, "
               "valor, valoratual, encargos, jurosacumulado, usuario, dpfinanceiro, classe, vendedor) "
               "select 1 + seq mod 20000, '00001', seq div 4, current_date - interval (seq mod 365) day, "
               "current_date + interval (if(seq mod 2 = 0, -1, 1) * cast(seq mod 360 as signed)) day, "
               "current_date + interval (if(seq mod 2 = 0, -1, 1) * cast(seq mod 360 as signed)) day, 100, 100, 10, 1, 'ANA', "
               "'Venda', '0001', '001' from seq_1_to_%1")
               .arg(parcelas));
    c.exec(QStringLiteral("insert into caixaarquivo (id, CodigoFilial, data, tipopagamento, valor, vrjuros, operador, "
                          "classe, vendedor) select seq, '00001', current_date - interval (seq mod 365) day, "
                          "if(seq mod 10 = 0, 'RN', if(seq mod 3 = 0, 'CR', 'DH')), 50, 1, 'ANA', '0001', '001' "
                          "from seq_1_to_%1")
               .arg(linhasCaixa));
    c.execRaw("ANALYZE TABLE crmovclientes, caixaarquivo");
}

// The processor time the database server has used so far, in ms (user and system time of its
// process), read from /proc: on a loaded machine it says what a run costs, where the wall clock
// mostly says how long it waited for a processor. -1 when the server's process cannot be read.
class CpuServidor {
public:
    explicit CpuServidor(Connection& c)
    {
        QFile pid(c.scalar(QStringLiteral("select @@pid_file")).toString());
        if (pid.open(QIODevice::ReadOnly))
            stat_ = QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.readAll().trimmed()));
    }
    double ms() const
    {
        QFile f(stat_);
        if (stat_.isEmpty() || !f.open(QIODevice::ReadOnly))
            return -1;
        // After the name in parentheses: state is field 3, utime 14 and stime 15.
        const QByteArray linha = f.readAll();
        const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
        if (campos.size() < 13)
            return -1;
        return (campos[11].toDouble() + campos[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    }
    // f, recording the server's processor time it took in `v`.
    std::function<void(int)> medindo(std::vector<double>& v, std::function<void(int)> f) const
    {
        return [this, &v, f](int i) {
            const double a = ms();
            f(i);
            v.push_back(ms() - a);
        };
    }

private:
    QString stat_;
};

void imprimir(const char* nome, double medio, double nu, double parte, const std::vector<double>& cpu,
              const std::vector<double>& cpuParte)
{
    std::printf("%-28s median %8.1f ms   bare %8.1f ms   ratio %.2f   (one statement per figure, bare: %8.1f ms)\n",
                nome, medio, nu, nu > 0 ? medio / nu : 0, parte);
    std::printf("  server CPU per run: median %.0f ms; one statement per figure %.0f ms\n", bench::mediana(cpu),
                bench::mediana(cpuParte));
}

// Sends each statement bare, in turn.
void enviar(MYSQL* bare, const QList<QByteArray>& lista)
{
    for (const QByteArray& q : lista)
        bench::nua(bare, q);
}

// Leaves every open instalment's derived columns stale, so that the next refresh rewrites every row,
// as the first report of a day does.
void envelhecer(Connection& c)
{
    c.exec(QStringLiteral("update crmovclientes set diasdecorrido = 0, vrjuros = 0, valorcorrigido = 0, mes = ''"));
}

// The position's single reading, as the analysis sends it (no filter but the default period).
QByteArray leituraPosicao()
{
    return "select (c.vencimento < current_date) as g0, (c.diasdecorrido between 0 and 30) as g1, "
           "(c.diasdecorrido > 90) as g2, (c.diasdecorrido between -30 and -1) as g3, (c.vencimento = current_date) "
           "as g4, (c.bloquete <> '') as g5, cli.codigo is not null as cliente, count(1) as parcelas, "
           "sum(c.valoratual - c.jurosacumulado) as capital, sum(c.encargos) as encargos, sum(c.vrjuros + "
           "c.jurosacumulado) as juros, sum(c.vrjuros + c.valoratual) as total from crmovclientes c left join "
           "clientes cli on c.codigo = cli.codigo where c.valoratual > 0 and c.datacompra between '1990-01-01' and "
           "'2040-12-31' group by g0, g1, g2, g3, g4, g5, cliente";
}

} // namespace

TEST(Analise, Medianas)
{
    const ConnectionSettings s = testkit::databaseSettings();
    Connection& c = testkit::db();
    carregar(c, bench::tamanho("TOLV_BENCH_PARCELAS", 200000), bench::tamanho("TOLV_BENCH_CAIXA", 1000000));
    MYSQL* bare = bench::conexaoNua(s);
    const Currency taxa = Currency::fromRaw(3330);
    std::printf("load average: %s\n", bench::cargaDaMaquina().constData());

    // Analysis: the refresh and the reading, against the same two statements bare; and against the
    // two refreshes and nine queries of one figure each, bare.
    const QByteArray refreshAnalise =
        "update crmovclientes set vrjuros = if(vencimento <= current_date, round(cast('0.3330' as decimal(10,4)) * "
        "(to_days(current_date) - to_days(datacalcjuros)) * valoratual / 100, 2), vrjuros), valorcorrigido = "
        "if(vencimento <= current_date, valoratual + vrjuros, valorcorrigido), diasdecorrido = to_days(current_date) - "
        "to_days(vencimento), mes = ifnull(month(vencimento), '') where valoratual > 0 and codigo > 0";
    const QList<QByteArray> analise = {refreshAnalise, leituraPosicao()};
    const QByteArray somas = "select sum(c.valoratual - c.jurosacumulado), sum(c.encargos), sum(c.vrjuros + "
                             "c.jurosacumulado), sum(c.vrjuros + c.valoratual) from crmovclientes c join clientes cli "
                             "on c.codigo = cli.codigo where c.valoratual > 0 and c.datacompra between '1990-01-01' "
                             "and '2040-12-31'";
    const QList<QByteArray> analiseEmPartes = {
        "update crmovclientes set diasdecorrido = to_days(current_date) - to_days(datacalcjuros), vrjuros = "
        "round(cast('0.3330' as decimal(10,4)) * diasdecorrido * valoratual / 100, 2), valorcorrigido = valoratual + "
        "vrjuros where valoratual > 0 and vencimento <= current_date and codigo > 0",
        "update crmovclientes set diasdecorrido = to_days(current_date) - to_days(vencimento), mes = "
        "ifnull(month(vencimento), '') where valoratual > 0 and codigo > 0",
        somas,
        somas + " and c.vencimento < current_date",
        somas + " and c.diasdecorrido between 0 and 30",
        somas + " and c.diasdecorrido > 90",
        somas + " and c.diasdecorrido between -30 and -1",
        somas + " and c.vencimento = current_date",
        somas + " and c.bloquete <> ''",
        "select count(1) from crmovclientes c where c.valoratual > 0 and c.datacompra between '1990-01-01' and "
        "'2040-12-31'",
        "select count(1) from crmovclientes c where c.valoratual > 0 and c.vencimento < current_date and c.datacompra "
        "between '1990-01-01' and '2040-12-31'"};
    const CpuServidor cpu(c);
    std::vector<double> cpuCodigo, cpuPartes;
    const auto calcular = [&](int) { gerencial::calcularPosicao(c, gerencial::FiltrosPosicao{}, taxa); };
    const auto [calc, calcNu] =
        bench::medirEmTurnos(5, cpu.medindo(cpuCodigo, calcular), [&](int) { enviar(bare, analise); });
    std::vector<double> partes;
    for (int i = 0; i < 3; ++i)
        partes.push_back(bench::cronometrar([&] { cpu.medindo(cpuPartes, [&](int) { enviar(bare, analiseEmPartes); })(i); }));
    imprimir("analise (&Calcular)", calc, calcNu, bench::mediana(partes), cpuCodigo, cpuPartes);
    std::vector<double> refresh, frio, frioNu;
    for (int i = 0; i < 5; ++i)
        refresh.push_back(bench::cronometrar(
            [&] { gerencial::AtualizarJurosEDiasVencidos(c, QStringLiteral("Todas"), taxa); }));
    std::printf("  refresh share: %.1f ms\n", bench::mediana(refresh));
    std::vector<double> cpuFrio;
    for (int i = 0; i < 3; ++i) {
        envelhecer(c);
        frio.push_back(bench::cronometrar([&] { cpu.medindo(cpuFrio, calcular)(i); }));
        envelhecer(c);
        frioNu.push_back(bench::cronometrar([&] { enviar(bare, analiseEmPartes); }));
    }
    std::printf("  first run of the day (every row rewritten): median %.1f ms (server CPU %.0f ms), one statement "
                "per figure bare %.1f ms\n",
                bench::mediana(frio), bench::mediana(cpuFrio), bench::mediana(frioNu));

    // Follow-up: the refresh and the year's query, against the same statements bare; and against the
    // two refreshes of the pair in turn and the query, bare.
    gerencial::FiltrosAcompanhamento f;
    f.ano = QDate::currentDate().year();
    const QByteArray ano = QByteArray::number(f.ano);
    const QByteArray consultaMensal =
        "select month(c.vencimento) as mes, sum(c.valoratual - c.jurosacumulado - c.encargos), sum(c.encargos), "
        "sum(c.valoratual - c.jurosacumulado), sum(c.vrjuros + c.jurosacumulado), sum(c.vrjuros + c.valoratual) from "
        "crmovclientes c join clientes cli on c.codigo = cli.codigo where c.valoratual > 0 and c.vencimento between '" +
        ano + "-01-01' and '" + ano + "-12-31' group by month(c.vencimento) order by mes";
    const QList<QByteArray> mensal = {
        "update crmovclientes set mes = ifnull(month(vencimento), ''), diasdecorrido = if(valoratual > 0 and "
        "vencimento <= current_date, to_days(current_date) - to_days(datacalcjuros), diasdecorrido), vrjuros = "
        "if(valoratual > 0 and vencimento <= current_date, round(cast('0.3330' as decimal(10,4)) * diasdecorrido * "
        "valoratual / 100, 2), vrjuros), valorcorrigido = if(valoratual > 0 and vencimento <= current_date, "
        "valoratual + vrjuros, valorcorrigido)",
        consultaMensal};
    const QList<QByteArray> mensalEmPartes = {
        "update crmovclientes set mes = ifnull(month(vencimento), '')",
        "update crmovclientes set diasdecorrido = to_days(current_date) - to_days(datacalcjuros), vrjuros = "
        "round(cast('0.3330' as decimal(10,4)) * diasdecorrido * valoratual / 100, 2), valorcorrigido = valoratual + "
        "vrjuros where valoratual > 0 and vencimento <= current_date",
        consultaMensal};
    const auto processar = [&](int) { gerencial::calcularAcompanhamento(c, f, taxa); };
    cpuCodigo.clear();
    cpuPartes.clear();
    const auto [proc, procNu] =
        bench::medirEmTurnos(5, cpu.medindo(cpuCodigo, processar), [&](int) { enviar(bare, mensal); });
    partes.clear();
    for (int i = 0; i < 3; ++i)
        partes.push_back(bench::cronometrar([&] { cpu.medindo(cpuPartes, [&](int) { enviar(bare, mensalEmPartes); })(i); }));
    imprimir("acompanhamento (&Processar)", proc, procNu, bench::mediana(partes), cpuCodigo, cpuPartes);
    std::vector<double> refreshMensal;
    for (int i = 0; i < 5; ++i)
        refreshMensal.push_back(
            bench::cronometrar([&] { gerencial::AtualizarMesEJurosVencidas(c, QStringLiteral("Todas"), taxa); }));
    std::printf("  refresh share: %.1f ms\n", bench::mediana(refreshMensal));
    frio.clear();
    frioNu.clear();
    cpuFrio.clear();
    for (int i = 0; i < 3; ++i) {
        envelhecer(c);
        frio.push_back(bench::cronometrar([&] { cpu.medindo(cpuFrio, processar)(i); }));
        envelhecer(c);
        frioNu.push_back(bench::cronometrar([&] { enviar(bare, mensalEmPartes); }));
    }
    std::printf("  first run of the day (every row rewritten): median %.1f ms (server CPU %.0f ms), one statement "
                "per figure bare %.1f ms\n",
                bench::mediana(frio), bench::mediana(cpuFrio), bench::mediana(frioNu));

    // Delinquency over the year.
    gerencial::FiltrosInadimplencia fi;
    fi.inicio = QDate::currentDate().addDays(-365);
    fi.fim = QDate::currentDate();
    fi.filial = QStringLiteral("00001");
    const QByteArray periodo = "'" + fi.inicio.toString(Qt::ISODate).toUtf8() + "' and '" +
                               fi.fim.toString(Qt::ISODate).toUtf8() + "'";
    QList<QByteArray> inad, inadEmPartes;
    for (const char* t : {"caixaarquivo", "caixaarquivo_arq"})
        inad << QByteArray("select sum(valor) from ") + t + " where data between " + periodo +
                    " and codigofilial like '00001%' and tipopagamento = 'CR'";
    for (const char* t : {"crmovclientespagas", "crmovclientes"})
        inad << QByteArray("select sum(porconta - desconto), sum(jurospago - desconto) from ") + t +
                    " where datacompra between " + periodo + " and codigofilial like '00001%'";
    inadEmPartes = inad;
    inad << "update crmovclientes set mes = ifnull(month(vencimento), '') where mes <> ifnull(month(vencimento), '') "
            "and codigofilial = '00001'";
    inadEmPartes << "update crmovclientes set mes = ifnull(month(vencimento), '') where codigofilial = '00001'";
    inad << "select sum(case when c.vencimento < current_date then c.valoratual - c.jurosacumulado end), "
            "sum(c.valoratual - c.jurosacumulado) from crmovclientes c join clientes cli on c.codigo = cli.codigo "
            "where c.valoratual > 0 and c.datacompra between " +
                periodo + " and c.codigofilial like '00001%'";
    inadEmPartes << "select sum(c.valoratual - c.jurosacumulado) from crmovclientes c join clientes cli on c.codigo = "
                    "cli.codigo where c.valoratual > 0 and c.vencimento < current_date and c.datacompra between " +
                        periodo + " and c.codigofilial like '00001%'";
    inadEmPartes << "select sum(c.valoratual - c.jurosacumulado) from crmovclientes c join clientes cli on c.codigo = "
                    "cli.codigo where c.valoratual > 0 and c.datacompra between " +
                        periodo + " and c.codigofilial like '00001%'";
    for (const char* t : {"caixaarquivo", "caixaarquivo_arq"}) {
        const QByteArray rn =
            QByteArray("select if(sum(vrjuros - vrdesconto) > 0, sum(vrjuros - vrdesconto), 0), sum(valor) from ") +
            t + " where data between " + periodo + " and tipopagamento = 'RN' and codigofilial = '00001'";
        inad << rn;
        inadEmPartes << rn;
    }
    cpuCodigo.clear();
    cpuPartes.clear();
    const auto [del, delNu] = bench::medirEmTurnos(
        5, cpu.medindo(cpuCodigo, [&](int) { gerencial::calcularInadimplencia(c, fi); }),
        [&](int) { enviar(bare, inad); });
    partes.clear();
    for (int i = 0; i < 3; ++i)
        partes.push_back(bench::cronometrar([&] { cpu.medindo(cpuPartes, [&](int) { enviar(bare, inadEmPartes); })(i); }));
    imprimir("inadimplencia", del, delNu, bench::mediana(partes), cpuCodigo, cpuPartes);
    mysql_close(bare);
}
