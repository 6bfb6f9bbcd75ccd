// The seller register driven by keys and clicks: two sellers registered after the supervisor's release
// and their listing; the code proposal and padding, the duplicate and CPF messages, the refused release,
// the alteration, the deletion, the category filter, "Todas" and the missing right.
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "sales_reports/screens/T_FrmVendedores.h"
#include "sales_reports/tests/VendasTestBase.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

namespace {

using vendastest::VendasTest;

// Reads column 1 of the grid's model from top to bottom, so one comparison checks which sellers
// are listed and in what order.
QStringList nomesDaGrade(const T_FrmVendedores& f)
{
    QStringList l;
    for (int i = 0; i < f.DBGrid1->model()->rowCount(); ++i)
        l << f.DBGrid1->model()->index(i, 1).data().toString();
    return l;
}

// Follows one user from an empty register to a printed list. The loop saves two sellers through
// the keyboard, then the same data is checked in the grid, in the table and on paper.
TEST_F(VendasTest, NewUserRegistersTwoSellersAndPrintsTheirList)
{
    // Declared before the form, so it is destroyed after it and is still there for a message
    // raised while the form closes.
    testkit::Responder r;
    T_FrmVendedores f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("TOLV.net - Enterprise"));
    QStringList rotulos;
    // The heading is looked for by its text among all labels; on failure the joined texts show
    // what the form has instead.
    for (const QLabel* l : f.findChildren<QLabel*>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Manutenção de vendedores"))) << rotulos.join(u'|').toStdString();
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001"));
    EXPECT_TRUE(nomesDaGrade(f).isEmpty());

    // What is typed for each seller, with the code the form is expected to propose and pad.
    struct Novo {
        const char* nome;
        const char* cidade;
        const char* cpf;
        const char* codigo;
    };
    // The second seller has no CPF, which shows that an empty one is accepted and stored as empty
    // text.
    for (const Novo& n :
         {Novo{"carla souza", "recife", "11144477735", "001"}, Novo{"bruno lima", "olinda", "", "002"}}) {
        // The reply is registered before the click, because the click itself opens the release
        // dialog and the handler must be waiting for it. Each pass registers its own.
        r.onDialog([](QDialog& d) { return VendasTest::liberar(d); });
        testkit::clicar(f, QStringLiteral("Novo"));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("TxtCodigo"));
        // The proposal appears without zeros: "001" converted to a number and back is "1". Return
        // then pads it to three digits and moves on to the name.
        EXPECT_EQ(f.TxtCodigo->text(), QString::number(QString::fromUtf8(n.codigo).toInt()));
        testkit::tecla(Qt::Key_Return);
        EXPECT_EQ(f.TxtCodigo->text(), QString::fromUtf8(n.codigo));
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("Edit2"));
        testkit::digitarEnter(QString::fromUtf8(n.nome));
        testkit::digitarEnter(QStringLiteral("rua do sol, 10"));
        testkit::digitarEnter(QStringLiteral("centro"));
        testkit::digitarEnter(QString::fromUtf8(n.cidade));
        testkit::clicarEm(f.txtMeta);
        // Selecting the old content makes the typing replace it instead of adding to it.
        f.txtMeta->selectAll();
        testkit::digitar(QStringLiteral("5000,5"));
        testkit::clicarEm(f.txtClasse[0]);
        f.txtClasse[0]->selectAll();
        testkit::digitar(QStringLiteral("2,5"));
        testkit::escolherAba(f.PageControl1, QStringLiteral("Dados faturamento"));
        testkit::clicarEm(f.MaskCpf);
        // A click can leave the cursor in the middle of the input mask, and the digits would then
        // start at the wrong position.
        f.MaskCpf->setCursorPosition(0);
        testkit::digitarEnter(QString::fromUtf8(n.cpf));
        testkit::clicar(f.btok);
    }
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_TRUE(f.pnlEdicao->isHidden());
    EXPECT_EQ(nomesDaGrade(f), (QStringList{QStringLiteral("CARLA SOUZA"), QStringLiteral("BRUNO LIMA")}));
    // Compares what was stored with what was typed: text in capitals, "5000,5" as 5000.50 and
    // "2,5" as 2.50. PE, S, Vendedor and the quantity goal of 0.00 were never typed, so they pin
    // what a new seller receives without input.
    EXPECT_EQ(
        linhas(QStringLiteral("select codigofilial, codigo, nome, endereco, cidade, estado, cotamensal, a, cpf, "
                              "ativo, categoria, cotaqtdmensal from vendedores order by codigo")),
        (QStringList{
            QStringLiteral("00001|001|CARLA SOUZA|RUA DO SOL, 10|RECIFE|PE|5000.50|2.50|11144477735|S|Vendedor|0.00"),
            QStringLiteral("00001|002|BRUNO LIMA|RUA DO SOL, 10|OLINDA|PE|5000.50|2.50||S|Vendedor|0.00")}));

    std::vector<QStringList> paginas;
    // The pages are copied inside the handler, while the preview window still exists; the test
    // reads them after it has closed.
    r.onDialog([&](QDialog& d) {
        paginas = dynamic_cast<report::PreviewWindow&>(d).document().textPages;
        return 0;
    });
    testkit::clicar(f, QStringLiteral("Imprimir"));
    // An assertion rather than an expectation, because paginas[0] below would be read out of
    // bounds if nothing had been printed.
    ASSERT_EQ(paginas.size(), 1u);
    const QStringList& p = paginas[0];
    // The right-hand block starts at column 64 and fills the line to 80: 23 characters of title
    // plus 41 blanks, or 7 of "Op.:ANA" plus 57, then 16 for the date or the time.
    const std::string esperado =
        QStringList{QStringLiteral("CASA DAS VENDAS"),
                    QStringLiteral("Listagem de  Vendedores") + QString(41, u' ') + QStringLiteral("Data: 14/12/2026"),
                    QStringLiteral("Op.:ANA") + QString(57, u' ') + QStringLiteral("Hora:   10:20:30"),
                    QStringLiteral("Filial : 00001"),
                    QString(80, u'='),
                    QStringLiteral("[NOME                ] [CODIGO][ CIDADE          ]"),
                    QString(80, u'='),
                    QStringLiteral(" CARLA SOUZA            001       RECIFE"),
                    QStringLiteral(" BRUNO LIMA             002       OLINDA")}
            .join(u'\n')
            .toStdString();
    EXPECT_EQ(p.mid(0, 9).join(u'\n').toStdString(), esperado);
    EXPECT_EQ(p.at(62), QString(80, u'='));
    EXPECT_TRUE(p.at(63).endsWith(QStringLiteral("Página: 001")));
}

