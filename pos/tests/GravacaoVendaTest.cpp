// Recording of a sale through the header and the database procedure: every row written, stock before
// and after, the discount and charge splits, the rollback of a failed check, interruptions at each step,
// and several workstations recording at once.

#include "core/Rateio.h"
#include "pos/GravacaoVenda.h"
#include "pos/VendaAtual.h"
#include "pos/tests/GravacaoVendaFixture.h"

#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"
#include "schema/Schema.h"

#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace {

using gravacaotest::GravacaoVendaTest;
using gravacaotest::kFilial;
using gravacaotest::kIp;

TEST_F(GravacaoVendaTest, CashSaleWritesHeaderItemsPaymentAndStock)
{
    Connection& c = testkit::db();
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("33.33"), QStringLiteral("33.33"), 6);
    item(c, kIp, 2, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("33.33"), QStringLiteral("33.33"), 6);
    item(c, kIp, 3, QStringLiteral("B2"), QStringLiteral("2"), QStringLiteral("16.67"), QStringLiteral("33.34"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("90.00"));

    const int doc = pos::gravarVenda(c, cabecalho("100.00", "10.00"), kIp, kFilial, QStringLiteral("ANA"), QString());
    ASSERT_GT(doc, 0);

    EXPECT_EQ(linhas(QStringLiteral("select documento, ip, totalbruto, desconto, total, concluido, ncupomfiscal, "
                                    "modeloDOCFiscal from contdocs")),
              QStringList{QStringLiteral("%1 10.0.0.21 100.00 10.00 90.00 S 000000 02").arg(doc)});
    // Shares of the 10.00 discount cut to the cent; the 0.01 left goes to one item so they add up.
    EXPECT_EQ(
        linhas(QStringLiteral("select nrcontrole, codigo, total, ratdesc, quantidadeanterior, quantidadeatualizada, "
                              "documento, operador from venda order by nrcontrole")),
        (QStringList{QStringLiteral("1 A1 33.33 3.33 100.00000 88.00000 %1 ANA").arg(doc),
                     QStringLiteral("2 A1 33.33 3.33 100.00000 88.00000 %1 ANA").arg(doc),
                     QStringLiteral("3 B2 33.34 3.34 50.00000 48.00000 %1 ANA").arg(doc)}));
    EXPECT_EQ(
        linhas(QStringLiteral("select documento, tipopagamento, valor, vrdesconto, CodigoFilial, vendedor from caixa")),
        QStringList{QStringLiteral("%1 DH 90.00 10.00 00001 001").arg(doc)});
    // Three rows of the same product with embalagem 6 take 12 off its stock in one update.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade, qtdprateleiras from produtos order by codigo")),
              (QStringList{QStringLiteral("A1 88.00 88.00"), QStringLiteral("B2 48.00 48.00")}));
    EXPECT_EQ(contar(QStringLiteral("processo")), 0);
    EXPECT_EQ(contar(QStringLiteral("movcartoes")) + contar(QStringLiteral("cheques")) +
                  contar(QStringLiteral("crmovclientes")),
              0);
    // The workstation starts its next sale clean: no work rows, and the next sale takes a key of its own.
    EXPECT_EQ(contar(QStringLiteral("vendas")) + contar(QStringLiteral("caixas")), 0);
    EXPECT_EQ(contar(QStringLiteral("vendascupom where chavevenda is not null")), 0);
    EXPECT_EQ(contar(QStringLiteral("contdocs where chavevenda is not null")), 1);
}

