// The maintenance of keyed counter-sale items without windows: the rows and reservations after one item
// removed, every item removed, a quantity changed, the discounts cleared and the maximum discount, each
// touching this workstation's rows only; two workstations clearing their sales at the same moment.
// And a customer's purchase history: the 30 newest of both sale tables, one row per sale item.

#include "platform/db/DbError.h"
#include "platform/testkit/TestDatabase.h"
#include "sales_documents/HistoricoCompra.h"
#include "sales_documents/ItensBalcao.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

Sessao sessao(const char* estacao)
{
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("ANA");
    s.estacao = QString::fromLatin1(estacao);
    s.tabelaProdutos = QStringLiteral("produtos");
    return s;
}

class ItensBalcao : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"vendas", "vendascupom", "produtos"});
        // P1 takes 5 % from 2 units; P2 is sold in packages of 12; P3 has no maximum discount.
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, precovenda, descontomaximo, qtdminimadesc, "
            "embalagem, qtdprevenda) values ('P1', '00001', 'CANETA', 10, 5, 2, 1, 7), "
            "('P2', '00001', 'REFRIGERANTE', 3, 10, 0, 12, 36), ('P3', '00001', 'LAPIS', 7.99, 0, 0, 1, 3)"));
        // This workstation: two rows of P1 (one at 10 %, one below the minimum for a discount), three
        // packages of P2, three of P3. Another workstation holds four of P1.
        c.exec(QStringLiteral(
            "insert into vendas (id, codigofilial, nrcontrole, codigo, quantidade, embalagem, preco, precooriginal, "
            "descontoperc, descontovalor, total) values "
            "('W1', '00001', 1, 'P1', 2, 1, 9, 9, 10, 1, 18), ('W1', '00001', 2, 'P1', 1, 1, 10, 10, 0, 0, 10), "
            "('W1', '00001', 3, 'P2', 3, 12, 30, 30, 0, 0, 90), ('W1', '00001', 4, 'P3', 3, 1, 7.99, 7.99, 0, 0, "
            "23.97), ('W2', '00001', 1, 'P1', 4, 1, 10, 10, 0, 0, 40)"));
        c.exec(QStringLiteral("insert into vendascupom (id, cupomaberto, proximoitem) values ('W1', 'N', 5), "
                              "('W2', 'N', 2)"));
    }
    QStringList linhas(const char* sql) { return testkit::linhas(c, QString::fromLatin1(sql)); }
    QStringList itens()
    {
        return linhas("select id, nrcontrole, codigo, quantidade, descontoperc, descontovalor, preco, precooriginal, "
                      "total from vendas order by id, nrcontrole");
    }
    QStringList reservas() { return linhas("select codigo, codigofilial, qtdprevenda from produtos order by 1, 2"); }
    Connection& c = testkit::db();
};

