#include "platform/testkit/ProxyMariaDB.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace testkit {

namespace {

constexpr unsigned char ComQuery = 0x03;

// Moves n bytes through one call of recv or send at a time, until all are moved or the socket fails.
template <class Passo>
bool todos(size_t n, Passo passo)
{
    size_t feitos = 0;
    while (feitos < n) {
        const ssize_t r = passo(feitos);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        feitos += size_t(r);
    }
    return true;
}

// Reads exactly n bytes; false at the end of the stream or on an error.
bool lerTudo(int fd, char* p, size_t n)
{
    return todos(n, [&](size_t feitos) { return ::recv(fd, p + feitos, n - feitos, 0); });
}

bool escreverTudo(int fd, const char* p, size_t n)
{
    return todos(n, [&](size_t feitos) { return ::send(fd, p + feitos, n - feitos, MSG_NOSIGNAL); });
}

// One packet of the client/server protocol: 3-byte little-endian payload length, 1-byte sequence
// number, payload. The whole packet (header included) is returned; empty at the end of the stream.
QByteArray lerPacote(int fd)
{
    QByteArray pacote(4, Qt::Uninitialized);
    if (!lerTudo(fd, pacote.data(), 4))
        return {};
    const auto* h = reinterpret_cast<const unsigned char*>(pacote.constData());
    const size_t tamanho = size_t(h[0]) | size_t(h[1]) << 8 | size_t(h[2]) << 16;
    pacote.resize(qsizetype(4 + tamanho));
    if (tamanho > 0 && !lerTudo(fd, pacote.data() + 4, tamanho))
        return {};
    return pacote;
}

// A command packet (sequence 0) of COM_QUERY whose statement is COMMIT.
bool ehCommit(const QByteArray& pacote)
{
    if (pacote.size() < 5 || pacote.at(3) != 0 || static_cast<unsigned char>(pacote.at(4)) != ComQuery)
        return false;
    return pacote.mid(5).trimmed().toUpper() == "COMMIT";
}

// A COM_QUERY command packet (sequence 0) carrying the statement.
QByteArray pacoteComando(const QByteArray& sql)
{
    const int tamanho = int(sql.size()) + 1;
    QByteArray p;
    p.append(char(tamanho & 0xff)).append(char((tamanho >> 8) & 0xff)).append(char((tamanho >> 16) & 0xff));
    p.append(char(0)).append(char(ComQuery)).append(sql);
    return p;
}

// An error packet with the given sequence number: 0xff, the code (2 bytes, little-endian), '#', the
// SQLSTATE, the text.
QByteArray pacoteErro(char sequencia, unsigned codigo, const QByteArray& texto)
{
    QByteArray corpo;
    corpo.append(char(0xff)).append(char(codigo & 0xff)).append(char((codigo >> 8) & 0xff));
    corpo.append("#40001").append(texto);
    const int tamanho = int(corpo.size());
    QByteArray p;
    p.append(char(tamanho & 0xff)).append(char((tamanho >> 8) & 0xff)).append(char((tamanho >> 16) & 0xff));
    p.append(sequencia).append(corpo);
    return p;
}

int conectar(const QByteArray& host, unsigned porta)
{
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (::getaddrinfo(host.constData(), QByteArray::number(porta).constData(), &dica, &lista) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* a = lista; a; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0)
            break;
        ::close(fd);
        fd = -1;
    }
    ::freeaddrinfo(lista);
    if (fd >= 0) {
        int um = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    }
    return fd;
}

} // namespace

struct ProxyMariaDB::Ligacao {
    int cliente = -1;
    int servidor = -1;
    // Set by the client side just before it forwards the COMMIT whose reply is to be dropped.
    std::atomic<bool> descartarResposta{false};
    // Set by the client side before it forwards the COMMIT (or the ROLLBACK in its place) whose reply
    // is to be replaced by an error; the code and text of that error.
    std::atomic<bool> trocarResposta{false};
    unsigned codigoErro = 0;
    QByteArray textoErro;
    std::thread ida, volta;

    void encerrar()
    {
        ::shutdown(cliente, SHUT_RDWR);
        if (servidor >= 0)
            ::shutdown(servidor, SHUT_RDWR);
    }
};