// Each item keeps the supplier and the manufacturer its product had when it was sold, also after the
// product changes them, and the daily closing's archive keeps them with the item.
TEST_F(GravacaoVendaTest, ItemsKeepTheSupplierAndManufacturerOfTheSale)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("update produtos set idfornecedor = 4, fabricante = 'TIO' where codigo = 'A1'"));
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"));
    item(c, kIp, 2, QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("5.00"), QStringLiteral("5.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("15.00"));
    const int doc = pos::gravarVenda(c, cabecalho("15.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QString());
    ASSERT_GT(doc, 0);
    c.exec(QStringLiteral("update produtos set idfornecedor = 9, fabricante = 'OUTRO'"));
    const QString sql = QStringLiteral("select codigo, idfornecedor, fabricante from %1 order by nrcontrole");
    const QStringList esperado{QStringLiteral("A1 4 TIO"), QStringLiteral("B2 0 ")};
    EXPECT_EQ(linhas(sql.arg(QStringLiteral("venda"))), esperado);
    testkit::clearTables({"vendaarquivo"});
    c.exec(QStringLiteral("call FechamentoDiario('00001')"));
    EXPECT_EQ(contar(QStringLiteral("venda")), 0);
    EXPECT_EQ(linhas(sql.arg(QStringLiteral("vendaarquivo"))), esperado);
}

TEST_F(GravacaoVendaTest, DiscountSharesFollowTheItemTotals)
{
    Connection& c = testkit::db();
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("60.00"), QStringLiteral("60.00"));
    item(c, kIp, 2, QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("40.00"), QStringLiteral("40.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("90.00"));
    pos::gravarVenda(c, cabecalho("100.00", "10.00"), kIp, kFilial, QStringLiteral("ANA"), QString());
    EXPECT_EQ(linhas(QStringLiteral("select codigo, ratdesc from venda order by codigo")),
              (QStringList{QStringLiteral("A1 6.00"), QStringLiteral("B2 4.00")}));
}

// Each item's share of the discount is its part of the whole rounded once, the cents left (or taken
// too many) one at a time on the items of highest total first; a service order's services discount
// over its services alone and the rest over its parts. The shares are those the coupon of a service
// order sends on its lines (ratearAoCentavo), so the printer's totals by rate are the rows'.
TEST_F(GravacaoVendaTest, DiscountSharesAreRoundedOnceAndAreTheCouponsShares)
{
    struct Caso {
        const char* nome;
        const char* dp;
        std::vector<std::pair<const char*, bool>> itens; // total, a service
        const char* desconto;
        const char* descontoServicos;
        QStringList ratdesc;
    };
    const std::vector<Caso> casos = {
        {"a services discount stays on the services",
         "Servicos",
         {{"60.00", false}, {"50.00", true}, {"40.00", true}},
         "9.00",
         "9.00",
         {QStringLiteral("1 0.00"), QStringLiteral("2 5.00"), QStringLiteral("3 4.00")}},
        {"parts and services discounts each on their own lines",
         "Servicos",
         {{"60.00", false}, {"30.00", false}, {"50.00", true}, {"40.00", true}},
         "10.00",
         "9.00",
         {QStringLiteral("1 0.67"), QStringLiteral("2 0.33"), QStringLiteral("3 5.00"), QStringLiteral("4 4.00")}},
        {"cents taken too many come off one at a time",
         "Venda",
         {{"1.00", false}, {"1.00", false}, {"1.00", false}, {"1.00", false}, {"1.00", false}, {"1.00", false}},
         "1.00",
         "0",
         {QStringLiteral("1 0.16"), QStringLiteral("2 0.16"), QStringLiteral("3 0.17"), QStringLiteral("4 0.17"),
          QStringLiteral("5 0.17"), QStringLiteral("6 0.17")}},
    };
    Connection& c = testkit::db();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        testkit::clearTables({"vendas", "caixas", "venda", "caixa", "contdocs"});
        Currency bruto;
        std::vector<Currency> pecas, servicos;
        for (size_t i = 0; i < k.itens.size(); ++i) {
            const QString total = QString::fromLatin1(k.itens[i].first);
            item(c, kIp, int(i) + 1, QStringLiteral("A1"), QStringLiteral("1"), total, total);
            if (k.itens[i].second)
                c.exec(QStringLiteral("update vendas set tipo='1 - Servico' where nrcontrole=:n"),
                       {{QStringLiteral("n"), int(i) + 1}});
            (k.itens[i].second ? servicos : pecas).push_back(Currency::fromString(total));
            bruto += Currency::fromString(total);
        }
        const Currency desconto = Currency::fromString(QString::fromLatin1(k.desconto));
        const Currency descontoServicos = Currency::fromString(QString::fromLatin1(k.descontoServicos));
        pagamento(c, kIp, QStringLiteral("DH"), (bruto - desconto).toSql());
        pos::CabecalhoVenda cab = cabecalho("0", k.desconto);
        cab.totalBruto = bruto;
        cab.total = bruto - desconto;
        cab.dpfinanceiro = QString::fromLatin1(k.dp);
        cab.descontoServicos = descontoServicos;
        ASSERT_GT(pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString()), 0);
        EXPECT_EQ(linhas(QStringLiteral("select nrcontrole, ratdesc from venda order by nrcontrole")), k.ratdesc);
        // The coupon's shares of the same discounts, part by part.
        QStringList doCupom;
        int nr = 0;
        for (const Currency& d : ratearAoCentavo(desconto - descontoServicos, pecas))
            doCupom << QStringLiteral("%1 %2").arg(++nr).arg(d.format(u"##0.00"));
        for (const Currency& d : ratearAoCentavo(descontoServicos, servicos))
            doCupom << QStringLiteral("%1 %2").arg(++nr).arg(d.format(u"##0.00"));
        EXPECT_EQ(doCupom, k.ratdesc);
    }
}

TEST_F(GravacaoVendaTest, ChargesSplitOverItemsAddUpToTheWhole)
{
    Connection& c = testkit::db();
    for (int i = 1; i <= 3; ++i)
        item(c, kIp, i, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("30.00"));
    pos::CabecalhoVenda cab = cabecalho("30.00", "0");
    cab.encargos = Currency::fromString(u"1.00");
    pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString());
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select sum(rateioencargos) from venda")).toString(),
              QStringLiteral("1.00"));
}

// A loyalty card on a cash sale goes on the valid items and the payment line; a cancelled item keeps the
// sale's customer, takes no discount share and leaves the stock alone.
TEST_F(GravacaoVendaTest, LoyaltyCardAndCancelledItem)
{
    Connection& c = testkit::db();
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("20.00"), QStringLiteral("20.00"));
    item(c, kIp, 2, QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"));
    c.exec(QStringLiteral("update vendas set cancelado='S' where nrcontrole=2"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("18.00"));
    pos::CabecalhoVenda cab = cabecalho("20.00", "2.00");
    cab.codigoCliente = QStringLiteral("7");
    cab.cartaoFidelidade = QStringLiteral("55");
    cab.ecfNumero = QStringLiteral("003");
    pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString());
    EXPECT_EQ(linhas(QStringLiteral("select nrcontrole, cancelado, codigocliente, ratdesc, ecfnumero, grupo from venda "
                                    "order by nrcontrole")),
              (QStringList{QStringLiteral("1 N 55 2.00 003 MERCEARIA"), QStringLiteral("2 S 7 0.00  ")}));
    EXPECT_EQ(linhas(QStringLiteral("select codigocliente, vrdesconto from caixa")).join(u'|').toStdString(),
              "55 2.00");
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade from produtos order by codigo")),
              (QStringList{QStringLiteral("A1 99.00"), QStringLiteral("B2 50.00")}));
}

// The printer number of the workstation's setting (four digits) is recorded on the document and its
// items in three characters without losing the printer: 0001 is "001", never "000" (no printer).
TEST_F(GravacaoVendaTest, PrinterNumberKeptInThreeCharacters)
{
    Connection& c = testkit::db();
    struct Caso {
        const char* doAjuste;
        const char* gravado;
    };
    for (const Caso k : {Caso{"0001", "001"}, Caso{"0012", "012"}, Caso{" 0003 ", "003"}, Caso{"002", "002"},
                         Caso{"000", "000"}, Caso{"", ""}}) {
        SCOPED_TRACE(k.doAjuste);
        c.exec(QStringLiteral("delete from contdocs"));
        c.exec(QStringLiteral("delete from venda"));
        c.exec(QStringLiteral("delete from caixa"));
        item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"));
        pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("10.00"));
        pos::CabecalhoVenda cab = cabecalho("10.00", "0");
        cab.ecfNumero = QString::fromLatin1(k.doAjuste);
        pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString());
        const QString esperado = QString::fromLatin1(k.gravado);
        EXPECT_EQ(linhas(QStringLiteral("select concat('[', ecfnumero, ']') from contdocs")),
                  QStringList{u'[' + esperado + u']'});
        EXPECT_EQ(linhas(QStringLiteral("select concat('[', ecfnumero, ']') from venda")),
                  QStringList{u'[' + esperado + u']'});
    }
}

