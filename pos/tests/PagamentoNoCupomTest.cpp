// The cash desk's card, two-card and return-credit sales, from the item screen to the closed coupon,
// driven by keys and by the mouse, on every printer model: the coupon closes with the payment forms the
// sale records. A payment the printer refuses is told and records nothing; a payment screen opened
// again on a coupon that took payments (the program ended in the middle of a card payment, or the
// cashier left with Esc) records the sale with the payments on the tape, never with others.

#include "PagamentoPelaTela.h"
#include "PosTestSupport.h"
#include "ServicosPdvTeste.h"
#include "fiscal/CupomFiscal.h"
#include "platform/db/DbError.h"
#include "platform/testkit/Usuario.h"
#include "pos/GravacaoVenda.h"
#include "pos/Servicos.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace postest {

namespace {

using Roteiro = std::function<void(T_PDV3&)>;

QString focadoNoCupom()
{
    return testkit::nomeFocado();
}

// Replaces what the focused field holds.
void substituir(const QString& texto)
{
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(texto);
}

struct Modelo {
    char codigo;
    devices::Vendor vendor;
    const char* nome;
};
const Modelo kModelos[] = {{'1', devices::Vendor::Bematech, "Bematech"},
                           {'3', devices::Vendor::Elgin, "Elgin"},
                           {'4', devices::Vendor::Daruma, "Daruma"},
                           {'5', devices::Vendor::Sweda, "Sweda"},
                           {'6', devices::Vendor::Epson, "Epson"}};

} // namespace

