#pragma once
// What the payables subsystem offers the others, and what it needs of them. app/ fills both at
// start-up (app::instalarServicosPagar).
//
//   payables::servicos().abrirContasPagar(this, codigoCliente);   // the customer list's "Ver Haver"
//   payables::servicos().incluirConta(this, entrada);             // after a goods receipt

#include "core/Servico.h"
#include "platform/db/Currency.h"

#include <QString>
#include <functional>

class QWidget;

namespace payables {

// Who opens the payables entry, and what it puts in the boxes before showing it.
struct EntradaInclusao {
    enum class Origem { ContasPagar, EntradaMercadoria, MateriaPrima, Haver };
    Origem origem = Origem::ContasPagar;
    Currency total;           // goods and raw-material receipts: the invoice total
    QString empresa;          // the supplier (receipts) or the customer's name (a credit)
    QString documento;        // goods receipt: the invoice number
    QString cnpj;             // goods receipt: the supplier's CNPJ
    qint64 codigoCliente = 0; // a credit owed to this customer
    // Receipts: the company group and the branch the bill belongs to (the receiving branch's text, its
    // first five characters the code). Empty: the logged-in group and branch.
    QString grupo, filial;
};

struct Servicos {
    // The payables list, for every caller: the window asks the operator's outcontpag itself. With a
    // customer code, that customer's open credits are listed ("Ver Haver").
    std::function<void(QWidget*, qint64)> abrirContasPagar =
        servico::ausente<void(QWidget*, qint64)>("contas a pagar: lista");
    // The payables entry with the caller's presets; the window asks outcontpag itself.
    std::function<void(QWidget*, const EntradaInclusao&)> incluirConta =
        servico::ausente<void(QWidget*, const EntradaInclusao&)>("contas a pagar: inclusão");

    // Needed of the configuration: the parameters window on its "Contas a pagar" page.
    std::function<void(QWidget*)> configurarContasPagar =
        servico::ausente<void(QWidget*)>("contas a pagar: configurações");
    // Needed of the supplier register: shows it and returns the chosen supplier's empresa (empty
    // when none); a CNPJ given (digits) is the one a supplier registered there starts with. Left empty
    // (a test's window without app/), its buttons stay disabled.
    std::function<QString(QWidget*, const QString& cnpj)> escolherFornecedor;
    // Needed of the customer register: the picker, returning the chosen code and name (false when
    // nothing was chosen). Left empty, the customer box and its button stay disabled.
    std::function<bool(QWidget*, qint64&, QString&)> escolherCliente;
    // Needed by the administrative cash: the till withdrawals query with its "&Importar p/ Cx. Admin."
    // enabled, and the cheque and card receivables and the bank accounts. Left empty, the button that
    // opens it stays disabled.
    std::function<void(QWidget*)> abrirCaixaDasFiliais;
    std::function<void(QWidget*)> abrirChequesReceber;
    std::function<void(QWidget*)> abrirCartoesReceber;
    std::function<void(QWidget*)> abrirContasBanco;
};

Servicos& servicos();

} // namespace payables
