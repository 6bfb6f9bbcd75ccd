// The payment screen's cheque and store-credit panels and the loyalty discount, driven as the cashier
// drives them: keys to the focused widget and clicks on the panels' buttons. Two cheques filled on the
// simulated cheque printer; three store-credit instalments released by a supervisor; a return credit
// plus cash after the loyalty card's discount.

#include "PosTestSupport.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "devices/ChequePrinter.h"
#include "platform/testkit/Usuario.h"
#include "pos/CreditoCliente.h"
#include "pos/Servicos.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// GoogleTest looks for PrintTo in the namespace of the printed type, so these two stand outside
// postest, in the global one where QString lives. With them a failed comparison shows readable
// text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// The separator keeps the entries apart, since the texts compared contain spaces themselves.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace postest {

namespace {

// The name of the widget holding the focus. The tests put it in front of a field's text to record
// where a key led.
QString focoPainel()
{
    return testkit::nomeFocado();
}

} // namespace

// Sets up a printer, a customer with a credit of 10.00 and a supervisor, so that the common sale
// of 21.00 exceeds the credit and needs a release. Dialogs are answered by handlers queued on the
// responder before the key that opens them.
class PaineisPagamentoTeclado : public PosTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first; what follows changes and empties tables on top of it.
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "clientes", "cheques",
                              "crmovclientes", "bancos", "devolucao", "auditoria", "dependentes", "situacaocli"});
        Connection& c = testkit::db();
        configurarEcf('0');
        c.exec(QStringLiteral("update ecf set impressoracheque='1', tef='N', modelocarne='00', modelopromiss='0' where id=:id"),
               {{QStringLiteral("id"), glb_ip}});
        // Loaded after the update, so that the settings in use are those just written; the same
        // order is kept for configfinanc below.
        config::carregarEcf(glb_ip);
        c.exec(QStringLiteral("update configfinanc set diascorridosvencimentos='N', diasvencimento=40"));
        config::carregarConfigFinanc(glb_filial);
        c.exec(QStringLiteral("update filiais set empresa='MERCADO BOM PRECO LTDA', cidade='RECIFE'"));
        // The code 1 is what the cheque printer's tape shows as 001.
        c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (1, 'BANCO X'), (237, 'BRADESCO')"));
        // The panels are expected to fill in the CPF, the city and the address from this record,
        // and the credit of 10 is what the sale exceeds.
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, endereco, numero, bairro, cidade, telefone, credito)"
                              " values (7, 'JOAO DA SILVA', '52998224725', 'RUA DAS FLORES', '45', 'BOA VISTA',"
                              " 'RECIFE', '8133330000', 10)"));
        // The supervisor holds the rights that the operator may lack. The password that
        // liberarComoSupervisor types is set by gravarSenha just after.
        c.exec(QStringLiteral("insert into senhas (operador, senha, clisaldo, gerente, lancarbonusvenda) values"
                              " ('SUP', '', 'S', 'S', 'S')"));
        acesso::gravarSenha(c, QStringLiteral("SUP"), QStringLiteral("sup1"));
        // The tape is shared by the tests of the process, so it starts empty for the cheque test
        // to compare it whole.
        devices::cheque::limpar();
        // The customer list as a picker: the customer whose code (or start of name) was typed.
        pos::servicos().escolherCliente = [this](QWidget*, const QString& texto, bool porCodigo) {
            // Notes what was looked up and whether by code, so a test can tell that the typed text
            // led to one search of the right sort.
            procurados << texto + (porCodigo ? QStringLiteral(" (código)") : QString());
            // A code must match exactly, while a name matches by its beginning and takes one row
            // at most.
            return testkit::db().select(porCodigo ? QStringLiteral("select * from clientes where codigo=:t")
                                                  : QStringLiteral("select * from clientes where nome like "
                                                                   "concat(:t, '%') limit 1"),
                                        {{QStringLiteral("t"), texto}});
        };
        // Answered in place with no name, so no window for dependants has to be driven.
        pos::servicos().escolherDependente = [](QWidget*, qint64, const QString&) { return QString(); };
    }

    // The supervisor SUP releases the next request.
    void liberarComoSupervisor()
    {
        // Queues a handler and returns at once: it must be called before the action that makes the
        // release dialog open, and after the handlers of dialogs that open earlier.
        responder->onDialog(
            [](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("sup1")); });
    }

    // Page Up, the payment screen driven as queued; its credit refusal released by SUP, the credit message
    // confirmed and no receipt printed.
    void pagarComCreditoLiberado()
    {
        // The caller has to queue the payment screen's own handler before calling this, as the
        // queue is served in the order in which the dialogs appear.
        liberarComoSupervisor(); // opens inside the payment screen, so queued after it
        responder->answer(true);  // the credit message
        responder->answer(false); // "Imprimir cupom  N ? "
        // The dialogs run inside this key press. When it returns the payment screen has closed,
        // and the tests can read what their handlers stored.
        testkit::tecla(Qt::Key_PageUp);
    }

    // Two units of product 789 make 21.00, that is 10.50 each, the total that the tests build on.
    // The function returns void because ASSERT_EQ needs that to leave early.
    void venderArroz(T_PDV2& itens)
    {
        testkit::mostrar(itens);
        testkit::digitar(QStringLiteral("2*789"));
        testkit::tecla(Qt::Key_Return);
        ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("21.00"));
    }

    QStringList linhas(const QString& sql) { return testkit::linhas(testkit::db(), sql); }

    // Filled by the customer picker installed in SetUp, in the order of the searches.
    QStringList procurados;
};

