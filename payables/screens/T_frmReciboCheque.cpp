/*
 * Prints cheque receipts and the list of cheques issued. Each operation reads its bills, starts a
 * new report in imp_, has it filled by a printing function and, if nothing failed, shows the
 * preview. Errors are shown by ui::comErroMostrado and end the operation without a preview.
 */
#include "payables/screens/T_frmReciboCheque.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "core/screens/ValorPorExtensoAviso.h"
#include "payables/RelatoriosPagar.h"
#include "payables/screens/ImpressaoReciboCheque.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EncherLista.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Gathers the heading from the session: login branch, operator, present time and the writer of
// amounts in words. It reads the branch's data from the database, so call it inside
// comErroMostrado.
payables_telas::CabecalhoRecibo cabecalhoDaSessao()
{
    payables_telas::CabecalhoRecibo c;
    c.fantasia = payables::dadosFilial(_dm2().ConnecDM2, glb_filial).fantasia;
    c.filial = glb_filial;
    c.operador = glb_operador;
    c.agora = relogio::agora();
    c.extenso = [](Currency v) { return ValorPorExtensoAvisando(v); };
    return c;
}

} // namespace

T_frmReciboCheque::T_frmReciboCheque(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("ZK - Rorudara"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Resumo de pagamentos feitos com cheque"), this), 0, 0, 1, 4);
    cboFilial = new QComboBox(this);
    cboFilial->setEditable(true);
    cboFilial->setEditText(QStringLiteral("00001"));
    txtDataInicial = new QDateEdit(glb_data, this);
    txtDataFinal = new QDateEdit(glb_data, this);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    g->addWidget(cboFilial, 1, 0);
    g->addWidget(txtDataInicial, 1, 1);
    g->addWidget(txtDataFinal, 1, 2);
    g->addWidget(btImprimir, 2, 2);
    g->addWidget(btSair, 2, 3);
    // The branch list is read when the box gets the focus, not here, so making the form needs no
    // query.
    cboFilial->installEventFilter(this);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

bool T_frmReciboCheque::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboFilial && event->type() == QEvent::FocusIn)
        cboFilialEnter();
    return ui::Form::eventFilter(watched, event);
}

void T_frmReciboCheque::cboFilialEnter()
{
    ui::comErroMostrado([&] {
        const DataSet d = _dm2().ConnecDM2.select(
            QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        QStringList itens;
        for (int i = 0; i < d.recordCount(); ++i)
            itens << d.field(i, QStringLiteral("codigofilial")).asString() + QStringLiteral(" - ") +
                         d.field(i, QStringLiteral("descricao")).asString();
        ui::encherLista(cboFilial, itens);
    });
}

// Common path of the two receipt operations; agrupados alone tells them apart.
void T_frmReciboCheque::recibos(const QString& cheque, const QString& contaBancaria, bool agrupados)
{
    const bool ok = ui::comErroMostrado([&] {
        const DataSet d = payables::pagasComCheque(_dm2().ConnecDM2, cheque, contaBancaria, glb_filial, glb_ip);
        // A new report drops the pages of the one before, which would otherwise be printed again.
        // If the reading above fails, imp_ still holds the earlier report.
        imp_ = report::TextReport();
        payables_telas::imprimirRecibosCheque(imp_, d, cabecalhoDaSessao(), agrupados);
    });
    if (ok)
        mostrar();
}

void T_frmReciboCheque::ImprimirRecibo(const QString& cheque, const QString& contaBancaria)
{
    recibos(cheque, contaBancaria, false);
}

void T_frmReciboCheque::ImprimirReciboAgrupado(const QString& cheque, const QString& contaBancaria)
{
    recibos(cheque, contaBancaria, true);
}

// Takes the branch from the caller, unlike the receipts, which use the login branch. The heading
// still names the login branch.
void T_frmReciboCheque::ImprimirRelacao(const QString& filial, const QDate& inicio, const QDate& fim)
{
    const bool ok = ui::comErroMostrado([&] {
        const DataSet d = payables::chequesEmitidos(_dm2().ConnecDM2, filial, inicio, fim);
        imp_ = report::TextReport();
        payables_telas::imprimirRelacaoCheques(imp_, d, cabecalhoDaSessao());
    });
    if (ok)
        mostrar();
}

// The print options are read for each preview, so a change to the station's settings counts from
// the next one.
void T_frmReciboCheque::mostrar()
{
    const report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(imp_.document(), o, imp_.title(), this);
}
