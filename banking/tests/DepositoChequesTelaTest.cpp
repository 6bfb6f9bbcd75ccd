// The cheque deposit and the batch lists driven as a person does: cheques marked with the buttons, the
// panel "Depositar cheques" opened from the menu, the account chosen with the mouse, "O&K" answered;
// then "Consultar depositados" lists the batch, its report runs to a second page, and "&Estornar"
// (Esc) opens the account's statement, where the deposit's credit is deleted and its cheques come back
// to the listing with its totals. Marked cheques are passed on to a typed recipient, with the
// discount's expense account asked for. A pass-on batch is reversed once.

#include "banking/screens/T_FrmCHCArec.h"
#include "banking/screens/T_frmChequeCons.h"
#include "banking/screens/T_frmContasBancoExtrato.h"
#include "banking/tests/Apoio.h"
#include "core/DataModules.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using namespace testkit;

// Exercises depositing cheques, passing them on, listing and reversing their batches, and laying
// out the batch report, checking screens and tables together. The fixture provides cheques 101,
// 102 and 103 worth 10, 20 and 30 for one client whose debitoch is 500, so each expected balance
// is 500 less the cheques handled. Screen tests mark rows with F2, open a panel from a menu and
// confirm it. Dialogs that open inside one another are answered by handlers registered beforehand,
// in the order they appear. A failed operation has to leave marks, balance and batch tables as
// they were, so that it can be repeated.
class DepositoChequesTelaTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        testkit::clearTables({"dbcheques", "dbcartoes", "pendencias", "movdespesas", "clientes"});
        // Taken from the server so that dates shown by the screens match the current_date of the
        // inserted cheques.
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        // Accounts 200 and 100 belong to group 01 and account 900 to group 02; the deposit panel
        // is later expected to offer only the first two.
        c.exec(QStringLiteral("insert into contasbanco (conta, grupo, banco) values ('200', '01', 'CAIXA'),"
                              " ('100', '01', 'BANCO DO BRASIL'), ('900', '02', 'OUTRO GRUPO')"));
        c.exec(QStringLiteral("insert into clientes (codigo, nome, debitoch) values (7, 'JOAO', 500)"));
        // The loop gives cheque 100 + i the value 10 * i, and :v fills both valor and valorcheque,
        // so i = 2 yields cheque 102 worth 20 in both columns.
        for (int i = 1; i <= 3; ++i)
            c.exec(
                QStringLiteral("insert into cheques (codigofilial, codigocliente, cliente, cheque, valor, valorcheque,"
                               " vencimento, destinatario) values ('00001', 7, 'JOAO', :n, :v, :v, current_date, '')"),
                {{QStringLiteral("n"), QString::number(100 + i)}, {QStringLiteral("v"), 10 * i}});
    }
};