// With nothing paid in the fields before it, the cheque takes all of the 21.00. It is split in
// two, the customer's credit is exceeded and released, and both cheques come out on the simulated
// printer.
TEST_F(PaineisPagamentoTeclado, TwoChequesPayTheSaleAndAreFilledOnTheChequePrinter)
{
    T_PDV2 itens;
    venderArroz(itens);
    // The focused widget and a field's text after each important key. Compared as one list at the
    // end, so a failure shows the whole path.
    QStringList passos;
    int doc = 0;
    responder->onDialog([&](QDialog& d) {
        // The cast is to a reference: should another dialog open first, it throws instead of going
        // on with the wrong screen.
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        testkit::digitarEnter(QStringLiteral("0")); // no cash
        testkit::digitarEnter(QStringLiteral("0")); // no store credit
        testkit::digitarEnter(QStringLiteral("0")); // no vouchers
        // Three zeros lead the focus to the cheque field, which already offers the whole 21.00.
        passos << focoPainel() + QLatin1Char(' ') + f.cheque->text();
        // Enter accepts the amount offered and opens the cheque panel with the focus on the
        // customer.
        testkit::tecla(Qt::Key_Return);
        passos << focoPainel() + QLatin1Char(' ') + QString::number(f.pnlCh->isVisible());
        // The customer is looked for by name here. The holder's name and the city are then filled
        // in from the record.
        testkit::digitarEnter(QStringLiteral("JOAO DA SILVA"));
        passos << focoPainel() + QLatin1Char(' ') + f.txtnomech->text() + QLatin1Char(' ') + f.Edit10->text();
        testkit::digitarEnter(QStringLiteral("BANCO X"));
        testkit::digitarEnter(QStringLiteral("0012"));
        // The number of the first cheque; the second one takes the next, 501.
        testkit::digitarEnter(QStringLiteral("500"));
        testkit::tecla(Qt::Key_Tab); // not cashed today
        testkit::tecla(Qt::Key_Return); // the holder: the customer
        passos << focoPainel() + QLatin1Char(' ') + f.txtcpfch->text();
        testkit::tecla(Qt::Key_Return);
        testkit::tecla(Qt::Key_Return); // city
        testkit::tecla(Qt::Key_Return); // phone
        // The due date is proposed by the screen and accepted with the Enter that follows.
        passos << focoPainel() + QLatin1Char(' ') + f.vencimentoch->text();
        testkit::tecla(Qt::Key_Return);
        testkit::digitarEnter(QStringLiteral("30")); // replaces the interval shown
        // Two cheques for 21.00: the label shows 10.50 for each.
        testkit::digitarEnter(QStringLiteral("2"));
        passos << focoPainel() + QLatin1Char(' ') + f.Label34->text();
        testkit::clicar(f.btokcheque);
        // The document number is copied while the screen still exists; the variable outside the
        // handler is what the checks use later.
        doc = f.doc;
        return f.result();
    });
    pagarComCreditoLiberado();

    EXPECT_EQ(passos, (QStringList{QStringLiteral("cheque 21.00"), QStringLiteral("txtclientecheque 1"),
                                   QStringLiteral("TxtBanco JOAO DA SILVA RECIFE"),
                                   QStringLiteral("txtcpfch 52998224725"), QStringLiteral("vencimentoch 10/01/2027"),
                                   QStringLiteral("btokcheque 10.50")}));
    // Without a document the queries below would have nothing to look for, so the test stops here.
    ASSERT_GT(doc, 0);
    // The credit of 10.00 was exceeded: told, and released by the supervisor.
    const QStringList textos = responder->texts();
    // Guards front() and mid(1) below, which need the credit message to be there.
    ASSERT_GE(textos.size(), 1);
    EXPECT_TRUE(textos.front().startsWith(QStringLiteral("ATENÇÃO, CRÉDITO INSUFICIENTE !"))) << textos.front().toStdString();
    // The order matters: the receipt question comes before those about the cheques. Those have no
    // queued answer and get the responder's own, with which both cheques are filled. The question
    // about placing the cheque is asked once per cheque.
    EXPECT_EQ(textos.mid(1), (QStringList{QStringLiteral("Imprimir cupom  %1 ? ").arg(doc), QStringLiteral("Preencher cheque ?"),
                                          QStringLiteral("Coloque o cheque e confirme ?"),
                                          QStringLiteral("Coloque o cheque e confirme ?")}));
    // Each cheque is a row of 10.50 with its own number. An interval of 30 keeps the day of the
    // month: 10/01 is followed by 10/02, where thirty counted days would give 09/02.
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', valor, vencimento, cheque, banco, nomecheque) from cheques"
                                    " where documento=%1 order by vencimento")
                         .arg(doc)),
              (QStringList{QStringLiteral("10.5000 2027-01-10 500 BANCO X JOAO DA SILVA"),
                           QStringLiteral("10.5000 2027-02-10 501 BANCO X JOAO DA SILVA")}));
    // One tape line per cheque, with the bank's code in three digits, the value, the company as
    // payee, its city and that cheque's own due date.
    EXPECT_EQ(devices::cheque::fita(),
              (QStringList{QStringLiteral("CHEQUE 001 10.50 MERCADO BOM PRECO LTDA RECIFE 10/01/2027"),
                           QStringLiteral("CHEQUE 001 10.50 MERCADO BOM PRECO LTDA RECIFE 10/02/2027")}));
    // The release itself, then its row written with the sale: both name the operator and, as "Usuário da
    // liberação", the supervisor.
    EXPECT_EQ(linhas(QStringLiteral("select concat(usuario, ' ', usuariosolicitante) from auditoria order by id")),
              (QStringList{QStringLiteral("ANA SUP"), QStringLiteral("ANA SUP")}));
    // The row tied to the sale states the whole value of 21.00, not the 11.00 by which it passes
    // the credit.
    EXPECT_EQ(linhas(QStringLiteral("select acao from auditoria where tabela='Venda'")),
              QStringList{QStringLiteral("Valor acima do crédito R$:21.00")});
}

