#pragma once
// User print layouts (geradormaster / geradordetalhe): a layout's fields, the text a field prints and
// the text style its font code gives. Booklets (layout '99') and labels share them.
//
//   DataSet campos = printing::camposGerador(c, id);          // ordered by line and column
//   QString t = printing::RetStringDataset(campos, i, fontes);  // the three parts joined
//   unsigned estilo = printing::TipoFonte(campos.field(i, "fonte").asString());

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QString>

namespace printing {

// The rows a field's parts are read from: each the current row of its source (row 0 of the DataSet,
// or the given row). A source without a row contributes nothing.
struct FontesGerador {
    const DataSet* caixa = nullptr;
    int linhaCaixa = 0;
    const DataSet* clientes = nullptr;
    const DataSet* filiais = nullptr;
    const DataSet* produtos = nullptr;
    int linhaProduto = 0;
};

// The fields of a layout, by line and column.
DataSet camposGerador(Connection& c, qint64 relatorio);

// The text of field `linha` of the field rows: its first, second and third parts joined. A part with
// an empty campo gives nothing; "TEXTO" gives campo itself; "CAIXA", "CLIENTES", "FILIAIS", "PRODUTOS"
// give that source row's column named campo as text (dates "dd/mm/yyyy"), or nothing when the row has
// no such column; any other source gives nothing. The column name only picks a field of a row already
// read: it never reaches SQL.
QString RetStringDataset(const DataSet& campos, int linha, const FontesGerador& fontes);

// A column of a source row as the field text shows it; empty when the row or the column is missing.
QString textoDaColuna(const DataSet* fonte, int linha, const QString& coluna);

// The text-printer style flags of a booklet font code: "NORMAL" 16, "NEGRITO" 1, "SUBLINHADO" 4,
// "COMP12" 32, "COMP12+NEGRITO" 33, "COMP17" 64, "COMP17+NEGRITO" 65, "COMP20" 128,
// "COMP20+NEGRITO" 129, "EXPANDIDO" 8, "EXP+NEGRITO" 9; any other text 0 (the default pitch).
unsigned TipoFonte(const QString& fonte);

// The flags of the text-printer component that the booklets and notes use.
namespace fonte {
constexpr unsigned Negrito = 1, Italico = 2, Sublinhado = 4, Expandido = 8, Normal = 16, Comp12 = 32,
                   Comp17 = 64, Comp20 = 128;
}

} // namespace printing