TEST_F(ItensBalcao, EachMaintenanceChangesThisWorkstationsRowsAndReservations)
{
    const QString w2 = QStringLiteral("W2 1 P1 4.00000 0.00 0.00 10.00000 10.00 40.00");
    const QString r1 = QStringLiteral("W1 1 P1 2.00000 10.00 1.00 9.00000 9.00 18.00");
    const QString r2 = QStringLiteral("W1 2 P1 1.00000 0.00 0.00 10.00000 10.00 10.00");
    const QString r3 = QStringLiteral("W1 3 P2 3.00000 0.00 0.00 30.00000 30.00 90.00");
    const QString r4 = QStringLiteral("W1 4 P3 3.00000 0.00 0.00 7.99000 7.99 23.97");
    const QStringList reservasIniciais{"P1 00001 7.00", "P2 00001 36.00", "P3 00001 3.00"};
    struct Caso {
        const char* nome;
        std::function<void(Connection&)> acao;
        QStringList itens, reservas;
    };
    const Sessao s = sessao("W1");
    const std::vector<Caso> casos = {
        {"one item removed, its units given back",
         [&](Connection& k) { balcao::excluirItem(k, s, 1, QStringLiteral("P1"), true); },
         {r2, r3, r4, w2},
         {"P1 00001 5.00", "P2 00001 36.00", "P3 00001 3.00"}},
        {"a package row removed gives back its units",
         [&](Connection& k) { balcao::excluirItem(k, s, 3, QStringLiteral("P2"), true); },
         {r1, r2, r4, w2},
         {"P1 00001 7.00", "P2 00001 0.00", "P3 00001 3.00"}},
        {"one item removed without reservations",
         [&](Connection& k) { balcao::excluirItem(k, s, 4, QStringLiteral("P3"), false); },
         {r1, r2, r3, w2},
         reservasIniciais},
        // Two rows of P1 give back both quantities; W2's four stay reserved.
        {"every item removed", [&](Connection& k) { balcao::excluirTodos(k, s, true); }, {w2},
         {"P1 00001 4.00", "P2 00001 0.00", "P3 00001 0.00"}},
        {"a quantity raised moves the reservation by the difference",
         [&](Connection& k) { balcao::alterarQuantidade(k, s, 2, Currency::fromUnits(5), true); },
         {r1, QStringLiteral("W1 2 P1 5.00000 0.00 0.00 10.00000 10.00 50.00"), r3, r4, w2},
         {"P1 00001 11.00", "P2 00001 36.00", "P3 00001 3.00"}},
        {"packages lowered give back 12 units each",
         [&](Connection& k) { balcao::alterarQuantidade(k, s, 3, Currency::fromUnits(1), true); },
         {r1, r2, QStringLiteral("W1 3 P2 1.00000 0.00 0.00 30.00000 30.00 30.00"), r4, w2},
         {"P1 00001 7.00", "P2 00001 12.00", "P3 00001 3.00"}},
        {"a fractional quantity's total is cut to the cent",
         [&](Connection& k) { balcao::alterarQuantidade(k, s, 4, Currency::fromString(u"0.333"), false); },
         {r1, r2, r3, QStringLiteral("W1 4 P3 0.33300 0.00 0.00 7.99000 7.99 2.66"), w2},
         reservasIniciais},
        {"discounts cleared; packages keep their prices",
         [&](Connection& k) { balcao::limparDescontos(k, s); },
         {QStringLiteral("W1 1 P1 2.00000 0.00 0.00 10.00000 10.00 20.00"), r2, r3, r4, w2},
         reservasIniciais},
        // Quantity 2 of 10.00 at 5 %; the row below the minimum, the packages and P3 (no maximum) stay.
        {"maximum discount",
         [&](Connection& k) { balcao::aplicarDescontoMaximo(k, s); },
         {QStringLiteral("W1 1 P1 2.00000 5.00 0.50 9.50000 9.50 19.00"), r2, r3, r4, w2},
         reservasIniciais},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        caso.acao(c);
        EXPECT_EQ(itens(), caso.itens);
        EXPECT_EQ(reservas(), caso.reservas);
    }
    // Every item removed: the coupon state goes too, so the next item is number 1 again (a new coupon).
    SetUp();
    balcao::excluirTodos(c, s, false);
    EXPECT_EQ(linhas("select id from vendascupom"), QStringList{"W2"});
    EXPECT_EQ(reservas(), reservasIniciais);
}

TEST_F(ItensBalcao, ARowThatIsGoneIsAnErrorAndChangesNothing)
{
    const QStringList antes = itens();
    EXPECT_THROW(balcao::excluirItem(c, sessao("W1"), 1, QStringLiteral("P2"), true), DbError); // wrong code
    EXPECT_THROW(balcao::excluirItem(c, sessao("W3"), 1, QStringLiteral("P1"), true), DbError); // another station
    EXPECT_THROW(balcao::alterarQuantidade(c, sessao("W1"), 9, Currency::fromUnits(2), true), DbError);
    EXPECT_EQ(itens(), antes);
    EXPECT_EQ(linhas("select qtdprevenda from produtos where codigo='P1' and codigofilial='00001'"),
              QStringList{"7.00"});
}