// Two rows of one product in two grades: the stock, each grade and, when the branch gives service
// orders' reservations back on sale, the reserved quantity go down by what was sold; both rows carry
// the stock before and after the sale.
TEST_F(GravacaoVendaTest, GradesAndReservationFollowTheSale)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("update configfinanc set abaterestoqueprevenda='S'"));
    c.exec(QStringLiteral("update produtos set qtdprevenda=5 where codigo='A1'"));
    c.exec(QStringLiteral("insert into produtosgrade (codigofilial, codigo, grade, quantidade) values "
                          "('00001', 'A1', 'P', 10), ('00001', 'A1', 'M', 10), ('00002', 'A1', 'P', 10)"));
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10.00"), QStringLiteral("20.00"));
    item(c, kIp, 2, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"));
    c.exec(QStringLiteral("update vendas set grade=if(nrcontrole=1, 'P', 'M')"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("30.00"));
    pos::gravarVenda(c, cabecalho("30.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QString());
    EXPECT_EQ(linhas(QStringLiteral("select quantidade, qtdprevenda from produtos where codigo='A1'")),
              QStringList{QStringLiteral("97.00 2.00")});
    EXPECT_EQ(
        linhas(
            QStringLiteral("select codigofilial, grade, quantidade from produtosgrade order by codigofilial, grade")),
        (QStringList{QStringLiteral("00001 M 9.00"), QStringLiteral("00001 P 8.00"), QStringLiteral("00002 P 10.00")}));
    EXPECT_EQ(linhas(QStringLiteral("select nrcontrole, grade, quantidadeanterior, quantidadeatualizada from venda "
                                    "order by nrcontrole")),
              (QStringList{QStringLiteral("1 P 100.00000 97.00000"), QStringLiteral("2 M 100.00000 97.00000")}));
}

TEST_F(GravacaoVendaTest, ZeroPaymentLineDoesNotReachTheLedger)
{
    Connection& c = testkit::db();
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("10.00"));
    pagamento(c, kIp, QStringLiteral("CH"), QStringLiteral("0"));
    pos::gravarVenda(c, cabecalho("10.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QString());
    EXPECT_EQ(linhas(QStringLiteral("select tipopagamento, valor from caixa")),
              QStringList{QStringLiteral("DH 10.00")});
    EXPECT_EQ(contar(QStringLiteral("cheques")), 0);
}

TEST_F(GravacaoVendaTest, StoreCreditAndCardPaymentsBecomeReceivablesAndDebit)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into clientes (Codigo, Nome, cpf, debito) values (7, 'MARIA', '12345678901', 5)"));
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("100.00"), QStringLiteral("100.00"));
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, vencimento, Nrparcela, codigocliente, "
                          "nome, data) values (:ip, 'CR', 30, '2027-01-10', '1/2', 7, 'MARIA', current_date), "
                          "(:ip, 'CR', 30, '2027-02-10', '2/2', 7, 'MARIA', current_date), "
                          "(:ip, 'CA', 40, '2027-01-05', '', 0, 'TITULAR', current_date)"),
           {{QStringLiteral("ip"), kIp}});
    pos::CabecalhoVenda cab = cabecalho("100.00", "0");
    cab.codigoCliente = QStringLiteral("7");
    cab.nome = QStringLiteral("MARIA");
    const int doc = pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString());
    EXPECT_EQ(linhas(QStringLiteral("select documento, codigo, parcela, nrparcela, valor, valoratual, cpfcnpj "
                                    "from crmovclientes order by vencimento")),
              (QStringList{QStringLiteral("%1 7 1 1/2 30.0000 30.0000 12345678901").arg(doc),
                           QStringLiteral("%1 7 2 2/2 30.0000 30.0000 12345678901").arg(doc)}));
    EXPECT_EQ(linhas(QStringLiteral("select documento, valor, nome from movcartoes")),
              QStringList{QStringLiteral("%1 40.0000 TITULAR").arg(doc)});
    EXPECT_EQ(linhas(QStringLiteral("select debito, debitoch from clientes where Codigo=7")),
              QStringList{QStringLiteral("65.0000 0.0000")});
}

