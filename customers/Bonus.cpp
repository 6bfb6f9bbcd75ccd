/*
 * Moves a document's loyalty total between customers' cards and keeps the branch's points rule and
 * bonus list. A posting takes two steps: documentoBonus reads the document, then lancarBonus
 * writes only if the card code is still the one read, so the struct between them serves as the
 * proof of what the user saw. The rule read by regraDaFilial feeds listaBonus, whose rows
 * marcarListados turns into marks on clientes.
 */
#include "customers/Bonus.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace clientes {

DocumentoBonus documentoBonus(Connection& c, qint64 documento)
{
    DocumentoBonus d;
    d.documento = documento;
    const DataSet r = c.select(QStringLiteral("select total, cartaofidelidade from contdocs where documento = :d"),
                               {{QStringLiteral("d"), documento}});
    if (r.isEmpty())
        return d;
    // Separates a document that was not found from one found without a card code, since both carry
    // an empty cartaofidelidade.
    d.existe = true;
    d.total = r.field(0, QStringLiteral("total")).asCurrency();
    d.cartaofidelidade = r.field(0, QStringLiteral("cartaofidelidade")).asString();
    return d;
}

QString situacaoBonus(const DocumentoBonus& d)
{
    // A code of "0" is not blank, so such a document is shown as "Cod. Cliente bonificado: 0".
    if (d.cartaofidelidade.trimmed().isEmpty())
        return QStringLiteral("Doc. Não bonificado ");
    return QStringLiteral("Cod. Cliente bonificado: ") + d.cartaofidelidade;
}

ResultadoBonus lancarBonus(Connection& c, const DocumentoBonus& lido, qint64 cliente)
{
    // The trimmed code serves the decisions and the balance update; the claim below compares the
    // text exactly as it was read.
    const QString anterior = lido.cartaofidelidade.trimmed();
    if (anterior == QString::number(cliente))
        return ResultadoBonus::MesmoCliente;
    ResultadoBonus r = ResultadoBonus::Lancado;
    db::emTransacao(c, [&] {
        // Set again here so that each run of the body starts from Lancado, whatever an earlier run
        // left in r.
        r = ResultadoBonus::Lancado;
        // The document is claimed with the code read: zero rows means another workstation moved it.
        const qint64 n = c.exec(QStringLiteral("update contdocs set cartaofidelidade = :novo where documento = :d "
                                               "and coalesce(cartaofidelidade, '') = :lido"),
                                {{QStringLiteral("novo"), QString::number(cliente)},
                                 {QStringLiteral("d"), lido.documento},
                                 {QStringLiteral("lido"), lido.cartaofidelidade}});
        // If two workstations both read card 7 and the first moves the document to 12, the second
        // finds 12 instead of 7 and leaves the balances alone.
        if (n == 0) {
            r = ResultadoBonus::DocumentoMudou;
            return;
        }
        // A document with no card code is only marked and no balance changes. A "0" goes on: the
        // subtraction matches no customer and the chosen one is still credited.
        if (anterior.isEmpty())
            return;
        // One amount serves both updates: a total of 50.00 moved from 7 to 12 takes 50.00 from the
        // first and adds 50.00 to the second.
        const QString total = lido.total.toSql();
        c.exec(QStringLiteral("update clientes set valorcartaofidelidade = valorcartaofidelidade - :t "
                              "where codigo = :c"),
               {{QStringLiteral("t"), total}, {QStringLiteral("c"), anterior}});
        c.exec(QStringLiteral("update clientes set valorcartaofidelidade = valorcartaofidelidade + :t "
                              "where codigo = :c"),
               {{QStringLiteral("t"), total}, {QStringLiteral("c"), cliente}});
    });
    return r;
}

RegraFidelidade regraDaFilial(Connection& c, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select valorbonificaocartaofidelidade, "
                                              "pontuacaobonificacaocartaofidelidade from configfinanc "
                                              "where codigofilial = :f"),
                               {{QStringLiteral("f"), filial}});
    if (d.isEmpty())
        return {};
    // Both values are Currency, so a swap would still compile: the value per step comes first,
    // then the points per step.
    return {d.field(0, QStringLiteral("valorbonificaocartaofidelidade")).asCurrency(),
            d.field(0, QStringLiteral("pontuacaobonificacaocartaofidelidade")).asCurrency()};
}

void gravarRegra(Connection& c, const QString& filial, const RegraFidelidade& regra)
{
    const qint64 n = c.exec(QStringLiteral("update configfinanc set valorbonificaocartaofidelidade = :v, "
                                           "pontuacaobonificacaocartaofidelidade = :p where codigofilial = :f"),
                            {{QStringLiteral("v"), regra.valorPorPasso.toSql()},
                             {QStringLiteral("p"), regra.pontosPorPasso.toSql()},
                             {QStringLiteral("f"), filial}});
    // Nothing is inserted for a branch without a row; the throw keeps the caller from taking the
    // save as done.
    if (n == 0)
        throw DbError(0, QStringLiteral("A filial %1 não tem parâmetros cadastrados.").arg(filial));
}

DataSet listaBonus(Connection& c, const QString& filial, const RegraFidelidade& regra)
{
    // The points by the one rule (stored function pontosfidelidade), the same the other screens show.
    return c.select(QStringLiteral("select codigo, nome, situacao, ultcompra, "
                                   "pontosfidelidade(valorcartaofidelidade, :v, :p) as pontos "
                                   "from clientes where valorcartaofidelidade > 0 and codigofilial = :f "
                                   "order by valorcartaofidelidade desc, codigo limit 50"),
                    {{QStringLiteral("v"), regra.valorPorPasso.toSql()},
                     {QStringLiteral("p"), regra.pontosPorPasso.toSql()},
                     {QStringLiteral("f"), filial}});
}

void marcarListados(Connection& c, const QString& filial, const DataSet& lista)
{
    // Clearing goes by branch but marking by customer code, so the list must come from the same
    // branch. The clearing comes first, or it would wipe the new marks; an empty list just clears
    // the branch.
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("update clientes set marcado = '' where codigofilial = :f"),
               {{QStringLiteral("f"), filial}});
        for (int i = 0; i < lista.recordCount(); ++i)
            c.exec(QStringLiteral("update clientes set marcado = 'X' where codigo = :c"),
                   {{QStringLiteral("c"), lista.field(i, QStringLiteral("codigo")).asInteger()}});
    });
}

} // namespace clientes