TEST_F(ItensBalcao, TwoWorkstationsClearingAtTheSameMomentGiveBackEverything)
{
    std::vector<std::thread> t;
    for (const char* estacao : {"W1", "W2"})
        t.emplace_back([estacao] {
            Connection k;
            k.setSettings(testkit::databaseSettings());
            balcao::excluirTodos(k, sessao(estacao), true);
        });
    for (std::thread& x : t)
        x.join();
    EXPECT_EQ(linhas("select count(*) from vendas"), QStringList{"0"});
    EXPECT_EQ(reservas(), (QStringList{"P1 00001 0.00", "P2 00001 0.00", "P3 00001 0.00"}));
}

class HistoricoCompra : public ::testing::Test {
protected:
    void SetUp() override { testkit::clearTables({"venda", "vendaarquivo"}); }
    Connection& c = testkit::db();
};

TEST_F(HistoricoCompra, TheThirtyNewestItemsOfBothTablesNewestFirst)
{
    // Customer 7 bought P1 as the first item of 25 archived sales (January) and 10 open ones (February);
    // other customers and products do not count.
    for (int dia = 1; dia <= 25; ++dia)
        c.exec(QStringLiteral("insert into vendaarquivo (documento, nrcontrole, data, codigo, codigocliente, preco) "
                              "values (:d, 1, :data, 'P1', 7, :p)"),
               {{QStringLiteral("d"), 100 + dia},
                {QStringLiteral("data"), QDate(2026, 1, dia)},
                {QStringLiteral("p"), QVariant::fromValue(Currency::fromUnits(dia))}});
    for (int dia = 1; dia <= 10; ++dia)
        c.exec(QStringLiteral("insert into venda (documento, nrcontrole, data, codigo, codigocliente, preco) "
                              "values (:d, 1, :data, 'P1', 7, :p)"),
               {{QStringLiteral("d"), 200 + dia},
                {QStringLiteral("data"), QDate(2026, 2, dia)},
                {QStringLiteral("p"), QVariant::fromValue(Currency::fromUnits(100 + dia))}});
    c.exec(QStringLiteral("insert into venda (documento, nrcontrole, data, codigo, codigocliente, preco) values "
                          "(300, 1, '2026-03-01', 'P1', 8, 1), (301, 2, '2026-03-01', 'P2', 7, 1)"));
    const DataSet d = historico::comprasDoCliente(c, QStringLiteral("7"), QStringLiteral("P1"));
    ASSERT_EQ(d.recordCount(), 30);
    EXPECT_EQ(d.field(0, QStringLiteral("data")).asDate(), QDate(2026, 2, 10));
    EXPECT_EQ(d.field(0, QStringLiteral("preco")).asCurrency().format(u"##0.00"), QStringLiteral("110.00"));
    EXPECT_EQ(d.field(10, QStringLiteral("data")).asDate(), QDate(2026, 1, 25));
    EXPECT_EQ(d.field(29, QStringLiteral("data")).asDate(), QDate(2026, 1, 6));

    // Only closed days: rows from the archive alone.
    c.exec(QStringLiteral("delete from venda"));
    EXPECT_EQ(historico::comprasDoCliente(c, QStringLiteral("7"), QStringLiteral("P1")).recordCount(), 25);

    struct Caso {
        const char *cliente, *produto;
        bool pesquisa;
    } casos[] = {{"0", "P1", false}, {"", "P1", false}, {" ", "P1", false}, {"7", "", false}, {"7", "P1", true}};
    for (const Caso& k : casos)
        EXPECT_EQ(historico::podePesquisar(QString::fromLatin1(k.cliente), QString::fromLatin1(k.produto)), k.pesquisa)
            << k.cliente << "/" << k.produto;
}

} // namespace
