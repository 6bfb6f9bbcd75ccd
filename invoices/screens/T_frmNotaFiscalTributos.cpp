// The "Tributos" and "Lotes" pages of the invoice entry: the items' ICMS, IPI, PIS and COFINS corrected
// one by one (PIS and COFINS also all at once), a tax-rule preset applied to every item, the tax
// summary, and the batch of one or every item. The grids show the computed tax values of each item
// (TributosItem.h) and share the current item. Every change is a statement on the workstation's rows
// followed by a reload of the items.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/CodOpFiscal.h"
#include "invoices/ImpostosNota.h"
#include "invoices/TributosNota.h"
#include "invoices/screens/T_frmCodOpFiscal.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace trib_tela {

// Returns a reference to the data module's connection, so the handlers below share it and neither
// open nor close one of their own.
Connection& conexaoTributos()
{
    return _dm6().ConnecDm6;
}

// Builds a right-aligned decimal edit. The starting value can be given, so that fields with three
// decimals, such as the MVA or the IPI quantity, start as 0.000.
QLineEdit* taxa(const QString& nome, const QString& valor = QStringLiteral("0.00"))
{
    auto* e = new QLineEdit(valor);
    e->setObjectName(nome);
    ui::campoNumerico(e, ui::TipoNumero::Decimal);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A taxa edit that cannot be typed in or reached by Tab. CalcularResumoTributos still fills it,
// since setText works on a read-only edit.
QLineEdit* total(const QString& nome)
{
    auto* e = taxa(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QPushButton* botao(const QString& legenda, const QString& nome)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(nome);
    return b;
}

QComboBox* lista(const QString& nome, const QStringList& itens, bool editavel = false)
{
    auto* c = new QComboBox;
    c->setObjectName(nome);
    c->addItems(itens);
    c->setEditable(editavel);
    // The width follows a minimum of 24 characters instead of the longest entry; otherwise a long
    // tax description would widen the whole page.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    return c;
}

QCheckBox* marca(const QString& legenda, const QString& nome)
{
    auto* c = new QCheckBox(legenda);
    c->setObjectName(nome);
    c->setChecked(true);
    return c;
}

QTableView* grade(const QString& nome)
{
    auto* g = new QTableView;
    g->setObjectName(nome);
    return g;
}

// Accepts the -1 that linhaTributos returns when there are no items and gives an empty text for
// it. btnCOFClick relies on this, as it passes the row on unchecked.
QString texto(const DataSet& d, int linha, const char* coluna)
{
    return linha < 0 ? QString() : d.field(linha, QLatin1String(coluna)).asString();
}

// Without a row the text is 0.00 whatever decimais says; with a row, decimais sets the decimal
// places of the stored amount.
QString taxaTexto(const DataSet& d, int linha, const char* coluna, int decimais = 2)
{
    return linha < 0 ? QStringLiteral("0.00") : d.field(linha, QLatin1String(coluna)).asCurrency().toString(decimais);
}

// The entry of a list whose code begins the stored code (first characters up to the separator).
void escolherCodigo(QComboBox* c, const QString& codigo)
{
    const QString k = codigo.trimmed();
    for (int i = 0; i < c->count(); ++i) {
        const QString item = c->itemText(i);
        // Cuts the entry at the first space, bar, en dash or hyphen: "41 - Não tributada" gives
        // "41". Whole codes are compared, so a stored "4" does not select "41".
        const QString cod = item.section(QRegularExpression(QStringLiteral("[ |–-]")), 0, 0).trimmed();
        // An empty stored code must not match, because an entry that begins with a separator also
        // gives an empty code.
        if (!k.isEmpty() && cod == k) {
            c->setCurrentIndex(i);
            return;
        }
    }
    // Without a matching entry an editable list shows the code as plain text. A fixed list has no
    // edit to write to.
    if (c->isEditable())
        c->setEditText(k);
}

} // namespace trib_tela

using namespace trib_tela;

// Builds one model, five grids on it, the "Tributos" tab with its five inner pages and the "Lotes"
// tab, then connects the controls. The connections come last because they need the buttons and the
// shared selection model to exist. PageControl1 must have been created before.
void T_frmNotaFiscal::montarTributos()
{
    // Until this is set, atualizarTributos returns at once, so the items can be loaded before
    // these pages exist.
    tributos_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    const QString m2 = QStringLiteral("##0.00");
    // The order of these 23 columns is fixed by the position lists given to visiveis below: 0 and
    // 1 are code and description, 2 to 8 ICMS, 9 to 13 IPI, 14 to 16 PIS, 17 to 19 COFINS, 20 to
    // 22 quantity and batch. Inserting a column shifts the numbers after it and changes the 23 in
    // the loop.
    tributos_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Cód")},
                           {QStringLiteral("produto"), QStringLiteral("Descrição")},
                           {QStringLiteral("tributacao"), QStringLiteral("CST")},
                           {QStringLiteral("icms"), QStringLiteral("Aliq.ICMS")},
                           {QStringLiteral("cfop"), QStringLiteral("CFOP")},
                           {QStringLiteral("vBCICMS"), QStringLiteral("vBCICMS"), m2, dir},
                           {QStringLiteral("vICMS"), QStringLiteral("vICMS"), m2, dir},
                           {QStringLiteral("vBCICMSST"), QStringLiteral("vBCICMSST"), m2, dir},
                           {QStringLiteral("vICMSST"), QStringLiteral("vICMSST"), m2, dir},
                           {QStringLiteral("cstipi"), QStringLiteral("CST IPI")},
                           {QStringLiteral("aliquotaIPI"), QStringLiteral("Aliq. IPI"), m2, dir},
                           {QStringLiteral("qUnidIPI"), QStringLiteral("Qtd.Trib.IPI"), QStringLiteral("##0.000"), dir},
                           {QStringLiteral("vUnidIPI"), QStringLiteral("Vlr.Unid.Trib"), m2, dir},
                           {QStringLiteral("vIPI"), QStringLiteral("vIPI"), m2, dir},
                           {QStringLiteral("cstpis"), QStringLiteral("CST")},
                           {QStringLiteral("pis"), QStringLiteral("PIS"), m2, dir},
                           {QStringLiteral("vPIS"), QStringLiteral("vPIS"), m2, dir},
                           {QStringLiteral("cstcofins"), QStringLiteral("CST")},
                           {QStringLiteral("cofins"), QStringLiteral("COFINS"), m2, dir},
                           {QStringLiteral("vCOFINS"), QStringLiteral("vCOFINS"), m2, dir},
                           {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), QStringLiteral("##0.000"), dir},
                           {QStringLiteral("lote"), QStringLiteral("Lote")},
                           {QStringLiteral("vencimento"), QStringLiteral("Vencimento")}});
    // Each grid shows its own columns of the one model, so every page shows the same current item.
    auto visiveis = [](QTableView* g, std::initializer_list<int> colunas) {
        // Hides each column whose position is not in the list. For {0, 1, 14, 15, 16} that leaves
        // code, description, cstpis, pis and vPIS visible and hides the other 18.
        for (int i = 0; i < 23; ++i)
            g->setColumnHidden(i, std::find(colunas.begin(), colunas.end(), i) == colunas.end());
    };
    grdICMS = grade(QStringLiteral("grdICMS"));
    grdIPI = grade(QStringLiteral("grdIPI"));
    grdPIS = grade(QStringLiteral("grdPIS"));
    grdCOFINS = grade(QStringLiteral("grdCOFINS"));
    grdLotes = grade(QStringLiteral("grdLotes"));
    // grdICMS must stay first in this list. setModel gives a view a new selection model, so the
    // others can take over the one of grdICMS only after both grids have the same model.
    for (QTableView* g : {grdICMS, grdIPI, grdPIS, grdCOFINS, grdLotes}) {
        g->setModel(tributos_);
        ui::setupGrid(g);
        g->setTabKeyNavigation(false); // Tab leaves the grid for the edits below it
        // With one selection model, a row chosen in one grid is current in all five, and a single
        // currentRowChanged connection is enough.
        if (g != grdICMS)
            g->setSelectionModel(grdICMS->selectionModel());
    }
    // The hiding has to follow setModel, because a header has no columns to hide until its grid
    // has a model.
    visiveis(grdICMS, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    visiveis(grdIPI, {0, 1, 9, 10, 11, 12, 13});
    visiveis(grdPIS, {0, 1, 14, 15, 16});
    visiveis(grdCOFINS, {0, 1, 17, 18, 19});
    visiveis(grdLotes, {0, 1, 20, 21, 22});

    tsTributos = new QWidget;
    auto* lt = new QVBoxLayout(tsTributos);
    auto* linhaCof = new QHBoxLayout;
    // The button stands above the inner tabs because the preset concerns the whole invoice, not
    // the tax of a single page.
    btnCOF = botao(QStringLiteral("Aplicar C.O.F"), QStringLiteral("btnCOF"));
    btnCOF->setToolTip(QStringLiteral("C.O.F - Código de Operações Fiscais"));
    linhaCof->addWidget(btnCOF);
    linhaCof->addStretch();
    lt->addLayout(linhaCof);
    pgTributos = new QTabWidget;
    pgTributos->setObjectName(QStringLiteral("pgTributos"));
    lt->addWidget(pgTributos, 1);

    // ICMS.
    auto* pIcms = new QWidget;
    auto* li = new QVBoxLayout(pIcms);
    li->addWidget(grdICMS, 1);
    auto* gi = new QGridLayout;
    ItensNfeCSTICMS = lista(QStringLiteral("ItensNfeCSTICMS"), notas::situacoesIcms());
    ItensNfepICMS = taxa(QStringLiteral("ItensNfepICMS"));
    ItensNfepRedICMS = taxa(QStringLiteral("ItensNfepRedICMS"));
    ItensNfepICMSST = taxa(QStringLiteral("ItensNfepICMSST"));
    ItensNfepRedICMSST = taxa(QStringLiteral("ItensNfepRedICMSST"));
    ItensNfeMVAST = taxa(QStringLiteral("ItensNfeMVAST"), QStringLiteral("0.000"));
    // Starts without entries; cboCfopAlteracaoEnter loads them. It is editable so that
    // copiarItemTributos can show the item's CFOP even while the list is empty.
    cboCfopAlteracao = lista(QStringLiteral("cboCfopAlteracao"), {}, true);
    btnAlterarICMS = botao(QStringLiteral("Alterar"), QStringLiteral("btnAlterarICMS"));
    gi->addWidget(new QLabel(QStringLiteral("CST:")), 0, 0);
    gi->addWidget(ItensNfeCSTICMS, 0, 1, 1, 3);
    gi->addWidget(new QLabel(QStringLiteral("CFOP:")), 0, 4);
    gi->addWidget(cboCfopAlteracao, 0, 5, 1, 3);
    gi->addWidget(new QLabel(QStringLiteral("% ICMS:")), 1, 0);
    gi->addWidget(ItensNfepICMS, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("% Red. BC:")), 1, 2);
    gi->addWidget(ItensNfepRedICMS, 1, 3);
    gi->addWidget(new QLabel(QStringLiteral("% ICMS ST:")), 1, 4);
    gi->addWidget(ItensNfepICMSST, 1, 5);
    gi->addWidget(new QLabel(QStringLiteral("% Red. BC ST:")), 2, 0);
    gi->addWidget(ItensNfepRedICMSST, 2, 1);
    gi->addWidget(new QLabel(QStringLiteral("% MVA ST:")), 2, 2);
    gi->addWidget(ItensNfeMVAST, 2, 3);
    gi->addWidget(btnAlterarICMS, 2, 5);
    li->addLayout(gi);
    pgTributos->addTab(pIcms, QStringLiteral("ICMS"));

    // IPI.
    auto* pIpi = new QWidget;
    auto* lp = new QVBoxLayout(pIpi);
    lp->addWidget(grdIPI, 1);
    auto* gp = new QHBoxLayout;
    ItensNfeCSTIPI = lista(QStringLiteral("ItensNfeCSTIPI"), notas::situacoesIpi());
    // Preselects the fourth entry by position, so this choice depends on the order in which
    // situacoesIpi returns its entries.
    ItensNfeCSTIPI->setCurrentIndex(3);
    ItensNfepIPI = taxa(QStringLiteral("ItensNfepIPI"));
    ItensNFeqUnidIPI = taxa(QStringLiteral("ItensNFeqUnidIPI"), QStringLiteral("0.000"));
    ItensNFevUnidIPI = taxa(QStringLiteral("ItensNFevUnidIPI"));
    btnAlterarIPI = botao(QStringLiteral("Alterar"), QStringLiteral("btnAlterarIPI"));
    gp->addWidget(new QLabel(QStringLiteral("CST:")));
    gp->addWidget(ItensNfeCSTIPI, 1);
    gp->addWidget(new QLabel(QStringLiteral("% IPI:")));
    gp->addWidget(ItensNfepIPI);
    gp->addWidget(new QLabel(QStringLiteral("Qtd.Trib.:")));
    gp->addWidget(ItensNFeqUnidIPI);
    gp->addWidget(new QLabel(QStringLiteral("Vlr.Unid.:")));
    gp->addWidget(ItensNFevUnidIPI);
    gp->addWidget(btnAlterarIPI);
    lp->addLayout(gp);
    pgTributos->addTab(pIpi, QStringLiteral("IPI"));

    // PIS and COFINS.
    auto contribuicao = [&](const QString& nome, QTableView* g, QComboBox*& cst, QLineEdit*& aliq, QCheckBox*& chkCst,
                            QCheckBox*& chkAliq, QPushButton*& um, QPushButton*& todos) {
        // PIS and COFINS have the same controls, so one lambda builds both pages. The controls are
        // passed as references to pointers: each assignment below sets a member of the form, which
        // the connections further down and the handlers then use.
        auto* p = new QWidget;
        auto* l = new QVBoxLayout(p);
        l->addWidget(g, 1);
        auto* h = new QHBoxLayout;
        // The object names are put together from the tax name: "ItensNfeCST" and "PIS" give
        // "ItensNfeCSTPIS", the same as the member's name.
        cst = lista(QStringLiteral("ItensNfeCST") + nome, {}, true);
        // The list has no entries yet, so the initial code is written as text. It stays until an
        // item is copied into the edits.
        cst->setEditText(notas::situacaoPisCofinsInicial());
        aliq = taxa(QStringLiteral("ItensNfep") + (nome == QLatin1String("PIS") ? QStringLiteral("PIS") : nome));
        chkCst = marca(QStringLiteral("CST"), QStringLiteral("chkAltCST") + nome);
        chkAliq = marca(QStringLiteral("Alíquota"), QStringLiteral("chkAltPer") + nome);
        um = botao(QStringLiteral("Alterar selecionado"), QStringLiteral("btnAlterar") + nome);
        todos = botao(QStringLiteral("Alterar Todos"), QStringLiteral("btnAlt") + nome);
        h->addWidget(new QLabel(QStringLiteral("CST:")));
        h->addWidget(cst, 1);
        h->addWidget(new QLabel(QStringLiteral("%:")));
        h->addWidget(aliq);
        h->addWidget(chkCst);
        h->addWidget(chkAliq);
        h->addWidget(um);
        h->addWidget(todos);
        l->addLayout(h);
        pgTributos->addTab(p, nome);
    };
    // These calls append the inner tabs 2 and 3, after ICMS (0) and IPI (1).
    contribuicao(QStringLiteral("PIS"), grdPIS, ItensNfeCSTPIS, ItensNfepPIS, chkAltCSTPIS, chkAltPerPIS, btnAlterarPIS,
                 btnAltPIS);
    contribuicao(QStringLiteral("COFINS"), grdCOFINS, ItensNfeCSTCOFINS, ItensNfepCOFINS, chkAltCSTCOFINS,
                 chkAltPerCOFINS, btnAlterarCOFINS, btnAltCOFINS);

    // The summary.
    auto* pRes = new QWidget;
    auto* fr = new QFormLayout(pRes);
    ttlNFEProd = total(QStringLiteral("ttlNFEProd"));
    ttlNFEIPI = total(QStringLiteral("ttlNFEIPI"));
    ttlNFEICMS = total(QStringLiteral("ttlNFEICMS"));
    ttlNFEICMSST = total(QStringLiteral("ttlNFEICMSST"));
    ttlNFEPIS = total(QStringLiteral("ttlNFEPIS"));
    ttlNFECOFINS = total(QStringLiteral("ttlNFECOFINS"));
    ttlBCICMSST = total(QStringLiteral("ttlBCICMSST"));
    ttlBCICMS = total(QStringLiteral("ttlBCICMS"));
    ttlNFEDespesas = total(QStringLiteral("ttlNFEDespesas"));
    ttlNFEDesconto = total(QStringLiteral("ttlNFEDesconto"));
    ttlNFE = total(QStringLiteral("ttlNFE"));
    SpeedButton9 = botao(QStringLiteral("Recalcular"), QStringLiteral("SpeedButton9"));
    fr->addRow(QStringLiteral("Total de Produtos:"), ttlNFEProd);
    fr->addRow(QStringLiteral("Base de cálculo ICMS:"), ttlBCICMS);
    fr->addRow(QStringLiteral("ICMS:"), ttlNFEICMS);
    fr->addRow(QStringLiteral("Base de cálculo ICMS ST:"), ttlBCICMSST);
    fr->addRow(QStringLiteral("ICMS ST:"), ttlNFEICMSST);
    fr->addRow(QStringLiteral("IPI:"), ttlNFEIPI);
    fr->addRow(QStringLiteral("PIS:"), ttlNFEPIS);
    fr->addRow(QStringLiteral("COFINS:"), ttlNFECOFINS);
    fr->addRow(QStringLiteral("Frete + Seguro + Despesas:"), ttlNFEDespesas);
    fr->addRow(QStringLiteral("Desconto:"), ttlNFEDesconto);
    fr->addRow(QStringLiteral("Total NF-e:"), ttlNFE);
    fr->addRow(new QLabel(QStringLiteral("OBS: Cálculos não serão efetuados no caso de NF-e complementar ou de ajuste")));
    fr->addRow(SpeedButton9);
    // This is inner tab 4, and the currentChanged handler below recognises the summary by that
    // number. A page inserted before it requires changing the number there.
    pgTributos->addTab(pRes, QStringLiteral("Resumo de tributos"));
    PageControl1->addTab(tsTributos, QStringLiteral("Tributos"));

    // Batches.
    tsLotes = new QWidget;
    auto* ll = new QVBoxLayout(tsLotes);
    ll->addWidget(grdLotes, 1);
    auto* hl = new QHBoxLayout;
    txtLote = new QLineEdit;
    txtLote->setObjectName(QStringLiteral("txtLote"));
    txtLote->setMaxLength(15);
    auto data = [](const QString& nome) {
        // A date edit cannot be empty, so both dates start at today and btnLoteClick always has
        // two dates to send, even if the user set neither.
        auto* d = new QDateEdit(QDate::currentDate());
        d->setObjectName(nome);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    txtDataFabricacao = data(QStringLiteral("txtDataFabricacao"));
    txtVencimento = data(QStringLiteral("txtVencimento"));
    btnLote1 = botao(QStringLiteral("Alterar selecionado"), QStringLiteral("btnLote1"));
    btnLote2 = botao(QStringLiteral("Alterar Todos"), QStringLiteral("btnLote2"));
    hl->addWidget(new QLabel(QStringLiteral("Lote:")));
    hl->addWidget(txtLote);
    hl->addWidget(new QLabel(QStringLiteral("Fabricação:")));
    hl->addWidget(txtDataFabricacao);
    hl->addWidget(new QLabel(QStringLiteral("Vencimento:")));
    hl->addWidget(txtVencimento);
    hl->addWidget(btnLote1);
    hl->addWidget(btnLote2);
    ll->addLayout(hl);
    PageControl1->addTab(tsLotes, QStringLiteral("Lotes"));

    // Turns a handler without parameters into a slot that runs inside comErroMostrado, since an
    // exception must not leave a Qt slot. The member pointer is captured by value, so the slot
    // outlives this method. Handlers that take a flag get a lambda of their own.
    auto comErro = [this](auto f) { return [this, f] { ui::comErroMostrado([this, f] { (this->*f)(); }); }; };
    connect(btnAlterarICMS, &QPushButton::clicked, this, comErro(&T_frmNotaFiscal::btnAlterarICMSClick));
    connect(btnAlterarIPI, &QPushButton::clicked, this, comErro(&T_frmNotaFiscal::btnAlterarIPIClick));
    connect(btnAlterarPIS, &QPushButton::clicked, this,
            [this] { ui::comErroMostrado([this] { btnAlterarContribuicaoClick(true); }); });
    connect(btnAlterarCOFINS, &QPushButton::clicked, this,
            [this] { ui::comErroMostrado([this] { btnAlterarContribuicaoClick(false); }); });
    connect(btnAltPIS, &QPushButton::clicked, this,
            [this] { ui::comErroMostrado([this] { btnAltContribuicaoClick(true); }); });
    connect(btnAltCOFINS, &QPushButton::clicked, this,
            [this] { ui::comErroMostrado([this] { btnAltContribuicaoClick(false); }); });
    // The flag tells the two buttons apart: false changes the current item, true changes the batch
    // of the whole invoice.
    connect(btnLote1, &QPushButton::clicked, this, [this] { ui::comErroMostrado([this] { btnLoteClick(false); }); });
    connect(btnLote2, &QPushButton::clicked, this, [this] { ui::comErroMostrado([this] { btnLoteClick(true); }); });
    connect(btnCOF, &QPushButton::clicked, this, comErro(&T_frmNotaFiscal::btnCOFClick));
    connect(SpeedButton9, &QPushButton::clicked, this, comErro(&T_frmNotaFiscal::SpeedButton9Click));
    // Clicking the row that is already current does not emit currentRowChanged. This connection
    // still reloads the edits from the item, which replaces values typed but not applied.
    connect(grdICMS, &QTableView::clicked, this, [this] { copiarItemTributos(); });
    // The arrow keys move the current item as a click does.
    connect(grdICMS->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { copiarItemTributos(); });
    connect(pgTributos, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 4) {
            // The summary page apportions the invoice's amounts first when it has a net total.
            ui::comErroMostrado([this] {
                // SpeedButton9Click ends with CalcularResumoTributos itself, so the totals are
                // filled on both paths. With a net total of zero the summary is computed without
                // writing to the items.
                if (ui::valorDoCampo(liquido) > Currency{})
                    SpeedButton9Click();
                else
                    CalcularResumoTributos();
            });
        } else {
            // Switching to another inner page loads the edits from the current item again, so
            // values typed without pressing "Alterar" do not survive the switch.
            copiarItemTributos();
        }
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == tsTributos)
            copiarItemTributos();
    });
}

