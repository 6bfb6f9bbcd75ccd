// Revenue postings: the posting with its bank debit, the query's conditions, the cancellation and the
// account change, and what the till's summary counts.
#include "ReceitasFixture.h"
#include "cash/ResumoCaixa.h"
#include "payables/PlanoReceitas.h"
#include "platform/db/DbError.h"
#include "platform/testkit/Concorrencia.h"

using namespace pagartest;
using namespace receitastest;
using namespace payables;

// Runs the revenue functions against a real test database and reads the tables back as text, so
// what is checked is the rows they leave as well as the values they return. A test posts through
// lancarReceita or inserts rows by hand, calls the query, cancellation, account change, till
// summary or chart function, and compares the result through linhas, which gives one string per
// row with the columns joined by spaces, or through contar. The tables are the only state the
// steps share, so the order of calls inside a test matters: later expectations count on the rows
// left by earlier ones.
TEST_F(ReceitasTest, PostingWritesTheRevenueAndItsBankDebitUnderOneKey)
{
    auto& c = testkit::db();
    const ReceitaLancada r = lancarReceita(c, lancamento("150.25", "00001 ALUGUEIS", "00001 SALA 1", "1234-5"));
    ASSERT_GT(r.id, 0);
    // Eight characters is also the length of a clock time such as 10:00:00, the form of key the
    // cancellation test gives to its older postings.
    EXPECT_EQ(r.interpolador.size(), 8);
    // The posting date is compared with current_date inside the SQL and comes back as 1, so the
    // expected text holds on whatever day the test runs; datafiscal comes from the fixture's fixed
    // date. The column id holds the workstation's address, while the numeric key that r.id carries
    // is id_inc.
    EXPECT_EQ(linhas(QStringLiteral("select id, grupo, codigofilial, data = current_date, datafiscal, valor, conta,"
                                    " descricaoconta, subconta, descricaosubconta, receita, operador, historico,"
                                    " contabancaria, cheque, sangria, encerrado, OpCxAdm = '' from movreceitas")),
              QStringList({"10.0.0.1 1 00001 1 2026-03-10 150.25 00001 ALUGUEIS 00001 SALA 1 S ANA ALUGUEL DE MARCO"
                           " 1234-5 123 S N 1"}));
    // The debit's text ends with the branch, so 00001 appears twice running: once closing the
    // historico and once as codigofilial. The last 1 says that the debit's key equals the one
    // returned to the caller.
    EXPECT_EQ(linhas(QStringLiteral("select conta, movimento, valordebito, data = current_date, historico, codigofilial,"
                                    " operador, cheque, interpolador = :k from movcontasbanco"),
                     {{QStringLiteral("k"), r.interpolador}}),
              QStringList({"1234-5 debito 150.2500 1 Retirada para o caixa 00001 00001 ANA 123 1"}));
    EXPECT_EQ(linhas(QStringLiteral("select interpolador = :k from movreceitas"), {{QStringLiteral("k"), r.interpolador}}),
              QStringList({"1"}));

    // Without a bank account only the revenue row; a control sub-account carries receita 'N'; a
    // 30-character name reaches the row whole.
    lancarReceita(c, lancamento("10", "00002 JUROS", "00001 APLICACAO"));
    // The text splits into a five-character code, a space and the name: 26 letters and 4 digits
    // make the 30 characters expected in descricaoconta below.
    auto longa = lancamento("5", "00002 ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "00001 APLICACAO");
    lancarReceita(c, longa);
    // Three postings have been made by now and only the first named a bank account, so the count
    // must still be 1.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movcontasbanco")), 1);
    EXPECT_EQ(linhas(QStringLiteral("select descricaoconta, receita, contabancaria = '' from movreceitas"
                                    " where conta = '00002' order by id_inc")),
              QStringList({"JUROS N 1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234 N 1"}));
}

TEST_F(ReceitasTest, AFailedBankDebitLeavesNothing)
{
    auto& c = testkit::db();
    // The trigger makes the database itself refuse the debit, so lancarReceita meets a real
    // failure halfway through its two writes. Finding both tables empty afterwards shows that the
    // revenue row and the debit stand or fall together.
    c.exec(QStringLiteral("create trigger falha_banco before insert on movcontasbanco for each row"
                          " signal sqlstate '45000' set message_text = 'banco fora do ar'"));
    EXPECT_THROW(lancarReceita(c, lancamento("50", "00001 ALUGUEIS", "00001 SALA 1", "1234-5")), DbError);
    // EXPECT_THROW lets the test go on even when it fails, so this drop is still reached. Changing
    // it to ASSERT_THROW would leave the test early with the trigger in place, and further bank
    // debits would go on being refused.
    c.exec(QStringLiteral("drop trigger falha_banco"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movreceitas")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movcontasbanco")), 0);
}

