// The expense chart and the sectors as a new user fills them with keys and clicks, then a bill of a
// sub-sector that debits a bank account; the main window's entries and their rights on every road.

#include "core/access/Access.h"
#include "core/access/screens/MenuPrincipal.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "fiscal/Som.h"
#include "payables/Servicos.h"
#include "payables/screens/MenuPagar.h"
#include "payables/screens/T_FrmSetorcp.h"
#include "payables/screens/T_frmContasInclusao.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "payables/screens/T_frmDespesa.h"
#include "payables/tests/PagarFixture.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace pagartest;

// Each test shows a window, works it with simulated keys and clicks, and then checks both the
// widgets and the rows a plain select returns, so what the operator sees and what is written are
// verified together. Message boxes and modal dialogs are met by a testkit::Responder: answers and
// dialog handlers are queued before the click that raises them, and the recorded texts are read
// after it. Seed rows go into the tables before the window that lists them is shown. The order of
// steps matters, because typed keys go to whichever control has the focus at that moment.
class JanelasPagarTest : public PagarTest {};

// The three windows form a chain: the account and sub-account saved in the first are picked in the
// second, and the sub-sector saved there fills the accounts of the bill in the third. An early
// failure therefore brings down later expectations too, so start from the first one reported.
TEST_F(JanelasPagarTest, ANewUserBuildsTheChartASectorAndEntersABillOfIt)
{
    // No window in this test creates a bank account, so the one picked later in cboContaBanco has
    // to be in the table beforehand.
    testkit::db().exec(QStringLiteral("insert into contasbanco (conta, descricao) values ('001-1', 'BANCO')"));
    testkit::db().exec(
        QStringLiteral("insert into configfinanc (codigofilial, despesacontasapagar) values ('00001', 'S')"));
    // Selected after the insert, so that the set held by the data module contains the new row of
    // branch 00001.
    _dm().ClientDataSetCf = testkit::db().select(QStringLiteral("select * from configfinanc"));
    testkit::Responder resp;
    {
        // The block destroys the window before its rows are read and before the sector window is
        // opened.
        T_frmDespesa f;
        testkit::mostrar(f);
        EXPECT_EQ(f.filial(), QStringLiteral("00001"));
        testkit::clicar(f, QStringLiteral("Adicionar"));
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtconta"));
        EXPECT_EQ(f.txtconta->text(), QStringLiteral("1")); // an empty chart proposes 1
        // Enter accepts the proposed code and pads it to five digits, "1" becoming "00001". The
        // padded form is the one stored, and the one the sector and the bill refer to later.
        testkit::tecla(Qt::Key_Return);
        EXPECT_EQ(f.txtconta->text(), QStringLiteral("00001"));
        // Typed in lower case on purpose: the message and the row below both hold GERAIS.
        testkit::digitar(QStringLiteral("gerais"));
        testkit::clicar(f.Button1);
        EXPECT_EQ(resp.lastText(), QStringLiteral("Conta (GERAIS) cadastrada com sucesso!"));
        // A success is told under the information icon, not the warning one.
        EXPECT_EQ(resp.messages().back().tipo, QChar(u'I'));
        EXPECT_EQ(resp.messages().back().titulo, QStringLiteral("Informação"));
        EXPECT_EQ(f.txtconta->text(), QStringLiteral("2")); // back on the code, the next proposed
        testkit::clicar(f.Button2);
        testkit::escolherAba(f.PageControl1, QStringLiteral("Sub-Contas"));
        testkit::clicar(f, QStringLiteral("Adicionar"));
        EXPECT_EQ(f.txtsubconta->text(), QStringLiteral("1"));
        testkit::tecla(Qt::Key_Return);
        testkit::digitar(QStringLiteral("LUZ"));
        testkit::clicar(f.BtConfirmar);
        EXPECT_EQ(resp.lastText(), QStringLiteral("Sub-Conta (LUZ) cadastrada com sucesso \nna despesa (GERAIS)."));
        EXPECT_EQ(resp.messages().back().tipo, QChar(u'I'));
        // The sub-accounts' grid is headed in words, not by its column names.
        QStringList titulos;
        // The headings are collected in column order, so a column that is added, removed or moved
        // fails the comparison as well as one that lost its title.
        for (int c = 0; c < f.DBGrid2->model()->columnCount(); ++c)
            titulos << f.DBGrid2->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Subconta"), QStringLiteral("Descricao"), QStringLiteral("Filial"),
                                        QStringLiteral("Tipo"), QStringLiteral("Despesa"), QStringLiteral("Liberada"),
                                        QStringLiteral("CR Bancário"), QStringLiteral("DB - Bancário"),
                                        QStringLiteral("Vendedor"), QStringLiteral("Cobrador")}));
        testkit::clicar(f.btfecharsub);
        testkit::clicar(f, QStringLiteral("Fechar"));
    }
    // linhas gives one string per row, with the values in the order of the select list. Comparing
    // the whole list also proves that exactly one account was written.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, conta, descricao, grupo, natureza, liberada from despesas")),
              QStringList{"00001 00001 GERAIS 1 02 S"});
    // The sub-account code is padded like the account code: the "1" proposed on the screen is
    // stored as 00001.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, idconta, idsubconta, descricao, despesa, tipodespesa,"
                                    " liberada from despesasub")),
              QStringList{"00001 00001 00001 LUZ S F S"});

    {
        T_FrmSetorcp s;
        testkit::mostrar(s);
        testkit::clicar(s, QStringLiteral("Novo"));
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("Txtcod"));
        testkit::tecla(Qt::Key_Return);
        testkit::digitar(QStringLiteral("administrativo"));
        testkit::clicar(s, QStringLiteral("OK"));
        testkit::escolherAba(s.PageControl1, QStringLiteral("Sub-Setores"));
        EXPECT_EQ(s.lblSubsetores->text(), QStringLiteral("Sub-Setores de ADMINISTRATIVO"));
        testkit::clicar(s, QStringLiteral("Novo"));
        EXPECT_EQ(s.txtCodSub->text(), QStringLiteral("1"));
        testkit::tecla(Qt::Key_Return);
        testkit::digitarEnter(QStringLiteral("ENERGIA"));
        // The choices are split up when the row is saved: "Sim" becomes contadebito S, "00001
        // GERAIS" becomes conta 00001 with descricaoconta GERAIS, and "00001 LUZ" becomes subconta
        // 00001 with descricaosubconta LUZ.
        testkit::escolherComMouse(s.cbodebito, QStringLiteral("Sim"));
        testkit::tecla(Qt::Key_Return);
        testkit::escolherComMouse(s.cboContaBanco, QStringLiteral("001-1"));
        testkit::tecla(Qt::Key_Return);
        testkit::escolherComMouse(s.cboconta, QStringLiteral("00001 GERAIS"));
        testkit::tecla(Qt::Key_Return);
        testkit::escolherComMouse(s.cbosubconta, QStringLiteral("00001 LUZ"));
        testkit::clicar(s, QStringLiteral("OK"));
        testkit::clicar(s, QStringLiteral("Fechar"));
    }
    EXPECT_EQ(linhas(QStringLiteral("select codigo, descricao from setorcp")), QStringList{"1 ADMINISTRATIVO"});
    EXPECT_EQ(linhas(QStringLiteral("select codigosetor, codigo, descricao, descricaosetor, contadebito, contabancaria,"
                                    " conta, descricaoconta, subconta, descricaosubconta from subsetorcp")),
              QStringList{"1 1 ENERGIA ADMINISTRATIVO S 001-1 00001 GERAIS 00001 LUZ"});

    // A bill of the sub-sector takes its bank account and expense account.
    T_frmContasInclusao e;
    // aplicar comes before the window is shown and hands over the origin, the total and the
    // creditor. The sector and sub-sector are already in the tables by now, so the lists can offer
    // them.
    e.aplicar({payables::EntradaInclusao::Origem::MateriaPrima, moeda("80"), QStringLiteral("USINA")});
    testkit::mostrar(e);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtDocumento"));
    testkit::digitarEnter(QStringLiteral("F-9"));
    // Each Enter leaves a field as it stands and moves on, so the number of turns is tied to the
    // tab order. When a field is added to or taken from that path, this count changes, and the
    // focus check after the loop shows it.
    for (int i = 0; i < 9; ++i) // total, dates, paper, count, interval, days, first value, cheque
        testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboSetores"));
    testkit::escolherComMouse(e.cboSetores, QStringLiteral("1 - ADMINISTRATIVO"));
    testkit::tecla(Qt::Key_Return);
    testkit::escolherComMouse(e.cboSubSetor, QStringLiteral("1 - ENERGIA"));
    // Choosing the sub-sector is enough to fill the bank account. It and the expense account are
    // then locked, since the sub-sector decides them.
    EXPECT_EQ(e.cboContaBanco->currentText(), QStringLiteral("001-1"));
    EXPECT_FALSE(e.cboContaBanco->isEnabled());
    EXPECT_FALSE(e.cboconta->isEnabled());
    // Declines the change of the due dates. The question comes up during the click, so the answer
    // must already be queued.
    resp.answer(false);
    testkit::clicar(e, QStringLiteral("Incluir"));
    EXPECT_EQ(linhas(QStringLiteral("select documento, empresa, valor, contabancaria, conta, descricao, subconta,"
                                    " descricaosubconta, despesa, setor, subsetor from contaspagar")),
              QStringList{"F-9 USINA 80.00 001-1 00001 GERAIS 00001 LUZ S ADMINISTRATIVO ENERGIA"});
}

