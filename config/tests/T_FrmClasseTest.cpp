/*
 * Drives the sales class window through its own buttons and exit handlers, then compares the
 * outcome with the table `classe`, the widgets and the messages caught by a `Responder`. Rows are
 * inserted before `FormShow`, which loads the list of the chosen branch; the tests call it again
 * after changing the branch text by hand. The list is reached through `ClientDataSetCla()`, which
 * outlives the window, so a caller can still read the current row once the form is gone. The
 * report is checked twice: line by line from `montarRelatorio`, and as the text of a PDF saved
 * from the preview.
 */
#include "config/screens/T_FrmClasse.h"
#include "config/tests/ConfigTestBase.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"

#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class ClasseTest : public configtest::ConfigTest {
protected:
    // Leaves `classe` empty and two branches registered, so a test sees just the classes it
    // inserts itself.
    void SetUp() override
    {
        configtest::ConfigTest::SetUp();
        testkit::clearTables({"classe"});
        // Title and version together form the report footer, "TOLV.net - Enterprise - 2.0.1"; the
        // title alone is also the window caption.
        glb_titulo = QStringLiteral("TOLV.net - Enterprise");
        glb_versao = QStringLiteral("2.0.1");
        Connection& c = testkit::db();
        // The two names of a branch differ on purpose: the report heading prints `fantasia` ("CASA
        // DAS AÇÕES"), while the branch chooser shows `descricao` ("00001 Matriz").
        c.exec(QStringLiteral("INSERT INTO filiais (codigofilial, descricao, fantasia) VALUES "
                              "('00001', 'Matriz', 'CASA DAS AÇÕES'), ('00002', 'Loja Sul', 'LOJA SUL')"));
    }

    // Inserts the row directly, past the form's checks and padding, so the code must be given with
    // its four digits ("0001") to match what the form stores.
    static void classe(const char* filial, const char* codigo, const char* descricao, const char* percentual,
                       const char* somar)
    {
        testkit::db().exec(QStringLiteral("INSERT INTO classe (codigofilial, codigo, descricao, percentual, somar) "
                                          "VALUES (:f, :c, :d, :p, :s)"),
                           {{QStringLiteral("f"), QString::fromUtf8(filial)},
                            {QStringLiteral("c"), QString::fromUtf8(codigo)},
                            {QStringLiteral("d"), QString::fromUtf8(descricao)},
                            {QStringLiteral("p"), QString::fromUtf8(percentual)},
                            {QStringLiteral("s"), QString::fromUtf8(somar)}});
    }

    // Counts by branch, so a delete that reached the same code in another branch would show.
    static int contar(const QString& filial)
    {
        return testkit::db()
            .scalar(QStringLiteral("select count(*) from classe where codigofilial = :f"),
                    {{QStringLiteral("f"), filial}})
            .toInt();
    }
};

} // namespace

// The proposed code is the bare number "1"; leaving the box pads it to "0001", and that padded
// text is what gets stored.
TEST_F(ClasseTest, NewClassesOfAnEmptyBranchStartAtOneAndThePanelStaysOpen)
{
    testkit::Responder responder;
    T_FrmClasse f;
    f.FormShow();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("TOLV.net - Enterprise"));
    EXPECT_EQ(f.filialEscolhida(), QStringLiteral("00001"));
    f.btnNovo->click();
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Novo);
    EXPECT_EQ(f.lblFaixa->text(), QStringLiteral("Nova Classificação"));
    EXPECT_EQ(f.TxtCodigo->text(), QStringLiteral("1"));
    // The argument is the widget that receives the focus; the handler needs it because leaving
    // towards the cancel button skips the checks.
    f.TxtCodigoExit(f.TxtDesc);
    EXPECT_EQ(f.TxtCodigo->text(), QStringLiteral("0001"));
    f.TxtDesc->setText(QStringLiteral("Atacado"));
    f.TxtPerc->setText(QStringLiteral("5"));
    f.TxtPercExit();
    EXPECT_EQ(f.TxtPerc->text(), QStringLiteral("5.00"));
    // Index 1 is the choice stored as "N"; the reset after the save puts the box back on "Sim".
    f.cbosomar->setCurrentIndex(1);
    f.BitBtn1->click();

    // Selects without a filter, so the count of 1 also proves that a single save wrote a single
    // row.
    DataSet ds = testkit::db().select(QStringLiteral("select * from classe"));
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("codigofilial")).asString(), QStringLiteral("00001"));
    EXPECT_EQ(ds.field(QStringLiteral("codigo")).asString(), QStringLiteral("0001"));
    EXPECT_EQ(ds.field(QStringLiteral("descricao")).asString(), QStringLiteral("Atacado"));
    EXPECT_EQ(ds.field(QStringLiteral("percentual")).asCurrency(), Currency::fromUnits(5));
    EXPECT_EQ(ds.field(QStringLiteral("somar")).asString(), QStringLiteral("N"));
    // Ready for the next class.
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Novo);
    EXPECT_EQ(f.TxtDesc->text(), QString());
    EXPECT_EQ(f.TxtPerc->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.cbosomar->currentText(), QStringLiteral("Sim"));
    // The next proposal already counts the row just saved: 0001 gives 2, again without zeros until
    // the box is left.
    EXPECT_EQ(f.TxtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(ClientDataSetCla().recordCount(), 1);
    EXPECT_TRUE(responder.messages().empty());
}