class PagamentoNoCupom : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "cartoes", "movcartoes",
                              "devolucao", "contdevolucao"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into cartoes (codigofilial, descricao, tipo, tipopagamento, DescricaoPgtCupom, "
                              "rede) values ('00001', 'VISA CREDITO', 'CA', 'CR', 'Cartao', 0), "
                              "('00001', 'MASTER', 'CA', 'CR', 'Cartao', 0)"));
        produto("900", "", "PANELA", "100.00", "50");
        produto("901", "", "TAMPA", "30.00", "50");
        // A closed return, not yet used, worth the lid.
        c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, produto, quantidade, preco, custo, "
                              "encerrado, finalizada, observacao) values (7, '00001', '901', 'TAMPA', 1, 30.00, 10, "
                              "'S', 'N', 'TROCA')"));
        for (const Modelo& m : kModelos)
            devices::fiscalPrinter(m.vendor).reset();
    }
    void TearDown() override
    {
        instalarServicosPdv();
        pos::definirPassoGravacaoParaTestes({});
        PosTest::TearDown();
    }

    static devices::SimulatedFiscalPrinter& impressora(char modelo)
    {
        for (const Modelo& m : kModelos) {
            if (m.codigo == modelo)
                return devices::fiscalPrinter(m.vendor);
        }
        return bematech();
    }

    // The lines of the fiscal coupons on the tape that start with the text, blanks squeezed (the card's
    // linked voucher, printed after the coupon, repeats the payment: it is not counted).
    static QStringList naFita(devices::SimulatedFiscalPrinter& p, const QString& inicio)
    {
        QStringList l;
        bool noCupom = false;
        for (const QString& linha : p.tape()) {
            if (linha == QLatin1String("CUPOM FISCAL"))
                noCupom = true;
            else if (linha.startsWith(QLatin1String("-----")))
                noCupom = false;
            else if (noCupom && linha.startsWith(inicio))
                l << linha.simplified();
        }
        return l;
    }

    // The lines of the linked vouchers on the tape that name a payment or a card, blanks squeezed: what
    // the customer signs for.
    static QStringList nosComprovantes(devices::SimulatedFiscalPrinter& p)
    {
        QStringList l;
        bool noComprovante = false;
        for (const QString& linha : p.tape()) {
            if (linha.contains(QStringLiteral("COMPROVANTE NÃO FISCAL VINCULADO")))
                noComprovante = true;
            else if (linha == QLatin1String("CUPOM FISCAL"))
                noComprovante = false;
            else if (noComprovante &&
                     (linha.startsWith(QLatin1String("Cartao")) || linha.contains(QLatin1String("Parc."))))
                l << linha.simplified();
        }
        return l;
    }
    // What the card panel shows of the card being typed: card, number, holder, count, the value beside
    // the count, whether OK can be clicked.
    static QStringList painelCartao(T_PDV3& f)
    {
        return {f.ValorCA->text(),     f.ComboCartao->currentText(), f.Txtnumero->text(),
                f.txtnomecartao->text(), f.txtParcCA->text(),          f.Label46->text(),
                QString::number(f.btokcartao->isEnabled())};
    }

    static QStringList linhas(const QString& sql) { return testkit::linhas(testkit::db(), sql); }
    // The payment rows recorded for the document, "type value", by type.
    static QStringList caixaDoDocumento(int doc)
    {
        return linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa where documento=") +
                      QString::number(doc) + QStringLiteral(" order by tipopagamento"));
    }
    // A new sale: the last one's rows, tape and messages gone, the return unused again.
    void novaVenda()
    {
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "movcartoes", "pagamentoscupom"});
        testkit::db().exec(QStringLiteral("update devolucao set finalizada='N'"));
        bematech().reset();
        responder->clear();
    }

    // A product rung up on the shown item screen, then Page Up and the payment screen driven by the
    // road; the document recorded (0 when none).
    int vender(T_PDV2& itens, const char* codigo, const Roteiro& roteiro)
    {
        testkit::mostrar(itens);
        EXPECT_EQ(focadoNoCupom(), QStringLiteral("txtcodigo"));
        testkit::digitarEnter(QString::fromLatin1(codigo));
        return pagar(itens, roteiro);
    }
    int pagar(T_PDV2& itens, const Roteiro& roteiro)
    {
        return postest::pagarPelaTela(*responder, roteiro);
    }

    // Keys: the card panel of the whole amount (cash, store credit, vouchers and cheque passed with 0).
    static void aoCartaoPorTeclas(T_PDV3& f)
    {
        for (const char* campo : {"dinheiro", "crediario", "ticket", "cheque"}) {
            ASSERT_EQ(focadoNoCupom(), QString::fromLatin1(campo));
            testkit::digitarEnter(QStringLiteral("0"));
        }
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("cartao"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_TRUE(f.pnlCA->isVisible());
    }
    // Keys: one card of the panel, up to its count; Enter there goes on to OK.
    static void cartaoPorTeclas(T_PDV3& f, const QString& valor, const QString& cartao)
    {
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("ValorCA"));
        substituir(valor);
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("ComboCartao"));
        const int alvo = f.ComboCartao->findText(cartao);
        for (int i = 0; i < 10 && f.ComboCartao->currentText() != cartao; ++i)
            testkit::tecla(f.ComboCartao->currentIndex() < alvo ? Qt::Key_Down : Qt::Key_Up);
        testkit::tecla(Qt::Key_Return);
        testkit::digitarEnter(QStringLiteral("4111111111111111"));
        testkit::digitarEnter(QStringLiteral("jose"));
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("txtParcCA"));
        testkit::digitarEnter(QStringLiteral("1"));
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("btokcartao"));
    }
    // Mouse: the cash field left at 0 by a click into the card field, which takes the amount, typed there
    // and a click into "Devoluções" that leaves it: the card panel opens.
    static void aoCartaoComMouse(T_PDV3& f)
    {
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("dinheiro"));
        testkit::digitar(QStringLiteral("0"));
        testkit::clicarEm(f.cartao);
        ASSERT_EQ(f.cartao->text(), f.lblTotal->text());
        substituir(f.cartao->text());
        testkit::clicarEm(f.devolucao);
        ASSERT_TRUE(f.pnlCA->isVisible());
    }
    // Mouse: one card of the panel, then OK.
    static void cartaoComMouse(T_PDV3& f, const QString& valor, const QString& cartao)
    {
        testkit::clicarEm(f.ValorCA);
        substituir(valor);
        testkit::escolherComMouse(f.ComboCartao, cartao);
        testkit::clicarEm(f.Txtnumero);
        testkit::digitar(QStringLiteral("5555666677778888"));
        testkit::clicarEm(f.txtParcCA);
        substituir(QStringLiteral("1"));
        testkit::clicar(f.btokcartao);
    }
};