// Hands the items to the grids again and puts the cursor back on the row number where it was. It
// has to run after itens_ was reloaded, because it takes its rows from there.
void T_frmNotaFiscal::atualizarTributos()
{
    if (!tributos_)
        return;
    // Read before setDataSet, because new data in the model can take the current index away.
    const int linha = linhaTributos();
    tributos_->setDataSet(itens_->dataSet());
    const int n = tributos_->rowCount();
    // The remembered row is limited to the rows that exist. With the last of five items current
    // (row 4) and one removed, n is 4 and row 3 becomes current; a -1 from an empty list becomes
    // row 0.
    if (n > 0)
        grdICMS->setCurrentIndex(tributos_->index(qBound(0, linha, n - 1), 0));
    // Called directly so that the edits do not depend on the selection signal, which is emitted
    // only when the current row changes.
    copiarItemTributos();
}

// Asking grdICMS is enough because the five grids share its selection. Without a current row the
// first item counts as current; -1 means there are no items, and callers test for it or pass it to
// texto.
int T_frmNotaFiscal::linhaTributos() const
{
    const QModelIndex i = grdICMS->currentIndex();
    if (i.isValid())
        return i.row();
    return tributos_->rowCount() > 0 ? 0 : -1;
}

// The current item into the edits of the ICMS, PIS and COFINS pages.
void T_frmNotaFiscal::copiarItemTributos()
{
    const DataSet& d = tributos_->dataSet();
    const int l = linhaTributos();
    // Without items the edits keep what they show.
    if (l < 0)
        return;
    // The CST list is fixed, so the entry is looked up by its code. The CFOP and the PIS and
    // COFINS codes go into editable lists as text, which works even before those lists have
    // entries.
    escolherCodigo(ItensNfeCSTICMS, texto(d, l, "tributacao"));
    cboCfopAlteracao->setEditText(texto(d, l, "cfop"));
    ItensNfepICMS->setText(taxaTexto(d, l, "icms"));
    ItensNfepRedICMS->setText(taxaTexto(d, l, "percentualRedBaseCalcICMS"));
    ItensNfepICMSST->setText(taxaTexto(d, l, "icmsst"));
    ItensNfepRedICMSST->setText(taxaTexto(d, l, "percentualRedBaseCalcICMSST"));
    // The MVA and the PIS and COFINS rates are asked for with three decimals, the other rates with
    // two.
    ItensNfeMVAST->setText(taxaTexto(d, l, "mvast", 3));
    ItensNfeCSTPIS->setEditText(texto(d, l, "cstpis"));
    ItensNfepPIS->setText(taxaTexto(d, l, "pis", 3));
    ItensNfeCSTCOFINS->setEditText(texto(d, l, "cstcofins"));
    ItensNfepCOFINS->setText(taxaTexto(d, l, "cofins", 3));
}

