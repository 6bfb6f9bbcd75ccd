// What the banking screens use of the others: the configuration's banks register, the customer picker
// and a document's items for the cheque register, and the card and cheque selection of a return taken
// back on a customer receipt; the collection component's remittance layouts and its boleto printing
// through the boleto engine; the credit statement in its boleto mode for the settlement by boleto number.
#include "app/Telas.h"

#include "banking/Cnab400.h"
#include "banking/Servicos.h"
#include "banking/screens/MenuBanking.h"
#include "banking/screens/T_frmBoletoRave.h"
#include "banking/screens/T_frmChequeCons.h"
#include "banking/screens/T_frmMovCartoes.h"
#include "config/screens/T_FrmBancos.h"
#include "core/DataModules.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "customers/Servicos.h"
#include "sales_documents/screens/T_FrmDocItens.h"
#include "session/T_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace app {

void instalarServicosBanking()
{
    // The laser slips of a sale: the batch the caller filled, printed by the boleto engine.
    banking::servicos().imprimirBoletosVenda = [](QWidget* dono, const banking::LoteBoletos& lote) {
        T_frmBoletoRave b(dono);
        static_cast<banking::LoteBoletos&>(b) = lote;
        b.ImprimirBoletos();
    };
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
    // The collection component: its one layout, and its boletos printed by the boleto engine.
    banking::servicos().LayoutsArquivoRemessa = [](const banking::ContaRemessa&) {
        return banking::novoComponenteCobranca()->LayoutsArquivoRemessa();
    };
    banking::definirImpressaoBoletos([](banking::LoteBoletos& lote) {
        T_frmBoletoRave b(QApplication::activeWindow());
        static_cast<banking::LoteBoletos&>(b) = lote;
        b.ImprimirBoletos();
    });
    // "Baixa pelo boleto bancário": the customer's statement restricted to the boleto's instalments.
    banking::servicos().extratoBoleto = [](QWidget* dono, int codigo, const QString& nrboleto) {
        const DataSet cliente = _dm().ConnecDm.select(QStringLiteral("select * from clientes where codigo = :c"),
                                                      {{QStringLiteral("c"), codigo}});
        if (cliente.isEmpty())
            return;
        T_frmcrdextrato f(cliente, dono);
        f.boleto = true;
        f.nrboleto = nrboleto;
        f.showModal();
    };
}

void registrarBanking(T_main& m)
{
    banking::registrarMenu(*m.menu, &m);
}

} // namespace app
