// What the banking screens use of the others: the configuration's banks register, the customer picker
// and a document's items for the cheque register, and the card and cheque selection of a return taken
// back on a customer receipt. The boleto component's remittance layouts come with the collection road;
// until then the account register's layout box says the service is not installed.
#include "app/Telas.h"

#include "banking/Servicos.h"
#include "banking/screens/MenuBanking.h"
#include "banking/screens/T_frmChequeCons.h"
#include "banking/screens/T_frmMovCartoes.h"
#include "config/screens/T_FrmBancos.h"
#include "customers/Servicos.h"
#include "sales_documents/screens/T_FrmDocItens.h"
#include "session/T_main.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace app {

void instalarServicosBanking()
{
    banking::servicos().cadastroBancos = [](QWidget* dono) {
        T_FrmBancos f(dono);
        f.showModal();
    };
    banking::servicos().escolherCliente = [](QWidget* dono) {
        return clientes::servicos().escolherCliente(dono, {}).cliente;
    };
    banking::servicos().itensDocumento = [](QWidget* dono, qint64 documento, const QDate& data) {
        documentos::abrirItensDocumento(dono, int(documento), data, false);
    };
    // A customer receipt taking a return back: the sale's cheques, all marked, for the operator to keep
    // or unmark.
    banking::servicos().selecionarChequesDevolucao = [](QWidget* dono, const banking::SelecaoDevolucao& d) {
        T_frmChequeCons f(dono);
        f.prepararDevolucao(d.numeroDevolucao, d.documento, d.outrosDocumentos);
        f.showModal();
        return f.TotalMarcados;
    };
    // The same for the sale's card receivables, for the operator to confirm.
    banking::servicos().selecionarCartoesDevolucao = [](QWidget* dono, const banking::SelecaoDevolucao& d) {
        T_frmMovCartoes f(dono);
        f.nrdevolucao->setText(d.numeroDevolucao);
        f.nrdevolucao->setEnabled(false);
        f.btConfirmarDeposito->setEnabled(true);
        f.baixarprodutos = false;
        f.DevRecebimento = true;
        f.Optseleciona->button(1)->setChecked(true);
        f.txtCartao->setText(QString::number(d.documento));
        f.DocsRecebimento = d.outrosDocumentos;
        f.btselecionaClick();
        f.btMarcaTodosClick();
        f.PageControl1->setEnabled(false);
        f.btseleciona->setEnabled(false);
        f.Panel2->setEnabled(false);
        f.showModal();
        return f.TotalMarcados;
    };
}

void registrarBanking(T_main& m)
{
    banking::registrarMenu(*m.menu, &m);
}

} // namespace app
