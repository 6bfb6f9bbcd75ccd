/*
 * Builds the stock inventory screen and runs its opening, creation, filtering, totals, printing
 * and spreadsheet export. An inventory is addressed by a key of branch, year and number that
 * chaveAtual reads from the boxes, while the inventory number in txtnumero is a second way in that
 * first fills those boxes. Item rows enter through abrirItens, which stores them in cdsItens,
 * hands them to the grid model and then sets the buttons from the open or closed state in the
 * header. Totals and counters are queried separately by somar and AtualizarContadores, so code
 * that changes items has to refresh them too. Database calls are mostly wrapped in
 * ui::comErroMostrado, whose false result makes the caller stop or keep what it had.
 */
#include "tax_files/screens/T_frmInventario.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "tax_files/PlanilhaInventario.h"
#include "tax_files/screens/LivroInventario.h"
#include "tax_files/screens/T_FrmSEF.h"

#include <algorithm>

#include <QCheckBox>
#include <QDesktopServices>
#include <QUrl>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Connection& conInv()
{
    return _dm().ConnecDm;
}

// Message box with only an OK button; the type letter defaults to 'C' and callers pass another one
// for other kinds of message.
void aviso(const QString& t, QChar tipo = u'C')
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Pads to two digits, so 3 gives "03" and 12 stays "12". The items of cboMes are made with it, so
// text put into that box from a number must go through it as well to look the same.
QString doisDigitos(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

// Builds the widgets from top to bottom and connects them; no data is read until FormShow.
// montarPaineis must run before the loop that adds the panels to the layout, because that loop
// uses the panel pointers.
T_frmInventario::T_frmInventario(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Inventário do Estoque"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    txtnumero = new QLineEdit(this);
    txtnumero->setFixedWidth(80);
    txtnumero->setStyleSheet(QStringLiteral("background: rgb(0,255,0)"));
    ui::campoNumerico(txtnumero, ui::TipoNumero::Inteiro);
    btMostra = new QPushButton(QStringLiteral("..."), this);
    btMostra->setToolTip(QStringLiteral("Mostra inventários "));
    btMostra->setFocusPolicy(Qt::NoFocus);
    txtano = new QSpinBox(this);
    // QSpinBox clamps to this range, also for values set from code: setValue(2003) would leave
    // 2004 in the box.
    txtano->setRange(2004, 2100);
    cboMes = new QComboBox(this);
    cboMes->setEditable(true);
    // The list offers "01" to "12". The validator below acts on typing only, so "07" can be picked
    // from the list although the 7 cannot be typed.
    for (int i = 1; i <= 12; ++i)
        cboMes->addItem(doisDigitos(i));
    // Typing takes only the digits 0 to 5.
    cboMes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-5]{0,2}")), cboMes));
    cbofilial = new QComboBox(this);
    cbofilial->setMinimumWidth(180);
    btAbrir = new QPushButton(QStringLiteral("&Abrir..."), this);
    btCriar = new QPushButton(QStringLiteral("&Criar Novo do Estoque"), this);
    btImportar = new QPushButton(QStringLiteral("&Importar Inv.Encerrado"), this);
    topo->addWidget(new QLabel(QStringLiteral("Número:"), this));
    topo->addWidget(txtnumero);
    topo->addWidget(btMostra);
    topo->addWidget(new QLabel(QStringLiteral("Ano:"), this));
    topo->addWidget(txtano);
    topo->addWidget(new QLabel(QStringLiteral("Mês:"), this));
    topo->addWidget(cboMes);
    topo->addWidget(new QLabel(QStringLiteral("Filial :"), this));
    topo->addWidget(cbofilial);
    topo->addWidget(btAbrir);
    topo->addWidget(btCriar);
    topo->addWidget(btImportar);
    topo->addStretch(1);
    raiz->addLayout(topo);

    auto* pesquisa = new QHBoxLayout;
    txtcodpesq = new QLineEdit(this);
    txtdescpesq = new QLineEdit(this);
    txtlinhas = new QLineEdit(QStringLiteral("100"), this);
    txtlinhas->setFixedWidth(70);
    ui::campoNumerico(txtlinhas, ui::TipoNumero::Inteiro);
    cbogrupopesq = new QComboBox(this);
    cbosubgrupopesq = new QComboBox(this);
    chkMarcados = new QCheckBox(QStringLiteral("Marcados"), this);
    chkQtd = new QCheckBox(QStringLiteral("Qtd >"), this);
    txtqtdpesq = new QLineEdit(QStringLiteral("0"), this);
    txtqtdpesq->setFixedWidth(50);
    ui::campoNumerico(txtqtdpesq, ui::TipoNumero::Inteiro);
    btpesquisa = new QPushButton(QStringLiteral("&Filtrar"), this);
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisa:"), this));
    pesquisa->addWidget(new QLabel(QStringLiteral("Código:"), this));
    pesquisa->addWidget(txtcodpesq);
    pesquisa->addWidget(new QLabel(QStringLiteral("Descrição:"), this));
    pesquisa->addWidget(txtdescpesq, 1);
    pesquisa->addWidget(new QLabel(QStringLiteral("Linhas p/ exibição"), this));
    pesquisa->addWidget(txtlinhas);
    pesquisa->addWidget(new QLabel(QStringLiteral("Grupo:"), this));
    pesquisa->addWidget(cbogrupopesq);
    pesquisa->addWidget(new QLabel(QStringLiteral("Sub-grupo:"), this));
    pesquisa->addWidget(cbosubgrupopesq);
    pesquisa->addWidget(chkMarcados);
    pesquisa->addWidget(chkQtd);
    pesquisa->addWidget(txtqtdpesq);
    pesquisa->addWidget(btpesquisa);
    raiz->addLayout(pesquisa);

    lblEstado = new QLabel(this);
    auto* faixa = new QHBoxLayout;
    faixa->addWidget(rotuloTitulo(QStringLiteral("Inventário"), this));
    faixa->addWidget(lblEstado, 1);
    raiz->addLayout(faixa);

    DBGrid1 = new QTableView(this);
    modelo = new DataSetModel(this);
    // Each entry ties a field of the item DataSet to a heading, a number format and an alignment.
    // The mark is column 0, without a heading, and the code is column 1, the column setLinhaAtual
    // selects; moving columns means changing that method too.
    modelo->setColumns(
        {{QStringLiteral("marcado"), QString()},
         {QStringLiteral("codigo"), QStringLiteral("Código")},
         {QStringLiteral("descricao"), QStringLiteral("Descrição")},
         {QStringLiteral("unidade"), QStringLiteral("Unid.")},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("customedio"), QStringLiteral("Custo R$:"), QStringLiteral("###,##0.00"), Qt::AlignRight},
         {QStringLiteral("custototal"), QStringLiteral("Total R$:"), QStringLiteral("###,##0.00"), Qt::AlignRight},
         {QStringLiteral("ultcusto"), QStringLiteral("Ult. Custo Calc."), QStringLiteral("###,##0.00"), Qt::AlignRight},
         {QStringLiteral("custofornecedor"), QStringLiteral("Ult. Custo Fornec."), QStringLiteral("###,##0.00"),
          Qt::AlignRight}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    raiz->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    lblTotal = new QLabel(this);
    lblProdutos = new QLabel(this);
    lblMarcados = new QLabel(this);
    lblSaldo = new QLabel(this);
    btAjuda = new QPushButton(QStringLiteral("?"), this);
    btAjuda->setFocusPolicy(Qt::NoFocus);
    totais->addWidget(new QLabel(QStringLiteral("Total :"), this));
    totais->addWidget(lblTotal);
    totais->addWidget(new QLabel(QStringLiteral("Produtos do inventário : "), this));
    totais->addWidget(lblProdutos);
    totais->addWidget(new QLabel(QStringLiteral("Ítens marcados :"), this));
    totais->addWidget(lblMarcados);
    totais->addWidget(new QLabel(QStringLiteral("Ítens do inventário com saldo :"), this));
    totais->addWidget(lblSaldo);
    totais->addStretch(1);
    totais->addWidget(btAjuda);
    raiz->addLayout(totais);

    montarPaineis();
    // The panels sit between the totals and the button bar and are shown when needed, as
    // btImprimirClick does with pnlImpressao.
    for (QFrame* p : {pnlLista, pnlNovo, pnlAlterar, pnlImportar, pnlImpressao})
        raiz->addWidget(p);

    pnlBotoes = new QFrame(this);
    auto* barra = new QHBoxLayout(pnlBotoes);
    barra->setContentsMargins(0, 0, 0, 0);
    btExcluir = new QPushButton(QStringLiteral("E&xcluir"), pnlBotoes);
    // A push button with a menu opens it when pressed, so btExcluir, btMarcar and btFerramentas
    // have no clicked handler of their own; the work hangs on the menu actions.
    auto* mExcluir = new QMenu(btExcluir);
    ExcluirSelecionado = mExcluir->addAction(QStringLiteral("Excluir Produto Selecionado"));
    ExcluirMarcados = mExcluir->addAction(QStringLiteral("Excluir Produtos Marcados"));
    btExcluir->setMenu(mExcluir);
    btMarcar = new QPushButton(QStringLiteral("&Marcar"), pnlBotoes);
    auto* mMarcar = new QMenu(btMarcar);
    MarcarItem = mMarcar->addAction(QStringLiteral("Marcar Ítem"));
    MarcarFiltrados = mMarcar->addAction(QStringLiteral("Marcar Todos filtrados"));
    DesmarcarFiltrados = mMarcar->addAction(QStringLiteral("Desmarcar Todos filtrados"));
    MarcarTodos = mMarcar->addAction(QStringLiteral("Marcar todos os ítens do inventário"));
    DesmarcarTodos = mMarcar->addAction(QStringLiteral("Desmarcar Todos os ítens do inventário"));
    btMarcar->setMenu(mMarcar);
    btFerramentas = new QPushButton(QStringLiteral("&Ferramentas"), pnlBotoes);
    auto* mFerr = new QMenu(btFerramentas);
    btImprimir = mFerr->addAction(QStringLiteral("Imprimir"));
    btExportar = mFerr->addAction(QStringLiteral("Exportar SEF"));
    btExportarExcel = mFerr->addAction(QStringLiteral("Exportar para Excel"));
    CustoFornecedor = mFerr->addAction(QStringLiteral("Usar custo do fornecedor"));
    CustoCalculado = mFerr->addAction(QStringLiteral("Usar custo calculado (custo do produto) "));
    btFerramentas->setMenu(mFerr);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), pnlBotoes);
    btalterar = new QPushButton(QStringLiteral("&Alterar"), pnlBotoes);
    btencerrar = new QPushButton(QStringLiteral("&Encerrar Inventário"), pnlBotoes);
    btencerrar->setToolTip(
        QStringLiteral("Após encerrado o inventário não será possível fazer qualquer modificação !"));
    btnovo = new QPushButton(QStringLiteral("&Novo"), pnlBotoes);
    for (QPushButton* b : {btExcluir, btMarcar, btFerramentas, btFechar, btalterar, btencerrar, btnovo})
        barra->addWidget(b);
    raiz->addWidget(pnlBotoes);
    // Nothing is open yet, so the buttons that change an inventory start disabled. mostrarEstado
    // sets them again each time items are loaded and the header could be read.
    for (QWidget* w : std::initializer_list<QWidget*>{btExcluir, btMarcar, btalterar, btencerrar, btnovo})
        w->setEnabled(false);

    const std::pair<QObject*, const char*> nomes[] = {
        {txtnumero, "txtnumero"},   {txtano, "txtano"},           {cboMes, "cboMes"},       {cbofilial, "cbofilial"},
        {txtcodpesq, "txtcodpesq"}, {txtdescpesq, "txtdescpesq"}, {txtlinhas, "txtlinhas"}, {btalterar, "btalterar"},
        {btencerrar, "btencerrar"}, {btnovo, "btnovo"},           {btAbrir, "btAbrir"},     {btCriar, "btCriar"},
        {btImportar, "btImportar"}, {btpesquisa, "btpesquisa"},   {chkQtd, "chkQtd"},       {txtqtdpesq, "txtqtdpesq"},
    };
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));

    // The month is checked at the click, because the key built by chaveAtual needs a valid number.
    // The same guard stands before creating and importing.
    connect(btAbrir, &QPushButton::clicked, this, [this] {
        if (CboMesExit())
            btAbrirClick();
    });
    connect(btCriar, &QPushButton::clicked, this, [this] {
        if (CboMesExit())
            btnovoEncClick();
    });
    connect(btImportar, &QPushButton::clicked, this, [this] {
        if (CboMesExit())
            BitBtn1Click();
    });
    connect(btMostra, &QPushButton::clicked, this, &T_frmInventario::btMostraClick);
    // activated fires only when the user picks an item, so setting the month from code in
    // txtnumeroExit does not reopen anything. The number is set to "0" so that btAbrirClick
    // searches by branch, year and month instead of going back to the inventory named before.
    connect(cboMes, &QComboBox::activated, this, [this] {
        txtnumero->setText(QStringLiteral("0"));
        btAbrirClick();
    });
    connect(txtnumero, &QLineEdit::editingFinished, this, &T_frmInventario::txtnumeroExit);
    connect(btpesquisa, &QPushButton::clicked, this, &T_frmInventario::btpesquisaClick);
    connect(chkQtd, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            txtqtdpesq->setFocus();
    });
    connect(cbogrupopesq, &QComboBox::activated, this, [this] {
        const QString g = cbogrupopesq->currentText();
        cbosubgrupopesq->clear();
        cbosubgrupopesq->addItem(QStringLiteral("Todos"));
        ui::comErroMostrado([&] {
            cbosubgrupopesq->addItems(inventario::subgrupos(conInv(), g == QStringLiteral("Todos") ? QString() : g));
        });
    });
    connect(btAjuda, &QPushButton::clicked, this, [] {
        aviso(
            QStringLiteral("Obs.: A quantidade é a soma da quantidade vencida + quantidade retida\r\nTotal do custo é "
                           "somado pelo custo médio. (quantidade x customédio)"));
    });
    connect(ExcluirSelecionado, &QAction::triggered, this, &T_frmInventario::ExcluirSelecionadoClick);
    connect(ExcluirMarcados, &QAction::triggered, this, &T_frmInventario::ExcluirMarcadosClick);
    connect(MarcarItem, &QAction::triggered, this, &T_frmInventario::InverterMarca);
    connect(MarcarFiltrados, &QAction::triggered, this, &T_frmInventario::MarcarFiltradosClick);
    connect(DesmarcarFiltrados, &QAction::triggered, this, &T_frmInventario::DesmarcarFiltradosClick);
    connect(MarcarTodos, &QAction::triggered, this, [this] { MarcarTodosClick(true); });
    connect(DesmarcarTodos, &QAction::triggered, this, [this] { MarcarTodosClick(false); });
    connect(btImprimir, &QAction::triggered, this, &T_frmInventario::btImprimirClick);
    connect(btExportar, &QAction::triggered, this, &T_frmInventario::btExportarClick);
    connect(btExportarExcel, &QAction::triggered, this, &T_frmInventario::btExportarExcelClick);
    // Both cost actions share one handler, and the string tells it which cost to take.
    connect(CustoFornecedor, &QAction::triggered, this,
            [this] { btMudaCustoClick(QStringLiteral("custofornecedor")); });
    connect(CustoCalculado, &QAction::triggered, this, [this] { btMudaCustoClick(QStringLiteral("custo")); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btalterar, &QPushButton::clicked, this, &T_frmInventario::btalterarClick);
    connect(btencerrar, &QPushButton::clicked, this, &T_frmInventario::btencerrarClick);
    connect(btnovo, &QPushButton::clicked, this, &T_frmInventario::btnovoClick);
    // A double click edits only while btalterar is enabled, so it follows the same open, closed
    // and access rules as the button.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (btalterar->isEnabled())
            btalterarClick();
    });
    resize(1100, 700);
}

