// Closing a stock count, through what it leaves: the products' stock, shelves, previous stock,
// reservations and marks, the grades, the trail rows of the zeroing and the closing stamps. Also the
// one-open-count rule, the writes refused on a closed or another branch's count, a failure part-way
// through the closing and two workstations closing one count at once.

#include "core/Sessao.h"
#include "platform/db/Transaction.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"
#include "stock/Balanco.h"
#include "stock/Documento.h"

#include <gtest/gtest.h>
#include <thread>

namespace balanco_test {

using namespace estoque;

// Builds the session handed to each call, in place of the globals that the window tests set. The
// product table is derived from the branch, which keeps the two from disagreeing.
Sessao sessao(const QString& filial = QStringLiteral("00001"))
{
    Sessao s;
    s.filial = filial;
    s.operador = QStringLiteral("ANA");
    s.estacao = QStringLiteral("10.0.0.5");
    s.tabelaProdutos = tabelaProdutosDaFilial(filial);
    return s;
}

// Amounts come as text so that 1.5 reaches Currency without a double in between. The deposit is
// the rest: 1.5 counted with 0.5 on the shelves gives 1. A prat above qtd would make it negative,
// as nothing here checks it.
ItemBalanco item(const char* codigo, const char* qtd, const char* prat = "0", const char* grade = "nenhuma")
{
    ItemBalanco i;
    i.codigo = QString::fromLatin1(codigo);
    i.descricao = QStringLiteral("PRODUTO ") + i.codigo;
    i.quantidade = Currency::fromString(QString::fromLatin1(qtd));
    i.qtdprateleiras = Currency::fromString(QString::fromLatin1(prat));
    i.qtddeposito = i.quantidade - i.qtdprateleiras;
    i.grade = QString::fromLatin1(grade);
    return i;
}

// Four products of branch 00001, with produtos(), grades() and trilha() turning the tables into
// sorted lines that can be compared before and after a closing. The test of the closings also
// calls SetUp itself for each case, so whatever a closing may touch has to be reset there.
class BalancoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables(
            {"produtos", "produtosfilial", "produtosgrade", "contbalanco", "balanco", "acerto", "filiais"});
        c.exec(QStringLiteral(
            "insert into filiais (codigofilial, fantasia) values ('00001', 'LOJA'), ('00002', 'FILIAL')"));
        // 1 with reservations and an old mark, 2 with grades, 3 and 4 never counted below.
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, codigobarras, quantidade, qtdprateleiras, "
            "qtdprevenda, marcado, custo, customedio, precovenda) values "
            "('1', '00001', 'ARROZ', '7891', 10, 4, 2, 'X', 3, 3, 5), "
            "('2', '00001', 'CAMISA', '7892', 5, 1, 0, '', 20, 20, 40), "
            "('3', '00001', 'FEIJAO', '7893', 7, 7, 1, '', 4, 4, 6), "
            "('4', '00001', 'SAL', '7894', 0, 0, 0, '', 1, 1, 2)"));
        // The P of branch 00002 is a control: its 9 must come out of the closings below unchanged.
        c.exec(QStringLiteral("insert into produtosgrade (codigo, codigofilial, grade, quantidade) values "
                              "('2', '00001', 'P', 3), ('2', '00001', 'M', 2), ('2', '00002', 'P', 9)"));
    }
    QStringList produtos()
    {
        return testkit::linhas(c, QStringLiteral("select codigo, quantidade, qtdprateleiras, qtdanterior, qtdprevenda, "
                                                 "if(marcado = '', '-', marcado) from produtos order by codigo"));
    }
    QStringList grades()
    {
        return testkit::linhas(
            c,
            QStringLiteral("select codigofilial, grade, quantidade from produtosgrade order by codigofilial, grade"));
    }
    QStringList trilha()
    {
        return testkit::linhas(c, QStringLiteral("select codigo, qtdanterior, qtdnova, diferenca, usuario, observacao, "
                                                 "origem, numero, notafiscal from acerto order by codigo"));
    }
    Connection& c = testkit::db();
};

TEST_F(BalancoTest, UmBalancoAbertoPorFilial)
{
    const qint64 n = criarBalanco(c, sessao());
    ASSERT_GT(n, 0);
    EXPECT_EQ(ultimoBalanco(c), n);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigofilial, usuario, ip, encerrado, data = current_date "
                                                "from contbalanco")),
              QStringList{QStringLiteral("00001 ANA 10.0.0.5 N 1")});
    EXPECT_EQ(criarBalanco(c, sessao()), 0);
    // Another branch's open count does not block this one.
    EXPECT_GT(criarBalanco(c, sessao(QStringLiteral("00002"))), n);
}

