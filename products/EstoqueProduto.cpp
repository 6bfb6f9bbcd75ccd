/*
 * Writes quantities and marks to the product table of a branch. The work that takes several
 * statements runs inside db::emTransacao, and its lambda hands the outcome back through a captured
 * variable that an empty match leaves at nothing, false or zero. gravarAcerto works on the branch
 * given in its request, the provisional quantity and the marks on the session's branch. Replacing
 * a set of marks is done by clearing first and marking afterwards in the same transaction, so a
 * failure between the two does not lose the old marks.
 */
#include "products/EstoqueProduto.h"

#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/db/Transaction.h"

namespace estoque {

namespace {

// Wraps the amount under its own type, so it is bound as a Currency and not turned into text or a
// double here.
QVariant v(Currency c)
{
    return QVariant::fromValue(c);
}

} // namespace

// Blanks around the number are dropped before parsing.
std::optional<Currency> lerQuantidade(const QString& texto)
{
    return Currency::parse(QStringView(texto).trimmed());
}

std::optional<ResultadoAcerto> gravarAcerto(Connection& c, const Sessao& s, const Acerto& a)
{
    const QString t = tabelaProdutosDaFilial(a.filial.left(5));
    // The branch is cut to five characters here exactly as for the table name, so table and key
    // refer to the same branch.
    const Params chave = {{QStringLiteral("c"), a.codigo}, {QStringLiteral("f"), a.filial.left(5)}};
    std::optional<ResultadoAcerto> r;
    db::emTransacao(c, [&] {
        // If the body is run again, a result of the earlier run must not survive when the row is
        // no longer found.
        r.reset();
        // The lock holds the row until the transaction ends, so the quantity cannot change between
        // this read and the update, and the recorded difference stays true.
        const DataSet atual = c.select(
            QStringLiteral("select quantidade from %1 where codigo = :c and codigofilial = :f for update").arg(t),
            chave);
        if (atual.isEmpty())
            return;
        ResultadoAcerto res;
        res.anterior = atual.field(0, QStringLiteral("quantidade")).asCurrency();
        Params p = chave;
        p.push_back({QStringLiteral("q"), v(a.quantidade)});
        p.push_back({QStringLiteral("p"), v(a.prateleira)});
        // With 10 in stock and 3 entered, an adjustment stores 3 and records a difference of -7,
        // while a loose entry stores 13 and records 3.
        const bool acerto = a.modo == ModoAcerto::Acerto;
        if (acerto) {
            QString sql = QStringLiteral("update %1 set quantidade = :q, qtdprateleiras = :p").arg(t);
            // Assignment and parameter are added together, so the statement has no unbound :pv. A
            // loose entry ignores this value.
            if (a.prevenda) {
                sql += QStringLiteral(", qtdprevenda = :pv");
                p.push_back({QStringLiteral("pv"), v(*a.prevenda)});
            }
            c.exec(sql + QStringLiteral(" where codigo = :c and codigofilial = :f"), p);
            res.nova = a.quantidade;
        } else {
            c.exec(QStringLiteral("update %1 set quantidade = quantidade + :q, qtdprateleiras = qtdprateleiras + :p "
                                  "where codigo = :c and codigofilial = :f")
                       .arg(t),
                   p);
            res.nova = res.anterior + a.quantidade;
        }
        // A row documents a change of the stock only.
        if (res.nova != res.anterior) {
            acesso::RegistroAuditoria au;
            au.tabela = QStringLiteral("Produtos");
            au.acao = acerto ? QStringLiteral("Acerto de estoque") : QStringLiteral("Balanço - Entrada avulsa");
            au.codigoproduto = a.codigo;
            au.local = a.descricao;
            au.observacao = a.observacao;
            acesso::registrarAuditoria(c, s, au);
            c.exec(QStringLiteral("insert into acerto (codigofilial, codigo, descricao, qtdanterior, qtdnova, "
                                  "diferenca, data, hora, usuario, observacao) values (:f, :c, :d, :ant, :nova, :dif, "
                                  "current_date, current_time, :u, :obs)"),
                   {{QStringLiteral("f"), a.filial.left(5)},
                    {QStringLiteral("c"), a.codigo},
                    {QStringLiteral("d"), a.descricao.left(50)},
                    {QStringLiteral("ant"), v(res.anterior)},
                    {QStringLiteral("nova"), v(res.nova)},
                    {QStringLiteral("dif"), v(res.nova - res.anterior)},
                    {QStringLiteral("u"), s.operador.left(10)},
                    {QStringLiteral("obs"), a.observacao}});
            res.registrado = true;
        }
        r = res;
    });
    return r;
}

// The quantity replaces the stored provisional one and is not added to it. The row count of the
// update decides whether the audit row is written.
bool gravarProvisorio(Connection& c, const Sessao& s, const QString& codigo, Currency quantidade,
                      const QString& linhaProduto, const QString& justificativa)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        feito = c.exec(QStringLiteral("update %1 set qtdprovisoria = :q where codigo = :c and codigofilial = :f")
                           .arg(tabelaProdutosDaFilial(s.filial)),
                       {{QStringLiteral("q"), v(quantidade)},
                        {QStringLiteral("c"), codigo},
                        {QStringLiteral("f"), s.filial}}) > 0;
        if (!feito)
            return;
        acesso::RegistroAuditoria au;
        au.tabela = QStringLiteral("Produtos");
        au.acao = QStringLiteral("Estoque provisório");
        au.codigoproduto = codigo;
        au.local = linhaProduto;
        au.observacao = justificativa;
        acesso::registrarAuditoria(c, s, au);
    });
    return feito;
}