TEST_F(DepositoChequesTelaTest, MarkedChequesDepositedIntoAnAccountAndTheirBatchListed)
{
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    EXPECT_TRUE(w.rxdepositar->isEnabled());
    EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    // F2 marks the current row and Down moves to the next, so 101 and 102 are marked for 10 + 20 =
    // 30.00 and 103 stays out.
    tecla(Qt::Key_F2); // 101
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F2); // 102
    EXPECT_EQ(w.txtTotalMarcados->text(), QStringLiteral("30.00"));
    escolherNoMenu(w.rxdepositar, QStringLiteral("Depositar selecionados"));
    ASSERT_TRUE(w.pnlDeposito->isVisible());
    // The button bar is disabled while the panel is open and is expected back once the deposit is
    // done.
    EXPECT_FALSE(w.pnlBarra->isEnabled());
    // Two entries, not three: account 900 of the other group is left out.
    EXPECT_EQ(w.cboContas->count(), 2);
    mostrar(w); // the window active again once the menu has closed
    EXPECT_EQ(focado(), w.cboContas);
    escolherComMouse(w.cboContas, QStringLiteral("200"));
    clicar(w.btConfirmarDeposito); // "O&K" (the quick search has its own "&OK")
    // Nothing is marked any more.
    escolherNoMenu(w.rxdepositar, QStringLiteral("Depositar selecionados"));
    EXPECT_FALSE(w.pnlDeposito->isVisible());
    // The first two texts belong to the deposit; the third comes from the second menu choice,
    // which finds no marked cheque and leaves the panel closed.
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Confirma ?"), QStringLiteral("Transação efetuada !"),
                                      QStringLiteral("Marque um cheque! ")}));
    EXPECT_FALSE(w.pnlDeposito->isVisible());
    EXPECT_TRUE(w.pnlBarra->isEnabled());
    EXPECT_EQ(w.txtTotalMarcados->text(), QStringLiteral("0.00"));
    // Cheque 103 was not marked, so it keeps 'N' and an empty account, which shows as the trailing
    // space.
    EXPECT_EQ(
        testkit::linhas(c, QStringLiteral("select cheque, depositado, contabancaria from cheques order by cheque")),
        QStringList({"101 S 200", "102 S 200", "103 N "}));
    EXPECT_EQ(s(QStringLiteral("select valorcredito from movcontasbanco where conta = '200'")),
              QStringLiteral("30.0000"));
    // Depositing lowers the client's open cheque debt by the deposited sum: 500 - 30 = 470.
    EXPECT_EQ(s(QStringLiteral("select debitoch from clientes")), QStringLiteral("470.0000"));

    // The batch list, its printout, and the reversal that opens the statement.
    r.clear();
    int dialogos = 0;
    // The three handlers are registered before the menu is used because the dialogs nest: this one
    // serves the batch list, whose "Imprimir" opens the preview and whose Esc opens the statement.
    // The order of registration must follow that order of opening. The variables they capture by
    // reference stay alive until the menu call returns.
    r.onDialog([&](QDialog& d) {
        ++dialogos;
        // The cast to a reference throws if another kind of dialog arrives, so a wrong opening
        // order cannot pass unnoticed.
        auto& f = dynamic_cast<T_FrmCHCArec&>(d);
        mostrar(f);
        EXPECT_EQ(f.Label55->text(), QStringLiteral("Movimento de cheques Depositados"));
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
        EXPECT_EQ(f.DBGrid1->model()->index(0, 0).data().toString().trimmed(), QStringLiteral("30.00"));
        EXPECT_FALSE(f.chkDestinatario->isEnabled());
        clicar(f, QStringLiteral("Imprimir"));
        f.DBGrid1->setFocus();
        tecla(Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    QString impresso;
    r.onDialog([&](QDialog& d) {
        const report::Document& doc = dynamic_cast<report::PreviewWindow&>(d).document();
        // The texts of the first page are joined with a bar after each, which lets the check below
        // match a label and its totals as neighbouring pieces.
        for (const auto& op : doc.pages.at(0).ops)
            if (const auto* t = std::get_if<report::TextOp>(&op))
                impresso += t->text + QLatin1Char('|');
        return int(QDialog::Accepted);
    });
    QString conta;
    r.onDialog([&](QDialog& d) {
        auto& e = dynamic_cast<T_frmContasBancoExtrato&>(d);
        conta = e.conta.conta;
        // The deposit's credit deleted: its cheques are to receive again.
        mostrar(e);
        // The deposit made above is the movement expected in the first row, and a row must be
        // current for the delete button to act on it.
        e.dbGridExtrato->setCurrentIndex(e.dbGridExtrato->model()->index(0, 0));
        // The answer is queued before the click, since the question appears while the click is
        // still being handled.
        r.answer(true);
        clicar(e.btExcluir);
        return int(QDialog::Rejected);
    });
    // Before the reversal only cheque 103, worth 30, is still to be received; afterwards the total
    // must return to 10 + 20 + 30 = 60.
    EXPECT_EQ(w.txtTotal->text(), QStringLiteral("30.00"));
    escolherNoMenu(w.rxdepositar, QStringLiteral("Consultar depositados"));
    EXPECT_EQ(dialogos, 1);
    EXPECT_TRUE(impresso.contains(QStringLiteral(" -  Relatório de Cheques Depositados")));
    EXPECT_TRUE(impresso.contains(QStringLiteral("Totais ...|30.00|0.00|30.00|")));
    EXPECT_EQ(conta, QStringLiteral("200"));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Deseja excluir este lançamento ?")}));
    // Deleting the bank credit must also reopen the cheques behind it, otherwise they would count
    // as deposited with no money in the account.
    EXPECT_EQ(n(QStringLiteral("select count(*) from cheques where depositado = 'S'")), 0);
    EXPECT_EQ(n(QStringLiteral("select count(*) from movcontasbanco")), 0);
    // The listing and its totals read anew once the batch list closes.
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(w.txtTotal->text(), QStringLiteral("60.00"));
    EXPECT_EQ(w.txtQtd->text(), QStringLiteral("00003"));
    EXPECT_EQ(w.TotalCheque->text(), QStringLiteral("60.00"));
}

TEST_F(DepositoChequesTelaTest, APassOnBatchIsReversedOnceWithEstornar)
{
    // The shared interpolador is what ties cheques 101 and 102 to the batch row below, whose value
    // 30 is their sum.
    c.exec(QStringLiteral("update cheques set repassado = 'S', interpolador = 'REP00001', destinatario = 'JOSE'"
                          " where cheque in ('101', '102')"));
    c.exec(QStringLiteral("insert into dbcheques (codigofilial, valor, data, operador, interpolador, historico)"
                          " values ('00001', 30, current_date, 'ANA', 'REP00001', 'Repassados')"));
    Responder r;
    r.answer(true);
    T_FrmCHCArec f;
    // The payment type is set before the window is shown, as it decides which batches the list
    // loads.
    f.tipopagamento = QStringLiteral("CHR");
    mostrar(f);
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 1);
    clicar(f, QStringLiteral("Estornar"));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // A reversal does not alter or delete the batch: it adds a row of -30.00 with an empty
    // interpolador and the reversed batch's key in estornado. The two rows therefore add up to
    // zero.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valor, interpolador, estornado from dbcheques order by inc")),
              QStringList({"30.00 REP00001 ", "-30.00  REP00001"}));
    EXPECT_EQ(n(QStringLiteral("select count(*) from cheques where repassado = 'S'")), 0);

    T_FrmCHCArec g;
    g.tipopagamento = QStringLiteral("CHR");
    mostrar(g);
    // dbcheques now holds two rows but the list shows one, so the counter-entry is not offered as
    // a batch.
    ASSERT_EQ(g.DBGrid1->model()->rowCount(), 1);
    g.DBGrid1->setFocus();
    tecla(Qt::Key_Escape);
    // The second attempt, made with Esc, stops before asking for confirmation, so the single
    // queued answer is enough and no third row appears.
    EXPECT_EQ(r.texts(),
              QStringList({QStringLiteral("Confirma estorno ?"), QStringLiteral("Este lote já foi estornado !")}));
    EXPECT_EQ(n(QStringLiteral("select count(*) from dbcheques")), 2);
}

