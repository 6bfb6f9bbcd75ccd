#pragma once
// The shelf replenishment printouts on the text-report frame, 80 columns by 66 lines: a document's
// items ("Reabasteciemento de prateleiras"), the closed items of a period (the consult), and the
// deposit/shelf report of one branch and kind, printed without accented letters.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "stock/Reposicao.h"

#include <QDate>
#include <QDateTime>

namespace estoque {

struct CabecalhoReposicao {
    QString fantasia;
    QString filial;   // glb_filial, or the chosen branch
    QString operador; // glb_operador
    QDate data;       // glb_data (the deposit/shelf report: the workstation's date)
    QDateTime agora;
    QString rodape; // glb_titulo + " - " + glb_versao
};

// A document's items as its grid holds them.
report::TextReport relatorioReposicao(const DataSet& itens, const CabecalhoReposicao& cab, const QString& numero);
// The consult's rows of a period.
report::TextReport relatorioConsultaReposicao(const DataSet& linhas, const CabecalhoReposicao& cab,
                                              const QDate& inicial, const QDate& final);
// The deposit/shelf report; cab.filial holds the branch combo's whole text.
report::TextReport relatorioDepPrat(const DataSet& linhas, const CabecalhoReposicao& cab, TipoDepPrat tipo);

} // namespace estoque
