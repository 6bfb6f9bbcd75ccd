#pragma once
// Printouts of purchasing: the workstation's print options, shared by every printout of the
// subsystem, and the list of entries not yet posted.

#include "platform/db/DataSet.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace compras {

// Whether the workstation prints through the print manager (ecf.usargerenciador).
report::PrintOptions opcoesImpressao();

// "LISTAGEM DE NF NÃO ENCERRADAS": 80 columns by 66 lines, one line per entry (lines 6 to 61 of each
// page), the rule and the page number on lines 63 and 64.
report::TextReport relatorioEntradasAbertas(const DataSet& entradas, const QString& fantasia, const QDateTime& agora);

// "SUGESTÃO DE COMPRAS" over the rows shown: 95 columns by 66 lines, the body from line 9 to line 61.
struct CabecalhoSugestao {
    QString fantasia, fornecedor, fabricante, visualizacao, operador, media, qtdDias, rodape;
    QDateTime agora;
};
report::TextReport relatorioSugestao(const DataSet& linhas, const CabecalhoSugestao& c);

} // namespace compras
