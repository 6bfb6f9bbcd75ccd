// Workstations of one branch meeting at the day's end: the daily closing on one, a till opening followed
// by a sale on another, at the same moment; and two tills opened at once with one preset float. Each
// is a table of rounds, since which of them reaches the server first varies.

#include "cash/AberturaCaixa.h"
#include "cash/FechamentoDiario.h"
#include "cash/tests/CashFixture.h"
#include "cash/tests/FechamentoApoio.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/testkit/Concorrencia.h"
#include "pos/GravacaoVenda.h"

#include <atomic>

using namespace cash;

namespace {

using cashtest::itensDoDia;
using cashtest::opcoesFechamento;

const QString kFilial = QStringLiteral("00001");
const QString kIpVenda = QStringLiteral("10.0.0.2");

// Builds the session from its arguments and not from the globals, so two threads can act as
// different operators at the same moment.
Sessao sessao(const QString& operador, const QString& ip)
{
    Sessao s;
    s.filial = kFilial;
    s.operador = operador;
    s.estacao = ip;
    s.matriz = true;
    s.tabelaProdutos = QStringLiteral("produtos");
    return s;
}

class ConcorrenciaDiaTest : public cashtest::CashTest {
protected:
    // The tests that loop call this again at the start of each round, so it has to produce the
    // same state however often it runs within one test.
    void SetUp() override
    {
        CashTest::SetUp();
        testkit::clearTables({"vendaarquivo", "crmovclientes", "vendas", "caixas", "vendascupom", "processo",
                              "restricoes", "produtos", "configfinanc", "vendaprevenda", "contprevendas",
                              "caixaprevenda", "devolucao", "contdevolucao"});
        Connection& db = testkit::db();
        db.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        // A stock of 1000 makes the sale readable afterwards: three items of one unit leave 997.
        db.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras,"
                               " custo, customedio) values ('A1', '00001', 'A1', 1000, 1000, 1, 1)"));
        // A blank finalizado is the open day; the checks look for 'X' to tell that the closing
        // went through.
        db.exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado) values (current_date, :f, ' ')"),
                {{QStringLiteral("f"), kFilial}});
    }

    // A till opened and a three-item sale recorded on it, as the checkout writes them.
    static ResultadoAbertura abrirEVender(Connection& c)
    {
        const Sessao s = sessao(QStringLiteral("BIA"), kIpVenda);
        const ResultadoAbertura r = abrirCaixa(c, s, QStringLiteral("1.0"), cashtest::moeda("10.00"));
        // A refused opening ends here, before a work row is written, so the caller sees the
        // refusal and no document may exist for this address.
        if (r != ResultadoAbertura::Aberto)
            return r;
        // Three items of one unit at 10 make 30, the same amount as the payment row and the header
        // below. Change one of the three and the others must follow.
        for (int nr = 1; nr <= 3; ++nr)
            c.exec(QStringLiteral("call RegistrarItemVenda(:ip, :f, 'BIA', 'A1', 'A1', 1, 10, 1, 10, :nr, 0, 0, '',"
                                  " '', 'UN', 0, 0, '')"),
                   {{QStringLiteral("ip"), kIpVenda}, {QStringLiteral("f"), kFilial}, {QStringLiteral("nr"), nr}});
        c.exec(QStringLiteral("insert into caixas (EnderecoIP, CodigoFilial, tipopagamento, valor, data, dataexe,"
                              " operador) values (:ip, :f, 'DH', 30, current_date, current_date, 'BIA')"),
               {{QStringLiteral("ip"), kIpVenda}, {QStringLiteral("f"), kFilial}});
        // The header repeats the total by hand, while the items and the payment are found through
        // the address and the branch passed to gravarVenda.
        pos::CabecalhoVenda cab;
        cab.totalBruto = cashtest::moeda("30.00");
        cab.total = cab.totalBruto;
        pos::gravarVenda(c, cab, kIpVenda, kFilial, QStringLiteral("BIA"), QString());
        return r;
    }

    // Reads a single value as a whole number, so the query has to yield a count or an integer.
    static qint64 contar(const QString& sql) { return testkit::db().scalar(sql).toLongLong(); }
};

