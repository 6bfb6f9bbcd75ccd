// The customer list's filters, marks, listings, export and actions driven as a person drives them:
// keys to the focused widget, clicks on buttons, tabs and menu entries; what the operator sees (the
// list, the messages, the preview, the spreadsheet) and the rows written.

#include "Fixture.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "customers/screens/MenuClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmCrmcli.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/LeitorXlsx.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>
#include <vector>

using namespace clientes;
using namespace clientes_teste;
using namespace testkit;

namespace lista_clientes_teste {

// Each test begins with the same four customers in the database and ends by comparing grid names,
// recorded messages or rows read back by SQL. The tests that need the form open it with mostrar,
// move through its tabs and panels with simulated clicks and keys, and let a Responder answer and
// record the messages. Answers and dialog handlers have to be queued before the click that raises
// the dialog, because that click returns only once the dialog is over. The listing's text is
// checked without a form, straight from a data set.
class ListaClientes : public ClientesTeste {
protected:
    void SetUp() override
    {
        ClientesTeste::SetUp();
        // The SPC check compares all of crmovclientes, so instalments left by another test would
        // break it.
        testkit::clearTables({"crmovclientes", "cheques", "restricoes"});
        acesso::setSenhaRapidaParaTestes(true);
        c.exec(QStringLiteral("update filiais set fantasia='LOJA MODELO'"));
        // This is the supervisor who releases the observation in PaineisDoCliente; cliverdados is
        // 'S' here, the permission the operator lacks there. The row goes in before gravarSenha,
        // which receives only the operator and the password.
        c.exec(QStringLiteral("insert into senhas (operador, senha, administrador, cliverdados) "
                              "values ('ADM', '', 'S', 'S')"));
        acesso::gravarSenha(c, QStringLiteral("ADM"), QStringLiteral("adm1"));
        glb_caixaAberto = 0;
        // The dates and branches separate the filters: ANA, BRUNO and CARLA have December
        // birthdays in branch 00001, while DIEGO's is in June and he belongs to 00002. Only BRUNO
        // was born on the 3rd, which the last test relies on.
        ana = cliente({{"nome", "ANA"}, {"codigofilial", "00001"}, {"nascimento", QDate(1980, 12, 15)},
                       {"cidade", "RECIFE"}, {"endereco", "RUA A"}, {"numero", "10"}, {"ativo", "S"}});
        bruno = cliente({{"nome", "BRUNO"}, {"codigofilial", "00001"}, {"nascimento", QDate(1970, 12, 3)},
                         {"cidade", "RECIFE"}, {"ativo", "S"}});
        carla = cliente({{"nome", "CARLA"}, {"codigofilial", "00001"}, {"nascimento", QDate(1991, 12, 20)},
                         {"cidade", "OLINDA"}, {"ativo", "S"}});
        diego = cliente({{"nome", "DIEGO"}, {"codigofilial", "00002"}, {"nascimento", QDate(1985, 6, 1)},
                         {"ativo", "S"}});
        // One debtor in each branch, so a result limited to a branch differs from one covering
        // them all. The same rows later block BRUNO's deactivation and deletion.
        parcela(bruno, "00001");
        parcela(diego, "00002");
    }
    // Adds one instalment of 90 with all 90 outstanding. The spc column is not written, so the
    // first test can see the marking set it.
    void parcela(qint64 codigo, const char* filial)
    {
        c.exec(QStringLiteral("insert into crmovclientes (codigo, codigofilial, vencimento, valor, valoratual) "
                              "values (:c, :f, '2026-11-01', 90, 90)"),
               {{"c", codigo}, {"f", filial}});
    }
    // Reads column 3 of the grid's model from top to bottom, so comparisons check the order as
    // well as the names. No rows gives an empty list.
    QStringList nomesDaLista(T_FrmClientes& f)
    {
        QStringList r;
        for (int i = 0; i < f.DBGrid1->model()->rowCount(); ++i)
            r << f.DBGrid1->model()->index(i, 3).data().toString();
        return r;
    }
    // The grid's pop-up menu opened with the menu key, its entry clicked.
    void escolherNoPopup(T_FrmClientes& f, const QString& entrada)
    {
        // The click puts the focus on the grid, which the menu key needs in order to reach it.
        clicarEm(f.DBGrid1);
        tecla(Qt::Key_Menu);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed ASSERT leaves only this helper, which must return void for that reason; the
        // calling test carries on with its next line.
        ASSERT_TRUE(menu) << "the pop-up menu did not open";
        QAction* acao = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove(u'&').trimmed() == entrada)
                acao = a;
        // Clicking a disabled entry would do nothing and show up only in some later check, so it
        // fails here with the entry's name.
        ASSERT_TRUE(acao && acao->isEnabled()) << entrada.toStdString();
        const QPoint ponto = menu->actionGeometry(acao).center();
        QTest::mouseMove(menu, ponto);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, ponto);
        aguardar();
    }
    void irParaLinha(T_FrmClientes& f, const QString& nome)
    {
        // indexOf gives -1 for a name not on show, and the assertion stops before that reaches
        // selectRow.
        const int l = nomesDaLista(f).indexOf(nome);
        ASSERT_GE(l, 0) << nome.toStdString();
        // The click comes before selectRow, so that a row picked by the click cannot replace the
        // one asked for.
        clicarEm(f.DBGrid1);
        f.DBGrid1->selectRow(l);
    }
    // Keys returned by cliente(). The SPC check builds its expected lines from bruno and diego
    // instead of literal numbers.
    qint64 ana = 0, bruno = 0, carla = 0, diego = 0;
};

