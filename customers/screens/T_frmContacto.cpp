/*
 * Keeps the list of customer service calls and the panels that create, answer, forward and
 * reschedule them. The window remembers which query filled the grid (lista_ with filtro_ or
 * codigoCliente_), and recarregar repeats that query after each change, so the operator stays in
 * the same list. The action buttons check the current row and open one panel; its confirm button
 * writes through clientes::sac, reloads and hides the panel. Operator and service boxes are filled
 * when they receive the focus, and leaving the customer name looks that customer up.
 */
#include "customers/screens/T_frmContacto.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "customers/Contactos.h"
#include "customers/Servicos.h"
#include "customers/screens/ModeloChamados.h"
#include "customers/screens/T_FrmClientes.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every query of this window takes its connection from here, so the list and the changes made to
// it work on the same one.
Connection& conexaoSac()
{
    return _dm8().ConnecDm8;
}

QLineEdit* caixaMaiuscula(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = ui::Form::campoNomeado(pai, nome, tamanho);
    ui::campoMaiusculo(e);
    return e;
}

QComboBox* lista(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QDateEdit* caixaData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// A panel of the screen with its two buttons.
QGroupBox* painel(QWidget* pai, const char* nome, const QString& titulo, QGridLayout*& g, QPushButton*& confirmar,
                  QPushButton*& cancelar, const char* nomeConfirmar, const char* nomeCancelar)
{
    // The grid and both buttons go back through the reference parameters. The buttons belong to
    // the panel but are in no layout yet; fecharBotoes places them once the fields above are in.
    auto* p = new QGroupBox(titulo, pai);
    p->setObjectName(QLatin1String(nome));
    g = new QGridLayout(p);
    confirmar = ui::Form::botaoNomeado(p, nomeConfirmar, QStringLiteral("Con&firmar"));
    cancelar = ui::Form::botaoNomeado(p, nomeCancelar, QStringLiteral("Cancela&r"));
    // Panels start hidden and appear through mostrarPainel, which keeps them from being open
    // together.
    p->hide();
    return p;
}

// Puts the buttons at the right end of a row spanning all four grid columns. linha has to lie
// below the last field: the new call panel uses rows 0 to 6, so its buttons go to row 7.
void fecharBotoes(QGridLayout* g, int linha, QPushButton* a, QPushButton* b)
{
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(a);
    h->addWidget(b);
    g->addLayout(h, linha, 0, 1, 4);
}

} // namespace

