/*
 * Runs the product queries on the main data module's connection and keeps the register's list,
 * with the statement that produced it, in one shared DadosProdutos. abrirLista fills that state
 * and reabrirLista repeats it from there; lerProduto and contaItens return their result without
 * touching it.
 */
#include "products/ProdutosDados.h"

#include "core/DataModules.h"
#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "products/BuscaRapida.h"

namespace produtos {

DadosProdutos& dados()
{
    static DadosProdutos d;
    return d;
}

Connection& conexao()
{
    return _dm().ConnecDm;
}

DataSet lerProduto(const QString& tabela, const QString& codigo, const QString& codigofilial)
{
    // A table name cannot be a bound parameter and is joined into the SQL text, so it passes
    // through tabelaProdutosValida first.
    const QString t = tabelaProdutosValida(tabela);
    return conexao().select(SelectProdutos() + t + QStringLiteral(" where codigo=:codigo and codigofilial=:filial"),
                            {{QStringLiteral("codigo"), codigo}, {QStringLiteral("filial"), codigofilial.left(5)}});
}

int abrirLista(const Consulta& consulta, const QString& tabela, const QString& filial)
{
    DadosProdutos& d = dados();
    // The query runs before the statement is stored, so if it throws, the old list and its
    // statement still belong together.
    d.ClientDataSetPrd1Pesq = conexao().select(consulta.sql, consulta.params);
    d.consultaPrd1Pesq = consulta;
    d.tabelaPesq = tabela;
    d.filialPesq = filial.left(5);
    return d.ClientDataSetPrd1Pesq.recordCount();
}

int reabrirLista()
{
    DadosProdutos& d = dados();
    if (d.consultaPrd1Pesq.sql.isEmpty())
        return d.ClientDataSetPrd1Pesq.recordCount();
    // Passes the stored fields by reference, so abrirLista must not clear them before its query
    // has run.
    return abrirLista(d.consultaPrd1Pesq, d.tabelaPesq, d.filialPesq);
}

qint64 contaItens(const QString& tabela, const QString& codigofilial)
{
    const Consulta c = montarContaItens(codigofilial, tabela);
    return conexao().scalar(c.sql, c.params).toLongLong();
}

} // namespace produtos
