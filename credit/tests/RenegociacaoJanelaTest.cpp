// The renegotiation, the receipts list with its reversal, the paid instalments and the collectors
// register driven as a person does (keys, and clicks on buttons and menus): two marked instalments
// renegotiated into three with a down payment and a collector, the expanded and reduced statements
// printed, the renegotiation reversed with a supervisor's release and a remark, the paid instalments
// and a receipt's payment breakdown; and the text of the statement printouts.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "credit/Renegociacao.h"
#include "credit/screens/ImpressaoCredito.h"
#include "credit/screens/T_FrmContasPg.h"
#include "credit/screens/T_FrmDocsPagos.h"
#include "credit/screens/T_FrmRenegoc.h"
#include "credit/screens/T_frmCobradores.h"
#include "credit/screens/T_frmFormaPagamento.h"
#include "credit/tests/CreditoJanelaFixture.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace renegociacao_janela_test {

using namespace testkit;

// Seeds one small branch for each test: operator ANA, supervisor CHEFE, customer 7 with two open
// instalments, and collector 4. The screens then run against these rows. Printouts go into
// impressos as plain text, so a test can check them without a printer.
class RenegociacaoJanelaTest : public creditotest::CreditoJanelaTeste {
public:
    void SetUp() override
    {
        // The base fixture is set up first, because everything below already works through its
        // connection c.
        CreditoJanelaTeste::SetUp();
        testkit::clearTables({"crmovclientes", "crmovclientespagas", "clientes", "configfinanc", "senhas", "filiais",
                              "contdocs", "caixa", "caixas", "movcartoes", "cheques", "processo", "auditoria",
                              "cobradores", "restricoes", "venda"});
        // ANA may receive and renegotiate but has no cliestornar, so a reversal she starts has to
        // be released by somebody else. A test that wants her to reverse alone sets the flag
        // itself.
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, clireceber, clirenegocia, gerente) values "
                              "('ANA', '00001', 'S', 'S', 'N')"));
        c.exec(QStringLiteral("insert into senhas (operador, senha, codigofilial, cliestornar) values "
                              "('CHEFE', '', '00001', 'S')"));
        // The row goes in with an empty password and gravarSenha then fills it in, so the release
        // dialog can be answered with 1234 through the normal check. The insert has to come first,
        // as there must be a row to write to.
        acesso::gravarSenha(c, QStringLiteral("CHEFE"), QStringLiteral("1234"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, fatjurdia, fatnrdias) values ('00001', 0, 0)"));
        carregarConfiguracao();
        // The receipt settings come from a select of constants, so the dataset has the fields the
        // screens read without any settings table being filled.
        _dm5().ClientDataSetECF = c.select(
            QStringLiteral("select '02' as modelorecibo, 'N' as impdiretolpt1, 'N' as usargerenciador, '0' as modelo, "
                           "'' as modelocupom, '' as avancolinhas, '' as modeloimpressora"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, endereco, cidade, bairro, estado, "
                              "telefone1) values ('00001', 'LOJA CENTRO', 'RUA A', 'RECIFE', 'BOA VISTA', 'PE', '3333')"));
        // The debt of 150 matches the two instalments inserted below (100 + 50), and the
        // observation is the text later looked for in the expanded statement.
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, cidade, debito, observacao) values "
                              "(7, 'MARIA', '12345678909', 'RECIFE', 150, 'paga no dia 10')"));
        c.exec(QStringLiteral("insert into cobradores (codigo, nome, codigofilial) values (4, 'PAULO', '00001')"));
        // Both instalments of document 10 fall due after today, in 5 and 35 days, so no interest
        // is expected and the marked total is exactly 150.00.
        c.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual, vendedor, classe, usuario, dpfinanceiro) values "
            "(7, '00001', 10, '1/2', current_date, current_date + interval 5 day, current_date + interval 5 day, "
            "100, 100, '005', 'A1', 'ZE', 'Crediario'), "
            "(7, '00001', 10, '2/2', current_date, current_date + interval 35 day, current_date + interval 35 day, "
            "50, 50, '005', 'A1', 'ZE', 'Crediario')"));
        // The lambda holds this fixture's address and is stored outside it, which is why TearDown
        // must put an empty output back. Without that, a later print would write into a destroyed
        // object.
        credito::definirSaidaImpressao([this](const report::TextReport& r) { impressos << r.textDump(); });
    }
    void TearDown() override { credito::definirSaidaImpressao({}); }
    QStringList impressos;
};