// A new user's road: this month's birthdays of the branch, three marked with F2, the printed list with
// addresses in the preview, the spreadsheet, the delinquents marked for SPC.
TEST_F(ListaClientes, AniversariantesMarcadosImpressosExportadosESpc)
{
    direito("gerente");
    QTemporaryDir pasta;
    const QString planilha = pasta.filePath(QStringLiteral("clientes.xlsx"));
    QString aberta;
    Responder r;
    QStringList previa;
    T_FrmClientes f;
    // The two hooks supply the file path and record what would be opened, so the export needs no
    // file dialog and starts no spreadsheet program. They capture locals by reference, which
    // therefore stand before the form and outlive it.
    f.arquivoPlanilha = [&] { return planilha; };
    f.abrirPlanilha = [&](const QString& p) { aberta = p; };
    mostrar(f);
    escolherAba(f.MenuCli, QStringLiteral("Filtragem"));
    clicar(f.tipos[1]);
    EXPECT_TRUE(f.dataI->isVisible());
    EXPECT_TRUE(f.lblInicio->isVisible());
    EXPECT_FALSE(f.txtDias->isVisible());
    // The click goes to the date box's inner line edit, which takes the typed text. It is read day
    // first: 01/12/2026 becomes 1 December, as the date checks below confirm.
    clicarEm(f.dataI->findChild<QLineEdit*>());
    digitar(QStringLiteral("01/12/2026"));
    clicarEm(f.dataF->findChild<QLineEdit*>());
    digitar(QStringLiteral("31/12/2026"));
    // The branch's customers: the box offers every branch when it is entered.
    clicarEm(f.cboFilial);
    escolherComMouse(f.cboFilial, QStringLiteral("00001"));
    EXPECT_EQ(f.dataI->date(), QDate(2026, 12, 1));
    EXPECT_EQ(f.dataF->date(), QDate(2026, 12, 31));
    clicar(f.btFiltrar);
    // The birth years 1980, 1970 and 1991 play no part; only day and month are matched. The order
    // is by name, since by day BRUNO (the 3rd) would precede ANA (the 15th).
    EXPECT_EQ(nomesDaLista(f), (QStringList{"ANA", "BRUNO", "CARLA"}));
    EXPECT_EQ(f.Label3->text(), QStringLiteral("Clientes aniversariantes encontrados:   3"));

    // F2 on three rows.
    clicarEm(f.DBGrid1);
    // F2 leaves the current row where it is, so a Down is needed between marks: rows 0, 1 and 2 in
    // turn.
    f.DBGrid1->selectRow(0);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F2);
    EXPECT_EQ(linhas(QStringLiteral("select nome from clientes where marcado='X' order by nome")),
              (QStringList{"ANA", "BRUNO", "CARLA"}));
    // Column 0 shows a tick for the stored 'X', and row 1 is BRUNO. The grid reflects the mark
    // without the filter being run again.
    EXPECT_EQ(f.DBGrid1->model()->index(1, 0).data().toString(), QStringLiteral("✔"));

    // The printed list with addresses.
    r.answer(true);
    r.onDialog([&](QDialog& d) {
        // Casting to a reference throws if any dialog other than the preview opens. The page count
        // also proves the handler ran, since previa would otherwise stay empty.
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        previa << QString::number(p.document().pages.size());
        return 0;
    });
    clicar(f.btImprimir);
    EXPECT_EQ(r.texts(), QStringList{"Imprimir endereço ?"});
    EXPECT_EQ(previa, QStringList{"1"});

    // The spreadsheet of the rows on show.
    escolherAba(f.MenuCli, QStringLiteral("Ferramentas"));
    clicar(f.btExportaExcel);
    EXPECT_EQ(aberta, planilha);
    // The names are in column B below one row that is not a customer: ANA in B2, BRUNO in B3,
    // CARLA in B4.
    EXPECT_EQ(celulasXlsx(planilha).value("B4").valor, QStringLiteral("CARLA"));
    EXPECT_TRUE(f.btMala->isEnabled());
    EXPECT_TRUE(f.btEiquetas->isEnabled());

    // Delinquents of the branch; the marking marks every branch's overdue instalments, the other
    // branch's too.
    escolherAba(f.MenuCli, QStringLiteral("SPC / Cobrança"));
    clicarEm(f.rxDiasSPC);
    // Selects the number already in the box, so that 30 replaces it instead of being added to its
    // digits.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("30"));
    clicar(f.btnFiltrar);
    // Branch 00001, chosen earlier on the other tab, still applies here, so DIEGO's instalment is
    // left out.
    EXPECT_EQ(nomesDaLista(f), QStringList{"BRUNO"});
    EXPECT_EQ(f.Label3->text(), QStringLiteral("Clientes inadimplentes encontrados:   1"));
    r.clear();
    r.answer(true);
    clicar(f.btnMarcar);
    EXPECT_EQ(r.texts(), QStringList{"Marcar todas as parcelas do filtro como SPC ? "});
    EXPECT_EQ(linhas(QStringLiteral("select codigo, spc from crmovclientes order by codigo")),
              (QStringList{QStringLiteral("%1 S").arg(bruno), QStringLiteral("%1 S").arg(diego)}));
    // The printed list after the restriction filter.
    r.clear();
    r.answer(false);
    // Both preview handlers append to the same list; without this the last comparison would see
    // two entries.
    previa.clear();
    r.onDialog([&](QDialog& d) {
        previa << QString::number(dynamic_cast<report::PreviewWindow&>(d).document().pages.size());
        return 0;
    });
    clicar(f.btImprimir);
    EXPECT_EQ(previa, QStringList{"1"});
}

