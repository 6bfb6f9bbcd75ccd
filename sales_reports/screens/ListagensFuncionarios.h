#pragma once
// The employee register's printouts: "Listagem de Funcionários" (the list as shown: name and
// function, 54 rows a page) and "Extrato de Funcionários" (an employee's movements of a period, 53 a
// page, then the balances). Both on 66 lines of 80 columns with the listing frame's footer.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "sales_reports/ExtratoFuncionario.h"

#include <QDateTime>

namespace funcionarios {

// What every page of the two printouts shows besides its body.
struct CabecalhoFuncionarios {
    QString fantasia, operador;
    QDateTime agora;
    QString rodapeTitulo, rodapeVersao;
};

report::TextReport listagemFuncionarios(const CabecalhoFuncionarios& h, const QString& filial, const DataSet& lista);

report::TextReport extratoFuncionario(const CabecalhoFuncionarios& h, const QString& nome, const QDate& inicio,
                                      const QDate& fim, const Extrato& e);

} // namespace funcionarios