TEST_F(ReceitasTest, TwoWorkstationsPostingAtOnceGetTwoKeys)
{
    const auto desfechos = testkit::aoMesmoTempo(2, [](int i, Connection& c) {
        // The amounts differ on purpose, 10 and 20, so that the join at the end can tell one
        // workstation's debit from the other's.
        auto l = lancamento(i == 0 ? "10" : "20", "00001 ALUGUEIS", "00001 SALA 1", "1234-5");
        l.ip = QStringLiteral("10.0.0.%1").arg(i + 1);
        lancarReceita(c, l);
    });
    // Stops here if either posting failed, because the counts below mean something only when both
    // went in.
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    // Needed beside the join below: if both postings shared one key, 10 would still pair with 10
    // and 20 with 20, and the join would count 2 all the same.
    EXPECT_EQ(contar(QStringLiteral("select count(distinct interpolador) from movreceitas")), 2);
    // Each bank debit carries the key and amount of its own posting.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movreceitas r join movcontasbanco b"
                                    " on b.interpolador = r.interpolador and b.valordebito = r.valor")),
              2);
}

TEST_F(ReceitasTest, QueryConditions)
{
    auto& c = testkit::db();
    // The amount identifies the row in the expected lists. The first row has a fiscal date in
    // February but a posting date in March, which separates the two date filters, and the last row
    // falls a day later than the others.
    c.exec(QStringLiteral(
        "insert into movreceitas (codigofilial, operador, data, datafiscal, conta, subconta, valor) values"
        " ('00001', 'ANA', '2026-03-10', '2026-02-28', '00001', '00001', 10),"
        " ('00001', 'BIA', '2026-03-10', '2026-03-10', '00001', '00002', 20),"
        " ('00002', 'ANA', '2026-03-10', '2026-03-10', '00002', '00001', 30),"
        " ('00001', 'ANA', '2026-03-11', '2026-03-11', '00002', '00001', 40)"));
    struct Caso {
        const char* nome;
        FiltroReceitas f;
        const char* valores;
        const char* total;
    };
    const QDate d10(2026, 3, 10), d11(2026, 3, 11);
    // Starts from a single day, 10 March, so the row of 40 stays out unless a case widens the
    // interval. An empty operator sets no condition on the operator.
    auto f = [&](QString filial, QString op = {}) {
        FiltroReceitas x;
        x.filial = filial;
        x.operador = op;
        x.inicio = d10;
        x.fim = d10;
        return x;
    };
    std::vector<Caso> casos;
    casos.push_back({"filial do login", f(QStringLiteral("00001")), "10.00 20.00", "30"});
    casos.push_back({"filial % seleciona todas", f(QStringLiteral("%")), "10.00 20.00 30.00", "60"});
    casos.push_back({"operador", f(QStringLiteral("%"), QStringLiteral("ANA")), "10.00 30.00", "40"});
    {
        auto x = f(QStringLiteral("%"));
        x.conta = QStringLiteral("00001");
        x.subconta = QStringLiteral("00001");
        casos.push_back({"conta e sub-conta juntas", x, "10.00", "10"});
        // "Todas" lifts the account condition but the sub-account 00001 set above still applies,
        // so the row of 30 under account 00002 joins the row of 10.
        x.conta = QStringLiteral("Todas");
        casos.push_back({"sub-conta de qualquer conta", x, "10.00 30.00", "40"});
    }
    {
        auto x = f(QStringLiteral("%"));
        // Only the minimum is set. With the maximum still zero the range is not applied at all, so
        // the row of 10 is listed although it is below 15.
        x.valorMinimo = moeda("15");
        casos.push_back({"limite superior zero ignora o intervalo", x, "10.00 20.00 30.00", "60"});
        x.valorMaximo = moeda("25");
        casos.push_back({"intervalo de valores", x, "20.00", "20"});
    }
    {
        auto x = f(QStringLiteral("00001"));
        x.fim = d11;
        // By fiscal date the row of 10 drops out, since its date is 28 February, leaving 20 + 40 =
        // 60. By posting date the same two days would give 10 + 20 + 40 = 70.
        x.dataFiscal = true;
        casos.push_back({"data fiscal", x, "20.00 40.00", "60"});
    }
    {
        // The whole text, quotes included, is compared as a branch code. No row has such a branch,
        // so the list is empty and the total is zero.
        auto x = f(QStringLiteral("0000' or '1'='1"));
        casos.push_back({"filial digitada nunca muda o SQL", x, "", "0"});
    }
    for (const Caso& k : casos) {
        const ConsultaReceitas r = consultarReceitas(c, k.f);
        QStringList v;
        // The amounts are joined in the order the query returns them, so a change in its row order
        // fails the case too. With no rows the joined text is empty, which matches the "" of the
        // last case.
        for (int i = 0; i < r.linhas.recordCount(); ++i)
            v << r.linhas.field(i, QStringLiteral("valor")).asCurrency().toString();
        EXPECT_EQ(v.join(QLatin1Char(' ')), QString::fromLatin1(k.valores)) << k.nome;
        EXPECT_EQ(r.total, moeda(k.total)) << k.nome;
    }
}

