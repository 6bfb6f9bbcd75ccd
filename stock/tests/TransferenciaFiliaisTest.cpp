// Posting a transfer: the rows the routine leaves for a table of transfers (head office or branch as
// origin, grades, two items of one code, cost and price carried or not), the refusal of a second
// posting, two workstations posting one transfer, and a failure part-way that leaves nothing.

#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "stock/Transferencia.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace transferencia_filiais_test {

using testkit::linhas;

// Posts transfers straight through transferenciaFiliais::encerrar, without a form, and compares
// every affected table with expected rows written as text. A Caso describes one transfer and its
// outcome; transferencia() creates the header with criar and inserts the items by SQL, and
// produtos(), grades() and estado() read the tables back in a fixed order. SetUp must give fresh
// stock before each case, because the expected rows are absolute figures and not differences. The
// tests share the connection c, except the one with two threads, where each thread opens its own.
struct ItemCaso {
    const char* codigo;
    // "nenhuma" stands for an item without a grade; such an item leaves produtosgrade as it was,
    // even for a product that has grades.
    const char* grade;
    const char* qtd;
    // In every case dep and prat add up to qtd, as in 1 + 2 = 3. Only the prat part is taken from
    // the shelf count of the origin.
    const char* dep;
    const char* prat;
    const char* custo;
    const char* preco;
    const char* customedio;
};

struct Caso {
    const char* nome;
    const char* origem;
    const char* destino;
    // With "S" the cost and price of the item replace those of the destination product; with "N"
    // they stay. The average cost is carried over in both cases.
    const char* alterarPreco;
    std::vector<ItemCaso> itens;
    // Product rows: "table filial codigo quantidade|qtdprateleiras|qtdanterior|documento|custo|precovenda|customedio"
    // with documento "N" for the transfer's number.
    QStringList produtos;
    QStringList grades;       // "filial codigo grade quantidade"
    // Each item starts from the stock before the posting, not from the item before it: two items
    // of 1 and 2 on a stock of 10 give 10 to 11 and 10 to 12. In these cases both average cost
    // columns hold the value the destination had before.
    QStringList destinoItens; // per item: "anterior|atualizada|cm anterior|cm refeito|lancada|usuario"
    // The totals come from the items, not from the product rows: 1 x 6 + 2 x 6.5 = 19 at cost and
    // 1 x 10 + 2 x 11 = 32 at sale price.
    QString cabecalho;        // "lancada|totitens|totcusto|totvenda"
};

class TransferenciaFiliaisTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables(
            {"conttransf", "movtransf", "produtos", "produtosfilial", "produtosgrade", "configfinanc", "filiais"});
        // A run that broke off in FalhaNoMeioNaoDeixaNada can leave its trigger in the database,
        // where it would make every later update of conttransf fail.
        c.exec(QStringLiteral("drop trigger if exists tolv_teste_falha"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, ativa) values ('00001', 'MATRIZ', 'S'), "
                              "('00002', 'LOJA CENTRO', 'S'), ('00003', 'LOJA NORTE', 'S')"));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, "
                              "custo, precovenda, customedio) values ('A', '00001', 'CAMISA', 10, 4, 5, 9, 4.5), "
                              "('B', '00001', 'MEIA', 20, 0, 2, 3, 2)"));
        // Branch 00003 has rows with zero stock because a product must be registered at the
        // destination before it can be posted there; zero also makes the carried values easy to
        // see.
        c.exec(
            QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade, qtdprateleiras, "
                           "custo, precovenda, customedio) values ('A', '00002', 'CAMISA', 5, 1, 6, 10, 5), "
                           "('B', '00002', 'MEIA', 1, 0, 2.5, 3.5, 2.2), ('A', '00003', 'CAMISA', 0, 0, 0, 0, 0), "
                           "('B', '00003', 'MEIA', 0, 0, 0, 0, 0)"));
        c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                              "('A', '00001', 'P', 6), ('A', '00001', 'M', 4), ('A', '00002', 'P', 2), "
                              "('A', '00002', 'M', 3), ('A', '00003', 'P', 0), ('A', '00003', 'M', 0)"));
    }
    // The operator is ANA while the items are inserted under JOAO, so the expected "ANA" proves
    // that posting rewrites the user.
    Sessao sessao(const QString& filial) const
    {
        Sessao s;
        s.filial = filial;
        s.operador = QStringLiteral("ANA");
        return s;
    }
    int transferencia(const Caso& k)
    {
        // The setting is stored for the origin branch. The tables were cleared in SetUp, so the
        // "S" of the second case can only be found under its origin, 00002.
        c.exec(QStringLiteral("replace into configfinanc (codigofilial, alterarprecotransferencia) values (:f, :a)"),
               {{"f", k.origem}, {"a", k.alterarPreco}});
        const int n = transferenciaFiliais::criar(c, sessao(k.origem), k.origem, k.destino, QStringLiteral("obs"),
                                                  QStringLiteral("x"));
        // The items go in by plain SQL, so a case can hold what it needs, such as two items of one
        // code. The old date and the user JOAO are there to be replaced by the posting.
        for (const ItemCaso& i : k.itens)
            c.exec(QStringLiteral("insert into movtransf (numero, codigofilial, filialorigem, filialdestino, codigo, "
                                  "grade, quantidade, deposito, prateleiras, custo, preco, customedio, data, usuario) "
                                  "values (:n, :o, :o, :d, :c, :g, :q, :dep, :prat, :custo, :preco, :cm, "
                                  "'2026-01-02', 'JOAO')"),
                   {{"n", n},
                    {"o", k.origem},
                    {"d", k.destino},
                    {"c", i.codigo},
                    {"g", i.grade},
                    {"q", i.qtd},
                    {"dep", i.dep},
                    {"prat", i.prat},
                    {"custo", i.custo},
                    {"preco", i.preco},
                    {"cm", i.customedio}});
        return n;
    }
    // Product rows as text, produtos first. The number of the transfer differs from run to run, so
    // a documento equal to n is shown as N and the expected rows can stay fixed.
    QStringList produtos(int n)
    {
        // concat_ws skips nulls, so a null documento would drop out and shift the fields after it;
        // ifnull turns it into 0. The comparison with null is not true, so such a row does reach
        // that branch.
        const QString campos =
            QStringLiteral(
                "concat_ws('|', quantidade, qtdprateleiras, qtdanterior, if(documento = %1, 'N', ifnull(documento, 0)), "
                "custo, precovenda, customedio)")
                .arg(n);
        QStringList r;
        for (const QString& t : {QStringLiteral("produtos"), QStringLiteral("produtosfilial")})
            for (const QString& l : linhas(c, QStringLiteral("select concat_ws(' ', '%1', codigofilial, codigo, %2) "
                                                             "from %1 order by codigofilial, codigo")
                                                  .arg(t, campos)))
                r << l;
        return r;
    }
    QStringList grades()
    {
        // Sorted by name, so M comes before P in the expected lists although P is inserted first.
        return linhas(c, QStringLiteral("select concat_ws(' ', codigofilial, codigo, grade, quantidade) from "
                                        "produtosgrade order by codigofilial, codigo, grade"));
    }
    // Everything the routine may write.
    QStringList estado()
    {
        // Called with 0 instead of a transfer number, so that the numbers written by a posting
        // stay visible and two snapshots can be compared whichever transfer wrote them.
        return produtos(0) + grades() +
               linhas(c, QStringLiteral("select concat_ws('|', numero, lancada, totitens, "
                                        "totcusto, totvenda) from conttransf")) +
               linhas(c, QStringLiteral("select concat_ws('|', id, lancada, data, usuario, quantidadeanteriordestino, "
                                        "Quantidadeatualizadadestino, customedioanteriordestino, "
                                        "customediorefeitodestino) from movtransf order by id"));
    }
    Connection& c = testkit::db();
};

