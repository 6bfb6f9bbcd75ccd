// The texts the operator sees for the printers' return codes and status, and each fault of the
// simulated printers seen through the operations.

#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/RetornoECF.h"
#include "FiscalTestSupport.h"

namespace fiscaltest {

// MensagemRetornoBematech() takes no argument: it reads the code from the global glb_retornoECF,
// so each case stores the code there and then looks at what the responder captured.
TEST_F(FiscalTest, BematechReturnCodeTexts)
{
    const std::pair<int, const char*> casos[] = {
        {0, "Erro de Comunicação ! Verifique os cabos de conexão. Se não existir ECF no terminal, vá em configurações "
            "[F7], aba configurações e Escolha 0 - Nenhum "},
        {-1, "Erro de Execução na Função. Verifique!"},
        {-2, "Parâmetro inválido !"},
        {-3, "Alíquota não programada !"},
        {-6, "Impressora desligada ou desconectada !"},
        {-8, "Erro ao criar ou gravar no arquivo retorno.txt ou status.txt !"},
        {-19, "Parâmetros diferentes  !"},
        {-21, "A  transação não foi aprovada !"},
        {-24, "Forma de pagamento não programada !"},
        {-28, "Não há informações para serem impressas !"},
    };
    // The responder is cleared on each pass, so a size of 1 means exactly one message for that
    // code. The ASSERT also keeps back() from running on an empty list.
    for (const auto& [codigo, texto] : casos) {
        responder->clear();
        glb_retornoECF = codigo;
        MensagemRetornoBematech();
        ASSERT_EQ(responder->messages().size(), 1u) << codigo;
        EXPECT_EQ(responder->lastText(), QString::fromUtf8(texto));
        EXPECT_EQ(responder->messages().back().tipo, QLatin1Char('E'));
    }
    responder->clear();
    // These codes have no text and must stay silent. The responder was cleared once before the
    // loop, so a message from any of the four would still be there at the final check.
    for (int semTexto : {1, -9, -27, 5}) {
        glb_retornoECF = semTexto;
        MensagemRetornoBematech();
    }
    EXPECT_TRUE(responder->messages().empty());
}

// Daruma codes travel through their own global, glb_retornoDaruma, while the cheque function
// receives its code as an argument. Daruma codes 0 and -1 share one text.
TEST_F(FiscalTest, DarumaAndChequeReturnCodeTexts)
{
    const std::pair<int, const char*> daruma[] = {
        {0, "Erro de comunicação"},
        {-1, "Erro de comunicação"},
        {-2, "Parametro inválido"},
        {-6, "Impressora desligada ou cabo de comunicação desconectado."},
        {-11, "Método não pode ser executado, impressora conectada não é uma MFD"},
        {-31, "Forma de pagamento não finalizada."},
    };
    for (const auto& [codigo, texto] : daruma) {
        glb_retornoDaruma = codigo;
        MensagemRetornoDaruma();
        EXPECT_EQ(responder->lastText(), QString::fromUtf8(texto));
    }
    responder->clear();
    MensagemRetornoCheque(-3);
    EXPECT_EQ(responder->lastText(), QStringLiteral("Banco não encontrado no arquivo de bancos !"));
    // Code 1 shows nothing on either path, so the count stays at the single message left by the
    // cheque code -3.
    MensagemRetornoCheque(1);
    glb_retornoDaruma = 1;
    MensagemRetornoDaruma();
    EXPECT_EQ(responder->messages().size(), 1u);
}

// codigoStatus() folds the status bytes into one code and textoStatusECF() turns that code into a
// single text, even when several bits are set at once.
TEST_F(FiscalTest, StatusBytesGiveTheConditionText)
{
    struct Caso {
        int st1, st2;
        const char* texto;
    };
    // The combined rows fix which condition wins. 128 alone gives the end of paper, but 128 + 2
    // gives the open coupon; with 2 in the first byte and 16 in the second, the rate error
    // replaces the open coupon. Both bytes at zero give an empty text.
    const Caso casos[] = {{0, 0, ""},
                          {128, 0, "Fim de Papel"},
                          {128 + 2, 0, "Cupom Aberto"},
                          {2, 16, "Alíquota não programada"},
                          {0, 1, "Comando não executado"},
                          {64, 4, "Cancelamento não permitido"}};
    for (const Caso& c : casos)
        EXPECT_EQ(fiscal::textoStatusECF(fiscal::codigoStatus(c.st1, c.st2, 0)), QString::fromUtf8(c.texto));
}

// An empty text means there is nothing to report. The faults set on a simulated printer last until
// they are reset, so their order within each model matters.
TEST_F(FiscalTest, StatusOfEachModel)
{
    configurarModelo('1');
    EXPECT_EQ(StatusECF(), QString());
    impressora('1').falhas().fimDePapel = true;
    EXPECT_EQ(StatusECF(), QStringLiteral("Fim de Papel"));
    impressora('1').falhas().fimDePapel = false;
    // Printer on but its first answer says "off": the status call that follows decides.
    impressora('1').falhas().codigoForcado = -6;
    // The forced code applies to one call. The resulting text differs from the one below, where
    // the printer is really off and every call fails.
    impressora('1').falhas().vezesForcado = 1;
    EXPECT_EQ(StatusECF(), QStringLiteral("Impressora desligada ou cabo desconectado"));
    impressora('1').falhas().desligada = true;
    EXPECT_EQ(StatusECF(), QStringLiteral("ECF sem comunicação"));

    configurarModelo('3');
    EXPECT_EQ(StatusECF(), QStringLiteral("ECF sem comunicação")); // serial port not opened
    AbrirPortaECF();
    EXPECT_EQ(StatusECF(), QString());
    // The status is not limited to faults: an ordinary open coupon also gives a non-empty text, so
    // callers cannot read every text as an error.
    ASSERT_TRUE(AbrirCupomFiscal());
    EXPECT_EQ(StatusECF(), QStringLiteral("Cupom Aberto"));
    FecharPortaECF();

    configurarModelo('4');
    impressora('4').falhas().fimDePapel = true;
    EXPECT_EQ(StatusECF(), QStringLiteral("Fim de Papel"));
    configurarModelo('6');
    EXPECT_EQ(StatusECF(), QString());
    // Model 0 stands for a workstation without a printer and gives an empty status, not a
    // communication error.
    configurarModelo('0');
    EXPECT_EQ(StatusECF(), QString());
}

// The printer accepts the command but not the item, so VenderItemFiscal() still returns true. The
// refusal shows up in glb_itemAceito, in the message and in the beeps, and a caller that looks at
// the return value alone would miss it.
TEST_F(FiscalTest, VerificaStatusBematechTellsBothConditions)
{
    configurarModelo('1');
    ASSERT_TRUE(AbrirCupomFiscal());
    // The workstation names slot 09 for 17 %, which the printer does not have.
    testkit::db().exec(QStringLiteral("update ecf set aliquota17='09' where id=:id"), {{QStringLiteral("id"), glb_ip}});
    // The row was changed directly in the database, so the workstation's parameters have to be
    // reloaded before the sale can pick up slot 09.
    fiscal::recarregarECF();
    // Starting from 1 makes the 0 checked below a result of this sale and not a leftover value.
    glb_itemAceito = 1;
    EXPECT_TRUE(VenderItemFiscal(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1.00"),
                                 QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 17,
                                 QStringLiteral("ICMS")));
    EXPECT_EQ(glb_itemAceito, 0);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Alíquota,icms ou preço errado, verifique ! !")});
    EXPECT_EQ(fiscal::bipes().size(), 4);
    EXPECT_TRUE(impressora('1').itens().empty());
}

// Here the refusal arrives as a return code, unlike a refusal seen in the status: the sale returns
// false and the operator gets the text of code -2.
TEST_F(FiscalTest, ARefusedBematechItemBeepsAndIsNotRecorded)
{
    configurarModelo('1');
    ASSERT_TRUE(AbrirCupomFiscal());
    impressora('1').falhas().codigoForcado = -2;
    impressora('1').falhas().vezesForcado = 1;
    EXPECT_FALSE(VenderItemFiscal(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1.00"),
                                  QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 17,
                                  QStringLiteral("ICMS")));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Parâmetro inválido !"));
    // Values and order are both compared; the first and last beeps are the same pair, so a missing
    // or swapped beep makes the lists differ.
    const QList<QPair<int, int>> bipes = {{2450, 150}, {3000, 150}, {2000, 150}, {2450, 150}};
    EXPECT_EQ(fiscal::bipes(), bipes);
}

// A rate of 18 has no slot on any of the five models, while the other tests sell at 17. The check
// must come before any printer command, which the unchanged tape shows.
TEST_F(FiscalTest, ARateWithoutSlotIsRefusedBeforeThePrinter)
{
    for (char modelo : {'1', '3', '4', '5', '6'}) {
        SCOPED_TRACE(std::string(1, modelo));
        responder->clear();
        configurarModelo(modelo);
        // The port is opened for every model because model 3 reports no communication until then.
        AbrirPortaECF();
        ASSERT_TRUE(AbrirCupomFiscal());
        // The length is taken after the coupon opens, so the lines of its header do not count as
        // output of the refused sale.
        int linhas = impressora(modelo).tape().size();
        EXPECT_FALSE(VenderItemFiscal(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("1"),
                                      QStringLiteral("1.00"), QStringLiteral("UN"), QStringLiteral("0"),
                                      QStringLiteral("00"), 18, QStringLiteral("ICMS")));
        EXPECT_EQ(impressora(modelo).tape().size(), linhas);
        ASSERT_EQ(responder->messages().size(), 1u);
        EXPECT_TRUE(
            responder->lastText().startsWith(QStringLiteral("Alíquota não programada no ECF deste terminal !")));
        // This message has type C, whereas the texts of the Bematech return codes have type E.
        EXPECT_EQ(responder->messages().back().tipo, QLatin1Char('C'));
        // The coupon is still open after the refused item. It is cancelled while the port is open,
        // before the loop goes on to the next model.
        CancelarCupomFiscal();
        FecharPortaECF();
    }
}

TEST_F(FiscalTest, NakEndsTheProgramAfterItsMessage)
{
    configurarModelo('1');
    ASSERT_TRUE(AbrirCupomFiscal());
    // The fault is set after the coupon opens, so the NAK meets the item and not the opening.
    impressora('1').falhas().nak = true;
    VenderItemFiscal(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1.00"),
                     QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 17, QStringLiteral("ICMS"));
    EXPECT_EQ(responder->lastText(),
              QStringLiteral("Atenção!!!\r\nA Impressora retornou NAK. O programa será abortado."));
    // Ending the program is counted here and not carried out, which lets the test go on and check
    // that it was asked for exactly once.
    EXPECT_EQ(contagemEncerrar(), 1);
}

// A payment refused for lack of paper must leave the closing in progress, so that the same call
// works once paper is back.
TEST_F(FiscalTest, PaymentIsNotRegisteredAtEndOfPaper)
{
    configurarModelo('1');
    ASSERT_TRUE(AbrirCupomFiscal());
    VenderItemFiscal(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("9.00"),
                     QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 17, QStringLiteral("ICMS"));
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0.00"));
    // Paper runs out after the closing has started, so the payment is the first operation to meet
    // the fault.
    impressora('1').falhas().fimDePapel = true;
    EfetuarPagamentoCupom(QStringLiteral("Dinheiro"), QStringLiteral("10.00"));
    EXPECT_TRUE(impressora('1').pagamentos().empty());
    EXPECT_EQ(glb_ACK, 0);
    impressora('1').falhas().fimDePapel = false;
    EfetuarPagamentoCupom(QStringLiteral("Dinheiro"), QStringLiteral("10.00"));
    // One payment after two calls shows that the first attempt left nothing on the printer and the
    // second was accepted.
    EXPECT_EQ(impressora('1').pagamentos().size(), 1u);
}

// The same cause gives different texts depending on the model and on the operation, so each one is
// checked by itself.
TEST_F(FiscalTest, OfflinePrintersShowTheirMessages)
{
    configurarModelo('1');
    impressora('1').falhas().desligada = true;
    LeituraXECF();
    EXPECT_EQ(responder->lastText(), QStringLiteral("Impressora desligada ou cabo de comunicação desconectado"));
    EXPECT_FALSE(impressora('1').tapeText().contains(QStringLiteral("LEITURA X")));
    responder->clear();
    CancelarCupomFiscal();
    // The first message is compared, as others may follow it. value(0) gives an empty string on an
    // empty list, so a missing message fails the comparison instead of stopping the test.
    EXPECT_EQ(responder->texts().value(0), fiscal::textoRetornoBematech(0));

    configurarModelo('4');
    impressora('4').falhas().desligada = true;
    responder->clear();
    EXPECT_FALSE(AbrirCupomFiscal());
    EXPECT_EQ(responder->lastText(), QStringLiteral("Erro de comunicação"));
    impressora('4').falhas().desligada = false;
    // The printer is on again and answers -6 once, which gives the Daruma text for that code and
    // not the communication error shown while it was off.
    impressora('4').falhas().codigoForcado = -6;
    impressora('4').falhas().vezesForcado = 1;
    LeituraXECF();
    EXPECT_EQ(responder->lastText(), QStringLiteral("Impressora desligada ou cabo de comunicação desconectado."));
}

TEST_F(FiscalTest, ElginRefusalShowsThePrintersErrorNumberAndText)
{
    configurarModelo('3');
    AbrirPortaECF();
    // No coupon is open, so the printer refuses to start a closing. The message carries the error
    // number on its first line and the printer's own text on the second.
    IniciarFechamentoCupom(QStringLiteral("$"), QStringLiteral("D"), QStringLiteral("0.00"));
    ASSERT_EQ(responder->messages().size(), 1u);
    EXPECT_TRUE(responder->lastText().startsWith(QStringLiteral("Erro Nº 8\r\nComando não permitido neste estado")));
    responder->clear();
    // Code 1 is success: the function returns true and shows nothing.
    EXPECT_TRUE(MensagemErroElgin(1));
    EXPECT_TRUE(responder->messages().empty());
    FecharPortaECF();
}

// Without a printer, opening and selling report success and do nothing, until glb_PAF turns the
// sale into a refusal.
TEST_F(FiscalTest, WithoutPrinterNothingIsPrinted)
{
    configurarModelo('0');
    // The marker ANTES would be overwritten if opening the coupon recorded the consumer NOVO, so
    // finding it intact shows that the row was not touched.
    testkit::db().exec(QStringLiteral("update ecf set ecfConsumidor='ANTES' where id=:id"),
                       {{QStringLiteral("id"), glb_ip}});
    fiscal::recarregarECF();
    EXPECT_TRUE(AbrirCupomFiscal(QStringLiteral("1"), QStringLiteral("NOVO"), QString()));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select ecfConsumidor from ecf")).toString(),
              QStringLiteral("ANTES"));
    // The rate of 18, refused on the five printer models for lack of a slot, passes here.
    EXPECT_TRUE(VenderItemFiscal(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1.00"),
                                 QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 18,
                                 QStringLiteral("ICMS")));
    glb_PAF = true;
    EXPECT_FALSE(VenderItemFiscal(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1.00"),
                                  QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("00"), 17,
                                  QStringLiteral("ICMS")));
    EXPECT_EQ(responder->lastText(), QStringLiteral("Nenhum ECF-IF conectado. Não é possível realizar vendas !"));
    EXPECT_EQ(responder->messages().back().tipo, QLatin1Char('C'));
}

