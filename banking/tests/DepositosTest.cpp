// Closing the marked receivables: the cheque deposit and its settlement by a product return, the card
// deposit with its fee and the card settlement with the products back; every row written in every
// table, a failure at each step leaving the database as it was, and two workstations closing only their
// own rows.

#include "banking/Depositos.h"
#include "banking/tests/Apoio.h"

namespace {

using namespace banking::depositos;

// Fixture for the postings over one database connection inherited from BancoTest. SetUp leaves
// known clients and card rates, a test adds marked rows through cheque and cartao, and the outcome
// is read back as text with rows. The failure tests go further: they take tudo before and after a
// posting that a trigger from falharEm breaks, and expect both lists to be equal.
class DepositosTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        // The base runs first because the lines below already use the inherited connection c.
        // Tests also compare the whole content of cheques, movcartoes and movcontasbanco, which
        // the list below does not name, so those must be empty once the base SetUp returns.
        BancoTest::SetUp();
        testkit::clearTables({"dbcheques", "dbcartoes", "pendencias", "movdespesas", "clientes", "devolucao",
                              "produtos", "venda", "caixa", "despesasub", "interpoladores"});
        // A run that died before its TearDown would leave the trigger behind, and the next posting
        // on that table would fail for no visible reason.
        c.exec(QStringLiteral("drop trigger if exists falha_teste"));
        // The day comes from the server, not from the test machine's clock, so expected rows agree
        // with current_date even when the two clocks or time zones differ.
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.1");
        s.grupo = QStringLiteral("01");
        s.data = hoje;
        s.matriz = true;
        s.tabelaProdutos = QStringLiteral("produtos");
        // JOAO's debt of 300 is large enough that a deposit of 150 leaves a remainder to check,
        // while MARIA's 0 shows that a client without a deposited cheque stays as is.
        c.exec(
            QStringLiteral("insert into clientes (codigo, nome, debitoch) values (7, 'JOAO', 300), (8, 'MARIA', 0)"));
        // The rates are percentages: 100.00 on VISA costs 3.50 and 100.00 on MASTER costs 2.00.
        c.exec(QStringLiteral("insert into cartoes (codigofilial, descricao, taxaadministracao) values"
                              " ('00001', 'VISA', 3.5), ('00001', 'MASTER', 2)"));
    }
    void TearDown() override { c.exec(QStringLiteral("drop trigger if exists falha_teste")); }

    // The defaults give an open cheque of client 7 with funds and no batch key, so a test spells
    // out just what differs. The id also serves as the cheque number, and the amount fills both
    // valor and valorcheque. Amounts travel as text, which keeps them free of binary floating
    // point.
    void cheque(qint64 id, const char* valor, const char* marcado, const char* ip, const char* depositado = "N",
                const char* semfundo = "N", const char* interp = "", qint64 cliente = 7)
    {
        c.exec(QStringLiteral("insert into cheques (id, codigofilial, cheque, valor, valorcheque, codigocliente,"
                              " marcado, ip, depositado, semfundo, interpolador, vencimento) values (:id, '00001',"
                              " :id, :v, :v, :cl, :m, :ip, :d, :sf, :k, current_date)"),
               {{QStringLiteral("id"), id},
                {QStringLiteral("v"), QString::fromLatin1(valor)},
                {QStringLiteral("cl"), cliente},
                {QStringLiteral("m"), QString::fromLatin1(marcado)},
                {QStringLiteral("ip"), QString::fromLatin1(ip)},
                {QStringLiteral("d"), QString::fromLatin1(depositado)},
                {QStringLiteral("sf"), QString::fromLatin1(semfundo)},
                {QStringLiteral("k"), QString::fromLatin1(interp)}});
    }
    // The row is always open, and its sale date is fixed at 2026-11-01, so it cannot be mistaken
    // for the deposit date the tests look for.
    void cartao(qint64 id, const char* bandeira, const char* valor, const char* marcado, const char* ip)
    {
        c.exec(
            QStringLiteral("insert into movcartoes (id, codigofilial, cartao, valor, marcado, ip, depositado, data,"
                           " vencimento, nome) values (:id, '00001', :b, :v, :m, :ip, 'N', '2026-11-01', current_date,"
                           " 'JOAO')"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("b"), QString::fromLatin1(bandeira)},
             {QStringLiteral("v"), QString::fromLatin1(valor)},
             {QStringLiteral("m"), QString::fromLatin1(marcado)},
             {QStringLiteral("ip"), QString::fromLatin1(ip)}});
    }
    // A closed return of two rows of one product and one of another.
    void devolucao()
    {
        // The two products differ in situacao so that a test can tell whether the value copied to
        // a return row came from its own product.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, situacao) values"
                              " ('P1', '00001', 'CANETA', 10, 'Normal'), ('P2', '00001', 'LAPIS', 5, 'Promocao')"));
        // The totals 20, 30 and 50 add up to 100, the amount of the receivable that the tests
        // settle with this return. The rows carry no situacao; the settlement fills it in.
        c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, produto, quantidade, preco, total,"
                              " custo, vendedor, encerrado, finalizada) values"
                              " (55, '00001', 'P1', 'CANETA', 2, 10, 20, 4, '001', 'S', 'N'),"
                              " (55, '00001', 'P1', 'CANETA', 3, 10, 30, 4, '001', 'S', 'N'),"
                              " (55, '00001', 'P2', 'LAPIS', 1, 50, 50, 20, '001', 'S', 'N')"));
    }
    // One string comes back per row, its columns joined by a space. An empty column still keeps
    // its separator, which explains the double and trailing spaces in the expected texts.
    QStringList rows(const char* sql) { return testkit::linhas(c, QString::fromLatin1(sql)); }
    // Everything the postings may write, as text, to compare before and after a failure.
    QStringList tudo()
    {
        QStringList r;
        // The results are appended in this fixed order into a single list, so one comparison
        // covers all these tables. When a posting starts writing another table or column, add it
        // here; otherwise a leftover there would go unnoticed by the failure tests.
        for (const char* sql :
             {"select id, depositado, semfundo, datarepasse, destinatario, operador, contabancaria, interpolador, tipo"
              " from cheques order by id",
              "select id, depositado, datadeposito, interpolador, tipo from movcartoes order by id",
              "select conta, valorcredito, historico, interpolador from movcontasbanco order by inc",
              "select valor, interpolador from dbcheques order by inc",
              "select valor, despesas, interpolador from dbcartoes order by inc",
              "select resolvido, dataresolucao from pendencias order by Id_inc", "select codigo, debitoch from clientes",
              "select codigo, quantidade from produtos order by codigo", "select count(*) from venda",
              "select count(*) from caixa", "select finalizada, situacao from devolucao order by inc",
              "select valor from movdespesas order by id_inc"})
            r += rows(sql);
        return r;
    }
    // Makes the database refuse one kind of write, such as "before insert on dbcheques". The
    // trigger fires per row, so the step must touch at least one row or nothing fails and the
    // expected DbError does not come. The name is fixed: drop the trigger before creating the
    // next. In MySQL creating a trigger commits an open transaction, so call this before the
    // posting begins.
    void falharEm(const char* quando)
    {
        c.exec(QStringLiteral("create trigger falha_teste ") + QString::fromLatin1(quando) +
               QStringLiteral(" for each row signal sqlstate '45000' set message_text = 'falha de teste'"));
    }

    Sessao s;
    QDate hoje;
};