TEST_F(DepositoChequesTelaTest, MarkedChequesPassedOnToATypedRecipient)
{
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    EXPECT_TRUE(w.rxrepassar->isEnabled());
    tecla(Qt::Key_F2); // 101
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F2); // 102
    // The current row goes back to 101, the cheque the panel is expected to display, although both
    // marked cheques are passed on.
    tecla(Qt::Key_Up);
    escolherNoMenu(w.rxrepassar, QStringLiteral("Re&passar"));
    ASSERT_TRUE(w.pnlRepasse->isVisible());
    EXPECT_FALSE(w.pnlBarra->isEnabled());
    EXPECT_EQ(w.lblCheque->text(), QStringLiteral("101"));
    EXPECT_EQ(w.lblRepasse[5]->text(), QStringLiteral("10.00"));
    EXPECT_EQ(w.dtRepasse->text(), glb_data.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(w.grpdespesa->isVisible()); // no discount
    mostrar(w);                              // the window active again once the menu has closed
    EXPECT_EQ(focado(), w.txtDestinatario);
    // The confirm button depends on the recipient: it is disabled while the field is empty and
    // enabled once a name is typed.
    EXPECT_FALSE(w.btConfRepasse->isEnabled());
    digitar(QStringLiteral("jose"));
    // Typed letters are turned into capitals, and that form is what the cheques store.
    EXPECT_EQ(w.txtDestinatario->text(), QStringLiteral("JOSE"));
    ASSERT_TRUE(w.btConfRepasse->isEnabled());
    clicar(w.btConfRepasse);
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("2 cheques repassados"),
                                      QStringLiteral("Transação concluída com sucesso !")}));
    EXPECT_FALSE(w.pnlRepasse->isVisible());
    EXPECT_TRUE(w.pnlBarra->isEnabled());
    EXPECT_EQ(w.txtTotalMarcados->text(), QStringLiteral("0.00"));
    // The batch key is generated during the operation, so it is read from the batch and then
    // looked for in both cheques; a different key in either would break the link a reversal needs.
    const QString k = s(QStringLiteral("select interpolador from dbcheques"));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select cheque, marcado, repassado, destinatario, interpolador from"
                                                " cheques order by cheque")),
              QStringList({"101  S JOSE " + k, "102  S JOSE " + k, "103  N  "}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valor, historico, despesas from dbcheques")),
              QStringList({"30.00 Repassados 0.00"}));
    // Passing cheques on lowers the client's debt as a deposit does: 500 - (10 + 20) = 470.
    EXPECT_EQ(s(QStringLiteral("select debitoch from clientes")), QStringLiteral("470.0000"));
    // The passed-on cheques left the listing of cheques to receive; the remaining one is not marked.
    r.clear();
    escolherNoMenu(w.rxrepassar, QStringLiteral("Re&passar"));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Marque um cheque para repassar ! ")}));
    EXPECT_FALSE(w.pnlRepasse->isVisible());
}

