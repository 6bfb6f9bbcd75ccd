// Passing marked cheques on to a third party: every row written in every table, the discount posted as
// an expense only with an expense account, a failure at each step leaving the database as it was, only
// this workstation's open marked cheques closed, and the batch reversed by its key.

#include "banking/Lotes.h"
#include "banking/Repasses.h"
#include "banking/tests/Apoio.h"

namespace repasses_test {

// Declarations, not a using-directive: the other banking tests of this unity name their own Resultado.
using banking::repasses::descontoMarcado;
using banking::repasses::mensagem;
using banking::repasses::Recusa;
using banking::repasses::repassar;
using banking::repasses::Repasse;
using banking::repasses::Resultado;
using banking::repasses::verificarAbertura;
using banking::repasses::verificarDespesa;

// Checks repassar(), which passes a workstation's marked cheques to a third party in one
// transaction, together with the checks made before it and the reversal of its batch. SetUp gives
// a customer with a cheque debt, one expense sub-account and one that is not, and a session whose
// ip decides which marks count. Each test adds its cheques with cheque(), runs the operation and
// compares table rows as text. tudo() takes the snapshot that refused and failed runs are measured
// against. The key returned in interpolador ties the written rows together and is what the
// reversal takes.
class RepassesTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        testkit::clearTables({"dbcheques", "pendencias", "movdespesas", "clientes", "despesasub", "interpoladores"});
        // A run cut short could leave this trigger in the database, where it would make later
        // writes fail, so it is dropped before each test as well as after.
        c.exec(QStringLiteral("drop trigger if exists falha_repasse"));
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.1");
        s.grupo = QStringLiteral("01");
        // The session's date is separate from the server's: datarepasse takes this one, while the
        // entries in dbcheques, pendencias and movdespesas are expected with hoje.
        s.data = QDate(2026, 12, 14);
        // The cheques below belong to customer 7. Customer 8 is there to show that no other debt
        // moves.
        c.exec(
            QStringLiteral("insert into clientes (codigo, nome, debitoch) values (7, 'JOAO', 300), (8, 'MARIA', 0)"));
        // The two sub-accounts differ in the despesa flag, 'S' against 'N', which decides whether
        // a discount may be posted to them.
        c.exec(
            QStringLiteral("insert into despesasub (idconta, idsubconta, descricao, despesa, codigofilial) values"
                           " ('00010', '00001', 'JUROS', 'S', '00001'), ('00010', '00002', 'APORTE', 'N', '00001')"));
    }
    // Runs also after a test that stopped at a failed assertion, so the trigger doesn't reach the
    // next one.
    void TearDown() override { c.exec(QStringLiteral("drop trigger if exists falha_repasse")); }

    // The defaults describe a cheque that can be passed on: marked, not deposited, not bounced and
    // without a discount. The same amount goes into valor and valorcheque, and the id doubles as
    // the cheque's number.
    void cheque(qint64 id, const char* valor, const char* ip, const char* desconto = "0", const char* depositado = "N",
                const char* semfundo = "N", const char* interp = "", const char* marcado = "X")
    {
        c.exec(QStringLiteral("insert into cheques (id, codigofilial, cheque, valor, valorcheque, valordesconto,"
                              " codigocliente, nomecheque, marcado, ip, depositado, semfundo, interpolador, vencimento)"
                              " values (:id, '00001', :id, :v, :v, :de, 7, 'BANCO 0001 JOSE DA SILVA', :m, :ip, :d,"
                              " :sf, :k, current_date)"),
               {{QStringLiteral("id"), id},
                {QStringLiteral("v"), QString::fromLatin1(valor)},
                {QStringLiteral("de"), QString::fromLatin1(desconto)},
                {QStringLiteral("m"), QString::fromLatin1(marcado)},
                {QStringLiteral("ip"), QString::fromLatin1(ip)},
                {QStringLiteral("d"), QString::fromLatin1(depositado)},
                {QStringLiteral("sf"), QString::fromLatin1(semfundo)},
                {QStringLiteral("k"), QString::fromLatin1(interp)}});
    }
    // Each row becomes one string with its fields separated by spaces, so an empty field shows in
    // the expected text as two spaces in a row or one at the end.
    QStringList rows(const char* sql) { return testkit::linhas(c, QString::fromUtf8(sql)); }
    // Everything the pass-on may write, as text.
    QStringList tudo()
    {
        // Each query has a fixed order, so two snapshots can be compared directly. If repassar()
        // comes to write another table or column, add it here, or a partial write to it would go
        // unnoticed.
        QStringList r;
        for (const char* sql : {"select id, marcado, repassado, semfundo, datarepasse, destinatario, operador,"
                                " interpolador from cheques order by id",
                                "select valor, despesas, interpolador, historico from dbcheques order by inc",
                                "select resolvido, dataresolucao, valor, interpolador from pendencias order by Id_inc",
                                "select codigo, debitoch from clientes order by codigo",
                                "select valor, interpolador from movdespesas order by id_inc"})
            r += rows(sql);
        return r;
    }
    // Only the sub-account's code varies. With "00002" the descriptions still speak of an expense,
    // so a refusal can only come from the stored despesa flag.
    static Repasse comConta(const char* subconta = "00001")
    {
        Repasse r;
        r.destinatario = QStringLiteral("FORNECEDOR XYZ");
        r.contaDespesa = QStringLiteral("00010");
        r.subcontaDespesa = QString::fromLatin1(subconta);
        r.descricaoConta = QStringLiteral("DESPESAS BANCARIAS");
        r.descricaoSubconta = QStringLiteral("JUROS");
        r.filialDespesa = QStringLiteral("00001");
        return r;
    }

    // Hides the base class's s(), which reads one value by SQL, so the tests here read through
    // rows().
    Sessao s;
    QDate hoje;
};

