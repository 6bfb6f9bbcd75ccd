// The employee windows driven by keys and clicks: a new user registers an administrator and two
// collaborators under it, draws the tree, prints the list; searches, deletes; opens an employee's
// statement, marks advances of 40.00 and 60.00, unmarks the first, settles the second and prints.
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "sales_reports/screens/T_frmFuncCadAlt.h"
#include "sales_reports/screens/T_frmFuncExt.h"
#include "sales_reports/screens/T_frmFuncionarios.h"
#include "sales_reports/tests/FuncionariosTestBase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace {

using funcionariostest::FuncionariosTest;

// One employee to register, with list choices given as Down presses from wherever each list stands
// when it gets the focus. For the sex list 1 press ends in a stored M and 2 in F. For the
// superior, 0 keeps "no superior" (stored as 0) and 1 takes the first employee offered.
struct Cadastro {
    const char* nome;
    int sexo;      // presses of Down in the sex list
    int nivel;     // presses of Down in the level list
    int superior;  // presses of Down in the superior list
    const char* funcao;
};

// Fills the employee form with the keyboard alone, from the name to the dismissal date, then Enter
// on "Cadastrar". Returns the fields the focus walked through.
QStringList cadastrarPorTeclas(T_frmFuncCadAlt& f, const Cadastro& c)
{
    // Filled in focus order, so a change in the form's tab order shows up as a different list and
    // not only as values stored in the wrong columns.
    QStringList caminho;
    testkit::mostrar(f);
    // The focused name is noted before typing because the Enter at the end of the text moves the
    // focus on. An empty text is just that Enter: the field is passed with whatever it already
    // holds.
    const auto passo = [&](const QString& texto) {
        caminho << testkit::nomeFocado();
        testkit::digitarEnter(texto);
    };
    // Same order as passo, for the lists: note the name, press Down, then Enter to move on. With 0
    // presses the entry already showing is accepted.
    const auto descer = [&](int vezes) {
        caminho << testkit::nomeFocado();
        for (int i = 0; i < vezes; ++i)
            testkit::tecla(Qt::Key_Down);
        testkit::tecla(Qt::Key_Return);
    };
    passo(QString::fromUtf8(c.nome));
    descer(c.sexo);
    passo(QStringLiteral("rua das flores 10"));
    passo(QStringLiteral("centro"));
    passo(QStringLiteral("recife"));
    passo(QStringLiteral("50000123"));
    passo(QStringLiteral("08133334444"));
    passo(QString());
    passo(QStringLiteral("01051990"));
    passo(QStringLiteral("Pessoa@Loja.com"));
    passo(QStringLiteral("sem observações"));
    passo(QString()); // the branch: the logged-in one
    descer(c.nivel);
    descer(c.superior);
    // A number with valid check digits. For 111444777 the weighted sums are 162 and 204, which
    // leave 8 and 6 modulo 11, so the digits are 11-8=3 and 11-6=5. A number that failed the check
    // would keep the focus here and send the remaining texts into the wrong field.
    passo(QStringLiteral("11144477735"));
    passo(QString());
    passo(QStringLiteral("12345"));
    passo(QString::fromUtf8(c.funcao));
    passo(QStringLiteral("02012020"));
    // Typed with a decimal comma and stored as 2.50. The salary field after it is passed without
    // typing, yet 2500.00 is stored, so the form derives the salary from this quantity, here at
    // 1000.00 a unit.
    passo(QStringLiteral("2,5"));
    passo(QString());
    passo(QString());
    passo(QString());
    passo(QString());
    // The button is the 25th stop, after 24 fields. It takes no text, so its name is noted here
    // and Return alone presses it.
    caminho << testkit::nomeFocado();
    testkit::tecla(Qt::Key_Return);
    return caminho;
}

