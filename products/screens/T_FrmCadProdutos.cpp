/*
 * Registers new products one after another in the same open form. The first show applies the
 * parameters and proposes a code, leaving the code field checks it, and Confirmar validates and
 * registers the product, empties part of the fields and proposes the next code. The other fields
 * keep their values: iniciais_ holds what a new form contains and deixados_ what the last
 * registration left, and comparing both with the present text tells which values are leftovers to
 * point out. The branch in filial has to be set before the form is shown, since it decides the
 * table and the proposed code.
 */
#include "products/screens/T_FrmCadProdutos.h"
#include "platform/ui/ErroAplicacao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/ConsultasCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <stdexcept>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

// One switch shared by all instances and kept while the program runs, so closing the form does not
// reset it. A code refused as already existing turns it off, and an accepted one turns it on
// again.
bool& T_FrmCadProdutos::propoeCodigo()
{
    static bool liga = true;
    return liga;
}

T_FrmCadProdutos::T_FrmCadProdutos(QWidget* owner) : T_FrmProdutoBase(false, owner)
{
    setWindowTitle(QStringLiteral("Cadastro de produtos"));
    auto* aba = new QWidget(PageControl1);
    auto* v = new QVBoxLayout(aba);
    auto* grp = new QGroupBox(QStringLiteral("Filiais cadastradas "), aba);
    chklistfilial = new QListWidget(grp);
    (new QVBoxLayout(grp))->addWidget(chklistfilial);
    v->addWidget(grp);
    PageControl1->insertTab(1, aba, QStringLiteral("Cadastro nas filiais"));
    // Hidden until FormShow finds branches to offer. filiaisMarcadas reads this same state, so a
    // hidden group means no copies.
    grp->setVisible(false);
    // The last product registered is told beside the buttons, not on a line of its own: the pages keep
    // the height, and with the line of the kept fields above the tabs the first page still shows whole.
    lblUltimo = new QLabel(this);
    linhaBotoes_->insertWidget(0, lblUltimo);
    lblMantidos = new QLabel(this);
    lblMantidos->setObjectName(QStringLiteral("lblMantidos"));
    lblMantidos->setWordWrap(true);
    lblMantidos->setStyleSheet(QStringLiteral("background:#fff3c4; color:#5a3d00; padding:3px"));
    // The line sits in a box of at most four lines that scrolls: however many fields it names, it never
    // pushes the window's layout past its size (which laid it over the tabs), and the first page, made
    // to leave that room, keeps its rows in view below it.
    rolagemMantidos_ = new QScrollArea(this);
    rolagemMantidos_->setObjectName(QStringLiteral("rolagemMantidos"));
    rolagemMantidos_->setFrameShape(QFrame::NoFrame);
    rolagemMantidos_->setWidgetResizable(true);
    rolagemMantidos_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the Tab key and the mouse from moving the cursor into the notice while products are
    // typed.
    rolagemMantidos_->setFocusPolicy(Qt::NoFocus);
    rolagemMantidos_->setWidget(lblMantidos);
    // Four text lines plus 8 pixels: with a line spacing of 16 the box is 72 pixels high.
    rolagemMantidos_->setFixedHeight(lblMantidos->fontMetrics().lineSpacing() * 4 + 8);
    rolagemMantidos_->setVisible(false);
    // Position 1 puts the notice directly after the first item of the base's layout. The cast
    // requires that layout to remain a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, rolagemMantidos_);
    db_origem = parametrosAtuais().cf.texto(QStringLiteral("bdorigemprevenda"));
    txtCodigo->installEventFilter(this);
    connect(btConfirmar, &QPushButton::clicked, this, &T_FrmCadProdutos::btConfirmarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Can be connected this early because the handler does nothing while deixados_ is empty, which
    // lasts until the first registration.
    vigiarMantidos();
    // editingFinished also comes on Enter while the cursor is still in the field. Testing hasFocus
    // limits the check, with its messages, to a real departure.
    connect(txtCodigo, &QLineEdit::editingFinished, this, [this] {
        if (!txtCodigo->hasFocus())
            txtCodigoExit();
    });
}

QString T_FrmCadProdutos::tabela() const
{
    return tabelaProdutosDaFilial(filial);
}

// Reads one column of the session's branch, glb_filial, as text. A column name cannot be bound as
// a parameter, so it goes into the statement itself and has to be a fixed name from the code; the
// branch is bound.
QString T_FrmCadProdutos::empresa(const char* coluna) const
{
    return _dm()
        .ConnecDm
        .scalar(QStringLiteral("select %1 from filiais where codigofilial = :f").arg(QLatin1String(coluna)),
                {{QStringLiteral("f"), glb_filial}})
        .toString();
}

void T_FrmCadProdutos::showEvent(QShowEvent* e)
{
    T_FrmProdutoBase::showEvent(e);
    FormShow();
}

void T_FrmCadProdutos::FormShow()
{
    // The branch list is not cleared before being filled, so a second run would add the branches
    // twice. It would also replace the snapshot in iniciais_ with whatever had been typed by then.
    if (mostrado_)
        return;
    mostrado_ = true;
    PageControl1->setCurrentIndex(0);
    chkTipMarg->setChecked(parametrosAtuais().cf.sim(QStringLiteral("calculamargempordentro")));
    // The field that takes the focus is painted yellow by the form's focus colour, and only while it has
    // the focus (a colour of its own would stay when the cursor moves on).
    if (parametrosAtuais().cf.sim(QStringLiteral("prodcodaut"))) {
        txtCodigo->setEnabled(false);
        txtCodBarra->setFocus();
    }
    const bool atacado = parametrosAtuais().cf.sim(QStringLiteral("mostrarprecoatacado"));
    txtprecoatacado->setVisible(atacado);
    lblprecoatacado->setVisible(atacado);
    // Copying to other branches is offered when the session is at 00001. Branches of the session's
    // own group start ticked, and since both sides are trimmed, two blank groups count as the
    // same.
    if (glb_filial == u"00001") {
        DataSet f = cadastro::filiaisParaCopia(_dm().ConnecDm);
        for (int i = 0; i < f.recordCount(); ++i) {
            auto* item = new QListWidgetItem(f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                                                 f.field(i, QStringLiteral("fantasia")).asString(),
                                             chklistfilial);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const bool mesmoGrupo = f.field(i, QStringLiteral("grupo")).asString().trimmed() == glb_grupo.trimmed();
            item->setCheckState(mesmoGrupo ? Qt::Checked : Qt::Unchecked);
        }
        chklistfilial->parentWidget()->setVisible(f.recordCount() > 0);
    }
    if (parametrosAtuais().cf.sim(QStringLiteral("PerClasse"))) {
        grpClasse->setVisible(true);
        cboclasse->clear();
        cboclasse->addItem(QStringLiteral("0000 - Todas "));
        DataSet c = cadastro::classesDaFilial(_dm().ConnecDm, glb_filial);
        for (int i = 0; i < c.recordCount(); ++i)
            cboclasse->addItem(c.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                               c.field(i, QStringLiteral("descricao")).asString());
    }
    // Any financing rate above zero locks margin and price and shows pnlSemFinanc; at zero both
    // fields are enabled and the panel is hidden.
    const bool financ = parametrosAtuais().cf.valor(QStringLiteral("taxafinanciamento")) > Currency();
    txtmargem->setEnabled(!financ);
    txtpreco->setEnabled(!financ);
    pnlSemFinanc->setVisible(financ);
    setWindowTitle(QStringLiteral("Cadastro de Produtos da Filial : ") +
                   (filialTexto.isEmpty() ? filial : filialTexto));
    // Has to come before the management-system notice below, which enables the code field and
    // selects the text proposed here.
    txtCodigoEnter();
    if (cadastro::usaBancoGestao(glb_banco, db_origem)) {
        T_frmMensagens::Mensagem(QStringLiteral("Você está cadastrando num sistema de controle. Digite o código igual "
                                                "ao sistema de gestão. Para evitar imcompatibilidade de código no "
                                                "futuro !"),
                                 u'I', {mbOk});
        // The code is opened again even if automatic codes had disabled it above, because the
        // operator must type the one the management system uses.
        txtCodigo->setEnabled(true);
        txtCodigo->setFocus();
        txtCodigo->selectAll();
    }
    // When the branch's crt begins with 1, the tax fields start from fixed codes and zero rates.
    // They are starting values, and the operator can still change them.
    if (empresa("crt").left(1) == u"1") {
        selecionarCodigo(cboCSTPisEntrada, QStringLiteral("70"), 2);
        selecionarCodigo(cbocstCofinsEntrada, QStringLiteral("70"), 2);
        selecionarCodigo(tribPIS, QStringLiteral("08"), 2);
        selecionarCodigo(tribCOFINS, QStringLiteral("08"), 2);
        for (QLineEdit* e : {aliqPIS, aliqCOFINS, aliqPisEntrada, aliqCofinsEntrada})
            definir(e, Currency(), 3);
    }
    // Taken last, so the defaults set above count as part of a new form and are not reported later
    // as leftovers.
    for (const auto& [campo, rotulo] : legendas())
        iniciais_.insert(campo, textoDoCampo(campo));
}

void T_FrmCadProdutos::vigiarMantidos()
{
    // Once a product was registered, each change of a field re-tells what the next product still keeps.
    const auto rever = [this] {
        if (!deixados_.isEmpty())
            mostrarMantidos();
    };
    // The text-change signal has a different name in each widget class, hence the three casts. A
    // captioned field of some other class would go unwatched.
    for (const auto& [campo, rotulo] : legendas()) {
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            connect(e, &QLineEdit::textChanged, this, rever);
        else if (auto* c = qobject_cast<QComboBox*>(campo))
            connect(c, &QComboBox::currentTextChanged, this, rever);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(campo))
            connect(m, &QPlainTextEdit::textChanged, this, rever);
    }
}

