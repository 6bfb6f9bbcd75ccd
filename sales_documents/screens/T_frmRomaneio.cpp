/*
 * Runs the manifest entry window on top of the documentos services: handlers gather what is on
 * screen, call a service and redraw from the database. cdsContRom holds the open manifest's header
 * and cdsRomaneio its documents; abrir fills the first and then has mostrarDocumentos fill the
 * second. Typing in the list only raises gravarseq, and GravarSequencia writes the edits later,
 * which is why many handlers begin with it. Header fields are enabled while a new manifest is
 * being filled in and locked once one is open. Focus changes caught in eventFilter load the combo
 * lists and check what was typed.
 */
#include "sales_documents/screens/T_frmRomaneio.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Romaneio.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/Transportadoras.h"
#include "sales_documents/screens/AberturaDocs.h"
#include "sales_documents/screens/ImpressaoRomaneio.h"
#include "sales_documents/screens/T_frmRomaneioCarregamento.h"
#include "sales_documents/screens/T_frmTransportadoras.h"
#include "platform/db/TextoDoErro.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The service calls below that need a connection get it here, so a change and the reread that
// follows it go through the same one.
Connection& conRom()
{
    return _dm14().ConnecDm14;
}
void avisoRom(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}
bool perguntaRom(const QString& texto)
{
    return T_frmMensagens::Mensagem(texto, QLatin1Char('Q'), {mbSim, mbNao});
}
// The list's columns: title and field; Seq.Entrega and Observação are typed into.
const std::vector<std::pair<QString, QString>> kColunas{
    {QStringLiteral("Documento"), QStringLiteral("documento")}, {QStringLiteral("Seq.Entrega"), QStringLiteral("ordem")},
    {QStringLiteral("Cliente"), QStringLiteral("cliente")},     {QStringLiteral("Recebedor"), QStringLiteral("responsavelreceber")},
    {QStringLiteral("Cidade"), QStringLiteral("cidade")},       {QStringLiteral("Endereço"), QStringLiteral("endereco")},
    {QStringLiteral("Nr."), QStringLiteral("numero")},          {QStringLiteral("Bairro"), QStringLiteral("bairro")},
    {QStringLiteral("CEP"), QStringLiteral("cep")},             {QStringLiteral("UF"), QStringLiteral("estado")},
    {QStringLiteral("Observação"), QStringLiteral("observacao")}};
// Both indexes are positions in kColunas counted from 0: Documento is 0, Seq.Entrega 1 and
// Observação 10. A column added or moved there must be matched here, or the wrong cells become
// editable and get saved.
constexpr int kColOrdem = 1;
constexpr int kColObs = 10;
} // namespace

