// The rules of the product fields: what happens when a field is left, entered or chosen.

#include "core/DataModules.h"
#include "platform/ui/ErroAplicacao.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/CadastroProduto.h"
#include "products/ConsultasCadastro.h"
#include "products/PriceRules.h"
#include "products/TaxRules.h"
#include "products/screens/T_FrmGrupo.h"
#include "products/screens/T_FrmProdutoBase.h"
#include "products/screens/TelasFiscais.h"
#include "products/screens/T_frmMargLucro.h"
#include "products/screens/T_frmPrdTributos.h"
#include "products/screens/T_frmSecao.h"
#include "products/screens/T_frmgrade.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include "platform/ui/EscolhaArquivo.h"
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Reads in this file share this one connection, returned by reference.
Connection& conProd()
{
    return _dm().ConnecDm;
}

// A read of a picker; a failed read reaches the operator and gives nothing.
template <class F>
auto lido(F ler) -> std::optional<decltype(ler())>
{
    // The optional keeps a failed read (nullopt, already reported) apart from a read that answered
    // false or an empty list. Callers that decide on the answer must test it first. Only DbError
    // is caught here.
    try {
        return ler();
    } catch (const DbError& e) {
        ui::mostrarErroAplicacao(e);
        return std::nullopt;
    }
}

// The manufacturers' list; a failed read reaches the operator and gives none.
QStringList listaDe(const QString& sql, const QString& coluna, const Params& p = {})
{
    // A failed read and a table without rows look the same to the caller: both give an empty list.
    QStringList out;
    const auto ds = lido([&] { return conProd().select(sql, p); });
    if (ds)
        for (int i = 0; i < ds->recordCount(); ++i)
            out << ds->field(i, coluna).asString();
    return out;
}

// Refills a combo and tries to keep its text, which clear() would lose. An editable combo gets the
// text back even when the new list lacks it; a pick-only one goes to the matching row, or to the
// first when there is none.
void encherCombo(QComboBox* c, const QStringList& itens)
{
    const QString atual = c->currentText();
    c->clear();
    c->addItems(itens);
    if (c->isEditable())
        c->setCurrentText(atual);
    else
        c->setCurrentIndex(std::max(0, c->findText(atual)));
}

// Codes lead the combo texts, so a prefix is the stored value: "000 - Nenhuma" with n = 3 gives
// "000". A text shorter than n comes back whole.
QString primeiros(const QComboBox* c, int n)
{
    return c->currentText().left(n);
}

// Wraps the Currency as its own type, so the map carries the exact amount rather than a double.
QVariant dinheiro(Currency v)
{
    return QVariant::fromValue(v);
}

