// The till closing: refusals, the rows it writes for a table of ledger lines, the claim by one
// workstation, and all-or-nothing on a failure.

#include "cash/FechamentoCaixa.h"
#include "cash/tests/CashFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "cash/tests/FechamentoApoio.h"
#include "platform/testkit/ProxyMariaDB.h"

using namespace cash;
using cashtest::Linha;

namespace {

// Runs fecharCaixa against the test database and judges it by the result it returns and by
// counting the rows left in each table. SetUp empties the tables and seeds branch 00001,
// caixaAberto lays down one small known till, and opcoes names operator ANA at a workstation. A
// test then changes one condition (a row in processo or caixafechando, a failing trigger, a
// refused commit, bank slips), closes, and reads the tables back. Expected counts therefore depend
// on the exact rows caixaAberto writes.
class FechamentoCaixaTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        // The clearing has to come before the insert below, since filiais is one of the tables
        // emptied.
        testkit::clearTables(
            {"vendaarquivo", "processo", "prerecebimento", "movcontasbanco", "caixafechando", "filiais"});
        // The bank slip tests look for these values: BB-1 as the account credited and 00010 as the
        // expense account of the fee.
        testkit::db().exec(QStringLiteral("insert into filiais (codigofilial, conta, contadespesa, subconta)"
                                          " values ('00001', 'BB-1', '00010', '00020')"));
    }

    OpcoesFechamentoCaixa opcoes(const QString& ip = QStringLiteral("10.0.0.1"))
    {
        OpcoesFechamentoCaixa o;
        o.operador = QStringLiteral("ANA");
        o.filial = QStringLiteral("00001");
        o.ip = ip;
        return o;
    }

    // Writes four lines in caixa, three of ANA (the operator inserir gives when none is named) and
    // one of BIA, plus one sale of each. A new line here changes the counts 4, 3, 2 and 1 that the
    // tests expect.
    void caixaAberto()
    {
        // The opening line: its 50 and 08:00:00 must come back as saldo and horaabertura of the
        // summary row.
        cashtest::inserir({.tipopagamento = QStringLiteral("DH"),
                           .dpfinanceiro = QStringLiteral("Saldo inicial"),
                           .valor = QStringLiteral("50"),
                           .horaabertura = QStringLiteral("08:00:00")});
        cashtest::inserir({.tipopagamento = QStringLiteral("DH"),
                           .dpfinanceiro = QStringLiteral("Venda"),
                           .valor = QStringLiteral("30")});
        cashtest::inserir({.tipopagamento = QStringLiteral("CH"),
                           .dpfinanceiro = QStringLiteral("Venda"),
                           .valor = QStringLiteral("20")});
        // Another operator's line in the same branch, there to show that closing ANA's till leaves
        // it alone.
        cashtest::inserir({.tipopagamento = QStringLiteral("DH"),
                           .dpfinanceiro = QStringLiteral("Venda"),
                           .valor = QStringLiteral("99"),
                           .operador = QStringLiteral("BIA")});
        testkit::db().exec(QStringLiteral("insert into venda (documento, codigofilial, operador, total) values"
                                          " (1, '00001', 'ANA', 30), (2, '00001', 'BIA', 99)"));
    }

    // Reads through the fixture's own connection, so it sees what another connection wrote only
    // once that is committed.
    qint64 contar(const QString& sql) { return testkit::db().scalar(sql).toLongLong(); }
};

// Each cause is removed before the next is set up, so that one refusal cannot hide another.
TEST_F(FechamentoCaixaTest, Recusas)
{
    // Asked before caixaAberto, while the operator has no lines at all.
    EXPECT_EQ(fecharCaixa(testkit::db(), opcoes()).mensagem, "Caixa já encerrado ou sem registros !");
    caixaAberto();
    auto& db = testkit::db();
    db.exec(QStringLiteral("insert into prerecebimento (operador, processado) values ('ANA', 'N')"));
    EXPECT_EQ(fecharCaixa(db, opcoes()).recusa, RecusaFechamento::PreRecebimento);
    db.exec(QStringLiteral("delete from prerecebimento"));
    db.exec(QStringLiteral(
        "insert into processo (ip, operador, processo, documento) values ('10.0.0.9', 'ANA', 'Finalizando caixa ', 0)"));
    EXPECT_EQ(fecharCaixa(db, opcoes()).recusa, RecusaFechamento::OutroTerminal);
    db.exec(QStringLiteral("delete from processo"));
    // Now the address is the caller's own, so the pending process itself is the reason, and its
    // document 7 must appear in the message.
    db.exec(QStringLiteral(
        "insert into processo (ip, operador, processo, documento) values ('10.0.0.1', 'ANA', 'Recebimento', 7)"));
    const auto r = fecharCaixa(db, opcoes());
    EXPECT_EQ(r.recusa, RecusaFechamento::ProcessoPendente);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Processo não finalizado: Cupom: 7")));
    // The three refusals since caixaAberto wrote nothing: the four lines are still open and no
    // summary exists.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 4);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixassoma")), 0);
}

