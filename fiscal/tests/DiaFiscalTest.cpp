// The fiscal day: the reduction's capture into 60M and 60A, the opening of the day, the drawer and the
// fiscal memory download.

#include "devices/ParallelPort.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/Captura60.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Concorrencia.h"
#include "FiscalTestSupport.h"

namespace fiscaltest {

namespace {
// One coupon of 27.00 gross: 2 x 10.00 at 17 %, 5.00 with code 40 and 2.00 at 12 % that is then
// cancelled. The totals expected after the reduction (27.00 gross, 25.00 net, 20.00 taxed, ICMS
// 3.40) come from these figures, so a changed price changes several tests.
void cupomDoDia()
{
    // A failed ASSERT leaves this helper only, and the calling test runs on; its later totals then
    // fail as well.
    ASSERT_TRUE(AbrirCupomFiscal());
    VenderItemFiscal(QStringLiteral("1"), QStringLiteral("ARROZ"), QStringLiteral("2"), QStringLiteral("10.00"),
                     QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 17, QStringLiteral("ICMS"));
    // Sold with no rate, so its 5.00 reaches the 60A as code I1 and stays out of the ICMS base.
    VenderItemFiscal(QStringLiteral("2"), QStringLiteral("PAO"), QStringLiteral("1"), QStringLiteral("5.00"),
                     QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("40"), 0, QStringLiteral("ICMS"));
    VenderItemFiscal(QStringLiteral("3"), QStringLiteral("VELA"), QStringLiteral("1"), QStringLiteral("2.00"),
                     QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 12, QStringLiteral("ICMS"));
    // The cancelled 2.00 stays in the gross sale and goes to the CANC totaliser, while the 12 %
    // base falls back to zero.
    CancelarItemFiscal(QStringLiteral("3"));
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0.00"));
    // Pays exactly what is left after the cancellation: 20.00 + 5.00.
    EfetuarPagamentoCupom(QStringLiteral("Dinheiro"), QStringLiteral("25.00"));
    TerminarFechamentoCupom(QStringLiteral("OBRIGADO"));
}

// The folder is in Windows form: the import calls take it as it is, but a test that opens files
// there must pass it through paths::map first.
QString pastaDoModelo(char modelo)
{
    return modelo == '1' ? fiscal::pastaRelatoriosBematech() : QStringLiteral("C:\\");
}

// The day's Z of the workstation's printer, captured as F7 captures it.
void reducaoCapturada(char modelo)
{
    // The reduction must come first and writes no 60M row by itself; the two imports below do
    // that, each told the model and the folder that goes with it.
    ReducaoZECF();
    ImportarTipo60Mestre(QString(QLatin1Char(modelo)), pastaDoModelo(modelo));
    ImportarTipo60Analitico(QString(QLatin1Char(modelo)), pastaDoModelo(modelo));
}

// "serie crz vendabruta base icms" of every 60M row; "serie crz codigo valor" of the 60A rows.
std::string linhas60m()
{
    // Sorted by serial number alone, so the order is settled only while each printer has one
    // reduction in the table.
    const DataSet d = testkit::db().select(
        QStringLiteral("select ECFnumeroserie, numeroreducaoZ, vendabruta, TotalICMSdebitado, ValorICMS from `60m` "
                       "order by ECFnumeroserie"));
    // Amounts are formatted to two decimals, so the text compared does not depend on how many
    // decimals the column holds.
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(d.field(i, QStringLiteral("ECFnumeroserie")).asString(),
                      d.field(i, QStringLiteral("numeroreducaoZ")).asString(),
                      d.field(i, QStringLiteral("vendabruta")).asCurrency().format(u"##0.00"),
                      d.field(i, QStringLiteral("TotalICMSdebitado")).asCurrency().format(u"##0.00"),
                      d.field(i, QStringLiteral("ValorICMS")).asCurrency().format(u"##0.00"));
    return l.join(QStringLiteral(" | ")).toStdString();
}
// The 60A counterpart of linhas60m, without the rows whose value is zero. The capture also writes
// totalisers that had no movement, such as 1200 and DESC after cupomDoDia, and they would clutter
// the expected text.
std::string linhas60a()
{
    // Codes sort as text, digits before letters: 1700, then CANC, then I1.
    const DataSet d = testkit::db().select(
        QStringLiteral("select ECFnumeroserie, numeroreducaoZ, aliquotaICMS, acumuladoTotalizadorParcial from `60a` "
                       "where acumuladoTotalizadorParcial <> 0 order by ECFnumeroserie, aliquotaICMS"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << QStringLiteral("%1 %2 %3 %4")
                 .arg(d.field(i, QStringLiteral("ECFnumeroserie")).asString(),
                      d.field(i, QStringLiteral("numeroreducaoZ")).asString(),
                      d.field(i, QStringLiteral("aliquotaICMS")).asString(),
                      d.field(i, QStringLiteral("acumuladoTotalizadorParcial")).asCurrency().format(u"##0.00"));
    return l.join(QStringLiteral(" | ")).toStdString();
}
} // namespace

// A terminal whose maker is changed the same day: the Bematech's Z, then the Elgin's (both printers
// answer register 0001 and reduction 0001). Each reduction keeps its own rows, the Bematech's as they
// were, and capturing either again changes nothing.
TEST_F(FiscalTest, EachPrintersReductionKeepsItsOwnRows)
{
    configurarModelo('1');
    AbrirPortaECF();
    cupomDoDia();
    reducaoCapturada('1');
    // 27.00 is 20.00 + 5.00 + the cancelled 2.00; the ICMS is 20.00 x 17 % = 3.40.
    const std::string bematech60m = "BE0907SC95610001234 0001 27.00 20.00 3.40";
    const std::string bematech60a =
        "BE0907SC95610001234 0001 1700 20.00 | BE0907SC95610001234 0001 CANC 2.00 | BE0907SC95610001234 0001 I1 5.00";
    // ASSERT rather than EXPECT, because the later expectations are built by appending to these
    // two strings.
    ASSERT_EQ(linhas60m(), bematech60m);
    ASSERT_EQ(linhas60a(), bematech60a);

    // From here the same workstation talks to the other printer, whose port has to be opened in
    // its turn.
    configurarModelo('3');
    AbrirPortaECF();
    ASSERT_TRUE(AbrirCupomFiscal());
    // 74.90 x 17 % is 12.733, which shows as 12.73 in the row expected below.
    VenderItemFiscal(QStringLiteral("9"), QStringLiteral("CAFE"), QStringLiteral("1"), QStringLiteral("74.90"),
                     QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 17, QStringLiteral("ICMS"));
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0.00"));
    EfetuarPagamentoCupom(QStringLiteral("Dinheiro"), QStringLiteral("74.90"));
    TerminarFechamentoCupom(QStringLiteral("OBRIGADO"));
    reducaoCapturada('3');
    // BE sorts before EL, so the new row comes last and the Bematech text must reappear unchanged
    // in front of it. Rows matched by register and reduction number alone would collide here, both
    // being 0001.
    EXPECT_EQ(linhas60m(), bematech60m + " | EL0911BR00000005678 0001 74.90 74.90 12.73");
    EXPECT_EQ(linhas60a(), bematech60a + " | EL0911BR00000005678 0001 1700 74.90");

    // Captured again, from either printer: nothing changes.
    ImportarTipo60Mestre(QStringLiteral("3"), pastaDoModelo('3'));
    ImportarTipo60Analitico(QStringLiteral("3"), pastaDoModelo('3'));
    // The workstation goes back to the Bematech before its reduction is captured again, since each
    // import is given the model configured at that moment.
    configurarModelo('1');
    ImportarTipo60Mestre(QStringLiteral("1"), pastaDoModelo('1'));
    ImportarTipo60Analitico(QStringLiteral("1"), pastaDoModelo('1'));
    EXPECT_EQ(linhas60m(), bematech60m + " | EL0911BR00000005678 0001 74.90 74.90 12.73");
    EXPECT_EQ(linhas60a(), bematech60a + " | EL0911BR00000005678 0001 1700 74.90");
    // No message may have been shown in the whole test; if one was, its text is printed with the
    // failure.
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
}

// Two workstations writing the same reduction at the same moment (the day's opening capturing it while
// F7 does): one 60M row, each totaliser once, the row's ICMS as the totalisers give it.
TEST_F(FiscalTest, OneReductionCapturedOnTwoWorkstationsAtOnceIsWrittenOnce)
{
    // The row is filled in by hand, so no printer takes part. Its ICMS base and value are left
    // unset on purpose: the values read back at the end can then come only from the totalisers.
    fiscal::Reducao60M m;
    m.tipo = QStringLiteral("60");
    m.subtipo = QStringLiteral("M");
    m.data = QDate(2026, 12, 10);
    m.hora = QStringLiteral("18:00:00");
    m.serie = QStringLiteral("BE0907SC95610001234");
    m.ecf = QStringLiteral("0001");
    m.crz = QStringLiteral("0007");
    m.vendaBruta = m.vendaLiquida = Currency::fromUnits(100);
    m.filial = QStringLiteral("00001");
    fiscal::Reducao60A a;
    a.tipo = QStringLiteral("60");
    a.subtipo = QStringLiteral("A");
    // Serial number, register, reduction number and date are copied from the 60M, so both records
    // describe the same reduction.
    a.data = m.data;
    a.hora = m.hora;
    a.serie = m.serie;
    a.ecf = m.ecf;
    a.crz = m.crz;
    a.filial = m.filial;
    // The two totalisers add up to the gross sale of 100.00, but only 1700 carries ICMS: 60.00 x
    // 17 % = 10.20. The ISS value must stay out of the base.
    a.totalizadores = {{QStringLiteral("1700"), Currency::fromUnits(60)},
                       {QStringLiteral("ISS"), Currency::fromUnits(40)}};
    // Both workers write the same m and a, each through the connection handed to it, as two
    // workstations would.
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int, Connection& c) {
        fiscal::gravarReducao60M(c, m);
        fiscal::gravarReducao60A(c, a);
    });
    // Coming second is no error: both workers must finish normally, even though one of them finds
    // the reduction already written.
    for (const auto& d : desfechos)
        EXPECT_TRUE(d.ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(linhas60m(), "BE0907SC95610001234 0007 100.00 60.00 10.20");
    EXPECT_EQ(linhas60a(), "BE0907SC95610001234 0007 1700 60.00 | BE0907SC95610001234 0007 ISS 40.00");
}

// Adds the printer model as a parameter to the common fixture; a suite instantiated on it runs
// once for each model listed.
class CapturaPorModelo : public FiscalTest, public ::testing::WithParamInterface<char> {};

TEST_P(CapturaPorModelo, ReductionCapturedOnceInto60MAnd60A)
{
    const char modelo = GetParam();
    configurarModelo(modelo);
    AbrirPortaECF();
    cupomDoDia();
    ReducaoZECF();
    const QString m = QString(QLatin1Char(modelo));
    // The second pass repeats the capture of the same reduction. The single 60M row and the check
    // for repeated codes below would both fail if it added anything.
    for (int vez = 0; vez < 2; ++vez) {
        ImportarTipo60Mestre(m, pastaDoModelo(modelo));
        ImportarTipo60Analitico(m, pastaDoModelo(modelo));
    }
    Connection& c = testkit::db();
    DataSet m60 = c.select(QStringLiteral("select * from `60m`"));
    // Fatal, because the checks below read row 0.
    ASSERT_EQ(m60.recordCount(), 1);
    EXPECT_EQ(m60.field(0, QStringLiteral("tipo")).asString(), QStringLiteral("60"));
    EXPECT_EQ(m60.field(0, QStringLiteral("subtipo")).asString(), QStringLiteral("M"));
    EXPECT_EQ(m60.field(0, QStringLiteral("data")).asDate(), QDate(2026, 12, 10));
    // Only the first eight characters count, so anything the column holds after the seconds is
    // ignored.
    EXPECT_EQ(m60.field(0, QStringLiteral("hora")).asString().left(8), QStringLiteral("09:30:00"));
    EXPECT_EQ(m60.field(0, QStringLiteral("ECFnumero")).asString(), QStringLiteral("0001"));
    EXPECT_EQ(m60.field(0, QStringLiteral("modeloDocFiscal")).asString(), QStringLiteral("2D"));
    EXPECT_EQ(m60.field(0, QStringLiteral("contadorinicial")).asString(), QStringLiteral("000001"));
    EXPECT_EQ(m60.field(0, QStringLiteral("contadorfinal")).asString(), QStringLiteral("000002"));
    EXPECT_EQ(m60.field(0, QStringLiteral("numeroreducaoZ")).asString(), QStringLiteral("0001"));
    EXPECT_EQ(m60.field(0, QStringLiteral("vendabruta")).asCurrency(), Currency::fromUnits(27));
    // Equal to the day's gross sale because the printer starts from zero, as the opening total
    // checked below confirms.
    EXPECT_EQ(m60.field(0, QStringLiteral("totalgeralECF")).asCurrency(), Currency::fromUnits(27));
    // Gross 27.00 less the cancelled 2.00.
    EXPECT_EQ(m60.field(0, QStringLiteral("vendaliquida")).asCurrency(), Currency::fromUnits(25));
    EXPECT_EQ(m60.field(0, QStringLiteral("gtinicialdia")).asCurrency(), Currency());
    EXPECT_EQ(m60.field(0, QStringLiteral("origem")).asString(), QStringLiteral("ECF"));
    // Taxed base 20.00 at 17 % (the 12 % item was cancelled): ICMS 3.40.
    EXPECT_EQ(m60.field(0, QStringLiteral("TotalICMSdebitado")).asCurrency(), Currency::fromUnits(20));
    // The raw unit is a ten-thousandth, so 34000 is 3.40.
    EXPECT_EQ(m60.field(0, QStringLiteral("ValorICMS")).asCurrency(), Currency::fromRaw(34000));

    DataSet a = c.select(QStringLiteral("select aliquotaICMS, acumuladoTotalizadorParcial as valor, ecfnumero, data "
                                        "from `60a` order by aliquotaICMS"));
    // Keyed by code, a repeated totaliser would overwrite its first entry and leave the map
    // smaller than the row count; that is what the size check relies on.
    QMap<QString, Currency> porCodigo;
    for (int i = 0; i < a.recordCount(); ++i)
        porCodigo[a.field(i, QStringLiteral("aliquotaICMS")).asString()] =
            a.field(i, QStringLiteral("valor")).asCurrency();
    EXPECT_EQ(porCodigo.size(), a.recordCount()); // no totaliser twice
    EXPECT_EQ(porCodigo.value(QStringLiteral("1700")), Currency::fromUnits(20));
    EXPECT_EQ(porCodigo.value(QStringLiteral("I1")), Currency::fromUnits(5));
    EXPECT_EQ(porCodigo.value(QStringLiteral("CANC")), Currency::fromUnits(2));
    // Only the presence is checked: the 12 % item was cancelled and no discount given, yet both
    // totalisers must have their row. A plain value() could not tell a zero from a missing code.
    EXPECT_TRUE(porCodigo.contains(QStringLiteral("1200")));
    EXPECT_TRUE(porCodigo.contains(QStringLiteral("DESC")));
    EXPECT_EQ(a.field(0, QStringLiteral("ecfnumero")).asString(), QStringLiteral("0001"));
    // The report files stay under their own names.
    QString pasta = paths::map(pastaDoModelo(modelo));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/60m.txt")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/60a.txt")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/mapaResumoECF.txt")));
    // The printer's answer file must be gone, so that a later import cannot find this reduction
    // under that name.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/RETORNO.TXT")));
    FecharPortaECF();
}

// The model character becomes the suffix of the test name, so a failure shows which printer it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Modelos, CapturaPorModelo, ::testing::Values('1', '3'),
                         [](const ::testing::TestParamInfo<char>& i) { return std::string(1, i.param); });