TEST_F(DepositosTest, ChequeDepositClosesOnlyThisWorkstationsOpenMarkedCheques)
{
    // The pending entry is tied to cheque 2 by the key DEV1; depositing that cheque again has to
    // resolve it.
    c.exec(QStringLiteral(
        "insert into pendencias (descricao, valor, interpolador) values ('Cheque devolvido', 50, 'DEV1')"));
    cheque(1, "100.00", "X", "10.0.0.1");
    // A bounced cheque is still open for deposit. Afterwards its semfundo is back to N and DEV1
    // has been replaced by the new batch key, so the pending entry must be matched while the old
    // key is still there.
    cheque(2, "50.00", "X", "10.0.0.1", "N", "S", "DEV1");
    cheque(3, "70.00", "X", "10.0.0.2");      // another workstation's mark
    cheque(4, "30.00", "X", "10.0.0.1", "S"); // already deposited
    cheque(5, "20.00", "", "10.0.0.1", "N", "N", "", 8);

    // The fields are the bank account, the number of a product return, whether to take its
    // products back, and the seller. An account with no return number makes this a bank deposit.
    const Resultado r = depositarCheques(c, s, {QStringLiteral("1234-5"), {}, false, {}});
    // 100 + 50 = 150. Letting in cheque 3, 4 or 5 would add 70, 30 or 20.
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(r.total.toString(), QStringLiteral("150.00"));
    // The same key must appear on the cheques, the bank credit and the dbcheques row: it is what
    // ties the rows of one deposit together.
    const QString k = r.interpolador;
    EXPECT_EQ(k.size(), 8);
    const QString d = hoje.toString(Qt::ISODate);
    EXPECT_EQ(rows("select id, depositado, semfundo, datarepasse, destinatario, operador, contabancaria, interpolador,"
                   " tipo from cheques where id in (1, 2) order by id"),
              QStringList({"1 S N " + d + " 123 ANA 1234-5 " + k + " ", "2 S N " + d + " 123 ANA 1234-5 " + k + " "}));
    EXPECT_EQ(rows("select depositado, interpolador from cheques where id in (3, 4, 5) order by id"),
              QStringList({"N ", "S ", "N "}));
    EXPECT_EQ(rows("select conta, movimento, valorcredito, data, historico, codigofilial, operador, interpolador"
                   " from movcontasbanco"),
              QStringList({"1234-5 credito 150.0000 " + d + " Crédito de cheques 00001 ANA " + k}));
    EXPECT_EQ(rows("select codigofilial, valor, data, operador, interpolador, contabancaria, historico from dbcheques"),
              QStringList({"00001 150.00 " + d + " ANA " + k + " 1234-5 Depositados"}));
    EXPECT_EQ(rows("select resolvido, operador, dataresolucao from pendencias"), QStringList({"S ANA " + d}));
    // Both cheques belong to client 7, so the debt falls by their sum in one go: 300 - 150 = 150.
    // An update that took just one of them would leave 200 or 250.
    EXPECT_EQ(rows("select codigo, debitoch from clientes order by codigo"), QStringList({"7 150.0000", "8 0.0000"}));
    // A repeated deposit finds nothing open and lowers no debt again.
    EXPECT_EQ(depositarCheques(c, s, {QStringLiteral("1234-5"), {}, false, {}}).linhas, 0);
    EXPECT_EQ(rows("select debitoch from clientes where codigo = 7"), QStringList({"150.0000"}));
}

