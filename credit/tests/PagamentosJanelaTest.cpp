// The statement's other payments driven as a person does, keys and clicks only: three post-dated
// cheques with interest, one date changed in the pending lines editor; a closed return's credit; part
// of an instalment on account and an amount settled over the oldest instalments; a lower daily rate;
// and a pre-receipt registered and printed, which the next receipt of the customer offers to mark.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/screens/T_frmPreRecebimento.h"
#include "credit/screens/T_frmaltcheques.h"
#include "credit/tests/CreditoJanelaFixture.h"
#include "customers/Servicos.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace pagamentos_janela_test {

using namespace testkit;

// Drives the customer statement window with simulated keys and clicks, then reads the database
// tables to see what the payment left behind. SetUp rebuilds the same starting point before each
// test: one operator, one configuration row and customer 7 with three open instalments of 100.00.
// A test queues its answers in a Responder before the click that raises the question, marks
// instalments, opens the receipt panel, picks a payment type and confirms. The expected interest
// figures all follow from the rate of 0.2 seeded here, so changing that rate or the instalment
// dates shifts them.
class PagamentosJanelaTest : public creditotest::CreditoJanelaTeste {
public:
    void SetUp() override
    {
        CreditoJanelaTeste::SetUp();
        testkit::clearTables({"crmovclientes", "clientes", "configfinanc", "senhas", "filiais", "bancos", "contdocs",
                              "caixa", "caixas", "movcartoes", "cheques", "processo", "movimento", "devolucao", "venda",
                              "produtos", "produtosgrade", "prerecebimento"});
        // The same flags sit on one operator row, so a test that needs a right withheld has to
        // update this row before it opens the window.
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, clireceber, vendaaltvenc, "
                              "clialterarvencimento, vendevolucao, clidispensa, gerente) values "
                              "('ANA', '00001', 'S', 'S', 'S', 'S', 'S', 'S')"));
        // The 0.2 is a percentage per day on the open amount: 100.00 overdue by 10 days gives 100
        // x 0.2 / 100 x 10 = 2.00.
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, fatjurdia, fatnrdias, fatmaiordescrec, "
                              "fatmaiordescrecjur, permitirporcontacliente) values ('00001', 0.2, 0, 5, 20, 'S')"));
        // Must come after the two inserts above, so that the configuration in memory reflects the
        // rows of this test and not those of an earlier one.
        carregarConfiguracao();
        // With model '0' the receipt question is "Imprimir Recibo ?"; a terminal with a fiscal
        // printer model is asked about the ECF instead, and the expected message lists would no
        // longer match.
        _dm5().ClientDataSetECF = c.select(
            QStringLiteral("select '02' as modelorecibo, 'N' as impdiretolpt1, 'N' as usargerenciador, '0' as modelo, "
                           "'' as modelocupom, '' as avancolinhas"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, empresa, endereco, cidade, cnpj, "
                              "telefone1) values ('00001', 'LOJA CENTRO', 'LOJA CENTRO LTDA', 'RUA A', 'RECIFE', "
                              "'11222333000181', '3333')"));
        c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (1, 'ITAU'), (2, 'BRADESCO')"));
        // The name and CPF are what the cheque panel fills in by itself, and code 7 ties this
        // customer to the instalments below.
        c.exec(QStringLiteral(
            "insert into clientes (codigo, nome, cpf, cidade, debito) values (7, 'MARIA', '12345678909', 'RECIFE', 0)"));
        // Three instalments of 100 not yet due: no interest.
        c.exec(QStringLiteral(
            "insert into crmovclientes (codigo, codigofilial, documento, nrparcela, datacompra, vencimento, "
            "datacalcjuros, valor, valoratual, vendedor, dpfinanceiro) values "
            "(7, '00001', 10, '1/3', current_date, current_date + interval 5 day, current_date + interval 5 day, "
            "100, 100, '005', 'Crediario'), "
            "(7, '00001', 10, '2/3', current_date, current_date + interval 35 day, current_date + interval 35 day, "
            "100, 100, '005', 'Crediario'), "
            "(7, '00001', 10, '3/3', current_date, current_date + interval 65 day, current_date + interval 65 day, "
            "100, 100, '005', 'Crediario')"));
    }
    // From the discount fields to the payment type, whose list opens with Alt+Down and is walked with
    // the arrows to the item, chosen with Enter.
    static void tipoPorTeclas(QComboBox* combo, const QString& item)
    {
        // The two Enters pass through the percent and amount discount fields, so the focus must be
        // on the first of them when this helper is called.
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        // A failed ASSERT returns from this helper only, not from the calling test, which carries
        // on with the wrong focus and reports further failures.
        ASSERT_EQ(nomeFocado(), QStringLiteral("cboTipoPagamento"));
        tecla(Qt::Key_Down, Qt::AltModifier);
        // The item is matched by its leading code, such as "DV". The walk only goes downwards: if
        // the item is missing (-1) or lies above the current one, no arrow is sent and Enter picks
        // whatever is current.
        const int alvo = combo->findText(item, Qt::MatchStartsWith);
        for (int i = combo->currentIndex(); i < alvo; ++i)
            tecla(Qt::Key_Down);
        tecla(Qt::Key_Return);
    }
    static QString dma(QDate d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
};

