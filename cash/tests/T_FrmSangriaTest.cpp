// The withdrawal window as the operator drives it: a withdrawal of each kind (plain, bank deposit, bank
// debit, employee advance, transfer to another register, cash refund of a return) writes its rows and
// shows its messages; the right of each mode; the closed till; the balance limit with a fiscal printer.

#include "cash/Sangria.h"
#include "cash/screens/T_FrmSangria.h"
#include "cash/tests/SangriaJanelaFixture.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/Servicos.h"
#include "fiscal/tests/CupomDepois.h"
#include "cash/AberturaCaixa.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace sangriajanela;

namespace janelasangriatest {

// Fills the fields the way a finished entry leaves them. Setting a combo's text from code does not
// raise the signal Qt sends when a user picks an item, so the selection handler is called by hand.
// The texts must match the list entries, code and description together.
void preencher(T_FrmSangria& f, const char* valor, const char* subconta, const char* historico = "lanche")
{
    f.txtValor->setText(QString::fromLatin1(valor));
    f.cboconta->setCurrentText(QStringLiteral("00001 GERAIS"));
    f.cbosubconta->setCurrentText(QString::fromLatin1(subconta));
    f.cbosubcontaSelect();
    f.txtHistorico->setText(QString::fromLatin1(historico));
}

// The posting with the highest id_inc is the latest. The data set is empty when nothing was
// posted, so a caller should check that before reading fields.
DataSet ultima()
{
    return testkit::db().select(QStringLiteral("select * from movdespesas order by id_inc desc limit 1"));
}

} // namespace janelasangriatest

using namespace janelasangriatest;

class T_FrmSangriaTest : public SangriaJanelaTest {};

