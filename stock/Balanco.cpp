/*
 * Keeps a branch's stock counts: a header row in contbalanco and its item rows in balanco, tied by
 * numero. Items can be added, changed or removed only while the header has encerrado = 'N' and
 * belongs to the session's branch, and each write tests this in its own SQL statement. Closing a
 * count turns its rows into the branch's stock figures, in one transaction that first claims the
 * count by number. The check before closing only reads, so the closing tests again for rows
 * without a product.
 */
#include "stock/Balanco.h"

#include "core/Helpers.h"
#include "core/Sessao.h"
#include "platform/db/Reivindicacao.h"
#include "platform/db/Transaction.h"
#include "stock/Documento.h"

namespace estoque {

namespace {

// Wraps the amount as a QVariant so that it can be bound as a statement parameter.
QVariant v(Currency c)
{
    return QVariant::fromValue(c);
}

// Why a write found no open count of the branch.
Gravacao motivoRecusa(Connection& c, const Sessao& s, qint64 numero)
{
    // Runs only after a write matched nothing, to choose the answer. Only an existing header of
    // another branch gives OutraFilial; a number with no header falls through to Encerrado, like a
    // closed count.
    const DataSet h = lerBalanco(c, numero);
    if (!h.isEmpty() && h.field(0, QStringLiteral("codigofilial")).asString() != s.filial)
        return Gravacao::OutraFilial;
    return Gravacao::Encerrado;
}

// Rows without a product appeared after the claim: the closing is undone whole.
struct ComNaoCadastrados {};

} // namespace

qint64 ultimoBalanco(Connection& c)
{
    // The highest number over all branches, open or closed; coalesce turns the null of an empty
    // table into 0.
    return c.scalar(QStringLiteral("select coalesce(max(inc), 0) from contbalanco")).toLongLong();
}

DataSet lerBalanco(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from contbalanco where inc = :n"), {{QStringLiteral("n"), numero}});
}

const QStringList& colunasOrdenaveis()
{
    // A column name cannot be bound as a parameter and has to be put into the SQL text, so this
    // list is what keeps arbitrary text out of the order by. Add a column here before offering it
    // for sorting.
    static const QStringList l = {
        QStringLiteral("codigofilial"), QStringLiteral("codigo"),          QStringLiteral("descricao"),
        QStringLiteral("grade"),        QStringLiteral("qtdprateleiras"),  QStringLiteral("qtddeposito"),
        QStringLiteral("quantidade"),   QStringLiteral("quantidadeatual"), QStringLiteral("diferenca"),
        QStringLiteral("data"),         QStringLiteral("usuario"),         QStringLiteral("codigobarras"),
    };
    return l;
}

DataSet lerItens(Connection& c, qint64 numero, const QString& ordem)
{
    // The column comes from the fixed list only.
    const QString o = colunasOrdenaveis().contains(ordem) ? ordem + QStringLiteral(", inc") : QStringLiteral("inc");
    // inc breaks ties, so rows with equal values keep their order of entry: "codigo" sorts by
    // "codigo, inc", while an empty or unlisted name sorts by inc alone.
    return c.select(QStringLiteral("select * from balanco where numero = :n order by %1").arg(o),
                    {{QStringLiteral("n"), numero}});
}

bool temBalancoAberto(Connection& c, const QString& filial)
{
    // One row is enough to answer, hence the limit.
    return !c.select(QStringLiteral("select inc from contbalanco where encerrado = 'N' and codigofilial = :f limit 1"),
                     {{QStringLiteral("f"), filial}})
                .isEmpty();
}

qint64 criarBalanco(Connection& c, const Sessao& s)
{
    qint64 numero = 0;
    db::emTransacao(c, [&] {
        // Reset inside the block, so that if the block is run again it does not keep a number from
        // an earlier run.
        numero = 0;
        // The branch's stock claim held until the commit: two workstations cannot both find no open count.
        travarFilial(c, s.filial);
        // Leaving here keeps numero at 0, which tells the caller that the branch already has an
        // open count. The test must come after the claim; before it, two workstations could both
        // pass.
        if (temBalancoAberto(c, s.filial))
            return;
        c.exec(QStringLiteral("insert into contbalanco (codigofilial, data, usuario, ip) values (:f, current_date, "
                              ":u, :ip)"),
               {{QStringLiteral("f"), s.filial},
                {QStringLiteral("u"), s.operador.left(10)},
                {QStringLiteral("ip"), s.estacao.left(15)}});
        // Taken inside the block, right after the insert, before any other statement on this
        // connection can change the last id.
        numero = qint64(c.lastInsertId());
    });
    return numero;
}

qint64 vezesNoBalanco(Connection& c, qint64 numero, const QString& codigo)
{
    // A product may be counted on several rows, for instance once per shelf or grade, and the
    // closing adds them up. This tells how many open rows it already has; once the count is closed
    // the answer is 0.
    return c
        .scalar(QStringLiteral("select count(*) from balanco where numero = :n and codigo = :c and encerrado = 'N'"),
                {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}})
        .toLongLong();
}

