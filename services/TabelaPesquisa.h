#pragma once
// The in-memory table of the generic lookup grid: the whole result of a query read once, up to eight
// columns of text each (money columns formatted "###,##0.00" and also kept as amounts), narrowed in
// memory as the operator types the beginning of a value of one column.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <array>
#include <vector>

namespace oficina {

struct ColunaPesquisa {
    QString campo;        // result column
    bool carregar = false; // loaded; a column not loaded stays empty
    bool dinheiro = false; // read as an amount and shown with the mask "###,##0.00"
};

class TabelaPesquisa {
public:
    static constexpr int Colunas = 8;
    struct Linha {
        std::array<QString, Colunas> texto;
        std::array<Currency, Colunas> valor; // the amount of a money column
    };

    // Replaces the table by the rows of the result.
    void carregar(const DataSet& resultado, const std::array<ColunaPesquisa, Colunas>& colunas);
    int tamanho() const { return int(linhas_.size()); }
    const Linha& linha(int i) const { return linhas_[size_t(i)]; }

    // The rows (in load order) whose column begins with the text (exact, case-sensitive), at most
    // limite of them; an empty text gives the first limite rows.
    std::vector<int> filtrar(const QString& texto, int coluna, int limite) const;

private:
    std::vector<Linha> linhas_;
};

} // namespace oficina