// The pattern shared by the handlers that change one item: take the current row, ask, write to the
// row identified by glb_ip and the item's inc, reload the items, and then report an item that was
// no longer there.
void T_frmNotaFiscal::btnAlterarICMSClick()
{
    const int l = linhaTributos();
    if (l < 0)
        return;
    const DataSet& d = tributos_->dataSet();
    if (!pergunta(QStringLiteral("Confirma alteração de ICMS do ítem \r") + texto(d, l, "produto") +
                  QStringLiteral(" ?")))
        return;
    // The values are matched by position, and their order is not that of the page: CST, CFOP, ICMS
    // rate, ST rate, MVA, base reduction, ST base reduction. The last five have the same type, so
    // swapping two of them would still compile.
    const bool ok = notas::alterarIcmsItem(
        conexaoTributos(), glb_ip, d.field(l, QStringLiteral("inc")).asInteger(),
        {ItensNfeCSTICMS->currentText(), cboCfopAlteracao->currentText(), ui::valorDoCampo(ItensNfepICMS),
         ui::valorDoCampo(ItensNfepICMSST), ui::valorDoCampo(ItensNfeMVAST), ui::valorDoCampo(ItensNfepRedICMS),
         ui::valorDoCampo(ItensNfepRedICMSST)});
    // The reload comes before the message, so the grid behind it already shows the items as they
    // now are. After it, d and l must not be used to identify the item that was changed.
    AbrirItens();
    if (!ok)
        aviso(QStringLiteral("O item não está mais na nota."), u'C');
}

