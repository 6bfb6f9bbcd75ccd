/*
 * Runs the chat window of a workstation over one TCP socket. Incoming bytes go through chegou(),
 * where leitor_ cuts them into messages and conversa_ turns each message into lines, names and
 * events; the two sincronizar methods copy lines and names to the widgets, and tratar() answers
 * the events. Outgoing text leaves through enviar(), and the sender's own line is entered in
 * conversa_ locally. Socket signals drive conectado(), erroRede() and desconectado(), which switch
 * edits and buttons between two states. Closing hides the window instead of destroying it, and
 * actChatExecute() creates it or brings it back.
 */
#include "core/screens/T_FrmZkChatCliente.h"

#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Som.h"
#include "platform/files/Paths.h"
#include "platform/files/Rtf.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSystemTrayIcon>
#include <QTcpSocket>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<T_FrmZkChatCliente> T_FrmZkChatCliente::_FrmZkChatCliente;

namespace {

// Atual means "no change": the colour passed in comes back, so a line marked Atual after a red one
// is red as well.
QColor corDe(chat::Cor c, const QColor& atual)
{
    switch (c) {
    case chat::Cor::Cinza:
        return QColor(128, 128, 128);
    case chat::Cor::Verde:
        return QColor(0, 128, 0);
    case chat::Cor::Vermelho:
        return QColor(255, 0, 0);
    case chat::Cor::Atual:
        break;
    }
    return atual;
}

QPushButton* botao(const QString& texto, QWidget* pai, const char* nome)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // In a dialog an auto-default button would be clicked by Enter, which here has to reach
    // enterPressed() and keyPressEvent().
    b->setAutoDefault(false);
    return b;
}

void aviso(const QString& texto, char tipo)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}

} // namespace