// One card of 100.00, two cards of 60.00 and 40.00, and a return credit of 30.00, by keys and by the
// mouse: each coupon closes with its payment, and the rows recorded carry the same. Each card gets a
// voucher of its own with its card, number, instalments and amount (one payment of 100.00 on the coupon
// split over two cards still makes two), and the panel of the second card shows that card alone.
TEST_F(PagamentoNoCupom, CardTwoCardAndReturnCreditSalesCloseTheirCouponsByKeysAndByMouse)
{
    const Roteiro umCartaoTeclas = [](T_PDV3& f) {
        aoCartaoPorTeclas(f);
        cartaoPorTeclas(f, QStringLiteral("100"), QStringLiteral("VISA CREDITO"));
        testkit::tecla(Qt::Key_Return);
    };
    const QStringList segundoCartao{QStringLiteral("40.00"), QString(), QString(), QString(),
                                    QStringLiteral("1"),     QString(), QStringLiteral("0")};
    const Roteiro doisCartoesTeclas = [&](T_PDV3& f) {
        aoCartaoPorTeclas(f);
        cartaoPorTeclas(f, QStringLiteral("60"), QStringLiteral("VISA CREDITO"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(painelCartao(f), segundoCartao);
        cartaoPorTeclas(f, QStringLiteral("40"), QStringLiteral("MASTER"));
        EXPECT_EQ(f.Label46->text(), QStringLiteral("40.00"));
        testkit::tecla(Qt::Key_Return);
    };
    const Roteiro devolucaoTeclas = [](T_PDV3& f) {
        for (int i = 0; i < 5; ++i)
            testkit::digitarEnter(QStringLiteral("0")); // cash, store credit, vouchers, cheque, card
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("devolucao"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("nrdevolucao"));
        testkit::digitarEnter(QStringLiteral("7"));
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("BitBtn14"));
        testkit::tecla(Qt::Key_Return);
    };
    const Roteiro umCartaoMouse = [](T_PDV3& f) {
        aoCartaoComMouse(f);
        cartaoComMouse(f, QStringLiteral("100"), QStringLiteral("VISA CREDITO"));
    };
    const Roteiro doisCartoesMouse = [&](T_PDV3& f) {
        aoCartaoComMouse(f);
        cartaoComMouse(f, QStringLiteral("60"), QStringLiteral("VISA CREDITO"));
        ASSERT_EQ(painelCartao(f), segundoCartao);
        cartaoComMouse(f, QStringLiteral("40"), QStringLiteral("MASTER"));
    };
    const Roteiro devolucaoMouse = [](T_PDV3& f) {
        testkit::digitar(QStringLiteral("0"));
        testkit::clicarEm(f.devolucao);
        ASSERT_EQ(f.devolucao->text(), QStringLiteral("30.00"));
        substituir(QStringLiteral("30"));
        testkit::clicarEm(f.cartao); // leaving the return field typed opens its panel
        ASSERT_TRUE(f.pnlDV->isVisible());
        testkit::clicarEm(f.txtnrdevolucao);
        substituir(QStringLiteral("7"));
        testkit::clicar(f.BitBtn14);
    };
    struct Caso {
        const char* nome;
        const char* produto;
        Roteiro roteiro;
        QStringList fita;         // the payment lines of the tape
        QStringList caixa;        // the payment rows recorded
        const char* total;        // contdocs.total
        QStringList comprovantes; // the vouchers' payment and card lines
    };
    const QStringList cartao100{QStringLiteral("Cartao 100,00")};
    const QStringList ca100{QStringLiteral("CA 100.00")};
    const QStringList ca6040{QStringLiteral("CA 40.00"), QStringLiteral("CA 60.00")};
    const auto doisComprovantes = [](const char* final) {
        const QString numero = QStringLiteral("************") + QLatin1String(final);
        return QStringList{QStringLiteral("Cartao 60,00"),
                           QStringLiteral("VISA CREDITO ") + numero + QStringLiteral("Parc.1"),
                           QStringLiteral("Cartao 40,00"),
                           QStringLiteral("MASTER ") + numero + QStringLiteral("Parc.1")};
    };
    const std::vector<Caso> casos{
        {"one card, keys", "900", umCartaoTeclas, cartao100, ca100, "100.00",
         {QStringLiteral("Cartao 100,00"), QStringLiteral("VISA CREDITO ************1111Parc.1")}},
        {"two cards, keys", "900", doisCartoesTeclas, cartao100, ca6040, "100.00", doisComprovantes("1111")},
        {"return credit, keys", "901", devolucaoTeclas, {QStringLiteral("Devolucao 30,00")}, {QStringLiteral("DV 30.00")},
         "0.00", {}},
        {"one card, mouse", "900", umCartaoMouse, cartao100, ca100, "100.00",
         {QStringLiteral("Cartao 100,00"), QStringLiteral("VISA CREDITO ************8888Parc.1")}},
        {"two cards, mouse", "900", doisCartoesMouse, cartao100, ca6040, "100.00", doisComprovantes("8888")},
        {"return credit, mouse", "901", devolucaoMouse, {QStringLiteral("Devolucao 30,00")},
         {QStringLiteral("DV 30.00")}, "0.00", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "movcartoes"});
        testkit::db().exec(QStringLiteral("update devolucao set finalizada='N'"));
        bematech().reset();
        responder->clear();
        T_PDV2 itens;
        const int doc = vender(itens, k.produto, k.roteiro);
        ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(responder->texts().filter(QStringLiteral("Imprimir")), QStringList());
        EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
        EXPECT_EQ(naFita(bematech(), QStringLiteral("Cartao")) + naFita(bematech(), QStringLiteral("Devolucao")) +
                      naFita(bematech(), QStringLiteral("Dinheiro")),
                  k.fita)
            << bematech().tapeText().toStdString();
        EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa where documento=") +
                         QString::number(doc) + QStringLiteral(" order by tipopagamento, valor")),
                  k.caixa);
        EXPECT_EQ(linhas(QStringLiteral("select total from contdocs where documento=") + QString::number(doc)),
                  QStringList{QString::fromLatin1(k.total)});
        EXPECT_EQ(nosComprovantes(bematech()), k.comprovantes) << bematech().tapeText().toStdString();
        EXPECT_EQ(itens.result(), int(QDialog::Accepted));
    }
    // The return paid one sale: it is used, its goods back as a negative line of that sale.
    EXPECT_EQ(linhas(QStringLiteral("select finalizada from devolucao")), QStringList{QStringLiteral("S")});
    EXPECT_EQ(linhas(QStringLiteral("select concat(codigo, ' ', quantidade, ' ', numerodevolucao) from venda where "
                                    "quantidade<0")),
              QStringList{QStringLiteral("901 -1.000 7")});
}