// Builds the leftover list in the order of legendas(), one entry per field with its caption and
// quoted value. Its exclusion set names the same fields that limparCampos resets, so a field added
// to one has to be added to the other.
QStringList T_FrmCadProdutos::camposMantidos() const
{
    // The fields emptied for the next product, and those the operator cannot see (hidden by the
    // parameters), are not told.
    const QSet<QWidget*> limpos = {txtCodigo,   Edit3,       txtCodBarra, txtLocalEstoque, txtncm,
                                   txtnbm,      txtncmEsp,   txtCompDesc, txtcprodanp,     txtcodif,
                                   txtcusto,    txtmargem,   txtpreco,    EstMinimo,       txtDiasValidade};
    // Climbs from the field through its parents looking for one that was hidden explicitly.
    // isVisible would not do, as it is false for every field on a tab that is not in front; the
    // climb therefore stops at the tab page and reports the field as not hidden.
    const auto oculto = [](QWidget* w) {
        for (; w; w = w->parentWidget()) {
            QWidget* pai = w->parentWidget();
            // A page of the tabs is hidden only while another tab is shown.
            if (qobject_cast<QStackedWidget*>(pai) && qobject_cast<QTabWidget*>(pai->parentWidget()))
                return false;
            if (w->isHidden())
                return true;
        }
        return false;
    };
    QStringList l;
    for (const auto& [campo, rotulo] : legendas()) {
        if (limpos.contains(campo) || oculto(campo))
            continue;
        // Say a new form holds UN and the last product left CX. While the field still shows CX it
        // is named; changed to KG, or set back to UN, it drops off the list.
        const QString agora = textoDoCampo(campo);
        // Named while it still holds what the last product left in it and that is not what a new form
        // holds: set back, or changed by the operator for this product, it is no longer a leftover.
        if (agora == iniciais_.value(campo) || !deixados_.contains(campo) || agora != deixados_.value(campo))
            continue;
        // Line breaks and repeated spaces are collapsed so a long text fits in the sentence. A
        // field left with nothing but spaces is told as (vazio).
        const QString mostrado = agora.simplified();
        l << rotulo + QStringLiteral(" \"") + (mostrado.isEmpty() ? QStringLiteral("(vazio)") : mostrado) +
                 QLatin1Char('"');
    }
    return l;
}