// The other tests pick cases by position, [0] for head office to branch and [1] for branch to head
// office with grades, so a new case belongs at the end. When the head office is the origin its row
// also gets the transfer number in documento; a branch as origin keeps 0 there.
const std::vector<Caso>& casos()
{
    // In the second case branch 00002 gives 1 + 2 pieces of A: 5 - 3 = 2 and shelves 1 - 2 = -1,
    // while the head office goes 10 to 13 and takes the cost 6.5, price 11 and average 5.1 of the
    // last item. In the third, 0.5 + 1 pieces leave a stock of 1 at -0.50, so the posting itself
    // does not stop at zero.
    static const std::vector<Caso> k = {
        {"MatrizParaFilialSemGrade",
         "00001",
         "00002",
         "N",
         {{"A", "nenhuma", "3", "1", "2", "5", "9", "4.5"}},
         {"produtos 00001 A 7.00|2.00|10.00|N|5.00000|9.00|4.50000",
          "produtos 00001 B 20.00|0.00|0.00|0|2.00000|3.00|2.00000",
          "produtosfilial 00002 A 8.00|1.00|5.00|N|6.00000|10.00|4.50000",
          "produtosfilial 00002 B 1.00|0.00|0.00|0|2.50000|3.50|2.20000",
          "produtosfilial 00003 A 0.00|0.00|0.00|0|0.00000|0.00|0.00000",
          "produtosfilial 00003 B 0.00|0.00|0.00|0|0.00000|0.00|0.00000"},
         {"00001 A M 4.00", "00001 A P 6.00", "00002 A M 3.00", "00002 A P 2.00", "00003 A M 0.00", "00003 A P 0.00"},
         {"5.00|8.00|5.00000|5.00000|X|ANA"},
         "X|1|15.00|27.00"},
        {"FilialParaMatrizComGradesEPrecos",
         "00002",
         "00001",
         "S",
         {{"A", "P", "1", "1", "0", "6", "10", "5"}, {"A", "M", "2", "0", "2", "6.5", "11", "5.1"}},
         {"produtos 00001 A 13.00|4.00|10.00|N|6.50000|11.00|5.10000",
          "produtos 00001 B 20.00|0.00|0.00|0|2.00000|3.00|2.00000",
          "produtosfilial 00002 A 2.00|-1.00|5.00|0|6.00000|10.00|5.00000",
          "produtosfilial 00002 B 1.00|0.00|0.00|0|2.50000|3.50|2.20000",
          "produtosfilial 00003 A 0.00|0.00|0.00|0|0.00000|0.00|0.00000",
          "produtosfilial 00003 B 0.00|0.00|0.00|0|0.00000|0.00|0.00000"},
         {"00001 A M 6.00", "00001 A P 7.00", "00002 A M 1.00", "00002 A P 1.00", "00003 A M 0.00", "00003 A P 0.00"},
         {"10.00|11.00|4.50000|4.50000|X|ANA", "10.00|12.00|4.50000|4.50000|X|ANA"},
         "X|2|19.00|32.00"},
        {"FilialParaFilialDoisItensDeUmCodigo",
         "00002",
         "00003",
         "N",
         {{"B", "nenhuma", "0.5", "0.5", "0", "2.5", "3.5", "2.2"},
          {"B", "nenhuma", "1", "1", "0", "2.5", "3.5", "2.3"}},
         {"produtos 00001 A 10.00|4.00|0.00|0|5.00000|9.00|4.50000",
          "produtos 00001 B 20.00|0.00|0.00|0|2.00000|3.00|2.00000",
          "produtosfilial 00002 A 5.00|1.00|0.00|0|6.00000|10.00|5.00000",
          "produtosfilial 00002 B -0.50|0.00|1.00|0|2.50000|3.50|2.20000",
          "produtosfilial 00003 A 0.00|0.00|0.00|0|0.00000|0.00|0.00000",
          "produtosfilial 00003 B 1.50|0.00|0.00|N|0.00000|0.00|2.30000"},
         {"00001 A M 4.00", "00001 A P 6.00", "00002 A M 3.00", "00002 A P 2.00", "00003 A M 0.00", "00003 A P 0.00"},
         {"0.00|0.50|0.00000|0.00000|X|ANA", "0.00|1.00|0.00000|0.00000|X|ANA"},
         "X|2|3.75|5.25"},
    };
    return k;
}