// Shows a text in a pick-only combo, adding it to the list when it is not there.
void mostrarNaLista(QComboBox* c, const QString& texto)
{
    // The match is exact, so callers must write the text as the list does: "18" would be added
    // beside an existing "18.00".
    int i = c->findText(texto);
    if (i < 0) {
        c->addItem(texto);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

// The ICMS CST or CSOSN entry of a code; a CSOSN (three digits) missing from the form's list is added
// from the tax assistant's list, so it is shown and stored whole.
void selecionarCst(QComboBox* c, const QString& codigo)
{
    // Compares the codes taken out of the texts, not the texts themselves, so a different
    // description does not matter.
    for (int i = 0; i < c->count(); ++i) {
        if (tributos::codigoTributacao(c->itemText(i)) == codigo) {
            c->setCurrentIndex(i);
            return;
        }
    }
    // Falls back to the bare code when the assistant's list does not know it either, so a stored
    // value is still shown. An empty code that matched nothing leaves the combo untouched.
    QString texto = codigo;
    for (const QString& item : tributos::listaCstAssistente())
        if (tributos::codigoTributacao(item) == codigo)
            texto = item;
    if (!texto.isEmpty())
        mostrarNaLista(c, texto);
}

} // namespace

// Ties the field rules to their widgets: aoSair_ holds what runs on leaving one, aoEntrar_ on
// entering one, and this form becomes the event filter of each key. The controls must exist and
// edicao_ must be settled beforehand, because it decides which rules are attached. Call it once; a
// second call would double the signal connections.
void T_FrmProdutoBase::ligar()
{
    aoSair_[txtcusto] = [this] { txtcustoExit(); };
    aoSair_[txtmargem] = [this] { txtmargemExit(); };
    aoSair_[txtcide] = [this] { txtmargemExit(); };
    aoSair_[txtpreco] = [this] { txtprecoExit(); };
    aoSair_[margsemfinanc] = [this] { margsemfinancExit(); };
    aoSair_[precosemfinanc] = [this] { precosemfinancExit(); };
    aoSair_[txtAliquotaISS] = [this] { txtAliquotaISSExit(); };
    aoSair_[cboTipo] = [this] { cboTipoExit(); };
    aoSair_[TxtFabricante] = [this] { TxtFabricanteExit(); };
    // The handlers that return bool have the result dropped here; when they refuse a value they
    // put the focus back themselves.
    aoSair_[txtncm] = [this] { txtncmExit(); };
    aoSair_[txtncmEsp] = [this] { txtncmEspExit(); };
    aoSair_[cboCF] = [this] { cboCFExit(); };
    aoSair_[cboListaServicos] = [this] { cboListaServicosExit(); };
    aoEntrar_[txtncmEsp] = [this] { txtncmEspEnter(); };
    aoEntrar_[cboCF] = [this] { cboCFEnter(); };
    // The edit form gets no Edit3 rule: it writes the configured PIS and COFINS rates and would
    // replace those loaded from the product. Group and section are checked on leaving only in the
    // edit form.
    if (!edicao_) {
        aoSair_[Edit3] = [this] { Edit3Exit(); };
        aoSair_[descMaximo] = [this] { descMaximoExit(); };
        aoSair_[txtCodBarra] = [this] { txtCodBarraExit(); };
    } else {
        aoSair_[EditGrupo] = [this] { EditGrupoExit(); };
        aoSair_[cbosecao] = [this] { cbosecaoExit(); };
    }
    aoEntrar_[EditGrupo] = [this] { EditGrupoEnter(); };
    aoEntrar_[Editsubgrupo] = [this] { EditsubgrupoEnter(); };
    aoEntrar_[cbosecao] = [this] { cbosecaoEnter(); };
    aoEntrar_[TxtFabricante] = [this] { TxtFabricanteEnter(); };
    aoEntrar_[cboCodSuspensaoPIS] = [this] { cboCodSuspensaoEnter(cboCodSuspensaoPIS, tribPIS); };
    aoEntrar_[cboCodSuspensaoCOFINS] = [this] { cboCodSuspensaoEnter(cboCodSuspensaoCOFINS, tribCOFINS); };
    // A widget in both maps, such as cboCF, gets the filter twice, but Qt keeps one entry per
    // filter object, so its events are not handled twice.
    for (QObject* o : aoSair_.keys())
        o->installEventFilter(this);
    for (QObject* o : aoEntrar_.keys())
        o->installEventFilter(this);

    // activated comes only from a choice made by the operator, not from setCurrentIndex(). That
    // lets carregar() and the rules below set these combos without setting off the rules again.
    connect(tribPIS, &QComboBox::activated, this, [this] { tribPISSelect(); });
    connect(tribCOFINS, &QComboBox::activated, this, [this] { tribCOFINSSelect(); });
    connect(cboCSTPisEntrada, &QComboBox::activated, this, [this] { cboCSTPisEntradaSelect(); });
    connect(cbocstCofinsEntrada, &QComboBox::activated, this, [this] { cbocstCofinsEntradaSelect(); });
    connect(cbotrib2, &QComboBox::activated, this, [this] { cbotrib2Select(); });
    connect(spMargem, &QPushButton::clicked, this, &T_FrmProdutoBase::spMargemClick);
    connect(SpeedButton6, &QPushButton::clicked, this, &T_FrmProdutoBase::SpeedButton6Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_FrmProdutoBase::SpeedButton2Click);
    connect(spSecao, &QPushButton::clicked, this, &T_FrmProdutoBase::spSecaoClick);
    connect(spGrade, &QPushButton::clicked, this, &T_FrmProdutoBase::spGradeClick);
    connect(btCarregaImg, &QPushButton::clicked, this, &T_FrmProdutoBase::btCarregaImgClick);
    connect(btImagemInternet, &QPushButton::clicked, this, &T_FrmProdutoBase::btImagemInternetClick);
    // toggled also follows setChecked(), so spMargemClick() moves the focus to the margin when it
    // changes the box.
    connect(chkTipMarg, &QCheckBox::toggled, this, [this] { txtmargem->setFocus(); });
    // textEdited is not emitted by setText(), so only typing a new cost or margin allows the
    // margin dialog to be offered again; the "0.00" filled in by txtmargemExit() does not.
    for (QLineEdit* e : {txtmargem, txtcusto})
        connect(e, &QLineEdit::textEdited, this, [this] { margemOferecida_ = false; });
    // The tab is recognised by containing cboCFOPEntrada, not by its index, so the pages can be
    // reordered without touching this.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() && PageControl1->currentWidget()->isAncestorOf(cboCFOPEntrada))
            abaCfopShow();
    });
    ligarFiscal();
}

// Tells whether the focus has just gone to the cancel button. Leave rules ask this first;
// otherwise a message and a setFocus() would hold the operator in a field they are abandoning.
// With no focused widget the answer is false.
bool T_FrmProdutoBase::cancelando() const
{
    QWidget* f = QApplication::focusWidget();
    return f && f == btCancelar;
}

// Sets the whole style sheet of each widget, replacing whatever it had before.
void T_FrmProdutoBase::focarVermelho(std::initializer_list<QWidget*> campos)
{
    for (QWidget* w : campos)
        w->setStyleSheet(QStringLiteral("background:red"));
}

// ---- Cost, margin and price ----

void T_FrmProdutoBase::txtcustoExit()
{
    // An emptied cost counts as zero, written with the five decimals this field uses.
    if (txtcusto->text().trimmed().isEmpty())
        txtcusto->setText(QStringLiteral("0.00000"));
    auto custo = Currency::parse(txtcusto->text());
    if (!custo) {
        focarVermelho({txtcusto});
        return;
    }
    // The rule depends on the product's situation and may correct the cost. The corrected value is
    // written back whether or not there was a message.
    auto r = precos::saidaCusto(*custo, cboSituacao->currentText());
    if (!r.mensagem.isEmpty())
        T_frmMensagens::Mensagem(r.mensagem, u'C', {mbOk});
    definir(txtcusto, r.custo, 5);
}

