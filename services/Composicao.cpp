/*
 * Reads and edits the rows of produtoscomposicao that say what a manufactured product consumes,
 * and words the messages about codes that do not fit there. Composition rows are found by product
 * code alone, while products and the raw-material register are looked up within one branch. The
 * row lerProdutoDaFilial returns is what ehMateriaPrima and avisoNaoEMateriaPrima take; the flag
 * of the two not-found messages is the answer noCadastroDeMateriaPrima gives. Nothing is kept
 * between calls, so each read shows what the table holds at that moment.
 */
#include "services/Composicao.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"

namespace fabrica {

DataSet composicao(Connection& c, const QString& codigo)
{
    return c.select(QStringLiteral("select * from produtoscomposicao where codigo = :c order by inc"),
                    {{QStringLiteral("c"), codigo}});
}

// Sums the totals stored in the rows instead of multiplying again, so a later change of a
// material's cost does not move it. SUM over no rows is NULL, which becomes zero here.
Currency custoComposicao(Connection& c, const QString& codigo)
{
    const QVariant v = c.scalar(QStringLiteral("select sum(custototal) from produtoscomposicao where codigo = :c"),
                                {{QStringLiteral("c"), codigo}});
    return v.isNull() ? Currency() : Currency::fromString(v.toString());
}

// Pads the text without rounding: four decimals plus a literal "00" make six, then zeros go in
// front until two digits precede the point. The sign comes off first so that the zeros land after
// it: 4.5 gives "04.500000" and -4.5 gives "-04.500000".
QString formatarCustoComposicao(Currency soma)
{
    QString t = soma.toString(4) + QStringLiteral("00");
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    // Counts on a point in the text: indexOf gives -1 without one, and the loop would not end.
    while (t.indexOf(QLatin1Char('.')) < 2)
        t.prepend(QLatin1Char('0'));
    return negativo ? QLatin1Char('-') + t : t;
}

// The table name is joined into the text because SQL cannot bind an identifier; the code and the
// branch are bound. The branch is filtered as well as used to pick the table.
DataSet lerProdutoDaFilial(Connection& c, const QString& codigo, const QString& filial)
{
    return c.select(SelectProdutos() + tabelaProdutosDaFilial(filial) +
                        QStringLiteral(" where codigo = :c and codigofilial = :f"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}});
}

// No row counts as not a raw material, and the emptiness test must stay first because it guards
// the read of row 0. The type is compared whole after trimming, number included.
bool ehMateriaPrima(const DataSet& produto)
{
    return !produto.isEmpty() && produto.field(0, QStringLiteral("tipo")).asString().trimmed() ==
                                     QLatin1String("2 - Mat Prima");
}

// Ignores the branch, as the duplicate test inside incluirNaComposicao does. A false answer can be
// outdated by the time a row is added, so the insert tests again for itself.
bool materiaNaComposicao(Connection& c, const QString& codigo, const QString& codigoMateria)
{
    return !c.select(QStringLiteral("select inc from produtoscomposicao where codigo = :c and codigomateria = :m "
                                    "limit 1"),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("m"), codigoMateria}})
                .isEmpty();
}

bool noCadastroDeMateriaPrima(Connection& c, const QString& codigo, const QString& filial)
{
    return !c.select(QStringLiteral("select inc from produtosmateriaprima where codigo = :c and codigofilial = :f "
                                    "limit 1"),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}})
                .isEmpty();
}

namespace {

// The quotation marks belong to the value, so it serves messages only and cannot be compared with
// a product's type. ehMateriaPrima has its own literal; the two must change together.
const QString tipoMateriaPrima = QStringLiteral("\"2 - Mat Prima\"");
const QString cadastroProdutos = QStringLiteral("\"1 - Arquivos\" > \"1 - Estoque\" > \"1 - Produtos\"");

// Starts with a line break because it is appended to a finished message.
QString doCadastroDeMateriaPrima(const QString& codigo)
{
    return QStringLiteral("\rO código ") + codigo +
           QStringLiteral(" está no cadastro \"Fábrica: Controle e Manutenção Matéria Prima\": esse cadastro guarda o "
                          "estoque da matéria prima recebida e não é lido pelas composições nem pela produção.");
}

} // namespace