// Each pass breaks one of the five writes a cheque deposit makes and expects the whole posting to
// be undone, including the writes that had already succeeded.
TEST_F(DepositosTest, AFailureAtAnyStepOfAChequeDepositLeavesEverythingAsItWas)
{
    // Inserted once, outside the loop: an undone posting leaves it open for the next pass. Without
    // it, and without cheque 2 carrying DEV1, the pendencias trigger would have no row to fire on.
    c.exec(QStringLiteral(
        "insert into pendencias (descricao, valor, interpolador) values ('Cheque devolvido', 50, 'DEV1')"));
    for (const char* quando : {"before update on pendencias", "before update on clientes", "before update on cheques",
                               "before insert on movcontasbanco", "before insert on dbcheques"}) {
        SCOPED_TRACE(quando);
        // Fresh cheques give each pass the same starting rows, whatever the one before did to
        // them.
        c.exec(QStringLiteral("delete from cheques"));
        cheque(1, "100.00", "X", "10.0.0.1");
        cheque(2, "50.00", "X", "10.0.0.1", "N", "S", "DEV1");
        // The snapshot belongs after the inserts and before the posting; taken earlier, the test's
        // own rows would count as a difference.
        const QStringList antes = tudo();
        falharEm(quando);
        EXPECT_THROW(depositarCheques(c, s, {QStringLiteral("1234-5"), {}, false, {}}), DbError);
        c.exec(QStringLiteral("drop trigger falha_teste"));
        EXPECT_EQ(tudo(), antes);
    }
}