TEST_F(FuncionariosTest, NewUserRegistersAnAdministratorAndTwoCollaboratorsByKeys)
{
    testkit::Responder r;
    T_frmFuncionarios f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Funcionários"));
    // The empty list is a precondition: the later checks compare the whole table and count exactly
    // three employees.
    EXPECT_EQ(f.lblContador->text(), QStringLiteral("0 funcionários cadastrados "));

    // The order matters. ANA LIMA has to be saved first, because the other two reach her with a
    // single Down press in the superior list.
    const Cadastro cadastros[] = {{"ana lima", 2, 1, 0, "gerente"}, {"bruno reis", 1, 0, 1, "vendedor"},
                                  {"carla dias", 2, 0, 1, "caixa"}};
    QStringList caminho;
    for (const Cadastro& c : cadastros) {
        // The handler is registered before the key press that opens the form. It holds c and
        // caminho by reference, so it has to run within this turn of the loop. The dynamic_cast to
        // a reference throws if some other dialog opens, so the keys can't be typed into the wrong
        // window.
        r.onDialog([&](QDialog& d) {
            caminho = cadastrarPorTeclas(dynamic_cast<T_frmFuncCadAlt&>(d), c);
            return d.result();
        });
        f.btCad->setFocus();
        testkit::tecla(Qt::Key_Return);
    }
    // caminho is overwritten on each turn, so this checks the walk of the last registration, CARLA
    // DIAS.
    EXPECT_EQ(caminho, (QStringList{QStringLiteral("txtNome"), QStringLiteral("cboSexo"), QStringLiteral("txtEndereco"),
                                    QStringLiteral("txtBairro"), QStringLiteral("txtCidade"), QStringLiteral("txtCep"),
                                    QStringLiteral("txtTelefone"), QStringLiteral("txtCelular"),
                                    QStringLiteral("txtNascimento"), QStringLiteral("txtEmail"),
                                    QStringLiteral("txtObservacao"), QStringLiteral("cboFilial"),
                                    QStringLiteral("cboNivelHierarquia"), QStringLiteral("cboIdhierarquia"),
                                    QStringLiteral("txtCpf"), QStringLiteral("txtPis"), QStringLiteral("txtIdentidade"),
                                    QStringLiteral("txtFuncao"), QStringLiteral("txtDataAdmissao"),
                                    QStringLiteral("txtqtdsal"), QStringLiteral("txtSalario"),
                                    QStringLiteral("txtDataAcertoContas"), QStringLiteral("txtDataUltFerias"),
                                    QStringLiteral("txtDemissao"), QStringLiteral("btCadastrar")}));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Funcionário cadastrado !"), QStringLiteral("Funcionário cadastrado !"),
                                      QStringLiteral("Funcionário cadastrado !")}));
    // The count follows the saves.
    EXPECT_EQ(f.lblContador->text(), QStringLiteral("3 funcionários cadastrados "));
    // The key is generated on insert, so it is read back and then expected as idhierarquia of both
    // collaborators. If the row were missing, value(0) would give an empty string and the
    // comparison below would fail without a crash.
    const QString admin = linhas(QStringLiteral("select inc from funcionarios where nome = 'ANA LIMA'")).value(0);
    // Shows what the form does to the input: name and function go to upper case, the e-mail to
    // lower case, and the remark stays as typed. The CEP 50000123 becomes 50-000-123, and 01051990
    // is read as day, month, year and stored as 1990-05-01. The mobile number left blank is the
    // empty piece between two bars, and the holiday date left blank is stored as 1899-12-30.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, nome, sexo, cep, telefone, celular, cpf, identidade, funcao,"
                                    " datanascimento, dataadmissao, dataultferias, email, qtdsalario, salario,"
                                    " nivelhierarquia, idhierarquia, observacao from funcionarios order by inc")),
              (QStringList{QStringLiteral("00001|ANA LIMA|F|50-000-123|08133334444||11144477735|12345|GERENTE|1990-05-01|"
                                          "2020-01-02|1899-12-30|pessoa@loja.com|2.50|2500.00|1|0|sem observações"),
                           QStringLiteral("00001|BRUNO REIS|M|50-000-123|08133334444||11144477735|12345|VENDEDOR|1990-05-01|"
                                          "2020-01-02|1899-12-30|pessoa@loja.com|2.50|2500.00|0|%1|sem observações")
                               .arg(admin),
                           QStringLiteral("00001|CARLA DIAS|F|50-000-123|08133334444||11144477735|12345|CAIXA|1990-05-01|"
                                          "2020-01-02|1899-12-30|pessoa@loja.com|2.50|2500.00|0|%1|sem observações")
                               .arg(admin)}));

    // The tree, from the view of the administrator.
    r.onDialog([&](QDialog& d) {
        auto& v = dynamic_cast<T_frmFuncCadAlt&>(d);
        testkit::mostrar(v);
        EXPECT_EQ(v.PageControl1->currentIndex(), 3);
        EXPECT_FALSE(v.btCadastrar->isVisible());
        EXPECT_FALSE(v.btAlterar->isVisible());
        EXPECT_EQ(v.lblTitulo->text(), QStringLiteral("Visualizar funcionário"));
        EXPECT_EQ(v.txtDataUltFerias->text(), QStringLiteral("30/12/1899"));
        // The page and its button say what they are.
        EXPECT_EQ(v.PageControl1->tabText(3), QStringLiteral("Hierarquia"));
        EXPECT_EQ(v.BitBtn1->text(), QStringLiteral("Mostrar hierarquia"));
        testkit::tecla(Qt::Key_Return); // on "Mostrar hierarquia"
        testkit::tecla(Qt::Key_Return); // again: drawn afresh, not twice
        // Two presses of the button came before this. A tree that was added to instead of redrawn
        // would have two roots here.
        EXPECT_EQ(v.TreeView1->topLevelItemCount(), 1);
        QTreeWidgetItem* raiz = v.TreeView1->topLevelItem(0);
        EXPECT_EQ(raiz->text(0), QStringLiteral("ANA LIMA"));
        EXPECT_EQ(raiz->childCount(), 2);
        EXPECT_EQ(raiz->child(0)->text(0), QStringLiteral("BRUNO REIS"));
        EXPECT_EQ(raiz->child(1)->text(0), QStringLiteral("CARLA DIAS"));
        testkit::clicar(v, QStringLiteral("Cancelar"));
        return v.result();
    });
    f.DBGrid1->setFocus();
    f.btVis->setFocus();
    testkit::tecla(Qt::Key_Return);

    // The list as shown, printed.
    std::vector<QStringList> paginas;
    r.onDialog([&](QDialog& d) {
        // The pages are copied into a variable of the test, because the preview is open only while
        // this handler runs and the checks come after it has closed.
        paginas = dynamic_cast<report::PreviewWindow&>(d).document().textPages;
        return 0;
    });
    f.btImp->setFocus();
    testkit::tecla(Qt::Key_Return);
    // An assertion that stops the test, since paginas[0] must not be read from an empty vector.
    // The employees start at index 6, one line each, so the third is at index 8.
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(paginas[0].at(1).trimmed(), QStringLiteral("LISTAGEM DE FUNCIONÁRIOS DA FILIAL 00001"));
    EXPECT_TRUE(paginas[0].at(6).contains(QStringLiteral("ANA LIMA")));
    EXPECT_TRUE(paginas[0].at(6).contains(QStringLiteral("GERENTE")));
    EXPECT_TRUE(paginas[0].at(8).contains(QStringLiteral("CARLA DIAS")));
}

