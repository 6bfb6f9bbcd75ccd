/*
 * Lists, inserts, updates and deletes the rows of classefiscal, and offers the operations that can
 * be chosen for one. Both writes take their values from valores, so a ClasseFiscal reaches the
 * table through the same parameter names either way. The inc column identifies a row for update,
 * delete and the duplicate check. That check is separate: the writing functions do not call it, so
 * a caller who wants unique codes must ask first.
 */
#include "config/ClassesFiscais.h"

namespace config {

namespace {

// Binds every column but inc. The names must match the placeholders in both statements below, so a
// new column means changing this list, the insert's columns and values, and the update. Rates go
// through toSql; texts are bound as they are.
Params valores(const ClasseFiscal& cf)
{
    return {{QStringLiteral("codigo"), cf.codigo},
            {QStringLiteral("descricao"), cf.descricao},
            {QStringLiteral("reducao"), cf.reducao.toSql()},
            {QStringLiteral("usar"), cf.UsarICMSDiferenciado},
            {QStringLiteral("padrao"), cf.ICMSpadrao.toSql()},
            {QStringLiteral("ePJ"), cf.ICMSEstadoPJ.toSql()},
            {QStringLiteral("ePF"), cf.ICMSEstadoPF.toSql()},
            {QStringLiteral("oPJ"), cf.ICMSOutroEstadoPJ.toSql()},
            {QStringLiteral("oPF"), cf.ICMSOutroEstadoPF.toSql()},
            {QStringLiteral("lei"), cf.lei},
            {QStringLiteral("lei2"), cf.lei2},
            {QStringLiteral("tribE"), cf.tributacaoEstado},
            {QStringLiteral("tribF"), cf.tributacaoForaEstado},
            {QStringLiteral("redF"), cf.reducaoforaEstado.toSql()},
            {QStringLiteral("stePJ"), cf.ICMSSTEstadoPJ.toSql()},
            {QStringLiteral("stePF"), cf.ICMSSTEstadoPF.toSql()},
            {QStringLiteral("stoPJ"), cf.ICMSSTOutroEstadoPJ.toSql()},
            {QStringLiteral("stoPF"), cf.ICMSSTOutroEstadoPF.toSql()},
            {QStringLiteral("redST"), cf.reducaoSTestado.toSql()},
            {QStringLiteral("redSTF"), cf.reducaoSTForaEstado.toSql()},
            {QStringLiteral("cfopE"), cf.cfopestado},
            {QStringLiteral("cfopF"), cf.cfopoutroestado}};
}

} // namespace

// A blank box means no rate and gives a default Currency, while text that is not a number gives
// nullopt, so the caller can tell an empty field from a typing error.
std::optional<Currency> valorAliquota(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return Currency();
    return Currency::parse(texto.trimmed());
}

DataSet listarClassesFiscais(Connection& c)
{
    return c.select(QStringLiteral("select * from classefiscal order by inc"));
}

// `excetoInc` leaves out the row being edited, which would otherwise clash with its own code:
// saving row 7 with its code unchanged finds nothing. For a new class pass an inc that no row has.
// One match is enough, hence the limit.
bool codigoClasseFiscalEmUso(Connection& c, const QString& codigo, qint64 excetoInc)
{
    return !c.select(QStringLiteral("select inc from classefiscal where codigo = :codigo and inc <> :inc limit 1"),
                     {{QStringLiteral("codigo"), codigo}, {QStringLiteral("inc"), excetoInc}})
                .isEmpty();
}

// inc is not among the columns, so the table supplies it, and it is not returned to the caller.
void incluirClasseFiscal(Connection& c, const ClasseFiscal& cf)
{
    c.exec(QStringLiteral("insert into classefiscal (codigo, descricao, reducao, UsarICMSDiferenciado, ICMSpadrao, "
                          "ICMSEstadoPJ, ICMSEstadoPF, ICMSOutroEstadoPJ, ICMSOutroEstadoPF, lei, lei2, "
                          "tributacaoEstado, tributacaoForaEstado, reducaoforaEstado, ICMSSTEstadoPJ, ICMSSTEstadoPF, "
                          "ICMSSTOutroEstadoPJ, ICMSSTOutroEstadoPF, reducaoSTestado, reducaoSTForaEstado, cfopestado, "
                          "cfopoutroestado) VALUES (:codigo, :descricao, :reducao, :usar, :padrao, :ePJ, :ePF, :oPJ, "
                          ":oPF, :lei, :lei2, :tribE, :tribF, :redF, :stePJ, :stePF, :stoPJ, :stoPF, :redST, :redSTF, "
                          ":cfopE, :cfopF)"),
           valores(cf));
}

// Rewrites all the columns, not just the changed ones, so `cf` must be complete: a field left at
// its default replaces the stored value.
qint64 alterarClasseFiscal(Connection& c, qint64 inc, const ClasseFiscal& cf)
{
    Params p = valores(cf);
    // The insert has no :inc placeholder, so the key is added here and not in valores.
    p.push_back({QStringLiteral("inc"), inc});
    // Some names differ from the insert in case, such as ICMSoutroEstadoPJ; MySQL ignores case in
    // column names.
    return c.exec(
        QStringLiteral("UPDATE classefiscal set codigo=:codigo, descricao=:descricao, reducao=:reducao, "
                       "lei=:lei, lei2=:lei2, UsarICMSDiferenciado=:usar, ICMSpadrao=:padrao, "
                       "ICMSEstadoPJ=:ePJ, ICMSEstadoPF=:ePF, ICMSoutroEstadoPJ=:oPJ, ICMSoutroEstadoPF=:oPF, "
                       "tributacaoEstado=:tribE, tributacaoForaEstado=:tribF, reducaoforaEstado=:redF, "
                       "ICMSSTEstadoPJ=:stePJ, ICMSSTEstadoPF=:stePF, ICMSSTOutroEstadoPJ=:stoPJ, "
                       "ICMSSTOutroEstadoPF=:stoPF, reducaoSTestado=:redST, reducaoSTForaEstado=:redSTF, "
                       "cfopestado=:cfopE, cfopoutroestado=:cfopF WHERE inc=:inc"),
        p);
}

// Deletes without asking whether the class is still referred to; that question belongs to the
// caller.
qint64 excluirClasseFiscal(Connection& c, qint64 inc)
{
    return c.exec(QStringLiteral("delete from classefiscal where inc=:inc"), {{QStringLiteral("inc"), inc}});
}

// Chooses by the first character of the code: with '5' an operation 5102 is listed and 6102 is
// not. Each item is the code, " - " and the description, so the code can be read back from the
// start of the text. No match gives an empty list.
QStringList operacoesParaClasseFiscal(Connection& c, QChar digito)
{
    DataSet ops = c.select(QStringLiteral("select codigo, descricao from nfoperacao WHERE LEFT(codigo,1) = :digito "
                                          "order by codigo"),
                           {{QStringLiteral("digito"), QString(digito)}});
    QStringList itens;
    for (int i = 0; i < ops.recordCount(); ++i)
        itens << ops.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                     ops.field(i, QStringLiteral("descricao")).asString();
    return itens;
}

} // namespace config