// Two instalments (200.00) paid by three cheques dated from 30 days on: 0.2 % a day adds 12.00; the
// second cheque's date moved five days in the editor.
TEST_F(PagamentosJanelaTest, TresChequesComJurosEUmaDataAlterada)
{
    Responder r;
    // Answers are used in the order the questions appear, so these two lines must follow the
    // sequence of the screen.
    r.answer(true);  // "Confirma quitação ?"
    r.answer(false); // "Imprimir Recibo ?"
    // The date the screen proposes for the first cheque; the other expected dates are counted from
    // it.
    const QDate d0 = glb_data.addDays(30);
    // This runs while the editor is open, inside the key press that enters the number of cheques
    // further down, so its checks execute before the lines that follow that key press.
    r.onDialog([&](QDialog& d) {
        // The cast to a reference throws if some other dialog opens, so an unexpected window
        // cannot pass unnoticed.
        auto& f = dynamic_cast<T_frmaltcheques&>(d);
        mostrar(f);
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 3);
        EXPECT_EQ(f.Total.toString(), QStringLiteral("212.00"));
        // Moves from the first cheque to the second; the number 502 checked below proves that the
        // right line was opened, as numbering starts at the 501 typed in the panel.
        tecla(Qt::Key_Down);
        clicar(f.btAlterar);
        EXPECT_EQ(nomeFocado(), QStringLiteral("TxtBanco"));
        EXPECT_EQ(f.TxtCheque->text(), QStringLiteral("502"));
        clicarEm(f.txtvencimento);
        // Typing starts at the first character so that the new date takes the place of the old
        // one.
        tecla(Qt::Key_Home);
        // Later cheques step by calendar month, not by 30 days, and addMonths falls back to the
        // last day of a shorter month: from 31 January it gives 28 or 29 February, to which the
        // five days are then added.
        digitar(dma(d0.addMonths(1).addDays(5)));
        clicar(f.BitOkcheque2);
        EXPECT_FALSE(f.PnlCH->isVisible());
        clicar(f.btConfirmar);
        return f.result();
    });
    auto w = janela();
    mostrar(*w);
    tecla(Qt::Key_Space);
    tecla(Qt::Key_Down);
    // The third instalment stays unmarked on purpose, to show at the end that it keeps its 100.00.
    tecla(Qt::Key_Space);
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("200.00"));
    clicar(w->BitReceber);
    escolherComMouse(w->cboTipoPagamento, QStringLiteral("CH"));
    ASSERT_TRUE(w->PnlCh->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtBanco"));
    EXPECT_EQ(w->TxtVlrch->text(), QStringLiteral("200.00"));
    digitarEnter(QStringLiteral("ITAU"));
    digitarEnter(QStringLiteral("0123"));
    digitarEnter(QStringLiteral("501"));
    EXPECT_EQ(w->TxtNome->text(), QStringLiteral("MARIA"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->txtcpfch->text(), QStringLiteral("12345678909"));
    tecla(Qt::Key_Return); // the CPF checks
    tecla(Qt::Key_Return); // the amount: 200.00
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtvencimento"));
    EXPECT_EQ(w->txtvencimento->text(), dma(d0));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtJurosCh"));
    // 200.00 x 0.2 / 100 x 30 days = 12.00, counted on the first cheque's date for the whole
    // amount.
    EXPECT_EQ(w->TxtJurosCh->text(), QStringLiteral("12.00"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->TxtVlrch->text(), QStringLiteral("212.00"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("Edit4"));
    // Selects what the field already holds, so that the 3 replaces it instead of being added to
    // it.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("3")); // the cheques, then the editor
    EXPECT_EQ(r.dialogCount(), 1);
    EXPECT_EQ(nomeFocado(), QStringLiteral("BitOkCheque"));
    clicar(w->BitOkCheque);
    EXPECT_FALSE(w->PnlCh->isVisible());
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 3);
    clicar(w->BitConfirmar);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma quitação ?"), QStringLiteral("Imprimir Recibo ?")}));
    // The queries below depend on a recorded document, so the test stops here if none was created.
    ASSERT_GT(w->doc, 0);

    EXPECT_EQ(texto(QStringLiteral("select total, tipopagamento from contdocs")), QStringLiteral("212.00 CH"));
    // 212.00 / 3 does not divide evenly: the first cheque takes 70.66 and the others 70.67, which
    // adds up to exactly 212.00. The days are counted by the database from current_date and by the
    // test from glb_data, so both must hold the same day.
    EXPECT_EQ(texto(QStringLiteral("select cheque, valor, banco, agencia, nomecheque, cpfcheque, "
                                   "datediff(vencimento, current_date) from cheques order by cheque")),
              QStringLiteral("501 70.6600 ITAU 0123 MARIA 12345678909 %1\n"
                             "502 70.6700 ITAU 0123 MARIA 12345678909 %2\n"
                             "503 70.6700 ITAU 0123 MARIA 12345678909 %3")
                  .arg(glb_data.daysTo(d0))
                  .arg(glb_data.daysTo(d0.addMonths(1).addDays(5)))
                  .arg(glb_data.daysTo(d0.addMonths(2))));
    // The interest sums to 36.00 because the 12.00 counts once for each of the three cheques,
    // while the amounts are split. Summing jurosch therefore does not give the interest charged.
    EXPECT_EQ(texto(QStringLiteral("select tipopagamento, sum(valor), sum(jurosch) from caixa group by tipopagamento")),
              QStringLiteral("CH 212.00 36.00"));
    EXPECT_EQ(texto(QStringLiteral("select nrparcela, valoratual from crmovclientes order by inc")),
              QStringLiteral("1/3 0.0000\n2/3 0.0000\n3/3 100.0000"));
}

// The sale of the return left card receivables: without the selection form the return is refused.
TEST_F(PagamentosJanelaTest, DevolucaoComCartaoSemSelecaoRecusada)
{
    // The return points to document 10, the same one as the undeposited card line below; that link
    // is what brings up the demand for a card selection.
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, quantidade, preco, documento, "
                          "encerrado, finalizada) values (40, '00001', '1', 1, 100, 10, 'S', 'N')"));
    c.exec(QStringLiteral("insert into movcartoes (documento, valor, depositado) values (10, 100, 'N')"));
    Responder r;
    auto w = janela();
    mostrar(*w);
    tecla(Qt::Key_Space);
    clicar(w->BitReceber);
    tipoPorTeclas(w->cboTipoPagamento, QStringLiteral("DV"));
    digitarEnter(QStringLiteral("40"));
    // Drops earlier messages so that the comparison covers just this click, which raises both
    // warnings in a row.
    r.clear();
    clicar(w->BitOkDV);
    EXPECT_EQ(r.texts(),
              (QStringList{QStringLiteral("Devolução tem cartão de crédito. Selecione as parcelas para devolução !"),
                           QStringLiteral("Parcela do cartão de crédito não foi selecionada. Não é possível fazer "
                                          "devolução !")}));
    EXPECT_TRUE(w->PnlDV->isVisible());
    // The refusal has to come before any payment line is written.
    EXPECT_EQ(texto(QStringLiteral("select count(*) from caixas")), QStringLiteral("0"));
    clicar(w->BitBtn11);
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboTipoPagamento"));
    clicar(w->BitCancelar);
    clicar(w->BitBtn4);
}