// Follows one renegotiation from marking to reversal, checking the screen and the tables after
// each stage. The stages depend on each other: the reversal works on the receipt number read after
// the renegotiation, and must bring back the instalments seeded in SetUp.
TEST_F(RenegociacaoJanelaTest, RenegociaImprimeEEstornaComLiberacao)
{
    Responder r;
    const QDate primeiro = glb_data.addMonths(1);
    // The handler is registered before the click on BitRenegocia because it has to work the dialog
    // while that click is still in progress. Focus is checked after most keys, since the next key
    // goes to whichever control has it.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmRenegoc&>(d);
        mostrar(f);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtValor"));
        EXPECT_EQ(f.txtvrldebito->text(), QStringLiteral("150.00"));
        tecla(Qt::Key_Return); // the selected value, kept
        EXPECT_FALSE(f.txtValor->isEnabled());
        EXPECT_EQ(nomeFocado(), QStringLiteral("Txtparcel"));
        // Ctrl+A selects the value already in the field, so the typed number replaces it instead
        // of being added to it.
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(QStringLiteral("3"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtintervalo"));
        tecla(Qt::Key_Return); // 30 days: the first due date a month on
        // An interval of 30 moves by calendar month, not by 30 days: from 31 January the first due
        // date would be the last day of February.
        EXPECT_EQ(f.txtData->date(), primeiro);
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtEntrada"));
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(QStringLiteral("30,00"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("cbocobrador"));
        // The box starts without a collector, so one Down picks the first entry, the single
        // collector seeded. The text before the dash is the code that ends up in the instalments.
        tecla(Qt::Key_Down);
        EXPECT_EQ(f.cbocobrador->currentText(), QStringLiteral("4-PAULO"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("btProcessar"));
        // Space presses the focused button and builds the schedule. The down payment counts as one
        // of the three lines, so the grid has 3 rows and not 4.
        tecla(Qt::Key_Space);
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 3);
        EXPECT_EQ(nomeFocado(), QStringLiteral("BitConfirmar"));
        // This first confirmation moves on to the remark; the renegotiation itself is asked about
        // and recorded from Button2.
        tecla(Qt::Key_Space);
        EXPECT_EQ(nomeFocado(), QStringLiteral("Memo1"));
        digitar(QStringLiteral("acordo"));
        clicar(f.Button2);
        return f.result();
    });
    // Queued ahead of the click, like the dialog handler, because the question appears while the
    // click is still running.
    r.answer(true); // "Confirma a renegociação ?"
    auto w = janela();
    mostrar(*w);
    // Space marks the instalment under the cursor and Down goes to the next one, so both are
    // marked: 100 + 50 = 150.00.
    tecla(Qt::Key_Space);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Space);
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("150.00"));
    clicar(w->BitRenegocia);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confirma a renegociação ?")});
    // The receipt number is given by the program, so it is read back by its type RN. The assertion
    // after it stops the test when there is no such receipt, since the reversal below compares
    // against this number.
    const int doc = c.scalar(QStringLiteral("select documento from contdocs where tipopagamento = 'RN'")).toInt();
    ASSERT_GT(doc, 0);
    EXPECT_EQ(texto(QStringLiteral("select nrparcela, valoratual, vencimento, cobrador, tipopagamento from "
                                   "crmovclientes where valoratual > 0 order by inc")),
              QStringLiteral("1/3 30.0000 %1 4 RN\n2/3 60.0000 %2 4 RN\n3/3 60.0000 %3 4 RN")
                  .arg(primeiro.toString(Qt::ISODate), primeiro.addMonths(1).toString(Qt::ISODate),
                       primeiro.addMonths(2).toString(Qt::ISODate)));
    // The list behind the dialog has been reloaded: it shows the three new instalments and none of
    // them is marked.
    EXPECT_EQ(w->parcelas.recordCount(), 3);
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("0.00"));

    // The expanded statement (no items, with the customer's observation) and the reduced one.
    r.answer(false); // "Imprimir ítens ? "
    // Both answers belong to the expanded statement and are used in the order queued: no items,
    // then yes to the observation. None is queued for the reduced statement.
    r.answer(true);  // "Imprimir observação ? "
    escolherNoMenu(w->btFiltrar, QStringLiteral("Expandido"));
    escolherNoMenu(w->btFiltrar, QStringLiteral("Reduzido"));
    // An assertion rather than an expectation, because the lines below index both printouts and
    // could not run with fewer.
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("E X T R A T O")));
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("paga no dia 10")));
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("TOTAL DO DÉBITO............")));
    EXPECT_TRUE(impressos[1].contains(QStringLiteral("DÉBITO TOTAL CORRIGIDO......")));

    // The reversal from "&Pagamentos ": the supervisor's release, the remark, the confirmation.
    r.clear();
    // The messages collected so far were dropped just above, so the comparison at the end sees the
    // reversal's own two texts.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmContasPg&>(d);
        mostrar(f);
        EXPECT_EQ(f.lblRenegociado->text(), QStringLiteral("150.00"));
        // The receipts screen opens on the renegotiation's receipt, so the reversal needs no row
        // to be chosen first.
        EXPECT_EQ(f.DocContEst, doc);
        // Registered from inside the running handler, because the release dialog opens on top of
        // this one when BitEstornar is clicked. It appears because ANA lacks cliestornar.
        r.onDialog(
            [](QDialog& l) { return accesstest::liberarComo(l, QStringLiteral("CHEFE"), QStringLiteral("1234")); });
        clicar(f.BitEstornar);
        // The remark panel becomes visible after the release has been given, and the focus goes
        // straight to the remark.
        EXPECT_TRUE(f.pnlobs->isVisible());
        EXPECT_EQ(nomeFocado(), QStringLiteral("MemObs"));
        digitar(QStringLiteral("cliente pediu"));
        // Tab leaves the remark for the confirm button, which Space then presses.
        tecla(Qt::Key_Tab);
        EXPECT_EQ(nomeFocado(), QStringLiteral("btnConfirmar"));
        tecla(Qt::Key_Space);
        return f.result();
    });
    // Answers are taken in the order the messages appear: the first for the question, the second
    // for the success notice.
    r.answer(true); // ", confirma Estorno ?"
    r.answer(true); // "Estorno realizado com sucesso !"
    clicar(w->btPagamentos);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("ANA, confirma Estorno ?"),
                                      QStringLiteral("Estorno realizado com sucesso !")}));
    // The reversal removes the three new lines and gives the original two their old values again,
    // so no filter on valoratual is needed here.
    EXPECT_EQ(texto(QStringLiteral("select nrparcela, valoratual from crmovclientes order by inc")),
              QStringLiteral("1/2 100.0000\n2/2 50.0000"));
    // The audit row names both people: CHEFE, who released the reversal, as usuario, and ANA, who
    // asked for it, as usuariosolicitante. The typed remark is kept with them.
    EXPECT_EQ(texto(QStringLiteral("select usuario, usuariosolicitante, observacao from auditoria where acao = 'Estorno'")),
              QStringLiteral("CHEFE ANA cliente pediu"));
    EXPECT_EQ(w->parcelas.recordCount(), 2);
    clicar(w->BitBtn4);
}