TEST_F(ListaClientes, TextoDaListagem)
{
    // Gives ANA a value for the fields the detail lines print, so their exact text can be
    // compared.
    c.exec(QStringLiteral("update clientes set cpf='52998224725', situacao='LIBERADO', bairro='CENTRO', "
                          "estado='PE', cep='50000-000', telefone='8133334444' where nome='ANA'"));
    const DataSet rows = c.select(QStringLiteral("select * from clientes where nome in ('ANA','DIEGO') order by nome"));
    // Operator, date and time are passed in, so the text does not depend on the clock or the
    // session. The true asks for the address lines.
    const report::TextReport r = T_FrmClientes::listagemClientes(rows, true, QStringLiteral("LOJA MODELO"),
                                                                 QStringLiteral("ANA"), QDate(2026, 12, 14),
                                                                 QTime(10, 5, 0));
    const QStringList l = r.pageLines(1);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("LOJA MODELO")) || l[0].contains(QStringLiteral("L O J A"))) << l[0].toStdString();
    EXPECT_TRUE(l[0].endsWith(QStringLiteral("Data:  14/12/2026")));
    // The heading fills the 80 columns of the rule below it: 20 characters of title, 44 spaces and
    // 16 for the time.
    EXPECT_EQ(l[1], QStringLiteral("LISTAGEM DE CLIENTES") + QString(44, u' ') + QStringLiteral("Hora:   10:05:00"));
    EXPECT_EQ(l[2], QStringLiteral("Operador:ANA"));
    EXPECT_EQ(l[3], QString(80, u'='));
    EXPECT_TRUE(l[6].contains(QStringLiteral("ANA")) && l[6].contains(QStringLiteral("LIBERADO")) &&
                l[6].contains(QStringLiteral("RECIFE")))
        << l[6].toStdString();
    // The labels are printed even when the customer has neither number.
    EXPECT_EQ(l[7].trimmed(), QStringLiteral("CNPJ:  I.E:"));
    EXPECT_EQ(l[8], QStringLiteral(" Endereço: RUA A N.º 10"));
    // The birthday is cut to day and month: 1980-12-15 prints as 15/12.
    EXPECT_EQ(l[9], QStringLiteral(" Bairro: CENTRO UF: PE CEP:50000-000 TEL.:8133334444 Aniv:15/12"));
    EXPECT_EQ(l[10], QString(80, u'-'));
    // A customer with addresses takes five lines, the dashed rule included. ANA has 6 to 10 and
    // DIEGO 11 to 15, which puts the closing text at 16.
    EXPECT_TRUE(l[11].contains(QStringLiteral("DIEGO")));
    EXPECT_EQ(l[16], QStringLiteral("final da impressão"));
    EXPECT_EQ(l[17], QStringLiteral("Total de clientes : 2"));
    // The footer has a fixed place at index 63, far below the last text of this short listing.
    EXPECT_EQ(l[63].trimmed(), QStringLiteral("Página: 001"));
}