// Builds and wires the widgets without touching the database; the first read waits for FormShow,
// which primeiraExibicao calls.
T_frmRomaneio::T_frmRomaneio(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmRomaneio"));
    setWindowTitle(QStringLiteral("Digitação de Romaneio"));
    setFocusColouring(true);

    pnlCabecalho = new QFrame(this);
    txtnumero = campoNomeado(pnlCabecalho, "txtnumero", 10);
    // Nine digits still fit the int that QIntValidator works with; ten nines would not.
    txtnumero->setValidator(new QIntValidator(0, 999999999, txtnumero));
    btAbrir = botaoNomeado(pnlCabecalho, "btAbrir", QStringLiteral("&Abrir"));
    btNovo = botaoNomeado(pnlCabecalho, "btNovo", QStringLiteral("Criar Novo Romaneio"));
    cboTransp = new QComboBox(pnlCabecalho);
    cboTransp->setObjectName(QStringLiteral("cboTransp"));
    cboVeic = new QComboBox(pnlCabecalho);
    cboVeic->setObjectName(QStringLiteral("cboVeic"));
    // Editable lets abrir show a stored name through setEditText even when the list is empty.
    // NoInsert keeps Enter from adding typed text as an item, since the text has to match a record
    // loaded on entry.
    for (QComboBox* c : {cboTransp, cboVeic}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(200);
    }
    txtplaca = campoNomeado(pnlCabecalho, "txtplaca", 8);
    txtdistancia = campoNomeado(pnlCabecalho, "txtdistancia", 8);
    txtdistancia->setValidator(new QIntValidator(0, 99999999, txtdistancia));
    MemObs = new QPlainTextEdit(pnlCabecalho);
    MemObs->setObjectName(QStringLiteral("MemObs"));
    MemObs->setTabChangesFocus(true);
    MemObs->setMaximumHeight(60);
    btProcuraForn = botaoNomeado(pnlCabecalho, "btProcuraForn", QStringLiteral("..."));
    btProcuraForn->setToolTip(QStringLiteral("Transportadoras"));
    // The click does not take the focus, so it does not by itself set off the exit check of a
    // combo being filled in.
    btProcuraForn->setFocusPolicy(Qt::NoFocus);
    {
        auto* g = new QGridLayout(pnlCabecalho);
        g->addWidget(new QLabel(QStringLiteral("Número:"), pnlCabecalho), 0, 0);
        g->addWidget(txtnumero, 0, 1);
        g->addWidget(btAbrir, 0, 2);
        g->addWidget(btNovo, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Transportadora:"), pnlCabecalho), 1, 0);
        g->addWidget(cboTransp, 1, 1, 1, 2);
        g->addWidget(btProcuraForn, 1, 3, Qt::AlignLeft);
        g->addWidget(new QLabel(QStringLiteral("Veículo:"), pnlCabecalho), 2, 0);
        g->addWidget(cboVeic, 2, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Placa:"), pnlCabecalho), 3, 0);
        g->addWidget(txtplaca, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Distância Km:"), pnlCabecalho), 3, 2);
        g->addWidget(txtdistancia, 3, 3);
        g->addWidget(new QLabel(QStringLiteral("Observação:"), pnlCabecalho), 4, 0);
        g->addWidget(MemObs, 4, 1, 1, 3);
    }
    pnlAber = new QFrame(this);
    pnlAber->setFrameShape(QFrame::Box);
    lblStatus = new QLabel(pnlAber);
    lblAbertura = new QLabel(pnlAber);
    lblUsuario = new QLabel(pnlAber);
    lblfilial = new QLabel(pnlAber);
    {
        auto* g = new QGridLayout(pnlAber);
        g->addWidget(new QLabel(QStringLiteral("Status:"), pnlAber), 0, 0);
        g->addWidget(lblStatus, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Abertura:"), pnlAber), 1, 0);
        g->addWidget(lblAbertura, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Usuário:"), pnlAber), 2, 0);
        g->addWidget(lblUsuario, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Filial:"), pnlAber), 3, 0);
        g->addWidget(lblfilial, 3, 1);
    }
    pnlEnc = new QFrame(this);
    pnlEnc->setFrameShape(QFrame::Box);
    lblDataEnc = new QLabel(pnlEnc);
    lblOperEnc = new QLabel(pnlEnc);
    {
        auto* g = new QGridLayout(pnlEnc);
        g->addWidget(new QLabel(QStringLiteral("Dados Encerramento:"), pnlEnc), 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Data:"), pnlEnc), 1, 0);
        g->addWidget(lblDataEnc, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Operador:"), pnlEnc), 2, 0);
        g->addWidget(lblOperEnc, 2, 1);
    }
    pnlAber->hide();
    pnlEnc->hide();

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumnCount(int(kColunas.size()));
    QStringList titulos;
    for (const auto& c : kColunas)
        titulos << c.first;
    DBGrid1->setHorizontalHeaderLabels(titulos);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed starts the edit with the first key, so a sequence can be typed straight over a
    // cell. Columns that must not change are kept out by the item flags set in mostrarDocumentos.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(17);
    DBGrid1->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(205,231,228); background: "
                                          "rgb(245,245,245); selection-background-color: rgb(243,207,69); "
                                          "selection-color: black; }"));
    DBGrid1->setAlternatingRowColors(true);
    auto* dica = new QLabel(QStringLiteral("Para definir a sequência de entrega. Clique na linha e digite a sequência. "
                                           "Exemplo: 1,2,3,4,5.... Para ver na ordem clique no cabeçalho da coluna."),
                            this);
    dica->setWordWrap(true);

    pnlBotoes = new QFrame(this);
    btImprimir = botaoNomeado(pnlBotoes, "btImprimir", QStringLiteral("&Imprimir"));
    menuImprimir = new QMenu(btImprimir);
    Listagemdedeprodutos1 = menuImprimir->addAction(QStringLiteral("Listagem  detalhada de de produtos"));
    Etiquetas1 = menuImprimir->addAction(QStringLiteral("Etiquetas"));
    btImprimir->setMenu(menuImprimir);
    btDigitar = botaoNomeado(pnlBotoes, "btDigitar", QStringLiteral("&Incluir Doc"));
    btExcluir = botaoNomeado(pnlBotoes, "btExcluir", QStringLiteral("&Excluir"));
    btEncerrar = botaoNomeado(pnlBotoes, "btEncerrar", QStringLiteral("&Encerrar"));
    btVerItens = botaoNomeado(pnlBotoes, "btVerItens", QStringLiteral("&Selecionar Itens"));
    btEntrega = botaoNomeado(pnlBotoes, "btEntrega", QStringLiteral("Docs. para Entrega"));
    btSair = botaoNomeado(pnlBotoes, "btSair", QStringLiteral("&Sair"));
    {
        auto* h = new QHBoxLayout(pnlBotoes);
        for (QPushButton* b : {btImprimir, btDigitar, btExcluir, btEncerrar, btVerItens, btEntrega})
            h->addWidget(b);
        h->addStretch();
        h->addWidget(btSair);
    }
    pnlDig = new QFrame(this);
    pnlDig->setFrameShape(QFrame::Box);
    txtDoc = campoNomeado(pnlDig, "txtDoc", 10);
    txtDoc->setValidator(new QIntValidator(0, 999999999, txtDoc));
    btConfirmar = botaoNomeado(pnlDig, "btConfirmar", QStringLiteral("&Confirmar"));
    btCancelar = botaoNomeado(pnlDig, "btCancelar", QStringLiteral("&Cancelar"));
    SpeedButton1 = botaoNomeado(pnlDig, "SpeedButton1", QStringLiteral("..."));
    // If it took the focus, txtDocExit would first check the number still in the field, before the
    // click replaces it with 0.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    {
        auto* h = new QHBoxLayout(pnlDig);
        h->addWidget(new QLabel(QStringLiteral("Digite o Documento"), pnlDig));
        h->addWidget(txtDoc);
        h->addWidget(SpeedButton1);
        h->addWidget(btConfirmar);
        h->addWidget(btCancelar);
        h->addWidget(new QLabel(QStringLiteral("F2 - Pesquisar e Colocar Docs. no Romaneio."), pnlDig));
        h->addStretch();
    }
    pnlDig->hide();

    auto* topo = new QHBoxLayout;
    topo->addWidget(pnlCabecalho, 1);
    auto* paineis = new QVBoxLayout;
    paineis->addWidget(pnlAber);
    paineis->addWidget(pnlEnc);
    paineis->addStretch();
    topo->addLayout(paineis);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(pnlDig);
    v->addWidget(DBGrid1, 1);
    v->addWidget(dica);
    v->addWidget(pnlBotoes);
    resize(1000, 640);

    // All three act on an open manifest, so they wait for abrir to find one that is not closed.
    for (QPushButton* b : {btDigitar, btExcluir, btEncerrar})
        b->setEnabled(false);
    // Only these widgets pass their events through eventFilter. Another field that needs work on
    // entry or exit has to be installed here as well as handled there.
    for (QWidget* w : std::initializer_list<QWidget*>{txtnumero, cboTransp, cboVeic, txtDoc})
        w->installEventFilter(this);
    connect(btAbrir, &QPushButton::clicked, this, &T_frmRomaneio::btAbrirClick);
    connect(btNovo, &QPushButton::clicked, this, &T_frmRomaneio::btNovoClick);
    connect(btProcuraForn, &QPushButton::clicked, this, [this] {
        T_frmTransportadoras f(this);
        f.showModal();
    });
    connect(btDigitar, &QPushButton::clicked, this, &T_frmRomaneio::btDigitarClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmRomaneio::btCancelarClick);
    connect(btConfirmar, &QPushButton::clicked, this, &T_frmRomaneio::btConfirmarClick);
    // Zero is what txtDocExit takes for "no number", so this goes to the document list even when a
    // number was typed.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        txtDoc->setText(QStringLiteral("0"));
        txtDocExit();
    });
    connect(btExcluir, &QPushButton::clicked, this, &T_frmRomaneio::btExcluirClick);
    connect(btEncerrar, &QPushButton::clicked, this, &T_frmRomaneio::btEncerrarClick);
    connect(btVerItens, &QPushButton::clicked, this, &T_frmRomaneio::btVerItensClick);
    connect(btEntrega, &QPushButton::clicked, this, &T_frmRomaneio::btEntregaClick);
    connect(btSair, &QPushButton::clicked, this, &T_frmRomaneio::btSairClick);
    connect(Listagemdedeprodutos1, &QAction::triggered, this, &T_frmRomaneio::Listagemdedeprodutos1Click);
    connect(Etiquetas1, &QAction::triggered, this, &T_frmRomaneio::Etiquetas1Click);
    // itemChanged fires when the program fills cells as well as when the user types. carregando_
    // tells the two apart, so loading a manifest does not ask for a save.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this] {
        if (!carregando_)
            gravarseq = 1;
    });
    // A double click on the two typed columns starts editing the cell, so opening the items there
    // would get in the way.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
        if (col != kColOrdem && col != kColObs)
            btVerItensClick();
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmRomaneio::DBGrid1TitleClick);
}

