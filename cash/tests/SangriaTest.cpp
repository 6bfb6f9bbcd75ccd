// Withdrawals: the right of each mode, the confirmation checks, and the rows of each posting mode
// tied by the posting's own number.

#include "cash/Sangria.h"
#include "cash/tests/CashFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Reivindicacao.h"
#include "platform/testkit/Concorrencia.h"

#include <atomic>
#include <thread>

using namespace cash;

namespace {

// Exercises the posting functions directly, without a window. The chart is the smallest that tells
// the modes apart: 00001 is an expense, 00002 takes a bank credit.
class SangriaTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        testkit::clearTables({"despesas", "despesasub", "movcontasbanco", "movfuncionarios", "funcionarios"});
        auto& db = testkit::db();
        db.exec(QStringLiteral(
            "insert into despesas (conta, codigofilial, descricao) values ('00001', '00001', 'GERAIS')"));
        db.exec(QStringLiteral(
            "insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa, creditobancario)"
            " values ('00001', '00001', '00001', 'LANCHE', 'S', 'N'),"
            " ('00001', '00002', '00001', 'DEPOSITO', 'N', 'S')"));
        db.exec(QStringLiteral("insert into funcionarios (nome) values ('JOAO')"));
    }

    // A plain withdrawal of 25 that passes the checks with an open till and no fiscal printer.
    // Each test changes just the fields it is about. The field sangria is not set here; the posted
    // row shows that its default is "S".
    LancamentoDespesa base()
    {
        LancamentoDespesa l;
        l.filial = QStringLiteral("00001");
        l.operador = QStringLiteral("ANA");
        l.ip = QStringLiteral("10.0.0.1");
        l.valor = cashtest::moeda("25");
        l.conta = QStringLiteral("00001");
        l.subconta = QStringLiteral("00001");
        l.historico = QStringLiteral("lanche");
        return l;
    }
    qint64 contar(const QString& sql) { return testkit::db().scalar(sql).toLongLong(); }
};

// The modes S and X share one right, while N depends on another; the result is the name of the
// column in senhas.
TEST_F(SangriaTest, DireitoDeCadaModo)
{
    EXPECT_EQ(direitoDoModo(QStringLiteral("S")), "outretirada");
    EXPECT_EQ(direitoDoModo(QStringLiteral("X")), "outretirada");
    EXPECT_EQ(direitoDoModo(QStringLiteral("N")), "Despesaslancar");
}