TEST_F(GravacaoVendaTest, FailedCheckLeavesNothingAndTheNextSaleWorks)
{
    Connection& c = testkit::db();
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("0")); // no payment line reaches the ledger
    try {
        pos::gravarVenda(c, cabecalho("10.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QString());
        FAIL() << "the check should have failed";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), pos::falhaTransacaoVenda());
    }
    EXPECT_EQ(contar(QStringLiteral("contdocs")), 0);
    EXPECT_EQ(contar(QStringLiteral("venda")), 0);
    EXPECT_EQ(contar(QStringLiteral("processo")), 0);
    EXPECT_EQ(linhas(QStringLiteral("select quantidade from produtos where codigo='A1'")),
              QStringList{QStringLiteral("100.00")});
    EXPECT_EQ(contar(QStringLiteral("vendas")), 1); // the work rows stay for the operator to correct

    c.exec(QStringLiteral("update caixas set valor=10"));
    const int doc = pos::gravarVenda(c, cabecalho("10.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QString());
    EXPECT_EQ(contar(QStringLiteral("venda where documento=") + QString::number(doc)), 1);
}

// The caller's steps go with the sale: rolled back with it, written once with it, not run again when
// the key finds the sale recorded. Inside a transaction the caller opened, the recording joins it and the
// caller's rollback takes the sale back too.
TEST_F(GravacaoVendaTest, CallerStepsAndTransactionGoWithTheSale)
{
    Connection& c = testkit::db();
    testkit::clearTables({"auditoria"});
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("10.00"));
    pos::CabecalhoVenda cab = cabecalho("10.00", "0");
    cab.chaveVenda = pos::chaveDaVenda(c, kIp);
    int passos = 0;
    cab.passosNaTransacao = [&passos](Connection& con, int doc) {
        ++passos;
        con.exec(QStringLiteral("insert into auditoria (tabela, acao) values ('Venda', :a)"),
                 {{QStringLiteral("a"), QStringLiteral("doc %1").arg(doc)}});
    };
    pos::definirPassoGravacaoParaTestes([](const QString& p) {
        if (p == QLatin1String("confirmacao"))
            throw DbError(1146, QStringLiteral("interrompida"));
    });
    EXPECT_THROW(pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString()), DbError);
    EXPECT_EQ(contar(QStringLiteral("auditoria")) + contar(QStringLiteral("contdocs")), 0);
    pos::definirPassoGravacaoParaTestes({});
    const int doc = pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString());
    EXPECT_EQ(pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString()), doc);
    EXPECT_EQ(passos, 2);
    EXPECT_EQ(linhas(QStringLiteral("select acao from auditoria")), QStringList{QStringLiteral("doc %1").arg(doc)});

    item(c, kIp, 1, QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("5.00"), QStringLiteral("5.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("5.00"));
    {
        Transaction t(c);
        c.exec(QStringLiteral("update produtos set grupo='ANTES' where codigo='B2'"));
        pos::CabecalhoVenda outra = cabecalho("5.00", "0");
        outra.chaveVenda = QStringLiteral("chave-da-transacao-do-chamador");
        EXPECT_GT(pos::gravarVenda(c, outra, kIp, kFilial, QStringLiteral("ANA"), QString()), doc);
        EXPECT_TRUE(c.inTransaction());
        EXPECT_EQ(contar(QStringLiteral("contdocs")), 2);
    } // rolled back
    EXPECT_EQ(contar(QStringLiteral("contdocs")), 1);
    EXPECT_EQ(linhas(QStringLiteral("select grupo, quantidade from produtos where codigo='B2'")),
              QStringList{QStringLiteral("MERCEARIA 50.00")});
    EXPECT_EQ(contar(QStringLiteral("vendas")), 1);
}

// A return pays one sale only: of two workstations offering the same return, the first records and the
// second gets the message with nothing recorded; a return already refunded in cash (marked used) is refused
// the same way, and one never closed too.
TEST_F(GravacaoVendaTest, ReturnCreditPaysOneSaleOnly)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, quantidade, preco, custo, encerrado,"
                          " finalizada) values (7, '00001', 'A1', 1, 10, 5, 'S', 'N'), (8, '00001', 'A1', 1, 10, 5,"
                          " 'S', 'S'), (9, '00001', 'A1', 1, 10, 5, 'N', 'N')"));
    const QString outroIp = QStringLiteral("10.0.0.22");
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("10.00"));
    item(c, outroIp, 1, QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("10.00"), QStringLiteral("10.00"));
    pagamento(c, outroIp, QStringLiteral("DH"), QStringLiteral("10.00"));

    const int doc =
        pos::gravarVenda(c, cabecalho("10.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QStringLiteral("7"));
    ASSERT_GT(doc, 0);
    EXPECT_EQ(linhas(QStringLiteral("select numero, finalizada from devolucao order by numero")),
              (QStringList{QStringLiteral("7 S"), QStringLiteral("8 S"), QStringLiteral("9 N")}));

    for (const char* numero : {"7", "8", "9", "7x"}) {
        SCOPED_TRACE(numero);
        try {
            pos::gravarVenda(c, cabecalho("10.00", "0"), outroIp, kFilial, QStringLiteral("BIA"),
                             QString::fromLatin1(numero));
            FAIL() << "the return should have been refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), pos::devolucaoJaUtilizada(QString::fromLatin1(numero)));
        }
        EXPECT_EQ(contar(QStringLiteral("contdocs")), 1);
        EXPECT_EQ(contar(QStringLiteral("venda where id='10.0.0.22'")), 0);
        EXPECT_EQ(contar(QStringLiteral("vendas where id='10.0.0.22'")), 1); // the work rows stay
    }
    EXPECT_EQ(linhas(QStringLiteral("select numero, finalizada from devolucao order by numero")),
              (QStringList{QStringLiteral("7 S"), QStringLiteral("8 S"), QStringLiteral("9 N")}));
}

// The goods of a return used as payment come back to the stock once, summed per product, with the
// average cost weighed by the returned cost; the sale carries one negative row per returned item, the
// grades get their quantities back and the sale takes the return's remark.
TEST_F(GravacaoVendaTest, ReturnCreditPutsTheGoodsBackAndTheSaleCarriesThem)
{
    Connection& c = testkit::db();
    // The head office keeps its stock in produtos, a branch in produtosfilial.
    for (const auto& [filial, tabela] : {std::pair{"00001", "produtos"}, std::pair{"00002", "produtosfilial"}}) {
        SCOPED_TRACE(filial);
        testkit::clearTables({"vendas", "caixas", "contdocs", "venda", "caixa", "produtos", "produtosfilial",
                              "produtosgrade", "devolucao"});
        const QString f = QString::fromLatin1(filial);
        const QString t = QString::fromLatin1(tabela);
        c.exec(QStringLiteral("insert into %1 (codigo, codigofilial, descricao, quantidade, qtdprateleiras, custo, "
                              "customedio, grupo, grade, situacao, idfornecedor, fabricante) values ('A1', :f, 'A1', "
                              "100, 100, 5, 5, 'M', 'Tamanho', 'Normal', 4, 'TIO'), ('B2', :f, 'B2', 50, 50, 2, 2, "
                              "'M', 'Nenhuma', 'Normal', 5, 'VOVO')")
                   .arg(t),
               {{QStringLiteral("f"), f}});
        c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                              "('A1', :f, 'P', 4)"),
               {{QStringLiteral("f"), f}});
        c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, produto, quantidade, preco, "
                              "precooriginal, custo, total, prateleiras, grade, vendedor, observacao, encerrado, "
                              "finalizada) values "
                              "(7, :f, 'A1', 'A1 P', 2, 10, 10, 8, 20, 2, 'P', '001', 'troca', 'S', 'N'), "
                              "(7, :f, 'A1', 'A1 P', 1, 10, 10, 8, 10, 0, 'P', '001', 'troca', 'S', 'N'), "
                              "(7, :f, 'B2', 'B2', 1, 4, 4, 2, 4, 1, 'nenhuma', '001', 'troca', 'S', 'N')"),
               {{QStringLiteral("f"), f}});
        item(c, kIp, 1, QStringLiteral("B2"), QStringLiteral("10"), QStringLiteral("4.00"), QStringLiteral("40.00"));
        c.exec(QStringLiteral("update vendas set codigofilial=:f"), {{QStringLiteral("f"), f}});
        pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("6.00"));
        pagamento(c, kIp, QStringLiteral("DV"), QStringLiteral("34.00"));

        const int doc = pos::gravarVenda(c, cabecalho("40.00", "0"), kIp, f, QStringLiteral("ANA"), QStringLiteral("7"));
        ASSERT_GT(doc, 0);
        // A1: 100 + 3, cost (3 x 8 + 100 x 5) / 103; B2: 50 - 10 sold + 1 returned.
        EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade, qtdprateleiras, qtdanterior, round(customedio, 4), "
                                        "customedioanterior from %1 order by codigo")
                             .arg(t)),
                  (QStringList{QStringLiteral("A1 103.00 102.00 100.00 5.0874 5.00000"),
                               QStringLiteral("B2 41.00 41.00 40.00 2.0000 2.00000")}));
        EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade, total, numerodevolucao, quantidadeatualizada "
                                        "from venda where documento=") +
                         QString::number(doc) + QStringLiteral(" order by quantidade, codigo")),
                  (QStringList{QStringLiteral("A1 -2.000 -20.00 7 103.00000"),
                               QStringLiteral("A1 -1.000 -10.00 7 103.00000"),
                               QStringLiteral("B2 -1.000 -4.00 7 41.00000"),
                               QStringLiteral("B2 10.000 40.00 0 40.00000")}));
        // The returned goods carry their supplier and manufacturer as the sold ones do.
        EXPECT_EQ(linhas(QStringLiteral("select codigo, numerodevolucao, idfornecedor, fabricante from venda where "
                                        "documento=") +
                         QString::number(doc) + QStringLiteral(" order by quantidade, codigo")),
                  (QStringList{QStringLiteral("A1 7 4 TIO"), QStringLiteral("A1 7 4 TIO"),
                               QStringLiteral("B2 7 5 VOVO"), QStringLiteral("B2 0 5 VOVO")}));
        EXPECT_EQ(linhas(QStringLiteral("select quantidade from produtosgrade")), QStringList{QStringLiteral("7.00")});
        EXPECT_EQ(linhas(QStringLiteral("select distinct finalizada, dpfinanceiro, situacao from devolucao")),
                  QStringList{QStringLiteral("S Vendas Normal")});
        EXPECT_EQ(linhas(QStringLiteral("select observacao from contdocs")), QStringList{QStringLiteral("troca")});
    }
}

