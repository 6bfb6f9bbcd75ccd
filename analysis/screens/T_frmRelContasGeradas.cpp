/*
 * Asks for a period, a branch and a print model, then queries the generated instalments and shows
 * the report. FormShow() runs at the first display: it checks the access right, sets both dates to
 * today and loads the branches, which are loaded again when the user enters the combo. The enabled
 * state of btImprimir carries the result of the access check, and btImprimirClick() tests it
 * again. The form closes once the report has been shown without an error.
 */
#include "analysis/screens/T_frmRelContasGeradas.h"

#include "analysis/ContasGeradas.h"
#include "analysis/screens/ImpressaoContasGeradas.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

T_frmRelContasGeradas::T_frmRelContasGeradas(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Relatório de contas a receber geradas"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Relatório de contas a receber geradas"), this), 0, 0, 1, 4);
    dataI = new QDateEdit(this);
    dataF = new QDateEdit(this);
    for (QDateEdit* d : {dataI, dataF})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dataI->setObjectName(QStringLiteral("dataI"));
    dataF->setObjectName(QStringLiteral("dataF"));
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setMinimumWidth(220);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this), 1, 0);
    g->addWidget(dataI, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Final:"), this), 1, 2);
    g->addWidget(dataF, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 2, 0);
    g->addWidget(cboFilial, 2, 1, 1, 3);
    auto* modelo = new QGroupBox(QStringLiteral("Modelo de impressão"), this);
    auto* vm = new QVBoxLayout(modelo);
    // Radio buttons with the same parent exclude each other, so testing rbDetalhado alone is
    // enough to know the model.
    rbSimples = new QRadioButton(QStringLiteral("Simples"), modelo);
    rbDetalhado = new QRadioButton(QStringLiteral("Detalhado"), modelo);
    rbSimples->setChecked(true);
    vm->addWidget(rbSimples);
    vm->addWidget(rbDetalhado);
    g->addWidget(modelo, 3, 0, 1, 4);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    g->addWidget(btImprimir, 4, 2);
    g->addWidget(btCancelar, 4, 3);
    cboFilial->installEventFilter(this);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelContasGeradas::btImprimirClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmRelContasGeradas::primeiraExibicao()
{
    FormShow();
}

void T_frmRelContasGeradas::FormShow()
{
    // Starts as false, so a check that fails with an error counts as a refusal.
    bool pode = false;
    ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("relcontasgeradas")); });
    if (!pode) {
        btImprimir->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), u'E', {mbOk});
        return;
    }
    const QDate hoje = relogio::agora().date();
    dataI->setDate(hoje);
    dataF->setDate(hoje);
    cboFilialEnter();
    dataI->setFocus();
}

// Reloads the branches and keeps the selection by position, not by text. A position that no longer
// exists falls back to the first entry: with index 3 selected and 2 branches returned, entry 0 is
// chosen.
void T_frmRelContasGeradas::cboFilialEnter()
{
    ui::comErroMostrado([&] {
        const int atual = cboFilial->currentIndex();
        cboFilial->blockSignals(true);
        cboFilial->clear();
        cboFilial->addItems(gerencial::filiaisDoOperador(_dm().ConnecDm, glb_operador, glb_filial));
        cboFilial->setCurrentIndex(atual >= 0 && atual < cboFilial->count() ? atual : 0);
        cboFilial->blockSignals(false);
    });
}

bool T_frmRelContasGeradas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        cboFilialEnter();
    return ui::Form::eventFilter(watched, event);
}

void T_frmRelContasGeradas::btImprimirClick()
{
    // The method is public and can be called without the button, so the refusal made in FormShow()
    // is enforced here too.
    if (!btImprimir->isEnabled())
        return;
    // The branch code is the start of the entry, at most five characters, with padding removed.
    const QString filial = cboFilial->currentText().left(5).trimmed();
    const bool ok = ui::comErroMostrado([&] {
        const gerencial::ContasGeradas g =
            gerencial::contasGeradas(_dm().ConnecDm, filial, dataI->date(), dataF->date());
        const report::TextReport r = gerencial::relatorioContasGeradas(
            gerencial::molduraDaSessao(QString(), filial), dataI->date(), dataF->date(), g, rbDetalhado->isChecked());
        gerencial::mostrarRelatorio(r, this);
    });
    // After an error the form stays open with its choices, so the user can change them and try
    // again.
    if (ok)
        accept();
}
