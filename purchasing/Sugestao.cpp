#include "purchasing/Sugestao.h"

#include "core/Sessao.h"

namespace sugestao {

QDate inicioPorMeses(const QDate& dataTrabalho, int meses)
{
    return dataTrabalho.addMonths(-meses);
}

std::optional<int> dias(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

DataSet consultar(Connection& c, const Filtro& f)
{
    const qint64 periodo = f.inicio.daysTo(f.dataTrabalho);
    const QString tabela = tabelaProdutosValida(f.filial.left(5) == QLatin1String("00001")
                                                    ? QStringLiteral("produtos")
                                                    : QStringLiteral("produtosfilial"));
    Params p{{QStringLiteral("dias"), periodo},
             {QStringLiteral("cobertura"), f.diasSuprimento + f.prazoEntrega},
             {QStringLiteral("inicio"), f.inicio},
             {QStringLiteral("filial"), f.filial.left(5)}};
    QString sql = QStringLiteral(
                      "select produto.codigo, produto.descricao, sum(venda.quantidade) * 30 / nullif(:dias, 0) media,"
                      " produto.quantidade, sum(venda.quantidade) / nullif(:dias, 0) mediadiaria,"
                      " sum(venda.quantidade) / nullif(:dias, 0) * :cobertura - produto.quantidade pedido,"
                      " produto.ultcusto, produto.custo, produto.dataultent, produto.qtdultent, produto.dataultvenda,"
                      " produto.pedidoand, produto.grupo, produto.subgrupo, produto.fabricante, produto.fornecedor"
                      " from vendaarquivo venda join %1 produto on venda.codigo = produto.codigo"
                      " and venda.codigofilial = produto.codigofilial"
                      " where venda.codigofilial = :filial and venda.data between :inicio and current_date"
                      " and produto.codigofilial = :filial")
                      .arg(tabela);
    auto filtro = [&](const QString& valor, const QString& condicao, const QString& nome, const QVariant& v) {
        if (valor.trimmed().isEmpty())
            return;
        sql += condicao;
        p.push_back({nome, v});
    };
    filtro(f.codigo, QStringLiteral(" and produto.codigo = :codigo"), QStringLiteral("codigo"), f.codigo.trimmed());
    filtro(f.grupo, QStringLiteral(" and venda.grupo = :grupo"), QStringLiteral("grupo"), f.grupo.trimmed());
    filtro(f.subgrupo, QStringLiteral(" and venda.subgrupo = :subgrupo"), QStringLiteral("subgrupo"),
           f.subgrupo.trimmed());
    // The sale rows do not carry the supplier or the manufacturer: the product's own are the filter.
    filtro(f.fornecedor,
           QStringLiteral(" and produto.idfornecedor = coalesce((select codigo from fornecedores where empresa ="
                          " :fornecedor limit 1), -1)"),
           QStringLiteral("fornecedor"), f.fornecedor.trimmed());
    filtro(f.fabricante, QStringLiteral(" and produto.fabricante = :fabricante"), QStringLiteral("fabricante"),
           f.fabricante.trimmed());
    filtro(f.prefixo, QStringLiteral(" and produto.descricao like :prefixo"), QStringLiteral("prefixo"),
           QString(f.prefixo.trimmed()).replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                   .replace(QLatin1Char('%'), QStringLiteral("\\%"))
                   .replace(QLatin1Char('_'), QStringLiteral("\\_")) +
               QLatin1Char('%'));
    if (f.apenasMarcados)
        sql += QStringLiteral(" and produto.marcado = 'X'");
    sql += QStringLiteral(" group by venda.codigo order by produto.descricao");
    return c.select(sql, p);
}

DataSet& ultimoResultado()
{
    static DataSet d;
    return d;
}

Filtro& ultimoFiltro()
{
    static Filtro f;
    return f;
}

} // namespace sugestao
