/*
 * Reads and writes the tax presets in table cof. Insert and update share valores, which cuts the
 * panel's texts to the stored lengths and names each value after its column, so both statements
 * store the same form. Nothing here opens a transaction; each function runs a single write on the
 * given connection.
 */
#include "invoices/CodOpFiscal.h"

namespace notas {

namespace cod_op {

// The names must match the placeholders of both statements below: a new column needs its entry
// here and its place in the insert and the update.
Params valores(const PresetCof& p)
{
    auto m = [](Currency v) { return QVariant::fromValue(v); };
    // Cut after the upper-casing, because that can lengthen a text ("ß" becomes "SS"). For the
    // codes the cut drops a description behind them: "5.102 - Venda" is stored as "5.102".
    return {{QStringLiteral("descricao"), p.descricao.toUpper().left(100)},
            {QStringLiteral("tipo"), p.tipo.left(1)},
            {QStringLiteral("operacao"), p.operacao.left(60)},
            {QStringLiteral("serie"), p.serie.left(3)},
            {QStringLiteral("cfop"), p.cfop.left(5)},
            {QStringLiteral("csticms"), p.csticms.left(3)},
            {QStringLiteral("picms"), m(p.picms)},
            {QStringLiteral("picmsst"), m(p.picmsst)},
            {QStringLiteral("mvaicmsst"), m(p.mvaicmsst)},
            {QStringLiteral("predbcicms"), m(p.predbcicms)},
            {QStringLiteral("predbcicmsst"), m(p.predbcicmsst)},
            {QStringLiteral("cstpis"), p.cstpis.left(2)},
            {QStringLiteral("ppis"), m(p.ppis)},
            {QStringLiteral("cstcofins"), p.cstcofins.left(2)},
            {QStringLiteral("pcofins"), m(p.pcofins)},
            {QStringLiteral("cstipi"), p.cstipi.left(2)},
            {QStringLiteral("pipi"), m(p.pipi)}};
}

} // namespace cod_op

using namespace cod_op;

DataSet presetsCof(Connection& c)
{
    // The id settles the order between equal descriptions.
    return c.select(QStringLiteral("select * from cof order by descricao, id"));
}

qint64 incluirPreset(Connection& c, const PresetCof& p)
{
    c.exec(QStringLiteral("INSERT INTO cof (descricao, tipo, operacao, serie, cfop, csticms, picms, picmsst, mvaicmsst, "
                          "predbcicms, predbcicmsst, cstpis, ppis, cstcofins, pcofins, cstipi, pipi) VALUES (:descricao, "
                          ":tipo, :operacao, :serie, :cfop, :csticms, :picms, :picmsst, :mvaicmsst, :predbcicms, "
                          ":predbcicmsst, :cstpis, :ppis, :cstcofins, :pcofins, :cstipi, :pipi)"),
           valores(p));
    // Must follow the insert on the same connection, before another insert replaces the value.
    return qint64(c.lastInsertId());
}

bool alterarPreset(Connection& c, qint64 id, const PresetCof& p)
{
    Params v = valores(p);
    // The id is only in the where clause, so it is added here and not in valores.
    v.push_back({QStringLiteral("id"), id});
    return c.exec(QStringLiteral("update cof set descricao=:descricao, tipo=:tipo, operacao=:operacao, serie=:serie, "
                                 "cfop=:cfop, csticms=:csticms, picms=:picms, picmsst=:picmsst, mvaicmsst=:mvaicmsst, "
                                 "predbcicms=:predbcicms, predbcicmsst=:predbcicmsst, cstpis=:cstpis, ppis=:ppis, "
                                 "cstcofins=:cstcofins, pcofins=:pcofins, cstipi=:cstipi, pipi=:pipi where id=:id"),
                  v) > 0;
}

void excluirPreset(Connection& c, qint64 id)
{
    c.exec(QStringLiteral("delete from cof where id=:id"), {{QStringLiteral("id"), id}});
}

} // namespace notas
