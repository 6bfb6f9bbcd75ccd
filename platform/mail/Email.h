#pragma once
// Sends an e-mail with attachments through an SMTP server (libcurl). The connection is always
// encrypted: TLS from the start (implicit, the port 465 convention) or STARTTLS, which the server must
// offer; the server's certificate is checked against the system's store, or a given CA file. The text
// goes as UTF-8, header values with non-ASCII letters as encoded words; CR and LF never reach a header.
// The password is never put into an error text.

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace mail {

struct Conta {
    QString host;
    int porta = 25;
    bool tlsImplicito = false; // TLS from the start; otherwise STARTTLS, required
    QString usuario;
    QString senha;
    QString arquivoCA;        // certificates to trust instead of the system's store (empty: the store)
    int segundosConexao = 30; // limit to connect
    int segundosTotal = 300;  // limit to the whole transfer
};

enum class Prioridade { Alta, Normal, Baixa };

struct Mensagem {
    QString nomeRemetente;
    QString enderecoRemetente;
    QStringList para;
    QStringList copia;
    QStringList copiaOculta; // envelope only, no header
    QString assunto;
    QString corpo;
    Prioridade prioridade = Prioridade::Normal;
    bool confirmacaoLeitura = false; // Disposition-Notification-To the sender
    QStringList anexos;              // full file names
};

// A failure to send, in Portuguese, with the mail server's or the library's reason.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// An address list as typed: split at commas, blanks trimmed, empty pieces dropped. Each address must
// hold exactly one "@" with text on both sides and no blank or line break; the first that does not is
// given in *invalido (and the result is empty).
QStringList separarEnderecos(const QString& lista, QString* invalido);

// A header value: CR and LF removed, and non-ASCII text as an RFC 2047 encoded word (UTF-8, base64).
QByteArray valorCabecalho(const QString& valor);
// The header lines the message carries besides the MIME ones (From, To, Cc, Subject, Date, priority,
// read receipt), each without its line end.
QList<QByteArray> cabecalhos(const Mensagem& m);

// Sends the message; returns once the server accepted it, throws Erro otherwise. A missing attachment
// is refused before connecting.
void enviar(const Conta& conta, const Mensagem& m);

} // namespace mail
