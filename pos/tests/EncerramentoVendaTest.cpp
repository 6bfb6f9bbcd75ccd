// The end of a recorded sale: the coupon ended with the document footer and the store-credit
// acknowledgement as a linked voucher on the fiscal printer, or the print questions without one.

#include "pos/screens/T_PDV3.h"

#include "core/ValorPorExtenso.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "pos/screens/GlobaisVenda.h"
#include "pos/Servicos.h"
#include "pos/tests/ServicosPdvTeste.h"
#include "printing/Servicos.h"
#include "pos/tests/PosTestSupport.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Ends recorded sales through the payment screen and compares what was printed, asked and left in
// the tables with what is expected. SetUp seeds the work rows and swaps the document printers for
// lambdas that append to one shared list, so the order of entries in it is the order of printing.
// Store-credit tests sell through a helper that fills the screen's fields and finishes the sale
// directly, while the cash tests go through the cash field's enter and exit handlers. With a
// fiscal printer the evidence is its tape; without one it is the queue of questions, whose answers
// must be queued before the sale ends.
class EncerramentoVendaTest : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables(
            {"caixas", "contdocs", "venda", "caixa", "processo", "clientes", "crmovclientes", "contratosclientes"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into clientes (Codigo, Nome, cpf) values (7, 'MARIA', '12345678901')"));
        // The sale is 30 x 11.00 = 330.00, which must equal the payment rows below (30.00 + 3 x
        // 100.00) and the total and amounts that vender puts on the screen. Changing one of these
        // figures means changing them all.
        c.exec(QStringLiteral(
                   "insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                   "precooriginal, total) values (:ip, 1, '00001', '789', 'ARROZ 5KG', 30, 11.00, 11.00, 330.00)"),
               {{QStringLiteral("ip"), glb_ip}});
        // 30.00 down in cash and three store-credit instalments of 100.00.
        c.exec(
            QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, data, dataexe, historico, Nrparcela, "
                           "vencimento, codigocliente, nome) values "
                           "(:ip, 'DH', 30, current_date, current_date, 'Entrada', '', null, 0, ''), "
                           "(:ip, 'CR', 100, current_date, current_date, '', '1/3', '2027-01-10', 7, 'MARIA'), "
                           "(:ip, 'CR', 100, current_date, current_date, '', '2/3', '2027-02-10', 7, 'MARIA'), "
                           "(:ip, 'CR', 100, current_date, current_date, '', '3/3', '2027-03-10', 7, 'MARIA')"),
            {{QStringLiteral("ip"), glb_ip}});
        // The lambda keeps the receipt model and the document number, so a test can tell both
        // which layout was chosen and that it was printed for the right sale.
        printing::servicos().imprimirRecibo = [this](const QString& modelo, const printing::DadosRecibo& d) {
            impressos << QStringLiteral("cupom %1 %2").arg(modelo).arg(d.documento);
        };
        // The services are held by reference, so these assignments replace the hooks the screen
        // itself calls. They capture this fixture and must not outlive it.
        pos::Servicos& docs = pos::servicos();
        docs.ImprimirCarne = [this](T_PDV3&) { impressos << QStringLiteral("carne"); };
        docs.ImprimirPromiss = [this](T_PDV3&) { impressos << QStringLiteral("promissoria"); };
        docs.ImprimirBoleto = [this](T_PDV3&) { impressos << QStringLiteral("boleto"); };
        docs.preencherCH = [this](T_PDV3&) { impressos << QStringLiteral("cheques"); };
        docs.contrato = [this](int doc) { impressos << QStringLiteral("contrato %1").arg(doc); };
    }
    void TearDown() override
    {
        // Puts the standard services back in place of the lambdas that point to this fixture. The
        // delivery data and glb_PAF are globals too, and a value left by one test would change the
        // questions or the header of the next.
        postest::instalarServicosPdv();
        pos::limparEntrega();
        glb_PAF = false;
        PosTest::TearDown();
    }

    // Sells on store credit to customer 7 and returns the document number. The items dialog is
    // optional and is passed on so that the caller can check that it was accepted along with the
    // payment screen. A customer is identified by CPF unless the caller passes it empty and gives
    // a CNPJ.
    int vender(QDialog* itens = nullptr, const QString& cpf = QStringLiteral("12345678901"), const QString& cnpj = QString())
    {
        // The screen receives the label's address, so the label is declared first and destroyed
        // last.
        QLabel soma(QStringLiteral("330.00"));
        T_PDV3 f(&soma, itens);
        EXPECT_TRUE(f.criadoComSucesso());
        f.vendedor = QStringLiteral("002");
        // 30.00 in cash plus 300.00 on credit covers the 330.00 exactly, leaving no change and
        // nothing owing when finalizar runs.
        f.dinheiro->setText(QStringLiteral("30.00"));
        f.crediario->setText(QStringLiteral("300.00"));
        f.codigoCliente = QStringLiteral("7");
        f.nomeCliente = QStringLiteral("MARIA");
        f.cpfCliente = cpf;
        f.cnpjCliente = cnpj;
        f.finalizar();
        EXPECT_TRUE(f.gravada);
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        return f.doc;
    }

    static int contar(const char* sql) { return testkit::db().scalar(QString::fromLatin1(sql)).toInt(); }

    // What the replaced hooks were asked to print, in call order. A test that sells more than once
    // has to empty it between sales.
    QStringList impressos;
};