ProxyMariaDB::ProxyMariaDB(const QString& hostDestino, unsigned portaDestino)
    : hostDestino_(hostDestino.toUtf8()), portaDestino_(portaDestino)
{
    // A write to a connection the other side closed must fail, not end the test executable.
    std::signal(SIGPIPE, SIG_IGN);
    escuta_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (escuta_ < 0)
        throw DbError(0, QStringLiteral("proxy: socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    int um = 1;
    ::setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    if (::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta_, 64) != 0 ||
        ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        const QString erro = QString::fromLocal8Bit(std::strerror(errno));
        ::close(escuta_);
        throw DbError(0, QStringLiteral("proxy: escuta: %1").arg(erro));
    }
    porta_ = ntohs(a.sin_port);
    aceitador_ = std::thread([this] { aceitar(); });
}

ProxyMariaDB::~ProxyMariaDB()
{
    parando_ = true;
    // Wakes the blocked accept() (Linux returns EINVAL on a shut-down listening socket).
    ::shutdown(escuta_, SHUT_RDWR);
    aceitador_.join();
    ::close(escuta_);
    std::lock_guard<std::mutex> trava(mutex_);
    for (auto& l : ligacoes_) {
        l->encerrar();
        l->ida.join();
        l->volta.join();
        ::close(l->cliente);
        if (l->servidor >= 0)
            ::close(l->servidor);
    }
}

ConnectionSettings ProxyMariaDB::atraves(ConnectionSettings s) const
{
    s.host = QStringLiteral("127.0.0.1");
    s.port = porta_;
    s.unixSocket.clear();
    return s;
}

void ProxyMariaDB::perderRespostaDoProximoCommit()
{
    armado_ = true;
}

void ProxyMariaDB::recusarProximoCommit(unsigned codigo, const QByteArray& texto, bool gravada)
{
    {
        std::lock_guard<std::mutex> trava(mutexRecusa_);
        codigoRecusa_ = codigo;
        textoRecusa_ = texto;
        recusaGravada_ = gravada;
    }
    recusar_ = true;
}

void ProxyMariaDB::aceitar()
{
    while (!parando_) {
        const int cliente = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
        if (cliente < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        int um = 1;
        ::setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
        auto l = std::make_unique<Ligacao>();
        l->cliente = cliente;
        l->servidor = conectar(hostDestino_, portaDestino_);
        ++aceitas_;
        Ligacao& ref = *l;
        std::lock_guard<std::mutex> trava(mutex_);
        if (ref.servidor < 0) {
            // The server is not there: the client sees its connection closed, as with a dead server.
            ::shutdown(cliente, SHUT_RDWR);
            ref.ida = std::thread([] {});
            ref.volta = std::thread([] {});
        } else {
            ref.ida = std::thread([this, &ref] { clienteParaServidor(ref); });
            ref.volta = std::thread([this, &ref] { servidorParaCliente(ref); });
        }
        ligacoes_.push_back(std::move(l));
    }
}

void ProxyMariaDB::clienteParaServidor(Ligacao& l)
{
    for (;;) {
        QByteArray pacote = lerPacote(l.cliente);
        if (pacote.isEmpty())
            break;
        // The client waits for each reply before its next command, so when the COMMIT goes out the
        // other direction has nothing pending: the next packet the server sends is its reply.
        if (ehCommit(pacote) && armado_.exchange(false))
            l.descartarResposta = true;
        else if (ehCommit(pacote) && recusar_.exchange(false)) {
            std::lock_guard<std::mutex> trava(mutexRecusa_);
            l.codigoErro = codigoRecusa_;
            l.textoErro = textoRecusa_;
            if (!recusaGravada_)
                pacote = pacoteComando("ROLLBACK");
            l.trocarResposta = true;
        }
        if (!escreverTudo(l.servidor, pacote.constData(), size_t(pacote.size())))
            break;
    }
    l.encerrar();
}

void ProxyMariaDB::servidorParaCliente(Ligacao& l)
{
    for (;;) {
        const QByteArray pacote = lerPacote(l.servidor);
        if (pacote.isEmpty())
            break;
        if (l.descartarResposta) {
            // The server has answered the COMMIT (it is done): the reply goes nowhere.
            ++perdidas_;
            break;
        }
        if (l.trocarResposta.exchange(false)) {
            // The server has answered the COMMIT (or the ROLLBACK sent in its place) with one packet:
            // the client gets the error instead.
            ++recusados_;
            const QByteArray erro = pacoteErro(pacote.at(3), l.codigoErro, l.textoErro);
            if (!escreverTudo(l.cliente, erro.constData(), size_t(erro.size())))
                break;
            continue;
        }
        if (!escreverTudo(l.cliente, pacote.constData(), size_t(pacote.size())))
            break;
    }
    l.encerrar();
}

} // namespace testkit