// Blank text gives 0. The value comes from the field and not from cdsContRom, so the two can
// differ once another number is typed.
qint64 T_frmRomaneio::numero() const
{
    return txtnumero->text().trimmed().toLongLong();
}

// Gives -1 for an empty list, otherwise the current row, or row 0 when no cell is current. A
// result of 0 or more can be used as a row index.
int T_frmRomaneio::linhaAtual() const
{
    if (DBGrid1->rowCount() == 0)
        return -1;
    return DBGrid1->currentRow() >= 0 ? DBGrid1->currentRow() : 0;
}

void T_frmRomaneio::FormShow()
{
    qint64 n = 0;
    // n stays 0 if the read fails, so the window still opens with a number in the field.
    ui::comErroMostrado([&] { n = documentos::ultimoRomaneioDaEstacao(conRom(), glb_ip); });
    txtnumero->setText(QString::number(n));
    // With the header enabled from the start, the first click on btNovo goes straight to checking
    // and creating, without its clearing step.
    cabecalhoHabilitado(true);
    txtnumero->setFocus();
    // The suggested number is selected so that typing replaces it.
    txtnumero->selectAll();
}

// The fields switch together because btNovoClick looks at cboTransp alone to learn whether the
// header is locked.
void T_frmRomaneio::cabecalhoHabilitado(bool sim)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cboTransp, cboVeic, txtplaca, txtdistancia, MemObs})
        w->setEnabled(sim);
}