TEST_F(TransferenciaFiliaisTest, LinhasDoLancamento)
{
    for (const Caso& k : casos()) {
        // Adds the name of the case to a failure, since the same comparisons run for each of them.
        SCOPED_TRACE(k.nome);
        // The framework has already run SetUp once, but every case posts and changes the stock, so
        // the next one needs the tables filled again.
        SetUp();
        const int n = transferencia(k);
        // The session is at the origin, the same branch that created the header, which is the
        // condition for the totals checked below.
        transferenciaFiliais::encerrar(c, sessao(k.origem), n, k.origem, k.destino);
        EXPECT_EQ(produtos(n), k.produtos);
        EXPECT_EQ(grades(), k.grades);
        // The filter on current_date is a check in itself: the items were inserted with an old
        // date, so a row that posting did not date anew is missing from the result.
        EXPECT_EQ(linhas(c,
                         QStringLiteral("select concat_ws('|', quantidadeanteriordestino, Quantidadeatualizadadestino, "
                                        "customedioanteriordestino, customediorefeitodestino, lancada, usuario) "
                                        "from movtransf where numero = :n and data = current_date order by id"),
                         {{"n", n}}),
                  k.destinoItens);
        EXPECT_EQ(linhas(c,
                         QStringLiteral("select concat_ws('|', lancada, totitens, totcusto, totvenda) from "
                                        "conttransf where numero = :n"),
                         {{"n", n}}),
                  QStringList{k.cabecalho});
    }
}

// A transfer typed at another branch is posted here without totals.
TEST_F(TransferenciaFiliaisTest, DigitadaEmOutraFilialFicaSemTotais)
{
    const int n = transferencia(casos()[0]);
    // The header was created in a session of 00001 and is posted in one of 00003. Only the session
    // differs; origin and destination match the header.
    transferenciaFiliais::encerrar(c, sessao(QStringLiteral("00003")), n, QStringLiteral("00001"),
                                   QStringLiteral("00002"));
    // The header is marked and its totals stay at zero, yet the stock still moves, as the next
    // check shows: 5 + 3 = 8.
    EXPECT_EQ(linhas(c, QStringLiteral("select concat_ws('|', lancada, totitens, totcusto, totvenda) from conttransf")),
              QStringList{"X|0|0.00|0.00"});
    EXPECT_EQ(linhas(c, QStringLiteral("select quantidade from produtosfilial where codigo='A' and "
                                       "codigofilial='00002'")),
              QStringList{"8.00"});
}

// A second posting, a missing transfer, other branches and a product missing at one end are refused
// with nothing changed.
TEST_F(TransferenciaFiliaisTest, RecusasNaoMudamNada)
{
    const int n = transferencia(casos()[0]);
    const Sessao s = sessao(QStringLiteral("00001"));
    transferenciaFiliais::encerrar(c, s, n, QStringLiteral("00001"), QStringLiteral("00002"));
    // Taken after the first, valid posting: the refusals that follow must leave exactly this
    // state.
    const QStringList depois = estado();
    // Returns the text of the refusal, or "aceito" when the posting went through, which contains
    // none of the expected texts and so fails the check.
    auto recusa = [&](int numero, const char* o, const char* d) {
        try {
            transferenciaFiliais::encerrar(c, s, numero, QString::fromLatin1(o), QString::fromLatin1(d));
        } catch (const DbError& e) {
            return e.message();
        }
        return QStringLiteral("aceito");
    };
    EXPECT_TRUE(recusa(n, "00001", "00002").contains(QStringLiteral("Transferência já foi encerrada !")));
    // The tables were cleared and hold one transfer, so n + 50 is a number that does not exist.
    EXPECT_TRUE(recusa(n + 50, "00001", "00002").contains(QStringLiteral("Transferência não encontrada !")));
    EXPECT_EQ(estado(), depois);

    // A second transfer, still open, is needed from here on, because the first would be refused as
    // already posted before its branches or products mattered.
    const int m = transferencia(casos()[0]);
    const QStringList aberta = estado();
    EXPECT_TRUE(recusa(m, "00001", "00003").contains(QStringLiteral("Origem ou destino não confere")));
    // ZZ is registered at neither end, and the refusal names the origin, so that end is checked
    // first. The transfer also holds a valid item of A, which must not be posted on its own.
    c.exec(QStringLiteral("insert into movtransf (numero, filialorigem, filialdestino, codigo, quantidade) values "
                          "(:n, '00001', '00002', 'ZZ', 1)"),
           {{"n", m}});
    const QStringList comZZ = estado();
    EXPECT_TRUE(
        recusa(m, "00001", "00002").contains(QStringLiteral("Existem códigos não cadastrados na filial origem !")));
    // With ZZ now known at the origin, the same call gets one check further and stops at the
    // destination.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade) values ('ZZ', '00001', "
                          "'Z', 5)"));
    // Taken again because the insert above added a product row, which would otherwise look like a
    // change made by the refused posting.
    const QStringList comZZOrigem = estado();
    EXPECT_TRUE(
        recusa(m, "00001", "00002").contains(QStringLiteral("Existem códigos não cadastrados na filial destino !")));
    EXPECT_EQ(estado(), comZZOrigem);
    // Guards the comparison itself: a single added item must show in estado(), or the equal
    // snapshots above would prove little.
    EXPECT_NE(aberta, comZZ);
}