TEST_F(T_FrmSangriaTest, WithdrawalOfEachKindWritesItsRowsAndPrintsTheSlip)
{
    // Gives BIA a till of the day, which the transfer case needs as its destination.
    testkit::db().exec(QStringLiteral("insert into caixa (operador, CodigoFilial, tipopagamento, valor, data)"
                                      " values ('BIA', '00001', 'SI', 10, current_date)"));
    // marcar runs after the common fields are filled and before the confirmation, so it holds just
    // what sets this kind apart. sangria is the mode expected in the stored row, which can differ
    // from the mode the window was opened in.
    struct Caso {
        const char* nome;
        const char* subconta;
        std::function<void(T_FrmSangria&)> marcar;
        const char* sangria;
        const char* conferir; // a count that must be 1, %1 the posting's number, %2 its tie key
    };
    // The deposit case ticks no box: sub-account 00002 is flagged for bank credit, and choosing
    // the bank account completes it.
    const std::vector<Caso> casos = {
        {"plain", "00001 LANCHE", [](T_FrmSangria&) {}, "S",
         "select count(*) from movdespesas where id_inc = %1 and descricaosubconta = 'LANCHE' and despesa = 'S'"},
        {"bank deposit", "00002 DEPOSITO",
         [](T_FrmSangria& f) { f.cboContaBanco->setCurrentText(QStringLiteral("BB-1")); }, "S",
         "select count(*) from movcontasbanco where movimento = 'credito' and valorcredito = 25 and interpolador = '%2'"},
        {"bank debit", "00001 LANCHE",
         [](T_FrmSangria& f) {
             // The debit makes the window store the posting with sangria 'N', although it was
             // opened with "S".
             f.ChkDb->setChecked(true);
             f.cboContaBanco->setCurrentText(QStringLiteral("BB-1"));
             f.txtcheque->setText(QStringLiteral("77"));
         },
         "N", "select count(*) from movcontasbanco where movimento = 'debito' and cheque = 77 and interpolador = '%2'"},
        {"employee advance", "00001 LANCHE",
         [](T_FrmSangria& f) {
             f.chkfunc->setChecked(true);
             // setChecked does not send a click, so the handler has to be called for the window to
             // react to the box.
             f.chkfuncClick();
             f.cbofuncEnter();
             // The fixture has one employee, so the first entry is JOAO.
             f.cbofunc->setCurrentIndex(0);
         },
         "S", "select count(*) from movfuncionarios where nome = 'JOAO' and debito = 25 and interpolador = '%2'"},
        {"transfer", "00003 DEVOLUCOES",
         [](T_FrmSangria& f) {
             f.cboCaixaEnter();
             f.cboCaixa->setCurrentText(QStringLiteral("BIA"));
         },
         "S",
         "select count(*) from caixa where operador = 'BIA' and tipopagamento = 'SU' and historico = 'TR Transferência %2'"},
    };
    // Each kind gets a fresh window and responder, so that neither ticks nor recorded texts carry
    // over from the case before.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        testkit::Responder r;
        QString previa, legenda;
        // No answers are queued here. Both questions take the responder's default, which has to be
        // yes, for the posting is written and the preview opens.
        r.onDialog(guardarPrevia(previa, &legenda));
        T_FrmSangria f;
        f.sangria = QStringLiteral("S");
        f.FormShow();
        preencher(f, "25", c.subconta);
        c.marcar(f);
        f.btConfirmaClick();

        // The whole list is compared, so an additional message fails the case as surely as a
        // missing one.
        EXPECT_EQ(r.texts(),
                  QStringList({QStringLiteral("Confirma retirada ?"), QStringLiteral("Imprimir Sangria ? ")}));
        // btConfirmaClick hands back no number, so the posting is found as the latest row.
        const DataSet d = ultima();
        ASSERT_FALSE(d.isEmpty());
        const QString numero = d.field(QStringLiteral("id_inc")).asString();
        EXPECT_EQ(d.field(QStringLiteral("sangria")).asString(), QString::fromLatin1(c.sangria));
        EXPECT_EQ(d.field(QStringLiteral("valor")).asCurrency(), cashtest::moeda("25"));
        EXPECT_EQ(d.field(QStringLiteral("descricaoconta")).asString(), QStringLiteral("GERAIS"));
        const QString chave = d.field(QStringLiteral("interpolador")).asString();
        // No query holds both markers, which is why replace is used. Chained arg calls would fill
        // the lowest marker present, so a query with just %2 would receive the posting's number
        // where its key belongs.
        EXPECT_EQ(contarSangria(QString::fromUtf8(c.conferir)
                                    .replace(QLatin1String("%1"), numero)
                                    .replace(QLatin1String("%2"), chave)),
                  1);
        EXPECT_EQ(legenda, QStringLiteral("Prévia da Sangria"));
        EXPECT_TRUE(previa.contains(QStringLiteral("SANGRIA  DE  CAIXA  n.: ") + numero)) << previa.toStdString();
        // The text printout without a fiscal printer clears the amount for the next withdrawal.
        EXPECT_EQ(f.txtValor->text(), QStringLiteral("0.00"));
        // The button is available again, so the same window can take another withdrawal.
        EXPECT_TRUE(f.btConfirma->isEnabled());
    }
}