// Builds the key afresh from the boxes at each call: "00001 Matriz", 2024 and "03" give {"00001",
// 2024, 3}. It therefore names what the boxes show now, not what was loaded last, so a caller that
// needs one fixed inventory through several steps should keep a copy, as btnovoEncClick does. The
// branch code must be the first five characters of the item.
inventario::Chave T_frmInventario::chaveAtual() const
{
    return {cbofilial->currentText().left(5), txtano->value(), inventario::numeroValido(cboMes->currentText())};
}

// Row of the selected cell; without a selection it is row 0 when there are items and -1 when there
// are none. Callers must handle -1 before reading a field.
int T_frmInventario::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : (cdsItens.isEmpty() ? -1 : 0);
}

void T_frmInventario::setLinhaAtual(int linha)
{
    // Column 1 is the product code; the column does not matter to linhaAtual, which reads only the
    // row.
    DBGrid1->setCurrentIndex(modelo->index(linha, 1));
}

// Grid row and cdsItens row are the same number, because abrirItens gives both the same DataSet.
// Returns a null string when the grid is empty.
QString T_frmInventario::codigoAtual() const
{
    const int l = linhaAtual();
    return l < 0 ? QString() : cdsItens.field(l, QStringLiteral("codigo")).asString();
}

// Codes of the rows now loaded, in grid order. After a search these are only the rows that the
// filter and its line limit let through, not the whole inventory.
QStringList T_frmInventario::codigosDaGrade() const
{
    QStringList l;
    for (int i = 0; i < cdsItens.recordCount(); ++i)
        l << cdsItens.field(i, QStringLiteral("codigo")).asString();
    return l;
}

