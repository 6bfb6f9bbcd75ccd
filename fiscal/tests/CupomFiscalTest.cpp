// A whole coupon on each simulated printer model, seen on the printed tape and the printer's counters.

#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/NaoFiscal.h"
#include "FiscalTestSupport.h"

namespace fiscaltest {

// The parameter is the model character handed to configurarModelo and impressora, so each test
// body below runs once per printer model, and the few differences between makers are written as
// comparisons with that character.
class CupomPorModelo : public FiscalTest, public ::testing::WithParamInterface<char> {};

// Sells 2 x 10.50 at 17 %, 1.5 x 8.00 at 7 % and 1 x 3.00 under tax substitution with 10 % off, takes
// 1.00 off the subtotal and pays 20.00 in cash and 14.70 by card: 34.70 in all.
void venderCupomPadrao()
{
    // The helper opens the port but leaves closing it to the caller, which may still want to print
    // vouchers, reports or a cancellation.
    AbrirPortaECF();
    // A failed ASSERT here returns from this helper only. The calling test goes on, and its own
    // checks of the tape and counters then fail as well.
    ASSERT_TRUE(AbrirCupomFiscal(QStringLiteral("123.456.789-09"), QStringLiteral("MARIA DA SILVA"),
                                 QStringLiteral("RUA A, 10")));
    EXPECT_TRUE(VenderItemFiscal(QStringLiteral("789"), QStringLiteral("ARROZ 5KG"), QStringLiteral("2"),
                                 QStringLiteral("10.50"), QStringLiteral("UN"), QStringLiteral("0"),
                                 QStringLiteral("00"), 17, QStringLiteral("ICMS")));
    // The tax type is given in lower case here and in upper case for the first item; both must
    // reach their rate's totaliser, so the spelling's case must not matter.
    EXPECT_TRUE(VenderItemFiscal(QStringLiteral("790"), QStringLiteral("FEIJAO"), QStringLiteral("1.5"),
                                 QStringLiteral("8.00"), QStringLiteral("KG"), QStringLiteral("0"),
                                 QStringLiteral("00"), 7, QStringLiteral("icms")));
    // The sixth argument is a discount percentage: 10 % of 3.00 is 0.30, which leaves 2.70 for
    // this item. With CST 60 and no rate it is counted under F1.
    EXPECT_TRUE(VenderItemFiscal(QStringLiteral("791"), QStringLiteral("SABAO"), QStringLiteral("1"),
                                 QStringLiteral("3.00"), QStringLiteral("UN"), QStringLiteral("10"),
                                 QStringLiteral("60"), 0, QStringLiteral("icms")));
    // "$" with "D" takes an amount off the subtotal: 21.00 + 12.00 + 2.70 = 35.70, less 1.00 gives
    // 34.70, exactly what the two payments add up to.
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("1.00"));
    EfetuarPagamentoCupom(QStringLiteral("Dinheiro"), QStringLiteral("20.00"));
    EfetuarPagamentoCupom(QStringLiteral("Cartao"), QStringLiteral("14.70"));
    TerminarFechamentoCupom(QStringLiteral("Obrigado. Volte Sempre !"));
}