// Without a bank account and with a return number the same call settles the cheques against
// returned goods: type DV, a cash row and stock coming back, but no bank credit and no dbcheques
// row.
TEST_F(DepositosTest, ChequeSettlementByAReturnTakesTheProductsBackOnce)
{
    devolucao();
    // A row typed after the return was closed was never valued: it stays out of the settlement.
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, produto, quantidade, preco, total,"
                          " custo, vendedor, encerrado, finalizada) values"
                          " (55, '00001', 'P2', 'LAPIS', 9, 50, 450, 20, '001', 'N', 'N')"));
    cheque(1, "100.00", "X", "10.0.0.1");
    Resultado r = depositarCheques(c, s, {{}, QStringLiteral("55"), true, QStringLiteral("001")});
    EXPECT_TRUE(r.produtosDevolvidos);
    EXPECT_EQ(rows("select tipo, contabancaria, interpolador from cheques"), QStringList({"DV  " + r.interpolador}));
    EXPECT_EQ(rows("select count(*) from movcontasbanco"), QStringList({"0"}));
    EXPECT_EQ(rows("select count(*) from dbcheques"), QStringList({"0"}));
    // P1 has two return rows, and both must count: 10 + 2 + 3 = 15. A joined update that touches
    // the product once would stop at 12 or 13. P2 goes from 5 to 6; the open row of 9 would have
    // made it 15.
    EXPECT_EQ(rows("select codigo, quantidade from produtos order by codigo"), QStringList({"P1 15.00", "P2 6.00"}));
    EXPECT_EQ(rows("select finalizada, situacao from devolucao where encerrado = 'S' order by inc"),
              QStringList({"S Normal", "S Normal", "S Promocao"}));
    EXPECT_EQ(rows("select count(*) from devolucao where encerrado = 'N' and finalizada = 'N'"), QStringList({"1"}));
    // Each closed return row becomes a sale row of its own with quantity, total and cost negated.
    // The cost is not multiplied by the quantity: both P1 rows show -4.00.
    EXPECT_EQ(rows("select codigo, quantidade, total, custo from venda order by inc"),
              QStringList({"P1 -2.000 -20.00 -4.00", "P1 -3.000 -30.00 -4.00", "P2 -1.000 -50.00 -20.00"}));
    EXPECT_EQ(rows("select EnderecoIP, valor, tipopagamento, vendedor from caixa"),
              QStringList({"10.0.0.1 100.00 DV 001"}));
    // The same return named again: the cheque is settled, the products do not come back twice.
    cheque(2, "40.00", "X", "10.0.0.1");
    r = depositarCheques(c, s, {{}, QStringLiteral("55"), true, QStringLiteral("001")});
    // What stops the second stock entry is the return's own state, already finalizada = S, since
    // the call still asks for the products. Stock stays at 15 and 6, and the cash row is not
    // repeated.
    EXPECT_FALSE(r.produtosDevolvidos);
    EXPECT_EQ(rows("select codigo, quantidade from produtos order by codigo"), QStringList({"P1 15.00", "P2 6.00"}));
    EXPECT_EQ(rows("select count(*) from caixa"), QStringList({"1"}));
}

