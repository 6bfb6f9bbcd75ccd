// The simulated printers through their vendor calls: the report files in their layout, the memory
// kept across a restart, the serial port, and the faults a test can inject.

#include "devices/Bematech.h"
#include "devices/Tempo.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/FiscalPrinter.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace devicestest {

// Drives the printers through their vendor functions, then looks at the simulator object behind
// them for counters, items, totals and files. Those objects are reached through
// devices::fiscalPrinter and are shared by the tests, so each test begins by resetting all three.
// A restart is played by reload(), after which the memory has to come back from what was written
// to disk: the state file, plus a journal of the items sold since. Sales go through small helpers,
// and return codes are checked apart from the status bytes, because a refused command can still
// return success.
class SimulatedPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixed moment is what the reduction later reports as 020326 and 180507. This lambda
        // captures nothing, so it may stay installed after the fixture is gone.
        devices::usarRelogio([] { return QDateTime(QDate(2026, 3, 2), QTime(18, 5, 7)); });
        for (devices::Vendor v : {devices::Vendor::Bematech, devices::Vendor::Elgin, devices::Vendor::Epson})
            devices::fiscalPrinter(v).reset();
    }
    devices::SimulatedFiscalPrinter& bema = devices::fiscalPrinter(devices::Vendor::Bematech);
};

// A whole coupon with one item, paid in cash with exactly its price. ASSERT macros need a function
// returning void and leave only this function: after a failure here the calling test is marked
// failed but runs on.
void vendaBematech(const QString& preco)
{
    ASSERT_EQ(Bematech_FI_AbreCupom(QString()), 1);
    ASSERT_EQ(Bematech_FI_VendeItem(QStringLiteral("1"), QStringLiteral("ITEM"), QStringLiteral("03"),
                                    QStringLiteral("I"), QStringLiteral("1"), 2, preco, QStringLiteral("%"),
                                    QStringLiteral("0")),
              1);
    ASSERT_EQ(Bematech_FI_IniciaFechamentoCupom(QStringLiteral("D"), QStringLiteral("$"), QStringLiteral("0")), 1);
    ASSERT_EQ(Bematech_FI_EfetuaFormaPagamento(QStringLiteral("Dinheiro"), preco), 1);
    ASSERT_EQ(Bematech_FI_TerminaFechamentoCupom(QStringLiteral("OK")), 1);
}

TEST_F(SimulatedPrinterTest, ReportFilesKeepTheirColumns)
{
    vendaBematech(QStringLiteral("1234,56"));
    // The reports describe the last reduction, so it has to come before them. The coupon is
    // document 1 and the reduction document 2, hence the 000002 expected below.
    ASSERT_EQ(Bematech_FI_ReducaoZ(QString(), QString()), 1);
    ASSERT_EQ(Bematech_FI_RelatorioTipo60Mestre(), 1);
    // Both reports are written to this one path, so the first has to be read before the second is
    // requested.
    QStringList mestre = textfiles::readLines(paths::map(QStringLiteral("C:\\RETORNO.TXT")));
    ASSERT_EQ(mestre.size(), 12);
    // Name in columns 1-29, value in the 25 columns from column 29.
    EXPECT_EQ(mestre[10].left(29).trimmed(), QStringLiteral("Venda Bruta"));
    EXPECT_EQ(mestre[10].mid(28, 25).trimmed(), QStringLiteral("1.234,56"));
    EXPECT_EQ(mestre[4].mid(28, 25).trimmed(), QStringLiteral("0001"));
    EXPECT_EQ(mestre[7].mid(28, 25).trimmed(), QStringLiteral("000002"));
    ASSERT_EQ(Bematech_FI_MapaResumoMFD(), 1);
    QStringList mapa = textfiles::readLines(paths::map(QStringLiteral("C:\\RETORNO.TXT")));
    EXPECT_EQ(mapa[3].left(34).trimmed(), QStringLiteral("Venda Liquida"));
    EXPECT_EQ(mapa[3].mid(33, 16).trimmed(), QStringLiteral("1.234,56"));
    QString data(6, QLatin1Char(' ')), hora(6, QLatin1Char(' '));
    EXPECT_EQ(Bematech_FI_DataHoraReducao(data, hora), 1);
    EXPECT_EQ(data, QStringLiteral("020326"));
    EXPECT_EQ(hora, QStringLiteral("180507"));
    QString ini(18, QLatin1Char(' ')), fim(18, QLatin1Char(' '));
    Bematech_FI_InicioFimGTsMFD(ini, fim);
    // The grand total comes as bare digits in cents, so 1.234,56 reads as 123456.
    EXPECT_EQ(fim.toLongLong(), 123456);
}