void T_frmNotaFiscal::btnAlterarIPIClick()
{
    const int l = linhaTributos();
    if (l < 0)
        return;
    const DataSet& d = tributos_->dataSet();
    if (!pergunta(QStringLiteral("Confirma alteração de IPI do item \r") + texto(d, l, "produto") +
                  QStringLiteral(" ?")))
        return;
    // The four values are sent as they stand in the edits: CST, rate, taxed quantity and value per
    // unit. The last three have the same type and are told apart only by their order.
    const bool ok = notas::alterarIpiItem(conexaoTributos(), glb_ip, d.field(l, QStringLiteral("inc")).asInteger(),
                                          {ItensNfeCSTIPI->currentText(), ui::valorDoCampo(ItensNfepIPI),
                                           ui::valorDoCampo(ItensNFeqUnidIPI), ui::valorDoCampo(ItensNFevUnidIPI)});
    AbrirItens();
    if (!ok)
        aviso(QStringLiteral("O item não está mais na nota."), u'C');
}

// Serves both taxes; pis selects the CST list, the rate edit and the Contribuicao value, and these
// three choices must agree. Otherwise the rate of one tax would be written to the other.
void T_frmNotaFiscal::btnAlterarContribuicaoClick(bool pis)
{
    QComboBox* cst = pis ? ItensNfeCSTPIS : ItensNfeCSTCOFINS;
    const int l = linhaTributos();
    // An empty CST ends the handler before the question, so a blank code is never written.
    if (l < 0 || cst->currentText().trimmed().isEmpty())
        return;
    const DataSet& d = tributos_->dataSet();
    const QString nome = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
    if (!pergunta(QStringLiteral("Confirma alteração de ") + nome + QStringLiteral(" do item \r") +
                  texto(d, l, "produto") + QStringLiteral(" ?")))
        return;
    const bool ok = notas::alterarContribuicaoItem(
        conexaoTributos(), pis ? notas::Contribuicao::PIS : notas::Contribuicao::COFINS, glb_ip,
        d.field(l, QStringLiteral("inc")).asInteger(), ui::valorDoCampo(pis ? ItensNfepPIS : ItensNfepCOFINS),
        cst->currentText());
    AbrirItens();
    if (!ok)
        aviso(QStringLiteral("O item não está mais na nota."), u'C');
}

