/*
 * Reads and writes the finance company record, converts and checks its CNPJ and CEP texts, and
 * maintains the expense accounts that belong to each branch's closing. The item lists join a code
 * and a name with a blank, and itensSubcontasDespesa and incluirContaFechamento cut such items
 * apart again by position, so the code must fill five characters. For the CNPJ the order is to
 * strip the mask, check the bare digits with recusaCNPJ, then put the mask back.
 */
#include "payables/Financeira.h"

#include "core/ValidaCPFCNPJ.h"
#include "platform/db/Connection.h"

namespace payables {

namespace {

// An empty text passes, so both callers check the length first. It also keeps letters out of
// ValidaCNPJ.
bool soDigitos(const QString& t)
{
    for (const QChar ch : t)
        if (!ch.isDigit())
            return false;
    return true;
}

// Reads from row 0, so the caller must already know that the result has a row.
QString campo(const DataSet& ds, const char* nome)
{
    return ds.field(0, QString::fromLatin1(nome)).asString();
}

} // namespace

std::optional<Financeira> primeiraFinanceira(Connection& c)
{
    // The order by makes the first company the one with the lowest id, whatever order the server
    // stores rows in.
    const DataSet ds = c.select(QStringLiteral("select * from financeira order by id limit 1"));
    if (ds.isEmpty())
        return std::nullopt;
    Financeira f;
    f.id = ds.field(0, QStringLiteral("id")).asInteger();
    f.ncontrato = campo(ds, "ncontrato");
    f.datacontrato = ds.field(0, QStringLiteral("datacontrato")).asDate();
    f.empresa = campo(ds, "empresa");
    f.fantasia = campo(ds, "fantasia");
    f.cnpj = campo(ds, "cnpj");
    f.inscricao = campo(ds, "inscricao");
    f.endereco = campo(ds, "endereco");
    f.cidade = campo(ds, "cidade");
    f.bairro = campo(ds, "bairro");
    f.cep = campo(ds, "cep");
    f.estado = campo(ds, "estado");
    f.telefone1 = campo(ds, "telefone1");
    f.telefone2 = campo(ds, "telefone2");
    f.telefone3 = campo(ds, "telefone3");
    f.email = campo(ds, "email");
    f.inscricaomunicipal = campo(ds, "inscricaomunicipal");
    return f;
}

QStringList itensFinanceiras(Connection& c)
{
    QStringList r;
    const DataSet ds = c.select(QStringLiteral("select id, fantasia from financeira order by id"));
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("id")).asString() + QLatin1Char(' ') +
                 ds.field(i, QStringLiteral("fantasia")).asString();
    return r;
}

// Insert and update share one parameter list and one column list. The cuts apply to the bound
// values only: f keeps its full texts after the call, and on an insert just its id changes.
void gravarFinanceira(Connection& c, Financeira& f)
{
    // The widths for cnpj (18) and cep (10) fit the masked forms 99.999.999/9999-99 and
    // 99.999-999. An invalid contract date is bound as an empty QVariant.
    const Params p{{QStringLiteral("ncontrato"), f.ncontrato.left(10)},
                   {QStringLiteral("datacontrato"), f.datacontrato.isValid() ? QVariant(f.datacontrato) : QVariant()},
                   {QStringLiteral("empresa"), f.empresa.left(30)},
                   {QStringLiteral("fantasia"), f.fantasia.left(30)},
                   {QStringLiteral("cnpj"), f.cnpj.left(18)},
                   {QStringLiteral("inscricao"), f.inscricao.left(20)},
                   {QStringLiteral("endereco"), f.endereco.left(40)},
                   {QStringLiteral("cidade"), f.cidade.left(30)},
                   {QStringLiteral("bairro"), f.bairro.left(20)},
                   {QStringLiteral("cep"), f.cep.left(10)},
                   {QStringLiteral("estado"), f.estado.left(2)},
                   {QStringLiteral("telefone1"), f.telefone1.left(16)},
                   {QStringLiteral("telefone2"), f.telefone2.left(16)},
                   {QStringLiteral("telefone3"), f.telefone3.left(16)},
                   {QStringLiteral("email"), f.email.left(40)},
                   {QStringLiteral("inscricaomunicipal"), f.inscricaomunicipal.left(20)}};
    // Each column name is also its parameter name, so cnpj becomes :cnpj in the insert and
    // cnpj=:cnpj in the update. A column added here needs an entry of the same name in p.
    static const QString colunas = QStringLiteral(
        "ncontrato,datacontrato,empresa,fantasia,cnpj,inscricao,endereco,cidade,bairro,cep,estado,telefone1,"
        "telefone2,telefone3,email,inscricaomunicipal");
    const QStringList nomes = colunas.split(QLatin1Char(','));
    if (f.id == 0) {
        QStringList valores;
        for (const QString& n : nomes)
            valores << QLatin1Char(':') + n;
        c.exec(QStringLiteral("insert into financeira (") + colunas + QStringLiteral(") values (") +
                   valores.join(QLatin1Char(',')) + QLatin1Char(')'),
               p);
        // The key has to be read right after the insert on the same connection. With it in f, the
        // next save updates this row and does not add another.
        f.id = qint64(c.lastInsertId());
        return;
    }
    QStringList sets;
    for (const QString& n : nomes)
        sets << n + QStringLiteral("=:") + n;
    // The id is added to a copy because only the update names it; p stays as the insert uses it.
    Params q = p;
    q.push_back({QStringLiteral("id"), f.id});
    c.exec(QStringLiteral("update financeira set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where id=:id"), q);
}