T_FrmZkChatCliente::T_FrmZkChatCliente(QWidget* parent) : ui::Form(parent), socket_(new QTcpSocket(this))
{
    setObjectName(QStringLiteral("_FrmZkChatCliente"));
    setWindowTitle(QStringLiteral("ZK Chat Cliente"));
    // The minimize button has to be present, since minimizing is what leads through changeEvent()
    // to the tray icon.
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(620, 440);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("ZK Chat"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);
    topo->addWidget(titulo);
    topo->addWidget(new QLabel(QStringLiteral("versão 1.5"), this));
    topo->addStretch();
    auto* lblNick = new QLabel(QStringLiteral("Seu &Nick"), this);
    edtNick = new QLineEdit(this);
    edtNick->setObjectName(QStringLiteral("edtNick"));
    lblNick->setBuddy(edtNick);
    auto* lblIp = new QLabel(QStringLiteral("&IP do Servidor"), this);
    edtServidor = new QLineEdit(this);
    edtServidor->setObjectName(QStringLiteral("edtServidor"));
    lblIp->setBuddy(edtServidor);
    btnSalvarIp = new QToolButton(this);
    btnSalvarIp->setObjectName(QStringLiteral("btnSalvarIp"));
    btnSalvarIp->setText(QStringLiteral("Salvar"));
    btnSalvarIp->setToolTip(QStringLiteral("Salvar ip do servidor"));
    topo->addWidget(lblNick);
    topo->addWidget(edtNick);
    topo->addWidget(lblIp);
    topo->addWidget(edtServidor);
    topo->addWidget(btnSalvarIp);
    raiz->addLayout(topo);

    auto* ferramentas = new QHBoxLayout;
    BtnConectar = botao(QStringLiteral("&Conectar"), this, "BtnConectar");
    BtnDesconectar = botao(QStringLiteral("&Desconectar"), this, "BtnDesconectar");
    // The window starts in the disconnected state: BtnConectar enabled, BtnDesconectar and
    // edtMensagem disabled. desconectado() reads the enabled state of BtnConectar to know whether
    // it has anything to undo.
    BtnDesconectar->setEnabled(false);
    BtnEsconder = botao(QStringLiteral("&Esconder"), this, "BtnEsconder");
    BtnLimpar = botao(QStringLiteral("&Limpar tela"), this, "BtnLimpar");
    for (QPushButton* b : {BtnConectar, BtnDesconectar, BtnEsconder, BtnLimpar})
        ferramentas->addWidget(b);
    ferramentas->addStretch();
    raiz->addLayout(ferramentas);

    auto* meio = new QHBoxLayout;
    memConversa = new QTextEdit(this);
    memConversa->setObjectName(QStringLiteral("memConversa"));
    memConversa->setReadOnly(true);
    memConversa->setStyleSheet(QStringLiteral("QTextEdit { background: rgb(216,216,216); }"));
    // customContextMenuRequested is emitted under this policy only; with the default one the edit
    // would show its own menu.
    memConversa->setContextMenuPolicy(Qt::CustomContextMenu);
    popupConversa = new QMenu(this);
    popupConversa->addAction(QStringLiteral("&Alterar Cor do Fundo"), this, &T_FrmZkChatCliente::AlterarCorClick);
    popupConversa->addAction(QStringLiteral("&Salvar Log"), this, &T_FrmZkChatCliente::SalvarLogClick);
    connect(memConversa, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popupConversa->popup(memConversa->mapToGlobal(p)); });
    meio->addWidget(memConversa, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(new QLabel(QStringLiteral("Falar com:"), this));
    lstUsuarios = new QListWidget(this);
    lstUsuarios->setObjectName(QStringLiteral("lstUsuarios"));
    // enviarMensagem() compares the chosen name with this same text to pick a public message, so
    // both places must change together.
    lstUsuarios->addItem(QStringLiteral("TODOS"));
    lstUsuarios->setMaximumWidth(170);
    lado->addWidget(lstUsuarios, 1);
    btnAtualizar = botao(QStringLiteral("Atualizar Lista"), this, "btnAtualizar");
    lado->addWidget(btnAtualizar);
    meio->addLayout(lado);
    raiz->addLayout(meio, 1);

    // The message edit stays 33 pixels narrower than the bottom panel.
    auto* baixo = new QVBoxLayout;
    baixo->setContentsMargins(0, 0, 33, 0);
    baixo->addWidget(new QLabel(QStringLiteral("Digite a mensagem :"), this));
    edtMensagem = new QLineEdit(this);
    edtMensagem->setObjectName(QStringLiteral("edtMensagem"));
    edtMensagem->setEnabled(false);
    baixo->addWidget(edtMensagem);
    raiz->addLayout(baixo);
    // The label is in no layout and stays hidden. Its text is the state that tratar() checks when
    // a private message arrives, and it starts as "desativado" because the window has not been
    // shown yet.
    Label6 = new QLabel(QStringLiteral("desativado"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->hide();

    connect(BtnConectar, &QPushButton::clicked, this, &T_FrmZkChatCliente::BtnConectarClick);
    connect(BtnDesconectar, &QPushButton::clicked, this, &T_FrmZkChatCliente::BtnDesconectarClick);
    connect(BtnEsconder, &QPushButton::clicked, this, &T_FrmZkChatCliente::BtnEsconderClick);
    connect(BtnLimpar, &QPushButton::clicked, this, &T_FrmZkChatCliente::BtnLimparClick);
    connect(btnAtualizar, &QPushButton::clicked, this, &T_FrmZkChatCliente::btnAtualizarClick);
    connect(btnSalvarIp, &QToolButton::clicked, this, &T_FrmZkChatCliente::btnSalvarIpClick);
    connect(lstUsuarios, &QListWidget::itemClicked, this, [this] { edtMensagem->setFocus(); });
    connect(socket_, &QTcpSocket::connected, this, &T_FrmZkChatCliente::conectado);
    connect(socket_, &QTcpSocket::disconnected, this, &T_FrmZkChatCliente::desconectado);
    connect(socket_, &QTcpSocket::errorOccurred, this, &T_FrmZkChatCliente::erroRede);
    connect(socket_, &QTcpSocket::readyRead, this, &T_FrmZkChatCliente::chegou);

    // chat.ini: written from the database host when missing (a ":port" suffix kept as it stands).
    const QString ini = paths::resolve(QStringLiteral("chat.ini"));
    // An existing file is left alone, so an address saved with btnSalvarIp survives the next
    // start. For a glb_host of "srv1, srv2" the part before the first comma gives "srv1". A failed
    // write is reported and the window is still built.
    if (!QFile::exists(ini)) {
        try {
            // The first server of a cluster's list.
            chat::gravarEnderecoServidor(ini, glb_host.section(QLatin1Char(','), 0, 0).trimmed());
        } catch (const std::exception& e) {
            aviso(QString::fromUtf8(e.what()), 'E');
        }
    }
    edtNick->setText(glb_operador);
    edtServidor->setText(chat::lerEnderecoServidor(ini));
    // A window constructed directly also becomes the shared one, but a second window does not take
    // the place of the first.
    if (!_FrmZkChatCliente)
        _FrmZkChatCliente = this;
}

// The socket is a child object, deleted by the base class after the members of this class are
// gone. If it were still connected then, its disconnected() signal would reach desconectado() on a
// half-destroyed window, so the signals are cut first and the connection is dropped here.
T_FrmZkChatCliente::~T_FrmZkChatCliente()
{
    socket_->disconnect(this);
    socket_->abort();
}

// The QPointer turns null by itself when the window is destroyed with its owner, so the next call
// creates a new one instead of using a dead pointer.
T_FrmZkChatCliente* T_FrmZkChatCliente::actChatExecute(QWidget* dono)
{
    if (!_FrmZkChatCliente) {
        auto* janela = new T_FrmZkChatCliente(dono);
        _FrmZkChatCliente = janela;
    }
    T_FrmZkChatCliente* chat = _FrmZkChatCliente;
    // A modal window open (the cash desk, the release dialog) blocks every window that is not its own:
    // the chat goes over it while it is open and back to its owner when it closes.
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // The parent check keeps a second call during the same dialog from connecting the return step
    // twice. With dialog B opened over dialog A the moves nest: the chat goes from A to B, back to
    // A when B finishes, and to its first owner when A finishes.
    if (modal && modal != chat && chat->parentWidget() != modal) {
        // Held as a QPointer because the owner may be destroyed while the dialog is open; the chat
        // then returns to no parent at all.
        QPointer<QWidget> dono = chat->parentWidget();
        const Qt::WindowFlags flags = chat->windowFlags();
        // The flags are passed again because setParent() without them would turn the chat into a
        // plain child widget inside the dialog. The call also hides the window; restaurar() below
        // shows it.
        chat->setParent(modal, flags);
        connect(
            modal, &QDialog::finished, chat,
            [chat, dono, flags] {
                // Read before setParent(), which hides the window; a chat the operator had hidden
                // meanwhile stays hidden. Moving it back also keeps it from being deleted together
                // with the dialog.
                const bool visivel = chat->isVisible();
                chat->setParent(dono, flags);
                if (visivel)
                    chat->show();
            },
            Qt::SingleShotConnection);
    }
    chat->restaurar();
    return chat;
}

// Marking the window "ativado" makes tratar() leave later private messages without sound or
// shaking.
void T_FrmZkChatCliente::restaurar()
{
    if (trayIcon)
        trayIcon->hide();
    showNormal();
    raise();
    activateWindow();
    Label6->setText(QStringLiteral("ativado"));
}

QString T_FrmZkChatCliente::parceiro() const
{
    // An item can be current without being selected, so both are checked; otherwise a message
    // could go to a name the operator never picked.
    const QListWidgetItem* i = lstUsuarios->currentItem();
    return i && i->isSelected() ? i->text() : QString();
}

void T_FrmZkChatCliente::BtnConectarClick()
{
    if (edtNick->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Informe o seu nick primeiro!"), 'E');
        return;
    }
    if (edtServidor->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Informe o IP !"), 'E');
        return;
    }
    // A new connection clears the mark of a requested ending, so that a close by the server counts
    // as an error again.
    saindo_ = false;
    // Kept because the socket has no peer address until it is connected, and erroRede() needs a
    // name for its line. The port comes from chat::porta(), not from the text in the edit.
    servidorConectado_ = chat::hostDoEndereco(edtServidor->text());
    // Disabled before the connection exists, so a second click cannot start another attempt.
    // desconectado() enables it again after a failure.
    BtnConectar->setEnabled(false);
    socket_->abort();
    socket_->connectToHost(servidorConectado_, static_cast<quint16>(chat::porta()));
}

void T_FrmZkChatCliente::conectado()
{
    BtnConectar->setEnabled(false);
    edtNick->setEnabled(false);
    edtServidor->setEnabled(false);
    edtMensagem->setEnabled(true);
    // The nick goes out before the request for the list, so the server knows who is asking. Nick
    // and server stay locked until desconectado().
    enviar(chat::msgNick(edtNick->text()));
    BtnDesconectar->setEnabled(true);
    enviar(chat::msgList());
}

// Brings the window back to the state before BtnConectarClick(). It is reached from the socket
// signal, from erroRede() and from closeEvent(), sometimes twice for one ending; the check on
// BtnConectar turns the second call into a no-op.
void T_FrmZkChatCliente::desconectado()
{
    if (BtnConectar->isEnabled())
        return; // already in the disconnected state
    // A fresh reader drops a message that was cut off halfway, which would otherwise be joined to
    // the first bytes of the next connection.
    leitor_ = chat::Leitor();
    BtnDesconectar->setEnabled(false);
    edtMensagem->setEnabled(false);
    edtNick->setEnabled(true);
    edtServidor->setEnabled(true);
    conversa_.desconectado();
    sincronizarLista();
    sincronizarLinhas();
    // Enabled last, since this is the mark that the disconnected state is complete.
    BtnConectar->setEnabled(true);
}

void T_FrmZkChatCliente::erroRede()
{
    const QAbstractSocket::SocketError erro = socket_->error();
    // The server closes the connection after "QUIT#": an ending, not an error.
    const bool fimPedido = saindo_ && erro == QAbstractSocket::RemoteHostClosedError;
    const chat::ErroRede e = chat::erroSocket(erro);
    if (e.codigo != 0 && !fimPedido) {
        // The address and the line are taken before abort(), which clears the peer address. When
        // the connection was never made, the host that was asked for stands in.
        const QString remoto = socket_->peerAddress().isNull() ? servidorConectado_ : socket_->peerAddress().toString();
        adicionarLinha(remoto + e.texto, chat::Cor::Atual);
    }
    socket_->abort();
    // An attempt that fails before connecting gives no disconnected() signal, so without this call
    // BtnConectar would stay disabled.
    desconectado();
}

// Sends the farewell and leaves the socket open: the widgets change when the server closes the
// connection and the socket signals arrive. saindo_ is set first so that erroRede() adds no error
// line for that close.
void T_FrmZkChatCliente::BtnDesconectarClick()
{
    saindo_ = true;
    enviar(chat::msgQuit());
}

void T_FrmZkChatCliente::btnAtualizarClick()
{
    if (socket_->state() == QAbstractSocket::ConnectedState)
        enviar(chat::msgList());
}

void T_FrmZkChatCliente::enviar(const QString& mensagem)
{
    socket_->write(chat::paraRede(mensagem));
    // write() only fills the socket's buffer; flush() hands over what the system accepts now,
    // without waiting for the event loop.
    socket_->flush();
}

// The partner is checked before the text, and the text stays in the edit when no partner is
// chosen, so it need not be typed again. An empty text is dropped silently.
void T_FrmZkChatCliente::enviarMensagem()
{
    const QString p = parceiro();
    if (p.isEmpty()) {
        aviso(QStringLiteral("ATENÇÃO !!\r\rSe você vai enviar uma mensagem, escolha um contato na lista!"), 'E');
        lstUsuarios->setFocus();
        return;
    }
    const QString texto = edtMensagem->text();
    if (texto.isEmpty())
        return;
    enviar(p == QLatin1String("TODOS") ? chat::msgPublica(texto) : chat::msgPrivada(p, texto));
    // The line of an outgoing message is made here, from the local time, and not from an answer of
    // the server.
    conversa_.enviada(p, texto, relogio::agora().time());
    sincronizarLinhas();
    edtMensagem->clear();
    edtMensagem->setFocus();
}

bool T_FrmZkChatCliente::enterPressed(QWidget* focused)
{
    if (focused == edtMensagem) {
        enviarMensagem();
        return true;
    }
    return ui::Form::enterPressed(focused);
}

// Enter on the list does the same as a click on a name: it moves to the message edit, keeping the
// chosen partner.
void T_FrmZkChatCliente::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == lstUsuarios) {
        edtMensagem->setFocus();
        e->accept();
        return;
    }
    ui::Form::keyPressEvent(e);
}

