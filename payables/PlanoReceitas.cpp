/*
 * Runs parameterised SQL over receitas and receitasub and keeps no state between calls. Inserts
 * test the name, bring the new code to five characters and let the database report a duplicate,
 * which becomes a refusal text; other errors pass on. Updates and deletes take codes as given, so
 * they need the form the inserts stored. The padding and the head office code are shared with the
 * expense chart.
 */
#include "payables/PlanoReceitas.h"

#include "payables/PlanoDespesas.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace payables {

namespace {

bool duplicadaReceita(const DbError& e)
{
    return e.code() == 1062;
}

QString snReceita(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

DataSet listarContasReceita(Connection& c, const QString& filial, const QString& grupo)
{
    return c.select(QStringLiteral("select * from receitas where grupo = :g and codigofilial = :f order by conta"),
                    {{QStringLiteral("g"), grupo}, {QStringLiteral("f"), filial}});
}

DataSet listarSubcontasReceita(Connection& c, const QString& conta, const QString& filial)
{
    return c.select(QStringLiteral("select * from receitasub where idconta = :c and codigofilial = :f"
                                   " order by idsubconta"),
                    {{QStringLiteral("c"), conta}, {QStringLiteral("f"), filial}});
}

std::optional<QString> incluirContaReceita(Connection& c, const ContaReceita& d)
{
    if (d.descricao.trimmed().isEmpty())
        return QStringLiteral("Preencha o campo descrição");
    // Padding comes before the cut: "7" becomes "00007", "123456" becomes "12345" and a blank code
    // becomes "00000". Long codes that share their first five characters therefore end up as the
    // same code.
    const QString conta = completaZeros(d.conta.trimmed()).left(5);
    const QString jaExiste = QStringLiteral("Conta (") + d.descricao.trimmed() + QStringLiteral(") já existe!");
    try {
        // The name is trimmed and upper-cased before the cut, so the limit of 30 applies to the
        // text that is stored.
        c.exec(QStringLiteral("insert into receitas (grupo, codigofilial, conta, descricao) values (:g, :f, :c, :d)"),
               {{QStringLiteral("g"), d.grupo},
                {QStringLiteral("f"), d.filial},
                {QStringLiteral("c"), conta},
                {QStringLiteral("d"), d.descricao.trimmed().toUpper().left(30)}});
    } catch (const DbError& e) {
        if (duplicadaReceita(e))
            return jaExiste;
        throw;
    }
    return std::nullopt;
}

// Matches conta without padding it: "7" does not find "00007" and gives false.
bool alterarContaReceita(Connection& c, const QString& filial, const QString& conta, const QString& descricao)
{
    return c.exec(QStringLiteral("update receitas set descricao = :d where conta = :c and codigofilial = :f"),
                  {{QStringLiteral("d"), descricao.trimmed().toUpper().left(30)},
                   {QStringLiteral("c"), conta},
                   {QStringLiteral("f"), filial}}) > 0; // matched rows
}

void excluirContaReceita(Connection& c, const QString& filial, const QString& grupo, const QString& conta)
{
    const bool todas = filial == filialMatriz;
    // The filter text and the :f value depend on the same condition, so placeholders and values
    // agree in both deletes. At "00001" the filter is empty and the group alone limits them.
    const QString filtro = todas ? QString() : QStringLiteral(" and codigofilial = :f");
    Params p{{QStringLiteral("c"), QVariant(conta)}, {QStringLiteral("g"), QVariant(grupo)}};
    if (!todas)
        p.push_back({QStringLiteral("f"), filial});
    db::emTransacao(c, [&] {
        // Sub-accounts go first, and the transaction keeps a failure in the second delete from
        // leaving the account without them.
        c.exec(QStringLiteral("delete from receitasub where idconta = :c and grupo = :g") + filtro, p);
        c.exec(QStringLiteral("delete from receitas where conta = :c and grupo = :g") + filtro, p);
    });
}

// The sub-account code is padded and cut as in incluirContaReceita, but d.conta is stored as
// given, so it must already be the account's stored code for the listing to find the row.
std::optional<QString> incluirSubcontaReceita(Connection& c, const SubcontaReceita& d)
{
    if (d.descricao.trimmed().isEmpty())
        return QStringLiteral("Digite o nome do sub-grupo!");
    const QString jaExiste =
        QStringLiteral("Sub-Conta (") + d.descricao.trimmed() + QStringLiteral(") já existe!");
    try {
        c.exec(QStringLiteral("insert into receitasub (grupo, codigofilial, idsubconta, descricao, idconta, receita)"
                              " values (:g, :f, :s, :d, :c, :r)"),
               {{QStringLiteral("g"), d.grupo},
                {QStringLiteral("f"), d.filial},
                {QStringLiteral("s"), completaZeros(d.subconta.trimmed()).left(5)},
                {QStringLiteral("d"), d.descricao.trimmed().toUpper().left(30)},
                {QStringLiteral("c"), d.conta},
                {QStringLiteral("r"), snReceita(d.receita)}});
    } catch (const DbError& e) {
        if (duplicadaReceita(e))
            return jaExiste;
        throw;
    }
    return std::nullopt;
}

// Name and flag are written together, so d must carry the wanted flag even for a plain renaming:
// left at its default, receita is stored as "S".
bool alterarSubcontaReceita(Connection& c, const SubcontaReceita& d)
{
    const Params p{{QStringLiteral("d"), QVariant(d.descricao.trimmed().toUpper().left(30))},
                   {QStringLiteral("r"), snReceita(d.receita)},
                   {QStringLiteral("s"), d.subconta},
                   {QStringLiteral("c"), d.conta},
                   {QStringLiteral("f"), d.filial}};
    return c.exec(QStringLiteral("update receitasub set descricao = :d, receita = :r where idsubconta = :s"
                                 " and idconta = :c and codigofilial = :f"),
                  p) > 0; // matched rows
}

// The account belongs in the condition: without it, the same code under the group's other accounts
// would be deleted too.
void excluirSubcontaReceita(Connection& c, const QString& grupo, const QString& conta, const QString& subconta)
{
    c.exec(QStringLiteral("delete from receitasub where idsubconta = :s and idconta = :c and grupo = :g"),
           {{QStringLiteral("s"), subconta}, {QStringLiteral("c"), conta}, {QStringLiteral("g"), grupo}});
}

} // namespace payables
