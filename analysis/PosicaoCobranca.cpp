/*
 * Works out the collection position of the open instalments and shapes it for display.
 * calcularPosicao refreshes the stored interest and days, reads the instalments once, grouped by
 * the conditions they meet, and spreads those partial sums over the overlapping groups of a
 * PosicaoCobranca. tabelaPosicao, percentualInadimplencia and barrasPosicao then take that result
 * and derive the printed table, the overdue percentage and the chart pairs without touching the
 * database again. What is not yet due is not read as a group of its own but obtained as open less
 * overdue.
 */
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
    // This assignment starts the condition text, so it must come before the calls to igual, whose
    // conditions would otherwise be overwritten. The period applies to the due date or to the
    // purchase date, never to both.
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

// The groups of the position past "all open", each a condition on an open instalment, in the order
// of PosicaoCobranca's members after `abertas`.
constexpr std::array<const char*, 6> condicoesGrupos = {
    "c.vencimento < current_date",        "c.diasdecorrido between 0 and 30", "c.diasdecorrido > 90",
    "c.diasdecorrido between -30 and -1", "c.vencimento = current_date",      "c.bloquete <> ''"};

// One pass over the open instalments: the count and the four sums of the rows of each combination of
// the groups' conditions and of having a customer record. A group's sums add up the combinations
// inside it that have a customer (a join in a statement of its own); the counts take every row. A
// condition that is NULL puts the row outside its group, as it would in a WHERE.
QString leitura(const Condicoes& w)
{
    // Each condition becomes a column g0 to g5 numbered by its place in condicoesGrupos;
    // calcularPosicao finds the group again by that number.
    QStringList marcas, chaves;
    for (size_t k = 0; k < condicoesGrupos.size(); ++k) {
        marcas << QStringLiteral("(%1) as g%2").arg(QLatin1String(condicoesGrupos[k])).arg(k);
        chaves << QStringLiteral("g%1").arg(k);
    }
    // The left join keeps instalments whose customer record is missing and marks them in cliente.
    // Accumulated interest moves from capital to interest, so capital plus interest equals the
    // total: valoratual 110, jurosacumulado 10 and vrjuros 5 give 100 + 15 = 115. The filters in
    // w.sql name the alias c, which therefore has to stay.
    return QStringLiteral("select ") + marcas.join(QStringLiteral(", ")) +
           QStringLiteral(", cli.codigo is not null as cliente, count(1) as parcelas, "
                          "sum(c.valoratual - c.jurosacumulado) as capital, sum(c.encargos) as encargos, "
                          "sum(c.vrjuros + c.jurosacumulado) as juros, sum(c.vrjuros + c.valoratual) as total "
                          "from crmovclientes c left join clientes cli on c.codigo = cli.codigo "
                          "where c.valoratual > 0") +
           w.sql + QStringLiteral(" group by ") + chaves.join(QStringLiteral(", ")) + QStringLiteral(", cliente");
}

// Adds to what is already there, since a group is usually spread over several rows of the reading.
void somarA(Montantes& m, const DataSet& d, int linha)
{
    m.capital += d.field(linha, QStringLiteral("capital")).asCurrency();
    m.encargos += d.field(linha, QStringLiteral("encargos")).asCurrency();
    m.juros += d.field(linha, QStringLiteral("juros")).asCurrency();
    m.total += d.field(linha, QStringLiteral("total")).asCurrency();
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
    // The order must follow condicoesGrupos entry by entry. The array size ties the number of
    // groups together but not their order, so swapping two entries on one side alone would put
    // sums under the wrong heading.
    const std::array<Montantes*, condicoesGrupos.size()> grupos = {&p.vencidas,   &p.ate30, &p.mais90,
                                                                   &p.proximos30, &p.doDia, &p.boletos};
    for (int i = 0; i < d.recordCount(); ++i) {
        const qint64 parcelas = d.field(i, QStringLiteral("parcelas")).asInteger();
        const bool cliente = d.field(i, QStringLiteral("cliente")).asInteger() == 1;
        const auto noGrupo = [&](size_t k) { return d.field(i, QStringLiteral("g%1").arg(k)).asInteger() == 1; };
        // The counts are taken before the customer check, so instalments without a customer record
        // are counted although their amounts are left out below.
        p.Totalparcelas += parcelas;
        // Group 0 has to remain the "due before today" condition, because the overdue count relies
        // on its position.
        if (noGrupo(0))
            p.Parcelasvencidas += parcelas;
        if (!cliente)
            continue;
        somarA(p.abertas, d, i);
        // Groups overlap, so one row may feed several: instalments past due with diasdecorrido at
        // 5 go into vencidas and ate30 as well as abertas, and into boletos if bloquete is filled.
        for (size_t k = 0; k < grupos.size(); ++k)
            if (noGrupo(k))
                somarA(*grupos[k], d, i);
    }
    for (int i = 0; i < 8; ++i)
        avancar();
    return p;
}

