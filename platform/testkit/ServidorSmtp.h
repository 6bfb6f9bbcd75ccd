#pragma once
// A tiny SMTP server for the e-mail tests, on a loopback port of its own thread (the sender blocks the
// test's thread while it talks): EHLO, STARTTLS, AUTH PLAIN and LOGIN, MAIL, RCPT, DATA, RSET, NOOP,
// QUIT. It records what each accepted message carried: the envelope, the data, whether TLS was in use
// and the credentials given. The certificate is made by openssl for 127.0.0.1 and localhost.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

class QSemaphore;

namespace testkit {

struct EmailRecebido {
    QString remetente;      // MAIL FROM
    QStringList destinos;   // RCPT TO, in order
    QByteArray dados;       // DATA, dot-stuffing undone
    bool tls = false;       // the session was encrypted when DATA came
    QString usuario, senha; // AUTH
};

class ServidorSmtp : public QThread {
    Q_OBJECT
public:
    enum class Modo { StartTls, TlsImplicito, SemTls };
    // Makes the certificate (openssl in a folder of its own) and starts listening; ok() tells whether
    // it did.
    explicit ServidorSmtp(Modo modo);
    ~ServidorSmtp() override;

    bool ok() const { return porta_ != 0; }
    quint16 porta() const { return porta_; }
    QString erro() const { return erro_; }
    // The CA file the sender must trust (the self-signed certificate).
    QString certificado() const { return certificado_; }
    // Connections accepted so far.
    int conexoes() const;
    QList<EmailRecebido> recebidos() const;

protected:
    void run() override;

private:
    friend class SessaoSmtp;
    void registrar(const EmailRecebido& e);
    void contarConexao();

    Modo modo_;
    QString pasta_;
    QString certificado_;
    QString chave_;
    quint16 porta_ = 0;
    QString erro_;
    mutable QMutex mutex_;
    QList<EmailRecebido> recebidos_;
    int conexoes_ = 0;
    QSemaphore* iniciado_ = nullptr;
};

} // namespace testkit