// Items read "code description", with the code first because chaveAtual cuts it from the front and
// the searches here match on the start of the text.
void T_frmInventario::preencherFiliais()
{
    cbofilial->clear();
    ui::comErroMostrado([&] {
        const DataSet d =
            conInv().select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        for (int i = 0; i < d.recordCount(); ++i)
            cbofilial->addItem(d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                               d.field(i, QStringLiteral("descricao")).asString());
    });
    // The session's branch is selected if listed. Otherwise its bare code is appended and
    // selected, so the box has a branch even when the query failed or returned no rows.
    const int i = cbofilial->findText(glb_filial, Qt::MatchStartsWith);
    if (i >= 0)
        cbofilial->setCurrentIndex(i);
    else {
        cbofilial->addItem(glb_filial);
        cbofilial->setCurrentIndex(cbofilial->count() - 1);
    }
}

void T_frmInventario::preencherGruposPesquisa()
{
    cbogrupopesq->clear();
    cbosubgrupopesq->clear();
    cbogrupopesq->addItem(QStringLiteral("Todos"));
    cbosubgrupopesq->addItem(QStringLiteral("Todos"));
    ui::comErroMostrado([&] {
        cbogrupopesq->addItems(inventario::grupos(conInv()));
        cbosubgrupopesq->addItems(inventario::subgrupos(conInv(), QString()));
    });
}

