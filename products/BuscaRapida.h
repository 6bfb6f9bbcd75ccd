#pragma once
// The quick search of the product register: by code, barcode or description, bounded by a row limit,
// and the first list shown when the register opens on an empty grid.

#include "products/Consulta.h"

namespace produtos {

enum class OrdemPesquisa { Codigo, Barras, Descricao };
// " Mostrar apenas ": every kind, services, raw materials, use-and-consumption items.
enum class MostrarApenas { Todos, Servicos, MateriaPrima, MaterialConsumo };
// The inventory-situation condition of the register: hide use-and-consumption and fixed-asset items
// (situacaoinventario "07" and "08", the default), no condition (emptied by a picker caller), or only
// those items ("&7-Material Consumo").
enum class FiltroInventario { SemConsumo, Nenhum, SoConsumo };

struct BuscaRapida {
    OrdemPesquisa ordem = OrdemPesquisa::Descricao;
    QString texto;
    bool palavraContida = false;  // "&8-Palavra contida no texto"
    bool incluirInativos = false; // "&9-Incluir inativos"
    MostrarApenas mostrar = MostrarApenas::Todos;
    FiltroInventario inventario = FiltroInventario::SemConsumo;
    QString filial; // first five characters are the branch searched
    int limite = 100;
};

// Highest row limit the box accepts.
constexpr int limiteMaximoBusca = 99999;
int limiteValido(int limite);

// The LIKE pattern of the search box for an order: the first 5 characters of a code, the first 13 of a
// barcode, the first 25 of a description (with "%" before it when the word may be anywhere); the "%"
// is appended before trimming, so blanks typed at the end stay part of the pattern.
QString padraoBusca(OrdemPesquisa ordem, const QString& texto, bool palavraContida);

// The list statement of a quick search over the given product table (SelectProdutosCampos columns).
// The inventory condition in force is the form's, unless "&7-Material Consumo" replaces it. A word
// anywhere in the description with 3 characters in a row, none a blank or a wildcard, is looked up in
// the search index (schema/products_busca.sql); it lists the rows the plain LIKE lists, in the same
// order.
Consulta montarBuscaRapida(const BuscaRapida& busca, const QString& tabela);

// The first products of a branch, by description and code, for a register opened on an empty list, or
// opened on one kind of products (" Mostrar apenas " set before it is shown).
Consulta montarPrimeirosProdutos(const QString& filial, FiltroInventario inventario, int limite, const QString& tabela,
                                 MostrarApenas mostrar = MostrarApenas::Todos);

// "select count(1) as totalitens from <table> where codigofilial=:filial": every row of the branch.
Consulta montarContaItens(const QString& filial, const QString& tabela);

} // namespace produtos
