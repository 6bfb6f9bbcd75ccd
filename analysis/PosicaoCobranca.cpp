#include "analysis/PosicaoCobranca.h"

#include "analysis/AtualizacaoReceber.h"
#include "analysis/FiltrosReceber.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QStringList>

namespace gerencial {

namespace {

Condicoes condicoesComuns(const FiltrosPosicao& f)
{
    Condicoes w;
    const QString campo = f.porVencimento ? QStringLiteral("c.vencimento") : QStringLiteral("c.datacompra");
    w.sql = QStringLiteral(" and %1 between :inicio and :fim").arg(campo);
    w.valores = {{QStringLiteral("inicio"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    if (f.vendedor != QLatin1String("Todos"))
        w.igual(QStringLiteral("c.vendedor"), QStringLiteral("vendedor"), f.vendedor);
    if (f.classe != QLatin1String("Todas"))
        w.igual(QStringLiteral("c.classe"), QStringLiteral("classe"), f.classe);
    if (f.filial != QLatin1String("Todas"))
        w.igual(QStringLiteral("c.codigofilial"), QStringLiteral("filial"), f.filial);
    if (!f.operador.isEmpty())
        w.igual(QStringLiteral("c.usuario"), QStringLiteral("operador"), f.operador);
    if (f.setor != QLatin1String("Todos"))
        w.igual(QStringLiteral("c.dpfinanceiro"), QStringLiteral("setor"), f.setor);
    return w;
}

// The seven groups of the position, each a condition on an open instalment (empty: every one).
struct Grupo {
    const char* nome;
    const char* condicao;
};
constexpr std::array<Grupo, 7> grupos = {{
    {"abertas", ""},
    {"vencidas", "c.vencimento < current_date"},
    {"ate30", "c.diasdecorrido between 0 and 30"},
    {"mais90", "c.diasdecorrido > 90"},
    {"proximos30", "c.diasdecorrido between -30 and -1"},
    {"dodia", "c.vencimento = current_date"},
    {"boletos", "c.bloquete <> ''"},
}};

// The sums of every group and the two counts in one pass over the open instalments. Each group's sums
// take only the rows of a customer (a join in the single statements), the counts every row; a group
// without rows sums to NULL, as a statement of its own would.
QString leitura(const Condicoes& w)
{
    QStringList colunas;
    for (const Grupo& g : grupos) {
        QString quando = QStringLiteral("cli.codigo is not null");
        if (*g.condicao)
            quando += QStringLiteral(" and ") + QLatin1String(g.condicao);
        const QString nome = QLatin1String(g.nome);
        colunas << QStringLiteral("sum(case when %1 then c.valoratual - c.jurosacumulado end) as %2_capital").arg(quando, nome)
                << QStringLiteral("sum(case when %1 then c.encargos end) as %2_encargos").arg(quando, nome)
                << QStringLiteral("sum(case when %1 then c.vrjuros + c.jurosacumulado end) as %2_juros").arg(quando, nome)
                << QStringLiteral("sum(case when %1 then c.vrjuros + c.valoratual end) as %2_total").arg(quando, nome);
    }
    colunas << QStringLiteral("count(1) as totalparcelas")
            << QStringLiteral("count(case when c.vencimento < current_date then 1 end) as parcelasvencidas");
    return QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" from crmovclientes c left join clientes cli on c.codigo = cli.codigo "
                          "where c.valoratual > 0") +
           w.sql;
}

Montantes montantes(const DataSet& d, const char* grupo)
{
    const QString g = QLatin1String(grupo);
    Montantes m;
    m.capital = d.field(0, g + QStringLiteral("_capital")).asCurrency();
    m.encargos = d.field(0, g + QStringLiteral("_encargos")).asCurrency();
    m.juros = d.field(0, g + QStringLiteral("_juros")).asCurrency();
    m.total = d.field(0, g + QStringLiteral("_total")).asCurrency();
    return m;
}

QString valor(Currency v)
{
    return v.format(u"##,##0.00");
}

} // namespace

PosicaoCobranca calcularPosicao(Connection& c, const FiltrosPosicao& f, Currency fatjurdia,
                                const std::function<void()>& passo)
{
    const auto avancar = [&] {
        if (passo)
            passo();
    };
    // The progress counts the two refreshes and the eight readings of the statements this pass
    // replaces, so the bar runs as it always did.
    AtualizarJurosEDiasVencidos(c, f.filial, fatjurdia);
    avancar();
    avancar();
    const Condicoes w = condicoesComuns(f);
    const DataSet d = c.select(leitura(w), w.valores);
    PosicaoCobranca p;
    if (d.recordCount() > 0) {
        p.abertas = montantes(d, "abertas");
        p.vencidas = montantes(d, "vencidas");
        p.ate30 = montantes(d, "ate30");
        p.mais90 = montantes(d, "mais90");
        p.proximos30 = montantes(d, "proximos30");
        p.doDia = montantes(d, "dodia");
        p.boletos = montantes(d, "boletos");
        p.Totalparcelas = d.field(0, QStringLiteral("totalparcelas")).asInteger();
        p.Parcelasvencidas = d.field(0, QStringLiteral("parcelasvencidas")).asInteger();
    }
    for (int i = 0; i < 8; ++i)
        avancar();
    return p;
}

TabelaPosicao tabelaPosicao(const PosicaoCobranca& p, const QDate& hoje, const QString& simbolo)
{
    TabelaPosicao t{};
    t[0] = {QString(),
            QStringLiteral("Cap. Invest") + simbolo,
            QStringLiteral("Encargos ") + simbolo,
            QStringLiteral("Vr. Financiado ") + simbolo,
            QStringLiteral("Juros Mora ") + simbolo,
            QStringLiteral("Total ") + simbolo};
    const auto linha = [&](int r, const QString& rotulo, const Montantes& m) {
        t[size_t(r)] = {rotulo, valor(m.capitalInvestido()), valor(m.encargos), valor(m.capital), valor(m.juros),
                        valor(m.total)};
    };
    linha(1, QStringLiteral("TOTAL A RECEBER:"), p.abertas);
    linha(2, QStringLiteral("TOTAL VENCIDO  :"), p.vencidas);
    linha(3, QStringLiteral("VENCIDO ATÉ 30 DIAS :"), p.ate30);
    linha(4, QStringLiteral("VENCIDO A + DE 90 dias:"), p.mais90);
    Montantes aVencer;
    aVencer.capital = p.abertas.capital - p.vencidas.capital;
    aVencer.encargos = p.abertas.encargos - p.vencidas.encargos;
    t[5] = {QStringLiteral("A VENCER:"), valor(aVencer.capitalInvestido()), valor(aVencer.encargos),
            valor(aVencer.capital), QStringLiteral("0.00"), valor(aVencer.capital)};
    t[6] = {QStringLiteral("A VENCER EM 30 DIAS:"), valor(p.proximos30.capitalInvestido()),
            valor(p.proximos30.encargos), valor(p.proximos30.capital), QStringLiteral("0.00"),
            valor(p.proximos30.total)};
    t[7] = {QStringLiteral("TOTAL EM ") + hoje.toString(QStringLiteral("dd/MM/yy")),
            valor(p.doDia.capitalInvestido()), valor(p.doDia.encargos), valor(p.doDia.capital),
            QStringLiteral("0.00"), valor(p.doDia.capital)};
    t[8][0] = QStringLiteral("PARCELAS EM ABERTO:");
    t[8][5] = Currency::fromUnits(p.Totalparcelas).format(u"#####0");
    t[9][0] = QStringLiteral("PARCELAS VENCIDAS:");
    t[9][5] = Currency::fromUnits(p.Parcelasvencidas).format(u"#####0");
    t[10][0] = QStringLiteral("MÉDIA PARCELAS S/J:");
    t[11][0] = QStringLiteral("MÉDIA PARCELAS C/J:");
    if (p.Totalparcelas > 0) {
        t[10][5] = valor(p.abertas.capitalInvestido() / p.Totalparcelas);
        t[11][5] = valor(p.abertas.total / p.Totalparcelas);
    }
    linha(12, QStringLiteral("BOLETO BANCÁRIO:"), p.boletos);
    return t;
}

Currency percentualInadimplencia(const PosicaoCobranca& p)
{
    if (p.Totalparcelas == 0)
        return {};
    return Currency::fromUnits(p.Parcelasvencidas * 100) / p.Totalparcelas;
}

BarrasPosicao barrasPosicao(const PosicaoCobranca& p)
{
    BarrasPosicao b;
    b.capitalInvestido = {p.vencidas.capitalInvestido(), p.abertas.capitalInvestido() - p.vencidas.capitalInvestido()};
    b.encargos = {p.vencidas.encargos, p.abertas.encargos - p.vencidas.encargos};
    b.financiado = {p.vencidas.total, p.abertas.capital - p.vencidas.capital};
    b.juros = {p.vencidas.juros, Currency()};
    return b;
}

} // namespace gerencial
