/*
 * Reads and writes the dependentes rows of a customer. A row travels from the dependentes query
 * through dependenteDaLinha into a Dependente, and back through valores, which prepares the fields
 * the insert and the update share. Changing and deleting go by the dependant's id, so that id must
 * come from a row read earlier.
 */
#include "customers/Dependentes.h"

#include "platform/db/Connection.h"

namespace clientes {

namespace {

// Drops everything but digits: "(81) 3333-4444" becomes "8133334444".
QString digitos(const QString& t)
{
    QString r;
    for (const QChar ch : t)
        if (ch.isDigit())
            r += ch;
    return r;
}

// Both statements bind these names, so a renamed key must change in both. Digits are extracted
// before the cut, so punctuation does not use up the 16 or 14 characters. An invalid birth date is
// stored as null.
Params valores(const Dependente& d)
{
    return {{QStringLiteral("nome"), d.nome.toUpper().left(30)},
            {QStringLiteral("tel"), digitos(d.telefone).left(16)},
            {QStringLiteral("cpf"), digitos(d.cpf).left(14)},
            {QStringLiteral("rg"), d.identidade.left(15)},
            {QStringLiteral("nasc"), d.nascimento.isValid() ? QVariant(d.nascimento) : QVariant()},
            {QStringLiteral("prof"), d.profissao.left(40)},
            {QStringLiteral("sal"), d.salario.toSql()}};
}

} // namespace

DataSet dependentes(Connection& c, qint64 codigoCliente)
{
    return c.select(QStringLiteral("select * from dependentes where codigocliente = :c order by nome, id"),
                    {{QStringLiteral("c"), codigoCliente}});
}

Dependente dependenteDaLinha(const DataSet& d, int linha)
{
    Dependente r;
    // A row out of range, such as -1, gives an empty Dependente with id 0.
    if (linha < 0 || linha >= d.recordCount())
        return r;
    auto f = [&](const char* n) { return d.field(linha, QString::fromLatin1(n)); };
    r.id = f("id").asInteger();
    r.nome = f("nome").asString();
    r.telefone = f("telefone").asString();
    r.cpf = f("cpf").asString();
    r.identidade = f("identidade").asString();
    r.profissao = f("profissao").asString();
    r.nascimento = f("nascimento").asDate();
    r.salario = f("salario").asCurrency();
    return r;
}

QStringList profissoes(Connection& c)
{
    QStringList l;
    const DataSet d = c.select(QStringLiteral("select descricao from profissao order by descricao"));
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

void incluirDependente(Connection& c, qint64 codigoCliente, const QString& cliente, const Dependente& d)
{
    Params p = valores(d);
    p.emplace_back(QStringLiteral("cod"), codigoCliente);
    // The customer's name is stored in the row beside his code.
    p.emplace_back(QStringLiteral("cli"), cliente.left(50));
    c.exec(
        QStringLiteral("insert into dependentes (codigocliente, cliente, nome, telefone, cpf, identidade, nascimento,"
                       " profissao, salario) values (:cod, :cli, :nome, :tel, :cpf, :rg, :nasc, :prof, :sal)"),
        p);
}

void alterarDependente(Connection& c, const Dependente& d)
{
    Params p = valores(d);
    p.emplace_back(QStringLiteral("id"), d.id);
    // The link to the customer, codigocliente and cliente, is left untouched. Zero rows changed is
    // taken as a dependant deleted meanwhile and reported as an error.
    if (c.exec(QStringLiteral("update dependentes set nome = :nome, cpf = :cpf, identidade = :rg, telefone = :tel,"
                              " nascimento = :nasc, profissao = :prof, salario = :sal where id = :id"),
               p) == 0)
        throw DbError(0, QStringLiteral("O dependente não existe mais: outra estação o excluiu."));
}

void excluirDependente(Connection& c, qint64 id)
{
    // The row count is not checked, so deleting a dependant already gone raises no error here,
    // unlike alterarDependente.
    c.exec(QStringLiteral("delete from dependentes where id = :id"), {{QStringLiteral("id"), id}});
}

} // namespace clientes
