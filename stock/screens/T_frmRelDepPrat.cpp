/*
 * Prints one of three stock listings for a chosen branch: understocked shelves, empty deposit, or
 * negative quantities in either. The branch list is loaded on show and again when the combo box
 * gains focus, keeping the current choice. Printing first settles the right, then turns the
 * checked radio button into a TipoDepPrat, which selects the rows and is also passed to the
 * layout. Queries run inside comErroMostrado, and a failure stops the action before anything is
 * displayed.
 */
#include "stock/screens/T_frmRelDepPrat.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "stock/RelatorioBalanco.h"
#include "stock/Reposicao.h"
#include "stock/screens/ImpressaoBalanco.h"
#include "stock/screens/ImpressaoReposicao.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

T_frmRelDepPrat::T_frmRelDepPrat(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("TOLV.net - Acompanhamento de depósito e prateleiras"));
    setObjectName(QStringLiteral("T_frmRelDepPrat"));
    auto* g = new QGridLayout(this);
    g->addWidget(rotuloTitulo(QStringLiteral("Relatório de estoque por prateleiras e depósito"), this), 0, 0, 1, 3);
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setToolTip(QStringLiteral("Selecione uma filial"));
    cboFilial->setMinimumWidth(260);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 1, 0);
    g->addWidget(cboFilial, 1, 1, 1, 2);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de relatório"), this);
    auto* t = new QVBoxLayout(tipo);
    // The order of the captions must match the values of TipoDepPrat, because btImprimirClick
    // casts the button's index to that type.
    const QString legendas[] = {QStringLiteral("Prateleiras desabastecidas"), QStringLiteral("Depósito vazio"),
                                QStringLiteral("Prateleiras ou depósito com quantidade negativa")};
    for (int i = 0; i < 3; ++i) {
        rdTipo[i] = new QRadioButton(legendas[i], tipo);
        t->addWidget(rdTipo[i], 0, Qt::AlignLeft);
    }
    rdTipo[0]->setChecked(true);
    g->addWidget(tipo, 2, 0, 1, 3);
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Im&primir"));
    BitBtn2 = botaoNomeado(this, "BitBtn2", QStringLiteral("&Fechar"));
    g->addWidget(btImprimir, 3, 1);
    g->addWidget(BitBtn2, 3, 2);
    cboFilial->installEventFilter(this);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelDepPrat::btImprimirClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmRelDepPrat::FormShow()
{
    cboFilialEnter();
    // Selects the operator's own branch by the five-character code that starts each item, which is
    // why the list has to be loaded first.
    for (int i = 0; i < cboFilial->count(); ++i)
        if (cboFilial->itemText(i).left(5) == glb_filial)
            cboFilial->setCurrentIndex(i);
    cboFilial->setFocus();
}

void T_frmRelDepPrat::cboFilialEnter()
{
    const QString atual = cboFilial->currentText();
    QStringList l;
    // The query fills a local list, so when it fails the method leaves before clear and the combo
    // box keeps its items and selection.
    if (!ui::comErroMostrado([&] { l = estoque::filiaisReposicao(_dm().ConnecDm); }))
        return;
    cboFilial->clear();
    cboFilial->addItems(l);
    const int i = cboFilial->findText(atual);
    if (i >= 0)
        cboFilial->setCurrentIndex(i);
}

bool T_frmRelDepPrat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        cboFilialEnter();
    return ui::Form::eventFilter(watched, event);
}

void T_frmRelDepPrat::btImprimirClick()
{
    // An operator without the right can still go on if pedirLiberacao grants a release; the
    // request is made only when the right is missing.
    if (!acesso::temDireito(QStringLiteral("estprat")) &&
        !acesso::pedirLiberacao(QStringLiteral("estprat"), QStringLiteral("Relatório de estoque por prateleiras")))
        return;
    estoque::TipoDepPrat tipo = estoque::TipoDepPrat::PrateleirasDesabastecidas;
    for (int i = 0; i < 3; ++i)
        if (rdTipo[i]->isChecked())
            tipo = estoque::TipoDepPrat(i);
    DataSet d;
    estoque::CabecalhoReposicao cab;
    if (!ui::comErroMostrado([&] {
            // Only the five-character code at the start of the item goes to the query; the heading
            // below gets the whole text.
            d = estoque::linhasDepPrat(_dm().ConnecDm, cboFilial->currentText().left(5), tipo);
            cab.fantasia = estoque::fantasiaDaFilial(_dm().ConnecDm, glb_filial);
        }))
        return;
    cab.filial = cboFilial->currentText();
    cab.operador = glb_operador;
    cab.agora = relogio::agora();
    // Taken from the same clock reading as the time, so the two agree even when the report is
    // printed around midnight.
    cab.data = cab.agora.date();
    estoque::mostrarRelatorio(this, estoque::relatorioDepPrat(d, cab, tipo));
}
