/*
 * Builds the prize window and runs two flows over one grid: upkeep of the catalogue, and
 * redemption when a customer is handed over. Upkeep switches between the list page and the entry
 * page through paginaCadastro, and acao tells a new prize from a change. Redemption copies the
 * chosen row into selecionado_ and passes its checks before postar books it, directly for a linked
 * product or after an account and sub-account are confirmed. The label lblpontos holds the running
 * balance: it is filled at opening, read by each redemption and lowered by postar.
 */
#include "customers/screens/T_frmPremios.h"

#include "cash/ConsultasSangria.h"
#include "cash/ListasPeriodo.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "customers/screens/ImpressaoFidelidade.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/report/Printing.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace clientes;

namespace clientes {

// Returns a reference to one static function object, so an implementation assigned through it
// stays in force for later redemptions. Until that happens, calling it throws DbError with the
// text below. postar hands the object to resgatarPremio.
BaixarEstoque& baixaEstoquePremio()
{
    static BaixarEstoque b = [](Connection&, const Sessao&, const BaixaBonus&) {
        throw DbError(0, QStringLiteral("Serviço não instalado: estoque: baixa de prêmio"));
    };
    return b;
}

// The fields are filled before showModal because carregar passes pontos to the list query and the
// redemption reads the customer's code and name. The constructor leaves pnlbonus hidden, so only a
// window opened this way offers the redemption button. The window lives on the stack and is gone
// when the call returns.
void abrirPremiosDoCliente(QWidget* dono, const QString& codigo, const QString& nome, Currency pontos)
{
    T_frmPremios f(dono);
    f.lblpontos->setText(pontos.format(u"##0.00"));
    f.pnlbonus->setVisible(true);
    f.codigocliente = codigo;
    f.cliente = nome;
    f.pontos = pontos;
    f.showModal();
}

} // namespace clientes

namespace {

QLineEdit* editPremio(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// Reads the parameters anew on each call, so the check in btDescontarClick and the posting in
// postar both work with the values current at that moment. The braces fill RegraFidelidade by
// position: the value comes first, the points second.
RegraFidelidade regraDaTela()
{
    const Parametros p = parametrosAtuais();
    return {p.cf.valor(QStringLiteral("valorbonificaocartaofidelidade")),
            p.cf.valor(QStringLiteral("pontuacaobonificacaocartaofidelidade"))};
}

// Collects the heading data shared by the prize list, the receipt and the management report. Only
// the branch name needs the database. If that read fails the error is shown and the heading goes
// on without the name, so a printout is not lost for it.
impressao_fidelidade::Cabecalho cabecalhoPremio()
{
    impressao_fidelidade::Cabecalho c;
    ui::comErroMostrado([&] { c.fantasia = cash::fantasiaDaFilial(_dm().ConnecDm, glb_filial); });
    c.operador = glb_operador;
    c.titulo = glb_titulo;
    c.versao = glb_versao;
    c.filial = glb_filial;
    c.dataTrabalho = glb_data;
    c.agora = relogio::agora();
    return c;
}

// The list and the receipt both take the print options of the station from here.
report::PrintOptions opcoesPremio()
{
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    return o;
}

} // namespace

T_frmPremios::T_frmPremios(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmPremios"));
    setWindowTitle(QStringLiteral("TOLV.net - Premios"));
    resize(760, 520);
    auto* raiz = new QVBoxLayout(this);
    // The header tells what the window is doing: the catalogue, a new prize or a change.
    lblCabecalho = ui::Form::rotuloTitulo(QStringLiteral("Premios"), this);
    raiz->addWidget(lblCabecalho);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tabControle = new QWidget;
    tabCadastros = new QWidget;
    PageControl1->addTab(tabControle, QStringLiteral("Controle"));
    PageControl1->addTab(tabCadastros, QStringLiteral("Cadastros"));
    raiz->addWidget(PageControl1, 1);

    auto* lc = new QVBoxLayout(tabControle);
    DBGrid1 = new QTableView(tabControle);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Código")},
                         {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00")},
                         {QStringLiteral("custo"), QStringLiteral("Custo"), QStringLiteral("##0.00")},
                         {QStringLiteral("preco"), QStringLiteral("Preço"), QStringLiteral("##0.00")},
                         {QStringLiteral("pontos"), QStringLiteral("Pontos"), QStringLiteral("##0.00")},
                         {QStringLiteral("produtovinculado"), QStringLiteral("Prod. Vinc.")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, modelo_->dataSet());
    lc->addWidget(DBGrid1, 1);
    auto* lp = new QHBoxLayout;
    lp->addWidget(new QLabel(QStringLiteral("Pesquisar"), tabControle));
    txtPesquisa = editPremio(tabControle, "txtPesquisa");
    lp->addWidget(txtPesquisa, 1);
    auto* gp = new QGroupBox(QStringLiteral("Pesquisar por"), tabControle);
    auto* lgp = new QHBoxLayout(gp);
    rdCodigo = new QRadioButton(QStringLiteral("Código"), gp);
    rdDescricao = new QRadioButton(QStringLiteral("Descrição"), gp);
    // Description is the default search. txtPesquisaChange passes only the state of rdCodigo, so
    // this button being checked means "not by code".
    rdDescricao->setChecked(true);
    lgp->addWidget(rdCodigo);
    lgp->addWidget(rdDescricao);
    lp->addWidget(gp);
    lc->addLayout(lp);
    auto* lb = new QHBoxLayout;
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), tabControle);
    btAlterar = new QPushButton(QStringLiteral("Alterar"), tabControle);
    btNovo = new QPushButton(QStringLiteral("Novo"), tabControle);
    btExcluir = new QPushButton(QStringLiteral("&Excluir"), tabControle);
    for (QPushButton* b : {btImprimir, btAlterar, btNovo, btExcluir})
        lb->addWidget(b);
    lc->addLayout(lb);