// The figures are chosen so that each effect shows: 3 units in stock and 1 retained at cost 12,
// and 2 units returned at cost 10 and price 15. Return 8 is still open (encerrado 'N') and return
// 9 is closed.
TEST_F(T_FrmSangriaTest, RefundOfAFinishedReturnTakesItsValueAndPutsTheStockBack)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral(
        "insert into produtos (codigofilial, codigo, descricao, quantidade, qtdretida, custo, customedio)"
        " values ('00001', 'P1', 'a', 3, 1, 12, 12)"));
    c.exec(QStringLiteral(
        "insert into devolucao (numero, codigofilial, codigo, grade, produto, quantidade, preco, total,"
        " custo, vendedor, encerrado, finalizada) values (9, '00001', 'P1', 'M', 'CAMISA', 2, 15, 30, 10,"
        " '007', 'S', 'N'), (8, '00001', 'P1', '', 'CAMISA', 1, 15, 15, 10, '007', 'N', 'N')"));
    testkit::clearTables({"produtosgrade"});
    c.exec(QStringLiteral(
        "insert into produtosgrade (codigofilial, codigo, grade, quantidade) values ('00001', 'P1', 'M', 1)"));
    testkit::Responder r;
    r.onDialog([](QDialog&) { return int(QDialog::Accepted); });
    T_FrmSangria f;
    f.sangria = QStringLiteral("S");
    f.FormShow();
    f.chkdev->setChecked(true);
    f.chkdevClick();
    // Number 8 exists in the table, but a return that was not closed gets the same message as one
    // that cannot be found.
    f.nrdevolucao->setText(QStringLiteral("8"));
    f.nrdevolucaoExit();
    EXPECT_EQ(r.lastText(), QStringLiteral("Devolução não encontrada ou já encerrada !"));

    f.nrdevolucao->setText(QStringLiteral("9"));
    f.nrdevolucaoExit();
    // The amount comes from the return itself, 2 x 15 = 30, and the field is locked so that the
    // refund cannot differ from it.
    EXPECT_EQ(f.txtValor->text(), QStringLiteral("30.00"));
    EXPECT_FALSE(f.txtValor->isEnabled());
    f.cboconta->setCurrentText(QStringLiteral("00001 GERAIS"));
    // LANCHE has despesa 'S', so leaving the field raises the refusal; the refund then goes
    // through on DEVOLUCOES, which is not an expense.
    f.cbosubconta->setCurrentText(QStringLiteral("00001 LANCHE"));
    f.cbosubcontaExit();
    EXPECT_EQ(r.lastText(), QStringLiteral("Devolução de produtos não pode ser uma conta de despesas !"));
    f.cbosubconta->setCurrentText(QStringLiteral("00003 DEVOLUCOES"));
    f.cbosubcontaSelect();
    r.clear();
    f.btConfirmaClick();

    EXPECT_EQ(ultima().field(QStringLiteral("devolucaonumero")).asInteger(), 9);
    // Stock becomes 3 + 2 = 5. The average cost checked next divides by 6, because the retained
    // unit counts in the average but not in this quantity: (20 + 48) / 6 = 11.33.
    EXPECT_EQ(contarSangria(QStringLiteral("select cast(quantidade as signed) from produtos where codigo = 'P1'")), 5);
    // (2 x 10 + (3 + 1) x 12) / 6
    EXPECT_EQ(c.scalar(QStringLiteral("select customedio from produtos where codigo = 'P1'")).toString().left(5),
              QStringLiteral("11.33"));
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from caixa where tipopagamento = 'DV' and valor = 30")), 1);
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from devolucao where numero = 9 and finalizada = 'S'")), 1);
    // qtdanterior keeps the stock as it was before the units came back, so it must be taken before
    // produtos is updated.
    EXPECT_EQ(contarSangria(QStringLiteral("select cast(qtdanterior as signed) from devolucao where numero = 9")), 3);
    // The returned row has grade M, so that grade's own stock moves as well: 1 + 2 = 3.
    EXPECT_EQ(contarSangria(QStringLiteral("select cast(quantidade as signed) from produtosgrade where codigo = 'P1'")),
              3);
    // The sale is reversed by a negative line of the returned item, with the return's seller.
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from venda where numerodevolucao = 9 and quantidade = -2"
                                           " and total = -30 and vendedor = '007' and produto = 'CAMISA'")),
              1);
    EXPECT_EQ(
        contarSangria(QStringLiteral("select count(*) from caixa where tipopagamento = 'DV' and vendedor = '007'")), 1);
}