// The highest code of branch 00001 is 0003, so 4 is proposed. Going by the last row inserted
// (0002) would give 3, and ignoring the branch would give 10, from 0009 of branch 00002.
TEST_F(ClasseTest, ProposalFollowsTheHighestCodeOfTheBranch)
{
    classe("00001", "0001", "A", "0", "S");
    classe("00001", "0003", "B", "0", "S");
    classe("00001", "0002", "C", "0", "S");
    classe("00002", "0009", "D", "0", "S");
    T_FrmClasse f;
    f.FormShow();
    f.btnNovo->click();
    EXPECT_EQ(f.TxtCodigo->text(), QStringLiteral("4"));
}

// The two refusals end differently: an empty code warns and keeps the panel in `Novo`, while a
// duplicate code warns and drops back to `Navegando`.
TEST_F(ClasseTest, DuplicateOrEmptyCodeIsRefused)
{
    classe("00001", "0007", "Varejo", "0", "S");
    testkit::Responder responder;
    T_FrmClasse f;
    f.FormShow();
    f.btnNovo->click();
    f.TxtCodigo->clear();
    f.TxtCodigoExit(f.TxtDesc);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].texto, QStringLiteral("Código não pode ser vazio !"));
    EXPECT_EQ(responder.messages()[0].tipo, u'C');
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Novo);
    // Leaving towards the cancel button checks nothing.
    f.TxtCodigo->clear();
    f.TxtCodigoExit(f.BitBtn5);
    EXPECT_EQ(responder.messages().size(), 1u);

    // "7" has to be found as "0007", so the code is padded before it is looked up.
    f.TxtCodigo->setText(QStringLiteral("7"));
    f.TxtCodigoExit(f.TxtDesc);
    ASSERT_EQ(responder.messages().size(), 2u);
    EXPECT_EQ(responder.messages()[1].texto, QStringLiteral("Código de classificação já cadastrado !"));
    EXPECT_EQ(responder.messages()[1].tipo, u'I');
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    EXPECT_EQ(contar(QStringLiteral("00001")), 1);
}

TEST_F(ClasseTest, ChangeKeepsOrChecksTheCode)
{
    classe("00001", "0001", "Atacado", "10", "S");
    classe("00001", "0002", "Varejo", "0", "N");
    testkit::Responder responder;
    T_FrmClasse f;
    f.FormShow();
    // The list is ordered by description: Atacado first.
    f.btnAlterar->click();
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Alterando);
    EXPECT_EQ(f.lblFaixa->text(), QStringLiteral("Alterando Classificação"));
    EXPECT_EQ(f.TxtCodigo->text(), QStringLiteral("0001"));
    EXPECT_EQ(f.TxtPerc->text(), QStringLiteral("10.00"));
    EXPECT_EQ(f.cbosomar->currentText(), QStringLiteral("Sim"));
    // The box still holds the row's own code; looking it up like a new one would find the row
    // itself and report a duplicate.
    f.TxtCodigoExit(f.TxtDesc); // same code: no check
    EXPECT_TRUE(responder.messages().empty());
    f.TxtDesc->setText(QStringLiteral("Atacadão"));
    f.TxtPerc->setText(QStringLiteral("12.5"));
    f.Bitbtn2->click();
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
    DataSet ds = testkit::db().select(QStringLiteral("select * from classe where codigo='0001'"));
    EXPECT_EQ(ds.field(QStringLiteral("descricao")).asString(), QStringLiteral("Atacadão"));
    EXPECT_EQ(ds.field(QStringLiteral("percentual")).asCurrency(), Currency::fromString(u"12.5"));

    // To another existing code: refused.
    f.selecionarLinha(0);
    f.btnAlterar->click();
    // "2" stands for the existing "0002". The refusal comes on leaving the box, before any save,
    // and ends the alteration.
    f.TxtCodigo->setText(QStringLiteral("2"));
    f.TxtCodigoExit(f.TxtDesc);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].texto, QStringLiteral("Código de classificação já cadastrado !"));
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Navegando);
}

