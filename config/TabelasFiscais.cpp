/*
 * Searches and maintains the fiscal tables through SQL on the connection the caller passes. The
 * searches choose a column from an enum, join its name into the statement and bind the typed text
 * as a pattern from padraoContem, so they all match in the same way. The writes bind their values
 * by name and open no transaction of their own. Updates and deletes return the row count, which
 * lets the caller notice a key that matched nothing.
 */
#include "config/TabelasFiscais.h"
#include "platform/db/Like.h"

namespace config {

QString padraoContem(const QString& texto)
{
    return db::contemLike(texto);
}

DataSet buscarNcm(Connection& c, BuscaNcm campo, const QString& texto)
{
    // The column name can only be one of these two literals, so joining it into the SQL brings in
    // no typed text. The same column filters and sorts.
    const QString coluna = campo == BuscaNcm::Codigo ? QStringLiteral("codigoncm") : QStringLiteral("descricaoncm");
    return c.select(QStringLiteral("select * from tabelancm where ") + coluna +
                        QStringLiteral(" like :padrao order by ") + coluna + QStringLiteral(" limit 50"),
                    {{QStringLiteral("padrao"), padraoContem(texto)}});
}

DataSet filtrarPisCofins(Connection& c, FiltroPisCofins campo, const QString& valor)
{
    // Cst is the fallback: a value added to the enum would filter by cst until it gets its own
    // case here.
    const QString coluna = campo == FiltroPisCofins::Suspensao   ? QStringLiteral("codigosuspensao")
                           : campo == FiltroPisCofins::Descricao ? QStringLiteral("descricaoproduto")
                                                                 : QStringLiteral("cst");
    return c.select(QStringLiteral("select * from tabelacstpiscofins WHERE ") + coluna +
                        QStringLiteral(" like :padrao order by id"),
                    {{QStringLiteral("padrao"), padraoContem(valor)}});
}

// The order of the tests decides which box is reported: with all three blank, the answer is box 0.
// Text made only of spaces counts as blank.
std::pair<QString, int> verificarPisCofins(const CodigoPisCofins& r)
{
    if (r.codigosuspensao.trimmed().isEmpty())
        return {QStringLiteral("Digite o código suspensão !"), 0};
    if (r.cst.trimmed().isEmpty())
        return {QStringLiteral("Digite o CST !"), 1};
    if (r.descricaoproduto.trimmed().isEmpty())
        return {QStringLiteral("Digite a descrição !"), 2};
    // Gives an empty message and the number 0. Since 0 is also the first box, callers must test
    // the message and not the number.
    return {};
}

void incluirPisCofins(Connection& c, const CodigoPisCofins& r)
{
    // Only three values come from r; the other columns are literals in the statement.
    c.exec(QStringLiteral("INSERT INTO tabelacstpiscofins (codigosuspensao, cst, descricaoproduto, ncm, aliquotapis, "
                          "aliquotacofins, inicioescrituracao, terminoescrituracao) VALUES (:codigo, :cst, :descricao, "
                          "'', 0.00, 0.00, '', '')"),
           {{QStringLiteral("codigo"), r.codigosuspensao},
            {QStringLiteral("cst"), r.cst},
            {QStringLiteral("descricao"), r.descricaoproduto}});
}

// Leaves the NCM, the rates and the validity columns of the row untouched.
qint64 alterarPisCofins(Connection& c, qint64 id, const CodigoPisCofins& r)
{
    return c.exec(QStringLiteral("UPDATE tabelacstpiscofins SET codigosuspensao = :codigo, cst = :cst, "
                                 "descricaoproduto = :descricao WHERE id = :id"),
                  {{QStringLiteral("codigo"), r.codigosuspensao},
                   {QStringLiteral("cst"), r.cst},
                   {QStringLiteral("descricao"), r.descricaoproduto},
                   {QStringLiteral("id"), id}});
}

DataSet filtrarStNcm(Connection& c, FiltroStNcm campo, const QString& valor)
{
    // Ncm is the fallback here and searches the nbmsh column.
    const QString coluna = campo == FiltroStNcm::Descricao ? QStringLiteral("descricao")
                           : campo == FiltroStNcm::Grupo   ? QStringLiteral("grupo")
                                                           : QStringLiteral("nbmsh");
    // The inc column settles the order of rows with equal descriptions, so it stays the same
    // between calls.
    return c.select(QStringLiteral("select * from tabelastncm WHERE ") + coluna +
                        QStringLiteral(" like :padrao ORDER BY descricao, inc"),
                    {{QStringLiteral("padrao"), padraoContem(valor)}});
}

namespace {
// Shared by the insert and the update. The names here must match the placeholders of both
// statements, so a new column has to be added in all three places. The rates are converted with
// toSql before binding.
Params valoresSt(const StNcm& r)
{
    return {{QStringLiteral("estado"), r.estado},
            {QStringLiteral("nbmsh"), r.nbmsh},
            {QStringLiteral("descricao"), r.descricao},
            {QStringLiteral("interna"), r.aliquotainterna.toSql()},
            {QStringLiteral("importacao"), r.aliquotaimportacao.toSql()},
            {QStringLiteral("a4"), r.aliquota4.toSql()},
            {QStringLiteral("a7"), r.aliquota7.toSql()},
            {QStringLiteral("a12"), r.aliquota12.toSql()},
            {QStringLiteral("grupo"), r.grupo}};
}
} // namespace

void incluirStNcm(Connection& c, const StNcm& r)
{
    // The inc column is not in the list, so its value is left to the database.
    c.exec(QStringLiteral("INSERT INTO tabelastncm (estado, nbmsh, descricao, aliquotainterna, aliquotaimportacao, "
                          "aliquota4, aliquota7, aliquota12, grupo) VALUES (:estado, :nbmsh, :descricao, :interna, "
                          ":importacao, :a4, :a7, :a12, :grupo)"),
           valoresSt(r));
}

qint64 alterarStNcm(Connection& c, qint64 inc, const StNcm& r)
{
    Params p = valoresSt(r);
    // The key is added only for the update, because the insert has no :inc placeholder.
    p.push_back({QStringLiteral("inc"), inc});
    return c.exec(QStringLiteral("UPDATE tabelastncm SET estado = :estado, nbmsh = :nbmsh, descricao = :descricao, "
                                 "aliquotainterna = :interna, aliquotaimportacao = :importacao, aliquota4 = :a4, "
                                 "aliquota7 = :a7, aliquota12 = :a12, grupo = :grupo WHERE inc = :inc"),
                  p);
}

// Removes at most the rows with this inc and returns 0 when there are none.
qint64 excluirStNcm(Connection& c, qint64 inc)
{
    return c.exec(QStringLiteral("delete from tabelastncm where inc=:inc"), {{QStringLiteral("inc"), inc}});
}

qint64 linhasIbpt(Connection& c)
{
    // The count is one value even for an empty table, which gives 0.
    return c.scalar(QStringLiteral("select count(*) as linhas FROM tabelaibpt")).toLongLong();
}

} // namespace config

namespace config {
// The result goes through toString, so a missing value reaches the caller as an empty string and
// not as an error.
QString estadoDaFilial(Connection& c, const QString& filial)
{
    return c
        .scalar(QStringLiteral("select estado from filiais where codigofilial = :f"), {{QStringLiteral("f"), filial}})
        .toString();
}
} // namespace config