// Needs a product row, since row 0 is read without a test. ehMateriaPrima is also false for an
// empty result, so that answer alone does not permit this call. A blank type is shown as "(vazio)"
// to keep the sentence readable.
QString avisoNaoEMateriaPrima(const DataSet& produto)
{
    const QString codigo = produto.field(0, QStringLiteral("codigo")).asString();
    const QString tipo = produto.field(0, QStringLiteral("tipo")).asString().trimmed();
    return QStringLiteral("Aviso: Produto não é do tipo matéria prima !\r") + codigo + QLatin1Char(' ') +
           produto.field(0, QStringLiteral("descricao")).asString().trimmed() + QStringLiteral(" é do Tipo \"") +
           (tipo.isEmpty() ? QStringLiteral("(vazio)") : tipo) +
           QStringLiteral("\"; a composição usa produtos do cadastro de produtos com o Tipo ") + tipoMateriaPrima +
           QLatin1Char('.');
}

QString codigoNaoEncontradoNaComposicao(const QString& codigo, const QString& filial, bool naMateriaPrima)
{
    return QStringLiteral("Código não encontrado na filial !\rA composição procura o código ") + codigo +
           QStringLiteral(" no cadastro de produtos da filial ") + filial + QStringLiteral(" (") + cadastroProdutos +
           QStringLiteral("): a matéria prima é um produto do Tipo ") + tipoMateriaPrima + QLatin1Char('.') +
           (naMateriaPrima ? doCadastroDeMateriaPrima(codigo) : QString());
}

QString codigoNaoEncontradoNoLote(const QString& codigo, const QString& filial, bool naMateriaPrima)
{
    return QStringLiteral("Código não encontrado na filial !\rO lote de produção procura o código ") + codigo +
           QStringLiteral(" no cadastro de produtos da filial ") + filial + QStringLiteral(" (") + cadastroProdutos +
           QStringLiteral("): o produto fabricado, cuja composição diz a matéria prima (produtos do Tipo ") +
           tipoMateriaPrima + QStringLiteral(") que ele consome.") +
           (naMateriaPrima ? doCadastroDeMateriaPrima(codigo) : QString());
}

// The quantity is refused before the database is touched; whether the material is already there is
// learnt from the insert's row count.
InclusaoComposicao incluirNaComposicao(Connection& c, const QString& filial, const QString& codigo,
                                       const QString& descricao, const MateriaDaComposicao& m, Currency quantidade)
{
    if (quantidade <= Currency())
        return InclusaoComposicao::QuantidadeInvalida;
    // Test and insert are one statement: the select yields its single row from dual only while no
    // row has this product and material, whatever the branch. The total is worked out here and
    // stored, so 2.5 units at 3.20 store 8.00, the figure custoComposicao later adds up.
    const qint64 n = c.exec(
        QStringLiteral("insert into produtoscomposicao (codigofilial, codigo, descricao, codigomateria, "
                       "descricaomateria, unidade, custo, quantidade, custototal) "
                       "select :f, :c, :d, :m, :dm, :u, :cu, :q, :t from dual where not exists "
                       "(select 1 from produtoscomposicao where codigo = :c and codigomateria = :m)"),
        {{QStringLiteral("f"), filial},
         {QStringLiteral("c"), codigo},
         {QStringLiteral("d"), descricao},
         {QStringLiteral("m"), m.codigo},
         {QStringLiteral("dm"), m.descricao},
         {QStringLiteral("u"), m.unidade},
         {QStringLiteral("cu"), QVariant::fromValue(m.custo)},
         {QStringLiteral("q"), QVariant::fromValue(quantidade)},
         {QStringLiteral("t"), QVariant::fromValue(quantidade * m.custo)}});
    return n == 1 ? InclusaoComposicao::Incluida : InclusaoComposicao::JaIncluida;
}

// Deletes by the row's own key, so false means that the row was already gone.
bool excluirDaComposicao(Connection& c, qint64 inc)
{
    return c.exec(QStringLiteral("delete from produtoscomposicao where inc = :i"), {{QStringLiteral("i"), inc}}) == 1;
}

} // namespace fabrica