// The same sale on store credit: the customer is found by code, the first due date accepted and
// three instalments typed. The refusal for credit is released while the screen is being confirmed.
TEST_F(PaineisPagamentoTeclado, StoreCreditInThreeInstalmentsWithTheExceededCreditReleased)
{
    T_PDV2 itens;
    venderArroz(itens);
    QStringList passos;
    int doc = 0;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        testkit::digitarEnter(QStringLiteral("0")); // no cash
        // With no cash the store-credit field offers the whole total.
        passos << focoPainel() + QLatin1Char(' ') + f.crediario->text();
        testkit::tecla(Qt::Key_Return);
        // The confirming button starts disabled: there is no customer yet to charge.
        passos << focoPainel() + QLatin1Char(' ') + QString::number(f.btConfirmaCR->isEnabled());
        // Digits alone make the search go by code, which procurados records.
        testkit::digitarEnter(QStringLiteral("7"));
        passos << focoPainel() + QLatin1Char(' ') + f.Label36->text() + QLatin1Char(' ') + f.DataVenc->text();
        // The address reads with its number and district apart.
        passos << f.Label39->text();
        testkit::tecla(Qt::Key_Return);
        testkit::digitarEnter(QStringLiteral("3"));
        // 21.00 in three instalments gives 7.00 each, shown by the two labels together.
        passos << focoPainel() + QLatin1Char(' ') + f.Label61->text() + f.Label35->text();
        testkit::tecla(Qt::Key_Return);
        passos << focoPainel();
        testkit::clicar(f.btConfirmaCR);
        doc = f.doc;
        return f.result();
    });
    pagarComCreditoLiberado();

    // A single entry: going on through the other fields and confirming must not search for the
    // customer again.
    EXPECT_EQ(procurados, QStringList{QStringLiteral("7 (código)")});
    // The first text, the credit message, is left out. What remains is the receipt question alone,
    // with no cheque questions.
    EXPECT_EQ(responder->texts().mid(1), QStringList{QStringLiteral("Imprimir cupom  %1 ? ").arg(doc)})
        << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(passos, (QStringList{QStringLiteral("crediario 21.00"), QStringLiteral("txtnomecliente 0"),
                                   QStringLiteral("DataVenc JOAO DA SILVA 10/01/2027"),
                                   QStringLiteral("RUA DAS FLORES, 45, BOA VISTA"),
                                   QStringLiteral("intervalocr 3 x de 7.00"), QStringLiteral("btConfirmaCR")}));
    ASSERT_GT(doc, 0);
    // One row per instalment, numbered as "1/3", due on the 10th of three months in a row and
    // adding up to the 21.00 of the sale.
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', codigo, nome, valor, vencimento, nrparcela) from"
                                    " crmovclientes where documento=%1 order by vencimento")
                         .arg(doc)),
              (QStringList{QStringLiteral("7 JOAO DA SILVA 7.0000 2027-01-10 1/3"),
                           QStringLiteral("7 JOAO DA SILVA 7.0000 2027-02-10 2/3"),
                           QStringLiteral("7 JOAO DA SILVA 7.0000 2027-03-10 3/3")}));
    // The release itself, then its row written with the sale: both name the operator and, as "Usuário da
    // liberação", the supervisor.
    EXPECT_EQ(linhas(QStringLiteral("select concat(usuario, ' ', usuariosolicitante) from auditoria order by id")),
              (QStringList{QStringLiteral("ANA SUP"), QStringLiteral("ANA SUP")}));
    EXPECT_EQ(linhas(QStringLiteral("select acao from auditoria where tabela='Venda'")),
              QStringList{QStringLiteral("Valor acima do crédito R$:21.00")});
    // The customer's debt grows by the whole sale, since nothing was paid at once.
    EXPECT_EQ(linhas(QStringLiteral("select debito from clientes where codigo=7")), QStringList{QStringLiteral("21.0000")});
}

