/*
 * Collects tax, CFOP and group values and applies them in one go to the products marked in the
 * register. Each block has a check box that enables its fields, and btIniciarClick() puts only the
 * ticked blocks into an ajusteMassa::Ajuste, asks for confirmation and passes it to
 * ajusteMassa::aplicar(), whose summary fills the last tab. PIS and COFINS share one builder and
 * the same handlers, and a CST chosen for PIS is copied to COFINS. The lists of natures and
 * subgroups depend on other fields, so the event filter refills them when they receive the focus.
 */
#include "products/screens/T_frmAjustaCadastro.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/AjusteMassa.h"
#include "products/TaxRules.h"
#include "products/screens/TelasFiscais.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollArea>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// First entry of both nature lists and the value sent when no nature was chosen. cstSaidaSelect()
// and naturezaEnter() put it back whenever they empty a list.
const QString naturezaPadrao = QStringLiteral("000 -");

// Creates a rate field that starts at "0" and accepts decimal numbers; btIniciarClick() reads it
// back with ui::valorDoCampo().
QLineEdit* taxa(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(QStringLiteral("0"), pai);
    e->setObjectName(QLatin1String(nome));
    ui::campoNumerico(e, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(e);
    return e;
}

QComboBox* lista(QWidget* pai, const QStringList& itens, const char* nome, bool digitavel = false)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    c->setEditable(digitavel);
    return c;
}

// Selects the first item that begins with the given text, so a code such as "08|" is enough to
// find its long description. With no match the selection stays as it was. The change does not emit
// activated, so the handlers of a choice by the operator do not run.
void escolher(QComboBox* c, const QString& codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(codigo)) {
            c->setCurrentIndex(i);
            return;
        }
}

// Only for editable boxes: a combo box that is not editable has no line edit and would pass a null
// pointer.
void maiusculas(QComboBox* c)
{
    ui::campoMaiusculo(c->lineEdit());
}

QLabel* nota(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Builds the tabs first, then fills what comes from the database, and only then measures the combo
// boxes. A query that fails shows its error and leaves its list empty; the window still opens.
T_frmAjustaCadastro::T_frmAjustaCadastro(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Ajuste de produtos em massa "));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Ajuste de produtos em massa "), this));
    PageControl1 = new QTabWidget(this);
    // The tax blocks side by side are wider than a small screen: the page scrolls instead.
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(montarProdutos());
    PageControl1->addTab(rolagem, QStringLiteral("Produtos"));
    PageControl1->addTab(montarGrupos(), QStringLiteral("Ajuste grupos"));
    memoSumario = new QPlainTextEdit(this);
    memoSumario->setObjectName(QStringLiteral("memoSumario"));
    memoSumario->setReadOnly(true);
    PageControl1->addTab(memoSumario, QStringLiteral("Sumário"));
    raiz->addWidget(PageControl1);
    auto* botoes = new QHBoxLayout;
    btSimples = new QPushButton(QStringLiteral("Padrão Simples Nacional"), this);
    btIniciar = new QPushButton(QStringLiteral("Iniciar Alterações "), this);
    btSair = new QPushButton(QStringLiteral("Sair"), this);
    botoes->addWidget(btSimples);
    botoes->addStretch();
    botoes->addWidget(btIniciar);
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    connect(btIniciar, &QPushButton::clicked, this, &T_frmAjustaCadastro::btIniciarClick);
    connect(btSimples, &QPushButton::clicked, this, &T_frmAjustaCadastro::btSimplesClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);

    // Stays false if the query fails, so the Simples Nacional button is enabled only when the
    // branch was positively found to be under that regime.
    bool simples = false;
    ui::comErroMostrado([&] { simples = ajusteMassa::simplesNacional(_dm().ConnecDm, glb_filial); });
    btSimples->setEnabled(simples);
    // Needs the CFOP boxes made by montarProdutos(), and has to come before the loop below, which
    // measures the items already in the lists.
    preencherCfops();
    // The tax-situation lists hold long texts: each box shows about thirty characters and its list
    // opens wide, so the window keeps to the screen.
    for (auto* c : findChildren<QComboBox*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(30);
        c->setMinimumWidth(160);
        c->setMaximumWidth(320); // the layouts never take the whole longest item
        // Makes the open list 24 pixels wider than its longest item, independently of the narrow
        // box: items 500 wide give a list of at least 524. Items added later are not measured.
        if (c->view())
            c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 24);
    }
}

