// Commission on receivables: the rows of a fixture of open and paid instalments (departments, a rate
// of 0, instalments already paid, a seller code of another branch); a payment marking exactly the
// instalments summed, a second workstation paying one of them first, two workstations paying at
// once; and the screen driven by keys: a seller's sales commission paid, the seller leaving the grid,
// the customers' list and its e-mail.
#include "cash/Sangria.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "sales_reports/ComissaoReceber.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/T_frmComissaoCR.h"
#include "sales_reports/screens/T_frmListComCR.h"
#include "sales_reports/tests/ComissaoTestBase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using comissao::EspecieCR;
using comissao::SituacaoCR;

// Sets up sellers with their two commission rates and offers helpers to insert instalments, print
// the computed rows and build the cash posting that pays one of them.
class ComissaoReceberTest : public comissaotest::ComissaoTest {
public:
    void SetUp() override
    {
        ComissaoTest::SetUp();
        // Some tests count or list whole tables, so instalments left by an earlier test would
        // change their results.
        testkit::clearTables({"crmovclientes", "crmovclientespagas"});
        Connection& c = testkit::db();
        // recebimento is the rate applied to services and crediario the one applied to sales.
        // BRUNO's 0 for services must give no row at all, and CARLA SUL shares code 001 in another
        // branch at 50 percent, so mixing up the branches changes the amounts visibly.
        c.exec(QStringLiteral(
            "insert into vendedores (codigofilial, codigo, nome, recebimento, crediario, observacao, email) values"
            " ('00001', '001', 'CARLA', 10, 5, 'Banco 1 ag 2 cc 3', 'carla@loja.com'),"
            " ('00001', '002', 'BRUNO', 0, 2, '', ''),"
            " ('00002', '001', 'CARLA SUL', 50, 50, '', '')"));
    }

    // One instalment; `paga` chooses the paid archive.
    static qint64 parcela(bool paga, const char* vendedor, const char* dp, const char* valor, int cliente = 1,
                          const char* nome = "JOAO", int documento = 100, const char* comissaopaga = "N",
                          const char* filial = "00001")
    {
        Connection& c = testkit::db();
        // Only the table name is put into the text, as a table cannot be a bound parameter; the
        // values are bound. Both tables take the same columns, so one statement serves open and
        // paid instalments.
        c.exec(QStringLiteral("insert into %1 (codigofilial, vendedor, dpfinanceiro, valor, codigo, nome, documento,"
                              " comissaopaga) values (:f, :v, :dp, :val, :cli, :n, :doc, :cp)")
                   .arg(paga ? QStringLiteral("crmovclientespagas") : QStringLiteral("crmovclientes")),
               {{QStringLiteral("f"), QString::fromUtf8(filial)},
                {QStringLiteral("v"), QString::fromUtf8(vendedor)},
                {QStringLiteral("dp"), QString::fromUtf8(dp)},
                {QStringLiteral("val"), QString::fromUtf8(valor)},
                {QStringLiteral("cli"), cliente},
                {QStringLiteral("n"), QString::fromUtf8(nome)},
                {QStringLiteral("doc"), documento},
                {QStringLiteral("cp"), QString::fromUtf8(comissaopaga)}});
        // The id lets a test compare against the parcelas of a commission row, which hold the same
        // ids.
        return qint64(c.lastInsertId());
    }

    // One text per row, ending with the customer shown and the number of instalments summed, then
    // a line with the total. A whole result can thus be compared at once, order included.
    static QStringList comoTexto(const comissao::ComissoesCR& r)
    {
        QStringList l;
        for (const comissao::LinhaComissaoCR& x : r.linhas)
            l << QStringList{x.codigo, x.nome, x.valor.toString(2), x.percentual.toString(2), x.comissao.toString(2),
                             QString::number(x.Clicodigo) + u'-' + x.CliNome, QString::number(x.parcelas.size())}
                     .join(u'|');
        l << QStringLiteral("total ") + r.SomaTotal.toString(2);
        return l;
    }