TEST_F(RepassesTest, PassOnClosesOnlyThisWorkstationsOpenMarkedCheques)
{
    // This open entry shares the key DEV1 with bounced cheque 2 below, which is how the two are
    // linked.
    c.exec(QStringLiteral(
        "insert into pendencias (descricao, valor, interpolador) values ('Cheque devolvido', 50, 'DEV1')"));
    cheque(1, "100.00", "10.0.0.1");
    cheque(2, "50.00", "10.0.0.1", "0", "N", "S", "DEV1");
    cheque(3, "70.00", "10.0.0.2");           // another workstation's mark
    cheque(4, "30.00", "10.0.0.1", "0", "S"); // already deposited
    // It carries this workstation's ip but no mark, so the ip alone must not be enough.
    cheque(5, "20.00", "10.0.0.1", "0", "N", "N", "", "");

    Repasse r;
    r.destinatario = QStringLiteral("FORNECEDOR XYZ");
    // No expense account is given, and none is needed because the discounts are zero. Cheques 1
    // and 2 qualify: 100 + 50 = 150.
    const Resultado res = repassar(c, s, r);
    EXPECT_EQ(res.linhas, 2);
    EXPECT_EQ(res.total.toString(), QStringLiteral("150.00"));
    const QString k = res.interpolador;
    ASSERT_EQ(k.size(), 8);
    const QString h = hoje.toString(Qt::ISODate);
    // Both cheques lose their mark and take the batch key. For cheque 2 it replaces DEV1, and its
    // semfundo goes back to N.
    EXPECT_EQ(rows("select id, marcado, repassado, semfundo, datarepasse, destinatario, operador, interpolador from"
                   " cheques order by id"),
              QStringList({"1  S N 2026-12-14 FORNECEDOR XYZ ANA " + k, "2  S N 2026-12-14 FORNECEDOR XYZ ANA " + k,
                           "3 X N N    ", "4 X N N    ", "5  N N    "}));
    EXPECT_EQ(rows("select codigofilial, valor, data, operador, interpolador, historico, despesas, contabancaria"
                   " from dbcheques"),
              QStringList({"00001 150.00 " + h + " ANA " + k + " Repassados 0.00 "}));
    // The bounced cheque's entry is resolved and offset by a new one of -50.00 under the batch
    // key, so the two add up to zero. The new entry's text takes the name from nomecheque without
    // the bank and number in front.
    EXPECT_EQ(rows("select operador, descricao, data, setor, valor, interpolador, resolvido, dataresolucao from"
                   " pendencias order by Id_inc"),
              QStringList({"ANA Cheque devolvido   50.00 DEV1 S " + h,
                           "ANA Cheque devolvido " + h + " Cli: JOSE DA SILVA -50.00 " + k + " S "}));
    // The customer's cheque debt goes down by each cheque's valor.
    EXPECT_EQ(rows("select codigo, debitoch from clientes order by codigo"), QStringList({"7 150.0000", "8 0.0000"}));
    EXPECT_EQ(rows("select count(*) from movdespesas"), QStringList({"0"}));
    EXPECT_EQ(rows("select count(*) from movcontasbanco"), QStringList({"0"}));
    // A repeated confirmation finds nothing open and lowers no debt again.
    EXPECT_EQ(repassar(c, s, r).linhas, 0);
    // The debt went from 300 to 150 the first time and stays there.
    EXPECT_EQ(rows("select debitoch from clientes where codigo = 7"), QStringList({"150.0000"}));
}

