// The cash desk driven as the cashier drives it: keys to the focused widget only. A cash sale ends on
// Enter (or Tab) in "Dinheiro R$:" with the change shown and the coupon closed; a short cash amount, an
// unknown code, a quantity below one and Esc with a coupon open each say what happened and lose nothing.

#include "PosTestSupport.h"
#include "platform/testkit/Usuario.h"
#include "pos/CreditoDevolucao.h"
#include "pos/GravacaoVenda.h"
#include "pos/VendaAtual.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"

#include <QLabel>
#include <QLineEdit>

namespace postest {

namespace {

QString focado()
{
    return testkit::nomeFocado();
}

// The last line of the printer's tape that starts with the text, blanks squeezed.
QString linhaDaFita(const QString& inicio)
{
    QString achada;
    for (const QString& l : devices::fiscalPrinter(devices::Vendor::Bematech).tape()) {
        if (l.startsWith(inicio))
            achada = l.simplified();
    }
    return achada;
}

// An amount as the printer writes it: "29,00".
QString reais(const char* valor)
{
    return Currency::fromString(QString::fromLatin1(valor))
        .format(u"##0.00")
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

class CaixaTeclado : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo"});
    }

    static int contar(const char* sql) { return testkit::db().scalar(QString::fromLatin1(sql)).toInt(); }
    // What the screen says after Esc once the coupon holds 20.00 of the 21.00 in cash.
    static QString jaTemVinte()
    {
        return QStringLiteral("O cupom fiscal desta venda já tem os pagamentos Dinheiro R$ 20,00, que ficam na "
                              "venda.\rFalta receber R$ 1,00.");
    }

    // Two packs of rice (21.00) rung up on a shown item screen, which keeps the focus on its code field.
    void venderArroz(T_PDV2& itens)
    {
        testkit::mostrar(itens);
        ASSERT_EQ(focado(), QStringLiteral("txtcodigo"));
        testkit::digitar(QStringLiteral("2*789"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("21.00"));
    }
};

TEST_F(CaixaTeclado, CashLeftWithEnterOrTabEndsTheSaleWithTheChangeShownAndTheCouponClosed)
{
    struct Caso {
        const char* entregue;
        int tecla;
        const char* troco;
        bool desconto; // the operator may give a discount: the screen opens on it, two Enters pass it by
        const char* digitado = nullptr; // the keys typed, when other than the amount (letters are refused)
    };
    const Caso casos[] = {{"50", Qt::Key_Return, "29.00", false},
                          {"21", Qt::Key_Return, "0.00", false},
                          {"30.50", Qt::Key_Tab, "9.50", false},
                          {"30.50", Qt::Key_Return, "9.50", false, "3x0,5-.0"},
                          {"25", Qt::Key_Return, "4.00", true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.entregue);
        bematech().reset();
        if (caso.desconto) {
            testkit::db().exec(QStringLiteral("update senhas set vendesconto='S' where operador='ANA'"));
            testkit::db().exec(QStringLiteral("update configfinanc set fatmaiordesvenda=10"));
            config::carregarConfigFinanc(glb_filial);
        }
        T_PDV2 itens;
        venderArroz(itens);
        QString troco, total, campoInicial;
        int doc = 0;
        responder->onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_PDV3&>(d);
            testkit::mostrar(f);
            campoInicial = focado();
            if (caso.desconto) {
                testkit::tecla(Qt::Key_Return); // no percentage
                testkit::tecla(Qt::Key_Return); // no amount: the discount field closes, cash is next
            }
            // Replaces the amount due, selected on entry.
            testkit::digitar(QString::fromLatin1(caso.digitado ? caso.digitado : caso.entregue));
            testkit::tecla(caso.tecla);
            troco = f.troco->text();
            total = f.total->text();
            doc = f.doc;
            return f.result();
        });
        testkit::tecla(Qt::Key_PageUp);

