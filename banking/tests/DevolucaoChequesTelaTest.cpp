// The cheque register's discount, return and product-return roads driven as a person does, by keys:
// the menus opened from their buttons reached with Tab, the entries chosen with the arrows and Enter,
// the fields typed, the buttons pressed with the space bar. A post-dated cheque is discounted and
// passed on with two others, the discount posted as an expense; a deposited cheque comes back
// unpaid, is listed among the returned ones and deposited again; marked cheques are settled by a
// closed product return.

#include "banking/screens/T_frmChequeCons.h"
#include "banking/screens/T_frmDescCheque.h"
#include "banking/tests/Apoio.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace testkit;

// The menu of a tool button chosen by keys: Alt and the button's underlined letter (pressed again
// while another button shares the letter and takes the focus first, then the space bar), the arrows
// reach the entry and Enter chooses it.
void menuPorTeclas(QToolButton* botao, const QString& entrada)
{
    // Entries are compared by their full text, ampersand included, so a caller must write
    // "Re&passar" exactly as the action carries it.
    QAction* alvo = nullptr;
    for (QAction* a : botao->menu()->actions())
        if (a->text() == entrada)
            alvo = a;
    // A fatal assertion leaves only this helper. The calling test runs on, which is why the tests
    // check the panel or the rows right after the call.
    ASSERT_NE(alvo, nullptr) << entrada.toStdString();
    const QString legenda = botao->text();
    const int e = legenda.indexOf(QLatin1Char('&'));
    ASSERT_GE(e, 0) << legenda.toStdString();
    // Qt numbers Key_A to Key_Z in the order of the letters, so an underlined 'D' gives Key_A + 3
    // = Key_D. This holds for plain letters A to Z only, not for accented ones.
    const int letra = Qt::Key_A + (legenda.at(e + 1).toUpper().unicode() - 'A');
    bool aberto = false, escolhido = false;
    // Runs from the event loop once the menu is up. It captures the flags by reference, so the
    // loop below learns both whether a menu opened and whether the entry was chosen.
    auto escolher = [&] {
        // No popup means the key only moved the focus. aberto stays false and the loop below
        // presses again.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        aberto = true;
        // A menu opened by key may have no active entry yet, so the comparison is made before each
        // Down. The bound of ten ends the walk when the entry cannot be reached, for instance
        // because it is disabled.
        for (int i = 0; i < 10 && menu->activeAction() != alvo; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        // escolhido is set after the Enter has returned, so whatever the entry runs directly, a
        // modal dialog included, is over by then.
        if (menu->activeAction() == alvo) {
            QTest::keyClick(menu, Qt::Key_Return);
            escolhido = true;
        } else {
            // A menu left open would go on taking the keys meant for the window, so it is closed
            // even when the entry was not reached.
            menu->hide();
        }
    };
    // Stops at the first menu that opens, whether or not its entry was found. Only a key that
    // opened nothing is tried again, four times at most.
    for (int i = 0; i < 4 && !aberto; ++i) {
        // Queued before the key is pressed: an open menu can run an event loop of its own, and the
        // key press would then not return until something inside that loop closes the menu.
        QTimer::singleShot(0, botao, escolher);
        if (focado() == botao)
            tecla(Qt::Key_Space);
        else
            tecla(letra, Qt::AltModifier);
        aguardar();
    }
    // Not a fatal check, so the window is still made active below and the caller's next keys have
    // somewhere to go.
    EXPECT_TRUE(escolhido) << entrada.toStdString();
    // The window active again once the menu has closed.
    mostrar(*botao->window());
}

// Each test seeds its cheques with SQL, works the real window by keys and then reads the tables
// back through the same connection, so the checks cover both what the screen shows and what was
// written.
class DevolucaoChequesTelaTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        // The base comes first: the lines below already need its connection.
        BancoTest::SetUp();
        testkit::clearTables({"dbcheques", "pendencias", "movdespesas", "clientes", "despesas", "despesasub",
                              "devolucao", "produtos", "venda", "caixa"});
        // The day is taken from the server because the rows are dated with current_date. A client
        // clock on another day would make today's cheques look like an earlier day's.
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        glb_tabelaProdutos = QStringLiteral("produtos");
        // With 'S' a return is confirmed without a release dialog. The test of the earlier day
        // sets 'N' to make that dialog appear.
        c.exec(QStringLiteral("update senhas set vendevolucao = 'S'"));
        c.exec(QStringLiteral("insert into contasbanco (conta, grupo, banco) values ('100', '01', 'BANCO DO BRASIL')"));
        // The debt starts at 500 so that a returned cheque of 100 shows as 600, and its new
        // deposit as 500 again.
        c.exec(QStringLiteral("insert into clientes (codigo, nome, debitoch) values (7, 'JOAO', 500)"));
    }
    // A test cut short by a fatal assertion does not reach its own drop, and a trigger left behind
    // would make every later insert into dbcheques fail.
    void TearDown() override { c.exec(QStringLiteral("drop trigger if exists falha_devolucao_tela")); }
    // Adds a cheque of today, neither deposited nor passed on, with the same amount in valor and
    // valorcheque. vencimento is pasted into the statement as SQL, not bound, so that a caller can
    // pass "current_date + interval 30 day"; it must be an expression written in the test, not a
    // value.
    void cheque(const char* numero, const char* valor, const QString& vencimento)
    {
        c.exec(QStringLiteral("insert into cheques (codigofilial, codigocliente, cliente, cheque, valor, valorcheque,"
                              " nomecheque, vencimento, data) values ('00001', 7, 'JOAO', :n, :v, :v,"
                              " 'BANCO 0001 JOSE DA SILVA', ") +
                   vencimento + QStringLiteral(", current_date)"),
               {{QStringLiteral("n"), QString::fromLatin1(numero)}, {QStringLiteral("v"), QString::fromLatin1(valor)}});
    }
    // One string for each row, the columns joined by a space. An empty or null column leaves two
    // spaces together, as in "102  0.00 0.00".
    QStringList rows(const char* sql) { return testkit::linhas(c, QString::fromUtf8(sql)); }
};

