/*
 * Lookups and arithmetic for the side areas of an invoice: carriers, vehicles, legal texts,
 * referenced taxes and the NF-e search. All functions are independent of each other, except that
 * localizarNfe builds its pattern with padraoPrefixo.
 */
#include "invoices/ComplementosNota.h"

namespace notas {

DataSet transportadoras(Connection& c)
{
    return c.select(QStringLiteral("select * from transportadoras order by fantasia, inc limit 1000"));
}

DataSet transportadoraPorNome(Connection& c, const QString& fantasia)
{
    // Trade names may repeat; the row with the lowest inc is taken.
    return c.select(QStringLiteral("select * from transportadoras where fantasia=:f order by inc limit 1"),
                    {{QStringLiteral("f"), fantasia.trimmed()}});
}

DataSet veiculos(Connection& c, qint64 transportadora)
{
    return c.select(QStringLiteral("select * from veiculos where idtransportadora=:t order by veiculo, inc"),
                    {{QStringLiteral("t"), transportadora}});
}

DataSet veiculoPorNome(Connection& c, qint64 transportadora, const QString& veiculo)
{
    return c.select(
        QStringLiteral("select * from veiculos where idtransportadora=:t and veiculo=:v order by inc limit 1"),
        {{QStringLiteral("t"), transportadora}, {QStringLiteral("v"), veiculo.trimmed()}});
}

QStringList leisRodape(Connection& c, const QString& estacao, const QString& documento, bool mesmoEstado)
{
    // Grouping by class gives one row per class however many items use it, and max() picks its
    // texts within the group.
    const DataSet d = c.select(
        QStringLiteral("select c.codigo, max(c.lei) as lei, max(c.lei2) as lei2 from vendas as v, classefiscal as c "
                       "where v.codigofiscal=c.codigo and v.id=:e and v.documento=:d group by c.codigo "
                       "order by c.codigo desc limit 2"),
        {{QStringLiteral("e"), estacao}, {QStringLiteral("d"), documento.trimmed().toLongLong()}});
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.field(i, mesmoEstado ? QStringLiteral("lei") : QStringLiteral("lei2")).asString();
    return r;
}

TributosReferenciadosCalculados calcularReferenciados(const ValoresReferenciados& v)
{
    TributosReferenciadosCalculados r;
    r.vBC = v.vProd;
    r.vICMS = r.vBC.percent(v.pICMS);
    r.vIPI = v.vBCIPI.percent(v.pIPI);
    r.vPIS = v.vBCPIS.percent(v.pPis);
    r.vCOFINS = v.vBCCOFINS.percent(v.pCOFINS);
    const QString cst = v.tributacao.left(2);
    if (cst == QLatin1String("10") || cst == QLatin1String("70")) {
        r.comST = true;
        // With product 100, IPI 10, margin 40 %, ICMS 18 and ST rate 18 %, the base is 110, the ST
        // base 44 + 110 = 154, and the ST is 27.72 - 18 = 9.72. The own ICMS must therefore be
        // computed first.
        const Currency base = v.vProd + r.vIPI;
        r.vBCST = base.percent(v.MVAST) + base;
        r.vICMSST = r.vBCST.percent(v.pICMSST) - r.vICMS;
    }
    return r;
}

QString padraoPrefixo(const QString& texto)
{
    QString t = texto;
    // The escape character goes first; later it would double the marks added for '%' and '_'.
    // "10%" becomes "10!%%".
    t.replace(QLatin1Char('!'), QStringLiteral("!!"));
    t.replace(QLatin1Char('%'), QStringLiteral("!%"));
    t.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return t + QLatin1Char('%');
}

DataSet localizarNfe(Connection& c, const QString& filial, const QString& texto, bool porDestinatario)
{
    QString sql = QStringLiteral(
        "SELECT n.CbdNtfNumero, n.CbdNtfserie, c.Cbdmod, c.CbddEmi, c.CbdCNPJ_dest, c.CbdUF_dest, c.cbdxnome_dest, "
        "c.cbdvprod_ttlnfe, n.CbdNFEChaAcesso FROM nfe012 AS n, cbd001 AS c WHERE n.cbdcodigofilial=:f AND "
        "n.cbdstsretcodigo=100 AND n.cbdntfnumero=c.cbdntfnumero AND n.cbdntfserie=c.cbdntfserie AND "
        "n.cbdcodigofilial=c.cbdcodigofilial");
    Params p{{QStringLiteral("f"), filial}};
    // Without a text neither the condition nor its parameter is added. The number is compared as
    // text, so "12" finds 12, 120 and 1234; ESCAPE must name the character padraoPrefixo uses.
    if (!texto.isEmpty()) {
        sql += porDestinatario ? QStringLiteral(" AND c.cbdxnome_dest LIKE :t ESCAPE '!'")
                               : QStringLiteral(" AND CAST(n.CbdNtfNumero AS CHAR) LIKE :t ESCAPE '!'");
        p.push_back({QStringLiteral("t"), padraoPrefixo(texto)});
    }
    sql += QStringLiteral(" ORDER BY n.cbdntfnumero, n.cbdntfserie");
    return c.select(sql, p);
}

} // namespace notas