// Proposes the latest inventory number, or 0 if it cannot be read. setText does not emit
// editingFinished, so year, month and branch show the defaults set here until the user leaves
// txtnumero and txtnumeroExit reads the header.
void T_frmInventario::FormShow()
{
    qint64 n = 0;
    ui::comErroMostrado([&] { n = inventario::ultimoInventario(conInv()); });
    txtnumero->setText(QString::number(n));
    preencherFiliais();
    txtano->setValue(glb_data.year());
    cboMes->setCurrentIndex(0);
    txtnumero->setFocus();
}

// Returns whether the month can be used. A blank box becomes "01"; text for which numeroValido
// gives 0 brings a message, puts the focus back and returns false, and the caller must then not go
// on.
bool T_frmInventario::CboMesExit()
{
    if (cboMes->currentText().trimmed().isEmpty())
        cboMes->setCurrentText(QStringLiteral("01"));
    if (inventario::numeroValido(cboMes->currentText()) == 0) {
        aviso(inventario::textoApenas12);
        cboMes->setFocus();
        return false;
    }
    return true;
}

// Brings the boxes into line with the inventory number, so that chaveAtual then points to that
// inventory. Empty or non-numeric text converts to 0 and is ignored without a query; a failed read
// or an unknown number also leaves the boxes as they were.
void T_frmInventario::txtnumeroExit()
{
    const qint64 inc = txtnumero->text().trimmed().toLongLong();
    DataSet h;
    if (inc < 1 || !ui::comErroMostrado([&] { h = inventario::lerCabecalho(conInv(), inc); }) || h.isEmpty())
        return;
    txtano->setValue(int(h.field(0, QStringLiteral("ano")).asInteger()));
    cboMes->setCurrentText(doisDigitos(int(h.field(0, QStringLiteral("numero")).asInteger())));
    const int i = cbofilial->findText(h.field(0, QStringLiteral("codigofilial")).asString(), Qt::MatchStartsWith);
    if (i >= 0)
        cbofilial->setCurrentIndex(i);
}