// A workstation opening a count while another holds the branch's stock claim (opening a count of its
// own) waits for it, and then finds that count open: it never opens a second one.
TEST_F(BalancoTest, QuemEsperaAFilialEncontraOBalancoQueAOutraAbriu)
{
    // outra holds the branch, esta waits for it on another thread, and olhar watches from outside,
    // since a connection that is blocked cannot report on itself.
    Connection outra(QStringLiteral("outra")), esta(QStringLiteral("esta")), olhar(QStringLiteral("olhar"));
    for (Connection* k : {&outra, &esta, &olhar})
        k->setSettings(testkit::databaseSettings());
    const qint64 idEsta = esta.scalar(QStringLiteral("select connection_id()")).toLongLong();
    Transaction t(outra);
    // The claim is taken inside the transaction, so it and BIA's new count are both held until the
    // commit below; esta gets the claim only when that count is there to be seen.
    travarFilial(outra, QStringLiteral("00001"));
    outra.exec(QStringLiteral("insert into contbalanco (codigofilial, data, usuario, ip) "
                              "values ('00001', current_date, 'BIA', '10.0.0.6')"));
    qint64 aberto = -1;
    std::thread abrir([&] { aberto = criarBalanco(esta, sessao()); });
    // The result is kept and checked after the join: leaving the test with the thread not yet
    // joined would end the whole program.
    const bool esperou = testkit::aguardarTrava(olhar, [&] { return idEsta; });
    t.commit();
    abrir.join();
    EXPECT_TRUE(esperou);
    EXPECT_EQ(aberto, 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contbalanco where encerrado = 'N'")).toLongLong(), 1);
}

// One closing: the rows typed, whether to zero the rest, and the lines of the three tables
// afterwards. The %1 in trilha stands for the observation, which holds the count's number and so
// is known only at run time.
struct CasoEncerramento {
    const char* nome;
    std::vector<ItemBalanco> itens;
    bool zerar;
    QStringList produtos; // codigo quantidade prateleiras anterior prevenda marca
    QStringList grades;
    QStringList trilha;
};

TEST_F(BalancoTest, Encerramentos)
{
    const QString obs = QStringLiteral("Balanco %1");
    // Rows of one product add up. In the first case product 1 gets 3 + 4 = 7, with 1 + 4 = 5 on
    // the shelves, and keeps its 2 reserved. In the second, product 2 gets 4 + 1.5 + 1 = 6.5 and
    // grade P 4 + 1.5 = 5.5, as the row marked nenhuma goes to the product alone; product 1, not
    // counted, loses its old mark.
    const std::vector<CasoEncerramento> casos = {
        {"duas linhas de um produto, sem zerar",
         {item("1", "3", "1"), item("1", "4", "4")},
         false,
         {"1 7.00 5.00 10.00 2.00 X", "2 5.00 1.00 0.00 0.00 -", "3 7.00 7.00 0.00 1.00 -", "4 0.00 0.00 0.00 0.00 -"},
         {"00001 M 2.00", "00001 P 3.00", "00002 P 9.00"},
         {}},
        {"grade e nenhuma",
         {item("2", "4", "0", "P"), item("2", "1.5", "0.5", "P"), item("2", "1", "0", "nenhuma")},
         false,
         {"1 10.00 4.00 0.00 2.00 -", "2 6.50 0.50 5.00 0.00 X", "3 7.00 7.00 0.00 1.00 -", "4 0.00 0.00 0.00 0.00 -"},
         {"00001 M 2.00", "00001 P 5.50", "00002 P 9.00"},
         {}},
        {"contagem zero, com zerar",
         {item("1", "0")},
         true,
         {"1 0.00 0.00 10.00 2.00 X", "2 0.00 0.00 5.00 0.00 -", "3 0.00 0.00 7.00 0.00 -", "4 0.00 0.00 0.00 0.00 -"},
         {"00001 M 0.00", "00001 P 0.00", "00002 P 9.00"},
         {"2 5.00 0.00 -5.00 ANA %1 Produtos 0 0", "3 7.00 0.00 -7.00 ANA %1 Produtos 0 0",
          "4 0.00 0.00 0.00 ANA %1 Produtos 0 0"}},
        {"com zerar e grade contada",
         {item("2", "2", "1", "M"), item("3", "8", "8")},
         true,
         {"1 0.00 0.00 10.00 0.00 -", "2 2.00 1.00 5.00 0.00 X", "3 8.00 8.00 7.00 1.00 X", "4 0.00 0.00 0.00 0.00 -"},
         {"00001 M 2.00", "00001 P 3.00", "00002 P 9.00"},
         {"1 10.00 0.00 -10.00 ANA %1 Produtos 0 0", "4 0.00 0.00 0.00 ANA %1 Produtos 0 0"}},
    };
    for (const CasoEncerramento& k : casos) {
        SCOPED_TRACE(k.nome);
        // Run by hand, as the framework calls it once per test and not per case; without it the
        // stock left by one case would be the start of the next.
        SetUp();
        const qint64 n = criarBalanco(c, sessao());
        for (const ItemBalanco& i : k.itens)
            ASSERT_EQ(incluirItem(c, sessao(), n, i), Gravacao::Gravado);
        const Conferencia conf = conferirEncerramento(c, sessao(), n);
        EXPECT_EQ(conf.estado, Conferencia::Pronto);
        EXPECT_EQ(conf.produtosFilial, 4);
        EXPECT_EQ(conf.itens, qint64(k.itens.size()));
        ASSERT_EQ(encerrarBalanco(c, sessao(), n, k.zerar), Encerramento::Encerrado);
        // A row with 0 still makes a product counted: in the third case product 1 goes to 0 with
        // its mark and its 2 reserved. Products zeroed for lack of a row lose their reservation
        // instead, as product 3 does, from 1 to 0.
        EXPECT_EQ(produtos(), k.produtos);
        // Grades are zeroed only for a product with no row at all. In the third case product 2
        // loses both M and P; in the fourth its M was counted, so P stays at 3.
        EXPECT_EQ(grades(), k.grades);
        QStringList trilhaEsperada;
        for (const QString& l : k.trilha)
            trilhaEsperada << l.arg(obs.arg(n, 5, 10, QLatin1Char('0')));
        // When zeroing, product 4 gets a trail row even though its stock was 0 already; counted
        // products get none.
        EXPECT_EQ(trilha(), trilhaEsperada);
        // distinct folds the rows into one line, so a single row left without its stamp would add
        // a second line.
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select distinct encerrado, dataencerramento = current_date, "
                                                    "horaencerramento is not null from balanco")),
                  QStringList{QStringLiteral("S 1 1")});
        EXPECT_EQ(
            testkit::linhas(c, QStringLiteral("select encerrado, dataencerramento = current_date from contbalanco")),
            QStringList{QStringLiteral("S 1")});
        // The prices copied into the rows at the closing.
        EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from balanco b join produtos p on p.codigo = b.codigo "
                                          "where b.custo = p.custo and b.precovenda = p.precovenda"))
                      .toInt(),
                  int(k.itens.size()));
        // A closed count takes nothing more.
        EXPECT_EQ(incluirItem(c, sessao(), n, item("4", "1")), Gravacao::Encerrado);
        EXPECT_EQ(encerrarBalanco(c, sessao(), n, k.zerar), Encerramento::JaEncerrado);
    }
}

