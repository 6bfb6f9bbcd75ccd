// The simulated pump controller through its calls, the person at the pump, the faults, the call log,
// and the fuelling record's byte layout on a hand-built block.
#include "devices/ControladorSimulado.h"
#include "devices/Tempo.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace bombastest {

using bombas::Error;

// Drives the controller as the program and a person at the pump would: commands go in, status and
// fuelling records come back through variables passed by reference. Nozzle "01" must be authorised
// for each fuelling, while "02" dispenses freely. The fixture feeds the controller its time from
// `agora`, so a test makes time pass by changing that field, and durations and log stamps come out
// exact. The codec test at the end uses neither fixture nor controller and checks the 144-byte
// record block on its own.
class ControladorSimuladoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda keeps a pointer to this fixture and reads `agora` at each call. TearDown has
        // to take it out again, since a clock left installed would read a destroyed object.
        devices::usarRelogio([this] { return agora; });
        c.zerar();
        ASSERT_TRUE(c.definirBico(QStringLiteral("01"), 1, Currency::parse(u"5.899").value()));
        // The letter L makes this nozzle start as Livre, while "01", defined without it, starts as
        // Bloqueado. Status is looked up by the position given here, 1 or 23, not by the nozzle's
        // code.
        ASSERT_TRUE(c.definirBico(QStringLiteral("02"), 23, Currency::parse(u"3.499").value(), QLatin1Char('L')));
    }
    void TearDown() override { devices::usarRelogio({}); }
    QDateTime agora{QDate(2026, 12, 15), QTime(9, 30, 0)};
    bombas::ControladorSimulado c;
};

TEST_F(ControladorSimuladoTest, UmAbastecimentoAutorizadoChegaUmaVezComValorCortadoNoCentavo)
{
    bombas::StatusBicos s;
    c.LeStatus(s);
    EXPECT_EQ(s.estado(1), bombas::Bloqueado);
    EXPECT_EQ(s.estado(23), bombas::Livre);
    ASSERT_TRUE(c.levantar(QStringLiteral("01")));
    c.LeStatus(s);
    EXPECT_EQ(s.estado(1), bombas::AguardandoLiberacao);
    EXPECT_FALSE(c.abastecerLitros(QStringLiteral("01"), Currency::fromUnits(1))) << "blocked nozzle dispensed";
    EXPECT_EQ(c.AutorizaAbast(QStringLiteral("01")), Error::None);
    c.LeStatus(s);
    EXPECT_EQ(s.estado(1), bombas::Abastecendo);
    ASSERT_TRUE(c.abastecerLitros(QStringLiteral("01"), Currency::fromUnits(20)));
    // The 95 seconds pass between the fuelling and the hang-up, so the record must show 00:01:35
    // as its duration and 09:31:35, the moment of hanging up, as its time.
    agora = agora.addSecs(95);
    ASSERT_TRUE(c.desligar(QStringLiteral("01")));
    c.LeStatus(s);
    EXPECT_EQ(s.estado(1), bombas::Bloqueado) << "an authorisation covers one fuelling";

    bombas::RegistroAbastecimento r;
    c.LeAbastecimento(r);
    EXPECT_EQ(r.totaldinheiro, Currency::parse(u"117.98").value());
    EXPECT_EQ(r.totallitros, Currency::fromUnits(20));
    EXPECT_EQ(r.pu, Currency::parse(u"5.899").value());
    EXPECT_EQ(r.canal, QStringLiteral("01"));
    EXPECT_EQ(r.registro, 1);
    EXPECT_EQ(r.data, QStringLiteral("15/12/2026"));
    EXPECT_EQ(r.hora, QStringLiteral("09:31:35"));
    EXPECT_EQ(r.tempo, QStringLiteral("00:01:35"));
    EXPECT_EQ(r.encerrante, Currency::fromUnits(20));
    // With no fuelling left to hand over, the call must overwrite the record with a zero amount.
    // Were `r` left as it was, a caller could charge the same fuelling twice.
    c.LeAbastecimento(r);
    EXPECT_EQ(r.totaldinheiro, Currency()) << "handed out twice";

    // By amount: 10.00 at 3.499 is 2.858 L (2.85796 to the thousandth), whose amount is 10.00.
    ASSERT_TRUE(c.levantar(QStringLiteral("02")));
    ASSERT_TRUE(c.abastecerValor(QStringLiteral("02"), Currency::fromUnits(10)));
    ASSERT_TRUE(c.desligar(QStringLiteral("02")));
    c.LeAbastecimento(r);
    EXPECT_EQ(r.totallitros, Currency::parse(u"2.858").value());
    EXPECT_EQ(r.totaldinheiro, Currency::fromUnits(10));
    EXPECT_EQ(r.registro, 2);
}

