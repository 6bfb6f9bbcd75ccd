/*
 * Builds and runs the queries behind the delivery printouts; all of them are reads and keep no
 * state between calls. The loading query joins document headers to the items of the current and
 * the archived sales table, stacks both halves, then groups them per product or per product and
 * document. Its named parameters must match the date or number condition chosen. The pending and
 * delivered lists share one select, one ordering and one helper, and differ in the condition they
 * pass in.
 */
#include "sales_documents/ListasEntrega.h"

namespace documentos {

DataSet selecaoCarregamento(Connection& c, const FiltroCarregamento& f)
{
    // Template for one half of the union: %1 is the items table, %2 the date or number condition.
    // Products are grouped by code before the join because a code held in two product rows would
    // otherwise double its item lines and their sums.
    const QString linhas = QStringLiteral(
        "select d.total as totaldoc, d.documento, v.quantidade*v.embalagem as quantidade, v.total, v.codigofilial, "
        "v.data, v.codigo, v.produto, p.unidade, p.pesoliquido, p.pesobruto, p.embalagem, p.unidembalagem, d.nome, "
        "d.codigocliente, d.responsavelreceber, d.enderecoentrega, d.numeroentrega, d.cepentrega, d.cidadeentrega, "
        "d.bairroentrega, d.dataentrega, d.horaentrega, d.obsentrega, d.dependente from contdocs as d join %1 as v on "
        "d.documento = v.documento join (select codigo, max(unidade) as unidade, max(pesoliquido) as pesoliquido, "
        "max(pesobruto) as pesobruto, max(embalagem) as embalagem, max(unidembalagem) as unidembalagem from produtos "
        "group by codigo) as p on v.codigo = p.codigo where %2 and v.codigofilial = :filial and d.romaneio = 'S' and "
        "d.entregaconcluida = 'N' and v.romaneio = 'S' and v.cancelado = 'N'");
    const QString cond = f.porPeriodo ? QStringLiteral("v.data between :i and :f")
                                      : QStringLiteral("v.documento >= :di and v.documento <= :df");
    // Must stay union all: a plain union would drop item lines equal in every column and so lower
    // the sums.
    const QString uniao = linhas.arg(QStringLiteral("venda"), cond) + QStringLiteral(" union all ") +
                          linhas.arg(QStringLiteral("vendaarquivo"), cond);
    // With 2 packages of 6 in document 10 and 1 package of 6 in document 11, the listing gives
    // rows of 12 and 6 units; the loading list gives one row of 18, under document 10.
    const QString grupo = f.listagemEntrega ? QStringLiteral("codigo, documento") : QStringLiteral("codigo");
    const QString ordem = f.listagemEntrega
                              ? QStringLiteral("data, cidadeentrega, enderecoentrega, numeroentrega, documento, produto")
                              : QStringLiteral("produto, codigo");
    // totaldoc repeats on each item line of a document, so it takes max: two lines of one product
    // in a document of 100 must give 100, not 200.
    const QString sql =
        QStringLiteral("select max(totaldoc) as totaldoc, min(documento) as documento, sum(quantidade) as quantidade, "
                       "sum(total) as total, max(codigofilial) as codigofilial, min(data) as data, codigo, "
                       "max(produto) as produto, max(unidade) as unidade, max(pesoliquido) as pesoliquido, "
                       "max(pesobruto) as pesobruto, max(embalagem) as embalagem, max(unidembalagem) as unidembalagem, "
                       "max(nome) as nome, max(codigocliente) as codigocliente, max(responsavelreceber) as "
                       "responsavelreceber, max(enderecoentrega) as enderecoentrega, max(numeroentrega) as "
                       "numeroentrega, max(cepentrega) as cepentrega, max(cidadeentrega) as cidadeentrega, "
                       "max(bairroentrega) as bairroentrega, max(dataentrega) as dataentrega, max(horaentrega) as "
                       "horaentrega, max(obsentrega) as obsentrega, max(dependente) as dependente from (") +
        uniao + QStringLiteral(") as x group by ") + grupo + QStringLiteral(" order by ") + ordem;
    Params p{{QStringLiteral("filial"), f.filial}};
    if (f.porPeriodo) {
        p.push_back({QStringLiteral("i"), f.inicio});
        p.push_back({QStringLiteral("f"), f.fim});
    } else {
        p.push_back({QStringLiteral("di"), f.docInicial});
        p.push_back({QStringLiteral("df"), f.docFinal});
    }
    return c.select(sql, p);
}

namespace {
const QString kCamposEntrega = QStringLiteral(
    "select i.documento, i.codigo, abs(i.quantidade) as quantidade, i.descricao, i.unidade, i.quantidadeaentregar, "
    "i.dataentrega as diaentregue, d.codigocliente, d.nome, d.enderecoentrega, d.responsavelreceber, d.numeroentrega, "
    "d.cidadeentrega, d.cepentrega, d.bairroentrega, d.horaentrega, d.dataentrega, d.obsentrega from contdocs as d "
    "inner join itensaentregar as i on d.documento = i.documento where ");
const QString kOrdemEntrega = QStringLiteral(" order by d.cidadeentrega, d.documento, d.enderecoentrega, "
                                             "d.numeroentrega, d.bairroentrega, i.descricao, i.inc");

// condicao must use both :i and :f, which are bound on every call, and follows directly on the
// select's closing where. A document other than 0 narrows the period instead of replacing it.
DataSet listaEntrega(Connection& c, const QString& condicao, const QDate& inicio, const QDate& fim, qint64 documento)
{
    Params p{{QStringLiteral("i"), inicio}, {QStringLiteral("f"), fim}};
    QString sql = kCamposEntrega + condicao;
    if (documento != 0) {
        sql += QStringLiteral(" and i.documento = :d");
        p.push_back({QStringLiteral("d"), documento});
    }
    return c.select(sql + kOrdemEntrega, p);
}
} // namespace

DataSet itensPendentesEntrega(Connection& c, const QDate& inicio, const QDate& fim, qint64 documento)
{
    return listaEntrega(c, QStringLiteral("i.data between :i and :f and i.quantidadeaentregar > 0"), inicio, fim,
                        documento);
}

// An item dated 3 May and delivered on 10 June is pending in a May period until its remaining
// quantity reaches 0; from then on it appears here, in a period that covers 10 June.
DataSet itensEntreguesEntrega(Connection& c, const QDate& inicio, const QDate& fim, qint64 documento)
{
    // The waiting rows whose whole quantity went out, dated by their delivery.
    return listaEntrega(c,
                        QStringLiteral("i.dataentrega between :i and :f and i.quantidadeaentregar = 0 and "
                                       "i.dataentrega is not null"),
                        inicio, fim, documento);
}

} // namespace documentos