// Works out the price from cost and margin; leaving txtcide runs it too. Both numbers must be
// readable before any rule is applied, and a refusal returns before the price is touched.
void T_FrmProdutoBase::txtmargemExit()
{
    if (cancelando())
        return;
    if (txtmargem->text().trimmed().isEmpty() && !edicao_)
        txtmargem->setText(QStringLiteral("0.00"));
    auto margem = Currency::parse(txtmargem->text());
    auto custo = Currency::parse(txtcusto->text());
    if (!margem || !custo) {
        focarVermelho({txtcusto, txtmargem});
        return;
    }
    // A zero margin left on the new-product form offers the margin formation, once for that zero: the
    // dialog hands the focus back to the margin, and the operator who cancelled it leaves the margin
    // as it is.
    if (!edicao_ && margem->isZero() && !valor(txtcusto).isZero() && !margemOferecida_) {
        // Raised before the dialog opens, because spMargemClick() ends by focusing the margin and
        // leaving it brings control back here. Typing in cost or margin lowers it, so a newly
        // typed zero is offered the dialog again.
        margemOferecida_ = true;
        spMargemClick();
    }
    // Only the edit form stops a negative margin at this point; a new product's margin goes on to
    // saidaMargem(), whose message decides.
    if (edicao_ && valor(txtmargem) < Currency()) {
        focarVermelho({txtmargem});
        txtmargem->setFocus();
        return;
    }
    // The fields are read anew instead of reusing margem and custo from above, since the dialog
    // may have written another margin in the meantime.
    auto r = precos::saidaMargem({valor(txtcusto), valor(txtmargem), valor(txtpreco), chkTipMarg->isChecked()});
    if (!r.mensagem.isEmpty()) {
        T_frmMensagens::Mensagem(r.mensagem, u'C', {mbOk});
        txtmargem->setFocus();
        return;
    }
    // An unset price means the rule has nothing to change, and the one on screen stays.
    if (r.preco)
        definir(txtpreco, *r.preco, 2);
}

void T_FrmProdutoBase::txtprecoExit()
{
    // The opposite direction of txtmargemExit(): the typed price gives the margin. An emptied
    // price counts as zero.
    if (txtpreco->text().trimmed().isEmpty())
        txtpreco->setText(QStringLiteral("0.00"));
    if (!Currency::parse(txtpreco->text()) || !Currency::parse(txtcusto->text())) {
        focarVermelho({txtcusto, txtmargem});
        return;
    }
    // In the edit form, with a zero cost and chkTipMarg unticked, price and margin stay as they
    // are. A new product still goes through the rule.
    if (edicao_ && !chkTipMarg->isChecked() && valor(txtcusto).isZero())
        return;
    auto r = precos::saidaPreco({valor(txtcusto), valor(txtmargem), valor(txtpreco), chkTipMarg->isChecked()});
    if (!r.mensagem.isEmpty()) {
        T_frmMensagens::Mensagem(r.mensagem, u'C', {mbOk});
        return;
    }
    if (r.erro) {
        focarVermelho({txtcusto, txtmargem});
        return;
    }
    // Margin and price are independent results: the rule may return either, both or neither, and
    // only those returned are written.
    if (r.margem)
        definir(txtmargem, *r.margem, 2);
    if (r.preco)
        definir(txtpreco, *r.preco, 2);
    // Comes after the writing, so the operator sees the negative margin the message speaks of. It
    // warns and moves the focus but does not undo the price.
    if (edicao_ && r.margem && *r.margem < Currency()) {
        T_frmMensagens::Mensagem(QStringLiteral("Margem de lucro negativa, verifique!"), u'A', {mbOk});
        focarVermelho({txtmargem});
        txtmargem->setFocus();
    }
}

// Starts from the margin without financing and gives the price without financing; with the
// configured taxafinanciamento it also gives the final price and margin.
void T_FrmProdutoBase::margsemfinancExit()
{
    // A cost or a margin the form cannot read: a new product says which; an edited one paints them red.
    if (!Currency::parse(txtcusto->text())) {
        if (edicao_)
            focarVermelho({txtcusto, precosemfinanc});
        else
            T_frmMensagens::Mensagem(QStringLiteral("Verifique o custo e o preço!"), u'C', {mbOk});
        return;
    }
    if (!Currency::parse(margsemfinanc->text())) {
        if (edicao_)
            focarVermelho({txtcusto, precosemfinanc});
        else
            T_frmMensagens::Mensagem(QStringLiteral("Margem zero, verifique !"), u'C', {mbOk});
        return;
    }
    auto r = precos::saidaMargemSemFinanc({valor(txtcusto), valor(margsemfinanc), valor(precosemfinanc),
                                           parametrosAtuais().cf.valor(QStringLiteral("taxafinanciamento"))});
    // Both prices are written before the message is looked at, so they show the effect of the
    // typed margin even when it is refused. txtmargem is written only when there was no message.
    if (r.precoSemFinanc)
        definir(precosemfinanc, *r.precoSemFinanc, 2);
    if (r.preco)
        definir(txtpreco, *r.preco, 2);
    if (!r.mensagem.isEmpty()) {
        T_frmMensagens::Mensagem(edicao_ ? QStringLiteral("Margem de lucro negativa, verifique!") : r.mensagem,
                                 edicao_ ? u'A' : u'C', {mbOk});
        margsemfinanc->setFocus();
        return;
    }
    if (r.margem)
        definir(txtmargem, *r.margem, 2);
}

// The counterpart of margsemfinancExit(), starting from the price without financing. Its message
// does not stop it: the price and margin returned are still written, and the focus is not sent
// back.
void T_FrmProdutoBase::precosemfinancExit()
{
    if (!Currency::parse(txtcusto->text())) {
        T_frmMensagens::Mensagem(QStringLiteral("Custo zero, verifique !"), edicao_ ? u'A' : u'C', {mbOk});
        return;
    }
    auto r = precos::saidaPrecoSemFinanc({valor(txtcusto), valor(margsemfinanc), valor(precosemfinanc),
                                          parametrosAtuais().cf.valor(QStringLiteral("taxafinanciamento"))});
    if (r.margemSemFinanc)
        definir(margsemfinanc, *r.margemSemFinanc, 2);
    // The rule's message only signals the problem in the edit form, which shows its own wording
    // and the 'A' kind instead.
    if (!r.mensagem.isEmpty())
        T_frmMensagens::Mensagem(edicao_ ? QStringLiteral("Margem de lucro negativa, verifique !") : r.mensagem,
                                 edicao_ ? u'A' : u'C', {mbOk});
    if (r.preco)
        definir(txtpreco, *r.preco, 2);
    if (r.margem)
        definir(txtmargem, *r.margem, 2);
}