TEST_F(ReceitasTest, CancellationRefusalsInTheirOrder)
{
    auto& c = testkit::db();
    // A posting of another branch, of a closed till day and of another date all at once: the branch
    // is told first, then the closing, then the date.
    c.exec(QStringLiteral("insert into movreceitas (id_inc, codigofilial, encerrado, data, valor) values"
                          " (1, '00002', 'S', '2026-03-09', 1), (2, '00001', 'S', '2026-03-09', 1),"
                          " (3, '00001', 'N', '2026-03-09', 1)"));
    // Today is a parameter of the cancellation, so a fixed date can be used: 9 March in the rows
    // is always the day before. Row 1 breaks the three rules, row 2 the closing and the date, row
    // 3 the date alone. Key 99 has no row and gets the branch message.
    const QDate hoje(2026, 3, 10);
    const std::vector<std::pair<qint64, QString>> casos = {
        {1, QStringLiteral("Não é possível excluir lançamento de outra filial !")},
        {2, QStringLiteral("Não é possível excluir. O caixa deste lançamento já foi encerrado !")},
        {3, QStringLiteral("Data diferente do dia !")},
        {99, QStringLiteral("Não é possível excluir lançamento de outra filial !")}};
    for (const auto& [id, texto] : casos) {
        EXPECT_EQ(cancelarReceita(c, id, QStringLiteral("00001"), hoje), texto) << id;
        // The refused row is still there, so its values can be given to recusaCancelamento, which
        // must reach the same text as cancelarReceita. Key 99 finds nothing to read and skips this
        // part.
        const DataSet d = c.select(QStringLiteral("select * from movreceitas where id_inc = :i"), {{QStringLiteral("i"), id}});
        if (!d.isEmpty()) {
            EXPECT_EQ(recusaCancelamento(d.field(0, QStringLiteral("codigofilial")).asString(),
                                         d.field(0, QStringLiteral("encerrado")).asString(),
                                         d.field(0, QStringLiteral("data")).asDate(), QStringLiteral("00001"), hoje),
                      texto)
                << id;
        }
    }
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movreceitas")), 3);
}