    auto* lcad = new QFormLayout(tabCadastros);
    txtCodigo = editPremio(tabCadastros, "txtCodigo");
    txtCodigo->setReadOnly(true);
    txtDescricao = editPremio(tabCadastros, "txtDescricao");
    txtDescricao->setMaxLength(50);
    ui::campoMaiusculo(txtDescricao);
    txtCusto = editPremio(tabCadastros, "txtCusto");
    txtPreco = editPremio(tabCadastros, "txtPreco");
    txtPontos = editPremio(tabCadastros, "txtPontos");
    txtQuantidade = editPremio(tabCadastros, "txtQuantidade");
    for (QLineEdit* e : {txtCusto, txtPreco, txtQuantidade})
        ui::Form::makeAmountField(e);
    cboBaixar = new QComboBox(tabCadastros);
    cboBaixar->setObjectName(QStringLiteral("cboBaixar"));
    // The order matters: index 0 is "Não" and 1 is "Sim". cboBaixarChange, lerCampos and
    // btAlterarClick work with the index, not with the text.
    cboBaixar->addItems({QStringLiteral("Não"), QStringLiteral("Sim")});
    txtVinculado = editPremio(tabCadastros, "txtVinculado");
    // The linked code is not typed. It comes from the product choice in cboBaixarChange or from
    // the stored prize, and "0" stands for no product.
    txtVinculado->setReadOnly(true);
    lblUltimo = new QLabel(tabCadastros);
    lblUltimo->setObjectName(QStringLiteral("lblUltimo"));
    lcad->addRow(QStringLiteral("Código :"), txtCodigo);
    lcad->addRow(QStringLiteral("Descrição:"), txtDescricao);
    lcad->addRow(QStringLiteral("Custo:"), txtCusto);
    lcad->addRow(QStringLiteral("Preço:"), txtPreco);
    lcad->addRow(QStringLiteral("Pontos :"), txtPontos);
    lcad->addRow(QStringLiteral("Quantidade :"), txtQuantidade);
    lcad->addRow(QStringLiteral("Baixar estoque\nna premição:"), cboBaixar);
    lcad->addRow(QStringLiteral("Código Vinculado :"), txtVinculado);
    lcad->addRow(lblUltimo);
    auto* lbc = new QHBoxLayout;
    btCadastrar = new QPushButton(QStringLiteral("&Cadastrar"), tabCadastros);
    btAlterarCad = new QPushButton(QStringLiteral("&Alterar"), tabCadastros);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), tabCadastros);
    for (QPushButton* b : {btCadastrar, btAlterarCad, btCancelar})
        lbc->addWidget(b);
    lcad->addRow(lbc);

    pnlbonus = new QFrame(this);
    pnlbonus->setObjectName(QStringLiteral("pnlbonus"));
    auto* lbo = new QHBoxLayout(pnlbonus);
    lbo->addWidget(new QLabel(QStringLiteral("Ponto Bônus:"), pnlbonus));
    lblpontos = new QLabel(QStringLiteral("0.00"), pnlbonus);
    lblpontos->setObjectName(QStringLiteral("lblpontos"));
    lbo->addWidget(lblpontos);
    btDescontar = new QPushButton(QStringLiteral("&Descontar Bônus"), pnlbonus);
    lbo->addWidget(btDescontar);
    // Stays hidden in plain catalogue use; abrirPremiosDoCliente shows it.
    pnlbonus->hide();
    raiz->addWidget(pnlbonus);

    pnldesp = new QFrame(this);
    pnldesp->setObjectName(QStringLiteral("pnldesp"));
    pnldesp->setFrameShape(QFrame::Box);
    auto* ld = new QVBoxLayout(pnldesp);
    ld->addWidget(new QLabel(QStringLiteral("Contas para lançamento da premiação"), pnldesp));
    auto* lv = new QHBoxLayout;
    lv->addWidget(new QLabel(QStringLiteral("Valor R$:"), pnldesp));
    lblvalor = new QLabel(pnldesp);
    lblvalor->setObjectName(QStringLiteral("lblvalor"));
    lv->addWidget(lblvalor, 1);
    ld->addLayout(lv);
    auto* gd = new QGroupBox(QStringLiteral("Despesas / Controle"), pnldesp);
    auto* lgd = new QFormLayout(gd);
    cboconta = new QComboBox(gd);
    cboconta->setObjectName(QStringLiteral("cboconta"));
    cbosubconta = new QComboBox(gd);
    cbosubconta->setObjectName(QStringLiteral("cbosubconta"));
    lgd->addRow(QStringLiteral("Conta: "), cboconta);
    lgd->addRow(QStringLiteral("Sub-Conta:"), cbosubconta);
    ld->addWidget(gd);
    auto* ldb = new QHBoxLayout;
    btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), pnldesp);
    btCancelarDesp = new QPushButton(QStringLiteral("Cancelar"), pnldesp);
    ldb->addWidget(btConfirmar);
    ldb->addWidget(btCancelarDesp);
    ld->addLayout(ldb);
    pnldesp->hide();
    raiz->addWidget(pnldesp);

    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    raiz->addWidget(btFechar, 0, Qt::AlignRight);

    connect(btNovo, &QPushButton::clicked, this, &T_frmPremios::btNovoClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmPremios::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmPremios::btExcluirClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmPremios::btImprimirClick);
    connect(btCadastrar, &QPushButton::clicked, this, &T_frmPremios::btCadastrarClick);
    connect(btAlterarCad, &QPushButton::clicked, this, &T_frmPremios::btAlterarCadClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmPremios::btCancelarClick);
    // activated fires only when the operator picks an entry. The setCurrentIndex calls in
    // limparCampos and btAlterarClick therefore do not open the product choice or overwrite the
    // fields being loaded.
    connect(cboBaixar, &QComboBox::activated, this, &T_frmPremios::cboBaixarChange);
    connect(btDescontar, &QPushButton::clicked, this, &T_frmPremios::btDescontarClick);
    connect(btConfirmar, &QPushButton::clicked, this, &T_frmPremios::btConfirmarClick);
    // Leaving the expense panel posts nothing, since the redemption is booked only in
    // btConfirmarClick. The pages disabled by btDescontarClick have to be enabled again here.
    connect(btCancelarDesp, &QPushButton::clicked, this, [this] {
        pnldesp->hide();
        PageControl1->setEnabled(true);
    });
    // textEdited reacts to typing only, so setting the text from code would not start a search.
    connect(txtPesquisa, &QLineEdit::textEdited, this, &T_frmPremios::txtPesquisaChange);
    // Keeps the sub-accounts in step with the chosen account. It also runs while btDescontarClick
    // refills the accounts: clearing them gives an empty text, which stops after emptying the
    // sub-accounts, and the first account added becomes current and loads its own.
    connect(cboconta, &QComboBox::currentIndexChanged, this, [this] {
        cbosubconta->clear();
        // The entries are built as the code padded to five places, a space and the description, so
        // the first five characters give the code back: "12    LIMPEZA" yields "12". This holds
        // for codes of up to five characters, and the padding, the cut here and the cuts in
        // btConfirmarClick must change together.
        const QString conta = cboconta->currentText().left(5).trimmed();
        if (conta.isEmpty())
            return;
        ui::comErroMostrado([&] {
            const DataSet d = cash::subcontasDespesa(_dm().ConnecDm, conta, glb_filial);
            for (int i = 0; i < d.recordCount(); ++i)
                cbosubconta->addItem(d.field(i, QStringLiteral("idsubconta")).asString().leftJustified(5) +
                                     QLatin1Char(' ') + d.field(i, QStringLiteral("descricao")).asString());
        });
    });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    paginaCadastro(false);
}

