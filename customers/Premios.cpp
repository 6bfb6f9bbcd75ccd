/*
 * Keeps the prize catalogue and redeems prizes against a customer's loyalty value. A catalogue row
 * becomes a Premio through premioDaLinha, and valoresPremio turns it back into bound values for
 * both insert and update. A redemption first converts the prize's points to money, then lowers the
 * customer's loyalty value and the prize's quantity, and ends on one of two roads: the stock hook
 * for a prize with a linked product, or an expense posting for any other. These writes share one
 * connection and one transaction, so an exception from a step must reach emTransacao and not be
 * swallowed on the way.
 */
#include "customers/Premios.h"

#include "cash/Sangria.h"
#include "core/Sessao.h"
#include "customers/Fidelidade.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace clientes {

Premio premioDaLinha(const DataSet& d, int linha)
{
    Premio p;
    // A row outside the list, such as -1, gives a default Premio with id 0 instead of an error.
    if (linha < 0 || linha >= d.recordCount())
        return p;
    auto f = [&](const char* n) { return d.field(linha, QString::fromLatin1(n)); };
    p.id = f("id").asInteger();
    p.codigo = f("codigo").asString();
    p.descricao = f("descricao").asString();
    p.quantidade = f("quantidade").asCurrency();
    p.custo = f("custo").asCurrency();
    p.preco = f("preco").asCurrency();
    p.pontos = f("pontos").asCurrency();
    p.produtovinculado = f("produtovinculado").asString();
    return p;
}

DataSet listarPremios(Connection& c, Currency pontos)
{
    return c.select(QStringLiteral("select * from premios where pontos <= :p order by descricao"),
                    {{QStringLiteral("p"), pontos.toSql()}});
}

DataSet pesquisarPremios(Connection& c, bool porCodigo, const QString& texto)
{
    // The column comes from the two fixed names; the text is bound.
    return c.select(QStringLiteral("select * from premios where %1 like :t")
                        .arg(porCodigo ? QStringLiteral("codigo") : QStringLiteral("descricao")),
                    {{QStringLiteral("t"), texto + QLatin1Char('%')}});
}

ProximoPremio proximoCodigo(Connection& c)
{
    ProximoPremio r;
    // Codes are text, so the cast makes "10" sort above "9"; codigo itself then settles ties such
    // as "07" and "7".
    const DataSet d = c.select(QStringLiteral("select codigo, descricao from premios "
                                              "order by cast(codigo as unsigned) desc, codigo desc limit 1"));
    if (d.isEmpty())
        return r;
    r.temUltimo = true;
    r.ultimoCodigo = d.field(0, QStringLiteral("codigo")).asString();
    r.ultimaDescricao = d.field(0, QStringLiteral("descricao")).asString();
    // The code is rebuilt from its numeric value, so leading zeros drop: "009" is followed by
    // "10".
    r.codigo = QString::number(r.ultimoCodigo.trimmed().toLongLong() + 1);
    return r;
}

namespace {

// The names here must match the placeholders of both statements below; alterarPremio adds only the
// id. The baixa flag is derived from the linked product, so the two columns are written in
// agreement.
Params valoresPremio(const Premio& p)
{
    // No linked product is stored as "0", which baixaEstoque() reads as none.
    const QString vinculado =
        p.produtovinculado.trimmed().isEmpty() ? QStringLiteral("0") : p.produtovinculado.trimmed();
    return {{QStringLiteral("codigo"), p.codigo},
            {QStringLiteral("descricao"), p.descricao.toUpper().left(50)},
            {QStringLiteral("quantidade"), p.quantidade.toSql()},
            {QStringLiteral("custo"), p.custo.toSql()},
            {QStringLiteral("preco"), p.preco.toSql()},
            {QStringLiteral("pontos"), p.pontos.toSql()},
            {QStringLiteral("baixa"), p.baixaEstoque() ? QStringLiteral("S") : QStringLiteral("N")},
            {QStringLiteral("vinc"), vinculado}};
}

} // namespace

void cadastrarPremio(Connection& c, const Premio& p)
{
    c.exec(QStringLiteral("insert into premios (codigo, descricao, quantidade, custo, preco, pontos, baixarestoque,"
                          " produtovinculado) values (:codigo, :descricao, :quantidade, :custo, :preco, :pontos,"
                          " :baixa, :vinc)"),
           valoresPremio(p));
}

