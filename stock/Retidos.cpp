/*
 * Follows retentions after they are recorded: lists them, takes units back, marks them resolved
 * and clears leftover retained quantities. Two quantities are kept in step: the retention row
 * counts what came back in qtdretorno, and the branch's product row holds what is still out in
 * qtdretida. retornar changes both in one transaction, marcarResolvido accepts a row only once
 * quantidade equals qtdretorno, and zerarRetida touches a product only when no unresolved
 * retention from stock explains its qtdretida. The conditions sit in the update statements
 * themselves, and the number of rows changed tells the outcome.
 */
#include "stock/Retidos.h"

#include "core/Sessao.h"
#include "platform/db/Transaction.h"

namespace retencao {

const QStringList& colunasOrdem()
{
    // These names go into the order by clause as text, since a column name cannot be bound as a
    // parameter; a name added here must therefore be a column that the query of retidos can order
    // by.
    static const QStringList l = {
        QStringLiteral("obs"),         QStringLiteral("resolvido"),     QStringLiteral("codigo"),
        QStringLiteral("produto"),     QStringLiteral("quantidade"),    QStringLiteral("qtdretorno"),
        QStringLiteral("dataretorno"), QStringLiteral("codigofilial"),  QStringLiteral("data"),
        QStringLiteral("operador"),    QStringLiteral("assistencia"),   QStringLiteral("previsao"),
        QStringLiteral("contacto"),    QStringLiteral("baixarestoque"), QStringLiteral("codigocli"),
        QStringLiteral("nome"),        QStringLiteral("endereco"),      QStringLiteral("bairro"),
        QStringLiteral("numero"),      QStringLiteral("cidade"),        QStringLiteral("estado"),
        QStringLiteral("telefone")};
    return l;
}

DataSet retidos(Connection& c, const FiltroRetidos& f)
{
    // The left joins keep retentions that have no matching customer or product, with nulls in the
    // joined columns. A cliente or fabricante filter tests those joined columns, so it drops such
    // rows again.
    QString sql =
        QStringLiteral("select produtosretidos.*, clientes.nome, clientes.endereco, clientes.bairro, clientes.numero, "
                       "clientes.cidade, clientes.estado, clientes.telefone, produtos.fabricante from produtosretidos "
                       "left join clientes on (produtosretidos.codigocli = clientes.codigo) "
                       "left join produtos on (produtos.codigo = produtosretidos.codigo) "
                       "where produtosretidos.data between :inicio and :fim");
    Params p = {{QStringLiteral("inicio"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    // Adds a condition and its parameter together, or neither when the value is empty, so the
    // statement and its bound values stay matched. Each condition starts with " and " because the
    // period test already opened the where clause.
    const auto filtro = [&](const QString& valor, const char* condicao, const char* nome) {
        if (valor.isEmpty())
            return;
        sql += QLatin1String(condicao);
        p.push_back({QLatin1String(nome), valor});
    };
    filtro(f.filial.left(5), " and produtosretidos.codigofilial = :filial", "filial");
    filtro(f.destino, " and produtosretidos.assistencia = :destino", "destino");
    filtro(f.codigo, " and produtosretidos.codigo = :codigo", "codigo");
    filtro(f.tipo, " and produtosretidos.tipo = :tipo", "tipo");
    filtro(f.cliente, " and clientes.codigo = :cliente", "cliente");
    filtro(f.fabricante, " and produtos.fabricante = :fabricante", "fabricante");
    // The order column comes from the fixed list, never from typed text.
    const int i = colunasOrdem().indexOf(f.ordem);
    // An empty or unknown order gives indexOf -1 and falls back to produto. The inc that follows
    // in the order by puts rows with equal values in a fixed order.
    const QString ordem = i < 0 ? QStringLiteral("produto") : colunasOrdem().at(i);
    sql += QStringLiteral(" and produtosretidos.resolvido = :resolvido order by `%1`, produtosretidos.inc").arg(ordem);
    p.push_back({QStringLiteral("resolvido"), f.resolvidos ? QStringLiteral("S") : QStringLiteral("N")});
    return c.select(sql, p);
}

Retorno retornar(Connection& c, qint64 inc, Currency quantidade)
{
    Retorno r = Retorno::Feito;
    db::emTransacao(c, [&] {
        // Set inside the body as well, so that a body run a second time would not start from the
        // result of the first.
        r = Retorno::Feito;
        // With quantidade 10 and qtdretorno 7, returning 3 gives 10 <= 10 and is claimed;
        // returning 4 gives 11, matches no row and ends as SemPendencia.
        const Params chave = {{QStringLiteral("inc"), inc}, {QStringLiteral("q"), QVariant::fromValue(quantidade)}};
        // The claim: of two workstations returning the last units at once, the second changes no row.
        if (c.exec(QStringLiteral("update produtosretidos set qtdretorno = qtdretorno + :q, dataretorno = current_date "
                                  "where inc = :inc and qtdretorno + :q <= quantidade"),
                   chave) == 0) {
            r = Retorno::SemPendencia;
            return;
        }
        // Read after the claim, which has already proved that the row exists and holds it against
        // other writers until the transaction ends.
        const DataSet linha =
            c.select(QStringLiteral("select codigofilial, codigo, baixarestoque from produtosretidos where inc = :inc"),
                     {{QStringLiteral("inc"), inc}});
        // A retention that never took units from stock ends here as Feito: the return is counted
        // on its row and the product's stock is left alone.
        if (linha.field(0, QStringLiteral("baixarestoque")).asString() != QLatin1String("S"))
            return;
        const QString filial = linha.field(0, QStringLiteral("codigofilial")).asString();
        const QString codigo = linha.field(0, QStringLiteral("codigo")).asString();
        // Exactly one product row must take the units back. Any other count throws, which undoes
        // the claim above too, so units are not counted as returned without reaching the stock.
        if (c.exec(QStringLiteral("update %1 set quantidade = quantidade + :q, qtdretida = qtdretida - :q "
                                  "where codigofilial = :f and codigo = :c")
                       .arg(tabelaProdutosDaFilial(filial)),
                   {{QStringLiteral("q"), QVariant::fromValue(quantidade)},
                    {QStringLiteral("f"), filial},
                    {QStringLiteral("c"), codigo}}) != 1)
            throw DbError(0, QStringLiteral("Produto %1 não encontrado no estoque da filial %2.").arg(codigo, filial));
    });
    return r;
}

std::optional<Currency> marcarResolvido(Connection& c, qint64 inc, bool resolvido)
{
    const QString letra = resolvido ? QStringLiteral("S") : QStringLiteral("N");
    const Params p = {{QStringLiteral("inc"), inc}, {QStringLiteral("r"), letra}};
    // Changes the row only when nothing is pending and the letter really differs. One changed row
    // is therefore success, and zero rows needs the second query to tell why.
    if (c.exec(QStringLiteral("update produtosretidos set resolvido = :r where inc = :inc and quantidade = qtdretorno "
                              "and resolvido <> :r"),
               p) == 1)
        return std::nullopt;
    // Zero rows can mean units still out, a row already marked as asked, or a row that is gone.
    // Only the first is reported: quantidade 5 with qtdretorno 3 returns 2.
    const DataSet d =
        c.select(QStringLiteral("select quantidade - qtdretorno as pendente from produtosretidos where inc = :inc"),
                 {{QStringLiteral("inc"), inc}});
    const Currency pendente = d.field(0, QStringLiteral("pendente")).asCurrency();
    if (d.isEmpty() || pendente == Currency())
        return std::nullopt; // already as asked, or deleted meanwhile: the list read again shows it
    return pendente;
}

QString textoPendente(Currency pendente)
{
    // Drops the zero before the decimal point and keeps the sign: 0.50 becomes ".50", -0.50
    // becomes "-.50" and 10.50 stays as it is.
    QString t = pendente.toString(2);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

Currency quantidadeRetida(Connection& c, const QString& filial, const QString& codigo)
{
    return c
        .select(QStringLiteral("select qtdretida from %1 where codigofilial = :f and codigo = :c")
                    .arg(tabelaProdutosDaFilial(filial)),
                {{QStringLiteral("f"), filial}, {QStringLiteral("c"), codigo}})
        .field(0, QStringLiteral("qtdretida"))
        .asCurrency();
}

namespace {

// Shared by the test and the repair, so both mean the same by an open retention. Each statement
// that includes it must bind :f and :c. Retentions with baixarestoque 'N' do not count, as they
// never raised qtdretida.
const QString semRetencaoAberta = QStringLiteral(
    "not exists (select 1 from produtosretidos r where r.codigofilial = :f and r.codigo = :c and r.resolvido <> 'S' "
    "and r.baixarestoque = 'S')");

} // namespace

bool temRetencaoAberta(Connection& c, const QString& filial, const QString& codigo)
{
    // The select yields 1 when no open retention exists and 0 when one does, hence the comparison
    // with 0.
    return c.scalar(QStringLiteral("select ") + semRetencaoAberta,
                    {{QStringLiteral("f"), filial}, {QStringLiteral("c"), codigo}})
               .toInt() == 0;
}

qint64 zerarRetida(Connection& c, const QString& filial, const QString& codigo)
{
    // quantidade is assigned first, so it still reads the old qtdretida where the server applies
    // assignments from left to right, as MySQL does: 8 in stock and 2 retained become 10 and 0.
    // The qtdretida > 0 test makes a second call change nothing, and the check for open retentions
    // runs in the same statement as the move.
    return c.exec(QStringLiteral("update %1 set quantidade = quantidade + qtdretida, qtdretida = 0 "
                                 "where codigofilial = :f and codigo = :c and qtdretida > 0 and ")
                          .arg(tabelaProdutosDaFilial(filial)) +
                      semRetencaoAberta,
                  {{QStringLiteral("f"), filial}, {QStringLiteral("c"), codigo}});
}

} // namespace retencao
