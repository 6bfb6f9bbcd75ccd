/*
 * Builds a tabbed dashboard of charts and counters for one branch and fills it in eleven short
 * steps, so the event loop runs between the queries. AtualizarInformacoes starts a load,
 * proximoPasso runs one step and schedules the next, and executarPasso maps the step number to the
 * widgets it fills. passo_ is both the step counter and the busy flag, pendente_ remembers a
 * reload asked meanwhile, and amostras_ keeps the samples that several steps share. Detail buttons
 * go through detalhe, which checks access before it calls a hook. The hooks must be filled before
 * the constructor runs, because it copies them into the button connections.
 */
#include "analysis/screens/T_frmAnaliseGerencial.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/DireitosMenu.h"
#include "platform/chart/Grafico.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace gerencial;

namespace {

// The chart starts in 3D to agree with RxSwitch2, which is ticked before its signal is connected
// and so never announces its first state.
chart::Grafico* novoGrafico(QWidget* pai, const QString& titulo, const QString& rodape, const QString& formato)
{
    auto* g = new chart::Grafico(pai);
    g->setTitulo(titulo);
    g->setRodape(rodape);
    g->setFormatoValor(formato);
    g->set3D(true);
    return g;
}

// Adds one tab: the content takes all spare height, and a footer row below it holds the optional
// note and the optional detail button. The layouts reparent the content and the button to the new
// page, so the parent they were created with is only temporary.
QWidget* pagina(QTabWidget* abas, const QString& titulo, QWidget* conteudo, QPushButton* detalhe,
                const QString& nota = {})
{
    auto* p = new QWidget(abas);
    auto* l = new QVBoxLayout(p);
    l->addWidget(conteudo, 1);
    auto* rodape = new QHBoxLayout;
    if (!nota.isEmpty())
        rodape->addWidget(new QLabel(nota, p));
    // The stretch sits between note and button, so the button stays at the right edge even when
    // there is no note.
    rodape->addStretch();
    if (detalhe)
        rodape->addWidget(detalhe);
    l->addLayout(rodape);
    abas->addTab(p, titulo);
    return p;
}

// A read-only amount box. It shows 0.00 until step 9 or 10 of a load writes the real figure.
QLineEdit* caixaValor(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0.00"));
    return e;
}

} // namespace

// Each expansion defines one accessor around a function-local static. The slot is created on first
// use, so it can be assigned through the returned reference without depending on the
// initialization order of other translation units. An unassigned hook is an empty function, which
// disables its button.
#define GANCHO(nome)                                                                                                   \
    std::function<void(QWidget*)>& T_frmAnaliseGerencial::nome()                                                       \
    {                                                                                                                  \
        static std::function<void(QWidget*)> f;                                                                        \
        return f;                                                                                                      \
    }
GANCHO(abrirAuditoria)
GANCHO(abrirRelCaixa)
GANCHO(abrirGrafMetaVendedor)
GANCHO(abrirVendasMensal)
GANCHO(abrirProdutosEstoqueMinimo)
GANCHO(abrirAniversariantes)
GANCHO(abrirContasPagar)
#undef GANCHO