    // Turns a commission row into the expense that pays it. The ids in parcelasComissao are what
    // ties the posting to the instalments: posting marks these and no others, whatever has been
    // paid in since the row was computed.
    static cash::LancamentoDespesa pagamento(const comissao::LinhaComissaoCR& l)
    {
        cash::LancamentoDespesa p;
        p.filial = QStringLiteral("00001");
        p.operador = QStringLiteral("ANA");
        p.ip = QStringLiteral("192.168.0.10");
        p.valor = l.comissao;
        p.conta = QStringLiteral("00009");
        p.subconta = QStringLiteral("00001");
        p.historico = QStringLiteral("Pg.Mens.Distribuidor ") + l.nome;
        p.parcelasComissao = l.parcelas;
        return p;
    }

    // Open and paid instalments for both departments. Released commission comes from the paid ones
    // and retained commission from those still open. The tests rely on the insertion order when
    // they sort by inc.
    void fixture()
    {
        parcela(true, "001", "Servicos", "100", 7, "MARIA", 10);
        parcela(true, "001", "Servicos", "50", 8, "PEDRO", 11);
        parcela(true, "001", "Servicos", "70", 9, "JOSE", 12, "S"); // commission already paid
        parcela(true, "001", "Venda", "200", 7, "MARIA", 13);
        parcela(true, "001", "Venda", "30", 7, "MARIA", 13);
        parcela(true, "001", "Outros", "500");                        // neither department
        parcela(true, "002", "Servicos", "300");                      // rate 0 for services
        parcela(true, "002", "Venda", "100", 5, "ANA MARIA", 20);
        parcela(true, "001", "Venda", "40", 6, "LUIZ", 30, "N", "00002"); // the other branch's seller 001
        parcela(false, "001", "Servicos", "80", 4, "RITA", 40);
        parcela(false, "002", "Venda", "60", 4, "RITA", 41);
    }
};

// Rows are grouped by seller within a branch and only appear for a rate above 0. For services
// CARLA has 100 + 50 = 150 at 10 percent = 15.00; the 70 already paid and the 500 of department
// Outros are left out.
TEST_F(ComissaoReceberTest, RowsOfReleasedAndRetainedCommissionPerSellerAndPerDocument)
{
    fixture();
    Connection& c = testkit::db();
    EXPECT_EQ(comoTexto(comissao::comissoesCR(c, SituacaoCR::Liberada, EspecieCR::Servicos)),
              (QStringList{QStringLiteral("001|CARLA|150.00|10.00|15.00|7-MARIA|2"), QStringLiteral("total 15.00")}));
    // 230 at 5 percent is 11.50, 40 at 50 percent is 20.00 and 100 at 2 percent is 2.00, together
    // 33.50. CARLA and CARLA SUL stay apart although both have code 001.
    EXPECT_EQ(comoTexto(comissao::comissoesCR(c, SituacaoCR::Liberada, EspecieCR::Vendas)),
              (QStringList{QStringLiteral("001|CARLA|230.00|5.00|11.50|7-MARIA|2"),
                           QStringLiteral("001|CARLA SUL|40.00|50.00|20.00|6-LUIZ|1"),
                           QStringLiteral("002|BRUNO|100.00|2.00|2.00|5-ANA MARIA|1"), QStringLiteral("total 33.50")}));
    // Retained commission uses the same rates: 80 at 10 percent for CARLA, and below it 60 at 2
    // percent for BRUNO.
    EXPECT_EQ(comoTexto(comissao::comissoesCR(c, SituacaoCR::AReceber, EspecieCR::Servicos)),
              (QStringList{QStringLiteral("001|CARLA|80.00|10.00|8.00|4-RITA|1"), QStringLiteral("total 8.00")}));
    EXPECT_EQ(comoTexto(comissao::comissoesCR(c, SituacaoCR::AReceber, EspecieCR::Vendas)),
              (QStringList{QStringLiteral("002|BRUNO|60.00|2.00|1.20|4-RITA|1"), QStringLiteral("total 1.20")}));
    // One seller's rows by document: the customers behind the commission.
    EXPECT_EQ(comoTexto(comissao::comissoesCR(c, SituacaoCR::Liberada, EspecieCR::Servicos, QStringLiteral("001"), true)),
              (QStringList{QStringLiteral("001|CARLA|100.00|10.00|10.00|7-MARIA|1"),
                           QStringLiteral("001|CARLA|50.00|10.00|5.00|8-PEDRO|1"), QStringLiteral("total 15.00")}));
}