// Two workstations post one transfer at once: it is posted once, the other is refused.
TEST_F(TransferenciaFiliaisTest, DuasEstacoesLancamUmaVez)
{
    const int n = transferencia(casos()[1]);
    // Both threads write these counters, hence atomic; they are read only after the two joins.
    std::atomic<int> feitos{0}, recusados{0};
    auto estacao = [&] {
        // Each thread opens its own connection, as two workstations would. Over one shared
        // connection the two postings would not be separate transactions competing for the
        // transfer.
        Connection w;
        w.setSettings(testkit::databaseSettings());
        try {
            transferenciaFiliais::encerrar(w, sessao(QStringLiteral("00002")), n, QStringLiteral("00002"),
                                           QStringLiteral("00001"));
            ++feitos;
        } catch (const DbError& e) {
            // Only the refusal for an already posted transfer is counted. Another database error,
            // such as a deadlock, leaves recusados at 0 and fails the test.
            if (e.message().contains(QStringLiteral("já foi encerrada")))
                ++recusados;
        }
    };
    std::thread a(estacao), b(estacao);
    a.join();
    b.join();
    EXPECT_EQ(feitos.load(), 1);
    EXPECT_EQ(recusados.load(), 1);
    // The rows must equal those of a single posting: A at the head office ends at 13, where a
    // double one would give 16.
    EXPECT_EQ(produtos(n), casos()[1].produtos);
    EXPECT_EQ(grades(), casos()[1].grades);
}

// A failure at the last statement (the header's mark) leaves nothing of the posting.
TEST_F(TransferenciaFiliaisTest, FalhaNoMeioNaoDeixaNada)
{
    const int n = transferencia(casos()[1]);
    // The snapshot and the transfer both come before the trigger, so that it can only strike the
    // posting.
    const QStringList antes = estado();
    c.exec(QStringLiteral("create trigger tolv_teste_falha before update on conttransf for each row "
                          "signal sqlstate '45000' set message_text = 'falha simulada'"));
    EXPECT_THROW(transferenciaFiliais::encerrar(c, sessao(QStringLiteral("00002")), n, QStringLiteral("00002"),
                                                QStringLiteral("00001")),
                 DbError);
    // In MySQL dropping a trigger commits the open transaction, so changes that a failed posting
    // had left pending on c would become permanent and show in the comparison below.
    c.exec(QStringLiteral("drop trigger tolv_teste_falha"));
    EXPECT_EQ(estado(), antes);
    // The same transfer is posted again on the same connection: after the failure it must still be
    // open, and the full result must come out as if nothing had happened.
    transferenciaFiliais::encerrar(c, sessao(QStringLiteral("00002")), n, QStringLiteral("00002"),
                                   QStringLiteral("00001"));
    EXPECT_EQ(produtos(n), casos()[1].produtos);
}

} // namespace transferencia_filiais_test
