// The fuelling record's byte layout and the texts of the controller's answers.
#include "devices/ControladorBombas.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace bombas {

QString textoSucesso()
{
    return QStringLiteral("Dados enviados com sucesso!");
}

QString textoErro(int codigo)
{
    switch (codigo) {
    case int(Error::None):
        return textoSucesso();
    case int(Error::ErroString):
        return QStringLiteral("ErroString");
    case int(Error::ErroCodBico):
        return QStringLiteral("ErroCodBico");
    case int(Error::ErroCaracterModo):
        return QStringLiteral("ErroCaracterModo");
    case int(Error::ErroTimeout):
        return QStringLiteral("ErroTimeout");
    // Codes without a case of their own, including numbers outside the enumeration, get this text.
    default:
        return QStringLiteral("ErroResposta");
    }
}

QString textoErro(Error e)
{
    return textoErro(int(e));
}

namespace {

// A text field is one length byte followed by up to tamanho Latin-1 bytes, one per character. A
// longer text is cut, and the bytes a shorter one leaves unused keep the zeros codificar put
// there.
void texto(QByteArray& b, int offset, int tamanho, const QString& t)
{
    const QByteArray l = t.toLatin1().left(tamanho);
    b[offset] = char(l.size());
    std::memcpy(b.data() + offset + 1, l.constData(), std::size_t(l.size()));
}

std::optional<QString> lerTexto(const QByteArray& b, int offset, int tamanho)
{
    // Read as unsigned, since a length byte of 128 or more could otherwise come out negative and
    // pass the test below.
    const int n = quint8(b[offset]);
    if (n > tamanho)
        return std::nullopt;
    return QString::fromLatin1(b.constData() + offset + 1, n);
}

void dbl(QByteArray& b, int offset, double v)
{
    // The bits travel through an integer so that the record is little-endian whatever the host's
    // byte order.
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian(bits, b.data() + offset);
}

double lerDbl(const QByteArray& b, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(b.constData() + offset);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A double of litres as three decimals (the controller's resolution).
Currency milesimos(double v)
{
    // 12.345 litres round to 12345 thousandths and become raw 123450, as Currency counts
    // ten-thousandths.
    return Currency::fromRaw(std::llround(v * 1000.0) * 10);
}

} // namespace

// The offsets are fixed and decodificar must use the same ones. A text takes its size plus one
// byte: tempo fills 32 to 40, canal 41 to 43, and stfull ends at 119, right before registro. Bytes
// 1 to 7 and 124 to 127 stay zero.
QByteArray codificar(const RegistroAbastecimento& r)
{
    QByteArray b(TamanhoRegistro, '\0');
    b[0] = r.value ? 1 : 0;
    qToLittleEndian<qint64>(r.totaldinheiro.raw(), b.data() + 8);
    dbl(b, 16, double(r.totallitros.rounded(3).raw()) / Currency::Scale);
    qToLittleEndian<qint64>(r.pu.raw(), b.data() + 24);
    texto(b, 32, 8, r.tempo);
    texto(b, 41, 2, r.canal);
    texto(b, 44, 10, r.data);
    texto(b, 55, 8, r.hora);
    texto(b, 64, 55, r.stfull);
    qToLittleEndian<qint32>(r.registro, b.data() + 120);
    dbl(b, 128, double(r.encerrante.rounded(3).raw()) / Currency::Scale);
    b[136] = r.integridade ? 1 : 0;
    b[137] = r.checksum ? 1 : 0;
    return b;
}

std::optional<RegistroAbastecimento> decodificar(const QByteArray& b)
{
    // The exact size is checked first because the reads below use fixed offsets without looking at
    // the length.
    if (b.size() != TamanhoRegistro)
        return std::nullopt;
    RegistroAbastecimento r;
    r.value = b[0] != 0;
    r.totaldinheiro = Currency::fromRaw(qFromLittleEndian<qint64>(b.constData() + 8));
    r.totallitros = milesimos(lerDbl(b, 16));
    r.pu = Currency::fromRaw(qFromLittleEndian<qint64>(b.constData() + 24));
    const auto tempo = lerTexto(b, 32, 8), canal = lerTexto(b, 41, 2), data = lerTexto(b, 44, 10),
               hora = lerTexto(b, 55, 8), stfull = lerTexto(b, 64, 55);
    // One impossible length byte rejects the whole record, so a partly filled one is not returned.
    if (!tempo || !canal || !data || !hora || !stfull)
        return std::nullopt;
    r.tempo = *tempo;
    r.canal = *canal;
    r.data = *data;
    r.hora = *hora;
    r.stfull = *stfull;
    r.registro = qFromLittleEndian<qint32>(b.constData() + 120);
    r.encerrante = milesimos(lerDbl(b, 128));
    r.integridade = b[136] != 0;
    r.checksum = b[137] != 0;
    return r;
}

} // namespace bombas