// The steps form one fiscal day and depend on their order: the voucher needs the card payment of
// the coupon just closed, and the Z reduction comes last because it sums up everything before it.
TEST_P(CupomPorModelo, WholeCouponVoucherReportXAndZ)
{
    const char modelo = GetParam();
    configurarModelo(modelo);
    devices::SimulatedFiscalPrinter& ecf = impressora(modelo);
    venderCupomPadrao();
    // The responder collects the messages meant for the operator. An empty list means no step of
    // the sale complained, and the joined text shows the complaint when one did.
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_EQ(ecf.ccf(), 1);
    // Raw values count ten-thousandths, so 360000 is 36.00: the gross sale 21.00 + 12.00 + 3.00,
    // before the item discount and the subtotal discount.
    EXPECT_EQ(ecf.vendaBrutaDia(), Currency::fromRaw(360000));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromRaw(360000));
    // Per tax totaliser, with the subtotal discount spread over them.
    EXPECT_EQ(ecf.totalizadoresDia().value(QStringLiteral("1700")), Currency::fromRaw(204100));
    // The 1.00 is shared in proportion to 35.70: 21.00 loses 0.59, 12.00 loses 0.34 and 2.70 loses
    // 0.07. The cents must add up to exactly 1.00, so that 20.41 + 11.66 + 2.63 is again the 34.70
    // paid.
    EXPECT_EQ(ecf.totalizadoresDia().value(QStringLiteral("0700")), Currency::fromRaw(116600));
    EXPECT_EQ(ecf.totalizadoresDia().value(QStringLiteral("F1")), Currency::fromRaw(26300));
    // Both discounts end up here: 0.30 on the third item and 1.00 on the subtotal make 1.30.
    EXPECT_EQ(ecf.totalizadoresDia().value(QStringLiteral("DESC")), Currency::fromRaw(13000));
    const QString tape = ecf.tapeText();
    EXPECT_TRUE(tape.contains(QStringLiteral("CPF/CNPJ consumidor: 123.456.789-09")));
    EXPECT_TRUE(tape.contains(QStringLiteral("ARROZ 5KG")));
    // The unit may appear as KG or as UN, since not every model has to print the unit it was
    // given. The quantity is shown with three decimals and a comma, although it was passed as
    // "1.5".
    EXPECT_TRUE(tape.contains(QRegularExpression(QStringLiteral("1,500 (KG|UN) X 8,00 0700"))));
    EXPECT_TRUE(tape.contains(QStringLiteral("desconto item 003")));
    EXPECT_TRUE(tape.contains(QStringLiteral("TOTAL R$")) && tape.contains(QStringLiteral("34,70")));
    EXPECT_TRUE(tape.contains(QStringLiteral("Obrigado. Volte Sempre !")));
    // Elgin's end of coupon leaves the drawer closed.
    EXPECT_EQ(ecf.aberturasGaveta(), modelo == '3' ? 0 : 1);
    // The tape file holds what was printed.
    QFile arquivo(ecf.tapePath());
    // This reads the file on disk rather than the text held by the simulator, so it proves that
    // the tape was really written out.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(arquivo.readAll()).contains(QStringLiteral("ARROZ 5KG")));

    // Every maker tells the number its tape shows.
    EXPECT_EQ(NumeroCupomECF(), QStringLiteral("000001"));

    // The card payment's linked voucher.
    ImprimirComprovanteVinculado(QStringLiteral("Abrir"), QStringLiteral("Cartao"), QStringLiteral("14.70"));
    // The payment form and amount matter only when the voucher is opened; the text to print goes
    // in the fourth argument of this middle call.
    ImprimirComprovanteVinculado(QStringLiteral("Imprimir"), QString(), QString(),
                                 QStringLiteral("VIA DO CLIENTE\r\n"));
    ImprimirComprovanteVinculado(QStringLiteral("Fechar"));
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("COMPROVANTE NÃO FISCAL VINCULADO")));
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("VIA DO CLIENTE")));
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    // Opening, printing and closing a voucher use up a single document number: the coupon was 1
    // and the voucher is 2.
    EXPECT_EQ(ecf.coo(), 2);

    // A management report, closed by its own "Fechar"; Epson prints none.
    ImprimirRelatorioGerencial(QString(), QStringLiteral("Abrir"));
    ImprimirRelatorioGerencial(QStringLiteral("FECHAMENTO DO CAIXA 01\r\n"), QStringLiteral("Imprimir"));
    ImprimirRelatorioGerencial(QString(), QStringLiteral("Fechar"));
    // The two sides are compared as booleans, so the check works both ways: the text must be on
    // the tape of every other model and must be absent for '6'.
    EXPECT_EQ(ecf.tapeText().contains(QStringLiteral("FECHAMENTO DO CAIXA 01")), modelo != '6');
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);

    SangriaECF(QStringLiteral("5.00"));
    // The withdrawal is kept in a total of its own; the gross sale checked after the Z reduction
    // is still 36.00 and not 31.00.
    EXPECT_EQ(ecf.sangrias(), Currency::fromUnits(5));

    LeituraXECF();
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("LEITURA X")));
    ReducaoZECF();
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("REDUÇÃO Z")));
    EXPECT_EQ(ecf.crz(), 1);
    // The reduction keeps the day's gross figure, so it shows 36.00 and not the 34.70 the customer
    // paid.
    EXPECT_EQ(ecf.ultimaReducao().vendaBruta, Currency::fromUnits(36));
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    if (modelo == '1' || modelo == '3') {
        // The answer is trimmed before comparing because only its digits matter here, not any
        // blanks around them.
        EXPECT_EQ(NumeroReducoesECF().trimmed(), QStringLiteral("0001"));
    }
    FecharPortaECF();
}

