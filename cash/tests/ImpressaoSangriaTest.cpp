// The withdrawal printouts: which device road each workstation takes (fiscal withdrawal command,
// questions, thermal slip with the drawer, text printout with preview), and the text of the slips.

#include "cash/screens/ImpressaoSangria.h"
#include "cash/tests/SangriaJanelaFixture.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/Sweda.h"
#include "devices/FiscalPrinter.h"

using namespace sangriajanela;

namespace impressaosangriatest {

// Sample withdrawal shared by the tests. The amount 1234.5 has thousands and a fraction, so the
// slips must show both the separator and two decimals, as in 1,234.50. The bank credit is not set
// here; a test that needs it sets it on its copy.
cash::DadosSangria dados()
{
    cash::DadosSangria d;
    d.numero = QStringLiteral("42");
    d.valor = cashtest::moeda("1234.5");
    d.conta = QStringLiteral("00001 GERAIS");
    d.subconta = QStringLiteral("00002 DEPOSITO");
    d.contaBancaria = QStringLiteral("BB-1");
    d.historico = QStringLiteral("deposito do dia");
    d.despesa = QStringLiteral("N");
    return d;
}

} // namespace impressaosangriatest

using namespace impressaosangriatest;

class ImpressaoSangriaTest : public SangriaJanelaTest {};

// Compares the slip line by line, passing in the date, company, and device settings so that the
// result does not depend on the clock or the workstation.
TEST_F(ImpressaoSangriaTest, TextSlipLines)
{
    glb_operador = QStringLiteral("ANA");
    cash::DadosSangria d = dados();
    d.creditoBancario = true;
    cash::DispositivosSangria disp;
    // The slip has 14 lines of text, and these 2 feed lines bring the total to the 16 expected
    // below.
    disp.avancoLinhas = 2;
    const cash::EmpresaSangria emp{QStringLiteral("LOJA CENTRO")};
    const report::TextReport rel = cash::textoSangria(d, disp, emp, QDateTime(QDate(2026, 3, 4), QTime(10, 5, 6)));
    EXPECT_EQ(rel.lines(), 16);
    EXPECT_EQ(rel.columns(), 80);
    const QStringList l = rel.pageLines(1);
    // The rule is 53 dashes wide. It occurs twice, the first time with a leading blank and the
    // second time without.
    const QString traco(53, QLatin1Char('-'));
    EXPECT_EQ(l.mid(0, 14),
              QStringList({QStringLiteral(" LOJA CENTRO  filial 00001"), QStringLiteral(" 04/03/2026 10:05:06"),
                           QStringLiteral(" SANGRIA  DE  CAIXA  n.: 42"), QLatin1Char(' ') + traco,
                           QStringLiteral(" Conta: 00001 GERAIS"), QStringLiteral(" Sub-Conta: 00002 DEPOSITO"),
                           QStringLiteral(" Valor: R$1,234.50"),
                           QStringLiteral(" (Um Mil, Duzentos e Trinta e Quatro Reais, e Cinquenta Centavos.)"),
                           QStringLiteral("  Histórico: deposito do dia"), QStringLiteral("  Despesa: Não"),
                           QStringLiteral("Depósito : Sim"), QStringLiteral("Conta Depósito: BB-1"), traco,
                           QStringLiteral("Op.: ANA")}));

    // Receipt layouts 1 and 4 print 55 columns; without the bank credit the rule follows the expense line.
    disp.modeloCupom = 4;
    // With the credit the two deposit lines stand at indexes 10 and 11 and the closing rule at 12.
    // Without it both lines drop out and the rule moves up to index 10.
    d.creditoBancario = false;
    // The current time will do here, since only the width and the position of the rule are
    // compared.
    const report::TextReport estreito = cash::textoSangria(d, disp, emp, QDateTime::currentDateTime());
    EXPECT_EQ(estreito.columns(), 55);
    EXPECT_EQ(estreito.pageLines(1).at(10), traco);
}

