/*
 * Opens a serial port or another device path, cuts its bytes into codes at a configured suffix and
 * decides which sale screen's box a code goes to. The configuration must be set before ativar,
 * which takes the port name and line settings from it. From then on a notifier runs lerDispositivo
 * when bytes arrive, and alimentar turns them into codigoLido signals. The tail of an unfinished
 * code waits in buffer_ for the next read and is dropped by desativar. Routing is separate and
 * works on nothing but its arguments.
 */
#include "core/access/LeitorCodigos.h"

#include "platform/files/IniFile.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace acesso {

namespace leitor_detail {

bool flag(const QString& caminho, const char* secao, const char* chave)
{
    return ini::read(caminho, QString::fromLatin1(secao), QString::fromLatin1(chave)).toUpper() ==
           QLatin1String("TRUE");
}

// An empty text fails toInt as well, so a blank key throws with its name in the message instead of
// passing as 0.
int inteiro(const QString& caminho, const char* secao, const char* chave)
{
    bool ok = false;
    const int v = ini::read(caminho, QString::fromLatin1(secao), QString::fromLatin1(chave)).toInt(&ok);
    if (!ok)
        throw std::runtime_error(std::string("LCBConfig.ini: ") + chave + " is not a number");
    return v;
}

// termios takes symbolic speeds, not plain numbers. A rate outside the list, such as 300, falls
// back to B9600.
speed_t velocidade(int baud)
{
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B9600;
    }
}

// Raw bytes in both directions and the line settings of the configuration.
void configurarTerminal(int fd, const ConfiguracaoLeitor& c)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return;
    // Must come before the configured settings: it forces 8 data bits and switches parity and IXON
    // off, so a later call would overwrite them.
    cfmakeraw(&t);
    cfsetispeed(&t, velocidade(c.baud));
    cfsetospeed(&t, velocidade(c.baud));
    t.c_cflag &= ~tcflag_t(CSIZE);
    t.c_cflag |= c.dados == 5 ? CS5 : c.dados == 6 ? CS6 : c.dados == 7 ? CS7 : CS8;
    // Parity bits are cleared first, then 1 gives odd, 2 even, 3 mark and 4 space; other values
    // leave parity off.
    t.c_cflag &= ~tcflag_t(PARENB | PARODD | CMSPAR);
    if (c.paridade == 1)
        t.c_cflag |= PARENB | PARODD;
    else if (c.paridade == 2)
        t.c_cflag |= PARENB;
    else if (c.paridade == 3)
        t.c_cflag |= PARENB | PARODD | CMSPAR;
    else if (c.paridade == 4)
        t.c_cflag |= PARENB | CMSPAR;
    if (c.parada > 0)
        t.c_cflag |= CSTOPB;
    else
        t.c_cflag &= ~tcflag_t(CSTOPB);
    if (c.hardFlow || c.handShake == 2)
        t.c_cflag |= CRTSCTS;
    else
        t.c_cflag &= ~tcflag_t(CRTSCTS);
    if (c.softFlow || c.handShake == 1)
        t.c_iflag |= IXON | IXOFF;
    // CLOCAL ignores the modem control lines, so a reader that raises no carrier can still be
    // read.
    t.c_cflag |= CREAD | CLOCAL;
    // One byte completes a read; with the descriptor non-blocking an empty line answers EAGAIN, and 0
    // bytes means the device hung up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &t);
}

} // namespace leitor_detail

ConfiguracaoLeitor lerConfiguracaoLeitor(const QString& caminho)
{
    using namespace leitor_detail;
    ConfiguracaoLeitor c;
    c.porta = ini::read(caminho, QStringLiteral("Default"), QStringLiteral("Porta"));
    c.usarFila = flag(caminho, "Default", "UsarFila");
    c.sufixo = ini::read(caminho, QStringLiteral("Default"), QStringLiteral("Sufixo"));
    c.excluirSufixo = flag(caminho, "Default", "ExcluirSufixo");
    c.ativar = flag(caminho, "Default", "Ativar");
    c.baud = inteiro(caminho, "Device", "Baud");
    c.dados = inteiro(caminho, "Device", "Data");
    c.handShake = inteiro(caminho, "Device", "HandShake");
    c.hardFlow = flag(caminho, "Device", "HardFlow");
    c.softFlow = flag(caminho, "Device", "SoftFlow");
    c.paridade = inteiro(caminho, "Device", "Parity");
    c.parada = inteiro(caminho, "Device", "Stop");
    return c;
}