void T_FrmZkChatCliente::chegou()
{
    // A dialog opened for one message lets the socket take more data; it is read here afterwards.
    while (socket_->bytesAvailable() > 0) {
        // Qt does not emit readyRead() again from inside its own slot, even when a dialog runs an
        // event loop there, so a single read would leave that data waiting for the next arrival.
        const QByteArray bytes = socket_->readAll();
        for (const chat::Mensagem& m : leitor_.receber(bytes)) {
            const auto eventos = conversa_.tratar(m, relogio::agora().time());
            // List and lines are brought up to date before the events, so that the text is already
            // visible when tratar() opens a dialog.
            sincronizarLista();
            sincronizarLinhas();
            for (const chat::Evento& e : eventos)
                tratar(e);
        }
    }
}

// Wake-up, request and information events are answered with a private message to the sender, sent
// after the dialog returns.
void T_FrmZkChatCliente::tratar(const chat::Evento& e)
{
    switch (e.pedido) {
    case chat::Pedido::Acordar:
        trazerParaFrente();
        aviso(QStringLiteral("EEEEEEEEEEEEEI! Acorda aí cara, responde , quero falar contigo \r\rAssinado: ") +
                  e.remetente,
              'C');
        enviar(chat::msgPrivada(e.remetente, chat::respostaAcordei()));
        break;
    case chat::Pedido::PedirInformacoes: {
        // The personal information leaves the workstation only after mbSim; any other answer sends
        // the refusal, so the asker gets a reply in both cases.
        const bool sim = T_frmMensagens::Mensagem(QStringLiteral(" Usuário ") + e.remetente +
                                                      QStringLiteral(" solicita suas informações pessoais. Enviar?"),
                                                  QLatin1Char('Q'), {mbSim, mbNao});
        enviar(chat::msgPrivada(e.remetente, sim ? chat::respostaInformacoes() : chat::respostaRecusaInformacoes()));
        break;
    }
    case chat::Pedido::Informacoes:
        trazerParaFrente();
        aviso(QStringLiteral("Informações sobre\"") + e.remetente + QStringLiteral("\"\r\r") + e.texto, 'I');
        enviar(chat::msgPrivada(e.remetente, chat::respostaObrigado()));
        break;
    case chat::Pedido::Privada:
        if (Label6->text() == QLatin1String("desativado"))
            chamarAtencao();
        break;
    case chat::Pedido::Aviso:
        aviso(e.texto, 'I');
        break;
    case chat::Pedido::Nenhum:
        break;
    }
}

