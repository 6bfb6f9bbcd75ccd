/*
 * Fills one sheet from top to bottom: headings in row 0, bill i in row i + 1, then the block of
 * totals, and closes it last.
 */
#include "payables/PlanilhaPagar.h"

#include "platform/xlsx/Planilha.h"

namespace payables {

void exportarPlanilha(const QString& caminho, const DataSet& linhas, const TotaisPlanilha& totais)
{
    xlsx::Planilha p(caminho, QStringLiteral("Contas a pagar"));
    p.titulo(QStringLiteral("TOLV.net Contas à Pagar"));
    // A heading's position is its column number in the bill loop below, so the two must be changed
    // together.
    const char* titulos[] = {"DOC.",      "PARCELA",    "VALOR",     "EMPRESA",  "DATA DOC.",
                             "DATA VENC.", "QUITADO",   "PAGAMENTO", "CANCELADO"};
    for (int c = 0; c < 9; ++c)
        p.texto(0, c, QString::fromLatin1(titulos[c]));
    const int n = linhas.recordCount();
    for (int i = 0; i < n; ++i) {
        const auto campo = [&](const char* nome) { return linhas.field(i, QLatin1String(nome)); };
        const int l = i + 1;
        p.texto(l, 0, campo("documento").asString());
        p.texto(l, 1, campo("nrparcela").asString());
        p.numero(l, 2, campo("valor").asCurrency());
        p.texto(l, 3, campo("empresa").asString());
        p.data(l, 4, campo("datadocumento").asDate());
        p.data(l, 5, campo("vencimento").asDate());
        p.texto(l, 6, campo("quitado").asString());
        p.data(l, 7, campo("dataPagamento").asDate());
        p.texto(l, 8, campo("cancelado").asString());
    }
    // With n = 3 the bills fill rows 1 to 3, row 4 stays empty, the captions go to row 5 and the
    // amounts to row 6, in columns 1 to 4.
    for (int c = 0; c < 4; ++c) {
        p.texto(n + 2, c + 1, totais.rotulos[size_t(c)]);
        p.numero(n + 3, c + 1, totais.valores[size_t(c)]);
    }
    p.fechar();
}

} // namespace payables