// Checks the money on both sides of a card deposit: the bank gets the net amount, while dbcartoes
// keeps the gross amount with the fee beside it and movdespesas gets the fee as an expense.
TEST_F(DepositosTest, CardDepositCreditsTheTotalLessTheFeeAndPostsTheFee)
{
    c.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, descricao, despesa, codigofilial) values"
                          " ('00010', '00001', 'TAXAS', 'S', '00001')"));
    cartao(1, "VISA", "60.00", "X", "10.0.0.1");
    cartao(2, "VISA", "40.00", "X", "10.0.0.1");
    cartao(3, "VISA", "80.00", "X", "10.0.0.2");
    DepositoCartoes d;
    d.conta = QStringLiteral("1234-5");
    d.dataDeposito = QDate(2026, 12, 14);
    // 3.5% of 60.00 is 2.10 and of 40.00 is 1.40, together 3.50. Card 3, marked at the other
    // workstation, would have raised it to 6.30.
    EXPECT_EQ(taxaMarcada(c, s.estacao).toString(), QStringLiteral("3.50"));
    // With a fee to post and no expense account chosen, the check answers with a message; an empty
    // string, as expected further down, means the deposit may go ahead.
    EXPECT_EQ(verificarCartoes(c, s, d),
              QStringLiteral("Existe taxa administrativa dos cartões ! Por favor escolha conta e sub-conta !"));
    d.contaDespesa = QStringLiteral("00010");
    d.subcontaDespesa = QStringLiteral("00001");
    d.descricaoConta = QStringLiteral("DESPESAS BANCARIAS");
    d.descricaoSubconta = QStringLiteral("TAXAS");
    EXPECT_EQ(verificarCartoes(c, s, d), QString());
    const Resultado r = depositarCartoes(c, s, d);
    const QString k = r.interpolador;
    const QString h = hoje.toString(Qt::ISODate);
    // The cards take the deposit date given in d, not the session's day. Card 3 keeps N and its
    // empty columns.
    EXPECT_EQ(rows("select id, depositado, datadeposito, interpolador, tipo from movcartoes order by id"),
              QStringList({"1 S 2026-12-14 " + k + " ", "2 S 2026-12-14 " + k + " ", "3 N   "}));
    // The credit is 100.00 - 3.50 = 96.50, dated like the deposit.
    EXPECT_EQ(rows("select conta, movimento, valorcredito, data, historico, interpolador from movcontasbanco"),
              QStringList({"1234-5 credito 96.5000 2026-12-14 crédito de cartão " + k}));
    EXPECT_EQ(rows("select codigofilial, valor, datadeposito, operador, interpolador, contabancaria, data, despesas,"
                   " tipopagamento from dbcartoes"),
              QStringList({"00001 100.00 2026-12-14 ANA " + k + " 1234-5 " + h + " 3.50 "}));
    // The expense is dated with the session's day, unlike the bank credit, and its id column holds
    // the workstation's address.
    EXPECT_EQ(rows("select id, grupo, codigofilial, data, valor, conta, subconta, despesa, operador, historico,"
                   " descricaoconta, descricaosubconta, sangria, interpolador from movdespesas"),
              QStringList({"10.0.0.1 01 00001 " + h +
                           " 3.50 00010 00001 S ANA Taxa Cartão de Crédito DESPESAS BANCARIAS TAXAS N " + k}));
}

// Two brands in one batch: 3.50 + 0.6666 = 4.1666, rounded to 4.17. One rate applied to the whole
// 133.33 would give 4.67 or 2.67 instead.
TEST_F(DepositosTest, CardFeeIsTakenPerRowFromItsBrand)
{
    cartao(1, "VISA", "100.00", "X", "10.0.0.1");  // 3.50
    cartao(2, "MASTER", "33.33", "X", "10.0.0.1"); // 0.6666
    EXPECT_EQ(taxaMarcada(c, s.estacao).toString(), QStringLiteral("4.17"));
    DepositoCartoes d;
    d.conta = QStringLiteral("1");
    d.dataDeposito = hoje;
    d.contaDespesa = QStringLiteral("00010");
    d.subcontaDespesa = QStringLiteral("00001");
    const Resultado r = depositarCartoes(c, s, d);
    // Total and fee come back separately, and the caller subtracts: 133.33 - 4.17 = 129.16, which
    // must equal the credit in the bank table to the cent.
    EXPECT_EQ((r.total - r.taxa).toString(), QStringLiteral("129.16"));
    EXPECT_EQ(rows("select valorcredito from movcontasbanco"), QStringList({"129.1600"}));
    EXPECT_EQ(rows("select valor from movdespesas"), QStringList({"4.17"}));
}