void alterarPremio(Connection& c, const Premio& p)
{
    Params v = valoresPremio(p);
    v.emplace_back(QStringLiteral("id"), p.id);
    const qint64 n =
        c.exec(QStringLiteral("update premios set codigo = :codigo, descricao = :descricao,"
                              " quantidade = :quantidade, custo = :custo, preco = :preco, pontos = :pontos,"
                              " baixarestoque = :baixa, produtovinculado = :vinc where id = :id"),
               v);
    if (n == 0)
        throw DbError(0, QStringLiteral("O prêmio não existe mais: outra estação o excluiu."));
}

void excluirPremio(Connection& c, qint64 id)
{
    c.exec(QStringLiteral("delete from premios where id = :id"), {{QStringLiteral("id"), id}});
}

std::optional<Currency> abatimentoDoPremio(const Premio& p, const RegraFidelidade& regra)
{
    return valorDosPontos(p.pontos, regra.valorPorPasso, regra.pontosPorPasso);
}

QString historicoResgate(const Resgate& r)
{
    return QStringLiteral("Premiação de cliente ") + QString::number(r.codigocliente) + QLatin1Char(' ') + r.cliente +
           QStringLiteral(" 1 ") + r.premio.descricao;
}

ResultadoResgate resgatarPremio(Connection& c, const Sessao& sessao, const RegraFidelidade& regra, const Resgate& r,
                                const BaixarEstoque& baixarEstoque)
{
    // Settled before the transaction opens, so an unset rule ends here without touching a row.
    const auto abatimento = abatimentoDoPremio(r.premio, regra);
    if (!abatimento)
        throw DbError(0, QStringLiteral("A pontuação do cartão fidelidade não está configurada."));
    ResultadoResgate res;
    res.abatimento = *abatimento;
    db::emTransacao(c, [&] {
        const Params pc{{QStringLiteral("c"), r.codigocliente}};
        // The row is locked while the redemption posts, so what is taken off is exactly what the
        // relative update below subtracts, even when another workstation redeems at the same time.
        const DataSet cli =
            c.select(QStringLiteral("select valorcartaofidelidade from clientes where codigo = :c for update"), pc);
        if (cli.isEmpty())
            throw DbError(0, QStringLiteral("Cliente %1 não encontrado.").arg(r.codigocliente));
        const Currency valor = cli.field(0, QStringLiteral("valorcartaofidelidade")).asCurrency();
        // Clamped between zero and the prize's worth: with 30.00 on the card and a prize worth
        // 50.00, 30.00 is taken and the update leaves 0; with 80.00, 50.00 is taken and 30.00
        // stays.
        res.retirado = std::clamp(valor, Currency(), *abatimento);
        c.exec(QStringLiteral("update clientes set valorcartaofidelidade = greatest(valorcartaofidelidade - :a, 0) "
                              "where codigo = :c"),
               {{QStringLiteral("a"), abatimento->toSql()}, {QStringLiteral("c"), r.codigocliente}});
        // A missing prize row is noticed here, after the loyalty value was lowered; the exception
        // undoes that update too.
        if (c.exec(QStringLiteral("update premios set quantidade = quantidade - 1 where id = :id"),
                   {{QStringLiteral("id"), r.premio.id}}) == 0)
            throw DbError(0, QStringLiteral("O prêmio não existe mais: outra estação o excluiu."));
        // The hook is called only on this road, and an empty std::function would throw
        // std::bad_function_call, so it must be set whenever prizes have linked products.
        if (r.premio.baixaEstoque()) {
            baixarEstoque(c, sessao,
                          {r.premio.produtovinculado.trimmed(),
                           QString::number(r.codigocliente) + QLatin1Char(' ') + r.cliente, r.codigocliente,
                           r.cliente});
            // Leaves the lambda only: resgatarPremio still returns res, with despesa at 0.
            return;
        }
        cash::LancamentoDespesa l;
        l.filial = sessao.filial;
        l.operador = sessao.operador;
        l.ip = r.ip;
        l.grupo = sessao.grupo;
        l.sangria = QStringLiteral("N");
        // The expense is posted at the prize's custo; the loyalty money goes separately in
        // valorBonificacao.
        l.valor = r.premio.custo;
        l.conta = r.conta;
        l.subconta = r.subconta;
        l.historico = historicoResgate(r);
        l.tabelaProdutos = sessao.tabelaDeProdutos();
        l.codigocliente = r.codigocliente;
        // What was actually taken off: deleting the expense gives back no more than that.
        l.valorBonificacao = res.retirado;
        res.despesa = cash::lancar(c, l);
    });
    return res;
}

} // namespace clientes