// Refusals of the filters and listings, and the one-run extra condition.
TEST_F(ListaClientes, FiltrosRecusadosEOutraFiltragem)
{
    Responder r;
    T_FrmClientes f;
    mostrar(f);
    escolherAba(f.MenuCli, QStringLiteral("Filtragem"));
    clicar(f.btFiltrar);
    clicar(f.btImprimir);
    // No filter type has been chosen yet, so each click gives one refusal, in the order of the
    // clicks.
    EXPECT_EQ(r.texts(), (QStringList{"Selecione um tipo de filtro!", "Primeiro escolha um filtro !"}));
    EXPECT_EQ(r.messages()[0].tipo, QLatin1Char('C'));
    clicar(f.tipos[0]);
    // The branch box offers "Todas" when it gets the focus.
    clicarEm(f.cboFilial);
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("Todas"));
    clicar(f.BitBtn11);
    ASSERT_TRUE(f.panelOutras->isVisible());
    escolherComMouse(f.cbocampo1, QStringLiteral("Nome"));
    escolherComMouse(f.cbocondicao, QStringLiteral("Que contenha"));
    clicarEm(f.txtvalor);
    // The apostrophe is part of the text searched for. BRUNO and CARLA contain an r, but no name
    // has one followed by an apostrophe, so the list comes back empty.
    digitar(QStringLiteral("r'"));
    clicar(f.findChild<QPushButton*>(QStringLiteral("btnfiltraroutras")));
    EXPECT_EQ(nomesDaLista(f), QStringList());
    clicar(f.BitBtn11);
    escolherComMouse(f.cbocampo1, QStringLiteral("Nome"));
    escolherComMouse(f.cbocondicao, QStringLiteral("Que contenha"));
    clicarEm(f.txtvalor);
    // Replaces whatever the box may still hold from the first search.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("ar"));
    clicar(f.findChild<QPushButton*>(QStringLiteral("btnfiltraroutras")));
    // Lower-case "ar" finds CARLA, so the comparison ignores case; none of the other three names
    // contains those letters.
    EXPECT_EQ(nomesDaLista(f), QStringList{"CARLA"});
    EXPECT_FALSE(f.panelOutras->isVisible());
    // The condition was for that run only.
    clicar(f.btFiltrar);
    // DIEGO of branch 00002 is back as well, because "Todas" still applies.
    EXPECT_EQ(nomesDaLista(f), (QStringList{"ANA", "BRUNO", "CARLA", "DIEGO"}));
    EXPECT_EQ(f.Label3->text(), QStringLiteral("Clientes encontrados:   4")) << r.texts().join(u'|').toStdString();
}