// A closed return of 100.00 pays the first instalment: its items go back to stock and the sale gets
// them negated; the same return offered again is not found.
TEST_F(PagamentosJanelaTest, DevolucaoPagaAParcela)
{
    // Stock starts at 5, and the 2 and 1 units returned below bring it to the 8.00 checked at the
    // end.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, "
                          "situacao) values ('1', '00001', 'CAMISA', 5, 5, 'Normal')"));
    // Both items carry the full credit of 100 for return 40, so it must be taken once: adding it
    // over the rows would give 200. The item totals, 60 and 40, also make 100.
    c.exec(QStringLiteral("insert into devolucao (numero, codigofilial, codigo, produto, quantidade, preco, total, "
                          "documento, encerrado, finalizada, abatimentofechamento) values "
                          "(40, '00001', '1', 'CAMISA', 2, 30, 60, 33, 'S', 'N', 100), "
                          "(40, '00001', '1', 'CAMISA', 1, 40, 40, 33, 'S', 'N', 100)"));
    Responder r;
    r.setDefaultAnswer(false);
    auto w = janela();
    mostrar(*w);
    tecla(Qt::Key_Space);
    clicar(w->BitReceber);
    tipoPorTeclas(w->cboTipoPagamento, QStringLiteral("DV"));
    ASSERT_TRUE(w->PnlDV->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("nrdevolucao"));
    // The amount to pay is already proposed before a return number has been typed.
    EXPECT_EQ(w->txtvlrdv->text(), QStringLiteral("100.00"));
    EXPECT_FALSE(w->btitensdv->isEnabled());
    digitarEnter(QStringLiteral("41"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Devolução não encontrada !"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("40"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("BitOkDV"));
    clicar(w->BitOkDV);
    EXPECT_EQ(nomeFocado(), QStringLiteral("BitConfirmar"));
    r.clear();
    // Overrides the default No for the first question alone; the receipt question then falls back
    // to that default and nothing is printed.
    r.answer(true); // "Confirma quitação ?"
    clicar(w->BitConfirmar);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma quitação ?"), QStringLiteral("Imprimir Recibo ?")}))
        << r.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(w->doc, 0);
    EXPECT_EQ(texto(QStringLiteral("select tipopagamento, devolucaonumero, devolucaorecebimento from contdocs")),
              QStringLiteral("DV 40 100.00"));
    EXPECT_EQ(texto(QStringLiteral("select quantidade from produtos")), QStringLiteral("8.00"));
    // The new document gets one row per returned item: -2 and -1 units make -3, -60 and -40 make
    // -100.
    EXPECT_EQ(
        texto(
            QStringLiteral("select sum(quantidade), sum(total), count(*) from venda where documento = %1").arg(w->doc)),
        QStringLiteral("-3.000 -100.00 2"));
    // Using distinct shows that both rows of the return were closed, not just the first.
    EXPECT_EQ(texto(QStringLiteral("select distinct finalizada from devolucao")), QStringLiteral("S"));
    EXPECT_EQ(texto(QStringLiteral("select valoratual from crmovclientes where nrparcela = '1/3'")),
              QStringLiteral("0.0000"));
}

// 30.00 on account of the first instalment with a digit key, released on leaving; then 250.00 settled by value
// with the Insert key: two instalments marked and 50.00 on account of the third; received in cash.
TEST_F(PagamentosJanelaTest, PorContaEQuitacaoPorValor)
{
    Responder r;
    r.setDefaultAnswer(false);
    auto w = janela();
    mostrar(*w);
    // The digit opens the panel and is kept as the first character of the amount, so the 0 typed
    // next makes 30.
    tecla(Qt::Key_3);
    ASSERT_TRUE(w->Panel13->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtPorConta"));
    digitar(QStringLiteral("0"));
    clicar(w->Button3);
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("30.00"));
    // The mark is stored in the table as soon as the amount is accepted, before any payment is
    // confirmed, which is why closing the window has to undo it.
    EXPECT_EQ(texto(QStringLiteral("select quitado, valorpago, ip from crmovclientes where nrparcela = '1/3'")),
              QStringLiteral("S 30.0000 10.0.0.5"));
    // The instalment already holds a payment on account.
    tecla(Qt::Key_5);
    EXPECT_EQ(r.lastText(), QStringLiteral("Parcela já foi dada por conta desmarque-a !"));
    // Leaving the statement releases the marks.
    clicar(w->BitBtn4);
    EXPECT_EQ(texto(QStringLiteral("select count(*) from crmovclientes where quitado = 'S'")), QStringLiteral("0"));
    // A fresh window is needed because the first one was closed; the zero count above confirms
    // that no mark carries over into the second half.
    w = janela();
    mostrar(*w);
    tecla(Qt::Key_Insert);
    ASSERT_TRUE(w->pnlQuitarValor->isVisible());
    digitar(QStringLiteral("250"));
    clicar(w->btConfirmaQuitarValor);
    EXPECT_EQ(w->lblValor->text(), QStringLiteral("250.00"));
    // The amount is spread from the oldest instalment on: 250 - 100 - 100 leaves 50 for the third,
    // which is marked although not fully covered.
    EXPECT_EQ(texto(QStringLiteral("select nrparcela, quitado, valorpago from crmovclientes order by inc")),
              QStringLiteral("1/3 S 100.0000\n2/3 S 100.0000\n3/3 S 50.0000"));

    r.answer(true); // "Confirma quitação ?"
    clicar(w->BitReceber);
    // Confirming without choosing a payment type takes the whole total as cash, hence the single
    // DH line at the end.
    clicar(w->BitConfirmar);
    ASSERT_GT(w->doc, 0);
    // The third instalment stays open with 100 - 50 = 50.
    EXPECT_EQ(texto(QStringLiteral("select nrparcela, valoratual, porconta from crmovclientes order by inc")),
              QStringLiteral("1/3 0.0000 100.0000\n2/3 0.0000 100.0000\n3/3 50.0000 50.0000"));
    EXPECT_EQ(texto(QStringLiteral("select tipopagamento, valor from caixa")), QStringLiteral("DH 250.00"));
}

// "&Dispensa Juros": a rate above the configuration is refused; 0 leaves the overdue instalment
// without interest.
TEST_F(PagamentosJanelaTest, DispensaJuros)
{
    // The interest calculation date moves along with the due date, giving ten days of interest:
    // 2.00 on 100.00.
    c.exec(QStringLiteral("update crmovclientes set vencimento = current_date - interval 10 day, "
                          "datacalcjuros = current_date - interval 10 day where nrparcela = '1/3'"));
    Responder r;
    auto w = janela();
    mostrar(*w);
    EXPECT_EQ(w->LblVlrJuros->text(), QStringLiteral("2.00"));
    clicar(w->BitDispensa);
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtJuros"));
    EXPECT_EQ(w->TxtJuros->text(), QStringLiteral("0.20"));
    // 0.5 is above the configured 0.20, so it is refused and the focus stays in the field for
    // another try.
    digitarEnter(QStringLiteral("0.5"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Taxa de juros superior a da configuração ! "));
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtJuros"));
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("0"));
    EXPECT_FALSE(w->TxtJuros->isVisible());
    EXPECT_EQ(w->LblVlrJuros->text(), QStringLiteral("0.00"));
}

// A pre-receipt registered and printed (customer typed by code, chosen in the picker), refused when
// incomplete; the next receipt of the customer marks it on the operator's word.
TEST_F(PagamentosJanelaTest, PreRecebimentoRegistradoEBaixadoNoRecebimento)
{
    clientes::servicos().escolherCliente = [this](QWidget*, const clientes::PreCarga& p) {
        EXPECT_EQ(p.tipo, clientes::PreCarga::Codigo);
        return clientes::ClienteEscolhido{true, c.select(QStringLiteral("select * from clientes where codigo = :c"),
                                                         {{QStringLiteral("c"), p.valor}})};
    };
    Responder r;
    QString recibo;
    // Collects the printed text while the preview is open, since the pages are reached through the
    // dialog itself.
    r.onDialog([&](QDialog& d) {
        for (const QStringList& pagina : dynamic_cast<report::PreviewWindow&>(d).document().textPages)
            recibo += pagina.join(QLatin1Char('\n'));
        recibo = recibo.simplified(); // the text wrapped over the lines, read as one
        return 0;
    });
    {
        T_frmPreRecebimento f;
        mostrar(f);
        clicar(f.btnIncluir);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtNomeCliente"));
        // One click reports both missing items, so the checks do not stop at the first failure.
        clicar(f.btnInserirCad);
        EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("É necessário informar um cliente!"),
                                          QStringLiteral("Para o Pré Recebimento é necessário informar um valor em "
                                                         "dinheiro ou em cheque!")}));
        clicarEm(f.txtNomeCliente);
        digitarEnter(QStringLiteral("7"));
        EXPECT_EQ(f.txtNomeCliente->text(), QStringLiteral("MARIA"));
        EXPECT_EQ(f.lblCodigo->text(), QStringLiteral("7"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtData"));
        // Accepts the proposed date, which is the glb_data printed on the receipt.
        tecla(Qt::Key_Return);
        digitarEnter(QStringLiteral("150"));
        digitarEnter(QStringLiteral("50"));
        EXPECT_EQ(f.txtTotalRecebido->text(), QStringLiteral("200.00"));
        r.clear();
        clicar(f.btnInserirCad);
        // No answers were queued, so both questions take the Responder's default; the receipt text
        // below shows that it means yes.
        EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma dados?"), QStringLiteral("Imprimir recibo?")}));
        EXPECT_FALSE(f.pnlCadastro->isVisible());
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
    }
    EXPECT_TRUE(recibo.contains(QStringLiteral("LOJA CENTRO LTDA"))) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(QStringLiteral("Recebi do Sr(a) MARIA a importância de R$ 200.00")))
        << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(QStringLiteral("sendo R$ 150.00 em dinheiro e R$ 50.00 em cheque.Este recibo")))
        << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(QStringLiteral("RECIFE, ") + dma(glb_data)));
    EXPECT_TRUE(recibo.contains(QStringLiteral("Operador: ANA")));
    // The new record starts as not processed ('N'), the state in which the next receipt can offer
    // it.
    EXPECT_EQ(texto(QStringLiteral("select codigo, nome, dinheiro, cheque, processado, operador from prerecebimento")),
              QStringLiteral("7 MARIA 150.00 50.00 N ANA"));

    // A second Responder keeps its own answers and texts, apart from those of the registration.
    Responder r2;
    r2.setDefaultAnswer(false);
    r2.answer(true); // "Confirma quitação ?"
    // Follows the order of the questions: payment first, then the pre-receipt, while the receipt
    // question is left to the default No.
    r2.answer(true); // the pre-receipt
    auto w = janela();
    mostrar(*w);
    tecla(Qt::Key_Space);
    clicar(w->BitReceber);
    clicar(w->BitConfirmar);
    EXPECT_EQ(r2.texts(),
              (QStringList{QStringLiteral("Confirma quitação ?"),
                           QStringLiteral("Cliente com pré-Recebimento agendado, confirma baixa também neste "
                                          "agendamento ?"),
                           QStringLiteral("Imprimir Recibo ?")}));
    EXPECT_EQ(texto(QStringLiteral("select processado, operadorrec from prerecebimento")), QStringLiteral("S ANA"));
    // Puts back the placeholder; the lambda holds this test object, which is destroyed after the
    // test, so a later call would reach through a dangling pointer.
    clientes::servicos().escolherCliente =
        servico::ausente<clientes::ClienteEscolhido(QWidget*, const clientes::PreCarga&)>("clientes: escolher cliente");
}

} // namespace pagamentos_janela_test
