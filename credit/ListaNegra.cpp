/*
 * Reads and writes the listanegra table through a Connection supplied by the caller. The searches
 * share one column list, and daLinha turns a row of their result into an Entrada that can be
 * edited and handed back. For a new row the order is recusa, then incluir: recusa validates the
 * entry and runs the queries that can refuse it, while incluir repeats just the duplicate test,
 * under claims and inside a transaction. alterar validates nothing itself, so its caller runs
 * recusa first with inclusao false.
 */
#include "credit/ListaNegra.h"

#include "core/ValidaCPFCNPJ.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Reivindicacao.h"
#include "platform/db/Transaction.h"

namespace credito::listanegra {

namespace {

// The trailing space lets a where clause be appended directly. daLinha reads these columns by
// name, so one dropped or renamed here has to change there too.
const QString kCampos = QStringLiteral("select id, nome, data, cpf, cnpj, observacao from listanegra ");

// The refusal of a new row whose CPF or CNPJ is listed already (in force); an identifier left empty
// takes no part in the comparison.
std::optional<Recusa> jaListado(Connection& c, const Entrada& e)
{
    // Trimmed the same way as incluir and alterar store them, so the equality below compares like
    // with like.
    const QString cpf = e.cpf.trimmed();
    const QString cnpj = e.cnpj.trimmed();
    // Without the <> '' guards, an entry holding just a CNPJ would match stored rows whose CPF is
    // empty.
    const qint64 iguais = c.scalar(QStringLiteral("select count(*) from listanegra where excluido='N' and "
                                                  "((:cpf <> '' and cpf=:cpf) or (:cnpj <> '' and cnpj=:cnpj))"),
                                   {{QStringLiteral("cpf"), cpf}, {QStringLiteral("cnpj"), cnpj}})
                              .toLongLong();
    if (iguais == 0)
        return std::nullopt;
    // The count does not tell which identifier matched, so the focus goes to the CPF whenever one
    // was given.
    return Recusa{QStringLiteral("CPF ou CNPJ já cadastrados na lista negra!"), cpf.isEmpty() ? Campo::Cnpj : Campo::Cpf};
}

} // namespace

DataSet ativos(Connection& c)
{
    return c.select(kCampos + QStringLiteral("where excluido='N' order by nome"));
}

// CPF and CNPJ are compared with the text as passed, without trimming or removing punctuation, so
// it must have the stored form. Nome leaves the switch for the prefix search at the end: "SIL" is
// bound as "SIL%", and an empty text becomes "%", which puts no restriction on the letters.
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

// linha is passed on unchecked, so the caller gives a row that exists. The id read here is what
// alterar later uses to find the row.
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

// The tests on the entry alone come before the queries, so an incomplete entry costs no database
// access. With a blank name and a wrong CPF, just the name is reported.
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
    // jaListado does not leave out the entry's own id, so a changed row in force would be refused
    // as a duplicate of itself.
    if (inclusao) {
        if (auto r = jaListado(c, e))
            return r;
    }
    // Runs for changes as well as for new rows. One identifier is looked up: the CPF when there is
    // one, otherwise the CNPJ.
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

std::optional<Recusa> incluir(Connection& c, const Entrada& e, qint64* id)
{
    // Declared outside the lambda because the return inside it ends just the transaction body; the
    // refusal reaches the caller through this variable.
    std::optional<Recusa> r;
    db::emTransacao(c, [&] {
        // The identifiers' claims order two workstations listing the same person at once (there is no
        // row yet to lock): whoever comes second finds the first one's row.
        for (const auto& [tipo, valor] : {std::pair{QStringLiteral("cpf"), e.cpf.trimmed()},
                                          std::pair{QStringLiteral("cnpj"), e.cnpj.trimmed()}}) {
            // The kind is part of the key, as in "listanegra.cpf.<digits>", so a CPF and a CNPJ
            // never share a claim. An empty identifier is skipped; otherwise unrelated entries
            // without a CPF would compete for the same key.
            if (!valor.isEmpty())
                db::reivindicar(c, QStringLiteral("listanegra.%1.%2").arg(tipo, valor),
                                QStringLiteral("Outra estação está gravando este CPF ou CNPJ. Tente novamente !"));
        }
        // Must come after the claims: tested earlier, both workstations could see no row and both
        // insert.
        r = jaListado(c, e);
        if (r)
            return;
        // excluido is not in the column list, so the new row takes the table's default for it.
        c.exec(QStringLiteral("insert into listanegra (nome, data, cnpj, cpf, observacao) "
                              "values (:nome, :data, :cnpj, :cpf, :obs)"),
               {{QStringLiteral("nome"), e.nome.trimmed().toUpper()},
                {QStringLiteral("data"), e.data},
                {QStringLiteral("cnpj"), e.cnpj.trimmed()},
                {QStringLiteral("cpf"), e.cpf.trimmed()},
                {QStringLiteral("obs"), e.observacao}});
        // Read on the same connection before another insert can replace it. On a refusal *id keeps
        // the caller's value.
        if (id)
            *id = qint64(c.lastInsertId());
    });
    return r;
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
    // The row count from the update is the only sign that the id no longer matches a row.
    if (n == 0)
        throw DbError(0, QStringLiteral("Registro da lista negra não encontrado !"));
}

// Once marked "S" the row no longer counts in jaListado, so the same CPF or CNPJ can be listed
// again. Repeating the call changes nothing more.
void excluir(Connection& c, qint64 id)
{
    c.exec(QStringLiteral("update listanegra set excluido='S' where id=:id"), {{QStringLiteral("id"), id}});
}

} // namespace credito::listanegra