TEST_F(EncerramentoVendaTest, StoreCreditOnTheFiscalPrinterPrintsTheAcknowledgementAsALinkedVoucher)
{
    // The open coupon carries the same 30 x 11.00 as the work row, so its subtotal matches the
    // payments that the recording sends to it.
    postest::abrirCupomComArroz(u"30", u"11.00");
    // The subtotal and both payments reach the coupon from the recording itself.
    const int gavetaAntes = bematech().aberturasGaveta();
    QDialog itens;
    const int doc = vender(&itens);

    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    // Only the cheque filling runs after the coupon (it asks nothing when the sale has no cheque).
    EXPECT_EQ(impressos, QStringList{QStringLiteral("cheques")});
    EXPECT_EQ(itens.result(), int(QDialog::Accepted));
    // Compared with the count taken before the sale: the drawer opens once for the whole sale, not
    // once per payment or per printed document.
    EXPECT_EQ(bematech().aberturasGaveta(), gavetaAntes + 1);
    // Neither the coupon nor the linked voucher may stay open.
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    const QString fita = bematech().tapeText();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The amount owed is the 300.00 of the instalments, without the 30.00 paid down, and the due
    // date written in full is that of the last instalment, 10 March 2027. The first two lines
    // belong to the coupon's footer and the rest to the voucher, which is why the document number
    // is looked for in two spellings.
    for (const QString& linha :
         {QStringLiteral(" Doc:%1 Oper:ANA").arg(doc), QStringLiteral(" Vendedor:002"),
          QStringLiteral("COMPROVANTE NÃO FISCAL VINCULADO"), QStringLiteral("   COMPRA CREDIARIO / DEBITO "),
          QStringLiteral("Doc. :%1").arg(doc), QStringLiteral("Valor devido : R$300.00"),
          QStringLiteral("(") + ValorPorExtenso(Currency::fromUnits(300)) +
              QStringLiteral(") em moeda corrente do país."),
          QStringLiteral("Vencimento: 10 de março de 2027"), QStringLiteral("Entrada: R$30.00 %1 DH").arg(hoje),
          QStringLiteral("Parcela 1/3 :10/01/2027  :  R$ 100.00"),
          QStringLiteral("Parcela 2/3 :10/02/2027  :  R$ 100.00"),
          QStringLiteral("Parcela 3/3 :10/03/2027  :  R$ 100.00"),
          QStringLiteral("Estou ciente do debito acima relacionado."), QStringLiteral("7 - MARIA CPF:12345678901"),
          QString(38, QLatin1Char('-')), QStringLiteral("            ASSINATURA")})
        EXPECT_TRUE(fita.contains(linha)) << linha.toStdString() << "\n" << fita.toStdString();
    // indexOf gives -1 for a text that is absent, which would satisfy this comparison for 1/3; the
    // loop above has already checked that both lines are there.
    EXPECT_TRUE(fita.indexOf(QStringLiteral("Parcela 1/3")) < fita.indexOf(QStringLiteral("Parcela 3/3")));
    EXPECT_EQ(contar("select count(*) from vendas"), 0);
    // One customer movement for each of the three instalments; the cash paid down creates none.
    EXPECT_EQ(contar("select count(*) from crmovclientes"), 3);
}