TEST_F(RepassesTest, TheDiscountIsPostedOnlyWithAnExpenseSubAccount)
{
    cheque(1, "100.00", "10.0.0.1", "2.50");
    cheque(2, "40.00", "10.0.0.1", "1.50");
    // The sum of the marked discounts, 2.50 + 1.50.
    EXPECT_EQ(descontoMarcado(c, s.estacao).toString(), QStringLiteral("4.00"));
    // Taken after the cheques are inserted, so that a later difference can only come from
    // repassar().
    const QStringList antes = tudo();
    struct Caso {
        Repasse repasse;
        Recusa recusa;
    };
    // The same request was accepted in the test above. Here the discount is above zero, and that
    // makes the account necessary.
    Repasse semConta;
    semConta.destinatario = QStringLiteral("FORNECEDOR XYZ");
    const Caso casos[] = {{semConta, Recusa::SemConta}, {comConta("00002"), Recusa::NaoDespesa}};
    for (const Caso& caso : casos) {
        EXPECT_EQ(verificarDespesa(c, caso.repasse, descontoMarcado(c, s.estacao)), caso.recusa);
        // The transaction checks the rows it claims again and writes nothing.
        EXPECT_EQ(repassar(c, s, caso.repasse).recusa, caso.recusa);
        EXPECT_EQ(tudo(), antes);
    }
    EXPECT_EQ(mensagem(Recusa::SemConta), QStringLiteral("Escolha conta e sub-conta!"));
    EXPECT_EQ(mensagem(Recusa::NaoDespesa), QStringLiteral("Conta não é uma despesa!"));

    // With a valid account the batch keeps the full 140.00 and holds the 4.00 beside it in
    // despesas, rather than posting 136.00.
    const Resultado res = repassar(c, s, comConta());
    ASSERT_EQ(res.linhas, 2);
    const QString k = res.interpolador, h = hoje.toString(Qt::ISODate);
    EXPECT_EQ(rows("select valor, despesas, historico from dbcheques"), QStringList({"140.00 4.00 Repassados"}));
    // The id column holds the workstation's ip, and the interpolador is the batch key by which the
    // reversal finds this expense.
    EXPECT_EQ(rows("select id, grupo, codigofilial, data, valor, conta, subconta, despesa, operador, historico,"
                   " descricaoconta, descricaosubconta, sangria, interpolador, tipodespesa from movdespesas"),
              QStringList({"10.0.0.1 01 00001 " + h +
                           " 4.00 00010 00001 S ANA Desconto de cheques DESPESAS BANCARIAS JUROS N " + k + " V"}));

    // The batch reversed by its key: a counter-row, its cheques open again, its expense gone.
    EXPECT_EQ(banking::lotes::estornar(c, s, k), banking::lotes::Estorno::Confirmar);
    // The original row stays as it was. The counter-row has an empty interpolador and names the
    // reversed batch in estornado instead, so the key still finds a single batch.
    EXPECT_EQ(rows("select valor, interpolador, estornado from dbcheques order by inc"),
              QStringList({"140.00 " + k + " ", "-140.00  " + k}));
    EXPECT_EQ(rows("select repassado, depositado from cheques order by id"), QStringList({"N N", "N N"}));
    EXPECT_EQ(rows("select count(*) from movdespesas"), QStringList({"0"}));
}