TEST_F(FuncionariosTest, SearchChoosingABranchAndDeletingFromTheList)
{
    // The names are chosen for the underscore, which in an SQL LIKE pattern matches any single
    // character. PAULO belongs to branch 00002, so the window opens with three of the four rows.
    funcionario(QStringLiteral("JOAO_1"));
    funcionario(QStringLiteral("JOAOZINHO"));
    funcionario(QStringLiteral("MARIA"));
    funcionario(QStringLiteral("PAULO"), "0", 0, "00002");
    testkit::Responder r;
    T_frmFuncionarios f;
    testkit::mostrar(f);
    EXPECT_EQ(f.lblContador->text(), QStringLiteral("3 funcionários cadastrados "));
    testkit::clicarEm(f.txtBusca);
    testkit::digitar(QStringLiteral("joao_"));
    // "joao_" must find one row: the case is ignored but the underscore is taken literally. As a
    // wildcard it would match JOAOZINHO as well and give two.
    ASSERT_EQ(f.ClientDataSetFunc().recordCount(), 1);
    EXPECT_EQ(f.ClientDataSetFunc().field(0, QStringLiteral("nome")).asString(), QStringLiteral("JOAO_1"));

    // Choosing a branch empties the search and shows that branch by name.
    testkit::escolherComMouse(f.cboFilial, QStringLiteral("00002"));
    EXPECT_EQ(f.txtBusca->text(), QString());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtBusca"));
    EXPECT_EQ(f.lblContador->text(), QStringLiteral("1 funcionários cadastrados "));
    testkit::escolherComMouse(f.cboFilial, QStringLiteral("00001"));
    ASSERT_EQ(f.ClientDataSetFunc().recordCount(), 3);

    // Deleting MARIA: the question names her; "Não" keeps her, "Sim" removes her row.
    ASSERT_EQ(f.ClientDataSetFunc().field(2, QStringLiteral("nome")).asString(), QStringLiteral("MARIA"));
    // Selection is by position, so the assertion above first makes sure that index 2 is MARIA.
    // Otherwise a change in the sort order would delete someone else.
    f.DBGrid1->selectRow(2);
    // The answer is set before the click, because the question opens and is answered while the
    // click is still being handled.
    r.answer(false);
    testkit::clicar(f.btExc);
    r.answer(true);
    testkit::clicar(f.btExc);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Excluir o funcionário 'MARIA' ?"),
                                      QStringLiteral("Excluir o funcionário 'MARIA' ?")}));
    EXPECT_EQ(linhas(QStringLiteral("select nome from funcionarios order by nome")),
              (QStringList{QStringLiteral("JOAOZINHO"), QStringLiteral("JOAO_1"), QStringLiteral("PAULO")}));
    EXPECT_EQ(f.lblContador->text(), QStringLiteral("2 funcionários cadastrados "));
    // The row deleted meanwhile by another workstation: told, not taken for a deletion.
    r.clear();
    // The row is removed behind the window's back. The list isn't reloaded, so the next line still
    // finds JOAO_1 in it. It is at index 1 although it was registered first, which agrees with
    // name order: Z (90) sorts below the underscore (95).
    testkit::db().exec(QStringLiteral("delete from funcionarios where nome = 'JOAO_1'"));
    ASSERT_EQ(f.ClientDataSetFunc().field(1, QStringLiteral("nome")).asString(), QStringLiteral("JOAO_1"));
    f.DBGrid1->selectRow(1);
    testkit::clicar(f.btExc);
    EXPECT_EQ(r.lastText(), QStringLiteral("Funcionário não encontrado ! Ele pode ter sido excluído em outra estação."));
}