TabelaPosicao tabelaPosicao(const PosicaoCobranca& p, const QDate& hoje, const QString& simbolo)
{
    // Starts with every cell empty; rows that set only the label and the last column leave the
    // others blank. Row 0 holds the headings, and the column order there is the one linha follows.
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
    // Overdue means due before today, so an instalment due today is part of this difference. With
    // 1,000.00 open and 300.00 overdue, the capital still to fall due is 700.00.
    Montantes aVencer;
    aVencer.capital = p.abertas.capital - p.vencidas.capital;
    aVencer.encargos = p.abertas.encargos - p.vencidas.encargos;
    t[5] = {QStringLiteral("A VENCER:"), valor(aVencer.capitalInvestido()), valor(aVencer.encargos),
            valor(aVencer.capital), QStringLiteral("0.00"), valor(aVencer.capital)};
    // This group takes diasdecorrido from -30 to -1, so what falls due today is not in it but in
    // the next row.
    t[6] = {QStringLiteral("A VENCER EM 30 DIAS:"), valor(p.proximos30.capitalInvestido()),
            valor(p.proximos30.encargos), valor(p.proximos30.capital), QStringLiteral("0.00"),
            valor(p.proximos30.total)};
    // hoje only supplies the date in the label; the amounts were chosen by the database's
    // current_date.
    t[7] = {QStringLiteral("TOTAL EM ") + hoje.toString(QStringLiteral("dd/MM/yy")),
            valor(p.doDia.capitalInvestido()), valor(p.doDia.encargos), valor(p.doDia.capital),
            QStringLiteral("0.00"), valor(p.doDia.capital)};
    t[8][0] = QStringLiteral("PARCELAS EM ABERTO:");
    t[8][5] = Currency::fromUnits(p.Totalparcelas).format(u"#####0");
    t[9][0] = QStringLiteral("PARCELAS VENCIDAS:");
    t[9][5] = Currency::fromUnits(p.Parcelasvencidas).format(u"#####0");
    t[10][0] = QStringLiteral("MÉDIA PARCELAS S/J:");
    t[11][0] = QStringLiteral("MÉDIA PARCELAS C/J:");
    // Without open instalments there is nothing to divide by, and both averages stay blank instead
    // of showing zero.
    if (p.Totalparcelas > 0) {
        t[10][5] = valor(p.abertas.capitalInvestido() / p.Totalparcelas);
        t[11][5] = valor(p.abertas.total / p.Totalparcelas);
    }
    linha(12, QStringLiteral("BOLETO BANCÁRIO:"), p.boletos);
    return t;
}

Currency percentualInadimplencia(const PosicaoCobranca& p)
{
    // The percentage is by number of instalments, not by value: 25 overdue out of 200 give 2500 /
    // 200 = 12.5. No instalments give zero.
    if (p.Totalparcelas == 0)
        return {};
    return Currency::fromUnits(p.Parcelasvencidas * 100) / p.Totalparcelas;
}

BarrasPosicao barrasPosicao(const PosicaoCobranca& p)
{
    // In each pair the first value comes from the overdue group and the second stands for what is
    // not overdue. Interest has no second part, in line with the fixed "0.00" of the table's rows
    // still to fall due.
    BarrasPosicao b;
    b.capitalInvestido = {p.vencidas.capitalInvestido(), p.abertas.capitalInvestido() - p.vencidas.capitalInvestido()};
    b.encargos = {p.vencidas.encargos, p.abertas.encargos - p.vencidas.encargos};
    b.financiado = {p.vencidas.total, p.abertas.capital - p.vencidas.capital};
    b.juros = {p.vencidas.juros, Currency()};
    return b;
}

} // namespace gerencial