// A card sale, a return-credit sale and a store-credit sale by keys on every printer model, the
// terminal's "Usar TEF" blank as a new install leaves it: each takes the forms the cash desk sends from
// a new printer ("Devolucao" and "Crediario" included) and closes the coupon.
TEST_F(PagamentoNoCupom, EveryPrinterModelTakesTheCashDesksPaymentForms)
{
    testkit::clearTables({"clientes", "crmovclientes", "dependentes", "situacaocli"});
    testkit::db().exec(QStringLiteral("insert into clientes (codigo, nome, cpf, cidade, credito) values "
                                      "(7, 'JOAO DA SILVA', '52998224725', 'RECIFE', 1000)"));
    pos::servicos().escolherCliente = [](QWidget*, const QString& texto, bool) {
        return testkit::db().select(QStringLiteral("select * from clientes where codigo=:t"),
                                    {{QStringLiteral("t"), texto}});
    };
    pos::servicos().escolherDependente = [](QWidget*, qint64, const QString&) { return QString(); };
    struct Caso {
        const char* nome;
        const char* produto;
        Roteiro roteiro;
        const char* tipo; // the payment row recorded
    };
    const Caso casos[] = {
        {"card", "900",
         [](T_PDV3& f) {
             aoCartaoPorTeclas(f);
             cartaoPorTeclas(f, QStringLiteral("100"), QStringLiteral("MASTER"));
             testkit::tecla(Qt::Key_Return);
         },
         "CA"},
        {"return credit", "901",
         [](T_PDV3&) {
             for (int i = 0; i < 5; ++i)
                 testkit::digitarEnter(QStringLiteral("0"));
             testkit::tecla(Qt::Key_Return);
             testkit::digitarEnter(QStringLiteral("7"));
             testkit::tecla(Qt::Key_Return);
         },
         "DV"},
        {"store credit", "900",
         [](T_PDV3& f) {
             testkit::digitarEnter(QStringLiteral("0")); // no cash
             ASSERT_EQ(focadoNoCupom(), QStringLiteral("crediario"));
             testkit::tecla(Qt::Key_Return);
             ASSERT_TRUE(f.PnlCR->isVisible());
             testkit::digitarEnter(QStringLiteral("7"));
             testkit::tecla(Qt::Key_Return); // the proposed first due date
             testkit::digitarEnter(QStringLiteral("1"));
             testkit::tecla(Qt::Key_Return); // the interval
             ASSERT_EQ(focadoNoCupom(), QStringLiteral("btConfirmaCR"));
             testkit::tecla(Qt::Key_Return);
         },
         "CR"},
    };
    for (const Modelo& m : kModelos) {
        SCOPED_TRACE(m.nome);
        configurarEcf(m.codigo);
        // The serial port of the printers that have one is opened at login, as the main window does.
        AbrirPortaECF(fiscal::impressora());
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "movcartoes", "crmovclientes"});
            testkit::db().exec(QStringLiteral("update devolucao set finalizada='N'"));
            testkit::db().exec(QStringLiteral("update clientes set debito=0"));
            responder->clear();
            T_PDV2 itens;
            const int doc = vender(itens, k.produto, k.roteiro);
            ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString()
                              << impressora(m.codigo).tapeText().toStdString();
            EXPECT_EQ(impressora(m.codigo).documento(), devices::Documento::Nenhum);
            EXPECT_EQ(impressora(m.codigo).pagamentos().size(), 0u);
            EXPECT_EQ(linhas(QStringLiteral("select tipopagamento from caixa where documento=") + QString::number(doc)),
                      QStringList{QString::fromLatin1(k.tipo)});
        }
        FecharPortaECF(fiscal::impressora());
    }
}