void T_frmNotaFiscal::btnAltContribuicaoClick(bool pis)
{
    QComboBox* cst = pis ? ItensNfeCSTPIS : ItensNfeCSTCOFINS;
    if (cst->currentText().trimmed().isEmpty())
        return;
    if (!pergunta(pis ? QStringLiteral("Confirma alteração do PIS de TODOS os itens da NF ?")
                      : QStringLiteral("Confirma alteração do COFINS de TODOS os itens da NF ?")))
        return;
    // An optional left empty says that its box was not ticked. That differs from a ticked rate of
    // 0.00, which is passed as a real value of zero.
    std::optional<Currency> aliquota;
    std::optional<QString> codigo;
    if ((pis ? chkAltPerPIS : chkAltPerCOFINS)->isChecked())
        aliquota = ui::valorDoCampo(pis ? ItensNfepPIS : ItensNfepCOFINS);
    if ((pis ? chkAltCSTPIS : chkAltCSTCOFINS)->isChecked())
        codigo = cst->currentText();
    notas::alterarContribuicaoTodos(conexaoTributos(),
                                    pis ? notas::Contribuicao::PIS : notas::Contribuicao::COFINS, glb_ip, aliquota,
                                    codigo);
    AbrirItens();
}

void T_frmNotaFiscal::btnLoteClick(bool todos)
{
    if (txtLote->text().trimmed().isEmpty())
        return;
    // Built once for both paths and before the question, so what is written is what the edits held
    // when the button was pressed.
    const notas::LoteItem v{txtLote->text(), txtDataFabricacao->date(), txtVencimento->date()};
    if (todos) {
        if (!pergunta(QStringLiteral("Confirma alteração dos lotes dos itens? ")))
            return;
        notas::alterarLotesTodos(conexaoTributos(), glb_ip, v);
        AbrirItens();
        return;
    }
    // The current item is looked up only here, since changing the whole invoice does not need one.
    const int l = linhaTributos();
    if (l < 0)
        return;
    const DataSet& d = tributos_->dataSet();
    if (!pergunta(QStringLiteral("Confirma alteração do lote do item \r") + texto(d, l, "produto") +
                  QStringLiteral(" ?")))
        return;
    const bool ok =
        notas::alterarLoteItem(conexaoTributos(), glb_ip, d.field(l, QStringLiteral("inc")).asInteger(), v);
    AbrirItens();
    if (!ok)
        aviso(QStringLiteral("O item não está mais na nota."), u'C');
}