        EXPECT_EQ(campoInicial, caso.desconto ? QStringLiteral("txtdesconto") : QStringLiteral("dinheiro"));
        EXPECT_EQ(troco, QString::fromLatin1(caso.troco));
        EXPECT_EQ(total, QStringLiteral("21.00"));
        ASSERT_GT(doc, 0);
        EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
        // The coupon is closed with the sale's number; the item screen closed with it, ready for the next.
        EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
        EXPECT_EQ(linhaDaFita(QStringLiteral("Dinheiro")), QStringLiteral("Dinheiro ") + reais(caso.entregue));
        EXPECT_EQ(linhaDaFita(QStringLiteral("TROCO R$")), QStringLiteral("TROCO R$ ") + reais(caso.troco));
        EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral(" Doc:%1 Oper:ANA").arg(doc)))
            << bematech().tapeText().toStdString();
        EXPECT_EQ(itens.result(), int(QDialog::Accepted));
        EXPECT_EQ(itens.txtsoma->text(), QStringLiteral("0.00"));
        EXPECT_EQ(testkit::db()
                      .scalar(QStringLiteral("select concat(tipopagamento,' ',valor,' [',historico,']') from caixa "
                                             "where documento=:d"),
                              {{QStringLiteral("d"), doc}})
                      .toString(),
                  QStringLiteral("DH 21.00 []"));
        EXPECT_EQ(contar("select count(*) from vendas"), 0);
    }
}

// Due 39.90, Page Up, a click into "Dinheiro R$:" (the field the screen opened on, its amount selected)
// and 50 typed: 50 is the cash taken, not 5039.90; the change, the coupon and the till row say so.
TEST_F(CaixaTeclado, CashTypedAfterAClickIntoItsFieldIsTheCashTaken)
{
    produto("802", "", "CAMISA", "39.90", "100");
    T_PDV2 itens;
    testkit::mostrar(itens);
    testkit::digitarEnter(QStringLiteral("802"));
    ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("39.90"));
    QString foco, troco;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        foco = focado();
        testkit::clicarEm(f.dinheiro);
        testkit::digitar(QStringLiteral("50"));
        testkit::tecla(Qt::Key_Return);
        troco = f.troco->text();
        return f.result();
    });
    testkit::tecla(Qt::Key_PageUp);

    EXPECT_EQ(foco, QStringLiteral("dinheiro"));
    EXPECT_EQ(troco, QStringLiteral("10.10"));
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhaDaFita(QStringLiteral("Dinheiro")), QStringLiteral("Dinheiro 50,00"));
    EXPECT_EQ(linhaDaFita(QStringLiteral("TROCO R$")), QStringLiteral("TROCO R$ 10,10"));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select concat(tipopagamento,' ',valor) from caixa")).toString(),
              QStringLiteral("DH 39.90"));
}

// 20.00 of 21.00 in cash goes on the coupon as an entry; Esc in the store-credit field brings the payment
// back to cash, which shows the 20.00 the coupon holds, and says what is left; 25.00 then pays with change.
TEST_F(CaixaTeclado, ShortCashGoesOnToTheStoreCreditFieldAndEscBringsThePaymentBackToCash)
{
    T_PDV2 itens;
    venderArroz(itens);
    QStringList depoisDoCurto;
    QString troco;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        testkit::digitar(QStringLiteral("20"));
        testkit::tecla(Qt::Key_Return);
        // The cash is an entry; the store-credit field offers the rest.
        depoisDoCurto << focado() << f.crediario->text() << QString::number(int(bematech().pagamentos().size()));
        testkit::tecla(Qt::Key_Escape);
        depoisDoCurto << focado() << f.dinheiro->text();
        testkit::digitar(QStringLiteral("25"));
        testkit::tecla(Qt::Key_Return);
        troco = f.troco->text();
        return f.result();
    });
    testkit::tecla(Qt::Key_PageUp);

    EXPECT_EQ(responder->texts(), QStringList{jaTemVinte()});
    EXPECT_EQ(depoisDoCurto, (QStringList{QStringLiteral("crediario"), QStringLiteral("1.00"), QStringLiteral("1"),
                                          QStringLiteral("dinheiro"), QStringLiteral("20.00")}));
    EXPECT_EQ(troco, QStringLiteral("4.00"));
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    EXPECT_EQ(contar("select count(*) from contdocs"), 1);
}

