/*
 * Maintains the sellers' register: a grid lists the sellers of a branch and category, and a panel
 * below it, hidden until needed, serves both inclusion and alteration. carregarLista fills lista_,
 * the shared list from which the grid, the duplicate checks, the alteration, the exclusion and the
 * printed listing work. Inclusion goes from btNovoClick through abrirPainel to btokClick,
 * alteration from btAlterarClick to btAlteraOkClick; lerCampos reads the fields for both. Which OK
 * button is shown tells the two modes apart. Field checks run from eventFilter as the focus moves,
 * so the order of focusing, showing and hiding matters throughout.
 */
#include "sales_reports/screens/T_FrmVendedores.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "core/ValidaCPFCNPJ.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/screens/ListagemVendedores.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Borrowed from the data module, which keeps ownership; the vendedores functions receive it as an
// argument.
Connection& conexaoVendedores()
{
    return _dm().ConnecDm;
}

// Builds a text field with a length limit, turned over to ui::campoMaiusculo unless maiusculas is
// false, as it is for the e-mail and the registration number.
QLineEdit* campoTexto(QWidget* pai, const char* nome, int tamanho, bool maiusculas = true)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    if (maiusculas)
        ui::campoMaiusculo(e);
    return e;
}

// Builds an amount field that starts at zero. comSinal selects the signed number type, needed by
// txtDevolucao, whose accepted range goes down to -100; the other amounts start at 0.
QLineEdit* campoValor(QWidget* pai, const QString& nome, bool comSinal = false)
{
    auto* e = new QLineEdit(QStringLiteral("0.00"), pai);
    e->setObjectName(nome);
    ui::campoNumerico(e, comSinal ? ui::TipoNumero::ComSinal : ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(e);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    return e;
}

// With an input mask, text() drops the blanks but keeps the separators, so an empty phone field
// reads "()-" and not an empty string. The CPF and CNPJ checks therefore reduce the text to digits
// before testing for emptiness.
QLineEdit* campoMascara(QWidget* pai, const char* nome, const QString& mascara)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(mascara);
    return e;
}

// The somenteLista property is what eventFilter looks for to hold back typed keys. It takes effect
// only on boxes that also have the filter installed.
QComboBox* caixaLista(QWidget* pai, const char* nome, const QStringList& itens)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setProperty("somenteLista", true);
    return c;
}

// Writes an amount with two decimals, the same precision to which lerCampos rounds when it reads
// the field back.
QString textoValor(const Currency& v)
{
    return v.toString(2);
}

} // namespace