// Opens the inventory named by the number, or by the boxes when the number is below 1. Access
// comes first: the release is asked for only when the operator lacks the right, and a refusal ends
// the method.
void T_frmInventario::btAbrirClick()
{
    if (!acesso::temDireito(QStringLiteral("estinventarioencerrar")) &&
        !acesso::pedirLiberacao(QStringLiteral("estinventarioencerrar"), QStringLiteral("Abrir inventário")))
        return;
    const qint64 inc = txtnumero->text().trimmed().toLongLong();
    // Searching by key fills in the number when a header exists. Without one the number stays as
    // it is and the items are still read by the key, since an inventory may have items but no
    // header.
    if (inc < 1) {
        DataSet h;
        if (!ui::comErroMostrado([&] { h = inventario::lerCabecalho(conInv(), chaveAtual()); }))
            return;
        if (!h.isEmpty())
            txtnumero->setText(h.field(0, QStringLiteral("inc")).asString());
    } else
        txtnumeroExit();
    // The boxes must be settled before this point, because recarregar and somar both take their
    // key from them.
    recarregar();
    preencherGruposPesquisa();
    somar();
}

// Reads the items without a filter, so it also undoes an earlier search. If the read fails, the
// grid keeps its rows.
void T_frmInventario::recarregar()
{
    DataSet d;
    if (!ui::comErroMostrado([&] { d = inventario::lerItens(conInv(), chaveAtual()); }))
        return;
    abrirItens(d);
}