// The store-credit panel's number of instalments and first due date, each entered by a click and typed
// over what it showed: the instalments are those typed, from the date typed.
TEST_F(PaineisPagamentoTeclado, StoreCreditFieldsEnteredByAClickTakeWhatIsTyped)
{
    T_PDV2 itens;
    venderArroz(itens);
    int doc = 0;
    QStringList campos;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        testkit::digitarEnter(QStringLiteral("0")); // no cash
        testkit::tecla(Qt::Key_Return);             // store credit: its panel
        testkit::digitarEnter(QStringLiteral("7"));
        // What the fields show before they are touched: the proposed date and a single instalment.
        campos << f.DataVenc->text() + QLatin1Char(' ') + f.Edit14->text();
        // The click lands in the middle of the field, where a caret would be left inside the old
        // text. The "3" has to replace the "1", not join it as 13 or 31.
        testkit::clicarNoMeio(f.Edit14);
        testkit::digitar(QStringLiteral("3"));
        testkit::clicarNoMeio(f.DataVenc);
        // The date is typed as digits without separators, and the field shows it as 15/01/2027.
        testkit::digitar(QStringLiteral("15012027"));
        campos << f.DataVenc->text() + QLatin1Char(' ') + f.Edit14->text();
        // The button is clicked straight from the date field, so the date just typed has to count
        // without an Enter.
        testkit::clicar(f.btConfirmaCR);
        doc = f.doc;
        return f.result();
    });
    pagarComCreditoLiberado();

    EXPECT_EQ(campos, (QStringList{QStringLiteral("10/01/2027 1"), QStringLiteral("15/01/2027 3")}));
    ASSERT_GT(doc, 0);
    // The instalments follow the typed values: three of 7.00, on the 15th of each month from
    // January.
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', valor, vencimento, nrparcela) from crmovclientes"
                                    " where documento=%1 order by vencimento")
                         .arg(doc)),
              (QStringList{QStringLiteral("7.0000 2027-01-15 1/3"), QStringLiteral("7.0000 2027-02-15 2/3"),
                           QStringLiteral("7.0000 2027-03-15 3/3")}));
}