TEST_F(DepositoChequesTelaTest, APassOnWithADiscountAsksForTheExpenseAccount)
{
    // The discount is written before the window opens, so the listing already carries it when the
    // cheque is marked. It is what makes the expense group visible in the panel.
    c.exec(QStringLiteral("update cheques set valordesconto = 1.25 where cheque = '101'"));
    // The fixture does not empty these two tables, so they are cleared here to leave BANCOS and
    // JUROS as the sole choices.
    testkit::clearTables({"despesas", "despesasub"});
    c.exec(QStringLiteral("insert into despesas (conta, codigofilial, descricao) values ('00010', '00001', 'BANCOS')"));
    c.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, descricao, despesa, codigofilial) values"
                          " ('00010', '00001', 'JUROS', 'S', '00001')"));
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    tecla(Qt::Key_F2); // 101
    escolherNoMenu(w.rxrepassar, QStringLiteral("Re&passar"));
    ASSERT_TRUE(w.grpdespesa->isVisible());
    mostrar(w);
    digitar(QStringLiteral("JOSE"));
    clicar(w.btConfRepasse);
    // Without an account the confirmation stops at this message, puts the focus on the account
    // combo, keeps the panel open and writes no batch.
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Escolha conta e sub-conta!")}));
    EXPECT_EQ(focado(), w.cboconta);
    EXPECT_TRUE(w.pnlRepasse->isVisible());
    EXPECT_EQ(n(QStringLiteral("select count(*) from dbcheques")), 0);
    escolherComMouse(w.cboconta, QStringLiteral("00010 BANCOS"));
    escolherComMouse(w.cbosubconta, QStringLiteral("00001 JUROS"));
    r.clear();
    clicar(w.btConfRepasse);
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("1 cheques repassados"),
                                      QStringLiteral("Transação concluída com sucesso !")}));
    // The batch keeps the full 10.00 with the 1.25 beside it, not a net of 8.75; the same 1.25
    // goes to movdespesas under the chosen account.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valor, despesas from dbcheques")), QStringList({"10.00 1.25"}));
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select valor, conta, subconta, historico, descricaoconta,"
                                                " descricaosubconta from movdespesas")),
              QStringList({"1.25 00010 00001 Desconto de cheques BANCOS JUROS"}));
}

