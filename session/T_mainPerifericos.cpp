// The main window's devices and signals from outside: the serial barcode reader and the routing of its
// codes, the thermal receipt printer's port, the Internet state and the tray icon.
#include "session/T_main.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/access/LeitorCodigos.h"
#include "core/access/screens/MenuPrincipal.h"
#include "fiscal/ImpressoraTermica.h"
#include "platform/files/Paths.h"
#include "platform/ui/T_frmMensagens.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <stdexcept>

namespace {

// The program's folder: LCBConfig.ini, porta.txt, tolv.ini.
QString arquivoDoPrograma(const char* nome)
{
    return paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\") + QLatin1String(nome));
}

QString tolvIni()
{
    return QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini");
}

// A round mark of the status line (till open/closed, on/off line).
QPixmap marca(const QColor& cor)
{
    // A new pixmap holds undefined pixels, so it is cleared to transparent before the circle is
    // drawn. The circle takes 12 of the 14 pixels each way, which leaves a one-pixel margin for
    // its smoothed edge.
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cor);
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 12, 12);
    return p;
}

QLabel* figura(QWidget* pai, const char* nome, const QColor& cor, const QString& dica)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setPixmap(marca(cor));
    l->setToolTip(dica);
    return l;
}

// Presses Enter on the widget that has the focus (or the window in front), as the reader's Enter.
void pressionarEnter(QWidget* janela)
{
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo)
        alvo = janela;
    if (!alvo)
        return;
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
    // Whatever the Enter sets off from the key handlers has already run when this function
    // returns.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(alvo, &release);
}

QWidget* janelaAtiva()
{
    // A modal dialog comes before the active window, because it is the one that accepts input. The
    // result is null when the program has neither, and callers have to allow for that.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// The visible top-level window of a title (the idle cash desk under its item screen).
QWidget* janelaDeTitulo(const QString& titulo)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == titulo)
            return w;
    return nullptr;
}

QLineEdit* campoDaJanela(QWidget* janela, const char* nome)
{
    // A null window gives a null field, so the result of janelaDeTitulo can be passed straight in.
    // The search goes by object name and also reaches fields nested inside panels.
    return janela ? janela->findChild<QLineEdit*>(QLatin1String(nome)) : nullptr;
}

} // namespace

// The answer comes later through resposta, at most once: true on connection, false on a socket
// error or the timeout. The socket is a child of contexto and the timer a child of the socket, so
// if contexto is destroyed first, both go with it and resposta is not called.
std::function<void(QObject*, std::function<void(bool)>)> T_main::verificarInternet =
    [](QObject* contexto, std::function<void(bool)> resposta) {
        // A connection to a well-known address, made by the socket layer without blocking this thread;
        // three seconds without an answer count as off line.
        QString host = LerIni(tolvIni(), QStringLiteral("Internet"), QStringLiteral("Host"));
        bool ok = false;
        int porta = LerIni(tolvIni(), QStringLiteral("Internet"), QStringLiteral("Porta")).toInt(&ok);
        if (host.isEmpty())
            host = QStringLiteral("1.1.1.1");
        // Text that is not a number leaves ok false, and zero or a negative number is refused as
        // well. An empty Porta therefore gives 443, while "8080" is kept.
        if (!ok || porta <= 0)
            porta = 443;
        auto* s = new QTcpSocket(contexto);
        auto* t = new QTimer(s);
        t->setSingleShot(true);
        // Each connection below keeps its own copy of fim, so the flag has to be shared between
        // the copies. With a plain captured bool, an error followed by the timeout would answer
        // twice.
        auto feito = std::make_shared<bool>(false);
        auto fim = [s, resposta, feito](bool conectado) {
            if (*feito)
                return;
            *feito = true;
            resposta(conectado);
            s->abort();
            // fim runs inside a signal of the socket or of its child timer, so the socket must not
            // be deleted on the spot. deleteLater waits until control is back in the event loop.
            s->deleteLater();
        };
        QObject::connect(s, &QTcpSocket::connected, s, [fim] { fim(true); });
        QObject::connect(s, &QAbstractSocket::errorOccurred, s, [fim] { fim(false); });
        QObject::connect(t, &QTimer::timeout, s, [fim] { fim(false); });
        t->start(3000);
        s->connectToHost(host, quint16(porta));
    };

