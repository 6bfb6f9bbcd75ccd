#pragma once
// What customer credit offers the other subsystems, and the windows of others it opens (filled by app/ as
// well): the reprint of a receipt of instalments, which the
// document list calls for a document whose dpfinanceiro begins with "Recebimento". app/ fills it at
// start-up (app::instalarServicosClientes); not installed, it throws servico::NaoInstalado.
//
//   credito::servicos().reimprimirRecibo(this, documento);

#include "core/Servico.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>

#include <functional>

class QWidget;

namespace credito {

struct Servicos {
    // Asks the right or a release for a receipt of another day, "Reimprimir recibo ? ", then prints on
    // the fiscal printer and in the workstation's layout.
    std::function<void(QWidget*, int)> reimprimirRecibo =
        servico::ausente<void(QWidget*, int)>("crédito: reimpressão de recibo");
    // The document list as a picker for the contract printer's document box: the chosen document (0
    // none). Left empty while not installed: the box's button stays disabled.
    std::function<int(QWidget*)> escolherDocumento;
    // The customer's cheques to receive in the cheque register (code, name), shown modally; the total
    // the register showed when it closed.
    std::function<Currency(QWidget*, qint64, const QString&)> chequesAReceber =
        servico::ausente<Currency(QWidget*, qint64, const QString&)>("crédito: cheques a receber do cliente");
    // The interest-table picker, shown modally: the chosen juros row (classe, intervalo, parcelas, juros,
    // coeficiente, entradaobrigatoria), empty when none was chosen.
    std::function<DataSet(QWidget*)> escolherTabelaJuros =
        servico::ausente<DataSet(QWidget*)>("crédito: tabela de juros");
    // The printouts of a document just posted, offered one by one as the document list's reprint offers
    // them (the credit posting's end). Left empty while not installed: nothing is offered.
    std::function<void(QWidget*, int)> reimprimirDocumento;
    // The banks and the cards registers, shown modally (the credit posting's "+" buttons). Left empty
    // while not installed: the buttons stay disabled.
    std::function<void(QWidget*)> cadastroBancos;
    std::function<void(QWidget*)> cadastroCartoes;
};

Servicos& servicos();

} // namespace credito
