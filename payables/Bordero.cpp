/*
 * Works out the figures of a bordereau from a filter. Small helpers add conditions to each
 * statement and values to a shared parameter list, which is reduced to the names the finished
 * statement uses just before it runs. calcularBordero drives the rest: it reads the two parties,
 * the documents and the instalments, then adds up face value and deductions. IOF comes from the
 * instalments, while the other taxes are taken from the deductions, so those must be final first.
 */
#include "payables/Bordero.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace payables {

namespace {

// " and contdocs.classe in (:bc0, :bc1, ...)" with the codes bound; empty when no class is ticked
// (every class) or when only renegotiations are asked for.
QString classesDoBordero(const FiltroBordero& f, Params& p)
{
    if (f.renegociacao || f.classes.isEmpty())
        return {};
    // Besides returning the text, this adds one value per class to the caller's list, so the text
    // and that same list must reach the select together. Two classes give "(:bc0,:bc1)".
    QStringList nomes;
    for (int i = 0; i < f.classes.size(); ++i) {
        const QString n = QStringLiteral("bc") + QString::number(i);
        nomes << QLatin1Char(':') + n;
        p.push_back({n, f.classes.at(i)});
    }
    return QStringLiteral(" and contdocs.classe in (") + nomes.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString realizados(const FiltroBordero& f)
{
    switch (f.realizados) {
    case DocRealizados::Sim:
        return QStringLiteral(" and contdocs.bordero='S'");
    case DocRealizados::Nao:
        return QStringLiteral(" and contdocs.bordero='N'");
    case DocRealizados::Todos:
        break;
    }
    return {};
}

// The parameters the statement names.
Params parametrosDoBordero(const QString& sql, const Params& p)
{
    // The word boundary keeps :bc1 from being found inside :bc10. A name used twice in the
    // statement, such as :fil, still gives one entry.
    Params r;
    for (const auto& [nome, valor] : p)
        if (sql.contains(QRegularExpression(QLatin1Char(':') + nome + QStringLiteral("\\b"))))
            r.push_back({nome, valor});
    return r;
}

// The branch value is put in even when it is "Todas". jurosDoPeriodo then leaves out the branch
// condition and the value is dropped with it; the other two queries compare the branch in every
// case.
Params baseBordero(const FiltroBordero& f)
{
    return {{QStringLiteral("d1"), f.inicio}, {QStringLiteral("d2"), f.fim}, {QStringLiteral("fil"), f.filial}};
}

} // namespace

// Case and surrounding blanks do not matter. Text starting with neither S nor N, the empty text
// included, means all documents.
DocRealizados docRealizados(const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t.startsWith(QLatin1Char('S')))
        return DocRealizados::Sim;
    if (t.startsWith(QLatin1Char('N')))
        return DocRealizados::Nao;
    return DocRealizados::Todos;
}

Currency calcularIof(const std::vector<ParcelaIof>& parcelas, Currency iof, Currency iof2)
{
    Currency total;
    for (const ParcelaIof& p : parcelas) {
        // If either date is invalid the days count as 0, and the instalment pays just the one-off
        // rate.
        const qint64 dias = p.data.isValid() && p.vencimento.isValid() ? p.data.daysTo(p.vencimento) : 0;
        // With 1000.00 over 30 days, iof 0.01 and iof2 0.38, the rate is 30 x 0.01 + 0.38 = 0.68
        // percent and the instalment adds 6.80.
        const Currency taxa = iof * dias + iof2;
        // It is the running total that is rounded, not the single product; rounding elsewhere
        // could change the last decimal.
        total = (total + (p.valor * taxa) / 100).rounded(4);
    }
    return total;
}

Currency jurosDoPeriodo(Connection& c, const FiltroBordero& f)
{
    // Interest is the gross less discount, minus the base (total less charges) raised by the class
    // percentage. With gross and total 1100, no discount, charges 100 and 5 percent: 1100 - (1000
    // x 0.05 + 1000) = 50. Classes are joined by code and branch, so the same code in another
    // branch does not multiply the rows. The renegotiation flag has no effect here.
    QString sql =
        QStringLiteral("select contdocs.codigofilial,"
                       " sum(contdocs.totalbruto-contdocs.desconto)-sum((contdocs.total-contdocs.encargos)*"
                       "(classe.percentual/100)+(contdocs.total-contdocs.encargos)) as juros"
                       " from contdocs, classe where contdocs.data between :d1 and :d2 and contdocs.estornado<>'S'"
                       " and contdocs.classe=classe.codigo and contdocs.codigofilial=classe.codigofilial"
                       " and contdocs.concluido='S'");
    sql += realizados(f);
    if (f.comFilial())
        sql += QStringLiteral(" and contdocs.codigofilial=:fil and classe.codigofilial=:fil");
    sql += QStringLiteral(" group by contdocs.codigofilial order by contdocs.codigofilial limit 1");
    const DataSet ds = c.select(sql, parametrosDoBordero(sql, baseBordero(f)));
    return ds.isEmpty() ? Currency() : ds.field(0, QStringLiteral("juros")).asCurrency().rounded(4);
}

DataSet documentosBordero(Connection& c, const FiltroBordero& f)
{
    Params p = baseBordero(f);
    QString sql = QStringLiteral("select contdocs.*, (totalbruto-encargos) as liquido from contdocs"
                                 " where data between :d1 and :d2");
    // A renegotiation is picked by payment type in place of the class list. The call may extend p,
    // so it has to happen before the parameters are filtered for the select.
    sql += f.renegociacao ? QStringLiteral(" and tipopagamento='RN'") : classesDoBordero(f, p);
    sql += QStringLiteral(" and codigofilial=:fil and estornado<>'S' and concluido='S'");
    sql += realizados(f);
    sql += QStringLiteral(" and totalbruto>0 order by data, documento");
    return c.select(sql, parametrosDoBordero(sql, p));
}