// The form is first closed without confirming, then confirmed, and the cheque goes on with two
// undiscounted ones. The discount must appear three times with the same 30.00: on the cheque, on
// the batch row and as an expense.
TEST_F(DevolucaoChequesTelaTest, APostDatedChequeDiscountedAndPassedOnWithTwoOthers)
{
    cheque("101", "1000.00", QStringLiteral("current_date + interval 30 day"));
    cheque("102", "200.00", QStringLiteral("current_date + interval 30 day"));
    cheque("103", "300.00", QStringLiteral("current_date + interval 30 day"));
    // The expense account and its subaccount are what the two combos of the passing-on panel offer
    // later. Without them the discount would have nowhere to be posted.
    c.exec(QStringLiteral("insert into despesas (conta, descricao, codigofilial) values ('00010', 'BANCARIAS',"
                          " '00001')"));
    c.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, descricao, despesa, codigofilial) values"
                          " ('00010', '00001', 'JUROS', 'S', '00001')"));
    // Declared before the window so that it outlives it: locals are destroyed in reverse order,
    // and a message shown while the window closes is still caught.
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    menuPorTeclas(w.btFiltrar, QStringLiteral("Cheques com data futura a receber"));
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 3);
    // The menu keys moved the focus away from the grid, and F2 marks the grid's current row.
    w.DBGrid1->setFocus();
    tecla(Qt::Key_F2); // 101
    // "&Fechar" of the discount form writes nothing.
    r.onDialog([&](QDialog& d) {
        // The cast is to a reference, so any other dialog raises std::bad_cast here instead of
        // being driven as if it were the discount form.
        auto& f = dynamic_cast<T_frmDescCheque&>(d);
        mostrar(f);
        EXPECT_EQ(focado(), f.txtJuros);
        digitar(QStringLiteral("3"));
        tecla(Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    menuPorTeclas(w.btdescontar, QStringLiteral("Apenas o cheque selecionado"));
    // The rate had been typed but not entered when the form closed, and neither the amount nor the
    // exchange date may have reached any of the three cheques.
    EXPECT_EQ(rows("select count(*) from cheques where valordesconto <> 0 or datatroca is not null"),
              QStringList({"0"}));
    EXPECT_EQ(w.txtdescontos->text(), QStringLiteral("0.00"));

    // The handler must be set before the menu is used, because the dialog opens while the entry is
    // being chosen.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmDescCheque&>(d);
        mostrar(f);
        EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Desconto de Cheque - Apenas cheque selecionado"));
        EXPECT_EQ(f.txtValorCheques->text(), QStringLiteral("1000.00"));
        EXPECT_EQ(focado(), f.txtJuros);
        digitar(QStringLiteral("3"));
        // Enter leaves the field, which turns the typed "3" into "3.00%" and passes the focus on
        // to the date.
        tecla(Qt::Key_Return);
        EXPECT_EQ(f.txtJuros->text(), QStringLiteral("3.00%"));
        EXPECT_EQ(focado(), f.txtDataDesconto);
        tecla(Qt::Key_Return); // the discount date left: the preview
        // The rate is monthly and counted by days: 1000.00 x 3% x 30 / 30 = 30.00, which leaves
        // 970.00 net.
        EXPECT_EQ(f.lblDias->text(), QStringLiteral("Dias : 30"));
        EXPECT_EQ(f.TxtValorDesconto->text(), QStringLiteral("30.00"));
        EXPECT_EQ(f.TxtTotalLiquido->text(), QStringLiteral("970.00"));
        EXPECT_EQ(focado(), f.rxdepositar);
        tecla(Qt::Key_Space);
        // Hands back the result the form set for itself, so the window goes on only if the button
        // really accepted it.
        return f.result();
    });
    menuPorTeclas(w.btdescontar, QStringLiteral("Apenas o cheque selecionado"));
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_EQ(w.txtdescontos->text(), QStringLiteral("30.00"));
    // Only the discounted cheque gets the exchange date. For the other two datatroca is null,
    // hence the double space.
    EXPECT_EQ(rows("select cheque, datatroca = current_date, taxadesconto, valordesconto from cheques order by cheque"),
              QStringList({"101 1 3.00 30.00", "102  0.00 0.00", "103  0.00 0.00"}));

    // The two others marked, all three passed on; the discount asks for its expense account.
    w.DBGrid1->setFocus();
    // The grid is still on 101, whose mark outlived the discount. It is not given F2 again; the
    // keys go straight down to 102 and 103.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_Home);
    menuPorTeclas(w.rxrepassar, QStringLiteral("Re&passar"));
    ASSERT_TRUE(w.pnlRepasse->isVisible());
    // The expense group is shown because one marked cheque carries a discount.
    EXPECT_TRUE(w.grpdespesa->isVisible());
    mostrar(w);
    EXPECT_EQ(focado(), w.txtDestinatario);
    digitar(QStringLiteral("fornecedor"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(focado(), w.cboconta);
    // Down takes the first account, and the subaccounts offered next belong to it: 00010 leads to
    // "00001 JUROS".
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(focado(), w.cbosubconta);
    tecla(Qt::Key_Down);
    EXPECT_EQ(w.cbosubconta->currentText(), QStringLiteral("00001 JUROS"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(focado(), w.btConfRepasse);
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("3 cheques repassados"),
                                      QStringLiteral("Transação concluída com sucesso !")}));
    // The key is generated during the run, so it is read from the batch row and then expected on
    // the three cheques and on the expense. That shared key is what ties the operation together.
    const QString k = BancoTest::s(QStringLiteral("select interpolador from dbcheques"));
    // The recipient was typed in lower case and is stored in capitals.
    EXPECT_EQ(rows("select cheque, repassado, destinatario, interpolador from cheques order by cheque"),
              QStringList({"101 S FORNECEDOR " + k, "102 S FORNECEDOR " + k, "103 S FORNECEDOR " + k}));
    // The batch holds the full amounts, 1000 + 200 + 300 = 1500.00, with the discount beside them
    // in despesas and not subtracted.
    EXPECT_EQ(rows("select valor, historico, despesas from dbcheques"), QStringList({"1500.00 Repassados 30.00"}));
    EXPECT_EQ(rows("select valor, conta, subconta, historico, descricaosubconta, interpolador from movdespesas"),
              QStringList({"30.00 00010 00001 Desconto de cheques JUROS " + k}));
}

// Three cheques are listed and two marked, with different due dates, so the result shows that each
// is discounted by its own days and that an unmarked one is left alone.
TEST_F(DevolucaoChequesTelaTest, EveryMarkedChequeDiscountedAtOnce)
{
    cheque("101", "1000.00", QStringLiteral("current_date + interval 30 day"));
    cheque("102", "200.00", QStringLiteral("current_date + interval 15 day"));
    cheque("103", "300.00", QStringLiteral("current_date + interval 30 day"));
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    menuPorTeclas(w.btFiltrar, QStringLiteral("Cheques com data futura a receber"));
    w.DBGrid1->setFocus();
    // Nothing marked yet.
    menuPorTeclas(w.btdescontar, QStringLiteral("Todos os marcados"));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Marque um cheque! ")}));
    // Texts pile up in the responder. Clearing them lets the next check see only what the next
    // step said.
    r.clear();
    w.DBGrid1->setFocus();
    tecla(Qt::Key_F2); // 101
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F2); // 102
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmDescCheque&>(d);
        mostrar(f);
        EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Desconto de Cheque - Todos cheques marcados "));
        // With several cheques there is no single amount or due date to show, so the form opens
        // with zero and an empty date.
        EXPECT_EQ(f.txtValorCheques->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(f.txtVencCheque->text().isEmpty());
        digitar(QStringLiteral("3"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        EXPECT_EQ(f.lblDias->text(), QStringLiteral("Dias : 0")); // no preview for several cheques
        EXPECT_EQ(focado(), f.rxdepositar);
        tecla(Qt::Key_Space);
        return f.result();
    });
    menuPorTeclas(w.btdescontar, QStringLiteral("Todos os marcados"));
    EXPECT_EQ(r.texts(), QStringList());
    // Each cheque by its own term: 1000.00 x 3% x 30 / 30 = 30.00 and 200.00 x 3% x 15 / 30 =
    // 3.00. Cheque 103 was listed but not marked and stays at zero.
    EXPECT_EQ(rows("select cheque, valordesconto from cheques order by cheque"),
              QStringList({"101 30.00", "102 3.00", "103 0.00"}));
    // The window's total is the sum of both discounts, 30.00 + 3.00.
    EXPECT_EQ(w.txtdescontos->text(), QStringLiteral("33.00"));
    // Marked cheques carrying a discount can only be passed on.
    menuPorTeclas(w.rxdepositar, QStringLiteral("Depositar selecionados"));
    ASSERT_TRUE(w.pnlDeposito->isVisible());
    tecla(Qt::Key_Tab);
    ASSERT_EQ(focado(), w.btConfirmarDeposito);
    tecla(Qt::Key_Space);
    // The panel opens normally and the refusal comes at its confirmation, before any question is
    // put: this is the only text recorded.
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Cheques com recebimento antecipado só podem ser repassados !")}));
    EXPECT_EQ(rows("select count(*) from cheques where depositado = 'S'"), QStringList({"0"}));
}

// One cheque goes the whole circle: deposited, returned, listed as returned, deposited again. The
// customer's debt follows it from 500 to 600 and back to 500.
TEST_F(DevolucaoChequesTelaTest, ADepositedChequeReturnedListedAndDepositedAgain)
{
    cheque("101", "100.00", QStringLiteral("current_date"));
    cheque("102", "40.00", QStringLiteral("current_date"));
    // The deposit is written by hand: DEP00001 links the cheque to the credit row inserted next,
    // and contabancaria names the account the return will debit.
    c.exec(QStringLiteral("update cheques set depositado = 'S', interpolador = 'DEP00001', contabancaria = '100',"
                          " cpf = '111' where cheque = '101'"));
    c.exec(QStringLiteral("insert into movcontasbanco (conta, movimento, valorcredito, data, historico, codigofilial,"
                          " interpolador) values ('100', 'credito', 100, current_date, 'Crédito de cheques', '00001',"
                          " 'DEP00001')"));
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    // The deposited cheque found by its number with the quick search, marked and returned.
    w.txtCheque->setFocus();
    digitar(QStringLiteral("101"));
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    ASSERT_EQ(focado(), w.BitBtn2);
    tecla(Qt::Key_Space);
    // The search by number finds a cheque already deposited, and leaves out 102.
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
    w.DBGrid1->setFocus();
    // Not marked yet.
    menuPorTeclas(w.rxdevolver, QStringLiteral("De&volver (Cheque devolvido da compensação)"));
    // Having the cheque as the current row is not enough: it must carry a mark, otherwise the
    // panel does not open at all.
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Marque um cheque para devolver! ")}));
    EXPECT_FALSE(w.pnlDevolucao->isVisible());
    r.clear();
    w.DBGrid1->setFocus();
    tecla(Qt::Key_F2);
    menuPorTeclas(w.rxdevolver, QStringLiteral("De&volver (Cheque devolvido da compensação)"));
    ASSERT_TRUE(w.pnlDevolucao->isVisible());
    // The bar stays disabled for as long as the panel is open, so no other operation can start on
    // the same marks.
    EXPECT_FALSE(w.pnlBarra->isEnabled());
    EXPECT_EQ(w.lblDevolucao->text(), QStringLiteral("101"));
    EXPECT_EQ(w.lblDevolver[2]->text(), QStringLiteral("BANCO 0001 JOSE DA SILVA"));
    EXPECT_EQ(w.lblDevolver[6]->text(), glb_data.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(w.lblDevolver[7]->text(), QStringLiteral("100.00"));
    mostrar(w);
    EXPECT_EQ(focado(), w.btConfDevolucao);
    // The answer is queued before the key, since the question is put and answered while the space
    // bar is being handled.
    r.answer(true);
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.texts(),
              QStringList({QStringLiteral("Confirma devolução ?"), QStringLiteral("Cheque devolvido com sucesso!")}));
    EXPECT_FALSE(w.pnlDevolucao->isVisible());
    EXPECT_TRUE(w.pnlBarra->isEnabled());
    const QString k = BancoTest::s(QStringLiteral("select interpolador from dbcheques"));
    // The return takes a new key and moves the deposit's key to interpoladorant. The cheque is no
    // longer deposited and is flagged in semfundo.
    EXPECT_EQ(rows("select semfundo, depositado, interpolador, interpoladorant from cheques where cheque = '101'"),
              QStringList({"S N " + k + " DEP00001"}));
    // The credit of the deposit stays. A debit of the same 100 on the same account offsets it.
    EXPECT_EQ(rows("select conta, valordebito, historico from movcontasbanco where valordebito > 0"),
              QStringList({"100 100.0000 Cheque devolvido BANCO 0001 JOSE DA SILVA"}));
    EXPECT_EQ(BancoTest::s(QStringLiteral("select debitoch from clientes")), QStringLiteral("600.0000"));

    // "&Consultar devolvidos": last month to today.
    r.clear();
    w.DBGrid1->setFocus();
    menuPorTeclas(w.rxdevolver, QStringLiteral("&Consultar devolvidos"));
    ASSERT_TRUE(w.pnlDevolvidos->isVisible());
    mostrar(w);
    EXPECT_EQ(focado(), w.dtDevolvidosI);
    EXPECT_EQ(w.dtDevolvidosI->date(), glb_data.addMonths(-1));
    EXPECT_EQ(w.dtDevolvidosF->date(), glb_data);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    ASSERT_EQ(focado(), w.btOkDevolvidos);
    tecla(Qt::Key_Space);
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(w.txtTotal->text(), QStringLiteral("100.00"));
    // The quantity is shown padded to five digits.
    EXPECT_EQ(w.txtQtd->text(), QStringLiteral("00001"));
    EXPECT_EQ(w.lblHeader->text(), QStringLiteral("Manutenção de Cheques- todos do período."));
    EXPECT_TRUE(w.pnlDevolvidos->isVisible()); // until its "&Cancelar"
    tecla(Qt::Key_Tab);
    ASSERT_EQ(focado(), w.btCancelarDevolvidos);
    tecla(Qt::Key_Space);
    EXPECT_FALSE(w.pnlDevolvidos->isVisible());

    // Deposited again from the standard listing: the pendency is resolved, the debt comes down.
    menuPorTeclas(w.btFiltrar, QStringLiteral("Exibir todos não recebidos até hoje"));
    // Both are open again: 102 was never deposited, and the return set depositado of 101 back to
    // 'N'.
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 2);
    w.DBGrid1->setFocus();
    tecla(Qt::Key_F2); // 101
    menuPorTeclas(w.rxdepositar, QStringLiteral("Depositar selecionados"));
    ASSERT_TRUE(w.pnlDeposito->isVisible());
    mostrar(w);
    EXPECT_EQ(focado(), w.cboContas);
    // Tab leaves the account combo on the entry it opened with, and the deposit accepts it.
    tecla(Qt::Key_Tab);
    ASSERT_EQ(focado(), w.btConfirmarDeposito);
    r.answer(true);
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Confirma ?"), QStringLiteral("Transação efetuada !")}));
    // The new deposit also clears semfundo, so 101 no longer counts as returned.
    EXPECT_EQ(rows("select cheque, depositado, semfundo from cheques order by cheque"),
              QStringList({"101 S N", "102 N N"}));
    EXPECT_EQ(rows("select resolvido from pendencias"), QStringList({"S"}));
    // 600 - 100: the deposit takes off exactly what the return had added.
    EXPECT_EQ(BancoTest::s(QStringLiteral("select debitoch from clientes")), QStringLiteral("500.0000"));
}

