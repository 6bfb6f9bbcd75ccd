/*
 * Collects filters for received payments, runs the query and shows the report per customer.
 * FormShow() sets the print right, today's period and the first lists; each combo is then filled
 * again when the user enters it, and the operator list follows the chosen branch.
 * btImprimirClick() takes one snapshot of the fields through filtro() and uses it for both the
 * query and the print options. The form stays open after printing, so several reports can be made
 * in a row.
 */
#include "analysis/screens/T_frmRelContasPagas.h"

#include "analysis/ListasReceber.h"
#include "analysis/screens/CamposRelatorio.h"
#include "analysis/screens/ImpressaoContasPagas.h"
#include "core/DataModules.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

Connection& conexaoContasPagas()
{
    return _dm().ConnecDm;
}

// Refills a combo with the "all" entry at index 0 and selects it, so an earlier choice is dropped
// on each refill. Signals are blocked so that the steps in between are not reported as changes of
// selection.
void encherCombo(QComboBox* c, const QString& primeiro, const QStringList& itens)
{
    c->blockSignals(true);
    c->clear();
    c->addItem(primeiro);
    c->addItems(itens);
    c->setCurrentIndex(0);
    c->blockSignals(false);
}

} // namespace

T_frmRelContasPagas::T_frmRelContasPagas(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Relatório de Contas Recebidas"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Relatório de recebimentos por cliente"), this), 0, 0, 1, 4);
    auto* modelo = new QGroupBox(QStringLiteral("Modelo de impressão"), this);
    auto* vm = new QVBoxLayout(modelo);
    rbSimples = new QRadioButton(QStringLiteral("Simples"), modelo);
    rbDetalhado = new QRadioButton(QStringLiteral("Detalhado"), modelo);
    rbSimples->setChecked(true);
    vm->addWidget(rbSimples);
    vm->addWidget(rbDetalhado);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir dados do cliente"), modelo);
    // Matches rbSimples being the initial choice; from then on the toggled connection below keeps
    // it in step with rbDetalhado.
    CheckBox1->setEnabled(false);
    vm->addWidget(CheckBox1);
    g->addWidget(modelo, 1, 0, 1, 4);
    dataI = gerencial::campoData(this, "dataI");
    dataF = gerencial::campoData(this, "dataF");
    g->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this), 2, 0);
    g->addWidget(dataI, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Final:"), this), 2, 2);
    g->addWidget(dataF, 2, 3);
    ChkRN = new QCheckBox(QStringLiteral("Incluir renegociação"), this);
    ChkDV = new QCheckBox(QStringLiteral("Incluir Devolução"), this);
    chkPD = new QCheckBox(QStringLiteral("Incluir Perdão"), this);
    g->addWidget(ChkRN, 3, 0, 1, 2);
    g->addWidget(ChkDV, 3, 2);
    g->addWidget(chkPD, 3, 3);
    cboFilial = new QComboBox(this);
    ComboSit = new QComboBox(this);
    cboOperador = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    ComboSit->setObjectName(QStringLiteral("ComboSit"));
    cboOperador->setObjectName(QStringLiteral("cboOperador"));
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 4, 0);
    g->addWidget(cboFilial, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Situação do cliente :"), this), 4, 2);
    g->addWidget(ComboSit, 4, 3);
    g->addWidget(new QLabel(QStringLiteral("Operador:"), this), 5, 0);
    g->addWidget(cboOperador, 5, 1);
    chkOperadorVenda = new QCheckBox(QStringLiteral("Operador da venda"), this);
    g->addWidget(chkOperadorVenda, 5, 2, 1, 2);
    txtCidade = new QLineEdit(this);
    txtCidade->setObjectName(QStringLiteral("txtCidade"));
    g->addWidget(new QLabel(QStringLiteral("Cidade:"), this), 6, 0);
    g->addWidget(txtCidade, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome completa ou apenas iniciais."), this), 6, 2, 1, 2);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    g->addWidget(btImprimir, 7, 2);
    g->addWidget(btCancelar, 7, 3);
    for (QComboBox* c : {cboFilial, ComboSit, cboOperador})
        c->installEventFilter(this);
    // Going back to "Simples" disables the box but does not untick it, so its tick alone does not
    // say whether customer data is wanted.
    connect(rbDetalhado, &QRadioButton::toggled, CheckBox1, &QCheckBox::setEnabled);
    // clicked is emitted for user action and not for setChecked(), so changing the box in code
    // does not bring up the message.
    connect(chkOperadorVenda, &QCheckBox::clicked, this, &T_frmRelContasPagas::chkOperadorVendaClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelContasPagas::btImprimirClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmRelContasPagas::primeiraExibicao()
{
    FormShow();
}

void T_frmRelContasPagas::FormShow()
{
    btImprimir->setEnabled(gerencial::temDireitoDoOperador(QStringLiteral("relcontasrecanalcli")));
    gerencial::periodoDeHoje(dataI, dataF);
    cboFilialEnter();
    ComboSitEnter();
    encherCombo(cboOperador, QStringLiteral("Todos"), {});
    rbSimples->setFocus();
}

void T_frmRelContasPagas::cboFilialEnter()
{
    // The query runs while the arguments are evaluated, before encherCombo() starts, so if it
    // fails the combo keeps its old entries. The other two lists work the same way.
    ui::comErroMostrado([&] { encherCombo(cboFilial, QStringLiteral("Todas"), gerencial::listaFiliais(conexaoContasPagas())); });
}

void T_frmRelContasPagas::ComboSitEnter()
{
    ui::comErroMostrado(
        [&] { encherCombo(ComboSit, QStringLiteral("Todas"), gerencial::listaSituacoes(conexaoContasPagas())); });
}

// Lists the operators of the chosen branch. "Todas" is passed as an empty branch; otherwise the
// first five characters are the code, so "00012 Centro" gives "00012".
void T_frmRelContasPagas::cboOperadorEnter()
{
    const QString filial = cboFilial->currentText() == QLatin1String("Todas") ? QString() : cboFilial->currentText().left(5);
    ui::comErroMostrado([&] { encherCombo(cboOperador, QStringLiteral("Todos"), gerencial::listaOperadores(conexaoContasPagas(), filial)); });
}

// Refills the combo that receives the focus from another field, then lets the base class handle
// the event as usual.
bool T_frmRelContasPagas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboFilial)
            cboFilialEnter();
        else if (watched == ComboSit)
            ComboSitEnter();
        else if (watched == cboOperador)
            cboOperadorEnter();
    }
    return ui::Form::eventFilter(watched, event);
}