// ---- Taxes ----

void T_FrmProdutoBase::Edit3Exit()
{
    if (parametrosAtuais().cf.valor(QStringLiteral("pis")) > Currency()) {
        definir(aliqPisEntrada, parametrosAtuais().cf.valor(QStringLiteral("pis")), 3);
        definir(aliqCofinsEntrada, parametrosAtuais().cf.valor(QStringLiteral("cofins")), 3);
    }
    if (parametrosAtuais().cf.valor(QStringLiteral("cofins")) > Currency()) {
        definir(aliqPIS, parametrosAtuais().cf.valor(QStringLiteral("pis")), 3);
        definir(aliqCOFINS, parametrosAtuais().cf.valor(QStringLiteral("cofins")), 3);
    }
}

// Applies a chosen PIS output CST. A refused one is replaced by the rule's corrected code and the
// method ends there, leaving rate, suspension code and COFINS as they were.
void T_FrmProdutoBase::tribPISSelect()
{
    auto r = tributos::escolhaCstSaida(tribPIS->currentText(), parametrosAtuais().cf.valor(QStringLiteral("pis")));
    if (r.recusada) {
        T_frmMensagens::Mensagem(r.mensagem, u'C', {mbOk});
        selecionarCodigo(tribPIS, r.textoCorrigido, 2);
        tribPIS->setFocus();
        return;
    }
    // Suspension codes belong to an output CST, so the old code cannot outlive a change of CST.
    // The full list is read by cboCodSuspensaoEnter() when the combo is entered.
    cboCodSuspensaoPIS->clear();
    cboCodSuspensaoPIS->addItem(QStringLiteral("000"));
    if (r.aliquota)
        definir(aliqPIS, *r.aliquota, 3);
    // COFINS follows PIS by position, which works only while both combos list the CSTs in the same
    // order.
    tribCOFINS->setCurrentIndex(tribPIS->currentIndex());
}

// The same rule with the configured cofins rate, in one direction only: PIS is not changed, so the
// operator can pick a COFINS CST that differs from it afterwards.
void T_FrmProdutoBase::tribCOFINSSelect()
{
    auto r =
        tributos::escolhaCstSaida(tribCOFINS->currentText(), parametrosAtuais().cf.valor(QStringLiteral("cofins")));
    if (r.recusada) {
        T_frmMensagens::Mensagem(r.mensagem, u'C', {mbOk});
        selecionarCodigo(tribCOFINS, r.textoCorrigido, 2);
        tribCOFINS->setFocus();
        return;
    }
    cboCodSuspensaoCOFINS->clear();
    cboCodSuspensaoCOFINS->addItem(QStringLiteral("000"));
    if (r.aliquota)
        definir(aliqCOFINS, *r.aliquota, 3);
}

// Entry CSTs have their own rule, which takes no configured rate. The refusal text is passed in
// because the two forms word it differently.
void T_FrmProdutoBase::cboCSTPisEntradaSelect()
{
    auto r = tributos::escolhaCstEntrada(cboCSTPisEntrada->currentText(),
                                         edicao_ ? QStringLiteral("Escolha uma CST de entrada !")
                                                 : QStringLiteral("Escolha uma CST PIS de entrada !"));
    if (r.recusada) {
        T_frmMensagens::Mensagem(r.mensagem, u'C', {mbOk});
        selecionarCodigo(cboCSTPisEntrada, r.textoCorrigido, 2);
        cboCSTPisEntrada->setFocus();
        return;
    }
    if (r.aliquota)
        definir(aliqPisEntrada, *r.aliquota, 3);
    // Copied by position, so the two entry lists must keep the same order too.
    cbocstCofinsEntrada->setCurrentIndex(cboCSTPisEntrada->currentIndex());
}

// Changes the COFINS side alone, so choosing here after PIS allows two different entry CSTs.
void T_FrmProdutoBase::cbocstCofinsEntradaSelect()
{
    auto r =
        tributos::escolhaCstEntrada(cbocstCofinsEntrada->currentText(), QStringLiteral("Escolha uma CST de entrada !"));
    if (r.recusada) {
        T_frmMensagens::Mensagem(r.mensagem, u'C', {mbOk});
        selecionarCodigo(cbocstCofinsEntrada, r.textoCorrigido, 2);
        cbocstCofinsEntrada->setFocus();
        return;
    }
    if (r.aliquota)
        definir(aliqCofinsEntrada, *r.aliquota, 3);
}

// Offers the suspension codes that fit the output CST now chosen, so the list is read again on
// each entry. A failed count is taken as 1, not 0: the table window opens only when the table is
// known to be empty, not after a read error.
void T_FrmProdutoBase::cboCodSuspensaoEnter(QComboBox* combo, QComboBox* cstSaida)
{
    // The edit form opens the PIS/COFINS table first when it is empty, so that it gets loaded.
    if (edicao_ && produtos::telasFiscais().tabelaPisCofins &&
        lido([&] { return cadastro::contarCodigosSuspensao(conProd()); }).value_or(1) == 0)
        produtos::telasFiscais().tabelaPisCofins(this);
    QStringList itens;
    // Gives a new product a "no code" choice even when the read fails; valoresProduto() cuts it to
    // "000".
    if (!edicao_)
        itens << QStringLiteral("000-");
    itens +=
        lido([&] { return cadastro::codigosSuspensao(conProd(), cstSaida->currentText()); }).value_or(QStringList());
    // carregar() leaves these combos editable. Closing the combo first sends encherCombo() down
    // its pick-only path, so the result is a row of the list and not loose text.
    combo->setEditable(false);
    encherCombo(combo, itens);
}