// Goods brought back pay for the marked cheque. Three numbers are tried in turn: zero, a return
// still open and a closed one, and only the last enables the confirmation.
TEST_F(DevolucaoChequesTelaTest, MarkedChequesSettledByAClosedProductReturn)
{
    cheque("101", "100.00", QStringLiteral("current_date"));
    cheque("102", "40.00", QStringLiteral("current_date"));
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, situacao) values"
                          " ('P1', '00001', 'CANETA', 10, 'Normal')"));
    // Return 55 is closed and not yet used, and its total of 2 x 50 = 100 equals the marked
    // cheque. Return 56 differs in being still open (encerrado 'N').
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, produto, quantidade, preco, total,"
                          " custo, vendedor, encerrado, finalizada) values"
                          " (55, '00001', 'P1', 'CANETA', 2, 50, 100, 4, '001', 'S', 'N'),"
                          " (56, '00001', 'P1', 'CANETA', 1, 50, 50, 4, '001', 'N', 'N')"));
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    // F2 straight after opening, with no filter chosen, marks the first cheque of the opening
    // listing.
    tecla(Qt::Key_F2); // 101
    menuPorTeclas(w.rxdevolver, QStringLiteral("Devolver os &Produtos"));
    ASSERT_TRUE(w.pnlProdutos->isVisible());
    EXPECT_FALSE(w.pnlBarra->isEnabled());
    // The marks cannot change while the panel shows their total in txtvlrdv.
    EXPECT_FALSE(w.btMarca->isEnabled());
    EXPECT_EQ(w.txtvlrdv->text(), QStringLiteral("100.00"));
    EXPECT_FALSE(w.btOkProdutos->isEnabled());
    mostrar(w);
    EXPECT_EQ(focado(), w.nrdevolucao);
    // "0" leaves the confirmation disabled, and so does a return not closed.
    digitar(QStringLiteral("0"));
    tecla(Qt::Key_Return);
    EXPECT_FALSE(w.btOkProdutos->isEnabled());
    EXPECT_EQ(r.texts(), QStringList());
    w.nrdevolucao->setFocus();
    // Selected first so that the new digits replace the old number instead of being added to it.
    w.nrdevolucao->selectAll();
    digitar(QStringLiteral("56"));
    tecla(Qt::Key_Return);
    EXPECT_FALSE(w.btOkProdutos->isEnabled());
    // An open return is reported in the same words as one that does not exist, while "0" was
    // passed over in silence.
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Devolução não encontrada  !")}));
    r.clear();
    w.nrdevolucao->setFocus();
    w.nrdevolucao->selectAll();
    digitar(QStringLiteral("55"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(w.btOkProdutos->isEnabled());
    EXPECT_EQ(focado(), w.btOkProdutos);
    r.answer(true);
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Confirma ?"), QStringLiteral("Transação efetuada !")}));
    EXPECT_FALSE(w.pnlProdutos->isVisible());
    EXPECT_TRUE(w.pnlBarra->isEnabled());
    EXPECT_TRUE(w.btMarca->isEnabled());
    EXPECT_TRUE(w.nrdevolucao->text().isEmpty());
    // The cheque is closed as deposited with tipo 'DV'. The unmarked 102 is untouched.
    EXPECT_EQ(rows("select cheque, depositado, tipo from cheques order by cheque"),
              QStringList({"101 S DV", "102 N "}));
    // 10 in stock plus the 2 pieces of return 55. The piece of return 56 is not counted.
    EXPECT_EQ(rows("select quantidade from produtos"), QStringList({"12.00"}));
    // finalizada 'S' marks the return as used up; 56 keeps its 'N'.
    EXPECT_EQ(rows("select numero, finalizada from devolucao order by inc"), QStringList({"55 S", "56 N"}));
    EXPECT_EQ(rows("select valor, tipopagamento, vendedor from caixa"), QStringList({"100.00 DV 001"}));
    // Despite depositado 'S' nothing goes through the bank: the settlement is the cash row above,
    // of type DV.
    EXPECT_EQ(rows("select count(*) from movcontasbanco"), QStringList({"0"}));
}

// Two conditions are checked at the confirmation, the cheque's day first and the operator's
// release second. Both are set to fail, so that the order can be seen.
TEST_F(DevolucaoChequesTelaTest, AChequeOfAnEarlierDayIsReturnedOnlyByTheAdministrativeCash)
{
    cheque("101", "100.00", QStringLiteral("current_date"));
    // There is no where clause because 101 is the only cheque in this test.
    c.exec(QStringLiteral("update cheques set depositado = 'S', data = current_date - interval 1 day"));
    c.exec(QStringLiteral("update senhas set rotcaixaadm = 'N', vendevolucao = 'N'"));
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    w.txtCheque->setFocus();
    digitar(QStringLiteral("101"));
    w.BitBtn2->setFocus();
    tecla(Qt::Key_Space);
    w.DBGrid1->setFocus();
    tecla(Qt::Key_F2);
    menuPorTeclas(w.rxdevolver, QStringLiteral("De&volver (Cheque devolvido da compensação)"));
    ASSERT_TRUE(w.pnlDevolucao->isVisible());
    mostrar(w);
    tecla(Qt::Key_Space);
    // Refused before any release is asked.
    EXPECT_EQ(r.dialogCount(), 0);
    // A single text: the refusal comes in place of the usual "Confirma devolução ?".
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Cheque de movimentado já encerrado ! Somente pode ser devolvido"
                                                     " pelo caixa administrativo !")}));
    // Of today, the release of vendevolucao is asked; refused, nothing is written.
    c.exec(QStringLiteral("update cheques set data = current_date"));
    r.clear();
    r.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    w.btConfDevolucao->setFocus();
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.dialogCount(), 1);
    // Turning down the release ends the attempt without a message and before the confirmation
    // question.
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_EQ(rows("select semfundo, depositado from cheques"), QStringList({"N S"}));
    EXPECT_EQ(rows("select count(*) from dbcheques"), QStringList({"0"}));
}

