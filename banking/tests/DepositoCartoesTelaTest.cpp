// The card deposit driven as a person does: receivables marked, "Depósitar " from the menu with the fee
// shown and its expense account preset from the branch, an account chosen with the mouse, "O&K"; and
// the settlement of a receivable against a closed product return ("&Estornar (Devolução dos produtos)").

#include "banking/screens/T_frmMovCartoes.h"
#include "banking/tests/Apoio.h"
#include "core/DataModules.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using namespace testkit;

// Drives the card receivables screen against a real database, then compares the texts shown, the
// widgets and the stored rows. The fixture leaves two undeposited receivables, 60 and 40, on a
// card with a 3.5 rate, so the tests share a total of 100.00, a fee of 3.50 and a net of 96.50. In
// each test a Responder collects the texts, the receivables are marked, and the panel is opened
// from the rxdepositar menu and confirmed. The batch, bank and expense tables are read afterwards,
// because one confirmation has to leave them in agreement.
class DepositoCartoesTelaTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        testkit::clearTables(
            {"dbcartoes", "movdespesas", "despesas", "despesasub", "devolucao", "produtos", "venda", "caixa"});
        // The working date comes from the database server rather than the local clock, so it
        // agrees with the current_date stored in the rows below.
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        glb_caixaAberto = 1;
        // This pair of codes must match the despesas and despesasub rows inserted next, since the
        // deposit panel is expected to preselect them. The extra account 00020 gives the
        // preselection something to be told apart from.
        c.exec(QStringLiteral("update filiais set contadespesaCA = '00010', subcontadespesaCA = '00001'"));
        c.exec(QStringLiteral("insert into despesas (conta, codigofilial, descricao) values ('00010', '00001',"
                              " 'DESPESAS BANCARIAS'), ('00020', '00001', 'OUTRAS')"));
        c.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, descricao, despesa, codigofilial) values"
                              " ('00010', '00001', 'TAXAS', 'S', '00001')"));
        c.exec(QStringLiteral("insert into contasbanco (conta, grupo, banco) values ('200', '01', 'CAIXA')"));
        c.exec(QStringLiteral("insert into cartoes (codigofilial, descricao, taxaadministracao) values"
                              " ('00001', 'VISA', 3.5)"));
        c.exec(QStringLiteral("insert into movcartoes (codigofilial, cartao, numero, documento, nome, valor, data,"
                              " vencimento, depositado) values ('00001', 'VISA', '1', 10, 'JOAO', 60, current_date,"
                              " current_date, 'N'), ('00001', 'VISA', '2', 11, 'MARIA', 40, current_date, current_date,"
                              " 'N')"));
    }
};

TEST_F(DepositoCartoesTelaTest, MarkedReceivablesDepositedWithTheFeeAsAnExpense)
{
    Responder r;
    T_frmMovCartoes w;
    mostrar(w);
    clicar(w, QStringLiteral("Marcar todos"));
    escolherNoMenu(w.rxdepositar, QStringLiteral("Depósitar "));
    ASSERT_TRUE(w.pnlDeposito->isVisible());
    // The fee is 3.5 percent of the marked total: (60 + 40) * 0.035 = 3.50.
    EXPECT_EQ(w.lbltaxa->text(), QStringLiteral("3.50"));
    EXPECT_EQ(w.Label55->text(), QStringLiteral("Depositar cartões R$: 100.00"));
    EXPECT_EQ(w.cboconta->currentText(), QStringLiteral("00010 DESPESAS BANCARIAS"));
    EXPECT_EQ(w.cbosubconta->currentText(), QStringLiteral("00001 TAXAS"));
    escolherComMouse(w.cboContas, QStringLiteral("200"));
    clicar(w.btConfirmarDeposito);
    // The first recorded text is left out, so only the question and the result of the confirmation
    // are compared.
    EXPECT_EQ(r.texts().mid(1),
              QStringList({QStringLiteral("Confirma ?"), QStringLiteral("Operação efetuada com sucesso !")}));
    EXPECT_FALSE(w.pnlDeposito->isVisible());
    // The account is credited with the net amount, 100.00 - 3.50 = 96.50, while the batch row
    // checked next keeps the gross value with the fee beside it.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select conta, valorcredito from movcontasbanco")),
              QStringList({"200 96.5000"}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valor, despesas, contabancaria from dbcartoes")),
              QStringList({"100.00 3.50 200"}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valor, conta, subconta, descricaoconta, descricaosubconta"
                                                " from movdespesas")),
              QStringList({"3.50 00010 00001 DESPESAS BANCARIAS TAXAS"}));
    EXPECT_EQ(n(QStringLiteral("select count(*) from movcartoes where depositado = 'S'")), 2);
    // Deposited receivables leave the listing, so the grid is empty without reopening the window.
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
}

