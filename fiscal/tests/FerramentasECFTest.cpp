// The printer tools of the parameters screen on the simulated printers: which model offers which tool,
// a programmed rate kept in the printer's memory, the rate lists as each library answers them, the
// configuration on the tape, and the messages of the return codes.

#include "fiscal/FerramentasECF.h"
#include "FiscalTestSupport.h"

namespace fiscaltest {

// A plain TEST without the fixture, since these functions answer from their argument alone and
// need neither printer nor database.
TEST(FerramentasECF, ToolsOfEachModel)
{
    struct Caso {
        char modelo;
        bool grupo, cadastrar, exibir, imprimir;
    };
    // Models 4 and 5 expect the same answer as '0': no tool and no group. In the other rows grupo
    // is true because at least one tool is offered.
    const Caso casos[] = {{'1', true, true, true, true},     {'3', true, true, true, false},
                          {'6', true, false, true, false},   {'0', false, false, false, false},
                          {'4', false, false, false, false}, {'5', false, false, false, false}};
    for (const Caso& c : casos) {
        const fiscal::FerramentasModelo f = fiscal::ferramentasDoModelo(QLatin1Char(c.modelo));
        EXPECT_EQ(f.grupo, c.grupo) << c.modelo;
        EXPECT_EQ(f.cadastrarAliquotas, c.cadastrar) << c.modelo;
        EXPECT_EQ(f.exibirAliquotas, c.exibir) << c.modelo;
        EXPECT_EQ(f.imprimirConfiguracao, c.imprimir) << c.modelo;
    }
    // The accepted form is two digits, a comma and two digits. "17.00" fails on the point, "1,700"
    // on the place of the comma and "17,0" on the missing decimal.
    for (const char* valida : {"17,00", "05,50"})
        EXPECT_TRUE(fiscal::taxaValida(QString::fromLatin1(valida))) << valida;
    for (const char* invalida : {"17", "17.00", "1,700", "", "ab,cd", "17,0"})
        EXPECT_FALSE(fiscal::taxaValida(QString::fromLatin1(invalida))) << invalida;
}

// The last argument of ProgramarAliquotaECF tells the kinds of rate apart: false programs an ICMS
// rate, true an ISS one.
TEST_F(FiscalTest, BematechProgramsIcmsAndIssRatesListsThemAndPrintsItsConfiguration)
{
    fiscal::Retorno r = fiscal::ProgramarAliquotaECF(QLatin1Char('1'), QStringLiteral("17,00"), false);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.avisos.isEmpty());
    r = fiscal::ProgramarAliquotaECF(QLatin1Char('1'), QStringLiteral("05,00"), true);
    EXPECT_TRUE(r.ok);
    // The printer keeps them in its memory, the ISS one marked, after a restart too.
    impressora('1').reload();
    // Seven slots come filled, so the first new rate lands in "08" and the second in "09". The
    // comma is dropped, "17,00" becoming "1700", and the ISS rate gets an S in front. A rate equal
    // to one already there still takes a new slot.
    EXPECT_EQ(impressora('1').aliquotas().value(QStringLiteral("08")), QStringLiteral("1700"));
    EXPECT_EQ(impressora('1').aliquotas().value(QStringLiteral("09")), QStringLiteral("S0500"));

    r = fiscal::ExibirAliquotasECF(QLatin1Char('1'));
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos[0].tipo, QLatin1Char('I'));
    // Nine rates of four digits and eight commas make 44 characters, and blanks fill the answer up
    // to 79. The S of the ISS rate does not appear in this list.
    EXPECT_EQ(r.avisos[0].texto,
              QStringLiteral("Alíquotas Programadas:\r\r0700,1200,1700,2500,2700,1800,0500,1700,0500") +
                  QString(79 - 44, QLatin1Char(' ')));

    r = fiscal::ImprimirConfiguracaoECF(QLatin1Char('1'));
    EXPECT_TRUE(r.ok);
    const QString tape = impressora('1').tapeText();
    EXPECT_TRUE(tape.contains(QStringLiteral("CONFIGURAÇÃO DA IMPRESSORA")));
    EXPECT_TRUE(tape.contains(QStringLiteral("Alíquota 09 ISS")));
    EXPECT_TRUE(tape.contains(QStringLiteral("05,00%")));
}