TEST_F(SimulatedPrinterTest, CountersAndOpenCouponSurviveARestart)
{
    vendaBematech(QStringLiteral("2.00"));
    // This second coupon is left open without items, so after the restart both counters stand at 2
    // while the grand total is still the 2.00 of the first.
    ASSERT_EQ(Bematech_FI_AbreCupomMFD(QStringLiteral("1"), QStringLiteral("ANA"), QString()), 1);
    bema.reload();
    EXPECT_EQ(bema.coo(), 2);
    EXPECT_EQ(bema.ccf(), 2);
    EXPECT_EQ(bema.grandeTotal(), Currency::fromUnits(2));
    EXPECT_EQ(bema.documento(), devices::Documento::CupomFiscal);
    QString numero(6, QLatin1Char(' '));
    Bematech_FI_NumeroCupom(numero);
    EXPECT_EQ(numero, QStringLiteral("000002"));
    // The tape file has both documents.
    QString tape = textfiles::readAll(bema.tapePath());
    EXPECT_TRUE(tape.contains(QStringLiteral("NOME: ANA")));
}

// Two linked vouchers after one coupon (a store-credit acknowledgement, then the card slip), the
// printer restarted between them: both name the coupon they belong to.
TEST_F(SimulatedPrinterTest, EachLinkedVoucherNamesTheCouponItFollows)
{
    ASSERT_EQ(Bematech_FI_AbreCupom(QString()), 1);
    ASSERT_EQ(Bematech_FI_VendeItem(QStringLiteral("1"), QStringLiteral("ITEM"), QStringLiteral("03"),
                                    QStringLiteral("I"), QStringLiteral("1"), 2, QStringLiteral("100.00"),
                                    QStringLiteral("%"), QStringLiteral("0")),
              1);
    ASSERT_EQ(Bematech_FI_IniciaFechamentoCupom(QStringLiteral("D"), QStringLiteral("$"), QStringLiteral("0")), 1);
    ASSERT_EQ(Bematech_FI_EfetuaFormaPagamento(QStringLiteral("Crediario"), QStringLiteral("60.00")), 1);
    // The two payments add up to the 100.00 of the item, and their names are the ones the vouchers
    // are opened with below.
    ASSERT_EQ(Bematech_FI_EfetuaFormaPagamento(QStringLiteral("Cartao"), QStringLiteral("40.00")), 1);
    ASSERT_EQ(Bematech_FI_TerminaFechamentoCupom(QStringLiteral("OK")), 1);
    // Kept before the loop, so that the expected text names the coupon whatever numbers the
    // vouchers take.
    const int coupon = bema.coo();
    for (const char* forma : {"Crediario", "Cartao"}) {
        // Asked anew on each round. On the second one the answer comes after a voucher and a
        // restart, and it must still lead to the same coupon.
        QString numero(6, QLatin1Char(' '));
        Bematech_FI_NumeroCupom(numero);
        ASSERT_EQ(Bematech_FI_AbreComprovanteNaoFiscalVinculado(QString::fromLatin1(forma), QString(), numero), 1);
        ASSERT_EQ(Bematech_FI_FechaRelatorioGerencial(), 1);
        bema.reload();
    }
    // The number is padded to six digits, so coupon 1 is searched for as 000001. The count must be
    // exactly two, one per voucher.
    const QString esperado = QStringLiteral("COO do cupom fiscal: %1").arg(coupon, 6, 10, QLatin1Char('0'));
    const QString fita = textfiles::readAll(bema.tapePath());
    EXPECT_EQ(fita.count(esperado), 2) << fita.toStdString();
}