// Creates the widgets in three groups: the selection band with the grid, the edit panel with its
// two pages, and the button bar. No list is loaded here; that waits for FormShow.
T_FrmVendedores::T_FrmVendedores(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_FrmVendedores"));
    setWindowTitle(QStringLiteral("Cadastro de Vendedores"));
    resize(760, 600);

    // Top band.
    cboFilial = caixaLista(this, "cboFilial", {});
    cboFilial->setMinimumWidth(260);
    // The first entry has a special role: choosing it makes cboSelCatSelect reset the screen
    // through FormShow.
    cboSelCat = caixaLista(this, "cboSelCat", vendedores::filtrosCategoria());

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    // The column order must match the field list in DBGrid1TitleClick, which turns a clicked
    // column number into a sort field.
    modelo_->setColumns({{QStringLiteral("codigo"), QStringLiteral("codigo")},
                         {QStringLiteral("nome"), QStringLiteral("nome")},
                         {QStringLiteral("ativo"), QStringLiteral("Ativo")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, lista_);
    DBGrid1->setColumnWidth(0, 61);
    DBGrid1->setColumnWidth(1, 272);
    DBGrid1->setColumnWidth(2, 30);
    // Without clickable sections the header would not emit sectionClicked, and sorting by title
    // would stop working.
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    pnlBotoes = new QFrame(this);
    btNovo = new QPushButton(QStringLiteral("&Novo"), pnlBotoes);
    btAlterar = new QPushButton(QStringLiteral("&Alterar"), pnlBotoes);
    btExcluir = new QPushButton(QStringLiteral("E&xcluir"), pnlBotoes);
    btImprimir = new QPushButton(QStringLiteral("Im&primir"), pnlBotoes);
    btSair = new QPushButton(QStringLiteral("&Sair"), pnlBotoes);
    auto* botoes = new QHBoxLayout(pnlBotoes);
    for (QPushButton* b : {btNovo, btAlterar, btExcluir, btImprimir})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btSair);

    // The edit panel and its two pages.
    pnlEdicao = new QFrame(this);
    pnlEdicao->setFrameShape(QFrame::StyledPanel);
    PageControl1 = new QTabWidget(pnlEdicao);
    // The page is created without a parent; addTab later gives it to the tab widget, which then
    // owns it and its fields.
    auto* comissao = new QWidget;
    TxtCodigo = campoTexto(comissao, "TxtCodigo", 3);
    TxtCodigo->setMaximumWidth(60);
    Edit2 = campoTexto(comissao, "Edit2", 30);
    txtEndereco = campoTexto(comissao, "txtEndereco", 30);
    txtBairro = campoTexto(comissao, "txtBairro", 20);
    txtCidade = campoTexto(comissao, "txtCidade", 20);
    txtCep = campoTexto(comissao, "txtCep", 10);
    cboEstado = caixaLista(comissao, "cboEstado", vendedores::estados());
    // This is only the starting choice. Saving a new seller does not reset the box, so the last
    // state used is offered for the next one.
    cboEstado->setCurrentText(QStringLiteral("PE"));
    txtMeta = campoValor(comissao, QStringLiteral("txtMeta"));
    txtQtdMeta = campoValor(comissao, QStringLiteral("txtQtdMeta"));
    txtQtdMeta->setText(QStringLiteral("0"));
    auto* itens = new QGroupBox(QStringLiteral("Percentual de comissões itens"), comissao);
    auto* gItens = new QGridLayout(itens);
    // Ten classes, A to J, laid out five to a row with a label and a field each. For i = 7 the
    // letter is H, in row 1, label in column 4 and field in column 5. The letter ends the object
    // name, and lerCampos uses it in its message.
    for (int i = 0; i < 10; ++i) {
        const QString letra = QString(QChar(u'A' + i));
        txtClasse.at(size_t(i)) = campoValor(itens, QStringLiteral("txtClasse") + letra);
        gItens->addWidget(new QLabel(letra, itens), i / 5, (i % 5) * 2);
        gItens->addWidget(txtClasse.at(size_t(i)), i / 5, (i % 5) * 2 + 1);
    }
    auto* valores = new QGroupBox(QStringLiteral("Percentual de comissões valores"), comissao);
    auto* gValores = new QGridLayout(valores);
    txtDinheiro = campoValor(valores, QStringLiteral("txtDinheiro"));
    txtCheque = campoValor(valores, QStringLiteral("txtCheque"));
    txtCartao = campoValor(valores, QStringLiteral("txtCartao"));
    txtCrediario = campoValor(valores, QStringLiteral("txtCrediario"));
    txtFinanceira = campoValor(valores, QStringLiteral("txtFinanceira"));
    txtRecebimento = campoValor(valores, QStringLiteral("txtRecebimento"));
    txtDevolucao = campoValor(valores, QStringLiteral("txtDevolucao"), true);
    const std::vector<std::pair<QString, QLineEdit*>> porValor = {
        {QStringLiteral("Dinheiro :"), txtDinheiro},    {QStringLiteral("Cheque:"), txtCheque},
        {QStringLiteral("Cartão:"), txtCartao},         {QStringLiteral("Crediário:"), txtCrediario},
        {QStringLiteral("Financeira:"), txtFinanceira}, {QStringLiteral("Recebimento:"), txtRecebimento},
        {QStringLiteral("Devolução:"), txtDevolucao}};
    // Four pairs go in a row: index 5, Recebimento, lands in row 1 with its label in column 2 and
    // its field in column 3.
    for (size_t i = 0; i < porValor.size(); ++i) {
        gValores->addWidget(new QLabel(porValor[i].first, valores), int(i / 4), int(i % 4) * 2);
        gValores->addWidget(porValor[i].second, int(i / 4), int(i % 4) * 2 + 1);
    }
    cboAtivo = caixaLista(comissao, "cboAtivo", {QStringLiteral("Sim"), QStringLiteral("Não")});
    cboCategoria = caixaLista(comissao, "cboCategoria", vendedores::categorias());
    auto* g1 = new QGridLayout(comissao);
    int r = 0;
    // Adds one row with one or two labelled fields and advances r. The counter is captured by
    // reference, so the group boxes placed between calls share the same numbering.
    const auto linha = [&](const QString& rotulo, QWidget* campo, const QString& rotulo2 = {},
                           QWidget* campo2 = nullptr) {
        g1->addWidget(new QLabel(rotulo, comissao), r, 0);
        g1->addWidget(campo, r, 1);
        if (campo2) {
            g1->addWidget(new QLabel(rotulo2, comissao), r, 2);
            g1->addWidget(campo2, r, 3);
        }
        ++r;
    };
    linha(QStringLiteral("Código:"), TxtCodigo);
    linha(QStringLiteral("Nome:"), Edit2);
    linha(QStringLiteral("Endereço:"), txtEndereco, QStringLiteral("Bairro:"), txtBairro);
    linha(QStringLiteral("Cidade:"), txtCidade, QStringLiteral("CEP:"), txtCep);
    linha(QStringLiteral("Estado:"), cboEstado, QStringLiteral("Meta Mensal R$:"), txtMeta);
    linha(QStringLiteral("Qtd.Meta mensal:"), txtQtdMeta);
    // Each group box spans the four columns used by linha and takes a row of its own.
    g1->addWidget(itens, r++, 0, 1, 4);
    g1->addWidget(valores, r++, 0, 1, 4);
    linha(QStringLiteral("Ativo :"), cboAtivo, QStringLiteral("Categoria:"), cboCategoria);
    PageControl1->addTab(comissao, QStringLiteral("Dados comissão"));

    auto* faturamento = new QWidget;
    auto* documentacao = new QGroupBox(QStringLiteral("Documentação"), faturamento);
    MaskCpf = campoMascara(documentacao, "MaskCpf", QStringLiteral("999.999.999/99;_"));
    MaskCnpj = campoMascara(documentacao, "MaskCnpj", QStringLiteral("99.999.999/9999-99;_"));
    txtInscricao = campoTexto(documentacao, "txtInscricao", 20, false);
    txtRg = campoTexto(documentacao, "txtRg", 15);
    MaskFone1 = campoMascara(documentacao, "MaskFone1", QStringLiteral("(99)9999-9999;_"));
    MaskFone2 = campoMascara(documentacao, "MaskFone2", QStringLiteral("(99)9999-9999;_"));
    txtEmail = campoTexto(documentacao, "txtEmail", 60, false);
    memoObs = new QPlainTextEdit(documentacao);
    memoObs->setObjectName(QStringLiteral("memoObs"));
    // Tab leaves the remark for the next field instead of being typed into the text.
    memoObs->setTabChangesFocus(true);
    auto* g2 = new QGridLayout(documentacao);
    int r2 = 0;
    for (const auto& [rotulo, campo] :
         std::vector<std::pair<QString, QWidget*>>{{QStringLiteral("CPF:"), MaskCpf},
                                                   {QStringLiteral("CNPJ:"), MaskCnpj},
                                                   {QStringLiteral("Insc.:"), txtInscricao},
                                                   {QStringLiteral("RG :"), txtRg},
                                                   {QStringLiteral("Tefone:"), MaskFone1},
                                                   {QStringLiteral("Tefone:"), MaskFone2},
                                                   {QStringLiteral("email:"), txtEmail},
                                                   {QStringLiteral("Observação:"), memoObs}}) {
        g2->addWidget(new QLabel(rotulo, documentacao), r2, 0);
        g2->addWidget(campo, r2++, 1);
    }
    (new QVBoxLayout(faturamento))->addWidget(documentacao);
    PageControl1->addTab(faturamento, QStringLiteral("Dados faturamento"));

    // Two separate OK buttons share the panel: btok inserts and btAlteraOk alters. abrirPainel
    // shows one of them, and emInclusao reads the mode from that.
    btok = new QPushButton(QStringLiteral("&OK"), pnlEdicao);
    btok->setObjectName(QStringLiteral("btok"));
    btAlteraOk = new QPushButton(QStringLiteral("OK"), pnlEdicao);
    btAlteraOk->setObjectName(QStringLiteral("btAlteraOk"));
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlEdicao);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    auto* botoesEdicao = new QHBoxLayout;
    botoesEdicao->addStretch();
    botoesEdicao->addWidget(btok);
    botoesEdicao->addWidget(btAlteraOk);
    botoesEdicao->addWidget(btCancelar);
    auto* edicao = new QVBoxLayout(pnlEdicao);
    edicao->addWidget(PageControl1);
    edicao->addLayout(botoesEdicao);
    // The explicit hide matters beyond appearance: emInclusao and eventFilter test isHidden() on
    // the panel to know whether an edit is open.
    pnlEdicao->hide();
    btAlteraOk->hide();

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Filial :"), this));
    topo->addWidget(cboFilial);
    topo->addWidget(new QLabel(QStringLiteral("Categoria :"), this));
    topo->addWidget(cboSelCat);
    topo->addStretch();
    auto* tela = new QVBoxLayout(this);
    tela->addWidget(rotuloTitulo(QStringLiteral("Manutenção de vendedores"), this));
    tela->addLayout(topo);
    tela->addWidget(DBGrid1, 1);
    tela->addWidget(pnlEdicao);
    tela->addWidget(pnlBotoes);

    connect(btNovo, &QPushButton::clicked, this, &T_FrmVendedores::btNovoClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_FrmVendedores::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_FrmVendedores::btExcluirClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmVendedores::btImprimirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btok, &QPushButton::clicked, this, &T_FrmVendedores::btokClick);
    connect(btAlteraOk, &QPushButton::clicked, this, &T_FrmVendedores::btAlteraOkClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_FrmVendedores::btCancelarClick);
    // activated is emitted for a user's choice, not when code changes the index. The preenchendo_
    // test adds a second barrier while the box is being refilled.
    connect(cboFilial, &QComboBox::activated, this, [this](int) {
        if (!preenchendo_)
            cboFilialSelect();
    });
    connect(cboSelCat, &QComboBox::activated, this, [this](int) { cboSelCatSelect(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_FrmVendedores::DBGrid1TitleClick);
    // Only these widgets pass through eventFilter. A new field that needs a check on entry or
    // exit, or a new list box that should refuse typing, must be added here.
    for (QWidget* w : std::initializer_list<QWidget*>{cboFilial, cboSelCat, DBGrid1, TxtCodigo, Edit2, MaskCpf,
                                                      MaskCnpj, cboEstado, cboAtivo, cboCategoria})
        w->installEventFilter(this);
}

void T_FrmVendedores::primeiraExibicao()
{
    FormShow();
}

// The entry for all branches is returned whole, so callers can compare it with
// vendedores::todas(); from the other entries only the first five characters, the code, are taken.
QString T_FrmVendedores::filial() const
{
    const QString t = cboFilial->currentText();
    return t == vendedores::todas() ? t : t.left(5);
}

// Uses isHidden(), which reports the widget's own hidden state, so the answer does not depend on
// whether the parent window is on screen.
bool T_FrmVendedores::emInclusao() const
{
    return !pnlEdicao->isHidden() && !btok->isHidden();
}

// Returns -1 when the list is empty or its current row lies outside it, so callers need a single
// test before reading a row.
int T_FrmVendedores::linhaAtual() const
{
    const int i = lista_.currentRow();
    return i >= 0 && i < lista_.recordCount() ? i : -1;
}

// The message comes first and the focus second, so the user lands in the field to correct once the
// message is closed.
void T_FrmVendedores::aviso(const QString& texto, QChar tipo, QWidget* foco)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
    if (foco)
        foco->setFocus();
}

// Puts the screen in its opening state. It runs on the first display and again when the first
// category is chosen, so it must remain repeatable.
void T_FrmVendedores::FormShow()
{
    setWindowTitle(glb_titulo);
    PageControl1->setCurrentIndex(0);
    preenchendo_ = true;
    cboFilial->clear();
    // Only the logged-in branch is in the box at first; cboFilialEnter brings in the others when
    // the box is entered.
    cboFilial->addItem(glb_filial);
    cboSelCat->setCurrentIndex(0);
    preenchendo_ = false;
    // Access is denied by default. An error while reading the right also counts as no right, and
    // then the four maintenance buttons stay disabled and the list is not loaded.
    bool tem = false;
    if (!ui::comErroMostrado([&] { tem = acesso::temDireito(QStringLiteral("rotcadvendedor")); }))
        tem = false;
    for (QPushButton* b : {btNovo, btAlterar, btExcluir, btImprimir})
        b->setEnabled(tem);
    if (!tem) {
        aviso(QStringLiteral("Você não tem acesso a esta área ") + glb_operador + QStringLiteral(" !"), u'E');
        return;
    }
    carregarLista();
    DBGrid1->setFocus();
}

// Reloads the list with the branch, category and order now in force and returns to the given
// seller. An empty code, or one no longer listed, leads to the first row. With all branches listed
// the same code can appear more than once, and filialCodigo then picks the right row.
void T_FrmVendedores::carregarLista(const QString& codigo, const QString& filialCodigo)
{
    ui::comErroMostrado([&] {
        lista_ = vendedores::listar(conexaoVendedores(), filial(), cboSelCat->currentText(), ordem_);
        modelo_->setDataSet(lista_);
        int linha = 0;
        if (!codigo.isEmpty())
            for (int i = 0; i < lista_.recordCount(); ++i)
                if (lista_.field(i, QStringLiteral("codigo")).asString() == codigo &&
                    (filialCodigo.isEmpty() ||
                     lista_.field(i, QStringLiteral("codigofilial")).asString() == filialCodigo)) {
                    linha = i;
                    break;
                }
        // The list's row and the grid's selection are set together, because linhaAtual reads the
        // list while the user sees the grid. An empty list gets no grid selection.
        lista_.setCurrentRow(linha);
        if (!lista_.isEmpty())
            DBGrid1->setCurrentIndex(modelo_->index(linha, 0));
    });
}

// The entries are fetched before the box is cleared, so a failed query leaves the box as it was.
void T_FrmVendedores::cboFilialEnter()
{
    QStringList itens;
    if (!ui::comErroMostrado([&] { itens = vendedores::itensFiliais(conexaoVendedores(), glb_operador, glb_filial); }))
        return;
    preenchendo_ = true;
    cboFilial->clear();
    cboFilial->addItems(itens);
    // Entries may hold more text than the code, hence the search by beginning. If the logged-in
    // branch is not found, the first entry is selected.
    const int k = cboFilial->findText(glb_filial, Qt::MatchStartsWith);
    cboFilial->setCurrentIndex(k >= 0 ? k : 0);
    preenchendo_ = false;
}

void T_FrmVendedores::cboFilialSelect()
{
    carregarLista();
}

// The first entry resets everything, including the branch, through FormShow; the others reload the
// list and keep the branch in the box.
void T_FrmVendedores::cboSelCatSelect()
{
    if (cboSelCat->currentIndex() == 0)
        FormShow();
    else
        carregarLista();
}

// The chosen field stays in ordem_, so later reloads keep the order. A column outside the three
// fields is ignored.
void T_FrmVendedores::DBGrid1TitleClick(int coluna)
{
    const QStringList campos = {QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("ativo")};
    if (coluna < 0 || coluna >= campos.size())
        return;
    ordem_ = campos.at(coluna);
    carregarLista();
}

// Jumps to the first seller whose name starts with the typed text, comparing upper and lower case
// as different. The search starts at the top each time, so repeating a key returns to the same
// row; without a match the selection stays.
void T_FrmVendedores::DBGrid1KeyPress(const QString& texto)
{
    for (int i = 0; i < lista_.recordCount(); ++i)
        if (lista_.field(i, QStringLiteral("nome")).asString().startsWith(texto, Qt::CaseSensitive)) {
            lista_.setCurrentRow(i);
            DBGrid1->setCurrentIndex(modelo_->index(i, 0));
            return;
        }
}

// Opens the panel in one of its two modes. The OK buttons must be switched before the focus is
// set, because entering TxtCodigo runs TxtCodigoEnter, which asks emInclusao. The code is locked
// during alteration, since it identifies the stored row.
void T_FrmVendedores::abrirPainel(bool alteracao)
{
    PageControl1->setCurrentIndex(0);
    btok->setVisible(!alteracao);
    btAlteraOk->setVisible(alteracao);
    TxtCodigo->setEnabled(!alteracao);
    pnlEdicao->show();
    pnlEdicao->setEnabled(true);
    // The focus goes into the panel before the buttons hide, so it never passes through the branch
    // box (whose entering fills it again).
    (alteracao ? Edit2 : TxtCodigo)->setFocus();
    pnlBotoes->hide();
}

// Reverses abrirPainel: the buttons return and the grid takes the focus while the panel is still
// shown. Hiding the panel first would let Qt pass the focus to some other widget, possibly the
// branch box, which refills on entry.
void T_FrmVendedores::fecharPainel()
{
    pnlBotoes->show();
    DBGrid1->setFocus();
    pnlEdicao->hide();
    TxtCodigo->setEnabled(true);
}

// A new seller is stored under the branch returned by filial(), so the entry for all branches is
// refused. The manager's release is asked for before the panel opens.
void T_FrmVendedores::btNovoClick()
{
    if (filial() == vendedores::todas()) {
        aviso(QStringLiteral("Escolha a filial do novo vendedor !"), u'C');
        return;
    }
    if (!acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Inclusão de um novo vendedor ")))
        return;
    cboAtivo->setCurrentIndex(0);
    abrirPainel(false);
}

// Reloads the list so that the proposed code takes account of the sellers stored by now, and keeps
// the current row by passing its code. The proposal replaces what was in the field and is
// selected, so typing overwrites it.
void T_FrmVendedores::TxtCodigoEnter()
{
    if (!emInclusao())
        return;
    carregarLista(lista_.isEmpty() || linhaAtual() < 0
                      ? QString()
                      : lista_.field(linhaAtual(), QStringLiteral("codigo")).asString());
    TxtCodigo->setText(vendedores::proporCodigo(lista_));
    TxtCodigo->selectAll();
}

// The completed form of the code is written back before the lookup, so the comparison uses the
// text that will be saved. During alteration, or with an empty field, nothing is checked.
void T_FrmVendedores::TxtCodigoExit()
{
    if (!emInclusao() || TxtCodigo->text().trimmed().isEmpty())
        return;
    TxtCodigo->setText(CompletaZeros(TxtCodigo->text().trimmed(), 3));
    // When this runs from eventFilter, verificando_ is set, so returning the focus here does not
    // call TxtCodigoEnter and the repeated code stays visible for correction.
    if (vendedores::codigoNaLista(lista_, TxtCodigo->text()))
        aviso(vendedores::codigoExistente(), u'I', TxtCodigo);
}

// proximo is the widget gaining the focus. Moving to Cancel skips the check, so giving up raises
// no warning. Alteration skips it too, because the seller's own name is already in the list.
void T_FrmVendedores::Edit2Exit(QWidget* proximo)
{
    if (proximo == btCancelar || !emInclusao())
        return;
    if (vendedores::nomeNaLista(lista_, Edit2->text().trimmed()))
        aviso(QStringLiteral("Já existe este vendedor ! "), u'C', Edit2);
}

// An empty CPF is accepted. The digits are taken out first because the mask's separators remain in
// the text even when nothing was typed.
void T_FrmVendedores::MaskCpfExit()
{
    const QString d = vendedores::digitos(MaskCpf->text());
    if (!d.isEmpty() && !ValidaCPF(d))
        aviso(QStringLiteral("CPF Errado !"), u'E', MaskCpf);
}

void T_FrmVendedores::MaskCnpjExit()
{
    const QString d = vendedores::digitos(MaskCnpj->text());
    if (!d.isEmpty() && !ValidaCNPJ(d))
        aviso(QStringLiteral("CNPJ Errado !"), u'E', MaskCnpj);
}

// Reads the panel into a Vendedor, or returns nothing after warning about the first amount outside
// its range. Both OK handlers stop on an empty result, so no record is written with an amount out
// of range.
std::optional<vendedores::Vendedor> T_FrmVendedores::lerCampos()
{
    // Ties a field to the member it fills and to its limits, both inclusive and in whole units. A
    // null nome marks a class percentage, whose name is built from the field.
    struct Faixa {
        QLineEdit* campo;
        Currency* destino;
        int minimo, maximo;
        const char* nome;
    };
    // The table stores pointers into v, so v must stay in place until the loop below has finished.
    vendedores::Vendedor v;
    std::vector<Faixa> faixas = {{txtMeta, &v.cotamensal, 0, 999999, "Meta Mensal R$"},
                                 {txtQtdMeta, &v.cotaqtdmensal, 0, 999999999, "Qtd.Meta mensal"}};
    for (int i = 0; i < 10; ++i)
        faixas.push_back({txtClasse.at(size_t(i)), &v.classes.at(size_t(i)), 0, 100, nullptr});
    faixas.insert(faixas.end(), {{txtDinheiro, &v.dinheiro, 0, 100, "Dinheiro"},
                                 {txtCheque, &v.cheque, 0, 100, "Cheque"},
                                 {txtCartao, &v.cartao, 0, 100, "Cartão"},
                                 {txtCrediario, &v.crediario, 0, 100, "Crediário"},
                                 {txtFinanceira, &v.financeira, 0, 100, "Financeira"},
                                 {txtRecebimento, &v.recebimento, 0, 100, "Recebimento"},
                                 {txtDevolucao, &v.devolucaovenda, -100, 100, "Devolução"}});
    for (const Faixa& f : faixas) {
        const QString t = f.campo->text().trimmed();
        // An empty number field counts as 0.
        const Currency valor = t.isEmpty() ? Currency() : Currency::fromString(t).rounded(2);
        // The comparison uses the rounded value: 100.004 becomes 100.00 and passes a limit of 100,
        // while 100.01 is refused.
        if (valor < Currency::fromUnits(f.minimo) || valor > Currency::fromUnits(f.maximo)) {
            // For txtClasseC the last letter of the object name gives "Comissão C", so renaming
            // these fields changes the message.
            const QString nome =
                f.nome ? QString::fromUtf8(f.nome) : QStringLiteral("Comissão ") + f.campo->objectName().right(1);
            // The amount fields are all on the first page, which must be in front before aviso can
            // put the focus on one of them.
            PageControl1->setCurrentIndex(0);
            aviso(QStringLiteral("%1: informe um valor de %2 a %3 !").arg(nome).arg(f.minimo).arg(f.maximo), u'C',
                  f.campo);
            return std::nullopt;
        }
        *f.destino = valor;
    }
    // The branch comes from the box at the top. Alteration does not rely on it to find the row; it
    // passes the key stored when the panel was opened.
    v.codigofilial = filial();
    v.codigo = TxtCodigo->text().trimmed();
    v.nome = Edit2->text().trimmed();
    v.endereco = txtEndereco->text();
    v.bairro = txtBairro->text();
    v.cidade = txtCidade->text();
    v.cep = txtCep->text();
    v.estado = cboEstado->currentText();
    v.cpf = MaskCpf->text();
    v.cnpj = MaskCnpj->text();
    v.inscricao = txtInscricao->text();
    v.rg = txtRg->text();
    v.telefone1 = MaskFone1->text();
    v.telefone2 = MaskFone2->text();
    v.email = txtEmail->text();
    v.observacao = memoObs->toPlainText();
    // Position 0 is "Sim". The reading here, preencherCampos and btNovoClick all depend on that
    // order of entries.
    v.ativo = cboAtivo->currentIndex() == 0;
    v.categoria = cboCategoria->currentText();
    return v;
}

// The counterpart of lerCampos: a new seller field has to be added in both, otherwise an
// alteration would not carry the stored value through the panel.
void T_FrmVendedores::preencherCampos(const vendedores::Vendedor& v)
{
    TxtCodigo->setText(v.codigo);
    Edit2->setText(v.nome);
    txtEndereco->setText(v.endereco);
    txtBairro->setText(v.bairro);
    txtCidade->setText(v.cidade);
    txtCep->setText(v.cep);
    // findText returns -1 for a state that is not in the list, and the first entry is then
    // selected; that entry is what lerCampos would read on OK.
    cboEstado->setCurrentIndex(std::max(0, cboEstado->findText(v.estado)));
    txtMeta->setText(textoValor(v.cotamensal));
    txtQtdMeta->setText(textoValor(v.cotaqtdmensal));
    for (int i = 0; i < 10; ++i)
        txtClasse.at(size_t(i))->setText(textoValor(v.classes.at(size_t(i))));
    txtDinheiro->setText(textoValor(v.dinheiro));
    txtCheque->setText(textoValor(v.cheque));
    txtCartao->setText(textoValor(v.cartao));
    txtCrediario->setText(textoValor(v.crediario));
    txtFinanceira->setText(textoValor(v.financeira));
    txtRecebimento->setText(textoValor(v.recebimento));
    txtDevolucao->setText(textoValor(v.devolucaovenda));
    MaskCpf->setText(v.cpf);
    MaskCnpj->setText(v.cnpj);
    txtInscricao->setText(v.inscricao);
    txtRg->setText(v.rg);
    MaskFone1->setText(v.telefone1);
    MaskFone2->setText(v.telefone2);
    txtEmail->setText(v.email);
    memoObs->setPlainText(v.observacao);
    cboAtivo->setCurrentIndex(v.ativo ? 0 : 1);
    cboCategoria->setCurrentIndex(std::max(0, cboCategoria->findText(v.categoria)));
}

// Stores a new seller. Only a successful insert empties the fields and closes the panel; a refused
// amount, an error or a repeated code leaves it open.
void T_FrmVendedores::btokClick()
{
    const std::optional<vendedores::Vendedor> v = lerCampos();
    if (!v)
        return;
    vendedores::Gravacao g = vendedores::Gravacao::Gravada;
    if (!ui::comErroMostrado([&] { g = vendedores::inserir(conexaoVendedores(), *v); }))
        return; // the panel stays open with what was typed
    if (g == vendedores::Gravacao::CodigoExistente) {
        // The database has the last word on repeated codes, as the list may be older. The focus
        // move here is not covered by verificando_, so entering TxtCodigo can reload the list and
        // propose another code.
        aviso(vendedores::codigoExistente(), u'I', TxtCodigo);
        return;
    }
    // Every text of the seller is emptied, the documents, phones and remark too, so that no seller's
    // data fills the next record; the state, the percentages and the choice boxes stay.
    for (QLineEdit* e : {TxtCodigo, Edit2, txtEndereco, txtBairro, txtCidade, txtCep, txtInscricao, txtRg, txtEmail,
                         MaskCpf, MaskCnpj, MaskFone1, MaskFone2})
        e->clear();
    memoObs->clear();
    txtQtdMeta->setText(QStringLiteral("0"));
    // The key is taken from v because the fields are already empty. The reload places the
    // selection on the new seller if the current filter lists it.
    carregarLista(v->codigo, v->codigofilial);
    btCancelarClick();
}

// The row is copied before the release is requested, since the request shows the seller's name.
void T_FrmVendedores::btAlterarClick()
{
    const int i = linhaAtual();
    if (i < 0) {
        aviso(QStringLiteral("Nenhum vendedor cadastrado ! "), u'E');
        return;
    }
    const vendedores::Vendedor v = vendedores::deLinha(lista_, i);
    if (!acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Alteração vendedor ") + v.nome))
        return;
    // The key of the row is kept apart from the fields, so the update still reaches this seller if
    // the branch box changes while the panel is open.
    filialAlterada_ = v.codigofilial;
    codigoAlterado_ = v.codigo;
    // The fields are filled before the panel opens, so the focus arrives on data already in place.
    preencherCampos(v);
    abrirPainel(true);
}

// Updates the seller chosen in btAlterarClick. After an amount out of range or a database error
// the panel stays open with what was typed.
void T_FrmVendedores::btAlteraOkClick()
{
    const std::optional<vendedores::Vendedor> v = lerCampos();
    if (!v)
        return;
    // The row the alteration loaded, whatever the branch box shows now.
    if (!ui::comErroMostrado([&] { vendedores::alterar(conexaoVendedores(), filialAlterada_, codigoAlterado_, *v); }))
        return;
    carregarLista(codigoAlterado_, filialAlterada_);
    btCancelarClick();
}

// Deletes the current seller after confirmation, using the branch and code from the row itself,
// since with all branches listed the box does not name one.
void T_FrmVendedores::btExcluirClick()
{
    const int i = linhaAtual();
    if (i < 0) {
        aviso(QStringLiteral("Nenhum vendedor cadastrado ! "), u'E');
        return;
    }
    const vendedores::Vendedor v = vendedores::deLinha(lista_, i);
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir o vendedor ") + v.nome + QStringLiteral(" ?"), u'Q',
                                  {mbSim, mbNao}))
        return;
    ui::comErroMostrado([&] { vendedores::excluir(conexaoVendedores(), v.codigofilial, v.codigo); });
    // Runs even when the deletion failed, so the grid shows what is really stored. Without a code
    // to return to, the first row is selected.
    carregarLista();
}

// Also the last step of both OK handlers. It clears fields, so the values must have been read and
// saved before the call.
void T_FrmVendedores::btCancelarClick()
{
    for (QLineEdit* e : {Edit2, txtEndereco, txtBairro, txtCidade})
        e->clear();
    fecharPainel();
}

// Prints lista_ as it is loaded, so the listing has the branch, category and order shown in the
// grid. No new query for sellers is made; only the branch's fantasia is fetched.
void T_FrmVendedores::btImprimirClick()
{
    ui::comErroMostrado([&] {
        report::ListFrame q = vendedores::quadroVendedores();
        q.fantasia = vendedores::fantasia(conexaoVendedores(), glb_filial);
        q.operador = glb_operador;
        q.filial = cboFilial->currentText();
        // The date is glb_data when it is valid and otherwise the clock's; the time comes from the
        // clock in both cases.
        q.agora = QDateTime(glb_data.isValid() ? glb_data : relogio::agora().date(), relogio::agora().time());
        q.rodapeTitulo = glb_titulo;
        q.rodapeVersao = glb_versao;
        const report::TextReport r = vendedores::listagemVendedores(lista_, q);
        report::PrintOptions o = opcoesImpressaoDaEstacao();
        report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de Impressão"), this);
    });
}

// Handles typing in the list boxes and the grid, then the checks on entering and leaving fields.
// Returning true consumes a key; focus events go on to the base class, so the widgets still react
// to them.
bool T_FrmVendedores::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The lists of fixed entries take only Enter; so does the branch box when the operator may use
        // only the logged-in branch (then its list has that one branch).
        if (watched->property("somenteLista").toBool() && !enter &&
            !(k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab))
            return true;
        // Keys with no printable text, such as the arrows, pass on to the grid for normal
        // movement. Consuming the printable ones keeps the view's own keyboard search from running
        // as well.
        if (watched == DBGrid1 && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            DBGrid1KeyPress(k->text());
            return true;
        }
    }
    const bool foco = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    // A check may open a message and move the focus, which raises further focus events before it
    // has ended. verificando_ makes the filter ignore those, so one warning does not set off
    // another.
    if (foco && ui::Form::focoEntreCampos(event) && !verificando_ && isVisible()) {
        verificando_ = true;
        // Qt changes the focus widget before it sends FocusOut, so on leaving a field this is
        // already the widget being entered, as Edit2Exit needs.
        QWidget* proximo = QApplication::focusWidget();
        if (event->type() == QEvent::FocusIn) {
            if (watched == cboFilial)
                cboFilialEnter();
            else if (watched == TxtCodigo)
                TxtCodigoEnter();
        } else if (!pnlEdicao->isHidden()) {
            // Exit checks run only while the panel is open, so the fields are not checked once it
            // has been hidden.
            if (watched == TxtCodigo)
                TxtCodigoExit();
            else if (watched == Edit2)
                Edit2Exit(proximo);
            else if (watched == MaskCpf)
                MaskCpfExit();
            else if (watched == MaskCnpj)
                MaskCnpjExit();
        }
        // Must be reached after each handled event; if the flag stayed set, entry actions and exit
        // checks would stop for the rest of the dialog's life.
        verificando_ = false;
    }
    return ui::Form::eventFilter(watched, event);
}