// Walks through the refusals in the order a user meets them. r.clear() after each one lets the
// next comparison see a single message, and the focus checks prove that a refused field keeps the
// cursor.
TEST_F(VendasTest, FieldChecksAndTheRefusedRelease)
{
    // This row serves twice: its code makes 5 the next proposal and collides with a typed "4", and
    // its name collides with a typed "carla".
    vendedor("00001", "004", "CARLA");
    testkit::Responder r;
    T_FrmVendedores f;
    testkit::mostrar(f);

    // A wrong supervisor password: the release is refused and nothing opens.
    r.onDialog([](QDialog& d) { return VendasTest::liberar(d, QStringLiteral("errada")); });
    testkit::clicar(f, QStringLiteral("Novo"));
    EXPECT_TRUE(f.pnlEdicao->isHidden());
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Usuário inválido ou não autorizado!\rContacte o gerente ou o "
                                                    "funcionário autorizado para liberar esta operação.")});
    r.clear();

    r.onDialog([](QDialog& d) { return VendasTest::liberar(d); });
    testkit::clicar(f, QStringLiteral("Novo"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("TxtCodigo"));
    EXPECT_EQ(f.TxtCodigo->text(), QStringLiteral("5")); // after "004"
    f.TxtCodigo->selectAll();
    // The "4" is found as a duplicate of "004", so the comparison is made on the padded code.
    testkit::digitarEnter(QStringLiteral("4"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Já existe vendedor com este código !")});
    EXPECT_EQ(r.messages().back().tipo, QChar(u'I'));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("TxtCodigo"));
    r.clear();
    f.TxtCodigo->selectAll();
    // Code 007 is still free at this point, so the field check accepts it; the same code is
    // refused later, at "OK".
    testkit::digitarEnter(QStringLiteral("7"));
    EXPECT_EQ(f.TxtCodigo->text(), QStringLiteral("007"));
    // Lower case on purpose: the name must be recognised as the stored "CARLA".
    testkit::digitarEnter(QStringLiteral("carla"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Já existe este vendedor ! ")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("Edit2"));
    r.clear();
    f.Edit2->selectAll();
    testkit::digitarEnter(QStringLiteral("DIANA"));
    EXPECT_EQ(r.texts(), QStringList());

    testkit::escolherAba(f.PageControl1, QStringLiteral("Dados faturamento"));
    testkit::clicarEm(f.MaskCpf);
    f.MaskCpf->setCursorPosition(0);
    // The first nine digits, 111444777, have the check digits 35. The weighted sum 162 leaves 8
    // when divided by 11, and 11 - 8 = 3; the second sum, 204, leaves 6, and 11 - 6 = 5. Ending in
    // 00 therefore makes the number wrong.
    testkit::digitarEnter(QStringLiteral("11144477700"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("CPF Errado !")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("MaskCpf"));
    r.clear();
    f.MaskCpf->clear();
    testkit::tecla(Qt::Key_Return); // empty: no message
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("MaskCnpj"));
    f.MaskCnpj->setCursorPosition(0);
    // The same idea for the company number: 112223330001 has the check digits 81, so 00 must be
    // refused.
    testkit::digitarEnter(QStringLiteral("11222333000100"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("CNPJ Errado !")});
    r.clear();
    // Emptied so that the code is the one thing left to refuse when the seller is saved.
    f.MaskCnpj->clear();

    // Another workstation saves the code first: the unique key refuses it and the panel stays open.
    vendedor("00001", "007", "EDUARDO");
    testkit::clicar(f.btok);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Já existe vendedor com este código !")});
    EXPECT_FALSE(f.pnlEdicao->isHidden());
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("DIANA"));
    r.clear();
    testkit::clicar(f.btCancelar);
    EXPECT_TRUE(f.pnlEdicao->isHidden());
    // The refused save followed by the cancel must leave no row of DIANA behind.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from vendedores where nome = 'DIANA'")), QStringList{"0"});
}

// Fills the fields directly instead of typing, so the checks made at "OK" are what the test sees.
// After the save it looks at which fields are emptied for the next seller and which keep their
// content.
TEST_F(VendasTest, InsertEmptiesTheDocumentsAndAnOutOfRangePercentageIsRefused)
{
    testkit::Responder r;
    T_FrmVendedores f;
    testkit::mostrar(f);
    r.onDialog([](QDialog& d) { return VendasTest::liberar(d); });
    testkit::clicar(f, QStringLiteral("Novo"));
    testkit::tecla(Qt::Key_Return);
    testkit::digitarEnter(QStringLiteral("carla"));
    f.txtQtdMeta->clear(); // an empty quantity goal counts as 0
    // 101 is the first whole number above the limit. Index 1 is the second class, which the
    // message calls B.
    f.txtClasse[1]->setText(QStringLiteral("101"));
    f.MaskCpf->setText(QStringLiteral("11144477735"));
    f.MaskFone1->setText(QStringLiteral("8133334444"));
    f.memoObs->setPlainText(QStringLiteral("nota"));
    testkit::clicar(f.btok);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Comissão B: informe um valor de 0 a 100 !")});
    r.clear();
    f.txtClasse[1]->setText(QStringLiteral("3"));
    testkit::clicar(f.btok);
    EXPECT_EQ(r.texts(), QStringList());
    // A single row with b at 3.00 shows that the refused click saved nothing and the corrected one
    // saved once.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, b, cotaqtdmensal, cpf, telefone1, observacao from vendedores")),
              QStringList{QStringLiteral("001|3.00|0.00|11144477735|8133334444|nota")});
    // A masked field returns its separators even when it holds no digit, so the digits are
    // extracted before testing for empty.
    for (QLineEdit* e : {f.MaskCpf, f.MaskFone1})
        EXPECT_TRUE(vendedores::digitos(e->text()).isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(f.memoObs->toPlainText().isEmpty());
    EXPECT_EQ(f.txtClasse[1]->text(), QStringLiteral("3")); // the percentages stay for the next seller
}

// Uses three sellers in two branches to check that the grid's selection, and not the branch box,
// decides which row is altered or deleted.
TEST_F(VendasTest, AlterationDeletionFilterAndBranches)
{
    // Code 001 exists in both branches, so an alteration that went by the code alone would also
    // change CARLA.
    vendedor("00001", "001", "CARLA", "RECIFE");
    vendedor("00001", "002", "BRUNO", "OLINDA", "Indicador");
    vendedor("00002", "001", "ANDRE", "CARUARU");
    testkit::Responder r;
    T_FrmVendedores f;
    testkit::mostrar(f);
    EXPECT_EQ(nomesDaGrade(f), (QStringList{QStringLiteral("CARLA"), QStringLiteral("BRUNO")}));

    // A typed letter moves to the first name that begins with it; a title click orders by that column.
    f.DBGrid1->setFocus();
    testkit::digitar(QStringLiteral("B"));
    EXPECT_EQ(f.lista().currentRow(), 1);
    QHeaderView* titulos = f.DBGrid1->horizontalHeader();
    // The click goes to the header's viewport, which receives the mouse events. Five pixels inside
    // the section keeps it off the border, where a press would resize the column instead of
    // sorting.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(1) + 5, titulos->height() / 2));
    EXPECT_EQ(nomesDaGrade(f), (QStringList{QStringLiteral("BRUNO"), QStringLiteral("CARLA")}));

    testkit::escolherComMouse(f.cboSelCat, QStringLiteral("Indicador"));
    EXPECT_EQ(nomesDaGrade(f), QStringList{QStringLiteral("BRUNO")});
    testkit::escolherComMouse(f.cboSelCat, QStringLiteral("Todos"));
    EXPECT_EQ(nomesDaGrade(f).size(), 2);

    // "Todas" lists every branch and refuses a new seller.
    testkit::clicarEm(f.cboFilial);
    testkit::escolherComMouse(f.cboFilial, QStringLiteral("Todas"));
    EXPECT_EQ(nomesDaGrade(f).size(), 3);
    testkit::clicar(f, QStringLiteral("Novo"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Escolha a filial do novo vendedor !")});
    r.clear();

    // The alteration writes the row it loaded (branch 00002), whatever the box shows at "OK".
    f.DBGrid1->setFocus();
    // ANDRE is the one name beginning with A, so the letter selects the row of branch 00002.
    testkit::digitar(QStringLiteral("A"));
    r.onDialog([](QDialog& d) {
        // Checked inside the handler because the label exists only while the dialog is open. The
        // cast to a reference throws if another kind of dialog appears, so a wrong window cannot
        // pass unnoticed.
        EXPECT_EQ(dynamic_cast<T_FrmLogon&>(d).lblRestricao->text(), QStringLiteral("Alteração vendedor ANDRE"));
        return VendasTest::liberar(d);
    });
    testkit::clicar(f, QStringLiteral("Alterar"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("Edit2"));
    // The code identifies the seller, so an alteration must not let it be edited.
    EXPECT_FALSE(f.TxtCodigo->isEnabled());
    EXPECT_EQ(f.txtCidade->text(), QStringLiteral("CARUARU"));
    f.Edit2->selectAll();
    testkit::digitar(QStringLiteral("andre luiz"));
    testkit::clicar(f.btAlteraOk);
    EXPECT_EQ(r.texts(), QStringList());
    // Ordered by id, which keeps the rows in the order they were inserted although two share a
    // code.
    EXPECT_EQ(linhas(QStringLiteral("select codigofilial, codigo, nome from vendedores order by id")),
              (QStringList{QStringLiteral("00001|001|CARLA"), QStringLiteral("00001|002|BRUNO"),
                           QStringLiteral("00002|001|ANDRE LUIZ")}));

    // Deletion asks; "Não" keeps the row, "Sim" deletes it.
    r.answer(false);
    // No row is selected again: the question names ANDRE LUIZ, so the selection has stayed on the
    // altered seller and already shows the new name.
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts().join(u'|').toStdString(), "Deseja excluir o vendedor ANDRE LUIZ ?");
    r.clear();
    r.answer(true);
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from vendedores")), QStringList{"2"});
}

// The right is withdrawn before the form is built, because the refusal is expected as soon as the
// form is shown.
TEST_F(VendasTest, WithoutTheRightOnlySairWorks)
{
    testkit::db().exec(QStringLiteral("update senhas set rotcadvendedor = 'N' where operador = 'ANA'"));
    vendedor("00001", "001", "CARLA");
    testkit::Responder r;
    T_FrmVendedores f;
    testkit::mostrar(f);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Você não tem acesso a esta área ANA !")});
    EXPECT_EQ(r.messages().back().tipo, QChar(u'E'));
    // A seller exists in the branch, so an empty grid proves that the refusal also keeps the list
    // from being loaded.
    EXPECT_TRUE(nomesDaGrade(f).isEmpty());
    for (QPushButton* b : {f.btNovo, f.btAlterar, f.btExcluir, f.btImprimir})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f.btSair->isEnabled());
}

// A page holds 52 sellers, so 53 is the smallest number that needs a second one.
TEST_F(VendasTest, ListingBreaksBeforeThe53rdSeller)
{
    // The temporary byte array lives until the call ends, so the pointer from constData() stays
    // valid while the row is written.
    for (int i = 1; i <= 53; ++i)
        vendedor("00001", QString::number(i).rightJustified(3, u'0').toUtf8().constData(), "VENDEDOR");
    testkit::Responder r;
    T_FrmVendedores f;
    testkit::mostrar(f);
    std::vector<QStringList> paginas;
    r.onDialog([&](QDialog& d) {
        paginas = dynamic_cast<report::PreviewWindow&>(d).document().textPages;
        return 0;
    });
    testkit::clicar(f, QStringLiteral("Imprimir"));
    ASSERT_EQ(paginas.size(), 2u);
    // Seven heading lines take indexes 0 to 6, so seller n of the first page is at index 6 + n:
    // the 52nd at 58, with the continuation mark at 59. The code starts at column 24 of the line.
    EXPECT_EQ(paginas[0].at(58).mid(24, 3), QStringLiteral("052"));
    EXPECT_EQ(paginas[0].at(59).mid(49), QStringLiteral("continua..."));
    // The heading is repeated on the second page, so its first seller is again at index 7.
    EXPECT_EQ(paginas[1].at(7).mid(24, 3), QStringLiteral("053"));
    EXPECT_TRUE(paginas[1].at(63).endsWith(QStringLiteral("Página: 002")));
}

} // namespace