// The settlement route has its own writes, so it gets its own list of steps; the bank credit is
// absent because d.conta stays empty.
TEST_F(DepositosTest, AFailureAtAnyStepOfACardSettlementLeavesEverythingAsItWas)
{
    // The return is inserted once for all passes. If a failed settlement left it finalizada, later
    // passes would have no products to take back and their triggers on produtos, venda and caixa
    // would not fire.
    devolucao();
    for (const char* quando : {"before update on movcartoes", "before update on devolucao", "before update on produtos",
                               "before insert on venda", "before insert on caixa", "before insert on dbcartoes",
                               "before insert on movdespesas"}) {
        SCOPED_TRACE(quando);
        c.exec(QStringLiteral("delete from movcartoes"));
        cartao(1, "VISA", "100.00", "X", "10.0.0.1");
        const QStringList antes = tudo();
        falharEm(quando);
        DepositoCartoes d;
        d.dataDeposito = hoje;
        d.numeroDevolucao = QStringLiteral("55");
        d.baixarProdutos = true;
        d.contaDespesa = QStringLiteral("00010");
        d.subcontaDespesa = QStringLiteral("00001");
        EXPECT_THROW(depositarCartoes(c, s, d), DbError);
        c.exec(QStringLiteral("drop trigger falha_teste"));
        EXPECT_EQ(tudo(), antes);
    }
}

// The card route of the settlement, with the same return and the same stock result as the cheque
// one. The fee is due here too: 2% of 100.00 is posted as an expense of 2.00 although no bank
// credit is made.
TEST_F(DepositosTest, CardSettlementByAReturnBringsTheStockBackAndWritesItsBatch)
{
    devolucao();
    cartao(1, "MASTER", "100.00", "X", "10.0.0.1");
    // An unknown number is reported through encontrada = false and raises no error. The lookup at
    // the end of the test sees the same return with finalizada set.
    EXPECT_TRUE(procurarDevolucao(c, QStringLiteral("55")).encontrada);
    EXPECT_FALSE(procurarDevolucao(c, QStringLiteral("56")).encontrada);
    DepositoCartoes d;
    d.dataDeposito = hoje;
    d.numeroDevolucao = QStringLiteral("55");
    d.baixarProdutos = true;
    d.contaDespesa = QStringLiteral("00010");
    d.subcontaDespesa = QStringLiteral("00001");
    const Resultado r = depositarCartoes(c, s, d);
    EXPECT_TRUE(r.produtosDevolvidos);
    const QString h = hoje.toString(Qt::ISODate);
    EXPECT_EQ(rows("select depositado, tipo from movcartoes"), QStringList({"S DV"}));
    EXPECT_EQ(rows("select codigo, quantidade from produtos order by codigo"), QStringList({"P1 15.00", "P2 6.00"}));
    EXPECT_EQ(rows("select valor, data, interpolador, tipopagamento, contabancaria from dbcartoes"),
              QStringList({"100.00 " + h + " " + r.interpolador + " DV "}));
    EXPECT_EQ(rows("select valor, tipopagamento, historico from caixa"),
              QStringList({"100.00 DV DV - Cartao Credito "}));
    EXPECT_EQ(rows("select count(*) from movcontasbanco"), QStringList({"0"}));
    EXPECT_EQ(rows("select valor from movdespesas"), QStringList({"2.00"}));
    EXPECT_TRUE(procurarDevolucao(c, QStringLiteral("55")).finalizada);
}

