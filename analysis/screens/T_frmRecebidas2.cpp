/*
 * Collects a branch, a period and two options, has totalRecebido work out a single amount and
 * shows it as a text report. FormShow sets the starting state at the first showing: the right
 * decides whether btImprimir is enabled, and that button's state is what btImprimirClick obeys.
 * The branch list is loaded there and again whenever the combo gains the focus from another field.
 */
#include "analysis/screens/T_frmRecebidas2.h"

#include "analysis/ContasGeradas.h"
#include "analysis/ListasReceber.h"
#include "analysis/screens/ImpressaoContasGeradas.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

T_frmRecebidas2::T_frmRecebidas2(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Relatório de Recebimentos por filial"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Relatório de Recebimentos por filial"), this), 0, 0, 1, 4);
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setMinimumWidth(220);
    dataI = new QDateEdit(this);
    dataF = new QDateEdit(this);
    for (QDateEdit* d : {dataI, dataF})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dataI->setObjectName(QStringLiteral("dataI"));
    dataF->setObjectName(QStringLiteral("dataF"));
    ChkRN = new QCheckBox(QStringLiteral("Incluir renegociação"), this);
    ChkDV = new QCheckBox(QStringLiteral("Incluir Devolução"), this);
    // Both options start ticked, so the total includes renegotiations and returns unless the user
    // removes them.
    ChkRN->setChecked(true);
    ChkDV->setChecked(true);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 1, 0);
    g->addWidget(cboFilial, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this), 2, 0);
    g->addWidget(dataI, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Final:"), this), 2, 2);
    g->addWidget(dataF, 2, 3);
    g->addWidget(ChkRN, 3, 0, 1, 2);
    g->addWidget(ChkDV, 3, 2, 1, 2);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btCancelar = new QPushButton(QStringLiteral("Fechar"), this);
    g->addWidget(btImprimir, 4, 2);
    g->addWidget(btCancelar, 4, 3);
    cboFilial->installEventFilter(this);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRecebidas2::btImprimirClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmRecebidas2::primeiraExibicao()
{
    FormShow();
}

void T_frmRecebidas2::FormShow()
{
    // Stays false if the lookup fails, so an error leaves printing disabled.
    bool pode = false;
    ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("relcontasrecsintFil")); });
    btImprimir->setEnabled(pode);
    const QDate hoje = relogio::agora().date();
    dataI->setDate(hoje);
    dataF->setDate(hoje);
    // Loads the list before the focus arrives, so the combo has a branch selected from the start.
    cboFilialEnter();
    cboFilial->setFocus();
}

// Reloads the branches and keeps the selection by position, not by text. Signals are blocked so
// that listeners do not see the passing changes while the list is emptied and refilled.
void T_frmRecebidas2::cboFilialEnter()
{
    ui::comErroMostrado([&] {
        const int atual = cboFilial->currentIndex();
        cboFilial->blockSignals(true);
        cboFilial->clear();
        cboFilial->addItems(gerencial::listaFiliais(_dm().ConnecDm));
        // Index -1, as on the first load, or one past the new end falls back to the first branch:
        // index 4 in a list now of 3 becomes 0.
        cboFilial->setCurrentIndex(atual >= 0 && atual < cboFilial->count() ? atual : 0);
        cboFilial->blockSignals(false);
    });
}

bool T_frmRecebidas2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        cboFilialEnter();
    return ui::Form::eventFilter(watched, event);
}

void T_frmRecebidas2::btImprimirClick()
{
    // The method is public and can be called without the button, so the right is checked here too.
    if (!btImprimir->isEnabled())
        return;
    gerencial::FiltroRecebidas f;
    // The filter takes the five-character code; the report below receives the combo's whole text.
    f.filial = cboFilial->currentText().left(5);
    f.inicio = dataI->date();
    f.fim = dataF->date();
    f.renegociacao = ChkRN->isChecked();
    f.devolucao = ChkDV->isChecked();
    ui::comErroMostrado([&] {
        // Calculated first, so a failed query ends the block before a report is opened.
        const Currency total = gerencial::totalRecebido(_dm().ConnecDm, f);
        const report::TextReport r = gerencial::relatorioRecebidas(gerencial::molduraDaSessao(QString(), f.filial),
                                                                    cboFilial->currentText(), f.inicio, f.fim, total);
        gerencial::mostrarRelatorio(r, this);
    });
}