// Gives the rows now in the grid, whether from the full list or from a search. A reload replaces
// them, so the handlers copy the row they need with premioDaLinha before calling carregar.
const DataSet& T_frmPremios::lista() const
{
    return modelo_->dataSet();
}

// Without the right fidelizacao the three maintenance buttons are disabled, while search and
// printing stay open. Redemption is not blocked here because btDescontarClick checks the same
// right itself and can ask for a release.
void T_frmPremios::primeiraExibicao()
{
    acao.clear();
    carregar();
    if (!acesso::temDireito(QStringLiteral("fidelizacao")))
        for (QPushButton* b : {btNovo, btAlterar, btExcluir})
            b->setEnabled(false);
}

// pontos goes into the query; it is 99999.99 unless a customer was handed over. If the query
// throws, setDataSet is not reached and the earlier rows stay in the grid. The first row is
// selected so that the buttons have a prize to act on.
void T_frmPremios::carregar()
{
    ui::comErroMostrado([&] { modelo_->setDataSet(listarPremios(_dm13().ConnecDm13, pontos)); });
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(0);
}

// Returns -1 only for an empty list. With rows but no current cell the view reports row -1, which
// becomes 0, so callers act on the first prize and need to test only for a negative result.
int T_frmPremios::linhaAtual() const
{
    if (modelo_->rowCount() == 0)
        return -1;
    return std::max(0, DBGrid1->currentIndex().row());
}

