/*
 * Answers SMTP clients from an event loop in its own thread. The constructor makes the
 * certificate, starts the thread and waits until run() has stored a port or an error. Each
 * connection gets a SessaoSmtp, whose ler() cuts the input into lines for comando() or, after
 * DATA, for dado(), which passes the finished message to registrar(). The test reads messages and
 * the connection count through getters that share mutex_ with that thread.
 */
#include "platform/testkit/ServidorSmtp.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QUuid>
#include <functional>

namespace testkit {

// One client's dialogue.
class SessaoSmtp : public QObject {
public:
    SessaoSmtp(ServidorSmtp* dono, QSslSocket* s) : dono_(dono), s_(s)
    {
        connect(s_, &QSslSocket::readyRead, this, [this] { ler(); });
        connect(s_, &QSslSocket::disconnected, this, [this] {
            s_->deleteLater();
            deleteLater();
        });
    }
    void saudar() { enviar("220 teste ESMTP"); }

private:
    void enviar(const QByteArray& linha) { s_->write(linha + "\r\n"); }
    void ler()
    {
        buffer_ += s_->readAll();
        qsizetype fim;
        // TCP may split or join lines: "MAIL FR" stays in the buffer until "OM:<a@b>" and its CRLF
        // arrive. emDados_ is tested anew for each line, since DATA changes how the rest of the
        // same buffer is read.
        while ((fim = buffer_.indexOf("\r\n")) >= 0) {
            const QByteArray linha = buffer_.left(fim);
            buffer_.remove(0, fim + 2);
            if (emDados_)
                dado(linha);
            else
                comando(linha);
        }
    }
    void dado(const QByteArray& linha)
    {
        // The message is registered before the 250 leaves, so a client that has seen the
        // acceptance finds it in recebidos(). Credentials belong to the session and are copied
        // into each message; atual_ starts empty for the next one.
        if (linha == ".") {
            emDados_ = false;
            atual_.tls = s_->isEncrypted();
            atual_.usuario = usuario_;
            atual_.senha = senha_;
            dono_->registrar(atual_);
            atual_ = EmailRecebido();
            enviar("250 OK aceita");
            return;
        }
        atual_.dados += (linha.startsWith("..") ? linha.mid(1) : linha) + "\r\n";
    }
    void comando(const QByteArray& linha)
    {
        const QByteArray maiusc = linha.toUpper();
        if (esperandoLogin_ > 0) {
            if (esperandoLogin_ == 3) {
                plain(linha);
                esperandoLogin_ = 0;
            } else if (esperandoLogin_ == 2) {
                usuario_ = QString::fromUtf8(QByteArray::fromBase64(linha));
                esperandoLogin_ = 1;
                enviar("334 UGFzc3dvcmQ6");
            } else {
                senha_ = QString::fromUtf8(QByteArray::fromBase64(linha));
                esperandoLogin_ = 0;
                enviar("235 2.7.0 autenticado");
            }
            return;
        }
        if (maiusc.startsWith("EHLO") || maiusc.startsWith("HELO")) {
            // A hyphen after the code marks every line of a reply but the last. STARTTLS is
            // offered only while the connection is plain, so the EHLO repeated after the upgrade
            // no longer lists it.
            QByteArrayList l = {"250-teste"};
            if (dono_->modo_ == ServidorSmtp::Modo::StartTls && !s_->isEncrypted())
                l << "250-STARTTLS";
            l << "250 AUTH PLAIN LOGIN";
            for (const QByteArray& x : l)
                enviar(x);
        } else if (maiusc == "STARTTLS" && dono_->modo_ == ServidorSmtp::Modo::StartTls) {
            enviar("220 pronto para TLS");
            s_->startServerEncryption();
        } else if (maiusc.startsWith("AUTH PLAIN")) {
            const QByteArray inicial = linha.mid(11).trimmed();
            if (inicial.isEmpty()) {
                esperandoLogin_ = 3;
                enviar("334 ");
            } else {
                plain(inicial);
            }
        } else if (maiusc.startsWith("AUTH LOGIN")) {
            esperandoLogin_ = 2;
            enviar("334 VXNlcm5hbWU6");
        } else if (maiusc.startsWith("MAIL FROM:")) {
            atual_ = EmailRecebido();
            atual_.remetente = endereco(linha.mid(10));
            enviar("250 OK");
        } else if (maiusc.startsWith("RCPT TO:")) {
            atual_.destinos << endereco(linha.mid(8));
            enviar("250 OK");
        } else if (maiusc == "DATA") {
            emDados_ = true;
            enviar("354 envie");
        } else if (maiusc == "QUIT") {
            enviar("221 tchau");
            s_->disconnectFromHost();
        } else if (maiusc == "RSET" || maiusc == "NOOP") {
            enviar("250 OK");
        } else {
            enviar("502 comando desconhecido");
        }
    }
    // The decoded text holds three fields parted by NUL: identity, user and password. "\0ana\0abc"
    // gives an empty field, "ana" and "abc"; absent fields become empty strings, and the login is
    // accepted in any case.
    void plain(const QByteArray& b64)
    {
        const QByteArrayList p = QByteArray::fromBase64(b64).split('\0');
        usuario_ = p.size() > 1 ? QString::fromUtf8(p[1]) : QString();
        senha_ = p.size() > 2 ? QString::fromUtf8(p[2]) : QString();
        enviar("235 2.7.0 autenticado");
    }
    // "<a@b> SIZE=10" gives "a@b": the bracket closes at 4 and three characters are taken from 1.
    // "<>" gives an empty address; text without brackets is returned trimmed.
    static QString endereco(const QByteArray& a)
    {
        QByteArray t = a.trimmed();
        const qsizetype fim = t.indexOf('>');
        if (t.startsWith('<') && fim > 0)
            t = t.mid(1, fim - 1);
        return QString::fromUtf8(t);
    }

