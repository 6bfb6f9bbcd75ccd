/*
 * Edits one agenda entry: preencher spreads an entry over the fields, compromisso() gathers them
 * back, and btnOKClick runs the checks, asks for confirmation and saves. The constructor already
 * fills in the defaults of a new entry, so a caller that changes an existing one sets modo and
 * calls preencher afterwards; id passes through the form without being shown. Entering the
 * recipient box and leaving the type box are caught in eventFilter, which calls cbVisivelEnter and
 * cbTipoExit. The screens an action opens are static hooks shared by the windows of this class,
 * and both the state of "Executar" and its click find them through telaDaAcao.
 */
#include "core/screens/T_frmAgendaAddCompromisso.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/T_frmBackup.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Slot i must be 0 to 3; it is not checked. The reference lets the program assign a screen into
// the slot, and the local static is built on first use, so a hook can be set at any point of the
// start-up. An empty slot tests false, which is how atualizarExecutar knows that the screen is not
// installed.
std::function<void(QWidget*)>& gancho(int i)
{
    // The backup window is the agenda's own subsystem's; the others are installed by the program.
    static std::function<void(QWidget*)> g[4] = {{}, {}, {}, &T_frmBackup::abrir};
    return g[i];
}
} // namespace

std::function<void(QWidget*)>& T_frmAgendaAddCompromisso::abrirInventario()
{
    return gancho(0);
}
std::function<void(QWidget*)>& T_frmAgendaAddCompromisso::abrirClientes()
{
    return gancho(1);
}
std::function<void(QWidget*)>& T_frmAgendaAddCompromisso::abrirProdutos()
{
    return gancho(2);
}
std::function<void(QWidget*)>& T_frmAgendaAddCompromisso::abrirBackup()
{
    return gancho(3);
}

