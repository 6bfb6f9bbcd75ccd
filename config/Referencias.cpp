/*
 * Renames customer situations and professions, and finds or imports products as services.
 * Customers hold the situation and profession as text, not as a key, so each rename updates the
 * register row first and then the customers that carry the old text. Both steps share a
 * transaction, and the customers are touched only if the register row was updated. The product
 * functions take the table name and the branch from the session.
 */
#include "config/Referencias.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

namespace config {

bool alterarSituacao(Connection& c, int codigo, const QString& nomeAntigo, const QString& novoNome,
                     const QString& restritiva, const QString& filial)
{
    bool achou = false;
    db::emTransacao(c, [&] {
        achou =
            c.exec(QStringLiteral("update situacaocli set descricao = :nome, restritiva = :r where codigo = :codigo"),
                   {{QStringLiteral("nome"), novoNome},
                    {QStringLiteral("r"), restritiva},
                    {QStringLiteral("codigo"), codigo}}) > 0;
        // Leaves only the lambda. The customers stay as they are and the function returns false.
        if (!achou)
            return;
        // The match is by text, so nomeAntigo must be the name as it stood before the rename;
        // another spelling would leave customers with the old one.
        c.exec(QStringLiteral("update clientes set situacao = :nome, restritiva = :r "
                              "where situacao = :antigo and codigofilial = :filial"),
               {{QStringLiteral("nome"), novoNome},
                {QStringLiteral("r"), restritiva},
                {QStringLiteral("antigo"), nomeAntigo},
                {QStringLiteral("filial"), filial}});
    });
    return achou;
}

bool alterarProfissao(Connection& c, int inc, const QString& nomeAntigo, const QString& novoNome)
{
    bool achou = false;
    db::emTransacao(c, [&] {
        achou = c.exec(QStringLiteral("update profissao set descricao = :nome where inc = :inc"),
                       {{QStringLiteral("nome"), novoNome}, {QStringLiteral("inc"), inc}}) > 0;
        if (!achou)
            return;
        // A column name cannot be bound, so it is inserted from this fixed list. Separate updates
        // change each column only where that column itself held the old name.
        for (const char* coluna : {"profissao", "profissaoconj", "profissaoaval"})
            c.exec(QStringLiteral("update clientes set %1 = :nome where %1 = :antigo").arg(QLatin1String(coluna)),
                   {{QStringLiteral("nome"), novoNome}, {QStringLiteral("antigo"), nomeAntigo}});
    });
    return achou;
}

std::optional<DataSet> produtoParaServico(Connection& c, const Sessao& sessao, const QString& digitado)
{
    const QString codigo = digitado.trimmed();
    // The length is taken after trimming, so " 12345 " counts as 5 characters and is looked up as
    // a code.
    const QString coluna = codigo.size() >= 10 ? QStringLiteral("codigobarras") : QStringLiteral("codigo");
    DataSet d = c.select(SelectProdutos() + sessao.tabelaDeProdutos() +
                             QStringLiteral(" where %1 = :codigo and codigofilial = :filial limit 1").arg(coluna),
                         {{QStringLiteral("codigo"), codigo}, {QStringLiteral("filial"), sessao.filial}});
    // A caller that gets a value can therefore read its row without testing for an empty set.
    if (d.isEmpty())
        return std::nullopt;
    return d;
}

int importarServico(Connection& c, const Sessao& sessao, const QString& codigo)
{
    // The source and target columns differ in name: precovenda fills valor and icms fills iss.
    return int(c.exec(QStringLiteral("insert into servicos (codigoservico, descricao, codigofilial, valor, iss, "
                                     "tributacao) select codigo, descricao, codigofilial, precovenda, icms, "
                                     "tributacao from %1 where codigo = :codigo and codigofilial = :filial")
                          .arg(sessao.tabelaDeProdutos()),
                      {{QStringLiteral("codigo"), codigo}, {QStringLiteral("filial"), sessao.filial}}));
}

} // namespace config