// A discount of 10% for the loyalty card lowers the total from 21.00 to 18.90, which is then paid
// with 8.90 in cash and a return worth 10.00. The discount must be recorded once and the return
// used up.
TEST_F(PaineisPagamentoTeclado, LoyaltyDiscountThenAReturnPaysTheRestOfTheCash)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("update configfinanc set descontocartaofidelidade=10"));
    // Loaded again because SetUp had loaded the settings before the percentage was written.
    config::carregarConfigFinanc(glb_filial);
    c.exec(QStringLiteral("update senhas set cliverdados='S' where operador='ANA'"));
    // One unit at 10.00, with encerrado 'S' and finalizada 'N': a return that is closed but not
    // yet used in a sale, as the last check shows by its change to 'S'.
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, quantidade, preco, custo, encerrado,"
                          " finalizada) values (5, '00001', '789', 1, 10.00, 4, 'S', 'N')"));
    // The services installed here come after the simple picker of SetUp, so the customer is chosen
    // in a real look-up dialog, which a handler below drives.
    app::instalarServicosClientes();
    T_PDV2 itens;
    venderArroz(itens);
    QStringList passos;
    int doc = 0;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        // The release and the look-up open inside this key press, so the discount is already
        // applied when the next line reads the fields.
        testkit::tecla(Qt::Key_F10);
        // 10% of 21.00 is 2.10, which leaves 18.90 both in the cash field and in the total of the
        // items screen behind.
        passos << focoPainel() + QLatin1Char(' ') + f.dinheiro->text() + QLatin1Char(' ') + f.txtdesconto->text() +
                      QLatin1Char(' ') + itens.txtsoma->text();
        // 18.90 less 8.90 leaves 10.00, exactly the value of the return.
        testkit::digitarEnter(QStringLiteral("8.90"));
        testkit::digitarEnter(QStringLiteral("0")); // no store credit
        testkit::digitarEnter(QStringLiteral("0")); // no vouchers
        testkit::digitarEnter(QStringLiteral("0")); // no cheque
        testkit::digitarEnter(QStringLiteral("0")); // no card
        // The return field offers the rest, after zeros in the fields between.
        passos << focoPainel() + QLatin1Char(' ') + f.devolucao->text();
        testkit::tecla(Qt::Key_Return);
        // The return's number. Its one unit at 10.00 matches the amount in the field, so the panel
        // can be confirmed.
        testkit::digitarEnter(QStringLiteral("5"));
        testkit::clicar(f.BitBtn14);
        doc = f.doc;
        return f.result();
    });
    // Queued after the payment screen and before the look-up, since the release is asked for
    // first.
    liberarComoSupervisor(); // lancarbonusvenda
    // The quick look-up ("Pesquisa de cliente"): the card's code typed, then "&Aceitar".
    responder->onDialog([](QDialog& d) {
        testkit::mostrar(d);
        testkit::digitarEnter(QStringLiteral("7"));
        testkit::clicar(d, QStringLiteral("&Aceitar"));
        return d.result();
    });
    responder->answer(false); // "Imprimir cupom  N ? "
    testkit::tecla(Qt::Key_PageUp);

    EXPECT_EQ(passos, (QStringList{QStringLiteral("dinheiro 18.90 2.10 18.90"), QStringLiteral("devolucao 10.00")}));
    ASSERT_GT(doc, 0);
    // The sale keeps the discount of 2.10 and, as its loyalty card, the customer's code 7.
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', desconto, cartaofidelidade, custos) from contdocs"
                                    " where documento=%1")
                         .arg(doc)),
              QStringList{QStringLiteral("2.10 7 -2.0000")});
    // The discount sits on the cash line alone. On both lines it would count twice; as it is,
    // 8.90, 10.00 and 2.10 add up to 21.00.
    EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor, ' ', vrdesconto) from caixa"
                                    " where documento=%1 order by tipopagamento")
                         .arg(doc)),
              (QStringList{QStringLiteral("DH 8.90 2.10"), QStringLiteral("DV 10.00 0.00")}));
    EXPECT_EQ(linhas(QStringLiteral("select finalizada from devolucao")), QStringList{QStringLiteral("S")});
}

