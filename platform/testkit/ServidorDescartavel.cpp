/*
 * Runs a MariaDB server as a child process for one test. The constructor fills the data folder,
 * binds the datagram socket for readiness messages, tries ports through iniciar() until a start
 * succeeds and then creates the database over the Unix socket. The methods share pid_, which is
 * positive from the fork until the child is reaped and -1 otherwise. porta_ and the folder stay
 * fixed after construction, so settings handed out earlier still hold after reiniciar().
 */
#include "platform/testkit/ServidorDescartavel.h"

#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testkit {

namespace {

constexpr int EsperaMaximaMs = 180000;

QString executavel(const QString& nome)
{
    QString p = QStandardPaths::findExecutable(nome);
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(nome, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (p.isEmpty())
        throw DbError(0, QStringLiteral("%1 não encontrado").arg(nome));
    return p;
}

QByteArray usuarioDoSistema()
{
    const passwd* pw = ::getpwuid(::geteuid());
    return pw ? QByteArray(pw->pw_name) : QByteArray("root");
}

// Nothing listens on 127.0.0.1:porta (the bind the server will make succeeds).
bool portaLivre(unsigned porta)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Lets the bind succeed while old connections of this port linger in TIME_WAIT; a listening
    // socket still makes it fail. The port is free again on return, so if another process takes it
    // first, iniciar() returns false and the constructor moves on.
    int um = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(porta));
    const bool livre = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return livre;
}

} // namespace