// lblStatus1, lblStatus3 and Image5 are used directly in the loop below, so the two status labels
// must exist before this is called. The menu actions read the menu member only when they are
// triggered.
void T_main::criarPerifericos()
{
    Image4 = figura(Panel2, "Image4", QColor(0x2e, 0xb8, 0x2e), QStringLiteral("Caixa aberto"));
    Image5 = figura(Panel2, "Image5", QColor(0xd0, 0x30, 0x30), QStringLiteral("Caixa fechado"));
    Image4->hide();
    Label2 = new QLabel(Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: white;"));
    Image6 = figura(Panel2, "Image6", QColor(0x2e, 0xb8, 0x2e), QStringLiteral("Conectado à Internet"));
    Image7 = figura(Panel2, "Image7", QColor(0x90, 0x90, 0x90), QStringLiteral("Sem conexão à Internet"));
    // Both Internet marks stay hidden until mostrarInternet receives a first result, so neither
    // state is claimed before it is known.
    Image6->hide();
    Image7->hide();
    // Clicks of the status line: daily closing on the till picture or text, the calendar on the date.
    for (QWidget* w :
         {static_cast<QWidget*>(Image5), static_cast<QWidget*>(lblStatus3), static_cast<QWidget*>(lblStatus1)}) {
        w->installEventFilter(this);
        w->setCursor(Qt::PointingHandCursor);
    }

    logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->hide();
    const QString etiqueta = paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\logos\\etiqueta.bmp"));
    if (QFileInfo::exists(etiqueta))
        logo->setPixmap(QPixmap(etiqueta));

    ACBrLCB1 = new acesso::LeitorCodigos(this);
    ACBrLCB1->setObjectName(QStringLiteral("ACBrLCB1"));
    connect(ACBrLCB1, &acesso::LeitorCodigos::codigoLido, this, &T_main::ACBrLCB1LeCodigo);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Atualizar TOLV.net"), this,
                          [this] { menu->executar(QStringLiteral("Action97")); });
    PopupMenu1->addAction(QStringLiteral("Sobre..."), this, [this] { menu->executar(QStringLiteral("Action4")); });
    PopupMenu1->addAction(QStringLiteral("Sair"), this, [this] { menu->executar(QStringLiteral("Action1")); });
    PopupMenu1->addAction(QStringLiteral("Restaurar TOLV.net"), this, [this] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isMinimized())
                w->showNormal();
        // The main window is raised and activated after the other minimised windows are restored,
        // so that it is the last one asked to come to the front.
        showMaximized();
        raise();
        activateWindow();
    });
    // Null means that no tray icon was created; ativarBandeja and FormClose both test for it.
    RxTrayIcon1 = nullptr;
}

// Returns true only when this call switched the reader on. A configuration that cannot be read, a
// reader disabled in it, a reader just switched off and a failed activation all give false.
bool T_main::ConfigurarLeitor()
{
    acesso::ConfiguracaoLeitor c;
    try {
        c = acesso::lerConfiguracaoLeitor(arquivoDoPrograma("LCBConfig.ini"));
    } catch (const std::exception& e) {
        ApplicationEvents1Exception(QString::fromUtf8(e.what()));
        return false;
    }
    if (!c.ativar)
        return false;
    // The call works as a switch: with the reader already active, it turns it off and reports
    // false.
    if (ACBrLCB1->ativo()) {
        ACBrLCB1->desativar();
        return false;
    }
    ACBrLCB1->configurar(c);
    if (ACBrLCB1->ativar())
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Falha na ativação do leitor"), QLatin1Char('E'), {mbOk});
    return false;
}

