#include "products/ConsultasCadastro.h"

#include "core/Sessao.h"

namespace cadastro {

DataSet filiaisParaCopia(Connection& c)
{
    return c.select(QStringLiteral(
        "SELECT codigofilial, fantasia, grupo from filiais where codigofilial<>'00001' order by codigofilial"));
}

DataSet classesDaFilial(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select codigo, descricao from classe where codigofilial = :f"),
                    {{QStringLiteral("f"), filial}});
}

QString tipoEmpresa(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select tipoempresa from filiais where codigofilial = :f"),
                    {{QStringLiteral("f"), filial}})
        .toString();
}

bool cadastroInterligado(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select produtoscadastro from configfinanc where codigofilial = :f"),
                    {{QStringLiteral("f"), filial}})
               .toString() == u"S";
}

QByteArray imagemDoProduto(Connection& c, const QString& codigo)
{
    const DataSet img = c.select(
        QStringLiteral("select codigoprod, codigofilial, imagem from produtosimagens where codigoprod = :c limit 1"),
        {{QStringLiteral("c"), codigo}});
    return img.isEmpty() ? QByteArray() : img.field(QStringLiteral("imagem")).asBytes();
}

bool codigoBarrasNaTabela(Connection& c, const QString& tabela, const QString& codigobarras)
{
    return c.scalar(QStringLiteral("select 1 from %1 where codigobarras = :b limit 1").arg(tabelaProdutosValida(tabela)),
                    {{QStringLiteral("b"), codigobarras}})
        .isValid();
}

} // namespace cadastro