// A return finished, reopened and given another row: the sale paid with it takes back the goods of the
// rows its credit was valued on (the closed ones) and nothing of the row added after, which stays open.
TEST_F(GravacaoVendaTest, ReturnCreditMovesOnlyTheRowsItWasValuedOn)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                          "('A1', '00001', 'P', 4), ('B2', '00001', 'M', 4)"));
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, produto, quantidade, preco, custo, "
                          "total, prateleiras, grade, encerrado, finalizada) values "
                          "(7, '00001', 'A1', 'A1', 3, 10, 5, 30, 3, 'P', 'S', 'N'), "
                          "(7, '00001', 'B2', 'B2', 2, 6, 2, 12, 2, 'M', 'N', 'N')"));
    item(c, kIp, 1, QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("30.00"), QStringLiteral("30.00"));
    pagamento(c, kIp, QStringLiteral("DV"), QStringLiteral("30.00"));

    const int doc =
        pos::gravarVenda(c, cabecalho("30.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QStringLiteral("7"));
    ASSERT_GT(doc, 0);
    // A1 comes back (100 + 3); B2 only loses the unit sold (50 - 1): its returned row was never credited.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade from produtos order by codigo")),
              (QStringList{QStringLiteral("A1 103.00"), QStringLiteral("B2 49.00")}));
    EXPECT_EQ(linhas(QStringLiteral("select codigo, grade, quantidade from produtosgrade order by codigo")),
              (QStringList{QStringLiteral("A1 P 7.00"), QStringLiteral("B2 M 4.00")}));
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade from venda where numerodevolucao=7")),
              QStringList{QStringLiteral("A1 -3.000")});
    EXPECT_EQ(linhas(QStringLiteral("select codigo, encerrado, finalizada from devolucao order by codigo")),
              (QStringList{QStringLiteral("A1 S S"), QStringLiteral("B2 N N")}));
}