// A database error on confirming is shown once with its text; nothing is written and the panel stays
// open, so "Confirmar" can be tried again.
TEST_F(DepositoChequesTelaTest, APassOnThatFailsWritesNothingAndCanBeConfirmedAgain)
{
    // A trigger outlives the connection that made it, so one left by an interrupted run is dropped
    // before it is created again.
    c.exec(QStringLiteral("drop trigger if exists falha_repasse_tela"));
    // SQLSTATE 45000 is the user-defined error state, so any insert into dbcheques now fails with
    // this text and the confirmation stops at the batch row.
    c.exec(QStringLiteral("create trigger falha_repasse_tela before insert on dbcheques for each row"
                          " signal sqlstate '45000' set message_text = 'disco cheio'"));
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    tecla(Qt::Key_F2); // 101
    escolherNoMenu(w.rxrepassar, QStringLiteral("Re&passar"));
    mostrar(w);
    digitar(QStringLiteral("JOSE"));
    clicar(w.btConfRepasse);
    // The trigger is removed before the checks, so a failed check cannot leave it behind for other
    // tests, and the second confirmation can succeed.
    c.exec(QStringLiteral("drop trigger falha_repasse_tela"));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Informe o erro abaixo ao suporte : \r\rdisco cheio")}));
    EXPECT_TRUE(w.pnlRepasse->isVisible());
    // Cheque 101 keeps its mark and is not passed on, and the debt below is still 500, so no part
    // of the operation remains.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select cheque, marcado, repassado from cheques order by cheque")),
              QStringList({"101 X N", "102  N", "103  N"}));
    EXPECT_EQ(s(QStringLiteral("select debitoch from clientes")), QStringLiteral("500.0000"));
    r.clear();
    // The panel is still open with the recipient typed, so confirming again needs no other step.
    clicar(w.btConfRepasse);
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("1 cheques repassados"),
                                      QStringLiteral("Transação concluída com sucesso !")}));
    EXPECT_EQ(n(QStringLiteral("select count(*) from cheques where repassado = 'S'")), 1);
}

// Builds the report straight from the query, without a window. Sixty cheques with recipients R1 to
// R60 fill 51 rows on the first page and leave 9 for the second, and the recipients show exactly
// where the break falls.
TEST_F(DepositoChequesTelaTest, TheBatchReportPutsItsFiftySecondRowOnPageTwo)
{
    for (int i = 0; i < 60; ++i)
        c.exec(QStringLiteral("insert into cheques (codigofilial, cheque, valor, vencimento, repassado, destinatario,"
                              " interpolador) values ('00001', :n, 1, current_date, 'S', :d, 'REP00002')"),
               {{QStringLiteral("n"), QString::number(1000 + i)},
                {QStringLiteral("d"), QStringLiteral("R%1").arg(i + 1)}});
    banking::lotes::FiltroRelatorio f;
    f.tipo = banking::lotes::Tipo::ChequesRepassados;
    // The batch key keeps the three cheques of the fixture, which have no such key, out of the
    // sixty expected rows.
    f.interpolador = QStringLiteral("REP00002");
    f.filial = QStringLiteral("00001");
    const DataSet d = banking::lotes::recebiveis(c, f);
    ASSERT_EQ(d.recordCount(), 60);
    const report::Document doc =
        banking::relatorioLotes(d, banking::lotes::Tipo::ChequesRepassados, QStringLiteral("LOJA"));
    // The check is fatal because the second page is read below, and asking for a page that does
    // not exist would be out of range.
    ASSERT_EQ(doc.pageCount(), 2);
    const auto textos = [&](int p) {
        QStringList l;
        for (const auto& op : doc.pages.at(p).ops)
            if (const auto* t = std::get_if<report::TextOp>(&op))
                l << t->text;
        return l;
    };
    // The list is searched for whole texts, so "R51" matches only that recipient. The same rule
    // makes the trailing spaces of the page number below part of what is compared.
    EXPECT_TRUE(textos(0).contains(QStringLiteral("R51")));
    EXPECT_FALSE(textos(0).contains(QStringLiteral("R52")));
    EXPECT_TRUE(textos(1).contains(QStringLiteral("R52")));
    EXPECT_TRUE(textos(1).contains(QStringLiteral("Página 2/2         ")));
}