ServidorDescartavel::ServidorDescartavel(const QString& banco)
    : pasta_(QDir::tempPath() + QStringLiteral("/tolv-servidor-XXXXXX")), banco_(banco)
{
    std::signal(SIGPIPE, SIG_IGN);
    if (!pasta_.isValid())
        throw DbError(0, QStringLiteral("pasta temporária do servidor: %1").arg(pasta_.errorString()));

    // A temporary folder of its own: a starting server deletes every "#sql*" file in its temporary
    // folder, which in the shared /tmp would be the live temporary tables of the other servers.
    if (!QDir(pasta_.path()).mkdir(QStringLiteral("tmp")))
        throw DbError(0,
                      QStringLiteral("pasta temporária do servidor: %1").arg(pasta_.filePath(QStringLiteral("tmp"))));
    // The "normal" root authentication creates root without a password, which is how conexao()
    // logs in.
    QProcess instalacao;
    instalacao.setProcessChannelMode(QProcess::MergedChannels);
    instalacao.start(executavel(QStringLiteral("mariadb-install-db")),
                     {QStringLiteral("--no-defaults"),
                      QStringLiteral("--datadir=") + pasta_.filePath(QStringLiteral("data")),
                      QStringLiteral("--user=") + QString::fromLocal8Bit(usuarioDoSistema()),
                      QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db"),
                      QStringLiteral("--tmpdir=") + pasta_.filePath(QStringLiteral("tmp"))});
    if (!instalacao.waitForFinished(EsperaMaximaMs) || instalacao.exitStatus() != QProcess::NormalExit ||
        instalacao.exitCode() != 0)
        throw DbError(0, QStringLiteral("mariadb-install-db falhou: %1")
                             .arg(QString::fromLocal8Bit(instalacao.readAll().right(2000))));

    // The server reports "READY=1" on this datagram socket once it takes connections.
    const QByteArray caminho = QFile::encodeName(pasta_.filePath(QStringLiteral("avisos")));
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // The path needs room for its final NUL, which the zeroed structure supplies. With Linux's
    // 108-byte sun_path, 107 bytes fit and 108 are refused.
    if (size_t(caminho.size()) >= sizeof a.sun_path)
        throw DbError(0, QStringLiteral("caminho longo demais para o socket: %1").arg(QString::fromLocal8Bit(caminho)));
    std::memcpy(a.sun_path, caminho.constData(), size_t(caminho.size()));
    avisos_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (avisos_ < 0 || ::bind(avisos_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        throw DbError(0, QStringLiteral("socket de avisos: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));

    // With the default 33061 the candidates are 33062 to 33067. The loop looks at pid_ instead of
    // iniciar()'s result: a server that ended early leaves it at -1 and the next port is tried,
    // while a start that times out throws and ends the search.
    const unsigned base = qEnvironmentVariable("TOLV_TEST_DB_PORT", QStringLiteral("33061")).toUInt();
    for (unsigned p = base + 1; p <= base + 6 && pid_ <= 0; ++p) {
        if (!portaLivre(p))
            continue;
        porta_ = p;
        iniciar();
    }
    if (pid_ <= 0)
        throw DbError(0, QStringLiteral("o servidor descartável não iniciou (portas %1 a %2): %3")
                             .arg(base + 1)
                             .arg(base + 6)
                             .arg(fimDoLog()));

    ConnectionSettings s = conexao();
    s.database.clear();
    Connection c(QStringLiteral("criacao-descartavel"));
    c.setSettings(s);
    schema::createDatabase(c, banco_);
}

// The body runs before the members are destroyed, so the server is gone by the time pasta_ removes
// its files.
ServidorDescartavel::~ServidorDescartavel()
{
    if (pid_ > 0)
        matar();
    if (avisos_ >= 0)
        ::close(avisos_);
}

ConnectionSettings ServidorDescartavel::conexao() const
{
    ConnectionSettings s;
    s.unixSocket = pasta_.filePath(QStringLiteral("mysqld.sock"));
    s.user = QStringLiteral("root");
    s.database = banco_;
    return s;
}

ConnectionSettings ServidorDescartavel::conexaoTcp() const
{
    ConnectionSettings s = conexao();
    s.unixSocket.clear();
    s.host = QStringLiteral("127.0.0.1");
    s.port = porta_;
    return s;
}

bool ServidorDescartavel::iniciar()
{
    const QByteArray programa = QFile::encodeName(executavel(QStringLiteral("mariadbd")));
    const QByteArray pasta = QFile::encodeName(pasta_.path());
    // MariaDB accepts --no-defaults only as the first option. With
    // innodb-flush-log-at-trx-commit=2 the log is written at each commit but flushed to disk about
    // once a second: a commit outlives the SIGKILL of matar(), though not a crash of the whole
    // machine.
    const std::vector<QByteArray> argumentos = {programa,
                                                "--no-defaults",
                                                "--datadir=" + pasta + "/data",
                                                "--socket=" + pasta + "/mysqld.sock",
                                                "--port=" + QByteArray::number(porta_),
                                                "--bind-address=127.0.0.1",
                                                "--user=" + usuarioDoSistema(),
                                                "--skip-log-bin",
                                                "--pid-file=" + pasta + "/mysqld.pid",
                                                "--log-error=" + pasta + "/mysqld.log",
                                                "--tmpdir=" + pasta + "/tmp",
                                                "--innodb-buffer-pool-size=256M",
                                                "--innodb-flush-log-at-trx-commit=2",
                                                "--max-connections=500",
                                                "--character-set-server=utf8mb4",
                                                "--collation-server=utf8mb4_general_ci",
                                                "--innodb-force-primary-key=ON"};
    std::vector<QByteArray> ambiente;
    for (char** e = environ; *e; ++e) {
        // An inherited NOTIFY_SOCKET is left out, since with two entries of that name the server
        // might read the wrong one; 14 is the length of the prefix compared.
        if (std::strncmp(*e, "NOTIFY_SOCKET=", 14) != 0)
            ambiente.emplace_back(*e);
    }
    ambiente.push_back("NOTIFY_SOCKET=" + pasta + "/avisos");
    // These arrays point into argumentos and ambiente, which must not change from here to
    // execve(). They are built before the fork because the child of a threaded program may not
    // allocate memory.
    std::vector<char*> argv, envp;
    for (const QByteArray& a : argumentos)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    for (const QByteArray& a : ambiente)
        envp.push_back(const_cast<char*>(a.constData()));
    envp.push_back(nullptr);

    // Messages of an earlier life of the server are not this start's.
    char lixo[512];
    while (::recv(avisos_, lixo, sizeof lixo, MSG_DONTWAIT) > 0) {
    }

    const pid_t pai = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw DbError(0, QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (pid == 0) {
        // Only async-signal-safe calls here. The server dies with the test (a test killed by its
        // timeout leaves no server behind) and inherits none of the test's sockets.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl() took effect, no death signal would ever come; the
        // changed parent id shows it.
        if (::getppid() != pai)
            ::_exit(127);
        // close_range() also closes this descriptor once it has been copied to 0, 1 and 2.
        // execve() returns only on failure, and the exit with 127 then reaches the parent as a
        // server that ended early.
        const int nulo = ::open("/dev/null", O_RDWR);
        if (nulo >= 0) {
            ::dup2(nulo, 0);
            ::dup2(nulo, 1);
            ::dup2(nulo, 2);
        }
        ::close_range(3, ~0U, 0);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    pid_ = pid;

    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(EsperaMaximaMs);
    // poll() waits at most 250 ms, so the child's death is noticed soon after it happens. Messages
    // without READY=1, such as status texts, only restart the wait.
    while (std::chrono::steady_clock::now() < limite) {
        pollfd p{avisos_, POLLIN, 0};
        if (::poll(&p, 1, 250) > 0) {
            char aviso[1024];
            const ssize_t n = ::recv(avisos_, aviso, sizeof aviso - 1, 0);
            if (n > 0 && QByteArray(aviso, n).contains("READY=1")) {
                ++partidas_;
                return true;
            }
            continue;
        }
        int estado = 0;
        // WNOHANG gives 0 while the child runs. Once it gives the pid, the child is reaped and the
        // number may be reused, so pid_ is cleared to keep matar() from killing a stranger.
        if (::waitpid(pid_, &estado, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
    }
    matar();
    throw DbError(0, QStringLiteral("o servidor descartável não ficou pronto: %1").arg(fimDoLog()));
}

void ServidorDescartavel::matar()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    int estado = 0;
    // Reaping waits until the process is really gone, so its port and data files are free for the
    // next start. A signal that interrupts waitpid() only repeats it.
    while (::waitpid(pid_, &estado, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

void ServidorDescartavel::reiniciar()
{
    matar();
    if (!iniciar())
        throw DbError(0, QStringLiteral("o servidor descartável não reiniciou: %1").arg(fimDoLog()));
}

QString ServidorDescartavel::fimDoLog() const
{
    QFile f(pasta_.filePath(QStringLiteral("mysqld.log")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(sem log)");
    return QString::fromLocal8Bit(f.readAll().right(2000));
}

} // namespace testkit
