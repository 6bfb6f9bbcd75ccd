/*
 * Computes an invoice's taxes by passing its items one at a time through functions that add to a
 * shared EstadoImpostos. RatearValores writes each item's shares of discount, freight, insurance
 * and expenses to vendas, and ItemImposto::daLinha reads them back, so the apportionment has to
 * run before the rows are loaded for CstIcmsItem. CstPisCofinsIsento keeps its own totals in the
 * same state. AjustaCsosnNFe stands apart and only calls a database procedure.
 */
#include "invoices/ImpostosNota.h"

#include <QLocale>

namespace notas {

namespace {

Currency cem()
{
    return Currency::fromUnits(100);
}

// amount × (1 − pct/100), kept in four decimals.
Currency reduzido(Currency valor, Currency pct)
{
    return valor - valor.percent(pct);
}

} // namespace

int StrIndex(const QString& s, const QStringList& lista)
{
    // Positions start at 1 and a miss gives -1, so callers test for a result above 0. With the
    // list 04, 06, 40, 60, the text 40 gives 3.
    for (int i = 0; i < lista.size(); ++i)
        if (QString::compare(s, lista[i], Qt::CaseInsensitive) == 0)
            return i + 1;
    return -1;
}

ItemImposto ItemImposto::daLinha(const DataSet& d, int l)
{
    auto v = [&](const char* col) { return d.field(l, QLatin1String(col)).asCurrency(); };
    ItemImposto i;
    i.icms = v("icms");
    i.icmsst = v("icmsst");
    // Trimmed because CstIcmsItem compares the situation with exact codes, and a padded 10 would
    // miss the ST branch.
    i.tributacao = d.field(l, QStringLiteral("tributacao")).asString().trimmed();
    i.total = v("total");
    i.ratdesc = v("ratdesc");
    i.ratfrete = v("ratfrete");
    i.ratseguro = v("ratseguro");
    i.ratdespesas = v("ratdespesas");
    i.percentualRedBaseCalcICMS = v("percentualRedBaseCalcICMS");
    i.percentualRedBaseCalcICMSST = v("percentualRedBaseCalcICMSST");
    i.mvast = v("mvast");
    i.aliquotaIPI = v("aliquotaIPI");
    i.pis = v("pis");
    i.cofins = v("cofins");
    return i;
}

void EstadoImpostos::limparIcms()
{
    // The standard rate is cleared along with the totals, so it has to be set again after this
    // call. The PIS and COFINS totals, the IPI values and SimplesComST are not touched.
    TotalICMS = totalICMSST = bcICMS = bcICMSST = totalBCICMS = aliquotaICMS = aliquotaICMSpadrao = totalICMSDevido =
        Currency();
}

void CstIcmsItem(EstadoImpostos& e, const ItemImposto& item, bool descontoNaBase, const QString& crt)
{
    e.aliquotaICMS = item.icms;
    e.aliquotaICMSST = item.icmsst;
    static const QStringList isentos = {QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("40"),
                                        QStringLiteral("60")};
    // These situations add nothing to any total; only the two rates set above change in the state.
    if (StrIndex(item.tributacao, isentos) > 0)
        return;
    e.subtotalNF = descontoNaBase ? item.total - item.ratdesc : item.total;
    e.subtotalNF += item.ratfrete + item.ratseguro + item.ratdespesas;
    // A base of 200.00 with a 30 percent reduction becomes 140.00, and at a rate of 18 the item
    // adds 25.20 of ICMS.
    e.totalBCICMS = reduzido(e.subtotalNF, item.percentualRedBaseCalcICMS);
    const Currency icmsItem = e.totalBCICMS.percent(e.aliquotaICMS);
    e.TotalICMS += icmsItem;
    // Cleared for every taxed item, because the sum into bcICMSST further down also runs for items
    // without ST and would otherwise add the preceding item's base again.
    e.totalBCICMSST = Currency();
    const bool st10 = item.tributacao == QLatin1String("10");
    if (st10 || item.tributacao == QLatin1String("70")) {
        // The discount always lowers the IPI base, whatever descontoNaBase says about the ICMS
        // base.
        e.vbcIPI = item.total + item.ratfrete + item.ratdespesas + item.ratseguro - item.ratdesc;
        e.pIPI = item.aliquotaIPI;
        e.vIPI = e.vbcIPI.percent(e.pIPI);
        // The ST base is the item plus its IPI, raised by the margin. For an item of 100.00 with
        // IPI 10, margin 40 and both ICMS rates 18, the IPI is 10.00, the base is 110.00 + 44.00 =
        // 154.00, and the ST is 27.72 less the item's own 18.00, which leaves 9.72.
        e.totalBCICMSST = (e.subtotalNF + e.vIPI) + (e.subtotalNF + e.vIPI).percent(item.mvast);
        // Situation 70 also reduces the ST base; situation 10 uses it whole.
        if (!st10)
            e.totalBCICMSST = reduzido(e.totalBCICMSST, item.percentualRedBaseCalcICMSST);
        if (e.totalBCICMSST < Currency())
            e.totalBCICMSST = Currency();
        // Each item's own ST share is never below zero: an item whose ICMS exceeds its ST must not
        // lower the others'.
        const Currency parte = e.totalBCICMSST.percent(e.aliquotaICMSST) - icmsItem;
        if (parte > Currency())
            e.totalICMSST += parte;
        if (st10)
            e.SimplesComST = crt.startsWith(QLatin1Char('1'));
    }
    // An item at rate zero does not enter the invoice's ICMS base, so the base total covers only
    // items that bear the tax.
    if (e.aliquotaICMS > Currency())
        e.bcICMS += e.totalBCICMS;
    if (e.aliquotaICMSST > Currency())
        e.bcICMSST += e.totalBCICMSST;
    // The same reduced base at the standard rate instead of the item's, kept as a separate total.
    e.totalICMSDevido += e.totalBCICMS.percent(e.aliquotaICMSpadrao);
}

const QStringList& cfopsTributadosPisCofins()
{
    static const QStringList l = {QStringLiteral("5.102"), QStringLiteral("6.102"), QStringLiteral("5.101"),
                                  QStringLiteral("6.101"), QStringLiteral("5.402"), QStringLiteral("6.402"),
                                  QStringLiteral("5.401"), QStringLiteral("6.401"), QStringLiteral("5.403"),
                                  QStringLiteral("6.403"), QStringLiteral("6.404"), QStringLiteral("5.405"),
                                  QStringLiteral("5.927")};
    return l;
}

void CstPisCofinsIsento(EstadoImpostos& e, const ItemImposto& item, const QString& cfop)
{
    // The match is exact, dot included: a code written 5102 is not found and falls into the exempt
    // branch.
    if (cfopsTributadosPisCofins().contains(cfop)) {
        e.pCOFINS = item.cofins;
        e.pPIS = item.pis;
        // With situation 04 or 06 only the rate drops to zero; the base the caller set and the
        // code itself stay.
        if (e.cstCOFINS == QLatin1String("04") || e.cstCOFINS == QLatin1String("06"))
            e.pCOFINS = Currency();
        if (e.cstPIS == QLatin1String("04") || e.cstPIS == QLatin1String("06"))
            e.pPIS = Currency();
    } else {
        // Outside the list the caller's bases and codes are overwritten too, so both amounts below
        // come out as zero.
        e.pCOFINS = e.pPIS = e.vbcCOFINS = e.vbcPIS = Currency();
        e.cstCOFINS = e.cstPIS = QStringLiteral("49");
    }
    // A base of 200.00 at a PIS rate of 1.65 adds 3.30 to the total.
    e.vPIS = e.vbcPIS.percent(e.pPIS);
    e.totalPIS += e.vPIS;
    e.vCOFINS = e.vbcCOFINS.percent(e.pCOFINS);
    e.totalCOFINS += e.vCOFINS;
}

void AjustaCsosnNFe(Connection& c, const QString& serie, const QString& numero, const QString& filial)
{
    bool ok = false;
    // A series of 001 is sent as 1. Text that is not a number throws here, before anything reaches
    // the database.
    const int s = serie.trimmed().toInt(&ok);
    if (!ok)
        throw DbError(0, QStringLiteral("Série inválida: %1").arg(serie));
    // The mapping lives in the database, where GerarNFe's issue uses it too.
    c.exec(QStringLiteral("CALL AjustaCsosnNFe(:f, :s, :n)"),
           {{QStringLiteral("f"), filial}, {QStringLiteral("s"), QString::number(s)}, {QStringLiteral("n"), numero}});
}

void RatearValores(Connection& c, const QString& estacao, const Rateio& r)
{
    // The gross total is the divisor below. When it is zero or less, the shares already stored in
    // the rows stay as they are.
    if (r.bruto <= Currency())
        return;
    // The order by inc settles which item is the last one and so receives the remainders.
    const DataSet itens = c.select(QStringLiteral("select inc, preco, quantidade, total from vendas where id=:e "
                                                  "order by inc"),
                                   {{QStringLiteral("e"), estacao}});
    const int n = itens.recordCount();
    if (n == 0)
        return;
    // The discount as a factor of four decimals, as the invoice states it.
    const Currency fator = ((r.desconto * cem()) / r.bruto).rounded(4) / 100;
    std::vector<Currency> desc(n), frete(n), seguro(n), despesas(n);
    Currency sd, sf, ss, sx;
    for (int i = 0; i < n; ++i) {
        const Currency bruto = itens.field(i, QStringLiteral("preco")).asCurrency() *
                               itens.field(i, QStringLiteral("quantidade")).asCurrency();
        const Currency peso = itens.field(i, QStringLiteral("total")).asCurrency();
        // The discount is weighed by price times quantity, while the other three use the row's
        // total. A discount of 10.00 on a gross of 300.00 gives the factor 0.0333, so items of
        // 100.00 and 200.00 get 3.33 and 6.66, and the missing 0.01 makes the last one 6.67.
        desc[i] = (bruto * fator).truncated(2);
        // Multiplying before dividing keeps the precision: a weight divided by the gross first
        // would be cut to a few decimals and the error would grow with the freight.
        frete[i] = (peso * r.frete / r.bruto).truncated(2);
        seguro[i] = (peso * r.seguro / r.bruto).truncated(2);
        despesas[i] = (peso * r.despesas / r.bruto).truncated(2);
        sd += desc[i];
        sf += frete[i];
        ss += seguro[i];
        sx += despesas[i];
    }
    // The remainder of each kind, positive or negative, lands on the last item.
    desc[n - 1] += r.desconto - sd;
    frete[n - 1] += r.frete - sf;
    seguro[n - 1] += r.seguro - ss;
    despesas[n - 1] += r.despesas - sx;
    for (int i = 0; i < n; ++i)
        c.exec(QStringLiteral("update vendas set ratdesc=:d, ratfrete=:f, ratseguro=:s, ratdespesas=:x "
                              "where inc=:i and id=:e"),
               {{QStringLiteral("d"), desc[i].toSql()},
                {QStringLiteral("f"), frete[i].toSql()},
                {QStringLiteral("s"), seguro[i].toSql()},
                {QStringLiteral("x"), despesas[i].toSql()},
                {QStringLiteral("i"), itens.field(i, QStringLiteral("inc")).asInteger()},
                {QStringLiteral("e"), estacao}});
}

} // namespace notas