// The branch's daily closing ran while the renegotiation was typed and unmarked the instalments: the
// confirmation records nothing, says why and what to do, and goes back to the statement, which shows
// no mark; the typed schedule waits in the pending lines.
TEST_F(RenegociacaoJanelaTest, ParcelasDesmarcadasPeloFechamentoNaoRenegociamNada)
{
    Responder r;
    // The same key path as a normal renegotiation, with two lines and the other fields left as
    // offered. The marks are taken away in the database after the schedule is built and before the
    // final confirmation.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmRenegoc&>(d);
        mostrar(f);
        tecla(Qt::Key_Return); // the selected value, kept
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(QStringLiteral("2"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return); // no down payment
        tecla(Qt::Key_Return); // no collector
        EXPECT_EQ(nomeFocado(), QStringLiteral("btProcessar"));
        tecla(Qt::Key_Space);
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 2);
        tecla(Qt::Key_Space);
        // Meanwhile the closing of the branch unmarks every instalment left marked.
        testkit::db().exec(QStringLiteral("update crmovclientes set quitado = 'N' where quitado = 'S'"));
        // The dialog still holds its schedule, but the rows behind it are no longer marked. The
        // confirmation must notice this from the database and not from what the screen shows, and
        // the dialog then closes itself.
        clicar(f.Button2);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    r.answer(true); // "Confirma a renegociação ?"
    auto w = janela();
    mostrar(*w);
    tecla(Qt::Key_Space);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Space);
    clicar(w->BitRenegocia);
    // The question is asked first and the explanation follows, so the check on the marks takes
    // place after the operator has agreed.
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma a renegociação ?"),
                                      credito::textoRenegociacaoDesmarcada()}));
    // No receipt and no cash entry may be left behind, and both instalments must keep their full
    // values: a renegotiation is recorded whole or not at all.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from contdocs")).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixa")).toInt(), 0);
    EXPECT_EQ(texto(QStringLiteral("select nrparcela, valoratual from crmovclientes order by inc")),
              QStringLiteral("1/2 100.0000\n2/2 50.0000"));
    // The two typed lines are still in caixas under type RN, one for each instalment of the
    // schedule, while the list behind has been reloaded without marks.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from caixas where tipopagamento = 'RN'")).toInt(), 2);
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("0.00"));
}

