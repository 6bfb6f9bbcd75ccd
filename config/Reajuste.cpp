/*
 * Recalculates stored prices and salaries in bulk with SQL updates. Each function runs its updates
 * and its audit row in one db::emTransacao call, so they stand or fall together, and returns the
 * row count of its main update through a variable declared outside the lambda.
 */
#include "config/Reajuste.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace config {

qint64 reajustarPrecosFinanciamento(Connection& conexao, const Sessao& sessao, Currency taxaMensal)
{
    qint64 alterados = 0;
    db::emTransacao(conexao, [&] {
        // This price must be written first, because the next update reads it. A cost of 100 with a
        // margin of 30 gives 130.
        conexao.exec(QStringLiteral("update produtos set precosemfinanciamento ="
                                    " ((custo / 100) * margemsemfinanciamento) + custo"));
        // Continuing the example, a rate of 10 turns 130 into 143. Only this count is returned.
        alterados = conexao.exec(QStringLiteral("update produtos set precovenda ="
                                                " ((precosemfinanciamento * :taxa) / 100) + precosemfinanciamento"),
                                 {{QStringLiteral("taxa"), QVariant::fromValue(taxaMensal)}});
        // Comes last so that the margin is worked out with the new sale price already in the row.
        conexao.exec(QStringLiteral("update produtos set ") + margemLucroSql(QStringLiteral("margemlucro")));
        acesso::registrarAuditoria(
            conexao, sessao,
            {.tabela = QStringLiteral("Config"),
             .acao = QStringLiteral("Alteração de Configurações"),
             .observacao = QStringLiteral("Alterações dos preços de vendas com nova margem de financiamento")});
    });
    return alterados;
}

qint64 recalcularSalarios(Connection& conexao, const Sessao& sessao, Currency salarioMinimo)
{
    qint64 alterados = 0;
    db::emTransacao(conexao, [&] {
        // With qtdsalario 2 and a minimum of 1500 the salary becomes 3000. Rows with qtdsalario 0
        // keep their own salary.
        alterados = conexao.exec(
            QStringLiteral("update funcionarios set salario = qtdsalario * :minimo"
                           " where qtdsalario <> 0 and codigofilial = :filial"),
            {{QStringLiteral("minimo"), QVariant::fromValue(salarioMinimo)}, {QStringLiteral("filial"), sessao.filial}});
        acesso::registrarAuditoria(conexao, sessao,
                                   {.tabela = QStringLiteral("Config"),
                                    .acao = QStringLiteral("Alteração de Configurações"),
                                    .observacao = QStringLiteral("Salários recalculados com o salário mínimo de ") +
                                                  salarioMinimo.format(u"###,##0.00")});
    });
    return alterados;
}

} // namespace config
