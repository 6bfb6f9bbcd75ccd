#pragma once
// The stock count printouts on the text-report frame: the opened count ("Imprimir balanço", with its
// value differences), the rows of the counts closed in a period ("Imprimir balanço por período", 96
// columns) and the rows T_FrmRelBalanco lists. Each ends in the count's sums and the accuracy line
// (stock/RelatorioBalanco.h) but the period printout, which ends in its row count. The report goes to
// the preview; the workstation's ecf.usargerenciador "N" prints it without the print manager.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "stock/RelatorioBalanco.h"

#include <QDate>
#include <QDateTime>
#include <optional>

class QWidget;

namespace estoque {

struct CabecalhoBalanco {
    QString fantasia;
    QString filial;   // glb_filial
    QString operador; // glb_operador
    QDateTime agora;
};

// The opened count: the number field's text and, when known, its value differences.
report::TextReport relatorioBalanco(const DataSet& linhas, const CabecalhoBalanco& cab, const QString& numero,
                                    const std::optional<DiferencaValores>& dif);
report::TextReport relatorioBalancoPeriodo(const DataSet& linhas, const CabecalhoBalanco& cab, const QDate& inicial,
                                           const QDate& final);
// T_FrmRelBalanco's rows: the numbers as typed, or (none typed) the period.
report::TextReport relatorioRelBalanco(const DataSet& linhas, const CabecalhoBalanco& cab, const QString& numeros,
                                       const QDate& inicial, const QDate& final);

// The header of the logged-in session now.
CabecalhoBalanco cabecalhoAtual();
void mostrarRelatorio(QWidget* dono, const report::TextReport& r);

// The screens' printouts, read and shown.
void imprimirBalanco(QWidget* dono, const DataSet& linhas, const QString& numero, const QString& filialBalanco);
void imprimirBalancoPeriodo(QWidget* dono, const QDate& inicial, const QDate& final);

} // namespace estoque
