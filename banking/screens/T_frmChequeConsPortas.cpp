// The cheque register's doors to other subsystems' windows: the customer picker of the filter, the
// items of a cheque's sale document, and the return settlement preset of a customer receipt.
#include "banking/Cheques.h"
#include "banking/Marcas.h"
#include "banking/Servicos.h"
#include "banking/screens/Relatorios.h"
#include "banking/screens/T_frmChequeCons.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using banking::aviso;

// Connects the cheque register to windows of other subsystems through the function objects in
// banking::servicos(). The customer picker fills the filter, and the items window receives the
// current cheque's document and date. prepararDevolucao works the other way: a caller hands over a
// return number and a sale, and the register lists and marks that sale's cheques and disables its
// other actions. The DevRecebimento it sets later makes the deposit's confirmation skip its
// question and keeps the number when the return panel closes.
void T_frmChequeCons::ligarPortas()
{
    // The state is taken once, so a service must be registered before this call for its button to
    // be enabled.
    SpeedButton1->setEnabled(bool(banking::servicos().escolherCliente));
    btVerItens->setEnabled(bool(banking::servicos().itensDocumento));
    connect(SpeedButton1, &QPushButton::clicked, this, &T_frmChequeCons::SpeedButton1Click);
    connect(btVerItens, &QPushButton::clicked, this, &T_frmChequeCons::btVerItensClick);
}

void T_frmChequeCons::SpeedButton1Click()
{
    if (!banking::servicos().escolherCliente)
        return;
    const DataSet cliente = banking::servicos().escolherCliente(this);
    // An empty answer means no customer was chosen; the filter keeps its name and code.
    if (cliente.isEmpty())
        return;
    txtnome->setText(cliente.field(0, QStringLiteral("nome")).asString());
    lblCod->setText(cliente.field(0, QStringLiteral("codigo")).asString());
}

void T_frmChequeCons::btVerItensClick()
{
    const int r = linhaAtual();
    if (r < 0) {
        aviso(QStringLiteral("Nenhum cheque selecionado !"), u'C');
        return;
    }
    if (!banking::servicos().itensDocumento)
        return;
    banking::servicos().itensDocumento(this, lista().field(r, QStringLiteral("documento")).asInteger(),
                                       lista().field(r, QStringLiteral("data")).asDate());
}

// The number is fixed and its field disabled. baixarprodutos is set to false, so this settlement
// does not send products back to stock.
void T_frmChequeCons::prepararDevolucao(const QString& numeroDevolucao, qint64 documento, const QList<qint64>& outros)
{
    nrdevolucao->setText(numeroDevolucao);
    nrdevolucao->setEnabled(false);
    baixarprodutos = false;
    DevRecebimento = true;
    ui::comErroMostrado([&] {
        Connection& c = _dm6().ConnecDm6;
        // Old marks of this workstation go first, or cheques outside this sale could be settled
        // along with it.
        banking::limparMarcas(c, banking::Recebiveis::Cheques, glb_ip);
        const banking::cheques::Listagem l = banking::cheques::daVenda(c, documento, outros);
        // The stored query holds its own copies of the document and the list, because it runs
        // again after this method has ended.
        mostrarListagem(
            [documento, outros] { return banking::cheques::daVenda(_dm6().ConnecDm6, documento, outros).linhas; });
        txtTotal->setText(l.total.format(u"##0.00"));
        txtQtd->setText(QString::number(l.quantidade).rightJustified(5, QLatin1Char('0')));
    });
    // Marking comes after the listing and before the next line, which copies TotalMarcados as the
    // value of the return.
    btMarcaTodosClick();
    txtvlrdv->setText(TotalMarcados.format(u"##0.00"));
    // The list needs its type spelled out, since the widgets are of different classes. Disabling
    // them keeps the operator from leaving the sale's cheques by a new filter or another action.
    for (QWidget* w : std::initializer_list<QWidget*>{btFiltrar, rxdevolver, rxrepassar, rxdepositar, btdescontar,
                                                      BitBtn3, BitBtn2, cboFilial, pnlFiltro})
        w->setEnabled(false);
}