// A printer that does not take the payment (its form not programmed): the cashier is told, nothing is
// recorded and the coupon stays open to be paid otherwise; paid in cash, the books and the tape both
// say cash.
TEST_F(PagamentoNoCupom, APaymentThePrinterRefusesIsToldAndTheSaleIsPaidOtherwise)
{
    bematech().formas().removeAll(QStringLiteral("Devolucao"));
    QStringList depoisDaRecusa;
    T_PDV2 itens;
    const int doc = vender(itens, "901", [&](T_PDV3& f) {
        for (int i = 0; i < 5; ++i)
            testkit::digitarEnter(QStringLiteral("0"));
        testkit::tecla(Qt::Key_Return);
        testkit::digitarEnter(QStringLiteral("7"));
        testkit::clicar(f.BitBtn14);
        depoisDaRecusa << QString::number(f.gravada) << QString::number(f.pnlDV->isVisible()) << focadoNoCupom();
        // Another kind: the panel cancelled, Esc back to cash, which takes the whole amount.
        testkit::clicar(f.BitBtn15);
        testkit::tecla(Qt::Key_Escape);
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("dinheiro"));
        testkit::digitarEnter(QStringLiteral("30"));
    });
    EXPECT_EQ(depoisDaRecusa, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("BitBtn14")}));
    EXPECT_EQ(responder->texts(),
              (QStringList{QStringLiteral("Forma de pagamento não programada !"),
                           QStringLiteral("Pagamento não registrado no cupom fiscal: Devolucao R$ 30,00.\rVerifique a "
                                          "impressora e confirme de novo, ou receba de outra forma.")}));
    ASSERT_GT(doc, 0);
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    EXPECT_EQ(naFita(bematech(), QStringLiteral("Dinheiro")), QStringList{QStringLiteral("Dinheiro 30,00")});
    EXPECT_TRUE(naFita(bematech(), QStringLiteral("Devolucao")).isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa")),
              QStringList{QStringLiteral("DH 30.00")});
    // The return was not used.
    EXPECT_EQ(linhas(QStringLiteral("select finalizada from devolucao")), QStringList{QStringLiteral("N")});
}

// The program ends after the printer took the card and before the sale was recorded (here the
// recording fails and the windows go, as the program does): restarted, the reopened sale is recorded
// with the card on its tape, and its coupon closes. Without the card's lines it is not recorded at all.
TEST_F(PagamentoNoCupom, ASaleReopenedAfterTheProgramEndedIsRecordedWithThePaymentsOnTheCoupon)
{
    for (const bool linhasPerdidas : {false, true}) {
        SCOPED_TRACE(linhasPerdidas);
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "movcartoes", "vendas", "vendascupom",
                              "pagamentoscupom"});
        bematech().reset();
        responder->clear();
        pos::definirPassoGravacaoParaTestes([](const QString& passo) {
            if (passo == QLatin1String("cabecalho"))
                throw DbError(1205, QStringLiteral("Lock wait timeout exceeded"));
        });
        {
            T_PDV2 itens;
            EXPECT_EQ(vender(itens, "900",
                             [](T_PDV3& f) {
                                 aoCartaoPorTeclas(f);
                                 cartaoPorTeclas(f, QStringLiteral("100"), QStringLiteral("VISA CREDITO"));
                                 testkit::tecla(Qt::Key_Return);
                             }),
                      0);
        }
        pos::definirPassoGravacaoParaTestes({});
        ASSERT_EQ(naFita(bematech(), QStringLiteral("Cartao")), QStringList{QStringLiteral("Cartao 100,00")});
        ASSERT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 0);
        if (linhasPerdidas)
            testkit::db().exec(QStringLiteral("delete from caixas"));
        // The program starts again: the printer as its memory file has it, the sale's items resumed.
        bematech().reload();
        responder->clear();
        T_PDV2 itens;
        testkit::mostrar(itens);
        ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("100.00"));
        const int doc = pagar(itens, [](T_PDV3&) {});
        const QString jaTem = QStringLiteral("O cupom fiscal desta venda já tem os pagamentos Cartao R$ 100,00");
        if (linhasPerdidas) {
            EXPECT_EQ(doc, 0);
            EXPECT_EQ(responder->texts(),
                      QStringList{jaTem + QStringLiteral(", mas a venda não tem as linhas de pagamento de Cartão.\r"
                                                         "Cancele o cupom nos comandos do ECF [ F7 ] e refaça a venda.")});
            EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 0);
            EXPECT_EQ(bematech().documento(), devices::Documento::CupomFiscal);
            continue;
        }
        ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(responder->texts(), QStringList{jaTem + QStringLiteral(".\rA venda será gravada com eles.")});
        EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
        EXPECT_EQ(naFita(bematech(), QStringLiteral("Cartao")), QStringList{QStringLiteral("Cartao 100,00")});
        EXPECT_TRUE(naFita(bematech(), QStringLiteral("Dinheiro")).isEmpty());
        EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa")),
                  QStringList{QStringLiteral("CA 100.00")});
        EXPECT_EQ(linhas(QStringLiteral("select concat(cartao, ' ', valor) from movcartoes")),
                  QStringList{QStringLiteral("VISA CREDITO 100.0000")});
    }
}