// Keeps the last text in mensagem and shows it with a single OK button. The focus moves after the
// message, so the operator lands on the field to correct once it is closed.
void T_frmPremios::aviso(const QString& texto, QChar tipo, QWidget* foco)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
    if (foco)
        foco->setFocus();
}

// Runs a query for each edit of the search text. Unlike carregar it passes no points, so the
// comparison in btDescontarClick is what holds back a prize dearer than the balance.
void T_frmPremios::txtPesquisaChange()
{
    ui::comErroMostrado(
        [&] { modelo_->setDataSet(pesquisarPremios(_dm13().ConnecDm13, rdCodigo->isChecked(), txtPesquisa->text())); });
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(0);
}

// Switches between the list (false) and the entry page (true), enabling just one of the two and
// hiding the entry tab while it is not in use. The heading is chosen from acao, so callers must
// set acao before opening the entry page; for the list its value does not matter.
void T_frmPremios::paginaCadastro(bool ativa)
{
    lblCabecalho->setText(!ativa                            ? QStringLiteral("Premios")
                          : acao == QLatin1String("alterar") ? QStringLiteral("Prêmios - Alteração")
                                                             : QStringLiteral("Prêmios - Cadastro"));
    tabCadastros->setEnabled(ativa);
    tabControle->setEnabled(!ativa);
    PageControl1->setTabVisible(1, ativa);
    PageControl1->setCurrentIndex(ativa ? 1 : 0);
}