// One entry window is taken through its refusals in the order the checks run, and each step starts
// from the state the one before left: duplicate document, missing sector, bad count, a successful
// launch, and then corrections in the alteration panel.
TEST_F(JanelasPagarTest, EntryRefusalsDuplicateBeepsAndTheAlterationPanel)
{
    testkit::db().exec(
        QStringLiteral("insert into setorcp (codigofilial, codigo, descricao) values ('00001', '1', 'GERAL')"));
    testkit::db().exec(
        QStringLiteral("insert into subsetorcp (codigo, descricao, codigofilial, codigosetor, descricaosetor)"
                       " values ('1', 'LUZ', '00001', '1', 'GERAL')"));
    // This earlier bill belongs to branch 00002 while the new one is written for 00001, so the
    // duplicate search is not limited to the branch. The selects on CodigoFilial 00001 further
    // down leave this row out.
    conta("77", "10.00", QDate(2026, 3, 1), "00002", "ACME");
    // The list of beeps lives outside the test, so it is emptied first and the comparison sees
    // only the beeps of this window.
    fiscal::limparBipes();
    testkit::Responder resp;
    T_frmContasInclusao e;
    e.aplicar({payables::EntradaInclusao::Origem::EntradaMercadoria, moeda("90"), QStringLiteral("ACME"),
               QStringLiteral("77"), QStringLiteral("12345678000190")});
    testkit::mostrar(e);
    EXPECT_EQ(e.txtDocumento->text(), QStringLiteral("77"));
    // Leaving the document box finds the creditor's earlier document: four beeps and the warning.
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Documento já foi lançado!"));
    EXPECT_EQ(fiscal::bipes(), (QList<QPair<int, int>>{{2450, 150}, {3000, 150}, {2000, 150}, {2450, 150}}));
    // A count that is no whole number is refused before anything is written.
    e.txtparcel->setText(QStringLiteral("2.5"));
    // Drops the warning already recorded, so that the full list compared below holds only what the
    // click on "Incluir" raises.
    resp.clear();
    resp.answer(true); // launch again
    testkit::clicar(e, QStringLiteral("Incluir"));
    // The full list shows the order of the checks: first the question about the duplicate, then
    // the sector. The count of 2.5 is already in its box but is not mentioned yet; it is reported
    // only once a sector and a sub-sector are chosen.
    EXPECT_EQ(resp.texts(),
              (QStringList{QStringLiteral("Documento já lançado para este fornecedor, lançar novamente ? "),
                           QStringLiteral("Selecione setor e sub-setor para classificar a conta!")}));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboSetores"));
    testkit::escolherComMouse(e.cboSetores, QStringLiteral("1 - GERAL"));
    testkit::tecla(Qt::Key_Return);
    testkit::escolherComMouse(e.cboSubSetor, QStringLiteral("1 - LUZ"));
    resp.clear();
    // The duplicate question is asked again at each "Incluir", so every further attempt needs its
    // own answer.
    resp.answer(true);
    testkit::clicar(e, QStringLiteral("Incluir"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Número de parcelas inválido. Informe um número inteiro!"));
    // The refusal leaves the cursor in the count box, and the "2" typed next replaces the "2.5"
    // without the test selecting anything.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtparcel"));
    // The only row is still the one seeded at the start, so the refused launches wrote nothing.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from contaspagar")), 1);

    // Two instalments, then the alteration panel corrects the second one's value.
    testkit::digitar(QStringLiteral("2"));
    resp.clear();
    resp.answer(true); // launch again
    resp.answer(true); // change the due dates
    testkit::clicar(e, QStringLiteral("Incluir"));
    ASSERT_TRUE(e.pnlAlteracao->isVisible());
    // The total of 90 over 2 instalments gives 45.00 each, numbered 1/2 and 2/2.
    EXPECT_EQ(linhas(QStringLiteral("select valor, nrparcela from contaspagar where CodigoFilial = '00001'"
                                    " order by Codigo")),
              (QStringList{"45.00 1/2", "45.00 2/2"}));
    // The grid takes the focus when the panel opens, which is why Down reaches the second
    // instalment and F5 loads it without a click. Enter then moves from the document to the value.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("DBGrid1"));
    testkit::tecla(Qt::Key_Down);
    testkit::tecla(Qt::Key_F5);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("edtDocumento"));
    testkit::tecla(Qt::Key_Return);
    testkit::digitar(QStringLiteral("0"));
    resp.clear();
    testkit::clicar(e, QStringLiteral("Confirma"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("O valor da parcela deve ser maior que zero!"));
    // The refused "0" is still in the box, so it is selected for the new value to replace it. The
    // comma typed in "50,00" is the decimal separator, stored as 50.00.
    e.edtValor->selectAll();
    testkit::digitar(QStringLiteral("50,00"));
    testkit::clicar(e, QStringLiteral("Confirma"));
    // Only the chosen instalment changes. The other one is not recalculated to keep the original
    // total: 45.00 and 50.00 now add up to 95.00.
    EXPECT_EQ(linhas(QStringLiteral("select valor, nrparcela from contaspagar where CodigoFilial = '00001'"
                                    " order by Codigo")),
              (QStringList{"45.00 1/2", "50.00 2/2"}));
    // A paid instalment is not changed, and the operator is told.
    testkit::db().exec(QStringLiteral("update contaspagar set quitado = 'S' where nrparcela = '1/2'"));
    // The payment was written straight to the table while the window stayed open. F5 still loads
    // the row, and the refusal comes only at "Confirma". The grid needs the focus again for Up to
    // move back to instalment 1/2.
    e.DBGrid1->setFocus();
    testkit::tecla(Qt::Key_Up);
    testkit::tecla(Qt::Key_F5);
    testkit::clicar(e, QStringLiteral("Confirma"));
    EXPECT_EQ(resp.lastText(),
              QStringLiteral("A parcela não foi alterada: ela já foi quitada, cancelada ou excluída."));
}

// The same right is tried through a function key of the menu, a menu action and the static abrir
// methods, first granted and then taken away, so that no way in depends on another one having
// checked it.
TEST_F(JanelasPagarTest, EntriesOfTheMainWindowAskTheRightOnEveryRoad)
{
    QWidget janela;
    acesso::MenuPrincipal m(&janela);
    payables::registrarMenu(m, &janela);
    m.aplicar(acesso::ContextoMenu{});
    QStringList abertas;
    // Queues three handlers, one for each window expected. Each notes the real class of the dialog
    // through its meta-object and closes it at once as rejected. The names are gathered in
    // abertas, which is captured by reference and so is declared outside the blocks.
    auto registrar = [&](testkit::Responder& r) {
        for (int i = 0; i < 3; ++i)
            r.onDialog([&](QDialog& d) {
                abertas << QString::fromLatin1(d.metaObject()->className());
                return int(QDialog::Rejected);
            });
    };
    {
        testkit::Responder r;
        registrar(r);
        // The expected list follows the order of the calls: the key opens T_frmContasaPagar,
        // Action55 opens T_frmDespesa, and abrir opens T_frmContasInclusao without going through
        // the menu.
        m.teclaFuncao(Qt::Key_ScrollLock);
        m.executar(QStringLiteral("Action55"));
        payables::EntradaInclusao haver;
        haver.origem = payables::EntradaInclusao::Origem::Haver;
        T_frmContasInclusao::abrir(&janela, haver);
        EXPECT_EQ(abertas, (QStringList{"T_frmContasaPagar", "T_frmDespesa", "T_frmContasInclusao"}));
        EXPECT_TRUE(r.texts().isEmpty());
    }
    // The menu object is the one registered while the right was still granted, and it is not
    // rebuilt. The refusals that follow therefore show that the right is looked up when a window
    // is asked for, not when the menu is set up.
    testkit::db().exec(QStringLiteral("update senhas set outcontpag = 'N'"));
    abertas.clear();
    testkit::Responder r;
    m.teclaFuncao(Qt::Key_ScrollLock);
    T_frmContasaPagar::abrir(&janela, 7);
    T_frmContasInclusao::abrir(&janela, payables::EntradaInclusao{});
    EXPECT_TRUE(abertas.isEmpty());
    // The same message three times, once for each call above: the key, T_frmContasaPagar::abrir
    // and T_frmContasInclusao::abrir.
    EXPECT_EQ(r.texts(), QStringList(3, QStringLiteral("Você não tem acesso ao contas a pagar !")));
}

// With the origin Haver the caller supplies the customer's name and code. The name is written to
// both empresa and nomeCliente, and the code to codigocliente.
TEST_F(JanelasPagarTest, ACreditOwedToACustomerWritesTheCustomerGiven)
{
    testkit::db().exec(
        QStringLiteral("insert into setorcp (codigofilial, codigo, descricao) values ('00001', '1', 'HAVER')"));
    testkit::db().exec(
        QStringLiteral("insert into subsetorcp (codigo, descricao, codigofilial, codigosetor, descricaosetor)"
                       " values ('1', 'CLIENTES', '00001', '1', 'HAVER')"));
    testkit::Responder resp;
    T_frmContasInclusao e;
    payables::EntradaInclusao haver;
    haver.origem = payables::EntradaInclusao::Origem::Haver;
    haver.empresa = QStringLiteral("JOAO DA SILVA");
    haver.codigoCliente = 7;
    e.aplicar(haver);
    testkit::mostrar(e);
    // The customer is fixed by the caller, so neither the tax number nor the name can be changed
    // here.
    EXPECT_FALSE(e.txtCNPJ->isEnabled());
    EXPECT_FALSE(e.txtNome->isEnabled());
    EXPECT_EQ(e.txtNome->text(), QStringLiteral("JOAO DA SILVA"));
    testkit::digitarEnter(QStringLiteral("H1"));
    // This entry came without a total, so it is typed. That uses up one of the nine stops between
    // the document and the sector, and eight Enters remain.
    testkit::digitarEnter(QStringLiteral("25"));
    for (int i = 0; i < 8; ++i)
        testkit::tecla(Qt::Key_Return);
    testkit::escolherComMouse(e.cboSetores, QStringLiteral("1 - HAVER"));
    testkit::tecla(Qt::Key_Return);
    testkit::escolherComMouse(e.cboSubSetor, QStringLiteral("1 - CLIENTES"));
    resp.answer(false);
    testkit::clicar(e, QStringLiteral("Incluir"));
    // The cheque box was passed with Enter and nothing typed, and the row holds 0 for it.
    EXPECT_EQ(
        linhas(QStringLiteral("select documento, empresa, valor, codigocliente, nomeCliente, cheque from contaspagar")),
        QStringList{"H1 JOAO DA SILVA 25.00 7 JOAO DA SILVA 0"});
}

TEST_F(JanelasPagarTest, ACustomerPickedInTheCreditBoxBecomesTheCreditorAndATypedStrangerIsRefused)
{
    testkit::db().exec(
        QStringLiteral("insert into setorcp (codigofilial, codigo, descricao) values ('00001', '1', 'HAVER')"));
    testkit::db().exec(
        QStringLiteral("insert into subsetorcp (codigo, descricao, codigofilial, codigosetor, descricaosetor)"
                       " values ('1', 'CLIENTES', '00001', '1', 'HAVER')"));
    auto& servicos = payables::servicos();
    // servicos() hands out a shared object by reference, so the replacement made below would be
    // seen by tests that run afterwards. The previous function is kept here to be put back at the
    // end.
    const auto antes = servicos.escolherCliente;
    // Stands in for the customer search: it fills the code and the name through its reference
    // parameters and returns true, as for a customer who was chosen.
    servicos.escolherCliente = [](QWidget*, qint64& codigo, QString& nome) {
        codigo = 9;
        nome = QStringLiteral("MARIA SOUZA");
        return true;
    };
    testkit::Responder resp;
    {
        T_frmContasInclusao e;
        testkit::mostrar(e);
        ASSERT_TRUE(e.spCliente->isEnabled());
        // The typed name is looked up when the cursor leaves the box, here by a click on the
        // document. An unknown name is cleared, and the tax number stays open because no customer
        // has been set.
        testkit::clicarEm(e.txtNome);
        testkit::digitar(QStringLiteral("FULANO"));
        testkit::clicarEm(e.txtDocumento);
        EXPECT_EQ(resp.lastText(), QStringLiteral("Cliente não foi encontrado !"));
        EXPECT_TRUE(e.txtNome->text().isEmpty());
        EXPECT_TRUE(e.txtCNPJ->isEnabled());

        // The chosen customer also becomes the creditor, and both the creditor and the tax number
        // are locked so that they cannot drift away from the customer.
        testkit::clicar(e.spCliente);
        EXPECT_EQ(e.txtNome->text(), QStringLiteral("MARIA SOUZA"));
        EXPECT_EQ(e.txtEmpresa->text(), QStringLiteral("MARIA SOUZA"));
        EXPECT_FALSE(e.txtCNPJ->isEnabled());
        EXPECT_FALSE(e.txtEmpresa->isEnabled());
        testkit::clicarEm(e.txtDocumento);
        // Ctrl+A selects whatever the document box holds, so that "H2" replaces it instead of
        // being added to it.
        testkit::tecla(Qt::Key_A, Qt::ControlModifier);
        testkit::digitarEnter(QStringLiteral("H2"));
        testkit::digitarEnter(QStringLiteral("30"));
        for (int i = 0; i < 8; ++i)
            testkit::tecla(Qt::Key_Return);
        testkit::escolherComMouse(e.cboSetores, QStringLiteral("1 - HAVER"));
        testkit::tecla(Qt::Key_Return);
        testkit::escolherComMouse(e.cboSubSetor, QStringLiteral("1 - CLIENTES"));
        resp.answer(false);
        testkit::clicar(e, QStringLiteral("Incluir"));
    }
    // Put back after the window is gone, so the replacement serves the window for as long as it
    // exists.
    servicos.escolherCliente = antes;
    EXPECT_EQ(
        linhas(QStringLiteral("select documento, empresa, valor, codigocliente, nomeCliente from contaspagar")),
        QStringList{"H2 MARIA SOUZA 30.00 9 MARIA SOUZA"});
}

// The switch is clicked three times from the hidden state: a release that is turned down, one
// given by a manager, and the way back to hidden.
TEST_F(JanelasPagarTest, TotalsHiddenWithoutTheRightComeBackWithAManagersRelease)
{
    auto& c = testkit::db();
    testkit::clearTables({"restricoes"});
    acesso::setSenhaRapidaParaTestes(true);
    // This update has no where clause and reaches every operator in the table. It must run before
    // the manager is inserted, or GERENTE would receive the 'N' too.
    c.exec(QStringLiteral("update senhas set outrosvervalorcontaspagar = 'N'"));
    c.exec(QStringLiteral("insert into senhas (operador, senha, gerente) values ('GERENTE', '', 'S')"));
    // The password goes through the access module's own routine, which stores it for the operator
    // just inserted. Without it the release below could not be given, so the test stops here if it
    // fails.
    ASSERT_TRUE(acesso::gravarSenha(c, QStringLiteral("GERENTE"), QStringLiteral("g1")));
    conta("A", "12.50", QDate(2026, 3, 1));
    testkit::Responder resp;
    T_frmContasaPagar f;
    testkit::mostrar(f);
    EXPECT_FALSE(f.txtTotalGeral->isVisible());
    // Checked means hidden: the switch starts on while the totals are out of sight.
    EXPECT_TRUE(f.RxSwitch1->isChecked());

    // The release dialog is closed without a manager. The click on its own would have turned the
    // switch off, so the check that it is still on shows that it was set back.
    resp.onDialog([&](QDialog& d) { return int(QDialog::Rejected); });
    testkit::clicar(f.RxSwitch1);
    EXPECT_FALSE(f.txtTotalGeral->isVisible());
    EXPECT_TRUE(f.RxSwitch1->isChecked());

    resp.onDialog(
        [&](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("GERENTE"), QStringLiteral("g1")); });
    testkit::clicar(f.RxSwitch1);
    EXPECT_TRUE(f.txtTotalGeral->isVisible());
    // The total of the single bill seeded above, 12.50, shown with a decimal comma.
    EXPECT_EQ(f.txtTotalGeral->text(), QStringLiteral("12,50"));
    // Hiding the totals again needs no release, so no dialog handler is queued for this click.
    testkit::clicar(f.RxSwitch1);
    EXPECT_FALSE(f.txtTotalMarcado->isVisible());
}

// The bill of a goods receipt belongs to the group and branch that received the goods, even when
// another branch is logged in; without them the entry takes the logged-in ones.
TEST_F(JanelasPagarTest, AReceiptsBillKeepsTheReceivingBranch)
{
    testkit::Responder resp;
    payables::EntradaInclusao entrada{payables::EntradaInclusao::Origem::EntradaMercadoria, moeda("90"),
                                      QStringLiteral("ACME"), QStringLiteral("77"), QStringLiteral("12345678000190")};
    // The braces above stop at the tax number, so the group and the branch are set by name. Both
    // must be in place before aplicar reads the entry.
    entrada.grupo = QStringLiteral("2");
    entrada.filial = QStringLiteral("00002 FILIAL");
    T_frmContasInclusao e;
    e.aplicar(entrada);
    testkit::mostrar(e);
    EXPECT_EQ(e.cboGrupo->currentText(), QStringLiteral("2"));
    EXPECT_EQ(e.cbofilial->currentText(), QStringLiteral("00002 FILIAL"));
    T_frmContasInclusao logada;
    // Only the origin and the total are given, so the group and branch boxes have to find their
    // values without the entry.
    logada.aplicar(payables::EntradaInclusao{payables::EntradaInclusao::Origem::EntradaMercadoria, moeda("90")});
    testkit::mostrar(logada);
    EXPECT_EQ(logada.cboGrupo->currentText(), QStringLiteral("1"));
    EXPECT_EQ(logada.cbofilial->currentText(), QStringLiteral("00001"));
}

// The alteration panel opens in front of the entry panel: the window keeps its size (it used to grow
// below the entries, past a laptop's screen), and the panel's buttons are in view.
TEST_F(JanelasPagarTest, TheAlterationPanelOpensInFrontWithoutGrowingTheWindow)
{
    testkit::db().exec(
        QStringLiteral("insert into setorcp (codigofilial, codigo, descricao) values ('00001', '1', 'GERAL')"));
    testkit::db().exec(
        QStringLiteral("insert into subsetorcp (codigo, descricao, codigofilial, codigosetor, descricaosetor)"
                       " values ('1', 'LUZ', '00001', '1', 'GERAL')"));
    testkit::Responder resp;
    T_frmContasInclusao e;
    e.aplicar({payables::EntradaInclusao::Origem::EntradaMercadoria, moeda("90"), QStringLiteral("ACME"),
               QStringLiteral("88"), QStringLiteral("12345678000190")});
    testkit::mostrar(e);
    // Taken once the window is on the screen, because a Qt widget that has not been shown may not
    // have its final size yet.
    const QSize antes = e.size();
    // The limit works out at 728 pixels. It is checked before and after the panel opens, since a
    // layout that needs more height than this would push the window past the screen even if its
    // size had not changed yet.
    EXPECT_LE(e.minimumSizeHint().height(), 768 - 40);
    testkit::escolherComMouse(e.cboSetores, QStringLiteral("1 - GERAL"));
    testkit::tecla(Qt::Key_Return);
    testkit::escolherComMouse(e.cboSubSetor, QStringLiteral("1 - LUZ"));
    // One answer is enough: no bill with document 88 was seeded, so the duplicate question does
    // not come up.
    resp.answer(true); // change the due dates
    testkit::clicar(e, QStringLiteral("Incluir"));
    ASSERT_TRUE(e.pnlAlteracao->isVisible());
    EXPECT_EQ(e.size(), antes);
    EXPECT_LE(e.minimumSizeHint().height(), 768 - 40);
    EXPECT_EQ(e.pnlAlteracao->geometry(), e.pnlInclusao->geometry());
    // The casts give both buttons one common type, which a braced list in a range-for needs when
    // the members are declared with different classes.
    for (QWidget* b : {static_cast<QWidget*>(e.BitBtn2), static_cast<QWidget*>(e.btFechaAlt)}) {
        // A widget's own geometry is relative to its parent, so the top left corner is translated
        // into the window's coordinates before it is compared with the window's rectangle.
        const QRect r(b->mapTo(&e, QPoint(0, 0)), b->size());
        EXPECT_TRUE(e.rect().contains(r)) << b->metaObject()->className();
    }
    // Its grid lists the new instalment, and "Fechar" brings the entry panel back.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("DBGrid1"));
    testkit::clicar(e.btFechaAlt);
    EXPECT_FALSE(e.pnlAlteracao->isVisible());
    EXPECT_TRUE(e.pnlInclusao->isEnabled());
}

// A sector and its sub-sector registered from the bill itself with "+": the sector is chosen with the
// mouse, and a click on "Sub-Setor :" opens its list with the new sub-sector, however the cursor came
// back from the sector window.
TEST_F(JanelasPagarTest, ASubSectorRegisteredWithPlusIsInTheBillsList)
{
    testkit::Responder resp;
    resp.comoNaTela();
    T_frmContasInclusao e;
    e.aplicar({payables::EntradaInclusao::Origem::MateriaPrima, moeda("80"), QStringLiteral("USINA")});
    testkit::mostrar(e);
    // The sector window is modal and opens inside the click on "+", so all the work in it is
    // queued here as a handler beforehand. The cast to a reference throws if some other dialog
    // turns up, instead of typing into the wrong window. After "Fechar" the window's own result is
    // returned.
    resp.onDialog([](QDialog& d) {
        auto& s = dynamic_cast<T_FrmSetorcp&>(d);
        testkit::mostrar(s);
        testkit::clicar(s, QStringLiteral("Novo"));
        testkit::tecla(Qt::Key_Return);
        testkit::digitar(QStringLiteral("administrativo"));
        testkit::clicar(s, QStringLiteral("OK"));
        testkit::escolherAba(s.PageControl1, QStringLiteral("Sub-Setores"));
        testkit::clicar(s, QStringLiteral("Novo"));
        testkit::tecla(Qt::Key_Return);
        testkit::digitarEnter(QStringLiteral("ENERGIA"));
        testkit::clicar(s, QStringLiteral("OK"));
        testkit::clicar(s, QStringLiteral("Fechar"));
        return s.result();
    });
    testkit::clicar(e.SpeedButton2);
    testkit::aguardar();
    EXPECT_EQ(linhas(QStringLiteral("select codigosetor, codigo, descricao from subsetorcp")),
              QStringList{"1 1 ENERGIA"});
    // The bill was shown while both tables were empty, so these entries can only be there if its
    // lists were read again after the sector window closed. No Enter is pressed between the two
    // choices: picking the sector with the mouse must be enough to fill the sub-sectors.
    testkit::escolherComMouse(e.cboSetores, QStringLiteral("1 - ADMINISTRATIVO"));
    testkit::escolherComMouse(e.cboSubSetor, QStringLiteral("1 - ENERGIA"));
    EXPECT_EQ(e.cboSubSetor->currentText(), QStringLiteral("1 - ENERGIA"));
}

// A sector and a sub-sector are chosen on a bill by their descriptions: neither is written without one,
// new or altered; the box says so and keeps the cursor.
TEST_F(JanelasPagarTest, ASectorAndASubSectorNeedTheirDescriptions)
{
    testkit::Responder resp;
    T_FrmSetorcp s;
    testkit::mostrar(s);
    testkit::clicar(s, QStringLiteral("Novo"));
    testkit::tecla(Qt::Key_Return); // the code proposed
    testkit::clicar(s, QStringLiteral("OK"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Informe a descrição do setor!"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtdescricao"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from setorcp")), 0);
    testkit::digitar(QStringLiteral("geral"));
    testkit::clicar(s, QStringLiteral("OK"));
    EXPECT_EQ(linhas(QStringLiteral("select codigo, descricao from setorcp")), QStringList{"1 GERAL"});

    testkit::escolherAba(s.PageControl1, QStringLiteral("Sub-Setores"));
    testkit::clicar(s, QStringLiteral("Novo"));
    testkit::tecla(Qt::Key_Return); // the code proposed
    // Leaving the empty box is allowed; the refusal comes only at "OK", which then brings the
    // cursor back to it.
    testkit::tecla(Qt::Key_Return); // no description
    resp.clear();
    testkit::clicar(s, QStringLiteral("OK"));
    // The whole list is compared, so a success message following the refusal would fail the test
    // as well.
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Informe a descrição do sub-setor!")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtDescSub"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from subsetorcp")), 0);
    testkit::digitar(QStringLiteral("luz"));
    testkit::clicar(s, QStringLiteral("OK"));
    EXPECT_EQ(linhas(QStringLiteral("select codigo, descricao from subsetorcp")), QStringList{"1 LUZ"});

    // Altered to blanks: refused, the row as it was.
    testkit::clicar(s, QStringLiteral("Alterar"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtDescSub"));
    s.txtDescSub->selectAll();
    // Two spaces are not an empty text, so this passes only if blanks count as no description. The
    // sector further down is tried with a box that is really empty.
    testkit::digitar(QStringLiteral("  "));
    resp.clear();
    testkit::clicar(s.btaltsubsetor);
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Informe a descrição do sub-setor!")});
    EXPECT_EQ(linhas(QStringLiteral("select codigo, descricao from subsetorcp")), QStringList{"1 LUZ"});
    // The sub-sector is still being altered after the refusal, so that is left before changing to
    // the other tab.
    testkit::clicar(s, QStringLiteral("Sair"));
    testkit::escolherAba(s.PageControl1, QStringLiteral("Setores"));
    testkit::clicar(s, QStringLiteral("Alterar"));
    s.txtdescricao->selectAll();
    testkit::tecla(Qt::Key_Delete);
    resp.clear();
    testkit::clicar(s.BitBtn5);
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Informe a descrição do setor!")});
    EXPECT_EQ(linhas(QStringLiteral("select codigo, descricao from setorcp")), QStringList{"1 GERAL"});
}

// "+" opened again over a bill that has its sector, sub-sector and accounts chosen: they stay (a
// sector renamed there shows its new name); the bill is entered with them, and the next one starts
// without the last one's instalment value.
TEST_F(JanelasPagarTest, PlusKeepsWhatTheBillHoldsAndTheNextBillStartsEmpty)
{
    auto& c = testkit::db();
    c.exec(QStringLiteral("insert into contasbanco (conta, descricao) values ('001-1', 'BANCO')"));
    c.exec(QStringLiteral("insert into setorcp (codigofilial, codigo, descricao) values ('00001', '1', 'GERAL')"));
    // The expense account and sub-account are given only on this row; the test adds neither to the
    // chart. The texts the bill shows for them therefore come from the sub-sector itself.
    c.exec(QStringLiteral("insert into subsetorcp (codigo, descricao, codigofilial, codigosetor, descricaosetor,"
                          " contadebito, contabancaria, conta, descricaoconta, subconta, descricaosubconta)"
                          " values ('1', 'LUZ', '00001', '1', 'GERAL', 'S', '001-1', '00001', 'GERAIS', '00001',"
                          " 'ENERGIA')"));
    testkit::Responder resp;
    resp.comoNaTela();
    T_frmContasInclusao e;
    e.aplicar({payables::EntradaInclusao::Origem::MateriaPrima, moeda("100"), QStringLiteral("USINA")});
    testkit::mostrar(e);
    testkit::digitarEnter(QStringLiteral("F-1"));
    testkit::tecla(Qt::Key_Return); // total 100,00
    testkit::tecla(Qt::Key_Return); // document date
    testkit::tecla(Qt::Key_Return); // first due date
    testkit::tecla(Qt::Key_Return); // paper in hand
    testkit::digitarEnter(QStringLiteral("1"));
    // The total of 100,00 over a count of 1. The label is filled once the count is left with
    // Enter.
    EXPECT_EQ(e.lblParcela->text(), QStringLiteral("Parc. R$: 100,00"));
    testkit::escolherComMouse(e.cboSetores, QStringLiteral("1 - GERAL"));
    testkit::tecla(Qt::Key_Return);
    testkit::escolherComMouse(e.cboSubSetor, QStringLiteral("1 - LUZ"));
    EXPECT_EQ(e.cboconta->currentText(), QStringLiteral("00001 GERAIS"));
    EXPECT_EQ(e.cboContaBanco->currentText(), QStringLiteral("001-1"));

    // Renames only the sector. Its code stays 1 and the sub-sector is not touched.
    resp.onDialog([](QDialog& d) {
        auto& s = dynamic_cast<T_FrmSetorcp&>(d);
        testkit::mostrar(s);
        testkit::clicar(s, QStringLiteral("Alterar"));
        s.txtdescricao->selectAll();
        testkit::digitar(QStringLiteral("GERAL SEDE"));
        testkit::clicar(s.BitBtn5);
        testkit::clicar(s, QStringLiteral("Fechar"));
        return s.result();
    });
    testkit::clicar(e.SpeedButton2);
    testkit::aguardar();
    // The text of the entry has changed from "1 - GERAL", so the choice cannot be found again by
    // its old text; the code 1 is what the two have in common. Setting the sector again must not
    // clear the sub-sector or the accounts that follow from it.
    EXPECT_EQ(e.cboSetores->currentText(), QStringLiteral("1 - GERAL SEDE"));
    EXPECT_EQ(e.cboSubSetor->currentText(), QStringLiteral("1 - LUZ"));
    EXPECT_EQ(e.cboconta->currentText(), QStringLiteral("00001 GERAIS"));
    EXPECT_EQ(e.cbosubconta->currentText(), QStringLiteral("00001 ENERGIA"));
    EXPECT_EQ(e.cboContaBanco->currentText(), QStringLiteral("001-1"));

    resp.answer(false); // no change of the due dates
    testkit::clicar(e, QStringLiteral("Incluir"));
    // The bill is written with the new name of the sector beside its unchanged code, and with the
    // accounts chosen before the sector window was opened.
    EXPECT_EQ(linhas(QStringLiteral("select documento, valor, setor, codigoset, subsetor, codigosubset, conta,"
                                    " subconta, contabancaria from contaspagar")),
              QStringList{"F-1 100.00 GERAL SEDE 1 LUZ 1 00001 00001 001-1"});
    // The window stays open for the next bill: the label is back to its bare caption and the total
    // to 0, so the 100,00 does not carry over.
    EXPECT_EQ(e.lblParcela->text(), QStringLiteral("Parc. R$:"));
    EXPECT_EQ(e.txtValor->text(), QStringLiteral("0"));
}