Gravacao incluirItem(Connection& c, const Sessao& s, qint64 numero, const ItemBalanco& i)
{
    // The select from contbalanco yields a row only for an open count of this branch, so testing
    // and inserting are one statement and no closing can slip between them. diferenca is counted
    // minus recorded: 8 counted against 10 recorded gives -2. Texts are cut to fixed lengths
    // before binding.
    const qint64 n = c.exec(
        QStringLiteral("insert into balanco (codigofilial, numero, codigo, descricao, quantidade, quantidadeatual, "
                       "diferenca, qtdprateleiras, qtddeposito, data, codigobarras, grade, usuario) "
                       "select :f, :n, :c, :d, :q, :a, :dif, :p, :dep, current_date, :b, :g, :u from contbalanco "
                       "where inc = :n and encerrado = 'N' and codigofilial = :f"),
        {{QStringLiteral("f"), s.filial},
         {QStringLiteral("n"), numero},
         {QStringLiteral("c"), i.codigo},
         {QStringLiteral("d"), i.descricao.left(50)},
         {QStringLiteral("q"), v(i.quantidade)},
         {QStringLiteral("a"), v(i.quantidadeatual)},
         {QStringLiteral("dif"), v(i.quantidade - i.quantidadeatual)},
         {QStringLiteral("p"), v(i.qtdprateleiras)},
         {QStringLiteral("dep"), v(i.qtddeposito)},
         {QStringLiteral("b"), i.codigobarras.left(20)},
         {QStringLiteral("g"), i.grade.left(20)},
         {QStringLiteral("u"), s.operador.left(10)}});
    return n > 0 ? Gravacao::Gravado : motivoRecusa(c, s, numero);
}

Gravacao alterarItem(Connection& c, const Sessao& s, qint64 numero, qint64 inc, const ItemBalanco& i)
{
    // The join applies the header's conditions to the item, and asking for both inc and numero
    // keeps an item of another count from being changed through this one. diferenca is worked out
    // again from the two quantities, so it cannot drift from them. The product, description and
    // grade of the row stay as first entered.
    const qint64 n =
        c.exec(QStringLiteral("update balanco b join contbalanco h on h.inc = b.numero set b.quantidade = :q, "
                              "b.quantidadeatual = :a, b.diferenca = :dif, b.qtdprateleiras = :p, b.qtddeposito = :dep "
                              "where b.inc = :i and b.numero = :n and h.encerrado = 'N' and h.codigofilial = :f"),
               {{QStringLiteral("q"), v(i.quantidade)},
                {QStringLiteral("a"), v(i.quantidadeatual)},
                {QStringLiteral("dif"), v(i.quantidade - i.quantidadeatual)},
                {QStringLiteral("p"), v(i.qtdprateleiras)},
                {QStringLiteral("dep"), v(i.qtddeposito)},
                {QStringLiteral("i"), inc},
                {QStringLiteral("n"), numero},
                {QStringLiteral("f"), s.filial}});
    return n > 0 ? Gravacao::Gravado : motivoRecusa(c, s, numero);
}

Gravacao excluirItem(Connection& c, const Sessao& s, qint64 numero, qint64 inc)
{
    // The header is joined only for its conditions; "delete b" removes the item row and leaves the
    // header.
    const qint64 n =
        c.exec(QStringLiteral("delete b from balanco b join contbalanco h on h.inc = b.numero "
                              "where b.inc = :i and b.numero = :n and h.encerrado = 'N' and "
                              "h.codigofilial = :f"),
               {{QStringLiteral("i"), inc}, {QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}});
    return n > 0 ? Gravacao::Gravado : motivoRecusa(c, s, numero);
}