TEST_F(T_FrmSangriaTest, EveryModeNeedsItsRight)
{
    struct Caso {
        const char* modo;
        const char* direito;
    };
    // Each mode is tried with exactly one right missing, so a window that asked for the wrong
    // column would let one of the cases through.
    for (const Caso& c : {Caso{"S", "outretirada"}, Caso{"X", "outretirada"}, Caso{"N", "Despesaslancar"}}) {
        SCOPED_TRACE(c.modo);
        // Both rights are granted again in each round and then one is withdrawn; otherwise the
        // right removed in the round before could cause the denial.
        direito(QStringLiteral("ANA"), QStringLiteral("outretirada"), "S");
        direito(QStringLiteral("ANA"), QStringLiteral("Despesaslancar"), "S");
        direito(QStringLiteral("ANA"), QString::fromLatin1(c.direito), "N");
        testkit::Responder r;
        T_FrmSangria f;
        f.sangria = QString::fromLatin1(c.modo);
        f.FormShow();
        EXPECT_FALSE(f.btConfirma->isEnabled());
        EXPECT_FALSE(f.btVerLanca->isEnabled());
        preencher(f, "25", "00001 LANCHE");
        // The handler is called directly, past the disabled button. No row may appear this way
        // either, and the operator must have been told once in all, not at the opening and again
        // at the confirmation.
        f.btConfirmaClick();
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Acesso negado!")});
        EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from movdespesas")), 0);
    }
}

TEST_F(T_FrmSangriaTest, ClosedTillShowsTheBankDebitPresentationAndRefusesThePosting)
{
    // Replaces the value SetUp set and must come before FormShow, which chooses the presentation.
    glb_caixaAberto = 0;
    testkit::Responder r;
    T_FrmSangria f;
    f.sangria = QStringLiteral("S");
    f.FormShow();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sangria (caixa fechado! Lançamento de débito bancário )"));
    EXPECT_TRUE(f.ChkDb->isChecked());
    EXPECT_FALSE(f.ChkDb->isEnabled());
    EXPECT_FALSE(f.chkCR->isEnabled());
    // The window was opened with "S" and changes its own mode to N when the till is closed.
    EXPECT_EQ(f.sangria, QStringLiteral("N"));
    preencher(f, "25", "00001 LANCHE");
    // The window now presents a bank debit, yet the confirmation still asks for an open till and
    // writes nothing.
    f.btConfirmaClick();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Lançamentos apenas com caixa aberto !")});
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from movdespesas")), 0);
}

TEST_F(T_FrmSangriaTest, WithAFiscalPrinterTheAmountIsLimitedByTheTillBalance)
{
    // The simulated printer is shared between tests, so its totals are reset before the
    // withdrawals are compared.
    devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(devices::Vendor::Bematech);
    ecf.reset();
    dispositivos("1 - Bematech");
    // The opening float of 50 is the balance the amount is measured against.
    cashtest::inserir({.tipopagamento = QStringLiteral("SI"),
                       .dpfinanceiro = QStringLiteral("Saldo inicial"),
                       .valor = QStringLiteral("50")});
    testkit::Responder r;
    T_FrmSangria f;
    f.sangria = QStringLiteral("S");
    f.FormShow();
    // One cent over the balance is refused, while the exact 50 below is accepted: the limit is
    // "greater than", not "equal or greater".
    preencher(f, "50.01", "00001 LANCHE");
    f.btConfirmaClick();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Valor maior que o saldo de caixa !")});

    // The refusal must not count in the next comparison, which expects just the two questions.
    r.clear();
    // Answers are used up in the order in which the window asks, so their order here has to follow
    // the flow.
    r.answer(true);  // Confirma retirada ?
    r.answer(false); // Imprimir 2ª via ?
    // The same window is used again: a refused confirmation leaves it ready for a corrected
    // amount.
    preencher(f, "50", "00001 LANCHE");
    f.btConfirmaClick();
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Confirma retirada ?"), QStringLiteral("Imprimir 2ª via ? ")}));
    EXPECT_EQ(ecf.sangrias(), cashtest::moeda("50"));
    // The fiscal printer's road keeps the window as it is until the operator closes it.
    EXPECT_EQ(f.txtValor->text(), QStringLiteral("50"));
    // Since the amount stays in its field, the disabled button keeps a second press from posting
    // it twice.
    EXPECT_FALSE(f.btConfirma->isEnabled());
    _dm5().ClientDataSetECF = DataSet();
}