// A return number whose value does not match is told once; "&Cancelar" gives the panel up without
// checking the number again.
TEST_F(PaineisPagamentoTeclado, CancelarDoPainelDeDevolucaoNaoConfereDeNovo)
{
    T_PDV2 itens;
    venderArroz(itens);
    // Starting values that the handler must change: if it did not run, the expected 1, the hidden
    // panel and the focus name would fail to match.
    int antes = -1, depois = -1;
    QString focoDepois;
    bool painelDepois = true;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_PDV3&>(d);
        testkit::mostrar(f);
        // 11.00 in cash leaves 10.00, which passes through the four zeros to the return field.
        testkit::digitarEnter(QStringLiteral("11"));
        for (int i = 0; i < 4; ++i)
            testkit::digitarEnter(QStringLiteral("0")); // store credit, vouchers, cheque, card
        EXPECT_EQ(f.devolucao->text(), QStringLiteral("10.00"));
        testkit::tecla(Qt::Key_Return);
        EXPECT_TRUE(f.pnlDV->isVisible());
        testkit::digitarEnter(QStringLiteral("6")); // no such return
        // Counted before the click, so that a message raised by the click itself can be told from
        // the one about the number.
        antes = int(responder->texts().size());
        // The click takes the focus away from the number field, which could start its check again;
        // the count after it must be the same.
        testkit::clicar(f.BitBtn15);
        depois = int(responder->texts().size());
        painelDepois = f.pnlDV->isVisible();
        focoDepois = testkit::nomeFocado();
        // Leaves the payment screen without confirming, so that the key press that opened it can
        // return.
        testkit::tecla(Qt::Key_Escape);
        return f.result();
    });
    testkit::tecla(Qt::Key_PageUp);
    EXPECT_EQ(antes, 1) << responder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(depois, antes);
    EXPECT_FALSE(painelDepois);
    EXPECT_EQ(focoDepois, QStringLiteral("devolucao"));
    // Giving up must leave no document behind.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from contdocs")), QStringList{QStringLiteral("0")});
}

