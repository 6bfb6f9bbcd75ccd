// Pre-sale mode of the payment screen: the rows of a new pre-sale and of a rewrite, the coupon's end
// naming the pre-sale, the print question, the cash handed over kept with it, and a failure leaving
// nothing half-saved.

#include "pos/screens/T_PDV3.h"

#include "core/Relogio.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/Servicos.h"
#include "pos/screens/GlobaisVenda.h"
#include "pos/tests/ServicosPdvTeste.h"
#include "platform/testkit/Usuario.h"
#include "printing/DadosCupom.h"
#include "printing/Servicos.h"
#include "pos/tests/PosTestSupport.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Runs the payment screen in pre-sale mode against a small sale and compares the saved tables as
// text. Receipts are recorded in a list instead of printed, and the clock is fixed so that the
// delivery time can be compared.
class PreVendaTest : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // The saved horaentrega is expected to be exactly 15:30:00.
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 10), QTime(15, 30, 0)));
        testkit::clearTables(
            {"caixas", "contdocs", "processo", "contprevendas", "vendaprevenda", "caixaprevenda", "clientes"});
        configurarEcf('0');
        // With inalterada at 1 saving makes a new pre-sale; with 0 it rewrites the one in
        // glb_numeroPreVenda. Tests of a rewrite change both before saving.
        glb_preVenda = 1;
        glb_preVendaInalterada = 1;
        glb_numeroPreVenda = 0;
        pos::limparEntrega();
        dadosIniciais();
        // Each receipt becomes "model number", such as "02 500". The lambda captures this, so
        // TearDown has to install the services again before the fixture is gone.
        printing::servicos().imprimirRecibo = [this](const QString& modelo, const printing::DadosRecibo& d) {
            recibos << QStringLiteral("%1 %2").arg(modelo).arg(d.documento);
        };
    }

    // A customer, this workstation's two items and three payment lines, and another workstation's item.
    static void dadosIniciais()
    {
        // Clears its own tables so that a test can call it again between cases, as saving removes
        // the work rows.
        testkit::clearTables({"vendas", "caixas", "contprevendas", "vendaprevenda", "caixaprevenda", "clientes"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into clientes (Codigo, Nome, cpf) values (7, 'MARIA', '12345678901')"));
        // The two items come to 21.00 + 5.00 = 26.00, the sum the tests hand to the screen.
        c.exec(QStringLiteral(
                   "insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                   "precooriginal, total) values (:ip, 1, '00001', '789', 'ARROZ 5KG', 2, 10.50, 10.50, 21.00), "
                   "(:ip, 2, '00001', '790', 'FEIJAO', 1, 5.00, 5.00, 5.00)"),
               {{QStringLiteral("ip"), glb_ip}});
        // Another workstation's sale in progress is never touched.
        c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                              "total) values ('10.0.0.99', 1, '00001', '789', 'ARROZ 5KG', 1, 10.50, 10.50)"));
        // 6.00 and 20.00 cover the 26.00. The cheque of zero is there to show that such a line is
        // left out of the saved pre-sale.
        c.exec(
            QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, data, Nrparcela, vencimento) values "
                           "(:ip, 'DH', 6.00, current_date, '', current_date), "
                           "(:ip, 'CR', 20.00, current_date, '1/1', '2027-01-10'), "
                           "(:ip, 'CH', 0, current_date, '', current_date)"),
            {{QStringLiteral("ip"), glb_ip}});
    }
    void TearDown() override
    {
        // The globals, the clock and the services outlive the test, so each is put back here,
        // before the base class takes down its own part.
        postest::instalarServicosPdv();
        glb_preVenda = 0;
        glb_preVendaInalterada = 1;
        relogio::fixarAgora(QDateTime());
        PosTest::TearDown();
    }

    // The coupon of the workstation's two packs of rice (26.00) opened on the fiscal printer, as the item
    // screen leaves it.
    static void abrirCupomDoArroz()
    {
        // configurarEcf writes the row anew without modelocupom, so the coupon model is set
        // afterwards and the row loaded a second time.
        configurarEcf('1');
        testkit::db().exec(QStringLiteral("update ecf set modelocupom='01' where id=:ip"),
                           {{QStringLiteral("ip"), glb_ip}});
        config::carregarEcf(glb_ip);
        // 2 x 13.00 = 26.00, so the coupon agrees with the sum on the payment screen.
        postest::abrirCupomComArroz(u"2", u"13.00");
    }

    // Saves through the payment screen and returns the number shown in the question.
    int salvar(const QString& soma, bool comCrediario, const QString& desconto = QStringLiteral("0.00"))
    {
        // Declared before the form, which holds its address, so it is destroyed after it.
        QLabel txtsoma(soma);
        T_PDV3 f(&txtsoma);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(f.criadoComSucesso());
        f.vendedor = QStringLiteral("002");
        f.classe = QStringLiteral("A");
        f.codigoCliente = QStringLiteral("7");
        f.nomeCliente = QStringLiteral("MARIA");
        f.txtdesconto->setText(desconto);
        f.ValorServicos = Currency::fromString(u"4.00");
        f.cartaofidelidade = QStringLiteral("31");
        // Only the field on the screen differs; the payment rows in caixas are the same either
        // way. It is this field that decides whether a new pre-sale keeps its customer.
        if (comCrediario)
            f.crediario->setText(QStringLiteral("20.00"));
        else
            f.cheque->setText(QStringLiteral("0.00"));
        // Called directly, without keys or focus. The result and the number are read while the
        // form still exists; the number is 0 if saving failed.
        f.finalizar();
        resultado = f.result();
        return f.doc;
    }

    // The rows of a query, fields joined by blanks and rows by "|".
    static std::string linhas(const QString& sql) { return varios(testkit::linhas(testkit::db(), sql)); }
    // std::string prints as readable text when a comparison fails, which a QString does not do by
    // itself.
    static std::string um(const QString& texto) { return texto.toStdString(); }
    static std::string varios(const QStringList& textos) { return textos.join(QLatin1Char('|')).toStdString(); }

    QStringList recibos;
    // Neither Accepted (1) nor Rejected (0), so a match shows that the form was really run.
    int resultado = -1;
};