Gravacao excluirBalanco(Connection& c, const Sessao& s, qint64 numero)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        // The header goes first because its conditions decide everything: the items are deleted
        // only when an open header of this branch was really removed. The shared transaction keeps
        // a failure between the two from leaving items without a header.
        feito = c.exec(QStringLiteral("delete from contbalanco where inc = :n and encerrado = 'N' and "
                                      "codigofilial = :f"),
                       {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}}) > 0;
        if (feito)
            c.exec(QStringLiteral("delete from balanco where numero = :n"), {{QStringLiteral("n"), numero}});
    });
    return feito ? Gravacao::Gravado : motivoRecusa(c, s, numero);
}

Conferencia conferirEncerramento(Connection& c, const Sessao& s, qint64 numero)
{
    Conferencia r;
    // The checks run from the most basic to the most specific, and each refusal returns at once,
    // leaving the later figures at their defaults. A missing count is reported as OutraFilial
    // here.
    const DataSet h = lerBalanco(c, numero);
    if (h.isEmpty() || h.field(0, QStringLiteral("codigofilial")).asString() != s.filial) {
        r.estado = Conferencia::OutraFilial;
        return r;
    }
    const Params n = {{QStringLiteral("n"), numero}};
    r.itens = c.scalar(QStringLiteral("select count(*) from balanco where numero = :n"), n).toLongLong();
    if (r.itens == 0) {
        r.estado = Conferencia::SemItens;
        return r;
    }
    // Rows with a null codigo are goods counted without a matching product; the closing could not
    // add them to any stock, so they block it.
    r.naoCadastrados =
        c.scalar(QStringLiteral("select count(*) from balanco where numero = :n and codigo is null"), n).toLongLong();
    if (r.naoCadastrados > 0) {
        r.estado = Conferencia::NaoCadastrados;
        return r;
    }
    // Reached only when nothing blocks the closing. It is the number of products in the branch's
    // table, counted or not, which shows how far a closing with zeroing reaches.
    r.produtosFilial =
        c.scalar(
             QStringLiteral("select count(*) from %1 where codigofilial = :f").arg(tabelaProdutosDaFilial(s.filial)),
             {{QStringLiteral("f"), s.filial}})
            .toLongLong();
    // estado still has its default value here, since no check above set it.
    return r;
}

void reivindicarBalanco(Connection& c, qint64 numero)
{
    // The claim's name carries the count's number, for example "balanco.12", so work on different
    // counts does not collide. The text is the message for the user when another workstation holds
    // the claim.
    db::reivindicar(c, QStringLiteral("balanco.%1").arg(numero),
                    QStringLiteral("O balanço %1 está sendo importado ou encerrado em outra estação. Tente novamente !")
                        .arg(numero));
}

