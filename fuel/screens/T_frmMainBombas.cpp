/*
 * Runs the pump monitor on one timer: a tick stores the fuellings read from the controller and
 * creates their pop-ups, then tests the link and either refreshes the nozzle drawing and prompts
 * or counts a failure. The first display loads the open fuellings and starts that timer.
 * Reloading, the settings window and the list of selections stop it and start it again afterwards,
 * so no poll cuts in. Closing passes through done(), which stops the timer and closes the serial
 * port first. The text of txtTotal doubles as the selected total the sale reads back.
 */
#include "fuel/screens/T_frmMainBombas.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "fuel/Abastecimentos.h"
#include "fuel/Leitura.h"
#include "fuel/Servicos.h"
#include "fuel/screens/T_FrmAutoriza.h"
#include "fuel/screens/T_frmAbastecimento.h"
#include "fuel/screens/T_frmConfiguracaoBicos.h"
#include "fuel/screens/T_frmLmcControle.h"
#include "fuel/screens/T_frmVisualizaABselecionados.h"
#include "platform/files/Paths.h"
#include "platform/ui/T_frmMensagens.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// If the image cannot be loaded, AtualizaStatus draws the nozzle states on plain white instead.
QString arquivoImagem()
{
    return paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\imagens\\gas.bmp"));
}

// A QLabel does not fill its background by default, so without autoFillBackground the palette
// colour would not show.
QLabel* amostra(QWidget* pai, const QString& texto, const QColor& cor)
{
    auto* l = new QLabel(texto, pai);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Opens the serial port as its last step, so controlador must not be null. Polling does not begin
// here: the timer is created idle and MostraAbastecimentos starts it at the first display.
T_frmMainBombas::T_frmMainBombas(QWidget* parent, std::unique_ptr<bombas::Controlador> controlador)
    : ui::Form(parent), ctl_(std::move(controlador))
{
    setObjectName(QStringLiteral("T_frmMainBombas"));
    setWindowTitle(QStringLiteral("Postos de Combustíveis"));
    resize(1060, 640);
    auto* v = new QVBoxLayout(this);
    auto* meio = new QHBoxLayout;
    areaCliente = new QWidget(this);
    areaCliente->setObjectName(QStringLiteral("areaCliente"));
    areaCliente->setMinimumSize(750, 534);
    areaCliente->setContextMenuPolicy(Qt::DefaultContextMenu);
    areaCliente->installEventFilter(this);
    menuArea = new QMenu(this);
    QAction* config = menuArea->addAction(QStringLiteral("Configurações"));
    QAction* lmc = menuArea->addAction(QStringLiteral("LMC"));
    QAction* sair = menuArea->addAction(QStringLiteral("&Sair"));
    connect(config, &QAction::triggered, this, &T_frmMainBombas::Configuracoes);
    connect(lmc, &QAction::triggered, this, &T_frmMainBombas::AbrirLMC);
    connect(sair, &QAction::triggered, this, &QDialog::reject);
    meio->addWidget(areaCliente, 1);

    auto* legenda = new QVBoxLayout;
    imgEstado = new QLabel(this);
    imgEstado->setObjectName(QStringLiteral("imgEstado"));
    // AtualizaStatus creates its pixmap at this size, and the rectangles from retanguloDoIndice
    // are drawn in the same coordinates.
    imgEstado->setFixedSize(260, 460);
    imgEstado->installEventFilter(this);
    legenda->addWidget(imgEstado);
    legenda->addWidget(amostra(this, QStringLiteral("Livre"), QColor(0, 128, 0)));
    legenda->addWidget(amostra(this, QStringLiteral("Abastecendo"), QColor(0, 255, 0)));
    legenda->addWidget(amostra(this, QStringLiteral("Ag. Liberação"), QColor(255, 255, 0)));
    legenda->addWidget(amostra(this, QStringLiteral("Bloqueado"), QColor(255, 0, 0)));
    legenda->addWidget(amostra(this, QStringLiteral("Sem Comunicação"), QColor(192, 192, 192)));
    legenda->addStretch();
    meio->addLayout(legenda);
    v->addLayout(meio, 1);

    auto* barra = new QHBoxLayout;
    lblConexao = new QLabel(QStringLiteral("Aguarde ... Conectando..."), this);
    lblConexao->setObjectName(QStringLiteral("lblConexao"));
    lblConexao->setAutoFillBackground(true);
    barra->addWidget(lblConexao);
    barra->addStretch();
    txtTotal = valorNomeado(this, "txtTotal");
    txtTotal->setReadOnly(true);
    // btnFinalizarClick parses this text back into a Currency, so it must stay a plain number;
    // "0.00" means nothing is selected.
    txtTotal->setText(QStringLiteral("0.00"));
    QPalette p = txtTotal->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 0));
    txtTotal->setPalette(p);
    barra->addWidget(txtTotal);
    btnFinalizar = botaoNomeado(this, "btnFinalizar", QStringLiteral("&Finalizar Selecionadas"));
    btnVerSelecionados = botaoNomeado(this, "btnVerSelecionados", QStringLiteral("&Ver Selecionados"));
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Sair"));
    barra->addWidget(btnFinalizar);
    barra->addWidget(btnVerSelecionados);
    barra->addWidget(btnSair);
    v->addLayout(barra);
    connect(btnFinalizar, &QPushButton::clicked, this, &T_frmMainBombas::btnFinalizarClick);
    connect(btnVerSelecionados, &QPushButton::clicked, this, &T_frmMainBombas::btnVerSelecionadosClick);
    connect(btnSair, &QPushButton::clicked, this, &T_frmMainBombas::btnSairClick);

    TimerLeitura = new QTimer(this);
    TimerLeitura->setObjectName(QStringLiteral("TimerLeitura"));
    connect(TimerLeitura, &QTimer::timeout, this, &T_frmMainBombas::TimerLeituraTimer);

    posicao_.reiniciar();
    PortaSerial = 2;
    ctl_->InicializaSerial(quint8(PortaSerial));
}