TEST_F(ReceitasTest, CancellationTakesOnlyItsOwnBankDebit)
{
    auto& c = testkit::db();
    // Taken from the server because the postings are dated by its current_date; the workstation's
    // own date could differ and bring the refusal for another day.
    const QDate hoje = c.scalar(QStringLiteral("select current_date")).toDate();
    const ReceitaLancada a = lancarReceita(c, lancamento("100", "00001 ALUGUEIS", "00001 SALA 1", "1234-5"));
    const ReceitaLancada b = lancarReceita(c, lancamento("100", "00001 ALUGUEIS", "00001 SALA 1", "1234-5"));
    const ReceitaLancada semBanco = lancarReceita(c, lancamento("7"));
    // Older postings keyed by the clock: another posting of the same second, with the same amount,
    // and another screen's bank movement of that second.
    c.exec(QStringLiteral("update movreceitas set interpolador = '10:00:00'"));
    c.exec(QStringLiteral("update movcontasbanco set interpolador = '10:00:00'"));
    // Same account, amount, date, branch and key as the two debits of the postings; among the
    // values set here, the historico is what tells it apart.
    c.exec(QStringLiteral("insert into movcontasbanco (conta, movimento, valordebito, data, historico, codigofilial,"
                          " interpolador) values ('1234-5', 'debito', 100, current_date, 'CP: LUZ', '00001', '10:00:00')"));
    // An empty text means the cancellation was done. This posting names no bank account, so the
    // three movements must stay although they now carry its key.
    EXPECT_EQ(cancelarReceita(c, semBanco.id, QStringLiteral("00001"), hoje), QString());
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movcontasbanco")), 3);
    // Two identical debits match posting a, its own and that of b. Just one may go, so that b
    // keeps a debit of 100.
    EXPECT_EQ(cancelarReceita(c, a.id, QStringLiteral("00001"), hoje), QString());
    EXPECT_EQ(linhas(QStringLiteral("select id_inc from movreceitas")), QStringList({QString::number(b.id)}));
    EXPECT_EQ(linhas(QStringLiteral("select historico from movcontasbanco order by inc")),
              QStringList({"Retirada para o caixa 00001", "CP: LUZ"}));
}

TEST_F(ReceitasTest, AccountChangeAddressesThePostingByKeyAndItsBranch)
{
    auto& c = testkit::db();
    const ReceitaLancada r = lancarReceita(c, lancamento("10"));
    const ContaLancamento nova{QStringLiteral("00002"), QStringLiteral("JUROS"), QStringLiteral("00001"),
                               QStringLiteral("APLICACAO"), QStringLiteral("corrigido")};
    // Both calls must return false and change nothing: the first has the right key with an empty
    // branch, the second the right branch with a key that no posting has.
    EXPECT_FALSE(alterarContaReceita(c, r.id, QStringLiteral(""), nova));
    EXPECT_FALSE(alterarContaReceita(c, r.id + 1, QStringLiteral("00001"), nova));
    EXPECT_EQ(linhas(QStringLiteral("select conta from movreceitas")), QStringList({"00001"}));
    EXPECT_TRUE(alterarContaReceita(c, r.id, QStringLiteral("00001"), nova));
    // The historico is stored in capitals. The flag receita ends as 'S' although a posting made
    // directly to these accounts gets 'N', as the first test shows, so the change does not derive
    // it from the new sub-account.
    EXPECT_EQ(linhas(QStringLiteral("select conta, descricaoconta, subconta, descricaosubconta, historico, receita"
                                    " from movreceitas")),
              QStringList({"00002 JUROS 00001 APLICACAO CORRIGIDO S"}));
}

