#pragma once
// The stock writes of the product register on one product or on the filtered products: the
// adjustment and the loose entry of the stock panel, the provisional quantity, and the marks. Each
// confirmation is one transaction with its audit rows; the register's screens ask the questions and
// rights first (products/screens/T_FrmProdutosEstoque.h).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "products/FiltroProdutos.h"

#include <QString>
#include <optional>

struct Sessao;

namespace estoque {

// A typed quantity: digits with '.' or ',' as decimal separator and an optional sign; nothing for any
// other text (the screens then say so instead of writing).
std::optional<Currency> lerQuantidade(const QString& texto);

// The largest quantity an adjustment takes.
inline constexpr Currency limiteAcerto = Currency::fromUnits(999999999);

enum class ModoAcerto {
    Acerto,  // the new total quantity ("Acerto - F7")
    Balanco, // a quantity added to the stock ("Individual", Alt+B)
};

struct Acerto {
    ModoAcerto modo = ModoAcerto::Acerto;
    QString filial; // the filter's branch: its product row and its acerto row
    QString codigo;
    QString descricao;
    Currency quantidade;              // new total, or the quantity added
    Currency prateleira;              // shelf quantity, or the shelf quantity added
    std::optional<Currency> prevenda; // written only when pre-sales reserve stock (adjustment)
    QString observacao;
};

struct ResultadoAcerto {
    Currency anterior;       // the stored quantity replaced, read from the locked row
    Currency nova;           // the stored quantity afterwards
    bool registrado = false; // the acerto and auditoria rows were written
};

// Writes the product row of the branch and, when the stock changed, its acerto row (filter's branch)
// and auditoria row (session's branch: "Acerto de estoque" or "Balanço - Entrada avulsa"), in one
// transaction. The previous quantity is read from the product row locked for the update. Adjustment:
// qtdanterior the previous stock, qtdnova the typed total, diferenca their difference. Loose entry:
// qtdanterior the previous stock, qtdnova the stock after the entry, diferenca the quantity added.
// Nothing when the product has no row at the branch (nothing written).
std::optional<ResultadoAcerto> gravarAcerto(Connection& c, const Sessao& s, const Acerto& a);

// Sets qtdprovisoria of the product at the session's branch and writes its audit row ("Estoque
// provisório", local the product line, the justification as remark) in one transaction. False when
// the branch has no row of that product (nothing written).
bool gravarProvisorio(Connection& c, const Sessao& s, const QString& codigo, Currency quantidade,
                      const QString& linhaProduto, const QString& justificativa);

// Marks ("X") or unmarks the product at the session's branch; the new mark, nothing when no row.
std::optional<bool> alternarMarca(Connection& c, const Sessao& s, const QString& codigo);
// Clears every mark of the session's branch; returns the rows cleared.
qint64 desmarcarTodos(Connection& c, const Sessao& s);
// Leaves marked exactly the products the filter selects at its branch (the session's): the marks
// outside it are cleared, its rows marked, in one transaction of two statements. Returns the rows
// marked.
qint64 marcarFiltrados(Connection& c, const Sessao& s, const produtos::FiltroProdutos& f);
// Its two statements: the marks outside the filter cleared, the filter's rows marked.
std::pair<produtos::Consulta, produtos::Consulta> consultasMarcarFiltrados(const Sessao& s,
                                                                         const produtos::FiltroProdutos& f);
// The same for a list of codes (a list that came from a quick search rather than the filter).
qint64 marcarCodigos(Connection& c, const Sessao& s, const QStringList& codigos);

} // namespace estoque
