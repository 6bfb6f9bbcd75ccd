// The fuellings in the database.
#include "fuel/Abastecimentos.h"

#include "platform/db/DbError.h"

namespace postos {

// documento, finalizado and selecionado are not in the column list, so a new row takes the table's
// defaults for them. Texts are cut and numbers rounded here, before they are bound, so the row can
// hold slightly less than the record that was read.
int InsertAbastecimento(Connection& c, const Abastecimento& a, const QString& ip, const QString& filial)
{
    const bombas::RegistroAbastecimento& r = a.r;
    // The unique key of a reading makes a repeated insert find the first row; LAST_INSERT_ID(id) hands
    // its id back on this connection.
    c.exec(QStringLiteral(
               "insert into abastecimento (value, totaldinheiro, totallitros, pu, tempo, canal, data, hora, registro, "
               "stfull, encerrante, integridade, checksum, ip, codigofilial) values (:value, :din, :lit, :pu, :tempo, "
               ":canal, :data, :hora, :reg, ' ', :enc, :integ, :cks, :ip, :filial) "
               "on duplicate key update id=last_insert_id(id)"),
           {{QStringLiteral("value"), r.value ? 1 : 0},
            {QStringLiteral("din"), QVariant::fromValue(r.totaldinheiro)},
            {QStringLiteral("lit"), QVariant::fromValue(r.totallitros.rounded(3))},
            {QStringLiteral("pu"), QVariant::fromValue(r.pu.rounded(3))},
            {QStringLiteral("tempo"), r.tempo.left(10)},
            {QStringLiteral("canal"), r.canal.left(2)},
            {QStringLiteral("data"), a.data},
            {QStringLiteral("hora"), r.hora.left(10)},
            {QStringLiteral("reg"), r.registro},
            {QStringLiteral("enc"), QVariant::fromValue(r.encerrante.rounded(3))},
            {QStringLiteral("integ"), r.integridade ? 1 : 0},
            {QStringLiteral("cks"), r.checksum ? 1 : 0},
            {QStringLiteral("ip"), ip},
            {QStringLiteral("filial"), filial}});
    // Covers both outcomes: the id just generated, or the one the duplicate clause handed back. It
    // has to be read before another insert runs on this connection.
    return int(c.lastInsertId());
}

// An aggregate without group by gives exactly one row, and coalesce turns the NULL sum of no rows
// into 0, so row 0 can be read without an isEmpty check.
Currency totalSelecionado(Connection& c, const QString& ip, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select coalesce(sum(totaldinheiro),0) as total from abastecimento "
                                              "where selecionado='S' and finalizado='N' and ip=:ip and codigofilial=:f"),
                               {{QStringLiteral("ip"), ip}, {QStringLiteral("f"), filial}});
    return d.field(0, QStringLiteral("total")).asCurrency();
}

// The affected count is ignored and the total is read again from the table. With 50.00 already
// selected, selecting an open fuelling of 30.00 returns 80.00; an id that is finished or belongs
// to another workstation or branch changes nothing and returns 50.00.
Currency SelecionaAbastecimento(Connection& c, int id, const QString& ip, const QString& filial)
{
    c.exec(QStringLiteral("update abastecimento set selecionado='S' where id=:id and finalizado='N' and ip=:ip "
                          "and codigofilial=:f"),
           {{QStringLiteral("id"), id}, {QStringLiteral("ip"), ip}, {QStringLiteral("f"), filial}});
    return totalSelecionado(c, ip, filial);
}

// The where clause asks for selecionado='S', so a matched row really changes and the affected
// count tells whether the fuelling was selected here. A second call for the same id returns false.
bool desmarcarAbastecimento(Connection& c, int id, const QString& ip)
{
    return c.exec(QStringLiteral("update abastecimento set selecionado='N' where id=:id and ip=:ip and "
                                 "selecionado='S' and finalizado='N'"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("ip"), ip}}) > 0;
}

void desmarcarDaEstacao(Connection& c, const QString& ip)
{
    c.exec(QStringLiteral("update abastecimento set selecionado='N' where ip=:ip and selecionado='S' and finalizado='N'"),
           {{QStringLiteral("ip"), ip}});
}

QString abastecimentosJaVendidos()
{
    return QStringLiteral("Um dos abastecimentos selecionados já foi finalizado. A venda não foi gravada !");
}

