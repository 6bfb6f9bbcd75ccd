#include "analysis/PosicaoCobranca.h"

#include "analysis/AtualizacaoReceber.h"
#include "analysis/FiltrosReceber.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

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

Montantes somar(Connection& c, const Condicoes& w, const QString& condicao)
{
    const DataSet d = c.select(
        QStringLiteral("select sum(c.valoratual - c.jurosacumulado) as capital, sum(c.encargos) as encargos, "
                       "sum(c.vrjuros + c.jurosacumulado) as juros, sum(c.vrjuros + c.valoratual) as total "
                       "from crmovclientes c join clientes cli on c.codigo = cli.codigo "
                       "where c.valoratual > 0") +
            condicao + w.sql,
        w.valores);
    Montantes m;
    if (d.recordCount() > 0) {
        m.capital = d.field(0, QStringLiteral("capital")).asCurrency();
        m.encargos = d.field(0, QStringLiteral("encargos")).asCurrency();
        m.juros = d.field(0, QStringLiteral("juros")).asCurrency();
        m.total = d.field(0, QStringLiteral("total")).asCurrency();
    }
    return m;
}

qint64 contar(Connection& c, const Condicoes& w, const QString& condicao)
{
    return c.scalar(QStringLiteral("select count(1) from crmovclientes c where c.valoratual > 0") + condicao + w.sql,
                    w.valores)
        .toLongLong();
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
    AtualizarJurosReceber(c, f.filial, CriterioJuros::Analise, fatjurdia);
    avancar();
    AtualizarDiasVencidos(c, f.filial);
    avancar();
    const Condicoes w = condicoesComuns(f);
    PosicaoCobranca p;
    p.abertas = somar(c, w, {});
    avancar();
    p.vencidas = somar(c, w, QStringLiteral(" and c.vencimento < current_date"));
    avancar();
    p.ate30 = somar(c, w, QStringLiteral(" and c.diasdecorrido between 0 and 30"));
    avancar();
    p.mais90 = somar(c, w, QStringLiteral(" and c.diasdecorrido > 90"));
    avancar();
    p.proximos30 = somar(c, w, QStringLiteral(" and c.diasdecorrido between -30 and -1"));
    avancar();
    p.doDia = somar(c, w, QStringLiteral(" and c.vencimento = current_date"));
    avancar();
    p.boletos = somar(c, w, QStringLiteral(" and c.bloquete <> ''"));
    avancar();
    p.Totalparcelas = contar(c, w, {});
    p.Parcelasvencidas = contar(c, w, QStringLiteral(" and c.vencimento < current_date"));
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