T_frmContacto::T_frmContacto(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmContacto"));
    setWindowTitle(QStringLiteral("SAC"));
    setFocusColouring(true);
    resize(1100, 720);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("SAC - Serviço de Atendimento ao Cliente"), this));

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Tarefas para:"), this));
    cboopresp = lista(this, "cboopresp");
    cboopresp->setMinimumWidth(140);
    filtros->addWidget(cboopresp);
    filtros->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    txtcliente = caixaMaiuscula(this, "txtcliente", 50);
    filtros->addWidget(txtcliente, 1);
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("..."));
    filtros->addWidget(SpeedButton3);
    SpeedButton1 = ui::Form::botaoNomeado(this, "SpeedButton1", QStringLiteral("Seleciona"));
    filtros->addWidget(SpeedButton1);
    raiz->addLayout(filtros);

    raiz->addWidget(new QLabel(QStringLiteral("Lista de chamadas"), this));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Duplo click mostra dados do cliente selecionado !"));
    modelo_ = new ModeloChamados(DBGrid1);
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    DBGrid1->setWordWrap(true);
    raiz->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    // Buttons are added in the order of the calls, so the stretch inserted before btSair pushes
    // that one to the right edge.
    auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = ui::Form::botaoNomeado(this, nome, legenda);
        botoes->addWidget(b);
        return b;
    };
    btNovo = botao("btNovo", QStringLiteral("&Novo"));
    btResponder = botao("btResponder", QStringLiteral("&Responder / Encerrar"));
    btRemarcar = botao("btRemarcar", QStringLiteral("&Remarcar data conclusão"));
    btEncaminhar = botao("btEncaminhar", QStringLiteral("Encaminhar solicitação"));
    btEmail = botao("btEmail", QStringLiteral("Envair E-mail"));
    botoes->addStretch();
    btSair = botao("btSair", QStringLiteral("&Sair"));
    raiz->addLayout(botoes);

    // One grid pointer serves all four panels: each call to painel replaces it, so a panel's
    // fields must be added before the next panel is made.
    QGridLayout* g;
    pnlNovo = painel(this, "pnlNovo", QStringLiteral("Novo Chamado"), g, btConfirmarNovo, btCancelarNovo,
                     "btConfirmarNovo", "btCancelarNovo");
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), pnlNovo), 0, 0);
    txtnome = caixaMaiuscula(pnlNovo, "txtnome", 50);
    g->addWidget(txtnome, 0, 1);
    speedclientes = new QToolButton(pnlNovo);
    speedclientes->setObjectName(QStringLiteral("speedclientes"));
    speedclientes->setText(QStringLiteral("..."));
    // The button refuses the focus, so using it from the name box does not count as leaving that
    // box; otherwise txtnomeExit could run before the picker opened.
    speedclientes->setFocusPolicy(Qt::NoFocus);
    g->addWidget(speedclientes, 0, 2);
    // The label is also storage: btConfirmarNovoClick reads the customer code from its text. "0"
    // stands for no registered customer, so the text has to remain a bare number.
    lblCodigo = new QLabel(QStringLiteral("0"), pnlNovo);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    g->addWidget(lblCodigo, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Solicitante:"), pnlNovo), 1, 0);
    txtsolicitante = ui::Form::campoNomeado(pnlNovo, "txtsolicitante", 30);
    g->addWidget(txtsolicitante, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Produto / Serviços:"), pnlNovo), 2, 0);
    cboServ = lista(pnlNovo, "cboServ");
    // The service may be typed freely, and encherOperadores puts such a text back after refilling
    // the list.
    cboServ->setEditable(true);
    g->addWidget(cboServ, 2, 1);
    SpeedButton2 = new QToolButton(pnlNovo);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("+"));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    g->addWidget(SpeedButton2, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Descrição\r\nda solicitação:"), pnlNovo), 3, 0);
    memoDialogo = new QPlainTextEdit(pnlNovo);
    memoDialogo->setObjectName(QStringLiteral("memoDialogo"));
    memoDialogo->setTabChangesFocus(true);
    memoDialogo->setMaximumHeight(90);
    g->addWidget(memoDialogo, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data final resolução:"), pnlNovo), 4, 0);
    txtdataAgendamento = caixaData(pnlNovo, "txtdataAgendamento");
    g->addWidget(txtdataAgendamento, 4, 1);
    g->addWidget(new QLabel(QStringLiteral(" Responsável:"), pnlNovo), 5, 0);
    cbooperador = lista(pnlNovo, "cbooperador");
    g->addWidget(cbooperador, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("Emails contato:"), pnlNovo), 6, 0);
    txtEmail = ui::Form::campoNomeado(pnlNovo, "txtEmail", 300);
    g->addWidget(txtEmail, 6, 1, 1, 3);
    fecharBotoes(g, 7, btConfirmarNovo, btCancelarNovo);
    raiz->addWidget(pnlNovo);

    Panel1 = painel(this, "Panel1", QStringLiteral("Finalizar tarefa"), g, btConfirmarResposta, btCancelarResposta,
                    "btConfirmarResposta", "btCancelarResposta");
    g->addWidget(new QLabel(QStringLiteral("Atendido por:"), Panel1), 0, 0);
    cbooperador2 = lista(Panel1, "cbooperador2");
    g->addWidget(cbooperador2, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Conclusão/Resposta:"), Panel1), 1, 0);
    memResposta = new QPlainTextEdit(Panel1);
    memResposta->setObjectName(QStringLiteral("memResposta"));
    memResposta->setTabChangesFocus(true);
    memResposta->setMaximumHeight(90);
    g->addWidget(memResposta, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Chamado resolvido ?"), Panel1), 2, 0);
    cboconcluido = lista(Panel1, "cboconcluido");
    cboconcluido->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    // Nothing is preselected, so the operator has to say whether the call was resolved;
    // btConfirmarRespostaClick refuses to go on while the index is negative.
    cboconcluido->setCurrentIndex(-1);
    g->addWidget(cboconcluido, 2, 1);
    fecharBotoes(g, 3, btConfirmarResposta, btCancelarResposta);
    raiz->addWidget(Panel1);

    Panel7 = painel(this, "Panel7", QStringLiteral("Troca responsável"), g, btConfirmarTroca, btCancelarTroca,
                    "btConfirmarTroca", "btCancelarTroca");
    g->addWidget(new QLabel(QStringLiteral("Resolvido por:"), Panel7), 0, 0);
    cbooperador3 = lista(Panel7, "cbooperador3");
    g->addWidget(cbooperador3, 0, 1);
    fecharBotoes(g, 1, btConfirmarTroca, btCancelarTroca);
    raiz->addWidget(Panel7);

    Panel9 = painel(this, "Panel9", QStringLiteral("Agendar para:"), g, btConfirmarData, btCancelarData,
                    "btConfirmarData", "btCancelarData");
    g->addWidget(new QLabel(QStringLiteral("Próxima data:"), Panel9), 0, 0);
    DateEdit1 = caixaData(Panel9, "DateEdit1");
    g->addWidget(DateEdit1, 0, 1);
    fecharBotoes(g, 1, btConfirmarData, btCancelarData);
    raiz->addWidget(Panel9);

    // The combo boxes are watched for receiving the focus, which fills them, and txtnome for
    // losing it, which starts the customer look-up. A new operator box needs an entry both here
    // and in eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{cboopresp, cbooperador, cbooperador2, cbooperador3, cboServ,
                                                      txtnome})
        w->installEventFilter(this);
    // activated is sent for a choice made by the operator and not for changes made in code, so
    // selecting an entry programmatically does not reload the list.
    connect(cboopresp, &QComboBox::activated, this, &T_frmContacto::cboopresp_Change);
    connect(SpeedButton1, &QPushButton::clicked, this, &T_frmContacto::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &T_frmContacto::SpeedButton3Click);
    connect(btNovo, &QPushButton::clicked, this, &T_frmContacto::btNovoClick);
    connect(btResponder, &QPushButton::clicked, this, &T_frmContacto::btResponderClick);
    connect(btRemarcar, &QPushButton::clicked, this, &T_frmContacto::btRemarcarClick);
    connect(btEncaminhar, &QPushButton::clicked, this, &T_frmContacto::btEncaminharClick);
    connect(btEmail, &QPushButton::clicked, this, &T_frmContacto::btEmailClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btConfirmarNovo, &QPushButton::clicked, this, &T_frmContacto::btConfirmarNovoClick);
    connect(btConfirmarResposta, &QPushButton::clicked, this, &T_frmContacto::btConfirmarRespostaClick);
    connect(btConfirmarTroca, &QPushButton::clicked, this, &T_frmContacto::btConfirmarTrocaClick);
    connect(btConfirmarData, &QPushButton::clicked, this, &T_frmContacto::btConfirmarDataClick);
    // Cancelling empties the description, the name and the code, the same three fields that a
    // successful save empties. The eventFilter makes an exception for this button, so moving from
    // the name box to it opens no picker.
    connect(btCancelarNovo, &QPushButton::clicked, this, [this] {
        memoDialogo->clear();
        txtnome->clear();
        lblCodigo->setText(QStringLiteral("0"));
        pnlNovo->hide();
        DBGrid1->setFocus();
    });
    // The parent of each button is its panel, because painel created it there and the nested
    // button layout does not change that. One handler can therefore close whichever panel the
    // button sits in.
    for (QPushButton* b : {btCancelarResposta, btCancelarTroca, btCancelarData})
        connect(b, &QPushButton::clicked, this, [this, b] {
            b->parentWidget()->hide();
            DBGrid1->setFocus();
        });
    connect(speedclientes, &QToolButton::clicked, this, [this] {
        // A choice fills the name, code, e-mail and salesperson together, so they describe one
        // customer. Closing the picker without a choice leaves all four as they were.
        const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(
            this, {clientes::PreCarga::Nome, txtnome->text(), 20});
        if (!r.vazio()) {
            txtnome->setText(r.cliente.field(0, QStringLiteral("nome")).asString());
            lblCodigo->setText(r.cliente.field(0, QStringLiteral("codigo")).asString());
            txtEmail->setText(r.cliente.field(0, QStringLiteral("email")).asString());
            vendedor_ = r.cliente.field(0, QStringLiteral("vendedor")).asString();
        }
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        // The services screen is opened only if one has been registered. The list is read again
        // afterwards in any case, so a service just added can be chosen at once.
        if (const auto& servicos = clientes::telasReferencia().servicos)
            servicos(this);
        encherOperadores(cboServ, false);
    });
    connect(DBGrid1, &QTableView::clicked, this, &T_frmContacto::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
}

// Prepares the window for one customer and has to be called before the first display. The name it
// puts into txtnome is the sign by which primeiraExibicao knows that a list is already loaded;
// with an empty name that method would replace it by the open calls.
void T_frmContacto::preCarregarCliente(qint64 codigo, const QString& nome)
{
    txtnome->setText(nome);
    lista_ = Lista::DoCliente;
    codigoCliente_ = codigo;
    recarregar();
}

// The reference points into the model, so it shows the new rows after a reload; take a copy if the
// old ones are still needed.
const DataSet& T_frmContacto::chamados() const
{
    return modelo_->dataSet();
}

void T_frmContacto::primeiraExibicao()
{
    // An empty name means that preCarregarCliente did not choose a list, so the window starts with
    // the open calls and the general title. Otherwise the customer's list and the "SAC" title
    // stay.
    if (txtnome->text().isEmpty()) {
        lista_ = Lista::Abertos;
        recarregar();
        setWindowTitle(glb_titulo);
    }
    DBGrid1->verticalHeader()->setDefaultSectionSize(40);
    // The state and answers pictures fill the 40-pixel rows, so that the check mark of a concluded call shows.
    DBGrid1->setIconSize(QSize(32, 32));
    DBGrid1->setColumnWidth(ModeloChamados::Solicitacao, 350);
    DBGrid1->setFocus();
}

// Makes the last row current: with 12 calls that is row 11, counted from 0. The action buttons
// work on the current row, so after a reload they refer to this one and not to the row used
// before.
void T_frmContacto::carregar(const DataSet& d)
{
    modelo_->setDataSet(d);
    if (d.recordCount() > 0)
        DBGrid1->setCurrentIndex(modelo_->index(d.recordCount() - 1, 0));
}

// Repeats the query named by lista_. filtro_ is shared, holding an operator's name for DoOperador
// and a customer's name for PorNome, so both members must be set together before calling. If the
// query throws, carregar is not reached and the old rows stay in the grid.
void T_frmContacto::recarregar()
{
    ui::comErroMostrado([&] {
        Connection& c = conexaoSac();
        switch (lista_) {
        case Lista::Abertos:
            carregar(clientes::sac::abertos(c));
            break;
        case Lista::DoOperador:
            carregar(clientes::sac::abertos(c, filtro_));
            break;
        case Lista::PorNome:
            carregar(clientes::sac::porNome(c, filtro_));
            break;
        case Lista::DoCliente:
            carregar(clientes::sac::semResposta(c, codigoCliente_));
            break;
        }
    });
}

// Returns -1 when no row is current, as in an empty list; callers test for a negative value before
// acting.
int T_frmContacto::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Reads a column of the row that is current at the moment of the call. Without a valid row the
// result is an empty string, which toLongLong turns into 0, so callers that need a real call check
// linhaAtual first.
QString T_frmContacto::campo(const char* coluna) const
{
    const int l = linhaAtual();
    if (l < 0 || l >= modelo_->dataSet().recordCount())
        return {};
    return modelo_->dataSet().field(l, QLatin1String(coluna)).asString();
}

// Tells the operator and returns true when the loaded row is already concluded, so callers simply
// stop. It sees only what the last reload brought; a call concluded elsewhere since then is caught
// by the false result of the writing functions.
bool T_frmContacto::chamadoConcluido()
{
    if (campo("concluido") == QLatin1String("S")) {
        T_frmMensagens::Mensagem(QStringLiteral("Tarefa já foi concluída !"), QLatin1Char('I'), {mbOk});
        return true;
    }
    return false;
}

// The other panels are hidden without being cleared, so text typed there is still present when
// they are opened again.
void T_frmContacto::mostrarPainel(QGroupBox* p)
{
    for (QGroupBox* outro : {pnlNovo, Panel1, Panel7, Panel9})
        if (outro != p)
            outro->hide();
    p->show();
}

// Fills any of the combo boxes, with services for cboServ and the branch's operators for the
// others, and tries to keep the current choice. The query comes first: if it fails, the box keeps
// its entries.
void T_frmContacto::encherOperadores(QComboBox* c, bool todos)
{
    const QString atual = c->currentText();
    QStringList itens;
    if (!ui::comErroMostrado([&] {
            itens = c == cboServ ? clientes::sac::servicos(conexaoSac())
                                 : clientes::sac::operadores(conexaoSac(), glb_filial);
        }))
        return;
    if (todos)
        itens.prepend(QStringLiteral("Todos"));
    // Clearing and refilling would announce changes of selection that the operator did not make,
    // so the signals are held back until the former choice is in place.
    c->blockSignals(true);
    c->clear();
    c->addItems(itens);
    // There are three outcomes: an entry that still exists is selected again; a text missing from
    // the list returns as typed text in the editable cboServ; in the other boxes the selection
    // becomes empty, so an operator no longer listed does not turn into the first name.
    const int i = c->findText(atual);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (c->isEditable())
        c->setEditText(atual);
    else
        c->setCurrentIndex(-1);
    c->blockSignals(false);
}

bool T_frmContacto::eventFilter(QObject* watched, QEvent* event)
{
    // Loading on entry means the lists are as recent as the last visit to the box, at the price of
    // a query each time. The cast below is valid because the objects compared are all QComboBox.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboopresp)
            encherOperadores(cboopresp, true);
        else if (watched == cbooperador || watched == cbooperador2 || watched == cbooperador3 || watched == cboServ)
            encherOperadores(static_cast<QComboBox*>(watched), false);
    }
    if (event->type() == QEvent::FocusOut && watched == txtnome && ui::Form::focoEntreCampos(event)) {
        // The base filter runs first and its answer is kept, since txtnomeExit may open a picker
        // or a message and move the focus again.
        const bool r = ui::Form::eventFilter(watched, event);
        // The focus has already moved when FocusOut arrives, so this is the control being entered.
        // The look-up is skipped on the way to the cancel button and when the panel has been
        // hidden, since the name no longer matters then.
        QWidget* destino = QApplication::focusWidget();
        if (destino != btCancelarNovo && pnlNovo->isVisible())
            txtnomeExit();
        return r;
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmContacto::cboopresp_Change()
{
    const QString op = cboopresp->currentText();
    if (op == QLatin1String("Todos") || op.isEmpty()) {
        lista_ = Lista::Abertos;
    } else {
        lista_ = Lista::DoOperador;
        filtro_ = op;
    }
    recarregar();
}

void T_frmContacto::SpeedButton1Click()
{
    lista_ = Lista::PorNome;
    filtro_ = txtcliente->text();
    recarregar();
}

// Only puts the chosen name into the filter box; the list changes when SpeedButton1 is pressed.
void T_frmContacto::SpeedButton3Click()
{
    const clientes::ClienteEscolhido r =
        clientes::servicos().escolherCliente(this, {clientes::PreCarga::Nome, txtcliente->text(), 20});
    if (!r.vazio())
        txtcliente->setText(r.cliente.field(0, QStringLiteral("nome")).asString());
}

// The final date is proposed as today each time the panel opens. The panel is shown before the
// focus is set, so that the name box is visible when it receives it.
void T_frmContacto::btNovoClick()
{
    txtdataAgendamento->setDate(relogio::hoje());
    mostrarPainel(pnlNovo);
    txtnome->setFocus();
}

// Works in two steps: an empty name first opens the picker, then whatever name is in the box is
// looked up in the database. A name from the picker goes through the second step too, which
// supplies its e-mail and salesperson.
void T_frmContacto::txtnomeExit()
{
    if (txtnome->text().isEmpty()) {
        const clientes::ClienteEscolhido r =
            clientes::servicos().escolherCliente(this, {clientes::PreCarga::Nome, QString(), 20});
        if (!r.vazio()) {
            txtnome->setText(r.cliente.field(0, QStringLiteral("nome")).asString());
            lblCodigo->setText(r.cliente.field(0, QStringLiteral("codigo")).asString());
        }
    }
    if (txtnome->text().isEmpty())
        return;
    clientes::sac::ClienteDoChamado cli;
    if (!ui::comErroMostrado([&] { cli = clientes::sac::clientePorNome(conexaoSac(), txtnome->text()); }))
        return;
    // Code 0 means that no customer has this name. The operator is warned but the name stays in
    // the box, and the code label returns to "0" so that a former customer's code is not stored
    // with it.
    if (cli.codigo != 0) {
        lblCodigo->setText(QString::number(cli.codigo));
        txtEmail->setText(cli.email);
        vendedor_ = cli.vendedor;
    } else {
        vendedor_.clear();
        T_frmMensagens::Mensagem(QLatin1Char('\'') + txtnome->text() + QStringLiteral("' não é um cliente cadastrado !"),
                                 QLatin1Char('A'), {mbOk});
        lblCodigo->setText(QStringLiteral("0"));
    }
}

// Collects the panel into one record, adding the logged-in operator, the branch and the current
// time. On a database error the method returns before clearing anything, so the typed text is kept
// for another try.
void T_frmContacto::btConfirmarNovoClick()
{
    clientes::sac::Chamado k;
    k.dataAgenda = txtdataAgendamento->date();
    k.operadorAgendado = cbooperador->currentText();
    k.hora = relogio::agora().time();
    k.operador = glb_operador;
    k.codigoCliente = lblCodigo->text().toLongLong();
    k.cliente = txtnome->text();
    k.dialogo = memoDialogo->toPlainText();
    k.servico = cboServ->currentText();
    k.filial = glb_filial;
    k.solicitante = txtsolicitante->text();
    k.vendedor = vendedor_;
    k.email = txtEmail->text();
    if (!ui::comErroMostrado([&] { clientes::sac::registrar(conexaoSac(), k); }))
        return;
    recarregar();
    memoDialogo->clear();
    txtnome->clear();
    lblCodigo->setText(QStringLiteral("0"));
    pnlNovo->hide();
    DBGrid1->setFocus();
}

// The operator list is filled before the assigned operator is searched in it, since a box not yet
// visited has no entries. The person who answers can still be changed before confirming.
void T_frmContacto::btResponderClick()
{
    if (linhaAtual() < 0 || chamadoConcluido())
        return;
    mostrarPainel(Panel1);
    encherOperadores(cbooperador2, false);
    cbooperador2->setCurrentText(campo("operadoragendado"));
    const int i = cbooperador2->findText(campo("operadoragendado"));
    if (i >= 0)
        cbooperador2->setCurrentIndex(i);
    cbooperador2->setFocus();
}

void T_frmContacto::btConfirmarRespostaClick()
{
    // Checked before the question, so the operator is not asked to confirm an answer that could
    // not be saved.
    if (cboconcluido->currentIndex() < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Se o chamado foi concluído escolha a opção !"), QLatin1Char('I'),
                                 {mbOk});
        cboconcluido->setFocus();
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma resposta ?"), QLatin1Char('Q'), {mbNao, mbSim}))
        return;
    // The id and the address are read before anything is written, because recarregar moves the
    // current row to the end of the list and campo would then describe another call.
    const qint64 id = campo("id").toLongLong();
    const QString email = campo("emailresposta");
    clientes::sac::Resposta r;
    // Choosing "Não" still records the answer, with concluir false; "Sim" asks for the call to be
    // concluded as well.
    r.concluir = cboconcluido->currentText() == QLatin1String("Sim");
    r.operador = glb_operador;
    r.operadorAgendado = cbooperador2->currentText();
    r.entrada = clientes::sac::entradaResposta(glb_operador, relogio::hoje(), memResposta->toPlainText());
    bool mudou = false;
    QString empresa;
    // The company name is fetched in the same guarded step because the e-mail subject needs it. An
    // error in either query leaves the panel open with the answer still in it.
    if (!ui::comErroMostrado([&] {
            mudou = clientes::sac::responder(conexaoSac(), id, r);
            empresa = clientes::sac::empresaDaFilial(conexaoSac(), glb_filial);
        }))
        return;
    // false means the call had already been concluded, so no e-mail is offered for an answer that
    // was not recorded. The list is reloaded in both cases and then shows the present state.
    if (!mudou) {
        T_frmMensagens::Mensagem(QStringLiteral("Tarefa já foi concluída !"), QLatin1Char('I'), {mbOk});
    } else if (T_frmMensagens::Mensagem(QStringLiteral("Deseja enviar um email com a resposta ?"), QLatin1Char('Q'),
                                        {mbNao, mbSim})) {
        T_frmEnviarEmail::abrir(this, email, QStringLiteral("Resolução Chamado:") + empresa,
                                memResposta->toPlainText());
    }
    recarregar();
    Panel1->hide();
    DBGrid1->setFocus();
}

// Proposes the operator now in charge. If that name is not in the branch's list, findText gives -1
// and the box is left without a selection.
void T_frmContacto::btEncaminharClick()
{
    if (linhaAtual() < 0 || chamadoConcluido())
        return;
    mostrarPainel(Panel7);
    encherOperadores(cbooperador3, false);
    const int i = cbooperador3->findText(campo("operadoragendado"));
    cbooperador3->setCurrentIndex(i);
    cbooperador3->setFocus();
}

void T_frmContacto::btConfirmarTrocaClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Troca operador ?"), QLatin1Char('Q'), {mbNao, mbSim}))
        return;
    // The id is taken from the row current at confirmation, not from the one that was current when
    // the panel opened: the grid remains usable meanwhile. The conclusion is checked again by
    // encaminhar, whose false result leads to the message below.
    bool mudou = false;
    if (!ui::comErroMostrado([&] {
            mudou = clientes::sac::encaminhar(conexaoSac(), campo("id").toLongLong(), cbooperador3->currentText());
        }))
        return;
    if (!mudou)
        T_frmMensagens::Mensagem(QStringLiteral("Tarefa já foi concluída !"), QLatin1Char('I'), {mbOk});
    recarregar();
    Panel7->hide();
    DBGrid1->setFocus();
}

void T_frmContacto::btRemarcarClick()
{
    if (linhaAtual() < 0 || chamadoConcluido())
        return;
    mostrarPainel(Panel9);
    DateEdit1->setDate(relogio::hoje());
    DateEdit1->setFocus();
}

// Follows the pattern of btConfirmarTrocaClick: ask, write, report a call already concluded,
// reload and close. Declining the question or a database error leaves the panel open with the
// chosen date.
void T_frmContacto::btConfirmarDataClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma ?"), QLatin1Char('Q'), {mbNao, mbSim}))
        return;
    bool mudou = false;
    if (!ui::comErroMostrado([&] {
            mudou = clientes::sac::remarcar(conexaoSac(), campo("id").toLongLong(), DateEdit1->date());
        }))
        return;
    if (!mudou)
        T_frmMensagens::Mensagem(QStringLiteral("Tarefa já foi concluída !"), QLatin1Char('I'), {mbOk});
    recarregar();
    Panel9->hide();
    DBGrid1->setFocus();
}

// Needs no row check: without a current call campo gives an empty address and the e-mail window is
// opened with that.
void T_frmContacto::btEmailClick()
{
    T_frmEnviarEmail::abrir(this, campo("emailresposta"));
}

// Shows the whole text of a request or an answer, which the 40-pixel rows cut short. Clicks in
// other columns just select the row.
void T_frmContacto::DBGrid1CellClick(const QModelIndex& indice)
{
    if (!indice.isValid() ||
        (indice.column() != ModeloChamados::Solicitacao && indice.column() != ModeloChamados::Resposta))
        return;
    const bool solicitacao = indice.column() == ModeloChamados::Solicitacao;
    QDialog d(this);
    d.setObjectName(solicitacao ? QStringLiteral("frmVerSolicitacao") : QStringLiteral("frmVerResposta"));
    d.setWindowTitle(solicitacao ? QStringLiteral("Visualizando solicitação") : QStringLiteral("Visualizando resposta"));
    d.setWindowFlag(Qt::Tool);
    d.resize(solicitacao ? QSize(640, 420) : QSize(540, 320));
    // The window opens at the mouse pointer, next to the cell that was clicked.
    d.move(QCursor::pos());
    auto* l = new QVBoxLayout(&d);
    auto* memo = new QPlainTextEdit(&d);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    QFont f = memo->font();
    f.setPointSize(solicitacao ? 14 : 12);
    memo->setFont(f);
    // The row comes from the clicked index and not from the current one, so the text belongs to
    // the cell under the mouse.
    memo->setPlainText(modelo_->dataSet().field(indice.row(), solicitacao ? QStringLiteral("dialogo")
                                                                           : QStringLiteral("resposta"))
                           .asString());
    l->addWidget(memo);
    ui::execModal(d);
}

// Opens the customer record by searching for the name in the call, not its code. An empty name
// covers both a missing row and a call without a customer.
void T_frmContacto::DBGrid1DblClick()
{
    const QString nome = campo("cliente");
    if (nome.isEmpty())
        return;
    T_FrmClientes f(this);
    f.preCarregar({clientes::PreCarga::Nome, nome, 20});
    f.showModal();
}