// The return is made to fail in the middle by a trigger, then confirmed again from the same panel,
// to show that the failed attempt left neither rows nor a doubled debt.
TEST_F(DevolucaoChequesTelaTest, AReturnThatFailsWritesNothingAndCanBeConfirmedAgain)
{
    cheque("101", "100.00", QStringLiteral("current_date"));
    c.exec(QStringLiteral("update cheques set depositado = 'S', interpolador = 'DEP00001', contabancaria = '100'"));
    c.exec(QStringLiteral("insert into movcontasbanco (conta, movimento, valorcredito, data, historico, codigofilial,"
                          " interpolador) values ('100', 'credito', 100, current_date, 'Crédito de cheques', '00001',"
                          " 'DEP00001')"));
    // A trigger of this name left by an interrupted run would make the create below fail.
    c.exec(QStringLiteral("drop trigger if exists falha_devolucao_tela"));
    // The signal makes the server refuse the batch row with a text of our own, which can then be
    // recognised in the message on the screen.
    c.exec(QStringLiteral("create trigger falha_devolucao_tela before insert on dbcheques for each row"
                          " signal sqlstate '45000' set message_text = 'disco cheio'"));
    Responder r;
    T_frmChequeCons w;
    mostrar(w);
    w.txtCheque->setFocus();
    digitar(QStringLiteral("101"));
    w.BitBtn2->setFocus();
    tecla(Qt::Key_Space);
    w.DBGrid1->setFocus();
    tecla(Qt::Key_F2);
    menuPorTeclas(w.rxdevolver, QStringLiteral("De&volver (Cheque devolvido da compensação)"));
    ASSERT_TRUE(w.pnlDevolucao->isVisible());
    mostrar(w);
    r.answer(true);
    tecla(Qt::Key_Space);
    // Fatal, because the lines below index the second text.
    ASSERT_EQ(r.texts().size(), 2);
    EXPECT_TRUE(r.texts()[1].startsWith(QStringLiteral("Informe o erro abaixo ao suporte : \r\r")));
    EXPECT_TRUE(r.texts()[1].contains(QStringLiteral("disco cheio")));
    // The question comes first and the failure second, shown as an error ('E') that carries the
    // server's own text.
    EXPECT_EQ(r.messages()[1].tipo, QLatin1Char('E'));
    // Nothing written; the panel stays open for another try.
    EXPECT_TRUE(w.pnlDevolucao->isVisible());
    EXPECT_EQ(rows("select semfundo, depositado, interpolador from cheques"), QStringList({"N S DEP00001"}));
    // The one row is the deposit's credit; a debit left behind would make it two.
    EXPECT_EQ(rows("select count(*) from movcontasbanco"), QStringList({"1"}));
    EXPECT_EQ(rows("select count(*) from pendencias"), QStringList({"0"}));
    EXPECT_EQ(BancoTest::s(QStringLiteral("select debitoch from clientes")), QStringLiteral("500.0000"));
    c.exec(QStringLiteral("drop trigger falha_devolucao_tela"));
    r.clear();
    r.answer(true);
    // The cheque is not marked again: the panel kept it through the failure.
    w.btConfDevolucao->setFocus();
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.texts(),
              QStringList({QStringLiteral("Confirma devolução ?"), QStringLiteral("Cheque devolvido com sucesso!")}));
    EXPECT_EQ(rows("select semfundo from cheques"), QStringList({"S"}));
    // 500 + 100, added once although the return was confirmed twice.
    EXPECT_EQ(BancoTest::s(QStringLiteral("select debitoch from clientes")), QStringLiteral("600.0000"));
}

} // namespace