TEST_F(GravacaoVendaTest, InterruptionAtEachStepLeavesTheSaleWhollyAbsent)
{
    for (const QString& etapa :
         {QStringLiteral("cabecalho"), QStringLiteral("procedimento"), QStringLiteral("confirmacao")}) {
        SCOPED_TRACE(etapa.toStdString());
        SetUp();
        Connection c(QStringLiteral("interrompida"));
        c.setSettings(testkit::databaseSettings());
        item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10.00"), QStringLiteral("20.00"));
        pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("20.00"));
        // The connection goes away at this step, in the middle of the transaction, at every try.
        pos::definirPassoGravacaoParaTestes([&](const QString& p) {
            if (p == etapa) {
                c.close();
                throw DbError(2013, QStringLiteral("Lost connection"));
            }
        });
        EXPECT_THROW(pos::gravarVenda(c, cabecalho("20.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QString()),
                     DbError);
        pos::definirPassoGravacaoParaTestes({});
        EXPECT_EQ(contar(QStringLiteral("contdocs")), 0);
        EXPECT_EQ(contar(QStringLiteral("venda")), 0);
        EXPECT_EQ(contar(QStringLiteral("caixa")), 0);
        EXPECT_EQ(contar(QStringLiteral("processo")), 0);
        EXPECT_EQ(linhas(QStringLiteral("select quantidade from produtos where codigo='A1'")),
                  QStringList{QStringLiteral("100.00")});
        // The next attempt on a new connection records it once.
        Connection d(QStringLiteral("seguinte"));
        d.setSettings(testkit::databaseSettings());
        pos::gravarVenda(d, cabecalho("20.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QString());
        EXPECT_EQ(contar(QStringLiteral("venda")), 1);
        EXPECT_EQ(linhas(QStringLiteral("select quantidade from produtos where codigo='A1'")),
                  QStringList{QStringLiteral("98.00")});
    }
}

// The commit went through but its reply was lost with the connection: the recording asks the server
// by the sale's key and ends with the document recorded, instead of recording it again; so does a
// second call for the same sale.
TEST_F(GravacaoVendaTest, LostReplyAfterCommitEndsWithTheRecordedDocument)
{
    Connection c(QStringLiteral("resposta_perdida"));
    c.setSettings(testkit::databaseSettings());
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10.00"), QStringLiteral("20.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("20.00"));
    const QString chave = pos::chaveDaVenda(c, kIp);
    int perdidas = 0;
    pos::definirPassoGravacaoParaTestes([&](const QString& p) {
        if (p == QLatin1String("gravada") && perdidas++ == 0) {
            c.close();
            throw DbError(2013, QStringLiteral("Lost connection to server during query"));
        }
    });
    pos::CabecalhoVenda cab = cabecalho("20.00", "0");
    cab.chaveVenda = chave;
    const int doc = pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString());
    pos::definirPassoGravacaoParaTestes({});
    EXPECT_EQ(perdidas, 1);
    EXPECT_GT(doc, 0);
    EXPECT_EQ(pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString()), doc);
    EXPECT_EQ(linhas(QStringLiteral("select documento, chavevenda from contdocs")),
              QStringList{QStringLiteral("%1 %2").arg(doc).arg(chave)});
    EXPECT_EQ(contar(QStringLiteral("venda")), 1);
    EXPECT_EQ(contar(QStringLiteral("caixa")), 1);
    EXPECT_EQ(linhas(QStringLiteral("select quantidade from produtos where codigo='A1'")),
              QStringList{QStringLiteral("98.00")});
}

// After a lost reply the operator opens the payment screen again (it has no key of its own): it finds
// the sale of that coupon recorded and ends it so, instead of recording it again or failing. A new sale
// started on the desk takes a new key.
TEST_F(GravacaoVendaTest, ReopenedPaymentScreenFindsTheSaleRecordedAfterALostReply)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("call RegistrarItemVenda(:ip, '00001', 'ANA', 'A1', 'A1', 2, 10, 5, 20, 1, 0, 0, '', '',"
                          " 'UN', 0, 0, '')"),
           {{QStringLiteral("ip"), kIp}});
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("20.00"));
    const pos::CabecalhoVenda cab = cabecalho("20.00", "0"); // no key: taken as the screen takes it
    const int doc = pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString());
    ASSERT_GT(doc, 0);
    // The reopened screen writes its payment lines again and finishes.
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("20.00"));
    EXPECT_EQ(pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString()), doc);
    EXPECT_EQ(contar(QStringLiteral("contdocs")), 1);
    EXPECT_EQ(contar(QStringLiteral("venda")), 1);
    EXPECT_EQ(linhas(QStringLiteral("select quantidade from produtos where codigo='A1'")),
              QStringList{QStringLiteral("98.00")});
    EXPECT_EQ(contar(QStringLiteral("caixas")), 0);
    // The next sale of the desk is a sale of its own.
    const QString anterior = linhas(QStringLiteral("select chavevenda from contdocs")).value(0);
    c.exec(QStringLiteral("call RegistrarItemVenda(:ip, '00001', 'ANA', 'B2', 'B2', 1, 2, 1, 2, 1, 0, 0, '', '',"
                          " 'UN', 0, 0, '')"),
           {{QStringLiteral("ip"), kIp}});
    EXPECT_NE(pos::chaveDaVenda(c, kIp), anterior);
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("2.00"));
    EXPECT_GT(pos::gravarVenda(c, cabecalho("2.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QString()), doc);
    EXPECT_EQ(contar(QStringLiteral("contdocs")), 2);
}

// A recording tried again with the key of a sale recorded earlier, after the desk started its next sale
// (the coupon row no longer names the recorded key): the key's unique header refuses the second header,
// the answer is the document recorded, and nothing of the next sale is taken or recorded.
TEST_F(GravacaoVendaTest, KeyRecordedEarlierGivesItsDocumentAfterTheNextSaleStarted)
{
    Connection& c = testkit::db();
    item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10.00"), QStringLiteral("20.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("20.00"));
    pos::CabecalhoVenda cab = cabecalho("20.00", "0");
    cab.chaveVenda = pos::chaveDaVenda(c, kIp);
    const int doc = pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString());
    ASSERT_GT(doc, 0);
    // The next sale: a new coupon, a new key, one item.
    pos::marcarCupomAberto(c, kIp);
    item(c, kIp, 1, QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("2.00"), QStringLiteral("2.00"));
    ASSERT_NE(pos::chaveDaVenda(c, kIp), cab.chaveVenda);

    EXPECT_EQ(pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString()), doc);
    EXPECT_EQ(linhas(QStringLiteral("select documento, concluido from contdocs")),
              QStringList{QStringLiteral("%1 S").arg(doc)});
    EXPECT_EQ(linhas(QStringLiteral("select codigo, documento from venda")),
              QStringList{QStringLiteral("A1 %1").arg(doc)});
    EXPECT_EQ(linhas(QStringLiteral("select codigo from vendas where id='%1'").arg(kIp)),
              QStringList{QStringLiteral("B2")});
    EXPECT_EQ(linhas(QStringLiteral("select quantidade from produtos order by codigo")),
              (QStringList{QStringLiteral("98.00"), QStringLiteral("50.00")}));
    EXPECT_FALSE(c.inTransaction());
}

