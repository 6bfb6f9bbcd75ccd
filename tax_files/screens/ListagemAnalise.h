#pragma once
// The two listings of the registry check, on 66 rows of 80 columns with their own page head (rows 1
// to 5: trade name and date, the table and the time, the detail's caption and the operator, a rule,
// the detail's two headings), the body from row 6, "continua..." once row 60 is passed, and the foot
// on rows 62 and 63 (a rule, the page number, the program's title and version). Accents are printed
// without their marks.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "tax_files/AnaliseCadastros.h"

#include <QDateTime>
#include <utility>
#include <vector>

namespace analise {

struct CabecalhoAnalise {
    QString fantasia; // the logged-in branch's trade name
    QString tabela;   // the item chosen in "Tabelas"
    QString legenda;  // the detail's caption as the screen shows it
    QString titulo1;  // the detail's headings
    QString titulo2;
    QDateTime momento; // the workstation's clock
    QString operador;
    QString rodape; // program title " - " version
};

// The customers (or suppliers) of the rows given whose state registration, then whose CNPJ, fails its
// check, each block with its heading and its total.
report::TextReport listagemValidacao(const CabecalhoAnalise& cab, Tabela t, const DataSet& registros);

// The rows of the detail and "Total de campos inconsistentes ==> ".
report::TextReport listagemDetalhe(const CabecalhoAnalise& cab, const std::vector<std::pair<QString, QString>>& linhas);

} // namespace analise