TEST_F(FiscalTest, AFullRateTableAndAnUnreadableRateAreRefusedWithTheirMessages)
{
    // Seven rates come programmed; nine more fill the sixteen slots.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(fiscal::ProgramarAliquotaECF(QLatin1Char('1'), QStringLiteral("1%1,00").arg(i), false).ok) << i;
    // The loop has programmed 10,00 to 18,00, which with the seven initial rates makes sixteen;
    // this is the seventeenth.
    fiscal::Retorno r = fiscal::ProgramarAliquotaECF(QLatin1Char('1'), QStringLiteral("19,00"), false);
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(r.avisos.isEmpty());
    EXPECT_EQ(r.avisos[0].texto, QStringLiteral("Erro de Execução na Função. Verifique!"));
    // The refused rate must neither be added nor push out another one.
    EXPECT_EQ(impressora('1').taxasProgramadas().size(), 16);

    // Here the text itself is refused, with a different message from that of the full table.
    // value(0) gives an empty notice if there is none, so the check fails instead of reading past
    // the end.
    r = fiscal::ProgramarAliquotaECF(QLatin1Char('1'), QStringLiteral("x"), false);
    EXPECT_EQ(r.avisos.value(0).texto, QStringLiteral("Parâmetro inválido !"));
}

TEST_F(FiscalTest, ElginConfirmsARateAndShowsItsErrorInsteadOfTheList)
{
    // Unlike model 1, which succeeds silently, this model answers a programmed rate with a notice
    // of type I.
    fiscal::Retorno r = fiscal::ProgramarAliquotaECF(QLatin1Char('3'), QStringLiteral("17,00"), true);
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos[0].texto, QStringLiteral("Alíquota cadastrada !"));
    EXPECT_EQ(r.avisos[0].tipo, QLatin1Char('I'));
    EXPECT_EQ(impressora('3').aliquotas().value(QStringLiteral("08")), QStringLiteral("S1700"));

    r = fiscal::ExibirAliquotasECF(QLatin1Char('3'));
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos[0].texto.startsWith(QStringLiteral("Alíquotas Programadas:\r\r0700,1200,")));
    EXPECT_TRUE(r.avisos[0].texto.contains(QStringLiteral(",1700")));

    // With the printer off, the error takes the place of the list: one notice, without the list's
    // heading.
    impressora('3').falhas().desligada = true;
    r = fiscal::ExibirAliquotasECF(QLatin1Char('3'));
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos[0].texto.startsWith(QStringLiteral("Erro Nº ")));
    EXPECT_FALSE(r.avisos[0].texto.contains(QStringLiteral("Alíquotas Programadas")));
    // Elgin prints no configuration; Epson programs no rate.
    EXPECT_TRUE(fiscal::ImprimirConfiguracaoECF(QLatin1Char('3')).avisos.isEmpty());
    // A tool the model lacks may still be called; it must then show nothing.
    EXPECT_TRUE(fiscal::ProgramarAliquotaECF(QLatin1Char('6'), QStringLiteral("17,00"), false).avisos.isEmpty());
}

TEST_F(FiscalTest, EpsonShowsItsWholeAnswerEvenWhenTheCallFails)
{
    fiscal::Retorno r = fiscal::ExibirAliquotasECF(QLatin1Char('6'));
    ASSERT_EQ(r.avisos.size(), 1);
    // The answer is shown as it comes, 553 characters after the heading, without being split into
    // rates. Each slot's name stands right before its four digits, as in TA0700.
    EXPECT_EQ(r.avisos[0].texto.size(), QStringLiteral("Alíquotas Programadas:\r\r").size() + 553);
    EXPECT_TRUE(r.avisos[0].texto.contains(QStringLiteral("TA0700TB1200")));

    impressora('6').falhas().desligada = true;
    r = fiscal::ExibirAliquotasECF(QLatin1Char('6'));
    // The failure is visible in the return code alone: the operator still gets the heading,
    // followed by 553 blanks, and no error text.
    EXPECT_EQ(r.retornoECF, 2);
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos[0].texto, QStringLiteral("Alíquotas Programadas:\r\r") + QString(553, QLatin1Char(' ')));
}

} // namespace fiscaltest