// Puts the entry page in the state of a prize without a linked product: "Não" and the linked code
// "0" belong together. The "0" in the code field is a placeholder that btNovoClick replaces with
// the next code.
void T_frmPremios::limparCampos()
{
    txtCodigo->setText(QStringLiteral("0"));
    txtVinculado->setText(QStringLiteral("0"));
    txtDescricao->clear();
    txtQuantidade->setText(QStringLiteral("0"));
    txtCusto->setText(QStringLiteral("0"));
    txtPreco->setText(QStringLiteral("0"));
    txtPontos->clear();
    cboBaixar->setCurrentIndex(0);
}

// Also called by btCadastrarClick after a successful save. The fields are cleared before the next
// code is fetched, otherwise clearing would wipe it.
void T_frmPremios::btNovoClick()
{
    acao = QStringLiteral("cadastrar");
    paginaCadastro(true);
    limparCampos();
    btCadastrar->show();
    btAlterarCad->hide();
    ProximoPremio prox;
    if (!ui::comErroMostrado([&] { prox = proximoCodigo(_dm13().ConnecDm13); }))
        return;
    // The hint names the last prize, for example "Último prêmio cadastrado: '12 -  CANECA'". With
    // no earlier prize the label is emptied, so no old hint remains.
    lblUltimo->setText(prox.temUltimo ? QStringLiteral("Último prêmio cadastrado: '") + prox.ultimoCodigo +
                                            QStringLiteral(" -  ") + prox.ultimaDescricao + QLatin1Char('\'')
                                      : QString());
    txtCodigo->setText(prox.codigo);
    txtDescricao->setFocus();
}

void T_frmPremios::btAlterarClick()
{
    if (linhaAtual() < 0) {
        aviso(QStringLiteral("Nenhum premio cadastrado !"), QLatin1Char('C'));
        return;
    }
    // The whole prize is kept, not just the shown fields, because btAlterarCadClick needs its id
    // and the entry page does not display it.
    selecionado_ = premioDaLinha(lista(), linhaAtual());
    acao = QStringLiteral("alterar");
    paginaCadastro(true);
    btAlterarCad->show();
    btCadastrar->hide();
    txtCodigo->setText(selecionado_.codigo);
    txtDescricao->setText(selecionado_.descricao);
    txtQuantidade->setText(selecionado_.quantidade.format(u"0.00"));
    txtCusto->setText(selecionado_.custo.toString(5));
    txtPreco->setText(selecionado_.preco.toString(2));
    txtPontos->setText(selecionado_.pontos.toString(0));
    txtVinculado->setText(selecionado_.produtovinculado);
    cboBaixar->setCurrentIndex(selecionado_.baixaEstoque() ? 1 : 0);
    txtDescricao->setFocus();
}

void T_frmPremios::btCancelarClick()
{
    acao.clear();
    btAlterarCad->hide();
    paginaCadastro(false);
}

// "Não" resets the linked code to "0" and leaves the other fields as they are. "Sim" opens the
// product choice and copies code, description, cost and price from the product taken.
void T_frmPremios::cboBaixarChange()
{
    if (cboBaixar->currentIndex() == 0) {
        txtVinculado->setText(QStringLiteral("0"));
        return;
    }
    try {
        const auto p = produtos::servicos().escolherProduto(this, {});
        // Giving up the choice leaves the fields untouched. If the linked code is then still "0"
        // with "Sim" selected, lerCampos refuses to save.
        if (!p || p->isEmpty())
            return;
        txtVinculado->setText(p->field(0, QStringLiteral("codigo")).asString());
        // Brought to the same form as typed text: upper case and at most 50 characters, the limit
        // of the field.
        txtDescricao->setText(p->field(0, QStringLiteral("descricao")).asString().toUpper().left(50));
        txtCusto->setText(p->field(0, QStringLiteral("custo")).asCurrency().toString(5));
        txtPreco->setText(p->field(0, QStringLiteral("precovenda")).asCurrency().toString(2));
    } catch (const std::exception&) {
        aviso(QStringLiteral("Erro ao importar código! "), QLatin1Char('E'));
    }
}

