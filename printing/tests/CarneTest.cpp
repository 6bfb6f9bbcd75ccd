// The instalment booklet's layouts, read back as the texts of their pages (line, column, text), for the
// sale of the fixture: a cash down payment and three instalments, a "CR" and an "RN" due the same day.
#include "printing/tests/PapeisFixture.h"

#include "platform/testkit/Messages.h"

namespace {

using papeistest::PapeisTest;

class CarneTest : public PapeisTest {
protected:
    // Prints the booklet of the layout and gives the job (fails when none or more than one was made).
    papeistest::Impresso carne(const QString& modelo)
    {
        impressos.clear();
        ecf(QStringLiteral("modelocarne = '%1'").arg(modelo));
        printing::ImprimirCarne(testkit::db(), contexto());
        EXPECT_EQ(impressos.size(), 1u) << modelo.toStdString();
        return impressos.empty() ? papeistest::Impresso{} : impressos.front();
    }
};

// The pre-printed layouts and the duplicate: the entry stub (page 1) and the first instalment's (page 2)
// with impentradacarne "S"; with "N" the entry stub is left out and the first page is the instalment's.
TEST_F(CarneTest, TextLayoutsWithAndWithoutTheEntryStub)
{
    struct Caso {
        const char* modelo;
        bool previa;
        int paginas; // with the entry stub; one more blank one ends the pre-printed forms
        QStringList entrada, primeira;
    };
    const Caso casos[] = {
        {"02", false, 5,
         {"5:2 7 Maria da Silva", "5:41 7 Maria da Silva", "7:2 10/12/2026", "7:12 55", "7:22      50.00", "7:41 10/12/2026", "7:52 55", "7:62      50.00", "9:2 10/12/2026", "9:12 ENTRADA", "9:41 10/12/2026", "9:52 ENTRADA", "11:2 7", "11:41 7", "14:2 RUA B, 20", "14:41 RUA B, 20", "15:2 CAMPINAS", "15:41 CAMPINAS"},
         {"5:2 7 Maria da Silva", "5:41 7 Maria da Silva", "7:2 10/12/2026", "7:12 55", "7:22     100.00", "7:41 10/12/2026", "7:52 55", "7:62     100.00", "9:2 10/01/2027", "9:12 1/3", "9:41 10/01/2027", "9:52 1/3", "11:2 7", "11:41 7", "14:2 RUA B, 20", "14:41 RUA B, 20", "15:2 CAMPINAS", "15:41 CAMPINAS"}},
        {"03", false, 5,
         {"2:65 ENTRADA", "2:75 55", "5:2 7 Maria da Silva", "5:38 7 Maria da Silva", "5:65      50.00", "8:2 55", "11:2 ENT.", "11:10 10/12/2026", "11:22      50.00", "11:55 10/12/2026", "13:2 Apos 5 dias de atraso ", "13:38 Apos 5 dias de atraso", "14:2 sera cobrado 0.33% de juros ", "14:38 0.33% de juros por dia de atraso.", "15:2 por dia de atraso ", "15:38 por dia de atraso "},
         {"2:67 1/3", "2:75 55", "5:2 7 Maria da Silva", "5:38 7 Maria da Silva", "5:65     100.00", "8:2 55", "11:2 1/3", "11:12 10/01/2027", "11:22     100.00", "11:55 10/01/2027", "13:2 Apos 5 dias de atraso ", "13:38 Apos 5 dias de atraso", "14:2 sera cobrado 0.33% de juros ", "14:38 0.33% de juros por dia de atraso.", "15:2 por dia de atraso ", "15:38 por dia de atraso "}},
        {"06", false, 5,
         {"5:5 Maria da Silva", "5:47 Maria da Silva", "7:5 7", "7:17 10/12/2026", "7:22      50.00", "7:47 7", "7:59 10/12/2026", "7:63      50.00", "9:5 55", "9:19 ENTRADA", "9:47 55", "9:61 ENTRADA", "14:6 RUA B, 20", "14:47 RUA B, 20", "15:6 CAMPINAS", "15:47 CAMPINAS"},
         {"5:5 Maria da Silva", "5:47 Maria da Silva", "7:5 7", "7:17 10/01/2027", "7:22     100.00", "7:47 7", "7:59 10/01/2027", "7:63     100.00", "9:5 55", "9:19 1/3", "9:47 55", "9:61 1/3", "14:6 RUA B, 20", "14:47 RUA B, 20", "15:6 CAMPINAS", "15:47 CAMPINAS"}},
        {"07", false, 5,
         {"4:2 Maria da Silva", "4:41 Maria da Silva", "6:2 11/12/2026", "6:12 55", "6:41 11/12/2026", "6:52 55", "8:2 10/12/2026", "8:12 ENT.", "8:22      50.00", "8:41 10/12/2026", "8:52 ENT.", "8:62      50.00", "10:2 cod: 7", "10:41 cod: 7", "14:2 RUA B, 20", "14:41 RUA B, 20", "15:2 CAMPINAS", "15:41 CAMPINAS"},
         {"4:2 Maria da Silva", "4:41 Maria da Silva", "6:2 11/12/2026", "6:12 55", "6:41 11/12/2026", "6:52 55", "8:2 10/01/2027", "8:12 1/3", "8:22     100.00", "8:41 10/01/2027", "8:52 1/3", "8:62     100.00", "10:2 cod: 7", "10:41 cod: 7", "14:2 RUA B, 20", "14:41 RUA B, 20", "15:2 CAMPINAS", "15:41 CAMPINAS"}},
        {"08", true, 4,
         {"10:9 350.00", "10:20 4321", "10:35 50.00", "10:46 55 ", "10:55 10/12/2026", "15:23 Maria da Silva", "15:70 7", "16:23 RUA B, 20", "17:23 13000-000", "17:37 CAMPINAS", "17:67 SP", "18:23 RUA C SUMARE", "19:23 123.456.789-09", "23:25  Cinquenta Reais."},
         {"10:9 350.00", "10:20 4321", "10:35 100.00", "10:46 55 1/3", "10:55 10/01/2027", "15:23 Maria da Silva", "15:70 7", "16:23 RUA B, 20", "17:23 13000-000", "17:37 CAMPINAS", "17:67 SP", "18:23 RUA C SUMARE", "19:23 123.456.789-09", "23:25  cem Reais."}},
        {"09", false, 5,
         {"7:2 Maria da Silva", "7:41 Maria da Silva", "8:2 RUA B, 20", "8:41 RUA B, 20", "9:2 CAMPINAS", "9:41 CAMPINAS", "10:2 cod: 7", "10:41 cod: 7", "13:2 ENT.", "13:15 10/12/2026", "13:21      50.00", "13:43 ENT.", "13:55 10/12/2026", "13:62      50.00"},
         {"9:2 Maria da Silva", "9:41 Maria da Silva", "10:2 RUA B, 20", "10:41 RUA B, 20", "11:2 CAMPINAS", "11:41 CAMPINAS", "12:2 cod: 7", "12:41 cod: 7", "15:2 55-1/3", "15:15 10/01/2027", "15:21     100.00", "15:43 55-1/3", "15:55 10/01/2027", "15:62     100.00"}},
        {"10", false, 5,
         {"2:73 55", "5:1 7-Maria da Silva", "5:37 7-Maria da Silva", "5:65      50.00", "8:1 55", "11:8 10/12/2026", "11:16      50.00", "11:19 ENTRADA", "11:54 10/12/2026", "11:61 ENTRADA"},
         {"2:65 1/3", "2:73 55", "5:1 7-Maria da Silva", "5:37 7-Maria da Silva", "5:65     100.00", "8:1 55", "11:1 1/3", "11:8 10/01/2027", "11:16     100.00", "11:54 10/01/2027"}},
        {"11", false, 5,
         {"5:5 7  Doc:55  Parc:", "5:40 7  Doc:55  Parc:", "6:1 Maria da Silva", "6:35 Maria da Silva", "8:15 10/12/2026", "8:49 10/12/2026", "10:15 10/12/2026", "10:49 10/12/2026", "11:15      50.00", "11:49      50.00"},
         {"5:5 7  Doc:55  Parc:1/3", "5:40 7  Doc:55  Parc:1/3", "6:1 Maria da Silva", "6:35 Maria da Silva", "8:15 10/12/2026", "8:49 10/12/2026", "10:15 10/01/2027", "10:49 10/01/2027", "11:15     100.00", "11:49     100.00"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.modelo);
        cf(QStringLiteral("impentradacarne = 'S'"));
        const papeistest::Impresso s = carne(QString::fromLatin1(k.modelo));
        EXPECT_EQ(s.preview, k.previa);
        EXPECT_EQ(s.doc.pageCount(), k.paginas);
        EXPECT_EQ(s.pecas(1), k.entrada);
        EXPECT_EQ(s.pecas(2), k.primeira);
        cf(QStringLiteral("impentradacarne = 'N'"));
        const papeistest::Impresso n = carne(QString::fromLatin1(k.modelo));
        EXPECT_EQ(n.doc.pageCount(), k.paginas - 1);
        // '09' starts its first stub 7 lines down, every later one 9.
        if (QLatin1String(k.modelo) == QLatin1String("09"))
            EXPECT_EQ(n.pecas(1).value(0), QStringLiteral("7:2 Maria da Silva"));
        else
            EXPECT_EQ(n.pecas(1), k.primeira);
    }
}

// Layout '01': framed stubs of twelve lines side by side; through the print manager seven stubs break
// after the fifth (line 61 is over 52), the sixth starting at line 1 of a new page.
TEST_F(CarneTest, LetterLayoutFramesEachStubAndBreaksAfterTheFifth)
{
    const papeistest::Impresso r = carne(QStringLiteral("01"));
    EXPECT_TRUE(r.preview);
    EXPECT_TRUE(r.opcoes.usePrintManager);
    const QString moldura = QStringLiteral("+---------------------------------------+-------------------------------------+");
    EXPECT_EQ(r.pecas(1).mid(0, 25),
              (QStringList{"1:2 " + moldura, "2:3 LOJA BOA", "2:43 LOJA BOA", "3:3 Parcela N.º....:ENTRADA",
                           "3:43 Parcela N.º....:ENTRADA", "4:3 Cliente:", "4:11 7 Maria da Silva", "4:43 Cliente:",
                           "4:51 7 Maria da Silva", "5:3 Vencimento :", "5:15 10 de Dezembro de 2026",
                           "5:43 Vencimento :", "5:55 10 de Dezembro de 2026", "6:3 Valor parcela R$:",
                           "6:21      50.00", "6:43 Valor parcela R$:", "6:61      50.00",
                           "7:3 Juros.........R$:                ", "7:43 Juros.........R$:                ",
                           "9:3 Valor Pago....R$:                ", "9:43 Valor Pago....R$:                ",
                           "10:3 Documento :55", "10:43 Documento :55",
                           "11:3 Apos 5 dias do vencimento serao cobrados 0.33% de juros ao dia.",
                           "11:43 Apos 5 dias do vencimento serao cobrados 0.33% de juros ao dia."}));
    EXPECT_TRUE(r.pecas(1).contains(QStringLiteral("15:3 Parcela N.º....:1/3")));
    EXPECT_TRUE(r.pecas(1).contains(QStringLiteral("41:55 10 de Fevereiro de 2027")));

    for (int k = 4; k <= 6; ++k)
        linha("CR", "x", "10.00", "2027-03-10");
    const papeistest::Impresso sete = carne(QStringLiteral("01"));
    ASSERT_EQ(sete.doc.pageCount(), 2);
    QStringList inicios;
    for (int p = 1; p <= 2; ++p)
        for (const QString& t : sete.pecas(p))
            if (t.contains(moldura))
                inicios << QStringLiteral("%1/%2").arg(p).arg(t.section(u':', 0, 0));
    EXPECT_EQ(inicios, (QStringList{"1/1", "1/13", "1/25", "1/37", "1/49", "2/1", "2/13"}));

    // Printed directly: no preview, continuous stock, the spooler left out, the end feed after the last.
    ecf(QStringLiteral("impdiretolpt1 = 'S', avancolinhas = '09'"));
    const papeistest::Impresso direto = carne(QStringLiteral("01"));
    EXPECT_FALSE(direto.preview);
    EXPECT_FALSE(direto.opcoes.usePrintManager);
    EXPECT_TRUE(direto.doc.raw.continuous);
    ASSERT_EQ(direto.doc.pageCount(), 2);
    // The last page: two stubs, the blank after them on line 25 and another nine lines down.
    EXPECT_EQ(direto.doc.textPages.at(1).size(), 25 + 9);
}

// Layout '12': two stubs a page, on lines 3 and 19, the daily interest 0.330 printed monthly as 9.9 "%".
TEST_F(CarneTest, TwoStubsAPageWithTheMonthlyInterest)
{
    const papeistest::Impresso r = carne(QStringLiteral("12"));
    EXPECT_TRUE(r.preview);
    ASSERT_EQ(r.doc.pageCount(), 2);
    EXPECT_EQ(r.pecas(1),
              (QStringList{"3:20 55", "3:29 7", "3:60 55", "3:69 7", "5:1 Maria da Silva", "5:42 Maria da Silva",
                           "8:12 10/12/2026", "8:25      50.00", "8:52 10/12/2026", "8:65      50.00", "10:12 9.9%",
                           "10:53 9.9%", "19:20 55", "19:29 7", "19:60 55", "19:69 7", "21:1 Maria da Silva",
                           "21:42 Maria da Silva", "24:1 1/3", "24:12 10/01/2027", "24:25     100.00", "24:42 1/3",
                           "24:52 10/01/2027", "24:65     100.00", "26:12 9.9%", "26:53 9.9%"}));
    EXPECT_TRUE(r.pecas(2).contains(QStringLiteral("24:1 3/3")));
}

// On one due date "CR" comes before "RN"; '14' and '00' print nothing.
TEST_F(CarneTest, SameDayOrderAndCodesThatPrintNothing)
{
    const papeistest::Impresso r = carne(QStringLiteral("02"));
    EXPECT_TRUE(r.pecas(3).contains(QStringLiteral("9:12 2/3")));
    EXPECT_TRUE(r.pecas(4).contains(QStringLiteral("9:12 3/3")));
    for (const char* m : {"14", "00", "1", ""}) {
        impressos.clear();
        ecf(QStringLiteral("modelocarne = '%1'").arg(QString::fromLatin1(m)));
        printing::ImprimirCarne(testkit::db(), contexto());
        EXPECT_TRUE(impressos.empty()) << m;
    }
}

// The graphic layouts are drawn and shown in the preview, one stub per instalment row.
TEST_F(CarneTest, GraphicLayoutsGoToThePreview)
{
    for (const char* m : {"04", "05", "13"}) {
        const papeistest::Impresso r = carne(QString::fromLatin1(m));
        EXPECT_TRUE(r.preview) << m;
        const QString t = r.texto();
        EXPECT_TRUE(t.contains(QStringLiteral("ENTRADA"))) << m;
        EXPECT_TRUE(t.contains(QStringLiteral("R$100.00"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("3/3"))) << m;
        // The entry stub is due today.
        EXPECT_TRUE(t.contains(QStringLiteral("11/12/2026"))) << m;
    }
    const papeistest::Impresso cinco = carne(QStringLiteral("05"));
    EXPECT_TRUE(cinco.texto().contains(QStringLiteral("Após 5 dias de atraso 0.33% de juros por dia de atraso.")));
}

// A printer that refuses the job: the operator is told, the rows stay.
TEST_F(CarneTest, APrintFailureIsShown)
{
    printing::ImpressoraTexto::definirSaida({});
    report::setPrintProgram(QStringLiteral("/nonexistent/lp"));
    testkit::Responder r;
    ecf(QStringLiteral("modelocarne = '99', usargerenciador = 'S'"));
    printing::ImprimirCarne(testkit::db(), contexto());
    report::setPrintProgram(QStringLiteral("lp"));
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].tipo, QLatin1Char('E'));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from caixas")).toInt(), 4);
}

} // namespace