// An empty remark stops the confirmation; a receipt of another operator is refused at once.
TEST_F(RenegociacaoJanelaTest, EstornoSemObservacaoEDeOutroOperador)
{
    // Two receipts of the same customer: 20 belongs to BIA and must be refused, 21 belongs to ANA
    // and may be reversed. They differ in operator, so the refusal can come from nothing but that.
    c.exec(QStringLiteral("insert into contdocs (documento, data, codigocliente, operador, codigofilial, dpfinanceiro, "
                          "tipopagamento, totalbruto, total) values (20, current_date, 7, 'BIA', '00001', 'Recebimento', "
                          "'DH', 50, 50), (21, current_date, 7, 'ANA', '00001', 'Recebimento', 'DH', 30, 30)"));
    c.exec(QStringLiteral("insert into caixa (documento, tipopagamento, valor, operador) values (21, 'DH', 30, 'ANA')"));
    // With the flag set ANA needs no release, so no dialog handler is queued for one.
    c.exec(QStringLiteral("update senhas set cliestornar = 'S' where operador = 'ANA'"));
    Responder r;
    auto w = janela();
    mostrar(*w);
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmContasPg&>(d);
        mostrar(f);
        // The grid opens on the last receipt, 21, so one Up lands on 20.
        tecla(Qt::Key_Up); // the receipt of BIA
        clicar(f.BitEstornar);
        EXPECT_FALSE(f.pnlobs->isVisible());
        // The click on BitEstornar took the focus away from the grid. It has to be clicked again
        // before Ctrl+End can move to the last receipt, which is ANA's own.
        clicarEm(f.DBGrid1);
        tecla(Qt::Key_End, Qt::ControlModifier);
        clicar(f.BitEstornar);
        EXPECT_TRUE(f.pnlobs->isVisible());
        // The remark is still empty, so the confirmation stops and sends the focus back to it.
        clicar(f.btnConfirmar);
        EXPECT_EQ(nomeFocado(), QStringLiteral("MemObs"));
        clicar(f.BitBtn1);
        return f.result();
    });
    clicar(w->btPagamentos);
    // The three texts in order show the two paths: the refusal comes alone, without a question,
    // while the receipt of ANA gets as far as the question before the empty remark is refused.
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Operação não realizada por este usuário !"),
                                      QStringLiteral("ANA, confirma Estorno ?"),
                                      QStringLiteral("Observação é obrigatória !")}));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from contdocs where estornado = 'S'")), QStringLiteral("0"));
}