// Ties a block of fields to its check box. The fields start disabled, which agrees with a box that
// starts unticked; a box ticked before this call would be out of step with them.
void T_frmAjustaCadastro::ligarCaixa(QCheckBox* caixa, QWidget* campos)
{
    caixa->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // clickable on its text only
    campos->setEnabled(false);
    // Also works when the code ticks the box, as btSimplesClick() does, because toggled is emitted
    // for any change. Enabling the container does not enable a child that was disabled by itself,
    // so a blocked rate or nature stays blocked.
    connect(caixa, &QCheckBox::toggled, campos, &QWidget::setEnabled);
}

// Builds the product page: NCM, ICMS and CFOP in the left column, PIS and COFINS in the right one.
// It must run before preencherCfops(), and it returns the page without a parent for the scroll
// area to take over.
QWidget* T_frmAjustaCadastro::montarProdutos()
{
    auto* aba = new QWidget;
    auto* l = new QGridLayout(aba);
    l->addWidget(nota(QStringLiteral("Todos os produtos marcados serão alterados.  Se não tem certeza. Desmarque "
                                     "primeiro todos os produtos., marcados os produtos\ndesejados e aplique o "
                                     "filtro de marcados para ter certeza."),
                      aba),
                 0, 0, 1, 2);

    auto* ncm = new QGroupBox(aba);
    auto* ln = new QFormLayout(ncm);
    chkNcm = new QCheckBox(QStringLiteral("NCM"), ncm);
    ncmCampos_ = new QWidget(ncm);
    auto* lnc = new QHBoxLayout(ncmCampos_);
    lnc->setContentsMargins(0, 0, 0, 0);
    txtNcm = new QLineEdit(ncmCampos_);
    txtNcm->setObjectName(QStringLiteral("txtNcm"));
    txtNcm->setMaxLength(8);
    lnc->addWidget(new QLabel(QStringLiteral("NCM"), ncmCampos_));
    lnc->addWidget(txtNcm);
    ln->addRow(chkNcm);
    ln->addRow(ncmCampos_);
    ligarCaixa(chkNcm, ncmCampos_);
    l->addWidget(ncm, 1, 0);

    auto* icms = new QGroupBox(aba);
    auto* li = new QVBoxLayout(icms);
    chkIcms = new QCheckBox(QStringLiteral("ICMS"), icms);
    li->addWidget(chkIcms);
    icmsCampos_ = new QWidget(icms);
    auto* fi = new QFormLayout(icmsCampos_);
    cboOrigem = lista(icmsCampos_, tributos::listaOrigens(), "cboOrigem");
    cboCst = lista(icmsCampos_, ajusteMassa::cstsIcms(), "cboCst");
    txtIcms = taxa(icmsCampos_, "txtIcms");
    txtIcmsSt = taxa(icmsCampos_, "txtIcmsSt");
    txtMva = taxa(icmsCampos_, "txtMva");
    fi->addRow(QStringLiteral("Origem "), cboOrigem);
    fi->addRow(QStringLiteral("CST"), cboCst);
    fi->addRow(QStringLiteral("Aliq. ICMS  Normal"), txtIcms);
    fi->addRow(QStringLiteral("Aliq. ICMS ST"), txtIcmsSt);
    fi->addRow(QStringLiteral("Margem de Valor Agregado"), txtMva);
    li->addWidget(icmsCampos_);
    ligarCaixa(chkIcms, icmsCampos_);
    // activated is emitted only for a choice by the operator, so filling or changing the list in
    // code does not touch the rate.
    connect(cboCst, &QComboBox::activated, this, &T_frmAjustaCadastro::cboCstIcmsSelect);
    l->addWidget(icms, 2, 0);

    pis = montarPis(QStringLiteral("PIS"), aba);
    cofins = montarPis(QStringLiteral("COFINS"), aba);
    // The block keeps no pointer to its group box, so it is reached as the parent of the check
    // box. PIS spans the two rows beside NCM and ICMS; COFINS sits beside CFOP.
    l->addWidget(pis.caixa->parentWidget(), 1, 1, 2, 1);
    l->addWidget(cofins.caixa->parentWidget(), 3, 1);
    connect(pis.cstSaida, &QComboBox::activated, this, [this] { cstSaidaSelect(true); });
    connect(cofins.cstSaida, &QComboBox::activated, this, [this] { cstSaidaSelect(false); });
    connect(pis.cstEntrada, &QComboBox::activated, this, [this] { cstEntradaSelect(true); });
    connect(cofins.cstEntrada, &QComboBox::activated, this, [this] { cstEntradaSelect(false); });

    auto* cfop = new QGroupBox(aba);
    auto* lc = new QVBoxLayout(cfop);
    chkCfop = new QCheckBox(QStringLiteral("CFOP"), cfop);
    lc->addWidget(chkCfop);
    cfopCampos_ = new QWidget(cfop);
    auto* fc = new QFormLayout(cfopCampos_);
    cboCfopEntrada = lista(cfopCampos_, {}, "cboCfopEntrada");
    cboCfopSaida = lista(cfopCampos_, {}, "cboCfopSaida");
    btCfop = new QPushButton(QStringLiteral("selecionar ou cadastrar cfop"), cfopCampos_);
    // The CFOP screen is reached through a function that other code supplies. The button is
    // enabled only if it is there when this window is built, and the click checks again, because
    // calling an empty function would throw.
    btCfop->setEnabled(bool(produtos::telasFiscais().operacoesFiscais));
    fc->addRow(QStringLiteral("CFOP Entrada:"), cboCfopEntrada);
    fc->addRow(QStringLiteral("CFOP Saida:"), cboCfopSaida);
    fc->addRow(btCfop);
    lc->addWidget(cfopCampos_);
    ligarCaixa(chkCfop, cfopCampos_);
    connect(btCfop, &QPushButton::clicked, this, [this] {
        if (produtos::telasFiscais().operacoesFiscais)
            produtos::telasFiscais().operacoesFiscais(this);
    });
    l->addWidget(cfop, 3, 0);
    return aba;
}

