#include "core/access/LeitorCodigos.h"

#include "platform/files/IniFile.h"

#include <QFile>
#include <QSocketNotifier>
#include <stdexcept>

namespace acesso {

namespace leitor_detail {

bool flag(const QString& caminho, const char* secao, const char* chave)
{
    return ini::read(caminho, QString::fromLatin1(secao), QString::fromLatin1(chave)).toUpper() ==
           QLatin1String("TRUE");
}

int inteiro(const QString& caminho, const char* secao, const char* chave)
{
    bool ok = false;
    const int v = ini::read(caminho, QString::fromLatin1(secao), QString::fromLatin1(chave)).toInt(&ok);
    if (!ok)
        throw std::runtime_error(std::string("LCBConfig.ini: ") + chave + " is not a number");
    return v;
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
    desativar();
    arquivo_ = std::make_unique<QFile>(dispositivoDaPorta(config_.porta));
    if (!arquivo_->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        arquivo_.reset();
        return false;
    }
    aviso_ = new QSocketNotifier(arquivo_->handle(), QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, [this] { alimentar(arquivo_->read(4096)); });
    ativo_ = true;
    return true;
}

void LeitorCodigos::desativar()
{
    delete aviso_;
    aviso_ = nullptr;
    arquivo_.reset();
    ativo_ = false;
    buffer_.clear();
}

void LeitorCodigos::alimentar(const QByteArray& bytes)
{
    buffer_ += bytes;
    const QByteArray sufixo = sufixoReal(config_.sufixo).toLatin1();
    if (sufixo.isEmpty()) {
        ultimo_ = QString::fromLatin1(buffer_);
        buffer_.clear();
        emit codigoLido(ultimo_);
        return;
    }
    int fim;
    while ((fim = buffer_.indexOf(sufixo)) >= 0) {
        QByteArray codigo = buffer_.left(config_.excluirSufixo ? fim : fim + sufixo.size());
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