TEST_F(ClasseTest, UpdateOfARowGoneMeanwhileIsAnError)
{
    classe("00001", "0001", "Atacado", "10", "S");
    testkit::Responder responder;
    T_FrmClasse f;
    f.FormShow();
    f.btnAlterar->click();
    // Deleted after the panel opened, so the form still holds a row that the update can no longer
    // find. The error leaves the panel in `Alterando`.
    testkit::db().exec(QStringLiteral("delete from classe"));
    f.Bitbtn2->click();
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].tipo, u'E');
    EXPECT_EQ(f.modo(), CadastroBase::Modo::Alterando);
}

// Both branches own a class 0001, so deleting by code alone would remove the other branch's row
// too.
TEST_F(ClasseTest, EmptyListMessagesAndDeleteOfTheChosenBranch)
{
    classe("00002", "0001", "Sul", "0", "S");
    classe("00001", "0001", "Matriz", "0", "S");
    testkit::Responder responder;
    T_FrmClasse f;
    f.FormShow();
    // Setting the edit text does not reload the list by itself here; the second `FormShow` does,
    // taking the branch from the text. No class belongs to 00003, so the list comes back empty.
    f.cboFilial->setEditText(QStringLiteral("00003 Nenhuma"));
    f.FormShow();
    EXPECT_TRUE(ClientDataSetCla().isEmpty());
    f.btnAlterar->click();
    f.btnExcluir->click();
    // The two texts differ by the space before "!": the first comes from the change button, the
    // second from the delete button.
    EXPECT_EQ(responder.texts(), (QStringList{QStringLiteral("Nenhuma classificação cadastrada !"),
                                              QStringLiteral("Nenhuma classificação cadastrada!")}));
    responder.clear();

    f.cboFilial->setEditText(QStringLiteral("00002 Loja Sul"));
    f.FormShow();
    ASSERT_EQ(ClientDataSetCla().recordCount(), 1);
    // The refusal serves the first question alone: the second click asks again and, this time,
    // deletes.
    responder.answer(false);
    f.btnExcluir->click();
    EXPECT_EQ(contar(QStringLiteral("00002")), 1);
    f.btnExcluir->click();
    EXPECT_EQ(responder.texts(), (QStringList{QStringLiteral("Excluir a classificação Sul ?"),
                                              QStringLiteral("Excluir a classificação Sul ?")}));
    EXPECT_EQ(responder.messages()[0].tipo, u'Q');
    EXPECT_EQ(contar(QStringLiteral("00002")), 0);
    EXPECT_EQ(contar(QStringLiteral("00001")), 1);
}

TEST_F(ClasseTest, BranchChooserListsTheBranchesAndFollowsTheChoice)
{
    classe("00002", "0005", "Sul", "0", "S");
    T_FrmClasse f;
    f.FormShow();
    EXPECT_TRUE(ClientDataSetCla().isEmpty());
    f.cboFilial->setFocus();
    // Sent straight to the chooser, so filling it does not depend on the window system giving the
    // window the focus.
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f.cboFilial, &entrada);
    ASSERT_EQ(f.cboFilial->count(), 2);
    EXPECT_EQ(f.cboFilial->itemText(0), QStringLiteral("00001 Matriz"));
    EXPECT_EQ(f.cboFilial->itemText(1), QStringLiteral("00002 Loja Sul"));
    f.cboFilial->setCurrentIndex(1);
    // Qt emits `activated` for a user's choice, not for `setCurrentIndex`, so the test emits it to
    // make the form follow the new branch.
    emit f.cboFilial->activated(1);
    ASSERT_EQ(ClientDataSetCla().recordCount(), 1);
    EXPECT_EQ(ClientDataSetCla().field(QStringLiteral("codigo")).asString(), QStringLiteral("0005"));
}