// Runs the customer check of the store-credit panel over a table: a deactivated customer, a
// restrictive situation, an exceeded credit and an overdue instalment, against the operator's
// right for each. It compares messages, releases, beeps and audit rows.
TEST_F(PaineisPagamentoTeclado, CustomerStatesAndRightsAskTheirReleases)
{
    // The customer 7 on the store-credit panel for 21.00; each right is held only when "S".
    struct Caso {
        const char* nome;
        const char* ativo;
        const char* restritiva; // "" when the situation is not registered
        const char* credito;
        bool atrasado;
        // The name of a column of senhas, put into the update below; valor is what that column
        // receives.
        const char* direito; // the right tested and its value
        const char* valor;
        bool libera;         // the supervisor releases when asked
        QStringList mensagens;
        // How many dialogs the check must open, counted whether the release is given or refused.
        int liberacoes;
        bool aceito;
        int bipes;
    };
    // The expected text comes from the function pos::mensagemCreditoInsuficiente, with the credit
    // of 10 and the 21 asked for.
    const QString insuficiente = pos::mensagemCreditoInsuficiente(QStringLiteral("ANA"), QStringLiteral("JOAO DA SILVA"),
                                                                  Currency::fromUnits(10), Currency::fromUnits(21), true);
    const QString restrito = QStringLiteral("Cliente com situação restritiva 'SPC'");
    // A right held still shows the message but opens no dialog. An empty right works like "N" and
    // asks for the release. Being overdue gives no message, and a deactivated customer is refused
    // without a release being asked. A registered situation beeps five times when restrictive and
    // once when not.
    const Caso casos[] = {
        {"deactivated", "N", "", "100", false, "clisaldo", "S", true, {QStringLiteral("Cliente desativado!")}, 0, false, 0},
        {"restrictive, right held", "S", "S", "100", false, "clirestricao", "S", true, {restrito}, 0, true, 5},
        {"restrictive, right N, released", "S", "S", "100", false, "clirestricao", "N", true, {restrito}, 1, true, 5},
        {"restrictive, right empty, refused", "S", "S", "100", false, "clirestricao", "", false, {restrito}, 1, false, 5},
        {"situation not restrictive", "S", "N", "100", false, "clirestricao", "N", true, {}, 0, true, 1},
        {"credit exceeded, right held", "S", "", "10", false, "clisaldo", "S", true, {insuficiente}, 0, true, 0},
        {"credit exceeded, right empty, released", "S", "", "10", false, "clisaldo", "", true, {insuficiente}, 1, true, 0},
        {"credit exceeded, right N, refused", "S", "", "10", false, "clisaldo", "N", false, {insuficiente}, 1, false, 0},
        {"overdue, right held", "S", "", "100", true, "cliinadimplente", "S", true, {}, 0, true, 0},
        {"overdue, right empty, released", "S", "", "100", true, "cliinadimplente", "", true, {}, 1, true, 0},
        {"overdue, right N, refused", "S", "", "100", true, "cliinadimplente", "N", false, {}, 1, false, 0},
    };
    Connection& c = testkit::db();
    T_PDV2 itens;
    venderArroz(itens);
    // All rows share the one sale on the items screen, but each gets its own payment screen.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Overdue instalments, situations and audit rows of the row before would otherwise change
        // the result of the next.
        testkit::clearTables({"situacaocli", "crmovclientes", "auditoria", "restricoes"});
        // The situation is "SPC" when the row gives a restriction value and "Normal" otherwise;
        // "Normal" has no entry in situacaocli, which is the unregistered case.
        c.exec(QStringLiteral("update clientes set ativo=:a, credito=:c, situacao=:s where codigo=7"),
               {{QStringLiteral("a"), QString::fromLatin1(caso.ativo)},
                {QStringLiteral("c"), QString::fromLatin1(caso.credito)},
                {QStringLiteral("s"), *caso.restritiva ? QStringLiteral("SPC") : QStringLiteral("Normal")}});
        if (*caso.restritiva)
            c.exec(QStringLiteral("insert into situacaocli (descricao, restritiva) values ('SPC', :r)"),
                   {{QStringLiteral("r"), QString::fromLatin1(caso.restritiva)}});
        // Long past due but small: 50 plus the sale of 21 stays under the credit of 100, so the
        // delay is the one reason for a release.
        if (caso.atrasado)
            c.exec(QStringLiteral("insert into crmovclientes (codigo, valor, valoratual, vencimento) values"
                                  " (7, 50, 50, '2020-01-10')"));
        // All three rights are given first and the tested one is then overwritten, so no other
        // right can cause the release dialog.
        c.exec(QStringLiteral("update senhas set clisaldo='S', clirestricao='S', cliinadimplente='S' where operador='ANA'"));
        // A column name cannot be a bound parameter, so it goes in through arg(); the value is
        // bound.
        c.exec(QStringLiteral("update senhas set %1=:v where operador='ANA'").arg(QString::fromLatin1(caso.direito)),
               {{QStringLiteral("v"), QString::fromLatin1(caso.valor)}});
        // The supervisor needs the same rights in order to release them.
        c.exec(QStringLiteral("update senhas set clisaldo='S', clirestricao='S', cliinadimplente='S' where operador='SUP'"));
        // Beeps and recorded texts pile up across rows, and both are compared whole below.
        fiscal::limparBipes();
        responder->clear();
        T_PDV3 f(itens.txtsoma, &itens);
        // The screen is not run as a dialog here, so its opening code is called by hand.
        f.FormShow();
        testkit::mostrar(f);
        f.dinheiro->setText(QStringLiteral("0.00"));
        f.crediario->setText(QStringLiteral("21.00"));
        // Setting the texts by code moves no focus, so the field's exit handler is called
        // directly. It opens the store-credit panel for the 21.00.
        f.crediarioExit();
        ASSERT_TRUE(f.PnlCR->isVisible());
        f.txtnomecliente->setText(QStringLiteral("7"));
        // Queued only when a release will be both asked for and given. A handler left over from a
        // row that opens no dialog would answer in a later row; in the refused rows the
        // responder's own answer applies.
        if (caso.libera && caso.liberacoes > 0)
            liberarComoSupervisor();
        // The dialog count is taken as a difference, so that earlier dialogs do not matter.
        const int dialogosAntes = responder->dialogCount();
        f.txtnomeclienteExit();
        EXPECT_EQ(responder->texts(), caso.mensagens);
        EXPECT_EQ(responder->dialogCount() - dialogosAntes, caso.liberacoes);
        EXPECT_EQ(f.localizado, caso.aceito);
        // The button follows the acceptance of the customer, as localizado does.
        EXPECT_EQ(f.btConfirmaCR->isEnabled(), caso.aceito);
        EXPECT_EQ(int(fiscal::bipes().size()), caso.bipes);
        // A release that was given leaves one audit row with the operator and the supervisor; a
        // refusal or a right held leaves none.
        EXPECT_EQ(linhas(QStringLiteral("select concat(usuario, ' ', usuariosolicitante) from auditoria")),
                  caso.libera && caso.liberacoes > 0 ? QStringList{QStringLiteral("ANA SUP")} : QStringList());
        // Closes this row's screen before the next one is built on the same items screen.
        f.reject();
    }
}