    ServidorSmtp* dono_;
    QSslSocket* s_;
    QByteArray buffer_;
    bool emDados_ = false;
    // 0: the next line is a command; 3: the AUTH PLAIN response; 2: the AUTH LOGIN user; 1: its
    // password.
    int esperandoLogin_ = 0;
    QString usuario_, senha_;
    EmailRecebido atual_;
};

namespace {

// Hands over the raw descriptor so that the connection can become a QSslSocket. aoConectar must be
// set before listening: calling an empty std::function throws.
class Escuta : public QTcpServer {
public:
    std::function<void(qintptr)> aoConectar;

protected:
    void incomingConnection(qintptr d) override { aoConectar(d); }
};

} // namespace

ServidorSmtp::ServidorSmtp(Modo modo) : modo_(modo)
{
    pasta_ = QDir::temp().filePath(QStringLiteral("smtp-teste-") + QUuid::createUuid().toString(QUuid::Id128));
    QDir().mkpath(pasta_);
    certificado_ = pasta_ + QStringLiteral("/cert.pem");
    chave_ = pasta_ + QStringLiteral("/chave.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), chave_, QStringLiteral("-out"), certificado_, QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        erro_ = QStringLiteral("openssl: ") + QString::fromUtf8(openssl.readAllStandardError());
        return;
    }
    // The listening socket lives in the server's thread; the port comes back through porta_.
    QSemaphore pronto;
    // run() releases this local semaphore whether or not it could listen, so the wait ends either
    // way, and iniciado_ is not used afterwards.
    iniciado_ = &pronto;
    start();
    pronto.acquire();
}

ServidorSmtp::~ServidorSmtp()
{
    quit();
    wait();
    QDir(pasta_).removeRecursively();
}

int ServidorSmtp::conexoes() const
{
    QMutexLocker l(&mutex_);
    return conexoes_;
}

QList<EmailRecebido> ServidorSmtp::recebidos() const
{
    QMutexLocker l(&mutex_);
    return recebidos_;
}

void ServidorSmtp::registrar(const EmailRecebido& e)
{
    QMutexLocker l(&mutex_);
    recebidos_ << e;
}

void ServidorSmtp::contarConexao()
{
    QMutexLocker l(&mutex_);
    ++conexoes_;
}

void ServidorSmtp::run()
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    QFile c(certificado_), k(chave_);
    if (c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly)) {
        conf.setLocalCertificate(QSslCertificate(c.readAll()));
        conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Ec));
    }
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    // The dialogues still open when the server stops end with this thread (each session owns its socket).
    QObject sessoes;
    // Declared after sessoes, so it is destroyed first and its callback cannot reach a parent
    // already gone.
    Escuta escuta;
    escuta.aoConectar = [this, conf, &sessoes](qintptr d) {
        contarConexao();
        auto* s = new QSslSocket;
        s->setSslConfiguration(conf);
        s->setSocketDescriptor(d);
        auto* sessao = new SessaoSmtp(this, s);
        sessao->setParent(&sessoes);
        s->setParent(sessao);
        // With implicit TLS the client begins with the handshake, so the greeting waits for it;
        // otherwise the server speaks first.
        if (modo_ == Modo::TlsImplicito) {
            QObject::connect(s, &QSslSocket::encrypted, sessao, [sessao] { sessao->saudar(); });
            s->startServerEncryption();
        } else {
            sessao->saudar();
        }
    };
    if (escuta.listen(QHostAddress::LocalHost, 0))
        porta_ = escuta.serverPort();
    else
        erro_ = escuta.errorString();
    // porta_ or erro_ is set before this release, which is what lets the test's thread read them
    // without mutex_.
    iniciado_->release();
    exec();
}

} // namespace testkit
