/*
 * Works out the figures of a goods-receipt header and brings them to its items in entradas. The
 * total and the percentages are computed in memory from the header alone; the validation sums the
 * stored items by SQL and pairs each sum with the header's figure. The recalculation takes the
 * percentages from its caller and rewrites computed costs first, then sale prices, because each
 * price is derived from the cost just stored.
 */
#include "purchasing/TotaisEntrada.h"

#include "platform/db/Transaction.h"

namespace entrada {

namespace {

// Share of a value in a base, percent, 4 decimals; 0 for a zero base.
Currency parte(Currency valor, Currency base)
{
    // Multiplying before dividing keeps the decimals: 1 in 3 gives 33.3333, where dividing first
    // would leave 33.33.
    return base == Currency() ? Currency() : (valor * 100) / base;
}

bool freteDestinatario(const Cabecalho& h)
{
    // Only the first character decides, so the field may carry a description after the code.
    return h.tipoFrete.left(1) == QLatin1String("1");
}

Params numero(const Cabecalho& h)
{
    return {{QStringLiteral("numero"), h.numero}};
}

} // namespace

Currency CalcularTotalNota(const Cabecalho& h)
{
    // Products 1000, discount 50, IPI 30, ST 20 and expenses 10 give 1010; a freight of 40 makes
    // it 1050 under type "1" and changes nothing under another type.
    Currency total = h.valorProdutos - h.descontos + h.ipi + h.icmsSubst + h.despesas;
    if (freteDestinatario(h))
        total += h.frete;
    return total;
}

Percentuais calcularPercentuais(const Cabecalho& h)
{
    Percentuais p;
    // The opposite of the total: freight reaches the item costs as a percentage only when it is
    // not in the invoice total, so it is not counted in both.
    p.PercFrete = freteDestinatario(h) ? Currency() : parte(h.frete, h.valorProdutos);
    p.PercDespesas = parte(h.despesas, h.valorProdutos);
    p.percSeguro = parte(h.seguro, h.valorProdutos);
    p.PercSubst = parte(h.icmsSubst, h.baseIcms);
    p.percDesconto = parte(h.descontos, h.valorProdutos);
    return p;
}

ValidacaoTributaria ValidacaoTributariaEntrada(Connection& c, const Cabecalho& h)
{
    ValidacaoTributaria v;
    // Each item's IPI is cut to 2 decimals before the sum: two items of 1.239 give 2.46, not 2.48.
    // The comparison with the header is exact, so one cent of difference fails it. An entry
    // without items sums to 0 through ifnull.
    const DataSet ipi = c.select(
        QStringLiteral("SELECT ifnull(SUM(TRUNCATE(((totalitem * ipi) /100) ,2)),0) as TotalIpiProdutos FROM entradas "
                       "WHERE numero = :numero"),
        numero(h));
    v.ipi = {h.ipi, ipi.field(0, QStringLiteral("TotalIpiProdutos")).asCurrency()};
    const DataSet icms = c.select(QStringLiteral("SELECT ifnull(SUM(valoricms),0) AS TotalValorIcmsProdutos, "
                                                 "ifnull(SUM(bcicms),0) AS TotalBCIcmsProdutos from entradas "
                                                 "WHERE numero = :numero"),
                                  numero(h));
    v.icms = {h.icms, icms.field(0, QStringLiteral("TotalValorIcmsProdutos")).asCurrency()};
    v.bcIcms = {h.baseIcms, icms.field(0, QStringLiteral("TotalBCIcmsProdutos")).asCurrency()};
    // Items under any other CST add nothing here, even if they hold ST values, so the header must
    // match the listed ones alone.
    const DataSet st = c.select(
        QStringLiteral("SELECT ifnull(SUM(valoricmsST),0) AS TotalValorIcmsStProdutos,  ifnull(SUM(bcicmsST),0) AS "
                       "TotalBCIcmsSTProdutos FROM entradas WHERE numero = :numero and tributacao in "
                       "('000','100','020','060','110','010','120','210','200')"),
        numero(h));
    v.icmsSt = {h.icmsSubst, st.field(0, QStringLiteral("TotalValorIcmsStProdutos")).asCurrency()};
    v.bcIcmsSt = {h.baseIcmsSubst, st.field(0, QStringLiteral("TotalBCIcmsSTProdutos")).asCurrency()};
    return v;
}

void marcarValidado(Connection& c, qint64 n)
{
    // A count of 0 is taken to mean that the entry is gone, and the caller gets an exception
    // instead of a silent success.
    if (c.exec(QStringLiteral("update moventradas set sefvalidado='S' where numero=:numero"),
               {{QStringLiteral("numero"), n}}) == 0)
        throw DbError(0, QStringLiteral("A entrada %1 não existe mais.").arg(n));
}

DataSet basesPorCst(Connection& c, qint64 n)
{
    return c.select(QStringLiteral("SELECT tributacao, SUM(bcicms) as SUMBC FROM entradas WHERE numero=:numero GROUP "
                                   "BY tributacao"),
                    {{QStringLiteral("numero"), n}});
}

void RecalcularCustos(Connection& c, const Cabecalho& h, const Percentuais& p, const Recalculo& r, qint64 inc)
{
    // Every item of the entry, or the one item `inc`.
    const QString item = inc > 0 ? QStringLiteral(" and inc=:inc") : QString();
    // Binds :inc only when the item condition is in the SQL text. The list is taken by value, so
    // the caller's own stays unchanged.
    auto comItem = [&](Params pr) {
        if (inc > 0)
            pr.push_back({QStringLiteral("inc"), inc});
        return pr;
    };
    // The discount stays out of this sum because params takes it off in the way each regime needs.
    const Currency g = p.PercSubst + p.PercFrete + p.PercDespesas + p.percSeguro;
    // custocalculado for a share X: the normal regime adds the taxes not recovered; Lucro Real takes off
    // the recoverable ones (the product's ICMS except under CST 010, PIS, COFINS).
    const QString custo = r.lucroReal
                              ? QStringLiteral("custocalculado=custo*(1+(:x-(ipi+if(tributacao='010',0,icms)+pis+"
                                               "cofins+:d))/100)")
                              : QStringLiteral("custocalculado=( custo*(ipi+(icms-icmsentrada)+:xd)/100)+custo");
    // The two formulas have different placeholders: Lucro Real binds the share and the discount
    // apart, the normal regime binds their difference. In the normal regime, custo 100 with IPI 5,
    // ICMS 18, entry ICMS 12 and a difference of 4 gives 100*(5+6+4)/100+100 = 115.
    auto params = [&](Currency x) {
        Params pr{{QStringLiteral("numero"), h.numero}};
        if (r.lucroReal) {
            pr.push_back({QStringLiteral("x"), x.toSql()});
            pr.push_back({QStringLiteral("d"), p.percDesconto.toSql()});
        } else {
            pr.push_back({QStringLiteral("xd"), (x - p.percDesconto).toSql()});
        }
        pr.push_back({QStringLiteral("frete"), p.PercFrete.toSql()});
        pr.push_back({QStringLiteral("filial"), h.filial.left(5)});
        return pr;
    };
    // Costs and prices are written in one transaction, so a failure halfway does not leave new
    // costs beside old prices.
    db::emTransacao(c, [&] {
        Params p1 = params(g);
        // Only the first update has the :serie placeholder, so it is added here and not in params.
        p1.push_back({QStringLiteral("serie"), h.serie.left(3)});
        c.exec(QStringLiteral("update entradas set %1,frete=:frete,serienf=:serie,codigofilial=:filial "
                              "where icms>=icmsentrada and numero=:numero%2")
                   .arg(custo, item),
               comItem(p1));
        // Equal rates end with this second value, which adds the financing rate.
        c.exec(QStringLiteral("update entradas set %1,frete=:frete,codigofilial=:filial "
                              "where icms<=icmsentrada and numero=:numero%2")
                   .arg(custo, item),
               comItem(params(g + r.taxaFinanciamento)));
        const Params n = comItem(numero(h));
        // Must come after both cost updates, since it reads the custocalculado they wrote. A cost
        // of 115 with a margin of 30 gives 149.50.
        c.exec(QStringLiteral("update entradas set precovenda=custocalculado*(margemlucro/100)+custocalculado "
                              "where numero=:numero%1")
                   .arg(item),
               n);
        // Replaces the price just set, but only for items with a net margin above 0; the others
        // keep the price from margemlucro.
        if (r.lucroReal)
            c.exec(QStringLiteral("update entradas set precovenda=custocalculado*((margemlucroliquida+pis+cofins+"
                                  "outrasdespesas)/100)+custocalculado where numero=:numero and margemlucroliquida>0%1")
                       .arg(item),
                   n);
        // Here the margin is a share of the sale price, not of the cost: cost 70 with margin 30
        // gives 70/0.70 = 100, not 91. It overwrites the earlier prices, so it has to run last.
        if (r.margemPorDentro) {
            c.exec(QStringLiteral("update entradas set precovenda=custocalculado/((100-margemlucro)/100) "
                                  "where numero=:numero%1")
                       .arg(item),
                   n);
            if (r.lucroReal)
                c.exec(QStringLiteral("update entradas set precovenda=custocalculado/((100-(margemlucroliquida+pis+"
                                      "cofins+outrasdespesas) )/100) where numero=:numero and margemlucroliquida>0%1")
                           .arg(item),
                       n);
        }
    });
}

} // namespace entrada