// "00" needs no further data, while another code, such as "10" or "102", opens the tax dialog at
// once. selecionarCst() changes this combo without emitting activated, so the dialog does not open
// itself again.
void T_FrmProdutoBase::cbotrib2Select()
{
    if (cbotrib2->currentText().left(2) != u"00")
        SpeedButton6Click();
}

// Passes the ICMS data to the tax dialog and takes them back. Part of them is on screen (CST,
// origin, rate); the rest lives only in members of the form until valoresProduto() saves it.
void T_FrmProdutoBase::SpeedButton6Click()
{
    T_frmPrdTributos d(this);
    d.acao = edicao_ ? QStringLiteral("alterar") : QStringLiteral("cadastrar");
    tributos::Icms v;
    v.cst = cbotrib2->currentText();
    v.origem = Cbotrib1->currentText();
    v.aliquota = Currency::fromString(cboIcms->currentText());
    // Loaded by carregar(), so the edit form starts from the product's stored values. A new
    // product starts from the defaults of Icms.
    if (edicao_) {
        v.modalidade = modalidade;
        v.reducao = reducao;
        v.modalidadeST = modalidadeST;
        v.aliquotaST = ICMSST;
        v.reducaoST = reducaoST;
        v.margemST = MargemVlrADST;
    }
    d.definir(v);
    // On cancel neither the combos nor the members change; the CST picked before the dialog opened
    // stays selected.
    if (d.showModal() != QDialog::Accepted)
        return;
    const tributos::Icms r = d.valores();
    modalidade = r.modalidade;
    reducao = r.reducao;
    modalidadeST = r.modalidadeST;
    ICMSST = r.aliquotaST;
    reducaoST = r.reducaoST;
    MargemVlrADST = r.margemST;
    selecionarCodigo(Cbotrib1, r.origem.left(1), 1);
    // Adds the rate to the list when missing, so a rate typed in the dialog is not lost for want
    // of a matching row.
    mostrarNaLista(cboIcms, r.aliquota.toString(2));
    // Selects by code, so a three-digit CSOSN is shown whole and not cut to two digits.
    selecionarCst(cbotrib2, tributos::codigoTributacao(r.cst));
}

void T_FrmProdutoBase::txtAliquotaISSExit()
{
    // An ISS rate above zero also becomes the ICMS rate shown, written with two decimals like the
    // list: 5 gives a text of the form 5.00. A zero rate leaves the ICMS alone.
    const Currency iss = valor(txtAliquotaISS);
    if (iss > Currency()) {
        mostrarNaLista(cboIcms, iss.format(u"#0.00"));
    }
}

void T_FrmProdutoBase::cboTipoExit()
{
    // The inventory situation follows the product type. A type without one of its own gives no
    // value, and the current choice stays.
    if (auto s = tributos::situacaoInventarioDoTipo(cboTipo->currentText()))
        selecionarCodigo(cboSitInv, *s, 2);
}

void T_FrmProdutoBase::descMaximoExit()
{
    // Only informs; the discount is accepted whatever its value.
    if (valor(descMaximo) > Currency())
        T_frmMensagens::Mensagem(QStringLiteral("Vendedores podem dar desconto nos produtos deste percentual "
                                                "independente das configurações !"),
                                 u'I', {mbOk});
}

// The check answers with the text of the problem, and an empty text means the code is accepted.
// The false return goes with the focus being put back in the field.
bool T_FrmProdutoBase::txtCodBarraExit()
{
    if (cancelando())
        return true;
    const QString msg = cadastro::conferirCodigoBarras(conProd(), tabelaProdutos(), txtCodBarra->text());
    if (msg.isEmpty())
        return true;
    T_frmMensagens::Mensagem(msg, u'C', {mbOk});
    txtCodBarra->setFocus();
    return false;
}

// ---- Pickers ----

void T_FrmProdutoBase::EditGrupoEnter()
{
    // Read on each entry, so groups registered in the meantime appear. A failed read empties the
    // list.
    encherCombo(EditGrupo, lido([] { return cadastro::nomesDeGrupos(conProd()); }).value_or(QStringList()));
}

bool T_FrmProdutoBase::EditGrupoExit()
{
    if (cancelando())
        return true;
    const auto existe = lido([this] { return cadastro::grupoExiste(conProd(), EditGrupo->currentText()); });
    // A read that failed is not a missing group: lido() has already told the operator, so there is
    // no second message, but the field cannot be left unchecked.
    if (!existe) {
        EditGrupo->setFocus();
        return false;
    }
    if (*existe)
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Grupo não cadastrado !"), u'C', {mbOk});
    EditGrupo->setFocus();
    return false;
}

// Depends on the group chosen at that moment, which is why the list is read on entry and not when
// the form opens.
void T_FrmProdutoBase::EditsubgrupoEnter()
{
    encherCombo(Editsubgrupo, lido([this] {
                                  return cadastro::subgruposDoGrupo(conProd(), EditGrupo->currentText());
                              }).value_or(QStringList()));
}

void T_FrmProdutoBase::cbosecaoEnter()
{
    encherCombo(cbosecao, lido([] { return cadastro::nomesDeSecoes(conProd()); }).value_or(QStringList()));
}

bool T_FrmProdutoBase::cbosecaoExit()
{
    // An empty section is accepted without a read; a typed one must exist.
    if (cancelando() || cbosecao->currentText().isEmpty())
        return true;
    const auto existe = lido([this] { return cadastro::secaoExiste(conProd(), cbosecao->currentText()); });
    // As with the group, no answer from the database keeps the operator in the field without
    // claiming that the section is missing.
    if (!existe) {
        cbosecao->setFocus();
        return false;
    }
    if (*existe)
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Seção não está cadastrada !"), u'C', {mbOk});
    cbosecao->setFocus();
    return false;
}