// Part of the sale paid in cash (on the coupon), then Esc in the next field: the screen says what the
// coupon holds and what is left, the cash field shows the cash on the coupon (less is refused with the
// same words), and the rest is paid by card, by keys or by the mouse: the tape, the rows and the till
// tell the same sale, the cash once.
TEST_F(PagamentoNoCupom, EscAfterCashOnTheCouponShowsItAndTheRestIsPaidOtherwise)
{
    const QString jaTem = QStringLiteral("O cupom fiscal desta venda já tem os pagamentos Dinheiro R$ 30,00, que "
                                         "ficam na venda.\rFalta receber R$ 70,00.");
    struct Caso {
        const char* nome;
        Roteiro resto; // from the cash field after Esc
        QStringList mensagens;
    };
    const std::vector<Caso> casos{
        {"keys",
         [](T_PDV3& f) {
             testkit::digitarEnter(QStringLiteral("10")); // less than the coupon holds
             ASSERT_EQ(focadoNoCupom(), QStringLiteral("dinheiro"));
             ASSERT_EQ(f.dinheiro->text(), QStringLiteral("30.00"));
             testkit::tecla(Qt::Key_Return);
             for (int i = 0; i < 3; ++i)
                 testkit::digitarEnter(QStringLiteral("0")); // store credit, vouchers, cheque
             ASSERT_EQ(focadoNoCupom(), QStringLiteral("cartao"));
             ASSERT_EQ(f.cartao->text(), QStringLiteral("70.00"));
             testkit::tecla(Qt::Key_Return);
             cartaoPorTeclas(f, QStringLiteral("70"), QStringLiteral("MASTER"));
             testkit::tecla(Qt::Key_Return);
         },
         {jaTem, jaTem}},
        {"mouse",
         [](T_PDV3& f) {
             testkit::clicarEm(f.cartao); // the cash left as the coupon has it
             ASSERT_EQ(f.dinheiro->text(), QStringLiteral("30.00"));
             ASSERT_EQ(f.cartao->text(), QStringLiteral("70.00"));
             substituir(QStringLiteral("70"));
             testkit::clicarEm(f.devolucao);
             ASSERT_TRUE(f.pnlCA->isVisible());
             cartaoComMouse(f, QStringLiteral("70"), QStringLiteral("MASTER"));
         },
         {jaTem}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        novaVenda();
        QStringList aposEsc;
        T_PDV2 itens;
        const int doc = vender(itens, "900", [&](T_PDV3& f) {
            testkit::digitarEnter(QStringLiteral("30"));
            ASSERT_EQ(focadoNoCupom(), QStringLiteral("crediario"));
            ASSERT_EQ(f.crediario->text(), QStringLiteral("70.00"));
            testkit::tecla(Qt::Key_Escape);
            aposEsc << focadoNoCupom() << f.dinheiro->text() << f.crediario->text() << f.cartao->text()
                    << f.total->text();
            k.resto(f);
        });
        EXPECT_EQ(aposEsc, (QStringList{QStringLiteral("dinheiro"), QStringLiteral("30.00"), QStringLiteral("0.00"),
                                        QStringLiteral("0.00"), QStringLiteral("30.00")}));
        EXPECT_EQ(responder->texts().filter(QStringLiteral("cupom fiscal")), k.mensagens)
            << responder->texts().join(QLatin1Char('|')).toStdString();
        ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
        EXPECT_EQ(naFita(bematech(), QStringLiteral("Dinheiro")) + naFita(bematech(), QStringLiteral("Cartao")) +
                      naFita(bematech(), QStringLiteral("TROCO")),
                  (QStringList{QStringLiteral("Dinheiro 30,00"), QStringLiteral("Cartao 70,00"),
                               QStringLiteral("TROCO R$ 0,00")}))
            << bematech().tapeText().toStdString();
        EXPECT_EQ(caixaDoDocumento(doc), (QStringList{QStringLiteral("CA 70.00"), QStringLiteral("DH 30.00")}));
        EXPECT_EQ(linhas(QStringLiteral("select concat(total, ' ', totalpago) from contdocs where documento=") +
                         QString::number(doc)),
                  QStringList{QStringLiteral("100.00 30.00")});
    }
}

// An amount the screen proposed (what is left, in the kind's field entered) is no payment when the
// cashier clicks into another kind's field: no panel of the kind left opens, it goes back to 0.00, and
// the kind clicked takes what is left; the sale is then paid by card with the cash on the coupon.
TEST_F(PagamentoNoCupom, AnAmountTheScreenProposedIsNoPaymentWhenAClickGoesToAnotherKind)
{
    for (const char* campo : {"crediario", "ticket", "cheque"}) {
        SCOPED_TRACE(campo);
        novaVenda();
        QStringList vistos;
        T_PDV2 itens;
        const int doc = vender(itens, "900", [&](T_PDV3& f) {
            testkit::digitarEnter(QStringLiteral("20"));
            while (focadoNoCupom() != QLatin1String(campo))
                testkit::digitarEnter(QStringLiteral("0"));
            auto* deixado = f.findChild<QLineEdit*>(QString::fromLatin1(campo));
            vistos << deixado->text();
            testkit::clicarEm(f.cartao);
            vistos << deixado->text() << QString::number(f.PnlCR->isVisible() || f.pnlCh->isVisible() ||
                                                         f.pnlCA->isVisible())
                   << focadoNoCupom() << f.cartao->text();
            substituir(QStringLiteral("80"));
            testkit::clicarEm(f.devolucao);
            ASSERT_TRUE(f.pnlCA->isVisible());
            cartaoComMouse(f, QStringLiteral("80"), QStringLiteral("VISA CREDITO"));
        });
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("80.00"), QStringLiteral("0.00"), QStringLiteral("0"),
                                       QStringLiteral("cartao"), QStringLiteral("80.00")}));
        ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(naFita(bematech(), QStringLiteral("Dinheiro")) + naFita(bematech(), QStringLiteral("Cartao")),
                  (QStringList{QStringLiteral("Dinheiro 20,00"), QStringLiteral("Cartao 80,00")}));
        EXPECT_EQ(caixaDoDocumento(doc), (QStringList{QStringLiteral("CA 80.00"), QStringLiteral("DH 20.00")}));
    }
}