// The pop-up menu: mark, show the marked ones of every branch, unmark the branch's, deactivate and
// reactivate, the refusals of delete and deactivation.
TEST_F(ListaClientes, MenuMarcasEDesativacao)
{
    // DIEGO is marked beforehand in the other branch, which tells the entry that shows every
    // branch's marks from the one that clears only the branch's own.
    c.exec(QStringLiteral("update clientes set marcado='X' where nome='DIEGO'"));
    Responder r;
    T_FrmClientes f;
    mostrar(f);
    // Nothing is clicked first: the letter typed into the newly opened form moves the list to
    // CARLA, and the next entry acts on her.
    digitar(QStringLiteral("C"));
    escolherNoPopup(f, QStringLiteral("Marcar"));
    EXPECT_EQ(s(QStringLiteral("select marcado from clientes where nome='CARLA'")), QStringLiteral("X"));
    escolherNoPopup(f, QStringLiteral("3 - Exibir todos marcados"));
    EXPECT_EQ(nomesDaLista(f), (QStringList{"CARLA", "DIEGO"}));
    escolherNoPopup(f, QStringLiteral("2 -Desmarcar Todos"));
    EXPECT_EQ(linhas(QStringLiteral("select nome from clientes where marcado='X'")), QStringList{"DIEGO"});
    escolherNoPopup(f, QStringLiteral("Exibir todos"));
    EXPECT_EQ(nomesDaLista(f), (QStringList{"ANA", "BRUNO", "CARLA", "DIEGO"}));

    // Deactivation needs the manager's right.
    r.clear();
    irParaLinha(f, QStringLiteral("BRUNO"));
    escolherNoPopup(f, QStringLiteral("C - Desativar o cliente"));
    // Granted while the form is open, and the same entry then gets past the check, so the right is
    // read when the action runs and not when the form opens.
    direito("gerente");
    irParaLinha(f, QStringLiteral("BRUNO"));
    escolherNoPopup(f, QStringLiteral("C - Desativar o cliente"));
    irParaLinha(f, QStringLiteral("ANA"));
    escolherNoPopup(f, QStringLiteral("C - Desativar o cliente"));
    // In order: BRUNO refused for lack of the right; BRUNO asked about, then refused because of
    // his instalment; ANA asked about, with no refusal. The debt is checked only after the
    // question.
    EXPECT_EQ(r.texts(), (QStringList{"Somente gerente tem permissão para desativar o cliente!",
                                      "Confirma, o cliente não será mas mostrado na relação, mas não será excluído ?",
                                      "Cliente não pode ser desativado por que possui débitos ",
                                      "Confirma, o cliente não será mas mostrado na relação, mas não será excluído ?"}));
    // No answer was queued for these questions, yet ANA is deactivated, so the Responder accepts a
    // question by default.
    EXPECT_EQ(linhas(QStringLiteral("select nome from clientes where ativo='N'")), QStringList{"ANA"});
    // A deactivated customer cannot be deleted; reactivated, he can.
    direito("Cliexcluir");
    r.clear();
    f.close();
    T_FrmClientes g;
    mostrar(g);
    escolherAba(g.MenuCli, QStringLiteral("Filtragem"));
    // This filter lists inactive customers too, which is how ANA can still be selected below.
    clicar(g.tipos[0]);
    clicarEm(g.cboFilial);
    clicar(g.btFiltrar);
    irParaLinha(g, QStringLiteral("ANA"));
    clicar(g.BitExcluir);
    irParaLinha(g, QStringLiteral("ANA"));
    // The same entry works both ways: for a customer with ativo='N' it offers to reactivate.
    escolherNoPopup(g, QStringLiteral("C - Desativar o cliente"));
    irParaLinha(g, QStringLiteral("BRUNO"));
    clicar(g.BitExcluir);
    irParaLinha(g, QStringLiteral("ANA"));
    // The same button that refused ANA at first now deletes her, because she is active again and
    // has no instalments. BRUNO's blocks him even though he is active.
    clicar(g.BitExcluir);
    EXPECT_EQ(r.texts(), (QStringList{"Cliente inativo não pode ser excluído !", "Cliente desativado. Deseja ativá-lo ?",
                                      "Cliente não pode ser excluído ! Cliente já teve movimentação ",
                                      "Excluir permanentemente o cliente  ANA ?"}));
    EXPECT_EQ(linhas(QStringLiteral("select nome from clientes order by nome")),
              (QStringList{"BRUNO", "CARLA", "DIEGO"}));
    EXPECT_EQ(nomesDaLista(g), (QStringList{"BRUNO", "CARLA", "DIEGO"}));
}