void T_FrmZkChatCliente::trazerParaFrente()
{
    // A chat created without an owner has no parent, hence the null check. The owner's window is
    // raised first so that the chat ends up above it.
    if (QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr)
        principal->raise();
    if (trayIcon)
        trayIcon->hide();
    showNormal();
    raise();
}

void T_FrmZkChatCliente::chamarAtencao()
{
    som::tocar(paths::resolve(QStringLiteral("notify.wav")));
    if (trayIcon)
        trayIcon->hide();
    showNormal();
    raise();
    // With the mark set, the following private messages just add their lines, until
    // BtnEsconderClick() clears it.
    Label6->setText(QStringLiteral("ativado"));
    tremer();
}

// Makes 21 short moves, each counted from the starting point and not from the last position, so
// the window cannot drift away. bounded(-5, 5) excludes its upper end and gives -5 to 4 on each
// axis. The last move puts the window back exactly.
void T_FrmZkChatCliente::tremer()
{
    const QPoint inicio = pos();
    auto* r = QRandomGenerator::global();
    for (int i = 0; i < 21; ++i) {
        move(inicio + QPoint(r->bounded(-5, 5), r->bounded(-5, 5)));
        relogio::esperar(20);
    }
    move(inicio);
}

void T_FrmZkChatCliente::adicionarLinha(const QString& texto, chat::Cor cor)
{
    conversa_.adicionar(texto, cor);
    sincronizarLinhas();
}

