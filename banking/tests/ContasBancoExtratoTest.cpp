// The account statement driven as a person does: opened from the account register's "&Extrato", the
// credit of a cheque deposit seen and deleted with "E&xcluir", its cheques back to receive; the rights
// that enable the deletion; and the printed statement.

#include "banking/Depositos.h"
#include "banking/screens/Relatorios.h"
#include "banking/screens/T_frmContasBanco.h"
#include "banking/screens/T_frmContasBancoExtrato.h"
#include "banking/tests/Apoio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

using namespace testkit;

// Every test starts from the same account: a limit of 1000, a credit of 100 from two cheques
// deposited today, and a debit of 300 dated 2020. The totals expected below all derive from these
// figures.
class ContasBancoExtratoTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        testkit::clearTables({"dbcheques", "dbcartoes", "pendencias", "movdespesas", "movreceitas", "clientes"});
        // The working day is taken from the database server, so that it agrees with the dates the
        // server computes even if the test machine's clock differs.
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        c.exec(QStringLiteral("insert into contasbanco (conta, grupo, banco, agencia, tipo, limite, codigofilial)"
                              " values ('100', '01', 'BANCO DO BRASIL', '1234', 'CORRENTE', 1000, '00001')"));
        c.exec(QStringLiteral("insert into cheques (id, codigofilial, valor, valorcheque, marcado, ip) values"
                              " (1, '00001', 80, 80, 'X', '10.0.0.1'), (2, '00001', 20, 20, 'X', '10.0.0.1')"));
        // The deposit goes through the real routine, not an insert, so the credit is tied to its
        // cheques and deleting it can undo them. The account and the marked cheques must already
        // exist.
        banking::depositos::depositarCheques(c, sessaoAtual(), {QStringLiteral("100"), {}, false, {}});
        // The old date matters: it keeps this debit out of the period the statement opens with,
        // where it counts only in the previous balance, and makes it undeletable on the working
        // day.
        c.exec(QStringLiteral("insert into movcontasbanco (conta, movimento, valordebito, data, historico) values"
                              " ('100', 'debito', 300, '2020-01-02', 'TARIFA')"));
    }
};

TEST_F(ContasBancoExtratoTest, DeletingADepositsCreditOnTheStatementPutsItsChequesBack)
{
    Responder r;
    bool aberto = false;
    // The handler must be installed before the click on "Extrato", because the dialog runs inside
    // that click. The cast to a reference throws if some other dialog appears.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmContasBancoExtrato&>(d);
        mostrar(f);
        // Without this flag a statement that failed to open would skip the expectations in the
        // handler unnoticed.
        aberto = true;
        EXPECT_EQ(f.lbltitulo->text(), QStringLiteral("Extrato BANCO DO BRASIL Agencia: 1234 conta CORRENTE : 100"));
        EXPECT_EQ(f.lblSaldoAnt->text(), QStringLiteral("-300.00"));
        EXPECT_EQ(f.lblEntrada->text(), QStringLiteral("100.00"));
        EXPECT_EQ(f.lblSoma->text(), QStringLiteral("-200.00"));
        // The previous balance of -300 plus the credit of 100 gives -200, and the account's limit
        // of 1000 raises that to 800.
        EXPECT_EQ(f.lblSaldo->text(), QStringLiteral("800.00"));
        EXPECT_EQ(f.dbGridExtrato->model()->rowCount(), 1);
        EXPECT_EQ(focado(), f.dbGridExtrato);
        clicar(f, QStringLiteral("Excluir"));
        EXPECT_EQ(f.dbGridExtrato->model()->rowCount(), 0);
        EXPECT_EQ(f.lblEntrada->text(), QStringLiteral("0.00"));
        // The list is now empty, so this second click must produce the "Nenhum lancamento" message
        // and not another question.
        clicar(f, QStringLiteral("Excluir"));
        return int(QDialog::Rejected);
    });
    T_frmContasBanco w;
    mostrar(w);
    clicar(w, QStringLiteral("Extrato"));
    EXPECT_TRUE(aberto);
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Deseja excluir este lançamento ?"),
                                      QStringLiteral("Nenhum lancamento encontrado !!! ")}));
    // Both cheques are undeposited again, yet their interpolador stays filled in. The rows in
    // dbcheques are gone, and the one movement left is the 2020 debit.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select depositado, interpolador <> '' from cheques order by id")),
              QStringList({"N 1", "N 1"}));
    EXPECT_EQ(n(QStringLiteral("select count(*) from dbcheques")), 0);
    EXPECT_EQ(n(QStringLiteral("select count(*) from movcontasbanco")), 1);
}

