// Every non-fiscal document the program prints leaves the printer free: on each printer model, each way
// the screens print a management report or a linked voucher is followed by a coupon that sells and
// closes.

#include "FiscalTestSupport.h"

namespace fiscaltest {

namespace {

// A coupon of one item at 17 %, paid in cash or by card.
void venderCupom(const QString& forma = QStringLiteral("Dinheiro"))
{
    ASSERT_TRUE(AbrirCupomFiscal());
    ASSERT_TRUE(VenderItemFiscal(QStringLiteral("1"), QStringLiteral("CAFE"), QStringLiteral("1"),
                                 QStringLiteral("5.00"), QStringLiteral("UN"), QStringLiteral("0"),
                                 QStringLiteral("00"), 17, QStringLiteral("ICMS")));
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0.00"));
    EfetuarPagamentoCupom(forma, QStringLiteral("5.00"));
    TerminarFechamentoCupom(QStringLiteral("Obrigado. Volte Sempre !"));
}

struct Documento {
    const char* nome;
    std::function<void()> imprimir;
};

// The ways the screens print: the whole report in one call (cash report, withdrawal, loyalty prize,
// receipt of instalments, pre-sales), the report line by line (TEF administration), the report that
// the TEF's retry closes with the voucher's close as well, and the card's linked voucher after its
// coupon (the payment screen).
const Documento documentos[] = {
    {"RelatorioInteiro",
     [] {
         exibir(RelatorioGerencialECF(imp(), {QStringLiteral("RETIRADA DE PREMIO - FIDELIDADE"),
                                              QStringLiteral("  Premio :PREMIO 1")}));
     }},
    {"RelatorioPorLinhas",
     [] {
         ImprimirRelatorioGerencial(QString(), QStringLiteral("Abrir"));
         ImprimirRelatorioGerencial(QStringLiteral("COMPROVANTE TEF\r\n"), QStringLiteral("Imprimir"));
         ImprimirRelatorioGerencial(QStringLiteral("VIA ESTABELECIMENTO\r\n"), QStringLiteral("Imprimir"));
         ImprimirRelatorioGerencial(QString(), QStringLiteral("Fechar"));
     }},
    {"RelatorioFechadoTambemPeloVinculado",
     [] {
         ImprimirRelatorioGerencial(QString(), QStringLiteral("Abrir"));
         ImprimirRelatorioGerencial(QStringLiteral("COMPROVANTE TEF\r\n"), QStringLiteral("Imprimir"));
         ImprimirRelatorioGerencial(QString(), QStringLiteral("Fechar"));
         // The voucher's close finds nothing open: the printer refuses it silently.
         exibir(::ImprimirComprovanteVinculado(imp(), QStringLiteral("Fechar")));
     }},
    {"VinculadoDoCartao",
     [] {
         venderCupom(QStringLiteral("Cartao"));
         ImprimirComprovanteVinculado(QStringLiteral("Abrir"), QStringLiteral("Cartao"), QStringLiteral("5.00"));
         ImprimirComprovanteVinculado(QStringLiteral("Imprimir"), QString(), QString(),
                                      QStringLiteral("VIA DO CLIENTE\r\n"));
         ImprimirComprovanteVinculado(QStringLiteral("Fechar"));
     }},
};

} // namespace

class DocumentoPorModelo : public FiscalTest, public ::testing::WithParamInterface<std::tuple<char, int>> {};

TEST_P(DocumentoPorModelo, ACouponSellsRightAfterTheDocument)
{
    const char modelo = std::get<0>(GetParam());
    const Documento& documento = documentos[std::get<1>(GetParam())];
    configurarModelo(modelo);
    devices::SimulatedFiscalPrinter& ecf = impressora(modelo);
    AbrirPortaECF();

    documento.imprimir();
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum) << ecf.tapeText().toStdString();
    const Currency vendido = ecf.vendaBrutaDia();
    venderCupom();
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    EXPECT_EQ(ecf.vendaBrutaDia(), vendido + Currency::fromUnits(5)) << ecf.tapeText().toStdString();
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    FecharPortaECF();
}

INSTANTIATE_TEST_SUITE_P(Modelos, DocumentoPorModelo,
                         ::testing::Combine(::testing::Values('1', '3', '4', '5', '6'),
                                            ::testing::Range(0, int(std::size(documentos)))),
                         [](const ::testing::TestParamInfo<std::tuple<char, int>>& i) {
                             return std::string(1, std::get<0>(i.param)) + "_" +
                                    documentos[std::get<1>(i.param)].nome;
                         });

} // namespace fiscaltest
