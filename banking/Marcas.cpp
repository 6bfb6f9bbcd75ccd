/*
 * Records in the marcado and ip columns which workstation has selected which cheque or card rows.
 * alternarMarca handles one row; when it is refused, its outraEstacao feeds the question of
 * perguntaTomarMarca and then tomarMarca. For whole lists, marcadosPorOutras gives the count that
 * tells whether to ask before marcarTodos. Each write carries its ownership rule in its own where
 * clause, so the database settles a race between stations.
 */
#include "banking/Marcas.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace banking {

namespace {

// The table of a kind of receivable: a name from this fixed list only.
QString tabela(Recebiveis r)
{
    return r == Recebiveis::Cheques ? QStringLiteral("cheques") : QStringLiteral("movcartoes");
}

// Limits the ids in one statement: a list of 1200 goes out as 500, 500 and 200.
constexpr int Lote = 500;

// ":i0, :i1, ..." for the ids from..to of the list, with their values appended to the parameters.
QString listaIds(const QList<qint64>& ids, int de, int ate, Params& p)
{
    QString s;
    for (int i = de; i < ate; ++i) {
        // Names restart at i0 in each chunk, which works because the callers build a new Params
        // per chunk. An empty range would give an empty "in ()", but the callers' loops do not run
        // for an empty list.
        const QString nome = QStringLiteral("i") + QString::number(i - de);
        if (!s.isEmpty())
            s += QLatin1Char(',');
        s += QLatin1Char(':') + nome;
        p.push_back({nome, ids[i]});
    }
    return s;
}

} // namespace

ResultadoMarca alternarMarca(Connection& c, Recebiveis r, const QString& ip, qint64 id)
{
    const Params p{{QStringLiteral("ip"), ip}, {QStringLiteral("id"), id}};
    // The toggle happens inside the update, so no other station can slip in between a read and a
    // write. Unmarking leaves ip on the row, which is why other queries here test marcado as well.
    const qint64 n = c.exec(QStringLiteral("update ") + tabela(r) +
                                QStringLiteral(" set marcado = if(marcado = 'X', '', 'X'), ip = :ip"
                                               " where id = :id and (marcado = '' or ip = :ip)"),
                            p);
    // A count of 0 can mean a row held by another station or a row that is gone; reading it again
    // tells the two apart.
    const DataSet d =
        c.select(QStringLiteral("select marcado, ip from ") + tabela(r) + QStringLiteral(" where id = :id"),
                 {{QStringLiteral("id"), id}});
    if (d.isEmpty())
        throw DbError(0, QStringLiteral("O registro %1 não existe mais: outra estação pode tê-lo baixado.").arg(id));
    ResultadoMarca m;
    m.feito = n > 0;
    // The "X" alone is not enough, since it may belong to another station.
    m.marcado = d.field(QStringLiteral("marcado")).asString() == QLatin1String("X") &&
                d.field(QStringLiteral("ip")).asString() == ip;
    if (!m.feito)
        m.outraEstacao = d.field(QStringLiteral("ip")).asString();
    return m;
}

bool tomarMarca(Connection& c, Recebiveis r, const QString& ip, qint64 id, const QString& outraEstacao)
{
    // The where clause repeats the station the operator was asked about. If that station has
    // released the row, or a third one has taken it, nothing matches and the answer is false.
    return c.exec(QStringLiteral("update ") + tabela(r) +
                      QStringLiteral(" set marcado = 'X', ip = :ip where id = :id and marcado = 'X' and ip = :outra"),
                  {{QStringLiteral("ip"), ip}, {QStringLiteral("id"), id}, {QStringLiteral("outra"), outraEstacao}}) >
           0;
}

QString perguntaTomarMarca(Recebiveis r, const QString& outraEstacao)
{
    return (r == Recebiveis::Cheques ? QStringLiteral("Este cheque está marcado pela estação ")
                                     : QStringLiteral("Este cartão está marcado pela estação ")) +
           outraEstacao + QStringLiteral(".\rDeseja marcá-lo para esta estação ?");
}