TEST_F(ContasBancoExtratoTest, DeletionNeedsBothRightsAndTheWorkingDay)
{
    operador(QStringLiteral("ANA"), "N");
    T_frmContasBancoExtrato f;
    // The form is opened without the register, so the test itself supplies the account the
    // register would pass.
    f.conta.conta = QStringLiteral("100");
    mostrar(f);
    EXPECT_FALSE(f.btExcluir->isEnabled());

    operador(QStringLiteral("ANA"), "S");
    Responder r;
    T_frmContasBancoExtrato g;
    g.conta.conta = QStringLiteral("100");
    mostrar(g);
    g.txtDatai->setFocus();
    // Moving the start back to 2020 brings the old debit into the list as its first row, the one
    // "Excluir" acts on.
    g.txtDatai->setDate(QDate(2020, 1, 1));
    clicar(g, QStringLiteral("Procurar"));
    EXPECT_EQ(g.dbGridExtrato->model()->rowCount(), 2);
    g.dbGridExtrato->setFocus();
    clicar(g, QStringLiteral("Excluir")); // the first row: 2020
    // The refusal is the only message: the date is checked before any confirmation is asked, and
    // both movements remain.
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Não é possível excluir com data diferente do dia !")}));
    EXPECT_EQ(n(QStringLiteral("select count(*) from movcontasbanco")), 2);
}

TEST_F(ContasBancoExtratoTest, PrintedStatement)
{
    Responder r;
    QStringList pagina;
    r.onDialog([&pagina](QDialog& d) {
        // The page is copied out because the preview is gone once the handler returns and the
        // dialog closes.
        pagina = dynamic_cast<report::PreviewWindow&>(d).document().textPages.at(0);
        return int(QDialog::Accepted);
    });
    T_frmContasBancoExtrato f;
    f.conta.conta = QStringLiteral("100");
    f.conta.banco = QStringLiteral("BANCO DO BRASIL");
    // The limit is set by hand here too, since the printed balance includes it: -300 + 100 + 1000
    // = 800.
    f.conta.limite = Currency::fromUnits(1000);
    mostrar(f);
    f.txtDatai->setDate(QDate(2020, 1, 1));
    clicar(f, QStringLiteral("Procurar"));
    clicar(f, QStringLiteral("Imprimir"));
    // This has to be an ASSERT: if no preview opened, pagina is empty and the indexing below, up
    // to 63, would run out of range.
    ASSERT_EQ(pagina.size(), 64);
    EXPECT_TRUE(pagina[1].startsWith(QStringLiteral("EXTRATO BANCÁRIO - BANCO DO BRASIL")));
    // simplified() collapses the column padding, so these lines check content and order but not
    // alignment.
    EXPECT_EQ(pagina[7].simplified(), QStringLiteral("02/01/2020 0 TARIFA 300.00 0.00 D"));
    EXPECT_EQ(
        pagina[8].simplified(),
        QStringLiteral("%1 0 Crédito de cheques 0.00 100.00 C").arg(glb_data.toString(QStringLiteral("dd/MM/yyyy"))));
    // The unsimplified text is searched here to pin the spacing of the label itself.
    EXPECT_TRUE(pagina.join(QLatin1Char('\n')).contains(QStringLiteral("Saldo Atual       ==> ")));
    EXPECT_EQ(pagina[15].simplified(), QStringLiteral("Saldo Atual ==> 800.00"));
    EXPECT_TRUE(pagina[63].endsWith(QStringLiteral("Página: 001")));
}

} // namespace