// Called after a registration and on later changes of the watched fields, so the notice shrinks as
// the operator corrects them and disappears with the last one.
void T_FrmCadProdutos::mostrarMantidos()
{
    const QStringList l = camposMantidos();
    lblMantidos->setText(l.isEmpty() ? QString()
                                     : QStringLiteral("Mantidos do produto anterior (confira antes de confirmar): ") +
                                           l.join(QStringLiteral(", ")) + QLatin1Char('.'));
    rolagemMantidos_->setVisible(!l.isEmpty());
}

// Tells the last registered product in any case, but writes the proposed code only while
// propoeCodigo is on. When it is off, the text already in the field stays.
void T_FrmCadProdutos::txtCodigoEnter()
{
    const auto p = cadastro::proporCodigo(_dm().ConnecDm, tabela(), filial);
    lblUltimo->setText(p.ultimoTexto);
    if (propoeCodigo())
        txtCodigo->setText(p.codigo);
    if (txtCodigo->isEnabled()) {
        txtCodigo->setFocus();
        txtCodigo->selectAll();
    }
}

// Checks the typed code and returns true when work may go on with it. While the form is being
// cancelled it accepts at once, so no message holds the operator back.
bool T_FrmCadProdutos::txtCodigoExit()
{
    if (cancelando())
        return true;
    const QString codigo = txtCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Código não pode ser vazio !"), u'C', {mbOk});
        txtCodigo->setFocus();
    }
    if (cadastro::codigoNaFilial(_dm().ConnecDm, tabela(), codigo, glb_filial)) {
        T_frmMensagens::Mensagem(QStringLiteral("Código já existe !"), u'I', {mbOk});
        txtCodigo->setFocus();
        // The field receives the code that follows the refused one, and the proposal is switched
        // off so txtCodigoEnter does not replace it. This new code is checked in its turn when the
        // field is left.
        txtCodigo->setText(cadastro::codigoSeguinte(codigo));
        propoeCodigo() = false;
        return false;
    }
    // The order of the conditions matters: conferirGestao queries the other database and may ask
    // questions, so it runs last, for a non-blank code and with a management database in use.
    if (!codigo.isEmpty() && cadastro::usaBancoGestao(glb_banco, db_origem) && !conferirGestao(codigo))
        return false;
    propoeCodigo() = true;
    return !codigo.isEmpty();
}

