#pragma once
// The list report of the registers, filled from the logged-in state: the branch-list page header
// (trade name of the logged-in branch, title, date, time, operator, the screen's branch), the common
// footer (glb_titulo - glb_versao, "Página: 001"), one line per row of the list from line 8 to 59 with
// "continua..." before each page break, and the print road of this workstation
// (ecf.usargerenciador = "N" prints straight to the printer).

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/report/ListReport.h"
#include "platform/report/Printing.h"

#include <QString>
#include <functional>

namespace cadastro {

// Shows a database error to the operator ("Informe o erro abaixo ao suporte", error kind).
void avisarErroBanco(const DbError& erro);

// The trade name (filiais.fantasia) of a branch; empty for an unknown branch. Throws DbError.
QString fantasiaFilial(const QString& codigoFilial);

// A branch-list frame (throws DbError) with the logged-in state: fantasia of glb_filial, glb_operador, glb_titulo and
// glb_versao in the footer, the given title, column-title line and branch text.
report::ListFrame quadroListaFilial(const QString& tituloCabecalho, const QString& linhaColunas,
                                    const QString& textoFilial);

// Prints one row of the list at the report's current line.
using LinhaRelatorio = std::function<void(report::TextReport&, const DataSet&, int linha)>;

// Builds the report over the rows in their order (progress shown for long lists). The data set's
// current row is left where it was.
report::TextReport montarRelatorioLista(const QString& tituloRelatorio, const report::ListFrame& quadro,
                                        const DataSet& linhas, const LinhaRelatorio& imprimirLinha);

// The print road of this workstation: its ecf row's usargerenciador read now ("N": raw text to the
// printer; "S", empty or no row: the print manager). Throws DbError.
report::PrintOptions opcoesImpressaoEstacao();

} // namespace cadastro