// Plants an old answer file and switches the printer off. The import has to throw and leave 60M
// empty instead of taking the old file for the day's report.
TEST_F(FiscalTest, AStaleReportIsNeverReadAsTheAnswer)
{
    configurarModelo('1');
    QString pasta = fiscal::pastaRelatoriosBematech();
    // The name is appended without a separator, so the folder has to come with its trailing one.
    QString retorno = paths::map(pasta + QStringLiteral("RETORNO.TXT"));
    QDir().mkpath(QFileInfo(retorno).path());
    QFile f(retorno);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Begins like a real report, so an import that skipped the freshness check would have
    // something to read.
    f.write("Tipo                                                60\r\n");
    f.close();
    impressora('1').falhas().desligada = true;
    EXPECT_THROW(ImportarTipo60Mestre(QStringLiteral("1"), pasta), std::runtime_error);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from `60m`")).toInt(), 0);
}

TEST_F(FiscalTest, OpeningOfTheDayCapturesAMissingReductionFirst)
{
    configurarModelo('1');
    cupomDoDia();
    ReducaoZECF();
    // The reduction alone leaves 60M empty; this is the gap the next day's opening has to fill.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from `60m`")).toInt(), 0);
    // The opening takes place the next morning, while the missing reduction belongs to the day
    // before.
    relogio::fixarAgora(QDateTime(QDate(2026, 12, 11), QTime(8, 0, 0)));
    EXPECT_TRUE(AberturaDiaECF(Currency::fromUnits(150)));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from `60m`")).toInt(), 1);
    // Kept to compare with the count after the second opening, which must not add totalisers.
    int linhas60a = testkit::db().scalar(QStringLiteral("select count(*) from `60a`")).toInt();
    EXPECT_GT(linhas60a, 0);
    EXPECT_TRUE(impressora('1').tapeText().contains(QStringLiteral("ABERTURA DO DIA")));
    // The opening amount reaches the printer as a cash supply of the same value.
    EXPECT_EQ(impressora('1').suprimentos(), Currency::fromUnits(150));
    // The reduction is in 60M now: a second opening goes straight to the printer.
    EXPECT_TRUE(AberturaDiaECF(Currency::fromUnits(10)));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from `60m`")).toInt(), 1);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from `60a`")).toInt(), linhas60a);
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FiscalTest, OpeningOfTheDayReportsTheOutcome)
{
    configurarModelo('1');
    // An open coupon blocks the opening; once it is cancelled the same call succeeds.
    ASSERT_TRUE(AbrirCupomFiscal());
    EXPECT_FALSE(AberturaDiaECF(Currency::fromUnits(50))); // a coupon is open
    CancelarCupomFiscal();
    EXPECT_TRUE(AberturaDiaECF(Currency::fromUnits(50)));
    // Each model must report both outcomes: true with the printer on, false with it switched off.
    for (char modelo : {'3', '4', '5', '6'}) {
        SCOPED_TRACE(std::string(1, modelo));
        configurarModelo(modelo);
        AbrirPortaECF();
        EXPECT_TRUE(AberturaDiaECF(Currency::fromUnits(50)));
        impressora(modelo).falhas().desligada = true;
        EXPECT_FALSE(AberturaDiaECF(Currency::fromUnits(50)));
        // Switched on again before the port is closed, so the simulated fault does not reach the
        // closing call.
        impressora(modelo).falhas().desligada = false;
        FecharPortaECF();
    }
    // Model 0 reports success without a port having been opened for it.
    configurarModelo('0');
    EXPECT_TRUE(AberturaDiaECF(Currency::fromUnits(50)));
}