// A new printer of every model is programmed with the payment forms the cash desk sends, the credit of
// a product return ("Devolucao") among them: a coupon paid in all six closes. A form the printer does
// not have is refused, and the answer says so: the payment screen tells the operator.
TEST_P(CupomPorModelo, EveryPaymentFormOfTheCashDeskIsProgrammedAndAnUnknownOneIsRefused)
{
    const char modelo = GetParam();
    configurarModelo(modelo);
    devices::SimulatedFiscalPrinter& ecf = impressora(modelo);
    AbrirPortaECF();
    ASSERT_TRUE(AbrirCupomFiscal());
    // The price of 60.00 is six payments of 10.00, one for each form in the list below, so the
    // accepted payments cover the coupon exactly.
    ASSERT_TRUE(VenderItemFiscal(QStringLiteral("1"), QStringLiteral("CAFE"), QStringLiteral("1"),
                                 QStringLiteral("60.00"), QStringLiteral("UN"), QStringLiteral("0"),
                                 QStringLiteral("00"), 17, QStringLiteral("ICMS")));
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0.00"));
    // The global function is called with its leading "::" because it returns a Retorno that can be
    // examined. Its notices come back to the caller, which is why the responder is still empty at
    // the end of the test in spite of this refusal.
    const fiscal::Retorno recusado = ::EfetuarPagamentoCupom(imp(), QStringLiteral("Vale"), Currency::fromUnits(5));
    EXPECT_FALSE(recusado.ok);
    EXPECT_FALSE(recusado.avisos.isEmpty());
    for (const char* forma : {"Dinheiro", "Cheque", "Cartao", "Crediario", "Ticket", "Devolucao"}) {
        // The refused form must not spoil the coupon: it stays in its payment stage and accepts
        // these six one after another.
        const fiscal::Retorno r = ::EfetuarPagamentoCupom(imp(), QString::fromLatin1(forma), Currency::fromUnits(10));
        EXPECT_TRUE(r.ok) << forma;
        EXPECT_TRUE(r.avisos.isEmpty()) << forma;
    }
    TerminarFechamentoCupom(QStringLiteral("OK"));
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("Devolucao"))) << ecf.tapeText().toStdString();
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    FecharPortaECF();
}

// The suite's tests run for these five models wherever they stand in the file, including the one
// defined below. The lambda ends each test's name with the model character instead of an index, so
// a failure tells the model at once.
INSTANTIATE_TEST_SUITE_P(Modelos, CupomPorModelo, ::testing::Values('1', '3', '4', '5', '6'),
                         [](const ::testing::TestParamInfo<char>& i) { return std::string(1, i.param); });

// Cancels one item of an open coupon and then the coupon itself, and checks that the cancelled
// item is not counted a second time.
TEST_P(CupomPorModelo, CancellingTheOpenCouponAndAnItem)
{
    const char modelo = GetParam();
    configurarModelo(modelo);
    devices::SimulatedFiscalPrinter& ecf = impressora(modelo);
    AbrirPortaECF();
    ASSERT_TRUE(AbrirCupomFiscal());
    VenderItemFiscal(QStringLiteral("1"), QStringLiteral("CAFE"), QStringLiteral("1"), QStringLiteral("7.90"),
                     QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 12, QStringLiteral("ICMS"));
    VenderItemFiscal(QStringLiteral("2"), QStringLiteral("ACUCAR"), QStringLiteral("2"), QStringLiteral("4.00"),
                     QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("40"), 0, QStringLiteral("ICMS"));
    // The argument is the item's position in the coupon, counted from 1, as the "item 001" on the
    // tape shows.
    CancelarItemFiscal(QStringLiteral("1"));
    // A cancelled item stays in the list and is only flagged, so the size is still 2. The ASSERT
    // also protects the indexing on the next line.
    ASSERT_EQ(ecf.itens().size(), 2u);
    EXPECT_TRUE(ecf.itens()[0].cancelado);
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("cancelado item 001 1")));
    CancelarCupomFiscal();
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("CUPOM FISCAL CANCELADO")));
    // Cancelling the item adds 7.90, and cancelling the coupon adds just the 8.00 still valid.
    // Counting the first item again would give 23.80.
    EXPECT_EQ(ecf.cancelamentos(), Currency::fromRaw(159000)); // 7.90 + 8.00
    if (modelo == '1' || modelo == '3') {
        // The total is returned as text with a decimal point and three decimals, so 15.90 reads
        // "15.900".
        EXPECT_EQ(CancelamentosECF(), QStringLiteral("15.900"));
    }
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    FecharPortaECF();
}