// A company customer has no CPF: its acknowledgement names its CNPJ.
TEST_F(EncerramentoVendaTest, StoreCreditAcknowledgementOfACompanyNamesItsCnpj)
{
    postest::abrirCupomComArroz(u"30", u"11.00");
    // The subtotal and both payments reach the coupon from the recording itself.
    QDialog itens;
    // The CPF is passed as a null string, so the CNPJ is the only identification the
    // acknowledgement can print.
    vender(&itens, QString(), QStringLiteral("11222333000181"));
    const QString fita = bematech().tapeText();
    EXPECT_TRUE(fita.contains(QStringLiteral("7 - MARIA CNPJ:11222333000181"))) << fita.toStdString();
    // "CNPJ:" does not contain "CPF:", so this catches an empty CPF label printed beside the CNPJ.
    EXPECT_FALSE(fita.contains(QStringLiteral("CPF:"))) << fita.toStdString();
}

// Cash equal to the total ends the sale from the cash field alone: the exit handler records it and
// closes both dialogs, with no call to finalizar here.
TEST_F(EncerramentoVendaTest, CashWithoutChangeOnTheFiscalPrinterEndsTheCouponWithoutQuestions)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("delete from caixas"));
    // The seeded row becomes 2 x 11.00 = 22.00, and the credit payments are removed above, so that
    // rows, coupon and label agree.
    c.exec(QStringLiteral("update vendas set quantidade=2, total=22.00"));
    postest::abrirCupomComArroz(u"2", u"11.00");
    QDialog itens;
    QLabel soma(QStringLiteral("22.00"));
    T_PDV3 f(&soma, &itens);
    f.dinheiroEnter();
    f.dinheiro->setText(QStringLiteral("22.00"));
    f.dinheiroExit();
    ASSERT_TRUE(f.gravada);
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    const QString fita = bematech().tapeText();
    EXPECT_TRUE(fita.contains(QStringLiteral(" Doc:%1 Oper:ANA").arg(f.doc))) << fita.toStdString();
    // Without store credit there is nothing to acknowledge, so no linked voucher follows the
    // coupon.
    EXPECT_FALSE(fita.contains(QStringLiteral("VINCULADO")));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(itens.result(), int(QDialog::Accepted));
    EXPECT_EQ(contar("select count(*) from vendas"), 0);
}

TEST_F(EncerramentoVendaTest, WithoutFiscalPrinterEachDocumentIsOfferedAndNoStillEmptiesTheWorkRows)
{
    configurarEcf('0');
    Connection& c = testkit::db();
    c.exec(QStringLiteral("update ecf set modelocarne='01', modelopromiss='1', preencherboleto='S' where id=:ip"),
           {{QStringLiteral("ip"), glb_ip}});
    c.exec(QStringLiteral("insert into contratosclientes (descricao) values ('PADRAO')"));
    // The settings were changed directly in the table; they are loaded again so that the sale sees
    // the new models.
    config::carregarEcf(glb_ip);
    struct Caso {
        bool paf;
        std::vector<bool> respostas;
        QStringList impressos;
    };
    // Answers are taken in the order of the questions. In the first case yes, no, yes, no, yes
    // stands for coupon, carnê, promissory note, boleto and contract, so the coupon, the note and
    // the contract are printed. In the second, with glb_PAF on, the coupon is not offered and four
    // refusals suffice. The cheque filling runs in both, as it depends on no answer.
    const Caso casos[] = {
        {false,
         {true, false, true, false, true},
         {QStringLiteral("cupom 02 %1"), QStringLiteral("promissoria"), QStringLiteral("contrato %1"),
          QStringLiteral("cheques")}},
        {true, {false, false, false, false}, {QStringLiteral("cheques")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.paf);
        glb_PAF = caso.paf;
        for (bool r : caso.respostas)
            responder->answer(r);
        QDialog itens;
        const int doc = vender(&itens);
        QStringList perguntas{QStringLiteral("Imprimir carnê ?"), QStringLiteral("Imprimir Nota promissória ?"),
                              QStringLiteral("Imprimir boleto bancário ?"),
                              QStringLiteral("Imprimir contrato de venda ? ")};
        // The coupon question comes first and names the document, so the expected list can be
        // built only after the sale has its number.
        if (!caso.paf)
            perguntas.prepend(QStringLiteral("Imprimir cupom  %1 ? ").arg(doc));
        EXPECT_EQ(responder->texts(), perguntas);
        QStringList esperados;
        // Only entries with a place marker get the number, since arg on a text without one logs a
        // warning.
        for (const QString& e : caso.impressos)
            esperados << (e.contains(QLatin1String("%1")) ? e.arg(doc) : e);
        EXPECT_EQ(impressos, esperados);
        EXPECT_EQ(itens.result(), int(QDialog::Accepted));
        // Refusing every document does not keep the sale on the desk: the work rows are emptied
        // all the same.
        EXPECT_EQ(contar("select count(*) from vendas"), 0);
        EXPECT_EQ(contar("select count(*) from caixas"), 0);
        // The next case sells again from fresh work rows.
        responder->clear();
        impressos.clear();
        c.exec(QStringLiteral(
                   "insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                   "precooriginal, total) values (:ip, 1, '00001', '789', 'ARROZ 5KG', 30, 11.00, 11.00, 330.00)"),
               {{QStringLiteral("ip"), glb_ip}});
        // A single instalment of 300.00 replaces the three of 100.00; with the 30.00 in cash it
        // still adds up to what vender enters.
        c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, data, Nrparcela, vencimento, "
                              "codigocliente) values (:ip, 'DH', 30, current_date, '', null, 0), "
                              "(:ip, 'CR', 300, current_date, '1/1', '2027-01-10', 7)"),
               {{QStringLiteral("ip"), glb_ip}});
    }
}

