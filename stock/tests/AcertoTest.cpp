// Stock adjustments through what they leave: the products' stock, shelves, previous stock and marks,
// the grades, the items as trail rows with their closing snapshot; the one-open-document rule, the
// writes refused on a closed document, a failure part-way through the closing, two workstations
// closing one document at once, and the rows of the adjustment report.

#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "stock/Acerto.h"

#include <gtest/gtest.h>
#include <thread>

namespace acerto_test {

using namespace estoque;

// A session built by hand, with no logon. The products table is derived from the branch, so a
// session for another branch cannot carry this one's table.
Sessao sessao(const QString& filial = QStringLiteral("00001"))
{
    Sessao s;
    s.filial = filial;
    s.operador = QStringLiteral("ANA");
    s.estacao = QStringLiteral("10.0.0.5");
    s.tabelaProdutos = tabelaProdutosDaFilial(filial);
    return s;
}

// Builds an item as the entry panel would hand it over. The deposit is derived, so item("1", "3",
// "1") has 1 on the shelves and 3 - 1 = 2 in the deposit. The difference, cost and price are left
// unset; the tests expect them in the stored rows, so they come from the module under test.
ItemAcerto item(const char* codigo, const char* qtd, const char* prat = "0", const char* grade = "nenhuma",
                const char* anterior = "0")
{
    ItemAcerto i;
    i.codigo = QString::fromLatin1(codigo);
    i.descricao = QStringLiteral("PRODUTO ") + i.codigo;
    i.qtdnova = Currency::fromString(QString::fromLatin1(qtd));
    i.qtdprateleiras = Currency::fromString(QString::fromLatin1(prat));
    i.qtddeposito = i.qtdnova - i.qtdprateleiras;
    i.qtdanterior = Currency::fromString(QString::fromLatin1(anterior));
    i.grade = QString::fromLatin1(grade);
    return i;
}

// The seed is made to expose side effects. Old marks on products 1 and 3 show whether a closing
// clears them. Product 1 in the other branch's table and grade P under both branches show whether
// a write strays outside its branch.
class AcertoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables({"produtos", "produtosfilial", "produtosgrade", "contacerto", "acerto", "filiais"});
        c.exec(QStringLiteral(
            "insert into filiais (codigofilial, fantasia) values ('00001', 'LOJA'), ('00002', 'FILIAL')"));
        // 1 with an old mark; 2 with grades; 3 never adjusted below.
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, marcado, custo, "
            "customedio, precovenda) values "
            "('1', '00001', 'ARROZ', 10, 4, 'X', 3, 3, 5), ('2', '00001', 'CAMISA', 5, 1, '', 20, 20, 40), "
            "('3', '00001', 'FEIJAO', 7, 7, 'X', 4, 4, 6)"));
        c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade) values "
                              "('1', '00002', 'ARROZ', 50)"));
        c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                              "('2', '00001', 'P', 3), ('2', '00001', 'M', 2), ('2', '00002', 'P', 9)"));
    }
    // Gives one text per product, with a cleared mark shown as "-", so that a whole table can be
    // compared with a list of literals.
    QStringList produtos()
    {
        return testkit::linhas(c, QStringLiteral("select codigo, quantidade, qtdprateleiras, qtdanterior, "
                                                 "if(marcado = '', '-', marcado) from produtos order by codigo"));
    }
    // The branch is part of the text because grade P of product 2 exists in both branches.
    QStringList grades()
    {
        return testkit::linhas(
            c,
            QStringLiteral("select codigofilial, grade, quantidade from produtosgrade order by codigofilial, grade"));
    }
    // Ordered by id, so the rows come in the order in which the items were entered.
    QStringList itens()
    {
        return testkit::linhas(c, QStringLiteral("select codigo, grade, qtdnova, qtdanterior, diferenca, custo, "
                                                 "precovenda, encerrado, origem from acerto order by id"));
    }
    Connection& c = testkit::db();
};