TEST_F(ControladorSimuladoTest, ComandosPrecoEncerranteERelogio)
{
    EXPECT_EQ(c.AlteraPreco(QStringLiteral("01"), Currency::parse(u"6.119").value(), 3), Error::None);
    // The price comes back as a number of thousandths: 6.119 reads as 6119.
    EXPECT_DOUBLE_EQ(c.LePPL(QStringLiteral("01")), 6119.0);
    EXPECT_EQ(c.AlteraPreco(QStringLiteral("99"), Currency::fromUnits(1), 3), Error::ErroCodBico);
    EXPECT_EQ(c.BloqueiaBico(QStringLiteral("02")), Error::None);
    EXPECT_EQ(c.AutoLibera(QStringLiteral("02")), Error::None);
    // The results of these three calls are not checked. Had AutoLibera failed to lift the block,
    // nothing would be dispensed and the litre total below would not be 1.5.
    c.levantar(QStringLiteral("02"));
    c.abastecerLitros(QStringLiteral("02"), Currency::parse(u"1.5").value());
    c.desligar(QStringLiteral("02"));
    bombas::RespostaEncerrante e;
    c.ConsultaEncerrante(e, QLatin1Char('L'), QStringLiteral("02"));
    EXPECT_EQ(e.encerrante, Currency::parse(u"1.5").value());
    c.ConsultaEncerrante(e, QLatin1Char('$'), QStringLiteral("02"));
    // 1.5 L at 3.499 is 5.2485, which is cut to 5.24; rounding would give 5.25.
    EXPECT_EQ(e.encerrante, Currency::parse(u"5.24").value());

    // Besides AUTO, a text must be six digits read as day, hour and minute: 311259 is day 31 at
    // 12:59. The refused ones break one limit each: day 32, hour 24, minute 60, four digits, a
    // letter.
    struct Caso {
        const char* texto;
        bool aceito;
    } casos[] = {{"AUTO", true}, {"151230", true}, {"311259", true}, {"321200", false}, {"152400", false},
                 {"151260", false}, {"1512", false}, {"15123a", false}, {"", false}};
    for (const Caso& k : casos)
        EXPECT_EQ(c.SetClock(QString::fromLatin1(k.texto)), k.aceito) << k.texto;
    // The refused texts all come after 311259 in the table, so finding it here proves that a
    // refusal leaves the clock as it was.
    EXPECT_EQ(c.relogio(), QStringLiteral("311259"));
}

TEST_F(ControladorSimuladoTest, FalhasPedidas)
{
    // Each call reports the silence in its own way: false, a timeout code, or a negative price. A
    // caller of LePPL must therefore test the sign before using the price.
    c.definirFalha(bombas::Falha::SemResposta);
    EXPECT_FALSE(c.Comunica());
    EXPECT_EQ(c.AutorizaAbast(QStringLiteral("01")), Error::ErroTimeout);
    EXPECT_LT(c.LePPL(QStringLiteral("01")), 0);
    EXPECT_FALSE(c.SetClock(QStringLiteral("AUTO")));
    c.definirFalha(bombas::Falha::Erro, Error::ErroCaracterModo);
    EXPECT_TRUE(c.Comunica());
    EXPECT_EQ(c.BloqueiaBico(QStringLiteral("01")), Error::ErroCaracterModo);
    c.definirFalha(bombas::Falha::CanalDesconhecido);
    EXPECT_EQ(c.AutoLibera(QStringLiteral("01")), Error::ErroCodBico);
    c.definirFalha(bombas::Falha::Nenhuma);
    EXPECT_EQ(c.AutoLibera(QStringLiteral("01")), Error::None);

    EXPECT_EQ(bombas::textoErro(Error::None), QStringLiteral("Dados enviados com sucesso!"));
    EXPECT_EQ(bombas::textoErro(Error::ErroTimeout), QStringLiteral("ErroTimeout"));
    EXPECT_EQ(bombas::textoErro(Error::ErroString), QStringLiteral("ErroString"));
    EXPECT_EQ(bombas::textoErro(Error::ErroResposta), QStringLiteral("ErroResposta"));
    // A code without a text of its own falls back to that of ErroResposta.
    EXPECT_EQ(bombas::textoErro(17), QStringLiteral("ErroResposta"));
}

