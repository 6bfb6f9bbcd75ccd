/*
 * Builds the dialog that computes one seller's commission for a branch and a period, then offers a
 * printed report, a documents listing and a payment. btProcessaClick checks the seller and the
 * branch and calls processar, which runs the comissao functions on the shared connection, fills
 * the grid and the labels, and keeps classes_, totais_ and processado_. Printing and the documents
 * listing refuse to start until processado_ is set, because they reuse those results. Some labels
 * also act as storage: the print, listing and payment handlers read figures back from their texts,
 * so a change of label format reaches them too.
 */
#include "sales_reports/screens/T_FrmComisInd.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/ListagensComissao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The connection belongs to the data module. Callers borrow a reference, so nothing in this screen
// opens, closes or deletes it.
Connection& conexaoComisInd()
{
    return _dm().ConnecDm;
}

// This bare caption stands while there is no average to show: the constructor starts with it and
// processar puts it back when the seller or the branch changes.
QString legendaMedia()
{
    return QStringLiteral("Média itens:");
}
QString legendaDesempenho()
{
    return QStringLiteral("Desempenho (%):");
}

} // namespace

// Widgets are created with this dialog as parent, so Qt deletes them with it. Signals and event
// filters are connected at the end, when the widgets they refer to exist.
T_FrmComisInd::T_FrmComisInd(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_FrmComisInd"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Comissão Individual de vendedores"), this));
    auto* topo = new QHBoxLayout;
    // Both ends of the period start on the current day given by relogio, so an untouched dialog
    // covers one single day.
    txtDataI = new QDateEdit(relogio::hoje(), this);
    txtDataI->setObjectName(QStringLiteral("txtDataI"));
    txtDataF = new QDateEdit(relogio::hoje(), this);
    txtDataF->setObjectName(QStringLiteral("txtDataF"));
    for (QDateEdit* d : {txtDataI, txtDataF})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    // lineEdit() is null until the box is editable, so setEditable must come first. The limit of 5
    // matches the five characters that filial() takes as the code.
    cboFilial->lineEdit()->setMaxLength(5);
    // The logged-in branch is only written as text here. The list itself is filled when the box
    // receives the focus.
    cboFilial->setEditText(glb_filial);
    cboFilial->setMinimumWidth(160);
    cboVendedor = new QComboBox(this);
    cboVendedor->setObjectName(QStringLiteral("cboVendedor"));
    cboVendedor->setEditable(true);
    cboVendedor->setMinimumWidth(200);
    topo->addWidget(new QLabel(QStringLiteral("Período:"), this));
    topo->addWidget(txtDataI);
    topo->addWidget(new QLabel(QStringLiteral("Até:"), this));
    topo->addWidget(txtDataF);
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    topo->addWidget(cboFilial);
    topo->addWidget(new QLabel(QStringLiteral("Vendedor:"), this));
    topo->addWidget(cboVendedor);
    raiz->addLayout(topo);
    auto* opcoes = new QHBoxLayout;
    chkRefazer = new QCheckBox(QStringLiteral("Refazer cálculo"), this);
    chkRefazer->setObjectName(QStringLiteral("chkRefazer"));
    // Recalculation is on unless the user clears the box; processar passes its state on as
    // k.refazer.
    chkRefazer->setChecked(true);
    chkAbater = new QCheckBox(QStringLiteral("abater encargos"), this);
    chkAbater->setObjectName(QStringLiteral("chkAbater"));
    for (QCheckBox* b : {chkRefazer, chkAbater})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    btProcessa = ui::Form::botaoNomeado(this, "btProcessa", QStringLiteral("&Processa"));
    opcoes->addWidget(chkRefazer);
    opcoes->addWidget(chkAbater);
    opcoes->addWidget(btProcessa);
    opcoes->addStretch();
    raiz->addLayout(opcoes);

    auto rotulo = [this](const QString& t) {
        auto* l = new QLabel(t, this);
        return l;
    };
    auto* figuras = new QGridLayout;
    lblMeta = rotulo(QStringLiteral("Meta Mensal R$:"));
    lblDescontos = rotulo(QStringLiteral("Descontos R$:"));
    lblQtdDev = rotulo(QStringLiteral("0"));
    lblPercDev = rotulo(QStringLiteral("0 %"));
    lblDesempenho = rotulo(legendaDesempenho());
    lblQtdVendas = rotulo(QStringLiteral("0"));
    lblMedia = rotulo(legendaMedia());
    figuras->addWidget(lblMeta, 0, 0);
    figuras->addWidget(lblDescontos, 0, 1);
    figuras->addWidget(rotulo(QStringLiteral("Qtd. Cupons Dev:")), 0, 2);
    figuras->addWidget(lblQtdDev, 0, 3);
    figuras->addWidget(lblPercDev, 0, 4);
    figuras->addWidget(lblDesempenho, 1, 0);
    figuras->addWidget(rotulo(QStringLiteral("Qtd.Vendas")), 1, 2);
    figuras->addWidget(lblQtdVendas, 1, 3);
    figuras->addWidget(lblMedia, 1, 4);
    raiz->addLayout(figuras);

    // The eight headings follow the column numbers 0 to 7 that processar uses when it fills a row.
    // Adding or moving a column means changing both places.
    DBGrid1 = new QTableWidget(0, 8, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("%"), QStringLiteral("Vendas R$:"),
                                        QStringLiteral("Comissão R$:"), QStringLiteral("Devolução R$"),
                                        QStringLiteral("Desconto R$"), QStringLiteral("Líquido R$:"),
                                        QStringLiteral("Data")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(205, 231, 228);"
                                          " background: rgb(245, 245, 245); }"));
    DBGrid1->setMinimumHeight(220);
    raiz->addWidget(DBGrid1);

    auto* totais = new QHBoxLayout;
    // The totals start at zero as text until processar rewrites them.
    lblTotVenda = rotulo(QStringLiteral("0.00"));
    lblTotComissao = rotulo(QStringLiteral("0.00"));
    lblTotDev = rotulo(QStringLiteral("0.00"));
    lblTotComisDev = rotulo(QStringLiteral("0.00"));
    lblTotLiquido = rotulo(QStringLiteral("0.00"));
    for (QLabel* l : {lblTotVenda, lblTotComissao, lblTotDev, lblTotComisDev, lblTotLiquido})
        totais->addWidget(l);
    raiz->addLayout(totais);
    auto* pagos = new QHBoxLayout;
    lblPagos = rotulo(QStringLiteral("0.00"));
    lblRestante = rotulo(QStringLiteral("0.00"));
    lblPagos->setObjectName(QStringLiteral("lblPagos"));
    lblRestante->setObjectName(QStringLiteral("lblRestante"));
    pagos->addWidget(rotulo(QStringLiteral("Valores já pagos R$:")));
    pagos->addWidget(lblPagos);
    pagos->addWidget(rotulo(QStringLiteral("Restante R$:")));
    pagos->addWidget(lblRestante);
    pagos->addStretch();
    raiz->addLayout(pagos);
    auto* botoes = new QHBoxLayout;
    btDocumentos = ui::Form::botaoNomeado(this, "btDocumentos", QStringLiteral("&Documentos"));
    btImprimir = ui::Form::botaoNomeado(this, "btImprimir", QStringLiteral("Imprimir"));
    btPagar = ui::Form::botaoNomeado(this, "btPagar", QStringLiteral("Pagar comissão"));
    btSair = ui::Form::botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btDocumentos, btImprimir, btPagar, btSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // The two boxes are watched so that their lists load on entry rather than while the dialog is
    // being built.
    cboFilial->installEventFilter(this);
    cboVendedor->installEventFilter(this);
    connect(btProcessa, &QPushButton::clicked, this, &T_FrmComisInd::btProcessaClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmComisInd::btImprimirClick);
    connect(btDocumentos, &QPushButton::clicked, this, &T_FrmComisInd::btDocumentosClick);
    connect(btPagar, &QPushButton::clicked, this, &T_FrmComisInd::btPagarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
}