// Twenty workstations record at the same moment, half of them ringing the two products up in the other
// order: each sale is recorded once, the stock comes out exact, and none of them had to try again
// (the recording takes no gap locks and locks its products in code order).
TEST_F(GravacaoVendaTest, TwentyWorkstationsRecordAtOnce)
{
    constexpr int estacoes = 20;
    for (int i = 0; i < estacoes; ++i) {
        const QString ip = QStringLiteral("10.1.0.%1").arg(i);
        const bool inverso = i % 2 == 1;
        item(testkit::db(), ip, 1, inverso ? QStringLiteral("B2") : QStringLiteral("A1"), QStringLiteral("1"),
             QStringLiteral("1.00"), QStringLiteral("1.00"));
        item(testkit::db(), ip, 2, inverso ? QStringLiteral("A1") : QStringLiteral("B2"), QStringLiteral("1"),
             QStringLiteral("6.00"), QStringLiteral("6.00"));
        pagamento(testkit::db(), ip, QStringLiteral("DH"), QStringLiteral("7.00"));
    }
    std::atomic<int> tentativas{0};
    pos::definirPassoGravacaoParaTestes([&tentativas](const QString& p) {
        if (p == QLatin1String("cabecalho"))
            ++tentativas;
    });
    std::vector<std::thread> threads;
    std::vector<int> docs(estacoes, 0);
    std::vector<QString> erros(estacoes);
    for (int i = 0; i < estacoes; ++i) {
        threads.emplace_back([i, &docs, &erros] {
            Connection c(QStringLiteral("estacao%1").arg(i));
            c.setSettings(testkit::databaseSettings());
            try {
                docs[i] = pos::gravarVenda(c, cabecalho("7.00", "0"), QStringLiteral("10.1.0.%1").arg(i), kFilial,
                                           QStringLiteral("ANA"), QString());
            } catch (const DbError& e) {
                docs[i] = -1;
                erros[i] = e.message();
            }
        });
    }
    for (auto& t : threads)
        t.join();
    pos::definirPassoGravacaoParaTestes({});
    for (int i = 0; i < estacoes; ++i)
        EXPECT_GT(docs[i], 0) << erros[i].toStdString();
    EXPECT_EQ(std::set<int>(docs.begin(), docs.end()).size(), size_t(estacoes));
    EXPECT_EQ(tentativas.load(), estacoes);
    EXPECT_EQ(contar(QStringLiteral("contdocs")), estacoes);
    EXPECT_EQ(contar(QStringLiteral("contdocs where concluido='S'")), estacoes);
    EXPECT_EQ(contar(QStringLiteral("venda")), 2 * estacoes);
    EXPECT_EQ(contar(QStringLiteral("caixa")), estacoes);
    EXPECT_EQ(contar(QStringLiteral("processo")), 0);
    EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade, qtdprateleiras from produtos order by codigo")),
              (QStringList{QStringLiteral("A1 80.00 80.00"), QStringLiteral("B2 30.00 30.00")}));
    // Every recorded item saw the stock of its own moment: the snapshots of each product form one chain.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, count(distinct quantidadeanterior), min(quantidadeatualizada), "
                                    "max(quantidadeanterior) from venda group by codigo order by codigo")),
              (QStringList{QStringLiteral("A1 20 80.00000 100.00000"), QStringLiteral("B2 20 30.00000 50.00000")}));
}

// A conflict between workstations that the server resolved by rolling this recording back is tried
// again on the same connection; nothing of the failed try stays, whatever step it reached. Any other
// failure is not tried again.
TEST_F(GravacaoVendaTest, ConflictRolledBackIsTriedAgainAndRecordsOnce)
{
    struct Caso {
        const char* etapa;
        int codigo;
        bool gravada;
    };
    for (const Caso& caso : {Caso{"procedimento", 1213, true}, Caso{"cabecalho", 1467, true},
                             Caso{"confirmacao", 1205, true}, Caso{"confirmacao", 1062, false}}) {
        SCOPED_TRACE(std::string(caso.etapa) + " " + std::to_string(caso.codigo));
        SetUp();
        Connection& c = testkit::db();
        item(c, kIp, 1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10.00"), QStringLiteral("20.00"));
        pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("20.00"));
        int vezes = 0;
        pos::definirPassoGravacaoParaTestes([&](const QString& p) {
            if (p == QLatin1String(caso.etapa) && vezes++ == 0)
                throw DbError(unsigned(caso.codigo), QStringLiteral("conflito"));
        });
        int doc = 0;
        try {
            doc = pos::gravarVenda(c, cabecalho("20.00", "0"), kIp, kFilial, QStringLiteral("ANA"), QString());
        } catch (const DbError& e) {
            EXPECT_EQ(int(e.code()), caso.codigo);
        }
        pos::definirPassoGravacaoParaTestes({});
        EXPECT_EQ(doc > 0, caso.gravada);
        const int n = caso.gravada ? 1 : 0;
        EXPECT_EQ(contar(QStringLiteral("contdocs")), n);
        EXPECT_EQ(contar(QStringLiteral("venda")), n);
        EXPECT_EQ(contar(QStringLiteral("caixa")), n);
        EXPECT_EQ(contar(QStringLiteral("processo")), 0);
        EXPECT_EQ(linhas(QStringLiteral("select quantidade from produtos where codigo='A1'")),
                  QStringList{caso.gravada ? QStringLiteral("98.00") : QStringLiteral("100.00")});
        EXPECT_FALSE(c.inTransaction());
    }
}