// verificarLancamento answers with the message to show, and with an empty text when the posting
// may go on.
TEST_F(SangriaTest, VerificacoesDaConfirmacao)
{
    auto& db = testkit::db();
    // The balance lies below the 25 of base() on purpose. With fiscal true, 25 > 20 is refused;
    // with fiscal false the same posting passes, so the limit depends on the printer and not on
    // the amount alone.
    const Currency saldo = cashtest::moeda("20");
    struct Caso {
        LancamentoDespesa l;
        bool aberto;
        bool fiscal;
        const char* msg;
    };
    // The account stays filled and just the sub-account is cleared: one of the two missing is
    // enough for the refusal.
    auto semConta = base();
    semConta.subconta.clear();
    auto semValor = base();
    semValor.valor = Currency();
    // Sub-account 00002 is flagged for bank credit, so the posting needs a bank account even
    // though creditoBancario was not ticked.
    auto deposito = base();
    deposito.subconta = QStringLiteral("00002");
    // A bank account is given so that the check for a missing one cannot answer first; what
    // remains wrong is that sub-account 00001 has creditobancario 'N'.
    auto creditoErrado = base();
    creditoErrado.creditoBancario = true;
    creditoErrado.contaBancaria = QStringLiteral("BB");
    const std::vector<Caso> casos = {
        {base(), false, false, "Lançamentos apenas com caixa aberto !"},
        {base(), true, true, "Valor maior que o saldo de caixa !"},
        {base(), true, false, ""},
        {semConta, true, false, "Conta e sub-conta não podem ser vazias !"},
        {semValor, true, false, "Digite um valor para sangria!"},
        {deposito, true, false, "Escolha uma conta bancária para depósito. Conta despesa exige uma conta !"},
        {creditoErrado, true, false,
         "Sub-Conta selecionada não é para crédito bancário ! Desmarque a opção ou selecione outra conta !"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(verificarLancamento(db, c.l, c.aberto, c.fiscal, saldo), QString::fromUtf8(c.msg)) << c.msg;
}

// Two postings with identical contents must still be told apart, both by their number and by their
// tie key.
TEST_F(SangriaTest, SangriaSimplesNumeradaPelaChave)
{
    const qint64 n1 = lancar(testkit::db(), base());
    const qint64 n2 = lancar(testkit::db(), base());
    EXPECT_NE(n1, n2);
    // The value lancar returns is the id_inc of the row in movdespesas, which is how the tests
    // find their posting again.
    const DataSet d = testkit::db().select(QStringLiteral("select * from movdespesas where id_inc = :n"),
                                           {{QStringLiteral("n"), n1}});
    // The tie key comes from the batch-key generator: 8 characters, one per posting.
    const QString k1 = d.field(QStringLiteral("interpolador")).asString();
    EXPECT_EQ(k1.size(), 8);
    EXPECT_NE(testkit::db().scalar(QStringLiteral("select interpolador from movdespesas where id_inc = :n"),
                                   {{QStringLiteral("n"), n2}}).toString(),
              k1);
    EXPECT_EQ(d.field(QStringLiteral("sangria")).asString(), "S");
    EXPECT_EQ(d.field(QStringLiteral("despesa")).asString(), "S");
    EXPECT_EQ(d.field(QStringLiteral("descricaosubconta")).asString(), "LANCHE");
    EXPECT_EQ(d.field(QStringLiteral("valor")).asCurrency(), cashtest::moeda("25"));
}

// Two withdrawals of the branch at the same moment, both waiting for the day's claim of a third
// workstation that first wrote the claim's row and then gave up: the two waiters meet when that row
// goes, the server gives one of them up, and that one is posted again after the other. Both are
// posted, each once, and neither workstation sees a server's text.
TEST_F(SangriaTest, DuasSangriasDaFilialAoMesmoTempoSaoLancadasUmaAposAOutra)
{
    // The meeting of the two waiters depends on timing, so it is played three times, each from the
    // same starting state.
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        testkit::clearTables({"movdespesas"});
        // The claim's row must be absent, so that the third connection inserts it and its rollback
        // makes it vanish. Were it already there, the rollback would leave it in place and the
        // waiters would not meet in the same way.
        testkit::db().exec(QStringLiteral("delete from reivindicacoes where nome = 'dia.00001'"));
        Connection dono(QStringLiteral("dono"));
        dono.setSettings(testkit::databaseSettings());
        // The transaction stays open until the rollback below; that is what keeps the two stations
        // waiting.
        dono.begin();
        db::reivindicar(dono, QStringLiteral("dia.00001"), QStringLiteral("recusa"));
        // Atomic because the stations' threads write these while the main thread reads them.
        std::atomic<qint64> sessoes[2] = {0, 0};
        std::atomic<int> prontas{0};
        std::vector<testkit::DesfechoEstacao> desfechos;
        // The stations run behind a thread of their own, since the main thread has to watch them
        // wait and then roll back. desfechos is written in that thread and may be read only after
        // the join.
        std::thread estacoes([&] {
            desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& c) {
                // The server's number for this connection, taken before the posting so that the
                // main thread can look up whether exactly this session is waiting for a lock.
                sessoes[i] = c.scalar(QStringLiteral("select connection_id()")).toLongLong();
                LancamentoDespesa l = base();
                l.ip = QStringLiteral("10.0.0.%1").arg(i + 1);
                l.historico = QStringLiteral("sangria %1").arg(i + 1);
                try {
                    lancar(c, l);
                } catch (...) {
                    // A failed posting is counted too, so the wait below, which is handed the
                    // condition prontas > 0, also learns of a station that ended early with an
                    // error.
                    ++prontas;
                    throw;
                }
                ++prontas;
            });
        });
        // Both stations must be seen waiting before the claim is given up. If one had not arrived
        // yet, the other would post alone and the collision would not take place. EXPECT is used
        // because leaving the test here would destroy a thread not yet joined, which ends the
        // program.
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(testkit::aguardarTrava(
                testkit::db(), [&, i] { return sessoes[i].load(); }, [&] { return prontas > 0; }))
                << "estação " << i + 1;
        dono.rollback();
        estacoes.join();
        // An assertion that returns is possible from here on, as the thread has been joined.
        ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
        // Each description is counted by itself: one total of 2 would also accept a posting
        // written twice beside one that was lost.
        EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas where historico = 'sangria 1'")), 1);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas where historico = 'sangria 2'")), 1);
    }
}