// Checking that the fuellings are open and marking them is a single update, so no other
// workstation can sell one between the two. The exception comes after the update has run: the
// caller must be inside a transaction and roll it back, or the rows that did match stay marked.
// The first letter of finalizado must not be 'N', or the rows would still count as open.
void UpdateAbastecimento(Connection& c, const std::vector<int>& ids, int documento, const QString& finalizado,
                         const QString& usuario)
{
    // An empty list would build "in ()", which MySQL rejects as a syntax error, so it is refused
    // here with the same text as a lost fuelling.
    if (ids.empty())
        throw DbError(0, abastecimentosJaVendidos());
    Params p{{QStringLiteral("doc"), documento},
             {QStringLiteral("fin"), finalizado.left(1)},
             {QStringLiteral("usu"), usuario.left(10)}};
    QStringList marcas;
    // One named parameter for each id: the ids 7 and 9 give "id in (:id0,:id1)", with 7 and 9
    // bound to those names.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const QString nome = QStringLiteral("id%1").arg(i);
        marcas << QLatin1Char(':') + nome;
        p.emplace_back(nome, ids[i]);
    }
    const qint64 n = c.exec(QStringLiteral("update abastecimento set documento=:doc, finalizado=:fin, finalizadopor=:usu, "
                                           "selecionado='N' where finalizado='N' and id in (") +
                                marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                            p);
    // Fewer rows than ids means some were no longer open: three ids with one already sold give n =
    // 2. An id repeated in the list fails too, because its row is counted once.
    if (n != qint64(ids.size()))
        throw DbError(0, abastecimentosJaVendidos());
}

// A missing product and a product with rate 0 both give 0, so the caller cannot tell them apart by
// the result.
int RetornaICMS(Connection& c, const QString& codigoProduto)
{
    const DataSet d = c.select(QStringLiteral("select icms from produtos where codigo=:c"),
                               {{QStringLiteral("c"), codigoProduto}});
    return d.isEmpty() ? 0 : d.field(0, QStringLiteral("icms")).asInteger();
}

QString RetornaTributacao(Connection& c, const QString& codigoProduto)
{
    const DataSet d = c.select(QStringLiteral("select tributacao from produtos where codigo=:c"),
                               {{QStringLiteral("c"), codigoProduto}});
    return d.isEmpty() ? QString() : d.field(0, QStringLiteral("tributacao")).asString();
}

namespace {

// The text stops inside the where clause so that callers can append further " and ..." conditions.
// The product comes from a subquery rather than a join: limit 1 keeps one row for each fuelling
// even if several nozzles have its channel, and coalesce keeps a fuelling without nozzle or
// product, with an empty description.
QString selectAbertos()
{
    return QStringLiteral("select a.id, a.canal, a.totaldinheiro, a.totallitros, a.hora, "
                          "coalesce((select p.descricao from bico b join produtos p on p.codigo=b.codigoproduto "
                          "where b.canal=a.canal limit 1),'') as descricao "
                          "from abastecimento a where a.finalizado='N'");
}

} // namespace

DataSet abastecimentosAbertos(Connection& c, bool apenasNaoSelecionados)
{
    return c.select(selectAbertos() + (apenasNaoSelecionados ? QStringLiteral(" and a.selecionado='N'") : QString()) +
                    QStringLiteral(" order by a.id"));
}

// A fuelling selected or finished since the list was loaded gives an empty set, so the caller must
// check for that before reading row 0.
DataSet abastecimentoAberto(Connection& c, int id)
{
    return c.select(selectAbertos() + QStringLiteral(" and a.selecionado='N' and a.id=:id"), {{QStringLiteral("id"), id}});
}

// These are inner joins, unlike selectAbertos: a fuelling appears only when its channel has a
// nozzle and that nozzle's product is in produtos.
DataSet abastecimentosSelecionados(Connection& c, const QString& ip)
{
    return c.select(QStringLiteral("select a.id, a.data, a.hora, b.canal, p.descricao, a.totallitros, a.totaldinheiro, "
                                   "a.pu, p.codigo, a.ip, a.codigofilial from abastecimento a join bico b on "
                                   "a.canal=b.canal join produtos p on b.codigoproduto=p.codigo where a.selecionado='S' and a.finalizado='N' and a.ip=:ip "
                                   "order by a.id"),
                    {{QStringLiteral("ip"), ip}});
}

// The left join separates two cases: a nozzle whose product is missing from produtos still returns
// its code, with an empty description, while a channel without a nozzle returns both empty.
ProdutoDoBico produtoDoCanal(Connection& c, const QString& canal)
{
    const DataSet d = c.select(QStringLiteral("select b.codigoproduto, coalesce(p.descricao,'') as descricao from bico b "
                                              "left join produtos p on p.codigo=b.codigoproduto where b.canal=:c"),
                               {{QStringLiteral("c"), canal}});
    if (d.isEmpty())
        return {};
    return {d.field(0, QStringLiteral("codigoproduto")).asString(), d.field(0, QStringLiteral("descricao")).asString()};
}

QString canalDoIndice(Connection& c, int indice)
{
    const DataSet d = c.select(QStringLiteral("select canal from bico where indiceautomacao=:i"),
                               {{QStringLiteral("i"), indice}});
    return d.isEmpty() ? QString() : d.field(0, QStringLiteral("canal")).asString();
}

} // namespace postos