// The same sale is saved twice, without and with store credit, and only the customer's columns may
// differ.
TEST_F(PreVendaTest, NewPreSaleKeepsTheCustomerOnlyWithStoreCredit)
{
    struct Caso {
        bool crediario;
        QString cliente;
    };
    for (const Caso& caso : {Caso{false, QStringLiteral("0 null")}, Caso{true, QStringLiteral("7 MARIA")}}) {
        SCOPED_TRACE(caso.crediario);
        // The first round's save emptied the work tables and left a pre-sale behind; both are put
        // back to the start.
        dadosIniciais();
        responder->answer(false);
        const int numero = salvar(QStringLiteral("26.00"), caso.crediario, QStringLiteral("1.50"));
        ASSERT_GT(numero, 0);
        EXPECT_EQ(varios(responder->texts()), um(QStringLiteral("Imprimir Pre-Venda %1 ? ").arg(numero)));
        EXPECT_TRUE(recibos.isEmpty()); // "Não": nothing printed
        EXPECT_EQ(resultado, int(QDialog::Accepted));
        // ifnull makes a missing name visible as "null"; the code is then 0.
        EXPECT_EQ(linhas(QStringLiteral("select codigocliente, ifnull(cliente,'null') from contprevendas")),
                  um(caso.cliente));
        // The header takes 26.00 and 1.50 with four decimals. Without a fiscal printer the coupon
        // number is 000000. The last column compares the date with the database's own, so it reads
        // 1.
        EXPECT_EQ(linhas(QStringLiteral(
                      "select codigofilial, enderecoip, operador, valor, vendedor, desconto, "
                      "cartaofidelidade, ncupomfiscal, devolucao, cast(horaentrega as char), data=current_date "
                      "from contprevendas")),
                  um(QStringLiteral("00001 10.0.0.9 ANA 26.0000 002 1.5000 31 000000 0 15:30:00 1")));
        EXPECT_EQ(
            linhas(QStringLiteral("select codigo, documento, operador, classe from vendaprevenda order by nrcontrole")),
            varios({QStringLiteral("789 %1 ANA A").arg(numero), QStringLiteral("790 %1 ANA A").arg(numero)}));
        // The zero line is not copied; the discount and the services total sit on one line.
        EXPECT_EQ(linhas(QStringLiteral("select tipopagamento, valor, documento, vendedor, vrdesconto, valorservicos "
                                        "from caixaprevenda order by inc")),
                  varios({QStringLiteral("DH 6.00 %1 002 1.50 4.00").arg(numero),
                          QStringLiteral("CR 20.00 %1 002 0.00 0.00").arg(numero)}));
        // The work rows of this workstation are gone; the other workstation's stay.
        EXPECT_EQ(linhas(QStringLiteral("select id from vendas")), um(QStringLiteral("10.0.0.99")));
        // The seed put payment rows only for this workstation, so the whole table has to be empty.
        EXPECT_EQ(linhas(QStringLiteral("select count(*) from caixas")), um(QStringLiteral("0")));
        EXPECT_EQ(glb_preVendaInalterada, 1);
        // The texts pile up, and the next round compares the complete list.
        responder->clear();
    }
}