// Runs one table row per kind of workstation and compares the outcome, the questions, the amount
// registered in the fiscal printer and whether a preview opened.
TEST_F(ImpressaoSangriaTest, EachWorkstationTakesItsDeviceRoad)
{
    // respostas holds one answer for each text in perguntas, in the same order. vendor names the
    // simulated printer that is inspected, which need not be the one the workstation uses: the
    // first thermal row inspects a printer expected to stay at 0.
    struct Caso {
        const char* nome;
        const char* modelo;
        const char* impressora;
        std::vector<bool> respostas;
        QStringList perguntas;
        cash::DesfechoSangria desfecho;
        devices::Vendor vendor;
        const char* sangriaNaImpressora; // the fiscal withdrawal registered
        bool previa;
    };
    const QString imprimir = QStringLiteral("Imprimir Sangria ? ");
    const QString segunda = QStringLiteral("Imprimir 2ª via ? ");
    // Declining the first question gives Recusado although the printer has already registered
    // 1234.5, whereas declining only the second copy gives Mantido. The amount in the printer is
    // thus independent of the paper copy. The thermal rows ask nothing, and only the one without a
    // fiscal printer expects 0.
    const std::vector<Caso> casos = {
        {"Bematech, second copy declined",
         "1",
         "1",
         {false},
         {segunda},
         cash::DesfechoSangria::Mantido,
         devices::Vendor::Bematech,
         "1234.5",
         false},
        {"Elgin: command before the question",
         "3",
         "1",
         {false},
         {imprimir},
         cash::DesfechoSangria::Recusado,
         devices::Vendor::Elgin,
         "1234.5",
         false},
        {"Daruma, paper copy declined: the printer has it all the same",
         "4",
         "1",
         {false},
         {imprimir},
         cash::DesfechoSangria::Recusado,
         devices::Vendor::Daruma,
         "1234.5",
         false},
        {"Daruma printed with second copy",
         "4",
         "1",
         {true, true},
         {imprimir, segunda},
         cash::DesfechoSangria::Mantido,
         devices::Vendor::Daruma,
         "1234.5",
         true},
        {"Epson: the printer's withdrawal, then the text printout",
         "6",
         "1",
         {true},
         {imprimir},
         cash::DesfechoSangria::Limpar,
         devices::Vendor::Epson,
         "1234.5",
         true},
        {"Sweda, paper copy declined",
         "5",
         "1",
         {false},
         {imprimir},
         cash::DesfechoSangria::Recusado,
         devices::Vendor::Sweda,
         "1234.5",
         false},
        {"thermal printer: no question",
         "0",
         "5",
         {},
         {},
         cash::DesfechoSangria::Mantido,
         devices::Vendor::Bematech,
         "0",
         false},
        {"thermal printer beside a Sweda: the printer's withdrawal too",
         "5",
         "5",
         {},
         {},
         cash::DesfechoSangria::Mantido,
         devices::Vendor::Sweda,
         "1234.5",
         false},
    };
    // The program opens the serial ports of the models that have one at start-up.
    Elgin_AbrePortaSerial();
    ECF_AbrePortaSerial();
    EPSON_Serial_Abrir_Porta(38400, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Several vendors occur in two rows and share one simulated printer. Without the reset the
        // first thermal row, which expects 0, would still find the 1234.5 of the first row.
        devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(c.vendor);
        ecf.reset();
        dispositivos(c.modelo, c.impressora);
        testkit::Responder r;
        for (bool b : c.respostas)
            r.answer(b);
        QString previa;
        // The dialog handler is set only for rows that expect a preview. It stores the preview's
        // text in previa, so an empty text afterwards means that no preview was shown.
        if (c.previa)
            r.onDialog(guardarPrevia(previa));
        EXPECT_EQ(cash::imprimirSangria(dados()), c.desfecho);
        EXPECT_EQ(r.texts(), c.perguntas);
        EXPECT_EQ(ecf.sangrias(), cashtest::moeda(c.sangriaNaImpressora));
        // Compares two booleans: a preview that is missing and one that is not expected both fail.
        EXPECT_EQ(!previa.isEmpty(), c.previa);
        // A management report opened for the second copy is closed again.
        EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    }
    // The thermal slip names the sub-account and opens the drawer.
    const QString fita = devices::termica::textoFita();
    EXPECT_TRUE(fita.contains(QStringLiteral("[T2 N] LOJA CENTRO  filial 00001\r\n\r\n")));
    EXPECT_TRUE(fita.contains(QStringLiteral("[T2 -] Conta: 00001 GERAIS\r\nSub-Conta: 00002 DEPOSITO\r\n")));
    EXPECT_TRUE(fita.contains(QStringLiteral("[T2 N] ValorR$1,234.50\r\n")));
    EXPECT_TRUE(fita.endsWith(QStringLiteral("[CORTE 1]\n[GAVETA]")));
    // One opening for each of the two thermal rows; the other rows must not open the drawer.
    EXPECT_EQ(devices::termica::aberturasGaveta(), 2);
}