// Lets the user choose a preset, writes its tax rules to the items and then fills the invoice's
// header fields from the same preset row.
void T_frmNotaFiscal::btnCOFClick()
{
    // Declared outside the block so that the chosen preset is still there after the dialog has
    // been destroyed.
    DataSet preset;
    {
        T_frmCodOpFiscal f(this);
        // Gives the dialog the CFOP of the current item, or an empty text when there are no items.
        f.cfopItem = texto(tributos_->dataSet(), linhaTributos(), "cfop");
        f.showModal();
        preset = f.presetAtual();
    }
    // Past this test the preset has at least one row, which the reads of row 0 below need.
    if (!pergunta(QStringLiteral("Aplicar as regras pré-definida na NF ?")) || preset.isEmpty())
        return;
    notas::aplicarPreset(conexaoTributos(), glb_ip, preset);
    // A tipo of "S" selects the second entry; any other value, including an empty one, selects the
    // first.
    cboTipo->setCurrentIndex(texto(preset, 0, "tipo") == QLatin1String("S") ? 1 : 0);
    // Called explicitly because setCurrentIndex emits no change signal when the index stays the
    // same. It runs before the operation, CFOP and series are set, so the preset's values are
    // written last.
    cboTipoChange();
    const QString operacao = texto(preset, 0, "operacao");
    cboNaturezaOperacao->setEditText(operacao.isEmpty() ? QStringLiteral("Venda") : operacao);
    cbocfop->setText(texto(preset, 0, "cfop"));
    const QString serie = texto(preset, 0, "serie");
    // Series are compared by their first three characters, so a preset with "001" selects an entry
    // that reads "001 - NF-e".
    for (int i = 0; i < cboSerie->count(); ++i)
        if (cboSerie->itemText(i).left(3) == serie.left(3))
            cboSerie->setCurrentIndex(i);
    if (cboSerie->isEditable() && !serie.isEmpty())
        cboSerie->setEditText(serie);
    // The order matters: the preset changed the stored rows, so the items are loaded again before
    // the summary is computed from them.
    AbrirItens();
    CalcularPesos();
    CalcularResumoTributos();
}

