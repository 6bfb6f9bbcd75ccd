/*
 * Reads and writes the tank, delivery and nozzle lines of a day, one table for each kind.
 * Statements tied to a day take their id and fuel from doDia, and mais appends the column values
 * to them. Tank and nozzle lines are changed by their numbers within the day, deliveries by
 * idlinha, and deletions of all three kinds go by idlinha, which the per-table queries return for
 * that purpose. Nothing here opens a transaction or recalculates the sheet's totals, so both are
 * left to the caller.
 */
#include "fuel/LinhasLmc.h"

#include "core/Helpers.h"

namespace postos {

namespace {

// Wraps the amount as a Currency inside the QVariant, so it goes into the parameters without
// passing through floating point.
QVariant valorLinha(Currency v)
{
    return QVariant::fromValue(v);
}

// Supplies :id and :c, so a statement that uses it must not give those names to other values; the
// tank, for instance, is bound as :t.
Params doDia(const DiaLmc& dia)
{
    return {{QStringLiteral("id"), dia.id}, {QStringLiteral("c"), dia.codigoProduto}};
}

// The first list is taken by value, so the caller's copy stays unchanged and the result holds the
// day's pair followed by the added values.
Params mais(Params p, const Params& outros)
{
    p.insert(p.end(), outros.begin(), outros.end());
    return p;
}

} // namespace

// Loads the three tables into the vector types that calcularFolhaLMC takes. It filters by the
// day's id alone, unlike the queries built on doDia, which also require the fuel to match. A table
// without lines for the day leaves its vector empty.
LinhasDiaLmc linhasDoDia(Connection& c, int lmcId)
{
    const Params p{{QStringLiteral("id"), lmcId}};
    LinhasDiaLmc l;
    const DataSet t = c.select(QStringLiteral("select tanque, abertura, fechamentofisico from lmctanque where lmcid = :id "
                                              "order by idlinha"),
                               p);
    // The values are matched to LinhaTanqueLmc by position, not by name. Opening and closing have
    // the same type, so swapping them would still compile and would exchange the two stocks.
    for (int i = 0; i < t.recordCount(); ++i)
        l.tanques.push_back({int(t.field(i, QStringLiteral("tanque")).asInteger()), t.field(i, QStringLiteral("abertura")).asCurrency(),
                             t.field(i, QStringLiteral("fechamentofisico")).asCurrency()});
    const DataSet r = c.select(QStringLiteral("select notafiscal, data, tanque, volumerecebido from lmcrecebido "
                                              "where lmcid = :id order by idlinha"),
                               p);
    for (int i = 0; i < r.recordCount(); ++i)
        l.recebidos.push_back({r.field(i, QStringLiteral("notafiscal")).asString(), r.field(i, QStringLiteral("data")).asDate(),
                               int(r.field(i, QStringLiteral("tanque")).asInteger()),
                               r.field(i, QStringLiteral("volumerecebido")).asCurrency()});
    const DataSet v = c.select(QStringLiteral("select tanque, bico, fechamento, abertura, afericoes, vendasbico from lmcvendas "
                                              "where lmcid = :id order by idlinha"),
                               p);
    // VendaBicoLmc has the closing before the opening, and the values must keep that order: a swap
    // would compile and turn the sales of the day negative.
    for (int i = 0; i < v.recordCount(); ++i)
        l.vendas.push_back({int(v.field(i, QStringLiteral("tanque")).asInteger()), int(v.field(i, QStringLiteral("bico")).asInteger()),
                            v.field(i, QStringLiteral("fechamento")).asCurrency(), v.field(i, QStringLiteral("abertura")).asCurrency(),
                            v.field(i, QStringLiteral("afericoes")).asCurrency(), v.field(i, QStringLiteral("vendasbico")).asCurrency()});
    return l;
}

DataSet tanquesDoDia(Connection& c, const DiaLmc& dia)
{
    return c.select(QStringLiteral("select idlinha, tanque, abertura, fechamentofisico from lmctanque "
                                   "where lmcid = :id and lmccodigoproduto = :c order by idlinha"),
                    doDia(dia));
}

// Adds a line without looking for one the tank may already have on the day. Where a tank does have
// two lines, the printed book adds them together.
void incluirTanqueLmc(Connection& c, const DiaLmc& dia, const LinhaTanqueLmc& l)
{
    c.exec(QStringLiteral("insert into lmctanque (lmcid, lmccodigoproduto, tanque, abertura, fechamentofisico) "
                          "values (:id, :c, :t, :a, :f)"),
           mais(doDia(dia), {{QStringLiteral("t"), l.tanque}, {QStringLiteral("a"), valorLinha(l.abertura)},
                             {QStringLiteral("f"), valorLinha(l.fechamentoFisico)}}));
}

// The tank number is part of the key, so this call cannot move a line to another tank. If the tank
// was entered more than once on the day, all its lines receive the same two measurements.
bool alterarTanqueLmc(Connection& c, const DiaLmc& dia, const LinhaTanqueLmc& l)
{
    return c.exec(QStringLiteral("update lmctanque set abertura = :a, fechamentofisico = :f "
                                 "where lmcid = :id and lmccodigoproduto = :c and tanque = :t"),
                  mais(doDia(dia), {{QStringLiteral("t"), l.tanque}, {QStringLiteral("a"), valorLinha(l.abertura)},
                                    {QStringLiteral("f"), valorLinha(l.fechamentoFisico)}})) > 0;
}

void excluirTanqueLmc(Connection& c, int idLinha)
{
    c.exec(QStringLiteral("delete from lmctanque where idlinha = :l"), {{QStringLiteral("l"), idLinha}});
}

// The left join keeps a tank whose fuel is not in produtos; its item then ends at the dash, as in
// "3-". numeroDoItem gets the number back from the chosen item.
QStringList itensTanquesDoCombustivel(Connection& c, const QString& codigoProduto)
{
    const DataSet d = c.select(QStringLiteral("select t.id, coalesce(p.descricao, '') as descricao from tanque t "
                                              "left join produtos p on p.codigo = t.codigoproduto "
                                              "where t.codigoproduto = :c order by t.id"),
                               {{QStringLiteral("c"), codigoProduto}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("id")).asString() + QLatin1Char('-') + d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

// Serves both list formats: "3-GASOLINA" and "3 - GASOLINA" each give 3, since the spaces around
// the number are trimmed. Text before the dash that is not a number converts to 0.
int numeroDoItem(const QString& item)
{
    return TextoAntesDe(item, QLatin1Char('-')).trimmed().toInt();
}

// The date comes twice: as the column itself and as datanf, a text in day/month/year form such as
// 05/03/2024.
DataSet recebidosDoDia(Connection& c, const DiaLmc& dia)
{
    return c.select(QStringLiteral("select idlinha, notafiscal, data, date_format(data, '%d/%m/%Y') as datanf, tanque, "
                                   "volumerecebido from lmcrecebido "
                                   "where lmcid = :id and lmccodigoproduto = :c order by idlinha"),
                    doDia(dia));
}

// The invoice number is cut to its first 15 characters, and alterarRecebidoLmc cuts it the same
// way, so a line looks the same whether it was added or changed.
void incluirRecebidoLmc(Connection& c, const DiaLmc& dia, const RecebimentoLmc& r)
{
    c.exec(QStringLiteral("insert into lmcrecebido (lmcid, lmccodigoproduto, notafiscal, data, tanque, volumerecebido) "
                          "values (:id, :c, :nf, :d, :t, :v)"),
           mais(doDia(dia), {{QStringLiteral("nf"), r.notaFiscal.left(15)},
                             {QStringLiteral("d"), r.data},
                             {QStringLiteral("t"), r.tanque},
                             {QStringLiteral("v"), valorLinha(r.volume)}}));
}

// The line is found by idlinha because one tank can receive several deliveries on a day. The tank
// in r is not written: the line keeps the one it was added with.
bool alterarRecebidoLmc(Connection& c, int idLinha, const RecebimentoLmc& r)
{
    return c.exec(QStringLiteral("update lmcrecebido set notafiscal = :nf, data = :d, volumerecebido = :v where idlinha = :l"),
                  {{QStringLiteral("nf"), r.notaFiscal.left(15)},
                   {QStringLiteral("d"), r.data},
                   {QStringLiteral("v"), valorLinha(r.volume)},
                   {QStringLiteral("l"), idLinha}}) > 0;
}

void excluirRecebidoLmc(Connection& c, int idLinha)
{
    c.exec(QStringLiteral("delete from lmcrecebido where idlinha = :l"), {{QStringLiteral("l"), idLinha}});
}

DataSet vendasDoDia(Connection& c, const DiaLmc& dia)
{
    return c.select(QStringLiteral("select idlinha, tanque, bico, fechamento, abertura, afericoes, vendasbico from lmcvendas "
                                   "where lmcid = :id and lmccodigoproduto = :c order by idlinha"),
                    doDia(dia));
}

// Item 5.6 is stored as the caller passes it, without a check against the readings, so it should
// come from vendasNoBico: a closing of 1050, an opening of 1000 and calibrations of 20 call for
// 30.
void incluirVendaLmc(Connection& c, const DiaLmc& dia, const VendaBicoLmc& v)
{
    c.exec(QStringLiteral("insert into lmcvendas (lmcid, lmccodigoproduto, tanque, bico, fechamento, abertura, afericoes, "
                          "vendasbico) values (:id, :c, :t, :b, :f, :a, :af, :v)"),
           mais(doDia(dia), {{QStringLiteral("t"), v.tanque},
                             {QStringLiteral("b"), v.bico},
                             {QStringLiteral("f"), valorLinha(v.fechamento)},
                             {QStringLiteral("a"), valorLinha(v.abertura)},
                             {QStringLiteral("af"), valorLinha(v.afericoes)},
                             {QStringLiteral("v"), valorLinha(v.vendasBico)}}));
}

// Nozzle and tank together pick the line, so neither can be changed here. As in incluirVendaLmc,
// vendasBico must already match the three readings given with it.
bool alterarVendaLmc(Connection& c, const DiaLmc& dia, const VendaBicoLmc& v)
{
    return c.exec(QStringLiteral("update lmcvendas set fechamento = :f, abertura = :a, afericoes = :af, vendasbico = :v "
                                 "where lmcid = :id and lmccodigoproduto = :c and bico = :b and tanque = :t"),
                  mais(doDia(dia), {{QStringLiteral("t"), v.tanque},
                                    {QStringLiteral("b"), v.bico},
                                    {QStringLiteral("f"), valorLinha(v.fechamento)},
                                    {QStringLiteral("a"), valorLinha(v.abertura)},
                                    {QStringLiteral("af"), valorLinha(v.afericoes)},
                                    {QStringLiteral("v"), valorLinha(v.vendasBico)}})) > 0;
}

void excluirVendaLmc(Connection& c, int idLinha)
{
    c.exec(QStringLiteral("delete from lmcvendas where idlinha = :l"), {{QStringLiteral("l"), idLinha}});
}

// Both conditions must hold: a nozzle on the tank that is registered with another fuel is not
// offered. Items read like "2 - GASOLINA", and numeroDoItem takes the 2 back out.
QStringList itensBicosDoTanque(Connection& c, const QString& codigoProduto, int tanque)
{
    const DataSet d = c.select(QStringLiteral("select b.inc, coalesce(p.descricao, '') as descricao from bico b "
                                              "left join produtos p on p.codigo = b.codigoproduto "
                                              "where b.codigoproduto = :c and b.tanque = :t order by b.inc"),
                               {{QStringLiteral("c"), codigoProduto}, {QStringLiteral("t"), tanque}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("inc")).asString() + QStringLiteral(" - ") + d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

// Fuellings record the channel and not the nozzle, hence the join through bico. An aggregate
// without grouping gives one row even when no fuelling matches, with null as its value.
Currency maiorEncerrante(Connection& c, int bico, const QDate& data)
{
    const DataSet d = c.select(QStringLiteral("select max(a.encerrante) as e from abastecimento a "
                                              "join bico b on b.canal = a.canal where b.inc = :b and a.data = :d"),
                               {{QStringLiteral("b"), bico}, {QStringLiteral("d"), data}});
    return d.isEmpty() ? Currency() : d.field(0, QStringLiteral("e")).asCurrency();
}

} // namespace postos
