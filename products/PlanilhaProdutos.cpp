/*
 * Copies a product DataSet cell by cell into an xlsx file: headings first, then one row per
 * record, then the file is closed. Columns are addressed by fixed index, so the order of titulos
 * and the indexes used in the record loop must change together.
 */
#include "products/PlanilhaProdutos.h"

#include "platform/xlsx/Planilha.h"

namespace planilhaProdutos {

void exportar(const DataSet& produtos, bool comCusto, const QString& caminho)
{
    xlsx::Planilha p(caminho, QStringLiteral("TOLV.net Produtos"));
    const QStringList titulos = {QStringLiteral("CODIGO"),     QStringLiteral("DESCRICAO"),  QStringLiteral("UNIDADE"),
                                 QStringLiteral("QUANTIDADE"), QStringLiteral("QTD.RETIDA"), QStringLiteral("CUSTO"),
                                 QStringLiteral("PREÇO VENDA")};
    for (int c = 0; c < titulos.size(); ++c)
        p.texto(0, c, titulos[c]);
    for (int i = 0; i < produtos.recordCount(); ++i) {
        // Row 0 holds the headings, so record 0 goes to row 1.
        const int l = i + 1;
        p.texto(l, 0, produtos.field(i, QStringLiteral("codigo")).asString());
        p.texto(l, 1, produtos.field(i, QStringLiteral("descricao")).asString());
        p.texto(l, 2, produtos.field(i, QStringLiteral("unidade")).asString());
        p.numero(l, 3, produtos.field(i, QStringLiteral("quantidade")).asCurrency());
        p.numero(l, 4, produtos.field(i, QStringLiteral("qtdretida")).asCurrency());
        // Without comCusto the cell is skipped but its heading stays, so precovenda keeps column 6
        // either way.
        if (comCusto)
            p.numero(l, 5, produtos.field(i, QStringLiteral("custo")).asCurrency(), 4);
        p.numero(l, 6, produtos.field(i, QStringLiteral("precovenda")).asCurrency());
    }
    p.fechar();
}

} // namespace planilhaProdutos