void T_frmInventario::abrirItens(const DataSet& itens)
{
    // The row is taken before the data is replaced, while it still refers to the old rows. It is
    // then kept within the new ones: row 40 with 25 new rows becomes 24, and -1 from an empty grid
    // becomes 0.
    const int linha = linhaAtual();
    cdsItens = itens;
    modelo->setDataSet(itens);
    if (!cdsItens.isEmpty())
        setLinhaAtual(qBound(0, linha, cdsItens.recordCount() - 1));
    // Runs for an empty result too, because the state comes from the header and not from the rows.
    mostrarEstado();
}

// Sets the state label and the buttons from the header of the current key. If the header cannot be
// read, label and buttons stay as they were.
void T_frmInventario::mostrarEstado()
{
    // Open or closed comes from the header: an inventory without a header is open.
    DataSet h;
    if (!ui::comErroMostrado([&] { h = inventario::lerCabecalho(conInv(), chaveAtual()); }))
        return;
    const bool encerrado = !h.isEmpty() && h.field(0, QStringLiteral("encerrado")).asString() == QStringLiteral("S");
    if (!encerrado) {
        lblEstado->setText(QStringLiteral("( Inventário Aberto )"));
        // Open alone is not enough to edit: the operator also needs the "estinventario" right.
        habilitarAberto(acesso::temDireito(QStringLiteral("estinventario")));
        return;
    }
    // The operator stored with the first item takes precedence; the header's name is used only
    // when no rows are loaded.
    QString operador = h.field(0, QStringLiteral("operador")).asString();
    if (!cdsItens.isEmpty())
        operador = cdsItens.field(0, QStringLiteral("operador")).asString();
    lblEstado->setText(QStringLiteral("( Inventário Encerrado em: ") +
                       h.field(0, QStringLiteral("dataencerramento")).asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(" por: ") + operador + QStringLiteral(" )"));
    // btImportar is not in this list and keeps its state, so an import can still be started from a
    // closed inventory's screen.
    for (QWidget* w : std::initializer_list<QWidget*>{btalterar, btExcluir, btencerrar, btMarcar, btnovo})
        w->setEnabled(false);
}

