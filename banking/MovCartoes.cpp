/*
 * Reads the card receivables of movcartoes as a list plus its total and count, and changes the
 * brand of a single row. pesquisar and filtrar each build a where text with its bound values and
 * pass both to the local listar, which runs the condition once for the rows and once for the sums.
 * padrao runs its own two queries because its list and its total cover different rows.
 */
#include "banking/MovCartoes.h"

#include "platform/db/DbError.h"

namespace banking::cartoes {

namespace {

// The same condition and values serve both queries, so the total matches the rows listed. The text
// in onde brings its own " where ", and ordem goes only to the row query.
Listagem listar(Connection& c, const QString& onde, const QString& ordem, const Params& p)
{
    Listagem l;
    l.linhas = c.select(QStringLiteral("select * from movcartoes") + onde + ordem, p);
    // The coalesce turns the null sum of an empty result into 0.
    const DataSet t = c.select(
        QStringLiteral("select coalesce(sum(valor), 0) as total, count(id) as quantidade from movcartoes") + onde, p);
    l.total = t.field(QStringLiteral("total")).asCurrency();
    l.quantidade = t.field(QStringLiteral("quantidade")).asInteger();
    return l;
}

// True when the filter text means no restriction: blank, or beginning with the given word in that
// exact case.
bool todos(const QString& texto, const char* palavra)
{
    return texto.trimmed().isEmpty() || texto.startsWith(QLatin1String(palavra));
}

} // namespace

Listagem padrao(Connection& c, const QString& filial)
{
    const Params p{{QStringLiteral("f"), filial}};
    Listagem l;
    l.linhas = c.select(QStringLiteral("select * from movcartoes where depositado = 'N' and vencimento <= current_date"
                                       " and codigofilial = :f order by vencimento, nome"),
                        p);
    // No due date condition here: with 100.00 due yesterday and 50.00 due next month, the list
    // shows one row while the total is 150.00 and the count 2.
    const DataSet t = c.select(QStringLiteral("select coalesce(sum(valor), 0) as total, count(id) as quantidade"
                                              " from movcartoes where depositado = 'N' and codigofilial = :f"),
                               p);
    l.total = t.field(QStringLiteral("total")).asCurrency();
    l.quantidade = t.field(QStringLiteral("quantidade")).asInteger();
    return l;
}

Listagem pesquisar(Connection& c, const Pesquisa& q)
{
    Params p{{QStringLiteral("t"), q.texto.trimmed()}};
    QString onde;
    switch (q.opcao) {
    case Opcao::Cartao:
        onde = q.automatica ? QStringLiteral("numero like concat(:t, '%')") : QStringLiteral("numero = :t");
        break;
    case Opcao::Documento:
        onde = q.automatica ? QStringLiteral("documento like concat(:t, '%')") : QStringLiteral("documento = :t");
        // An empty list is skipped because "in ()" is not valid SQL. The parentheses keep the
        // later depositado condition applied to both sides of the or.
        if (!q.documentos.isEmpty()) {
            QVariantList docs;
            for (qint64 d : q.documentos)
                docs << d;
            onde = QStringLiteral("(") + onde + QStringLiteral(" or documento in (:docs))");
            p.push_back({QStringLiteral("docs"), docs});
        }
        break;
    case Opcao::Nome:
        // A name is searched by its beginning whatever automatica says.
        onde = QStringLiteral("nome like concat(:t, '%')");
        break;
    }
    onde = QStringLiteral(" where ") + onde;
    if (q.naoDepositados)
        onde += QStringLiteral(" and depositado = 'N'");
    return listar(c, onde, QString(), p);
}

Listagem filtrar(Connection& c, const Filtro& f)
{
    Params p;
    QString onde;
    // Marked rows return early, so the dates, the received state and the brand play no part.
    if (f.somenteMarcados) {
        onde = QStringLiteral(" where marcado = 'X'");
        if (!todos(f.filial, "Todas")) {
            onde += QStringLiteral(" and codigofilial = :f");
            // Only the first five characters are compared, so a text such as "00001 - Centro"
            // filters on "00001".
            p.push_back({QStringLiteral("f"), f.filial.left(5)});
        }
        return listar(c, onde, QString(), p);
    }
    // A column name cannot be a bound value, so it comes from this fixed choice. The order below
    // stays by vencimento whichever date is filtered.
    const QString coluna = f.coluna == DataFiltro::Vencimento ? QStringLiteral("vencimento")
                           : f.coluna == DataFiltro::Deposito ? QStringLiteral("datadeposito")
                                                              : QStringLiteral("data");
    onde = QStringLiteral(" where ") + coluna + QStringLiteral(" between :di and :df and depositado = :dep");
    p.push_back({QStringLiteral("di"), f.dataI});
    p.push_back({QStringLiteral("df"), f.dataF});
    p.push_back({QStringLiteral("dep"), f.recebidos ? QStringLiteral("S") : QStringLiteral("N")});
    if (!todos(f.filial, "Todas")) {
        onde += QStringLiteral(" and codigofilial = :f");
        p.push_back({QStringLiteral("f"), f.filial.left(5)});
    }
    if (!todos(f.cartao, "Todos")) {
        onde += QStringLiteral(" and cartao = :cartao");
        p.push_back({QStringLiteral("cartao"), f.cartao});
    }
    return listar(c, onde, QStringLiteral(" order by vencimento"), p);
}

QStringList bandeiras(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select distinct descricao from cartoes order by descricao"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

void alterarBandeira(Connection& c, qint64 id, const QString& cartao)
{
    // The row is found by id alone; whether it is deposited or marked is not looked at.
    if (c.exec(QStringLiteral("update movcartoes set cartao = :c where id = :id limit 1"),
               {{QStringLiteral("c"), cartao}, {QStringLiteral("id"), id}}) != 1)
        throw DbError(0, QStringLiteral("O cartão não existe mais: outra estação pode tê-lo baixado."));
}

} // namespace banking::cartoes