// Each form is destroyed at the end of its block before the row is read. The list goes by
// description, so row 0 is Alfa (code 0002) and row 1 is Bravo (code 0001).
TEST_F(ClasseTest, PickerCallerReadsTheCurrentRowAfterTheWindowCloses)
{
    classe("00001", "0001", "Bravo", "0", "S");
    classe("00001", "0002", "Alfa", "0", "S");
    testkit::Responder responder;
    // Registered before `showModal`, which blocks until the dialog ends. The comma runs the click
    // first and then yields `Accepted` as the result.
    responder.onDialog(
        [](QDialog& d) { return static_cast<T_FrmClasse&>(d).btnFechar->click(), int(QDialog::Accepted); });
    {
        T_FrmClasse f;
        f.showModal();
    }
    EXPECT_EQ(ClientDataSetCla().field(QStringLiteral("descricao")).asString(), QStringLiteral("Alfa"));
    responder.onDialog([](QDialog& d) {
        static_cast<T_FrmClasse&>(d).selecionarLinha(1);
        return int(QDialog::Accepted);
    });
    {
        T_FrmClasse f;
        f.showModal();
    }
    EXPECT_EQ(ClientDataSetCla().field(QStringLiteral("descricao")).asString(), QStringLiteral("Bravo"));
}