// Switches the editing buttons together. btImportar ends up enabled either way: when aberto is
// false the loop turns it off with the others and the last statement turns it on again.
void T_frmInventario::habilitarAberto(bool aberto)
{
    for (QWidget* w : std::initializer_list<QWidget*>{btalterar, btExcluir, btencerrar, btMarcar, btnovo, btImportar})
        w->setEnabled(aberto);
    if (!aberto)
        btImportar->setEnabled(true);
}

// Asks the database instead of trusting the buttons, so a closing made after the grid was loaded
// is noticed. encerrado starts as true so that a failed query counts as closed and blocks the
// change.
bool T_frmInventario::abertoParaMudar()
{
    bool encerrado = true;
    ui::comErroMostrado([&] { encerrado = inventario::estaEncerrado(conInv(), chaveAtual()); });
    return !encerrado;
}

// Reads the total for the whole key, whatever filter the grid has. The member total also goes to
// the printed book and the spreadsheet, so this must run after item costs or quantities change and
// before either output.
void T_frmInventario::somar()
{
    ui::comErroMostrado([&] { total = inventario::somar(conInv(), chaveAtual()); });
    lblTotal->setText(total.format(u"###,###,##0.00").trimmed());
    AtualizarContadores();
}

// The counts also cover the whole inventory, so a search does not change them, whereas marking or
// deleting items does.
void T_frmInventario::AtualizarContadores()
{
    inventario::Contadores n;
    ui::comErroMostrado([&] { n = inventario::contar(conInv(), chaveAtual()); });
    lblProdutos->setText(QString::number(n.itens));
    lblMarcados->setText(QString::number(n.marcados));
    lblSaldo->setText(QString::number(n.comSaldo));
}

// Creates an inventory from the stock for the year and month in the boxes. Unlike btAbrirClick it
// offers no release by another operator: without the right it stops.
void T_frmInventario::btnovoEncClick()
{
    if (!acesso::temDireito(QStringLiteral("estinventarioencerrar"))) {
        aviso(QStringLiteral("Acesso negado !"));
        return;
    }
    // criarDoEstoque receives the session but no branch, so the box is moved to the session's
    // branch before the key is taken. Otherwise the check below could look at another branch than
    // the one the inventory is created for.
    const int i = cbofilial->findText(glb_filial, Qt::MatchStartsWith);
    if (i >= 0)
        cbofilial->setCurrentIndex(i);
    const inventario::Chave k = chaveAtual();
    // Items alone count as an existing inventory, since one can be there without a header. If the
    // check itself fails, nothing is created.
    bool existe = false;
    if (!ui::comErroMostrado(
            [&] { existe = !inventario::lerCabecalho(conInv(), k).isEmpty() || inventario::temItens(conInv(), k); }))
        return;
    const QString anoNumero = QString::number(k.ano) + QLatin1Char(' ') + doisDigitos(k.numero);
    if (existe) {
        aviso(QStringLiteral("Já existe movimento : ") + anoNumero);
        if (T_frmMensagens::Pergunta(QStringLiteral("Desejar abrir o inventário ?"))) {
            // "0" makes btAbrirClick look the inventory up by the key just checked instead of by
            // an older number in the box.
            txtnumero->setText(QStringLiteral("0"));
            btAbrirClick();
        } else {
            txtano->setFocus();
            // Declining empties the grid, so rows of another inventory do not stay under the year
            // and month now in the boxes.
            abrirItens(DataSet());
        }
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Gerar inventário a partir do estoque dos dados escolhidos ? Ano: ") +
                                  QString::number(k.ano) + QStringLiteral("  Trimestre: ") + doisDigitos(k.numero)))
        return;
    qint64 inc = 0;
    if (!ui::comErroMostrado([&] { inc = inventario::criarDoEstoque(conInv(), sessaoAtual(), k.ano, k.numero); }))
        return;
    // A zero number means criarDoEstoque made nothing because the inventory was already there,
    // which can happen if it appeared between the check above and this call.
    if (inc == 0) {
        aviso(QStringLiteral("Já existe movimento : ") + anoNumero);
        return;
    }
    aviso(QStringLiteral("Movimento gerado para o inventário  de ") + QString::number(k.ano));
    // With the new number in place, btAbrirClick takes the path through txtnumeroExit and loads
    // what was just created.
    txtnumero->setText(QString::number(inc));
    btAbrirClick();
}