// Builds one tax block, used for PIS and for COFINS, and returns it by value. The copy holds only
// pointers; the widgets belong to their Qt parents. The handlers that need the block are connected
// by the caller to the members, since b is gone after the return.
T_frmAjustaCadastro::BlocoPis T_frmAjustaCadastro::montarPis(const QString& titulo, QWidget* pai)
{
    BlocoPis b{};
    auto* caixa = new QGroupBox(pai);
    auto* l = new QVBoxLayout(caixa);
    b.caixa = new QCheckBox(titulo, caixa);
    l->addWidget(b.caixa);
    b.campos = new QWidget(caixa);
    auto* g = new QGridLayout(b.campos);
    b.cstSaida = lista(b.campos, tributos::listaCstPisSaida(), "cstSaida");
    // The title makes the object names of the two blocks different: cstSaidaPIS and
    // cstSaidaCOFINS. It replaces the plain name given by lista(), and the other fields do the
    // same.
    b.cstSaida->setObjectName(QStringLiteral("cstSaida") + titulo);
    b.aliquotaSaida = taxa(b.campos, "aliquotaSaida");
    b.aliquotaSaida->setObjectName(QStringLiteral("aliquotaSaida") + titulo);
    b.cstEntrada = lista(b.campos, tributos::listaCstPisEntrada(), "cstEntrada");
    b.cstEntrada->setObjectName(QStringLiteral("cstEntrada") + titulo);
    b.aliquotaEntrada = taxa(b.campos, "aliquotaEntrada");
    b.aliquotaEntrada->setObjectName(QStringLiteral("aliquotaEntrada") + titulo);
    b.rotuloNatureza = new QLabel(QStringLiteral("Nat. p/CST\n02-04-05\n06-07-09"), b.campos);
    b.natureza = lista(b.campos, {naturezaPadrao}, "natureza");
    b.natureza->setObjectName(QStringLiteral("natureza") + titulo);
    // Opened by cstSaidaSelect() only for an exit CST that takes a nature.
    b.natureza->setEnabled(false);
    // The filter lets naturezaEnter() load the list at the moment the field is entered, when the
    // exit CST is known.
    b.natureza->installEventFilter(this);
    b.tabela = new QPushButton(QStringLiteral("cst pis cofins"), b.campos);
    b.tabela->setEnabled(bool(produtos::telasFiscais().tabelaPisCofins));
    connect(b.tabela, &QPushButton::clicked, this, [this] {
        if (produtos::telasFiscais().tabelaPisCofins)
            produtos::telasFiscais().tabelaPisCofins(this);
    });
    g->addWidget(new QLabel(QStringLiteral("Saída"), b.campos), 0, 0);
    g->addWidget(b.cstSaida, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Aliq.(%):"), b.campos), 0, 2);
    g->addWidget(b.aliquotaSaida, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Entrada"), b.campos), 1, 0);
    g->addWidget(b.cstEntrada, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Aliq.(%):"), b.campos), 1, 2);
    g->addWidget(b.aliquotaEntrada, 1, 3);
    g->addWidget(b.rotuloNatureza, 2, 0);
    g->addWidget(b.natureza, 2, 1, 1, 2);
    g->addWidget(b.tabela, 2, 3);
    l->addWidget(b.campos);
    ligarCaixa(b.caixa, b.campos);
    return b;
}

// Builds the group page. Both boxes can be typed in; the group list is loaded now, the subgroups
// only when their field receives the focus, because they depend on the group.
QWidget* T_frmAjustaCadastro::montarGrupos()
{
    auto* aba = new QWidget;
    auto* l = new QVBoxLayout(aba);
    l->addWidget(nota(QStringLiteral("Todos os produtos marcados serão alterados para este grupo e sub-grupo.  Se "
                                     "não tem certeza. Desmarque primeiro todos os produtos., marcados os "
                                     "produtos\ndesejados e aplique o filtro de marcados para ter certeza."),
                      aba));
    auto* f = new QFormLayout;
    chkGrupo = new QCheckBox(QStringLiteral("Grupo"), aba);
    QStringList nomes;
    ui::comErroMostrado([&] { nomes = ajusteMassa::grupos(_dm().ConnecDm); });
    cboGrupo = lista(aba, nomes, "cboGrupo", true);
    // Adding the items selected the first one. Removing the selection leaves the field empty, so
    // no group is applied just because it came first in the list.
    cboGrupo->setCurrentIndex(-1);
    maiusculas(cboGrupo);
    cboGrupo->installEventFilter(this);
    chkSubgrupo = new QCheckBox(QStringLiteral("Subgrupo"), aba);
    cboSubgrupo = lista(aba, {}, "cboSubgrupo", true);
    maiusculas(cboSubgrupo);
    cboSubgrupo->installEventFilter(this);
    f->addRow(chkGrupo, cboGrupo);
    f->addRow(chkSubgrupo, cboSubgrupo);
    ligarCaixa(chkGrupo, cboGrupo);
    ligarCaixa(chkSubgrupo, cboSubgrupo);
    l->addLayout(f);
    l->addStretch();
    return aba;
}

void T_frmAjustaCadastro::preencherCfops()
{
    // Both lists are loaded in one guarded step, so a lost connection gives one message and not
    // two. If the second query fails, the entry list stays filled.
    ui::comErroMostrado([&] {
        Connection& c = _dm().ConnecDm;
        cboCfopEntrada->addItems(ajusteMassa::cfops(c, u'E'));
        cboCfopSaida->addItems(ajusteMassa::cfops(c, u'S'));
    });
}

// Watches the two nature boxes, the group and the subgroup. It only adds work around the focus
// change and passes the event on to the base class, so the fields still behave normally.
bool T_frmAjustaCadastro::eventFilter(QObject* o, QEvent* e)
{
    if (ui::Form::focoEntreCampos(e)) {
        if (e->type() == QEvent::FocusIn) {
            if (o == pis.natureza)
                naturezaEnter(pis);
            else if (o == cofins.natureza)
                naturezaEnter(cofins);
            else if (o == cboSubgrupo) {
                // clear() also empties the text of an editable box, so what was typed is saved
                // first and put back afterwards, even if it is not in the new list. If the query
                // fails, the list ends up empty but the text survives.
                const QString atual = cboSubgrupo->currentText();
                QStringList nomes;
                ui::comErroMostrado(
                    [&] { nomes = ajusteMassa::subgrupos(_dm().ConnecDm, cboGrupo->currentText().trimmed()); });
                cboSubgrupo->clear();
                cboSubgrupo->addItems(nomes);
                cboSubgrupo->setEditText(atual);
            }
        } else if (e->type() == QEvent::FocusOut && o == cboGrupo && chkGrupo->isChecked()) {
            grupoExit();
        }
    }
    return ui::Form::eventFilter(o, e);
}

// A CST without a rate sets the ICMS rate to zero and locks it. Choosing another CST unlocks the
// field, which keeps the 0 until a rate is typed. The ST rate and the added value margin are not
// touched.
void T_frmAjustaCadastro::cboCstIcmsSelect()
{
    if (ajusteMassa::cstSemAliquota(cboCst->currentText())) {
        txtIcms->setText(QStringLiteral("0"));
        txtIcms->setEnabled(false);
    } else {
        txtIcms->setEnabled(true);
    }
}

// Handles an exit CST chosen by the operator: checks it, suggests the rate, resets the nature and,
// for PIS, copies the CST to COFINS. The rules come from tributos::escolhaCstSaida(), which
// receives the rate configured for the tax in question.
void T_frmAjustaCadastro::cstSaidaSelect(bool ehPis)
{
    BlocoPis& b = ehPis ? pis : cofins;
    const Currency configurada = parametrosAtuais().cf.valor(ehPis ? QStringLiteral("pis") : QStringLiteral("cofins"));
    const tributos::EscolhaCst r = tributos::escolhaCstSaida(b.cstSaida->currentText(), configurada);
    // On a refusal the selection goes to the corrected item and the focus returns to the field.
    // Leaving here keeps the rate, the nature and the COFINS block as they were.
    if (r.recusada) {
        T_frmMensagens::Mensagem(r.mensagem, u'C', {mbOk});
        escolher(b.cstSaida, r.textoCorrigido);
        b.cstSaida->setFocus();
        return;
    }
    // The natures belong to the previous CST, so the list goes back to the default entry;
    // naturezaEnter() loads the right ones when the field is entered.
    b.natureza->clear();
    b.natureza->addItem(naturezaPadrao);
    b.natureza->setEnabled(false);
    // Without a suggested rate, the one already in the field is kept.
    if (r.aliquota)
        b.aliquotaSaida->setText(ajusteMassa::textoNumero(*r.aliquota));
    static const QStringList comNatureza = {QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("05"),
                                            QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("09")};
    // The first two characters of the item are its code: "04" opens the nature field, "08" keeps
    // it closed.
    const bool natureza = comNatureza.contains(b.cstSaida->currentText().left(2));
    b.natureza->setEnabled(natureza);
    b.rotuloNatureza->setEnabled(natureza);
    // The same index means the same CST, because montarPis() fills both boxes from one list.
    // Setting it in code does not emit activated, so only the CST is copied, and COFINS can still
    // be changed afterwards without affecting PIS.
    if (ehPis)
        cofins.cstSaida->setCurrentIndex(pis.cstSaida->currentIndex());
}

// The entry side follows the same path as cstSaidaSelect(), but without a configured rate and
// without a nature. The tax only changes the wording of the refusal.
void T_frmAjustaCadastro::cstEntradaSelect(bool ehPis)
{
    BlocoPis& b = ehPis ? pis : cofins;
    const tributos::EscolhaCst r = tributos::escolhaCstEntrada(
        b.cstEntrada->currentText(),
        ehPis ? QStringLiteral("Escolha uma CST PIS de entrada !") : QStringLiteral("Escolha uma CST de entrada !"));
    if (r.recusada) {
        T_frmMensagens::Mensagem(r.mensagem, u'C', {mbOk});
        escolher(b.cstEntrada, r.textoCorrigido);
        b.cstEntrada->setFocus();
        return;
    }
    if (r.aliquota)
        b.aliquotaEntrada->setText(ajusteMassa::textoNumero(*r.aliquota));
    if (ehPis)
        cofins.cstEntrada->setCurrentIndex(pis.cstEntrada->currentIndex());
}

// Loads the natures that fit the exit CST of the block each time its field is entered. If a query
// fails, the error is shown and the list stays as it was.
void T_frmAjustaCadastro::naturezaEnter(BlocoPis& b)
{
    bool vazia = false;
    if (!ui::comErroMostrado([&] { vazia = !ajusteMassa::temNaturezas(_dm().ConnecDm); }))
        return;
    // With no nature registered at all, the PIS/COFINS table screen is opened first, if there is
    // one. The list is read only after that call, so it can include what was registered there.
    if (vazia && produtos::telasFiscais().tabelaPisCofins)
        produtos::telasFiscais().tabelaPisCofins(this);
    QStringList itens;
    if (!ui::comErroMostrado([&] { itens = ajusteMassa::naturezas(_dm().ConnecDm, b.cstSaida->currentText()); }))
        return;
    const QString atual = b.natureza->currentText();
    b.natureza->clear();
    b.natureza->addItem(naturezaPadrao);
    b.natureza->addItems(itens);
    // Restores the earlier choice if the new list still has it; otherwise the default entry, added
    // first, remains selected.
    escolher(b.natureza, atual);
}

// Tells whether the typed group is registered. It runs when the field loses the focus and again
// before the adjustment starts. A failed query counts as not registered, so the adjustment does
// not go on without an answer.
bool T_frmAjustaCadastro::grupoExit()
{
    bool existe = false;
    if (!ui::comErroMostrado([&] { existe = ajusteMassa::grupoExiste(_dm().ConnecDm, cboGrupo->currentText()); }))
        return false;
    if (existe)
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Grupo não cadastrado !"), u'C', {mbOk});
    cboGrupo->setFocus();
    return false;
}

void T_frmAjustaCadastro::btSimplesClick()
{
    T_frmMensagens::Mensagem(QStringLiteral("Somente será preenchido, os valores referentes \n\rao PIS e COFINS, as "
                                            "demais informações deverão \n\rser preenchidas pelo usuário, pois podem "
                                            "variar \n\rconforme o produto ou tributação estadual."),
                             u'I', {mbOk});
    // Ticking the box enables the fields of the block through ligarCaixa(). The rates are written
    // here because escolher() does not trigger the handlers that would suggest them. Nothing is
    // saved yet: the operator can still change the values before starting.
    for (BlocoPis* b : {&pis, &cofins}) {
        b->caixa->setChecked(true);
        escolher(b->cstEntrada, QStringLiteral("70|"));
        b->aliquotaEntrada->setText(QStringLiteral("0"));
        escolher(b->cstSaida, QStringLiteral("08|"));
        b->aliquotaSaida->setText(QStringLiteral("0"));
    }
}

void T_frmAjustaCadastro::btIniciarClick()
{
    // Checked again because leaving the field is not the only way here: with the box ticked and
    // the field never entered, no focus event has tested the group.
    if (chkGrupo->isChecked() && !grupoExit())
        return;
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("Ajustar tributação dos produtos marcados: \n\resta operação irá alterar os dados com a "
                           "tributação escolhida \n\rno cadastro do produto.\n\rSe não tem certeza do que está "
                           "fazendo, por favor clique em NÃO para cancelar!"),
            u'Q', {mbSim, mbNao}))
        return;
    // Emptied before the work, so after a failure the tab does not show the summary of an earlier
    // run as if it were this one.
    memoSumario->clear();
    ajusteMassa::Ajuste a;
    // Each ticked block fills its part of the adjustment and an unticked one is left as created,
    // even if its fields still hold values from before.
    if (chkNcm->isChecked())
        a.ncm = txtNcm->text().trimmed();
    if (chkIcms->isChecked())
        a.icms = ajusteMassa::Icms{cboOrigem->currentText(), cboCst->currentText(), ui::valorDoCampo(txtIcms),
                                   ui::valorDoCampo(txtIcmsSt), ui::valorDoCampo(txtMva)};
    // Reads a block as it stands on the screen. The nature is sent even when its field is
    // disabled; if none was ever chosen, that is the default "000 -".
    const auto lerPis = [](const BlocoPis& b) {
        return ajusteMassa::PisCofins{b.cstSaida->currentText(), b.cstEntrada->currentText(),
                                      ui::valorDoCampo(b.aliquotaSaida), ui::valorDoCampo(b.aliquotaEntrada),
                                      b.natureza->currentText()};
    };
    if (pis.caixa->isChecked())
        a.pis = lerPis(pis);
    if (cofins.caixa->isChecked())
        a.cofins = lerPis(cofins);
    if (chkCfop->isChecked()) {
        a.cfopEntrada = cboCfopEntrada->currentText();
        a.cfopSaida = cboCfopSaida->currentText();
    }
    if (chkGrupo->isChecked())
        a.grupo = cboGrupo->currentText().trimmed();
    if (chkSubgrupo->isChecked())
        a.subgrupo = cboSubgrupo->currentText().trimmed();
    QString sumario;
    // If aplicar() fails, the error is shown and the function ends with the summary empty and
    // without the success message.
    if (!ui::comErroMostrado([&] { sumario = ajusteMassa::aplicar(_dm().ConnecDm, sessaoAtual(), a); }))
        return;
    memoSumario->setPlainText(sumario);
    T_frmMensagens::Mensagem(QStringLiteral("Dados alterados com sucesso, para ver o relatório clique em sumário"),
                             u'I', {mbOk});
}
