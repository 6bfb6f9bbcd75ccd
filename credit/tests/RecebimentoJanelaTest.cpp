// The instalment receiving screen driven as a person does: the customer typed by code, one instalment's
// interest changed from the keyboard, another marked with a double click, the credit balance used,
// two cheques typed in the cheque window, the over-payment kept as new credit, the receipt confirmed;
// then the cheque register opened for the customer and the interest waived.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "credit/Servicos.h"
#include "credit/screens/T_frmRecebimento.h"
#include "credit/screens/T_frmlcfact.h"
#include "credit/tests/CreditoJanelaFixture.h"
#include "customers/Servicos.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace recebimento_janela_test {

using namespace testkit;

// Runs the real receiving window against the test database and checks each step twice: in the
// labels and focus the person sees, and in the rows left behind. The fixture seeds one customer
// with three instalments and a credit row, and replaces the customer search with a hook that hands
// back that customer. Tests then follow the window's own order: choose the customer, mark
// instalments, enter payments, confirm. Marks are written to crmovclientes as they are made, so
// the database and the labels have to agree throughout. Hooks are process-wide state and are
// emptied again after use.
class RecebimentoJanelaTest : public creditotest::CreditoJanelaTeste {
public:
    void SetUp() override
    {
        CreditoJanelaTeste::SetUp();
        testkit::clearTables({"crmovclientes", "clientes", "configfinanc", "senhas", "filiais", "contdocs", "caixa",
                              "caixas", "cheques", "contaspagar", "processo", "bancos"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, clireceber, clireceber2, clivermovimento, "
                              "clidispensa) values ('ANA', '00001', 'S', 'S', 'S', 'S')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, fatjurdia, fatnrdias) values ('00001', 1, 0)"));
        // Runs after the senhas and configfinanc rows are in, since those rows hold the
        // permissions and interest terms the tests count on.
        carregarConfiguracao();
        c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (341, 'ITAU')"));
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, debito) values (7, 'MARIA', '12345678909', 180)"));
        // Only the first instalment is overdue. At the configured 1 % a day its 100 gains 10 over
        // ten days and shows as 110; the other two are not yet due and stay at 50 and 30, so the
        // corrected debt is 190.
        c.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual, quitado) values "
            "(7, '00001', 10, '1/3', current_date - interval 40 day, current_date - interval 10 day, "
            "current_date - interval 10 day, 100, 100, 'N'), "
            "(7, '00001', 10, '2/3', current_date - interval 40 day, current_date + interval 5 day, "
            "current_date + interval 5 day, 50, 50, 'N'), "
            "(7, '00001', 10, '3/3', current_date - interval 40 day, current_date + interval 20 day, "
            "current_date + interval 20 day, 30, 30, 'N')"));
        // This row is the customer's credit balance: 30, due today, which the screen shows in
        // lblAV.
        c.exec(QStringLiteral("insert into contaspagar (codigocliente, valor, vencimento, recebida) values "
                              "(7, 30, current_date, 'S')"));
        // The hook keeps the text the screen passed on and then answers with customer 7 whatever
        // was typed. A test can therefore check the search text and the chosen customer
        // separately.
        clientes::servicos().escolherCliente = [this](QWidget*, const clientes::PreCarga& p) {
            pedido = p.valor;
            clientes::ClienteEscolhido e;
            e.escolhido = true;
            e.cliente = c.select(QStringLiteral("select * from clientes where codigo = 7"));
            return e;
        };
    }
    // The hook captures this fixture, so it has to go before the fixture is destroyed; a later
    // call through it would use a dead object.
    void TearDown() override { clientes::servicos().escolherCliente = {}; }
    // One cheque typed in the cheque window, field after field with Enter.
    void cheque(T_frmlcfact& f, const QString& valor, const QString& numero)
    {
        // Select-all makes the typed amount replace what the field holds instead of being added to
        // it, which matters from the second cheque on.
        clicarEm(f.TxtValor);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(valor);
        EXPECT_EQ(nomeFocado(), QStringLiteral("TxtVencimento"));
        // Home puts the cursor at the start of the date, so the eight digits fill day, month and
        // year in order without separators.
        tecla(Qt::Key_Home);
        digitarEnter(glb_data.addDays(30).toString(QStringLiteral("ddMMyyyy")));
        EXPECT_TRUE(f.btlancar->isEnabled());
        EXPECT_EQ(nomeFocado(), QStringLiteral("cbobanco"));
        digitarEnter(QStringLiteral("ITAU"));
        digitarEnter(QStringLiteral("0101"));
        digitarEnter(QStringLiteral("5555"));
        digitarEnter(QStringLiteral("12345678909"));
        digitarEnter(QStringLiteral("MARIA"));
        // The number is typed without Enter because the button, not the keyboard, enters this
        // cheque. Focus then returns to the amount, which lets the helper be called again at once.
        digitar(numero);
        clicar(f.btlancar);
        EXPECT_EQ(nomeFocado(), QStringLiteral("TxtValor"));
    }
    QString pedido;
};