// A return worth 30.00 pays part of a sale of 100.00, as the README's road has it: the amount typed in
// "Devoluções R$:", or the whole amount proposed there (the return pays what it is worth), or cash first
// and a click into "Devoluções R$:"; the rest is cash, with change when more is handed over. The tape,
// the rows and the document tell the same sale, and the return is used once.
TEST_F(PagamentoNoCupom, AReturnPaysPartOfTheSaleAndCashTheRest)
{
    const auto numeroEOk = [](T_PDV3& f) {
        ASSERT_TRUE(f.pnlDV->isVisible());
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("nrdevolucao"));
        testkit::digitarEnter(QStringLiteral("7"));
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("BitBtn14"));
        ASSERT_EQ(f.devolucao->text(), QStringLiteral("30.00"));
        testkit::tecla(Qt::Key_Return);
    };
    struct Caso {
        const char* nome;
        Roteiro roteiro;
        QStringList fita;
        QStringList caixa;
        const char* documento; // contdocs total and totalpago
    };
    const std::vector<Caso> casos{
        {"the return's value typed, then 100.00 handed over",
         [&](T_PDV3& f) {
             testkit::clicarEm(f.devolucao);
             ASSERT_EQ(f.devolucao->text(), QStringLiteral("100.00"));
             substituir(QStringLiteral("30"));
             testkit::tecla(Qt::Key_Return);
             numeroEOk(f);
             ASSERT_EQ(focadoNoCupom(), QStringLiteral("dinheiro"));
             ASSERT_EQ(f.dinheiro->text(), QStringLiteral("70.00"));
             testkit::digitarEnter(QStringLiteral("100"));
             EXPECT_EQ(f.troco->text(), QStringLiteral("30.00"));
         },
         {QStringLiteral("Devolucao 30,00"), QStringLiteral("Dinheiro 100,00"), QStringLiteral("TROCO R$ 30,00")},
         {QStringLiteral("DH 70.00"), QStringLiteral("DV 30.00")},
         "70.00 100.00"},
        {"the amount proposed, the return worth less",
         [&](T_PDV3& f) {
             testkit::clicarEm(f.devolucao);
             testkit::tecla(Qt::Key_Return);
             numeroEOk(f);
             ASSERT_EQ(f.dinheiro->text(), QStringLiteral("70.00"));
             testkit::tecla(Qt::Key_Return);
         },
         {QStringLiteral("Devolucao 30,00"), QStringLiteral("Dinheiro 70,00"), QStringLiteral("TROCO R$ 0,00")},
         {QStringLiteral("DH 70.00"), QStringLiteral("DV 30.00")},
         "70.00 70.00"},
        {"cash first, then a click into the return field",
         [&](T_PDV3& f) {
             testkit::digitarEnter(QStringLiteral("70"));
             ASSERT_EQ(f.crediario->text(), QStringLiteral("30.00"));
             testkit::clicarEm(f.devolucao);
             ASSERT_EQ(f.crediario->text(), QStringLiteral("0.00"));
             ASSERT_EQ(f.devolucao->text(), QStringLiteral("30.00"));
             testkit::tecla(Qt::Key_Return);
             numeroEOk(f);
         },
         {QStringLiteral("Dinheiro 70,00"), QStringLiteral("Devolucao 30,00"), QStringLiteral("TROCO R$ 0,00")},
         {QStringLiteral("DH 70.00"), QStringLiteral("DV 30.00")},
         "70.00 70.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        novaVenda();
        T_PDV2 itens;
        const int doc = vender(itens, "900", k.roteiro);
        ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(responder->texts().filter(QStringLiteral("não conferem")).isEmpty())
            << responder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
        QStringList fita;
        for (const QString& linha : bematech().tape()) {
            const QString l = linha.simplified();
            if (l.startsWith(QLatin1String("Devolucao ")) || l.startsWith(QLatin1String("Dinheiro ")) ||
                l.startsWith(QLatin1String("TROCO")))
                fita << l;
        }
        EXPECT_EQ(fita, k.fita) << bematech().tapeText().toStdString();
        EXPECT_EQ(caixaDoDocumento(doc), k.caixa);
        EXPECT_EQ(linhas(QStringLiteral("select concat(total, ' ', totalpago) from contdocs where documento=") +
                         QString::number(doc)),
                  QStringList{QString::fromLatin1(k.documento)});
        EXPECT_EQ(linhas(QStringLiteral("select finalizada from devolucao")), QStringList{QStringLiteral("S")});
    }
}