// F2 inverts the mark of the current row and refreshes the counters, and is not passed on. Other
// keys go to ui::Form, which must still receive them for its own key handling.
void T_frmInventario::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        if (!cdsItens.isEmpty())
            InverterMarca();
        AtualizarContadores();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Reloads the grid with the search boxes as a filter on the current key. Totals and counters are
// not read again, as they do not depend on the filter.
void T_frmInventario::btpesquisaClick()
{
    inventario::Filtro f;
    f.codigo = txtcodpesq->text();
    f.descricao = txtdescpesq->text();
    f.qtdMaior = chkQtd->isChecked();
    // The quantity is read even when its box is unticked; qtdMaior tells the query whether it
    // applies.
    f.qtd = txtqtdpesq->text().toLongLong();
    f.marcados = chkMarcados->isChecked();
    f.grupo = cbogrupopesq->currentText();
    f.subgrupo = cbosubgrupopesq->currentText();
    // The line limit is kept between 10 and 9999999: "5" or an empty box gives 10, and the initial
    // "100" stays 100.
    f.linhas = std::clamp<qint64>(txtlinhas->text().toLongLong(), 10, 9999999);
    DataSet d;
    if (ui::comErroMostrado([&] { d = inventario::lerItens(conInv(), chaveAtual(), f); }))
        abrirItens(d);
    txtcodpesq->setFocus();
}

void T_frmInventario::btImprimirClick()
{
    // Proposes the last day of the year in the box, so 2024 gives 31/12/2024. This only opens the
    // panel, where the date can be changed; Button3Click does the printing.
    dtImpressao->setDate(QDate(txtano->value(), 12, 31));
    pnlImpressao->show();
    dtImpressao->setFocus();
}

// The loaded rows serve only to tell whether there is something to print. The book gets the key,
// the chosen date and the total, not the grid's rows, and the panel stays open when there is
// nothing to print.
void T_frmInventario::Button3Click()
{
    if (cdsItens.isEmpty()) {
        aviso(QStringLiteral("Nenhum ítem para imprimir!"), u'I');
        return;
    }
    livro::imprimirLivro(this, chaveAtual(), dtImpressao->date(), total);
    pnlImpressao->hide();
}

// The tax file of a closed inventory: the tax-file screen chooses the inventory itself and reads its
// items with its own queries, so nothing is handed over.
void T_frmInventario::btExportarClick()
{
    if (cdsItens.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum ítem no inventário"), u'C', {mbOk});
        return;
    }
    T_FrmSEF f(this);
    f.showModal();
}

// Writes the rows held in cdsItens, so after a search the sheet has only the rows found, together
// with the total last read by somar. An empty file name means that the dialog was cancelled.
void T_frmInventario::btExportarExcelClick()
{
    const QString nome = ui::escolherArquivoSalvar(this, QStringLiteral("TOLV.net Inventario"),
                                                   QStringLiteral("Planilhas (*.xlsx)"), QStringLiteral("xlsx"));
    if (nome.isEmpty())
        return;
    // Caught here instead of through comErroMostrado so that the message can say it was the Excel
    // export; the return keeps an unfinished file from being opened.
    try {
        inventario::exportarPlanilha(nome, cdsItens, total);
    } catch (const std::exception& e) {
        aviso(QStringLiteral("Erro ao tentar exportar para Excel!") + QString::fromUtf8(e.what()), u'E');
        return;
    }
    // abrirArquivo, when set, replaces the desktop's own opening of the file. fromLocalFile is
    // needed in the other case because a plain path such as C:/x.xlsx would be parsed with "C" as
    // the URL scheme.
    if (abrirArquivo)
        abrirArquivo(nome);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(nome));
}
