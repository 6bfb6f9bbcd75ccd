#include "sales_reports/screens/T_frmComissCob.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/ComissaoClasses.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/ListagensComissao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

T_frmComissCob::T_frmComissCob(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmComissCob"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Comissão de Cobradores"), this));
    auto* topo = new QHBoxLayout;
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    cbofilial->setEditable(true);
    cbofilial->lineEdit()->setMaxLength(5);
    cbofilial->setEditText(glb_filial);
    cbofilial->setMinimumWidth(160);
    cboCobrador = new QComboBox(this);
    cboCobrador->setObjectName(QStringLiteral("cboCobrador"));
    cboCobrador->setEditable(true);
    cboCobrador->setMinimumWidth(200);
    dataI = new QDateEdit(relogio::hoje(), this);
    dataI->setObjectName(QStringLiteral("dataI"));
    dataf = new QDateEdit(relogio::hoje(), this);
    dataf->setObjectName(QStringLiteral("dataf"));
    for (QDateEdit* d : {dataI, dataf})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    topo->addWidget(cbofilial);
    topo->addWidget(new QLabel(QStringLiteral("Cobrador:"), this));
    topo->addWidget(cboCobrador);
    topo->addWidget(new QLabel(QStringLiteral("Período:"), this));
    topo->addWidget(dataI);
    topo->addWidget(new QLabel(QStringLiteral("a"), this));
    topo->addWidget(dataf);
    raiz->addLayout(topo);
    Chkopcao = new QCheckBox(QStringLiteral("Imprimir relação de clientes"), this);
    Chkopcao->setObjectName(QStringLiteral("Chkopcao"));
    Chkopcao->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    raiz->addWidget(Chkopcao);
    // Ten rows for eight figures: preencherGrade writes rows 1 to 8, which leaves a blank row at
    // the top and at the bottom.
    Grid = new QTableWidget(10, 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setColumnWidth(0, 170);
    Grid->setColumnWidth(1, 110);
    for (int r = 0; r < 10; ++r)
        Grid->setRowHeight(r, 22);
    // Sized so that the whole grid shows without scrolling: 170 + 110 + 6 = 286 pixels wide and 10
    // * 22 + 6 = 226 high. Change it together with the column widths and row height set above.
    Grid->setMinimumSize(170 + 110 + 6, 10 * 22 + 6);
    raiz->addWidget(Grid);
    auto* pagos = new QHBoxLayout;
    lblPagos = new QLabel(QStringLiteral("0.00"), this);
    lblPagos->setObjectName(QStringLiteral("lblPagos"));
    lblRestante = new QLabel(QStringLiteral("0.00"), this);
    lblRestante->setObjectName(QStringLiteral("lblRestante"));
    pagos->addWidget(new QLabel(QStringLiteral("Valores já pagos R$:"), this));
    pagos->addWidget(lblPagos);
    pagos->addWidget(new QLabel(QStringLiteral("Restante R$:"), this));
    pagos->addWidget(lblRestante);
    pagos->addStretch();
    raiz->addLayout(pagos);
    auto* botoes = new QHBoxLayout;
    btProcessa = ui::Form::botaoNomeado(this, "btProcessa", QStringLiteral("&Processa"));
    btImprimir = ui::Form::botaoNomeado(this, "btImprimir", QStringLiteral("Imprimir"));
    btPagar = ui::Form::botaoNomeado(this, "btPagar", QStringLiteral("Pagar comissão"));
    btSair = ui::Form::botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btProcessa, btImprimir, btPagar, btSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    cbofilial->installEventFilter(this);
    cboCobrador->installEventFilter(this);
    connect(cboCobrador, &QComboBox::currentTextChanged, this, &T_frmComissCob::cboCobradorChange);
    connect(btProcessa, &QPushButton::clicked, this, &T_frmComissCob::btProcessaClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmComissCob::btImprimirClick);
    connect(btPagar, &QPushButton::clicked, this, &T_frmComissCob::btPagarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
    // Puts the labels in the grid before the first processing, so the form does not open with an
    // empty table.
    preencherGrade();
}

// Each of the two boxes reloads its list when focus enters it, so new branches and collectors
// appear without reopening the form. Errors are handled here because Qt does not support
// exceptions leaving an event handler.
bool T_frmComissCob::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible()) {
        if (watched == cbofilial)
            ui::comErroMostrado([&] { cbofilialEnter(); });
        else if (watched == cboCobrador)
            ui::comErroMostrado([&] { cboCobradorEnter(); });
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmComissCob::cbofilialEnter()
{
    comissao::preencherFiliais(cbofilial);
}

void T_frmComissCob::cboCobradorEnter()
{
    // Queried before the box is cleared, so a failing query leaves the present list and text as
    // they were.
    const DataSet d = _dm().ConnecDm.select(QStringLiteral("select codigo, nome from cobradores order by codigo"));
    const QString atual = cboCobrador->currentText();
    cboCobrador->clear();
    cboCobrador->addItem(QStringLiteral("Todos"));
    // Items have the form code, hyphen, name; cobrador() relies on this to get the code back.
    for (int i = 0; i < d.recordCount(); ++i)
        cboCobrador->addItem(d.value(i, 0).toString() + u'-' + d.value(i, 1).toString());
    cboCobrador->setCurrentIndex(-1);
    cboCobrador->setEditText(atual);
}

void T_frmComissCob::cboCobradorChange()
{
    // A single collector may list its customers; "Todos" lists the collectors.
    const bool todos = cboCobrador->currentText().trimmed() == QLatin1String("Todos");
    // A disabled check box keeps its state, so it has to be unchecked as well; processar, selecao
    // and printing read isChecked() without asking whether the box is enabled.
    if (todos)
        Chkopcao->setChecked(false);
    Chkopcao->setEnabled(!todos);
}

QString T_frmComissCob::filial() const
{
    return cbofilial->currentText().left(5).trimmed();
}

QString T_frmComissCob::cobrador() const
{
    const QString t = cboCobrador->currentText().trimmed();
    if (t == QLatin1String("Todos"))
        return QString();
    return t.section(u'-', 0, 0).trimmed();
}

// Returns true when the figures were computed and stamped, false when a field is missing or the
// database work failed. btImprimirClick depends on this result to stop before the preview.
bool T_frmComissCob::processar()
{
    if (filial().isEmpty()) {
        mensagem = QStringLiteral("Selecione uma filial !");
        cbofilial->setFocus();
        T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
        return false;
    }
    if (cboCobrador->currentText().trimmed().isEmpty()) {
        mensagem = QStringLiteral("Selecione um cobrador !");
        cboCobrador->setFocus();
        T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
        return false;
    }
    // The old result and its stamp are dropped first, so a failure below cannot leave earlier
    // figures passing as current. An empty processado_ never equals selecao(), which contains
    // separators even when its fields are empty.
    cobranca_ = comissao::Cobranca();
    processado_.clear();
    const bool ok = ui::comErroMostrado([&] {
        Connection& c = _dm().ConnecDm;
        const QString cod = cobrador();
        cobranca_ = comissao::cobranca(c, filial(), dataI->date(), dataf->date(), cod, Chkopcao->isChecked());
        // The amount paid is looked up by the initial date alone; the final date plays no part in
        // it.
        const Currency pago =
            cod.isEmpty() ? comissao::pagoCobradores(c, dataI->date()) : comissao::pagoCobrador(c, cod, dataI->date());
        lblPagos->setText(pago.format(u"##0.00"));
        // Net commission less what was paid: 150.00 with 40.00 paid leaves 110.00. btPagarClick
        // reads this text back, so its format is also an input to the payment.
        lblRestante->setText((cobranca_.ComissaoLiq - pago).format(u"##0.00"));
        // Set last, because an exception in any step above must leave the stamp empty.
        processado_ = selecao();
    });
    // Runs after a failure too, so the grid then shows the reset cobranca_ instead of the previous
    // result.
    preencherGrade();
    return ok;
}

void T_frmComissCob::btProcessaClick()
{
    processar();
}

void T_frmComissCob::preencherGrade()
{
    const comissao::Cobranca& c = cobranca_;
    const QStringList rotulos{QStringLiteral("Total Recebido R$:"), QStringLiteral("Capital R$:"),
                              QStringLiteral("Total Juros R$:"),    QStringLiteral("Total Encargos R$:"),
                              QStringLiteral("Comissão Capital:"),  QStringLiteral("Comissão Juros:"),
                              QStringLiteral("Comissão Encargos:"), QStringLiteral("Comissão Líquida R$:")};
    // Same order as rotulos: the two lists are matched by index, so a new figure needs an entry in
    // both, a higher loop limit and a free grid row.
    const std::vector<Currency> v{c.TotalRecebido, c.Capital,    c.Juros,         c.Encargos,
                                  c.ComisCapital,  c.ComisJuros, c.comisEncargos, c.ComissaoLiq};
    for (int i = 0; i < 8; ++i) {
        // Index 0 goes to row 1 and index 7 to row 8. The table owns its items and deletes the one
        // being replaced, so repeated calls do not leak.
        Grid->setItem(i + 1, 0, new QTableWidgetItem(rotulos[i]));
        Grid->setItem(i + 1, 1, new QTableWidgetItem(v[size_t(i)].format(u"##,##0.00")));
    }
}

// What a processing computed for: branch, collector, period and the customers' box.
QString T_frmComissCob::selecao() const
{
    // The collector's full text is used, not the code, so changing "12" to "12-NOME" counts as
    // another selection and merely causes a new processing. A cleared customers' box leaves the
    // last field empty.
    return QStringList{filial(), cboCobrador->currentText().trimmed(), dataI->date().toString(Qt::ISODate),
                       dataf->date().toString(Qt::ISODate), Chkopcao->isChecked() ? QStringLiteral("S") : QString()}
        .join(u'|');
}

// With the customers' box checked the processing is repeated at every print, even for an unchanged
// selection. Otherwise a matching stamp lets the figures in cobranca_ go straight to the preview,
// and processar is not called.
void T_frmComissCob::btImprimirClick()
{
    // The listing shows the figures of the selection on the screen: processed for another collector,
    // period or grouping (or not yet), the processing runs again first.
    if ((Chkopcao->isChecked() || processado_ != selecao()) && !processar())
        return;
    ui::comErroMostrado([&] {
        // Branch and collector go to the report as the texts on the screen, while the last two
        // arguments tell it whether customers are listed and whether it covers all collectors.
        comissao::visualizar(comissao::relatorioCobradores(comissao::cabecalhoDaSessao(dataI->date(), dataf->date()),
                                                           cboCobrador->currentText(), cbofilial->currentText(),
                                                           cobranca_, Chkopcao->isChecked(), cobrador().isEmpty()),
                             this);
    });
}

void T_frmComissCob::btPagarClick()
{
    ui::comErroMostrado([&] {
        // The amount is handed over as the label's text, not as the Currency in cobranca_, and the
        // text that comes back is kept in mensagem.
        mensagem = comissao::pagarComissao(this, comissao::Beneficiario::Cobrador, cobrador(), lblRestante->text());
    });
}
