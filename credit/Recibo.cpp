/*
 * Reads back a recorded receipt and lays it out as text lines for printing. The document row
 * supplies the customer, branch and totals; instalments and payments are then looked up by
 * document number across the current and the archive tables. The layout function makes no queries
 * and works only on the ReciboCredito it is given, so the caller gathers the data first.
 */
#include "credit/Recibo.h"

#include "platform/db/Connection.h"

namespace credito {

namespace {

// One list for both halves of the union in parcelasDoRecibo, which must have the same columns in
// the same order.
const QString kColunasParcela = QStringLiteral(
    "inc, documento, nrparcela, datacompra, vencimento, diasdecorrido, valor, vrultpagamento, valoratual");

} // namespace

// An unknown number gives nothing, which differs from a reversed document: that one is returned
// with estornado set.
std::optional<DocumentoRecibo> documentoRecibo(Connection& c, int documento)
{
    const DataSet r = c.select(QStringLiteral("select documento, data, codigofilial, observacao, dpfinanceiro, "
                                              "codigocliente, nome, total, desconto, vrjuros, estornado "
                                              "from contdocs where documento=:d limit 1"),
                               {{QStringLiteral("d"), documento}});
    if (r.isEmpty())
        return std::nullopt;
    DocumentoRecibo d;
    d.documento = int(r.field(0, QStringLiteral("documento")).asInteger());
    d.data = r.field(0, QStringLiteral("data")).asDate();
    d.filial = r.field(0, QStringLiteral("codigofilial")).asString();
    d.observacao = r.field(0, QStringLiteral("observacao")).asString();
    d.dpfinanceiro = r.field(0, QStringLiteral("dpfinanceiro")).asString();
    d.cliente = r.field(0, QStringLiteral("codigocliente")).asInteger();
    d.nome = r.field(0, QStringLiteral("nome")).asString();
    d.total = r.field(0, QStringLiteral("total")).asCurrency();
    d.desconto = r.field(0, QStringLiteral("desconto")).asCurrency();
    d.juros = r.field(0, QStringLiteral("vrjuros")).asCurrency();
    // Only "S" counts as reversed; an empty or other value reads as not reversed.
    d.estornado = r.field(0, QStringLiteral("estornado")).asString() == QLatin1String("S");
    return d;
}

// An instalment can be in the open or the paid table, so both are searched. For document 120 the
// pattern is %s120s%, found anywhere in sequencia, so one instalment can carry the markers of
// several receipts.
DataSet parcelasDoRecibo(Connection& c, int documento, qint64 cliente)
{
    // The marker is bound whole: "s120s" never matches inside "s1120s".
    return c.select(QStringLiteral("select %1 from crmovclientes where codigo=:c and sequencia like :m "
                                   "union all select %1 from crmovclientespagas where codigo=:c and sequencia like :m "
                                   "order by vencimento, inc")
                        .arg(kColunasParcela),
                    {{QStringLiteral("c"), cliente}, {QStringLiteral("m"), QStringLiteral("%s%1s%").arg(documento)}});
}

// The three tables share one column list and one parameter. The final order by applies to the
// whole union, with id settling ties so that the order is stable between prints.
DataSet pagamentosDoRecibo(Connection& c, int documento)
{
    const QString cols = QStringLiteral("id, Nrparcela as nrparcela, tipopagamento, vencimento, valor");
    return c.select(QStringLiteral("select %1 from caixa where documento=:d union all select %1 from caixaarquivo "
                                   "where documento=:d union all select %1 from caixaarquivo_arq where documento=:d "
                                   "order by vencimento, tipopagamento, id")
                        .arg(cols),
                    {{QStringLiteral("d"), documento}});
}

// An unknown branch gives an Empresa left at its defaults, not an error, so the caller can still
// print.
Empresa empresa(Connection& c, const QString& filial)
{
    const DataSet r = c.select(QStringLiteral("select fantasia, endereco, bairro, cidade, estado, telefone1 "
                                              "from filiais where codigofilial=:f limit 1"),
                               {{QStringLiteral("f"), filial}});
    Empresa e;
    if (r.isEmpty())
        return e;
    e.fantasia = r.field(0, QStringLiteral("fantasia")).asString();
    e.endereco = r.field(0, QStringLiteral("endereco")).asString();
    e.bairro = r.field(0, QStringLiteral("bairro")).asString();
    e.cidade = r.field(0, QStringLiteral("cidade")).asString();
    e.estado = r.field(0, QStringLiteral("estado")).asString();
    e.telefone1 = r.field(0, QStringLiteral("telefone1")).asString();
    return e;
}

// Returns one list entry per printed line and leaves the sending to the caller; caixa changes only
// the heading.
QStringList linhasReciboECF(const ReciboCredito& r, bool caixa)
{
    // The separators are 47 characters wide; a change here should also be made to the dashed line
    // further down.
    const QString iguais(47, QLatin1Char('='));
    QStringList l;
    l << r.titulo;
    l << QStringLiteral("Op.:") + r.operador + QStringLiteral("  Documento....: ") + QString::number(r.doc);
    l << iguais;
    l << (caixa ? QStringLiteral("R E C I B O   D E   C A I X A... R$ ") : QStringLiteral("R E C I B O .... R$ ")) +
             r.pago.format(u"##0.00");
    l << QStringLiteral("Cliente: ") + QString::number(r.cliente) + QLatin1Char('-') + r.nome.left(40);
    l << iguais;
    l << QStringLiteral("DOC.    VENC.    VLR.DOC.    VLR.PAGO    REST.");
    const DataSet& p = r.parcelas;
    // Document 123 prints as 000123, while longer numbers are not cut. The amounts are not padded,
    // so the columns shift with their length.
    for (int i = 0; i < p.recordCount(); ++i)
        l << p.field(i, QStringLiteral("documento")).asString().rightJustified(6, QLatin1Char('0')) +
                 QStringLiteral("  ") + p.field(i, QStringLiteral("vencimento")).asDate().toString(u"dd/MM/yy") +
                 QLatin1Char(' ') + p.field(i, QStringLiteral("valor")).asCurrency().format(u"0.00") +
                 QStringLiteral("        ") +
                 p.field(i, QStringLiteral("vrultpagamento")).asCurrency().format(u"0.00") + QStringLiteral("    ") +
                 p.field(i, QStringLiteral("valoratual")).asCurrency().format(u"0.00");
    l << QString(47, QLatin1Char('-'));
    l << QStringLiteral("Juros.......R$ ") + r.jurosEcf.format(u"##0.00") + QStringLiteral("  Descontos...R$ ") +
             r.desconto.format(u"##0.00");
    l << QStringLiteral("VALOR PAGO..R$ ") + r.pago.format(u"##0.00");
    // The remaining balance is optional: without one the line marks a reprint, while a balance of
    // zero is still printed as an amount.
    l << (r.restante ? QStringLiteral("Restante..R$ ") + r.restante->format(u"##0.00")
                     : QStringLiteral("REIMPRESSO !!! "));
    return l;
}

} // namespace credito
