/*
 * Reads and writes the payables sectors (setorcp) and sub-sectors (subsetorcp) over the caller's
 * connection. Inserts answer with a refusal text for the operator, while updates and deletes
 * answer whether a row was matched. A rename locks the row, writes the new text and relabels the
 * bills of contaspagar that carry the old one, in one transaction. A proposed code is not
 * reserved: when another workstation takes it first, the insert's duplicate-key error becomes the
 * refusal.
 */
#include "payables/Setores.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <stdexcept>

namespace payables {

namespace setores {

// The query must yield a single maximum. Over no rows that maximum is null, which counts as 0 and
// proposes "1"; a highest code of 10 proposes "11".
QString proximo(Connection& c, const QString& sql, const Params& p)
{
    const QVariant v = c.scalar(sql, p);
    return QString::number((v.isValid() && !v.isNull() ? v.toLongLong() : 0) + 1);
}

// 1062 is MySQL's duplicate-entry error, so this test ties the inserts below to that server.
bool chaveDuplicada(const DbError& e)
{
    return e.code() == 1062;
}

} // namespace setores

// A description of spaces counts as empty. The flag changes the wording and nothing else.
std::optional<QString> recusaDescricao(const QString& descricao, bool subsetor)
{
    if (!descricao.trimmed().isEmpty())
        return std::nullopt;
    return subsetor ? QStringLiteral("Informe a descrição do sub-setor!")
                    : QStringLiteral("Informe a descrição do setor!");
}

// The codes sort as text, so "10" comes before "2"; proximoCodigoSetor() casts to a number for
// that reason.
DataSet listarSetores(Connection& c)
{
    return c.select(QStringLiteral("select * from setorcp order by codigo"));
}

QString proximoCodigoSetor(Connection& c)
{
    // By the number, not the text: after 9 and 10 comes 11.
    return setores::proximo(c, QStringLiteral("select max(cast(codigo as unsigned)) from setorcp"), {});
}

bool setorExiste(Connection& c, const QString& codigo)
{
    return c.scalar(QStringLiteral("select count(*) from setorcp where codigo = :c"), {{QStringLiteral("c"), codigo}})
               .toLongLong() > 0;
}

// The code is checked first, then the description, so an operator who left both empty hears about
// the code. No lookup is made beforehand: the insert itself finds out whether the code is taken,
// which leaves no gap between a check and the write.
std::optional<QString> incluirSetor(Connection& c, const Sessao& s, const QString& codigo, const QString& descricao)
{
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("Informe o código do setor!");
    if (auto r = recusaDescricao(descricao, false))
        return r;
    try {
        // The text is upper-cased before the cut because upper-casing can lengthen it (ß becomes
        // SS); cut first, it could exceed 40 characters.
        c.exec(QStringLiteral("insert into setorcp (codigofilial, codigo, descricao) values (:f, :c, :d)"),
               {{QStringLiteral("f"), s.filial},
                {QStringLiteral("c"), codigo.trimmed()},
                {QStringLiteral("d"), descricao.toUpper().left(40)}});
    } catch (const DbError& e) {
        if (setores::chaveDuplicada(e))
            return QStringLiteral("Já existe o código !");
        // Any other database error is not the operator's to correct and goes up to the caller.
        throw;
    }
    return std::nullopt;
}

// An empty description throws here instead of returning a text, so the caller asks
// recusaDescricao() first. The code is compared as given, while incluirSetor() stores it trimmed.
bool alterarSetor(Connection& c, const QString& codigo, const QString& descricao)
{
    if (recusaDescricao(descricao, false))
        throw std::invalid_argument("sector without a description");
    bool feito = false;
    db::emTransacao(c, [&] {
        // "for update" holds the row until the transaction ends. A second rename of the same
        // sector waits, and then reads the label this one wrote, so its relabelling starts from
        // the right old text.
        const QVariant antiga = c.scalar(QStringLiteral("select descricao from setorcp where codigo = :c for update"),
                                         {{QStringLiteral("c"), codigo}});
        // An invalid value is taken as no such row: the lambda leaves without writing and the
        // method returns false.
        feito = antiga.isValid();
        if (!feito)
            return;
        const QString nova = descricao.toUpper().left(40);
        c.exec(QStringLiteral("update setorcp set descricao = :d where codigo = :c"),
               {{QStringLiteral("d"), nova}, {QStringLiteral("c"), codigo}});
        // Bills are matched by code and by old label together, so one with the same code but
        // another text keeps its text. Typing "Luz" over a stored "LUZ" gives the same upper-case
        // text and skips this update. The code is bound as a number, so "07" finds the bills with
        // 7.
        if (antiga.toString() != nova)
            c.exec(QStringLiteral("update contaspagar set setor = :nova where codigoset = :c and setor = :antiga"),
                   {{QStringLiteral("nova"), nova},
                    {QStringLiteral("c"), codigo.toInt()},
                    {QStringLiteral("antiga"), antiga.toString()}});
    });
    return feito;
}

// True when exactly one row went. No bill is touched: those of the sector keep their code and
// label.
bool excluirSetor(Connection& c, const QString& codigo)
{
    return c.exec(QStringLiteral("delete from setorcp where codigo = :c"), {{QStringLiteral("c"), codigo}}) == 1;
}

DataSet listarSubsetores(Connection& c, const QString& codigoSetor)
{
    // Sub-sectors with the same description follow in the order of inc, which keeps the list
    // stable.
    return c.select(QStringLiteral("select * from subsetorcp where codigosetor = :s order by descricao, inc"),
                    {{QStringLiteral("s"), codigoSetor}});
}

// The match is on the sector's description as stored in the sub-sector rows, not on its code.
// Sectors that share a description give their sub-sectors together, and a repeated name is
// repeated in the result.
QStringList subsetoresPorDescricaoSetor(Connection& c, const QString& descricaoSetor)
{
    QStringList r;
    const DataSet ds = c.select(QStringLiteral("select descricao from subsetorcp where descricaosetor = :s"
                                               " order by descricao"),
                                {{QStringLiteral("s"), descricaoSetor}});
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("descricao")).asString();
    return r;
}

