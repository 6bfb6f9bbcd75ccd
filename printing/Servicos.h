#pragma once
// What the printing subsystem offers the others: the non-fiscal receipt of a recorded sale or a saved
// pre-sale in the workstation's layout; and what it uses of the others (the company data form). app/
// fills it at start-up (app::instalarServicosPdv).
//
//   printing::servicos().imprimirRecibo(modeloCupom, dados);   // after the sale is recorded

#include "core/Servico.h"
#include "printing/DadosCupom.h"

#include <QString>

class QWidget;
#include <functional>

namespace printing {

struct Servicos {
    // Prints the receipt in the layout modeloCupom (ecf.modelocupom): '02', '06' to '09' and '11'
    // through the preview, '01', '03', '04', '05' and '12' to the roll printer, '10' on the thermal
    // printer; any other code prints nothing.
    std::function<void(const QString& modeloCupom, const DadosRecibo& dados)> imprimirRecibo =
        servico::ausente<void(const QString&, const DadosRecibo&)>("impressão: recibo da venda");
    // The company data form of the session's branch on its financial page, shown modally, where the
    // branch's collection account is chosen (the bank slips of a branch without one).
    std::function<void(QWidget*)> dadosFinanceiros =
        servico::ausente<void(QWidget*)>("configuração: dados financeiros da filial");
};

Servicos& servicos();

} // namespace printing