// The server recorded the sale but the reply to its commit never came back (the connection dropped):
// the cashier sees the sale end as usual, once, with no message, and the coupon carries that document.
TEST_F(CaixaTeclado, AReplyLostAfterTheCommitEndsTheSaleOnceWithoutAMessage)
{
    T_PDV2 itens;
    venderArroz(itens);
    int perdidas = 0;
    pos::definirPassoGravacaoParaTestes([&](const QString& p) {
        if (p == QLatin1String("gravada") && perdidas++ == 0) {
            pos::conexaoVendas().close();
            throw DbError(2013, QStringLiteral("Lost connection to server during query"));
        }
    });
    int doc = 0;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        testkit::digitar(QStringLiteral("50"));
        testkit::tecla(Qt::Key_Return);
        doc = f.doc;
        return f.result();
    });
    testkit::tecla(Qt::Key_PageUp);
    pos::definirPassoGravacaoParaTestes({});

    EXPECT_EQ(perdidas, 1);
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(doc, 0);
    EXPECT_EQ(contar("select count(*) from contdocs"), 1);
    EXPECT_EQ(contar("select count(*) from venda"), 1);
    EXPECT_EQ(contar("select count(*) from caixa"), 1);
    EXPECT_EQ(contar("select count(*) from vendas") + contar("select count(*) from caixas"), 0);
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral(" Doc:%1 Oper:ANA").arg(doc)));
    EXPECT_EQ(itens.result(), int(QDialog::Accepted));
}

TEST_F(CaixaTeclado, WithTheOtherKindsEnabledShortCashMovesOnToStoreCreditPrefilledWithTheRest)
{
    T_PDV2 itens;
    venderArroz(itens);
    QString campo, resto, linha;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        for (QLineEdit* e : {f.crediario, f.ticket, f.cheque, f.cartao, f.devolucao})
            e->setEnabled(true);
        testkit::mostrar(f);
        testkit::digitar(QStringLiteral("20"));
        testkit::tecla(Qt::Key_Return);
        campo = focado();
        resto = f.crediario->text();
        linha = testkit::db().scalar(QStringLiteral("select concat(valor,' ',historico) from caixas")).toString();
        testkit::tecla(Qt::Key_Escape); // back to cash: it shows what the coupon holds
        resto += QLatin1Char(' ') + focado() + QLatin1Char(' ') + f.dinheiro->text();
        testkit::tecla(Qt::Key_Escape); // Esc in cash leaves the screen without recording
        return f.result();
    });
    testkit::tecla(Qt::Key_PageUp);
    EXPECT_EQ(responder->texts(), QStringList{jaTemVinte()});
    EXPECT_EQ(campo, QStringLiteral("crediario"));
    EXPECT_EQ(resto, QStringLiteral("1.00 dinheiro 20.00"));
    EXPECT_EQ(linha, QStringLiteral("20.00 Entrada"));
    EXPECT_EQ(contar("select count(*) from contdocs"), 0);
}

TEST_F(CaixaTeclado, EscInTheCashFieldLeavesThePaymentScreenWithoutRecordingWhatWasTyped)
{
    T_PDV2 itens;
    venderArroz(itens);
    int resultado = -1;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        testkit::digitar(QStringLiteral("50"));
        testkit::tecla(Qt::Key_Escape);
        resultado = f.result();
        return f.result();
    });
    testkit::tecla(Qt::Key_PageUp);
    EXPECT_EQ(resultado, int(QDialog::Rejected));
    EXPECT_EQ(contar("select count(*) from contdocs"), 0);
    EXPECT_EQ(contar("select count(*) from vendas"), 1);
    EXPECT_EQ(bematech().documento(), devices::Documento::CupomFiscal);
    EXPECT_TRUE(bematech().pagamentos().empty());
    // Back on the item screen, with the sale still there.
    EXPECT_TRUE(itens.isVisible());
    EXPECT_EQ(itens.focusWidget(), itens.txtcodigo);
    EXPECT_EQ(itens.txtsoma->text(), QStringLiteral("21.00"));
}