// A coupon already closed can still be cancelled while it is the last document. The cancellation
// is then a document with its own number that refers back to the coupon.
TEST_F(FiscalTest, TheLastCouponIsCancelledAfterItsEnd)
{
    configurarModelo('1');
    venderCupomPadrao();
    CancelarCupomFiscal();
    devices::SimulatedFiscalPrinter& ecf = impressora('1');
    // The coupon took number 1 and its cancellation took number 2, while the tape still names
    // 000001 as the one cancelled.
    EXPECT_EQ(ecf.coo(), 2);
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("COO do cupom cancelado: 000001")));
    // What is cancelled is the net 34.70, after both discounts, not the gross 36.00.
    EXPECT_EQ(CancelamentosECF(), QStringLiteral("34.700"));
    // The 20.41 that the coupon had put under 17 % is taken back in full.
    EXPECT_EQ(ecf.totalizadoresDia().value(QStringLiteral("1700")), Currency());
    // A second cancellation is refused by the printer: the status bit says why, by its own name, and
    // what the operator may do.
    CancelarCupomFiscal();
    EXPECT_EQ(responder->lastText(), QStringLiteral("Impressora fiscal: Cancelamento não permitido !\r\rSó o último "
                                                    "cupom, sem outro documento impresso depois dele, pode ser "
                                                    "cancelado."));
}

TEST_F(FiscalTest, AmountsAndQuantitiesReachEachModelInItsFormat)
{
    // Quantities are expected in thousandths and totals in cents, whatever form the text had:
    // "1.5" becomes 1500 and "2" becomes 2000.
    struct Caso {
        char modelo;
        const char* quantidade;
        const char* preco;
        qint64 milesimos;
        qint64 totalCentavos;
    };
    // The prices are chosen to expose rounding. 1.5 x 0.29 is 43.5 cents and becomes 44 on models
    // '1' and '6', while 0.125 x 19.99 is 249.875 cents and is cut to 249 on model '4'. 12.250 x
    // 0.01 is 12.25 cents and gives 12.
    const Caso casos[] = {{'1', "1.5", "0.29", 1500, 44},    {'3', "2", "0.29", 2000, 58},
                          {'4', "0.125", "19.99", 125, 249}, {'5', "3", "1.10", 3000, 330},
                          {'6', "1.5", "0.29", 1500, 44},    {'6', "12.250", "0.01", 12250, 12}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(1, c.modelo) + " " + c.quantidade);
        // Model '6' appears twice in the table, so each case starts from a reset printer; the
        // check for exactly one item relies on that.
        devices::fiscalPrinter(vendorDoModelo(c.modelo)).reset();
        configurarModelo(c.modelo);
        AbrirPortaECF();
        ASSERT_TRUE(AbrirCupomFiscal());
        EXPECT_TRUE(VenderItemFiscal(QStringLiteral("10"), QStringLiteral("ITEM"), QString::fromLatin1(c.quantidade),
                                     QString::fromLatin1(c.preco), QStringLiteral("UN"), QStringLiteral("0"),
                                     QStringLiteral("00"), 17, QStringLiteral("ICMS")));
        devices::SimulatedFiscalPrinter& ecf = impressora(c.modelo);
        ASSERT_EQ(ecf.itens().size(), 1u);
        EXPECT_EQ(ecf.itens()[0].quantidadeMilesimos, c.milesimos);
        // Cents are multiplied by 100 to reach the raw scale of four decimals: 44 cents is 4400.
        EXPECT_EQ(ecf.itens()[0].total.raw(), c.totalCentavos * 100);
        // The coupon is cancelled rather than paid, so that no open document is left behind when
        // the port closes.
        CancelarCupomFiscal();
        FecharPortaECF();
    }
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FiscalTest, ItemDiscountIsThePercentageAsTyped)
{
    for (char modelo : {'1', '3', '4', '6'}) {
        SCOPED_TRACE(std::string(1, modelo));
        configurarModelo(modelo);
        AbrirPortaECF();
        ASSERT_TRUE(AbrirCupomFiscal());
        VenderItemFiscal(QStringLiteral("10"), QStringLiteral("ITEM"), QStringLiteral("1"), QStringLiteral("40.00"),
                         QStringLiteral("UN"), QStringLiteral("5"), QStringLiteral("00"), 17, QStringLiteral("ICMS"));
        // The list is checked for being empty first, because back() on an empty vector is
        // undefined behaviour.
        const auto& itens = impressora(modelo).itens();
        ASSERT_FALSE(itens.empty());
        EXPECT_EQ(itens.back().desconto, Currency::fromUnits(2)); // 5 % of 40.00, not 0.5 %
        // The subtotal is already net of the item discount: 40.00 less 2.00.
        EXPECT_EQ(impressora(modelo).subtotal(), Currency::fromUnits(38));
        CancelarCupomFiscal();
        FecharPortaECF();
    }
}