bool T_FrmCadProdutos::conferirGestao(const QString& codigo)
{
    // The management system's product of this code: taken over when the operator wants it; a code it
    // does not know is registered on its own only when the operator insists.
    DataSet gestao;
    // An invalid_argument from the query is shown with its own text and refuses the code, so the
    // product is not treated as merely unknown there.
    try {
        gestao = cadastro::produtoNaGestao(_dm().ConnecDm, db_origem, tabela(), codigo, glb_filial);
    } catch (const std::invalid_argument& e) {
        T_frmMensagens::Mensagem(QString::fromStdString(e.what()), u'E', {mbOk});
        txtCodigo->setFocus();
        return false;
    }
    if (!gestao.isEmpty()) {
        if (T_frmMensagens::Mensagem(QStringLiteral("Importar cadastro do sistema gerencial ?"), u'Q',
                                     {mbSim, mbNao})) {
            // Loading the record overwrites the form's fields, so the code the operator typed is
            // put back afterwards.
            carregar(gestao);
            txtCodigo->setText(codigo);
        }
        return true;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Código não está cadastrado no sistema de gestão !"), u'I', {mbOk});
    if (T_frmMensagens::Mensagem(QStringLiteral("Deseja cadastrar um produto avulso ?\r\n Isso poderá causar "
                                                "incompatibilidade de códigos em relação ao sistema de gestão, na "
                                                "importação de entrada ! ! \r\nProsseguir assim mesmo ?"),
                                 u'Q', {mbSim, mbNao}))
        return true;
    // Having declined, the operator gets the following code to try, and the false return makes
    // txtCodigoExit refuse this one.
    txtCodigo->setFocus();
    txtCodigo->setText(cadastro::codigoSeguinte(codigo));
    return false;
}

// Returns the full text of the ticked lines, branch code, space and trade name, not the bare code;
// whoever receives the list has to expect that form.
QStringList T_FrmCadProdutos::filiaisMarcadas() const
{
    QStringList l;
    // isHidden tells whether the group itself was hidden. isVisible would also be false while
    // another tab is in front, and the ticked branches would be lost.
    if (chklistfilial->parentWidget()->isHidden())
        return l;
    for (int i = 0; i < chklistfilial->count(); ++i)
        if (chklistfilial->item(i)->checkState() == Qt::Checked)
            l << chklistfilial->item(i)->text();
    return l;
}

// Empties what belongs to a single product and leaves the rest for the next one.
void T_FrmCadProdutos::limparCampos()
{
    for (QLineEdit* e : {txtCodigo, Edit3, txtCodBarra, txtLocalEstoque, txtncm, txtnbm, txtncmEsp, txtCompDesc,
                         txtcprodanp, txtcodif})
        e->clear();
    txtCodigo->setText(QString());
    definir(txtcusto, Currency(), 5);
    definir(txtmargem, Currency(), 2);
    definir(txtpreco, Currency(), 2);
    definir(EstMinimo, Currency(), 0);
    txtDiasValidade->setText(QStringLiteral("0"));
    margemNaoOferecida();
}

// Validates, registers and prepares the form for the next product. Each early return comes before
// the fields are emptied, so the operator can correct the entry and confirm again.
void T_FrmCadProdutos::btConfirmarClick()
{
    QVariantMap produto = valoresProduto();
    QString tipoEmpresa;
    try {
        tipoEmpresa = cadastro::tipoEmpresa(_dm().ConnecDm, glb_filial);
    } catch (const DbError& e) {
        ui::mostrarErroAplicacao(e);
        return;
    }
    // The three switches are neighbouring bools filled by position, so a changed order would
    // compile and apply the wrong rules.
    cadastro::Parametros p{parametrosAtuais().cf.sim(QStringLiteral("EmitirNF_e")),
                           parametrosAtuais().cf.sim(QStringLiteral("prodcadcustopreco")),
                           parametrosAtuais().cf.sim(QStringLiteral("prodcodaut")), tipoEmpresa};
    // An empty message means the product passed. Otherwise campo names the field at fault and the
    // chain below moves the cursor there; a name it does not list just gets the message.
    const cadastro::Recusa recusa = cadastro::conferir(produto, p);
    if (!recusa.mensagem.isEmpty()) {
        T_frmMensagens::Mensagem(recusa.mensagem, recusa.tipo, {mbOk});
        if (recusa.campo == u"descricao")
            Edit3->setFocus();
        else if (recusa.campo == u"codigo")
            txtCodigo->setFocus();
        else if (recusa.campo == u"grupo")
            EditGrupo->setFocus();
        else if (recusa.campo == u"subgrupo")
            Editsubgrupo->setFocus();
        else if (recusa.campo == u"custo") {
            txtcusto->setFocus();
            txtcusto->selectAll();
        }
        return;
    }
    cadastro::Registro r;
    r.tabela = tabela();
    r.codigofilial = filial;
    r.produto = produto;
    r.codigoVinculado = codigoVinculado;
    // Copies go out when the product is registered in 00001. The tick list itself is filled when
    // the session is at 00001, so both have to hold for a branch to receive one.
    r.filiaisCopia = filial == u"00001" ? filiaisMarcadas() : QStringList();
    if (!caminhoImg.isEmpty()) {
        r.imagem = imagemJpeg();
        r.imagemThumb = miniaturaJpeg();
    }
    // With automatic codes the number used may not be the one in the field, so the success message
    // takes it from the result.
    const cadastro::Resultado res = cadastro::registrar(_dm().ConnecDm, r, p.codigoAutomatico);
    if (!res.gravado) {
        T_frmMensagens::Mensagem(res.mensagem, u'I', {mbOk});
        if (txtCodigo->isEnabled()) {
            txtCodigo->setFocus();
            txtCodigo->selectAll();
        }
        return;
    }
    // Without this the next product would be registered with the same picture.
    caminhoImg.clear();
    PageControl1->setCurrentIndex(0);
    // The snapshot below has to follow the clearing, so that deixados_ holds exactly what the next
    // product starts with.
    limparCampos();
    deixados_.clear();
    for (const auto& [campo, rotulo] : legendas())
        deixados_.insert(campo, textoDoCampo(campo));
    // Filling deixados_ changes no field and so triggers no signal; the notice has to be refreshed
    // by hand.
    mostrarMantidos();
    T_frmMensagens::Informacao(QStringLiteral("Produto cadastrado com sucesso !\rO último código cadastrado foi :'") +
                               res.codigo + QLatin1Char('\''));
    txtCodigoEnter();
    // With automatic codes the next product starts, as the first did, at the barcode.
    if (!txtCodigo->isEnabled())
        txtCodBarra->setFocus();
}
