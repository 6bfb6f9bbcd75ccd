/*
 * Turns a typed or scanned code into at most one product row. Both public look-ups only choose the
 * column list and then share one internal search, which picks the where clause, can add the
 * coupon's state columns, runs a single select and finally judges from the row whether a scale
 * label was read. The fiscal class is a separate query, made from a codigofiscal the caller
 * supplies.
 */
#include "pos/BuscaProduto.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "pos/RegrasItem.h"

namespace pos {

namespace {

// The search with the given head ("select <columns> from ").
ProdutoEncontrado buscar(Connection& c, QString campos, const QString& codigoDigitado, const QString& codigofilial,
                         const QString& tabelaProdutos, const QString& posicaocodigobalanca,
                         const QString& digitoIniBal, const QString& idVenda, std::optional<BuscaProduto> coluna)
{
    ProdutoEncontrado r;
    const QString codigo = codigoDigitado.trimmed();
    // A blank code returns the not-found result without a query.
    if (codigo.isEmpty())
        return r;
    Params p{{QStringLiteral("codigo"), codigo}, {QStringLiteral("filial"), codigofilial}};
    // The coupon's state rides along as three more columns of the product's row.
    const QLatin1String fim(" from ");
    // The state columns can only be slipped in before a closing " from ", so a head must end with
    // exactly that text; with another ending the coupon stays unset.
    const bool comCupom = !idVenda.isEmpty() && campos.endsWith(fim);
    if (comCupom) {
        campos.chop(fim.size());
        campos += QStringLiteral(", ") + colunasEstadoCupom() + fim;
        p.push_back({QStringLiteral("pdv_id"), idVenda});
    }
    // A table name cannot be bound as a parameter, so it passes through tabelaProdutosValida
    // before it is joined into the SQL.
    const QString cabeca = campos + tabelaProdutosValida(tabelaProdutos);
    QString where;
    QString embutido;
    // A column given by the caller wins; the code's length decides only when there is none.
    switch (coluna.value_or(colunaBusca(codigo))) {
    case BuscaProduto::Codigo:
        where = QStringLiteral(" where codigo=:codigo and codigofilial=:filial");
        break;
    case BuscaProduto::CodigoOuBarras:
        where = QStringLiteral(" where (codigo=:codigo or codigobarras=:codigo) and codigofilial=:filial");
        break;
    case BuscaProduto::CodigoBarras:
        // With a label both codes are searched. The order by puts a row whose barcode is the whole
        // typed code first (the comparison gives 1 against 0), and "limit 1" then keeps it over
        // the embedded match.
        embutido = codigoNaEtiqueta(codigo, posicaocodigobalanca, digitoIniBal);
        if (embutido.isEmpty()) {
            where = QStringLiteral(" where codigobarras=:codigo and codigofilial=:filial");
        } else {
            where = QStringLiteral(" where (codigobarras=:codigo or codigobarras=:embutido) and codigofilial=:filial"
                                   " order by (codigobarras=:codigo) desc");
            p.push_back({QStringLiteral("embutido"), embutido});
        }
        break;
    }
    r.produto = c.select(cabeca + where + QStringLiteral(" limit 1"), p);
    if (r.encontrado() && comCupom)
        r.cupom = estadoCupomDe(r.produto);
    if (r.encontrado() && codigo.size() > 7) {
        const QString barras = r.produto.field(QStringLiteral("codigobarras")).asString();
        const auto layout = layoutBalanca(posicaocodigobalanca);
        // The row came from the label only if its barcode differs from the whole code, so the
        // embedded code matched; that barcode must also fit the layout's tamanho.
        r.etiquetaBalanca =
            !embutido.isEmpty() && barras != codigo && !barras.isEmpty() && layout && barras.size() <= layout->tamanho;
    }
    return r;
}

} // namespace

QString colunasProdutoCaixa()
{
    // Example for disponivel: quantidade 10 with qtdprevenda 3 gives 7; a qtdprevenda of 0 or less
    // leaves 10.
    return QStringLiteral("codigo,codigobarras,descricao,unidade,precovenda,descontopromocao,custo,situacao,tipo,"
                          "icms,percentualRedBaseCalcICMS,tributacao,codigofiscal,"
                          "if(qtdprevenda>0,quantidade-qtdprevenda,quantidade) as disponivel");
}

ProdutoEncontrado buscarProduto(Connection& c, const QString& codigo, const QString& codigofilial,
                                const QString& tabelaProdutos, const QString& posicaocodigobalanca,
                                const QString& digitoIniBal, const QString& idVenda, std::optional<BuscaProduto> coluna)
{
    return buscar(c, SelectProdutosCampos(), codigo, codigofilial, tabelaProdutos, posicaocodigobalanca, digitoIniBal,
                  idVenda, coluna);
}

ProdutoEncontrado buscarProdutoDoCaixa(Connection& c, const QString& codigo, const QString& codigofilial,
                                       const QString& tabelaProdutos, const QString& posicaocodigobalanca,
                                       const QString& digitoIniBal, const QString& idVenda)
{
    static const QString campos = QStringLiteral("select ") + colunasProdutoCaixa() + QStringLiteral(" from ");
    return buscar(c, campos, codigo, codigofilial, tabelaProdutos, posicaocodigobalanca, digitoIniBal, idVenda,
                  std::nullopt);
}

DataSet classeFiscalDoItem(Connection& c, const QString& codigofiscal)
{
    const QString codigo = codigofiscal.trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("000"))
        return {};
    return c.select(QStringLiteral("select * from classefiscal where codigo = :c"), {{QStringLiteral("c"), codigo}});
}

} // namespace pos