TEST_F(ClasseTest, ListReportLinesAndPageBreak)
{
    // 53 rows are one more than a page holds. The two-digit names keep text order equal to number
    // order; unpadded, "Classe 10" would come before "Classe 2". Rows 1 and 2 carry the odd
    // percentage and the "N", to show both column formats.
    for (int i = 1; i <= 53; ++i)
        classe("00001", QString::number(i).rightJustified(4, u'0').toUtf8().constData(),
               QStringLiteral("Classe %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), i == 1 ? "12.5" : "3",
               i == 2 ? "N" : "S");
    glb_operador = QStringLiteral("JOÃO");
    T_FrmClasse f;
    f.FormShow();
    report::TextReport r = f.montarRelatorio();
    ASSERT_EQ(r.page(), 2);
    QStringList p1 = r.pageLines(1);
    EXPECT_EQ(p1[0], QStringLiteral("CASA DAS AÇÕES"));
    EXPECT_TRUE(p1[1].startsWith(QStringLiteral("Listagem de  Classificações de venda")));
    EXPECT_TRUE(p1[1].contains(QStringLiteral("Data: ")));
    EXPECT_TRUE(p1[2].startsWith(QStringLiteral("Op.:JOÃO")));
    EXPECT_EQ(p1[3], QStringLiteral("Filial : 00001"));
    EXPECT_EQ(p1[5], QStringLiteral("[CLASSIFICAÇÃO            ] [CODIGO][ PERCENTUAL] [SOMA NO FECHAMENTO]"));
    EXPECT_EQ(p1[7], QStringLiteral(" Classe 01                   0001      %12.50         SIM"));
    EXPECT_EQ(p1[8], QStringLiteral(" Classe 02                   0002       %3.00         NÃO"));
    // Rows start at index 7, so the 52nd lands on 7 + 51 = 58 and fills the page.
    EXPECT_EQ(p1[58], QStringLiteral(" Classe 52                   0052       %3.00         SIM"));
    EXPECT_EQ(p1[59], QString(49, u' ') + QStringLiteral("continua..."));
    // The footer sits on the 64th line of the page, with the page number starting after 69 padded
    // characters.
    EXPECT_EQ(p1[63],
              QStringLiteral("TOLV.net - Enterprise - 2.0.1").leftJustified(69) + QStringLiteral("Página: 001"));
    QStringList p2 = r.pageLines(2);
    EXPECT_EQ(p2[0], QStringLiteral("CASA DAS AÇÕES"));
    // The heading is repeated on page 2, so its first row is again at index 7.
    EXPECT_EQ(p2[7], QStringLiteral(" Classe 53                   0053       %3.00         SIM"));
    EXPECT_TRUE(p2[63].endsWith(QStringLiteral("Página: 002")));
    EXPECT_EQ(r.document().title, QStringLiteral("Listagem de Classificação"));
}

TEST_F(ClasseTest, PrintOpensThePreviewAndSavesAReadablePdf)
{
    // "Promoção" sorts before the "Z nn" names, which puts it on page 1 and leaves "Z 53", the
    // 53rd row, alone on page 2.
    classe("00001", "0001", "Promoção", "12.5", "N");
    for (int i = 2; i <= 53; ++i)
        classe("00001", QString::number(i).rightJustified(4, u'0').toUtf8().constData(),
               QStringLiteral("Z %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), "1", "S");
    // The print options are kept per station, in the `ecf` row whose id is `glb_ip`; 'N' turns
    // `usePrintManager` off.
    testkit::db().exec(QStringLiteral("INSERT INTO ecf (id, usargerenciador) VALUES (:id, 'N')"),
                       {{QStringLiteral("id"), glb_ip}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("classes.pdf"));
    testkit::Responder responder;
    bool bypass = true;
    QString legenda;
    // Answers the preview. Its save button opens the file dialog while this handler is still
    // running, so the handler for that dialog is queued second and both are set before the print
    // click. The reference cast throws if another dialog appears.
    responder.onDialog([&](QDialog& d) {
        auto& w = dynamic_cast<report::PreviewWindow&>(d);
        legenda = w.windowTitle();
        EXPECT_EQ(w.document().pageCount(), 2);
        w.btnSalvarPdf->click();
        return int(QDialog::Accepted);
    });
    responder.onDialog([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(pdf);
        return int(QDialog::Accepted);
    });
    T_FrmClasse f;
    f.FormShow();
    bypass = !cadastro::opcoesImpressaoEstacao().usePrintManager;
    f.btnImprimir->click();
    EXPECT_TRUE(bypass);
    EXPECT_EQ(legenda, QStringLiteral("Prévia de Impressão"));

    // Extracts one page as text: `-f` and `-l` get the same page number, and the final "-" sends
    // the result to standard output. It needs `pdftotext` on the machine; without it the text is
    // empty and the `contains` checks fail.
    auto texto = [&](int pagina) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                                              QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    QString p1 = texto(1), p2 = texto(2);
    EXPECT_TRUE(p1.contains(QStringLiteral("CASA DAS AÇÕES"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("[CLASSIFICAÇÃO")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Promoção")));
    EXPECT_TRUE(p1.contains(QStringLiteral("%12.50")));
    EXPECT_TRUE(p1.contains(QStringLiteral("NÃO")));
    EXPECT_TRUE(p1.contains(QStringLiteral("continua...")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Página: 001")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Z 53")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Página: 002")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Z 53")));

    // The option changes without reopening the form, so it is read from the table at each call.
    testkit::db().exec(QStringLiteral("UPDATE ecf SET usargerenciador = 'S'"));
    EXPECT_TRUE(cadastro::opcoesImpressaoEstacao().usePrintManager);
}

// With no rows the report still produces one full page, its footer at the same index 63.
TEST_F(ClasseTest, EmptyListPrintsHeaderAndFooter)
{
    T_FrmClasse f;
    f.FormShow();
    report::TextReport r = f.montarRelatorio();
    EXPECT_EQ(r.page(), 1);
    EXPECT_EQ(r.pageLines(1)[0], QStringLiteral("CASA DAS AÇÕES"));
    EXPECT_TRUE(r.pageLines(1)[63].endsWith(QStringLiteral("Página: 001")));
}

TEST_F(ClasseTest, CommaTypedInThePercentageBecomesTheDecimalPoint)
{
    T_FrmClasse f;
    f.FormShow();
    f.btnNovo->click();
    f.TxtPerc->clear();
    // Keys are sent one by one because the comma is replaced as it is typed. Digit characters have
    // the same values as their Qt key codes, so just the comma is named.
    for (QChar c : QStringLiteral("7,5")) {
        QKeyEvent press(QEvent::KeyPress, c == u',' ? Qt::Key_Comma : Qt::Key(c.unicode()), Qt::NoModifier, QString(c));
        QApplication::sendEvent(f.TxtPerc, &press);
    }
    EXPECT_EQ(f.TxtPerc->text(), QStringLiteral("7.5"));
    // Leaving the box then completes the two decimals: "7.5" becomes "7.50".
    f.TxtPercExit();
    EXPECT_EQ(f.TxtPerc->text(), QStringLiteral("7.50"));
}