// One posting carries a bank debit, an employee advance and a transfer at once, and the rows it
// leaves in three other tables must all lead back to it through the same key.
TEST_F(SangriaTest, DebitoBancarioValeETransferenciaLevamAMesmaChave)
{
    auto l = base();
    l.sangria = QStringLiteral("N");
    l.debitoBancario = true;
    l.contaBancaria = QStringLiteral("BB-1");
    l.cheque = 55;
    // A second JOAO: the advance goes to the one chosen, by its key.
    testkit::db().exec(QStringLiteral("insert into funcionarios (nome) values ('JOAO')"));
    // The newest JOAO has the highest inc. With two employees of that name, the name alone could
    // not tell which one is debited.
    l.funcionario = testkit::db().scalar(QStringLiteral("select max(inc) from funcionarios")).toLongLong();
    l.caixaDestino = QStringLiteral("BIA");
    const qint64 n = lancar(testkit::db(), l);
    const QString k = testkit::db()
                          .scalar(QStringLiteral("select interpolador from movdespesas where id_inc = :n"),
                                  {{QStringLiteral("n"), n}})
                          .toString();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movcontasbanco where movimento = 'debito' and cheque = 55"
                                    " and interpolador = '%1'")
                         .arg(k)),
              1);
    EXPECT_EQ(
        contar(
            QStringLiteral("select count(*) from movfuncionarios where nome = 'JOAO' and interpolador = '%1'"
                           " and codigo = (select max(inc) from funcionarios)").arg(k)),
        1);
    // The receiving till has the key inside the text of historico, not in a column of its own, so
    // the wording is part of the tie and changing it would break the link.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where operador = 'BIA' and tipopagamento = 'SU'"
                                    " and historico = 'TR Transferência %1'")
                         .arg(k)),
              1);
}

// The counterpart of the debit: the amount must land in valorcredito of a 'credito' row, here 25
// from base().
TEST_F(SangriaTest, CreditoBancario)
{
    auto l = base();
    l.subconta = QStringLiteral("00002");
    l.creditoBancario = true;
    l.contaBancaria = QStringLiteral("BB-1");
    lancar(testkit::db(), l);
    EXPECT_EQ(
        contar(QStringLiteral("select count(*) from movcontasbanco where movimento = 'credito' and valorcredito = 25")),
        1);
}

} // namespace

#include "cash/ExclusaoDespesa.h"
#include "core/Interpolador.h"

