/*
 * Runs the stock-count screen: a count is opened by number, its items are listed, typed in,
 * changed or removed, and closing it updates the stock. Opening reads the header, which fixes the
 * open number, its branch and whether editing is allowed, then loads the items into one data set
 * that the grid, search, sorting and printing work from. Writes go through the estoque functions,
 * whose result says whether they were refused, and are followed by a fresh read rather than by
 * patching rows in memory. Database calls are wrapped so that a false result makes the handler
 * stop early. The side panels report back through callbacks wired while the screen is built.
 */
#include "stock/screens/T_frmbalanco.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "stock/Balanco.h"
#include "stock/screens/ImpressaoBalanco.h"
#include "stock/screens/PainelColetor.h"
#include "stock/screens/PainelDigitacao.h"
#include "stock/screens/T_FrmRelBalanco.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Connection& conBalanco()
{
    return _dm().ConnecDm;
}

void avisoBalanco(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

bool perguntaBalanco(const QString& t)
{
    return T_frmMensagens::Mensagem(t, u'Q', {mbSim, mbNao});
}

const QString legendaGerente = QStringLiteral("Encerramento de Balanço - Use senha gerencial! ");

// Built on each call rather than held as a constant like legendaGerente, because the text carries
// the value glb_filial has at that moment.
QString naoEDaFilialBalanco()
{
    return QStringLiteral("Balanço não é da filial ") + glb_filial + QStringLiteral(" !");
}

// What a refused write says.
void avisarRecusaBalanco(estoque::Gravacao g)
{
    // Other values, Gravado included, show nothing, so btExcluirItemClick can pass its result here
    // without testing it first.
    if (g == estoque::Gravacao::OutraFilial)
        avisoBalanco(naoEDaFilialBalanco(), u'I');
    else if (g == estoque::Gravacao::Encerrado)
        avisoBalanco(QStringLiteral("Já encerrado !"), u'C');
}

} // namespace

