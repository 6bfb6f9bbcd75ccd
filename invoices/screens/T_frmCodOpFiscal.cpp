/*
 * Maintains the list of fiscal operation presets, each a named set of CFOP, tax situations and
 * rates, with a grid for choosing one and a panel for typing its data. lerLista loads the rows
 * into lista_, presetAtual copies out the current row, BitBtn2Click spreads that copy over the
 * panel, and doPainel gathers the panel back into a PresetCof to be inserted or altered. After a
 * write the list is read again and the panel is hidden and reset. The member tipo, "S" or "E" or
 * empty, is shared state: it decides which CFOPs and PIS/COFINS situations are offered and is what
 * gets stored as the preset's type. The event filter keeps it and the drop-down lists current as
 * focus moves between boxes.
 */
#include "invoices/screens/T_frmCodOpFiscal.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/CodOpFiscal.h"
#include "invoices/TributosNota.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cof_tela {

// The queries and preset writes of this screen take their connection from here. It is a reference
// to the data module's connection, so nothing is opened or owned by the form.
Connection& conexaoCof()
{
    return _dm6().ConnecDm6;
}

// Widgets from these helpers are created without a parent; the layout they are added to hands them
// to its own widget, which then deletes them. A box that never reaches a layout would have no
// owner.
QComboBox* caixa(const QString& nome, const QStringList& itens, bool editavel)
{
    auto* c = new QComboBox;
    c->setObjectName(nome);
    c->addItems(itens);
    c->setEditable(editavel);
    // With this policy the width follows the 24 character minimum and not the longest entry, so
    // long operation names or CFOP descriptions do not stretch the form.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    return c;
}

QLineEdit* aliquota(const QString& nome)
{
    auto* e = new QLineEdit(QStringLiteral("0.00"));
    e->setObjectName(nome);
    ui::campoNumerico(e, ui::TipoNumero::Decimal);
    e->setMinimumWidth(70);
    return e;
}

QPushButton* botaoCof(const QString& legenda, const QString& nome)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(nome);
    return b;
}

} // namespace cof_tela

using namespace cof_tela;