TEST_F(RecebimentoJanelaTest, DuasParcelasComHaverEChequesAcimaDoValor)
{
    Responder r;
    // Registered before the window is used, because the handler runs while the click on btnCheque
    // is still waiting for the dialog. The reference cast throws if some other dialog opens, so a
    // wrong window cannot pass unnoticed.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmlcfact&>(d);
        mostrar(f);
        EXPECT_EQ(f.lblNome->text(), QStringLiteral("MARIA"));
        cheque(f, QStringLiteral("80"), QStringLiteral("901"));
        cheque(f, QStringLiteral("80"), QStringLiteral("902"));
        clicar(f.btFechar);
        return 0;
    });
    T_frmRecebimento w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtNomeCliente"));
    digitarEnter(QStringLiteral("7"));
    EXPECT_EQ(pedido, QStringLiteral("7"));
    EXPECT_EQ(w.lblCodigo->text(), QStringLiteral("Código do cliente: 7"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("dbParcelas"));
    EXPECT_EQ(w.lblAV->text(), QStringLiteral("30.00"));
    EXPECT_EQ(w.lblVlrTotal->text(), QStringLiteral("160.00")); // 190 corrected - 30 of credit

    // A digit on the overdue instalment opens the panel: the amount stays, the interest becomes 4.00.
    tecla(Qt::Key_4);
    ASSERT_TRUE(w.pnlAlteraJuros->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtValorParcela"));
    EXPECT_EQ(w.txtValorParcela->text(), QStringLiteral("100.00"));
    // The digit that opened the panel is not taken as an amount. Enter accepts the 100.00 and
    // moves on to the interest, where select-all clears the old value before the 4 is typed.
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtValorJurosNovo"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("4"));
    clicar(w.btnJurosOK);
    EXPECT_FALSE(w.pnlAlteraJuros->isVisible());
    // Changing the interest also marks the instalment: 100 + 4 is already counted as to be
    // received without a double click.
    EXPECT_EQ(w.lblValorRecebimento->text(), QStringLiteral("104.00"));
    duploClique(w.dbParcelas, 1);
    EXPECT_EQ(w.lblValorRecebimento->text(), QStringLiteral("154.00"));

    escolherAba(w.abas, QStringLiteral("Pagamentos"));
    // Enters the whole 30 of credit as a payment line; the cheque window then adds 80 + 80, giving
    // the 190.00 checked below.
    clicar(w.btnPagamentoAV);
    EXPECT_FALSE(w.btnOkDinheiro->isEnabled());
    clicar(w.btnCheque);
    EXPECT_EQ(w.lblValorLanc->text(), QStringLiteral("190.00"));
    ASSERT_TRUE(w.grpAV->isVisible());
    // 190 paid less 154 to receive leaves 36, the amount that will become new credit.
    EXPECT_EQ(w.lblAVLancamento->text(), QStringLiteral("36.00"));
    clicar(w.btnQuitacao);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confrma quitação ?")});
    ASSERT_GT(w.doc, 0);

    // The document carries everything that was paid, 190.00, and not the 154.00 the instalments
    // needed. The interest is the changed 4.00, not the calculated 10.00.
    EXPECT_EQ(texto(QStringLiteral("select totalbruto, total, vrjuros, dpfinanceiro, concluido from contdocs")),
              QStringLiteral("190.00 190.00 4.00 Recebimento S"));
    EXPECT_EQ(texto(QStringLiteral("select nrparcela, valoratual from crmovclientes order by inc")),
              QStringLiteral("1/3 0.0000\n2/3 0.0000\n3/3 30.0000"));
    EXPECT_EQ(texto(QStringLiteral("select tipopagamento, valor from caixa order by id")),
              QStringLiteral("AV 30.00\nCH 80.00\nCH 80.00"));
    EXPECT_EQ(texto(QStringLiteral("select cheque, banco, agencia, valor from cheques order by cheque")),
              QStringLiteral("901 ITAU 0101 80.0000\n902 ITAU 0101 80.0000"));
    // The used credit row is closed and names the receipt in its history, while the 36.00 goes
    // into a row of its own, open and due today. The old row keeps its value, so the balance is
    // never edited in place.
    EXPECT_EQ(texto(QStringLiteral("select valor, quitado, cancelado, historico, datediff(vencimento, current_date) "
                                   "from contaspagar order by Codigo")),
              QStringLiteral("30.00 S N Baixado da conta do cliente, documento: %1 0\n36.00 N N Recebimento AV 0")
                  .arg(w.doc));
    // Ready for the same customer again: nothing marked, the new credit shown.
    EXPECT_EQ(w.lblValorRecebimento->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w.lblAV->text(), QStringLiteral("36.00"));
}

// "&Ver Cheques" opens the register preset to the customer and keeps its total as his cheque debt;
// "Dispensar Juros" clears the interest and this workstation's marks; closing releases the marks.
TEST_F(RecebimentoJanelaTest, VerChequesEDispensarJuros)
{
    qint64 pedidoCheques = 0;
    // Stands in for the cheque register: it notes the customer code and reports 75 as the total,
    // which must end up in the customer's debitoch.
    credito::servicos().chequesAReceber = [&](QWidget*, qint64 codigo, const QString&) {
        pedidoCheques = codigo;
        return Currency::fromUnits(75);
    };
    Responder r;
    T_frmRecebimento w;
    mostrar(w);
    digitarEnter(QStringLiteral("MAR"));
    EXPECT_EQ(pedido, QStringLiteral("MAR"));
    duploClique(w.dbParcelas, 0);
    EXPECT_EQ(w.lblValorRecebimento->text(), QStringLiteral("110.00"));
    clicar(w.btnVerCheques);
    EXPECT_EQ(pedidoCheques, 7);
    EXPECT_EQ(texto(QStringLiteral("select debitoch from clientes")), QStringLiteral("75.0000"));
    clicar(w.btnDispensaJuros);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Deseja dispensar juros de todos os documento?")});
    EXPECT_EQ(w.lblValorRecebimento->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w.LblVlrJuros->text(), QStringLiteral("0.00"));
    // A fresh mark is needed here. Waiving has already removed the first one, so without this the
    // count below would be zero even if closing released nothing.
    duploClique(w.dbParcelas, 1);
    clicar(w.btnSair);
    EXPECT_EQ(texto(QStringLiteral("select count(*) from crmovclientes where quitado='S'")), QStringLiteral("0"));
    // The hook refers to a local variable of this test, so it is emptied before that variable goes
    // out of scope.
    credito::servicos().chequesAReceber = {};
}

// A receipt the server stops (another workstation holding the documents past the wait, the session killed
// while it waits, a header the server refuses) is told in Portuguese with the server's text after it;
// nothing is received, and "Quitação" pressed again receives the instalment once.
TEST_F(RecebimentoJanelaTest, RecebimentoParadoPeloServidorDitoEmPortugues)
{
    for (const FalhaProvocada& falha :
         falhasProvocadas(_dm2().ConnecDM2, QStringLiteral("contdocs"), QStringLiteral("total < 0"))) {
        SCOPED_TRACE(falha.nome);
        // Each round ends with a successful receipt, so the tables and the instalment are rebuilt
        // for the next failure. The instalment is not yet due, which keeps the amount at exactly
        // 50.00 with no interest.
        testkit::clearTables({"contdocs", "caixa", "caixas", "processo", "crmovclientes"});
        c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, "
                              "vencimento, datacalcjuros, valor, valoratual, quitado) values (7, '00001', 10, '2/3', "
                              "current_date - interval 40 day, current_date + interval 5 day, current_date + "
                              "interval 5 day, 50, 50, 'N')"));
        Responder r;
        T_frmRecebimento w;
        mostrar(w);
        digitarEnter(QStringLiteral("7"));
        duploClique(w.dbParcelas, 0);
        ASSERT_EQ(w.lblValorRecebimento->text(), QStringLiteral("50.00"));
        escolherAba(w.abas, QStringLiteral("Pagamentos"));
        clicarEm(w.txtDinheiro);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(QStringLiteral("50"));
        clicar(w.btnOkDinheiro);
        // The failure is set up only after the mark and the cash line are in, so it strikes the
        // confirmation alone. It is lifted straight after the click, before an ASSERT can leave
        // the test and before the second attempt.
        falha.provocar();
        clicar(w.btnQuitacao);
        falha.liberar();
        // Two texts are expected: the confirmation question, then the error. The joined texts are
        // printed if the count differs.
        ASSERT_EQ(r.texts().size(), 2) << r.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(r.lastText().contains(fraseDaFalha(falha.tipo) + QStringLiteral("\r\rMensagem do servidor (")))
            << r.lastText().toStdString();
        EXPECT_EQ(w.doc, 0);
        EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs")), QStringLiteral("0"));
        EXPECT_EQ(texto(QStringLiteral("select count(*) from caixa")), QStringLiteral("0"));
        EXPECT_EQ(texto(QStringLiteral("select valoratual from crmovclientes where nrparcela = '2/3'")),
                  QStringLiteral("50.0000"));

        r.clear();
        // Nothing is marked or typed again: the mark and the cash line must have survived the
        // failure for this second press to succeed.
        clicar(w.btnQuitacao);
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confrma quitação ?")});
        ASSERT_GT(w.doc, 0);
        // This receipt contains no interest and is recorded as "Recebimento s/j"; the one with
        // 4.00 of interest in the first test is recorded as "Recebimento".
        EXPECT_EQ(texto(QStringLiteral("select total, dpfinanceiro from contdocs")), QStringLiteral("50.00 Recebimento s/j"));
        EXPECT_EQ(texto(QStringLiteral("select valoratual from crmovclientes where nrparcela = '2/3'")),
                  QStringLiteral("0.0000"));
    }
}

} // namespace recebimento_janela_test