TEST_F(FiscalTest, PercentageSurchargeOnTheSubtotal)
{
    for (char modelo : {'1', '6'}) {
        SCOPED_TRACE(std::string(1, modelo));
        configurarModelo(modelo);
        AbrirPortaECF();
        ASSERT_TRUE(AbrirCupomFiscal());
        VenderItemFiscal(QStringLiteral("10"), QStringLiteral("ITEM"), QStringLiteral("1"), QStringLiteral("50.00"),
                         QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 17, QStringLiteral("ICMS"));
        // "%" with "A" adds a percentage to the subtotal: 10 % of 50.00 is 5.00, so 55.00 is due.
        // Read as an amount, the same 10.00 would give 60.00.
        IniciarFechamentoCupom(QStringLiteral("%"), QStringLiteral("A"), QStringLiteral("10.00"));
        EXPECT_EQ(impressora(modelo).totalAPagar(), Currency::fromUnits(55));
        CancelarCupomFiscal();
        FecharPortaECF();
    }
}

TEST_F(FiscalTest, ElginAndEpsonTakeTheProgrammedPaymentNames)
{
    for (char modelo : {'3', '6'}) {
        SCOPED_TRACE(std::string(1, modelo));
        configurarModelo(modelo);
        // The payments are sent by name, "Dinheiro" and "Cartao", and both models must accept them
        // without a message and finish the coupon.
        venderCupomPadrao();
        EXPECT_EQ(impressora(modelo).documento(), devices::Documento::Nenhum);
        EXPECT_TRUE(impressora(modelo).tapeText().contains(QStringLiteral("03")));
        FecharPortaECF();
    }
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FiscalTest, AnOpenCouponSurvivesARestart)
{
    configurarModelo('1');
    ASSERT_TRUE(AbrirCupomFiscal());
    VenderItemFiscal(QStringLiteral("5"), QStringLiteral("LEITE"), QStringLiteral("3"), QStringLiteral("4.50"),
                     QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 7, QStringLiteral("ICMS"));
    devices::SimulatedFiscalPrinter& ecf = impressora('1');
    // After the reload, the open document and its item must come back from what the printer had
    // saved. The reference stays usable because the same object is reloaded.
    ecf.reload();
    EXPECT_EQ(ecf.documento(), devices::Documento::CupomFiscal);
    ASSERT_EQ(ecf.itens().size(), 1u);
    EXPECT_EQ(ecf.itens()[0].descricao, QStringLiteral("LEITE"));
    // The sale resumes at the subtotal without opening a coupon again: 3 x 4.50 is 13.50, so 20.00
    // in cash leaves the change of 6.50 looked for below.
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0.00"));
    EfetuarPagamentoCupom(QStringLiteral("Dinheiro"), QStringLiteral("20.00"));
    TerminarFechamentoCupom(QStringLiteral("Volte sempre"));
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("TROCO R$")) && ecf.tapeText().contains(QStringLiteral("6,50")));
}

TEST_F(FiscalTest, PausesGoThroughTheClock)
{
    configurarModelo('1');
    // The clock's total adds up across calls, so it is cleared after the model is configured and
    // just before the sale being measured.
    relogio::zerarTotalEsperado();
    venderCupomPadrao();
    // 100 after opening, 50 per item, 200 after the subtotal, 200 before the end.
    EXPECT_EQ(relogio::totalEsperado(), 100 + 3 * 50 + 200 + 200);
}