// Part of the sale paid in cash, then the screen left with Esc: opened again, the cash on the coupon
// stays as the sale's and only the rest is taken, here by card.
TEST_F(PagamentoNoCupom, CashAlreadyOnTheCouponStaysWhenThePaymentScreenIsOpenedAgain)
{
    T_PDV2 itens;
    EXPECT_EQ(vender(itens, "900",
                     [](T_PDV3&) {
                         testkit::digitarEnter(QStringLiteral("30"));
                         ASSERT_EQ(focadoNoCupom(), QStringLiteral("crediario"));
                         testkit::tecla(Qt::Key_Escape); // back to cash, on the coupon's amount
                         testkit::tecla(Qt::Key_Escape); // and out of the screen
                     }),
              0);
    ASSERT_EQ(naFita(bematech(), QStringLiteral("Dinheiro")), QStringList{QStringLiteral("Dinheiro 30,00")});
    responder->clear();
    QStringList aoAbrir;
    const int doc = pagar(itens, [&](T_PDV3& f) {
        aoAbrir << focadoNoCupom() << f.dinheiro->text() << QString::number(f.dinheiro->isEnabled()) << f.crediario->text();
        testkit::digitarEnter(QStringLiteral("0")); // store credit
        testkit::digitarEnter(QStringLiteral("0")); // vouchers
        testkit::digitarEnter(QStringLiteral("0")); // cheque
        ASSERT_EQ(focadoNoCupom(), QStringLiteral("cartao"));
        ASSERT_EQ(f.cartao->text(), QStringLiteral("70.00"));
        testkit::tecla(Qt::Key_Return);
        cartaoPorTeclas(f, QStringLiteral("70"), QStringLiteral("MASTER"));
        testkit::tecla(Qt::Key_Return);
    });
    EXPECT_EQ(aoAbrir, (QStringList{QStringLiteral("crediario"), QStringLiteral("30.00"), QStringLiteral("0"),
                                    QStringLiteral("70.00")}));
    EXPECT_EQ(responder->texts(),
              QStringList{QStringLiteral("O cupom fiscal desta venda já tem os pagamentos Dinheiro R$ 30,00, que ficam "
                                         "na venda.\rFalta receber R$ 70,00.")})
        << responder->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(doc, 0);
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    EXPECT_EQ(naFita(bematech(), QStringLiteral("Dinheiro")) + naFita(bematech(), QStringLiteral("Cartao")),
              (QStringList{QStringLiteral("Dinheiro 30,00"), QStringLiteral("Cartao 70,00")}));
    EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa order by tipopagamento")),
              (QStringList{QStringLiteral("CA 70.00"), QStringLiteral("DH 30.00")}));
}

} // namespace postest