// Refreshes the list of the box that gains focus, with errors shown instead of escaping into Qt's
// event loop. The event still goes to the base class, so the box handles its focus as usual.
bool T_FrmComisInd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible()) {
        if (watched == cboFilial)
            ui::comErroMostrado([&] { cboFilialEnter(); });
        else if (watched == cboVendedor)
            ui::comErroMostrado([&] { cboVendedorEnter(); });
    }
    return ui::Form::eventFilter(watched, event);
}

void T_FrmComisInd::cboFilialEnter()
{
    comissao::preencherFiliais(cboFilial);
}

// The seller list depends on the branch, so the branch text is read at the moment of entry. After
// a change of branch, entering this box again asks for the sellers of the new one.
void T_FrmComisInd::cboVendedorEnter()
{
    comissao::preencherVendedores(cboVendedor, filial(), false);
}

// The code is the first five characters without outer blanks: "12" stays "12", and a text of
// blanks gives an empty string, which the click handlers treat as no branch chosen.
QString T_FrmComisInd::filial() const
{
    return cboFilial->currentText().left(5).trimmed();
}

// Takes the code from the first three characters, so the text "007 Maria" gives "007". An empty
// result means no seller was chosen.
QString T_FrmComisInd::vendedor() const
{
    return cboVendedor->currentText().left(3).trimmed();
}