// The paid instalments after the daily closing, and a receipt's payment breakdown.
TEST_F(RenegociacaoJanelaTest, ParcelasPagasEDetalhesDoPagamento)
{
    // The first instalment was paid 10 days late with 10 of interest (110), the second 4 days late
    // at its plain value (80). The averages checked below come from these figures.
    c.exec(QStringLiteral(
        "insert into crmovclientespagas (codigo, documento, nrparcela, vencimento, valor, jurospago, desconto, "
        "porconta, valorpago, datapagamento, diasdecorrido, tipopagamento, quitado, datacompra) values "
        "(7, 8, '1/2', current_date - interval 20 day, 100, 10, 0, 110, 110, current_date - interval 10 day, 10, "
        "'DH', 'S', current_date - interval 50 day), "
        "(7, 8, '2/2', current_date - interval 5 day, 80, 0, 0, 80, 80, current_date - interval 1 day, 4, 'DH', 'S', "
        "current_date - interval 50 day)"));
    Responder r;
    auto w = janela();
    mostrar(*w);
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmDocsPagos&>(d);
        mostrar(f);
        EXPECT_EQ(nomeFocado(), QStringLiteral("datai"));
        // Enter accepts each date as offered, so the default period has to cover payments made 10
        // days and 1 day ago.
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Tab); // the options group: "&Todos" stays
        EXPECT_EQ(nomeFocado(), QStringLiteral("btPesquisar"));
        tecla(Qt::Key_Space);
        // Paid 110 + 80 = 190.00 over 2 instalments, an average of 95.00. The average delay is (10
        // + 4) / 2 = 7 days.
        EXPECT_EQ(f.txtpago->text(), QStringLiteral("190.00"));
        EXPECT_EQ(f.txtQtdParcelas->text(), QStringLiteral("2"));
        EXPECT_EQ(f.txtMediaParcela->text(), QStringLiteral("95.00"));
        EXPECT_EQ(f.txtMediaDiasAt->text(), QStringLiteral("7"));
        clicar(f.btImprimir);
        clicar(f.BitBtn2);
        return f.result();
    });
    clicar(w->bitPagos);
    // The listing was printed through the output set in SetUp, and the size is asserted before its
    // text is read.
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Documentos pagos")));
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Página: 001")));

    c.exec(QStringLiteral("insert into contdocs (documento, data, codigocliente, nome, operador, codigofilial, "
                          "dpfinanceiro, tipopagamento, totalbruto, total, observacao) values (30, current_date, 7, "
                          "'MARIA', 'ANA', '00001', 'Recebimento', 'DH', 70, 70, 'pago em dia')"));
    // The receipt of 70 was paid in two ways, 50 in DH and 20 in CA, so the breakdown has to read
    // the cash entries and not the receipt's single tipopagamento.
    c.exec(QStringLiteral("insert into caixa (documento, tipopagamento, valor) values (30, 'DH', 50), (30, 'CA', 20)"));
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmContasPg&>(d);
        mostrar(f);
        // The breakdown opens over the receipts screen, so its handler is registered here, before
        // the click on BitBtn6 that brings it up.
        r.onDialog([&](QDialog& fp) {
            auto& g = dynamic_cast<T_frmFormaPagamento&>(fp);
            mostrar(g);
            EXPECT_EQ(g.lblDH->text(), QStringLiteral("Dinheiro   : 50.00"));
            EXPECT_EQ(g.lblCA->text(), QStringLiteral("Cartão     : 20.00"));
            EXPECT_EQ(g.memObs->toPlainText(), QStringLiteral("pago em dia"));
            // The button for returned items stays hidden, as this receipt was given none.
            EXPECT_FALSE(g.btnItensDevolvidos->isVisible());
            tecla(Qt::Key_Space); // "&Sair" has the focus
            return g.result();
        });
        clicar(f.BitBtn6);
        clicar(f.BitBtn1);
        return f.result();
    });
    clicar(w->btPagamentos);
    // Three dialogs in all: the paid instalments, the receipts and the payment breakdown. A lower
    // count would mean that a handler, with its checks, never ran.
    EXPECT_EQ(r.dialogCount(), 3);
}