TEST_F(DepositoCartoesTelaTest, AReceivableSettledAgainstAClosedReturnBringsTheStockBack)
{
    // The stock starts at 10, and the two closed lines of return 77 below carry 2 and 1 units of
    // the same product.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade) values"
                          " ('P1', '00001', 'CANETA', 10)"));
    c.exec(
        QStringLiteral("insert into devolucao (numero, codigofilial, codigo, produto, quantidade, preco, encerrado)"
                       " values (77, '00001', 'P1', 'CANETA', 2, 20, 'S'), (77, '00001', 'P1', 'CANETA', 1, 20, 'S')"));
    c.exec(QStringLiteral("update senhas set vendevolucao = 'S'"));
    Responder r;
    T_frmMovCartoes w;
    mostrar(w);
    clicar(w, QStringLiteral("Marcar todos"));
    escolherNoMenu(w.rxdepositar, QStringLiteral("&Estornar (Devolução dos produtos)"));
    ASSERT_TRUE(w.pnlDeposito->isVisible());
    // Opening the panel in this mode is not enough to confirm: the button stays disabled until a
    // return number has been found.
    EXPECT_FALSE(w.btConfirmarDeposito->isEnabled());
    EXPECT_EQ(w.txtvlrdv->text(), QStringLiteral("100.00"));
    mostrar(w); // the window active again once the menu has closed
    EXPECT_EQ(focado(), w.nrdevolucao);
    // No return 76 exists, so Enter must report it and leave the button disabled.
    digitar(QStringLiteral("76"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), QStringLiteral("Devolução não encontrada  !"));
    EXPECT_FALSE(w.btConfirmarDeposito->isEnabled());
    clicarEm(w.nrdevolucao);
    // The rejected number is selected first so that typing replaces it; otherwise the field could
    // hold both numbers together.
    w.nrdevolucao->selectAll();
    digitar(QStringLiteral("77"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(w.btConfirmarDeposito->isEnabled());
    EXPECT_EQ(focado(), w.btConfirmarDeposito);
    clicar(w.btConfirmarDeposito);
    EXPECT_EQ(r.lastText(), QStringLiteral("Operação efetuada com sucesso !"));
    // Both lines of the return are added back: 10 + 2 + 1 = 13.
    EXPECT_EQ(s(QStringLiteral("select quantidade from produtos")), QStringLiteral("13.00"));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valor, tipopagamento from dbcartoes")),
              QStringList({"100.00 DV"}));
    // A single distinct row proves that both receivables got the same type and were closed.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select distinct tipo, depositado from movcartoes")),
              QStringList({"DV S"}));
    // A settlement against goods brings in no money, so no bank movement is written, yet the 3.50
    // fee is still posted as an expense.
    EXPECT_EQ(n(QStringLiteral("select count(*) from movcontasbanco")), 0);
    EXPECT_EQ(s(QStringLiteral("select valor from movdespesas")), QStringLiteral("3.50"));
}

// A deposit the server stops (another workstation holding the account's movements past the wait, the
// session killed while it waits, a credit the server refuses) is told in Portuguese with the server's
// text after it; nothing is deposited, the receivables stay marked, and the deposit confirmed again is
// made once.
TEST_F(DepositoCartoesTelaTest, ADepositTheServerStopsIsToldInPortugueseAndMadeOnceWhenConfirmedAgain)
{
    for (const FalhaProvocada& falha :
         falhasProvocadas(_dm6().ConnecDm6, QStringLiteral("movcontasbanco"), QStringLiteral("valorcredito < 0"))) {
        SCOPED_TRACE(falha.nome);
        // Each round ends with a successful deposit, so its rows are removed and the two
        // receivables are reopened and unmarked before the next failure.
        testkit::clearTables({"movcontasbanco", "dbcartoes", "movdespesas"});
        c.exec(QStringLiteral("update movcartoes set depositado = 'N', marcado = ''"));
        Responder r;
        T_frmMovCartoes w;
        mostrar(w);
        clicar(w, QStringLiteral("Marcar todos"));
        escolherNoMenu(w.rxdepositar, QStringLiteral("Depósitar "));
        ASSERT_TRUE(w.pnlDeposito->isVisible());
        escolherComMouse(w.cboContas, QStringLiteral("200"));
        // The failure starts only after the account is chosen, so that it meets the confirmation
        // and not the steps before it. It is lifted before the tables are read and the deposit is
        // repeated.
        falha.provocar();
        clicar(w.btConfirmarDeposito);
        falha.liberar();
        ASSERT_FALSE(r.texts().isEmpty());
        // Only the beginning is compared, because the server's own text follows the parenthesis
        // and differs with the failure.
        EXPECT_TRUE(r.lastText().startsWith(
            QStringLiteral("Não é possível efetuar depósito no momento, tente novamente !") + fraseDaFalha(falha.tipo) +
            QStringLiteral("\r\rMensagem do servidor (")))
            << r.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(w.pnlDeposito->isVisible());
        EXPECT_EQ(n(QStringLiteral("select count(*) from movcontasbanco")), 0);
        EXPECT_EQ(n(QStringLiteral("select count(*) from dbcartoes")), 0);
        EXPECT_EQ(n(QStringLiteral("select count(*) from movdespesas")), 0);
        EXPECT_EQ(n(QStringLiteral("select count(*) from movcartoes where depositado = 'S'")), 0);

        EXPECT_EQ(n(QStringLiteral("select count(*) from movcartoes where marcado = 'X'")), 2);

        r.clear();
        escolherNoMenu(w.rxdepositar, QStringLiteral("Depósitar "));
        ASSERT_TRUE(w.pnlDeposito->isVisible()) << r.texts().join(QLatin1Char('|')).toStdString();
        escolherComMouse(w.cboContas, QStringLiteral("200"));
        clicar(w.btConfirmarDeposito);
        EXPECT_EQ(r.lastText(), QStringLiteral("Operação efetuada com sucesso !"))
            << r.texts().join(QLatin1Char('|')).toStdString();
        // Exactly one credit of 96.50 shows that the stopped attempt left nothing behind to be
        // counted twice.
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select conta, valorcredito from movcontasbanco")),
                  QStringList({"200 96.5000"}));
        EXPECT_EQ(n(QStringLiteral("select count(*) from movcartoes where depositado = 'S'")), 2);
    }
}

} // namespace