void T_FrmProdutoBase::TxtFabricanteEnter()
{
    // Manufacturers marked 'Excluído' are not offered, so TxtFabricanteExit() refuses their names
    // as well.
    encherCombo(TxtFabricante, listaDe(QStringLiteral("select empresa from fabricantes WHERE situacao <> 'Excluído' "
                                                      "order by empresa"),
                                       QStringLiteral("empresa")));
}

bool T_FrmProdutoBase::TxtFabricanteExit()
{
    // A product without a manufacturer is registered as such; the edit form takes it back the same way
    // (refusing the empty box kept the operator in it with no way out but Esc).
    const QString f = TxtFabricante->currentText();
    if (cancelando() || f.isEmpty())
        return true;
    // The list already loaded is tried first, which saves a read in the usual case.
    for (int i = 0; i < TxtFabricante->count(); ++i)
        if (TxtFabricante->itemText(i) == f)
            return true;
    // The name may have been registered after the list was loaded, or the list may never have been
    // loaded, so it is read once more before refusing. If that read fails the list is empty and
    // the name is refused.
    TxtFabricanteEnter();
    if (TxtFabricante->findText(f) >= 0 && !f.isEmpty())
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Fabricante não está cadastrado !"), u'C', {mbOk});
    TxtFabricante->setFocus();
    return false;
}

void T_FrmProdutoBase::spMargemClick()
{
    // Without a cost there is nothing to form a margin on; the dialog does not open and the focus
    // stays where it is.
    if (valor(txtcusto).isZero())
        return;
    T_frmMargLucro d(this);
    d.custo = valor(txtcusto);
    d.acao = edicao_ ? QStringLiteral("alterar") : QStringLiteral("cadastrar");
    d.chkTipMarg->setChecked(chkTipMarg->isChecked());
    // Only the edit form has earlier values to show; for a new product the dialog keeps its own
    // initial contents.
    if (edicao_) {
        T_frmMargLucro::definir(d.cofins, valor(aliqCOFINS));
        T_frmMargLucro::definir(d.pis, valor(aliqPIS));
        T_frmMargLucro::definir(d.despesas, despesas);
        T_frmMargLucro::definir(d.MargemLiquida, MargemLiquida);
    }
    // Writes the gross margin into the form whenever the dialog reports a calculation, before it
    // is accepted, so a calculated margin stays on the form even if the dialog is then cancelled.
    // The other values wait for acceptance.
    d.aoCalcular = [this](Currency bruta) { definir(txtmargem, bruta, 2); };
    if (d.showModal() == QDialog::Accepted) {
        definir(aliqPIS, T_frmMargLucro::ler(d.pis), 3);
        definir(aliqCOFINS, T_frmMargLucro::ler(d.cofins), 3);
        despesas = T_frmMargLucro::ler(d.despesas);
        MargemLiquida = T_frmMargLucro::ler(d.MargemLiquida);
        definir(txtmargem, T_frmMargLucro::ler(d.margemBruta), 2);
        chkTipMarg->setChecked(d.chkTipMarg->isChecked());
    }
    // Runs after cancel as well. Leaving the margin afterwards calls txtmargemExit(), which turns
    // the new margin into a price.
    txtmargem->setFocus();
}

void T_FrmProdutoBase::SpeedButton2Click()
{
    T_FrmGrupo g(this);
    g.showModal();
    // Both lists may have changed in the group window. The subgroups are read by the text of
    // EditGrupo, so the group list is refreshed first.
    EditGrupoEnter();
    EditsubgrupoEnter();
}

void T_FrmProdutoBase::spSecaoClick()
{
    T_frmSecao s(this);
    // No refresh is needed afterwards: cbosecaoEnter() reads the sections again when the combo is
    // entered.
    s.showModal();
}

void T_FrmProdutoBase::spGradeClick()
{
    T_frmgrade g(this);
    g.showModal();
}

void T_FrmProdutoBase::btCarregaImgClick()
{
    const QString arquivo =
        ui::escolherArquivo(this, QStringLiteral("Selecione uma imagem"), QStringLiteral("JPEG (*.jpg *.jpeg)"));
    // An empty name means the choice was cancelled, and the present image stays.
    if (!arquivo.isEmpty())
        carregarImagem(arquivo);
}

void T_FrmProdutoBase::btImagemInternetClick()
{
    const QUrl endereco = cadastro::enderecoBuscaImagens(Edit3->text());
    // When no browser opens, the message carries the whole address so that the operator can use it
    // elsewhere.
    if (!ui::abrirEndereco(endereco))
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum navegador de internet foi encontrado nesta máquina para "
                                                "procurar as imagens.\r") +
                                     endereco.toString(),
                                 QLatin1Char('I'), {mbOk});
}

// ---- The product as a map, and back ----