// The consumer's data go to two places with different limits: the database column keeps 30
// characters of the name, while the tape of model 1 shows it whole.
TEST_F(FiscalTest, TheConsumerIsRecordedInTheWorkstationRow)
{
    // The name has 40 characters, so left(30) ends inside DOS and the stored value is JOAO DA
    // SILVA SAURO PEREIRA DO.
    const QString nome40 = QStringLiteral("JOAO DA SILVA SAURO PEREIRA DOS SANTOS X");
    configurarModelo('2');
    EXPECT_TRUE(AbrirCupomFiscal(QStringLiteral("12.345.678/0001-95"), nome40, QStringLiteral("RUA B, 5")));
    DataSet r =
        testkit::db().select(QStringLiteral("select * from ecf where id=:id"), {{QStringLiteral("id"), glb_ip}});
    EXPECT_EQ(r.field(0, QStringLiteral("ecfConsumidor")).asString(), nome40.left(30));
    EXPECT_EQ(r.field(0, QStringLiteral("ecfCPFCNPJconsumidor")).asString(), QStringLiteral("12.345.678/0001-95"));
    // The address is read through parametrosAtuais() without a reload by the test, so opening the
    // coupon must leave those parameters up to date as well.
    EXPECT_EQ(parametrosAtuais().ecf.texto(QStringLiteral("ecfEndConsumidor")), QStringLiteral("RUA B, 5"));
    EXPECT_EQ(impressora('1').documento(), devices::Documento::Nenhum);

    configurarModelo('1');
    EXPECT_TRUE(AbrirCupomFiscal(QStringLiteral("123"), nome40, QString()));
    EXPECT_TRUE(impressora('1').tapeText().contains(QStringLiteral("NOME: ") + nome40));
    // A second coupon cannot open over the first: the caller is told.
    EXPECT_FALSE(AbrirCupomFiscal(QStringLiteral("123"), nome40, QString()));
}

} // namespace fiscaltest