// The collectors register: a new collector typed in, then deleted; without rotcadvendedor only a view.
TEST_F(RenegociacaoJanelaTest, CadastroDeCobradores)
{
    // The right is granted before the screen is built, as the second half of the test shows that a
    // newly opened screen follows the value stored at that time.
    c.exec(QStringLiteral("update senhas set rotcadvendedor = 'S' where operador = 'ANA'"));
    Responder r;
    {
        // The inner block destroys this first screen before the right is withdrawn and a second
        // one is opened.
        T_frmCobradores f;
        mostrar(f);
        EXPECT_EQ(f.lblQtd->text(), QStringLiteral("1 cobradores cadastrados na filial '00001'"));
        clicar(f.btCadastrar);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtnome"));
        // The name is typed in small letters and expected in capitals in the table.
        digitarEnter(QStringLiteral("jose"));
        tecla(Qt::Key_A, Qt::ControlModifier);
        // The rate is typed with a decimal comma and stored as 2.50.
        digitarEnter(QStringLiteral("2,5"));
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitarEnter(QStringLiteral("10"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("btConfirma"));
        tecla(Qt::Key_Space);
        // Besides the typed values, the new row gets the current branch. Ordering by code puts it
        // after PAULO, who has code 4.
        EXPECT_EQ(texto(QStringLiteral("select nome, taxacapital, taxajuros, codigofilial from cobradores "
                                       "order by codigo")),
                  QStringLiteral("PAULO 0.00 0.00 00001\nJOSE 2.50 10.00 00001"));
        EXPECT_EQ(f.lblQtd->text(), QStringLiteral("2 cobradores cadastrados na filial '00001'"));
        // One Down moves from PAULO to JOSE, so the deletion takes the collector just added.
        tecla(Qt::Key_Down);
        clicar(f.btExcluir);
        EXPECT_EQ(texto(QStringLiteral("select nome from cobradores")), QStringLiteral("PAULO"));
        clicar(f.btFechar);
    }
    // No answer was queued, and the deletion still went through: the responder accepts a question
    // that has none. The question names the collector, which proves that the right row was
    // selected.
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Cadastro efetuado !"),
                                      QStringLiteral("Deseja realmente excluir o cobrador 'JOSE' ?"),
                                      QStringLiteral("Cobrador excluído !")}));
    c.exec(QStringLiteral("update senhas set rotcadvendedor = 'N' where operador = 'ANA'"));
    // Opened after the right was withdrawn: the screen still comes up, but adding, changing and
    // deleting are disabled.
    T_frmCobradores f;
    mostrar(f);
    EXPECT_FALSE(f.btCadastrar->isEnabled());
    EXPECT_FALSE(f.btExcluir->isEnabled());
    EXPECT_FALSE(f.btalterar->isEnabled());
}

