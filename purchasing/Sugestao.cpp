#include "purchasing/Sugestao.h"

#include "core/Sessao.h"
#include "platform/db/Like.h"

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
    // The branch's sales of the period are summed per product first (the index on branch, product, date and
    // quantity answers it alone), then each sum meets its product: one join per product, not per sale row.
    QString vendas = QStringLiteral("select codigo, sum(quantidade) q from vendaarquivo where codigofilial = :filial"
                                    " and data between :inicio and current_date");
    QString sql;
    auto filtro = [&](QString& alvo, const QString& valor, const QString& condicao, const QString& nome,
                      const QVariant& v) {
        if (valor.trimmed().isEmpty())
            return;
        alvo += condicao;
        p.push_back({nome, v});
    };
    filtro(vendas, f.grupo, QStringLiteral(" and grupo = :grupo"), QStringLiteral("grupo"), f.grupo.trimmed());
    filtro(vendas, f.subgrupo, QStringLiteral(" and subgrupo = :subgrupo"), QStringLiteral("subgrupo"),
           f.subgrupo.trimmed());
    filtro(vendas, f.codigo, QStringLiteral(" and codigo = :codigo"), QStringLiteral("codigo"), f.codigo.trimmed());
    // The supplier and the manufacturer the sale recorded, not the product's current ones: a product now
    // bought elsewhere still counts its sales of that supplier. A name of no supplier selects nothing.
    filtro(vendas, f.fornecedor,
           QStringLiteral(" and idfornecedor = coalesce((select codigo from fornecedores where empresa ="
                          " :fornecedor limit 1), -1)"),
           QStringLiteral("fornecedor"), f.fornecedor.trimmed());
    filtro(vendas, f.fabricante, QStringLiteral(" and fabricante = :fabricante"), QStringLiteral("fabricante"),
           f.fabricante.trimmed());
    vendas += QStringLiteral(" group by codigo");
    sql = QStringLiteral("select produto.codigo, produto.descricao, venda.q * 30 / nullif(:dias, 0) media,"
                         " produto.quantidade, venda.q / nullif(:dias, 0) mediadiaria,"
                         " venda.q / nullif(:dias, 0) * :cobertura - produto.quantidade pedido,"
                         " produto.ultcusto, produto.custo, produto.dataultent, produto.qtdultent, produto.dataultvenda,"
                         " produto.pedidoand, produto.grupo, produto.subgrupo, produto.fabricante, produto.fornecedor"
                         " from (%2) venda join %1 produto on venda.codigo = produto.codigo"
                         " where produto.codigofilial = :filial")
              .arg(tabela, vendas);
    filtro(sql, f.prefixo, QStringLiteral(" and produto.descricao like :prefixo"), QStringLiteral("prefixo"),
           db::prefixoLike(f.prefixo.trimmed()));
    if (f.apenasMarcados)
        sql += QStringLiteral(" and produto.marcado = 'X'");
    sql += QStringLiteral(" order by produto.descricao");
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