QString T_main::TituloJanelaAtiva() const
{
    QWidget* w = janelaAtiva();
    if (!w)
        return {};
    QString t = w->windowTitle();
    // Only trailing spaces are dropped, since the routing compares whole titles: "PDV  " becomes
    // "PDV", while a leading space would stay.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// The text already typed in the screen's code field goes to rotearCodigo together with the title
// and the code read. The result names the screen to fill, and the fields are filled before Enter
// is sent, so that its handlers find the new text.
void T_main::ACBrLCB1LeCodigo(const QString& codigo)
{
    const QString titulo = TituloJanelaAtiva();
    QWidget* janela = janelaAtiva();
    QString atual;
    if (QLineEdit* e = campoDaJanela(janela, titulo == QLatin1String("ConsultaPrecos") ? "Edit4" : "txtcodigo"))
        atual = e->text();
    const acesso::DestinoCodigo d = acesso::rotearCodigo(titulo, atual, codigo);
    if (d.tela == QLatin1String("PDV")) {
        if (QLineEdit* e = campoDaJanela(janela, "txtcodigo"))
            e->setText(d.texto);
    } else if (d.tela == QLatin1String("PDV2")) {
        // With the item screen in front, the code field of the cash desk beneath it is emptied,
        // and the code goes to the item screen's own field.
        if (QLineEdit* balcao = campoDaJanela(janelaDeTitulo(QStringLiteral("PDV")), "txtcodigo"))
            balcao->clear();
        if (!d.quantidade.isEmpty())
            if (QLineEdit* q = campoDaJanela(janela, "txtqtd"))
                q->setText(d.quantidade);
        if (QLineEdit* e = campoDaJanela(janela, "txtcodigo"))
            e->setText(d.texto);
    } else if (d.tela == QLatin1String("ConsultaPrecos")) {
        if (QLineEdit* e = campoDaJanela(janela, "Edit4"))
            e->setText(d.texto);
    } else {
        // A code with no destination among these screens changes no field and sends no Enter.
        return;
    }
    pressionarEnter(janela);
}

void T_main::abrirPortaTermica()
{
    // The port is opened only for receipt model "10"; for other models the flag stays false and
    // fecharPortaTermica has nothing to do.
    if (parametrosAtuais().ecf.texto(QStringLiteral("modelocupom")) != QLatin1String("10"))
        return;
    QFile f(arquivoDoPrograma("porta.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ApplicationEvents1Exception(QStringLiteral("Não foi possível abrir o arquivo ") + f.fileName());
        return;
    }
    QString porta;
    while (!f.atEnd()) {
        const QString linha = QString::fromLatin1(f.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        // Each pass replaces porta, so the last line of the file counts. With "COM1" on the first
        // line and "COM3" on the second, the result is "COM3". The cut to ten characters comes
        // before the trimming, so leading spaces use up part of the ten.
        porta = linha.left(10).trimmed();
    }
    fiscal::termica::abrirPorta(porta);
    portaTermicaAberta_ = true;
}

void T_main::fecharPortaTermica()
{
    // The flag makes repeated calls harmless and keeps a port that abrirPortaTermica did not open
    // from being closed.
    if (!portaTermicaAberta_)
        return;
    fiscal::termica::fecharPorta();
    portaTermicaAberta_ = false;
}

void T_main::FormClose()
{
    if (ACBrLCB1->ativo())
        ACBrLCB1->desativar();
    fecharPortaTermica();
    if (RxTrayIcon1)
        RxTrayIcon1->hide();
}

void T_main::mostrarInternet(bool conectado)
{
    Image6->setVisible(conectado);
    Image7->setVisible(!conectado);
    Label2->setText(conectado ? QStringLiteral("Conectado à Internet") : QStringLiteral("Sem conexão à Internet"));
    // The support button may be absent, hence the test; when present, it can be used only while on
    // line.
    if (QToolButton* b = menu->btnSuporte())
        b->setEnabled(conectado);
}

void T_main::ativarBandeja()
{
    // A second call keeps the existing icon. Without a system tray the pointer stays null, so a
    // later call can try again.
    if (RxTrayIcon1 || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    RxTrayIcon1 = new QSystemTrayIcon(this);
    RxTrayIcon1->setObjectName(QStringLiteral("RxTrayIcon1"));
    RxTrayIcon1->setIcon(windowIcon().isNull() ? QIcon(marca(QColor(0x3a, 0x5a, 0x9b))) : windowIcon());
    RxTrayIcon1->setToolTip(QStringLiteral("TOLV.net"));
    // The tray icon does not take ownership of the menu, which remains a child of the main window.
    RxTrayIcon1->setContextMenu(PopupMenu1);
    RxTrayIcon1->show();
}