// Rewrites a pre-sale made on another workstation by another operator, to tell the columns that
// stay from those that are taken from the new save.
TEST_F(PreVendaTest, RewriteKeepsCustomerDiscountCardAndCouponAndReplacesRows)
{
    Connection& c = testkit::db();
    c.exec(
        QStringLiteral("insert into contprevendas (numero, codigofilial, enderecoip, operador, codigocliente, cliente, "
                       "valor, desconto, cartaofidelidade, ncupomfiscal, vendedor) values (500, '00001', '10.0.0.3', "
                       "'BIA', 9, 'JOSE', 99, 3, '12', '000123', '001')"));
    // These old rows carry the other workstation's address, so they have to be found by document
    // number to be replaced.
    c.exec(QStringLiteral(
        "insert into vendaprevenda (id, documento, nrcontrole, codigo) values ('10.0.0.3', 500, 1, 'OLD')"));
    c.exec(QStringLiteral("insert into caixaprevenda (EnderecoIP, documento, tipopagamento, valor) values "
                          "('10.0.0.3', 500, 'DH', 99)"));
    // A newer pre-sale of this workstation: the rewritten one is still the one printed.
    c.exec(QStringLiteral(
        "insert into contprevendas (numero, codigofilial, enderecoip) values (501, '00001', '10.0.0.9')"));
    // Selects the rewrite of number 500; the save must return that number and create no new one.
    glb_preVendaInalterada = 0;
    glb_numeroPreVenda = 500;
    responder->answer(true);
    EXPECT_EQ(salvar(QStringLiteral("26.00"), false), 500);
    EXPECT_EQ(varios(responder->texts()), um(QStringLiteral("Imprimir Pre-Venda 500 ? ")));
    // Model 02 is the receipt without a fiscal printer; with one, the coupon test expects 01.
    EXPECT_EQ(varios(recibos), um(QStringLiteral("02 500")));
    EXPECT_EQ(linhas(QStringLiteral("select codigocliente, ifnull(cliente,'null'), desconto, cartaofidelidade, "
                                    "ncupomfiscal, valor, operador, enderecoip, vendedor from contprevendas "
                                    "where numero=500")),
              um(QStringLiteral("9 null 3.0000 12 000123 26.0000 ANA 10.0.0.9 002")));
    EXPECT_EQ(linhas(QStringLiteral("select codigo from vendaprevenda where documento=500 order by nrcontrole")),
              varios({QStringLiteral("789"), QStringLiteral("790")}));
    EXPECT_EQ(linhas(QStringLiteral("select tipopagamento, valor from caixaprevenda where documento=500 order by inc")),
              varios({QStringLiteral("DH 6.00"), QStringLiteral("CR 20.00")}));
    // Back to 1 from the 0 set above, so the next save makes a new pre-sale.
    EXPECT_EQ(glb_preVendaInalterada, 1);
}