TEST_F(FuncionariosTest, AlteringShowsTheStoredValuesAndRefusesACycle)
{
    const qint64 chefe = funcionario(QStringLiteral("CHEFE"), "1");
    // LIA is already under CHEFE, so putting CHEFE under LIA would close a loop in which neither
    // has a top.
    const qint64 lia = funcionario(QStringLiteral("LIA"), "0", chefe);
    testkit::db().exec(QStringLiteral("update funcionarios set sexo = 'F', dataultferias = '1899-12-30' where inc = :i"),
                       {{QStringLiteral("i"), lia}});
    testkit::Responder r;
    T_frmFuncionarios f;
    testkit::mostrar(f);
    f.DBGrid1->selectRow(0); // CHEFE, the list being in registration order
    r.onDialog([&](QDialog& d) {
        auto& a = dynamic_cast<T_frmFuncCadAlt&>(d);
        testkit::mostrar(a);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtNome"));
        EXPECT_EQ(a.cboNivelHierarquia->currentText(), QStringLiteral("1-Administrador"));
        EXPECT_EQ(a.txtDataUltFerias->text(), QStringLiteral("//"));
        // The administrator under its own collaborator: refused, the focus on the superior.
        a.cboSexo->setCurrentIndex(0);
        testkit::clicarEm(a.cboIdhierarquia);
        // The entries read as the key padded to three digits, a dash and the name, so a key of 7
        // gives "007-LIA". The entry for no superior uses 000 and is stored as 0.
        testkit::escolherComMouse(a.cboIdhierarquia, QStringLiteral("%1-LIA").arg(lia, 3, 10, QLatin1Char('0')));
        testkit::clicar(a.btAlterar);
        EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboIdhierarquia"));
        testkit::escolherComMouse(a.cboIdhierarquia, QStringLiteral("000-NÃO SUBORDINADO"));
        // The refusal leaves the form open, so the same window is corrected and sent again. The
        // two messages checked below prove one refusal followed by one save.
        testkit::clicar(a.btAlterar);
        return a.result();
    });
    testkit::clicar(f.btAlt);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Um funcionário não pode ser subordinado a ele mesmo nem a um dos "
                                                     "seus subordinados. Escolha outro superior."),
                                      QStringLiteral("Funcionário alterado !")}));
    // CHEFE gets M from the first entry of the sex list. LIA's row is the control: her sex and
    // superior must come through the other employee's change untouched.
    EXPECT_EQ(linhas(QStringLiteral("select nome, sexo, idhierarquia from funcionarios order by inc")),
              (QStringList{QStringLiteral("CHEFE|M|0"), QStringLiteral("LIA|F|%1").arg(chefe)}));
}