// The panels: the provisional credit (an amount, refused otherwise), the collection date, the
// observation with a supervisor's release, the password.
TEST_F(ListaClientes, PaineisDoCliente)
{
    direito("clicredprov");
    direito("clialterarpar");
    direito("clialterarsenha");
    direito("gerente");
    Responder r;
    T_FrmClientes f;
    mostrar(f);
    digitar(QStringLiteral("CARLA"));
    escolherAba(f.MenuCli, QStringLiteral("Ferramentas"));
    clicar(f.BitCredito);
    ASSERT_TRUE(f.Panel3->isVisible());
    // With the grid and the tabs disabled, the selected customer cannot change while the amount is
    // being typed.
    EXPECT_FALSE(f.DBGrid1->isEnabled());
    EXPECT_FALSE(f.MenuCli->isEnabled());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCrdProvisorio"));
    digitar(QStringLiteral("abc"));
    clicar(f.BitOKCr);
    EXPECT_EQ(r.lastText(), QStringLiteral("Valor do crédito provisório inválido!"));
    EXPECT_TRUE(f.Panel3->isVisible());
    // The box is not clicked again: after the refusal it has the focus, and selecting its text
    // makes the new amount replace "abc".
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("250,5"));
    clicar(f.BitOKCr);
    EXPECT_FALSE(f.Panel3->isVisible());
    EXPECT_TRUE(f.DBGrid1->isEnabled());

    clicar(f.BitNao);
    ASSERT_TRUE(f.pnlDataCobranca->isVisible());
    EXPECT_EQ(f.Label9->text(), QStringLiteral("CARLA"));
    clicarEm(f.DataCobranca->findChild<QLineEdit*>());
    digitar(QStringLiteral("20/12/2026"));
    // Answers the question raised by confirming the date.
    r.answer(true);
    clicar(f, QStringLiteral("OK"));
    EXPECT_FALSE(f.pnlDataCobranca->isVisible());

    // The observation: without cliverdados, the supervisor's release.
    clicar(f.btEditarObs);
    ASSERT_TRUE(f.Panel5->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("Memo1"));
    digitar(QStringLiteral("Cliente antigo"));
    // ADM's cliverdados permission is what lets the observation through. The handler must be in
    // place before OK, which opens the release dialog.
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("ADM"), QStringLiteral("adm1")); });
    clicar(f, QStringLiteral("OK"));
    EXPECT_FALSE(f.Panel5->isVisible());

    clicar(f.btSenha);
    ASSERT_TRUE(f.pnlsenha->isVisible());
    // Unlike the credit panel, this one leaves the tabs enabled.
    EXPECT_TRUE(f.MenuCli->isEnabled());
    EXPECT_EQ(f.Label23->text(), QStringLiteral("Cliente: CARLA"));
    digitar(QStringLiteral("abc123"));
    clicar(f.bitconfirmasenha);
    EXPECT_FALSE(f.pnlsenha->isVisible());

    // The typed forms are converted on saving: 250,5 with a decimal comma reads back as 250.5000,
    // and 20/12/2026 as 2026-12-20.
    EXPECT_EQ(linhas(QStringLiteral("select creditoprovisorio, datacobranca, observacao from clientes "
                                    "where nome='CARLA'")),
              QStringList{"250.5000 2026-12-20 Cliente antigo"});
    // The stored password is checked through confereSenha, not compared with the typed text.
    EXPECT_TRUE(acesso::confereSenha(s(QStringLiteral("select senha from clientes where nome='CARLA'")),
                                     QStringLiteral("abc123")));
    // Looks for one message among many, since the recorded texts are not cleared during this test.
    EXPECT_TRUE(r.texts().contains(
        QStringLiteral("Permitido somente para quem tem autorização de ver dados do cliente !")));
    EXPECT_EQ(f.MemObscli->toPlainText(), QStringLiteral("Cliente antigo"));
}