TEST_F(ReceitasTest, TheTillCountsAPostingUntilItsDayIsClosed)
{
    auto& c = testkit::db();
    // An opening balance of 100 in the same scope shows that Receitas counts the revenue postings
    // alone: 25.50, not 125.50.
    c.exec(QStringLiteral("insert into caixa (tipopagamento, dpfinanceiro, valor, operador, CodigoFilial, EnderecoIP,"
                          " data) values ('SI', 'Saldo inicial', 100, 'ANA', '00001', '10.0.0.1', current_date)"));
    const ReceitaLancada r = lancarReceita(c, lancamento("25.50"));
    cash::EscopoCaixa e;
    e.tipo = cash::TipoEscopo::Operador;
    e.operador = QStringLiteral("ANA");
    e.ip = QStringLiteral("10.0.0.1");
    e.filial = QStringLiteral("00001");
    EXPECT_EQ(cash::calcularResumo(c, e).Receitas, moeda("25.50"));
    // The till's closing marks the operator's postings of the day: the summary leaves them out and
    // the query refuses to cancel them.
    c.exec(QStringLiteral("update movreceitas set encerrado = 'S' where operador = 'ANA' and codigofilial = '00001'"
                          " and data = current_date"));
    EXPECT_EQ(cash::calcularResumo(c, e).Receitas, Currency());
    // The branch is the posting's own and the date is today, so the closing is the only reason
    // left to refuse.
    EXPECT_EQ(cancelarReceita(c, r.id, QStringLiteral("00001"), c.scalar(QStringLiteral("select current_date")).toDate()),
              QStringLiteral("Não é possível excluir. O caixa deste lançamento já foi encerrado !"));
}

TEST_F(ReceitasTest, ChartDeletionsAcrossTheGroup)
{
    auto& c = testkit::db();
    // At a branch the account goes from that branch only; at the head office from every branch.
    excluirContaReceita(c, QStringLiteral("00002"), QStringLiteral("1"), QStringLiteral("00001"));
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, conta from receitas order by codigofilial, conta")),
              QStringList({"00001 00001", "00001 00002"}));
    // The account's sub-accounts at the branch go with it.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from receitasub where codigofilial = '00002'")), 0);
    // Puts back the branch's account and sub-account, so that the two deletions that follow have
    // rows to remove in both branches.
    c.exec(QStringLiteral("insert into receitas (codigofilial, conta, descricao, grupo) values ('00002', '00001', 'X', '1')"));
    c.exec(QStringLiteral("insert into receitasub (codigofilial, idconta, idsubconta, descricao, grupo) values"
                          " ('00002', '00001', '00001', 'SALA 1', '1')"));
    // A sub-account always goes from every branch of the group.
    excluirSubcontaReceita(c, QStringLiteral("1"), QStringLiteral("00001"), QStringLiteral("00001"));
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, idconta, idsubconta from receitasub order by 1, 2, 3")),
              QStringList({"00001 00001 00002", "00001 00002 00001"}));
    // Called with branch 00001, the head office, this also removes the account just put back at
    // branch 00002.
    excluirContaReceita(c, QStringLiteral("00001"), QStringLiteral("1"), QStringLiteral("00001"));
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, conta from receitas")), QStringList({"00001 00002"}));

    // Codes: any branch adds any code, cut to five characters; a repeated code is refused.
    EXPECT_EQ(incluirContaReceita(c, {QStringLiteral("00002"), QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("vendas")}),
              std::nullopt);
    // The code 7 was stored as 00007, filled with zeros to five places, so typing 00007 repeats
    // it. The refusal quotes the name typed, not the code.
    EXPECT_EQ(incluirContaReceita(c, {QStringLiteral("00002"), QStringLiteral("1"), QStringLiteral("00007"), QStringLiteral("outra")}),
              std::optional<QString>(QStringLiteral("Conta (outra) já existe!")));
    EXPECT_EQ(incluirContaReceita(c, {QStringLiteral("00002"), QStringLiteral("1"), QStringLiteral("1234567"), QStringLiteral("longa")}),
              std::nullopt);
    // Names are stored in capitals, 1234567 became 12345, and the refused "outra" left no row.
    EXPECT_EQ(linhas(QStringLiteral("select conta, descricao from receitas where codigofilial = '00002' order by conta")),
              QStringList({"00007 VENDAS", "12345 LONGA"}));
}