TEST_F(ControladorSimuladoTest, CadaChamadaDeixaUmaLinhaLegivelNoLog)
{
    c.InicializaSerial(2);
    c.AlteraPreco(QStringLiteral("01"), Currency::parse(u"5.9").value(), 3);
    c.definirFalha(bombas::Falha::SemResposta);
    c.Comunica();
    c.FechaSerial();
    QFile f(bombas::ControladorSimulado::arquivoLog());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Four lines for four calls: neither the nozzles defined in SetUp nor definirFalha leaves a
    // line, and the calls made under the fault are logged like the others.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], QStringLiteral("2026-12-15 09:30:00 InicializaSerial(porta=2) -> ok"));
    EXPECT_EQ(l[1], QStringLiteral("2026-12-15 09:30:00 AlteraPreco(canal=01, preco=5.900, decimais=3) -> "
                                   "Dados enviados com sucesso!"));
    EXPECT_EQ(l[2], QStringLiteral("2026-12-15 09:30:00 Comunica() -> false"));
    EXPECT_EQ(l[3], QStringLiteral("2026-12-15 09:30:00 FechaSerial() -> ok"));
}

TEST(RegistroAbastecimentoCodec, BlocoMontadoAMao)
{
    // Bytes between the fields stay zero. The comparison with codificar at the end covers them
    // too, so an encoder that left anything in the gaps would fail.
    QByteArray b(144, '\0');
    b[0] = 1;
    // Money is a little-endian 64-bit integer with four decimals, so 117.98 is stored as 1179800;
    // litres and the running total are plain doubles.
    qToLittleEndian<qint64>(1179800, b.data() + 8); // 117.98
    const double litros = 20.0, enc = 12345.678;
    std::memcpy(b.data() + 16, &litros, 8);
    qToLittleEndian<qint64>(58990, b.data() + 24); // 5.899
    // A text field is a length byte followed by its characters, with no terminator. "00:01:35" at
    // 32 fills bytes 32 to 40, and the next field starts at 41.
    auto txt = [&](int off, const char* s) {
        b[off] = char(std::strlen(s));
        std::memcpy(b.data() + off + 1, s, std::strlen(s));
    };
    txt(32, "00:01:35");
    txt(41, "07");
    txt(44, "15/12/2026");
    txt(55, "09:31:35");
    txt(64, " ");
    qToLittleEndian<qint32>(4711, b.data() + 120);
    std::memcpy(b.data() + 128, &enc, 8);
    b[136] = 1;
    b[137] = 0;
    const auto r = bombas::decodificar(b);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->value);
    EXPECT_EQ(r->totaldinheiro, Currency::parse(u"117.98").value());
    EXPECT_EQ(r->totallitros, Currency::fromUnits(20));
    EXPECT_EQ(r->pu, Currency::parse(u"5.899").value());
    EXPECT_EQ(r->tempo, QStringLiteral("00:01:35"));
    EXPECT_EQ(r->canal, QStringLiteral("07"));
    EXPECT_EQ(r->data, QStringLiteral("15/12/2026"));
    EXPECT_EQ(r->hora, QStringLiteral("09:31:35"));
    EXPECT_EQ(r->registro, 4711);
    EXPECT_EQ(r->encerrante, Currency::parse(u"12345.678").value());
    EXPECT_TRUE(r->integridade);
    EXPECT_FALSE(r->checksum);
    EXPECT_EQ(bombas::codificar(*r), b) << "the layout does not round-trip";

    EXPECT_FALSE(bombas::decodificar(b.left(143)));
    // The channel field covers bytes 41 to 43, so a third character would lie on byte 44, the
    // length byte of the date.
    QByteArray ruim = b;
    ruim[41] = 3; // a channel of three characters overruns its field
    EXPECT_FALSE(bombas::decodificar(ruim));
}

} // namespace bombastest
