// The cash desk at a barcode reader's pace: every key sent through the desktop's own input at once,
// with no wait for a window between them, reaches the sale in the order it was sent. Codes typed while
// the item screen opens, Page Up while an item is being charged, the amount while the payment screen
// opens, and the next sale typed while the last one's windows close: every item charged, in order, on
// the rows and on the printer's tape.

#include "PosTestSupport.h"
#include "platform/testkit/EntradaDaTela.h"
#include "platform/testkit/Usuario.h"
#include "pos/screens/T_PDV.h"

#include <QApplication>
#include <QLineEdit>

namespace postest {

namespace {

// The items of the recorded documents, in the order of documents and items: "doc codigo quantidade total".
QStringList itensGravados()
{
    DataSet d = testkit::db().select(QStringLiteral(
        "select c.documento, v.codigo, v.quantidade, v.total from contdocs c join venda v "
        "on v.documento=c.documento where v.nrcontrole>0 order by c.documento, v.nrcontrole"));
    QStringList out;
    int primeiro = 0;
    for (d.first(); !d.eof(); d.next()) {
        const int doc = int(d.field(QStringLiteral("documento")).asInteger());
        if (primeiro == 0)
            primeiro = doc;
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(doc - primeiro + 1)
                   .arg(d.field(QStringLiteral("codigo")).asString(),
                        d.field(QStringLiteral("quantidade")).asCurrency().format(u"##0.000"),
                        d.field(QStringLiteral("total")).asCurrency().format(u"##0.00"));
    }
    return out;
}

// The cash lines of the recorded documents, in order.
QStringList dinheiroGravado()
{
    DataSet d = testkit::db().select(
        QStringLiteral("select concat(tipopagamento,' ',valor) as l from caixa order by documento"));
    QStringList out;
    for (d.first(); !d.eof(); d.next())
        out << d.field(QStringLiteral("l")).asString();
    return out;
}

// The tape's item and payment lines, blanks squeezed.
QStringList fitaDeVendas()
{
    QStringList out;
    for (const QString& l : devices::fiscalPrinter(devices::Vendor::Bematech).tape()) {
        const QString s = l.simplified();
        if (s.contains(QLatin1String("ARROZ")) || s.contains(QLatin1String("FEIJAO")) ||
            s.startsWith(QLatin1String("Dinheiro")) || s.startsWith(QLatin1String("TROCO")))
            out << s;
    }
    return out;
}

} // namespace

class CaixaNaPressa : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo"});
        // Every window of the road runs its own modal loop on the desktop, as for the cashier.
        responder->comoNaTela();
        for (int i = 0; i < 4; ++i)
            responder->onDialog([](QDialog& d) { return d.exec(); });
    }
};

TEST_F(CaixaNaPressa, TwoSalesTypedAtOnceAreChargedWholeAndInOrder)
{
    T_PDV caixa;
    testkit::mostrar(caixa);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));

    // Two of rice with a quantity, beans, Page Up, 50 in cash; then the next customer's three beans and
    // a rice, Page Up and Enter on the amount due: one burst, as from a reader and a quick hand.
    testkit::EntradaDaTela()
        .digitar(QStringLiteral("2*789\n790\n"))
        .tecla(Qt::Key_PageUp)
        .digitar(QStringLiteral("50\n"))
        .digitar(QStringLiteral("3*790\n789\n"))
        .tecla(Qt::Key_PageUp)
        .digitar(QStringLiteral("\n"))
        .enviar();
    ASSERT_TRUE(testkit::esperarQue([] {
        return testkit::db().scalar(QStringLiteral("select count(*) from contdocs")).toInt() == 2 &&
               QApplication::activeModalWidget() == nullptr;
    })) << itensGravados().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(itensGravados(), (QStringList{QStringLiteral("1 789 2.000 21.00"), QStringLiteral("1 790 1.000 4.50"),
                                           QStringLiteral("2 790 3.000 13.50"), QStringLiteral("2 789 1.000 10.50")}));
    EXPECT_EQ(dinheiroGravado(), (QStringList{QStringLiteral("DH 25.50"), QStringLiteral("DH 24.00")}));
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fitaDeVendas(),
              (QStringList{QStringLiteral("001 789 ARROZ 5KG"), QStringLiteral("002 790 FEIJAO"),
                           QStringLiteral("Dinheiro 50,00"), QStringLiteral("TROCO R$ 24,50"),
                           QStringLiteral("001 790 FEIJAO"), QStringLiteral("002 789 ARROZ 5KG"),
                           QStringLiteral("Dinheiro 24,00"), QStringLiteral("TROCO R$ 0,00")}));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from vendas")).toInt(), 0);
    // The desk is free for the next customer, its code field empty and taking the keys.
    EXPECT_TRUE(testkit::esperarQue([&] { return caixa.isActiveWindow(); }));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtcodigo"));
    EXPECT_TRUE(caixa.txtcodigo->text().isEmpty());
}

} // namespace postest