// The statement printouts as text: the overdue listing stopping at the first instalment not due, the
// boleto statement's total of the printed rows, the branch in the title, and the sale items going on
// to a new page after line 60.
TEST(ImpressaoExtrato, TextosDasImpressoes)
{
    // The statement is filled by hand and passed straight to the printing functions, so this test
    // needs no fixture, database or screen. The same object serves every printout below, with its
    // flags changed in between.
    credito::ExtratoImpresso e;
    e.cab.empresa.fantasia = QStringLiteral("LOJA CENTRO");
    e.cab.operador = QStringLiteral("ANA");
    e.cab.filial = QStringLiteral("00002");
    // A fixed date keeps the text the same on every run and agrees with the days in the rows: from
    // 1 November to 15 December is 44 days, from 1 December 14, and 1 January is still 17 days
    // ahead.
    e.cab.agora = QDateTime(QDate(2026, 12, 15), QTime(9, 30));
    // Builds a field description in which decimals get 2 places and the other types 0.
    const auto campo = [](const char* nome, FieldType t) { return FieldInfo{QString::fromLatin1(nome), t, t == FieldType::Decimal ? 2 : 0}; };
    DataSet cli({campo("codigo", FieldType::Integer), campo("nome", FieldType::String)});
    cli.appendRow({qint64(7), QStringLiteral("MARIA")});
    e.cliente = cli;
    DataSet p({campo("documento", FieldType::Integer), campo("nrparcela", FieldType::String),
               campo("vencimento", FieldType::Date), campo("diasdecorrido", FieldType::Integer),
               campo("valoratual", FieldType::Decimal), campo("vrjuros", FieldType::Decimal),
               campo("jurosacumulado", FieldType::Decimal), campo("bloquete", FieldType::String),
               campo("tipopagamento", FieldType::String)});
    const auto m = [](const char* v) { return QVariant(QString::fromLatin1(v)); };
    // The three rows cover the cases: overdue with interest and a boleto number, overdue without a
    // boleto, and not yet due with a boleto. They stand in order of due date, which the overdue
    // listing relies on to stop early.
    p.appendRow({qint64(10), QStringLiteral("1/3"), QDate(2026, 11, 1), qint64(44), m("100"), m("5"), m("10"), QStringLiteral("00123"), QStringLiteral("CR")});
    p.appendRow({qint64(10), QStringLiteral("2/3"), QDate(2026, 12, 1), qint64(14), m("100"), m("0"), m("0"), QString(), QStringLiteral("CR")});
    p.appendRow({qint64(11), QStringLiteral("3/3"), QDate(2027, 1, 1), qint64(-17), m("80"), m("0"), m("0"), QStringLiteral("00124"), QStringLiteral("CR")});
    e.parcelas = p;
    // The totals are given, not summed by the printout: 90 + 100 + 80 = 270 for the debt and 90 +
    // 100 = 190 for the two overdue rows, the first row counting without its 10 of accumulated
    // interest.
    e.totais.debitos = Currency::fromUnits(270);
    e.totais.atraso = Currency::fromUnits(190);
    e.totais.juros = Currency::fromUnits(15);

    // The total column: 100 + 5 + 10 = 115.00 (value 90.00, interest 15.00).
    e.debitoFilial = true;
    // With debitoFilial set the title names the branch, here 00002.
    QString t = credito::extratoExpandido(e).textDump();
    EXPECT_TRUE(t.contains(QStringLiteral("E X T R A T O   ( FILIAL :00002 )"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("   90.00     15.00    115.00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("3/3")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL DO DÉBITO............")));

    e.atrasados = true;
    // The listing ends at the first row not yet due, so 3/3 is missing while 2/3, which is 14 days
    // late, is still printed.
    t = credito::extratoExpandido(e).textDump();
    EXPECT_TRUE(t.contains(QStringLiteral("E X T R A T O  - ATRASADOS")));
    EXPECT_TRUE(t.contains(QStringLiteral("2/3")));
    EXPECT_FALSE(t.contains(QStringLiteral("3/3")));
    EXPECT_TRUE(t.contains(QStringLiteral("270.00"))); // the totals are the statement's

    // Put back before the next printout, because the flag stays in the shared object.
    e.atrasados = false;
    t = credito::extratoBoleto(e).textDump();
    EXPECT_TRUE(t.contains(QStringLiteral("00123")));
    // The second row has no boleto number and is left out, both of the listing and of its total.
    EXPECT_FALSE(t.contains(QStringLiteral("2/3")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL ............")));
    EXPECT_TRUE(t.contains(QStringLiteral("195.00"))) << t.toStdString(); // 115.00 + 80.00
    // debitoFilial is still set here, so this shows that the boleto statement leaves the branch
    // out of its title.
    EXPECT_FALSE(t.contains(QStringLiteral("FILIAL")));

    // Sixty items under the first document: the listing goes on to a new page.
    DataSet itens({campo("codigo", FieldType::String), campo("produto", FieldType::String),
                   campo("quantidade", FieldType::String), campo("preco", FieldType::Decimal),
                   campo("total", FieldType::Decimal)});
    // Items P0 to P59, so that finding P59 later proves that the last one was printed.
    for (int i = 0; i < 60; ++i)
        itens.appendRow({QStringLiteral("P%1").arg(i), QStringLiteral("CAMISA"), QStringLiteral("1"), m("10"), m("10")});
    e.itens = true;
    // Items are asked for by document number. Document 10 gets the sixty and the others an empty
    // set. The lambda refers to the local itens, which must live as long as e is printed.
    e.itensDe = [&](qint64 doc) { return doc == 10 ? itens : DataSet(); };
    const report::TextReport r = credito::extratoExpandido(e);
    EXPECT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    // Asserted first, because the next line reads index 60, the 61st line of the page.
    ASSERT_GE(p1.size(), 61);
    EXPECT_TRUE(p1[60].contains(QStringLiteral("Continua..."))) << p1[60].toStdString();
    EXPECT_TRUE(r.pageLines(2).join(QLatin1Char('\n')).contains(QStringLiteral("P59 - CAMISA")));
    // Reduced: one strip, never a page break.
    EXPECT_EQ(credito::extratoReduzido(e).page(), 1);
}

} // namespace renegociacao_janela_test