TEST_F(BalancoTest, EscritasRecusadas)
{
    const qint64 n = criarBalanco(c, sessao());
    ASSERT_EQ(incluirItem(c, sessao(), n, item("1", "2")), Gravacao::Gravado);
    const qint64 inc = c.scalar(QStringLiteral("select inc from balanco")).toLongLong();
    // Another branch's workstation can open the count but writes nothing into it.
    const Sessao outra = sessao(QStringLiteral("00002"));
    EXPECT_EQ(incluirItem(c, outra, n, item("1", "2")), Gravacao::OutraFilial);
    EXPECT_EQ(alterarItem(c, outra, n, inc, item("1", "9")), Gravacao::OutraFilial);
    EXPECT_EQ(excluirItem(c, outra, n, inc), Gravacao::OutraFilial);
    EXPECT_EQ(excluirBalanco(c, outra, n), Gravacao::OutraFilial);
    EXPECT_EQ(conferirEncerramento(c, outra, n).estado, Conferencia::OutraFilial);
    EXPECT_EQ(vezesNoBalanco(c, n, QStringLiteral("1")), 1);

    EXPECT_EQ(alterarItem(c, sessao(), n, inc, item("1", "9", "2")), Gravacao::Gravado);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select quantidade, qtdprateleiras, qtddeposito from balanco")),
              QStringList{QStringLiteral("9.00 2.00 7.00")});
    EXPECT_EQ(excluirItem(c, sessao(), n, inc), Gravacao::Gravado);
    EXPECT_EQ(conferirEncerramento(c, sessao(), n).estado, Conferencia::SemItens);
    ASSERT_EQ(incluirItem(c, sessao(), n, item("1", "2")), Gravacao::Gravado);
    EXPECT_EQ(excluirBalanco(c, sessao(), n), Gravacao::Gravado);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from balanco")).toInt(), 0);
    EXPECT_TRUE(lerBalanco(c, n).isEmpty());
    EXPECT_EQ(incluirItem(c, sessao(), n, item("1", "2")), Gravacao::Encerrado);
}

