// The payment screen: a cash sale with change on a workstation without fiscal printer is recorded,
// the receipt is offered, and the work rows are gone afterwards; an unfinished recording blocks it.

#include "pos/screens/T_PDV3.h"

#include "platform/testkit/Usuario.h"
#include "pos/tests/ServicosPdvTeste.h"
#include "pos/VendaAtual.h"
#include "printing/Servicos.h"
#include "pos/tests/PosTestSupport.h"

#include <QLabel>
#include <QLineEdit>

namespace {

class T_PDV3Test : public postest::VendaAPagarTest {
protected:
    void SetUp() override
    {
        VendaAPagarTest::SetUp();
        printing::servicos().imprimirRecibo = [this](const QString& modelo, const printing::DadosRecibo& d) {
            recibos << QStringLiteral("%1 %2 %3").arg(modelo).arg(d.documento).arg(d.totalPago.toString());
        };
    }
    void TearDown() override
    {
        postest::instalarServicosPdv();
        VendaAPagarTest::TearDown();
    }
    QStringList recibos;
};

TEST_F(T_PDV3Test, CashWithChangeRecordsTheSaleAndOffersTheReceipt)
{
    QLabel soma(QStringLiteral("21.00"));
    T_PDV3 f(&soma);
    ASSERT_TRUE(f.criadoComSucesso());
    f.dinheiroEnter();
    f.dinheiro->setText(QStringLiteral("50.00"));
    responder->answer(true);
    f.dinheiroExit();

    EXPECT_TRUE(f.gravada);
    EXPECT_EQ(f.troco->text(), QStringLiteral("29.00"));
    EXPECT_EQ(f.total->text(), QStringLiteral("21.00")); // the recording shows the total it recorded
    ASSERT_GT(f.doc, 0);
    EXPECT_EQ(responder->texts(), QStringList{QStringLiteral("Imprimir cupom  %1 ? ").arg(f.doc)});
    EXPECT_EQ(recibos, QStringList{QStringLiteral("02 %1 50.00").arg(f.doc)});
    Connection& c = testkit::db();
    EXPECT_EQ(c.scalar(QStringLiteral("select concat(total,' ',modeloDOCFiscal,' ',ncupomfiscal,' ',concluido) "
                                      "from contdocs where documento=:d"),
                       {{QStringLiteral("d"), f.doc}})
                  .toString(),
              QStringLiteral("21.00 02 000000 S"));
    // The cash line records only what stays in the till.
    EXPECT_EQ(
        c.scalar(QStringLiteral("select concat(tipopagamento,' ',valor,' [',historico,']') from caixa")).toString(),
        QStringLiteral("DH 21.00 []"));
    EXPECT_EQ(c.scalar(QStringLiteral("select quantidade from produtos where codigo='789'")).toString(),
              QStringLiteral("98.00"));
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from vendas")).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixas")).toInt(), 0);
}

TEST_F(T_PDV3Test, PaymentsShortOfTheTotalRecordNothing)
{
    QLabel soma(QStringLiteral("21.00"));
    T_PDV3 f(&soma);
    f.dinheiroEnter();
    f.dinheiro->setText(QStringLiteral("20.00"));
    f.dinheiroExit();
    EXPECT_FALSE(f.gravada);
    // The vouchers and cards take the rest: the short cash is an entry, and nothing is recorded yet.
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(testkit::db()
                  .scalar(QStringLiteral("select concat(tipopagamento,' ',valor,' ',historico) from caixas"))
                  .toString(),
              QStringLiteral("DH 20.00 Entrada"));
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 0);
}

TEST_F(T_PDV3Test, UnfinishedRecordingOfTheOperatorBlocksThePaymentScreen)
{
    testkit::db().exec(
        QStringLiteral("insert into processo (ip, documento, operador) values ('10.0.0.77', 15, 'ANA')"));
    QLabel soma(QStringLiteral("21.00"));
    T_PDV3 f(&soma);
    EXPECT_FALSE(f.criadoComSucesso());
    ASSERT_EQ(responder->texts().size(), 1);
    EXPECT_TRUE(responder->texts().first().startsWith(QStringLiteral("Processo não finalizado: Cupom: 15 Cliente: 0")));
}

} // namespace
