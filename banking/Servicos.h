#pragma once
// What the banking screens use of the others, filled by app/ at start-up (app::instalarServicosBanking):
// the banks register of the configuration, and the remittance layouts of the outside boleto component.
//
//   banking::servicos().cadastroBancos(this);   // the account register's bank button

#include "banking/LoteBoleto.h"
#include "core/Servico.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace banking {

// What the boleto component is given of the selected account before it lists its remittance layouts.
struct ContaRemessa {
    QString CodigoAgencia;
    QString NumeroContaCorrente;
    QString CodigoCedente;
    QString InicioNossoNumero;
    QString FimNossoNumero;
    QString ProximoNossoNumero;
};

// A returned sale whose receivables a customer receipt takes back: the return's number, the sale's
// document and the receipt's other documents.
struct SelecaoDevolucao {
    QString numeroDevolucao;
    qint64 documento = 0;
    QList<qint64> outrosDocumentos;
};

struct Servicos {
    // The banks register T_FrmBancos, shown modally; the caller reads the banks again afterwards.
    std::function<void(QWidget*)> cadastroBancos = servico::ausente<void(QWidget*)>("configuração: bancos");
    // The boleto component's collection LayoutsArquivoRemessa for an account, items 0 to Count - 1.
    std::function<QStringList(const ContaRemessa&)> LayoutsArquivoRemessa =
        servico::ausente<QStringList(const ContaRemessa&)>("cobrança: layouts de remessa");
    // The sale's open card receivables listed and all marked for this workstation in the card
    // receivables form, shown for the operator to keep or unmark; the total left marked (valor). The
    // receipt writes the marked ones off when it is recorded.
    std::function<Currency(QWidget*, const SelecaoDevolucao&)> selecionarCartoesDevolucao =
        servico::ausente<Currency(QWidget*, const SelecaoDevolucao&)>("banco: cartões da devolução");
    // The same for the sale's cheques not yet deposited, in the cheques form.
    std::function<Currency(QWidget*, const SelecaoDevolucao&)> selecionarChequesDevolucao =
        servico::ausente<Currency(QWidget*, const SelecaoDevolucao&)>("banco: cheques da devolução");
    // The customer list as picker (the cheque filter's "..."): the row of the customer current when it
    // closes (codigo, nome), empty when the list was empty. Left empty while not installed: the button
    // is then disabled.
    std::function<DataSet(QWidget*)> escolherCliente;
    // The items window of a sale document (number, date), shown modally (the cheques' "Ver &Itens").
    std::function<void(QWidget*, qint64, const QDate&)> itensDocumento;
    // The customer's credit statement in its boleto mode (boleto true, nrboleto), shown modally: it lists
    // the customer's open instalments carrying that boleto number and opens their receipt ("Baixa pelo
    // boleto bancário").
    std::function<void(QWidget*, int, const QString&)> extratoBoleto =
        servico::ausente<void(QWidget*, int, const QString&)>("crediário: extrato do boleto");
    // The laser slips of a batch the caller filled (header and records), printed by the boleto engine
    // T_frmBoletoRave (completed, shown in the preview; a refusal is shown and nothing prints).
    std::function<void(QWidget*, const LoteBoletos&)> imprimirBoletosVenda =
        servico::ausente<void(QWidget*, const LoteBoletos&)>("banco: boletos a laser");
};

Servicos& servicos();

} // namespace banking