T_frmAgendaAddCompromisso::T_frmAgendaAddCompromisso(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmAgendaAddCompromisso"));
    setWindowTitle(QStringLiteral("Agenda"));
    setFocusColouring(true);
    auto* root = new QVBoxLayout(this);
    lblTitulo = rotuloTitulo(QStringLiteral("Compromisso"), this);
    root->addWidget(lblTitulo);

    auto* g = new QGridLayout();
    lblData = new QLabel(QStringLiteral("Data"), this);
    edData = new QDateEdit(this);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edData->setCalendarPopup(true);
    cbHora = new QComboBox(this);
    cbHora->setObjectName(QStringLiteral("cbHora"));
    cbHora->addItems(agenda::horas());
    edResumo = new QLineEdit(this);
    edResumo->setObjectName(QStringLiteral("edResumo"));
    edResumo->setMaxLength(60);
    ui::campoMaiusculo(edResumo);
    cbAcao = new QComboBox(this);
    cbAcao->setObjectName(QStringLiteral("cbAcao"));
    cbAcao->setEditable(true);
    // Text typed here stays in the edit line without joining the list, so an action outside
    // agenda::acoes() can be shown and saved.
    cbAcao->setInsertPolicy(QComboBox::NoInsert);
    cbAcao->addItems(agenda::acoes());
    btnExecutar = new QPushButton(QStringLiteral("Executar"), this);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    mmDetalhes = new QPlainTextEdit(this);
    mmDetalhes->setObjectName(QStringLiteral("mmDetalhes"));
    cbVisivel = new QComboBox(this);
    cbVisivel->setObjectName(QStringLiteral("cbVisivel"));
    cbVisivel->installEventFilter(this);
    cbStatus = new QComboBox(this);
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    cbStatus->addItems({QStringLiteral("Pendente"), QStringLiteral("Concluído")});
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems(agenda::legendasTipo());
    // Position 0 is the birthday (see cbTipoChange), so the form starts at 1, the position
    // preencher also falls back to.
    cbTipo->setCurrentIndex(1);
    cbTipo->installEventFilter(this);

    // l is the grid row; the last widget placed in a row carries the l++.
    int l = 0;
    g->addWidget(lblData, l, 0);
    g->addWidget(edData, l, 1);
    g->addWidget(new QLabel(QStringLiteral("Hora"), this), l, 2);
    g->addWidget(cbHora, l++, 3);
    g->addWidget(new QLabel(QStringLiteral("Resumo"), this), l, 0);
    g->addWidget(edResumo, l++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Executar Ação"), this), l, 0);
    g->addWidget(cbAcao, l, 1, 1, 2);
    g->addWidget(btnExecutar, l++, 3);
    g->addWidget(new QLabel(QStringLiteral("Detalhes"), this), l, 0, Qt::AlignTop);
    g->addWidget(mmDetalhes, l++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Visível para"), this), l, 0);
    g->addWidget(cbVisivel, l++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Status"), this), l, 0);
    g->addWidget(cbStatus, l, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo"), this), l, 2);
    g->addWidget(cbTipo, l++, 3);
    root->addLayout(g);

    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    // In a dialog, Enter presses an auto-default button; with this off, Enter in a field does not
    // trigger one of these three.
    for (QPushButton* b : {btnExecutar, btnOK, btnCancelar})
        b->setAutoDefault(false);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    root->addLayout(botoes);

    setTabOrder(edData, cbHora);
    setTabOrder(cbHora, edResumo);
    setTabOrder(edResumo, cbAcao);
    setTabOrder(cbAcao, btnExecutar);
    setTabOrder(btnExecutar, mmDetalhes);
    setTabOrder(mmDetalhes, cbVisivel);
    setTabOrder(cbVisivel, cbStatus);
    setTabOrder(cbStatus, cbTipo);
    setTabOrder(cbTipo, btnOK);
    setTabOrder(btnOK, btnCancelar);

    connect(cbTipo, &QComboBox::currentIndexChanged, this, &T_frmAgendaAddCompromisso::cbTipoChange);
    connect(cbAcao, &QComboBox::currentTextChanged, this, &T_frmAgendaAddCompromisso::atualizarExecutar);
    connect(btnExecutar, &QPushButton::clicked, this, &T_frmAgendaAddCompromisso::btnExecutarClick);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    agenda::Compromisso novo;
    novo.data = relogio::hoje();
    novo.hora = QStringLiteral("07:00");
    novo.acao = QStringLiteral("Nenhuma ação");
    novo.visibilidade = glb_operador;
    preencher(novo);
    resize(560, 420);
}

// Values the lists do not know fall back: an unknown hour selects the first one and an unknown
// type selects position 1. The type is compared in upper case, as agenda::tipos() holds it.
void T_frmAgendaAddCompromisso::preencher(const agenda::Compromisso& e)
{
    id = e.id;
    edData->setDate(e.data);
    edResumo->setText(e.resumo);
    const int h = cbHora->findText(e.hora);
    cbHora->setCurrentIndex(h >= 0 ? h : 0);
    cbAcao->setCurrentText(e.acao);
    // The list holds just the entry's own recipient for now; the names are queried when the box
    // gets the focus.
    cbVisivel->clear();
    cbVisivel->addItem(e.visibilidade);
    mmDetalhes->setPlainText(e.texto);
    const int t = agenda::tipos().indexOf(e.tipo.toUpper());
    cbTipo->setCurrentIndex(t >= 0 ? t : 1);
    // Called directly because the combo emits no signal when the index stays the same, as with a
    // new entry, where position 1 was chosen before the connect. atualizarExecutar below is called
    // for the same reason.
    cbTipoChange();
    cbStatus->setCurrentText(agenda::legendaDeStatus(e.status));
    atualizarExecutar();
}

agenda::Compromisso T_frmAgendaAddCompromisso::compromisso() const
{
    agenda::Compromisso e;
    e.id = id;
    e.data = edData->date();
    e.hora = cbHora->currentText();
    e.resumo = edResumo->text();
    e.texto = mmDetalhes->toPlainText();
    e.acao = cbAcao->currentText();
    // agenda::tipos() and agenda::legendasTipo() must keep the same order: the position picked
    // among the captions is used here to read the stored type.
    e.tipo = agenda::tipos().value(cbTipo->currentIndex(), QStringLiteral("COMPROMISSO"));
    e.visibilidade = cbVisivel->currentText();
    e.status = agenda::statusDeLegenda(cbStatus->currentText());
    return e;
}

void T_frmAgendaAddCompromisso::cbTipoChange()
{
    const int i = cbTipo->currentIndex();
    lblTitulo->setText(agenda::legendasTipo().value(i));
    lblData->setText(i == 0 ? QStringLiteral("Nascimento") : QStringLiteral("Data"));
}

// Leaves "ANIVERSÁRIO DE " in the summary, with its final space, ready for the name.
void T_frmAgendaAddCompromisso::cbTipoExit()
{
    if (cbTipo->currentIndex() == 0)
        edResumo->setText(QStringLiteral("Aniversário de ").toUpper());
}

// Reloads the recipients and keeps the current choice, read before the clear. The match ignores
// case, and a name no longer listed is appended: with ANA and RUI loaded, "Rui" selects 1, while
// "LIA" is added and selects 2.
void T_frmAgendaAddCompromisso::cbVisivelEnter()
{
    const QString atual = cbVisivel->currentText();
    const QStringList nomes = agenda::destinatarios(_dm15().ConnecDm15, glb_filial);
    _dm15().ConnecDm15.close();
    cbVisivel->clear();
    cbVisivel->addItems(nomes);
    int i = cbVisivel->findText(atual, Qt::MatchFixedString);
    if (i < 0 && !atual.isEmpty()) {
        cbVisivel->addItem(atual);
        i = cbVisivel->count() - 1;
    }
    cbVisivel->setCurrentIndex(std::max(i, 0));
}

// Chooses by position in agenda::acoes(), so reordering that list means changing these cases. The
// pointer refers to a static hook, not owned by the caller, and is non-null even when the hook is
// empty; callers test both. Position 0 and free text give nullptr.
std::function<void(QWidget*)>* T_frmAgendaAddCompromisso::telaDaAcao(const QString& acao) const
{
    const int i = agenda::acoes().indexOf(acao);
    switch (i) {
    case 1:
        return &abrirInventario();
    case 2:
        return &abrirClientes();
    case 3:
        return &abrirProdutos();
    case 4:
        return &abrirBackup();
    default:
        return nullptr;
    }
}

void T_frmAgendaAddCompromisso::atualizarExecutar()
{
    const QString acao = cbAcao->currentText();
    std::function<void(QWidget*)>* tela = telaDaAcao(acao);
    btnExecutar->setEnabled(tela ? bool(*tela) : acao == agenda::acoes().first());
}

void T_frmAgendaAddCompromisso::btnExecutarClick()
{
    std::function<void(QWidget*)>* tela = telaDaAcao(cbAcao->currentText());
    if (tela && *tela)
        (*tela)(this);
}

bool T_frmAgendaAddCompromisso::btnOKClick()
{
    const agenda::Compromisso e = compromisso();
    bool falhou = false;
    // The loop does not stop at the first failure: the messages follow one another, and the focus
    // ends on the last field named. An empty text fails silently, and a question fails only when
    // answered with no. v.campo is looked up by object name, so the names set in the constructor
    // must match those agenda::verificar returns.
    for (const agenda::Verificacao& v : agenda::verificar(e, modo == QLatin1String("add"), relogio::hoje())) {
        if (v.texto.isEmpty()) {
            falhou = true;
        } else if (v.pergunta) {
            if (!T_frmMensagens::Mensagem(v.texto, v.tipo, {mbSim, mbNao}))
                falhou = true;
        } else {
            T_frmMensagens::Mensagem(v.texto, v.tipo, {mbOk});
            falhou = true;
        }
        if (!v.campo.isEmpty())
            if (QWidget* w = findChild<QWidget*>(v.campo))
                w->setFocus();
    }
    if (falhou)
        return false;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma dados do compromisso?"), QLatin1Char('P'), {mbSim, mbNao}))
        return false;
    agenda::gravar(_dm15().ConnecDm15, e, modo == QLatin1String("add"), glb_operador);
    _dm15().ConnecDm15.close();
    accept();
    return true;
}

bool T_frmAgendaAddCompromisso::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbVisivel) {
        if (event->type() == QEvent::FocusIn && focoEntreCampos(event))
            cbVisivelEnter();
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            // Other keys are swallowed, so typing or the arrows cannot change the recipient by
            // accident in the closed box; Enter and Tab still move on.
            if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Tab && k != Qt::Key_Backtab)
                return true;
        }
    }
    if (watched == cbTipo && event->type() == QEvent::FocusOut && focoEntreCampos(event))
        cbTipoExit();
    return ui::Form::eventFilter(watched, event);
}