// Fills the prize from the entry page for both saving handlers. It returns false, after a message,
// when stock is to be written off but no product is linked. The id is not set here; a change adds
// it in btAlterarCadClick.
bool T_frmPremios::lerCampos(Premio& p)
{
    if (cboBaixar->currentIndex() == 1 &&
        (txtVinculado->text().trimmed().isEmpty() || txtVinculado->text().trimmed() == QLatin1String("0"))) {
        aviso(QStringLiteral("Escolha um produto vinculado! "), QLatin1Char('E'), cboBaixar);
        return false;
    }
    p.codigo = txtCodigo->text().trimmed();
    p.descricao = txtDescricao->text();
    p.quantidade = Currency::fromString(txtQuantidade->text());
    p.custo = Currency::fromString(txtCusto->text());
    p.preco = Currency::fromString(txtPreco->text());
    p.pontos = Currency::fromString(txtPontos->text());
    // A blank linked code is stored as "0", the same value the page uses for no product.
    p.produtovinculado =
        txtVinculado->text().trimmed().isEmpty() ? QStringLiteral("0") : txtVinculado->text().trimmed();
    return true;
}

// A database error leaves the page open with the typed values, so the operator can correct and
// save again. After a success the list is reloaded and btNovoClick prepares an empty page with the
// next code, which lets several prizes be entered in a row.
void T_frmPremios::btCadastrarClick()
{
    Premio p;
    if (!lerCampos(p))
        return;
    try {
        cadastrarPremio(_dm13().ConnecDm13, p);
    } catch (const DbError& e) {
        aviso(QStringLiteral("Erro encontrado ") + db::textoAoOperador(e), QLatin1Char('E'));
        return;
    }
    aviso(QStringLiteral("Cadastrado com sucesso "), QLatin1Char('I'));
    carregar();
    btNovoClick();
}

void T_frmPremios::btAlterarCadClick()
{
    Premio p;
    if (!lerCampos(p))
        return;
    // An id of 0 means no stored prize was loaded, so there is no record to change.
    if (selecionado_.id == 0) {
        aviso(QStringLiteral("Nenhum premio cadastrado !"), QLatin1Char('C'));
        return;
    }
    // The record is found by the id kept when the page was opened, so it does not depend on the
    // row now current in the grid.
    p.id = selecionado_.id;
    try {
        alterarPremio(_dm13().ConnecDm13, p);
    } catch (const DbError& e) {
        aviso(QStringLiteral("Erro encontrado ") + db::textoAoOperador(e), QLatin1Char('E'));
        return;
    }
    // After a change the window returns to the list, unlike after a new prize, and the list is
    // read again to show the new values.
    aviso(QStringLiteral("Alterado com sucesso "), QLatin1Char('I'));
    btCancelarClick();
    carregar();
}

void T_frmPremios::btExcluirClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        aviso(QStringLiteral("Nenhum premio cadastrado !"), QLatin1Char('C'));
        return;
    }
    // A copy of the row: the question and the deletion use the same prize even though the list is
    // replaced afterwards.
    const Premio p = premioDaLinha(lista(), l);
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir o premio o '") + p.descricao + QStringLiteral("' ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    ui::comErroMostrado([&] { excluirPremio(_dm13().ConnecDm13, p.id); });
    // Runs after a failed deletion too, so the grid shows what is stored in either case.
    carregar();
}

// Prints the rows now in the grid, so a search narrows the printed list. The row index is raised
// from -1 to 0 when the list is empty.
void T_frmPremios::btImprimirClick()
{
    const report::TextReport r =
        impressao_fidelidade::listaPremios(lista(), std::max(0, linhaAtual()), cabecalhoPremio());
    report::PreviewWindow::preview(r.document(), opcoesPremio(), QStringLiteral("Lista de prêmios"), this);
}

