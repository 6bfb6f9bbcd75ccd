/*
 * Maintains grupos and subgrupos and carries new names into produtos and produtosfilial, which
 * refer to groups by name and not by code. Changes that span tables open a Transaction inside
 * db::repetirSeConflito, so a block may run more than once and has to start from fresh values each
 * time. A rename therefore needs both the code, for the group tables, and the old name, for the
 * product tables.
 */
#include "products/Grupos.h"

#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"

namespace grupos {

DataSet listarGrupos(Connection& c)
{
    return c.select(
        QStringLiteral("select codigo, grupo, codigofilial as CodigoFilial from grupos order by grupo, codigo"));
}

DataSet listarSubgrupos(Connection& c, const QString& grupo)
{
    return c.select(QStringLiteral("select codigogrupo, grupo, codigosubgrupo, subgrupo, codigofilial as CodigoFilial "
                                   "from subgrupos where grupo=:grupo order by subgrupo, codigosubgrupo"),
                    {{QStringLiteral("grupo"), grupo}});
}

std::optional<qint64> codigoDoGrupo(Connection& c, const QString& grupo)
{
    // If several groups share the name, the lowest code wins, so incluir attaches new subgroups to
    // the same one each time.
    const QVariant v = c.scalar(QStringLiteral("select codigo from grupos where grupo=:grupo order by codigo limit 1"),
                                {{QStringLiteral("grupo"), grupo}});
    // No row and a null code both end as nullopt; converting them would give 0, which a caller
    // could take for a real code.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

bool subgrupoExiste(Connection& c, const QString& grupo, const QString& subgrupo)
{
    // A count returns a row even when nothing matches, so the number is compared instead of
    // testing the result for validity. incluir makes no such check itself.
    return c.scalar(QStringLiteral("select count(*) from subgrupos where grupo=:grupo and subgrupo=:subgrupo"),
                    {{QStringLiteral("grupo"), grupo}, {QStringLiteral("subgrupo"), subgrupo}})
               .toLongLong() > 0;
}

NovoSubgrupo incluir(Connection& c, const QString& grupo, const QString& subgrupo, const QString& filial)
{
    return db::repetirSeConflito(c, [&]() -> NovoSubgrupo {
        // Declared inside the block so that a repeated run starts with grupoCriado false and no
        // codes from the failed attempt.
        NovoSubgrupo r;
        Transaction t(c);
        // Looked up within the transaction, so a repeated run asks again and can find a group that
        // another station created meanwhile.
        if (auto existente = codigoDoGrupo(c, grupo)) {
            r.codigogrupo = *existente;
        } else {
            c.exec(QStringLiteral("insert into grupos (codigofilial, grupo) values (:filial, :grupo)"),
                   {{QStringLiteral("filial"), filial}, {QStringLiteral("grupo"), grupo}});
            // Must be read before the subgroup insert, which generates an id of its own.
            r.codigogrupo = qint64(c.lastInsertId());
            r.grupoCriado = true;
        }
        c.exec(QStringLiteral("insert into subgrupos (codigofilial, codigogrupo, grupo, subgrupo) "
                              "values (:filial, :codigogrupo, :grupo, :subgrupo)"),
               {{QStringLiteral("filial"), filial},
                {QStringLiteral("codigogrupo"), r.codigogrupo},
                {QStringLiteral("grupo"), grupo},
                {QStringLiteral("subgrupo"), subgrupo}});
        r.codigosubgrupo = qint64(c.lastInsertId());
        t.commit();
        return r;
    });
}

void renomearGrupo(Connection& c, qint64 codigo, const QString& antigo, const QString& novo)
{
    // Shared by the two product updates only; the group tables are matched by :codigo and take
    // their own lists.
    const Params nomes = {{QStringLiteral("novo"), novo}, {QStringLiteral("antigo"), antigo}};
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        c.exec(QStringLiteral("update grupos set grupo=:novo where codigo=:codigo"),
               {{QStringLiteral("novo"), novo}, {QStringLiteral("codigo"), codigo}});
        c.exec(QStringLiteral("update subgrupos set grupo=:novo where codigogrupo=:codigo"),
               {{QStringLiteral("novo"), novo}, {QStringLiteral("codigo"), codigo}});
        // antigo has to be the text the products still carry. With any other text no product row
        // matches, and they keep the old name while the group has the new one.
        c.exec(QStringLiteral("update produtos set grupo=:novo where grupo=:antigo"), nomes);
        c.exec(QStringLiteral("update produtosfilial set grupo=:novo where grupo=:antigo"), nomes);
        t.commit();
    });
}

void apagarGrupo(Connection& c, qint64 codigo)
{
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        // Subgroups are found by the group's code, so those of another group with the same name
        // stay.
        c.exec(QStringLiteral("delete from subgrupos where codigogrupo=:codigo"), {{QStringLiteral("codigo"), codigo}});
        c.exec(QStringLiteral("delete from grupos where codigo=:codigo"), {{QStringLiteral("codigo"), codigo}});
        t.commit();
    });
}

void renomearSubgrupo(Connection& c, qint64 codigosubgrupo, qint64 codigogrupo, const QString& grupo,
                      const QString& antigo, const QString& novo)
{
    // The group is part of the match because a subgroup name can repeat: renaming LATA under
    // BEBIDAS must not change products with LATA under CONSERVAS.
    const Params produtos = {
        {QStringLiteral("novo"), novo}, {QStringLiteral("antigo"), antigo}, {QStringLiteral("grupo"), grupo}};
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        c.exec(QStringLiteral("update subgrupos set subgrupo=:novo, codigogrupo=:codigogrupo "
                              "where codigosubgrupo=:codigosubgrupo"),
               {{QStringLiteral("novo"), novo},
                {QStringLiteral("codigogrupo"), codigogrupo},
                {QStringLiteral("codigosubgrupo"), codigosubgrupo}});
        c.exec(QStringLiteral("update produtos set subgrupo=:novo where grupo=:grupo and subgrupo=:antigo"), produtos);
        c.exec(QStringLiteral("update produtosfilial set subgrupo=:novo where grupo=:grupo and subgrupo=:antigo"),
               produtos);
        t.commit();
    });
}

void apagarSubgrupo(Connection& c, qint64 codigosubgrupo)
{
    // A single statement on one table, so it needs no transaction of its own. Products keep the
    // subgroup name.
    c.exec(QStringLiteral("delete from subgrupos where codigosubgrupo=:codigo"),
           {{QStringLiteral("codigo"), codigosubgrupo}});
}

} // namespace grupos