// Builds the whole screen in the closed state, with no count open. FormShow later suggests a
// number, and btAbrirClick is what turns the editing buttons on.
T_frmbalanco::T_frmbalanco(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Contagem do Estoque - Balanço"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Contagem de Estoque - Balanço"), this));

    auto* topo = new QHBoxLayout;
    txtnumero = new QLineEdit(this);
    txtnumero->setMaxLength(9);
    txtnumero->setFixedWidth(90);
    ui::campoNumerico(txtnumero, ui::TipoNumero::Inteiro);
    btAbrir = new QPushButton(QStringLiteral("Abrir"), this);
    btNovo = new QPushButton(QStringLiteral("Criar Novo"), this);
    btExcluirBalanco = new QPushButton(QStringLiteral("&Excluir todo o balanço"), this);
    btExcluirBalanco->hide();
    lblDescricao = new QLabel(this);
    topo->addWidget(new QLabel(QStringLiteral("Número:"), this));
    topo->addWidget(txtnumero);
    topo->addWidget(btAbrir);
    topo->addWidget(btNovo);
    topo->addWidget(btExcluirBalanco);
    topo->addWidget(lblDescricao, 1);
    raiz->addLayout(topo);

    auto* busca = new QHBoxLayout;
    txtProcura = new QLineEdit(this);
    txtProcura->setEnabled(false);
    rdCodigo = new QRadioButton(QStringLiteral("&1-Código"), this);
    rdDescricao = new QRadioButton(QStringLiteral("&2-Descrição"), this);
    rdBarras = new QRadioButton(QStringLiteral("&3-Código Barras"), this);
    rdDescricao->setChecked(true);
    busca->addWidget(new QLabel(QStringLiteral("Procurar:"), this));
    busca->addWidget(txtProcura, 1);
    for (QRadioButton* r : {rdCodigo, rdDescricao, rdBarras}) {
        busca->addWidget(r);
        // Choosing a search field returns the focus to the text box, so typing can go on at once.
        // The search itself is started by a change of text.
        connect(r, &QRadioButton::clicked, this, [this] { txtProcura->setFocus(); });
    }
    raiz->addLayout(busca);

    DBGrid1 = new QTableView(this);
    auto* m = new DataSetModel(this);
    modelo = m;
    // The order of these columns matters: ordenarPor uses the clicked position as an index into
    // colunasOrdenaveis(). A column moved or inserted here needs the same change in that list, or
    // a click would sort by another field.
    m->setColumns(
        {{QStringLiteral("codigofilial"), QStringLiteral("Filial")},
         {QStringLiteral("codigo"), QStringLiteral("Código")},
         {QStringLiteral("descricao"), QStringLiteral("Descrição")},
         {QStringLiteral("grade"), QStringLiteral("grade")},
         {QStringLiteral("qtdprateleiras"), QStringLiteral("Qtd.Prat"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("qtddeposito"), QStringLiteral("Qtd.Dep"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("quantidadeatual"), QStringLiteral("Qtd.Estoque"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("diferenca"), QStringLiteral("Dif"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("data"), QStringLiteral("Data")},
         {QStringLiteral("usuario"), QStringLiteral("usuario")},
         {QStringLiteral("codigobarras"), QStringLiteral("codigobarras")}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    raiz->addWidget(DBGrid1, 1);

    // Must run before the lines that follow: they place the four panels in the layout, and
    // habilitarAberto and the table of object names further down use pnlColetor and chkZerar,
    // which are created there.
    montarPaineis();
    raiz->addWidget(pnlDigitacao);
    raiz->addWidget(pnlEncerrar);
    raiz->addWidget(pnlColetor);
    raiz->addWidget(pnlPeriodo);

    pnlBotoes = new QFrame(this);
    auto* barra = new QHBoxLayout(pnlBotoes);
    barra->setContentsMargins(0, 0, 0, 0);
    btDigitar = new QPushButton(QStringLiteral("&Digitar"), pnlBotoes);
    btAlterar = new QPushButton(QStringLiteral("&Alterar"), pnlBotoes);
    btExcluirItem = new QPushButton(QStringLiteral("E&xcluir item"), pnlBotoes);
    btEncerrar = new QPushButton(QStringLiteral("&Encerrar e Atualizar Estoque"), pnlBotoes);
    btOpcoes = new QPushButton(QStringLiteral("&Opções e Impressão"), pnlBotoes);
    mnuOpcoes = new QMenu(btOpcoes);
    ImprimirBalanco = mnuOpcoes->addAction(QStringLiteral("Imprimir balanço"));
    ImprimirPeriodo = mnuOpcoes->addAction(QStringLiteral("Imprimir balanço por período"));
    Relatorio = mnuOpcoes->addAction(QStringLiteral("Relatório"));
    // Printing the count needs loaded items, so this action waits for btAbrirClick. The period
    // print and the report do not depend on an open count and stay available.
    ImprimirBalanco->setEnabled(false);
    btOpcoes->setMenu(mnuOpcoes);
    btColetor = new QPushButton(QStringLiteral("Dados Coletor"), pnlBotoes);
    btSair = new QPushButton(QStringLiteral("&Sair"), pnlBotoes);
    for (QPushButton* b : {btDigitar, btAlterar, btExcluirItem, btEncerrar, btOpcoes, btColetor, btSair})
        barra->addWidget(b);
    raiz->addWidget(pnlBotoes);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    stRegistros = new QLabel(this);
    stFilial = new QLabel(this);
    stStatus = new QLabel(this);
    StatusBar1->addWidget(stRegistros, 1);
    StatusBar1->addWidget(stFilial, 1);
    StatusBar1->addWidget(stStatus, 2);
    raiz->addWidget(StatusBar1);
    limparStatus();
    habilitarAberto(false);
    // The collector's buttons start enabled: the import checks the count it writes into.
    btColetor->setEnabled(true);
    pnlColetor->btCarregar->setEnabled(true);

    // Object names are what Qt's findChild and style sheet selectors go by, so renaming one can
    // break a lookup without any compile error.
    const std::pair<QObject*, const char*> nomes[] = {{txtnumero, "txtnumero"},
                                                      {txtProcura, "txtProcura"},
                                                      {btAbrir, "btAbrir"},
                                                      {btNovo, "btNovo"},
                                                      {btExcluirBalanco, "btExcluirBalanco"},
                                                      {btDigitar, "btDigitar"},
                                                      {btAlterar, "btAlterar"},
                                                      {btExcluirItem, "btExcluirItem"},
                                                      {btEncerrar, "btEncerrar"},
                                                      {btColetor, "btColetor"},
                                                      {btSair, "btSair"},
                                                      {chkZerar, "chkZerar"}};
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));

    connect(btAbrir, &QPushButton::clicked, this, &T_frmbalanco::btAbrirClick);
    connect(btNovo, &QPushButton::clicked, this, &T_frmbalanco::btNovoClick);
    connect(btExcluirBalanco, &QPushButton::clicked, this, &T_frmbalanco::btExcluirBalancoClick);
    connect(btDigitar, &QPushButton::clicked, this, &T_frmbalanco::btDigitarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmbalanco::btAlterarClick);
    connect(btExcluirItem, &QPushButton::clicked, this, &T_frmbalanco::btExcluirItemClick);
    connect(btEncerrar, &QPushButton::clicked, this, &T_frmbalanco::btEncerrarClick);
    connect(btColetor, &QPushButton::clicked, this, [this] {
        pnlColetor->show();
        pnlColetor->setFocus();
    });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtProcura, &QLineEdit::textChanged, this, &T_frmbalanco::txtProcuraChange);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmbalanco::ordenarPor);
    connect(ImprimirBalanco, &QAction::triggered, this, &T_frmbalanco::ImprimirBalancoClick);
    // Each time the panel is opened the period is reset to the month ending on glb_data. addMonths
    // keeps to valid days, so 31 March gives the last day of February as the start.
    connect(ImprimirPeriodo, &QAction::triggered, this, [this] {
        dtInicial->setDate(glb_data.addMonths(-1));
        dtFinal->setDate(glb_data);
        pnlPeriodo->show();
        dtInicial->setFocus();
    });
    connect(Relatorio, &QAction::triggered, this, &T_frmbalanco::RelatorioClick);
    resize(1000, 680);
}

// Creates the typing, closing, collector and period panels and wires their callbacks. The lambdas
// capture this, and the panels are children of the form, so they do not outlive it.
void T_frmbalanco::montarPaineis()
{
    pnlDigitacao = new PainelDigitacao(this);
    pnlDigitacao->aoConfirmar = [this] { confirmarDigitacao(); };
    // Cancelling is the way the button bar comes back after typing new items, since
    // confirmarDigitacao keeps the panel open for the next code and unlocks the bar only after a
    // change to an existing item.
    pnlDigitacao->aoCancelar = [this] { pnlBotoes->setEnabled(true); };

    pnlEncerrar = new QFrame(this);
    pnlEncerrar->setObjectName(QStringLiteral("pnlEncerrar"));
    pnlEncerrar->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(pnlEncerrar);
    lblQtdEstoque = new QLabel(pnlEncerrar);
    lblQtdContados = new QLabel(pnlEncerrar);
    chkZerar = new QCheckBox(QStringLiteral("Zerar os produtos que não estão no balanço"), pnlEncerrar);
    btCancelarEnc = new QPushButton(QStringLiteral("&Cancelar"), pnlEncerrar);
    btConfirmarEnc = new QPushButton(QStringLiteral("&Confirmar"), pnlEncerrar);
    g->addWidget(new QLabel(QStringLiteral("Qtd. Produtos do Estoque:"), pnlEncerrar), 0, 0);
    g->addWidget(lblQtdEstoque, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Qtd. Produtos contados no Balanço:"), pnlEncerrar), 1, 0);
    g->addWidget(lblQtdContados, 1, 1);
    g->addWidget(chkZerar, 2, 0, 1, 2, Qt::AlignLeft);
    g->addWidget(btCancelarEnc, 3, 2);
    g->addWidget(btConfirmarEnc, 3, 3);
    pnlEncerrar->hide();
    // Ticking asks for confirmation and a refusal takes the tick off again. The signal is clicked,
    // which Qt sends for user action and not for setChecked, so clearing the box here or in
    // btEncerrarClick does not ask again.
    connect(chkZerar, &QCheckBox::clicked, this, [this](bool on) {
        if (on &&
            !perguntaBalanco(QStringLiteral("As quantidades dos produtos que não estão neste balanço serão zeradas! "
                                            "Você tem certeza ?")))
            chkZerar->setChecked(false);
    });
    connect(btCancelarEnc, &QPushButton::clicked, pnlEncerrar, &QWidget::hide);
    connect(btConfirmarEnc, &QPushButton::clicked, this, &T_frmbalanco::btConfirmarEncClick);

    pnlColetor = new PainelColetor(this);
    // The collector panel gets a function instead of a value, so it sees the number in the box at
    // the moment it asks. That is the typed number, which need not be the one in numeroAberto.
    pnlColetor->numero = [this] { return numeroDigitado(); };
    // Going through btAbrirClick makes the typed number the open count and rereads header and
    // items, so the grid shows what the import wrote.
    pnlColetor->aoTerminar = [this] {
        btAbrirClick();
        DBGrid1->setFocus();
    };

    pnlPeriodo = new QFrame(this);
    pnlPeriodo->setObjectName(QStringLiteral("pnlPeriodo"));
    pnlPeriodo->setFrameShape(QFrame::StyledPanel);
    auto* p = new QGridLayout(pnlPeriodo);
    p->addWidget(rotuloTitulo(QStringLiteral("Impressão por período"), pnlPeriodo), 0, 0, 1, 4);
    dtInicial = new QDateEdit(pnlPeriodo);
    dtFinal = new QDateEdit(pnlPeriodo);
    for (QDateEdit* d : {dtInicial, dtFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    btCancelarPer = new QPushButton(QStringLiteral("&Cancelar"), pnlPeriodo);
    btConfirmarPer = new QPushButton(QStringLiteral("&Confirmar"), pnlPeriodo);
    p->addWidget(new QLabel(QStringLiteral("Data Inicial:"), pnlPeriodo), 1, 0);
    p->addWidget(dtInicial, 1, 1);
    p->addWidget(new QLabel(QStringLiteral("Data Final:"), pnlPeriodo), 1, 2);
    p->addWidget(dtFinal, 1, 3);
    p->addWidget(btCancelarPer, 2, 2);
    p->addWidget(btConfirmarPer, 2, 3);
    pnlPeriodo->hide();
    connect(btCancelarPer, &QPushButton::clicked, pnlPeriodo, &QWidget::hide);
    connect(btConfirmarPer, &QPushButton::clicked, this, &T_frmbalanco::btConfirmarPerClick);
}

// Prepares the first display. The latest count's number is only suggested in the box and nothing
// is opened until Abrir is clicked. If the read fails, n keeps its 0 and that is what the box
// shows.
void T_frmbalanco::FormShow()
{
    lblDescricao->clear();
    pnlDigitacao->filial = glb_filial;
    qint64 n = 0;
    ui::comErroMostrado([&] { n = estoque::ultimoBalanco(conBalanco()); });
    txtnumero->setText(QString::number(n));
    txtnumero->setFocus();
}

// Text that is empty or not a number gives 0, because toLongLong returns 0 when it cannot convert.
// Blanks around the digits are dropped, so " 12 " gives 12.
qint64 T_frmbalanco::numeroDigitado() const
{
    return txtnumero->text().trimmed().toLongLong();
}

void T_frmbalanco::limparStatus()
{
    stRegistros->setText(QStringLiteral("Registros : "));
    stFilial->setText(QStringLiteral("Filial : "));
    stStatus->setText(QStringLiteral("Status : "));
}

// Ties the buttons that write to the count to its open state. The button that deletes the whole
// count is hidden instead of greyed, so it is not seen on a closed count.
void T_frmbalanco::habilitarAberto(bool aberto)
{
    for (QWidget* w : std::initializer_list<QWidget*>{btDigitar, btAlterar, btExcluirItem, btEncerrar, btColetor,
                                                      pnlColetor->btCarregar})
        w->setEnabled(aberto);
    btExcluirBalanco->setVisible(aberto);
}

// Reloads the rows of numeroAberto in the order held in ordem_. With numeroAberto at 0 no query is
// made and the empty data set clears the grid, which is how the callers blank the screen. If the
// read fails, the rows already shown stay.
void T_frmbalanco::recarregarItens()
{
    DataSet d;
    if (numeroAberto > 0 && !ui::comErroMostrado([&] { d = estoque::lerItens(conBalanco(), numeroAberto, ordem_); }))
        return;
    cdsBalanco = d;
    modelo->setDataSet(d);
    stRegistros->setText(QStringLiteral("Registros : ") + QString::number(d.recordCount()));
    // The selection goes back to the first row after each reload, so a caller that needs the row
    // chosen before must take its data or key first.
    if (d.recordCount() > 0)
        setLinhaAtual(0);
}

// Moves the current row in the form's data set, in the model's data set and in the grid together,
// so that the three agree. The row must exist, which both callers make sure of.
void T_frmbalanco::setLinhaAtual(int linha)
{
    cdsBalanco.setCurrentRow(linha);
    modelo->dataSet().setCurrentRow(linha);
    DBGrid1->selectRow(linha);
}

// Gives -1 when the grid has no current cell, for instance with an empty list. Callers test for a
// negative value before reading fields.
int T_frmbalanco::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Opens the typed number and brings the whole screen in line with its header. It is also the
// refresh step after a count is created, imported into or closed, so those paths need the right
// number in txtnumero beforehand.
void T_frmbalanco::btAbrirClick()
{
    const qint64 n = numeroDigitado();
    DataSet h;
    if (!ui::comErroMostrado([&] { h = estoque::lerBalanco(conBalanco(), n); }))
        return;
    if (h.isEmpty()) {
        avisoBalanco(QStringLiteral("Número do Balanço não encontrado ! !"), u'I');
        // Zeroed before the reload, which then empties the grid. limparStatus has to come after
        // it, since the reload writes "Registros : 0" and the status bar should show no count at
        // all.
        numeroAberto = 0;
        filialBalanco.clear();
        recarregarItens();
        limparStatus();
        habilitarAberto(false);
        ImprimirBalanco->setEnabled(false);
        txtProcura->setEnabled(false);
        txtnumero->setFocus();
        return;
    }
    numeroAberto = n;
    filialBalanco = h.field(0, QStringLiteral("codigofilial")).asString();
    ImprimirBalanco->setEnabled(true);
    // Only "S" means closed. Any other content, an empty field included, leaves the count open for
    // editing.
    const bool aberto = h.field(0, QStringLiteral("encerrado")).asString() != QLatin1String("S");
    stFilial->setText(QStringLiteral("Filial :") + filialBalanco);
    if (aberto)
        stStatus->setText(QStringLiteral("Status : Aberto "));
    else
        stStatus->setText(
            QStringLiteral("Status : Encerrado ") +
            h.field(0, QStringLiteral("dataencerramento")).asDate().toString(QStringLiteral("dd/MM/yyyy")) +
            QStringLiteral(" usuario : ") + h.field(0, QStringLiteral("usuario")).asString());
    habilitarAberto(aberto);
    recarregarItens();
    txtProcura->setEnabled(true);
}

// Creates a count for the current branch, then opens it. The password is asked for only when the
// user lacks the "estbalanco" right, and one branch may not start a count while another of its
// counts is open.
void T_frmbalanco::btNovoClick()
{
    if (!acesso::temDireito(QStringLiteral("estbalanco")) &&
        !acesso::pedirLiberacao(QStringLiteral("estbalanco"), QStringLiteral("Senha para balanço de estoque ")))
        return;
    const QString outroAberto =
        QStringLiteral("Não é possível abrir um balanço quando existem outros não encerrados !");
    bool aberto = false;
    if (!ui::comErroMostrado([&] { aberto = estoque::temBalancoAberto(conBalanco(), glb_filial); }))
        return;
    if (aberto) {
        avisoBalanco(outroAberto, u'I');
        return;
    }
    if (!perguntaBalanco(QStringLiteral("Criar novo balanço ?")))
        return;
    qint64 n = 0;
    if (!ui::comErroMostrado([&] { n = estoque::criarBalanco(conBalanco(), sessaoAtual()); }))
        return;
    // A returned 0 means no count was created. It gets the same notice as the check above, which
    // ran before the user answered the question and may no longer hold.
    if (n == 0) {
        avisoBalanco(outroAberto, u'I');
        return;
    }
    txtnumero->setText(QString::number(n));
    btAbrirClick();
}

// Deletes the open count after a manager's release, which is asked for whatever rights the user
// has, and a confirmation. It acts on numeroAberto, so a different number typed in the box has no
// effect here.
void T_frmbalanco::btExcluirBalancoClick()
{
    if (!acesso::pedirLiberacao(QStringLiteral("gerente"), legendaGerente))
        return;
    if (!perguntaBalanco(QStringLiteral("Excluir o balanço ") + QString::number(numeroAberto) + QStringLiteral(" ?")))
        return;
    estoque::Gravacao g = estoque::Gravacao::Gravado;
    if (!ui::comErroMostrado([&] { g = estoque::excluirBalanco(conBalanco(), sessaoAtual(), numeroAberto); }))
        return;
    if (g != estoque::Gravacao::Gravado) {
        avisarRecusaBalanco(g);
        return;
    }
    numeroAberto = 0;
    recarregarItens();
    limparStatus();
    habilitarAberto(false);
    ImprimirBalanco->setEnabled(false);
}

void T_frmbalanco::btDigitarClick()
{
    // The button bar is locked while the panel is in use, so a second action, such as closing the
    // count, cannot start from it midway.
    pnlBotoes->setEnabled(false);
    pnlDigitacao->abrirNovo();
}

// Loads the selected row into the typing panel for a change. The product is read again from the
// current branch, and the change does not start if it is not found there.
void T_frmbalanco::btAlterarClick()
{
    const int linha = linhaAtual();
    if (linha < 0 || cdsBalanco.isEmpty()) {
        avisoBalanco(QStringLiteral("Selecione um ítem para alterar !"), u'C');
        return;
    }
    std::optional<estoque::ProdutoEstoque> p;
    const QString codigo = cdsBalanco.field(linha, QStringLiteral("codigo")).asString();
    if (!ui::comErroMostrado([&] { p = estoque::lerProduto(conBalanco(), glb_filial, codigo, false); }))
        return;
    if (!p) {
        avisoBalanco(QStringLiteral("Código não encontrado na filial origem !"), u'C');
        return;
    }
    pnlBotoes->setEnabled(false);
    pnlDigitacao->abrirAlteracao(*p, cdsBalanco.field(linha, QStringLiteral("quantidade")).asCurrency(),
                                 cdsBalanco.field(linha, QStringLiteral("grade")).asString());
    // The row's key is kept apart from the selection because confirmarDigitacao reloads the grid,
    // and so moves the selection to the first row, before it writes.
    incAlterado_ = cdsBalanco.field(linha, QStringLiteral("inc")).asInteger();
}

// Saves what the typing panel holds, either as a new item or over the row noted by btAlterarClick.
// The steps run from the state of the count, to the product, to the quantity, and only then to the
// write, and each failed check leaves the panel open with its contents.
void T_frmbalanco::confirmarDigitacao()
{
    PainelDigitacao& p = *pnlDigitacao;
    DataSet h;
    // The header is read afresh because the count may have been closed since it was opened on this
    // screen. A header that is gone gets the same notice as a closed one.
    if (!ui::comErroMostrado([&] { h = estoque::lerBalanco(conBalanco(), numeroAberto); }))
        return;
    recarregarItens();
    if (h.isEmpty() || h.field(0, QStringLiteral("encerrado")).asString() == QLatin1String("S")) {
        avisoBalanco(QStringLiteral("Já encerrado !"), u'C');
        return;
    }
    // The loaded product must still match the text in the code box. If product 123 was loaded and
    // the box now says 124, nothing is saved and the focus returns to the code.
    if (!p.produto || p.produto->codigo != p.txtcodigo->text().trimmed()) {
        p.txtcodigo->setFocus();
        return;
    }
    const std::optional<Currency> qtd = p.quantidade();
    // Zero passes, so a product can be recorded as counted with nothing found. Missing and
    // negative quantities are sent back to the field.
    if (!qtd || *qtd < Currency()) {
        p.txtqtd->setFocus();
        return;
    }
    // The quantities stored come from this split into deposit, shelves and total. The value tested
    // above serves only as a check.
    const estoque::Divisao d = p.divisao();
    estoque::ItemBalanco item;
    item.codigo = p.produto->codigo;
    item.descricao = p.produto->descricao;
    item.codigobarras = p.produto->codigobarras;
    item.grade = p.grade;
    item.quantidade = d.quantidade;
    item.qtddeposito = d.deposito;
    item.qtdprateleiras = d.prateleiras;
    item.quantidadeatual = p.produto->quantidade;
    estoque::Gravacao g = estoque::Gravacao::Gravado;
    const Sessao s = sessaoAtual();
    if (p.alterarItem) {
        // The row takes the product's stock as it stands now.
        const bool ok = ui::comErroMostrado([&] {
            // If the product is not found now, the stock figure from the panel's product stays. An
            // error in this read also skips the write, as both are in the same guarded block.
            if (auto atual = estoque::lerProduto(conBalanco(), glb_filial, item.codigo, false))
                item.quantidadeatual = atual->quantidade;
            g = estoque::alterarItem(conBalanco(), s, numeroAberto, incAlterado_, item);
        });
        if (!ok)
            return;
    } else {
        qint64 vezes = 0;
        if (!ui::comErroMostrado([&] { vezes = estoque::vezesNoBalanco(conBalanco(), numeroAberto, item.codigo); }))
            return;
        // A repeated code is allowed, but only after a yes. A no saves nothing and leaves the
        // panel as it was, with the focus on the code.
        if (vezes > 0 &&
            !perguntaBalanco(QStringLiteral("Código já incluído no balanço: ") + QString::number(numeroAberto) +
                             QStringLiteral(" que ainda não foi processado !") + QStringLiteral("\r\n") +
                             QStringLiteral("Deseja Adicionar mais quantidade ? "))) {
            p.txtcodigo->setFocus();
            return;
        }
        if (!ui::comErroMostrado([&] { g = estoque::incluirItem(conBalanco(), s, numeroAberto, item); }))
            return;
    }
    if (g != estoque::Gravacao::Gravado) {
        avisarRecusaBalanco(g);
        return;
    }
    recarregarItens();
    // A change is a single task, so the panel is reset to new-item mode, with the code box usable
    // again, and closed. A new item takes the other way out and leaves the cleared panel ready for
    // the next code.
    if (p.alterarItem) {
        p.limpar();
        p.alterarItem = false;
        p.txtcodigo->setEnabled(true);
        p.hide();
        pnlBotoes->setEnabled(true);
        return;
    }
    p.limpar();
    p.txtcodigo->setFocus();
}

void T_frmbalanco::btExcluirItemClick()
{
    const int linha = linhaAtual();
    if (linha < 0 || cdsBalanco.isEmpty())
        return;
    if (!perguntaBalanco(QStringLiteral("Excluir o item ") +
                         cdsBalanco.field(linha, QStringLiteral("codigo")).asString() + QStringLiteral(" ?")))
        return;
    estoque::Gravacao g = estoque::Gravacao::Gravado;
    // The key is taken from the row before the delete, and the delete goes by this key rather than
    // by the product code, which may appear in more than one row.
    const qint64 inc = cdsBalanco.field(linha, QStringLiteral("inc")).asInteger();
    if (!ui::comErroMostrado([&] { g = estoque::excluirItem(conBalanco(), sessaoAtual(), numeroAberto, inc); }))
        return;
    avisarRecusaBalanco(g);
    recarregarItens();
}

// Checks whether the count may be closed and, if so, shows the closing panel with the two product
// figures to compare. Nothing is written to the stock here; that waits for btConfirmarEncClick.
void T_frmbalanco::btEncerrarClick()
{
    estoque::Conferencia c;
    if (!ui::comErroMostrado([&] { c = estoque::conferirEncerramento(conBalanco(), sessaoAtual(), numeroAberto); }))
        return;
    switch (c.estado) {
    case estoque::Conferencia::OutraFilial:
        avisoBalanco(naoEDaFilialBalanco(), u'I');
        return;
    case estoque::Conferencia::SemItens:
        avisoBalanco(QStringLiteral("Balanço ") + QString::number(numeroAberto) + QStringLiteral(" não em ítens !"),
                     u'C');
        return;
    case estoque::Conferencia::NaoCadastrados:
        avisoBalanco(QStringLiteral("Existem ") + QString::number(c.naoCadastrados) +
                         QStringLiteral(" produtos não cadastrados no seu inventário, verifique !"),
                     u'C');
        return;
    case estoque::Conferencia::Pronto:
        break;
    }
    lblQtdEstoque->setText(QString::number(c.produtosFilial));
    lblQtdContados->setText(QString::number(c.itens));
    // Cleared each time, so that zeroing the uncounted products has to be chosen again for each
    // closing and is not carried over from an earlier attempt.
    chkZerar->setChecked(false);
    pnlEncerrar->show();
    btConfirmarEnc->setFocus();
}

// Carries out the closing after a manager's release and the final questions. A refused release, or
// a no to either of the last two questions, leaves the stock untouched and the panel open.
void T_frmbalanco::btConfirmarEncClick()
{
    if (!acesso::pedirLiberacao(QStringLiteral("gerente"), legendaGerente))
        return;
    // A no here only drops the zeroing. The closing goes on to the next questions and then changes
    // just what the count covers.
    if (chkZerar->isChecked() &&
        !perguntaBalanco(QStringLiteral("Zerar as quantidades dos produtos que não estão no balanço  ?")))
        chkZerar->setChecked(false);
    if (!perguntaBalanco(QStringLiteral("Tem certeza que desejar alterar todas as quantidades do estoque  ?")) ||
        !perguntaBalanco(QStringLiteral("Confirma  ?")))
        return;
    estoque::Encerramento r = estoque::Encerramento::Encerrado;
    if (!ui::comErroMostrado(
            [&] { r = estoque::encerrarBalanco(conBalanco(), sessaoAtual(), numeroAberto, chkZerar->isChecked()); }))
        return;
    if (r == estoque::Encerramento::JaEncerrado)
        avisoBalanco(QStringLiteral("Já encerrado !"), u'C');
    else if (r == estoque::Encerramento::NaoCadastrados) {
        // Running the check again gives the notice with the number of unregistered products, which
        // this result does not carry. The panel is left open in that case.
        btEncerrarClick();
        return;
    }
    pnlEncerrar->hide();
    // Reopening shows the closed status and switches the editing buttons off. A count found
    // already closed comes this way too, so the screen catches up with it.
    btAbrirClick();
}

// Selects the first row that matches, from the top in the present sort order, and leaves the
// selection alone when none does.
void T_frmbalanco::txtProcuraChange()
{
    const QString t = txtProcura->text();
    if (t.isEmpty() || cdsBalanco.isEmpty())
        return;
    const QString coluna = rdCodigo->isChecked()   ? QStringLiteral("codigo")
                           : rdBarras->isChecked() ? QStringLiteral("codigobarras")
                                                   : QStringLiteral("descricao");
    for (int i = 0; i < cdsBalanco.recordCount(); ++i) {
        const QString v = cdsBalanco.field(i, coluna).asString();
        // A code must match in full, while description and barcode match by their beginning.
        // Typing 12 with codes 123 and 12 listed selects 12 in code mode; in barcode mode it would
        // stop at the first barcode starting with 12. Case is ignored in all three.
        const bool achou =
            rdCodigo->isChecked() ? v.compare(t, Qt::CaseInsensitive) == 0 : v.startsWith(t, Qt::CaseInsensitive);
        if (achou) {
            setLinhaAtual(i);
            return;
        }
    }
}

// Sorts by asking the database for the rows again in the new order. The choice stays in ordem_, so
// later reloads and other counts opened on this screen keep it. Columns beyond the sortable list
// are ignored.
void T_frmbalanco::ordenarPor(int coluna)
{
    const QStringList& cols = estoque::colunasOrdenaveis();
    if (coluna < 0 || coluna >= cols.size())
        return;
    ordem_ = cols.at(coluna);
    modelo->setColunaOrdenada(coluna);
    recarregarItens();
}

void T_frmbalanco::ImprimirBalancoClick()
{
    // Prints the rows already in memory, so the paper follows the order shown in the grid.
    estoque::imprimirBalanco(this, cdsBalanco, txtnumero->text(), filialBalanco);
}

void T_frmbalanco::btConfirmarPerClick()
{
    // Only the two dates are passed on, so the result does not depend on which count is open. The
    // panel stays visible, ready for another period.
    estoque::imprimirBalancoPeriodo(this, dtInicial->date(), dtFinal->date());
}

void T_frmbalanco::RelatorioClick()
{
    T_FrmRelBalanco f(this);
    f.showModal();
}
