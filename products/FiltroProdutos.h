#pragma once
// The product filter of the register, kept as a structured value. The listing of the register, and
// the later actions on the filtered products (price change, labels, exports, sums), build their
// statements from it with bound values; the sort column is taken from a fixed list. The filter is
// never kept as SQL text.
//
//   produtos::FiltroProdutos f;
//   f.filial = "00002"; f.grupo = "BEBIDAS"; f.situacao = "Normal";
//   produtos::Consulta c = produtos::montarListagem(f);              // the register's grid
//   produtos::Consulta u = produtos::montarComCabecalho(f, "update " + produtos::tabelaDoFiltro(f) +
//                                                           " set marcado='X'", false);

#include "platform/db/Currency.h"
#include "products/Consulta.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <utility>

namespace produtos {

// What a filter selects: the filter tab's conditions, or one of the grid menu's special selections.
// A special selection ignores the tab's conditions and keeps only its own and the branch's.
enum class Selecao {
    Filtro,
    PrecosAlteradosEntre, // "Produtos c/ preços &Alterados": dataaltpreco in `precoAlteradoEntre`, by description
    DescontoAcimaGeral,   // own maximum discount above `descontoGeral` (and above 0), no ordering
    IsentosPisCofins,     // PIS "04" or "06" without a suspension code, no ordering
};

struct FiltroProdutos {
    Selecao selecao = Selecao::Filtro;
    std::pair<QDate, QDate> precoAlteradoEntre;
    Currency descontoGeral;
    QString filial = QStringLiteral("00001"); // first five characters are the branch filtered
    // Names compared as typed; "Todos" (in any case) means no restriction; an empty name selects the
    // products whose column is empty.
    QString situacao = QStringLiteral("Todos");
    QString fabricante = QStringLiteral("Todos");
    QString fornecedor = QStringLiteral("Todos");
    QString grupo = QStringLiteral("Todos");
    QString subgrupo = QStringLiteral("Todos");
    QString descricao;                                        // description prefix; empty = all
    std::optional<std::pair<qint64, qint64>> quantidadeEntre; // "Qtd. Entre:"
    bool estoqueNegativo = false;                             // "Estoque negativo"
    bool retidos = false;                                     // "Retidos > 0"
    std::optional<std::pair<QDate, QDate>> vencimentoEntre;   // "Com vencimento entre "
    std::optional<QChar> tipoComissao;                        // "Tipo de comissão = " A..J
    std::optional<int> semRotatividadeDias;                   // "Sem rotatividade a" days
    std::optional<int> novosDias;                             // "Novos a" days
    bool abaixoEstoqueMinimo = false;                         // "Abaixo do estoque mínimo."
    bool apenasMarcados = false;                              // "Apenas Marcados"
    QString ordem = QStringLiteral("descricao");              // "Ordenar por:"
    QDate hoje;                                               // invalid: the program's clock
};

// The values of the situation box, "Todos" first.
const QStringList& situacoesFiltro();
// The columns offered by "Ordenar por:": the grid's columns plus "localestoque", sorted.
const QStringList& colunasOrdem();
// The list's spelling of a sort column (case-insensitive), "descricao" for anything not in the list.
QString colunaOrdemValida(const QString& coluna);
// True when a name box means no restriction.
bool ehTodos(const QString& texto);

// The product table of the filtered branch.
QString tabelaDoFiltro(const FiltroProdutos& f);

// The WHERE text (starting with " where ") and its values, without ORDER BY.
Consulta montarCondicoes(const FiltroProdutos& f);
// The register's list: SelectProdutosCampos + table + conditions + ORDER BY.
Consulta montarListagem(const FiltroProdutos& f);
// Any head (which names its own table) followed by the conditions, and the ORDER BY when asked.
Consulta montarComCabecalho(const FiltroProdutos& f, const QString& cabecalho, bool comOrdem);

} // namespace produtos