// Two payments by the same form give the right to two vouchers, one after the other, until a
// document of another kind comes between.
TEST_F(FiscalTest, EachCardPaymentGetsItsLinkedVoucher)
{
    configurarModelo('1');
    ASSERT_TRUE(AbrirCupomFiscal());
    VenderItemFiscal(QStringLiteral("1"), QStringLiteral("TV"), QStringLiteral("1"), QStringLiteral("10.00"),
                     QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 17, QStringLiteral("ICMS"));
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0.00"));
    EfetuarPagamentoCupom(QStringLiteral("Cartao"), QStringLiteral("4.00"));
    EfetuarPagamentoCupom(QStringLiteral("Cartao"), QStringLiteral("6.00"));
    TerminarFechamentoCupom(QString());
    for (const char* via : {"CARTAO 1", "CARTAO 2"}) {
        ImprimirComprovanteVinculado(QStringLiteral("Abrir"), QStringLiteral("Cartao"), QStringLiteral("4.00"));
        ImprimirComprovanteVinculado(QStringLiteral("Imprimir"), QString(), QString(), QString::fromLatin1(via));
        ImprimirComprovanteVinculado(QStringLiteral("Fechar"));
    }
    devices::SimulatedFiscalPrinter& ecf = impressora('1');
    // The coupon is number 1 and the two vouchers are 2 and 3.
    EXPECT_EQ(ecf.coo(), 3);
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("CARTAO 2")));
    // After another kind of document the coupon's vouchers are over.
    ImprimirRelatorioGerencial(QStringLiteral("X"), QStringLiteral("Imprimir"));
    ImprimirComprovanteVinculado(QStringLiteral("Fechar"));
    // This voucher must be refused: the report has taken number 4, and a voucher that opened would
    // leave a document open and move the counter to 5.
    ImprimirComprovanteVinculado(QStringLiteral("Abrir"), QStringLiteral("Cartao"), QStringLiteral("4.00"));
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    EXPECT_EQ(ecf.coo(), 4);
}

} // namespace fiscaltest

namespace fiscaltest {

// A workstation row created with nothing but its printer model takes the table's slot defaults; a
// new simulated printer of that model is programmed to match them: every usual rate, the ISS rate of a
// taxed service and every ICMS and ISS situation sell at once.
class RegistroNovoPorModelo : public FiscalTest, public ::testing::WithParamInterface<char> {};

// The row is inserted here directly instead of through configurarModelo, because the test is about
// the defaults that the table itself supplies.
TEST_P(RegistroNovoPorModelo, ANewWorkstationRowSellsEveryUsualRateOnANewPrinter)
{
    const char modelo = GetParam();
    // Only the id and the model are given. The model column holds text that begins with the model
    // character, such as "1 - ".
    testkit::db().exec(
        QStringLiteral("insert into ecf (id, modelo) values (:id, :m)"),
        {{QStringLiteral("id"), glb_ip}, {QStringLiteral("m"), QString(QLatin1Char(modelo)) + QStringLiteral(" - ")}});
    // The program must read the row again after the insert, otherwise it would sell with the
    // settings it held before.
    fiscal::recarregarECF();
    AbrirPortaECF();
    ASSERT_TRUE(AbrirCupomFiscal());
    // Each entry pairs an item's taxation with the totaliser in which its 1.00 must arrive.
    struct Item {
        const char* cst;
        int aliquota;
        const char* tipo;
        const char* totalizador;
    };
    const Item itens[] = {{"00", 7, "ICMS", "0700"},  {"00", 12, "ICMS", "1200"}, {"00", 17, "ICMS", "1700"},
                          {"00", 25, "ICMS", "2500"}, {"00", 27, "ICMS", "2700"}, {"60", 0, "ICMS", "F1"},
                          {"40", 0, "ICMS", "I1"},    {"80", 0, "ICMS", "N1"},    {"60", 0, "ISS", "ISS"},
                          {"40", 0, "ISS", "ISS"},    {"80", 0, "ISS", "ISS"},    {"00", 5, "ISS", "ISS"}};
    for (const Item& i : itens)
        EXPECT_TRUE(VenderItemFiscal(QStringLiteral("1"), QStringLiteral("ITEM"), QStringLiteral("1"),
                                     QStringLiteral("1.00"), QStringLiteral("UN"), QStringLiteral("0"),
                                     QLatin1String(i.cst), i.aliquota, QLatin1String(i.tipo)))
            << i.cst << " " << i.aliquota << " " << i.tipo;
    // Twelve items of 1.00 make the 12.00 paid in cash, with neither discount nor change.
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0.00"));
    EfetuarPagamentoCupom(QStringLiteral("Dinheiro"), QStringLiteral("12.00"));
    TerminarFechamentoCupom(QStringLiteral("OK"));
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    const devices::SimulatedFiscalPrinter& ecf = impressora(modelo);
    EXPECT_EQ(ecf.documento(), devices::Documento::Nenhum);
    // The comparison is "at least 1.00" because the four service items share the ISS totaliser,
    // whose exact sum is checked afterwards.
    for (const Item& i : itens)
        EXPECT_GE(ecf.totalizadoresDia().value(QLatin1String(i.totalizador)), Currency::fromUnits(1)) << i.totalizador;
    EXPECT_EQ(ecf.totalizadoresDia().value(QStringLiteral("ISS")), Currency::fromUnits(4));
    FecharPortaECF();
}

// A separate fixture class lets this test have its own list of models; under CupomPorModelo it
// would run for all five.
INSTANTIATE_TEST_SUITE_P(Modelos, RegistroNovoPorModelo, ::testing::Values('1', '4', '5'),
                         [](const ::testing::TestParamInfo<char>& i) { return std::string(1, i.param); });

} // namespace fiscaltest