// A withdrawal the printer does not take (switched off) is told: the till has it, the printer does not.
TEST_F(ImpressaoSangriaTest, AWithdrawalThePrinterDoesNotTakeIsTold)
{
    for (const auto& [modelo, vendor] :
         {std::pair{"1", devices::Vendor::Bematech}, std::pair{"4", devices::Vendor::Daruma}}) {
        SCOPED_TRACE(modelo);
        devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(vendor);
        ecf.reset();
        // Set after the reset and before the printing, so the printer is already off when the
        // withdrawal is sent to it.
        ecf.falhas().desligada = true;
        dispositivos(modelo);
        testkit::Responder r;
        r.answer(false); // no paper copy
        cash::imprimirSangria(dados());
        // An ASSERT, since first() must not be called on an empty list.
        ASSERT_FALSE(r.texts().isEmpty());
        // This message writes the amount with a decimal comma and no thousands separator, 1234,50,
        // unlike the slip's 1,234.50.
        EXPECT_EQ(r.texts().first(), QStringLiteral("A impressora fiscal não registrou a sangria de R$ 1234,50.\r"
                                                    "A sangria foi lançada no caixa; confira a impressora (ligada, "
                                                    "com papel, sem documento aberto)."));
        // A default Currency is zero: nothing was registered in the printer.
        EXPECT_EQ(ecf.sangrias(), Currency());
        // The simulated printer outlives the test, so it is switched on again for whoever uses it
        // next.
        ecf.falhas().desligada = false;
    }
}

// Sends the same stored posting down both roads. The expense mark "S" comes out as "Sim" on the
// thermal slip but as plain "S" in the text printout.
TEST_F(ImpressaoSangriaTest, ReprintOfAStoredPosting)
{
    cash::LancamentoGravado l;
    l.numero = QStringLiteral("7");
    l.conta = QStringLiteral("00001");
    l.subconta = QStringLiteral("00001");
    l.valor = cashtest::moeda("25");
    l.historico = QStringLiteral("lanche");
    l.despesa = QStringLiteral("S");

    // Thermal: printed at once, between two "reprinted" marks, with the drawer.
    dispositivos("0", "5");
    // One Responder serves both halves, so the first must end without any message for the later
    // texts to belong to the second.
    testkit::Responder r;
    cash::reimprimirSangria(l);
    EXPECT_TRUE(r.texts().isEmpty());
    // filter keeps the tape entries that contain the mark, and 2 stands for one above and one
    // below the slip.
    EXPECT_EQ(devices::termica::fita().filter(QStringLiteral("R E I M P R E S S O")).size(), 2);
    EXPECT_TRUE(devices::termica::textoFita().contains(QStringLiteral("Histórico: lanche\r\n Despesa: Sim\r\n")));
    EXPECT_EQ(devices::termica::aberturasGaveta(), 1);

    // Otherwise the text reprint after the question, with the operator who reprints.
    dispositivos("0", "1");
    // Changed between the two reprints, so the "Op.:" line can only come from the operator logged
    // in at the time of the reprint.
    glb_operador = QStringLiteral("SUP");
    QString previa;
    r.onDialog(guardarPrevia(previa));
    cash::reimprimirSangria(l);
    EXPECT_EQ(r.lastText(), QStringLiteral("Reimprimir despesa ? "));
    EXPECT_TRUE(previa.contains(QStringLiteral("S A N G R I A    D E    C A I X A")));
    EXPECT_TRUE(previa.contains(QStringLiteral("Valor:R$25.00")));
    EXPECT_TRUE(previa.contains(QStringLiteral(" Despesa: S")));
    EXPECT_TRUE(previa.contains(QStringLiteral("Op.: SUP")));
    EXPECT_TRUE(previa.contains(QStringLiteral("Fone:8133330000")));
}