// Joins the prize with the customer and the station. A customer code that is empty or not a number
// becomes 0. The account and sub-account keep their defaults here; btConfirmarClick sets them for
// prizes posted as an expense.
Resgate T_frmPremios::resgate(const Premio& p) const
{
    Resgate r;
    r.premio = p;
    r.codigocliente = codigocliente.trimmed().toLongLong();
    r.cliente = cliente;
    r.ip = glb_ip;
    return r;
}

// Takes a prize through its checks in order: balance, chosen row, right, enough points, rule. Each
// refusal returns before anything is posted. A prize with a linked product is then confirmed and
// posted at once, while any other only opens the expense panel and is posted by btConfirmarClick.
void T_frmPremios::btDescontarClick()
{
    // The balance comes from the label and not from pontos, because postar lowers only the label.
    // With 100.00 points and a prize of 30 redeemed, the next check works with 70.00.
    const Currency p = Currency::fromString(lblpontos->text());
    if (p <= Currency())
        return;
    const int l = linhaAtual();
    if (l < 0) {
        aviso(QStringLiteral("Selecione um prêmio para bonificar ! "), QLatin1Char('E'));
        return;
    }
    selecionado_ = premioDaLinha(lista(), l);
    // An operator with the right goes straight on; the release is requested only when it is
    // missing, and a refusal ends the redemption.
    if (!acesso::temDireito(QStringLiteral("fidelizacao")) &&
        !acesso::pedirLiberacao(QStringLiteral("fidelizacao"), QStringLiteral("Bonificar cliente"),
                                acesso::PedidoRemoto{true, codigocliente, cliente}))
        return;
    // A prize costing exactly the balance is allowed and brings it to 0.00.
    if (selecionado_.pontos > p) {
        aviso(QStringLiteral("Total de pontos do cliente insuficiente ! "), QLatin1Char('E'));
        return;
    }
    // A rule not set would divide by zero: refused before anything changes.
    if (!abatimentoDoPremio(selecionado_, regraDaTela())) {
        aviso(QStringLiteral("Configure a pontuação do cartão fidelidade antes de bonificar !"), QLatin1Char('E'));
        return;
    }
    if (selecionado_.baixaEstoque()) {
        if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma bonificação do prêmio '") + selecionado_.descricao +
                                          QStringLiteral("' ?"),
                                      QLatin1Char('Q'), {mbSim, mbNao}))
            return;
        // This redemption carries no account, and no receipt follows it.
        postar(resgate(selecionado_));
        return;
    }
    // Shows the cost of the prize, not its price, as the value to be posted as an expense.
    lblvalor->setText(selecionado_.custo.format(u"##0.00"));
    cboconta->clear();
    ui::comErroMostrado([&] {
        const DataSet d = cash::contasDespesa(_dm().ConnecDm, glb_filial);
        for (int i = 0; i < d.recordCount(); ++i)
            cboconta->addItem(d.field(i, QStringLiteral("conta")).asString().leftJustified(5) + QLatin1Char(' ') +
                              d.field(i, QStringLiteral("descricao")).asString());
    });
    // With the pages disabled, the list and the change button cannot replace selecionado_ while
    // the account is being chosen; the confirmation uses that prize.
    PageControl1->setEnabled(false);
    pnldesp->show();
    cboconta->setFocus();
}

// Books the redemption and only then updates the screen. On an error the message is shown and
// false is returned, with the balance and list untouched, so btConfirmarClick prints nothing.
bool T_frmPremios::postar(const Resgate& r)
{
    ResultadoResgate res;
    if (!ui::comErroMostrado(
            [&] { res = resgatarPremio(_dm13().ConnecDm13, sessaoAtual(), regraDaTela(), r, baixaEstoquePremio()); }))
        return false;
    valorabatimento = res.abatimento;
    // Lowers the balance by the points of the prize: "100.00" less 30 becomes "70.00". The label
    // is written in the format it is read back from at the next redemption.
    const Currency restante = Currency::fromString(lblpontos->text()) - r.premio.pontos;
    lblpontos->setText(restante.format(u"##0.00"));
    carregar();
    return true;
}