TEST_F(EncerramentoVendaTest, DeliveryDataReachTheHeaderAndAreClearedAfterThePrintQuestions)
{
    configurarEcf('0');
    struct Caso {
        QString data, hora, gravada, horaGravada;
    };
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // A blank date and an input mask with nothing typed both record today, and a missing time
    // becomes midnight while 14:00:00 is kept. A date typed as 15/01/2027 is stored as 2027-01-15.
    const Caso casos[] = {
        {QString(), QString(), hoje, QStringLiteral("00:00:00")},
        {QStringLiteral("  /  /    "), QStringLiteral("14:00:00"), hoje, QStringLiteral("14:00:00")},
        {QStringLiteral("31/02/2026"), QString(), QStringLiteral("2026-12-10"), QStringLiteral("00:00:00")},
        {QStringLiteral("15/01/2027"), QString(), QStringLiteral("2027-01-15"), QStringLiteral("00:00:00")}};
    Connection& c = testkit::db();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.data.toStdString());
        // Drops the rows from SetUp in the first case, so that the sale is one item of 10.00 paid
        // in cash.
        c.exec(QStringLiteral("delete from caixas"));
        c.exec(QStringLiteral("delete from vendas"));
        c.exec(QStringLiteral(
                   "insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                   "precooriginal, total) values (:ip, 1, '00001', '789', 'ARROZ 5KG', 1, 10.00, 10.00, 10.00)"),
               {{QStringLiteral("ip"), glb_ip}});
        glb_entrega = 1;
        glb_enderecoEntrega = QStringLiteral("RUA DAS FLORES 100");
        glb_responsavelEntrega = QStringLiteral("JOSE");
        QLabel soma(QStringLiteral("10.00"));
        T_PDV3 f(&soma);
        glb_dataEntrega = caso.data;
        glb_horaEntrega = caso.hora;
        f.dinheiroEnter();
        f.dinheiro->setText(QStringLiteral("10.00"));
        // The refusal is queued before the exit handler, which records the sale and asks about
        // printing before it returns.
        responder->answer(false);
        f.dinheiroExit();
        ASSERT_TRUE(f.gravada);
        // Headers of the earlier cases stay in contdocs, so the row is picked by this sale's
        // document number.
        EXPECT_EQ(c.scalar(QStringLiteral("select concat(dataentrega,' ',horaentrega,' ',enderecoentrega,' ',"
                                          "responsavelreceber) from contdocs where documento=:d"),
                           {{QStringLiteral("d"), f.doc}})
                      .toString()
                      .toStdString(),
                  (caso.gravada + QLatin1Char(' ') + caso.horaGravada + QStringLiteral(" RUA DAS FLORES 100 JOSE"))
                      .toStdString());
        // The delivery data are in the header by now; left in the globals, they would be attached
        // to the next sale.
        EXPECT_EQ(glb_entrega, 0);
        EXPECT_TRUE(glb_enderecoEntrega.isEmpty());
        responder->clear();
    }
}

} // namespace