T_frmCodOpFiscal::T_frmCodOpFiscal(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmCodOpFiscal"));
    setWindowTitle(QStringLiteral("COF-Código de Operação Fiscal"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);

    pnlDados = new QGroupBox(QStringLiteral("Descrição da regra"));
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    auto* fd = new QFormLayout(pnlDados);
    txtDescricao = new QLineEdit;
    txtDescricao->setObjectName(QStringLiteral("txtDescricao"));
    txtDescricao->setMaxLength(100);
    ui::campoMaiusculo(txtDescricao);
    cboTipo = caixa(QStringLiteral("cboTipo"), {QStringLiteral("Saída"), QStringLiteral("Entrada")}, false);
    cboNaturezaOperacao = caixa(QStringLiteral("cboNaturezaOperacao"),
                                {QStringLiteral("Venda"), QStringLiteral("Compra"), QStringLiteral("Transferencia"),
                                 QStringLiteral("Devolucao"), QStringLiteral("Importacao"),
                                 QStringLiteral("Consiguinacao"), QStringLiteral("Remessa"),
                                 QStringLiteral("Retorno de remessa para venda fora do estabelecimento "),
                                 QStringLiteral("Consumo Interno"), QStringLiteral("Lanc. em Subst. ECF"),
                                 QStringLiteral("Estorno de NF-e nao cancelada no prazo legal")},
                                true);
    // lineEdit() exists only because this box was created editable; with false as the last
    // argument above it would return null and this call would crash.
    cboNaturezaOperacao->lineEdit()->setMaxLength(60);
    // Created empty, like the CFOP, PIS and COFINS boxes. Their lists depend on the branch or on
    // tipo, so they are filled when the box receives focus and not here.
    cboSerie = caixa(QStringLiteral("cboSerie"), {}, true);
    cboCfopAlteracao = caixa(QStringLiteral("cboCfopAlteracao"), {}, true);
    ItensNfeCSTICMS = caixa(QStringLiteral("ItensNfeCSTICMS"), notas::situacoesIcms(), false);
    ItensNfepICMS = aliquota(QStringLiteral("ItensNfepICMS"));
    ItensNfepICMSST = aliquota(QStringLiteral("ItensNfepICMSST"));
    ItensNfepRedICMS = aliquota(QStringLiteral("ItensNfepRedICMS"));
    ItensNfepRedICMSST = aliquota(QStringLiteral("ItensNfepRedICMSST"));
    ItensNfeMVAST = aliquota(QStringLiteral("ItensNfeMVAST"));
    ItensNfeCSTPIS = caixa(QStringLiteral("ItensNfeCSTPIS"), {}, true);
    ItensNfepPIS = aliquota(QStringLiteral("ItensNfepPIS"));
    ItensNfeCSTCOFINS = caixa(QStringLiteral("ItensNfeCSTCOFINS"), {}, true);
    ItensNfepCOFINS = aliquota(QStringLiteral("ItensNfepCOFINS"));
    ItensNfeCSTIPI = caixa(QStringLiteral("ItensNfeCSTIPI"), notas::situacoesIpi(), false);
    ItensNfepIPI = aliquota(QStringLiteral("ItensNfepIPI"));
    btnIncluir = botaoCof(QStringLiteral("Incluir"), QStringLiteral("btnIncluir"));
    btnAlterar = botaoCof(QStringLiteral("Alterar"), QStringLiteral("btnAlterar"));
    btnFechar = botaoCof(QStringLiteral("Fechar"), QStringLiteral("btnFechar"));
    fd->addRow(QStringLiteral("Descrição da regra:"), txtDescricao);
    fd->addRow(QStringLiteral("Tipo:"), cboTipo);
    fd->addRow(QStringLiteral("Operação:"), cboNaturezaOperacao);
    fd->addRow(QStringLiteral("Série NF:"), cboSerie);
    fd->addRow(new QLabel(QStringLiteral("Tributações e alíquotas predominantes na NF-e")));
    fd->addRow(QStringLiteral("ICMS - CFOP:"), cboCfopAlteracao);
    fd->addRow(QStringLiteral("CST ICMS:"), ItensNfeCSTICMS);
    auto* taxas = new QHBoxLayout;
    // std::pair deduces const char* for the label, whatever the length of the literal, so the five
    // pairs share one type and can form a single initializer list.
    for (auto [rotulo, e] : {std::pair{"% ICMS", ItensNfepICMS}, std::pair{"% ICMS ST", ItensNfepICMSST},
                             std::pair{"% MVA", ItensNfeMVAST}, std::pair{"% Red.BC", ItensNfepRedICMS},
                             std::pair{"% Red.BC ST", ItensNfepRedICMSST}}) {
        taxas->addWidget(new QLabel(QString::fromUtf8(rotulo)));
        taxas->addWidget(e);
    }
    fd->addRow(taxas);
    // Adds one tax row to the form: the situation box takes the spare width through its stretch of
    // 1 and the rate keeps its own size after the percent sign.
    auto linha = [&](const char* rotulo, QComboBox* cst, QLineEdit* p) {
        auto* h = new QHBoxLayout;
        h->addWidget(cst, 1);
        h->addWidget(new QLabel(QStringLiteral("%")));
        h->addWidget(p);
        fd->addRow(QString::fromUtf8(rotulo), h);
    };
    linha("PIS:", ItensNfeCSTPIS, ItensNfepPIS);
    linha("COFINS:", ItensNfeCSTCOFINS, ItensNfepCOFINS);
    linha("IPI:", ItensNfeCSTIPI, ItensNfepIPI);
    auto* bp = new QHBoxLayout;
    bp->addWidget(btnIncluir);
    bp->addWidget(btnAlterar);
    bp->addWidget(btnFechar);
    fd->addRow(bp);
    // The two confirm buttons are hidden one by one as well as through the panel. Qt keeps an
    // explicitly hidden child hidden when its parent is shown, so BitBtn1Click and BitBtn2Click
    // must each show the button they need.
    pnlDados->setVisible(false);
    btnIncluir->setVisible(false);
    btnAlterar->setVisible(false);
    raiz->addWidget(pnlDados);

    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    lista_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    const QString m = QStringLiteral("##0.00");
    // Order matters here: lerLista places the current cell on column 2, now descricao. The fields
    // are matched by name to the data set from notas::presetsCof, and the rate columns share the
    // mask m and right alignment.
    lista_->setColumns({{QStringLiteral("id"), QStringLiteral("id")},
                        {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                        {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                        {QStringLiteral("cfop"), QStringLiteral("CFOP")},
                        {QStringLiteral("csticms"), QStringLiteral("CST ICMS")},
                        {QStringLiteral("picms"), QStringLiteral("Alíq.ICMS"), m, dir},
                        {QStringLiteral("picmsst"), QStringLiteral("Alíq.ICMSST"), m, dir},
                        {QStringLiteral("mvaicmsst"), QStringLiteral("MVA"), m, dir},
                        {QStringLiteral("predbcicms"), QStringLiteral("%Red.BC"), m, dir},
                        {QStringLiteral("predbcicmsst"), QStringLiteral("%Red.BCST"), m, dir},
                        {QStringLiteral("cstpis"), QStringLiteral("CST PIS")},
                        {QStringLiteral("ppis"), QStringLiteral("Alíq.PIS"), m, dir},
                        {QStringLiteral("cstcofins"), QStringLiteral("CST COFINS")},
                        {QStringLiteral("pcofins"), QStringLiteral("Alíq.COFINS"), m, dir},
                        {QStringLiteral("cstipi"), QStringLiteral("CST IPI")},
                        {QStringLiteral("pipi"), QStringLiteral("Alíq.IPI"), m, dir}});
    DBGrid1->setModel(lista_);
    ui::setupGrid(DBGrid1);
    // Tab leaves the grid for the next control instead of moving from cell to cell.
    DBGrid1->setTabKeyNavigation(false);
    raiz->addWidget(DBGrid1, 1);
    auto* barra = new QHBoxLayout;
    BitBtn1 = botaoCof(QStringLiteral("Incluir"), QStringLiteral("BitBtn1"));
    BitBtn2 = botaoCof(QStringLiteral("Alterar"), QStringLiteral("BitBtn2"));
    BitBtn3 = botaoCof(QStringLiteral("Excluir"), QStringLiteral("BitBtn3"));
    BitBtn6 = botaoCof(QStringLiteral("Fechar"), QStringLiteral("BitBtn6"));
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn6})
        barra->addWidget(b);
    barra->addStretch();
    raiz->addLayout(barra);
    // Has to run after the boxes and rate fields exist, since it writes to nearly all of them, and
    // it gives the panel its defaults before the first opening.
    limparPainel();
    resize(960, 640);

    // The list boxes take their value from the list: only Enter passes from the keyboard in the series,
    // digits and Backspace in the others.
    for (QComboBox* c : {cboTipo, cboSerie, cboCfopAlteracao, ItensNfeCSTPIS, ItensNfeCSTCOFINS, ItensNfeCSTIPI})
        c->installEventFilter(this);

    connect(BitBtn1, &QPushButton::clicked, this, &T_frmCodOpFiscal::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmCodOpFiscal::BitBtn2Click);
    // The handlers that write to the database run inside ui::comErroMostrado. BitBtn1Click,
    // BitBtn2Click and btnFecharClick are connected directly because they work only with widgets
    // and rows already loaded.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ui::comErroMostrado([this] { BitBtn3Click(); }); });
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ui::comErroMostrado([this] { btnIncluirClick(); }); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { ui::comErroMostrado([this] { btnAlterarClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &T_frmCodOpFiscal::btnFecharClick);
}

// The presets are first queried here and not in the constructor, under the same error wrapper as
// the writes.
void T_frmCodOpFiscal::primeiraExibicao()
{
    ui::comErroMostrado([this] { FormShow(); });
}

void T_frmCodOpFiscal::FormShow()
{
    lerLista();
    DBGrid1->setFocus();
}

// Reads the presets again and makes the one whose id is manter current. Zero or a negative manter,
// or an id no longer listed, leaves the first row current. For example, if a new preset gets id 7
// and is listed third, linha becomes 2.
void T_frmCodOpFiscal::lerLista(qint64 manter)
{
    lista_->setDataSet(notas::presetsCof(conexaoCof()));
    const DataSet& d = lista_->dataSet();
    int linha = 0;
    for (int i = 0; i < d.recordCount(); ++i)
        if (manter > 0 && d.field(i, QStringLiteral("id")).asInteger() == manter)
            linha = i;
    // An empty list has no row to select; presetAtual then returns no rows and the handlers that
    // use it stop.
    if (d.recordCount() > 0)
        DBGrid1->setCurrentIndex(lista_->index(linha, 2));
}

// Returns a copy of the current row as a data set of one row, or of none when the list is empty,
// so callers test isEmpty before reading field 0. Being a copy, it stays valid after lerLista
// replaces the model's data.
DataSet T_frmCodOpFiscal::presetAtual() const
{
    const DataSet& d = lista_->dataSet();
    DataSet r(d.fields());
    if (d.isEmpty())
        return r;
    const QModelIndex i = DBGrid1->currentIndex();
    // Without a current cell the first row counts as the chosen one.
    const int linha = i.isValid() ? i.row() : 0;
    // Values are copied in field order, which matches r because r was built from the same field
    // list.
    std::vector<QVariant> v;
    for (int k = 0; k < d.fieldCount(); ++k)
        v.push_back(d.value(linha, k));
    r.appendRow(std::move(v));
    return r;
}

// Keeps the question in mensagem and returns the dialog's answer; the callers write only when it
// is true.
bool T_frmCodOpFiscal::pergunta(const QString& t)
{
    mensagem = t;
    return T_frmMensagens::Mensagem(t, u'Q', {mbNao, mbSim});
}

// Puts the panel back to its defaults. The type box and tipo are emptied together so they agree,
// and with tipo empty the CFOP box offers the operations of both types.
void T_frmCodOpFiscal::limparPainel()
{
    txtDescricao->clear();
    cboCfopAlteracao->setEditText(QString());
    cboTipo->setCurrentIndex(-1);
    tipo.clear();
    cboNaturezaOperacao->setEditText(QString());
    ItensNfeCSTICMS->setCurrentIndex(0);
    ItensNfeCSTPIS->setEditText(notas::situacaoPisCofinsInicial());
    ItensNfeCSTCOFINS->setEditText(notas::situacaoPisCofinsInicial());
    // The default is chosen by position, the fourth entry of notas::situacoesIpi(), so reordering
    // that list changes the default without any error.
    ItensNfeCSTIPI->setCurrentIndex(3);
    for (QLineEdit* e : {ItensNfepICMS, ItensNfepICMSST, ItensNfepRedICMS, ItensNfepRedICMSST, ItensNfeMVAST,
                         ItensNfepPIS, ItensNfepCOFINS, ItensNfepIPI})
        e->setText(QStringLiteral("0.00"));
}

// Opens the panel for a new preset. No field is written here: the defaults come from limparPainel,
// run by the constructor and after each successful insert or alteration.
void T_frmCodOpFiscal::BitBtn1Click()
{
    pnlDados->setVisible(true);
    btnIncluir->setVisible(true);
    txtDescricao->setFocus();
}

// Opens the panel with the current preset's values. Everything comes from the loaded row, with no
// new query, and an empty list makes the click do nothing.
void T_frmCodOpFiscal::BitBtn2Click()
{
    const DataSet p = presetAtual();
    if (p.isEmpty())
        return;
    auto t = [&](const char* c) { return p.field(0, QLatin1String(c)).asString(); };
    auto v = [&](const char* c) { return p.field(0, QLatin1String(c)).asCurrency().toString(2); };
    pnlDados->setVisible(true);
    txtDescricao->setText(t("descricao"));
    cboCfopAlteracao->setEditText(t("cfop"));
    // Only the first letter is kept, so "S" and "Saída" are treated alike. The indexes follow the
    // order given to cboTipo in the constructor: "S" selects 0, "E" selects 1, and another letter
    // or an empty field leaves the box without a choice.
    tipo = t("tipo").left(1);
    cboTipo->setCurrentIndex(tipo == QLatin1String("S") ? 0 : tipo == QLatin1String("E") ? 1 : -1);
    cboNaturezaOperacao->setEditText(t("operacao"));
    cboSerie->setEditText(t("serie"));
    // Entries are matched on their first three characters, so the wording after them may differ
    // from the stored text. The IPI loop below does the same with two characters.
    for (int i = 0; i < ItensNfeCSTICMS->count(); ++i)
        if (ItensNfeCSTICMS->itemText(i).left(3) == t("csticms").left(3)) {
            ItensNfeCSTICMS->setCurrentIndex(i);
            break;
        }
    ItensNfepICMS->setText(v("picms"));
    ItensNfepICMSST->setText(v("picmsst"));
    // The MVA is loaded with three decimals, the other rates with two. Using v here would turn
    // 40.125 into a two decimal text, and btnAlterarClick would then store the shortened value.
    ItensNfeMVAST->setText(p.field(0, QStringLiteral("mvaicmsst")).asCurrency().toString(3));
    ItensNfepRedICMS->setText(v("predbcicms"));
    ItensNfepRedICMSST->setText(v("predbcicmsst"));
    ItensNfeCSTPIS->setEditText(t("cstpis"));
    ItensNfepPIS->setText(v("ppis"));
    ItensNfeCSTCOFINS->setEditText(t("cstcofins"));
    ItensNfepCOFINS->setText(v("pcofins"));
    for (int i = 0; i < ItensNfeCSTIPI->count(); ++i)
        if (ItensNfeCSTIPI->itemText(i).left(2) == t("cstipi").left(2))
            ItensNfeCSTIPI->setCurrentIndex(i);
    btnAlterar->setVisible(true);
    txtDescricao->setFocus();
}

namespace cof_tela {

// Builds the record from the panel as it stands, without checking it. Tax situations and CFOP go
// as the full displayed text, code and description together, while rates are converted from text
// by ui::valorDoCampo.
notas::PresetCof doPainel(const T_frmCodOpFiscal& f)
{
    notas::PresetCof p;
    p.descricao = f.txtDescricao->text();
    // Taken from the member and not from the box, because the box holds the whole word and the
    // preset stores the letter.
    p.tipo = f.tipo;
    p.operacao = f.cboNaturezaOperacao->currentText();
    p.serie = f.cboSerie->currentText();
    p.cfop = f.cboCfopAlteracao->currentText();
    p.csticms = f.ItensNfeCSTICMS->currentText();
    p.picms = ui::valorDoCampo(f.ItensNfepICMS);
    p.picmsst = ui::valorDoCampo(f.ItensNfepICMSST);
    p.mvaicmsst = ui::valorDoCampo(f.ItensNfeMVAST);
    p.predbcicms = ui::valorDoCampo(f.ItensNfepRedICMS);
    p.predbcicmsst = ui::valorDoCampo(f.ItensNfepRedICMSST);
    p.cstpis = f.ItensNfeCSTPIS->currentText();
    p.ppis = ui::valorDoCampo(f.ItensNfepPIS);
    p.cstcofins = f.ItensNfeCSTCOFINS->currentText();
    p.pcofins = ui::valorDoCampo(f.ItensNfepCOFINS);
    p.cstipi = f.ItensNfeCSTIPI->currentText();
    p.pipi = ui::valorDoCampo(f.ItensNfepIPI);
    return p;
}

} // namespace cof_tela

// The write comes before the panel is hidden and cleared: if it throws, the remaining lines are
// skipped and the typed values stay on screen for another attempt. The returned id lets lerLista
// select the new row.
void T_frmCodOpFiscal::btnIncluirClick()
{
    if (!pergunta(QStringLiteral("Confirma a inclusão")))
        return;
    const qint64 id = notas::incluirPreset(conexaoCof(), doPainel(*this));
    lerLista(id);
    pnlDados->setVisible(false);
    limparPainel();
}

// Follows the same order as btnIncluirClick, so a failed update also leaves the panel open. The id
// is passed to lerLista so that the altered preset stays current even if its place in the list
// changes.
void T_frmCodOpFiscal::btnAlterarClick()
{
    const DataSet atual = presetAtual();
    if (atual.isEmpty() || !pergunta(QStringLiteral("Confirma a alteração")))
        return;
    const qint64 id = atual.field(0, QStringLiteral("id")).asInteger();
    notas::alterarPreset(conexaoCof(), id, doPainel(*this));
    lerLista(id);
    pnlDados->setVisible(false);
    limparPainel();
}

// Leaves the panel without writing to the database.
void T_frmCodOpFiscal::btnFecharClick()
{
    pnlDados->setVisible(false);
    DBGrid1->setFocus();
}

void T_frmCodOpFiscal::BitBtn3Click()
{
    const DataSet atual = presetAtual();
    if (atual.isEmpty() || !pergunta(QStringLiteral("Confirma a exclusão?")))
        return;
    notas::excluirPreset(conexaoCof(), atual.field(0, QStringLiteral("id")).asInteger());
    // The deleted id cannot be kept, so the list is read without one.
    lerLista();
}

// Reduces the chosen word to the letter used elsewhere: "Saída" gives "S", "Entrada" gives "E".
// With nothing chosen tipo keeps its value, so merely passing through the box does not erase it.
void T_frmCodOpFiscal::cboTipoExit()
{
    if (cboTipo->currentIndex() >= 0)
        tipo = cboTipo->currentText().left(1);
}

// Refills the CFOP list each time the box receives focus, so it follows the latest tipo: "E" lists
// only operations of that type, an empty tipo lists them all.
void T_frmCodOpFiscal::cboCfopAlteracaoEnter()
{
    ui::comErroMostrado([this] {
        const DataSet ops = tipo.isEmpty()
                                ? conexaoCof().select(QStringLiteral("select * from nfoperacao order by codigo"))
                                : conexaoCof().select(QStringLiteral("select * from nfoperacao where tipo=:t order by codigo"),
                                                      {{QStringLiteral("t"), tipo}});
        // Cleared first so entries do not pile up at each visit. Code "5102" with description
        // "Venda" becomes "5102 Venda". The edit text must be set after the loop, because adding
        // the first item to an empty box selects it and overwrites the text.
        cboCfopAlteracao->clear();
        for (int i = 0; i < ops.recordCount(); ++i)
            cboCfopAlteracao->addItem(ops.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                                      ops.field(i, QStringLiteral("descricao")).asString());
        // The box shows the CFOP of the invoice item being entered (empty from the menu).
        cboCfopAlteracao->setEditText(cfopItem);
    });
}

// Offers the series of the current branch, queried at each entry so a change of glb_filial is
// followed. The text is saved before clear() wipes it and restored after the items are added.
void T_frmCodOpFiscal::cboSerieEnter()
{
    ui::comErroMostrado([this] {
        const QString atual = cboSerie->currentText();
        const DataSet s = conexaoCof().select(QStringLiteral("select * from serienf where codigofilial=:f order by serie"),
                                              {{QStringLiteral("f"), glb_filial}});
        cboSerie->clear();
        for (int i = 0; i < s.recordCount(); ++i)
            cboSerie->addItem(s.field(i, QStringLiteral("serie")).asString() + QStringLiteral("  - ") +
                              s.field(i, QStringLiteral("descricao")).asString());
        cboSerie->setEditText(atual);
    });
}

// Serves both the PIS and the COFINS box, since they share one list of situations that depends
// only on the direction. An empty tipo becomes "S" here, and that stays: the CFOP list is then
// limited to "S" and doPainel stores it, even though cboTipo still shows no choice.
void T_frmCodOpFiscal::cstContribuicaoEnter(QComboBox* c)
{
    if (tipo.isEmpty())
        tipo = QStringLiteral("S");
    const QString atual = c->currentText();
    c->clear();
    c->addItems(notas::situacoesPisCofins(tipo == QLatin1String("S")));
    c->setEditText(atual);
}

// Does two jobs for the filtered boxes: drops key presses that would type free text, and runs the
// enter and exit handlers on focus changes. Editable boxes are covered too, because QComboBox is
// the focus proxy of its line edit and receives the keys first.
bool T_frmCodOpFiscal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched)) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Arrows and function keys carry no text, so the emptiness test must precede at(0).
        const bool digito = !k->text().isEmpty() && k->text().at(0).isDigit();
        const bool navega = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
                            k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_F4;
        // Returning true swallows the key. In the CFOP box "5" passes and "A" is dropped; in the
        // series box both are dropped, and only Enter and Tab get through.
        if (watched == cboSerie ? !enter && k->key() != Qt::Key_Tab : !(enter || digito || navega))
            return true;
    }
    if (ui::Form::focoEntreCampos(event)) {
        // Among the events accepted by focoEntreCampos, anything other than FocusIn is treated as
        // leaving the box. Leaving matters only for cboTipo, whose letter the other boxes need
        // when they are entered.
        const bool entra = event->type() == QEvent::FocusIn;
        if (!entra && watched == cboTipo)
            cboTipoExit();
        else if (entra && watched == cboCfopAlteracao)
            cboCfopAlteracaoEnter();
        else if (entra && watched == cboSerie)
            cboSerieEnter();
        else if (entra && (watched == ItensNfeCSTPIS || watched == ItensNfeCSTCOFINS))
            cstContribuicaoEnter(static_cast<QComboBox*>(watched));
    }
    // Focus events still go on to the base class after the handlers have run; only the swallowed
    // keys never reach it.
    return ui::Form::eventFilter(watched, event);
}