// linhasMostradas_ counts the lines already copied, so just the new ones are appended: with 5
// shown and 7 in the conversation, indexes 5 and 6 are added. A count lower than that means the
// conversation was emptied, and copying starts again at 0.
void T_FrmZkChatCliente::sincronizarLinhas()
{
    const auto& linhas = conversa_.linhas();
    if (linhas.size() < linhasMostradas_)
        linhasMostradas_ = 0;
    for (; linhasMostradas_ < linhas.size(); ++linhasMostradas_) {
        const chat::Linha& l = linhas[linhasMostradas_];
        corAtual_ = corDe(l.cor, corAtual_);
        memConversa->setTextColor(corAtual_);
        memConversa->append(l.texto);
        // The log keeps the colour already resolved, since an Atual line cannot be coloured
        // without the lines before it.
        log_.emplace_back(l.texto, corAtual_);
    }
}

void T_FrmZkChatCliente::sincronizarLista()
{
    // Taken before clear(), which deletes the items and with them the selection.
    const QString atual = parceiro();
    const QStringList nomes = conversa_.usuarios();
    QStringList mostrados;
    for (int i = 0; i < lstUsuarios->count(); ++i)
        mostrados << lstUsuarios->item(i)->text();
    // chegou() calls this for each message; without the comparison the list would be rebuilt, and
    // its scroll position lost, even when no name changed.
    if (mostrados == nomes)
        return;
    lstUsuarios->clear();
    lstUsuarios->addItems(nomes);
    // The partner chosen stays chosen while the name is in the list.
    const auto achados = lstUsuarios->findItems(atual, Qt::MatchExactly);
    if (!atual.isEmpty() && !achados.isEmpty()) {
        lstUsuarios->setCurrentItem(achados.first());
        achados.first()->setSelected(true);
    }
}