// With Travarparcelas set, leaving the return field writes its line straight to caixas, without
// opening the panel or asking for a number, and the lines already there stay.
TEST_F(PaineisPagamentoTeclado, AFixedPlanWritesTheReturnLineAtOnceKeepingItsRows)
{
    Connection& c = testkit::db();
    // A line that is there before the screen opens, to show that writing the return does not clear
    // the workstation's lines.
    c.exec(QStringLiteral("insert into caixas (enderecoip, tipopagamento, valor) values (:ip, 'CR', 11)"),
           {{QStringLiteral("ip"), glb_ip}});
    T_PDV2 itens;
    venderArroz(itens);
    T_PDV3 f(itens.txtsoma, &itens);
    f.FormShow();
    f.Travarparcelas = true;
    // Starts as false, and the first line written then carries the discount of 1.00.
    f.custosencargosrep = false;
    f.txtdesconto->setText(QStringLiteral("1.00"));
    f.devolucao->setText(QStringLiteral("10"));
    f.devolucaoExit();
    EXPECT_FALSE(f.pnlDV->isVisible());
    EXPECT_TRUE(responder->texts().isEmpty());
    // Ordered by inc, so the lines come in the order in which they were written: the old one, then
    // the return with the discount.
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', tipopagamento, valor, vrdesconto) from caixas order by inc")),
              (QStringList{QStringLiteral("CR 11.00 0.00"), QStringLiteral("DV 10.00 1.00")}));
    // A second return line carries them no more.
    f.devolucaoExit();
    // The second call adds a line instead of replacing the first. Its discount is zero, so the
    // 1.00 is counted once over both.
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', tipopagamento, valor, vrdesconto) from caixas order by inc")),
              (QStringList{QStringLiteral("CR 11.00 0.00"), QStringLiteral("DV 10.00 1.00"),
                           QStringLiteral("DV 10.00 0.00")}));
}

// Fields and flags are set by code and the confirmation is called directly. 300.00 becomes three
// cheque lines beside the cash line already there, using the bank, agency, number and interval
// given.
TEST_F(PaineisPagamentoTeclado, TheConfirmationDrivenWithoutTheScreenWritesChequeInstalmentsOfTheCallersBank)
{
    // The credit-sale posting: a hidden screen, the caller's plan fixed, cheques instead of store credit.
    Connection& c = testkit::db();
    // The caller's cash line, which must come through unchanged as the first row of the result.
    c.exec(QStringLiteral("insert into caixas (enderecoip, tipopagamento, valor) values (:ip, 'DH', 50)"),
           {{QStringLiteral("ip"), glb_ip}});
    // The total is a bare label with no items screen behind it: 50.00 in cash plus the 300.00 in
    // instalments.
    QLabel soma(QStringLiteral("350.00"));
    T_PDV3 f(&soma);
    // This kind is what the instalment lines are written with, in place of the CR of store credit.
    f.tipopagamento = QStringLiteral("CH");
    // The first number; the lines count on from it to 901 and 902.
    f.txtcheque->setText(QStringLiteral("900"));
    f.intervalocr->setText(QStringLiteral("15"));
    f.TxtBanco->setEditText(QStringLiteral("BRADESCO"));
    f.txtagencia->setText(QStringLiteral("0345"));
    f.txtnomech->setText(QStringLiteral("MARIA"));
    // Marks the plan as fixed by the caller; the instalments below are expected just as set here.
    f.Travarparcelas = true;
    f.dinheiro->setText(QStringLiteral("50.00"));
    f.crediario->setText(QStringLiteral("300.00"));
    // 300.00 over three gives 100.00 each.
    f.Edit14->setText(QStringLiteral("3"));
    f.DataVenc->setText(QStringLiteral("20/12/2026"));
    // Takes the place of the look-up: the customer record and the localizado flag are set
    // together, as they would be after an accepted customer.
    f.clienteCredito = pos::clienteDaLinha(c.select(QStringLiteral("select * from clientes where codigo=7")));
    f.localizado = true;
    f.btConfirmaCRClick();
    // The lines are in caixas, but the sale itself is not recorded by this call.
    EXPECT_FALSE(f.gravada);
    // No message appears, although 300.00 is far above the customer's credit of 10.
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(QLatin1Char('|')).toStdString();
    // The interval of 15 is counted in days: 20/12, 04/01 and 19/01. concat_ws leaves out null
    // columns but keeps empty ones, hence the runs of spaces in the cash row.
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws(' ', tipopagamento, valor, valorcheque, vencimento, nrparcela,"
                                    " cheque, banco, agencia, nomecheque, codigocliente) from caixas order by inc")),
              (QStringList{QStringLiteral("DH 50.00 0.00  0    0"),
                           QStringLiteral("CH 100.00 100.00 2026-12-20 1/3 900 BRADESCO 0345 MARIA 7"),
                           QStringLiteral("CH 100.00 100.00 2027-01-04 2/3 901 BRADESCO 0345 MARIA 7"),
                           QStringLiteral("CH 100.00 100.00 2027-01-19 3/3 902 BRADESCO 0345 MARIA 7")}));
}

} // namespace postest