T_frmMainBombas::~T_frmMainBombas()
{
    // Sets serialFechada_ before the settings window is deleted, so that window's destroyed
    // handler finds the flag set and leaves the timer stopped. When done() has already run, this
    // call changes nothing.
    fechar();
    // The settings window, a child, goes while this window is still whole: its end restarts the reading
    // timer through this window, which the base class's destructor would no longer hold.
    delete config_;
}

// Can be called repeatedly: done() and the destructor both do so. The flag is raised before
// FechaSerial, so the port is closed once even if that call fails.
void T_frmMainBombas::fechar()
{
    TimerLeitura->stop();
    if (!serialFechada_) {
        serialFechada_ = true;
        ctl_->FechaSerial();
    }
}

// accept() and reject() both end here. The port is closed ahead of the settings window, because
// serialFechada_ is what keeps that window's end from starting the timer again.
void T_frmMainBombas::done(int r)
{
    fechar();
    if (config_)
        config_->close();
    ui::Form::done(r);
}

void T_frmMainBombas::primeiraExibicao()
{
    // Only this workstation's selections: another may be recording a sale of its own right now.
    postos::desmarcarDaEstacao(_dmp().ConnecDmp, glb_ip);
    // Starts the reading timer too, so the first poll comes one interval after the open fuellings
    // are listed.
    MostraAbastecimentos(QStringLiteral("S"));
    if (!glb_caixaAberto)
        btnFinalizar->setEnabled(false);
    btnVerSelecionados->setFocus();
}

// Looks at direct children alone, so a pop-up is found here as long as areaCliente stays its
// parent, which criarPopup arranges.
QList<T_frmAbastecimento*> T_frmMainBombas::popups() const
{
    return areaCliente->findChildren<T_frmAbastecimento*>(QString(), Qt::FindDirectChildrenOnly);
}

// Builds the pop-up at the next free position from posicao_, with a caption such as "GASOLINA-04"
// for description and channel. A fuelling of value zero still takes a position and is returned and
// listed by popups(), but it is not shown.
T_frmAbastecimento* T_frmMainBombas::criarPopup(int id, const QString& descricao, const QString& canal, Currency valor,
                                                Currency litros, const QString& hora)
{
    auto* f = new T_frmAbastecimento(areaCliente);
    f->move(posicao_.proxima());
    f->lblCaption->setText(descricao + QLatin1Char('-') + canal);
    f->TotalAbastecido->setText(valor.format(u"##0.00"));
    f->Volume->setText(litros.format(u"##0.000"));
    f->Hora->setText(hora);
    f->IDAbastecimento->setText(QString::number(id));
    f->aoSelecionar = [this](int i) { selecionar(i); };
    if (valor > Currency())
        f->show();
    return f;
}