// "#13#10" splits into 13 and 10 and gives CR LF. Text without a leading '#' is used literally,
// and a part that is not a number is skipped.
QString sufixoReal(const QString& sufixo)
{
    QString out;
    const QStringList partes = sufixo.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    if (!sufixo.startsWith(QLatin1Char('#')))
        return sufixo;
    for (const QString& p : partes) {
        bool ok = false;
        const int c = p.toInt(&ok);
        if (ok)
            out += QChar(c);
    }
    return out;
}

// "COM3" gives /dev/ttyS2, as the device numbers start at 0. "COM0" has no such device and is
// returned as it stands.
QString dispositivoDaPorta(const QString& porta)
{
    const QString p = porta.trimmed();
    if (p.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = p.mid(3).toInt(&ok);
        if (ok && n > 0)
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    return p;
}

LeitorCodigos::LeitorCodigos(QObject* parent) : QObject(parent) {}

LeitorCodigos::~LeitorCodigos()
{
    desativar();
}

bool LeitorCodigos::ativar()
{
    // A second call starts afresh, so the earlier descriptor and notifier are not leaked.
    desativar();
    const QByteArray caminho = QFile::encodeName(dispositivoDaPorta(config_.porta));
    if (caminho.isEmpty())
        return false;
    // O_NONBLOCK lets the loop in lerDispositivo end with EAGAIN instead of freezing the event
    // loop; O_NOCTTY keeps the port from becoming the controlling terminal.
    fd_ = ::open(caminho.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    if (isatty(fd_))
        leitor_detail::configurarTerminal(fd_, config_);
    aviso_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, [this] { lerDispositivo(); });
    ativo_ = true;
    return true;
}

void LeitorCodigos::lerDispositivo()
{
    char bytes[4096];
    QByteArray lidos;
    for (;;) {
        const ssize_t n = ::read(fd_, bytes, sizeof bytes);
        if (n > 0) {
            lidos.append(bytes, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Nothing more now (EAGAIN), or the device went away: stop watching a closed device.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            aviso_->setEnabled(false);
        break;
    }
    // Bytes read before a hang-up are still delivered.
    if (!lidos.isEmpty())
        alimentar(lidos);
}

void LeitorCodigos::desativar()
{
    // The notifier goes before the descriptor is closed, so it does not watch a closed or reused
    // number.
    delete aviso_;
    aviso_ = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    ativo_ = false;
    buffer_.clear();
}

void LeitorCodigos::alimentar(const QByteArray& bytes)
{
    buffer_ += bytes;
    const QByteArray sufixo = sufixoReal(config_.sufixo).toLatin1();
    // Without a suffix, whatever one call brings counts as one code.
    if (sufixo.isEmpty()) {
        ultimo_ = QString::fromLatin1(buffer_);
        buffer_.clear();
        emit codigoLido(ultimo_);
        return;
    }
    int fim;
    while ((fim = buffer_.indexOf(sufixo)) >= 0) {
        QByteArray codigo = buffer_.left(config_.excluirSufixo ? fim : fim + sufixo.size());
        // The code leaves the buffer before the signal, so a slot finds it consistent. With suffix
        // CR, "789<CR>12" reports 789 and keeps "12".
        buffer_.remove(0, fim + sufixo.size());
        ultimo_ = QString::fromLatin1(codigo);
        emit codigoLido(ultimo_);
    }
}

DestinoCodigo rotearCodigo(const QString& titulo, const QString& textoAtual, const QString& codigo)
{
    DestinoCodigo d;
    if (titulo == QLatin1String("PDV")) {
        d.tela = titulo;
        d.texto = (textoAtual + codigo).trimmed();
    } else if (titulo == QLatin1String("PDV2")) {
        d.tela = titulo;
        QString prefixo;
        // "3*" in the box and code 789 give quantity "3" and text "3*789"; without a star the
        // typed text is replaced.
        const int estrela = textoAtual.indexOf(QLatin1Char('*'));
        if (estrela >= 0) {
            d.quantidade = textoAtual.left(estrela);
            prefixo = d.quantidade + QLatin1Char('*');
        }
        d.texto = prefixo + codigo.trimmed();
    } else if (titulo == QLatin1String("ConsultaPrecos")) {
        d.tela = titulo;
        d.texto = codigo;
    }
    return d;
}

} // namespace acesso