// Apportions the invoice's amounts over the items and refreshes the summary. It is also run when
// the summary page is opened with a positive net total, so it must bear being repeated with the
// same amounts.
void T_frmNotaFiscal::SpeedButton9Click()
{
    const Currency b = ui::valorDoCampo(bruto);
    // Without a gross total there is nothing to apportion: the summary is shown as it stands.
    if (b > Currency{})
        notas::RatearValores(conexaoTributos(), glb_ip,
                             {b, ui::valorDoCampo(desconto), ui::valorDoCampo(TotalFrete),
                              ui::valorDoCampo(totalseguro), ui::valorDoCampo(totaldespesas)});
    // The apportioned values are in the stored rows, while CalcularResumoTributos reads itens_.
    // Without this reload the summary would show the values from before.
    AbrirItens();
    CalcularResumoTributos();
}

void T_frmNotaFiscal::CalcularResumoTributos()
{
    // Computes from the items in memory, not from the database. The discount goes last here, while
    // RatearValores takes it second, right after the gross total; the amounts have the same type,
    // so a mix-up would compile.
    const notas::ResumoTributos r = notas::calcularResumoTributos(
        itens_->dataSet(), cboCRT->currentText(), ui::valorDoCampo(TotalFrete), ui::valorDoCampo(totalseguro),
        ui::valorDoCampo(totaldespesas), ui::valorDoCampo(desconto));
    // Pairs each edit with its amount, so a new total needs one more entry here and no change to
    // the loop.
    const std::pair<QLineEdit*, Currency> campos[] = {
        {ttlNFEProd, r.ttlNFEProd},     {ttlNFEIPI, r.ttlNFEIPI},           {ttlNFEICMS, r.ttlNFEICMS},
        {ttlNFEICMSST, r.ttlNFEICMSST}, {ttlNFEPIS, r.ttlNFEPIS},           {ttlNFECOFINS, r.ttlNFECOFINS},
        {ttlBCICMSST, r.ttlBCICMSST},   {ttlBCICMS, r.ttlBCICMS},           {ttlNFEDespesas, r.ttlNFEDespesas},
        {ttlNFEDesconto, r.ttlNFEDesconto}, {ttlNFE, r.ttlNFE}};
    // Amounts are rounded for display: 10.456 is shown as 10.46.
    for (const auto& [campo, valor] : campos)
        campo->setText(valor.rounded(2).toString(2));
}