std::optional<bool> alternarMarca(Connection& c, const Sessao& s, const QString& codigo)
{
    std::optional<bool> marcado;
    db::emTransacao(c, [&] {
        const Params chave = {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), s.filial}};
        const QString t = tabelaProdutosDaFilial(s.filial);
        marcado.reset();
        // The database flips the mark in one statement. A null mark fails the comparison with 'X'
        // and so becomes marked.
        if (c.exec(QStringLiteral("update %1 set marcado = if(marcado = 'X', '', 'X') where codigo = :c and "
                                  "codigofilial = :f")
                       .arg(t),
                   chave) == 0)
            return;
        // Read back inside the same transaction, so the answer is the mark this call wrote.
        marcado =
            c.scalar(QStringLiteral("select marcado from %1 where codigo = :c and codigofilial = :f").arg(t), chave)
                .toString() == QLatin1String("X");
    });
    return marcado;
}

// Rows with an empty or null mark fail the last condition, so the count covers rows that really
// carried one.
qint64 desmarcarTodos(Connection& c, const Sessao& s)
{
    return c.exec(QStringLiteral("update %1 set marcado = '' where codigofilial = :f and marcado <> ''")
                      .arg(tabelaProdutosDaFilial(s.filial)),
                  {{QStringLiteral("f"), s.filial}});
}

std::pair<produtos::Consulta, produtos::Consulta> consultasMarcarFiltrados(const Sessao& s,
                                                                         const produtos::FiltroProdutos& f)
{
    const QString t = produtos::tabelaDoFiltro(f);
    // The marks outside the filter go first, so a filter of the marked products keeps its own.
    produtos::Consulta fora = produtos::montarCondicoes(f);
    // The filter's conditions are reused without their leading " where " and negated. A condition
    // that yields null is turned into 0, so its row counts as outside and loses its mark; a bare
    // "not" would leave it null and the mark in place.
    fora.sql = QStringLiteral("update %1 set marcado = '' where codigofilial = :filialmarcas and marcado <> '' and "
                              "not coalesce((%2), 0)")
                   .arg(t, fora.sql.mid(QStringLiteral(" where ").size()));
    fora.params.push_back({QStringLiteral("filialmarcas"), s.filial});
    return {fora, produtos::montarComCabecalho(f, QStringLiteral("update %1 set marcado = 'X'").arg(t), false)};
}

qint64 marcarFiltrados(Connection& c, const Sessao& s, const produtos::FiltroProdutos& f)
{
    // The pair comes in the order it must run: clearing, then marking. Only the second statement's
    // count is returned.
    const auto [fora, dentro] = consultasMarcarFiltrados(s, f);
    qint64 n = 0;
    db::emTransacao(c, [&] {
        c.exec(fora.sql, fora.params);
        n = c.exec(dentro.sql, dentro.params);
    });
    return n;
}

qint64 marcarCodigos(Connection& c, const Sessao& s, const QStringList& codigos)
{
    const QString t = tabelaProdutosDaFilial(s.filial);
    qint64 n = 0;
    db::emTransacao(c, [&] {
        // The loop adds to n, so a repeated run has to start from zero again.
        n = 0;
        // Opens no transaction of its own, so the clearing belongs to this one. With an empty list
        // it is the only statement, and the result is 0.
        desmarcarTodos(c, s);
        constexpr int lote = 500;
        // Batches keep the "in" list bounded: 1200 codes take three statements, of 500, 500 and
        // 200.
        for (int i = 0; i < codigos.size(); i += lote)
            n += c.exec(QStringLiteral("update %1 set marcado = 'X' where codigofilial = :f and codigo in (:c)").arg(t),
                        {{QStringLiteral("f"), s.filial}, {QStringLiteral("c"), QVariant(codigos.mid(i, lote))}});
    });
    return n;
}

} // namespace estoque