// The focus moves before the message opens. A null foco leaves it where it is, for warnings that
// concern no particular field.
void T_FrmComisInd::aviso(const QString& texto, QWidget* foco)
{
    if (foco)
        foco->setFocus();
    T_frmMensagens::Mensagem(texto, u'I', {mbOk});
}

void T_FrmComisInd::btProcessaClick()
{
    if (vendedor().isEmpty()) {
        aviso(QStringLiteral("selecione um vendedor!"), cboVendedor);
        return;
    }
    if (filial().isEmpty()) {
        aviso(QStringLiteral("Selecione uma filial !"), cboFilial);
        return;
    }
    ui::comErroMostrado([&] { processar(); });
}

// Fills the whole screen for one selection. An exception in any step leaves the later labels
// untouched and is shown by the caller's comErroMostrado.
void T_FrmComisInd::processar()
{
    Connection& c = conexaoComisInd();
    // The boxes are read once into locals, so the calculation and the queries after it work on the
    // same selection.
    const QString fil = filial(), vend = vendedor();
    const QDate ini = txtDataI->date(), fim = txtDataF->date();
    // A seller without a goal gives an empty text here rather than a zero; only the call to metas
    // further down replaces the missing goal with zero.
    const std::optional<Currency> cota = comissao::cotaMensal(c, fil, vend);
    const QString cotaTexto = cota ? cota->toString(2) : QString();
    lblMeta->setText(QStringLiteral("Meta mensal R$: ") + cotaTexto);
    // The label holds caption and number together, so the number alone is kept as a property, from
    // which btImprimirClick takes it without cutting the text apart.
    lblMeta->setProperty("cota", cotaTexto);

    comissao::Calculo k;
    k.ip = glb_ip;
    k.filial = fil;
    k.inicio = ini;
    k.fim = fim;
    k.vendedor = vend;
    k.abaterEncargos = chkAbater->isChecked();
    k.refazer = chkRefazer->isChecked();
    if (const std::optional<int> grupos = comissao::calcular(c, k))
        lblQtdDev->setText(QString::number(*grupos));

    classes_ = comissao::porClasse(c, glb_ip, fil, ini, fim, vend);
    totais_ = comissao::totais(c, glb_ip, fil, ini, fim, vend);
    // Reached only when the calculation and both queries returned without an exception. If the
    // first run fails earlier, printing and the listing stay refused.
    processado_ = true;
    DBGrid1->setRowCount(classes_.recordCount());
    for (int i = 0; i < classes_.recordCount(); ++i) {
        // The table takes ownership of the new item and deletes the one it replaces, so processing
        // again does not pile up items from the former run.
        auto item = [&](int col, const QString& t) { DBGrid1->setItem(i, col, new QTableWidgetItem(t)); };
        auto moeda = [&](const char* f) {
            return classes_.field(i, QString::fromLatin1(f)).asCurrency().format(u"#,##0.00");
        };
        item(0, classes_.field(i, QStringLiteral("comissao")).asString());
        item(1, classes_.field(i, QStringLiteral("percentual")).asCurrency().format(u"##0.00"));
        item(2, moeda("valor"));
        item(3, moeda("pcomissao"));
        item(4, moeda("devolucao"));
        item(5, moeda("pdevolucao"));
        item(6, moeda("liquido"));
        item(7, classes_.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        // Colours go on after the cells are filled, because item() returns null for a cell that
        // has no item yet.
        DBGrid1->item(i, 0)->setBackground(palette().highlight());
        DBGrid1->item(i, 6)->setBackground(QColor(0, 128, 0));
    }
    lblDescontos->setText(QStringLiteral("Desconto R$: ") + totais_.desconto.format(u"##0.00"));
    lblTotVenda->setText(totais_.valor.format(u"#,##0.00"));
    lblTotComissao->setText(totais_.valorcomissao.format(u"##0.00"));
    lblTotDev->setText(totais_.devolucao.format(u"##0.00"));
    lblTotComisDev->setText(totais_.valorcomisdev.format(u"##0.00"));
    lblTotLiquido->setText(totais_.valorliquido.format(u"##0.00"));

    const int docs = comissao::documentos(c, fil, ini, fim, vend);
    lblQtdVendas->setText(QString::number(docs));
    // Works from the texts of the two labels, so both must be set before this line.
    lblPercDev->setText(comissao::participacaoDevolucao(lblQtdDev->text(), lblQtdVendas->text()));

    // A figure that cannot be divided keeps its text only while it is the same seller's and branch's;
    // another seller's figure is never left standing.
    if (vend != ultimoVendedor_ || fil != ultimaFilial_) {
        lblMedia->setText(legendaMedia());
        lblDesempenho->setText(legendaDesempenho());
    }
    // Remembered only after the comparison above. Stored earlier, the selection would equal itself
    // and the old figures would not be cleared.
    ultimoVendedor_ = vend;
    ultimaFilial_ = fil;
    // docs is the same count shown as the number of sales, so the average and the label rest on
    // one query.
    const comissao::Metas m = comissao::metas(comissao::unidades(c, fil, ini, fim, vend), docs,
                                              cota.value_or(Currency()), ini, fim, totais_.valor);
    // The two results are independent options: one may be missing while the other still updates
    // its label.
    if (m.mediaItens)
        lblMedia->setText(QStringLiteral("Média itens : ") + *m.mediaItens);
    if (m.desempenho)
        lblDesempenho->setText(QStringLiteral("Desempenho(%): ") + m.desempenho->format(u"##0.00"));

    // The amount paid is looked up by seller and first date. Neither the branch nor the end date
    // takes part in this query.
    const Currency pago = comissao::pagoVendedor(c, vend, ini);
    lblPagos->setText(pago.format(u"##0.00"));
    // The remainder is net commission minus what was paid: 500 net with 200 paid leaves 300, and a
    // payment above the net gives a negative figure. btPagarClick passes this text on.
    lblRestante->setText((totais_.valorliquido - pago).format(u"##0.00"));
}

// Prints the results kept by the last processing and the figures on the labels, without running
// the calculation again.
void T_FrmComisInd::btImprimirClick()
{
    if (!processado_) {
        aviso(QStringLiteral("Clique em processar antes !"), nullptr);
        return;
    }
    // The answer only chooses between the detailed and the short form; the preview opens after
    // "no" as well.
    const bool analitico =
        T_frmMensagens::Mensagem(QStringLiteral("Imprimir relatório detalhado ? "), u'Q', {mbSim, mbNao});
    ui::comErroMostrado([&] {
        comissao::FigurasIndividual f;
        f.vendedor = cboVendedor->currentText();
        f.documentos = lblQtdVendas->text();
        f.grupos = lblQtdDev->text();
        f.participacao = lblPercDev->text();
        f.media = lblMedia->text();
        f.cota = lblMeta->property("cota").toString();
        f.desempenho = lblDesempenho->text();
        comissao::visualizar(
            comissao::relatorioIndividual(comissao::cabecalhoDaSessao(txtDataI->date(), txtDataF->date()), f, classes_,
                                          totais_, analitico),
            this);
    });
}

// Processing is required first because the listing also receives the sales total from lblTotVenda.
void T_FrmComisInd::btDocumentosClick()
{
    if (filial().isEmpty()) {
        aviso(QStringLiteral("Selecione uma filial !"), cboFilial);
        return;
    }
    if (vendedor().isEmpty()) {
        aviso(QStringLiteral("selecione um vendedor!"), cboVendedor);
        return;
    }
    if (!processado_) {
        aviso(QStringLiteral("Clique em processar antes !"), nullptr);
        return;
    }
    ui::comErroMostrado([&] {
        // The documents are queried at this moment, not kept by processar. An empty result gives a
        // message and opens no preview.
        const DataSet docs =
            comissao::listaDocumentos(conexaoComisInd(), filial(), txtDataI->date(), txtDataF->date(), vendedor());
        if (docs.isEmpty()) {
            aviso(QStringLiteral("Nenhum documento encontrado !"), nullptr);
            return;
        }
        comissao::visualizar(
            comissao::relatorioDocumentos(comissao::cabecalhoDaSessao(txtDataI->date(), txtDataF->date()),
                                          cboFilial->currentText(), docs, lblTotVenda->text()),
            this);
    });
}

// Hands over the seller's code and the remainder as text. This handler does not reload the labels
// afterwards; processing again reads the paid amount anew.
void T_FrmComisInd::btPagarClick()
{
    ui::comErroMostrado(
        [&] { comissao::pagarComissao(this, comissao::Beneficiario::Vendedor, vendedor(), lblRestante->text()); });
}
