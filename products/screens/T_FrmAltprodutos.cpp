/*
 * Loads the first record of the shared ClientDataSetPrd1 into the inherited product fields and a
 * read-only information tab, then writes the edited values back through edicao::gravar. The
 * constructor builds and wires the widgets; the first show fills them and then locks or hides
 * fields by parameters, access rights and branch, so filialEditada and precoModo have to be set
 * before showing. produto_ keeps what was loaded: the checks on leaving the code and barcode
 * compare with it, and the save takes its old values from it. A successful save empties the shared
 * record, refreshes the search list and closes the dialog; a refused one leaves it open.
 */
#include "products/screens/T_FrmAltprodutos.h"
#include "platform/ui/ErroAplicacao.h"
#include "products/screens/AvisoAtualizacao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/CadastroProduto.h"
#include "products/ConsultasCadastro.h"
#include "products/ProdutosDados.h"
#include "products/Servicos.h"
#include "products/TaxRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The parent given here owns the field, so callers keep a plain pointer and never delete it.
QLineEdit* somenteLeitura(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setReadOnly(true);
    return e;
}

// Gives blank text for an invalid date and also for 30/12/1899, the day zero of OLE dates, which
// would otherwise appear as if it were a real date. 5 March 2024 gives 05/03/2024.
QString dataCurta(const Field& f)
{
    const QDate d = f.asDate();
    return d.isValid() && d != QDate(1899, 12, 30) ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// The true handed to the base is where this form differs from the registration form, which passes
// false. The base has to have built the shared widgets and the layout before this body runs,
// because the lines below use both.
T_FrmAltprodutos::T_FrmAltprodutos(QWidget* owner) : T_FrmProdutoBase(true, owner)
{
    setWindowTitle(QStringLiteral("Produtos alteração/Visualização"));
    lblTitulo->setText(QStringLiteral("Alteração e visualização de produtos"));
    // txtCod and the other names here are references to the base's pointers, so this renames the
    // shared widgets themselves: a findChild on this form has to use these names.
    txtCod->setObjectName(QStringLiteral("txtCod"));
    txtCodBar->setObjectName(QStringLiteral("txtCodBar"));
    cboUnidade->setObjectName(QStringLiteral("cboUnidade"));
    Edit9->setObjectName(QStringLiteral("Edit9"));
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    btalterar->setObjectName(QStringLiteral("btalterar"));
    lblDescricao = new QLabel(this);
    layout()->addWidget(lblDescricao);
    // Has to come before the connections below, since it creates btMostraImagem; connecting
    // earlier would use a pointer not yet set.
    montarInformativos();
    connect(btConfirmar, &QPushButton::clicked, this, [this] { btalterarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btMostraImagem, &QPushButton::clicked, this, &T_FrmAltprodutos::btMostraImagemClick);
    // editingFinished comes on Enter as well as on loss of focus. The bool result is dropped here,
    // so a refusal acts through its message and by putting the focus back, not by stopping the
    // signal.
    connect(txtCod, &QLineEdit::editingFinished, this, [this] { txtCodExit(); });
    connect(txtCodBar, &QLineEdit::editingFinished, this, [this] { txtCodBarExit(); });
    connect(txtcodvinc, &QLineEdit::editingFinished, this, [this] { txtcodvincExit(); });
}

// Builds the information tab as four titled groups of read-only fields and two buttons. It creates
// the widgets empty; FormShow fills them once a product is loaded.
void T_FrmAltprodutos::montarInformativos()
{
    auto* raiz = new QGridLayout(abaInformativos);
    // Constructing the QFormLayout on the group installs it as the group's layout. The static_cast
    // in campo relies on that, so a group passed to campo has to come from here.
    const auto grupo = [this](const QString& titulo) {
        auto* g = new QGroupBox(titulo, abaInformativos);
        new QFormLayout(g);
        return g;
    };
    const auto campo = [](QGroupBox* g, const QString& rotulo) {
        QLineEdit* e = somenteLeitura(g);
        static_cast<QFormLayout*>(g->layout())->addRow(rotulo, e);
        return e;
    };
    QGroupBox* descontos = grupo(QStringLiteral("Descontos"));
    Edit7 = campo(descontos, QStringLiteral("Desc(%) Promoção:"));
    txtValidade = campo(descontos, QStringLiteral("Validade:"));
    grpInfoCusto = grupo(QStringLiteral("Custos"));
    txtUltCusto = campo(grpInfoCusto, QStringLiteral("Último custo :"));
    Edit15 = campo(grpInfoCusto, QStringLiteral("IPI (%):"));
    Edit17 = campo(grpInfoCusto, QStringLiteral("ICMS (%):"));
    txtfrete = campo(grpInfoCusto, QStringLiteral("Último Frete:"));
    Edit22 = campo(grpInfoCusto, QStringLiteral("Último preço :"));
    txtCustoMedio = campo(grpInfoCusto, QStringLiteral("Custo Médio :"));
    txtCustoAtual = campo(grpInfoCusto, QStringLiteral("Custo atual :"));
    txtFretePerc = campo(grpInfoCusto, QStringLiteral("% Último Frete:"));
    txtCustoTotal = campo(grpInfoCusto, QStringLiteral("Total dos  Custos:"));
    txtUltCustoForn = campo(grpInfoCusto, QStringLiteral("Último Custo Fornecedor :"));
    QGroupBox* movimento = grupo(QStringLiteral("Movimentação"));
    Edit19 = campo(movimento, QStringLiteral("Última compra: "));
    Edit20 = campo(movimento, QStringLiteral("Última venda:"));
    Edit21 = campo(movimento, QStringLiteral("Ped. andamento:"));
    txtvencimento = campo(movimento, QStringLiteral("Vencimento:"));
    txtfabricacao = campo(movimento, QStringLiteral("Fabricação:"));
    txtlote = campo(movimento, QStringLiteral("Ult. lote:"));
    MaskEdit1 = campo(movimento, QStringLiteral("Alt.Preço:"));
    Datacadastro = campo(movimento, QStringLiteral("Data Cadastro:"));
    QGroupBox* estoque = grupo(QStringLiteral("Estoque"));
    txtEstoque1 = campo(estoque, QStringLiteral("Estoque Loja"));
    txtEstoque2 = campo(estoque, QStringLiteral("Estoque Depósito :"));
    txtEstoqueTotal = campo(estoque, QStringLiteral("Estoque Total:"));
    btGrafico = new QPushButton(QStringLiteral("&Ver vendas"), abaInformativos);
    // verVendasMensais is an optional service: the button is enabled when it is set at the time
    // the form is built. The click tests it again, because it reads the shared services afresh and
    // calling an empty function would throw.
    btGrafico->setEnabled(static_cast<bool>(produtos::servicos().verVendasMensais));
    connect(btGrafico, &QPushButton::clicked, this, [this] {
        if (produtos::servicos().verVendasMensais)
            produtos::servicos().verVendasMensais(this, txtCodigo->text().trimmed(), glb_data.year(), filialEditada);
    });
    btMostraImagem = new QPushButton(QStringLiteral("Mostrar imagem atual"), abaInformativos);
    // The left column gives Descontos one row and Custos two; the right gives Movimentação two and
    // Estoque one. Both columns therefore end at row 2, and the buttons span them on row 3.
    raiz->addWidget(descontos, 0, 0);
    raiz->addWidget(grpInfoCusto, 1, 0, 2, 1);
    raiz->addWidget(movimento, 0, 1, 2, 1);
    raiz->addWidget(estoque, 2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btGrafico);
    botoes->addWidget(btMostraImagem);
    raiz->addLayout(botoes, 3, 0, 1, 2);
}

// Disabling btalterar closes both ways to save, since a disabled button emits no click and Page
// Down tests its state; btalterarClick refuses as well. FormShow does not itself enable these
// buttons again, so this can be called before the form is shown.
void T_FrmAltprodutos::modoVisualizacao()
{
    btalterar->setEnabled(false);
    btcstpiscofins->setEnabled(false);
    btTabelaPisCofins->setEnabled(false);
}

// Qt sends a show event again when a hidden window is shown anew, so FormShow guards itself
// against a second run.
void T_FrmAltprodutos::showEvent(QShowEvent* e)
{
    T_FrmProdutoBase::showEvent(e);
    FormShow();
}

void T_FrmAltprodutos::FormShow()
{
    // A second run would load the product again and overwrite what the operator has already typed.
    if (mostrado_)
        return;
    mostrado_ = true;
    PageControl1->setCurrentIndex(0);
    // Becomes 1 when a branch other than 00001 is being edited and cadastroInterligado answers yes
    // for it. Near the end of this method it locks the code field if glb_matriz is not set.
    origemMatriz = 0;
    if (filialEditada != u"00001") {
        if (cadastro::cadastroInterligado(_dm().ConnecDm, filialEditada))
            origemMatriz = 1;
    }
    produtos::avisoAtualizacao(QStringLiteral("_frmAltProdutos"));
    chkTipMarg->setChecked(parametrosAtuais().cf.sim(QStringLiteral("calculamargempordentro")));
    // Here the code field is disabled and the cursor starts at the barcode. The later step that
    // focuses the code tests isEnabled, so it respects this.
    if (parametrosAtuais().cf.sim(QStringLiteral("prodcodaut"))) {
        txtCod->setEnabled(false);
        txtCodBar->setFocus();
    }
    const bool atacado = parametrosAtuais().cf.sim(QStringLiteral("mostrarprecoatacado"));
    txtprecoatacado->setVisible(atacado);
    lblprecoatacado->setVisible(atacado);
    // The class list is rebuilt before carregar runs below, so its entries already exist when the
    // product's values are put into the form. Entries read as code, space, description, after the
    // fixed 0000 entry.
    if (parametrosAtuais().cf.sim(QStringLiteral("PerClasse"))) {
        grpClasse->setVisible(true);
        cboclasse->clear();
        cboclasse->addItem(QStringLiteral("0000 - Todas "));
        DataSet c = cadastro::classesDaFilial(_dm().ConnecDm, glb_filial);
        for (int i = 0; i < c.recordCount(); ++i)
            cboclasse->addItem(c.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                               c.field(i, QStringLiteral("descricao")).asString());
    }
    // One product is edited at a time, so first() places the data set on its first record and the
    // fields below are read from there. With an empty data set the tab stays blank, the code and
    // barcode checks accept anything, and the save has no old product to work from.
    produto_ = produtos::dados().ClientDataSetPrd1;
    if (!produto_.isEmpty()) {
        produto_.first();
        carregar(produto_);
        lblDescricao->setText(produto_.field(QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                              produto_.field(QStringLiteral("descricao")).asString());
        auto f = [this](const char* c) { return produto_.field(QString::fromLatin1(c)); };
        Edit7->setText(f("descontopromocao").asCurrency().format(u"#,##0.00"));
        txtValidade->setText(dataCurta(f("validadepromoc")));
        txtUltCusto->setText(f("ultcusto").asCurrency().toString(4));
        Edit22->setText(f("ultpreco").asCurrency().toString(2));
        txtCustoMedio->setText(f("customedio").asCurrency().toString(4));
        // Copies the text of the inherited cost field, not a column, so it has to follow carregar.
        txtCustoAtual->setText(txtcusto->text());
        // Current cost times total quantity: a cost of 2.50 with 40 units in stock shows 100.
        txtCustoTotal->setText((f("custo").asCurrency() * f("quantidade").asCurrency()).toString(2));
        Edit19->setText(dataCurta(f("dataultent")));
        Edit20->setText(dataCurta(f("dataultvenda")));
        MaskEdit1->setText(dataCurta(f("dataaltpreco")));
        Datacadastro->setText(dataCurta(f("datacadastro")));
        txtEstoque1->setText(f("qtdprateleiras").asCurrency().toString(2));
        txtEstoqueTotal->setText(f("quantidade").asCurrency().toString(2));
        // No column is read for the depot; it is the total less what is on the shelves. A total of
        // 50 with 12 on the shelves leaves 38, and the figure goes negative if the shelves hold
        // more than the total.
        txtEstoque2->setText((f("quantidade").asCurrency() - f("qtdprateleiras").asCurrency()).toString(2));
        Edit15->setText(f("ipi").asCurrency().toString(2));
        Edit17->setText(f("icms").asCurrency().toString(2));
        txtFretePerc->setText(f("frete").asCurrency().toString(2));
        // The freight column is a percentage of the last cost: a cost of 80 with 5 per cent
        // freight shows 4.
        txtfrete->setText((f("ultcusto").asCurrency() * f("frete").asCurrency() / 100).toString(2));
        txtUltCustoForn->setText(f("custofornecedor").asCurrency().toString(4));
        Edit21->setText(f("pedidoand").asCurrency().toString(2));
        txtvencimento->setText(dataCurta(f("vencimento")));
        txtfabricacao->setText(dataCurta(f("datafabricacao")));
        txtlote->setText(f("lote").asString());
    }
    // From here to the financing check the cost, margin and price fields are locked or hidden,
    // never released, so the restrictions add up whatever their order. They follow carregar, so
    // loading cannot undo them.
    if (!acesso::temDireito(QStringLiteral("estcusto"))) {
        for (QWidget* w : {static_cast<QWidget*>(txtcusto), static_cast<QWidget*>(txtmargem),
                           static_cast<QWidget*>(txtpreco), static_cast<QWidget*>(txtprecoatacado)})
            w->setEnabled(false);
    }
    // Margin is hidden along with cost, because price and margin together would let the operator
    // work the cost out. The price stays readable but locked, and the whole Custos group of the
    // information tab disappears.
    if (!acesso::temDireito(QStringLiteral("Estvercustos"))) {
        txtcusto->setVisible(false);
        txtmargem->setVisible(false);
        txtpreco->setEnabled(false);
        grpInfoCusto->setVisible(false);
    }
    // A financing rate above zero locks margin and price and shows pnlSemFinanc; at zero the panel
    // is hidden and the two fields keep the state the rights gave them.
    const bool financ = parametrosAtuais().cf.valor(QStringLiteral("taxafinanciamento")) > Currency();
    if (financ) {
        txtmargem->setEnabled(false);
        txtpreco->setEnabled(false);
    }
    pnlSemFinanc->setVisible(financ);
    if (txtCod->isEnabled()) {
        txtCod->setFocus();
        txtCod->selectAll();
    }
    // This runs after the code may have taken the focus, so the cursor is moved to the barcode
    // when the code is locked for a branch other than 00001.
    if (parametrosAtuais().cf.sim(QStringLiteral("produtoscadastro")) && filialEditada != u"00001") {
        txtCod->setEnabled(false);
        txtCodBar->setFocus();
    }
    if (!glb_matriz && origemMatriz == 1)
        txtCod->setEnabled(false);
    // The last focus request wins, so price mode overrides the ones above. The cost field may have
    // been locked or hidden by the rights, and then the cursor stays where it was.
    if (precoModo && txtcusto->isEnabled() && txtcusto->isVisible())
        txtcusto->setFocus();
    // The picture is looked up by the text of the code field, so this has to follow carregar.
    btMostraImagemClick();
}

// Checks a changed product code and returns false when it is refused. While the form is being
// cancelled, or with no product loaded, nothing is checked, so the operator can leave without a
// message.
bool T_FrmAltprodutos::txtCodExit()
{
    if (cancelando() || produto_.isEmpty())
        return true;
    const QString novo = txtCod->text().trimmed();
    // The unchanged code is let through first: the lookup below would find the product itself in
    // the table and report it as a duplicate.
    if (novo == produto_.field(0, QStringLiteral("codigo")).asString())
        return true;
    if (cadastro::codigoNaTabela(_dm().ConnecDm, tabelaProdutos(), novo)) {
        T_frmMensagens::Mensagem(QStringLiteral("Código já existe!"), u'A', {mbOk});
        txtCod->setFocus();
        return false;
    }
    // This is a warning, not a refusal: the new code is accepted, and the message comes again
    // whenever editing of the field ends with a code different from the loaded one.
    T_frmMensagens::Mensagem(
        QStringLiteral("Atenção: Alteração de código de produto, compromete exportações fiscais !"), u'A', {mbOk});
    return true;
}

// Same pattern as txtCodExit for the barcode, except that a blank one is accepted and the text is
// compared as typed, without trimming.
bool T_FrmAltprodutos::txtCodBarExit()
{
    const QString b = txtCodBar->text();
    if (cancelando() || b.isEmpty() || produto_.isEmpty() ||
        b == produto_.field(0, QStringLiteral("codigobarras")).asString())
        return true;
    // The reserved value is refused before the table is searched, so it is rejected even when no
    // product uses it.
    if (b == u"8982") {
        T_frmMensagens::Mensagem(QStringLiteral("Código reservado ao uso interno !"), u'E', {mbOk});
        txtCodBar->setFocus();
        return false;
    }
    if (cadastro::codigoBarrasNaTabela(_dm().ConnecDm, tabelaProdutos(), b)) {
        T_frmMensagens::Mensagem(QStringLiteral("Código de barras já cadastrado !"), u'A', {mbOk});
        txtCodBar->setFocus();
        return false;
    }
    return true;
}

// The test runs the opposite way from txtCodExit: a linked code has to exist in the product table.
// Blank is accepted and leaves the product without a link.
bool T_FrmAltprodutos::txtcodvincExit()
{
    const QString v = txtcodvinc->text().trimmed();
    if (v.isEmpty() || cancelando())
        return true;
    if (cadastro::codigoNaTabela(_dm().ConnecDm, tabelaProdutos(), v))
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Código não existe !"), u'A', {mbOk});
    txtcodvinc->setFocus();
    return false;
}

// If the bytes are empty or not a readable image, loadFromData leaves the pixmap null, and setting
// a null pixmap clears the picture. A previous image therefore never stays behind.
void T_FrmAltprodutos::btMostraImagemClick()
{
    QPixmap p;
    p.loadFromData(cadastro::imagemDoProduto(_dm().ConnecDm, txtCod->text()));
    Image4->setPixmap(p);
}

void T_FrmAltprodutos::keyPressEvent(QKeyEvent* e)
{
    // Page Down is consumed even when the button is disabled, so in viewing mode it does nothing
    // and does not reach the base handler.
    if (e->key() == Qt::Key_PageDown) {
        if (btalterar->isEnabled())
            btalterarClick();
        return;
    }
    T_FrmProdutoBase::keyPressEvent(e);
}

// Runs the checks first, then asks its questions, and writes last through edicao::gravar, so a
// return before that call leaves the database as it was. Each false return keeps the dialog open
// with the typed values.
bool T_FrmAltprodutos::btalterarClick()
{
    if (!btalterar->isEnabled())
        return false;
    if (Edit3->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Descrição precisa ser preenchida "), u'C', {mbOk});
        Edit3->setFocus();
        return false;
    }
    // A blank NCM stops the save when EmitirNF_e is on; with it off, this method lets the product
    // through without one.
    if (parametrosAtuais().cf.sim(QStringLiteral("EmitirNF_e")) && txtncm->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Para emitir notas fiscais eletrônicas o código NCM é obrigatório !"),
                                 u'C', {mbOk});
        return false;
    }
    QVariantMap m = valoresProduto();
    QString tipoEmpresa;
    // The PIS/COFINS check below needs the company type, so a database error here is shown and the
    // save abandoned rather than going on with an empty type.
    try {
        tipoEmpresa = cadastro::tipoEmpresa(_dm().ConnecDm, glb_filial);
    } catch (const DbError& e) {
        ui::mostrarErroAplicacao(e);
        return false;
    }
    // Filled by position: four codes, their four rates in the same order, then the two suspension
    // codes. Neighbouring values share a type, so swapping two would still compile and send the
    // wrong one to the check.
    tributos::PisCofins pc{cboCSTPisEntrada->currentText(),
                           tribPIS->currentText(),
                           cbocstCofinsEntrada->currentText(),
                           tribCOFINS->currentText(),
                           valor(aliqPisEntrada),
                           valor(aliqPIS),
                           valor(aliqCofinsEntrada),
                           valor(aliqCOFINS),
                           cboCodSuspensaoPIS->currentText(),
                           cboCodSuspensaoCOFINS->currentText()};
    // An empty text means the combination was accepted; anything else is the message for the
    // operator.
    const QString msg = tributos::conferirPisCofins(tipoEmpresa, pc);
    if (!msg.isEmpty()) {
        T_frmMensagens::Mensagem(msg, u'E', {mbOk});
        return false;
    }
    edicao::Gravacao g;
    g.tabela = tabelaProdutos();
    // The old values come from the loaded record, not from the fields, because the code itself may
    // have been edited. An empty old code means no product was loaded, and nothing is saved.
    g.antigo = edicao::antigoDe(produto_);
    if (g.antigo.codigo.isEmpty())
        return false;
    g.produto = m;
    g.precoTexto = txtpreco->text();
    // Copying to the branches is considered when 00001 is being edited and the parameter is on;
    // saving any other branch skips the questions below.
    g.copiarFiliais = parametrosAtuais().cf.sim(QStringLiteral("produtoscadastro")) && filialEditada == u"00001";
    if (g.copiarFiliais) {
        // The operator is asked about price and cost separately, and just for the one that
        // changed. If the price went from 10 to 12 and the cost stayed at 7, only the price
        // question appears.
        if (edicao::precoMudou(g.antigo, m))
            g.filiaisPreco =
                T_frmMensagens::Mensagem(QStringLiteral("Alterar preço nas filiais ?"), u'Q', {mbSim, mbNao});
        if (edicao::custoMudou(g.antigo, m))
            g.filiaisCusto =
                T_frmMensagens::Mensagem(QStringLiteral("Alterar custo nas filiais ?"), u'Q', {mbSim, mbNao});
    }
    // caminhoImg is filled when a new picture was chosen. Without one the request carries no image
    // data.
    if (!caminhoImg.isEmpty()) {
        g.imagem = imagemJpeg();
        g.imagemThumb = miniaturaJpeg();
        g.filialSessao = sessaoAtual().filial;
    }
    const edicao::Resultado r = edicao::gravar(_dm().ConnecDm, g);
    // A failure may come without a message; then the form simply stays open.
    if (!r.gravado) {
        if (!r.mensagem.isEmpty())
            T_frmMensagens::Mensagem(r.mensagem, u'E', {mbOk});
        return false;
    }
    // Clears the chosen picture and the shared record, so the next use of either does not start
    // from this product.
    caminhoImg.clear();
    produtos::dados().ClientDataSetPrd1 = DataSet();
    // An empty query text means there is no search list to re-read. After reopening, the list is
    // placed on the code from the saved values: a product changed from 100 to 200 is looked for as
    // 200.
    if (!produtos::dados().consultaPrd1Pesq.sql.isEmpty()) {
        produtos::reabrirLista();
        produtos::dados().ClientDataSetPrd1Pesq.locate(QStringLiteral("codigo"), m.value(QStringLiteral("codigo")));
    }
    accept();
    return true;
}
