#pragma once
// The fixed-asset printouts on the text-report engine (80 columns, 66 lines): the maintenance
// checklist, and the asset list in its summary and detailed forms. Every page has the same head
// (trade name, "LISTAGEM DE ATIVOS PERMANENTES - IMOBILIZADOS ", date, time, operator, branch box, the
// column titles in bold 12 cpi) and foot (a rule of "=" on line 63, "Página: 001" ending at column 80
// of line 64). Rows print from line 8.

#include "payables/Imobilizado.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QTime>

namespace imobilizado {

struct CabecalhoImpressao {
    QString fantasia; // trade name of the logged-in branch
    QString operador; // glb_operador
    QString filial;   // the text of the branch box of the control screen
    QDate data;       // working date glb_data
    QTime hora;       // workstation's time
};

// Per asset: number (bold), description, branch and maintenance date, then the line to fill in by
// hand and a blank line; "continua..." before a row due past line 61, "final da impressão---" after
// the last.
report::TextReport listagemManutencao(const DataSet& linhas, const CabecalhoImpressao& cab);
// One line per asset: number, description, branch, quantity; "continua na página N..." before a row
// due on line 60 or later.
report::TextReport listaResumida(const DataSet& linhas, const CabecalhoImpressao& cab);
// Four lines per asset (line; acquisition with the unit's value, the rate and the depreciation of the
// asset's whole quantity; the corrected value of that quantity; blank), then a rule and the totals as
// the screen shows them. The lines of figures are printed in 12 cpi, so they stay on the sheet.
report::TextReport listaDetalhada(const DataSet& linhas, const Totais& totais, const CabecalhoImpressao& cab);

} // namespace imobilizado