// A deposit the server stops (another workstation holding the account's movements past the wait, the
// session killed while it waits, a credit the server refuses) is told in Portuguese with the server's
// text after it; nothing is deposited, the cheques stay marked, and the deposit confirmed again is
// made once.
TEST_F(DepositoChequesTelaTest, ADepositTheServerStopsIsToldInPortugueseAndMadeOnceWhenConfirmedAgain)
{
    for (const FalhaProvocada& falha :
         falhasProvocadas(_dm6().ConnecDm6, QStringLiteral("movcontasbanco"), QStringLiteral("valorcredito < 0"))) {
        SCOPED_TRACE(falha.nome);
        // The previous round ended with a deposit of cheque 101, so the movement, the cheques and
        // the client's balance are all put back before the next failure.
        c.exec(QStringLiteral("delete from movcontasbanco"));
        c.exec(QStringLiteral("update cheques set depositado = 'N', contabancaria = '', marcado = ''"));
        c.exec(QStringLiteral("update clientes set debitoch = 500"));
        Responder r;
        T_frmChequeCons w;
        mostrar(w);
        tecla(Qt::Key_F2); // 101
        escolherNoMenu(w.rxdepositar, QStringLiteral("Depositar selecionados"));
        mostrar(w);
        escolherComMouse(w.cboContas, QStringLiteral("200"));
        // Started after the account is chosen, the failure can affect only the confirmation; it is
        // lifted before the database is checked.
        falha.provocar();
        clicar(w.btConfirmarDeposito);
        falha.liberar();
        // Two texts are expected, the question and the failure, so an error told twice would be
        // noticed here.
        ASSERT_EQ(r.texts().size(), 2) << r.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Impossível efetuar depósito. Tente novamente! ") +
                                            fraseDaFalha(falha.tipo) + QStringLiteral("\r\rMensagem do servidor (")))
            << r.lastText().toStdString();
        // Unlike a failed pass-on, a failed deposit closes its panel, so the second attempt has to
        // start from the menu and choose the account again.
        EXPECT_FALSE(w.pnlDeposito->isVisible());
        EXPECT_TRUE(w.pnlBarra->isEnabled());
        EXPECT_EQ(n(QStringLiteral("select count(*) from movcontasbanco")), 0);
        // The mark on 101 survives the failure, which is why F2 is not pressed again; a second
        // press could take the mark away.
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select cheque, marcado, depositado from cheques order by cheque")),
                  QStringList({"101 X N", "102  N", "103  N"}));
        EXPECT_EQ(s(QStringLiteral("select debitoch from clientes")), QStringLiteral("500.0000"));

        r.clear();
        escolherNoMenu(w.rxdepositar, QStringLiteral("Depositar selecionados"));
        mostrar(w);
        escolherComMouse(w.cboContas, QStringLiteral("200"));
        clicar(w.btConfirmarDeposito);
        EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Confirma ?"), QStringLiteral("Transação efetuada !")}));
        // One credit of 10 and a balance of 500 - 10 = 490 show that the cheque was deposited
        // once, with nothing added by the stopped attempt.
        EXPECT_EQ(testkit::linhas(c, QStringLiteral("select conta, valorcredito from movcontasbanco")),
                  QStringList({"200 10.0000"}));
        EXPECT_EQ(s(QStringLiteral("select debitoch from clientes")), QStringLiteral("490.0000"));
    }
}

} // namespace