TEST_F(CaixaTeclado, ItemEntrySaysWhatWentWrongAndNeverHidesAnOpenCoupon)
{
    T_PDV2 itens;
    testkit::mostrar(itens);
    // An unknown code: the beeps, the code kept in the field, the description line saying so.
    testkit::digitar(QStringLiteral("999"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(fiscal::bipes().size(), 4);
    EXPECT_EQ(itens.Label1->text(), QStringLiteral("PRODUTO NÃO ENCONTRADO: 999"));
    EXPECT_EQ(itens.txtcodigo->text(), QStringLiteral("999"));
    EXPECT_TRUE(responder->texts().isEmpty());

    // A quantity below one: a message, nothing sold, the multiplier back at 1, the code kept.
    testkit::digitar(QStringLiteral("-2*789")); // typing over the selected code
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral(
                                      "Quantidade inválida: -2 !\rDigite uma quantidade maior que zero antes do *.")});
    EXPECT_EQ(itens.Label6->text(), QStringLiteral("1"));
    EXPECT_EQ(itens.txtcodigo->text(), QStringLiteral("789"));
    EXPECT_TRUE(linhasVendas().isEmpty());
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);

    // Esc with an empty sale would leave; with the item sold the coupon is open and Esc stays.
    testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(linhasVendas(), QStringList{QStringLiteral("1 789 1.000 10.50 10.50")});
    responder->clear();
    testkit::tecla(Qt::Key_Escape);
    EXPECT_EQ(responder->texts(),
              QStringList{QStringLiteral("Cupom aberto ! Finalize a venda com [ PGUP ] ou cancele o "
                                         "cupom nos comandos do ECF [ F7 ].")});
    EXPECT_TRUE(itens.isVisible());
    EXPECT_EQ(focado(), QStringLiteral("txtcodigo"));
    EXPECT_EQ(bematech().documento(), devices::Documento::CupomFiscal);
}

TEST_F(CaixaTeclado, EscOnAnEmptyItemScreenGoesBackToTheIdleScreen)
{
    T_PDV2 itens;
    testkit::mostrar(itens);
    testkit::tecla(Qt::Key_Escape);
    EXPECT_TRUE(responder->texts().isEmpty());
    EXPECT_FALSE(itens.isVisible());
    EXPECT_EQ(itens.result(), int(QDialog::Rejected));
}

} // namespace postest

namespace postest {

// A return credit by keys: short cash, the voucher and card fields passed with 0, the return field takes
// the rest and opens the return panel; a number worth more than the amount says so and keeps OK disabled;
// the return of the amount enables OK, whose click records the sale with its "DV" line and claims the
// return.
TEST_F(CaixaTeclado, ReturnCreditPaysTheRestAndClaimsTheReturn)
{
    Connection& c = testkit::db();
    testkit::clearTables({"devolucao"});
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, quantidade, preco, custo, encerrado,"
                          " finalizada) values (5, '00001', '789', 1, 10.00, 4, 'S', 'N'),"
                          " (6, '00001', '789', 1, 12.00, 4, 'S', 'N')"));
    T_PDV2 itens;
    venderArroz(itens);
    QStringList passos;
    int doc = 0;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        testkit::digitarEnter(QStringLiteral("11"));
        testkit::digitarEnter(QStringLiteral("0")); // no store credit
        testkit::digitarEnter(QStringLiteral("0")); // no vouchers
        testkit::digitarEnter(QStringLiteral("0")); // no cheque
        testkit::digitarEnter(QStringLiteral("0")); // no card
        passos << focado() + QLatin1Char(' ') + f.devolucao->text();
        testkit::tecla(Qt::Key_Return);
        passos << focado() + QLatin1Char(' ') + QString::number(f.pnlDV->isVisible());
        testkit::digitarEnter(QStringLiteral("6"));
        passos << focado() + QLatin1Char(' ') + QString::number(f.BitBtn14->isEnabled());
        testkit::tecla(Qt::Key_Backspace);
        testkit::digitarEnter(QStringLiteral("5"));
        passos << focado() + QLatin1Char(' ') + QString::number(f.BitBtn14->isEnabled());
        testkit::clicar(f.BitBtn14);
        doc = f.doc;
        return f.result();
    });
    testkit::tecla(Qt::Key_PageUp);

    EXPECT_EQ(passos, (QStringList{QStringLiteral("devolucao 10.00"), QStringLiteral("nrdevolucao 1"),
                                   QStringLiteral("nrdevolucao 0"), QStringLiteral("BitBtn14 1")}));
    EXPECT_EQ(responder->texts(),
              QStringList{pos::mensagemValorDevolucao(Currency::fromString(QStringLiteral("12")),
                                                      Currency::fromString(QStringLiteral("10")))});
    ASSERT_GT(doc, 0);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select concat(tipopagamento,' ',valor) from caixa where documento=")
                                     + QString::number(doc) + QStringLiteral(" order by tipopagamento")),
              (QStringList{QStringLiteral("DH 11.00"), QStringLiteral("DV 10.00")}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select concat(numero,' ',finalizada) from devolucao order by numero")),
              (QStringList{QStringLiteral("5 S"), QStringLiteral("6 N")}));
    EXPECT_EQ(contar("select count(*) from caixas"), 0);
}

} // namespace postest