// Both orders are valid outcomes. If the closing wins, the day is 'X' and the till gets
// DiaEncerrado; if the till wins, its sale is complete and the closing must not report Fechado.
// The checks therefore compare what each call returned with what the tables hold, and do not
// expect a fixed winner.
TEST_F(ConcorrenciaDiaTest, FechamentoETillDaFilialSeExcluemEVendaNuncaFicaSemItens)
{
    // Rounds: items the closing archives first (the longer it runs, the likelier the till meets it).
    const int rodadas[] = {0, 0, 200, 200, 2000, 2000, 20000, 20000};
    for (int itens : rodadas) {
        SCOPED_TRACE(itens);
        // The framework runs SetUp once per test, not once per round, so the day closed or the
        // stock sold in one round is undone here.
        SetUp();
        itensDoDia(itens);
        // Written from the two worker threads, hence atomic. The -1 remains if a call throws
        // before its result is stored.
        std::atomic<int> fechamento{-1}, abertura{-1};
        const auto desfechos = testkit::aoMesmoTempo(
            {[&](Connection& c) { fechamento = int(fecharDia(c, opcoesFechamento())); },
             [&](Connection& c) { abertura = int(abrirEVender(c)); }});
        // An error on either side ends the test here, since the comparisons below mean something
        // only when both calls returned a result.
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();

        // SetUp leaves one movimento row, so a count of 1 means that this very day was closed.
        const bool diaFechado = contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")) == 1;
        const bool tillAberto = contar(QStringLiteral("select count(*) from caixa where operador = 'BIA'")) > 0;
        // Never a closed day with a till open in it; and each road says what happened.
        EXPECT_FALSE(diaFechado && tillAberto);
        EXPECT_EQ(diaFechado, fechamento == int(ResultadoFechamentoDiario::Fechado));
        EXPECT_EQ(tillAberto, abertura == int(ResultadoAbertura::Aberto));
        if (!tillAberto) {
            EXPECT_EQ(abertura, int(ResultadoAbertura::DiaEncerrado));
        }
        // Never a document without its items: every sale recorded has its three items and their stock.
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs d where d.ip = '10.0.0.2' and"
                                        " (select count(*) from venda v where v.documento = d.documento"
                                        " and v.id = d.ip) <> 3")),
                  0);
        // The check above would also pass with no document at all, so this one requires exactly
        // one when the till opened and none when it was refused.
        EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs where ip = '10.0.0.2'")), tillAberto ? 1 : 0);
        // The cast gives contar an integer, as toLongLong does not accept text with decimals. A
        // sale moves the stock from 1000 to 997, a refusal leaves it alone.
        EXPECT_EQ(contar(QStringLiteral("select cast(quantidade as signed) from produtos where codigo = 'A1'")),
                  tillAberto ? 997 : 1000);
    }
}

// Plays the loss of an item in a fixed order on one connection, so the refusal is checked without
// depending on timing.
TEST_F(ConcorrenciaDiaTest, VendaCujosItensSumiramNaoEGravada)
{
    // The closing (or anything else) took the work items of a sale in progress: the recording refuses it.
    Connection& c = testkit::db();
    ASSERT_EQ(abrirCaixa(c, sessao(QStringLiteral("BIA"), kIpVenda), QStringLiteral("1.0"), cashtest::moeda("10")),
              ResultadoAbertura::Aberto);
    for (int nr = 1; nr <= 2; ++nr)
        c.exec(QStringLiteral("call RegistrarItemVenda(:ip, '00001', 'BIA', 'A1', 'A1', 1, 10, 1, 10, :nr, 0, 0, '',"
                              " '', 'UN', 0, 0, '')"),
               {{QStringLiteral("ip"), kIpVenda}, {QStringLiteral("nr"), nr}});
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, CodigoFilial, tipopagamento, valor) values"
                          " (:ip, '00001', 'DH', 20)"),
           {{QStringLiteral("ip"), kIpVenda}});
    // One item of 10 is left against a payment and a header of 20, so recording it would store a
    // document that its items do not add up to.
    c.exec(QStringLiteral("delete from vendas where id = :ip and nrcontrole = 2"), {{QStringLiteral("ip"), kIpVenda}});
    pos::CabecalhoVenda cab;
    cab.totalBruto = cashtest::moeda("20.00");
    cab.total = cab.totalBruto;
    // The refusal arrives as a DbError with the sale's own message. A return without an exception
    // is marked as a failure, and the counts below still run.
    try {
        pos::gravarVenda(c, cab, kIpVenda, kFilial, QStringLiteral("BIA"), QString());
        ADD_FAILURE() << "gravada sem um dos itens";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), pos::falhaTransacaoVenda());
    }
    // Refusing is not enough: neither the document nor the surviving item may have been stored.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from contdocs")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda where id = '10.0.0.2'")), 0);
}

// The losing side of the first test without the race: the day is closed before the opening is
// tried, and the empty caixa shows that the refused till left no float row behind.
TEST_F(ConcorrenciaDiaTest, DiaEncerradoRecusaAAberturaDoCaixa)
{
    ASSERT_EQ(fecharDia(testkit::db(), opcoesFechamento()), ResultadoFechamentoDiario::Fechado);
    EXPECT_EQ(abrirCaixa(testkit::db(), sessao(QStringLiteral("BIA"), kIpVenda), QStringLiteral("1.0"),
                         cashtest::moeda("10")),
              ResultadoAbertura::DiaEncerrado);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 0);
}

// The two tills differ in operator and address and share only the branch, the day and the float of
// 50.00, so the refusal of the second cannot come from one till being opened twice.
TEST_F(ConcorrenciaDiaTest, DuasAberturasComOMesmoSaldoPreDefinidoAbremUmaSo)
{
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        SetUp();
        std::atomic<int> r[2] = {-1, -1};
        const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& c) {
            const Sessao s = sessao(i == 0 ? QStringLiteral("ANA") : QStringLiteral("BIA"),
                                    i == 0 ? QStringLiteral("10.0.0.1") : QStringLiteral("10.0.0.2"));
            r[i] = int(abrirCaixa(c, s, QStringLiteral("1.0"), cashtest::moeda("50.00"), false, true));
        });
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        // Each comparison counts as 0 or 1, so the sums say how many tills got each answer without
        // fixing which one was first.
        const int abertos = (r[0] == int(ResultadoAbertura::Aberto)) + (r[1] == int(ResultadoAbertura::Aberto));
        const int repetidos =
            (r[0] == int(ResultadoAbertura::FloatRepetido)) + (r[1] == int(ResultadoAbertura::FloatRepetido));
        EXPECT_EQ(abertos, 1);
        EXPECT_EQ(repetidos, 1);
        // 'SI' is the opening float row; a second one would mean that the refused till had still
        // posted its money.
        EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where tipopagamento = 'SI'")), 1);
    }
}

} // namespace