// Each case leaves out one thing and is otherwise complete, so the single message expected names
// exactly that omission.
TEST_F(T_FrmSangriaTest, ConfirmationChecksShowTheirMessages)
{
    struct Caso {
        const char* nome;
        const char* valor;
        const char* subconta;
        std::function<void(T_FrmSangria&)> marcar;
        const char* texto;
    };
    // In the case of a bank without a box, the sub-account is an expense without a bank flag, so
    // the window cannot tell by itself whether a credit or a debit is meant. In the deposit case
    // the flag decides and the account is what is lacking.
    const std::vector<Caso> casos = {
        {"no sub-account", "10", "", [](T_FrmSangria&) {}, "Conta e sub-conta não podem ser vazias !"},
        {"no amount", "", "00001 LANCHE", [](T_FrmSangria&) {}, "Digite um valor para sangria!"},
        {"deposit without bank", "10", "00002 DEPOSITO", [](T_FrmSangria&) {},
         "Escolha uma conta bancária para depósito. Conta despesa exige uma conta !"},
        {"bank without a box", "10", "00001 LANCHE",
         [](T_FrmSangria& f) { f.cboContaBanco->setCurrentText(QStringLiteral("BB-1")); },
         "Para depósito bancário, marque uma das opções Crédito ou Débito !"},
        {"advance without employee", "10", "00001 LANCHE",
         [](T_FrmSangria& f) {
             // The advance is ticked but cbofunc is left without a choice.
             f.chkfunc->setChecked(true);
             f.chkfuncClick();
         },
         "Escollha um funcionário para debitar o vale !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        testkit::Responder r;
        T_FrmSangria f;
        f.sangria = QStringLiteral("S");
        f.FormShow();
        preencher(f, c.valor, c.subconta);
        c.marcar(f);
        f.btConfirmaClick();
        EXPECT_EQ(r.texts(), QStringList{QString::fromUtf8(c.texto)});
    }
    // Counted once after the loop, so it covers the refusals of the whole table.
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from movdespesas")), 0);
}

// The window is filled from outside with the keys of the instalments being paid, and posting the
// withdrawal marks those rows as paid.
TEST_F(T_FrmSangriaTest, CommissionPaymentMarksExactlyItsInstalmentsAndClosesTheWindow)
{
    Connection& c = testkit::db();
    testkit::clearTables({"crmovclientespagas"});
    // Instalments 1 and 2 agree in seller and kind, 3 differs in kind and 4 in seller. Marking by
    // seller and kind would therefore take 2 as well; marking by key takes just 1.
    c.exec(QStringLiteral("insert into crmovclientespagas (inc, vendedor, dpfinanceiro, comissaopaga) values"
                          " (1, '007', 'Venda', 'N'), (2, '007', 'Venda', 'N'), (3, '007', 'Servicos', 'N'),"
                          " (4, '008', 'Venda', 'N')"));
    testkit::Responder r;
    r.onDialog([](QDialog&) { return int(QDialog::Accepted); });
    T_FrmSangria f;
    // Unlike in the other tests, the fields are filled before FormShow, which must leave them as
    // they are; the description read back at the end shows that it did.
    f.txtValor->setText(QStringLiteral("30"));
    f.cboconta->setCurrentText(QStringLiteral("00001 GERAIS"));
    f.cbosubconta->setCurrentText(QStringLiteral("00001 LANCHE"));
    f.cboconta->setEnabled(false);
    f.cbosubconta->setEnabled(false);
    // Instalment 2 was paid after the commission was computed: it is not among the keys.
    f.parcelasComissao = {1};
    f.txtHistorico->setText(QStringLiteral("Pg.Mens.Distribuidor JOSE"));
    f.sangria = QStringLiteral("S");
    f.FormShow();
    f.btConfirmaClick();
    // group_concat lists the marked keys, so the test learns which one was marked and not merely
    // how many. The lone key 1 reads as the number 1, whereas a list such as 1,2 is not a number
    // and would not compare equal.
    EXPECT_EQ(contarSangria(QStringLiteral("select group_concat(inc) from crmovclientespagas where comissaopaga = 'S'")),
              1);
    // A dialog's result starts as Rejected, so Accepted shows that the confirmation itself closed
    // the window.
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(ultima().field(QStringLiteral("historico")).asString(), QStringLiteral("Pg.Mens.Distribuidor JOSE"));
}

TEST_F(T_FrmSangriaTest, CommissionAlreadyPaidElsewherePostsNothing)
{
    Connection& c = testkit::db();
    testkit::clearTables({"crmovclientespagas"});
    // Instalment 2 is already marked, as if another workstation had paid it after this window got
    // its keys.
    c.exec(QStringLiteral("insert into crmovclientespagas (inc, vendedor, dpfinanceiro, comissaopaga) values"
                          " (1, '007', 'Venda', 'N'), (2, '007', 'Venda', 'S')"));
    testkit::Responder r;
    r.onDialog([](QDialog&) { return int(QDialog::Accepted); });
    T_FrmSangria f;
    f.txtValor->setText(QStringLiteral("30"));
    f.cboconta->setCurrentText(QStringLiteral("00001 GERAIS"));
    f.cbosubconta->setCurrentText(QStringLiteral("00001 LANCHE"));
    f.cboconta->setEnabled(false);
    f.cbosubconta->setEnabled(false);
    f.parcelasComissao = {1, 2};
    f.sangria = QStringLiteral("S");
    f.FormShow();
    f.btConfirmaClick();
    // The failure reaches the operator as the general text followed by the reason from
    // ComissaoJaPaga.
    EXPECT_EQ(r.lastText(), QStringLiteral("Não foi possível efetuar a sangria ou imprimir! ") + cash::ComissaoJaPaga());
    // The count is still 1, so instalment 1, which was free, has not been marked either: the
    // payment takes all its instalments or none.
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from crmovclientespagas where comissaopaga = 'S'")), 1);
    EXPECT_EQ(contarSangria(QStringLiteral("select count(*) from movdespesas")), 0);
}

// A withdrawal on a Bematech workstation as the operator types it: amount, account and sub-account by
// their codes, the description, Enter on "&Confirma"; the printer registers it and prints the second
// copy with the texts the withdrawal window showed.
TEST_F(T_FrmSangriaTest, AWithdrawalTypedOnTheKeyboardIsPostedAndPrinted)
{
    dispositivos("1 - Bematech");
    devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(devices::Vendor::Bematech);
    ecf.reset();
    // The operations are global state shared with other tests. They are saved here, set to the
    // standard ones for this test, and put back afterwards.
    const cash::OperacoesEcfCaixa antes = cash::operacoesEcf();
    cash::operacoesEcf() = cash::operacoesEcfPadrao();
    // The version is printed in the heading of the second copy, where the test looks for it.
    glb_versao = QStringLiteral("1.0.0");
    // With a fiscal printer the amount is limited by the balance, so the till needs a float above
    // the 50 that is typed.
    testkit::db().exec(
        QStringLiteral("insert into caixa (operador, CodigoFilial, tipopagamento, dpfinanceiro, valor, data)"
                       " values ('ANA', '00001', 'SI', 'Saldo inicial', 100, current_date)"));
    testkit::Responder r;
    r.answer(true); // "Confirma retirada ?"
    r.answer(true); // "Imprimir 2ª via ? "
    QStringList focos;
    // abrir creates the window itself, so the test reaches it through this callback, which does
    // the typing and hands back the dialog's result.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmSangria&>(d);
        testkit::mostrar(f);
        // An editable combo can give the focus to its inner line edit, so either widget counts as
        // the field.
        const auto onde = [&f](QWidget* w) {
            return w == f.txtValor                                        ? "valor"
                   : w == f.cboconta || w == f.cboconta->lineEdit()       ? "conta"
                   : w == f.cbosubconta || w == f.cbosubconta->lineEdit() ? "subconta"
                   : w == f.txtHistorico                                  ? "historico"
                   : w == f.btConfirma                                    ? "confirma"
                                                                          : "outro";
        };
        // The focus is noted before each entry and once more at the end: five names for four typed
        // fields, the last being the button.
        focos << QLatin1String(onde(testkit::focado()));
        testkit::digitarEnter(QStringLiteral("50"));
        focos << QLatin1String(onde(testkit::focado()));
        // The operator types just the code. That the stored row and the printout show GERAIS and
        // LANCHE proves that the code was matched to its entry.
        testkit::digitarEnter(QStringLiteral("00001"));
        focos << QLatin1String(onde(testkit::focado()));
        testkit::digitarEnter(QStringLiteral("00001"));
        focos << QLatin1String(onde(testkit::focado()));
        testkit::digitarEnter(QStringLiteral("cofre"));
        focos << QLatin1String(onde(testkit::focado()));
        testkit::tecla(Qt::Key_Return);
        return f.result();
    });
    T_FrmSangria::abrir(nullptr, QStringLiteral("S"));
    // Restored before the first assertion that can leave the test, so that a failure does not
    // carry these operations into the next one.
    cash::operacoesEcf() = antes;
    EXPECT_EQ(focos, (QStringList{QStringLiteral("valor"), QStringLiteral("conta"), QStringLiteral("subconta"),
                                  QStringLiteral("historico"), QStringLiteral("confirma")}));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma retirada ?"), QStringLiteral("Imprimir 2ª via ? ")}));
    const DataSet m = ultima();
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.field(0, QStringLiteral("valor")).asString(), QStringLiteral("50.00"));
    EXPECT_EQ(m.field(0, QStringLiteral("conta")).asString(), QStringLiteral("00001"));
    EXPECT_EQ(m.field(0, QStringLiteral("descricaosubconta")).asString(), QStringLiteral("LANCHE"));
    EXPECT_EQ(ecf.sangrias(), cashtest::moeda("50"));
    const QString fita = ecf.tapeText();
    // The same amount is 50.00 in the database and R$ 50,00 on the tape.
    for (const char* linha : {"TOLV.net - 1.0.0", "SANGRIA DE CAIXA - 2ª VIA", "Op.:ANA", "R$ 50,00",
                              "Conta: 00001 GERAIS", "Sub-conta: 00001 LANCHE", "Hist.:cofre"})
        EXPECT_TRUE(fita.contains(QString::fromUtf8(linha))) << linha << "\n" << fita.toStdString();
    // The second copy's report was closed: the next coupon sells.
    fiscaltest::venderCupomDepois(fiscal::servicos().impressora(), ecf);
}

// The amount takes a decimal number only: letters are refused as they are typed, the comma becomes the
// decimal point and a second separator is refused.
TEST_F(T_FrmSangriaTest, TheAmountFieldTakesOnlyADecimalNumber)
{
    testkit::Responder r;
    QString valor;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmSangria&>(d);
        testkit::mostrar(f);
        EXPECT_EQ(testkit::focado(), f.txtValor);
        // Key by key: 1 is taken, a is refused, 2 is taken, the comma turns into a point, 3 is
        // taken, the second comma is refused and 4 is taken, which leaves 12.34.
        testkit::digitar(QStringLiteral("1a2,3,4"));
        // Read while the dialog is still open, because the window belongs to abrir and the test
        // holds no other handle to it.
        valor = f.txtValor->text();
        return int(QDialog::Rejected);
    });
    T_FrmSangria::abrir(nullptr, QStringLiteral("S"));
    EXPECT_EQ(valor, QStringLiteral("12.34"));
}