// A row without a product stops the closing before anything changes.
TEST_F(BalancoTest, LinhaSemProdutoImpedeEncerramento)
{
    const qint64 n = criarBalanco(c, sessao());
    ASSERT_EQ(incluirItem(c, sessao(), n, item("1", "2")), Gravacao::Gravado);
    // Inserted past incluirItem, with a barcode and no codigo, to get a row that belongs to no
    // product.
    c.exec(QStringLiteral("insert into balanco (codigofilial, numero, codigobarras, quantidade) values "
                          "('00001', :n, '999', 1)"),
           {{QStringLiteral("n"), n}});
    const Conferencia conf = conferirEncerramento(c, sessao(), n);
    EXPECT_EQ(conf.estado, Conferencia::NaoCadastrados);
    EXPECT_EQ(conf.naoCadastrados, 1);
    const QStringList antes = produtos();
    // The closing makes the check again by itself and does not rely on the caller having heeded
    // conferirEncerramento.
    EXPECT_EQ(encerrarBalanco(c, sessao(), n, true), Encerramento::NaoCadastrados);
    EXPECT_EQ(produtos(), antes);
    EXPECT_EQ(c.scalar(QStringLiteral("select encerrado from contbalanco")).toString(), QStringLiteral("N"));
}

// A failure in the last steps of the closing leaves the count open and every stock figure, mark,
// grade and trail row as it was.
TEST_F(BalancoTest, FalhaNoMeioNaoMudaNada)
{
    const qint64 n = criarBalanco(c, sessao());
    // The row needs a grade: the failure below is raised by an update of produtosgrade, and
    // zeroing passes over the grades of a counted product.
    ASSERT_EQ(incluirItem(c, sessao(), n, item("2", "4", "1", "P")), Gravacao::Gravado);
    const QStringList antes = produtos();
    const QStringList gradesAntes = grades();
    // The server refuses each update of produtosgrade with this error, which comes back as
    // DbError. A trigger is part of the schema, so it must be dropped again or it would break
    // later updates of the table.
    c.exec(QStringLiteral("create trigger produtosgrade_falha before update on produtosgrade for each row "
                          "signal sqlstate '45000' set message_text = 'falha de teste'"));
    // EXPECT and not ASSERT, so that the trigger is still dropped when nothing is thrown.
    EXPECT_THROW(encerrarBalanco(c, sessao(), n, true), DbError);
    c.exec(QStringLiteral("drop trigger produtosgrade_falha"));
    EXPECT_EQ(produtos(), antes);
    EXPECT_EQ(grades(), gradesAntes);
    EXPECT_TRUE(trilha().isEmpty());
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select encerrado from contbalanco union all "
                                                "select encerrado from balanco")),
              (QStringList{QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_EQ(encerrarBalanco(c, sessao(), n, true), Encerramento::Encerrado);
}

// Two workstations confirm the closing of one count at the same moment: it is closed once, the
// trail rows written once, the previous stock taken from the stock before the count.
TEST_F(BalancoTest, DuasConexoesEncerramUmaVez)
{
    const qint64 n = criarBalanco(c, sessao());
    ASSERT_EQ(incluirItem(c, sessao(), n, item("1", "3")), Gravacao::Gravado);
    // Sized beforehand: each thread writes to its own element and the vector does not grow, so no
    // lock is needed.
    std::vector<Encerramento> r(2);
    std::vector<std::thread> t;
    for (int i = 0; i < 2; ++i)
        t.emplace_back([&r, i, n] {
            Connection outra(QStringLiteral("estacao%1").arg(i));
            outra.setSettings(testkit::databaseSettings());
            r[i] = encerrarBalanco(outra, sessao(), n, true);
        });
    for (std::thread& x : t)
        x.join();
    EXPECT_EQ(std::count(r.begin(), r.end(), Encerramento::Encerrado), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), Encerramento::JaEncerrado), 1);
    // A second closing would have taken the new 3 as the previous stock; the 10 shows that it
    // changed nothing.
    EXPECT_EQ(produtos().first(), QStringLiteral("1 3.00 0.00 10.00 2.00 X"));
    // One row for each of the uncounted products 2, 3 and 4; writing them twice would make six.
    EXPECT_EQ(trilha().size(), 3);
}

} // namespace balanco_test