// The row must exist and come from a query that brings all eleven columns read here, as the
// "select *" queries of this namespace do.
SubSetor subsetorDe(const DataSet& l, int i)
{
    SubSetor s;
    s.inc = l.field(i, QStringLiteral("inc")).asInteger();
    s.codigo = l.field(i, QStringLiteral("codigo")).asString();
    s.descricao = l.field(i, QStringLiteral("descricao")).asString();
    s.codigoSetor = l.field(i, QStringLiteral("codigosetor")).asString();
    s.descricaoSetor = l.field(i, QStringLiteral("descricaosetor")).asString();
    s.contaDebito = l.field(i, QStringLiteral("contadebito")).asString();
    s.contaBancaria = l.field(i, QStringLiteral("contabancaria")).asString();
    s.conta = l.field(i, QStringLiteral("conta")).asString();
    s.descricaoConta = l.field(i, QStringLiteral("descricaoconta")).asString();
    s.subconta = l.field(i, QStringLiteral("subconta")).asString();
    s.descricaoSubconta = l.field(i, QStringLiteral("descricaosubconta")).asString();
    return s;
}

std::optional<SubSetor> subsetor(Connection& c, const QString& codigoSetor, const QString& codigo)
{
    const DataSet ds = c.select(QStringLiteral("select * from subsetorcp where codigosetor = :s and codigo = :c"),
                                {{QStringLiteral("s"), codigoSetor}, {QStringLiteral("c"), codigo}});
    if (ds.isEmpty())
        return std::nullopt;
    return subsetorDe(ds, 0);
}

// Numbering runs within the sector. One with codes 1, 2 and 5 gets "6"; gaps are not filled.
QString proximoCodigoSubsetor(Connection& c, const QString& codigoSetor)
{
    return setores::proximo(
        c, QStringLiteral("select max(cast(codigo as unsigned)) from subsetorcp where codigosetor = :s"),
        {{QStringLiteral("s"), codigoSetor}});
}

// Another sector may use the same sub-sector code, so both codes go into the test.
bool subsetorExiste(Connection& c, const QString& codigoSetor, const QString& codigo)
{
    return c.scalar(QStringLiteral("select count(*) from subsetorcp where codigosetor = :s and codigo = :c"),
                    {{QStringLiteral("s"), codigoSetor}, {QStringLiteral("c"), codigo}})
               .toLongLong() > 0;
}