namespace {
// Returns a bool so that callers can stop at a failed sale with ASSERT_TRUE. The discount is an
// amount, not a percentage, and the quantity is one, so a price of 3,00 with 0,50 off gives an
// item of 2.50.
bool venderBematech(const QString& codigo, const QString& preco, const QString& desconto = QStringLiteral("0"))
{
    return Bematech_FI_VendeItem(codigo, QStringLiteral("ITEM ") + codigo, QStringLiteral("03"), QStringLiteral("I"),
                                 QStringLiteral("1"), 2, preco, QStringLiteral("$"), desconto) == 1;
}

// A file that cannot be opened reads as empty, so a caller that depends on its content has to
// check for that.
QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(SimulatedPrinterTest, ItemsSoldSinceTheLastStateFileSurviveARestart)
{
    ASSERT_EQ(Bematech_FI_AbreCupom(QString()), 1);
    ASSERT_TRUE(venderBematech(QStringLiteral("1"), QStringLiteral("2,00")));
    ASSERT_TRUE(venderBematech(QStringLiteral("2"), QStringLiteral("3,00"), QStringLiteral("0,50")));
    ASSERT_TRUE(venderBematech(QStringLiteral("3"), QStringLiteral("4,00")));
    const QString pasta = bema.folder();
    // The sales went to the journal, one line each; the state file still holds the open coupon alone.
    EXPECT_EQ(lerArquivo(pasta + QStringLiteral("/state.journal")).count('\n'), 3);
    // Both values are taken before the restart and compared after it, which shows that replaying
    // the journal rebuilds the day's totals as well as the item list, and counts no sale twice.
    const Currency gt = bema.grandeTotal();
    const Currency desc = bema.totalizadoresDia().value(QStringLiteral("DESC"));
    bema.reload();
    ASSERT_EQ(bema.itens().size(), 3u);
    EXPECT_EQ(bema.itens()[1].codigo, QStringLiteral("2"));
    EXPECT_EQ(bema.itens()[1].total, Currency::fromString(u"2.50"));
    // 2.00 + 2.50 + 4.00.
    EXPECT_EQ(bema.subtotal(), Currency::fromString(u"8.50"));
    EXPECT_EQ(bema.grandeTotal(), gt);
    EXPECT_EQ(bema.totalizadoresDia().value(QStringLiteral("DESC")), desc);
    EXPECT_EQ(desc, Currency::fromString(u"0.50"));

    // Any other command writes the whole memory and the journal goes.
    ASSERT_EQ(Bematech_FI_CancelaItemGenerico(QStringLiteral("3")), 1);
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/state.journal")));
    bema.reload();
    // A cancelled item keeps its place in the list and is only marked, so the count stays at three
    // while the subtotal drops from 8.50 to 4.50.
    ASSERT_EQ(bema.itens().size(), 3u);
    EXPECT_TRUE(bema.itens()[2].cancelado);
    EXPECT_EQ(bema.subtotal(), Currency::fromString(u"4.50"));
}

TEST_F(SimulatedPrinterTest, AJournalOfAnotherCouponOrCutShortIsLeftOut)
{
    ASSERT_EQ(Bematech_FI_AbreCupom(QString()), 1);
    ASSERT_TRUE(venderBematech(QStringLiteral("1"), QStringLiteral("2,00")));
    const QString pasta = bema.folder();
    const QByteArray antigo = lerArquivo(pasta + QStringLiteral("/state.journal"));
    ASSERT_FALSE(antigo.isEmpty());
    ASSERT_EQ(Bematech_FI_CancelaCupom(), 1);
    ASSERT_EQ(Bematech_FI_AbreCupom(QString()), 1);
    // A crash between the new state file and the removal of the old journal: its item (of the coupon
    // before) must not enter the new coupon; a line cut short by the crash is no item either.
    QFile diario(pasta + QStringLiteral("/state.journal"));
    ASSERT_TRUE(diario.open(QIODevice::WriteOnly));
    // One sale was made, so `antigo` is a single line. Written whole and then by half, it gives a
    // complete entry of the cancelled coupon followed by a torn one without its line end.
    diario.write(antigo + antigo.left(antigo.size() / 2));
    diario.close();
    bema.reload();
    EXPECT_EQ(bema.documento(), devices::Documento::CupomFiscal);
    EXPECT_TRUE(bema.itens().empty());
    // The file ended in the middle of a line. If this sale were simply joined to the torn text,
    // the next reload would lose it.
    ASSERT_TRUE(venderBematech(QStringLiteral("7"), QStringLiteral("1,00")));
    bema.reload();
    ASSERT_EQ(bema.itens().size(), 1u);
    EXPECT_EQ(bema.itens()[0].codigo, QStringLiteral("7"));
}

TEST_F(SimulatedPrinterTest, AForcedCodeAnswersTheNextCommandsOnly)
{
    bema.falhas().codigoForcado = -5;
    bema.falhas().vezesForcado = 1;
    int ack = 0, st1 = 0, st2 = 0;
    EXPECT_EQ(Bematech_FI_VerificaEstadoImpressora(ack, st1, st2), 1); // questions are not commands
    EXPECT_EQ(Bematech_FI_AbreCupom(QString()), -5);
    // The forced refusal must leave the printer untouched. The same command then succeeds, because
    // the single forced answer has been used up and the question before it did not count.
    EXPECT_EQ(bema.documento(), devices::Documento::Nenhum);
    EXPECT_EQ(Bematech_FI_AbreCupom(QString()), 1);
}

TEST_F(SimulatedPrinterTest, RefusalsShowInTheStatusBytes)
{
    int ack = 0, st1 = 0, st2 = 0;
    // The call returns 1 although no coupon is open: the code only says that the exchange with the
    // printer took place. The refusal has to be read from the bytes that RetornoImpressora gives
    // for the last command.
    EXPECT_EQ(Bematech_FI_VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("03"), QStringLiteral("I"),
                                    QStringLiteral("1"), 2, QStringLiteral("1"), QStringLiteral("%"),
                                    QStringLiteral("0")),
              1);
    Bematech_FI_RetornoImpressora(ack, st1, st2);
    // 6 is the ASCII control code ACK; the 21 expected further down is NAK.
    EXPECT_EQ(ack, 6);
    EXPECT_EQ(st2, 1); // no coupon open: command not executed
    bema.falhas().fimDePapel = true;
    Bematech_FI_AbreCupom(QString());
    Bematech_FI_RetornoImpressora(ack, st1, st2);
    // Masked, because only the top bit is of interest here and other bits of the byte may be set
    // as well.
    EXPECT_EQ(st1 & 128, 128);
    bema.falhas().fimDePapel = false;
    bema.falhas().nak = true;
    Bematech_FI_AbreCupom(QString());
    Bematech_FI_RetornoImpressora(ack, st1, st2);
    EXPECT_EQ(ack, 21);
    bema.falhas().nak = false;
    bema.falhas().desligada = true;
    EXPECT_EQ(Bematech_FI_AbreCupom(QString()), 0);
    EXPECT_EQ(Bematech_FI_VerificaImpressoraLigada(), -6);
    // Malformed numbers are the library's own refusal.
    bema.falhas().desligada = false;
    Bematech_FI_AbreCupom(QString());
    // Here the return value itself carries the refusal, unlike the sale without a coupon above,
    // which returned 1.
    EXPECT_EQ(Bematech_FI_VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("03"), QStringLiteral("F"),
                                    QStringLiteral("1.5"), 2, QStringLiteral("1"), QStringLiteral("%"),
                                    QStringLiteral("0")),
              -2);
    // No IniciaFechamentoCupom came before this payment, yet the call returns 1, so a caller that
    // needs to know whether it was accepted must read the status bytes.
    EXPECT_EQ(Bematech_FI_EfetuaFormaPagamento(QStringLiteral("Vale"), QStringLiteral("1")), 1);
}