// Covers the route with a bank account and no return, where the credit in movcontasbanco is one of
// the writes to undo.
TEST_F(DepositosTest, AFailureAtAnyStepOfACardDepositLeavesEverythingAsItWas)
{
    for (const char* quando : {"before update on movcartoes", "before insert on movcontasbanco",
                               "before insert on dbcartoes", "before insert on movdespesas"}) {
        SCOPED_TRACE(quando);
        c.exec(QStringLiteral("delete from movcartoes"));
        cartao(1, "VISA", "100.00", "X", "10.0.0.1");
        const QStringList antes = tudo();
        falharEm(quando);
        DepositoCartoes d;
        d.conta = QStringLiteral("1234-5");
        d.dataDeposito = hoje;
        d.contaDespesa = QStringLiteral("00010");
        d.subcontaDespesa = QStringLiteral("00001");
        EXPECT_THROW(depositarCartoes(c, s, d), DbError);
        c.exec(QStringLiteral("drop trigger falha_teste"));
        EXPECT_EQ(tudo(), antes);
    }
}

// The posting procedures also run on their own, outside a transaction of the caller: a failure at
// their last write undoes the earlier ones, and the connection is left without a transaction open.
TEST_F(DepositosTest, APostingProcedureRunAloneUndoesItselfOnAFailure)
{
    c.exec(QStringLiteral(
        "insert into pendencias (descricao, valor, interpolador) values ('Cheque devolvido', 50, 'DEV1')"));
    cheque(1, "100.00", "X", "10.0.0.1");
    cheque(2, "50.00", "X", "10.0.0.1", "N", "S", "DEV1");
    cartao(1, "VISA", "100.00", "X", "10.0.0.1");
    // One snapshot serves both failing calls, since neither may leave a trace.
    const QStringList antes = tudo();
    // Both procedures take the same two bound values, the workstation and the day, so the card
    // call uses this set as well.
    const Params cheques{{QStringLiteral("ip"), s.estacao}, {QStringLiteral("d"), hoje}};
    // The literals stand in for what depositarCheques would pass: an account, no return number and
    // N for taking products back. Calling the procedure directly leaves out whatever the C++
    // function puts around it.
    const QString depositoCheques =
        QStringLiteral("CALL BancoDepositarCheques(:ip, 'ANA', '00001', :d, '1234-5', '', 'N', '', 'produtos')");
    const QString depositoCartoes = QStringLiteral(
        "CALL BancoDepositarCartoes(:ip, 'ANA', '01', '00001', :d, '1234-5', '', 'N', 'produtos', '00010', '00001',"
        " '', '')");
    falharEm("before insert on dbcheques");
    EXPECT_THROW(c.call(depositoCheques, cheques), DbError);
    c.exec(QStringLiteral("drop trigger falha_teste"));
    falharEm("before insert on movdespesas");
    EXPECT_THROW(c.call(depositoCartoes, cheques), DbError);
    c.exec(QStringLiteral("drop trigger falha_teste"));
    // The procedure has to end its own transaction when it fails. One left open would swallow the
    // next statements on this connection, and a later rollback would take them along.
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(tudo(), antes);
    // Run again without the failure, the same calls post whole.
    EXPECT_EQ(c.call(depositoCheques, cheques).front().field(QStringLiteral("total")).asCurrency().toString(),
              QStringLiteral("150.00"));
    EXPECT_EQ(c.call(depositoCartoes, cheques).front().field(QStringLiteral("taxa")).asCurrency().toString(),
              QStringLiteral("3.50"));
    // Ordered by inc, the credits appear in call order: 150.00 for the cheques, then 100.00 - 3.50
    // = 96.50 for the cards.
    EXPECT_EQ(rows("select valorcredito, historico from movcontasbanco order by inc"),
              QStringList({"150.0000 Crédito de cheques", "96.5000 crédito de cartão"}));
}

} // namespace