void T_frmPremios::btConfirmarClick()
{
    // The account and the sub-account must exist, be released, and the sub-account be an expense.
    const QString conta = cboconta->currentText().left(5).trimmed();
    // Cut the same way as the account: five places, then trimmed. With no sub-account chosen it is
    // empty.
    const QString subconta = cbosubconta->currentText().left(5).trimmed();
    DataSet contas, sub;
    // Both are read again at confirmation, so the checks below use their present state and not the
    // one at the time the lists were filled.
    if (!ui::comErroMostrado([&] {
            contas = cash::contasDespesa(_dm().ConnecDm, glb_filial);
            sub = cash::subcontaDespesa(_dm().ConnecDm, conta, subconta, glb_filial);
        }))
        return;
    // locate also moves to the matching record, and the test of liberada below reads that record.
    // The order of these two steps must stay.
    if (conta.isEmpty() || !contas.locate(QStringLiteral("conta"), conta)) {
        aviso(QStringLiteral("Conta não encontrada !"), QLatin1Char('I'), cboconta);
        return;
    }
    // Only the value "N" blocks the account; the sub-account tests below follow the same rule.
    if (contas.field(QStringLiteral("liberada")).asString() == QLatin1String("N")) {
        aviso(QStringLiteral("Conta bloqueada !"), QLatin1Char('I'), cboconta);
        return;
    }
    if (sub.isEmpty()) {
        aviso(QStringLiteral("Sub-Conta não encontrada !"), QLatin1Char('I'), cbosubconta);
        return;
    }
    if (sub.field(0, QStringLiteral("liberada")).asString() == QLatin1String("N")) {
        aviso(QStringLiteral("Sub-Conta bloqueada !"), QLatin1Char('I'), cbosubconta);
        return;
    }
    if (sub.field(0, QStringLiteral("despesa")).asString() == QLatin1String("N")) {
        aviso(QStringLiteral("Sub-Conta deve ser uma despesas !"), QLatin1Char('I'), cbosubconta);
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma bonificação do premio '") + selecionado_.descricao +
                                      QStringLiteral("' ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // Built after the checks and the operator's consent, from the prize chosen in
    // btDescontarClick. The account and sub-account passed on are the ones just verified.
    Resgate r = resgate(selecionado_);
    r.conta = conta;
    r.subconta = subconta;
    if (!postar(r))
        return;
    imprimirRecibo(r);
}

// Called after the redemption is booked, so declining or closing the print does not undo it. The
// parameter modelo chooses the way: a value starting with "1" goes to the fiscal printer, any
// other offers a receipt in the preview window.
void T_frmPremios::imprimirRecibo(const Resgate& r)
{
    const Parametros p = parametrosAtuais();
    const impressao_fidelidade::Cabecalho cab = cabecalhoPremio();
    if (p.ecf.texto(QStringLiteral("modelo")).startsWith(QLatin1Char('1'))) {
        // The management report on the Bematech printer; the expense panel stays open.
        const fiscal::Impressora imp = fiscal::servicos().impressora();
        // Takes the full texts of the two lists, code and description, so they must still be
        // filled at this point.
        const QStringList linhas =
            impressao_fidelidade::linhasRelatorioGerencial(r, cab, cboconta->currentText(), cbosubconta->currentText());
        // The lines are joined into a single text for the report, and the printer's result is
        // handed on to be shown.
        fiscal::servicos().mostrarRetorno(RelatorioGerencialECF(imp, {linhas.join(QLatin1Char('\n'))}));
        return;
    }
    if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir recibo do prêmio ? "), QLatin1Char('Q'), {mbSim, mbNao})) {
        const report::TextReport rel =
            impressao_fidelidade::reciboPremio(r, cab, int(p.ecf.inteiro(QStringLiteral("avancolinhas"))));
        report::PreviewWindow::preview(rel.document(), opcoesPremio(), QStringLiteral("Recibo de prêmio"), this);
    }
    // Runs whether the receipt was printed or declined, and gives the pages back for the next
    // prize.
    pnldesp->hide();
    PageControl1->setEnabled(true);
}