// Just explains the choice to the user. The effect on the report comes from filtro(), which reads
// the box when printing.
void T_frmRelContasPagas::chkOperadorVendaClick()
{
    T_frmMensagens::Mensagem(
        chkOperadorVenda->isChecked()
            ? QStringLiteral("O relatório mostrará os recebimentos do crediário levando em consideração o operador que"
                             " efetuou a venda.")
            : QStringLiteral("O relatório mostrará os recebimentos do crediário levando em consideração o operador que"
                             " fez o recebimento."),
        u'C', {mbOk});
}

// Builds the query filter from the fields. For branch, operator and situation the "all" entry
// leaves the member at its default instead of copying the word. The combos are not editable, so
// their text is one of the loaded entries. The branch is cut to its five-character code, while
// operator and situation go through whole.
gerencial::FiltroContasPagas T_frmRelContasPagas::filtro() const
{
    gerencial::FiltroContasPagas f;
    f.operadorDaVenda = chkOperadorVenda->isChecked();
    f.inicio = dataI->date();
    f.fim = dataF->date();
    if (cboFilial->currentText() != QLatin1String("Todas"))
        f.filial = cboFilial->currentText().left(5);
    if (cboOperador->currentText().left(5) != QLatin1String("Todos"))
        f.operador = cboOperador->currentText();
    if (ComboSit->currentText() != QLatin1String("Todas"))
        f.situacao = ComboSit->currentText();
    f.renegociacao = ChkRN->isChecked();
    f.devolucao = ChkDV->isChecked();
    f.perdao = chkPD->isChecked();
    f.cidade = txtCidade->text().trimmed();
    f.detalhado = rbDetalhado->isChecked();
    return f;
}

void T_frmRelContasPagas::btImprimirClick()
{
    // Repeats the access test for callers that do not come through the button, as the method is
    // public.
    if (!btImprimir->isEnabled())
        return;
    const gerencial::FiltroContasPagas f = filtro();
    // The report is opened only once its rows are read: a failed query prints nothing.
    ui::comErroMostrado([&] {
        const DataSet d = gerencial::contasPagas(conexaoContasPagas(), f);
        gerencial::OpcoesContasPagas o;
        // Takes the displayed text, so the report gets "Todas" where the query filter leaves the
        // situation unset.
        o.situacao = ComboSit->currentText();
        o.inicio = f.inicio;
        o.fim = f.fim;
        o.detalhado = f.detalhado;
        // Both conditions are needed because CheckBox1 may still be ticked, though disabled, after
        // a return to "Simples".
        o.dadosCliente = f.detalhado && CheckBox1->isChecked();
        const report::TextReport r = gerencial::relatorioContasPagas(
            gerencial::molduraDaSessao(QString(), cboFilial->currentText().left(5)), d, o);
        gerencial::mostrarRelatorio(r, this);
    });
}
