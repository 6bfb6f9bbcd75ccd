/*
 * Takes a period and a branch from the operator and previews the returned items that match them.
 * The first showing fills in the dates, and moving into the branch box reloads its list from
 * filiais. Printing runs the query, keeps the rows in d_, fills a heading from the same widgets
 * and the globals, and passes both to the listing, whose document opens in the preview window. The
 * queries share one connection, and both the list loading and the printing run inside
 * ui::comErroMostrado.
 */
#include "sales_reports/screens/T_frmRelatorioItensDevolucao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "sales_reports/RelatoriosDevolucao.h"
#include "sales_reports/Vendedores.h"
#include "sales_reports/screens/ListagensDevolucao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Connection& conexaoItensDev()
{
    return _dm13().ConnecDm13;
}

} // namespace

T_frmRelatorioItensDevolucao::T_frmRelatorioItensDevolucao(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmRelatorioItensDevolucao"));
    setWindowTitle(QStringLiteral("VO Rudavara"));
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Relatório Devolução"), this);
    faixa->setStyleSheet(QStringLiteral("background:black;color:white;font-weight:bold;padding:6px;"));
    raiz->addWidget(faixa);
    auto* g = new QGridLayout;
    txtDataI = new QDateEdit(this);
    txtDataI->setObjectName(QStringLiteral("txtDataI"));
    txtDataI->setToolTip(QStringLiteral("Selecione a data inicial"));
    txtDataF = new QDateEdit(this);
    txtDataF->setObjectName(QStringLiteral("txtDataF"));
    txtDataF->setToolTip(QStringLiteral("Selecione a data final"));
    for (QDateEdit* d : {txtDataI, txtDataF}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    cboFilial->setToolTip(QStringLiteral("Selecione uma filial"));
    // The box has no items yet, and setCurrentText accepts a text outside the list only because
    // the combo was made editable two lines above; on a fixed combo this call would change
    // nothing.
    cboFilial->setCurrentText(QStringLiteral("Todas"));
    cboFilial->setMinimumWidth(240);
    // QComboBox has no signal for gaining focus, so the branch list is loaded from eventFilter,
    // which needs this registration.
    cboFilial->installEventFilter(this);
    g->addWidget(new QLabel(QStringLiteral("Início :"), this), 0, 0);
    g->addWidget(txtDataI, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fim :"), this), 0, 2);
    g->addWidget(txtDataF, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 1, 0);
    g->addWidget(cboFilial, 1, 1, 1, 3);
    raiz->addLayout(g);
    auto* botoes = new QHBoxLayout;
    btImprimir = ui::Form::botaoNomeado(this, "btImprimir", QStringLiteral("Im&primir"));
    btImprimir->setToolTip(QStringLiteral("Imprimir ítens"));
    btSair = ui::Form::botaoNomeado(this, "btSair", QStringLiteral("&Fechar"));
    btSair->setToolTip(QStringLiteral("fechar esta janela"));
    botoes->addStretch();
    botoes->addWidget(btImprimir);
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    setTabOrder(txtDataI, txtDataF);
    setTabOrder(txtDataF, cboFilial);
    setTabOrder(cboFilial, btImprimir);
    setTabOrder(btImprimir, btSair);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelatorioItensDevolucao::btImprimirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
}

void T_frmRelatorioItensDevolucao::primeiraExibicao()
{
    // Both ends get the same date, so a period left untouched covers a single day.
    txtDataI->setDate(glb_data);
    txtDataF->setDate(glb_data);
    txtDataI->setFocus();
}

bool T_frmRelatorioItensDevolucao::eventFilter(QObject* watched, QEvent* event)
{
    // The branch query waits until the window is visible and the focus passes the focoEntreCampos
    // test, so not every FocusIn reaches the database. The event still goes on to the base class
    // afterwards; swallowing it here would keep the combo from handling its own focus.
    if (watched == cboFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible())
        ui::comErroMostrado([&] { cboFilialEnter(); });
    return ui::Form::eventFilter(watched, event);
}

// Reloads the list without losing what the box shows. The select comes first, so if it throws the
// old items are still there.
void T_frmRelatorioItensDevolucao::cboFilialEnter()
{
    const DataSet d = conexaoItensDev().select(
        QStringLiteral("select concat(codigofilial, ' ', descricao) from filiais order by codigofilial"));
    // Must be read before clear(), which empties the edit line too. Adding the first item to an
    // empty combo also selects it, so the text is put back after the loop: "Todas", which is not a
    // row of filiais, survives the reload as free text. Signals stay blocked meanwhile so that
    // listeners don't react to these passing values.
    const QString atual = cboFilial->currentText();
    cboFilial->blockSignals(true);
    cboFilial->clear();
    for (int i = 0; i < d.recordCount(); ++i)
        cboFilial->addItem(d.value(i, 0).toString());
    cboFilial->setCurrentText(atual);
    cboFilial->blockSignals(false);
}

void T_frmRelatorioItensDevolucao::btImprimirClick()
{
    ui::comErroMostrado([&] {
        // d_ is replaced only once the query has returned; if it throws, the previous rows stay,
        // and neither the heading nor the preview is reached.
        d_ =
            devolucoes::itensDevolucao(conexaoItensDev(), txtDataI->date(), txtDataF->date(), cboFilial->currentText());
        devolucoes::CabecalhoItens c;
        c.fantasia = vendedores::fantasia(conexaoItensDev(), glb_filial);
        // The heading repeats the period and branch text given to the query, so the paper states
        // the filter that produced its rows. A new filter has to be added in both places.
        c.inicio = txtDataI->date();
        c.fim = txtDataF->date();
        c.usuario = glb_operador;
        c.filial = cboFilial->currentText();
        c.agora = relogio::agora();
        c.rodapeTitulo = glb_titulo;
        c.rodapeVersao = glb_versao;
        const report::TextReport r = devolucoes::listagemItens(d_, c);
        report::PrintOptions o;
        o.usePrintManager = true; // the workstation's setting is not consulted here
        report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia da impressão"), this);
    });
}