// The total comes from the database call and is not added up here, so the box agrees with what is
// stored for this workstation. The box gets the plain format because the sale parses it; the
// message gets one with separators for reading.
void T_frmMainBombas::selecionar(int id)
{
    const Currency total = postos::SelecionaAbastecimento(_dmp().ConnecDmp, id, glb_ip, glb_filial);
    txtTotal->setText(total.format(u"##0.00"));
    // The fuelling is named, with what this workstation has selected so far.
    T_frmMensagens::Mensagem(QStringLiteral("Abastecimento nº %1 selecionado.\r\rTotal dos abastecimentos "
                                            "selecionados: R$ %2")
                                 .arg(id)
                                 .arg(total.format(u"#,##0.00", QLatin1Char(','), QLatin1Char('.'))),
                             QLatin1Char('I'), {mbOk});
}

// Passes false to abastecimentosAbertos for "S" and true for any other mode. Pop-ups already on
// the screen are not cleared; new ones are added beside them.
void T_frmMainBombas::MostraAbastecimentos(const QString& modo)
{
    TimerLeitura->stop();
    Connection& c = _dmp().ConnecDmp;
    const DataSet d = postos::abastecimentosAbertos(c, modo != QLatin1String("S"));
    for (int i = 0; i < d.recordCount(); ++i)
        criarPopup(int(d.field(i, QStringLiteral("id")).asInteger()), d.field(i, QStringLiteral("descricao")).asString(),
                   d.field(i, QStringLiteral("canal")).asString(), d.field(i, QStringLiteral("totaldinheiro")).asCurrency(),
                   d.field(i, QStringLiteral("totallitros")).asCurrency(), d.field(i, QStringLiteral("hora")).asString());
    TimerLeitura->start(relogio::intervalo(5000));
}

// The reading and the link test are separate steps: after an error in the first, the connection
// label and the drawing are still brought up to date.
void T_frmMainBombas::TimerLeituraTimer()
{
    // A database error ends this step silently: what was read stays in the spool for the next poll.
    try {
        const auto lidos = postos::lerAbastecimentos(*ctl_, _dmp().ConnecDmp, spool_, glb_ip, glb_filial, relogio::hoje());
        for (const postos::AbastecimentoLido& l : lidos)
            criarPopup(l.id, l.descricao, l.canal, l.valor, l.litros, l.hora);
    } catch (const std::exception&) {
    }
    QPalette p = lblConexao->palette();
    if (ctl_->Comunica()) {
        AtualizaStatus();
        lblConexao->setText(QStringLiteral("Conexão: Conectado"));
        p.setColor(QPalette::Window, QColor(0, 255, 0));
        // Kept for eventFilter, which warns before opening the settings while the link is down.
        ErroConexao = false;
        lblConexao->setPalette(p);
    } else {
        lblConexao->setText(QStringLiteral("Conexão: Sem Conexão"));
        p.setColor(QPalette::Window, QColor(255, 0, 0));
        ErroConexao = true;
        lblConexao->setPalette(p);
        // Comes last because it may ask the operator and close the window.
        AbandonaEmErro();
    }
}

// Reads the nozzle states, redraws the picture and opens the new authorisation prompts. An error
// is swallowed: if LeStatus fails, the previous picture stays until a later tick succeeds.
void T_frmMainBombas::AtualizaStatus()
{
    try {
        ctl_->LeStatus(status_);
        QPixmap fundo(arquivoImagem());
        QPixmap img(imgEstado->size());
        img.fill(Qt::white);
        QPainter pintor(&img);
        if (!fundo.isNull())
            pintor.drawPixmap(0, 0, fundo);
        // Nozzle indexes run from 1 to 44, not from 0. A state without a colour paints nothing, so
        // the background image shows through at that rectangle.
        for (int i = 1; i <= 44; ++i) {
            const auto cor = postos::corDoEstado(status_.estado(i));
            if (cor)
                pintor.fillRect(postos::retanguloDoIndice(i), QColor(cor->r, cor->g, cor->b));
        }
        // The painter must let go of the pixmap before the label takes its copy.
        pintor.end();
        imgEstado->setPixmap(img);
        // pedidos_ picks the indexes that need a new prompt from this reading. One without a
        // channel is passed over, since the authorisation window needs the channel.
        for (int i : pedidos_.novos(status_)) {
            const QString canal = postos::canalDoIndice(_dmp().ConnecDmp, i);
            if (canal.isEmpty())
                continue;
            auto* a = new T_FrmAutoriza(this, *ctl_, canal, i);
            // Opened without blocking, so several nozzles can get their prompts in the same tick
            // and polling goes on.
            a->show();
        }
    } catch (const std::exception&) {
    }
}