// Each panel's cancel button closes it, gives the list back and writes nothing.
TEST_F(ListaClientes, PaineisCancelados)
{
    // All the rights are granted, so an unchanged record is due to the cancel button and not to a
    // refusal.
    direito("clicredprov");
    direito("clialterarpar");
    direito("clialterarsenha");
    direito("gerente");
    const QString registro = QStringLiteral("select creditoprovisorio, datacobranca, observacao, senha from clientes "
                                            "where nome='CARLA'");
    const QStringList antes = linhas(registro);
    Responder r;
    T_FrmClientes f;
    mostrar(f);
    digitar(QStringLiteral("CARLA"));
    escolherAba(f.MenuCli, QStringLiteral("Ferramentas"));
    // Each case holds the button that opens a panel, the panel itself and the object name of its
    // cancel button. The pointers belong to the form, so the list is built after it.
    const std::vector<std::tuple<QPushButton*, QWidget*, const char*>> casos{{f.BitCredito, f.Panel3, "BitBtn16"},
                                                                             {f.BitNao, f.pnlDataCobranca, "BitBtn6"},
                                                                             {f.btEditarObs, f.Panel5, "BitBtn14"},
                                                                             {f.btSenha, f.pnlsenha, "BitBtn10"}};
    for (const auto& [abrir, painel, cancela] : casos) {
        SCOPED_TRACE(cancela);
        clicar(abrir);
        ASSERT_TRUE(painel->isVisible());
        // Leaves an edit in the panel, so that cancelling has something to discard.
        digitar(QStringLiteral("1"));
        auto* botao = painel->findChild<QPushButton*>(QLatin1String(cancela));
        ASSERT_NE(botao, nullptr);
        clicar(botao);
        EXPECT_FALSE(painel->isVisible());
        // The next case depends on this: its opening button is on the tabs, which a panel may have
        // disabled.
        EXPECT_TRUE(f.DBGrid1->isEnabled());
        EXPECT_TRUE(f.MenuCli->isEnabled());
    }
    // One comparison after the four panels covers every column they could have written, the
    // password included.
    EXPECT_EQ(linhas(registro), antes);
}

// The relationship filter: refused without the right; with it, the list's branch and its own profile.
TEST_F(ListaClientes, FiltroDeRelacionamento)
{
    // Everyone gets the same sex, so that choice alone excludes nobody. The two customers found
    // are the ones with a row in crmovclientes.
    c.exec(QStringLiteral("update clientes set sexo='M', restritiva='N'"));
    Responder r;
    T_FrmClientes f;
    mostrar(f);
    escolherAba(f.MenuCli, QStringLiteral("Filtragem"));
    clicar(f.RxSpeedButton2);
    EXPECT_EQ(r.lastText(), QStringLiteral("Sem permissão. Operador não tem permissão aos relatórios da matriz !"));
    direito("relacessorelmatriz");
    r.clear();
    // Entering the box sets it to "Todas", which lets DIEGO of branch 00002 into the result.
    clicarEm(f.cboFilial);
    r.onDialog([&](QDialog& d) {
        auto& crm = dynamic_cast<T_frmCrmcli&>(d);
        mostrar(crm);
        escolherComMouse(crm.cbosexo, QStringLiteral("Masculino"));
        clicar(crm, QStringLiteral("Selecionar"));
        // Hands back the result set by "Selecionar", so the caller sees what the operator's click
        // would give.
        return crm.result();
    });
    clicar(f.RxSpeedButton2);
    EXPECT_EQ(r.texts(), QStringList{"Clientes Encontrados:   2"});
    EXPECT_EQ(nomesDaLista(f), (QStringList{"BRUNO", "DIEGO"}));
    EXPECT_TRUE(f.FiltragemPar);
    EXPECT_TRUE(f.filtroAtual.has_value());
}

// The management assistant's road: the branch's birthdays of today, the list shown on them.
TEST_F(ListaClientes, AniversariantesDeHojePeloAssistente)
{
    // ELIS also has her birthday on 3 December but belongs to branch 00002, so her absence from
    // the result shows the branch limit.
    cliente({{"nome", "ELIS"}, {"codigofilial", "00002"}, {"nascimento", QDate(1999, 12, 3)}, {"ativo", "S"}});
    relogio::fixarAgora(QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
    Responder r;
    QStringList vistos;
    // The form exists only while abrirAniversariantes runs, so the names and the label are copied
    // out inside the handler and compared afterwards.
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmClientes&>(d);
        mostrar(f);
        vistos = nomesDaLista(f);
        vistos << f.Label3->text();
        return 0;
    });
    abrirAniversariantes(nullptr);
    // Comes before the comparison, so the clock is not left fixed at 3 December whatever the
    // outcome.
    relogio::fixarAgora(QDateTime());
    EXPECT_EQ(vistos, (QStringList{"BRUNO", "Clientes aniversariantes encontrados:   1"}));
}

} // namespace lista_clientes_teste
