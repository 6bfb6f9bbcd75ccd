// What the banking screens use of the others: the configuration's banks register. The boleto
// component's remittance layouts come with the collection road; until then the account register's
// layout box says the service is not installed.
#include "app/Telas.h"

#include "banking/Servicos.h"
#include "banking/screens/MenuBanking.h"
#include "banking/screens/T_frmMovCartoes.h"
#include "config/screens/T_FrmBancos.h"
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
    // A customer receipt taking a return back: the sale's card receivables, all marked, for the
    // operator to confirm. The cheques form has no listing by document yet, so the cheque selection
    // stays uninstalled and such a return is refused on the statement.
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