// Saving must be all or nothing. One case breaks it while the items are copied, the other asks to
// rewrite a number that is not in the table.
TEST_F(PreVendaTest, FailureLeavesNoHeaderWithoutItemsAndKeepsTheWorkRows)
{
    struct Caso {
        const char* nome;
        int inalterada;
        bool gatilho;
    };
    for (const Caso& caso : {Caso{"copy of the items fails", 1, true}, Caso{"pre-sale to rewrite is gone", 0, false}}) {
        SCOPED_TRACE(caso.nome);
        Connection& c = testkit::db();
        // The trigger makes every insert into vendaprevenda fail with an error raised by the
        // database itself.
        if (caso.gatilho)
            c.exec(QStringLiteral("create trigger falha_vendaprevenda before insert on vendaprevenda for each row "
                                  "signal sqlstate '45000' set message_text = 'falha simulada'"));
        glb_preVendaInalterada = caso.inalterada;
        // Matters only in the second case: number 777 does not exist. In the first, inalterada is
        // 1 and a new pre-sale is tried.
        glb_numeroPreVenda = 777;
        const int numero = salvar(QStringLiteral("26.00"), false);
        // Dropped before any check, because a failed ASSERT leaves the test and the trigger would
        // then break the tests that follow.
        if (caso.gatilho)
            c.exec(QStringLiteral("drop trigger falha_vendaprevenda"));
        EXPECT_EQ(numero, 0);
        // Exactly one text: the error, and no question about printing. The ASSERT also protects
        // first() from an empty list.
        ASSERT_EQ(responder->texts().size(), 1);
        EXPECT_TRUE(responder->texts().first().startsWith(
            QStringLiteral("Inserindo documento. Informe o erro abaixo ao suporte : \r\r")));
        EXPECT_EQ(linhas(QStringLiteral("select count(*) from contprevendas")), um(QStringLiteral("0")));
        EXPECT_EQ(linhas(QStringLiteral("select count(*) from vendaprevenda")), um(QStringLiteral("0")));
        // Both items are still there and their document numbers add up to 0, so no number was left
        // on them. The second case runs on these same rows, as they are not seeded again.
        EXPECT_EQ(linhas(QStringLiteral("select count(*), sum(documento) from vendas where id='10.0.0.9'")),
                  um(QStringLiteral("2 0")));
        // Three rows, the cheque of zero among them, still without a document number.
        EXPECT_EQ(linhas(QStringLiteral("select count(*), sum(documento) from caixas")), um(QStringLiteral("3 0")));
        responder->clear();
    }
}

