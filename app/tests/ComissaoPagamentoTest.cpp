// A commission paid as the program wires it: the remainder of a seller's commission and of a
// collector's go through the cash withdrawal window, preset and locked, which posts once with the
// sub-account's seller or collector; the next processing shows it as already paid.
#include "app/Telas.h"
#include "cash/screens/T_FrmSangria.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "sales_reports/screens/T_FrmComisInd.h"
#include "sales_reports/screens/T_frmComissCob.h"
#include "sales_reports/screens/T_frmComissaoCR.h"
#include "sales_reports/tests/ComissaoTestBase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using comissaotest::Item;
using comissaotest::Pagamento;

// Runs commission screens against a real database and the real withdrawal window, so that the
// computing, the posting and the reading back are checked as one chain. Each test seeds rates,
// movements and a sub-account, then queues a handler on the Responder before pressing the pay
// button, because the withdrawal opens inside that click. The handler notes what the window was
// preset with, confirms it, and the test compares those notes with the rows in movdespesas. SetUp
// and TearDown share global state with the program (the ECF data set and the open-till flag), so
// both call the base fixture: first when building up, last when tearing down.
class ComissaoPagamentoTest : public comissaotest::ComissaoTest {
public:
    void SetUp() override
    {
        ComissaoTest::SetUp();
        testkit::clearTables({"ecf", "movfuncionarios", "funcionarios"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("update senhas set outretirada = 'S', Despesaslancar = 'S' where operador = 'ANA'"));
        c.exec(QStringLiteral("insert into ecf (id, modelo, modeloimpressora) values ('192.168.0.10', '0', '1')"));
        // Loaded after the insert above, since the data set holds the result of this select;
        // TearDown replaces it with an empty one.
        _dm5().ClientDataSetECF = c.select(QStringLiteral("select * from ecf where id = '192.168.0.10'"));
        glb_caixaAberto = 1;
        glb_grupo = QStringLiteral("1");
        app::instalarServicosVendas();
    }
    void TearDown() override
    {
        _dm5().ClientDataSetECF = DataSet();
        glb_caixaAberto = 0;
        ComissaoTest::TearDown();
    }

    // What the withdrawal window showed; it is then confirmed ("Confirma retirada ?" yes, "Imprimir
    // Sangria ? " no).
    struct Retirada {
        QString valor, conta, subconta;
        bool travada = false;
        // Starts at -1, which is neither Accepted (1) nor Rejected (0), so a window that never
        // opened cannot pass for a closed one.
        int resultado = -1;
    };
    // Only registers the handler; it runs later, when the pay button opens the window. Both
    // arguments are captured by reference, so they must outlive that click.
    static void confirmarRetirada(testkit::Responder& r, Retirada& s)
    {
        r.onDialog([&s, &r](QDialog& d) {
            // The cast to a reference throws if any other dialog opens, so the wrong window cannot
            // be confirmed by mistake.
            auto& f = dynamic_cast<T_FrmSangria&>(d);
            testkit::mostrar(f);
            s.valor = f.txtValor->text();
            s.conta = f.cboconta->currentText();
            s.subconta = f.cbosubconta->currentText();
            s.travada = !f.cboconta->isEnabled() && !f.cbosubconta->isEnabled();
            // Both answers are queued before the click because the questions are asked while it
            // runs; they are used in order, yes to the withdrawal and no to the printing.
            r.answer(true);
            r.answer(false);
            testkit::clicar(f.btConfirma);
            s.resultado = f.result();
            return f.result();
        });
    }
};

TEST_F(ComissaoPagamentoTest, SellersRemainderPaidThroughTheWithdrawalAndDeductedAfterwards)
{
    vendedorComTaxas("001", "CARLA", "a = 2, b = 3, cotamensal = 3000");
    vendedorComTaxas("002", "BRUNO", "a = 5");
    // At rate b, 3% of 100.19 is 3.0057 and the screen is expected to show 3.00, so the fraction
    // of a cent is dropped, not rounded up to 3.01. BRUNO's item must not add to CARLA's figure.
    item(Item{"001", "B", "1", "100.19", "0", "0", QDate(2026, 12, 10), "N", "00001", 1});
    item(Item{"002", "A", "1", "10.00", "0", "0", QDate(2026, 12, 10), "N", "00001", 2});
    subconta("00004", "COMISSAO CARLA", "001", "");

    testkit::Responder r;
    T_FrmComisInd f;
    testkit::mostrar(f);
    // The typed keys go to whichever field has the focus, so these lines depend on Enter moving
    // from the first date to the second.
    testkit::digitarEnter(QStringLiteral("01122026"));
    testkit::digitarEnter(QStringLiteral("31122026"));
    testkit::tecla(Qt::Key_Return);
    testkit::escolherComMouse(f.cboVendedor, QStringLiteral("001"));
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(f.lblRestante->text(), QStringLiteral("3.00"));

    Retirada s;
    confirmarRetirada(r, s);
    testkit::clicar(f.btPagar);
    EXPECT_EQ(s.valor, QStringLiteral("3.00"));
    EXPECT_EQ(s.conta, QStringLiteral("00009 COMISSOES"));
    EXPECT_EQ(s.subconta, QStringLiteral("00004 COMISSAO CARLA"));
    EXPECT_TRUE(s.travada);
    EXPECT_EQ(s.resultado, int(QDialog::Accepted));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma retirada ?"), QStringLiteral("Imprimir Sangria ? ")}));
    // The select has no where clause, so a second posting would fail here too. The empty last
    // field shows that a seller's payment names no collector.
    EXPECT_EQ(linhas(QStringLiteral("select conta, subconta, valor, sangria, vendedorcomissao, cobradorcomissao"
                                    " from movdespesas")),
              QStringList{QStringLiteral("00009|00004|3.00|S|001|")});

    // Processing again reads the posted withdrawal back: 3.00 due less 3.00 paid leaves 0.00.
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(f.lblPagos->text(), QStringLiteral("3.00"));
    EXPECT_EQ(f.lblRestante->text(), QStringLiteral("0.00"));

    // Nothing left: the withdrawal refuses a value of zero and posts nothing.
    r.clear();
    // The refusal leaves the window open, so the handler has to close it itself for the pay click
    // to return.
    r.onDialog([&r](QDialog& d) {
        auto& w = dynamic_cast<T_FrmSangria&>(d);
        testkit::mostrar(w);
        testkit::clicar(w.btConfirma);
        testkit::clicar(w.btfechar);
        return w.result();
    });
    testkit::clicar(f.btPagar);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Digite um valor para sangria!")});
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from movdespesas")).toInt(), 1);
}

TEST_F(ComissaoPagamentoTest, CollectorsRemainderPaidThroughTheWithdrawal)
{
    // Of the 50.00 received, 10.00 is interest: 10% of the other 40.00 gives 4.00 and 20% of 10.00
    // gives 2.00, hence the 6.00 expected below.
    testkit::db().exec(QStringLiteral("insert into cobradores (codigo, nome, taxacapital, taxajuros, taxaencargos)"
                                      " values ('1', 'PAULO', 10, 20, 50)"));
    pagamento(Pagamento{"", "DH", "Recebimento", "50.00", QDate(2026, 12, 11), "00001", "1", "10.00", "0", "0", 11,
                        "JOSE", 502});
    // Tied to collector 1 with the seller left empty, the reverse of the sellers' sub-account.
    subconta("00006", "COMISSAO PAULO", "", "1");

    testkit::Responder r;
    T_frmComissCob f;
    testkit::mostrar(f);
    f.cboCobrador->setFocus();
    testkit::escolherComMouse(f.cboCobrador, QStringLiteral("1-PAULO"));
    f.dataI->setFocus();
    testkit::digitarEnter(QStringLiteral("01122026"));
    testkit::digitarEnter(QStringLiteral("31122026"));
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(f.lblRestante->text(), QStringLiteral("6.00"));
    Retirada s;
    confirmarRetirada(r, s);
    testkit::clicar(f.btPagar);
    EXPECT_EQ(s.valor, QStringLiteral("6.00"));
    EXPECT_EQ(s.subconta, QStringLiteral("00006 COMISSAO PAULO"));
    EXPECT_EQ(linhas(QStringLiteral("select valor, vendedorcomissao, cobradorcomissao from movdespesas")),
              QStringList{QStringLiteral("6.00||1")});
    testkit::clicar(f.btProcessa);
    EXPECT_EQ(f.lblPagos->text(), QStringLiteral("6.00"));
    EXPECT_EQ(f.lblRestante->text(), QStringLiteral("0.00"));
}

// The sales commission on receivables, paid from its screen by keys through the real withdrawal
// window: the value locked to the commission of the instalments summed, exactly those marked.
TEST_F(ComissaoPagamentoTest, ReceivablesCommissionPaidThroughTheWithdrawalMarksItsInstalments)
{
    vendedorComTaxas("001", "CARLA", "crediario = 5, recebimento = 10");
    testkit::clearTables({"crmovclientes"});
    // The two Venda rows make 230, and 5% of that is the 11.50 expected. The Servicos row would
    // change the sum if it were taken in, and it must stay unmarked.
    testkit::db().exec(QStringLiteral(
        "insert into crmovclientespagas (codigofilial, vendedor, dpfinanceiro, valor, codigo, nome, documento)"
        " values ('00001', '001', 'Venda', 200, 7, 'MARIA', 10), ('00001', '001', 'Venda', 30, 8, 'JOSE', 11),"
        " ('00001', '001', 'Servicos', 80, 7, 'MARIA', 12)"));
    subconta("00004", "COMISSAO CARLA", "001", "");

    testkit::Responder r;
    T_frmComissaoCR f;
    testkit::mostrar(f);
    Retirada s;
    bool valorTravado = false;
    // Written out here instead of using confirmarRetirada because this payment must also find the
    // value field disabled, which that helper does not record.
    r.onDialog([&](QDialog& d) {
        auto& w = dynamic_cast<T_FrmSangria&>(d);
        testkit::mostrar(w);
        s.valor = w.txtValor->text();
        s.subconta = w.cbosubconta->currentText();
        valorTravado = !w.txtValor->isEnabled();
        r.answer(true);
        r.answer(false);
        testkit::clicar(w.btConfirma);
        return w.result();
    });
    f.gridVendas->setFocus();
    // Tab has to lead from the sales grid to its pay button, which Space then presses; a changed
    // tab order breaks the test here.
    testkit::tecla(Qt::Key_Tab);
    testkit::tecla(Qt::Key_Space);
    EXPECT_EQ(s.valor, QStringLiteral("11.50"));
    EXPECT_EQ(s.subconta, QStringLiteral("00004 COMISSAO CARLA"));
    EXPECT_TRUE(valorTravado);
    EXPECT_EQ(linhas(QStringLiteral("select valor, vendedorcomissao, historico from movdespesas")),
              QStringList{QStringLiteral("11.50|001|Pg.Mens.Distribuidor CARLA")});
    // Sorting by inc keeps the rows in the order they were inserted, so each flag can be matched
    // to its instalment.
    EXPECT_EQ(linhas(QStringLiteral("select dpfinanceiro, comissaopaga from crmovclientespagas order by inc")),
              (QStringList{QStringLiteral("Venda|S"), QStringLiteral("Venda|S"), QStringLiteral("Servicos|N")}));
    // The paid instalments leave the sales grid without the screen being reopened, while the
    // unpaid service row stays in its own.
    EXPECT_EQ(f.gridVendas->rowCount(), 0);
    EXPECT_EQ(f.gridServicos->rowCount(), 1);
}

} // namespace