TEST_F(AcertoTest, UmAcertoAbertoPorFilial)
{
    const qint64 n = criarAcerto(c, sessao());
    ASSERT_GT(n, 0);
    EXPECT_EQ(ultimoAcerto(c), n);
    // The date is compared inside the query and comes back as 1 when it is the database's own
    // current day.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigofilial, operador, ip, encerrado, data = current_date "
                                                "from contacerto")),
              QStringList{QStringLiteral("00001 ANA 10.0.0.5 N 1")});
    // A return of 0 is the refusal; created documents have numbers above it.
    EXPECT_EQ(criarAcerto(c, sessao()), 0);
    // Deleting every item leaves the document open: it still blocks another one.
    ASSERT_EQ(incluirItemAcerto(c, sessao(), n, item("1", "2")), Gravacao::Gravado);
    EXPECT_EQ(excluirItensAcerto(c, sessao(), n), Gravacao::Gravado);
    EXPECT_TRUE(lerItensAcerto(c, n).isEmpty());
    EXPECT_EQ(criarAcerto(c, sessao()), 0);
    // The rule holds per branch: 00002 may open its own document while 00001's is open. Its number
    // is still higher, as the branches share one numbering.
    EXPECT_GT(criarAcerto(c, sessao(QStringLiteral("00002"))), n);
}

// One closing: the items entered and the three tables expected afterwards, in the format of the
// fixture's readers. The trailing underscore tells the expected trail rows from the items entered.
struct CasoAcerto {
    const char* nome;
    std::vector<ItemAcerto> itens;
    QStringList produtos; // codigo quantidade prateleiras anterior marca
    QStringList grades;
    QStringList itens_; // codigo grade nova anterior diferenca custo preco encerrado origem
};

TEST_F(AcertoTest, Encerramentos)
{
    // In the first case the two items add up to 3 + 4 = 7 in stock and 1 + 4 = 5 on the shelves,
    // while each row keeps its own difference from 10, -7 and -6. In the second, stock goes from 5
    // to 6 and grade P is set to 6, with M and the other branch's P untouched. The last has no
    // items, yet the old marks of products 1 and 3 are cleared and the document closes.
    const std::vector<CasoAcerto> casos = {
        {"duas entradas de um produto somadas",
         {item("1", "3", "1", "nenhuma", "10"), item("1", "4", "4", "nenhuma", "10")},
         {"1 7.00 5.00 10.00 X", "2 5.00 1.00 0.00 -", "3 7.00 7.00 0.00 -"},
         {"00001 M 2.00", "00001 P 3.00", "00002 P 9.00"},
         {"1 nenhuma 3.00 10.00 -7.00 3.00 5.00 S produtos", "1 nenhuma 4.00 10.00 -6.00 3.00 5.00 S produtos"}},
        {"uma entrada com grade muda só a sua grade",
         {item("2", "6", "2", "P", "5")},
         {"1 10.00 4.00 0.00 -", "2 6.00 2.00 5.00 X", "3 7.00 7.00 0.00 -"},
         {"00001 M 2.00", "00001 P 6.00", "00002 P 9.00"},
         {"2 P 6.00 5.00 1.00 20.00 40.00 S produtos"}},
        {"documento vazio limpa as marcas e encerra",
         {},
         {"1 10.00 4.00 0.00 -", "2 5.00 1.00 0.00 -", "3 7.00 7.00 0.00 -"},
         {"00001 M 2.00", "00001 P 3.00", "00002 P 9.00"},
         {}},
    };
    for (const CasoAcerto& k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases run inside one test, so the fixture's seed has to be restored by hand for
        // each; otherwise a case would start from the stock left by the one before.
        SetUp();
        const qint64 n = criarAcerto(c, sessao());
        for (const ItemAcerto& i : k.itens)
            ASSERT_EQ(incluirItemAcerto(c, sessao(), n, i), Gravacao::Gravado);
        ASSERT_EQ(encerrarAcerto(c, n, QStringLiteral("SUP")), Encerramento::Encerrado);
        EXPECT_EQ(produtos(), k.produtos);
        EXPECT_EQ(grades(), k.grades);
        EXPECT_EQ(itens(), k.itens_);
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select encerrado, dataencerramento = current_date, "
                                                    "operadorencerramento from contacerto")),
                  QStringList{QStringLiteral("S 1 SUP")});
        // The branch's own table only: the other branch's product keeps its stock.
        EXPECT_EQ(c.scalar(QStringLiteral("select quantidade from produtosfilial")).toString(),
                  QStringLiteral("50.00"));
        // A closed adjustment takes nothing more, and its items stay as they are.
        const qint64 id = c.scalar(QStringLiteral("select coalesce(max(id), 0) from acerto")).toLongLong();
        EXPECT_EQ(incluirItemAcerto(c, sessao(), n, item("3", "1")), Gravacao::Encerrado);
        EXPECT_EQ(alterarItemAcerto(c, sessao(), n, id, item("3", "1")), Gravacao::Encerrado);
        EXPECT_EQ(excluirItemAcerto(c, sessao(), n, id), Gravacao::Encerrado);
        EXPECT_EQ(excluirItensAcerto(c, sessao(), n), Gravacao::Encerrado);
        // The answers alone would not show a write made before the refusal, so the rows are
        // compared again.
        EXPECT_EQ(itens(), k.itens_);
        // A second closing is told apart from a first one by its result, and it is not an error.
        EXPECT_EQ(encerrarAcerto(c, n, QStringLiteral("SUP")), Encerramento::JaEncerrado);
    }
}

