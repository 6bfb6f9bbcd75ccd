/*
 * Turns an inventory's item rows into a one-sheet workbook: headings first, then one row per
 * record in the data set's own order while the line totals accumulate, and last a sum row. The
 * file is closed explicitly at the end.
 */
#include "tax_files/PlanilhaInventario.h"

#include "platform/xlsx/Planilha.h"

namespace inventario {

void exportarPlanilha(const QString& caminho, const DataSet& itens, Currency totalInventario)
{
    xlsx::Planilha p(caminho, QStringLiteral("Inventario"));
    const QStringList titulos = {QStringLiteral("CODIGO"),      QStringLiteral("NCM"),
                                 QStringLiteral("DESCRICAO"),   QStringLiteral("UNIDADE"),
                                 QStringLiteral("QUANTIDADE"),  QStringLiteral("CUSTO MEDIO"),
                                 QStringLiteral("CUSTO TOTAL"), QStringLiteral("ULTIMO CUSTO")};
    for (int i = 0; i < titulos.size(); ++i)
        p.texto(0, i, titulos[i]);
    // Adds up the exported rows alone, so it can differ from totalInventario, which the caller
    // supplies.
    Currency soma;
    int linha = 1;
    for (int i = 0; i < itens.recordCount(); ++i, ++linha) {
        p.texto(linha, 0, itens.field(i, QStringLiteral("codigo")).asString());
        p.texto(linha, 1, itens.field(i, QStringLiteral("ncm")).asString());
        p.texto(linha, 2, itens.field(i, QStringLiteral("descricao")).asString());
        p.texto(linha, 3, itens.field(i, QStringLiteral("unidade")).asString());
        p.numero(linha, 4, itens.field(i, QStringLiteral("quantidade")).asCurrency());
        p.numero(linha, 5, itens.field(i, QStringLiteral("customedio")).asCurrency(), 4);
        const Currency total = itens.field(i, QStringLiteral("custototal")).asCurrency();
        p.numero(linha, 6, total);
        p.numero(linha, 7, itens.field(i, QStringLiteral("ultcusto")).asCurrency(), 4);
        soma = soma + total;
    }
    // The loop leaves linha on the first free row, and this step skips one: with 3 items in rows 1
    // to 3, "Soma" lands in row 5, counting from 0.
    ++linha;
    p.texto(linha, 3, QStringLiteral("Soma"));
    p.numero(linha, 4, totalInventario);
    p.numero(linha, 5, soma);
    p.fechar();
}

} // namespace inventario