namespace fiscaltest {

// Before a coupon opens, every item's tax is checked: a slot in the workstation row, and the printer's
// own table (every maker reads it): a rate slot holding the item's rate, of ISS for a service and of ICMS
// for goods; a slot without a rate among the printer's fixed ones. What is wrong is told with the item
// and what to do; nothing is sent to the printer.
TEST_F(FiscalTest, EveryItemsRateIsCheckedBeforeTheCouponOpens)
{
    struct Caso {
        char modelo;
        const char* slotIss; // the terminal's "ISS %" slot
        const char* slot17;  // the terminal's "17 %" slot
        fiscal::ItemTributado item;
        const char* recusa;          // start of the refusal, "" when the item can be sold
        const char* subst = nullptr; // the terminal's "ICMS -> Subst." slot, when the case sets it
    };
    // The code and description are the same for every item because the expected messages quote
    // them; only CST, rate and tax type vary.
    const auto item = [](const char* cst, int aliquota, const char* tipo) {
        return fiscal::ItemTributado{QStringLiteral("S1"), QStringLiteral("MAO DE OBRA"), QLatin1String(cst), aliquota,
                                     QLatin1String(tipo)};
    };
    // Models '3', '4' and '5' share this text: the row points to position 09, where their tables
    // hold no rate.
    const char* naoTem09 = "A impressora fiscal não tem a alíquota do item na posição 09 !\r\rItem S1 MAO DE OBRA: CST 00, "
                           "ISS 5%; a impressora tem ali nenhuma alíquota.\r\r";
    // The expected texts tell what the printer's table holds: 7 % ICMS in 01, 17 % ICMS in 03, 18
    // % in 06 and 5 % ISS in 07. ICMS at 18 % is still refused, because the row has no slot for
    // that rate.
    const Caso casos[] = {
        {'1', "07", "03", item("00", 5, "ISS"), ""},
        {'1', "07", "03", item("00", 17, "ICMS"), ""},
        {'1', "07", "03", item("40", 0, "ISS"), ""},
        {'1', "", "03", item("00", 5, "ISS"),
         "Alíquota não programada no ECF deste terminal !\r\rItem S1 MAO DE OBRA: CST 00, ISS 5%.\r\r"},
        {'1', "07", "03", item("00", 18, "ICMS"),
         "Alíquota não programada no ECF deste terminal !\r\rItem S1 MAO DE OBRA: CST 00, ICMS 18%.\r\r"},
        {'1', "07", "03", item("00", 3, "ISS"),
         "A impressora fiscal não tem a alíquota do item na posição 07 !\r\rItem S1 MAO DE OBRA: CST 00, ISS 3%; a "
         "impressora tem ali a alíquota de 05,00%.\r\r"},
        {'1', "07", "06", item("00", 17, "ICMS"),
         "A impressora fiscal não tem a alíquota do item na posição 06 !\r\rItem S1 MAO DE OBRA: CST 00, ICMS 17%; a "
         "impressora tem ali a alíquota de 18,00%.\r\r"},
        // A service in a slot of ICMS at its rate would print as goods.
        {'1', "01", "03", item("00", 7, "ISS"),
         "A impressora fiscal não tem a alíquota do item na posição 01 !\r\rItem S1 MAO DE OBRA: CST 00, ISS 7%; a "
         "impressora tem ali a alíquota de 07,00% de ICMS.\r\r"},
        {'3', "09", "03", item("00", 5, "ISS"), naoTem09},
        {'3', "07", "03", item("00", 5, "ISS"), ""},
        // Daruma and Sweda read their tables too.
        {'4', "09", "03", item("00", 5, "ISS"), naoTem09},
        {'4', "07", "03", item("00", 5, "ISS"), ""},
        {'4', "", "03", item("00", 5, "ISS"), "Alíquota não programada no ECF deste terminal !"},
        {'5', "09", "03", item("00", 5, "ISS"), naoTem09},
        {'5', "07", "03", item("00", 17, "ICMS"), ""},
        // Epson names its slots by letters, the ISS ones beginning with "S".
        {'6', "SA", "Tc", item("00", 5, "ISS"), ""},
        {'6', "SA", "Tc", item("00", 17, "ICMS"), ""},
        {'6', "SA", "03", item("00", 17, "ICMS"),
         "A impressora fiscal não tem a alíquota do item na posição 03 !\r\rItem S1 MAO DE OBRA: CST 00, ICMS 17%; a "
         "impressora tem ali nenhuma alíquota.\r\r"},
        {'6', "SA", "Tc", item("60", 0, "ICMS"), "", "F"},
        {'6', "SA", "Tc", item("60", 0, "ICMS"),
         "A impressora fiscal não tem a posição FF !\r\rItem S1 MAO DE OBRA: CST 60, ICMS 0%; as posições sem "
         "alíquota da impressora Epson são F, I, N, FS, IS, NS.\r\r",
         "FF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(1, c.modelo) + " " + c.item.cst.toStdString() + " " + c.item.tipo.toStdString() +
                     " " + std::to_string(c.item.aliquota) + " " + c.slotIss + " " + c.slot17);
        configurarModelo(c.modelo);
        // A case without a substitution slot binds null, and coalesce then leaves the column as it
        // was.
        testkit::db().exec(QStringLiteral("update ecf set aliquotaiss=:iss, aliquota17=:a17, "
                                          "substituicao=coalesce(:sub, substituicao) where id=:id"),
                           {{QStringLiteral("iss"), QLatin1String(c.slotIss)},
                            {QStringLiteral("a17"), QLatin1String(c.slot17)},
                            {QStringLiteral("sub"), c.subst ? QVariant(QLatin1String(c.subst)) : QVariant()},
                            {QStringLiteral("id"), glb_ip}});
        // The check uses the row as the program last loaded it, so each update has to be followed
        // by a reload.
        fiscal::recarregarECF();
        AbrirPortaECF();
        // The tape's length is noted before the check and compared afterwards, which shows that
        // checking prints nothing.
        const int linhas = impressora(c.modelo).tape().size();
        // A sellable item goes first, so the check has to go through the whole list and not stop
        // at the first item it finds in order.
        const QString recusa = fiscal::ConferirAliquotasECF(imp(), {item("00", 7, "ICMS"), c.item});
        if (*c.recusa) {
            // The table holds just the beginning of each message; the closing advice is the same
            // for every refusal and is compared separately. fromUtf8 is needed for the accented
            // letters.
            EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(c.recusa))) << recusa.toStdString();
            EXPECT_TRUE(recusa.endsWith(QStringLiteral("O cupom fiscal não foi aberto. Acerte a posição da alíquota em "
                                                       "\"Configurações financeira e parâmetros\", aba \"Este "
                                                       "Terminal\", ou a tributação do produto.")))
                << recusa.toStdString();
        } else {
            // An empty answer is how the function says that every item can be sold.
            EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
        }
        EXPECT_EQ(impressora(c.modelo).tape().size(), linhas);
        FecharPortaECF();
    }
}

} // namespace fiscaltest