int marcadosPorOutras(Connection& c, Recebiveis r, const QString& ip, const QList<qint64>& ids)
{
    int total = 0;
    for (int de = 0; de < ids.size(); de += Lote) {
        Params p{{QStringLiteral("ip"), ip}};
        const QString lista = listaIds(ids, de, std::min<int>(de + Lote, ids.size()), p);
        // An unmarked row can still carry the ip of its last station, so without the marcado test
        // it would be counted as held.
        total += c.scalar(QStringLiteral("select count(*) from ") + tabela(r) + QStringLiteral(" where id in (") +
                              lista + QStringLiteral(") and marcado <> '' and ip <> :ip"),
                          p)
                     .toInt();
    }
    return total;
}

int marcarTodos(Connection& c, Recebiveis r, const QString& ip, const QList<qint64>& ids, bool tomarDeOutras)
{
    int total = 0;
    // All chunks share one transaction, so a failure in a later chunk does not leave the earlier
    // ones marked.
    db::emTransacao(c, [&] {
        total = 0; // a try after a conflict counts again
        for (int de = 0; de < ids.size(); de += Lote) {
            Params p{{QStringLiteral("ip"), ip}};
            const QString lista = listaIds(ids, de, std::min<int>(de + Lote, ids.size()), p);
            // With tomarDeOutras the ownership condition is dropped and marks of other stations
            // are overwritten; otherwise their rows are skipped and left out of the count.
            total += int(c.exec(
                QStringLiteral("update ") + tabela(r) + QStringLiteral(" set marcado = 'X', ip = :ip where id in (") +
                    lista + (tomarDeOutras ? QStringLiteral(")") : QStringLiteral(") and (marcado = '' or ip = :ip)")),
                p));
        }
    });
    return total;
}

void desmarcarTodos(Connection& c, Recebiveis r, const QString& ip, const QList<qint64>& ids)
{
    db::emTransacao(c, [&] {
        for (int de = 0; de < ids.size(); de += Lote) {
            Params p{{QStringLiteral("ip"), ip}};
            const QString lista = listaIds(ids, de, std::min<int>(de + Lote, ids.size()), p);
            // The ip condition leaves alone a row that another station has taken over since the
            // list was shown.
            c.exec(QStringLiteral("update ") + tabela(r) + QStringLiteral(" set marcado = '' where id in (") + lista +
                       QStringLiteral(") and ip = :ip"),
                   p);
        }
    });
}

void limparMarcas(Connection& c, Recebiveis r, const QString& ip)
{
    c.exec(QStringLiteral("update ") + tabela(r) + QStringLiteral(" set marcado = '' where ip = :ip and marcado <> ''"),
           {{QStringLiteral("ip"), ip}});
}

TotaisMarcados totaisMarcados(Connection& c, Recebiveis r, const QString& ip)
{
    // The card fee is rounded to four decimals per row before it is summed: 33.33 at 2.75 % gives
    // 0.9166, and three such rows give 2.7498, where rounding only the sum would give 2.7497.
    const QString sql =
        r == Recebiveis::Cheques
            ? QStringLiteral("select coalesce(sum(valorcheque), 0) as v, coalesce(sum(valordesconto), 0) as s,"
                             " count(*) as n from cheques where marcado = 'X' and ip = :ip")
            // The fee of each row by its own brand; a brand without a cartoes row counts 0.
            : QStringLiteral(
                  "select coalesce(sum(m.valor), 0) as v, coalesce(sum(round(m.valor * coalesce((select"
                  " k.taxaadministracao from cartoes k where k.descricao = m.cartao order by k.id limit 1),"
                  " 0) / 100, 4)), 0) as s, count(*) as n from movcartoes m where m.marcado = 'X' and m.ip = :ip");
    // An aggregate without group by returns one row even when nothing is marked, so the fields are
    // read without an empty check.
    const DataSet d = c.select(sql, {{QStringLiteral("ip"), ip}});
    TotaisMarcados t;
    t.valor = d.field(QStringLiteral("v")).asCurrency();
    t.segundo = d.field(QStringLiteral("s")).asCurrency();
    t.quantidade = d.field(QStringLiteral("n")).asInteger();
    return t;
}

} // namespace banking