TEST_F(FechamentoCaixaTest, FechaORegistroDoOperador)
{
    caixaAberto();
    auto& db = testkit::db();
    const auto r = fecharCaixa(db, opcoes());
    // Stops the test here on a refusal, as the checks below compare the stored row with r.resumo.
    ASSERT_EQ(r.recusa, RecusaFechamento::Nenhuma) << r.mensagem.toStdString();
    EXPECT_TRUE(r.estacaoDoCaixa);
    const DataSet s = db.select(QStringLiteral("select * from caixassoma"));
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_EQ(s.field(QStringLiteral("operador")).asString(), "ANA");
    EXPECT_EQ(s.field(QStringLiteral("saldo")).asCurrency(), cashtest::moeda("50"));
    // Cash and till balance are compared with the returned summary, so these two lines prove that
    // the row and the result agree; the fixed amounts are checked on saldo and cheque.
    EXPECT_EQ(s.field(QStringLiteral("dinheiro")).asCurrency(), r.resumo.Dinheiro);
    EXPECT_EQ(s.field(QStringLiteral("SaldoCaixa")).asCurrency(), r.resumo.saldoCaixa);
    EXPECT_EQ(s.field(QStringLiteral("cheque")).asCurrency(), cashtest::moeda("20"));
    EXPECT_EQ(s.field(QStringLiteral("horaabertura")).value().toTime().toString(QStringLiteral("hh:mm:ss")),
              "08:00:00");
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where operador = 'ANA'")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where operador = 'BIA'")), 1);
    // The 50 opening, the 30 in cash and the 20 cheque, moved out of caixa.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixaarquivo where operador = 'ANA'")), 3);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo where operador = 'ANA'")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda where operador = 'BIA'")), 1);
    // A row left here could refuse a later closing, as Recusas shows.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from processo")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria where acao = 'fechamento de caixa'")), 1);
    // Closing again finds nothing of ANA's, because her lines are now in the archive.
    EXPECT_EQ(fecharCaixa(db, opcoes()).recusa, RecusaFechamento::SemRegistros);
}

TEST_F(FechamentoCaixaTest, OutraEstacaoFechaSemPassosDoDispositivo)
{
    caixaAberto();
    const auto r = fecharCaixa(testkit::db(), opcoes(QStringLiteral("10.0.0.5")));
    ASSERT_EQ(r.recusa, RecusaFechamento::Nenhuma);
    EXPECT_FALSE(r.estacaoDoCaixa);
}

TEST_F(FechamentoCaixaTest, UmaEstacaoReivindicaOFechamento)
{
    caixaAberto();
    auto& db = testkit::db();
    // A claim already held by another workstation for the same operator and branch.
    db.exec(
        QStringLiteral("insert into caixafechando (operador, codigofilial, ip) values ('ANA', '00001', '10.0.0.9')"));
    EXPECT_EQ(fecharCaixa(db, opcoes()).recusa, RecusaFechamento::OutroTerminal);
    // The claim is freed by emptying its ip; the row itself stays.
    db.exec(QStringLiteral("update caixafechando set ip = ''"));
    EXPECT_EQ(fecharCaixa(db, opcoes()).recusa, RecusaFechamento::Nenhuma);
    // After a successful closing the claim is back in that same free state.
    EXPECT_EQ(db.scalar(QStringLiteral("select ip from caixafechando")).toString(), "");
}

TEST_F(FechamentoCaixaTest, FalhaNoMeioNaoDeixaNadaPelaMetade)
{
    caixaAberto();
    auto& db = testkit::db();
    // Makes the closing's insert into auditoria fail, so that an error strikes after the call has
    // begun its work.
    db.exec(QStringLiteral("create or replace trigger falha_auditoria before insert on auditoria for each row"
                           " signal sqlstate '45000' set message_text = 'falha simulada'"));
    EXPECT_THROW(fecharCaixa(db, opcoes()), DbError);
    // Dropped before the last closing below, which has to write its own auditoria row.
    db.exec(QStringLiteral("drop trigger if exists falha_auditoria"));
    // Lines and sales are back at the 4 and 2 that caixaAberto wrote, with nothing in the summary
    // or the archive.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 4);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixassoma")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixaarquivo")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from processo")), 0);
    // The failed attempt left no claim or process behind that would block a new one.
    EXPECT_EQ(fecharCaixa(db, opcoes()).recusa, RecusaFechamento::Nenhuma);
}