// Called on its own, outside any transaction, the procedure opens and commits its own.
TEST_F(GravacaoVendaTest, ProcedureCalledAloneCommitsItsOwnTransaction)
{
    Connection& c = testkit::db();
    item(c, kIp, 1, QStringLiteral("B2"), QStringLiteral("5"), QStringLiteral("2.00"), QStringLiteral("10.00"));
    pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("10.00"));
    c.exec(QStringLiteral("insert into contdocs (documento, ip, codigofilial, totalbruto, total, operador, concluido) "
                          "values (77, :ip, '00001', 10, 10, 'ANA', 'N')"),
           {{QStringLiteral("ip"), kIp}});
    ASSERT_FALSE(c.inTransaction());
    c.call(QStringLiteral("CALL FinalizarVenda('77', '00001', :ip, '0', 0, 0)"), {{QStringLiteral("ip"), kIp}});
    Connection outra(QStringLiteral("outra"));
    outra.setSettings(testkit::databaseSettings());
    EXPECT_EQ(
        outra
            .scalar(QStringLiteral("select concat(concluido, ' ', (select count(*) from venda where documento=77), "
                                   "' ', (select quantidade from produtos where codigo='B2')) from contdocs"))
            .toString(),
        QStringLiteral("S 1 45.00"));
}

// The stock of a sale is the branch's: the head office sells from produtos, any other branch from its
// rows in produtosfilial. The item snapshot comes from the same row, and the other tables' rows of the
// product keep their stock.
TEST_F(GravacaoVendaTest, SaleTakesStockFromTheBranchProductTable)
{
    struct Caso {
        const char* filial;
        const char* esperadoProdutos;
        const char* esperadoFilial2;
        const char* snapshot;
    };
    for (const Caso& caso :
         {Caso{"00001", "A1 97.00 97.00", "A1 00002 40.00 40.00", "100.00000 97.00000 5.00 MERCEARIA"},
          Caso{"00002", "A1 100.00 100.00", "A1 00002 37.00 37.00", "40.00000 37.00000 4.00 FILIAL2"}}) {
        SCOPED_TRACE(caso.filial);
        SetUp();
        Connection& c = testkit::db();
        for (const char* filial : {"00002", "00003"})
            c.exec(QStringLiteral(
                       "insert into produtosfilial (codigo, codigofilial, descricao, quantidade, qtdprateleiras, "
                       "custo, customedio, grupo) values ('A1', :f, 'A1', 40, 40, 4, 4, 'FILIAL2')"),
                   {{QStringLiteral("f"), QString::fromLatin1(filial)}});
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00002')"));
        const QString filial = QString::fromLatin1(caso.filial);
        c.exec(QStringLiteral(
                   "insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, total) "
                   "values (:ip, 1, :f, 'A1', 'A1', 3, 10, 30)"),
               {{QStringLiteral("ip"), kIp}, {QStringLiteral("f"), filial}});
        pagamento(c, kIp, QStringLiteral("DH"), QStringLiteral("30.00"));
        const int doc = pos::gravarVenda(c, cabecalho("30.00", "0"), kIp, filial, QStringLiteral("ANA"), QString());
        ASSERT_GT(doc, 0);
        EXPECT_EQ(linhas(QStringLiteral("select codigo, quantidade, qtdprateleiras from produtos where codigo='A1'")),
                  QStringList{QString::fromLatin1(caso.esperadoProdutos)});
        EXPECT_EQ(linhas(QStringLiteral("select codigo, codigofilial, quantidade, qtdprateleiras from produtosfilial "
                                        "order by codigofilial")),
                  (QStringList{QString::fromLatin1(caso.esperadoFilial2), QStringLiteral("A1 00003 40.00 40.00")}));
        EXPECT_EQ(linhas(QStringLiteral("select quantidadeanterior, quantidadeatualizada, custo, grupo from venda")),
                  QStringList{QString::fromLatin1(caso.snapshot)});
        EXPECT_EQ(linhas(QStringLiteral("select codigofilial, concluido from contdocs")),
                  QStringList{filial + QStringLiteral(" S")});
    }
}

} // namespace

// A database made before the work tables were keyed by workstation, with the rows of a recorded sale
// copied back into them by the program of then: brought up to date, its work tables are keyed by
// workstation and those rows are gone, while a sale in progress stays.
TEST_F(GravacaoVendaTest, OlderDatabaseIsBroughtUpToDate)
{
    Connection& c = testkit::db();
    for (const char* t : {"vendas", "caixas"})
        c.execRaw(QStringLiteral("ALTER TABLE %1 DROP PRIMARY KEY, DROP INDEX ux_%1_inc, ADD PRIMARY KEY (inc)")
                      .arg(QLatin1String(t))
                      .toUtf8());
    c.exec(QStringLiteral("insert into contdocs (documento, ip, codigofilial, total, concluido) "
                          "values (12, '10.0.0.9', '00001', 20, 'S')"));
    item(c, QStringLiteral("10.0.0.9"), 1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10.00"),
         QStringLiteral("20.00"));
    c.exec(QStringLiteral("update vendas set documento=12"));
    c.exec(QStringLiteral(
        "insert into caixas (EnderecoIP, documento, tipopagamento, valor) values ('10.0.0.9', 12, 'DH', 20)"));
    item(c, kIp, 1, QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("2.00"), QStringLiteral("2.00"));

    schema::apply(c);

    EXPECT_EQ(linhas(QStringLiteral("select table_name, group_concat(column_name order by seq_in_index) "
                                    "from information_schema.statistics where table_schema=database() "
                                    "and table_name in ('vendas','caixas') and index_name='PRIMARY' "
                                    "group by table_name order by table_name")),
              (QStringList{QStringLiteral("caixas EnderecoIP,inc"), QStringLiteral("vendas id,inc")}));
    // The update touches no workstation's work rows: the rows an older version left behind stay for the
    // daily closing, which removes the work rows of concluded documents.
    EXPECT_EQ(linhas(QStringLiteral("select id, codigo from vendas order by id")),
              (QStringList{QStringLiteral("10.0.0.21 B2"), QStringLiteral("10.0.0.9 A1")}));
    EXPECT_EQ(contar(QStringLiteral("caixas")), 1);
}
