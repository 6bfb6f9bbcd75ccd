#include "credit/ListaNegra.h"

#include "core/ValidaCPFCNPJ.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace credito::listanegra {

namespace {

const QString kCampos = QStringLiteral("select id, nome, data, cpf, cnpj, observacao from listanegra ");

} // namespace

DataSet ativos(Connection& c)
{
    return c.select(kCampos + QStringLiteral("where excluido='N' order by nome"));
}

DataSet pesquisar(Connection& c, Pesquisa por, const QString& texto)
{
    switch (por) {
    case Pesquisa::Cpf:
        return c.select(kCampos + QStringLiteral("where cpf=:t and excluido='N' order by nome"),
                        {{QStringLiteral("t"), texto}});
    case Pesquisa::Cnpj:
        return c.select(kCampos + QStringLiteral("where cnpj=:t and excluido='N' order by nome"),
                        {{QStringLiteral("t"), texto}});
    case Pesquisa::Nome:
        break;
    }
    return c.select(kCampos + QStringLiteral("where nome like :t and excluido='N' order by nome"),
                    {{QStringLiteral("t"), texto + QLatin1Char('%')}});
}

Entrada daLinha(const DataSet& ds, int linha)
{
    Entrada e;
    e.id = ds.field(linha, QStringLiteral("id")).asInteger();
    e.nome = ds.field(linha, QStringLiteral("nome")).asString();
    e.data = ds.field(linha, QStringLiteral("data")).asDate();
    e.cpf = ds.field(linha, QStringLiteral("cpf")).asString();
    e.cnpj = ds.field(linha, QStringLiteral("cnpj")).asString();
    e.observacao = ds.field(linha, QStringLiteral("observacao")).asString();
    return e;
}

std::optional<Recusa> recusa(Connection& c, const Entrada& e, bool inclusao)
{
    const QString cpf = e.cpf.trimmed();
    const QString cnpj = e.cnpj.trimmed();
    if (e.nome.trimmed().isEmpty())
        return Recusa{QStringLiteral("Para inserir na lista negra deve-se informar o Nome!"), Campo::Nome};
    if (cpf.isEmpty() && cnpj.isEmpty())
        return Recusa{QStringLiteral("Para inserir na lista negra deve-se informar o CPF ou CNPJ!"), Campo::Cpf};
    if (!cpf.isEmpty() && !ValidaCPF(cpf))
        return Recusa{QStringLiteral("CPF Errado!"), Campo::Cpf};
    if (!cnpj.isEmpty() && !ValidaCNPJ(cnpj))
        return Recusa{QStringLiteral("CNPJ Errado!"), Campo::Cnpj};
    const Campo campoId = cpf.isEmpty() ? Campo::Cnpj : Campo::Cpf;
    if (inclusao) {
        // An identifier left empty takes no part in the comparison.
        const qint64 iguais =
            c.scalar(QStringLiteral("select count(*) from listanegra where excluido='N' and "
                                    "((:cpf <> '' and cpf=:cpf) or (:cnpj <> '' and cnpj=:cnpj))"),
                     {{QStringLiteral("cpf"), cpf}, {QStringLiteral("cnpj"), cnpj}})
                .toLongLong();
        if (iguais > 0)
            return Recusa{QStringLiteral("CPF ou CNPJ já cadastrados na lista negra!"), campoId};
    }
    const qint64 clientes =
        cpf.isEmpty() ? c.scalar(QStringLiteral("select count(*) from clientes where cnpj=:v"),
                                 {{QStringLiteral("v"), cnpj}})
                            .toLongLong()
                      : c.scalar(QStringLiteral("select count(*) from clientes where cpf=:v"),
                                 {{QStringLiteral("v"), cpf}})
                            .toLongLong();
    if (clientes > 0)
        return Recusa{QStringLiteral("Cliente já está cadastrado na sua base de dados. Altere a situação para uma "
                                     "situação restritiva !"),
                      campoId};
    return std::nullopt;
}

qint64 incluir(Connection& c, const Entrada& e)
{
    c.exec(QStringLiteral("insert into listanegra (nome, data, cnpj, cpf, observacao) "
                          "values (:nome, :data, :cnpj, :cpf, :obs)"),
           {{QStringLiteral("nome"), e.nome.trimmed().toUpper()},
            {QStringLiteral("data"), e.data},
            {QStringLiteral("cnpj"), e.cnpj.trimmed()},
            {QStringLiteral("cpf"), e.cpf.trimmed()},
            {QStringLiteral("obs"), e.observacao}});
    return qint64(c.lastInsertId());
}

void alterar(Connection& c, const Entrada& e)
{
    const qint64 n = c.exec(QStringLiteral("update listanegra set nome=:nome, data=:data, cnpj=:cnpj, cpf=:cpf, "
                                           "observacao=:obs where id=:id"),
                            {{QStringLiteral("nome"), e.nome.trimmed().toUpper()},
                             {QStringLiteral("data"), e.data},
                             {QStringLiteral("cnpj"), e.cnpj.trimmed()},
                             {QStringLiteral("cpf"), e.cpf.trimmed()},
                             {QStringLiteral("obs"), e.observacao},
                             {QStringLiteral("id"), e.id}});
    if (n == 0)
        throw DbError(0, QStringLiteral("Registro da lista negra não encontrado !"));
}

void excluir(Connection& c, qint64 id)
{
    c.exec(QStringLiteral("update listanegra set excluido='S' where id=:id"), {{QStringLiteral("id"), id}});
}

} // namespace credito::listanegra