// Loads the CFOP list for the direction of the invoice without losing the text in the edit. The
// query runs before clear, so if it throws the old entries remain.
void T_frmNotaFiscal::cboCfopAlteracaoEnter()
{
    const QString atual = cboCfopAlteracao->currentText();
    // saida() decides between the operations of type S and E. At most the first 100 by code are
    // listed; a code beyond them can still be typed, as the list is editable.
    const DataSet ops = conexaoTributos().select(
        QStringLiteral("select * from nfoperacao where tipo=:t order by codigo limit 100"),
        {{QStringLiteral("t"), saida() ? QStringLiteral("S") : QStringLiteral("E")}});
    cboCfopAlteracao->clear();
    // An entry reads code, space, description, such as "5102 Venda". The space lets the code be
    // separated from the description again.
    for (int i = 0; i < ops.recordCount(); ++i)
        cboCfopAlteracao->addItem(texto(ops, i, "codigo") + QLatin1Char(' ') + texto(ops, i, "descricao"));
    // Adding the first entry to an empty list selects it and puts its text into the edit, so the
    // earlier text is written back at the end.
    cboCfopAlteracao->setEditText(atual);
}

// Refills the CST list of PIS or COFINS. The entries depend on saida(), so they are fetched again
// on each call instead of once when the page is built.
void T_frmNotaFiscal::cstContribuicaoEnter(bool pis)
{
    QComboBox* c = pis ? ItensNfeCSTPIS : ItensNfeCSTCOFINS;
    const QString atual = c->currentText();
    c->clear();
    c->addItems(notas::situacoesPisCofins(saida()));
    // Restores the code that clear and the newly selected first entry replaced, even if it is not
    // among the new entries.
    c->setEditText(atual);
}
