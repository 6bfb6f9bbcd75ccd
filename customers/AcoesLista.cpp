/*
 * Carries out the customer list's writes on one customer, each as a statement keyed by the
 * customer's code with bound values. Deleting and deactivating learn their outcome from the number
 * of rows changed, so the check and the write cannot be separated. The functions keep no state and
 * work on the caller's connection.
 */
#include "customers/AcoesLista.h"

#include "core/access/Access.h"

namespace clientes {

namespace {
// Appended to a statement that already has a where clause and binds :c; the same parameter serves
// both places.
const QString semParcelas = QStringLiteral(" and not exists (select 1 from crmovclientes where crmovclientes.codigo = :c)");
}

bool temParcelas(Connection& c, qint64 codigo)
{
    return !c.select(QStringLiteral("select 1 from crmovclientes where codigo=:c limit 1"), {{QStringLiteral("c"), codigo}})
                .isEmpty();
}

ResultadoExclusao excluirCliente(Connection& c, qint64 codigo)
{
    const Params p{{QStringLiteral("c"), codigo}};
    // One row changed means deleted. Zero doesn't say why, so the customer is read afterwards just
    // to choose the reason.
    if (c.exec(QStringLiteral("delete from clientes where codigo=:c and ativo<>'N'") + semParcelas, p) == 1)
        return ResultadoExclusao::Excluido;
    const DataSet d = c.select(QStringLiteral("select ativo from clientes where codigo=:c"), p);
    if (!d.isEmpty() && d.value(0, 0).toString() == QLatin1String("N"))
        return ResultadoExclusao::Inativo;
    // Also the answer for a code that has no customer row.
    return ResultadoExclusao::ComMovimento;
}

bool desativarCliente(Connection& c, qint64 codigo)
{
    return c.exec(QStringLiteral("update clientes set ativo='N' where codigo=:c") + semParcelas,
                  {{QStringLiteral("c"), codigo}}) == 1;
}

void reativarCliente(Connection& c, qint64 codigo)
{
    c.exec(QStringLiteral("update clientes set ativo='S' where codigo=:c"), {{QStringLiteral("c"), codigo}});
}

void gravarCreditoProvisorio(Connection& c, qint64 codigo, Currency valor)
{
    c.exec(QStringLiteral("update clientes set creditoprovisorio=:v where codigo=:c"),
           {{QStringLiteral("v"), QVariant::fromValue(valor)}, {QStringLiteral("c"), codigo}});
}

void gravarDataCobranca(Connection& c, qint64 codigo, const QDate& data)
{
    c.exec(QStringLiteral("update clientes set datacobranca=:d where codigo=:c"),
           {{QStringLiteral("d"), data}, {QStringLiteral("c"), codigo}});
}

void gravarObservacao(Connection& c, qint64 codigo, const QString& observacao)
{
    c.exec(QStringLiteral("update clientes set observacao=:o where codigo=:c"),
           {{QStringLiteral("o"), observacao}, {QStringLiteral("c"), codigo}});
}

void gravarSenhaCliente(Connection& c, qint64 codigo, const QString& senha)
{
    // Only the hash reaches the database; the plain password stays in this call.
    c.exec(QStringLiteral("update clientes set senha=:s, dataalteracaosenha=now() where codigo=:c"),
           {{QStringLiteral("s"), acesso::hashSenha(senha)}, {QStringLiteral("c"), codigo}});
}

Currency recalcularDebitoCheques(Connection& c, qint64 codigo)
{
    const Params p{{QStringLiteral("c"), codigo}};
    // Without pending cheques sum gives null, which ifnull turns into 0.
    c.exec(QStringLiteral("update clientes set debitoch=(select ifnull(sum(valorcheque),0) from cheques "
                          "where codigocliente=:c and depositado='N' and repassado='N') where codigo=:c"),
           p);
    // Read back so that the caller gets the stored value; an unknown customer gives a zero amount.
    const DataSet d = c.select(QStringLiteral("select debitoch from clientes where codigo=:c"), p);
    return d.isEmpty() ? Currency() : d.field(0, QStringLiteral("debitoch")).asCurrency();
}

} // namespace clientes