void T_frmRomaneio::fecharListas()
{
    // An empty cdsContRom means that no manifest is open: GravarSequencia then returns at once and
    // btEncerrarClick falls back on the typed number.
    cdsContRom = DataSet();
    cdsRomaneio = DataSet();
    carregando_ = true;
    DBGrid1->setRowCount(0);
    carregando_ = false;
    gravarseq = 0;
}

// The number is about to change, so the list and both status panels of the previous manifest are
// cleared away and do not stand beside a number that is not theirs.
void T_frmRomaneio::txtnumeroEnter()
{
    pnlAber->hide();
    pnlEnc->hide();
    fecharListas();
}

// Turns focus moves into calls to the enter and exit handlers, then hands the event to the base
// class. The bool returned by the exit handlers is not used here; on a failed check they put the
// focus back themselves.
bool T_frmRomaneio::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && ui::Form::focoEntreCampos(event) &&
        isVisible()) {
        // Qt updates focusWidget() before it sends FocusOut, so on exit this already names the
        // widget that gains the focus. Going to btSair skips the exit checks, so the user can
        // leave with an unknown carrier or vehicle typed.
        const bool paraSair = QApplication::focusWidget() == btSair;
        if (event->type() == QEvent::FocusIn) {
            if (watched == txtnumero)
                txtnumeroEnter();
            else if (watched == cboTransp)
                cboTranspEnter();
            else if (watched == cboVeic)
                cboVeicEnter();
        } else if (!paraSair) {
            // txtDoc has two more exceptions: moving to btCancelar drops the number unchecked, and
            // once pnlDig is hidden the entry is over.
            if (watched == cboTransp)
                cboTranspExit();
            else if (watched == cboVeic)
                cboVeicExit();
            else if (watched == txtDoc && QApplication::focusWidget() != btCancelar && pnlDig->isVisible())
                txtDocExit();
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmRomaneio::keyPressEvent(QKeyEvent* e)
{
    // F2 counts only while pnlDig is open. The 0 discards a typed number so that txtDocExit goes
    // to the document list, and the return keeps the key from the base class.
    if (e->key() == Qt::Key_F2 && pnlDig->isVisible()) {
        txtDoc->setText(QStringLiteral("0"));
        txtDocExit();
        return;
    }
    ui::Form::keyPressEvent(e);
}

void T_frmRomaneio::btAbrirClick()
{
    // Pending edits belong to the manifest still in the list, so they are written before abrir
    // replaces it. If the user came through txtnumero, the list is already empty and this does
    // nothing.
    GravarSequencia();
    abrir(numero());
}

// Loads a manifest by number and puts the screen in its "open" state. A failed read or an unknown
// number returns before any field or data set is changed.
void T_frmRomaneio::abrir(qint64 n)
{
    DataSet cab;
    if (!ui::comErroMostrado([&] { cab = documentos::cabecalhoRomaneio(conRom(), n); }))
        return;
    if (cab.isEmpty()) {
        avisoRom(QStringLiteral("Romaneio não encontrado !"), QLatin1Char('I'));
        txtnumero->setFocus();
        return;
    }
    // Set only after the checks above, and before mostrarDocumentos, which takes the manifest's
    // inc from it.
    cdsContRom = cab;
    const auto c = [&](const char* f) { return cab.field(0, QString::fromLatin1(f)); };
    cboTransp->setEditText(c("transportadora").asString());
    cboVeic->setEditText(c("veiculo").asString());
    txtplaca->setText(c("placa").asString());
    // Decimals are cut, not rounded: 152.90 shows as 152, in keeping with a field whose validator
    // takes whole numbers.
    txtdistancia->setText(QString::number(c("distanciakm").asCurrency().truncated(0).toString(0).toLongLong()));
    MemObs->setPlainText(c("observacao").asString());
    lblfilial->setText(c("codigofilial").asString());
    lblAbertura->setText(c("data").asDate().toString(QStringLiteral("dd/MM/yyyy")));
    lblUsuario->setText(c("operador").asString());
    const bool finalizado = c("finalizado").asString() == QLatin1String("S");
    // A manifest marked "S" takes no more additions, removals or closing. btVerItens and the print
    // menu are not in this loop and stay as they were.
    for (QPushButton* b : {btDigitar, btExcluir, btEncerrar})
        b->setEnabled(!finalizado);
    lblStatus->setText(finalizado ? QStringLiteral("Finalizado") : QStringLiteral("Aberto"));
    // Hiding the panel for an open manifest also covers closing data left in its labels by one
    // shown earlier, so they need no clearing.
    pnlEnc->setVisible(finalizado);
    if (finalizado) {
        lblDataEnc->setText(c("dataencerramento").asDate().toString(QStringLiteral("dd/MM/yyyy")));
        lblOperEnc->setText(c("operadorencerramento").asString());
    }
    pnlAber->show();
    // Locks the header of the stored manifest; the next click on btNovo reads this lock as "clear
    // first, do not create yet".
    cabecalhoHabilitado(false);
    mostrarDocumentos();
}

// Rebuilds the list from the database, which throws away typing not yet saved. If the read fails,
// cdsRomaneio keeps its earlier rows and those are drawn again.
void T_frmRomaneio::mostrarDocumentos()
{
    const qint64 n = cdsContRom.isEmpty() ? 0 : cdsContRom.field(0, QStringLiteral("inc")).asInteger();
    ui::comErroMostrado([&] { cdsRomaneio = documentos::documentosDoRomaneio(conRom(), n); });
    carregando_ = true;
    DBGrid1->setRowCount(cdsRomaneio.recordCount());
    for (int i = 0; i < cdsRomaneio.recordCount(); ++i) {
        for (int col = 0; col < int(kColunas.size()); ++col) {
            auto* it = new QTableWidgetItem;
            const Field f = cdsRomaneio.field(i, kColunas[col].second);
            // Kept as numbers so that a sort puts 2 before 10; as text, "10" would come first.
            if (col == 0 || col == kColOrdem)
                it->setData(Qt::DisplayRole, f.asInteger());
            else
                it->setText(f.asString());
            // Cells are editable by default, so the flag is taken off everywhere but in the
            // sequence and observation columns.
            if (col != kColOrdem && col != kColObs)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            // The record's own inc rides unseen on the Documento cell. It moves with the line in a
            // sort, and both saving and removing find the record by it.
            if (col == 0)
                it->setData(Qt::UserRole, cdsRomaneio.field(i, QStringLiteral("inc")).asInteger());
            DBGrid1->setItem(i, col, it);
        }
    }
    carregando_ = false;
    // Rows just loaded match what is stored, so there is nothing to write.
    gravarseq = 0;
    // Starting on Seq.Entrega lets the user type the first sequence without clicking.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, kColOrdem);
}

// Writes the typed sequences and observations if anything was edited, sending every row of the
// list and not just the changed ones. On failure gravarseq stays 1 and the typing remains on
// screen, so a later call can try again. No result is returned, and callers carry on either way.
void T_frmRomaneio::GravarSequencia()
{
    if (gravarseq != 1 || cdsContRom.isEmpty())
        return;
    std::vector<documentos::SequenciaRomaneio> linhas;
    // An edited cell may hold text in place of the number loaded, so the sequence is read through
    // a string: " 3 " gives 3, while a blank or a letter gives 0.
    for (int i = 0; i < DBGrid1->rowCount(); ++i)
        linhas.push_back({DBGrid1->item(i, 0)->data(Qt::UserRole).toLongLong(),
                          DBGrid1->item(i, kColOrdem)->data(Qt::DisplayRole).toString().trimmed().toInt(),
                          DBGrid1->item(i, kColObs)->text()});
    if (!ui::comErroMostrado([&] { documentos::gravarSequencia(conRom(), linhas); }))
        return;
    mostrarDocumentos();
    gravarseq = 0;
}

// Sorts once, in ascending order, without leaving sorting switched on, so lines do not jump while
// they are filled or edited. Afterwards a grid row no longer has to match the record of the same
// index in cdsRomaneio.
void T_frmRomaneio::DBGrid1TitleClick(int coluna)
{
    DBGrid1->sortItems(coluna);
}

// Works in two steps. With a manifest open, the first click saves its edits, empties the screen
// and unlocks the header; the next click, finding the header unlocked, checks it, asks and creates
// the record.
void T_frmRomaneio::btNovoClick()
{
    GravarSequencia();
    if (!cboTransp->isEnabled()) {
        btExcluir->setEnabled(false);
        btDigitar->setEnabled(false);
        btEncerrar->setEnabled(false);
        // Comes after GravarSequencia because it empties the rows and resets gravarseq, leaving no
        // edits to write.
        fecharListas();
        pnlAber->hide();
        pnlEnc->hide();
        cabecalhoHabilitado(true);
        cboTransp->setEditText(QString());
        cboVeic->setEditText(QString());
        MemObs->clear();
        btNovo->setText(QStringLiteral("Confirmar Nova"));
        cboTransp->setFocus();
        return;
    }
    // Only blanks are caught at this point; whether the names exist is checked by cboTranspExit
    // and cboVeicExit as the fields are left.
    if (cboTransp->currentText().trimmed().isEmpty() || cboVeic->currentText().trimmed().isEmpty()) {
        avisoRom(QStringLiteral("Trasportadora ou veículo não podem ser vazios !"), QLatin1Char('I'));
        cboTransp->setFocus();
        return;
    }
    if (!perguntaRom(QStringLiteral("Criar Romaneio ? ")))
        return;
    btNovo->setText(QStringLiteral("Criar Nova"));
    documentos::NovoRomaneio r;
    r.transportadora = cboTransp->currentText().trimmed();
    r.veiculo = cboVeic->currentText().trimmed();
    r.placa = txtplaca->text().trimmed();
    r.distanciakm = txtdistancia->text().trimmed().toInt();
    r.observacao = MemObs->toPlainText();
    qint64 n = 0;
    // After a failure the header is still unlocked and filled in, so another click tries again
    // with the same data.
    if (!ui::comErroMostrado([&] { n = documentos::criarRomaneio(conRom(), sessaoAtual(), r); }))
        return;
    txtnumero->setText(QString::number(n));
    // Going through abrir shows the record as stored and locks the header.
    abrir(n);
    DBGrid1->setFocus();
    btDigitar->setEnabled(true);
}

// Reloads on each entry, so a carrier registered in the meantime, for instance through
// btProcuraForn, can be offered.
void T_frmRomaneio::cboTranspEnter()
{
    // clear() wipes the typed text and the first addItem selects itself, so the text is kept aside
    // and put back at the end.
    const QString atual = cboTransp->currentText();
    ui::comErroMostrado([&] { cdsTransp = documentos::transportadoras(conRom()); });
    cboTransp->clear();
    // The drop-down stops at 1000 names, but cboTranspExit searches the whole of cdsTransp, so a
    // later name is still accepted when typed.
    for (int i = 0; i < cdsTransp.recordCount() && i < 1000; ++i)
        cboTransp->addItem(cdsTransp.field(i, QStringLiteral("fantasia")).asString());
    cboTransp->setEditText(atual);
}

// Looks the typed name up in the records loaded on entry and keeps its inc for the vehicle list.
// The match is exact, capitals included, and the first of two equal names wins. A blank passes and
// leaves transportadoraAtual as it was; btNovoClick is where a blank is refused.
bool T_frmRomaneio::cboTranspExit()
{
    const QString t = cboTransp->currentText().trimmed();
    if (t.isEmpty())
        return true;
    for (int i = 0; i < cdsTransp.recordCount(); ++i)
        if (cdsTransp.field(i, QStringLiteral("fantasia")).asString() == t) {
            transportadoraAtual = cdsTransp.field(i, QStringLiteral("inc")).asInteger();
            return true;
        }
    avisoRom(QStringLiteral("Transportadora não encontrada!"), QLatin1Char('I'));
    cboTransp->setFocus();
    return false;
}

void T_frmRomaneio::cboVeicEnter()
{
    // Vehicles are listed for one carrier, so without one the focus goes back and no query is
    // made.
    if (cboTransp->currentText().trimmed().isEmpty()) {
        cboTransp->setFocus();
        return;
    }
    const QString atual = cboVeic->currentText();
    ui::comErroMostrado([&] { cdsVeic = documentos::veiculos(conRom(), transportadoraAtual); });
    cboVeic->clear();
    for (int i = 0; i < cdsVeic.recordCount(); ++i)
        cboVeic->addItem(cdsVeic.field(i, QStringLiteral("veiculo")).asString());
    cboVeic->setEditText(atual);
}

// Accepts a blank or a vehicle from the loaded list. A match overwrites txtplaca with the
// registered plate each time the field is left, so a plate typed by hand has to be entered after
// the vehicle.
bool T_frmRomaneio::cboVeicExit()
{
    const QString t = cboVeic->currentText().trimmed();
    if (t.isEmpty())
        return true;
    for (int i = 0; i < cdsVeic.recordCount(); ++i)
        if (cdsVeic.field(i, QStringLiteral("veiculo")).asString() == t) {
            txtplaca->setText(cdsVeic.field(i, QStringLiteral("placa")).asString());
            return true;
        }
    avisoRom(QStringLiteral("Veículo não está cadastrado!"), QLatin1Char('I'));
    cboVeic->setFocus();
    return false;
}

void T_frmRomaneio::btDigitarClick()
{
    GravarSequencia();
    // Header and buttons are locked while a document number is being typed, so the manifest cannot
    // be switched or closed halfway; btCancelarClick unlocks them.
    pnlCabecalho->setEnabled(false);
    pnlBotoes->setEnabled(false);
    txtDoc->setText(QStringLiteral("0"));
    pnlDig->show();
    txtDoc->setFocus();
    txtDoc->selectAll();
}

void T_frmRomaneio::btCancelarClick()
{
    // Hidden first, because eventFilter runs no check on txtDoc once this panel is out of sight.
    pnlDig->hide();
    pnlCabecalho->setEnabled(true);
    pnlBotoes->setEnabled(true);
    DBGrid1->setFocus();
}

// Checks a typed number without adding it, so a refusal shows as soon as the field is left; adding
// is left to btConfirmarClick. A blank or 0 opens the document list instead.
void T_frmRomaneio::txtDocExit()
{
    const qint64 doc = txtDoc->text().trimmed().toLongLong();
    if (doc != 0) {
        // As a result of the check, Incluido stands for "no objection": nothing has been added
        // yet, and the two refusals are handled below.
        documentos::InclusaoRomaneio r = documentos::InclusaoRomaneio::Incluido;
        if (!ui::comErroMostrado([&] { r = documentos::conferirDocumentoRomaneio(conRom(), doc); }))
            return;
        if (r == documentos::InclusaoRomaneio::JaIncluido) {
            mensagem = documentos::documentoJaIncluido();
            avisoRom(mensagem, QLatin1Char('I'));
            txtDoc->setFocus();
        } else if (r == documentos::InclusaoRomaneio::EntregaFinalizada) {
            mensagem = QStringLiteral("Documento com entrega já finalizada !");
            avisoRom(mensagem, QLatin1Char('I'));
            txtDoc->setFocus();
        }
        return;
    }
    // Without a number the document list picks one; its F2 may put documents on this manifest itself.
    const int escolhido = documentos::escolherDocumentoRomaneio(this, numero());
    txtDoc->setText(QString::number(escolhido));
    // Redrawn whatever was picked, since the list may already have changed this manifest. The
    // picked number itself waits in the field for btConfirmar.
    mostrarDocumentos();
    txtDoc->setFocus();
    txtDoc->selectAll();
}

// Adds the typed document and gets the field ready for the next one, so several can be entered in
// a row. With 0 nothing is added and the field is just reset.
void T_frmRomaneio::btConfirmarClick()
{
    const qint64 doc = txtDoc->text().trimmed().toLongLong();
    if (doc != 0) {
        documentos::InclusaoRomaneio r = documentos::InclusaoRomaneio::Incluido;
        if (!ui::comErroMostrado([&] {
                // The check is repeated and the insert runs only if it passes. The insert's own
                // answer then replaces r, so a refusal at either step ends in the same warnings.
                r = documentos::conferirDocumentoRomaneio(conRom(), doc);
                if (r == documentos::InclusaoRomaneio::Incluido)
                    r = documentos::incluirNoRomaneio(conRom(), numero(), doc);
            }))
            return;
        if (r == documentos::InclusaoRomaneio::JaIncluido)
            avisoRom(documentos::documentoJaIncluido(), QLatin1Char('I'));
        else if (r == documentos::InclusaoRomaneio::EntregaFinalizada)
            avisoRom(QStringLiteral("Documento com entrega já finalizada !"), QLatin1Char('I'));
        mostrarDocumentos();
    }
    // Reached after an addition or a refusal; a database error has already returned, leaving the
    // number in place for another try.
    txtDoc->setText(QStringLiteral("0"));
    txtDoc->setFocus();
    txtDoc->selectAll();
}

void T_frmRomaneio::btExcluirClick()
{
    if (DBGrid1->rowCount() == 0) {
        avisoRom(QStringLiteral("Nenhum documento para excluir"), QLatin1Char('I'));
        return;
    }
    GravarSequencia();
    const int l = linhaAtual();
    if (!perguntaRom(QStringLiteral("Excluir documento do romaneio ? ")))
        return;
    // Two values come from the same cell: the hidden inc of the manifest line and the visible
    // document number. The service takes both.
    const qint64 inc = DBGrid1->item(l, 0)->data(Qt::UserRole).toLongLong();
    const qint64 doc = DBGrid1->item(l, 0)->data(Qt::DisplayRole).toLongLong();
    ui::comErroMostrado([&] { documentos::excluirDoRomaneio(conRom(), inc, doc); });
    mostrarDocumentos();
}

void T_frmRomaneio::btVerItensClick()
{
    GravarSequencia();
    const int l = linhaAtual();
    if (l < 0) {
        avisoRom(QStringLiteral("Nenhum documento selecionado !"), QLatin1Char('C'));
        return;
    }
    const qint64 doc = DBGrid1->item(l, 0)->data(Qt::DisplayRole).toLongLong();
    QDate data;
    // The document date is not a grid column, and after a sort row l need not be record l, so the
    // record is found by its number. With no match the date stays invalid.
    for (int i = 0; i < cdsRomaneio.recordCount(); ++i)
        if (cdsRomaneio.field(i, QStringLiteral("documento")).asInteger() == doc)
            data = cdsRomaneio.field(i, QStringLiteral("datadocumento")).asDate();
    // The items screen is reached through a function that may not be set; in that case the click
    // does nothing more.
    if (documentos::telasExternas().itensDocumento)
        documentos::telasExternas().itensDocumento(this, {int(doc), data, false, true, false, true});
}

// Closes the manifest with the documents in the list. The closing itself is done by
// encerrarRomaneio, which also reports a manifest that was closed before.
void T_frmRomaneio::btEncerrarClick()
{
    GravarSequencia();
    if (!perguntaRom(QStringLiteral("Encerrar o romaneio ? ")))
        return;
    // The opened record is preferred over the typed number, which counts only when no header is
    // loaded.
    const qint64 n = cdsContRom.isEmpty() ? numero() : cdsContRom.field(0, QStringLiteral("inc")).asInteger();
    std::vector<qint64> docs;
    for (int i = 0; i < DBGrid1->rowCount(); ++i)
        docs.push_back(DBGrid1->item(i, 0)->data(Qt::DisplayRole).toLongLong());
    bool feito = false;
    if (!ui::comErroMostrado([&] {
            // The wait is passed in as a function, so the service decides when to pause and the
            // screen how.
            feito = documentos::encerrarRomaneio(conRom(), sessaoAtual(), n, docs, [] { relogio::esperar(200); });
        }))
        return;
    if (!feito)
        avisoRom(QStringLiteral("Romaneio já encerrado !"), QLatin1Char('I'));
    // Reopened whether or not this call did the closing, so status, closing data and disabled
    // buttons follow what is stored.
    abrir(n);
    DBGrid1->setFocus();
}

namespace {
// The branch code is bound as a parameter and not joined into the SQL. A failure is left to the
// caller, which runs this inside its try block.
QString empresaRom()
{
    return conRom()
        .scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"), {{QStringLiteral("f"), glb_filial}})
        .toString();
}
} // namespace

// Previews the product listing and then offers the labels, which reuse the rows already read
// instead of running the query again.
void T_frmRomaneio::Listagemdedeprodutos1Click()
{
    GravarSequencia();
    DataSet linhas;
    documentos::impressao::CabecalhoRomaneio cab;
    QString erro;
    // Both reads share one try, so a failure in either stops the listing before anything is shown.
    // Only DbError is caught here.
    try {
        linhas = documentos::relatorioRomaneio(conRom(), numero());
        cab.empresa = empresaRom();
    } catch (const DbError& e) {
        erro = db::textoAoOperador(e);
    }
    if (!erro.isEmpty()) {
        avisoRom(QStringLiteral("Aconteceu um erro, anote e entre em contacto : \r\r") + erro, QLatin1Char('E'));
        return;
    }
    if (linhas.isEmpty()) {
        avisoRom(QStringLiteral("Nenhum ítem para entrega !"), QLatin1Char('I'));
        return;
    }
    cab.numero = QString::number(numero());
    // These values come from what the screen shows, not from a fresh read of the header.
    cab.filial = lblfilial->text();
    cab.operador = glb_operador;
    cab.veiculo = cboVeic->currentText();
    cab.placa = txtplaca->text();
    cab.agora = relogio::agora();
    const report::TextReport r = documentos::impressao::listagemRomaneio(linhas, cab);
    report::PreviewWindow::preview(r.document(), opcoesImpressaoDaEstacao(), r.title(), this);
    if (perguntaRom(QStringLiteral("Imprimir Etiquetas ?")))
        ImprimirEtiquetas(linhas);
}

void T_frmRomaneio::Etiquetas1Click()
{
    GravarSequencia();
    DataSet linhas;
    if (!ui::comErroMostrado([&] { linhas = documentos::relatorioRomaneio(conRom(), numero()); }))
        return;
    // Stops here so that ImprimirEtiquetas, which has no check of its own, does not get an empty
    // set.
    if (linhas.isEmpty()) {
        avisoRom(QStringLiteral("Nenhum ítem para entrega !"), QLatin1Char('I'));
        return;
    }
    ImprimirEtiquetas(linhas);
}

// Shared end of both label paths: the menu entry and the question after the product listing.
void T_frmRomaneio::ImprimirEtiquetas(const DataSet& linhas)
{
    const report::Document d = documentos::impressao::etiquetasRomaneio(linhas);
    report::PreviewWindow::preview(d, opcoesImpressaoDaEstacao(), d.title, this);
}

void T_frmRomaneio::btEntregaClick()
{
    T_frmRomaneioCarregamento f(this);
    // The other window starts on "Por Documentos"; 0 switches it to the period filter before it is
    // shown.
    f.setTipo(0);
    f.showModal();
}

void T_frmRomaneio::btSairClick()
{
    // Last chance to write typed sequences, since the window closes right after.
    GravarSequencia();
    reject();
}