TEST_F(PreVendaTest, WithFiscalPrinterTheCouponEndsNamingThePreSale)
{
    abrirCupomDoArroz();
    // The coupon is left as after payment: closing begun and 26.00 paid. Only its end is missing,
    // and saving the pre-sale has to supply it.
    fiscal::mostrar(IniciarFechamentoCupom(fiscal::impressora(), QStringLiteral("$"), QStringLiteral("D"), Currency()));
    fiscal::mostrar(
        EfetuarPagamentoCupom(fiscal::impressora(), QStringLiteral("Dinheiro"), Currency::fromString(u"26.00")));
    // Read while the coupon is still open, as this is the number the pre-sale must keep.
    const int coo = bematech().coo();
    responder->answer(true);
    const int numero = salvar(QStringLiteral("26.00"), false);
    ASSERT_GT(numero, 0);
    EXPECT_EQ(varios(recibos), um(QStringLiteral("01 %1").arg(numero)));
    // Padded with zeros to six digits, so 12 is stored as 000012.
    EXPECT_EQ(linhas(QStringLiteral("select ncupomfiscal from contprevendas")),
              um(QStringLiteral("%1").arg(coo, 6, 10, QLatin1Char('0'))));
    // No document may stay open on the printer after the save.
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("Pre-venda(DAV): %1 Oper:ANA").arg(numero)))
        << bematech().tapeText().toStdString();
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral(" Vendedor:002")));
    // The operator is told the coupon is already printed and closed, before the customer pays.
    EXPECT_EQ(responder->texts(),
              (QStringList{QStringLiteral("Pré-venda %1 gravada. O cupom fiscal %2 foi impresso e encerrado agora no "
                                          "ECF com o pagamento informado. Ao finalizar a pré-venda no caixa "
                                          "(\"Importar Pré-venda\" na venda balcão), a venda fica com este cupom e "
                                          "nenhum outro é impresso.")
                               .arg(numero)
                               .arg(coo, 6, 10, QLatin1Char('0')),
                           QStringLiteral("Imprimir Pre-Venda %1 ? ").arg(numero)}));
}

// 30.00 handed over by keys for a pre-sale of 26.00 on the fiscal printer: the coupon ends with the change
// of 4.00, and the pre-sale keeps the 30.00, which its receipt prints with that change.
TEST_F(PreVendaTest, TheCashHandedOverIsKeptWithThePreSaleAndPrintedWithItsChange)
{
    abrirCupomDoArroz();
    QStringList recibo;
    // Loads the receipt's data from the database instead of the screen, so the amounts checked are
    // those really saved with the pre-sale.
    printing::servicos().imprimirRecibo = [&](const QString&, const printing::DadosRecibo& d) {
        const printing::DadosCupom dc = printing::carregarDadosCupom(testkit::db(), d);
        recibo << QStringLiteral("PAGO %1 TROCO %2").arg(dc.totalPago.format(u"##0.00"), dc.troco.format(u"##0.00"));
    };
    responder->setDefaultAnswer(true); // "Imprimir Pre-Venda N ? "
    QLabel txtsoma(QStringLiteral("26.00"));
    T_PDV3 f(&txtsoma);
    ASSERT_TRUE(f.criadoComSucesso());
    f.FormShow();
    testkit::mostrar(f);
    // At most three tries, so a focus that never leaves the discount field ends in the failed
    // check below and not in an endless loop.
    for (int i = 0; i < 3 && testkit::nomeFocado() == QLatin1String("txtdesconto"); ++i)
        testkit::tecla(Qt::Key_Return); // no discount
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
    // Enter on 30 covers the 26.00, which completes the payment and saves without a further key.
    testkit::digitarEnter(QStringLiteral("30"));
    ASSERT_TRUE(f.gravada) << varios(responder->texts());
    EXPECT_EQ(f.troco->text(), QStringLiteral("4.00"));
    // The sale's value stays 26.00; the cash handed over is kept apart in totalpago.
    EXPECT_EQ(linhas(QStringLiteral("select concat(valor, ' ', totalpago) from contprevendas")), um("26.0000 30.00"));
    QStringList troco;
    // All change lines are collected and compared as a list, so a second one would fail too.
    // simplified() reduces the tape's padding to single blanks; the printer writes 4,00 with a
    // comma where the screen shows 4.00.
    for (const QString& linha : bematech().tape()) {
        if (linha.startsWith(QLatin1String("TROCO")))
            troco << linha.simplified();
    }
    EXPECT_EQ(troco, QStringList{QStringLiteral("TROCO R$ 4,00")}) << bematech().tapeText().toStdString();
    EXPECT_EQ(varios(recibo), um(QStringLiteral("PAGO 30.00 TROCO 4.00")));
}

} // namespace