// Returns quietly until falhas_ reports that enough failures have gathered. Then the operator
// chooses: yes rejects the form, which closes the port through done(), and no resumes polling.
void T_frmMainBombas::AbandonaEmErro()
{
    if (!falhas_.registrarFalha())
        return;
    // The question runs its own event loop; with the timer still active, further ticks would
    // arrive behind it and could ask again.
    TimerLeitura->stop();
    if (T_frmMensagens::Mensagem(
            QStringLiteral("O sistema não consegue estabelecer conexão com o concentrador\n\ra mais de 30 segundos! "
                           "Verifique a conexão ou se o concentrador está ligado.\n\rDeseja sair da aplicação?"),
            QLatin1Char('P'), {mbSim, mbNao})) {
        reject();
        return;
    }
    TimerLeitura->start(relogio::intervalo(5000));
}

// Serves the two widgets that had this filter installed. Returning true ends the event there;
// whatever is not handled goes on to the base class.
bool T_frmMainBombas::eventFilter(QObject* o, QEvent* e)
{
    if (o == imgEstado && e->type() == QEvent::MouseButtonDblClick) {
        // The warning does not stop the operator: the settings open even without a link.
        if (ErroConexao)
            T_frmMensagens::Mensagem(
                QStringLiteral("No momento, o sistema não consegue estabelecer uma conexão com a automação, \n\ro envio de "
                               "informações para os bicos, não irá funcionar até que a conexão seja estabelecida."),
                QLatin1Char('I'), {mbOk});
        Configuracoes();
        return true;
    }
    if (o == areaCliente && e->type() == QEvent::ContextMenu) {
        menuArea->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
    return ui::Form::eventFilter(o, e);
}

void T_frmMainBombas::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F7) {
        postos::servicos().menuFiscal(this);
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Keeps a single settings window. A second request raises the one already open, and the timer
// stays stopped until that window is destroyed.
void T_frmMainBombas::Configuracoes()
{
    TimerLeitura->stop();
    if (config_) {
        config_->raise();
        config_->activateWindow();
        return;
    }
    config_ = new T_frmConfiguracaoBicos(this, *ctl_);
    // Tied to the window's destruction, not to its closing. The flag check keeps the timer off
    // when the monitor itself is shutting down.
    connect(config_, &QObject::destroyed, this, [this] {
        if (!serialFechada_)
            TimerLeitura->start(relogio::intervalo(5000));
    });
    config_->show();
}

// The timer is left running, so fuellings continue to be read behind the modal book.
void T_frmMainBombas::AbrirLMC()
{
    T_frmLmcControle f(this);
    f.carregarTodos();
    f.showModal();
}

// The timer rests while the list is open. Pop-ups for unselected fuellings are rebuilt after it
// closes, at new positions and not where they stood before.
void T_frmMainBombas::btnVerSelecionadosClick()
{
    TimerLeitura->stop();
    Connection& c = _dmp().ConnecDmp;
    if (postos::abastecimentosSelecionados(c, glb_ip).isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Não existem abastecimentos selecionados!"), QLatin1Char('I'), {mbOk});
    } else {
        T_frmVisualizaABselecionados f(this);
        f.aoMudarTotal = [this](Currency t) { txtTotal->setText(t.format(u"##0.00")); };
        f.showModal();
        // A fuelling unselected there gets its pop-up back.
        for (int id : f.desmarcados()) {
            // Read again from the database; a fuelling no longer open there comes back empty and
            // gets no pop-up.
            const DataSet d = postos::abastecimentoAberto(c, id);
            if (!d.isEmpty())
                criarPopup(id, d.field(0, QStringLiteral("descricao")).asString(), d.field(0, QStringLiteral("canal")).asString(),
                           d.field(0, QStringLiteral("totaldinheiro")).asCurrency(),
                           d.field(0, QStringLiteral("totallitros")).asCurrency(), d.field(0, QStringLiteral("hora")).asString());
        }
    }
    TimerLeitura->start(relogio::intervalo(5000));
}

// Closes the database connection before accepting, unlike the "&Sair" of the context menu, which
// goes straight to reject().
void T_frmMainBombas::btnSairClick()
{
    _dmp().ConnecDmp.close();
    accept();
}

// Null when no settings window exists, because the QPointer clears itself when the window is
// destroyed.
T_frmConfiguracaoBicos* T_frmMainBombas::configuracao() const
{
    return config_;
}