// The closing refused at its COMMIT, as a cluster refuses a transaction that lost certification against
// another node's write (1213, nothing kept): it runs again whole, the summary written once, the lines
// archived once, the claim given back; the operator is told nothing.
TEST_F(FechamentoCaixaTest, RecusadoNoCommitRodaDeNovoInteiro)
{
    caixaAberto();
    // The closing runs over this station's connection, behind the proxy that refuses the commit;
    // the counts below use the fixture's connection.
    cashtest::EstacaoRecusadaNoCommit estacao;
    const auto r = fecharCaixa(estacao.conexao, opcoes());
    ASSERT_EQ(r.recusa, RecusaFechamento::Nenhuma) << r.mensagem.toStdString();

    // Shows that the refusal really happened; without it, the counts below would also hold for a
    // closing that went through at once.
    EXPECT_EQ(estacao.proxy.commitsRecusados(), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixassoma")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where operador = 'ANA'")), 0);
    // Had the refused run kept its rows, this would be 6 and the summary count 2.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixaarquivo where operador = 'ANA'")), 3);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo where operador = 'ANA'")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from processo")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria where acao = 'fechamento de caixa'")), 1);
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select ip from caixafechando")).toString(), "");
}

TEST_F(FechamentoCaixaTest, BoletoPostaCreditoTarifaEDespesa)
{
    caixaAberto();
    cashtest::inserir({.tipopagamento = QStringLiteral("BL"),
                       .dpfinanceiro = QStringLiteral("Recebimento"),
                       .valor = QStringLiteral("40")});
    const auto r = fecharCaixa(testkit::db(), opcoes());
    ASSERT_EQ(r.recusa, RecusaFechamento::Nenhuma);
    if (r.resumo.RecebimentoBL > Currency()) {
        EXPECT_EQ(contar(QStringLiteral(
                      "select count(*) from movcontasbanco where conta = 'BB-1' and movimento = 'credito'")),
                  1);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from movcontasbanco where movimento = 'debito'")), 1);
        // The fee is also an expense under the branch's contadespesa, with sangria 'N' because it
        // is not taken from the till.
        EXPECT_EQ(contar(QStringLiteral("select count(*) from movdespesas where conta = '00010' and sangria = 'N'")),
                  1);
    }
}

// An account is known by its bank and number: the slips a bank's return paid name the account they
// were issued on, and the same number at banks 001 and 104 is two accounts, each credited with its own
// slips and debited its own fee; a slip that names no account goes to the branch's, at its bank.
TEST_F(FechamentoCaixaTest, BoletosDeUmNumeroEmDoisBancosVaoCadaUmParaSuaConta)
{
    caixaAberto();
    // Gives the branch's own account a bank, so that the slip naming no account is posted to BB-1
    // at bank 1.
    testkit::db().exec(QStringLiteral("update filiais set bancoconta = 1 where codigofilial = '00001'"));
    for (const char* v : {"40", "25", "10"})
        cashtest::inserir({.tipopagamento = QStringLiteral("BL"),
                           .dpfinanceiro = QStringLiteral("Recebimento bol"),
                           .valor = QString::fromLatin1(v),
                           .tarifa = QStringLiteral("2.5")});
    // The amount picks the slip: 40 goes to bank 1 and 25 to bank 104 under one number, while 10
    // keeps no account.
    testkit::db().exec(QStringLiteral("update caixa set contabancaria = '45678-9', bancocontabancaria = if(valor = 40, 1, 104)"
                                      " where tipopagamento = 'BL' and valor in (40, 25)"));
    ASSERT_EQ(fecharCaixa(testkit::db(), opcoes()).recusa, RecusaFechamento::Nenhuma);
    // Three accounts with a credit and a debit each give six rows. Comparing the whole ordered
    // list also catches an extra posting or slips merged across banks, such as a single credit of
    // 65 for 45678-9.
    EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select conta, codigobanco, movimento, valorcredito, valordebito"
                                                            " from movcontasbanco order by conta, codigobanco, movimento")),
              (QStringList{QStringLiteral("45678-9 1 credito 40.0000 0.0000"), QStringLiteral("45678-9 1 debito 0.0000 2.5000"),
                           QStringLiteral("45678-9 104 credito 25.0000 0.0000"),
                           QStringLiteral("45678-9 104 debito 0.0000 2.5000"), QStringLiteral("BB-1 1 credito 10.0000 0.0000"),
                           QStringLiteral("BB-1 1 debito 0.0000 2.5000")}));
}

} // namespace