TEST_F(FiscalTest, NoCouponAfterTheDaysReduction)
{
    configurarModelo('1');
    // The reduction closes the day even with nothing sold. The refusal depends on the date: with
    // the clock moved to the next day the same call succeeds.
    ReducaoZECF();
    EXPECT_FALSE(AbrirCupomFiscal());
    relogio::fixarAgora(QDateTime(QDate(2026, 12, 11), QTime(8, 0, 0)));
    EXPECT_TRUE(AbrirCupomFiscal());
}

TEST_F(FiscalTest, DrawerOfEachModel)
{
    // The second argument chooses how the drawer is opened. In this test "1" and "4" go through
    // the fiscal printer, "2" through the parallel port, and "0" opens nothing.
    configurarModelo('1', QStringLiteral("1"));
    AbrirGavetaECF();
    EXPECT_EQ(impressora('1').aberturasGaveta(), 1);

    // Clears what the parallel port has recorded, so the count of 1 below belongs to this opening
    // alone.
    devices::lpt1::limpar();
    configurarModelo('0', QStringLiteral("2"));
    AbrirGavetaECF();
    QFile imp(paths::map(QStringLiteral("imp.txt")));
    ASSERT_TRUE(imp.open(QIODevice::ReadOnly));
    // The length is given so that exactly five bytes are compared; the first hex escape ends at
    // the v, which is not a hex digit.
    EXPECT_EQ(imp.readAll(), QByteArray("\x1bv\x8c\r\n", 5));
    EXPECT_EQ(devices::lpt1::aberturasGaveta(), 1);

    configurarModelo('4', QStringLiteral("4"));
    AbrirGavetaECF();
    EXPECT_EQ(impressora('4').aberturasGaveta(), 1);
    configurarModelo('1', QStringLiteral("0"));
    AbrirGavetaECF();
    // Still 1 from the first opening in this test: the setting "0" sent nothing to the printer.
    EXPECT_EQ(impressora('1').aberturasGaveta(), 1);
}