// Altering an item keeps its product; the stock before is that product's.
TEST_F(AcertoTest, AlterarMantemOProdutoDoItem)
{
    const qint64 n = criarAcerto(c, sessao());
    ASSERT_EQ(incluirItemAcerto(c, sessao(), n, item("1", "3", "1", "nenhuma", "10")), Gravacao::Gravado);
    const qint64 id = c.scalar(QStringLiteral("select id from acerto")).toLongLong();
    // The stock moves from 10 to 12 between entering the item and altering it, so the three
    // possible sources of the previous stock differ: 10 stored, 12 current and 7 given by the
    // panel.
    c.exec(QStringLiteral("update produtos set quantidade = 12 where codigo = '1'"));
    // Whatever product the panel names, the item's own stays.
    EXPECT_EQ(alterarItemAcerto(c, sessao(), n, id, item("3", "8", "5", "nenhuma", "7")), Gravacao::Gravado);
    // The previous stock is the current 12, giving 8 - 12 = -4. The new quantities are taken from
    // the panel, 5 on the shelves and 3 in the deposit, while its product 3 is ignored.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigo, qtdnova, qtdanterior, diferenca, qtdprateleiras, "
                                                "qtddeposito from acerto")),
              QStringList{QStringLiteral("1 8.00 12.00 -4.00 5.00 3.00")});
    // Another branch's workstation writes nothing into it.
    const Sessao outra = sessao(QStringLiteral("00002"));
    EXPECT_EQ(incluirItemAcerto(c, outra, n, item("1", "2")), Gravacao::OutraFilial);
    EXPECT_EQ(alterarItemAcerto(c, outra, n, id, item("1", "9")), Gravacao::OutraFilial);
    EXPECT_EQ(excluirItemAcerto(c, outra, n, id), Gravacao::OutraFilial);
    EXPECT_EQ(excluirItensAcerto(c, outra, n), Gravacao::OutraFilial);
    // Still exactly one: the refused insertion added nothing and the refused deletions removed
    // nothing.
    EXPECT_EQ(vezesNoAcerto(c, n, QStringLiteral("1")), 1);
    EXPECT_EQ(excluirItemAcerto(c, sessao(), n, id), Gravacao::Gravado);
    EXPECT_EQ(vezesNoAcerto(c, n, QStringLiteral("1")), 0);
}

// A failure in the last step of the closing leaves the document open and every stock figure, mark,
// grade and item as it was.
TEST_F(AcertoTest, FalhaNoMeioNaoMudaNada)
{
    // The item has a grade so that the closing gets as far as updating produtosgrade, where the
    // failure is planted.
    const qint64 n = criarAcerto(c, sessao());
    ASSERT_EQ(incluirItemAcerto(c, sessao(), n, item("2", "4", "1", "P", "5")), Gravacao::Gravado);
    // Taken after the item is in and before the closing, so the comparison covers the closing
    // alone.
    const QStringList antes = produtos();
    const QStringList gradesAntes = grades();
    const QStringList itensAntes = itens();
    // Makes any update of a grade row fail with an SQL error, which reaches the test as DbError.
    c.exec(QStringLiteral("create trigger produtosgrade_falha_acerto before update on produtosgrade for each row "
                          "signal sqlstate '45000' set message_text = 'falha de teste'"));
    // EXPECT and not ASSERT: the test has to go on to the drop even if nothing was thrown, or the
    // trigger would stay in the database and make later closings fail.
    EXPECT_THROW(encerrarAcerto(c, n, QStringLiteral("ANA")), DbError);
    c.exec(QStringLiteral("drop trigger produtosgrade_falha_acerto"));
    EXPECT_EQ(produtos(), antes);
    EXPECT_EQ(grades(), gradesAntes);
    EXPECT_EQ(itens(), itensAntes);
    EXPECT_EQ(c.scalar(QStringLiteral("select encerrado from contacerto")).toString(), QStringLiteral("N"));
    // With the trigger gone the same document closes, so the failed attempt left nothing behind
    // that blocks it.
    EXPECT_EQ(encerrarAcerto(c, n, QStringLiteral("ANA")), Encerramento::Encerrado);
}

