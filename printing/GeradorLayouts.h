#pragma once
// The statements of the layout designer ("Gerador de Carnês e Etiquetas"): layouts in geradormaster,
// their fields in geradordetalhe, every value bound; the sources a field may read with the columns of
// their tables; the checks of a typed font size and of a label layout.
//
//   printing::LayoutGerador l{.tipoRelatorio = "Carnê", .nomeRelatorio = "CARNE LOJA", ...};
//   const qint64 id = printing::incluirLayout(c, l);
//   printing::incluirCampo(c, id, campo);

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace printing {

inline const QString TipoCarne = QStringLiteral("Carnê");
inline const QString TipoEtiqueta = QStringLiteral("Etiqueta");

// A layout's header row: a booklet sized in character columns and lines, a label in centimetres with
// the page's margins and the labels across.
struct LayoutGerador {
    qint64 id = 0;
    QString tipoRelatorio; // TipoCarne or TipoEtiqueta
    QString nomeRelatorio; // upper case, at most 20 characters
    double tamanhoLargura = 0;
    double tamanhoAltura = 0;
    double margemEsquerda = 0;
    double margemSuperior = 0;
    double margemInferior = 0;
    double etiquetaLinhas = 0;
    double etiquetaColunas = 0;
};

// One printed field: where it goes and up to three parts (source, column or literal text, mask).
struct CampoGerador {
    qint64 inc = 0;
    double linha = 0;
    double coluna = 0;
    QString tabela, campo, mascara;
    QString tabela2, campo2, mascara2;
    QString tabela3, campo3, mascara3;
    QString tipocampo; // first three letters of the first part's column type ("DEC", "VAR" ...)
    QString fonte;     // booklet: font code; label: font family
    int fonteTamanho = 8;
};

// The layouts by id (every column of geradormaster).
DataSet listarLayouts(Connection& c);
LayoutGerador layoutDaLinha(const DataSet& layouts, int linha);
// The header row of a layout; empty when there is none.
DataSet lerLayout(Connection& c, qint64 id);

// A new layout; its id, given by the database.
qint64 incluirLayout(Connection& c, const LayoutGerador& l);
// Rewrites a layout's header; false when the layout no longer exists.
bool alterarLayout(Connection& c, qint64 id, const LayoutGerador& l);
// Removes the header row only: the fields stay in geradordetalhe, and ids are never given again.
void excluirLayout(Connection& c, qint64 id);

// The fields of a layout as the designer lists them (line, column).
DataSet listarCampos(Connection& c, qint64 relatorio);
CampoGerador campoDaLinha(const DataSet& campos, int linha);
qint64 incluirCampo(Connection& c, qint64 relatorio, const CampoGerador& f);
// Rewrites a field; false when the field no longer exists.
bool alterarCampo(Connection& c, qint64 relatorio, const CampoGerador& f);
void excluirCampo(Connection& c, qint64 inc);

// The sources a field of a layout of this type may read: a booklet "CAIXA", "CLIENTES", "FILIAIS",
// "PRODUTOS", "TEXTO"; a label "PRODUTOS", "TEXTO", "FILIAIS".
QStringList fontesDoTipo(const QString& tipoRelatorio);
// The masks offered for each part: none, four number masks and the barcode mark.
QStringList mascarasGerador();
// The eleven font codes of booklet fields.
QStringList codigosFonteCarne();

// The table a source reads, from a fixed map: "CAIXA" caixa, "CLIENTES" clientes, "FILIAIS" filiais,
// "PRODUTOS" the branch's product table; empty for "TEXTO" and any other text. The operator's text
// never names a table.
QString tabelaDaFonte(const QString& fonte, const QString& tabelaProdutos);

struct ColunaFonte {
    QString nome; // upper case
    QString tipo; // the SQL type ("decimal(15,4)")
};
// The columns of a source's table (none for "TEXTO" or an unknown source).
std::vector<ColunaFonte> colunasDaFonte(Connection& c, const QString& fonte, const QString& tabelaProdutos);
// The first three letters, upper case, of the type of the column named `campo` (any case); empty when
// the table has no such column.
QString tipoDoCampo(const std::vector<ColunaFonte>& colunas, const QString& campo);

// A typed font size as the designer keeps it: a whole number from 8 to 72, anything else "8".
QString tamanhoFonteValido(const QString& texto);

// Why a layout cannot print labels (empty when it can): no header row, or not one label across.
QString recusaLayoutEtiqueta(const DataSet& layout, const QString& id);

} // namespace printing
