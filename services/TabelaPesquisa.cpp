/*
 * Copies a query result into rows of text and amounts, then searches that copy. carregar must run
 * before filtrar has anything to find, and the indexes filtrar returns go to linha() until the
 * next load.
 */
#include "services/TabelaPesquisa.h"

namespace oficina {

void TabelaPesquisa::carregar(const DataSet& resultado, const std::array<ColunaPesquisa, Colunas>& colunas)
{
    linhas_.clear();
    linhas_.resize(size_t(resultado.recordCount()));
    std::array<int, Colunas> indice{};
    // Column positions are looked up once, before the rows; -1 marks a column to skip.
    for (int k = 0; k < Colunas; ++k)
        indice[size_t(k)] = colunas[size_t(k)].carregar ? resultado.fieldIndex(colunas[size_t(k)].campo) : -1;
    for (int i = 0; i < resultado.recordCount(); ++i) {
        Linha& l = linhas_[size_t(i)];
        for (int k = 0; k < Colunas; ++k) {
            if (indice[size_t(k)] < 0)
                continue;
            const Field f(&resultado.value(i, indice[size_t(k)]), &resultado.fieldInfo(indice[size_t(k)]));
            if (colunas[size_t(k)].dinheiro) {
                // A null amount becomes zero and is shown formatted, not blank.
                l.valor[size_t(k)] = f.isNull() ? Currency() : f.asCurrency();
                l.texto[size_t(k)] = l.valor[size_t(k)].format(u"###,##0.00");
            } else {
                l.texto[size_t(k)] = f.asString();
            }
        }
    }
}

std::vector<int> TabelaPesquisa::filtrar(const QString& texto, int coluna, int limite) const
{
    std::vector<int> r;
    // A column outside 0 to 7 is moved to the nearest end, so 9 searches column 7.
    const size_t k = size_t(qBound(0, coluna, Colunas - 1));
    for (int i = 0; i < tamanho() && int(r.size()) < limite; ++i)
        if (texto.isEmpty() || linhas_[size_t(i)].texto[k].startsWith(texto))
            r.push_back(i);
    return r;
}

} // namespace oficina