// Two workstations confirm the closing of one adjustment at once: it is closed once, and the stock
// before is the stock before the adjustment.
TEST_F(AcertoTest, DuasConexoesEncerramUmaVez)
{
    const qint64 n = criarAcerto(c, sessao());
    ASSERT_EQ(incluirItemAcerto(c, sessao(), n, item("1", "3", "3")), Gravacao::Gravado);
    // Sized before the threads start, so each one writes to its own element without moving the
    // vector; the results are read after both joins.
    std::vector<Encerramento> r(2);
    std::vector<std::thread> t;
    for (int i = 0; i < 2; ++i)
        t.emplace_back([&r, i, n] {
            // Each thread opens a connection of its own, named by its index, as two workstations
            // would. Sharing c would not put two database sessions in competition.
            Connection outra(QStringLiteral("estacao%1").arg(i));
            outra.setSettings(testkit::databaseSettings());
            r[i] = encerrarAcerto(outra, n, QStringLiteral("ANA"));
        });
    for (std::thread& x : t)
        x.join();
    // Either thread may win, so the results are counted and not compared by position.
    EXPECT_EQ(std::count(r.begin(), r.end(), Encerramento::Encerrado), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), Encerramento::JaEncerrado), 1);
    // The previous stock is the proof: a closing applied twice would have found 3 in stock and
    // stored that in place of 10.
    EXPECT_EQ(produtos().first(), QStringLiteral("1 3.00 3.00 10.00 X"));
}

TEST_F(AcertoTest, LinhasDoRelatorio)
{
    // Today is asked of the database because the rows below are dated with its current_date, and
    // the test machine's clock could be on another day.
    const QDate hoje = c.scalar(QStringLiteral("select current_date")).toDate();
    // Codes 1 and 2 fit the period, origin and branch. Code 3 has another origin, 4 belongs to the
    // other branch, and 5 is nine days old, outside the two-day period.
    c.exec(QStringLiteral(
        "insert into acerto (codigofilial, codigo, descricao, qtdanterior, qtdnova, diferenca, data, origem) values "
        "('00001', '1', 'ZECA', 1, 2, 1, current_date, 'Produtos'), "
        "('00001', '2', 'MILHO', 1, 2, 1, current_date - interval 1 day, 'produtos'), "
        "('00001', '3', 'ARROZ', 1, 2, 1, current_date, 'Materia prima'), "
        "('00002', '4', 'BOLO', 1, 2, 1, current_date, 'produtos'), "
        "('00001', '5', 'ANTIGO', 1, 2, 1, current_date - interval 9 day, 'produtos')"));
    // Keeps the order of the rows, so the comparisons below check the sorting as well as the
    // filter.
    const auto codigos = [](const DataSet& d) {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("codigo")).asString();
        return l;
    };
    // Sorted by description, not by code: MILHO (2) comes before ZECA (1).
    EXPECT_EQ(codigos(linhasRelatorioAcerto(c, QStringLiteral("00001"), hoje.addDays(-1), hoje, OrdemAcerto::Produtos)),
              (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    // Without a branch the other branch's code 4 joins the list. By date, yesterday's code 2 comes
    // first and today's rows follow.
    EXPECT_EQ(codigos(linhasRelatorioAcerto(c, QString(), hoje.addDays(-1), hoje, OrdemAcerto::Data)),
              (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("4")}));

    // The branch comes from the list only.
    struct {
        const char* escolha;
        bool todas;
        const char* filial;
    } casos[] = {{"00002 FILIAL", false, "00001"},
                 {"Todas", false, "00001"},
                 {"00002 FILIAL", true, "00002"},
                 {" Todas ", true, ""}};
    // Without the right to every branch the choice is ignored and the workstation's 00001 is used,
    // even for "Todas". With the right, "00002 FILIAL" is cut down to its code, and " Todas " is
    // recognized in spite of the spaces around it.
    for (const auto& k : casos)
        EXPECT_EQ(filialDoRelatorio(QString::fromLatin1(k.escolha), k.todas, QStringLiteral("00001")),
                  QString::fromLatin1(k.filial))
            << k.escolha;
    // The fixture fills in the trade name but no description, so the item is just the code and the
    // separating space.
    EXPECT_EQ(itensFilialAcerto(c, false, QStringLiteral("00001")), QStringList{QStringLiteral("00001 ")});
    EXPECT_EQ(itensFilialAcerto(c, true, QStringLiteral("00001")).first(), QStringLiteral("Todas"));
}

} // namespace acerto_test
