#include "products/BuscaRapida.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"

#include <vector>

namespace produtos {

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

// Most pieces of the typed text looked up in the sample before the search.
constexpr int maxTrigramasContados = 8;
// A piece with this many rows in the sample (one product in 32) is common: in some 1000 products.
constexpr int linhasPedacoComum = 32;

// The 3-character pieces without a blank of the literal runs of a LIKE pattern, in order, without
// repeats: the pieces the search index holds. "%" and "_" end a run, and so does "\" with the character
// it escapes: such a piece could stand for other text.
QStringList trigramasDoPadrao(const QString& padrao)
{
    QStringList out;
    std::vector<char32_t> trecho;
    auto fechar = [&] {
        for (size_t i = 0; i + 3 <= trecho.size(); ++i) {
            const QString t = QString::fromUcs4(trecho.data() + i, 3);
            if (!t.contains(QLatin1Char(' ')) && !out.contains(t))
                out << t;
        }
        trecho.clear();
    };
    const QList<uint> pontos = padrao.toUcs4();
    for (qsizetype i = 0; i < pontos.size(); ++i) {
        const char32_t c = pontos[i];
        if (c == U'%' || c == U'_' || c == U'\\') {
            fechar();
            if (c == U'\\')
                ++i;
            continue;
        }
        trecho.push_back(c);
    }
    fechar();
    return out;
}

// At most maxTrigramasContados pieces, spread over the text.
QStringList espalhados(const QStringList& t)
{
    if (t.size() <= maxTrigramasContados)
        return t;
    QStringList out;
    for (int i = 0; i < maxTrigramasContados; ++i)
        out << t[int(qint64(i) * (t.size() - 1) / (maxTrigramasContados - 1))];
    return out;
}

} // namespace

namespace {

// The condition of " Mostrar apenas " (its value bound), and the inventory condition it replaces.
QString condicaoTipo(MostrarApenas mostrar, FiltroInventario& inventario, Params& params)
{
    switch (mostrar) {
    case MostrarApenas::Servicos:
        params.push_back({QStringLiteral("tipo"), QStringLiteral("1 - Servico")});
        return QStringLiteral(" and tipo=:tipo");
    case MostrarApenas::MateriaPrima:
        params.push_back({QStringLiteral("tipo"), QStringLiteral("2 - Mat Prima")});
        return QStringLiteral(" and tipo=:tipo");
    case MostrarApenas::MaterialConsumo:
        inventario = FiltroInventario::SoConsumo;
        return QString();
    case MostrarApenas::Todos:
        break;
    }
    return QString();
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
    FiltroInventario inventario = b.inventario;
    const QString tipo = condicaoTipo(b.mostrar, inventario, c.params);
    const QString padrao = padraoBusca(b.ordem, b.texto, b.palavraContida);
    const QString t = tabelaProdutosValida(tabela);
    const QString filtros =
        (b.incluirInativos ? QString() : QStringLiteral(" and situacao <> 'Inativo'")) + condicaoInventario(inventario);
    const QStringList trigramas =
        b.ordem == OrdemPesquisa::Descricao && b.palavraContida ? espalhados(trigramasDoPadrao(padrao)) : QStringList();
    if (trigramas.isEmpty()) {
        c.sql = SelectProdutosCampos() + t + indice + QStringLiteral(" where ") + coluna +
                QStringLiteral(" like :padrao") + tipo + QStringLiteral(" and codigofilial=:filial") + filtros + ordem +
                QStringLiteral(" limit :limite");
    } else {
        // A word anywhere in the description: the rows of one piece of the text, read in the list's order
        // (description, code), the pattern checked on their copy of the description and again on the
        // product row, until the limit. The piece read is the first uncommon one (fewer rows in the
        // sample than linhasPedacoComum), or the first piece when all are common: each piece weighs
        // maxTrigramasContados when common, plus its place, and the least weight names it.
        QStringList pesos;
        QStringList nomes;
        for (int i = 0; i < trigramas.size(); ++i) {
            pesos << QStringLiteral("((select 1 from produtostrigramasamostra where tabela=:tabela and filial=:filial "
                                    "and trigrama=:g%1 limit 1 offset %2) is not null) * %3 + %1")
                         .arg(i)
                         .arg(linhasPedacoComum - 1)
                         .arg(maxTrigramasContados);
            nomes << QStringLiteral(":g%1").arg(i);
            c.params.push_back({QStringLiteral("g%1").arg(i), trigramas[i]});
        }
        const QString escolhido = trigramas.size() == 1 ? nomes.first()
                                                        : QStringLiteral("elt(least(%1) mod %2 + 1, %3)")
                                                              .arg(pesos.join(QStringLiteral(", ")))
                                                              .arg(maxTrigramasContados)
                                                              .arg(nomes.join(QStringLiteral(", ")));
        // Only the primary key of the product table is weighed: the branch's other indexes have nothing
        // to offer here, and estimating them costs more than the search. The product row must have the
        // description of the index row, so that an index row left from an older description (by a
        // TRUNCATE, which fires no trigger) never lists a product twice.
        c.sql = SelectProdutosCampos() + QStringLiteral("produtostrigramas straight_join ") + t +
                QStringLiteral(" force index (primary) on ") + t +
                QStringLiteral(".codigofilial=produtostrigramas.filial and ") + t +
                QStringLiteral(".codigo=produtostrigramas.codigoproduto and ") + t +
                QStringLiteral(".descricao=produtostrigramas.descricaoproduto where produtostrigramas.tabela=:tabela "
                               "and produtostrigramas.filial=:filial and produtostrigramas.trigrama=") +
                escolhido + QStringLiteral(" and produtostrigramas.descricaoproduto like :padrao and ") + t +
                QStringLiteral(".descricao like :padrao") + tipo + filtros +
                QStringLiteral(" order by produtostrigramas.descricaoproduto, produtostrigramas.codigoproduto"
                               " limit :limite");
        c.params.push_back({QStringLiteral("tabela"), t});
    }
    c.params.push_back({QStringLiteral("padrao"), padrao});
    c.params.push_back({QStringLiteral("filial"), b.filial.left(5)});
    c.params.push_back({QStringLiteral("limite"), limiteValido(b.limite)});
    return c;
}

Consulta montarPrimeirosProdutos(const QString& filial, FiltroInventario inventario, int limite, const QString& tabela,
                                 MostrarApenas mostrar)
{
    Consulta c;
    c.params = {{QStringLiteral("filial"), filial.left(5)}, {QStringLiteral("limite"), limiteValido(limite)}};
    const QString tipo = condicaoTipo(mostrar, inventario, c.params);
    c.sql = SelectProdutosCampos() + tabelaProdutosValida(tabela) + QStringLiteral(" where codigofilial=:filial") +
            tipo + condicaoInventario(inventario) + QStringLiteral(" order by descricao,codigo limit :limite");
    return c;
}

Consulta montarContaItens(const QString& filial, const QString& tabela)
{
    return {QStringLiteral("select count(1) as totalitens from ") + tabelaProdutosValida(tabela) +
                QStringLiteral("\r\nwhere codigofilial=:filial"),
            {{QStringLiteral("filial"), filial.left(5)}}};
}

} // namespace produtos
