// Posting a goods receipt: the rows ProcessarEntrada leaves (product, item, grade, header) for a table
// of entries, the refusal of a second posting (also by two workstations at once), a failure leaving
// nothing changed, the marking-only posting, and the purchase order received exactly, short and over.
#include "purchasing/Encerramento.h"
#include "purchasing/ItensEntrada.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "purchasing/tests/ComprasTeste.h"

#include <atomic>
#include <optional>
#include <thread>

namespace compras_teste {

// Writes products, entries and purchase orders straight into the database, runs the posting code
// on them and compares the rows it leaves, read back as one line of text. The fixture's helpers
// build the data through the shared connection c: a product first, then an entry whose number ties
// its items to it, then the posting. Tables are emptied before a test, and again before each case
// where a test loops over cases, because the checks read whole tables and expect only the rows
// just written. Two tests post through connections of their own, so that a second server session
// takes part.
class EncerramentoTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        testkit::clearTables({"produtosgrade", "pedidocompra", "contpedido"});
        // A trigger belongs to the table and stays when its rows are cleared, so one left by an
        // interrupted run would make every later grade update fail.
        c.exec(QStringLiteral("drop trigger if exists falhar_grade"));
    }
    // Runs even when a failed assertion ends a test between creating the trigger and dropping it;
    // "if exists" covers the tests that never create one.
    void TearDown() override { c.exec(QStringLiteral("drop trigger if exists falhar_grade")); }

    // A product of a branch: stock, retained stock, cost (also its average cost) and price.
    void produto(const QString& filial, const QString& codigo, const char* qtd, const char* retida, const char* custo,
                 const char* preco)
    {
        // Branch 00001 keeps its products in produtos, the other branches in produtosfilial. The
        // code doubles as the description and the cost fills custo and customedio alike, so an
        // average that changes can only come from the posting. Last cost, supplier cost and last
        // entry quantity keep the column defaults, which the checks read as zero.
        c.exec(
            QStringLiteral("insert into %1 (codigo, codigofilial, descricao, quantidade, qtdretida, custo, "
                           "customedio, precovenda, icms) values (:c, :f, :c, :q, :r, :cu, :cu, :p, 17)")
                .arg(filial == QLatin1String("00001") ? QStringLiteral("produtos") : QStringLiteral("produtosfilial")),
            {{QStringLiteral("c"), codigo},
             {QStringLiteral("f"), filial},
             {QStringLiteral("q"), QString::fromLatin1(qtd)},
             {QStringLiteral("r"), QString::fromLatin1(retida)},
             {QStringLiteral("cu"), QString::fromLatin1(custo)},
             {QStringLiteral("p"), QString::fromLatin1(preco)}});
    }
    // An open entry of the branch with its expenses; returns its number.
    qint64 entrada(const QString& filial, const char* despesas = "0")
    {
        // lancada is left at its default, which is what makes the entry open. The dates, model 55
        // and operation 1.102 matter because posting copies the entry date, model and operation to
        // the items, where the tests look for them.
        c.exec(QStringLiteral("insert into moventradas (codigofilial, nf, serie, fornecedor, despesas, dataEntrada, "
                              "dataemissao, modeloNF, operacao) values (:f, '10', '1', 'ALFA', :d, '2026-12-10', "
                              "'2026-12-09', '55', '1.102')"),
               {{QStringLiteral("f"), filial}, {QStringLiteral("d"), QString::fromLatin1(despesas)}});
        // last_insert_id() belongs to the session, so it must be read on the same connection and
        // before another insert.
        return c.scalar(QStringLiteral("select last_insert_id()")).toLongLong();
    }
    void item(qint64 n, const QString& filial, const QString& codigo, const char* qtd, const char* custo,
              const char* calculado, const char* preco)
    {
        // custo is the supplier's price and custocalculado the cost after additions; the tests
        // give them different values to show which one each product column takes. The quantity
        // also goes to qtdprateleiras.
        c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, quantidade, custo, custocalculado, "
                              "precovenda, margemlucro, fornecedor, qtdprateleiras) values (:n, :f, :c, :q, :cu, :cc, "
                              ":p, 30, 'ALFA', :q)"),
               {{QStringLiteral("n"), n},
                {QStringLiteral("f"), filial},
                {QStringLiteral("c"), codigo},
                {QStringLiteral("q"), QString::fromLatin1(qtd)},
                {QStringLiteral("cu"), QString::fromLatin1(custo)},
                {QStringLiteral("cc"), QString::fromLatin1(calculado)},
                {QStringLiteral("p"), QString::fromLatin1(preco)}});
    }
    QString prod(const QString& filial, const QString& codigo)
    {
        // The column order here is the order of the expected strings: stock, previous stock, cost,
        // last cost, average cost, supplier cost, price, last entry quantity, mark. An unmarked
        // product ends in a space because the last column is empty. Rows are joined with a bar, so
        // a duplicate product would show up as a mismatch.
        return testkit::linhas(c,
                               QStringLiteral("select quantidade, qtdanterior, custo, ultcusto, customedio, "
                                              "custofornecedor, precovenda, qtdultent, marcado from %1 where codigo=:c "
                                              "and codigofilial=:f")
                                   .arg(filial == QLatin1String("00001") ? QStringLiteral("produtos")
                                                                         : QStringLiteral("produtosfilial")),
                               {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}})
            .join(QLatin1Char('|'));
    }
    void postar(qint64 n, const QString& filial, bool precos, qint64 pedido = 0)
    {
        // Posts on the fixture's own connection. The default pedido of 0 is for entries with no
        // purchase order behind them.
        encerramento::processarEntrada(c, sessao(), filial, n, precos, pedido, 0);
    }
};

