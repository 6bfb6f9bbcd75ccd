/*
 * Holds the client side of a text chat, apart from the socket itself. Received bytes are decoded
 * and cut into messages by Leitor, which keeps unfinished text between calls; Conversa applies
 * each message to its user list and its lines and returns events for what the screen must act on.
 * The small builders produce the texts to send, which paraRede turns into bytes. The rest
 * translates socket errors into Winsock codes with their messages and keeps the server's address
 * in a file.
 */
#include "core/Chat.h"

#include "platform/files/TextFiles.h"

#include <QCollator>
#include <QRegularExpression>
#include <QtGlobal>
#include <algorithm>

namespace chat {

int porta()
{
    bool ok = false;
    const int p = qEnvironmentVariable("TOLV_CHAT_PORTA").toInt(&ok);
    // Accepts 1 to 65535; an unset variable, a text that is not a number or a value out of range
    // gives 666.
    return ok && p > 0 && p < 65536 ? p : 666;
}

QByteArray paraRede(const QString& texto)
{
    return textfiles::toCp1252(texto);
}

QString daRede(const QByteArray& bytes)
{
    return textfiles::fromCp1252(bytes);
}

std::vector<Mensagem> Leitor::receber(const QByteArray& bytes)
{
    // Windows-1252 uses one byte for each character, so a read can end anywhere without splitting
    // one, and each block can be decoded by itself.
    return receberTexto(daRede(bytes));
}

// The protocol has neither lengths nor terminators: a parameter ends where the four letters before
// the next "#" begin. With "MSGA#oiENTR#ana" the first turn finds "#" at 6 in "oiENTR#ana", takes
// 6 - 4 = 2 characters, "oi", and leaves "ENTR#ana"; the second turn gives "ENTR#" with "ana".
std::vector<Mensagem> Leitor::receberTexto(const QString& texto)
{
    buffer_ += texto;
    std::vector<Mensagem> saida;
    // Each turn takes at least the command's "#" away, so the loop ends.
    for (;;) {
        const qsizetype h = buffer_.indexOf(QLatin1Char('#'));
        // Text without a "#" is not a command yet and waits in the buffer for the next bytes.
        if (h < 0)
            break;
        Mensagem m;
        m.comando = buffer_.left(h + 1);
        const QString resto = buffer_.mid(h + 1);
        const qsizetype p = resto.indexOf(QLatin1Char('#'));
        // With no further "#" the parameter is all that has arrived. The lower limit of 0 matters
        // when a "#" comes within the first four characters: left() returns the whole string for a
        // negative length.
        m.parametro = p < 0 ? resto : resto.left(std::max<qsizetype>(0, p - 4));
        // Only the parameter is taken away, so the next command's letters remain at the front of
        // the buffer.
        buffer_ = resto.mid(m.parametro.size());
        saida.push_back(std::move(m));
    }
    return saida;
}

QString nomeComando(const QString& comando)
{
    // Anchored at the end because a command may carry stray text in front: "xyMSGA#" gives
    // "MSGA#". Anything without four capitals before the "#" gives an empty name, which tratar
    // ignores.
    static const QRegularExpression nome(QStringLiteral("[A-Z]{4}#$"));
    const auto r = nome.match(comando);
    return r.hasMatch() ? r.captured(0) : QString();
}

QString msgNick(const QString& nick)
{
    return QStringLiteral("NICK#") + nick;
}
QString msgList()
{
    return QStringLiteral("LIST#");
}
QString msgPublica(const QString& texto)
{
    return QStringLiteral("MSGA#") + texto;
}
QString msgPrivada(const QString& destino, const QString& texto)
{
    // The same "name@text" form serves both ways: the name is the addressee here and the sender
    // when separarPrivada takes a received message apart.
    return QStringLiteral("MSGP#") + destino + QLatin1Char('@') + texto;
}
QString msgQuit()
{
    return QStringLiteral("QUIT#");
}

QString respostaAcordei()
{
    // Like the other answers below, this is the bare text, without a command in front.
    return QStringLiteral("Acordei... Bom dia!");
}
QString respostaInformacoes()
{
    return QStringLiteral("#####Nome do usuário:............");
}
QString respostaRecusaInformacoes()
{
    return QStringLiteral("NÃO, minha vida particular não lhe diz respeito !");
}
QString respostaObrigado()
{
    return QStringLiteral("Obrigado pela sua colaboração!");
}

void separarPrivada(const QString& parametro, QString* remetente, QString* conteudo)
{
    // Only the first "@" divides, so the text may contain more: "ana@oi@casa" gives "ana" and
    // "oi@casa". Without one, the sender is empty and everything is text.
    const qsizetype a = parametro.indexOf(QLatin1Char('@'));
    *remetente = a < 0 ? QString() : parametro.left(a);
    *conteudo = a < 0 ? parametro : parametro.mid(a + 1);
}

// One read can complete several messages or none. They are handled in the order of arrival, all
// stamped with the same time.
std::vector<Evento> Conversa::receber(const QByteArray& bytes, const QTime& agora)
{
    std::vector<Evento> eventos;
    for (const Mensagem& m : leitor_.receber(bytes))
        for (Evento& e : tratar(m, agora))
            eventos.push_back(std::move(e));
    return eventos;
}

// Updates the user list and the lines, and returns an event only for private messages and notices;
// an unknown command changes nothing.
std::vector<Evento> Conversa::tratar(const Mensagem& m, const QTime& agora)
{
    const QString cmd = nomeComando(m.comando);
    const QString& par = m.parametro;
    std::vector<Evento> ev;
    if (cmd == QLatin1String("MSGA#")) {
        adicionar(par);
    } else if (cmd == QLatin1String("MSGP#")) {
        Evento e;
        separarPrivada(par, &e.remetente, &e.texto);
        // The fixed texts are requests from the other client and not conversation: they reach the
        // caller as events and leave no line. The first two must match exactly, while the
        // information answer is known by its beginning, as the data follows it.
        if (e.texto == QLatin1String(kAcordar)) {
            e.pedido = Pedido::Acordar;
        } else if (e.texto == QLatin1String(kPedirInformacoes)) {
            e.pedido = Pedido::PedirInformacoes;
        } else if (e.texto.startsWith(QLatin1String(kInformacoes))) {
            e.pedido = Pedido::Informacoes;
        } else {
            e.pedido = Pedido::Privada;
            // An ordinary private message does both: it adds a green line here and is also
            // returned as an event.
            adicionar(QLatin1Char('<') + agora.toString(QStringLiteral("hh:mm")) + QLatin1Char('>') + e.remetente +
                          QStringLiteral(" diz: ") + e.texto,
                      Cor::Verde);
        }
        ev.push_back(std::move(e));
    } else if (cmd == QLatin1String("ENTR#")) {
        // Nothing checks for a name already present, so it may stand twice; a departure takes away
        // one occurrence.
        usuarios_ << par;
        adicionar(par + QStringLiteral(" entrou no Chat às ") + agora.toString(QStringLiteral("hh:mm:ss")));
    } else if (cmd == QLatin1String("SAIU#")) {
        const qsizetype i = usuarios_.indexOf(par);
        // Someone missing from the list gives -1 and nothing is removed, but the departure is
        // still shown.
        if (i >= 0)
            usuarios_.removeAt(i);
        adicionar(par + QStringLiteral(" Saiu do bate-papo TChaaaaaaaau"));
    } else if (cmd == QLatin1String("LIST#")) {
        usuarios_ = par.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
        usuarios_ << QStringLiteral("TODOS");
    } else if (cmd == QLatin1String("PONG#")) {
        adicionar(QStringLiteral("Servidor retorna com Pong as ") + agora.toString(QStringLiteral("hh:mm:ss")));
    } else if (cmd == QLatin1String("CHMD#")) {
        ev.push_back({Pedido::Aviso, QString(), par});
    }
    return ev;
}

// Only records the line in the conversation; sending the message is up to the caller.
void Conversa::enviada(const QString& parceiro, const QString& texto, const QTime& agora)
{
    // Without an AM/PM mark in the format, Qt's "hh" and "HH" both count to 23, so these stamps
    // agree with those of received messages.
    adicionar(QLatin1Char('<') + agora.toString(QStringLiteral("HH:mm")) + QStringLiteral("> Você diz para ") +
                  parceiro + QStringLiteral(": ") + texto,
              Cor::Cinza);
}

void Conversa::desconectado()
{
    usuarios_.clear();
    adicionar(QStringLiteral("Você está desconectado!"), Cor::Vermelho);
}

QStringList Conversa::usuarios() const
{
    // Sorts a copy, so the stored list keeps its order of arrival. The collator places accented
    // names beside their plain letters, and the stable sort leaves names it considers equal in
    // that order.
    QStringList l = usuarios_;
    QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(l.begin(), l.end(), [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    return l;
}

// The texts begin with a blank, so they can directly follow other text; keep it when adding one.
// An unlisted code gives an empty text.
QString textoErroWinsock(int codigo)
{
    switch (codigo) {
    case 10004:
        return QStringLiteral(" The operation is canceled.");
    case 10013:
        return QStringLiteral(" The requested address is a broadcast address, but flag is not set.");
    case 10014:
        return QStringLiteral(" Invalid argument.");
    case 10022:
        return QStringLiteral(" Socket not bound, invalid address or listen is not invoked prior to accept.");
    case 10024:
        return QStringLiteral(" No more file descriptors are available, accept queue is empty.");
    case 10035:
        return QStringLiteral(" Socket is non-blocking and the specified operation will block.");
    case 10036:
        return QStringLiteral(" A blocking Winsock operation is in progress.");
    case 10037:
        return QStringLiteral(" The operation is completed.  No blocking operation is in progress.");
    case 10038:
        return QStringLiteral(" The descriptor is not a socket.");
    case 10039:
        return QStringLiteral(" Destination address is required.");
    case 10040:
        return QStringLiteral(" The datagram is too large to fit into the buffer and is truncated.");
    case 10041:
        return QStringLiteral(" The specified port is the wrong type for this socket.");
    case 10042:
        return QStringLiteral(" Option unknown, or unsupported.");
    case 10043:
        return QStringLiteral(" The specified port is not supported.");
    case 10044:
        return QStringLiteral(" Socket type not supported in this address family.");
    case 10045:
        return QStringLiteral(" Socket is not a type that supports connection oriented service.");
    case 10047:
        return QStringLiteral(" Address Family is not supported.");
    case 10048:
        return QStringLiteral(" Address in use.");
    case 10049:
        return QStringLiteral(" Address is not available from the local machine.");
    case 10050:
        return QStringLiteral(" Network subsystem failed.");
    case 10051:
        return QStringLiteral(" The network cannot be reached from this host at this time.");
    case 10052:
        return QStringLiteral(" Connection has timed out when SO_KEEPALIVE is set.");
    case 10053:
        return QStringLiteral(" Connection is aborted due to timeout or other failure.");
    case 10054:
        return QStringLiteral(" The connection is reset by remote side.");
    case 10055:
        return QStringLiteral(" No buffer space is available.");
    case 10056:
        return QStringLiteral(" Socket is already connected.");
    case 10057:
        return QStringLiteral(" Socket is not connected.");
    case 10058:
        return QStringLiteral(" Socket has been shut down.");
    case 10060:
        return QStringLiteral(" The attempt to connect timed out.");
    case 10061:
        return QStringLiteral(" Connection is forcefully rejected.");
    case 10201:
        return QStringLiteral(" Socket already created for this object.");
    case 10202:
        return QStringLiteral(" Socket has not been created for this object.");
    case 11001:
        return QStringLiteral(" Authoritative answer: Host not found.");
    case 11002:
        return QStringLiteral(" Non-Authoritative answer: Host not found.");
    case 11003:
        return QStringLiteral(" Non-recoverable errors.");
    case 11004:
        return QStringLiteral(" Valid name, no data record of requested type.");
    default:
        return {};
    }
}

// Picks the nearest Winsock code and takes the message from the table above: a refused connection
// becomes 10061, " Connection is forcefully rejected." Errors without a counterpart give code 0
// and an empty text.
ErroRede erroSocket(QAbstractSocket::SocketError erro)
{
    int codigo = 0;
    switch (erro) {
    case QAbstractSocket::ConnectionRefusedError:
        codigo = 10061;
        break;
    case QAbstractSocket::HostNotFoundError:
        codigo = 11001;
        break;
    case QAbstractSocket::SocketTimeoutError:
        codigo = 10060;
        break;
    // Qt reports a reset connection as closed by the peer.
    case QAbstractSocket::RemoteHostClosedError:
        codigo = 10054;
        break;
    case QAbstractSocket::NetworkError:
        codigo = 10050;
        break;
    case QAbstractSocket::AddressInUseError:
        codigo = 10048;
        break;
    case QAbstractSocket::SocketAddressNotAvailableError:
        codigo = 10049;
        break;
    case QAbstractSocket::SocketResourceError:
        codigo = 10055;
        break;
    case QAbstractSocket::UnsupportedSocketOperationError:
        codigo = 10045;
        break;
    default:
        break;
    }
    return {codigo, textoErroWinsock(codigo)};
}

QString lerEnderecoServidor(const QString& arquivo)
{
    const QStringList linhas = textfiles::readLines(arquivo);
    // Reads the fixed width of 30 that gravarEnderecoServidor writes and takes the padding off; a
    // missing or empty first line gives an empty address.
    return linhas.isEmpty() ? QString() : linhas.first().left(30).trimmed();
}

void gravarEnderecoServidor(const QString& arquivo, const QString& endereco)
{
    // The last argument also cuts longer texts: "servidor:700" gets 18 blanks to reach 30, while
    // an address of 35 characters loses its last 5.
    textfiles::writeLines(arquivo, {endereco.leftJustified(30, QLatin1Char(' '), true)});
}

QString hostDoEndereco(const QString& endereco)
{
    // "servidor:700" gives "servidor", and the port part is dropped; "::1" has two colons and is
    // returned whole.
    const QString e = endereco.trimmed();
    // "host:port" (one colon); an IPv6 address keeps its colons.
    if (e.count(QLatin1Char(':')) == 1)
        return e.left(e.indexOf(QLatin1Char(':'))).trimmed();
    return e;
}

} // namespace chat
