#include "products/BuscaRapida.h"

#include "core/SqlHeads.h"

namespace produtos {

QString tabelaDaFilial(const QString& codigofilial)
{
    return codigofilial.left(5) == QLatin1String("00001") ? QStringLiteral("produtos")
                                                          : QStringLiteral("produtosfilial");
}

int limiteValido(int limite)
{
    return std::clamp(limite, 1, limiteMaximoBusca);
}

QString padraoBusca(OrdemPesquisa ordem, const QString& texto, bool palavraContida)
{
    switch (ordem) {
    case OrdemPesquisa::Codigo:
        return texto.left(5) + QLatin1Char('%');
    case OrdemPesquisa::Barras:
        return texto.left(13) + QLatin1Char('%');
    case OrdemPesquisa::Descricao:
        break;
    }
    const QString padrao = (texto.left(25) + QLatin1Char('%')).trimmed();
    return palavraContida ? QLatin1Char('%') + padrao : padrao;
}

namespace {

QString condicaoInventario(FiltroInventario f)
{
    switch (f) {
    case FiltroInventario::SemConsumo:
        return QStringLiteral(" and situacaoinventario not in('07','08')");
    case FiltroInventario::SoConsumo:
        return QStringLiteral(" and situacaoinventario in('07','08')");
    case FiltroInventario::Nenhum:
        break;
    }
    return {};
}

// Only a fixed list of tables reaches the statement text.
QString tabelaSegura(const QString& tabela)
{
    return tabela == QLatin1String("produtosfilial") ? QStringLiteral("produtosfilial") : QStringLiteral("produtos");
}

} // namespace

Consulta montarBuscaRapida(const BuscaRapida& b, const QString& tabela)
{
    Consulta c;
    QString coluna;
    QString ordem;
    QString indice;
    switch (b.ordem) {
    case OrdemPesquisa::Codigo:
        coluna = QStringLiteral("codigo");
        ordem = QStringLiteral(" order by codigo");
        break;
    case OrdemPesquisa::Barras:
        coluna = QStringLiteral("codigobarras");
        ordem = QStringLiteral(" order by codigobarras");
        break;
    case OrdemPesquisa::Descricao:
        coluna = QStringLiteral("descricao");
        ordem = QStringLiteral(" order by descricao, codigo");
        // The branch's description index gives the rows already in the list's order, and the pattern is
        // checked on the index entries before a row is read. Left to itself the server reads every row
        // of the branch for a word anywhere in the description ("%" first) instead.
        indice = QStringLiteral(" force index (ix_produtos_filial_descricao)");
        break;
    }
    QString tipo;
    FiltroInventario inventario = b.inventario;
    switch (b.mostrar) {
    case MostrarApenas::Servicos:
        tipo = QStringLiteral(" and tipo=:tipo");
        c.params.push_back({QStringLiteral("tipo"), QStringLiteral("1 - Servico")});
        break;
    case MostrarApenas::MateriaPrima:
        tipo = QStringLiteral(" and tipo=:tipo");
        c.params.push_back({QStringLiteral("tipo"), QStringLiteral("2 - Mat Prima")});
        break;
    case MostrarApenas::MaterialConsumo:
        inventario = FiltroInventario::SoConsumo;
        break;
    case MostrarApenas::Todos:
        break;
    }
    c.sql = SelectProdutosCampos() + tabelaSegura(tabela) + indice + QStringLiteral(" where ") + coluna +
            QStringLiteral(" like :padrao") + tipo + QStringLiteral(" and codigofilial=:filial") +
            (b.incluirInativos ? QString() : QStringLiteral(" and situacao <> 'Inativo'")) +
            condicaoInventario(inventario) + ordem + QStringLiteral(" limit :limite");
    c.params.push_back({QStringLiteral("padrao"), padraoBusca(b.ordem, b.texto, b.palavraContida)});
    c.params.push_back({QStringLiteral("filial"), b.filial.left(5)});
    c.params.push_back({QStringLiteral("limite"), limiteValido(b.limite)});
    return c;
}

Consulta montarPrimeirosProdutos(const QString& filial, FiltroInventario inventario, int limite,
                                 const QString& tabela)
{
    Consulta c;
    c.sql = SelectProdutosCampos() + tabelaSegura(tabela) + QStringLiteral(" where codigofilial=:filial") +
            condicaoInventario(inventario) + QStringLiteral(" order by descricao,codigo limit :limite");
    c.params = {{QStringLiteral("filial"), filial.left(5)}, {QStringLiteral("limite"), limiteValido(limite)}};
    return c;
}

Consulta montarContaItens(const QString& filial, const QString& tabela)
{
    return {QStringLiteral("select count(1) as totalitens from ") + tabelaSegura(tabela) +
                QStringLiteral("\r\nwhere codigofilial=:filial"),
            {{QStringLiteral("filial"), filial.left(5)}}};
}

} // namespace produtos