T_frmAnaliseGerencial::T_frmAnaliseGerencial(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("T_frmAnaliseGerencial"));
    auto* raiz = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::West);
    raiz->addWidget(PageControl1, 1);

    // The caption is the same on each of these buttons, so the object name is what tells them
    // apart. The parent is provisional until a page or group layout takes the button over.
    const auto botao = [this](const char* nome) {
        auto* b = new QPushButton(QStringLiteral("Detalhes"), this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    SpeedButton1 = botao("SpeedButton1");
    SpeedButton2 = botao("SpeedButton2");
    SpeedButton3 = botao("SpeedButton3");
    SpeedButton4 = botao("SpeedButton4");
    SpeedButton5 = botao("SpeedButton5");
    SpeedButton6 = botao("SpeedButton6");
    SpeedButton7 = botao("SpeedButton7");
    SpeedButton8 = botao("SpeedButton8");
    SpeedButton9 = botao("SpeedButton9");
    Spdetalhesaldo = botao("Spdetalhesaldo");

    graficoAuditoria = novoGrafico(this, QStringLiteral("Ocorrências na auditoria"),
                                   QStringLiteral("Àreas da auditoria "), QStringLiteral("####"));
    graficoVendaDiaria = novoGrafico(this, QStringLiteral("Venda diária"), QStringLiteral("Horário de amostra"),
                                     QStringLiteral("#,##0.00"));
    graficoTicket = novoGrafico(this, QStringLiteral("Tícket Médio"), QStringLiteral("Horário de amostra"),
                                QStringLiteral("#,##0.00"));
    graficoVendedores = novoGrafico(this, QStringLiteral("Vendedores"), QStringLiteral("Valores de vendas"),
                                    QStringLiteral("R$ #,##0.00"));
    graficoInadimplencia =
        novoGrafico(this, QStringLiteral("Inadimplência diária"), QString(), QStringLiteral("R$ #,##0.00"));
    // The order of these calls is the tab order, and so also the order in which Timer1 turns the
    // pages.
    pagina(PageControl1, QStringLiteral("Auditoria"), graficoAuditoria, SpeedButton7);
    pagina(PageControl1, QStringLiteral("Venda diária"), graficoVendaDiaria, SpeedButton6);
    pagina(PageControl1, QStringLiteral("Tícket Médio"), graficoTicket, SpeedButton5,
           QStringLiteral("* Apenas caixas abertos"));
    pagina(PageControl1, QStringLiteral("Vendedores"), graficoVendedores, SpeedButton8,
           QStringLiteral("* Apenas caixas abertos"));

    auto* gerais = new QWidget(this);
    auto* lg = new QGridLayout(gerais);
    // Creates a titled group in the given row of the page and returns its grid. The groups share
    // one column plan: caption in 0, amount in 1, button in 2. Groups without an amount leave
    // column 1 empty.
    const auto grupo = [&](const QString& t, int linha) {
        auto* g = new QGroupBox(t, gerais);
        lg->addWidget(g, linha, 0);
        return new QGridLayout(g);
    };
    lblTotalVendas = new QLabel(QStringLiteral("Vendas do mês"), gerais);
    lblTotalVendas->setObjectName(QStringLiteral("lblTotalVendas"));
    txtVendasMes = caixaValor(gerais, "txtVendasMes");
    auto* gv = grupo(QStringLiteral("Vendas"), 0);
    gv->addWidget(lblTotalVendas, 0, 0);
    gv->addWidget(txtVendasMes, 0, 1);
    gv->addWidget(Spdetalhesaldo, 0, 2);
    gv->addWidget(new QLabel(QStringLiteral("* Não estão computadas as vendas de hoje."), gerais), 1, 0);
    lblEstoqueMinimo = new QLabel(gerais);
    lblEstoqueMinimo->setObjectName(QStringLiteral("lblEstoqueMinimo"));
    auto* ge = grupo(QStringLiteral("Estoque"), 1);
    ge->addWidget(lblEstoqueMinimo, 0, 0);
    ge->addWidget(SpeedButton3, 0, 2);
    lblAniversariantes = new QLabel(gerais);
    lblAniversariantes->setObjectName(QStringLiteral("lblAniversariantes"));
    auto* gc = grupo(QStringLiteral("Clientes"), 2);
    gc->addWidget(lblAniversariantes, 0, 0);
    gc->addWidget(SpeedButton4, 0, 2);
    lblContasPagarHoje = new QLabel(gerais);
    lblContasPagarHoje->setObjectName(QStringLiteral("lblContasPagarHoje"));
    lblContasPagarAmanha = new QLabel(gerais);
    lblContasPagarAmanha->setObjectName(QStringLiteral("lblContasPagarAmanha"));
    txtTotalContasPagarHoje = caixaValor(gerais, "txtTotalContasPagarHoje");
    txtTotalContasPagarAmanha = caixaValor(gerais, "txtTotalContasPagarAmanha");
    auto* gp = grupo(QStringLiteral("Contas à pagar"), 3);
    gp->addWidget(lblContasPagarHoje, 0, 0);
    gp->addWidget(txtTotalContasPagarHoje, 0, 1);
    gp->addWidget(SpeedButton1, 0, 2);
    gp->addWidget(lblContasPagarAmanha, 1, 0);
    gp->addWidget(txtTotalContasPagarAmanha, 1, 1);
    gp->addWidget(SpeedButton2, 1, 2);
    // No page button here, because each group already carries its own.
    pagina(PageControl1, QStringLiteral("Informações gerais"), gerais, nullptr);
    pagina(PageControl1, QStringLiteral("Inadimp"), graficoInadimplencia, SpeedButton9);

    auto* lado = new QVBoxLayout;
    auto* gAuto = new QGroupBox(QStringLiteral("Visualização Automática"), this);
    auto* la = new QVBoxLayout(gAuto);
    RxSwitch1 = new QCheckBox(gAuto);
    RxSwitch1->setObjectName(QStringLiteral("RxSwitch1"));
    // Ticked before the connection below exists, so the handler does not run and Timer1 has to be
    // started explicitly.
    RxSwitch1->setChecked(true);
    lblRxSwitch1 = new QLabel(QStringLiteral("Visualização automática ativa"), gAuto);
    la->addWidget(RxSwitch1);
    la->addWidget(lblRxSwitch1);
    auto* gPar = new QGroupBox(QStringLiteral("Parâmetros para visualização"), this);
    auto* lp = new QVBoxLayout(gPar);
    cboFilial = new QComboBox(gPar);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    // Editable, so a branch code can be typed as well as picked; filial() reads the text and not
    // the selected index.
    cboFilial->setEditable(true);
    lblDataAtualizacao = new QLabel(QStringLiteral("Informações  atualizadas em "), gPar);
    lblDataAtualizacao->setObjectName(QStringLiteral("lblDataAtualizacao"));
    lblDataAtualizacao->setWordWrap(true);
    lp->addWidget(new QLabel(QStringLiteral("Filial:"), gPar));
    lp->addWidget(cboFilial);
    lp->addWidget(lblDataAtualizacao);
    auto* g3d = new QGroupBox(QStringLiteral("Visualização em 3D"), this);
    auto* l3 = new QVBoxLayout(g3d);
    RxSwitch2 = new QCheckBox(g3d);
    RxSwitch2->setObjectName(QStringLiteral("RxSwitch2"));
    RxSwitch2->setChecked(true);
    lblRxSwitch2 = new QLabel(QStringLiteral("Gráfico 3d ativo"), g3d);
    l3->addWidget(RxSwitch2);
    l3->addWidget(lblRxSwitch2);
    lado->addWidget(gAuto);
    lado->addWidget(gPar);
    lado->addWidget(g3d);
    lado->addStretch();
    raiz->addLayout(lado);

    // The wait panel belongs to no layout. It floats over the whole widget, so its geometry is set
    // by hand at each show and at each load, and the filled background keeps the content below
    // from showing through.
    pnlAguarde = new QLabel(QStringLiteral("aguarde ..."), this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->setAutoFillBackground(true);
    pnlAguarde->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);
    Timer2 = new QTimer(this);
    // 1,800,000 ms is 30 minutes. A tick that falls into a running load only sets pendente_.
    Timer2->setInterval(1800000);
    // The modulo wraps from the last page to the first: with six pages, index 5 gives (5 + 1) % 6
    // = 0.
    connect(Timer1, &QTimer::timeout, this,
            [this] { PageControl1->setCurrentIndex((PageControl1->currentIndex() + 1) % PageControl1->count()); });
    connect(Timer2, &QTimer::timeout, this, &T_frmAnaliseGerencial::AtualizarInformacoes);
    Timer1->start();
    Timer2->start();
    // The switch governs page turning only; Timer2 goes on reloading the data while it is off.
    // Starting Timer1 again gives the current page a full interval.
    connect(RxSwitch1, &QCheckBox::toggled, this, [this](bool ligado) {
        if (ligado)
            Timer1->start();
        else
            Timer1->stop();
        lblRxSwitch1->setText(ligado ? QStringLiteral("Mostrar automático ativo")
                                     : QStringLiteral("Mostrar automático desativado"));
    });
    connect(RxSwitch2, &QCheckBox::toggled, this, [this](bool ligado) {
        lblRxSwitch2->setText(ligado ? QStringLiteral("Gráfico 3d ativo") : QStringLiteral("3D desativado"));
        // A chart added to the screen must also join this list, or it will ignore the 3D switch.
        for (chart::Grafico* g :
             {graficoAuditoria, graficoVendaDiaria, graficoTicket, graficoVendedores, graficoInadimplencia})
            g->set3D(ligado);
    });
    cboFilial->installEventFilter(this);
    // textActivated and textEdited come from user action only, so setting the text in showEvent or
    // eventFilter starts no load. Each keystroke asks for one, and those that arrive during a load
    // collapse into a single reload through pendente_.
    connect(cboFilial, &QComboBox::textActivated, this, [this] { AtualizarInformacoes(); });
    connect(cboFilial->lineEdit(), &QLineEdit::textEdited, this, [this] { AtualizarInformacoes(); });

    // The hook and the access rule are captured by value. The references passed in may be gone by
    // the time of the click, and a hook assigned after construction reaches neither the enabled
    // state nor the connection.
    const auto ligar = [this](QPushButton* b, const std::function<void(QWidget*)>& abrir, const AcessoDetalhe& a) {
        b->setEnabled(bool(abrir));
        connect(b, &QPushButton::clicked, this, [=, this] { detalhe(abrir, a); });
    };
    // This builder and the next fill the two exclusive forms of AcessoDetalhe: a right column with
    // its refusal text, or a menu action alone. podeAbrir tells them apart by whether direito is
    // empty.
    const auto direito = [](const char* coluna, const QString& recusa, QChar tipo) {
        return AcessoDetalhe{QLatin1String(coluna), recusa, tipo, {}};
    };
    const auto acaoDoMenu = [](const char* acao) { return AcessoDetalhe{{}, {}, {}, QLatin1String(acao)}; };
    // The buttons' hints say what each opens.
    SpeedButton7->setToolTip(QStringLiteral("ver detalhes da auditoria ..."));
    for (QPushButton* b : {SpeedButton5, SpeedButton6, SpeedButton8})
        b->setToolTip(QStringLiteral("ver detalhes de caixas ..."));
    Spdetalhesaldo->setToolTip(QStringLiteral("ver detalhes de vendas mensal..."));
    for (QPushButton* b : {SpeedButton1, SpeedButton2})
        b->setToolTip(QStringLiteral("ver detalhes contas à pagar..."));
    ligar(SpeedButton7, abrirAuditoria(), direito("relauditoria", QStringLiteral("Acesso negado  !"), u'C'));
    for (QPushButton* b : {SpeedButton5, SpeedButton6})
        ligar(b, abrirRelCaixa(),
              direito("relcaixa", QStringLiteral("Acesso negado ao relatório de caixas !"), u'E'));
    ligar(SpeedButton8, abrirGrafMetaVendedor(),
          direito("relmetasvendas", QStringLiteral("Você não tem acesso a este módulo!"), u'I'));
    // The monthly sales, the products and the customers: the rights of the menu entries that open them.
    ligar(Spdetalhesaldo, abrirVendasMensal(), acaoDoMenu("Action61"));
    ligar(SpeedButton3, abrirProdutosEstoqueMinimo(), acaoDoMenu("Action7"));
    for (QPushButton* b : {SpeedButton4, SpeedButton9})
        ligar(b, abrirAniversariantes(), acaoDoMenu("Action3"));
    for (QPushButton* b : {SpeedButton1, SpeedButton2})
        ligar(b, abrirContasPagar(),
              direito("outcontpag", QStringLiteral("Você não tem acesso ao contas a pagar !"), u'I'));
}

// Decides whether a detail screen may open. A rule with a right column is settled by temDireito; a
// rule with a menu action goes through decidirAcao. Plain refusals show their own message here, so
// the caller only has to stop.
bool T_frmAnaliseGerencial::podeAbrir(const AcessoDetalhe& a)
{
    if (!a.direito.isEmpty()) {
        if (acesso::temDireito(a.direito))
            return true;
        T_frmMensagens::Mensagem(a.recusa, a.tipo, {mbOk});
        return false;
    }
    // The menu's rules and guards do not look at the till or the branch parameters for these entries,
    // so an empty context decides them as the main window does.
    const acesso::DecisaoAcao d =
        acesso::decidirAcao(a.acaoMenu, {}, acesso::direitosDe(_dm().ConnecDm, glb_operador), glb_operador);
    switch (d.tipo) {
    case acesso::DecisaoAcao::Liberada:
        return true;
    case acesso::DecisaoAcao::Recusada:
        T_frmMensagens::Mensagem(d.mensagem, d.tipoMensagem, {mbOk});
        return false;
    // The outcome is not settled yet: pedirLiberacao gets the right and the message, and its
    // answer becomes the result.
    case acesso::DecisaoAcao::PedirLiberacao:
        return acesso::pedirLiberacao(d.direito, d.mensagem);
    case acesso::DecisaoAcao::Negada:
        // The menu greys such an entry; a button of the assistant says why it opens nothing.
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), u'E', {mbOk});
        return false;
    }
    // Reached only by a decision value not listed above, which counts as a refusal.
    return false;
}