TEST_F(FiscalTest, FiscalMemoryDownload)
{
    configurarModelo('1');
    cupomDoDia();
    // Type "0" takes no range, hence the empty limits, and shows no message; the download by dates
    // below does report the file it saved.
    DownloadMFDECF(QStringLiteral("C:\\mfd\\bema.txt"), QStringLiteral("0"), QString(), QString());
    EXPECT_TRUE(responder->messages().empty());
    QFile f(paths::map(QStringLiteral("C:\\mfd\\bema.txt")));
    QDir().mkpath(QFileInfo(f).path());
    // Type "1" limits the download by date, and the coupon's day is the last of the range, so the
    // limits are inclusive.
    DownloadMFDECF(QStringLiteral("C:\\mfd\\bema.txt"), QStringLiteral("1"), QStringLiteral("01/12/2026"),
                   QStringLiteral("10/12/2026"));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Arquivo bematech salvo em 'C:\\mfd\\bema.txt'"));
    EXPECT_EQ(responder->messages().back().tipo, QLatin1Char('I'));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("ARROZ")));
    f.close();
    // By coupon numbers: only the documents of that range.
    LeituraXECF();
    // The coupon was document 1 and the X reading document 2, so the range 2 to 2 must hold the
    // reading and leave out the coupon's ARROZ.
    DownloadMFDECF(QStringLiteral("C:\\mfd\\coo.txt"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"));
    QFile porCoo(paths::map(QStringLiteral("C:\\mfd\\coo.txt")));
    ASSERT_TRUE(porCoo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(porCoo.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("LEITURA X")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ARROZ")));
}

TEST_F(FiscalTest, SwedaManagementReportIsClosedWithItsLastAction)
{
    configurarModelo('5');
    AbrirPortaECF();
    // The three actions form one sequence: open, print, close. The report stays the printer's
    // current document until "Fechar".
    ImprimirRelatorioGerencial(QString(), QStringLiteral("Abrir"));
    ImprimirRelatorioGerencial(QStringLiteral("LINHA 1\r\n"), QStringLiteral("Imprimir"));
    ImprimirRelatorioGerencial(QString(), QStringLiteral("Fechar"));
    EXPECT_EQ(impressora('5').documento(), devices::Documento::Nenhum);
    // A coupon can be opened only if the report was really closed, so this confirms the state from
    // the caller's side.
    EXPECT_TRUE(AbrirCupomFiscal());
    FecharPortaECF();
}

} // namespace fiscaltest