TEST_F(ComissaoReceberTest, APaymentMarksExactlyTheInstalmentsSummed)
{
    fixture();
    subconta("00001", "COMISSAO CARLA", "001", "");
    Connection& c = testkit::db();
    // The first row is CARLA's of branch 00001, made of the instalments of 200 and 30.
    const comissao::LinhaComissaoCR l = comissao::comissoesCR(c, SituacaoCR::Liberada, EspecieCR::Vendas).linhas.at(0);
    // Paid by a customer after the grid was computed: not part of this payment.
    const qint64 depois = parcela(true, "001", "Venda", "90", 7, "MARIA", 14);
    cash::lancar(c, pagamento(l));
    // The 40 belongs to seller 001 of the other branch and the 90 came in after the row was
    // computed. Both would be caught by an update on seller and department, so they show that
    // marking goes by id.
    EXPECT_EQ(linhas(QStringLiteral("select valor, comissaopaga from crmovclientespagas where vendedor = '001' and"
                                    " dpfinanceiro = 'Venda' order by inc")),
              (QStringList{QStringLiteral("200.0000|S"), QStringLiteral("30.0000|S"), QStringLiteral("40.0000|N"),
                           QStringLiteral("90.0000|N")}));
    EXPECT_EQ(linhas(QStringLiteral("select valor, historico from movdespesas")),
              QStringList{QStringLiteral("11.50|Pg.Mens.Distribuidor CARLA")});
    // The one services instalment marked is the 70 the fixture inserted as already paid; paying
    // sales commission has added none.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from crmovclientespagas where comissaopaga = 'S'"
                                    " and dpfinanceiro = 'Servicos'")),
              QStringList{QStringLiteral("1")});
    // The seller's next sales commission is the instalment paid afterwards only.
    EXPECT_EQ(comissao::comissoesCR(c, SituacaoCR::Liberada, EspecieCR::Vendas).linhas.at(0).parcelas,
              std::vector<qint64>{depois});
}

// The row is read first and paid last, with another payment in between, as when a grid has been
// left open. The late payment must fail as a whole instead of paying what is left.
TEST_F(ComissaoReceberTest, InstalmentPaidFirstByAnotherWorkstationUndoesThePayment)
{
    fixture();
    subconta("00001", "COMISSAO CARLA", "001", "");
    Connection& c = testkit::db();
    const comissao::LinhaComissaoCR l = comissao::comissoesCR(c, SituacaoCR::Liberada, EspecieCR::Vendas).linhas.at(0);
    // The second workstation pays one of the two instalments first.
    const auto primeira = testkit::aoMesmoTempo(1, [&](int, Connection& outra) {
        cash::LancamentoDespesa p = pagamento(l);
        // Only the list of ids is cut down to the first instalment, the one of 200; the amount
        // posted stays 11.50.
        p.parcelasComissao = {l.parcelas.front()};
        cash::lancar(outra, p);
    });
    // Without this first payment the conflict tested below would not exist, so the test stops here
    // if it failed.
    ASSERT_TRUE(primeira[0].ok) << testkit::descrever(primeira).toStdString();
    try {
        cash::lancar(c, pagamento(l));
        // Reached only when no exception came, which means the same commission was paid twice.
        FAIL() << "posted over an instalment already paid";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), cash::ComissaoJaPaga());
    }
    // The one expense is that of the other workstation; the refused posting left none behind.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from movdespesas")), QStringList{QStringLiteral("1")});
    // The instalment of 30 was still free, yet it stays unmarked because the whole payment was
    // undone.
    EXPECT_EQ(linhas(QStringLiteral("select valor from crmovclientespagas where comissaopaga = 'S' and"
                                    " dpfinanceiro = 'Venda' order by inc")),
              QStringList{QStringLiteral("200.0000")});
}

// Both connections start from the same row, read beforehand, so each believes the commission is
// still due.
TEST_F(ComissaoReceberTest, TwoWorkstationsPayingTheSameCommissionAtOncePostOnce)
{
    fixture();
    subconta("00001", "COMISSAO CARLA", "001", "");
    const comissao::LinhaComissaoCR l =
        comissao::comissoesCR(testkit::db(), SituacaoCR::Liberada, EspecieCR::Servicos).linhas.at(0);
    const auto d = testkit::aoMesmoTempo(2, [&](int, Connection& c) { cash::lancar(c, pagamento(l)); });
    // Either workstation may win, so the sum of successes is checked and not which one it was.
    EXPECT_EQ(int(d[0].ok) + int(d[1].ok), 1) << testkit::descrever(d).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select count(*), sum(valor) from movdespesas")),
              QStringList{QStringLiteral("1|15.00")});
    // The two instalments of 100 and 50 marked by the winner, plus the 70 the fixture inserted as
    // paid.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from crmovclientespagas where comissaopaga = 'S'")),
              QStringList{QStringLiteral("3")});
}