namespace {

// A withdrawal deleted beside a banking posting of the same day: the posting's rows, stamped with a key
// of the same generator, stay.
TEST_F(SangriaTest, ExclusaoDeixaOsLancamentosBancariosDoMesmoDia)
{
    auto& db = testkit::db();
    auto l = base();
    l.sangria = QStringLiteral("N");
    l.debitoBancario = true;
    l.contaBancaria = QStringLiteral("BB-1");
    const qint64 n = lancar(db, l);
    // Drawn from the generator the posting itself uses, so the two keys differ in value but not in
    // form.
    const QString outra = interpolador::novo(db);
    db.exec(QStringLiteral("insert into movcontasbanco (conta, movimento, valorcredito, data, codigofilial,"
                           " interpolador) values ('BB-1', 'credito', 80, current_date, '00001', :k)"),
            {{QStringLiteral("k"), outra}});
    // ANA made the posting, so no release is needed and the deletion goes through at once.
    EXPECT_EQ(excluirLancamento(db, n, QStringLiteral("ANA"), QString()), ResultadoExclusao::Excluido);
    // The debit belongs to the deleted posting and goes; the credit of 80 has the same account,
    // branch and day and stays. A deletion by date or account instead of by key would take both.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movcontasbanco where movimento = 'debito'")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movcontasbanco where movimento = 'credito'")), 1);
    // The surviving row had a key of the usual eight characters, so it was not spared merely
    // because its key looked different.
    EXPECT_EQ(outra.size(), 8);
    EXPECT_FALSE(outra.contains(QLatin1Char(':')));
}

// The posting is made with a bank debit and a transfer, so the deletion has rows to remove in
// movdespesas, movcontasbanco and caixa.
TEST_F(SangriaTest, ExclusaoDeOutroOperadorPedeLiberacaoEAuditaOsDois)
{
    testkit::clearTables({"auditoria"});
    auto l = base();
    l.sangria = QStringLiteral("N");
    l.debitoBancario = true;
    l.contaBancaria = QStringLiteral("BB-1");
    l.caixaDestino = QStringLiteral("BIA");
    const qint64 n = lancar(testkit::db(), l);
    auto& db = testkit::db();
    // CAIO is not the operator of the posting. Without a releasing user the call reports this and
    // must leave the rows as they are, which the next count confirms.
    EXPECT_EQ(excluirLancamento(db, n, QStringLiteral("CAIO"), QString()), ResultadoExclusao::PrecisaLiberacao);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas")), 1);
    EXPECT_EQ(excluirLancamento(db, n, QStringLiteral("CAIO"), QStringLiteral("GERENTE")), ResultadoExclusao::Excluido);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movcontasbanco")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where operador = 'BIA'")), 0);
    // The action text is compared letter by letter with the stored one, spelling included; a
    // change on one side has to be made on the other.
    const DataSet a = db.select(QStringLiteral("select * from auditoria where acao = 'Exlusão de sangria/despesa'"));
    ASSERT_EQ(a.recordCount(), 1);
    // usuario is the operator who deleted, and usuariosolicitante the one who released the
    // deletion.
    EXPECT_EQ(a.field(QStringLiteral("usuario")).asString(), "CAIO");
    EXPECT_EQ(a.field(QStringLiteral("usuariosolicitante")).asString(), "GERENTE");
    EXPECT_EQ(a.field(QStringLiteral("tabela")).asString(), "caixa");
    // The amount is written with a decimal comma and two places, so 25 appears as 25,00.
    EXPECT_EQ(a.field(QStringLiteral("observacao")).asString(),
              "Valor da sangria/despesa excluida :25,00  Conta/Subconta:GERAIS/LANCHE");
    // The number no longer exists, and this is reported even to the operator who owned the
    // posting.
    EXPECT_EQ(excluirLancamento(db, n, QStringLiteral("ANA"), QString()), ResultadoExclusao::NaoEncontrado);
}

TEST_F(SangriaTest, ExclusaoDoProprioOperadorSemLiberacao)
{
    // base() posts as ANA, so the first call already deletes, where another operator would get
    // PrecisaLiberacao.
    const qint64 n = lancar(testkit::db(), base());
    EXPECT_EQ(excluirLancamento(testkit::db(), n, QStringLiteral("ANA"), QString()), ResultadoExclusao::Excluido);
}

} // namespace

namespace {

// Return 7 has three rows of one product. The closed ones bring back 2 + 3 units, so the stock
// goes from 10 to 15; an update that took just one row per product would stop at 12 or 13.
TEST_F(SangriaTest, DevolucaoSomaAsLinhasDoMesmoProduto)
{
    auto& db = testkit::db();
    testkit::clearTables({"devolucao", "produtos"});
    db.exec(QStringLiteral("insert into produtos (codigofilial, codigo, descricao, quantidade, custo, customedio)"
                           " values ('00001', 'P1', 'a', 10, 2, 2)"));
    db.exec(QStringLiteral(
        "insert into devolucao (numero, codigofilial, codigo, quantidade, preco, custo, encerrado, finalizada)"
        " values (7, '00001', 'P1', 2, 5, 2, 'S', 'N'), (7, '00001', 'P1', 3, 5, 2, 'S', 'N'),"
        " (7, '00001', 'P1', 4, 5, 2, 'N', 'N')"));
    auto l = base();
    l.devolucao = 7;
    // The value of the closed rows: (2 + 3) x 5 = 25.
    l.valor = cashtest::moeda("25");
    lancar(db, l);
    EXPECT_EQ(contar(QStringLiteral("select cast(quantidade as signed) from produtos where codigo = 'P1'")), 15);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from devolucao where finalizada = 'S'")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from devolucao where encerrado = 'N' and finalizada = 'N'")), 1)
        << "a row typed after the return was closed was never valued: it stays out of the refund";
    // The sale is reversed row by row, giving two lines, while the cash side gets a single 'DV'
    // row with the whole 25.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda where numerodevolucao = 7")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where tipopagamento = 'DV' and valor = 25")), 1);
}

} // namespace
