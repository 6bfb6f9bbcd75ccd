/*
 * Measures how much of the store credit generated in a period is overdue, together with the
 * amounts received, receivable and renegotiated. calcularInadimplencia runs its sums one after the
 * other, adding up pairs of tables where the data is split between two, and reports progress after
 * each stage. The filters are rebuilt for each kind of table because the operator column, the
 * alias and the way the branch is matched differ. The percentage comes last, since it needs both
 * the generated and the overdue sums.
 */
#include "analysis/Inadimplencia.h"

#include "analysis/AtualizacaoReceber.h"
#include "analysis/FiltrosReceber.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace gerencial {

namespace {

// Till lines name the operator operador, instalments usuario. ParcelasAliasC adds the "c." prefix
// for the statement that joins clientes and calls the instalments c.
enum class Tabela { Caixa, Parcelas, ParcelasAliasC };

// The filters in the statements' order: branch, operator, class, seller.
Condicoes filtros(const FiltrosInadimplencia& f, Tabela t, bool filialExata)
{
    Condicoes w;
    const QString p = t == Tabela::ParcelasAliasC ? QStringLiteral("c.") : QString();
    if (f.filial != QLatin1String("Todas")) {
        if (filialExata)
            w.igual(p + QStringLiteral("codigofilial"), QStringLiteral("filial"), f.filial);
        else
            w.prefixo(p + QStringLiteral("codigofilial"), QStringLiteral("filial"), f.filial);
    }
    if (f.operador != QLatin1String("Todos"))
        w.igual(p + (t == Tabela::Caixa ? QStringLiteral("operador") : QStringLiteral("usuario")),
                QStringLiteral("operador"), f.operador);
    if (f.classe != QLatin1String("Todas"))
        w.igual(p + QStringLiteral("classe"), QStringLiteral("classe"), f.classe);
    if (f.vendedor != QLatin1String("Todos"))
        w.igual(p + QStringLiteral("vendedor"), QStringLiteral("vendedor"), f.vendedor);
    // Each statement using these filters must contain :inicio and :fim itself, because only their
    // values are added here.
    w.valores.push_back({QStringLiteral("inicio"), f.inicio});
    w.valores.push_back({QStringLiteral("fim"), f.fim});
    return w;
}

// The first column of a one-row sum (an empty sum is 0).
Currency soma(Connection& c, const QString& sql, const Params& v)
{
    const DataSet d = c.select(sql, v);
    // A sum over no rows still returns one row, holding null, so both cases are treated as zero.
    if (d.recordCount() == 0 || d.value(0, 0).isNull())
        return {};
    return Currency::fromString(d.value(0, 0).toString());
}

} // namespace

Inadimplencia calcularInadimplencia(Connection& c, const FiltrosInadimplencia& f, const std::function<void(int)>& passo)
{
    // The callback is optional; an empty one is skipped.
    const auto progresso = [&](int p) {
        if (passo)
            passo(p);
    };
    Inadimplencia r;
    const Condicoes caixa = filtros(f, Tabela::Caixa, false);
    for (const char* tabela : {"caixaarquivo", "caixaarquivo_arq"})
        r.contasgeradas += soma(c,
                                QStringLiteral("select sum(valor) as valor from %1 where data between :inicio and :fim")
                                        .arg(QLatin1String(tabela)) +
                                    caixa.sql + QStringLiteral(" and tipopagamento = 'CR'"),
                                caixa.valores);
    progresso(20);

    const Condicoes parcelas = filtros(f, Tabela::Parcelas, false);
    // Paid and open instalments are both read, since an open one may already have been paid in
    // part. The period is that of the purchase, not of the payment.
    for (const char* tabela : {"crmovclientespagas", "crmovclientes"}) {
        const DataSet d = c.select(QStringLiteral("select sum(porconta - desconto) as recebido, "
                                                  "sum(jurospago - desconto) as juros from %1 "
                                                  "where datacompra between :inicio and :fim")
                                           .arg(QLatin1String(tabela)) +
                                       parcelas.sql,
                                   parcelas.valores);
        r.ContasRecebidas += d.field(0, QStringLiteral("recebido")).asCurrency();
        r.Juros += d.field(0, QStringLiteral("juros")).asCurrency();
    }
    progresso(40);

    // Runs before the open instalments are read below, but after the received amounts have been
    // summed.
    AtualizarMesVencimento(c, f.filial);
    const Condicoes abertas = filtros(f, Tabela::ParcelasAliasC, false);
    // Overdue and receivable capital of the period's purchases in one pass.
    const DataSet abertasDoPeriodo = c.select(
        QStringLiteral("select sum(case when c.vencimento < current_date then c.valoratual - c.jurosacumulado end) "
                       "as atrasadas, sum(c.valoratual - c.jurosacumulado) as areceber from crmovclientes c "
                       "join clientes cli on c.codigo = cli.codigo where c.valoratual > 0 "
                       "and c.datacompra between :inicio and :fim") +
            abertas.sql,
        abertas.valores);
    r.contasatrasadas = abertasDoPeriodo.field(0, QStringLiteral("atrasadas")).asCurrency();
    r.Contasareceber = abertasDoPeriodo.field(0, QStringLiteral("areceber")).asCurrency();
    progresso(70);

    // Here the branch must match in full, unlike in the other sums.
    const Condicoes reneg = filtros(f, Tabela::Caixa, true);
    for (const char* tabela : {"caixaarquivo", "caixaarquivo_arq"}) {
        // A negative net interest counts as zero for each table separately: 30 in one and -10 in
        // the other add up to 30, not 20.
        const DataSet d = c.select(
            QStringLiteral("select if(sum(vrjuros - vrdesconto) > 0, sum(vrjuros - vrdesconto), 0) as totaljuros, "
                           "sum(valor) as valor from %1 where data between :inicio and :fim and tipopagamento = 'RN'")
                    .arg(QLatin1String(tabela)) +
                reneg.sql,
            reneg.valores);
        r.jurosrenegoc += d.field(0, QStringLiteral("totaljuros")).asCurrency();
        r.renegociacao += d.field(0, QStringLiteral("valor")).asCurrency();
    }
    progresso(90);

    // Without generated credit the percentage keeps its initial value, which avoids a division by
    // zero. Overdue 250 out of 1000 generated gives 25.
    if (!r.contasgeradas.isZero())
        r.inadimplencia = r.contasatrasadas * 100 / r.contasgeradas;
    progresso(100);
    return r;
}

// Four decimals are formatted and at most two closing zeros removed, so at least two decimals
// remain: 12.5 is shown with the decimals 50, 12.345 with 345 and 12.3456 with all four.
QString percentualImpresso(Currency p)
{
    QString t = p.rounded(4).format(u"00.0000");
    // The last two decimals are shown only when they are not zero.
    for (int i = 0; i < 2 && t.endsWith(u'0'); ++i)
        t.chop(1);
    return t + u'%';
}

} // namespace gerencial