QString cnpjSemMascara(const QString& texto)
{
    // Only the length is tested, not the separators. 00.111.222/3333-44 gives 00111222333344: the
    // pieces start at 0, 3, 7, 11 and 16, each skipping one separator.
    if (texto.size() != 18)
        return texto;
    return texto.mid(0, 2) + texto.mid(3, 3) + texto.mid(7, 3) + texto.mid(11, 4) + texto.mid(16, 2);
}

// Takes the text without its mask, since an 18-character masked one is refused for its length. The
// tests run from the plainest fault to the check digits, so the user gets the most precise
// message.
std::optional<RecusaCaixa> recusaCNPJ(const QString& texto)
{
    if (texto.isEmpty())
        return RecusaCaixa{QStringLiteral("CNPJ não pode ser vazio !"), QLatin1Char('C')};
    if (texto.size() != 14)
        return RecusaCaixa{QStringLiteral("CNPJ incorreto! Verifique a quantidade de números!"), QLatin1Char('E')};
    if (!soDigitos(texto) || !ValidaCNPJ(texto))
        return RecusaCaixa{QStringLiteral("Cnpj inválido, verifique !"), QLatin1Char('C')};
    return std::nullopt;
}

// The length is not checked, so pass 14 digits: an empty text would come back as the bare
// separators ../-.
QString cnpjComMascara(const QString& d)
{
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
           d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

QString cepSemMascara(const QString& texto)
{
    if (texto.size() != 10)
        return texto;
    // 12.345-678 gives 12345678; the point at index 2 and the hyphen at index 6 are skipped.
    return texto.mid(0, 2) + texto.mid(3, 3) + texto.mid(7, 3);
}

std::optional<QString> cepComMascara(const QString& texto)
{
    // Eight digits are required, so an already masked CEP gives nothing: strip it with
    // cepSemMascara first. 12345678 becomes 12.345-678.
    if (texto.size() != 8 || !soDigitos(texto))
        return std::nullopt;
    return texto.mid(0, 2) + QLatin1Char('.') + texto.mid(2, 3) + QLatin1Char('-') + texto.mid(5, 3);
}

// The branch is compared as given, without the cut to five characters that incluirContaFechamento
// makes, so pass the bare code and not a list item.
DataSet contasFechamento(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from contfinanceiro where codigofilial = :f order by conta, subconta"),
                    {{QStringLiteral("f"), filial}});
}

QStringList itensContasDespesa(Connection& c)
{
    QStringList r;
    // There is no order by, so callers must not count on the order of the items.
    const DataSet ds = c.select(QStringLiteral("select conta, descricao from despesas"));
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("conta")).asString() + QLatin1Char(' ') +
                 ds.field(i, QStringLiteral("descricao")).asString();
    return r;
}

QStringList itensSubcontasDespesa(Connection& c, const QString& itemConta)
{
    QStringList r;
    // The account is found by the first five characters of the chosen item, as itensContasDespesa
    // wrote it: 00012 ENERGIA looks up 00012.
    const DataSet ds = c.select(QStringLiteral("select idsubconta, descricao from despesasub where idconta = :c"),
                                {{QStringLiteral("c"), itemConta.left(5)}});
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char(' ') +
                 ds.field(i, QStringLiteral("descricao")).asString();
    return r;
}

QStringList itensFiliais(Connection& c)
{
    QStringList r;
    const DataSet ds = c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 ds.field(i, QStringLiteral("descricao")).asString();
    return r;
}

// From 00012 ENERGIA come account 12 and name ENERGIA. A code part that is not a number becomes 0,
// because toLongLong fails to 0.
bool incluirContaFechamento(Connection& c, const ContaFechamento& e)
{
    // The sub-account's name also starts at the seventh character: the sixth is the separating blank.
    const Params p{{QStringLiteral("f"), e.filial.left(5)},
                   {QStringLiteral("c"), e.itemConta.left(5).trimmed().toLongLong()},
                   {QStringLiteral("d"), e.itemConta.mid(6).left(30)},
                   {QStringLiteral("s"), e.itemSubconta.left(5).trimmed().toLongLong()},
                   {QStringLiteral("ds"), e.itemSubconta.mid(6).left(30)},
                   {QStringLiteral("a"), e.abater ? QStringLiteral("S") : QStringLiteral("N")}};
    // insert ignore skips a duplicate key without an error and reports no row, which is how the
    // caller learns that the entry was already there.
    return c.exec(QStringLiteral("insert ignore into contfinanceiro (codigofilial, conta, descricao, subconta,"
                                 " descricaosub, abater) values (:f, :c, :d, :s, :ds, :a)"),
                  p) == 1;
}

// The number of deleted rows is not looked at: removing an entry that is already gone is no error.
void excluirContaFechamento(Connection& c, const QString& filial, qint64 conta, qint64 subconta)
{
    c.exec(QStringLiteral("delete from contfinanceiro where conta = :c and subconta = :s and codigofilial = :f"),
           {{QStringLiteral("c"), conta}, {QStringLiteral("s"), subconta}, {QStringLiteral("f"), filial}});
}

} // namespace payables