// The connection stays open. The mark "desativado" lets the next private message call the operator
// through chamarAtencao().
void T_FrmZkChatCliente::BtnEsconderClick()
{
    Label6->setText(QStringLiteral("desativado"));
    hide();
}

void T_FrmZkChatCliente::reject()
{
    // Esc hides the window.
    BtnEsconderClick();
}

// The widget, the conversation, the counter and the log are emptied together. An old counter would
// make sincronizarLinhas() skip new lines once the conversation had grown to that size again.
void T_FrmZkChatCliente::BtnLimparClick()
{
    memConversa->clear();
    conversa_.limparLinhas();
    linhasMostradas_ = 0;
    log_.clear();
}

// Writes the text as typed. The running connection is not touched: BtnConectarClick() reads the
// edit, and the file is read when the window is constructed.
void T_FrmZkChatCliente::btnSalvarIpClick()
{
    try {
        chat::gravarEnderecoServidor(paths::resolve(QStringLiteral("chat.ini")), edtServidor->text());
    } catch (const std::exception& e) {
        aviso(QString::fromUtf8(e.what()), 'E');
        return;
    }
    aviso(QStringLiteral("IP do servidor alterado com sucesso!"), 'I');
}

void T_FrmZkChatCliente::SalvarLogClick()
{
    const QString arquivo = ui::escolherArquivoSalvar(
        this, QStringLiteral("Salvar Log Como"), QStringLiteral("Rich Edit Text (RTF) (*.rtf)"), QStringLiteral("rtf"));
    if (arquivo.isEmpty())
        return;
    arquivoLog = arquivo;
    // Added before log_ is copied, so the saved file contains this line too.
    adicionarLinha(QStringLiteral("Arquivo salvo em: ") +
                       relogio::agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                   chat::Cor::Atual);
    std::vector<rtf::LinhaColorida> linhas;
    for (const auto& [texto, cor] : log_)
        linhas.push_back({texto, static_cast<unsigned char>(cor.red()), static_cast<unsigned char>(cor.green()),
                          static_cast<unsigned char>(cor.blue())});
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure at
    // one of these three steps leaves an earlier log as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(rtf::documento(linhas)) < 0 || !f.commit()) {
        aviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString(),
              'E');
        return;
    }
    aviso(QStringLiteral("Log salvo com sucesso no arquivo\r") + arquivo, 'I');
}

void T_FrmZkChatCliente::AlterarCorClick()
{
    QColorDialog dlg(this);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (ui::execModal(dlg) != QDialog::Accepted)
        return;
    const QColor c = dlg.selectedColor();
    // name() gives the "#rrggbb" form that the style sheet takes, for example "#ff0000" for red.
    // The new sheet replaces the one set in the constructor.
    memConversa->setStyleSheet(QStringLiteral("QTextEdit { background: %1; }").arg(c.name()));
}

void T_FrmZkChatCliente::esconderNaBandeja()
{
    // The icon is created at the first minimizing and then reused; the methods that bring the
    // window back just hide it. A second creation would add another icon and another connection.
    if (!trayIcon) {
        trayIcon = new QSystemTrayIcon(windowIcon(), this);
        trayIcon->setToolTip(QStringLiteral("ZK Chat Cliente"));
        connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::DoubleClick)
                restaurar();
        });
    }
    trayIcon->show();
    hide();
}

void T_FrmZkChatCliente::changeEvent(QEvent* e)
{
    ui::Form::changeEvent(e);
    // Other state changes, such as maximizing, pass by. The hiding is queued so that it runs after
    // Qt has finished the state change, and it is dropped if the window is destroyed before that.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QMetaObject::invokeMethod(
            this, [this] { esconderNaBandeja(); }, Qt::QueuedConnection);
}

void T_FrmZkChatCliente::closeEvent(QCloseEvent* e)
{
    // The window stays for the rest of the program: closing ends the connection and hides it.
    saindo_ = true;
    // Drops the connection at once, without the farewell that BtnDesconectarClick() sends. The
    // direct call after it covers an attempt still in progress, for which abort() gives no
    // disconnected() signal.
    socket_->abort();
    desconectado();
    QCoreApplication::processEvents();
    // Without ignore() the dialog would go on with its normal closing.
    e->ignore();
    hide();
}