Encerramento encerrarBalanco(Connection& c, const Sessao& s, qint64 numero, bool zerar)
{
    const QString t = tabelaProdutosDaFilial(s.filial);
    const Params nf = {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}};
    const Params f = {{QStringLiteral("f"), s.filial}};
    // The header's closing statement, handed to encerrarDocumento together with the steps. Its
    // encerrado = 'N' condition lets it match only once: a second closing finds no row to change.
    const Comando reivindicar{QStringLiteral("update contbalanco set encerrado = 'S', dataencerramento = current_date, "
                                             "horaencerramento = current_time where inc = :n and encerrado = 'N' "
                                             "and codigofilial = :f"),
                              nf};
    try {
        const auto passos = [&] {
            const Params n = {{QStringLiteral("n"), numero}};
            // Tested again inside the transaction, because rows may have been added since
            // conferirEncerramento looked. Throwing, not returning, is what undoes the header's
            // closing as well.
            if (c.scalar(QStringLiteral("select count(*) from balanco where numero = :n and codigo is null"), n)
                    .toLongLong() > 0)
                throw ComNaoCadastrados{};
            // One pass over the branch: the mark "X" on the counted products and cleared on the others,
            // and the stock before the closing kept in qtdanterior for the products it changes (the
            // counted ones, and with zeroing every other one too). quantidade is only read here.
            c.exec(QStringLiteral("update %1 p left join (select distinct codigo from balanco where numero = :n) b "
                                  "on b.codigo = p.codigo set p.marcado = if(b.codigo is null, '', 'X'), "
                                  "p.qtdanterior = if(b.codigo is null and not :zerar, p.qtdanterior, p.quantidade) "
                                  "where p.codigofilial = :f and (:zerar or p.marcado <> '' or b.codigo is not null)")
                       .arg(t),
                   {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}, {QStringLiteral("zerar"), zerar}});
            // The cost and price of each row's product as they stand at the closing.
            c.exec(QStringLiteral("update balanco b join %1 p on p.codigo = b.codigo and p.codigofilial = :f "
                                  "set b.custo = p.custo, b.customedio = p.customedio, b.precovenda = p.precovenda "
                                  "where b.numero = :n")
                       .arg(t),
                   nf);
            // Relies on the pass above: marcado = '' now means "not counted", and qtdanterior
            // already holds the stock from before the closing. A product with 7 in stock that
            // nobody counted gets a trail row with 7, 0 and -7. Without zeroing, uncounted
            // products keep their stock.
            if (zerar) {
                // Each product not counted: its trail row (previous stock, new 0, a decrease of the
                // previous stock), then its stock, reservations, shelves and grades at 0.
                c.exec(
                    QStringLiteral("insert into acerto (codigofilial, codigo, descricao, qtdanterior, qtdnova, "
                                   "diferenca, data, hora, usuario, observacao, origem) "
                                   "select codigofilial, codigo, descricao, qtdanterior, 0, -qtdanterior, "
                                   "current_date, current_time, :u, :obs, 'Produtos' from %1 "
                                   "where codigofilial = :f and marcado = ''")
                        .arg(t),
                    {{QStringLiteral("f"), s.filial},
                     {QStringLiteral("u"), s.operador.left(10)},
                     {QStringLiteral("obs"), QStringLiteral("Balanco ") + CompletaZeros(QString::number(numero), 5)}});
                // qtdanterior is left alone, so the stock from before the closing can still be
                // read on the product.
                c.exec(QStringLiteral("update %1 set quantidade = 0, qtdprevenda = 0, qtdprateleiras = 0 "
                                      "where codigofilial = :f and marcado = ''")
                           .arg(t),
                       f);
                // Grades carry no mark of their own, so the product's mark is reached through
                // codigo and branch together.
                c.exec(QStringLiteral("update produtosgrade g join %1 p on p.codigo = g.codigo and "
                                      "p.codigofilial = g.codigofilial set g.quantidade = 0 "
                                      "where g.codigofilial = :f and p.marcado = ''")
                           .arg(t),
                       f);
            }
            // The counted products' new figures, summed per product (per product and grade for the
            // grades).
            c.exec(QStringLiteral("update %1 p join (select codigo, sum(quantidade) as q, sum(qtdprateleiras) as pr "
                                  "from balanco where numero = :n group by codigo) b on b.codigo = p.codigo "
                                  "set p.quantidade = b.q, p.qtdprateleiras = b.pr where p.codigofilial = :f")
                       .arg(t),
                   nf);
            // Rows with grade 'nenhuma' or '' count only in the product's total. With rows of 3
            // and 2 in grade M and 4 in 'nenhuma', the product gets 9 and its grade M gets 5.
            c.exec(
                QStringLiteral("update produtosgrade g join (select codigo, grade, sum(quantidade) as q from balanco "
                               "where numero = :n and grade not in ('nenhuma', '') group by codigo, grade) b "
                               "on b.codigo = g.codigo and b.grade = g.grade set g.quantidade = b.q "
                               "where g.codigofilial = :f"),
                nf);
            // Closes the item rows along with the header. vezesNoBalanco reads this flag on the
            // rows, not the header's.
            c.exec(QStringLiteral("update balanco set encerrado = 'S', dataencerramento = current_date, "
                                  "horaencerramento = current_time where numero = :n"),
                   n);
        };
        // The count's claim first, as a collector import takes it; the closing's transaction joins it.
        bool feito = false;
        db::emTransacao(c, [&] {
            // Taken before anything is read or written, so the rows cannot be changed by an import
            // of the same count while they are being summed.
            reivindicarBalanco(c, numero);
            feito = encerrarDocumento(c, s.filial, reivindicar, passos);
        });
        // A closed count, a missing one and one of another branch all fail the header's conditions
        // alike, so JaEncerrado does not tell them apart.
        return feito ? Encerramento::Encerrado : Encerramento::JaEncerrado;
    } catch (const ComNaoCadastrados&) {
        // Caught outside emTransacao on purpose: the exception has to pass through it for the
        // transaction to be undone. Database errors are not caught here and go on to the caller.
        return Encerramento::NaoCadastrados;
    }
}

} // namespace estoque