// Each case posts one entry for product 7 and compares the product, the header and the items,
// while product 8 stands by to show that posting touches only what the entry holds.
TEST_F(EncerramentoTest, LinhasDeProdutoItemGradeECabecalho)
{
    struct Caso {
        const char* nome;
        QString filial;
        bool precos;
        const char *qtd, *retida;                       // the product before
        std::vector<std::array<const char*, 4>> linhas; // quantity, cost, calculated cost, price
        QString esperado;
    };
    // The average cost weighs old stock, retained stock and the entry at its custo, not its
    // custocalculado. First case: (10×5 + 10×7) / 20 = 6.00. Two lines: (10×5 + 4×6 + 6×8) / 20 =
    // 6.10. Retained stock counts at the old average: (10×5 + 10×5 + 10×8) / 30 = 6.00, where
    // leaving it out would give 6.50. With stock -5 and 5 received the divisor is 0, and the
    // average stays at 5.
    const Caso casos[] = {
        {"preços, matriz",
         QStringLiteral("00001"),
         true,
         "10",
         "0",
         {{"10", "7", "7.5", "9"}},
         QStringLiteral("20.00 10.00 7.50000 5.00000 6.00000 7.00000 9.00 10.00 X")},
        {"só quantidades",
         QStringLiteral("00001"),
         false,
         "10",
         "0",
         {{"10", "7", "7.5", "9"}},
         QStringLiteral("20.00 10.00 5.00000 0.00000 5.00000 0.00000 8.00 10.00 X")},
        {"duas linhas do produto",
         QStringLiteral("00001"),
         true,
         "10",
         "0",
         {{"4", "6", "6.5", "8.5"}, {"6", "8", "8.5", "11"}},
         QStringLiteral("20.00 10.00 8.50000 5.00000 6.10000 8.00000 11.00 10.00 X")},
        {"estoque retido",
         QStringLiteral("00001"),
         true,
         "10",
         "10",
         {{"10", "8", "8", "9"}},
         QStringLiteral("20.00 10.00 8.00000 5.00000 6.00000 8.00000 9.00 10.00 X")},
        {"divisor zero",
         QStringLiteral("00001"),
         true,
         "-5",
         "0",
         {{"5", "7", "7", "9"}},
         QStringLiteral("0.00 -5.00 7.00000 5.00000 5.00000 7.00000 9.00 5.00 X")},
        {"filial",
         QStringLiteral("00002"),
         true,
         "10",
         "0",
         {{"10", "7", "7.5", "9"}},
         QStringLiteral("20.00 10.00 7.50000 5.00000 6.00000 7.00000 9.00 10.00 X")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases reuse product codes 7 and 8, and the header check below reads moventradas
        // without a filter, so rows of the previous case would spoil both.
        testkit::clearTables({"produtos", "produtosfilial", "moventradas", "entradas"});
        produto(k.filial, QStringLiteral("7"), k.qtd, k.retida, "5", "8");
        produto(k.filial, QStringLiteral("8"), "0", "0", "1", "2"); // not in the entry
        const qint64 n = entrada(k.filial);
        for (const auto& l : k.linhas)
            item(n, k.filial, QStringLiteral("7"), l[0], l[1], l[2], l[3]);
        postar(n, k.filial, k.precos);
        // With prices on, cost takes custocalculado, supplier cost takes custo, and last cost
        // takes the cost from before the posting. With two lines the last one decides cost and
        // price (8.50 and 11.00), last cost is still 5 rather than the first line's 6.50, and the
        // last entry quantity is the sum, 4 + 6 = 10. With prices off only the quantities and the
        // mark change.
        EXPECT_EQ(prod(k.filial, QStringLiteral("7")), k.esperado);
        // Stock, cost and price as inserted, and no mark: a posting that updated products without
        // matching the entry's items would show here.
        EXPECT_EQ(prod(k.filial, QStringLiteral("8")),
                  QStringLiteral("0.00 0.00 1.00000 0.00000 1.00000 0.00000 2.00 0.00 "));
        EXPECT_EQ(s(QStringLiteral("select concat_ws('|', lancada, data is not null, horaentrada is not null) from "
                                   "moventradas")),
                  QStringLiteral("X|1|1"));
        // The items: order, posted, the header's data, and the product's quantities before and after.
        const QString tabela =
            k.filial == QLatin1String("00001") ? QStringLiteral("produtos") : QStringLiteral("produtosfilial");
        // Both lines of one product must carry the same before and after quantities, 10 and 20,
        // not a running balance from line to line. The comparison is done in SQL and yields the
        // final 1 of each item; sequencia numbers the items in the order they were inserted.
        EXPECT_EQ(
            s(QStringLiteral("select group_concat(concat_ws(' ', e.sequencia, e.lancada, e.dataentrada, "
                             "e.modeloNF, e.operacao, e.quantidadeanterior = p.qtdanterior and "
                             "e.quantidadeatualizada = p.quantidade) order by e.inc separator '|') from entradas e "
                             "join %1 p on p.codigo = e.codigo")
                  .arg(tabela)),
            k.linhas.size() == 1 ? QStringLiteral("1 X 2026-12-10 55 1.102 1")
                                 : QStringLiteral("1 X 2026-12-10 55 1.102 1|2 X 2026-12-10 55 1.102 1"));
    }
}

TEST_F(EncerramentoTest, GradeRateioESegundaChamadaRecusada)
{
    produto(QStringLiteral("00001"), QStringLiteral("7"), "0", "0", "5", "8");
    produto(QStringLiteral("00001"), QStringLiteral("8"), "0", "0", "5", "8");
    produto(QStringLiteral("00001"), QStringLiteral("9"), "0", "0", "5", "8");
    // The 00002 row shares product and grade with a row that is received, so it shows that the
    // grade update also filters by branch.
    c.exec(QStringLiteral("insert into produtosgrade (codigofilial, codigo, grade, quantidade) values "
                          "('00001','7','P',1), ('00001','7','M',1), ('00002','7','P',1)"));
    const qint64 n = entrada(QStringLiteral("00001"), "10");
    // Three items of equal value, 4×5 = 20 each, so the expenses of 10 cannot be split evenly in
    // cents.
    for (const char* cod : {"7", "8", "9"})
        item(n, QStringLiteral("00001"), QString::fromLatin1(cod), "4", "5", "5", "8");
    c.exec(QStringLiteral("insert into entradagrade (numero, codigofilial, codigo, grade, quantidade) values "
                          "(:n,'00001','7','P',3), (:n,'00001','7','M',1)"),
           {{QStringLiteral("n"), QString::number(n)}});
    postar(n, QStringLiteral("00001"), true);
    // Received grades are added to the existing ones: P goes from 1 to 1 + 3 = 4 and M from 1 to 1
    // + 1 = 2.
    EXPECT_EQ(
        testkit::linhas(c, QStringLiteral("select codigofilial, grade, quantidade from produtosgrade order by "
                                          "codigofilial, grade")),
        (QStringList{QStringLiteral("00001 M 2.00"), QStringLiteral("00001 P 4.00"), QStringLiteral("00002 P 1.00")}));
    // Each share is rounded to cents, 3.33, and the last item takes what remains, 10 - 3.33 - 3.33
    // = 3.34, so that the shares add up to the header's expenses.
    EXPECT_EQ(s(QStringLiteral("select group_concat(rateiodespesas order by inc) from entradas")),
              QStringLiteral("3.33000,3.33000,3.34000"));
    // A second posting is refused and changes nothing.
    try {
        postar(n, QStringLiteral("00001"), true);
        ADD_FAILURE() << "segunda chamada aceita";
    } catch (const DbError& e) {
        // The message is compared because another database error would also arrive as DbError and
        // must not pass for the refusal.
        EXPECT_EQ(e.message(), encerramento::notaJaEncerrada());
    }
    // Three products with 4 each; a second posting that went through would leave 24.
    EXPECT_EQ(s(QStringLiteral("select sum(quantidade) from produtos")), QStringLiteral("12.00"));
}

TEST_F(EncerramentoTest, DuasEstacoesEFalhaNoMeio)
{
    produto(QStringLiteral("00001"), QStringLiteral("7"), "10", "0", "5", "8");
    c.exec(QStringLiteral("insert into produtosgrade (codigofilial, codigo, grade, quantidade) values "
                          "('00001','7','P',1)"));
    const qint64 n = entrada(QStringLiteral("00001"));
    item(n, QStringLiteral("00001"), QStringLiteral("7"), "10", "7", "7", "9");
    c.exec(QStringLiteral("insert into entradagrade (numero, codigofilial, codigo, grade, quantidade) values "
                          "(:n,'00001','7','P',10)"),
           {{QStringLiteral("n"), QString::number(n)}});

    // A failure after the stock was moved (in the grade step) leaves nothing changed.
    c.exec(QStringLiteral("create trigger falhar_grade before update on produtosgrade for each row "
                          "signal sqlstate '45000' set message_text='falha de teste'"));
    EXPECT_THROW(postar(n, QStringLiteral("00001"), true), DbError);
    EXPECT_EQ(prod(QStringLiteral("00001"), QStringLiteral("7")),
              QStringLiteral("10.00 0.00 5.00000 0.00000 5.00000 0.00000 8.00 0.00 "));
    // concat gives NULL as soon as one part is NULL, so the lone bar means that header and item
    // both still hold an empty lancada.
    EXPECT_EQ(s(QStringLiteral("select concat(lancada, '|', (select group_concat(lancada) from entradas)) from "
                               "moventradas")),
              QStringLiteral("|"));
    // Must go before the next half, or both workstations would fail in the grade step and neither
    // would count as posted or refused.
    c.exec(QStringLiteral("drop trigger falhar_grade"));

    // Two workstations post the entry at once: one posts, the other is told it is already posted.
    std::atomic<int> postadas = 0, recusadas = 0;
    // Each thread opens a connection under its own name, giving two server sessions that compete
    // for the entry. Exceptions have to be caught inside the lambda, since one that leaves a
    // std::thread ends the whole test program.
    auto estacao = [&](const QString& ip) {
        Connection outra(QStringLiteral("estacao") + ip);
        outra.setSettings(testkit::databaseSettings());
        try {
            encerramento::processarEntrada(outra, sessao(), QStringLiteral("00001"), n, true, 0, 0);
            ++postadas;
        } catch (const DbError& e) {
            // An error with another message, such as a deadlock, raises neither counter, so the
            // expected total of one refusal fails.
            if (e.message() == encerramento::notaJaEncerrada())
                ++recusadas;
        }
    };
    std::thread a(estacao, QStringLiteral("CX01"));
    std::thread b(estacao, QStringLiteral("CX02"));
    // The threads hold references to n and the counters, so both must finish before the values are
    // read or the test returns.
    a.join();
    b.join();
    EXPECT_EQ(postadas.load(), 1);
    EXPECT_EQ(recusadas.load(), 1);
    // One posting gives 10 + 10 = 20 and leaves the grade at 1 + 10 = 11; two would give 30 and
    // 21.
    EXPECT_EQ(s(QStringLiteral("select quantidade from produtos where codigo='7'")), QStringLiteral("20.00"));
    EXPECT_EQ(s(QStringLiteral("select quantidade from produtosgrade")), QStringLiteral("11.00"));
}

TEST_F(EncerramentoTest, MarcacaoSemEstoque)
{
    produto(QStringLiteral("00001"), QStringLiteral("7"), "10", "0", "5", "8");
    const qint64 n = entrada(QStringLiteral("00001"), "10");
    item(n, QStringLiteral("00001"), QStringLiteral("7"), "10", "7", "7", "9");
    // Both dates differ on purpose from the header's 10 and 9 December, so the check below can
    // tell which source the item's dates came from.
    encerramento::Marcacao m;
    m.numero = n;
    m.dataEntrada = QDate(2026, 12, 11);
    m.emissao = QDate(2026, 12, 8);
    m.modeloNF = QStringLiteral("55 - NF-e");
    EXPECT_TRUE(encerramento::marcarLancada(c, m));
    EXPECT_FALSE(encerramento::marcarLancada(c, m)) << "já marcada";
    // The item takes the dates given in the marking, and of "55 - NF-e" only the code 55 is
    // stored. The header's expenses of 10 are not shared out here: rateiodespesas stays at 0,
    // unlike in a full posting.
    EXPECT_EQ(s(QStringLiteral("select concat_ws(' ', lancada, rateiodespesas, dataentrada, modeloNF, dataemissao) "
                               "from entradas")),
              QStringLiteral("X 0.00000 2026-12-11 55 2026-12-08"));
    EXPECT_EQ(s(QStringLiteral("select lancada from moventradas")), QStringLiteral("X"));
    // The entry held 10 units at cost 7, yet stock, costs, price and mark are as inserted.
    EXPECT_EQ(prod(QStringLiteral("00001"), QStringLiteral("7")),
              QStringLiteral("10.00 0.00 5.00000 0.00000 5.00000 0.00000 8.00 0.00 "));
}

TEST_F(EncerramentoTest, PedidoRecebidoExatoFaltandoESobrando)
{
    struct Caso {
        const char* nome;
        const char* recebido;
        QString encerrado;
        QString diferencas;
    };
    // The difference is ordered minus received: 10 - 8 = 2.00 when short, 10 - 12 = -2.00 when
    // over. Only an exact receipt closes the order; an excess keeps it open just as a shortage
    // does.
    const Caso casos[] = {
        {"exato", "10", QStringLiteral("S"), QString()},
        {"faltando", "8", QStringLiteral("N"), QStringLiteral("7 10.00 8.00 2.00")},
        {"sobrando", "12", QStringLiteral("N"), QStringLiteral("7 10.00 12.00 -2.00")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        testkit::clearTables({"produtos", "moventradas", "entradas", "pedidocompra", "contpedido"});
        produto(QStringLiteral("00001"), QStringLiteral("7"), "0", "0", "5", "8");
        produto(QStringLiteral("00001"), QStringLiteral("8"), "0", "0", "5", "8");
        c.exec(QStringLiteral("insert into contpedido (codigofilial, fornecedor) values ('00001', 'ALFA')"));
        const qint64 ped = c.scalar(QStringLiteral("select last_insert_id()")).toLongLong();
        c.exec(QStringLiteral("insert into pedidocompra (numero, codigo, produto, codigofilial, quantidade, custo) "
                              "values (:p, '7', 'SETE', '00001', 10, 5), (:p, '8', 'OITO', '00001', 3, 5)"),
               {{QStringLiteral("p"), ped}});
        const qint64 n = entrada(QStringLiteral("00001"));
        // Product 7 in two lines (half each), product 8 exactly.
        const QString metade = (Currency::fromString(QString::fromLatin1(k.recebido)) / 2).toString(2);
        // Splitting the quantity, 8 into 4.00 and 4.00, makes the comparison add up the lines of a
        // product before setting them against the order. The temporary byte array lives until the
        // call ends, so the pointer stays valid for item.
        item(n, QStringLiteral("00001"), QStringLiteral("7"), metade.toLatin1().constData(), "5", "5", "8");
        item(n, QStringLiteral("00001"), QStringLiteral("7"), metade.toLatin1().constData(), "5", "5", "8");
        item(n, QStringLiteral("00001"), QStringLiteral("8"), "3", "5", "5", "8");
        // Before posting: the differences, and the order untouched.
        const DataSet d = encerramento::divergenciasPedido(c, n, ped);
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << QStringList{d.field(i, QStringLiteral("codigo")).asString(),
                             d.field(i, QStringLiteral("quantidade")).asCurrency().toString(2),
                             d.field(i, QStringLiteral("recebida")).asCurrency().toString(2),
                             d.field(i, QStringLiteral("diferenca")).asCurrency().toString(2)}
                     .join(QLatin1Char(' '));
        // Product 8 arrives exactly as ordered, 3 of 3, and so must be missing from the list even
        // when product 7 differs.
        EXPECT_EQ(l.join(QLatin1Char('|')), k.diferencas);
        EXPECT_EQ(s(QStringLiteral("select sum(qtdrecebida) from pedidocompra")), QStringLiteral("0.00"));
        postar(n, QStringLiteral("00001"), true, ped);
        EXPECT_EQ(s(QStringLiteral("select encerrado from contpedido")), k.encerrado);
        // The full received quantity is stored, 12 in the excess case, and is not capped at the 10
        // ordered.
        EXPECT_EQ(s(QStringLiteral("select qtdrecebida from pedidocompra where codigo='7'")),
                  Currency::fromString(QString::fromLatin1(k.recebido)).toString(2));
    }
}

// An order split between two branches is received branch by branch: the entry of one branch fills only
// that branch's row, the order stays open (the notice shows what the other branch still waits for) and
// closes when the other branch's entry arrives.
TEST_F(EncerramentoTest, PedidoDeDuasFiliaisRecebidoPorFilial)
{
    testkit::clearTables({"produtos", "produtosfilial", "moventradas", "entradas", "pedidocompra", "contpedido"});
    produto(QStringLiteral("00001"), QStringLiteral("7"), "0", "0", "5", "8");
    produto(QStringLiteral("00002"), QStringLiteral("7"), "0", "0", "5", "8");
    c.exec(QStringLiteral("insert into contpedido (codigofilial, fornecedor) values ('00001', 'ALFA')"));
    const qint64 ped = c.scalar(QStringLiteral("select last_insert_id()")).toLongLong();
    // The same product appears once per branch, 10 and 6, so matching by product code alone would
    // mix the two rows.
    c.exec(QStringLiteral("insert into pedidocompra (numero, codigo, produto, codigofilial, quantidade, custo) "
                          "values (:p, '7', 'SETE', '00001', 10, 5), (:p, '7', 'SETE', '00002', 6, 5)"),
           {{QStringLiteral("p"), ped}});
    auto linhas = [&] {
        return c
            .select(QStringLiteral("select group_concat(concat_ws(' ', codigofilial, qtdrecebida, "
                                   "diferencaqtdrecebida) order by codigofilial separator '|') as l from pedidocompra"))
            .field(0, QStringLiteral("l"))
            .asString() +
               QLatin1Char(' ') + s(QStringLiteral("select encerrado from contpedido"));
    };
    const qint64 n1 = entrada(QStringLiteral("00001"));
    item(n1, QStringLiteral("00001"), QStringLiteral("7"), "10", "5", "5", "8");
    // Branch 00001 gets its full 10, so the only row left is the 6 still awaited by branch 00002.
    const DataSet d = encerramento::divergenciasPedido(c, n1, ped);
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field(0, QStringLiteral("diferenca")).asCurrency().toString(2), QStringLiteral("6.00"));
    postar(n1, QStringLiteral("00001"), true, ped);
    EXPECT_EQ(linhas(), QStringLiteral("00001 10.00 0.00|00002 0.00 6.00 N"));
    const qint64 n2 = entrada(QStringLiteral("00002"));
    item(n2, QStringLiteral("00002"), QStringLiteral("7"), "6", "5", "5", "8");
    // This entry holds nothing for branch 00001, so the list is empty only because the 10 received
    // by the earlier posting count as well.
    EXPECT_TRUE(encerramento::divergenciasPedido(c, n2, ped).isEmpty());
    postar(n2, QStringLiteral("00002"), true, ped);
    EXPECT_EQ(linhas(), QStringLiteral("00001 10.00 0.00|00002 6.00 0.00 S"));
}

// The items of a purchase order imported into an empty entry, costs and prices recomputed with the
// difference between the product's ICMS and the order's; refused once the entry has items.
TEST_F(EncerramentoTest, ImportacaoDoPedido)
{
    produto(QStringLiteral("00001"), QStringLiteral("7"), "0", "0", "4", "8");
    c.exec(QStringLiteral("update produtos set margemlucro=20, grupo='BEBIDAS'"));
    // Only the order's item is written, with no contpedido row: the import finds its items by
    // order number in pedidocompra.
    c.exec(QStringLiteral("insert into pedidocompra (numero, numeroitem, codigo, produto, codigofilial, quantidade, "
                          "custo) values (77, 1, '7', 'SETE', '00001', 10, 5)"));
    const qint64 n = entrada(QStringLiteral("00001"));
    itens_entrada::ImportacaoPedido p;
    p.numero = n;
    p.pedido = 77;
    p.filial = QStringLiteral("00001");
    p.fornecedor = QStringLiteral("ALFA");
    p.nf = QStringLiteral("10");
    p.icmsPedido = Currency::fromUnits(12);
    EXPECT_EQ(itens_entrada::importarPedido(c, sessao(), p), 1);
    // The product's ICMS of 17 less the order's 12 adds 5% to the cost: 5 × 1.05 = 5.25, and the
    // 20% margin gives 5.25 × 1.20 = 6.30. The description comes from the order (SETE), while last
    // cost 4, previous price 8, margin and group come from the product.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigo, descricao, quantidade, custo, ultcusto, precoanterior, "
                                                "custocalculado, margemlucro, precovenda, icmsentrada, grupo, usuario "
                                                "from entradas")),
              QStringList{QStringLiteral("7 SETE 10.00 5.00000 4.00000 8.00 5.25000 20.00 6.30 12.00 BEBIDAS ANA")});
    // The return value is the number of items imported, so 0 is how the caller learns of the
    // refusal; the count after it shows nothing was doubled.
    EXPECT_EQ(itens_entrada::importarPedido(c, sessao(), p), 0);
    EXPECT_EQ(s(QStringLiteral("select count(*) from entradas")), QStringLiteral("1"));
}

