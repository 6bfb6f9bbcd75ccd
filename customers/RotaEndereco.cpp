#include "customers/RotaEndereco.h"

#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"

namespace clientes {

namespace {

const QString Todos = QStringLiteral("TODOS");

// Reads column 0 alone, so a select passed here must return the wanted column first.
QStringList coluna(const DataSet& d)
{
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.value(i, 0).toString();
    return r;
}

bool todos(const QString& t)
{
    return t.trimmed().isEmpty() || t.trimmed() == Todos;
}

} // namespace

QStringList cidadesRota(Connection& c)
{
    return coluna(c.select(QStringLiteral("select cidade from clientes group by cidade order by cidade")));
}

QStringList bairrosRota(Connection& c, const QString& cidade)
{
    return QStringList{Todos} + coluna(c.select(QStringLiteral("select bairro from clientes where cidade = :cidade "
                                                               "group by bairro order by bairro"),
                                                {{QStringLiteral("cidade"), cidade}}));
}

QStringList enderecosRota(Connection& c, const QString& cidade, const QString& bairro)
{
    QString sql = QStringLiteral("select endereco from clientes where cidade = :cidade");
    Params p{{QStringLiteral("cidade"), cidade}};
    // The clause and its parameter are added together, so the SQL never names a value that is not
    // bound.
    if (!todos(bairro)) {
        sql += QStringLiteral(" and bairro = :bairro");
        p.push_back({QStringLiteral("bairro"), bairro});
    }
    sql += QStringLiteral(" group by endereco order by endereco");
    return QStringList{Todos} + coluna(c.select(sql, p));
}

DataSet clientesRota(Connection& c, const QString& cidade, const QString& bairro, const QString& endereco)
{
    QString sql = QStringLiteral("select codigo, nome, endereco, numero, sequenciarota, area from clientes "
                                 "where cidade = :cidade");
    Params p{{QStringLiteral("cidade"), cidade}};
    if (!todos(endereco)) {
        sql += QStringLiteral(" and endereco = :endereco");
        p.push_back({QStringLiteral("endereco"), endereco});
    }
    if (!todos(bairro)) {
        sql += QStringLiteral(" and bairro = :bairro");
        p.push_back({QStringLiteral("bairro"), bairro});
    }
    // codigo comes last to break ties, so customers with equal route position and address keep a
    // fixed order.
    sql += QStringLiteral(" order by estado, cidade, sequenciarota, endereco, numero, codigo");
    return c.select(sql, p);
}

void numerarRota(Connection& c, const std::vector<qint64>& codigos)
{
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        // Counted inside the lambda, so another run starts from 1 again. Codes 40, 12, 33 get
        // positions 1, 2 and 3.
        int n = 0;
        for (qint64 codigo : codigos)
            c.exec(QStringLiteral("update clientes set sequenciarota = :seq where codigo = :codigo"),
                   {{QStringLiteral("seq"), ++n}, {QStringLiteral("codigo"), codigo}});
        t.commit();
    });
}

void atribuirArea(Connection& c, const std::vector<qint64>& codigos, const QString& area)
{
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        // Only the first four characters are stored: "0012 - CENTRO" becomes "0012".
        for (qint64 codigo : codigos)
            c.exec(QStringLiteral("update clientes set area = :area where codigo = :codigo"),
                   {{QStringLiteral("area"), area.left(4)}, {QStringLiteral("codigo"), codigo}});
        t.commit();
    });
}

void gravarEdicoesRota(Connection& c, const std::vector<EdicaoRota>& edicoes)
{
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        // Positions are stored as given, with no renumbering of the neighbours; a code listed
        // twice keeps its last edit.
        for (const EdicaoRota& e : edicoes)
            c.exec(QStringLiteral("update clientes set sequenciarota = :seq, area = :area where codigo = :codigo"),
                   {{QStringLiteral("seq"), e.sequenciarota},
                    {QStringLiteral("area"), e.area.left(4)},
                    {QStringLiteral("codigo"), e.codigo}});
        t.commit();
    });
}

} // namespace clientes