TEST_F(FuncionariosTest, CpfIsCheckedWhenLeftByKeyOrClick)
{
    testkit::Responder r;
    T_frmFuncCadAlt f;
    f.acao_func = QStringLiteral("Cadastrar");
    testkit::mostrar(f);
    testkit::escolherAba(f.PageControl1, QStringLiteral("Documentos"));
    testkit::clicarEm(f.txtCpf);
    f.txtCpf->setCursorPosition(0);
    // The valid number with its check digits 35 replaced by 00, so only the check digits can be
    // the reason for the message.
    testkit::digitarEnter(QStringLiteral("11144477700"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("CPF Errado !")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCpf"));
    // Leaving by mouse runs the same check as leaving by Enter: the message count goes from 1 to 2
    // and the focus is pulled back from the PIS field.
    testkit::clicarEm(f.txtPis);
    EXPECT_EQ(r.texts().size(), 2);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtCpf"));
    // Towards "Cancelar" the check stays quiet.
    testkit::clicar(f.btsair);
    EXPECT_EQ(r.texts().size(), 2);
}

TEST_F(FuncionariosTest, StatementMarksSettlesAndPrintsByKeys)
{
    // The statement opens on the workstation's date; the settlement is dated by the server.
    const QDate hoje = testkit::db().scalar(QStringLiteral("select current_date")).toDate();
    relogio::fixarAgora(QDateTime(hoje, QTime(10, 20, 30)));
    const qint64 lia = funcionario(QStringLiteral("LIA"));
    movimento(lia, hoje, "40", "0", "Vale 40");
    movimento(lia, hoje, "60", "0", "Vale 60");
    // Already settled, so it counts among the debits of the statement but can't be selected for
    // settlement.
    movimento(lia, hoje, "25", "0", "Vale antigo", "S");
    // All three rows start as marked. Opening the statement must clear the two open ones and leave
    // the settled one, hence N, N, S below.
    testkit::db().exec(QStringLiteral("update movfuncionarios set marcado = 'S'")); // left by an earlier window
    testkit::Responder r;
    T_frmFuncionarios lista;
    testkit::mostrar(lista);
    std::vector<QStringList> paginas;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmFuncExt&>(d);
        testkit::mostrar(f);
        EXPECT_EQ(f.lblNome->text(), QStringLiteral("LIA"));
        EXPECT_EQ(linhas(QStringLiteral("select marcado from movfuncionarios order by inc")),
                  (QStringList{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("S")}));
        // 40 + 60 + 25 = 125.00, the settled advance included. The balance of 1375.00 is what
        // remains of 1500.00 after those debits.
        EXPECT_EQ(f.txtSaida->text(), QStringLiteral("125.00"));
        EXPECT_EQ(f.txtSaldo->text(), QStringLiteral("1375.00"));
        f.dbGrid1->setFocus();
        f.dbGrid1->selectRow(0);
        testkit::tecla(Qt::Key_Space);             // 40
        testkit::tecla(Qt::Key_Down);
        testkit::tecla(Qt::Key_Space);             // 60
        EXPECT_EQ(f.lblselecionado->text(), QStringLiteral("100.00"));
        testkit::tecla(Qt::Key_Up);
        testkit::tecla(Qt::Key_Space);             // 40 off again
        EXPECT_EQ(f.lblselecionado->text(), QStringLiteral("60.00"));
        // The selection is back on the first row after the Up above, so two Down presses lead to
        // the third, the settled advance.
        testkit::tecla(Qt::Key_Down);
        testkit::tecla(Qt::Key_Down);
        testkit::tecla(Qt::Key_Space);             // the settled one: a message only
        EXPECT_EQ(r.lastText(), QStringLiteral("Valor já quitado !"));
        r.answer(true);                            // "Abater vale do funcionário ?"
        f.BitBtn1->setFocus();
        testkit::tecla(Qt::Key_Return);
        EXPECT_EQ(f.lblselecionado->text(), QStringLiteral("0.00"));
        // The settlement adds a credit of 60.00 and leaves the debits at 125.00, so the difference
        // becomes 60 - 125 = -65.00.
        EXPECT_EQ(f.txtEntrada->text(), QStringLiteral("60.00"));
        EXPECT_EQ(f.txtDebito->text(), QStringLiteral("-65.00"));
        f.BitBtn1->setFocus();
        testkit::tecla(Qt::Key_Return);            // nothing selected now
        EXPECT_EQ(r.lastText(), QStringLiteral("Selecione um valor com click duplo !"));
        // Registered inside the outer handler because the preview opens while the statement is
        // still open. paginas belongs to the test, so it outlives both dialogs.
        r.onDialog([&](QDialog& p) {
            paginas = dynamic_cast<report::PreviewWindow&>(p).document().textPages;
            return 0;
        });
        f.btImprimir->setFocus();
        testkit::tecla(Qt::Key_Return);
        testkit::clicar(f, QStringLiteral("Fechar"));
        return f.result();
    });
    lista.btMov->setFocus();
    testkit::tecla(Qt::Key_Return);
    // Only the 60.00 was still selected, so it alone turns to settled and the 40.00 stays open and
    // unmarked. The fourth row is the credit written by the settlement, itself neither marked nor
    // settled.
    EXPECT_EQ(linhas(QStringLiteral("select debito, credito, marcado, quitado from movfuncionarios order by inc")),
              (QStringList{QStringLiteral("40.0000|0.0000|N|N"), QStringLiteral("60.0000|0.0000|S|S"),
                           QStringLiteral("25.0000|0.0000|S|S"), QStringLiteral("0.0000|60.0000|N|N")}));
    ASSERT_EQ(paginas.size(), 1u);
    // The credit made a moment ago is the last entry, directly above the line of 80 dashes, so the
    // print follows the statement as it stands after the settlement. The totals below it repeat
    // the -65.00 seen on screen.
    EXPECT_TRUE(paginas[0].at(10).contains(QStringLiteral("Abatimento de vales"))) << paginas[0].at(10).toStdString();
    EXPECT_EQ(paginas[0].at(11), QString(80, u'-'));
    EXPECT_EQ(paginas[0].at(12).trimmed(), QStringLiteral("Saldo Anterior(+) ==>            0.00"));
    EXPECT_EQ(paginas[0].at(15).trimmed(), QStringLiteral("Débito            ==>          -65.00"));
}

} // namespace
