/*
 * Reads a branch's DAVs for a list and writes stock figures onto the items of one DAV. The list
 * comes either from a number or from a period and state, both built on the same select. The stock
 * figures are a snapshot taken when gravarEstoqueItens runs, so it belongs right before the items
 * are read.
 */
#include "sales_documents/DavsAbertos.h"

namespace documentos::dav {

namespace {
QString nome(const char* s)
{
    return QString::fromLatin1(s);
}
} // namespace

DataSet listar(Connection& c, const QString& filial, const FiltroDav& f)
{
    // A DAV dated three days ago gets dias 3; the if turns a missing date into 0 instead of null.
    const QString cabeca = QStringLiteral(
        "select *, sum(valor), cast(if(to_days(current_date) - to_days(data) is null, 0, to_days(current_date) - "
        "to_days(data)) as decimal) as dias from contdav where codigofilial=:filial ");
    if (f.numero > 0)
        return c.select(cabeca + QStringLiteral("and numero=:numero group by codigofilial, numero"),
                        {{nome("filial"), filial}, {nome("numero"), f.numero}});
    // Both ends of the period are included.
    return c.select(cabeca + QStringLiteral("and finalizada=:estado and data between :inicio and :fim "
                                            "group by codigofilial, numero"),
                    {{nome("filial"), filial},
                     {nome("estado"), f.abertos ? QStringLiteral("N") : QStringLiteral("S")},
                     {nome("inicio"), f.inicio},
                     {nome("fim"), f.fim}});
}

QString tituloResumo(bool abertos)
{
    return abertos ? QStringLiteral("Resumo de DAVs abertos por período")
                   : QStringLiteral("Resumo de DAVs encerrados por período");
}

void gravarEstoqueItens(Connection& c, const Sessao& s, qint64 numero)
{
    // The table's name comes from the fixed list of product tables, never from typed text.
    const QString t = tabelaProdutosValida(s.tabelaProdutos);
    // With 10 in stock and 3 on the item, the row gets 10 and 7. Only the item row changes, so a
    // second run starts from the current stock again and does not subtract twice. Each item is
    // reckoned alone, even if the DAV repeats the product.
    c.exec(QStringLiteral("update vendadav v join %1 p on p.codigo=v.codigo and p.codigofilial=:filial "
                          "set v.quantidadeanterior=p.quantidade, v.quantidadeatualizada=p.quantidade-v.quantidade "
                          "where v.documento=:numero")
               .arg(t),
           {{nome("filial"), s.filial}, {nome("numero"), numero}});
}

} // namespace documentos::dav