TEST_F(EncerramentoTest, TotaisEModoDePreco)
{
    // The sum of the items comes first and the informed value second. A difference below a cent,
    // here 0.004, counts as equal, and an empty text means the totals agree.
    EXPECT_EQ(encerramento::conferirTotais(QStringLiteral("ANA"), Currency::fromString(u"100.00"),
                                           Currency::fromString(u"100.004")),
              QString());
    EXPECT_EQ(encerramento::conferirTotais(QStringLiteral("ANA"), Currency::fromString(u"100.01"),
                                           Currency::fromString(u"100")),
              QStringLiteral("ANA, o Valor Total dos Produtos R$ 100.00 não conferem com a soma dos ítens digitados. "
                             "\r\rSoma dos ítens da nota         R$: 100.01\rValor dos produtos informado R$: 100.00"));
    using encerramento::Modo;
    // A false second argument gives the restricted mode whatever the first one is; when the second
    // is true, the first chooses between asking and updating straight away.
    EXPECT_EQ(encerramento::modoPreco(true, true, 0), Modo::Perguntar);
    EXPECT_EQ(encerramento::modoPreco(true, false, 0), Modo::SemPrecosPorRestricao);
    EXPECT_EQ(encerramento::modoPreco(false, true, 0), Modo::Atualizar);
    EXPECT_EQ(encerramento::modoPreco(false, false, 0), Modo::SemPrecosPorRestricao);
    // A nonzero third argument rules out prices even where the same flags with 0 would have asked.
    EXPECT_EQ(encerramento::modoPreco(true, true, 5), Modo::SemPrecos);
}

} // namespace compras_teste