QVariantMap T_FrmProdutoBase::valoresProduto() const
{
    // Keys are the column names of the product table, and carregar() reads the same columns back.
    // Combos showing "code - description" are cut to their code, so each length here has to match
    // the length of that code. Unreadable whole numbers become 0 through toInt().
    QVariantMap m;
    auto put = [&m](const char* col, const QVariant& v) { m.insert(QString::fromLatin1(col), v); };
    put("codigo", txtCodigo->text().trimmed());
    put("codigobarras", txtCodBarra->text());
    put("descricao", Edit3->text());
    put("complementodescricao", txtCompDesc->text());
    put("unidade", primeiros(cbounidade, 3));
    put("unidembalagem", primeiros(cboUnidEmbalagem, edicao_ ? 3 : 2));
    put("embalagem", txtembalagem->text().toInt());
    put("pesoliquido", dinheiro(valor(txtpesoliq)));
    put("pesobruto", dinheiro(valor(txtpesobruto)));
    put("fabricante", TxtFabricante->currentText());
    put("tipocomissao", primeiros(cbocom, 1).isEmpty() ? QStringLiteral("A") : primeiros(cbocom, 1));
    put("tipo", primeiros(cboTipo, 15));
    put("ncm", txtncm->text());
    put("nbm", txtnbm->text());
    put("ncmespecie", txtncmEsp->text());
    put("volumes", txtVolumes->text().toInt());
    put("capacidadevolML", txtMl->text().toInt());
    put("custo", dinheiro(valor(txtcusto)));
    put("margemlucro", dinheiro(valor(txtmargem)));
    put("precovenda", dinheiro(valor(txtpreco)));
    put("precoatacado", dinheiro(valor(txtprecoatacado)));
    put("margemsemfinanciamento", dinheiro(valor(margsemfinanc)));
    put("precosemfinanciamento", dinheiro(valor(precosemfinanc)));
    put("estminimo", dinheiro(valor(EstMinimo)));
    put("localestoque", txtLocalEstoque->text());
    put("grupo", EditGrupo->currentText());
    put("subgrupo", Editsubgrupo->currentText());
    put("secao", primeiros(cbosecao, 20));
    put("diasparavencimento", txtDiasValidade->text().toInt());
    put("situacao", cboSituacao->currentText());
    put("aceitadesconto", primeiros(cbodesconto, 1));
    put("descontomaximo", dinheiro(valor(descMaximo)));
    put("ativacompdesc", primeiros(txtAtivaDesc, 1));
    put("qtdminimadesc", dinheiro(valor(qtdminimadesc)));
    put("parcelamentomax", txtparmax->text().toInt());
    put("grade", primeiros(cboGrade, edicao_ ? 20 : 10));
    put("classe", grpClasse->isVisible() || !cboclasse->currentText().startsWith(u"0000") ? primeiros(cboclasse, 4)
                                                                                          : QStringLiteral("0000"));
    // The key is left out for a new product, not sent empty.
    if (edicao_)
        put("codigovinculado", txtcodvinc->text());
    put("origem", primeiros(Cbotrib1, 1));
    put("tributacao", tributos::codigoTributacao(cbotrib2->currentText()));
    // Three characters, the same part of the text that cboCFExit() looked up.
    put("codigofiscal", primeiros(cboCF, 3));
    put("icms", dinheiro(Currency::fromString(cboIcms->currentText())));
    put("situacaoinventario", primeiros(cboSitInv, 2));
    put("tributacaoPIS", primeiros(tribPIS, 2));
    put("pis", dinheiro(valor(aliqPIS)));
    put("cstpisentrada", primeiros(cboCSTPisEntrada, 2));
    put("pisentrada", dinheiro(valor(aliqPisEntrada)));
    put("codigosuspensaopis", primeiros(cboCodSuspensaoPIS, 3));
    put("tributacaoCOFINS", primeiros(tribCOFINS, 2));
    put("cofins", dinheiro(valor(aliqCOFINS)));
    put("cstcofinsentrada", primeiros(cbocstCofinsEntrada, 2));
    put("cofinsentrada", dinheiro(valor(aliqCofinsEntrada)));
    put("codigosuspensaocofins", primeiros(cboCodSuspensaoCOFINS, 3));
    put("codigoservico", primeiros(cboListaServicos, 4).remove(QLatin1Char('.')));
    put("aliquotaISS", dinheiro(valor(txtAliquotaISS)));
    put("cfopentrada", primeiros(cboCFOPEntrada, 5));
    put("cfopsaida", primeiros(cboCFOPSaida, 5));
    // The same two characters are stored twice: as a number, where "03" becomes 3, and as text in
    // cstipi, which keeps the leading zero.
    put("ipi", primeiros(tribIPI, 2).toInt());
    put("cstipi", primeiros(tribIPI, 2));
    put("aliquotaIPI", dinheiro(valor(aliqIPI)));
    put("pcredsn", dinheiro(valor(txtpCredSN)));
    put("cprodanp", txtcprodanp->text());
    put("codif", txtcodif->text());
    put("cide", dinheiro(valor(txtcide)));
    put("detalhetecnico", memDetalhe->toPlainText());
    put("vendainternet", primeiros(cboInternet, 1));
    // From here on the values have no control on this form. They come from carregar(), the tax
    // dialog, the margin dialog or, for reducao, also from cboCFExit().
    put("modalidadeDetBaseCalcICMS", modalidade);
    put("percentualRedBaseCalcICMS", dinheiro(reducao));
    put("modalidadedetBaseCalcICMsST", modalidadeST);
    put("ICMsST", dinheiro(ICMSST));
    put("percentualRedICMsST", dinheiro(reducaoST));
    put("percentualMargVlrAdICMsST", dinheiro(MargemVlrADST));
    put("despesasacessorias", dinheiro(despesas));
    put("margemlucroliquida", dinheiro(MargemLiquida));
    return m;
}

