/*
 * Keeps the values of each model in grade and copies them into produtosgrade as one row per
 * product and branch, linked by codigograde, which holds the value's inc as text. Adding or
 * deleting a value changes both tables together, while creating a product's variants copies the
 * model's values in a single statement. For a receipt, variant rows already read into a DataSet
 * supply the texts of the entradagrade rows, which are deleted per item and added one at a time.
 * No state is kept between calls.
 */
#include "products/GradeDados.h"

#include "platform/db/Transaction.h"

namespace grade {

DataSet valoresDoModelo(Connection& c, const QString& modelo)
{
    // The inserts here leave inc to be generated by the database, so this order follows creation
    // rather than the alphabet: values added as P, M, G come back as P, M, G.
    return c.select(QStringLiteral("select inc, modelo, grade from grade where modelo = :modelo order by inc"),
                    {{QStringLiteral("modelo"), modelo}});
}

// The variant rows are derived from those already there: a product with P and M at branches 00001
// and 00002 has four rows, which the group by reduces to two, so it gains two rows for the new
// value. A product without rows of the model gains none.
QString incluirValor(Connection& c, const QString& modelo, const QString& valor, int* incNovo)
{
    // The key is selected only to learn whether a row exists: an invalid QVariant means none. A
    // refusal leaves before any write and does not touch *incNovo.
    const QVariant existe =
        c.scalar(QStringLiteral("select inc from grade where modelo = :modelo and grade = :grade limit 1"),
                 {{QStringLiteral("modelo"), modelo}, {QStringLiteral("grade"), valor}});
    if (existe.isValid())
        return QStringLiteral("Grade já cadastrada !");
    // Both writes of the grade table run once (the last argument), in the caller's transaction or one
    // of their own.
    db::emTransacao(
        c,
        [&] {
            c.exec(QStringLiteral("insert into grade (modelo, grade) values (:modelo, :grade)"),
                   {{QStringLiteral("modelo"), modelo}, {QStringLiteral("grade"), valor}});
            // Read before the next insert, which would replace the connection's last generated id.
            // The variant rows need this inc as their codigograde.
            const int inc = int(c.lastInsertId());
            // Filled before the variant rows are written, so the caller may rely on it only after
            // the function has returned normally.
            if (incNovo)
                *incNovo = inc;
            // One row per product and branch already using the model.
            c.exec(
                QStringLiteral(
                    "insert into produtosgrade (codigofilial, codigo, descricao, descricaograde, grade, codigograde) "
                    "select codigofilial, codigo, min(descricao), :modelo, :grade, :inc from produtosgrade "
                    "where descricaograde = :modelo group by codigo, codigofilial"),
                {{QStringLiteral("modelo"), modelo},
                 {QStringLiteral("grade"), valor},
                 {QStringLiteral("inc"), QString::number(inc)}});
        },
        1);
    return {};
}

QString renomearValor(Connection& c, const QString& modelo, int inc, const QString& valor)
{
    // Excluding the row's own inc lets a value be saved again with its text unchanged; without
    // that, it would be refused as a duplicate of itself.
    const QVariant outro = c.scalar(
        QStringLiteral("select inc from grade where modelo = :modelo and grade = :grade and inc <> :inc limit 1"),
        {{QStringLiteral("modelo"), modelo}, {QStringLiteral("grade"), valor}, {QStringLiteral("inc"), inc}});
    if (outro.isValid())
        return QStringLiteral("Grade já existe !");
    // The inc stays the same, so the codigograde of existing variant rows still leads to this
    // value after the rename.
    c.exec(QStringLiteral("update grade set grade = :grade where inc = :inc"),
           {{QStringLiteral("grade"), valor}, {QStringLiteral("inc"), inc}});
    return {};
}

void excluirValor(Connection& c, int inc)
{
    db::emTransacao(
        c,
        [&] {
            c.exec(QStringLiteral("delete from grade where inc = :inc"), {{QStringLiteral("inc"), inc}});
            // Bound as text because incluirValor also writes codigograde as text. The rows go
            // whatever quantity they hold; entradagrade rows are left alone.
            c.exec(QStringLiteral("delete from produtosgrade where codigograde = :inc"),
                   {{QStringLiteral("inc"), QString::number(inc)}});
        },
        1);
}

bool temModelo(const QString& modelo)
{
    // Trimmed for the test, so a box holding only spaces counts as no model. The table is not
    // consulted: an unknown name also gives true, and criarGradeDoProduto then inserts nothing and
    // returns 0.
    const QString m = modelo.trimmed();
    return !m.isEmpty() && m.compare(QStringLiteral("nenhuma"), Qt::CaseInsensitive) != 0;
}

qint64 criarGradeDoProduto(Connection& c, const QString& codigofilial, const QString& codigo, const QString& descricao,
                           const QString& modelo)
{
    if (!temModelo(modelo))
        return 0;
    // A model with P, M and G gives three rows and returns 3. Rows already present are not looked
    // for, so this suits a product that has no variants at the branch yet.
    return c.exec(QStringLiteral(
                      "insert into produtosgrade (codigofilial, codigo, descricao, descricaograde, grade, codigograde) "
                      "select :filial, :codigo, :descricao, modelo, grade, inc from grade where modelo = :modelo "
                      "order by inc"),
                  {{QStringLiteral("filial"), codigofilial},
                   {QStringLiteral("codigo"), codigo},
                   {QStringLiteral("descricao"), descricao},
                   {QStringLiteral("modelo"), modelo}});
}

// Both branches return the same columns in the same order, so a caller can read either list alike.
// The receipt number matters only for entradagrade.
DataSet listarGradeQtd(Connection& c, const QString& arquivo, const QString& codigo, const QString& codigofilial,
                       const QString& entradaNumero)
{
    const Params p = {{QStringLiteral("codigo"), codigo}, {QStringLiteral("filial"), codigofilial}};
    if (arquivo.compare(QStringLiteral("entradagrade"), Qt::CaseInsensitive) == 0) {
        // The number goes into a copy because the connection refuses a parameter that the
        // statement does not name, and the produtosgrade query has no :numero.
        Params q = p;
        q.push_back({QStringLiteral("numero"), entradaNumero});
        return c.select(QStringLiteral("select inc, codigofilial, descricaograde, grade, codigo, codigograde, "
                                       "descricao, quantidade from entradagrade where codigo = :codigo and "
                                       "codigofilial = :filial and numero = :numero order by inc"),
                        q);
    }
    return c.select(QStringLiteral("select inc, codigofilial, descricaograde, grade, codigo, codigograde, descricao, "
                                   "quantidade from produtosgrade where codigo = :codigo and codigofilial = :filial "
                                   "order by inc"),
                    p);
}

bool temGrade(Connection& c, const QString& codigo, const QString& codigofilial)
{
    // Only the presence of a row counts, so a product whose variants all have quantity 0 still has
    // a grade.
    return c
        .scalar(QStringLiteral("select 1 from produtosgrade where codigo = :codigo and codigofilial = :filial "
                               "limit 1"),
                {{QStringLiteral("codigo"), codigo}, {QStringLiteral("filial"), codigofilial}})
        .isValid();
}

void limparDistribuicao(Connection& c, const QString& entradaNumero, const QString& codigo, const QString& codigofilial)
{
    // All three keys are needed: without the number, the product's distributions in other receipts
    // of the branch would be deleted too.
    c.exec(QStringLiteral("delete from entradagrade where numero = :numero and codigo = :codigo and "
                          "codigofilial = :filial"),
           {{QStringLiteral("numero"), entradaNumero},
            {QStringLiteral("codigo"), codigo},
            {QStringLiteral("filial"), codigofilial}});
}

// linha must be a valid row of v, and v must have the columns descricaograde, grade, codigograde
// and descricao, as listarGradeQtd returns them. The quantity is stored as given;
// Distribuicao::cabe holds the limit.
void incluirDistribuicao(Connection& c, const QString& entradaNumero, const QString& codigofilial,
                         const QString& codigo, const DataSet& v, int linha, Currency quantidade, const QString& origem)
{
    c.exec(QStringLiteral("insert into entradagrade (numero, codigofilial, descricaograde, grade, codigo, "
                          "codigograde, descricao, quantidade, origem) values (:numero, :filial, :descricaograde, "
                          ":grade, :codigo, :codigograde, :descricao, :quantidade, :origem)"),
           {{QStringLiteral("numero"), entradaNumero},
            {QStringLiteral("filial"), codigofilial},
            {QStringLiteral("descricaograde"), v.field(linha, QStringLiteral("descricaograde")).asString()},
            {QStringLiteral("grade"), v.field(linha, QStringLiteral("grade")).asString()},
            {QStringLiteral("codigo"), codigo},
            {QStringLiteral("codigograde"), v.field(linha, QStringLiteral("codigograde")).asString()},
            {QStringLiteral("descricao"), v.field(linha, QStringLiteral("descricao")).asString()},
            {QStringLiteral("quantidade"), QVariant::fromValue(quantidade)},
            {QStringLiteral("origem"), origem}});
}

// The quantity replaces the stored one and is not added to it: 5 over a stored 3 leaves 5.
bool corrigirQuantidade(Connection& c, int inc, Currency quantidade)
{
    // Matched rows, so an unchanged quantity still counts as found.
    return c.exec(QStringLiteral("update produtosgrade set quantidade = :q where inc = :inc"),
                  {{QStringLiteral("q"), QVariant::fromValue(quantidade)}, {QStringLiteral("inc"), inc}}) > 0;
}

void excluirVariante(Connection& c, int inc)
{
    // This inc is the key of the variant row, not the codigograde, so one product at one branch
    // loses the variant and the model keeps its value.
    c.exec(QStringLiteral("delete from produtosgrade where inc = :inc"), {{QStringLiteral("inc"), inc}});
}

int procurarGrade(const DataSet& variantes, const QString& texto)
{
    // Every text starts with the empty text, so without this test an empty box would select the
    // first variant.
    if (texto.isEmpty())
        return -1;
    // The first match in list order wins, even over an exact one: with GG listed before G, typing
    // G finds GG.
    for (int i = 0; i < variantes.recordCount(); ++i) {
        if (variantes.field(i, QStringLiteral("grade")).asString().startsWith(texto))
            return i;
    }
    return -1;
}

bool valorRepetido(Connection& c, const QString& modelo, int inc, const QString& valor)
{
    // The same condition renomearValor checks before its update, asked here without writing
    // anything.
    return c
        .scalar(QStringLiteral("select inc from grade where modelo = :m and grade = :g and inc <> :inc limit 1"),
                {{QStringLiteral("m"), modelo}, {QStringLiteral("g"), valor}, {QStringLiteral("inc"), inc}})
        .isValid();
}

} // namespace grade
