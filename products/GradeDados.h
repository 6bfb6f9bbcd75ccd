#pragma once
// Grades: the variant values of the two grade models ("Tamanho", "Cor") kept in `grade`, and the
// variant rows of each product and branch in `produtosgrade`, with the distribution of a received
// quantity over the variants (`entradagrade`). Plain functions on a connection; the screens
// T_frmgrade and T_frmgradeQtd call them.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>

namespace grade {

// --- Grade models ---

// The values of a model, in the order the database returns them (inc, modelo, grade).
DataSet valoresDoModelo(Connection& c, const QString& modelo);

// Adds a value to a model and one produtosgrade row (quantity 0) to every product and branch that
// already uses the model, in one transaction. Returns the refusal message ("Grade já cadastrada !")
// or an empty text. The new value's inc is read back with LAST_INSERT_ID().
QString incluirValor(Connection& c, const QString& modelo, const QString& valor, int* incNovo = nullptr);
// Renames a value; "Grade já existe !" when another value of the model has the new text. The
// produtosgrade rows of existing products keep the old text.
QString renomearValor(Connection& c, const QString& modelo, int inc, const QString& valor);
// Another value of the model (not the row inc) already has this text.
bool valorRepetido(Connection& c, const QString& modelo, int inc, const QString& valor);
// Removes a value and its variant rows of every product and branch, in one transaction.
void excluirValor(Connection& c, int inc);

// The variant rows of a product at a branch, one per value of the model (quantity 0). Nothing for
// "Nenhuma" or an empty model. Returns the rows inserted.
qint64 criarGradeDoProduto(Connection& c, const QString& codigofilial, const QString& codigo, const QString& descricao,
                           const QString& modelo);
// Whether the text names a grade model (anything but "Nenhuma", compared without case, or empty).
bool temModelo(const QString& modelo);

// --- Variant quantities ---

// "produtosgrade" (default) or "entradagrade": the list of the quantity dialog.
DataSet listarGradeQtd(Connection& c, const QString& arquivo, const QString& codigo, const QString& codigofilial,
                       const QString& entradaNumero = QString());
// Whether the product has variant rows at the branch (pick-mode callers ask before opening the dialog).
bool temGrade(Connection& c, const QString& codigo, const QString& codigofilial);

// Discards a distribution made earlier for this receipt item.
void limparDistribuicao(Connection& c, const QString& entradaNumero, const QString& codigo,
                        const QString& codigofilial);
// One entradagrade row for the variant row `linha` of `variantes`.
void incluirDistribuicao(Connection& c, const QString& entradaNumero, const QString& codigofilial,
                         const QString& codigo, const DataSet& variantes, int linha, Currency quantidade,
                         const QString& origem);
// Sets a variant's quantity; false when no row has that inc (the variant was deleted meanwhile).
bool corrigirQuantidade(Connection& c, int inc, Currency quantidade);
void excluirVariante(Connection& c, int inc);

// The remainder of a distribution: a quantity above it is refused, both on leaving the quantity box
// and on "Incluir", so the remainder never goes below zero.
class Distribuicao {
public:
    explicit Distribuicao(Currency total) : restante_(total) {}
    Currency restante() const { return restante_; }
    bool cabe(Currency q) const { return q > Currency() && restante_ - q >= Currency(); }
    // Subtracts an accepted quantity; true when the whole quantity is distributed.
    bool incluir(Currency q)
    {
        restante_ -= q;
        return restante_.isZero();
    }

private:
    Currency restante_;
};

// Position of the first variant whose grade text begins with the typed text (case as typed); -1.
int procurarGrade(const DataSet& variantes, const QString& texto);

} // namespace grade