void T_FrmProdutoBase::carregar(const DataSet& p)
{
    // Without a row the form stays as it is instead of being blanked. Only the first row of the
    // set is used.
    if (p.isEmpty())
        return;
    auto s = [&p](const char* c) { return p.field(0, QString::fromLatin1(c)).asString(); };
    auto v = [&p](const char* c) { return p.field(0, QString::fromLatin1(c)).asCurrency(); };
    txtCodigo->setText(s("codigo"));
    txtCodBarra->setText(s("codigobarras"));
    Edit3->setText(s("descricao"));
    txtCompDesc->setText(s("complementodescricao"));
    selecionarCodigo(cbounidade, s("unidade"), 3);
    selecionarCodigo(cboUnidEmbalagem, s("unidembalagem"), 3);
    txtembalagem->setText(s("embalagem"));
    definir(txtpesoliq, v("pesoliquido"), 3);
    definir(txtpesobruto, v("pesobruto"), 3);
    TxtFabricante->setCurrentText(s("fabricante"));
    selecionarCodigo(cbocom, s("tipocomissao"), 1);
    selecionarCodigo(cboTipo, s("tipo"), 15);
    txtncm->setText(s("ncm"));
    txtnbm->setText(s("nbm"));
    txtncmEsp->setText(s("ncmespecie"));
    txtVolumes->setText(s("volumes"));
    txtMl->setText(s("capacidadevolML"));
    // Loading does not recalculate anything: the price rules hang on leaving a field, so stored
    // cost, margin and price are shown as saved even if they no longer agree.
    definir(txtcusto, v("custo"), 5);
    definir(txtmargem, v("margemlucro"), 2);
    definir(txtpreco, v("precovenda"), 2);
    definir(txtprecoatacado, v("precoatacado"), 2);
    definir(margsemfinanc, v("margemsemfinanciamento"), 2);
    definir(precosemfinanc, v("precosemfinanciamento"), 2);
    definir(EstMinimo, v("estminimo"), 0);
    txtLocalEstoque->setText(s("localestoque"));
    EditGrupo->setCurrentText(s("grupo"));
    Editsubgrupo->setCurrentText(s("subgrupo"));
    // The list holds just the stored section, enough to show it without a read; cbosecaoEnter()
    // brings in the others.
    cbosecao->clear();
    cbosecao->addItem(s("secao"));
    txtDiasValidade->setText(s("diasparavencimento"));
    // findText() gives -1 for a situation not in the list, and max() turns that into the first row
    // so the combo is not left blank.
    cboSituacao->setCurrentIndex(std::max(0, cboSituacao->findText(s("situacao"))));
    selecionarCodigo(cbodesconto, s("aceitadesconto"), 1);
    definir(descMaximo, v("descontomaximo"), 2);
    selecionarCodigo(txtAtivaDesc, s("ativacompdesc"), 1);
    definir(qtdminimadesc, v("qtdminimadesc"), 2);
    txtparmax->setText(s("parcelamentomax"));
    cboGrade->setCurrentIndex(std::max(0, cboGrade->findText(s("grade"))));
    selecionarCodigo(cboclasse, s("classe"), 4);
    txtcodvinc->setText(s("codigovinculado"));
    selecionarCodigo(Cbotrib1, s("origem").left(1), 1);
    // Goes by code and adds a missing CSOSN, so a stored "102" is shown whole and saved again
    // unchanged.
    selecionarCst(cbotrib2, s("tributacao").trimmed());
    cboCF->setCurrentText(s("codigofiscal"));
    // A stored rate outside the usual list is added to it; otherwise saving would replace it with
    // whichever rate was showing.
    mostrarNaLista(cboIcms, v("icms").toString(2));
    selecionarCodigo(cboSitInv, s("situacaoinventario"), 2);
    selecionarCodigo(tribPIS, s("tributacaoPIS"), 2);
    definir(aliqPIS, v("pis"), 3);
    // A stored entry CST "01" is shown as "50".
    auto entrada = [](const QString& c) { return c == u"01" ? QStringLiteral("50") : c; };
    // "01" becomes "50" on screen while, for example, "73" stays "73". Saving then writes the code
    // shown, so a stored "01" is saved as "50".
    selecionarCodigo(cboCSTPisEntrada, entrada(s("cstpisEntrada")), 2);
    definir(aliqPisEntrada, v("pisentrada"), 3);
    cboCodSuspensaoPIS->setCurrentText(s("codigosuspensaopis"));
    selecionarCodigo(tribCOFINS, s("tributacaoCOFINS"), 2);
    definir(aliqCOFINS, v("cofins"), 3);
    selecionarCodigo(cbocstCofinsEntrada, entrada(s("cstcofinsEntrada")), 2);
    definir(aliqCofinsEntrada, v("cofinsentrada"), 3);
    // On a pick-only combo setCurrentText() only selects an existing row. Making it editable lets
    // the stored code appear before the list has been read; cboCodSuspensaoEnter() closes it
    // again.
    cboCodSuspensaoCOFINS->setEditable(true);
    cboCodSuspensaoCOFINS->setCurrentText(s("codigosuspensaocofins"));
    cboCodSuspensaoPIS->setEditable(true);
    cboCodSuspensaoPIS->setCurrentText(s("codigosuspensaopis"));
    selecionarCodigo(cboListaServicos, s("codigoservico"), 4);
    definir(txtAliquotaISS, v("aliquotaISS"), 2);
    cboCFOPEntrada->setCurrentText(s("cfopentrada"));
    cboCFOPSaida->setCurrentText(s("cfopsaida"));
    selecionarCodigo(tribIPI, s("cstipi"), 2);
    definir(aliqIPI, v("aliquotaIPI"), 2);
    definir(txtpCredSN, v("pcredsn"), 2);
    txtcprodanp->setText(s("cprodanp"));
    definir(txtcide, v("cide"), 3);
    txtcodif->setText(s("codif"));
    memDetalhe->setPlainText(s("detalhetecnico"));
    selecionarCodigo(cboInternet, s("vendainternet"), 1);
    // Kept for the tax and margin dialogs, which start from these in the edit form, and for
    // valoresProduto(). Leaving one out here would save its previous content over the stored
    // value.
    modalidade = s("modalidadeDetBaseCalcICMS");
    reducao = v("percentualRedBaseCalcICMS");
    modalidadeST = s("modalidadedetBaseCalcICMsST");
    ICMSST = v("ICMsST");
    reducaoST = v("percentualRedICMsST");
    MargemVlrADST = v("percentualMargVlrAdICMsST");
    despesas = v("despesasacessorias");
    MargemLiquida = v("margemlucroliquida");
}
