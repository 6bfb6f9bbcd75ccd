// The Z reduction says only what the printer did: a reduction made today is known and not sent again,
// the day is not opened after it, and a refused reduction is one message saying it was not made and
// what to do.

#include "FiscalTestSupport.h"

namespace fiscaltest {

namespace {
fiscal::Retorno reducao()
{
    return exibir(::ReducaoZECF(imp(), {glb_filial, QString(), glb_data}));
}
} // namespace

class ReducaoPorModelo : public FiscalTest, public ::testing::WithParamInterface<char> {};

// The models that tell their last reduction (Bematech, Elgin, Daruma, Sweda).
TEST_P(ReducaoPorModelo, TodaysReductionIsKnownAndNothingIsSentAfterIt)
{
    const char modelo = GetParam();
    configurarModelo(modelo);
    devices::SimulatedFiscalPrinter& ecf = impressora(modelo);
    AbrirPortaECF();
    EXPECT_FALSE(fiscal::ReducaoZDeHoje(imp()));
    EXPECT_TRUE(reducao().ok);
    ASSERT_EQ(ecf.crz(), 1);
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();

    const std::optional<QDateTime> feita = fiscal::ReducaoZDeHoje(imp());
    ASSERT_TRUE(feita);
    EXPECT_EQ(*feita, QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
    const QString aviso = QStringLiteral("A Redução Z de hoje já foi feita nesta impressora fiscal, às 09:30.\r"
                                         "Ela não faz outra e só volta a emitir cupons fiscais amanhã.");
    const int linhas = ecf.tape().size();
    EXPECT_FALSE(reducao().ok);
    EXPECT_FALSE(AberturaDiaECF(Currency::fromUnits(50)));
    ASSERT_EQ(responder->messages().size(), 2u);
    EXPECT_EQ(responder->messages()[0].texto, aviso);
    EXPECT_EQ(responder->messages()[0].tipo, QLatin1Char('I'));
    EXPECT_EQ(responder->messages()[1].texto, aviso + QStringLiteral("\rO dia fiscal não foi aberto nela."));
    EXPECT_EQ(ecf.tape().size(), linhas) << "nothing sent to the printer";
    EXPECT_EQ(ecf.crz(), 1);

    // The next day the printer is free again.
    relogio::fixarAgora(QDateTime(QDate(2026, 12, 11), QTime(8, 0)));
    EXPECT_FALSE(fiscal::ReducaoZDeHoje(imp()));
    EXPECT_TRUE(AberturaDiaECF(Currency::fromUnits(50)));
    FecharPortaECF();
}

INSTANTIATE_TEST_SUITE_P(Modelos, ReducaoPorModelo, ::testing::Values('1', '3', '4', '5'),
                         [](const ::testing::TestParamInfo<char>& i) { return std::string(1, i.param); });

// A reduction the printer does not make (no paper, no answer, or a second one on a printer that cannot
// tell its last reduction) is one error saying it was not made, why, and what to do.
TEST_F(FiscalTest, ARefusedReductionIsToldWithWhatToDo)
{
    struct Caso {
        char modelo;
        std::function<void(devices::SimulatedFiscalPrinter&)> falha;
        const char* porque;
    };
    const QString fazer = QStringLiteral("Quando a impressora estiver pronta, faça a Redução Z pelo menu fiscal "
                                         "(F7 > 4 - Redução Z).");
    const Caso casos[] = {
        {'1', [](devices::SimulatedFiscalPrinter& p) { p.falhas().fimDePapel = true; },
         "Impressora fiscal: Fim de Papel, Comando não executado !\r\rTroque a bobina de papel da impressora fiscal e "
         "repita a operação."},
        {'1', [](devices::SimulatedFiscalPrinter& p) { p.falhas().desligada = true; },
         "Erro de Comunicação ! Verifique os cabos de conexão."},
        {'4', [](devices::SimulatedFiscalPrinter& p) { p.falhas().desligada = true; }, "Erro de comunicação"},
        {'3', [](devices::SimulatedFiscalPrinter& p) { p.falhas().fimDePapel = true; }, "Erro Nº 3\r\nFim de papel"},
        {'5', [](devices::SimulatedFiscalPrinter& p) { p.falhas().desligada = true; }, ""},
        // Epson does not tell its last reduction: the second one goes to the printer, which refuses it.
        {'6', [](devices::SimulatedFiscalPrinter& p) { p.reducaoZ(); }, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(1, c.modelo) + " " + c.porque);
        devices::SimulatedFiscalPrinter& ecf = impressora(c.modelo);
        ecf.reset();
        configurarModelo(c.modelo);
        AbrirPortaECF();
        c.falha(ecf);
        const int reducoes = ecf.crz();
        responder->clear();
        EXPECT_FALSE(reducao().ok);
        EXPECT_EQ(ecf.crz(), reducoes);
        ASSERT_EQ(responder->messages().size(), 1u) << responder->texts().join(QLatin1Char('|')).toStdString();
        const QString texto = responder->messages()[0].texto;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("A impressora fiscal não fez a Redução Z.\r\r") +
                                     QString::fromUtf8(c.porque)))
            << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\r") + fazer)) << texto.toStdString();
        EXPECT_EQ(responder->messages()[0].tipo, QLatin1Char('E'));
        ecf.falhas() = devices::Falhas();
        FecharPortaECF();
    }
}

// A command the Bematech printer refuses after today's reduction says why, so the operator knows what to
// do: the coupon waits for tomorrow.
TEST_F(FiscalTest, AnItemRefusedAfterTodaysReductionSaysSo)
{
    configurarModelo('1');
    ASSERT_TRUE(reducao().ok);
    AbrirCupomFiscal();
    responder->clear();
    EXPECT_TRUE(exibir(::VenderItemFiscal(imp(), QStringLiteral("1"), QStringLiteral("CAFE"), Currency::fromUnits(1),
                                          Currency::fromUnits(5), QStringLiteral("UN"), Currency(), QStringLiteral("00"),
                                          17, QStringLiteral("ICMS")))
                    .itemRecusado);
    EXPECT_EQ(responder->texts(),
              QStringList{QStringLiteral("Impressora fiscal: Comando não executado !\r\rA Redução Z de hoje já foi feita "
                                         "nesta impressora: ela só volta a emitir cupons fiscais amanhã.")});
}

} // namespace fiscaltest
