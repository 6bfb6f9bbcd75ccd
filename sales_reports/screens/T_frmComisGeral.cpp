/*
 * Lets the user choose a branch and a period, recomputes the commission of the branch's sellers
 * and opens the result as a preview. btImprimirClick does the work in one pass on the GUI thread:
 * it fills a comissao::Calculo, runs comissao::calcular, then reads the results back with
 * porClasse and totais over the same connection. These reads are not handed the Calculo, so
 * workstation, branch and period must match what was calculated. Database work goes through
 * ui::comErroMostrado, which keeps exceptions out of Qt's event handling.
 */
#include "sales_reports/screens/T_frmComisGeral.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "sales_reports/ComissaoClasses.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/ListagensComissao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_frmComisGeral::T_frmComisGeral(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmComisGeral"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Comissão de vendedores - geral"), this);
    faixa->setStyleSheet(QStringLiteral("background: black; color: white; font-weight: bold; padding: 6px;"));
    raiz->addWidget(faixa);
    auto* linha = new QHBoxLayout;
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    // lineEdit() is null until setEditable(true) has run. The limit of five also cuts the text of
    // an item picked from the list, not just typed text.
    cboFilial->lineEdit()->setMaxLength(5);
    cboFilial->setEditText(glb_filial);
    cboFilial->setMinimumWidth(180);
    linha->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    linha->addWidget(cboFilial);
    linha->addStretch();
    raiz->addLayout(linha);
    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* lp = new QHBoxLayout(periodo);
    txtDataI = new QDateEdit(relogio::hoje(), periodo);
    txtDataI->setObjectName(QStringLiteral("txtDataI"));
    txtDataF = new QDateEdit(relogio::hoje(), periodo);
    txtDataF->setObjectName(QStringLiteral("txtDataF"));
    for (QDateEdit* d : {txtDataI, txtDataF})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    lp->addWidget(new QLabel(QStringLiteral("Data Inicial"), periodo));
    lp->addWidget(txtDataI);
    lp->addWidget(new QLabel(QStringLiteral("Data Final"), periodo));
    lp->addWidget(txtDataF);
    raiz->addWidget(periodo);
    chkAbater = new QCheckBox(QStringLiteral("abater encargos"), this);
    chkAbater->setObjectName(QStringLiteral("chkAbater"));
    chkAbater->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    raiz->addWidget(chkAbater);
    lblAguarde = new QLabel(QStringLiteral("aguarde..."), this);
    lblAguarde->hide();
    raiz->addWidget(lblAguarde);
    auto* botoes = new QHBoxLayout;
    btImprimir = ui::Form::botaoNomeado(this, "btImprimir", QStringLiteral("Imprimir"));
    btSair = ui::Form::botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    botoes->addWidget(btImprimir);
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    cboFilial->installEventFilter(this);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmComisGeral::btImprimirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
}

// Without the right relcomissao the print button is disabled, while the fields and "&Sair" go on
// working.
void T_frmComisGeral::primeiraExibicao()
{
    ui::comErroMostrado([&] {
        if (!acesso::temDireito(QStringLiteral("relcomissao")))
            btImprimir->setEnabled(false);
    });
}

bool T_frmComisGeral::eventFilter(QObject* watched, QEvent* event)
{
    // The branch list is loaded when the box receives focus, not in the constructor, so opening
    // the form needs no query for it. The event is still passed to the base class, which the box
    // needs to take focus normally.
    if (watched == cboFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible())
        ui::comErroMostrado([&] { cboFilialEnter(); });
    return ui::Form::eventFilter(watched, event);
}

void T_frmComisGeral::cboFilialEnter()
{
    comissao::preencherFiliais(cboFilial);
}

void T_frmComisGeral::btImprimirClick()
{
    lblAguarde->show();
    // The calculation blocks the event loop, so the form is painted here at once; otherwise the
    // notice could appear only after the work was over.
    repaint();
    // Branch and dates are read once, so that calculation, reads and heading all use the same
    // values.
    const QString filial = cboFilial->currentText().left(5).trimmed();
    const QDate ini = txtDataI->date(), fim = txtDataF->date();
    ui::comErroMostrado([&] {
        Connection& c = _dm().ConnecDm;
        comissao::Calculo k;
        k.ip = glb_ip;
        k.filial = filial;
        k.inicio = ini;
        k.fim = fim;
        k.geral = true;
        k.abaterEncargos = chkAbater->isChecked();
        // Must come before porClasse and totais, which look up its result by workstation, branch
        // and period.
        comissao::calcular(c, k);
        const DataSet classes = comissao::porClasse(c, glb_ip, filial, ini, fim, QString());
        const comissao::Totais t = comissao::totais(c, glb_ip, filial, ini, fim, QString());
        // Seller names by code, for the report to label its sections. The code alone can be the
        // key because the query is limited to one branch: insert replaces an existing entry, so
        // equal codes from two branches would overwrite each other.
        QMap<QString, QString> nomes;
        const DataSet v = c.select(QStringLiteral("select codigo, nome from vendedores where codigofilial = :f"),
                                   {{QStringLiteral("f"), filial}});
        for (int i = 0; i < v.recordCount(); ++i)
            nomes.insert(v.value(i, 0).toString(), v.value(i, 1).toString());
        lblAguarde->hide();
        comissao::visualizar(comissao::relatorioGeral(comissao::cabecalhoDaSessao(ini, fim), filial, classes, nomes, t),
                             this);
    });
    // An error skips the hide inside the lambda, so the notice is removed here; after a successful
    // run this changes nothing.
    lblAguarde->hide();
}