namespace compras_teste {

// A posting the server stops (another workstation holding the entry headers past the wait, the session
// killed while it waits, a header the server refuses) reaches the operator's text as its own kind of
// failure, in Portuguese, with nothing posted; posted again it goes through once.
TEST_F(EncerramentoTest, FalhasDoServidorChegamAoOperadorPeloSeuTipo)
{
    // The posting needs a session apart from the fixture's, which prepares and checks the rows.
    // One connection serves all rounds, so it must also work again after a round in which its
    // session was killed.
    Connection posta(QStringLiteral("posta"));
    posta.setSettings(testkit::databaseSettings());
    for (const testkit::FalhaProvocada& falha :
         testkit::falhasProvocadas(posta, QStringLiteral("moventradas"), QStringLiteral("lancada <> 'X'"))) {
        SCOPED_TRACE(falha.nome);
        testkit::clearTables({"produtos", "moventradas", "entradas"});
        produto(QStringLiteral("00001"), QStringLiteral("7"), "10", "0", "5", "8");
        const qint64 n = entrada(QStringLiteral("00001"));
        item(n, QStringLiteral("00001"), QStringLiteral("7"), "10", "7", "7", "9");
        // Provoked only once the open entry exists, because the failures are aimed at headers
        // whose lancada is not X.
        falha.provocar();
        // The error is kept instead of checked in the catch block, so that the release below runs
        // before an assertion can leave the test with the failure still in force.
        std::optional<DbError> erro;
        try {
            encerramento::processarEntrada(posta, sessao(), QStringLiteral("00001"), n, true, 0, 0);
        } catch (const DbError& e) {
            erro = e;
        }
        falha.liberar();
        ASSERT_TRUE(erro.has_value());
        EXPECT_EQ(db::tipoDaFalha(*erro), falha.tipo) << erro->code() << " " << erro->message().toStdString();
        EXPECT_TRUE(db::textoAoOperador(*erro).startsWith(testkit::fraseDaFalha(falha.tipo) +
                                                          QStringLiteral("\r\rMensagem do servidor (")));
        // concat_ws skips NULL but keeps empty text, so the trailing space means lancada is still
        // empty. One product and one header exist, so the join without a condition yields a single
        // row.
        EXPECT_EQ(s(QStringLiteral("select concat_ws(' ', p.quantidade, m.lancada) from produtos p, moventradas m")),
                  QStringLiteral("10.00 "));
        encerramento::processarEntrada(posta, sessao(), QStringLiteral("00001"), n, true, 0, 0);
        // 10 + 10 = 20: had the failed attempt left its stock movement behind, the second would
        // have brought it to 30.
        EXPECT_EQ(s(QStringLiteral("select concat_ws(' ', p.quantidade, m.lancada) from produtos p, moventradas m")),
                  QStringLiteral("20.00 X"));
    }
}

} // namespace compras_teste