TEST_F(SimulatedPrinterTest, SerialPrintersNeedTheirPortOpen)
{
    EXPECT_EQ(Elgin_AbreCupom(QString()), 0);
    EXPECT_EQ(Elgin_AbrePortaSerial(), 1);
    EXPECT_EQ(Elgin_AbreCupom(QString()), 1);
    Elgin_FechaPortaSerial();
    // Success and failure are coded differently per vendor: Elgin answers 1 when done and 0 with
    // its port closed, Epson 0 when done and 2 with its port closed.
    EXPECT_EQ(EPSON_Fiscal_Abrir_Cupom(QString(), QString(), QString(), QString(), 2), 2);
    EXPECT_EQ(EPSON_Serial_Abrir_Porta(38400, 1), 0);
    EXPECT_EQ(EPSON_Fiscal_Abrir_Cupom(QString(), QString(), QString(), QString(), 2), 0);
    // Epson numbers carry their decimals apart: 1500 thousandths of 1050 hundredths.
    EXPECT_EQ(EPSON_Fiscal_Vender_Item(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("1500"), 3,
                                       QStringLiteral("KG"), QStringLiteral("1050"), 2, QStringLiteral("Tc"), 1),
              0);
    // 1.500 kg at 10.50 is 15.75, and a raw Currency counts ten-thousandths, hence 157500.
    EXPECT_EQ(devices::fiscalPrinter(devices::Vendor::Epson).subtotal(), Currency::fromRaw(157500));
    EPSON_Serial_Fechar_Porta();
}