// The sub-sector is taken by value, so clearing its bank account below leaves the caller's copy as
// it was.
std::optional<QString> incluirSubsetor(Connection& c, const Sessao& s, SubSetor sub)
{
    if (sub.codigo.trimmed().isEmpty())
        return QStringLiteral("Informe o código do sub-setor!");
    if (auto r = recusaDescricao(sub.descricao, true))
        return r;
    // With "S" a blank account is refused. With any other value the account is dropped, so "N"
    // with account "123" is stored with no account.
    if (sub.contaDebito == QLatin1String("S") && sub.contaBancaria.trimmed().isEmpty())
        return QStringLiteral("Escolha uma conta bancária para débito !");
    if (sub.contaDebito != QLatin1String("S"))
        sub.contaBancaria.clear();
    try {
        // The texts are cut to fixed lengths before they are bound. The code is trimmed but not
        // cut.
        c.exec(QStringLiteral("insert into subsetorcp (codigo, descricao, codigofilial, codigosetor, descricaosetor,"
                              " contadebito, contabancaria, conta, descricaoconta, subconta, descricaosubconta)"
                              " values (:c, :d, :f, :s, :ds, :cd, :cb, :conta, :dconta, :sub, :dsub)"),
               {{QStringLiteral("c"), sub.codigo.trimmed()},
                {QStringLiteral("d"), sub.descricao.toUpper().left(40)},
                {QStringLiteral("f"), s.filial},
                {QStringLiteral("s"), sub.codigoSetor},
                {QStringLiteral("ds"), sub.descricaoSetor.left(40)},
                {QStringLiteral("cd"), sub.contaDebito.left(1)},
                {QStringLiteral("cb"), sub.contaBancaria.left(20)},
                {QStringLiteral("conta"), sub.conta.left(5)},
                {QStringLiteral("dconta"), sub.descricaoConta.left(45)},
                {QStringLiteral("sub"), sub.subconta.left(5)},
                {QStringLiteral("dsub"), sub.descricaoSubconta.left(45)}});
    } catch (const DbError& e) {
        if (setores::chaveDuplicada(e))
            return QStringLiteral("Já existe o código !");
        throw;
    }
    return std::nullopt;
}

// The row is found by inc. Its code and sector do not change, and whatever codigo and codigoSetor
// hold in the argument is ignored.
bool alterarSubsetor(Connection& c, const SubSetor& sub)
{
    if (recusaDescricao(sub.descricao, true))
        throw std::invalid_argument("sub-sector without a description");
    bool feito = false;
    db::emTransacao(c, [&] {
        // The old label must be read before the update overwrites it, because the bills are found
        // by it. The codes also come from this locked row and not from the argument.
        const DataSet antes = c.select(QStringLiteral("select descricao, codigo, codigosetor from subsetorcp"
                                                      " where inc = :i for update"),
                                       {{QStringLiteral("i"), sub.inc}});
        feito = !antes.isEmpty();
        if (!feito)
            return;
        const QString nova = sub.descricao.toUpper().left(40);
        c.exec(QStringLiteral("update subsetorcp set descricao = :d, contadebito = :cd, contabancaria = :cb,"
                              " conta = :conta, descricaoconta = :dconta, subconta = :sub,"
                              " descricaosubconta = :dsub where inc = :i"),
               {{QStringLiteral("d"), nova},
                {QStringLiteral("cd"), sub.contaDebito.left(1)},
                {QStringLiteral("cb"), sub.contaBancaria.left(20)},
                {QStringLiteral("conta"), sub.conta.left(5)},
                {QStringLiteral("dconta"), sub.descricaoConta.left(45)},
                {QStringLiteral("sub"), sub.subconta.left(5)},
                {QStringLiteral("dsub"), sub.descricaoSubconta.left(45)},
                {QStringLiteral("i"), sub.inc}});
        const QString antiga = antes.field(0, QStringLiteral("descricao")).asString();
        // Both codes and the old label must match, so a sub-sector of the same name under another
        // sector leaves its bills alone. An unchanged label skips the update.
        if (antiga != nova)
            c.exec(QStringLiteral("update contaspagar set subsetor = :nova where codigoset = :s and codigosubset = :c"
                                  " and subsetor = :antiga"),
                   {{QStringLiteral("nova"), nova},
                    {QStringLiteral("s"), antes.field(0, QStringLiteral("codigosetor")).asString().toInt()},
                    {QStringLiteral("c"), antes.field(0, QStringLiteral("codigo")).asString().toInt()},
                    {QStringLiteral("antiga"), antiga}});
    });
    return feito;
}

// Deletes by inc, because a sub-sector's code alone does not tell its sector.
bool excluirSubsetor(Connection& c, qint64 inc)
{
    return c.exec(QStringLiteral("delete from subsetorcp where inc = :i"), {{QStringLiteral("i"), inc}}) == 1;
}

} // namespace payables