std::vector<ParcelaIof> parcelasIof(Connection& c, const FiltroBordero& f)
{
    Params p = baseBordero(f);
    // The charges are shared over the instalments; a document without a count is one instalment.
    const QString liquida =
        QStringLiteral("(caixaarquivo.valor-contdocs.encargos/greatest(cast(contdocs.nrparcelas as signed),1))");
    // The instalment first loses its share of the charges, then the class percentage. For 220.00
    // in a document with charges of 60 and 3 instalments: 220 - 20 = 200, and at 5 percent 190.00
    // remains. abs makes a percentage stored as -5 give the same result.
    QString sql = QStringLiteral("select round(") + liquida + QStringLiteral("-(") + liquida +
                  QStringLiteral("*abs(classe.percentual)/100),2) as valor, caixaarquivo.vencimento,"
                                 " caixaarquivo.data from caixaarquivo, contdocs, classe"
                                 " where caixaarquivo.data between :d1 and :d2");
    sql += classesDoBordero(f, p);
    // classesDoBordero yields nothing for a renegotiation, so this payment type is then what
    // narrows the instalments.
    sql += f.renegociacao ? QStringLiteral(" and caixaarquivo.tipopagamento='RN'")
                          : QStringLiteral(" and caixaarquivo.tipopagamento='CR'");
    // Document numbers are matched together with the branch, so an equal number in another branch
    // is not joined in.
    sql += QStringLiteral(" and caixaarquivo.codigofilial=:fil and caixaarquivo.documento=contdocs.documento"
                          " and caixaarquivo.codigofilial=contdocs.codigofilial and contdocs.estornado<>'S'"
                          " and contdocs.codigofilial=:fil and contdocs.concluido='S'");
    sql += realizados(f);
    sql += QStringLiteral(" and caixaarquivo.classe=classe.codigo and classe.codigofilial=contdocs.codigofilial"
                          " and contdocs.totalbruto>0"
                          " order by contdocs.data, caixaarquivo.documento, caixaarquivo.vencimento");
    const DataSet ds = c.select(sql, parametrosDoBordero(sql, p));
    std::vector<ParcelaIof> r;
    r.reserve(size_t(ds.recordCount()));
    for (int i = 0; i < ds.recordCount(); ++i)
        r.push_back({ds.field(i, QStringLiteral("valor")).asCurrency(), ds.field(i, QStringLiteral("data")).asDate(),
                     ds.field(i, QStringLiteral("vencimento")).asDate()});
    return r;
}

Bordero calcularBordero(Connection& c, const FiltroBordero& f, qint64 financeira, const TaxasBordero& taxas)
{
    Bordero b;
    // If no row is found for the branch or the finance company, the matching fields stay empty and
    // the figures are still calculated.
    const DataSet filial =
        c.select(QStringLiteral("select empresa, cnpj, cidade, datacontrato from filiais where codigofilial = :f"),
                 {{QStringLiteral("f"), f.filial}});
    if (!filial.isEmpty()) {
        b.filialEmpresa = filial.field(0, QStringLiteral("empresa")).asString();
        b.filialCnpj = filial.field(0, QStringLiteral("cnpj")).asString();
        b.filialCidade = filial.field(0, QStringLiteral("cidade")).asString();
        b.dataContrato = filial.field(0, QStringLiteral("datacontrato")).asDate();
    }
    const DataSet fin = c.select(QStringLiteral("select empresa, cnpj from financeira where id = :id"),
                                 {{QStringLiteral("id"), financeira}});
    if (!fin.isEmpty()) {
        b.financeiraEmpresa = fin.field(0, QStringLiteral("empresa")).asString();
        b.financeiraCnpj = fin.field(0, QStringLiteral("cnpj")).asString();
    }
    // The interest query runs just when its result will be used.
    const Currency juros = f.abaterDescontos ? jurosDoPeriodo(c, f) : Currency();
    b.documentos = documentosBordero(c, f);
    b.iof = calcularIof(parcelasIof(c, f), taxas.iof, taxas.iof2);

    b.quantidade = b.documentos.recordCount();
    for (int i = 0; i < b.quantidade; ++i) {
        b.face = (b.face + b.documentos.field(i, QStringLiteral("totalbruto")).asCurrency()).rounded(4);
        b.deducoes = (b.deducoes + b.documentos.field(i, QStringLiteral("encargos")).asCurrency() +
                      b.documentos.field(i, QStringLiteral("desconto")).asCurrency())
                         .rounded(4);
    }
    // Replaces the charges and discounts summed in the loop. This must stay before the lines
    // below, which all read the deductions.
    if (f.abaterDescontos)
        b.deducoes = juros;
    // The taxes are not taken off the net amount. With a face of 1000, deductions of 50 and a
    // cofins rate of 4, the net is 950 and cofins 2.00.
    b.liquido = b.face - b.deducoes;
    b.cofins = (b.deducoes * taxas.cofins / 100).rounded(4);
    b.pis = (b.deducoes * taxas.pis / 100).rounded(4);
    b.irrf = (b.deducoes * taxas.irrf / 100).rounded(4);
    return b;
}

qint64 idDaFinanceira(const QString& item)
{
    // "12 ACME" gives 12. The code must be followed by a blank: "12-ACME" is one word, does not
    // convert and gives 0.
    return item.trimmed().section(QLatin1Char(' '), 0, 0).toLongLong();
}

} // namespace payables