TEST_F(SimulatedPrinterTest, ANewPrinterComesProgrammedAndListsItInItsStateFile)
{
    // Reset, as a new printer, before any command: its state file is written already.
    QFile estado(bema.statePath());
    ASSERT_TRUE(estado.open(QIODevice::ReadOnly));
    const QJsonObject aliquotas =
        QJsonDocument::fromJson(estado.readAll()).object()[QStringLiteral("aliquotas")].toObject();
    // Numbered slots hold a rate in hundredths of a percent, so 1800 is 18.00%; the S in front of
    // 0500 marks a service rate. The lettered slots hold a totaliser's name instead of a rate.
    const std::pair<const char*, const char*> programadas[] = {
        {"01", "0700"}, {"02", "1200"}, {"03", "1700"}, {"04", "2500"}, {"05", "2700"}, {"06", "1800"}, {"07", "S0500"},
        {"FF", "F1"},   {"II", "I1"},   {"NN", "N1"},   {"SF", "ISS"},  {"SI", "ISS"},  {"SN", "ISS"}};
    for (const auto& [slot, taxa] : programadas)
        EXPECT_EQ(aliquotas[QLatin1String(slot)].toString(), QLatin1String(taxa)) << slot;
    QString lista(79, QLatin1Char(' '));
    ASSERT_EQ(Bematech_FI_RetornoAliquotas(lista), 1);
    // Only the numbered slots are listed, in slot order, and the S is dropped. From this list
    // alone the 0500 cannot be told apart from a goods rate.
    EXPECT_EQ(lista.trimmed(), QStringLiteral("0700,1200,1700,2500,2700,1800,0500"));

    // A sale at the ISS rate sums into the one ISS totaliser that the type-60 reports name.
    ASSERT_EQ(Bematech_FI_AbreCupom(QString()), 1);
    ASSERT_EQ(Bematech_FI_VendeItem(QStringLiteral("1"), QStringLiteral("SERVICO"), QStringLiteral("07"),
                                    QStringLiteral("I"), QStringLiteral("1"), 2, QStringLiteral("10,00"),
                                    QStringLiteral("%"), QStringLiteral("0")),
              1);
    ASSERT_EQ(Bematech_FI_IniciaFechamentoCupom(QStringLiteral("D"), QStringLiteral("$"), QStringLiteral("0")), 1);
    ASSERT_EQ(Bematech_FI_EfetuaFormaPagamento(QStringLiteral("Dinheiro"), QStringLiteral("10,00")), 1);
    ASSERT_EQ(Bematech_FI_TerminaFechamentoCupom(QStringLiteral("OK")), 1);
    EXPECT_EQ(bema.totalizadoresDia().value(QStringLiteral("ISS")), Currency::fromUnits(10));
    ASSERT_EQ(Bematech_FI_ReducaoZ(QString(), QString()), 1);
    // The capture in fiscal/Captura60.cpp leaves service sales out of the ICMS sums by the code
    // ISS, so they must not appear under their rate. The 1800 checked next had no sale, which
    // shows that unused rates are listed too.
    EXPECT_FALSE(bema.ultimaReducao().totalizadores.contains(QStringLiteral("S0500")));
    EXPECT_TRUE(bema.ultimaReducao().totalizadores.contains(QStringLiteral("1800")));
}

} // namespace devicestest