TEST_F(RepassesTest, AFailureAtAnyStepLeavesEverythingAsItWas)
{
    // Inserted once for all the rounds: each failed run must leave it open, ready for the next.
    c.exec(QStringLiteral(
        "insert into pendencias (descricao, valor, interpolador) values ('Cheque devolvido', 50, 'DEV1')"));
    // One trigger for each kind of write. The cheques are chosen so that each is reached: the
    // discount leads to movdespesas, and the bounced cheque to the update and the insert in
    // pendencias. A write never reached would raise nothing and fail the EXPECT_THROW.
    for (const char* quando :
         {"before update on clientes", "before update on pendencias", "before insert on pendencias",
          "before update on cheques", "before insert on dbcheques", "before insert on movdespesas"}) {
        SCOPED_TRACE(quando);
        // The same ids are inserted in each round, so the previous round's cheques have to go
        // first.
        c.exec(QStringLiteral("delete from cheques"));
        cheque(1, "100.00", "10.0.0.1", "2.50");
        cheque(2, "50.00", "10.0.0.1", "0", "N", "S", "DEV1");
        const QStringList antes = tudo();
        // Created after the snapshot and the inserts, so that it strikes only inside repassar().
        // The signal makes the statement fail, which arrives as a DbError.
        c.exec(QStringLiteral("create trigger falha_repasse ") + QString::fromLatin1(quando) +
               QStringLiteral(" for each row signal sqlstate '45000' set message_text = 'falha de teste'"));
        EXPECT_THROW(repassar(c, s, comConta()), DbError);
        // Dropped within the round because the next one creates a trigger of the same name.
        c.exec(QStringLiteral("drop trigger falha_repasse"));
        EXPECT_EQ(tudo(), antes);
    }
}

TEST_F(RepassesTest, OpeningThePanelChecksTheCurrentChequeAndTheMarks)
{
    // Cheque 1 is open and marked, 2 is open and unmarked, 3 is deposited and unmarked.
    cheque(1, "10.00", "10.0.0.1");
    cheque(2, "10.00", "10.0.0.1", "0", "N", "N", "", "");
    cheque(3, "10.00", "10.0.0.1", "0", "S", "N", "", "");
    struct Caso {
        bool listaVazia;
        qint64 atual;
        const char* marcasExtras; // an update of other rows before the check
        QString esperado;
    };
    // The first case has a valid current cheque, so the empty list alone refuses it. In the third,
    // cheque 1 is marked but the current one is not, and that is enough to refuse. The next two
    // have a good current cheque and a second mark that spoils the set. An empty text means the
    // panel may open.
    const Caso casos[] = {
        {true, 1, "", QStringLiteral("Nenhum cheque selecionado! ")},
        {false, 3, "", QStringLiteral("Cheque já foi selecionado! ")},
        {false, 2, "", QStringLiteral("Marque um cheque para repassar ! ")},
        {false, 1, "update cheques set marcado = 'X', ip = '10.0.0.1' where id = 3",
         QStringLiteral("Selecione cheques não depositados. Cheque(s) já depositado(s)! ")},
        {false, 1, "update cheques set marcado = 'X', ip = '10.0.0.1', repassado = 'S' where id = 2",
         QStringLiteral("Cheque(s) já repassado(s)xxx !")},
        {false, 1, "", QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.esperado.toStdString());
        // Puts the marks back to cheque 1 alone before each case. depositado is not touched, so
        // cheque 3 stays deposited throughout.
        c.exec(QStringLiteral("update cheques set marcado = if(id = 1, 'X', ''), ip = '10.0.0.1', repassado = 'N'"));
        if (*caso.marcasExtras)
            c.exec(QString::fromLatin1(caso.marcasExtras));
        EXPECT_EQ(verificarAbertura(c, s.estacao, caso.listaVazia, caso.atual), caso.esperado);
    }
    c.exec(QStringLiteral("update cheques set marcado = ''"));
    // This workstation does have a valid mark, on cheque 2, so the refusal below can only be due
    // to the current cheque.
    c.exec(QStringLiteral("update cheques set marcado = 'X', ip = '10.0.0.1' where id = 2"));
    // The current cheque marked by another workstation is not this one's.
    c.exec(QStringLiteral("update cheques set marcado = 'X', ip = '10.0.0.2' where id = 1"));
    EXPECT_EQ(verificarAbertura(c, s.estacao, false, 1), QStringLiteral("Marque um cheque para repassar ! "));
}

} // namespace repasses_test