// A person pays CARLA's sales commission from the released tab, sees her leave the sales grid while
// her services commission stays, lists BRUNO's customers on the retained tab and opens their e-mail.
TEST_F(ComissaoReceberTest, PayingASellersSalesCommissionByKeysAndMailingTheCustomerList)
{
    fixture();
    // Links seller 001 to a sub-account; without such a link the pay button only shows a message.
    subconta("00001", "COMISSAO CARLA", "001", "");
    std::vector<comissao::PagamentoComissao> pagos;
    // Stands in for the cash screen: it keeps what the commission screen hands over for the checks
    // below, and posts it at once so that the grid has a real payment to show afterwards.
    comissao::abrirSangriaComissao = [&](QWidget*, const comissao::PagamentoComissao& p) {
        pagos.push_back(p);
        cash::LancamentoDespesa l;
        l.filial = glb_filial;
        l.operador = glb_operador;
        l.ip = glb_ip;
        l.valor = Currency::fromString(p.valor);
        // Account and sub-account arrive as code and name, such as "00009 COMISSOES"; the first
        // five characters are the code.
        l.conta = p.conta.left(5);
        l.subconta = p.subconta.left(5);
        l.historico = p.historico;
        l.parcelasComissao = p.parcelas;
        cash::lancar(testkit::db(), l);
    };
    testkit::Responder r;
    T_frmComissaoCR f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pagamento Comissão - Serviços"));
    EXPECT_EQ(f.PageControl1->tabText(f.PageControl1->currentIndex()), QStringLiteral("Comissão Liberada"));
    // The same totals that comissoesCR gives for this fixture, here read from the screen's labels.
    EXPECT_EQ(f.lblTotalServicos->text(), QStringLiteral("15.00"));
    EXPECT_EQ(f.lblTotalVendas->text(), QStringLiteral("33.50"));
    EXPECT_EQ(f.gridVendas->item(0, 5)->text(), QStringLiteral("Banco 1 ag 2 cc 3"));

    // The sales grid's first row is CARLA's: Tab to the grid, then to its pay button, space.
    f.gridVendas->setFocus();
    // Real key presses are used so that the tab order is tested too: the button must be the next
    // stop after its grid.
    testkit::tecla(Qt::Key_Tab);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("btPagarVendas"));
    testkit::tecla(Qt::Key_Space);
    // No message may have appeared; a missing sub-account would show here.
    EXPECT_EQ(r.texts(), QStringList());
    // Guards the pagos[0] below, which would be out of range if the button had opened nothing.
    ASSERT_EQ(pagos.size(), 1u);
    EXPECT_EQ(QStringList({pagos[0].valor, pagos[0].conta, pagos[0].subconta, pagos[0].historico}),
              (QStringList{QStringLiteral("11.50"), QStringLiteral("00009 COMISSOES"),
                           QStringLiteral("00001 COMISSAO CARLA"), QStringLiteral("Pg.Mens.Distribuidor CARLA")}));
    // The instalment of 40 of the other branch's seller 001 is not in the list, so it was not
    // marked.
    EXPECT_EQ(linhas(QStringLiteral("select valor from crmovclientespagas where comissaopaga = 'S'"
                                    " and dpfinanceiro = 'Venda' order by inc")),
              (QStringList{QStringLiteral("200.0000"), QStringLiteral("30.0000")}));
    // CARLA left the sales grid; her services row stays.
    ASSERT_EQ(f.gridVendas->rowCount(), 2);
    EXPECT_EQ(f.gridVendas->item(0, 1)->text(), QStringLiteral("CARLA SUL"));
    // 33.50 less the 11.50 just paid; the rows of CARLA SUL (20.00) and BRUNO (2.00) remain.
    EXPECT_EQ(f.lblTotalVendas->text(), QStringLiteral("22.00"));
    EXPECT_EQ(f.gridServicos->rowCount(), 1);

    // A click on an observation cell opens the rows; another column closes them.
    testkit::clicarEm(f.gridVendas->viewport());
    // The signal is emitted directly with the column wanted, which avoids working out where the
    // cell lies on the screen. Column 5 holds the observation.
    emit f.gridVendas->cellClicked(0, 5);
    EXPECT_EQ(f.gridVendas->rowHeight(0), 40);
    emit f.gridVendas->cellClicked(0, 1);
    EXPECT_EQ(f.gridVendas->rowHeight(0), 20);

    // Retained tab: BRUNO's open sales instalment, its customers and the e-mail.
    testkit::escolherAba(f.PageControl1, QStringLiteral("Comissão a Receber"));
    EXPECT_EQ(f.lblTotalVendasRec->text(), QStringLiteral("1.20"));
    // Filled in by the dialog handlers below, which run while the key press is still being
    // handled, and checked once both dialogs have closed.
    QString assunto, corpo, para, vendedor, total;
    // Starts at -1 so that a list that never opened cannot be mistaken for an empty one.
    int clientes = -1;
    r.onDialog([&](QDialog& d) {
        // A cast to a reference throws if some other dialog opened, so the test cannot go on with
        // the wrong one.
        auto& lista = dynamic_cast<T_frmListComCR&>(d);
        testkit::mostrar(lista);
        vendedor = lista.lblVendedor->text();
        total = lista.lblTotal->text();
        clientes = lista.DBGrid1->rowCount();
        // Registered inside the first handler because the e-mail dialog opens from the list, and
        // it must be in place before the button is clicked.
        r.onDialog([&](QDialog& e) {
            auto& mail = dynamic_cast<T_frmEnviarEmail&>(e);
            para = mail.edtPara->text();
            assunto = mail.edtAssunto->text();
            corpo = mail.memMensagem->toPlainText();
            // Rejecting the dialog ends it without a send; only its prepared contents matter here.
            return int(QDialog::Rejected);
        });
        testkit::clicar(lista, QStringLiteral("Envair E-mail"));
        testkit::clicar(lista, QStringLiteral("Sair"));
        // Hands back the result the list already has after its exit button was clicked.
        return lista.result();
    });
    f.gridVendasRec->setFocus();
    testkit::tecla(Qt::Key_Tab);
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("btListarVendasRec"));
    testkit::tecla(Qt::Key_Space);
    EXPECT_EQ(vendedor, QStringLiteral("002 BRUNO"));
    EXPECT_EQ(total, QStringLiteral("1.20"));
    EXPECT_EQ(clientes, 1);
    // BRUNO has a blank e-mail in the fixture.
    EXPECT_EQ(para, QString());
    EXPECT_EQ(assunto, QStringLiteral("VO Rudavara - Vendas comissão Retida (Titulos em aberto)"));
    // The amount beside the customer is the commission, 2 percent of the instalment of 60, and not
    // the instalment itself. The second line is a single space, and the rule above the total has
    // 42 dashes.
    EXPECT_EQ(corpo, QStringList({QStringLiteral("RELAÇÃO DE CLIENTES"), QStringLiteral(" "),
                                  QStringLiteral("4 RITA R$: 1.20"), QString(42, u'-'), QStringLiteral("TOTAL R$ : 1.20")})
                         .join(u'\n'));
    // The replacement refers to the local pagos, so it must not stay in place once this test has
    // ended.
    comissao::abrirSangriaComissao = nullptr;
}

// No sub-account is created here, so neither button can find one for the seller and each click
// must end in the message, without a payment.
TEST_F(ComissaoReceberTest, PayButtonWithoutASubAccountShowsTheMessage)
{
    // Gives the sales grid one row, BRUNO's, and leaves the services grid empty, which covers both
    // situations with the two clicks below.
    parcela(true, "002", "Venda", "100");
    testkit::Responder r;
    T_frmComissaoCR f;
    testkit::mostrar(f);
    testkit::clicar(f.btPagarVendas);
    testkit::clicar(f.btPagarServicos); // an empty grid ends the same way
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Não existe nenhuma sub-conta com vendedor associado !"),
                                      QStringLiteral("Não existe nenhuma sub-conta com vendedor associado !")}));
}

} // namespace