// Runs on a button click. The hook is tested before the access, so no permission question appears
// for a screen that cannot open.
void T_frmAnaliseGerencial::detalhe(const std::function<void(QWidget*)>& abrir, const AcessoDetalhe& a)
{
    if (!abrir)
        return;
    // Starts as false, so a check that ends in an error leaves the screen closed.
    bool pode = false;
    if (!ui::comErroMostrado([&] { pode = podeAbrir(a); }) || !pode)
        return;
    abrir(this);
}

// Only the first show loads data. Later shows, such as returning to this tab, just refit the wait
// panel and leave the reloads to Timer2 and the branch box.
void T_frmAnaliseGerencial::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    pnlAguarde->setGeometry(rect());
    if (exibida_)
        return;
    exibida_ = true;
    // The branch text must be in place before the load, since the steps take their branch from it.
    cboFilial->setEditText(glb_filial);
    AtualizarInformacoes();
}

// Always hands the event on to the base class, so the combo still does its own focus handling
// after the refill. Focus that returns from the combo's own drop-down list is left out, because a
// refill then would overwrite the branch just picked.
bool T_frmAnaliseGerencial::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the combo refills it with the branches whose assistant is on; its text goes back to
    // the logged-in branch, without a reload.
    if (watched == cboFilial && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        try {
            // The query runs before the list is cleared, so a database error leaves the old
            // entries in place.
            const DataSet d = _dm().ConnecDm.select(
                QStringLiteral("select filiais.fantasia, configfinanc.CodigoFilial from filiais inner join configfinanc"
                               " on filiais.CodigoFilial = configfinanc.CodigoFilial"
                               " where configfinanc.ativarassistentegerencial = 'S'"));
            // The combo and its line edit are both silenced until the try block ends, so
            // rebuilding the list sends out no change signals.
            const QSignalBlocker b(cboFilial);
            const QSignalBlocker be(cboFilial->lineEdit());
            cboFilial->clear();
            // The code must come first in the entry, because filial() cuts it from the front:
            // "00001 - Centro" gives "00001".
            for (int i = 0; i < d.recordCount(); ++i)
                cboFilial->addItem(d.field(i, QStringLiteral("CodigoFilial")).asString() + QStringLiteral(" - ") +
                                   d.field(i, QStringLiteral("fantasia")).asString());
            cboFilial->setEditText(glb_filial);
        } catch (const DbError& e) {
            T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Works for a bare code and for a full list entry alike. Text shorter than five characters comes
// back whole, and an empty box gives an empty string.
QString T_frmAnaliseGerencial::filial() const
{
    return cboFilial->currentText().left(5);
}

// Starts a load or, if one is running, notes that another is wanted. pendente_ is a flag and not a
// counter, so any number of requests leads to one extra load.
void T_frmAnaliseGerencial::AtualizarInformacoes()
{
    if (carregando()) {
        pendente_ = true; // once, after the running load
        return;
    }
    // Setting the step here makes carregando() true at once, so a second call before the first
    // step runs is already held back.
    passo_ = 1;
    // The cached samples may belong to another branch or an earlier moment; dropping them makes
    // the next step query again.
    amostras_.reset();
    pnlAguarde->setGeometry(rect());
    pnlAguarde->show();
    pnlAguarde->raise();
    // Returning to the event loop first gives the wait panel a chance to be painted before the
    // first query blocks the thread.
    QTimer::singleShot(0, this, &T_frmAnaliseGerencial::proximoPasso);
}

// Runs one step and books the next. A step that fails with a DbError shows its message and the
// chain goes on, so one failing query does not keep the other figures from loading.
void T_frmAnaliseGerencial::proximoPasso()
{
    try {
        executarPasso(passo_);
    } catch (const DbError& e) {
        // passo_ is raised only after this handler, so it still names the failed step when
        // textoErroPasso picks the text.
        _dm().ConnecDm.close();
        T_frmMensagens::Mensagem(textoErroPasso(passo_) + db::textoAoOperador(e), u'E', {mbOk});
    }
    // After step 10 the counter becomes 11 and the last step is booked; after step 11 it becomes
    // 12 and the load ends. The limit must equal the highest case in executarPasso.
    if (++passo_ <= 11) {
        QTimer::singleShot(relogio::intervalo(200), this, &T_frmAnaliseGerencial::proximoPasso);
        return;
    }
    // The counter must be back at 0 before the pending reload is started. Otherwise
    // AtualizarInformacoes would see a running load, set pendente_ again and start nothing.
    passo_ = 0;
    pnlAguarde->hide();
    if (pendente_) {
        pendente_ = false;
        AtualizarInformacoes();
    }
}

// Fills the widgets of one step. The branch is read afresh each time, so an edit in mid-load
// already affects the remaining steps; the reload that the edit left pending then brings the whole
// screen to the same branch.
void T_frmAnaliseGerencial::executarPasso(int passo)
{
    Connection& c = _dm().ConnecDm;
    const QString f = filial();
    // Fetches the samples once per load and keeps them. If the query fails, amostras_ stays empty
    // and the next step that needs it tries again. The reference stays valid until
    // AtualizarInformacoes resets the cache.
    const auto amostras = [&]() -> const std::vector<AmostraGerencial>& {
        if (!amostras_)
            amostras_ = amostrasDoDia(c, f);
        return *amostras_;
    };
    // Draws one line over the samples; the member pointer chooses which amount is plotted. The
    // samples are fetched before the chart is cleared, so a failed query leaves the previous
    // drawing.
    const auto serieTempo = [&](chart::Grafico* g, Currency AmostraGerencial::*campo, const QString& nome) {
        const auto& v = amostras();
        g->limpar();
        auto& s = g->novaSerie(chart::TipoSerie::Linhas, nome);
        for (const AmostraGerencial& a : v)
            s.pontos.push_back({a.rotulo(), (a.*campo).toDouble(), {}});
        g->update();
    };
    switch (passo) {
    case 1:
        // Only warms the cache, so that steps 2 to 4 can normally draw without a query.
        amostras();
        break;
    case 2: {
        const auto& v = amostras();
        graficoInadimplencia->limpar();
        // Both series first: a new series may move the earlier ones.
        graficoInadimplencia->novaSerie(chart::TipoSerie::Barras, QStringLiteral("A Receber"));
        graficoInadimplencia->novaSerie(chart::TipoSerie::Barras, QStringLiteral("Recebido"));
        auto& receber = graficoInadimplencia->series()[0];
        auto& recebido = graficoInadimplencia->series()[1];
        recebido.cor = QColor(220, 80, 60);
        // Each sample adds one point to both series, which keeps the bars paired by position. The
        // label goes with the first series only.
        for (const AmostraGerencial& a : v) {
            receber.pontos.push_back({a.rotulo(), a.totalreceber.toDouble(), {}});
            recebido.pontos.push_back({QString(), a.totalrecebido.toDouble(), {}});
        }
        graficoInadimplencia->update();
        break;
    }
    case 3:
        serieTempo(graficoTicket, &AmostraGerencial::ticketmedio, QStringLiteral("Tícket Médio"));
        break;
    case 4:
        serieTempo(graficoVendaDiaria, &AmostraGerencial::vendadiaria, QStringLiteral("Venda diária"));
        break;
    case 5: {
        graficoAuditoria->limpar();
        auto& s = graficoAuditoria->novaSerie(chart::TipoSerie::Barras, QStringLiteral("Ocorrências"));
        s.corPorPonto = true;
        // The audit bars come from the latest sample alone, not from the cached list. The chart is
        // already cleared at this point, so a database error leaves the series without points.
        for (const BarraAuditoria& b : barrasAuditoria(ultimaAmostra(c, f)))
            s.pontos.push_back({b.area, double(b.ocorrencias), {}});
        graficoAuditoria->update();
        break;
    }
    case 6:
        lblDataAtualizacao->setText(linhaAtualizacao(ultimaAmostra(c, f)));
        break;
    case 7:
        lblAniversariantes->setText(linhaAniversariantes(c, f));
        break;
    case 8:
        lblEstoqueMinimo->setText(linhaEstoqueMinimo(c, f));
        break;
    // The last argument selects the day: false for today, true for tomorrow. Both results are
    // fetched before a widget is touched, so the four fields change together or not at all.
    case 9: {
        const ContasDoDia hoje = contasAPagar(c, f, false);
        const ContasDoDia amanha = contasAPagar(c, f, true);
        lblContasPagarHoje->setText(hoje.linha);
        txtTotalContasPagarHoje->setText(hoje.valor.format(u"#,##0.00"));
        lblContasPagarAmanha->setText(amanha.linha);
        txtTotalContasPagarAmanha->setText(amanha.valor.format(u"#,##0.00"));
        break;
    }
    case 10: {
        // The reference date is glb_data, not a clock read here.
        const VendasDoMes m = vendasDoMes(c, f, glb_data);
        lblTotalVendas->setText(m.linha);
        txtVendasMes->setText(m.valor.format(u"#,##0.00"));
        break;
    }
    case 11: {
        graficoVendedores->limpar();
        // All three series are created before references to them are taken, for the same reason as
        // in step 2. The names are decoded as UTF-8 because one of them has an accent.
        for (const char* nome : {"vendas", "ticket médio", "cupons"})
            graficoVendedores->novaSerie(chart::TipoSerie::Barras, QString::fromUtf8(nome));
        auto& vendas = graficoVendedores->series()[0];
        auto& ticket = graficoVendedores->series()[1];
        auto& cupons = graficoVendedores->series()[2];
        ticket.cor = QColor(90, 170, 90);
        cupons.cor = QColor(220, 160, 40);
        // Each seller adds one point to every series, so the same position means the same seller
        // in all three.
        for (const VendaVendedor& v : vendasPorVendedor(c, f)) {
            vendas.pontos.push_back({v.nome, v.vendas.toDouble(), {}});
            ticket.pontos.push_back({v.nome, v.mediacupons.toDouble(), {}});
            cupons.pontos.push_back({v.nome, double(v.cupons), {}});
        }
        graficoVendedores->update();
        break;
    }
    // Numbers outside 1 to 11 do nothing. A new step needs a case here, a higher limit in
    // proximoPasso and its error text in textoErroPasso.
    default:
        break;
    }
}
