// The control screen: a new user's first fixed assets driven by keys and clicks (register, selection,
// totals, alteration, sale, the three printouts), the rights, the grid's sort and observation viewer.
#include "payables/screens/T_frmImobCad.h"
#include "payables/screens/T_frmimobilizados.h"
#include "payables/tests/ImobilizadoTestBase.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using imobtest::ImobilizadoTest;

// Types one asset into the register window as a person does; the number is the one proposed.
int cadastrar(QDialog& d, const QString& descricao, const QString& valor, const QString& manutencao,
              const QString& quantidade = QStringLiteral("1"), const QString& taxa = QStringLiteral("10"))
{
    // The cast is to a reference, so it throws if the screen opened some other dialog, and no keys
    // are typed into the wrong window.
    auto& f = dynamic_cast<T_frmImobCad&>(d);
    testkit::mostrar(f);
    // Each Return moves to the next box, so the calls below must follow the window's focus order;
    // a box added or moved there shifts every later value.
    testkit::tecla(Qt::Key_Return); // branch
    testkit::tecla(Qt::Key_Return); // the proposed number
    testkit::digitarEnter(descricao);
    testkit::escolherComMouse(f.Cbogrupo, QStringLiteral("MÓVEIS"));
    testkit::tecla(Qt::Key_Return);
    testkit::escolherComMouse(f.cbosubgrupo, QStringLiteral("MESAS"));
    testkit::tecla(Qt::Key_Return);
    testkit::digitarEnter(quantidade);
    testkit::digitarEnter(valor);
    testkit::digitarEnter(taxa);
    testkit::tecla(Qt::Key_Return); // acquisition: the working date
    testkit::tecla(Qt::Key_Return); // no warranty
    // No Enter here: the click on the confirm button is what leaves the box. An empty text
    // registers the asset without a maintenance date.
    testkit::digitar(manutencao);
    testkit::clicar(f.btconfirma);
    // The handler stands in for the dialog's own run, so it hides the window itself and hands the
    // result code back to the screen that opened it.
    f.hide();
    return f.result();
}

QStringList numerosDaGrade(const T_frmimobilizados& f)
{
    // Read from the data set in its current order, so it also reflects a sort.
    QStringList l;
    for (int i = 0; i < f.lista().recordCount(); ++i)
        l << f.lista().field(i, QStringLiteral("numero")).asString();
    return l;
}

TEST_F(ImobilizadoTest, FirstAssetsOfANewUser)
{
    // The group and sub-group must exist first, since cadastrar picks MÓVEIS and MESAS from the
    // combo boxes.
    grupo("MÓVEIS", {"MESAS"});
    testkit::Responder r;
    T_frmimobilizados f;
    testkit::mostrar(f);
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Controle do Patrimônio"));
    EXPECT_FALSE(f.ComboBox1->isVisible());

    // Digits only, as they are typed into the date box. Of the three assets, one is due in 10
    // days, one in 60 and one has no date; the notice further down counts just the first.
    const QString emDezDias = hoje().addDays(10).toString(QStringLiteral("ddMMyyyy"));
    const QString emSessentaDias = hoje().addDays(60).toString(QStringLiteral("ddMMyyyy"));
    // The handler is set before the click because the dialog opens and closes within the click
    // itself.
    r.onDialog([&](QDialog& d) { return cadastrar(d, QStringLiteral("mesa"), QStringLiteral("1000"), emDezDias); });
    testkit::clicar(f, QStringLiteral("Inserir"));
    r.onDialog(
        [&](QDialog& d) { return cadastrar(d, QStringLiteral("cadeira"), QStringLiteral("500"), emSessentaDias); });
    testkit::clicar(f, QStringLiteral("Inserir"));
    r.onDialog([&](QDialog& d) { return cadastrar(d, QStringLiteral("balcão"), QStringLiteral("300"), QString()); });
    testkit::clicar(f, QStringLiteral("Inserir"));
    EXPECT_EQ(r.texts(), QStringList(3, QStringLiteral("Confirma cadastro ?")));
    r.clear();

    // Each insert selects again: the list, the totals and the notice.
    EXPECT_EQ(numerosDaGrade(f), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // 1000 + 500 + 300 = 1800. All three were acquired today, so nothing has depreciated yet.
    EXPECT_EQ(f.lblaquisicao->text(), QStringLiteral("1800.00"));
    EXPECT_EQ(f.lbldepreciacao->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.lblcorrigido->text(), QStringLiteral("1800.00"));
    EXPECT_EQ(f.mensagem, imobilizado::textoAviso(1));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("DBGrid1"));

    // A year later (acquisition moved back), the selection shows the depreciation.
    testkit::db().exec(QStringLiteral("update imobilizados set dataaquisicao = current_date - interval 365 day"));
    // The table was changed behind the screen's back, so the list and totals stay as they were
    // until a new selection.
    testkit::clicar(f, QStringLiteral("Seleciona"));
    // One full year at 10 %: 1800 × 0.10 = 180, which leaves 1800 - 180 = 1620.
    EXPECT_EQ(f.lbldepreciacao->text(), QStringLiteral("180.00"));
    EXPECT_EQ(f.lblcorrigido->text(), QStringLiteral("1620.00"));

    // Alter the first: its description.
    f.selecionar(0);
    r.onDialog([](QDialog& d) {
        auto& c = dynamic_cast<T_frmImobCad&>(d);
        testkit::mostrar(c);
        // The focus goes straight to the description, so the keys do not walk through the other
        // boxes and leave them untouched.
        c.txtdescricao->setFocus();
        c.txtdescricao->selectAll();
        testkit::digitar(QStringLiteral("mesa grande"));
        testkit::clicar(c.BtAlterar);
        c.hide();
        return c.result();
    });
    testkit::clicar(f, QStringLiteral("Alterar"));
    EXPECT_EQ(f.lista().field(0, QStringLiteral("descricao")).asString(), QStringLiteral("MESA GRANDE"));

    // Sell the second: it leaves the list and the totals.
    f.selecionar(1);
    r.onDialog([](QDialog& d) {
        auto& c = dynamic_cast<T_frmImobCad&>(d);
        testkit::mostrar(c);
        c.cbosit->setFocus();
        testkit::escolherComMouse(c.cbosit, QStringLiteral("Vendido"));
        testkit::clicar(c.BtAlterar);
        c.hide();
        return c.result();
    });
    testkit::clicar(f, QStringLiteral("Alterar"));
    // Only the numbers 1 and 3 remain, and the totals follow: 1000 + 300 = 1300, with 130 of
    // depreciation at 10 %.
    EXPECT_EQ(numerosDaGrade(f), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(f.lblaquisicao->text(), QStringLiteral("1300.00"));
    EXPECT_EQ(f.lbldepreciacao->text(), QStringLiteral("130.00"));
    // The sold asset keeps its row in the table, with the depreciation of its year stored in it:
    // 500 × 0.10 = 50.
    EXPECT_EQ(linhas(QStringLiteral("select situacao, depreciacaoacumulada from imobilizados where numero = '2'")),
              QStringList{QStringLiteral("Vendido|50.00")});
    r.clear();

    // The maintenance checklist, asked from the notice's label.
    std::vector<QStringList> paginas;
    // Copies the pages out while the preview is still there to be read. The same handler serves
    // the three printouts, each overwriting the pages of the one before, so they must be checked
    // before the next print.
    const auto guardar = [&](QDialog& d) {
        paginas = dynamic_cast<report::PreviewWindow&>(d).document().textPages;
        return int(QDialog::Accepted);
    };
    r.onDialog(guardar);
    testkit::clicarEm(f.lblmostrar);
    // Stops the test if there is no page, since the lines below index into the first one.
    ASSERT_EQ(paginas.size(), 1u);
    // Only asset 1 is due soon: its row stands at index 7 and the closing line follows at index
    // 10, with no room for another asset between them.
    EXPECT_TRUE(paginas[0][7].startsWith(QStringLiteral(" 1")));
    EXPECT_TRUE(paginas[0][7].contains(QStringLiteral("MESA GRANDE")));
    EXPECT_TRUE(paginas[0][10].startsWith(QStringLiteral("final da impressão")));

    // Both lists: "Sim" the detailed one, "Não" the summary one. This workstation prints without the
    // print manager.
    _dm5().ClientDataSetECF = testkit::db().select(QStringLiteral("select 'N' as usargerenciador"));
    // Starts as true, so a false afterwards can only have come from the preview's options.
    bool gerenciador = true;
    r.answer(true);
    r.onDialog([&](QDialog& d) {
        gerenciador = dynamic_cast<report::PreviewWindow&>(d).options().usePrintManager;
        return guardar(d);
    });
    testkit::clicar(f, QStringLiteral("Imprimir"));
    // The setting lives in a shared data module, so it is emptied again as soon as this printing
    // is done.
    _dm5().ClientDataSetECF = DataSet();
    EXPECT_FALSE(gerenciador);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0][8].startsWith(QStringLiteral(" Aquisição:")));
    // The printed totals must equal the screen's: 1300 - 130 = 1170.
    EXPECT_EQ(
        paginas[0][16],
        QStringLiteral(" Valor de aquisição R$: 1300.00  Dep. Acumulada R$: 130.00  Valor corridigo R$: 1170.00"));
    // The "no" must be queued before the click, as the question is asked before the preview opens.
    r.answer(false);
    r.onDialog(guardar);
    testkit::clicar(f, QStringLiteral("Imprimir"));
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0][8].contains(QStringLiteral("BALCÃO")));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Imprimir Detalhado ?"), QStringLiteral("Imprimir Detalhado ?")}));
}

// Two chairs of 500.00 at 20 % a year, a year old: the row shows the depreciation of both (200.00), the
// totals add up what the rows show, and the detailed list's PDF holds every figure whole.
TEST_F(ImobilizadoTest, RowsAndTotalsAgreeOnTheScreenAndInThePdf)
{
    grupo("MÓVEIS", {"MESAS"});
    testkit::Responder r;
    T_frmimobilizados f;
    testkit::mostrar(f);
    // The quantity matters here: 2 × 500 × 20 % = 200 for the row, while one unit alone would give
    // 100.
    r.onDialog([&](QDialog& d) {
        return cadastrar(d, QStringLiteral("cadeira"), QStringLiteral("500"), QString(), QStringLiteral("2"),
                         QStringLiteral("20"));
    });
    testkit::clicar(f, QStringLiteral("Inserir"));
    r.onDialog([&](QDialog& d) {
        return cadastrar(d, QStringLiteral("mesa de reuniões"), QStringLiteral("12345.67"), QString(),
                         QStringLiteral("1"), QStringLiteral("10"));
    });
    testkit::clicar(f, QStringLiteral("Inserir"));
    testkit::db().exec(QStringLiteral("update imobilizados set dataaquisicao = current_date - interval 365 day"));
    testkit::clicar(f, QStringLiteral("Seleciona"));

    // Cells are read through the grid's model, so the texts compared are the formatted ones a
    // person sees.
    const QAbstractItemModel* m = f.DBGrid1->model();
    const auto celula = [&](int linha, int coluna) { return m->index(linha, coluna).data().toString(); };
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Dep.Acum R$:"));
    EXPECT_EQ((QStringList{celula(0, 4), celula(0, 5), celula(0, 6)}),
              (QStringList{QStringLiteral("2.00"), QStringLiteral("500.00"), QStringLiteral("200.00")}));
    // 12345.67 × 10 % = 1234.567, shown rounded to two decimals.
    EXPECT_EQ(celula(1, 6), QStringLiteral("1234.57"));
    // The unit value counts once per piece: 2 × 500 + 12345.67 = 13345.67. The depreciation adds
    // the rounded rows, 200.00 + 1234.57 = 1434.57, and the difference is 11911.10.
    EXPECT_EQ(f.lblaquisicao->text(), QStringLiteral("13345.67"));
    EXPECT_EQ(f.lbldepreciacao->text(), QStringLiteral("1434.57"));
    EXPECT_EQ(f.lblcorrigido->text(), QStringLiteral("11911.10"));

    // "Imprimir", "Sim" for the detailed list, then "Salvar PDF" in the preview.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("patrimonio.pdf"));
    r.clear();
    r.answer(true);
    // Two dialogs, one inside the other: the preview's handler sets the handler for the file
    // dialog just before the click that opens it.
    r.onDialog([&](QDialog& d) {
        testkit::mostrar(d);
        r.onDialog([&](QDialog& arquivo) {
            testkit::mostrar(arquivo);
            // Selects whatever name is proposed, so the typed path replaces it.
            testkit::tecla(Qt::Key_A, Qt::ControlModifier);
            testkit::digitarEnter(pdf);
            return int(QDialog::Accepted);
        });
        testkit::clicar(d, QStringLiteral("Salvar PDF"));
        return int(QDialog::Accepted);
    });
    testkit::clicar(f, QStringLiteral("Imprimir"));
    QProcess p;
    // Needs pdftotext on the machine's path; the final "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also fails when the program could not be started, not only when it takes over a minute.
    ASSERT_TRUE(p.waitForFinished(60000));
    // Runs of spaces and line breaks become one space, so the expected texts do not depend on the
    // column widths of the layout.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    // The corrected values are for the whole row: 2 × 500 - 200 = 800 and 12345.67 - 1234.57 =
    // 11111.10.
    for (const QString& esperado :
         {QStringLiteral("Valor R$: 500.00 Taxa Dep. A.A 20.00 Dep. Acumulada R$: 200.00"),
          QStringLiteral("Valor corrigido R$: 800.00"),
          QStringLiteral("Valor R$: 12345.67 Taxa Dep. A.A 10.00 Dep. Acumulada R$: 1234.57"),
          QStringLiteral("Valor corrigido R$: 11111.10"),
          QStringLiteral("Valor de aquisição R$: 13345.67 Dep. Acumulada R$: 1434.57 Valor corridigo R$: 11911.10")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

TEST_F(ImobilizadoTest, WithoutTheRightOnlyPrintingIsOffered)
{
    // Taken away before the window is created, so the buttons are already right when it first
    // shows.
    testkit::db().exec(QStringLiteral("update senhas set outpatrimonio = 'N'"));
    T_frmimobilizados f;
    testkit::mostrar(f);
    EXPECT_FALSE(f.btinserir->isEnabled());
    EXPECT_FALSE(f.btalterar->isEnabled());
    EXPECT_FALSE(f.btexcluir->isEnabled());
    EXPECT_FALSE(f.btseleciona->isEnabled());
    EXPECT_TRUE(f.bt_imprimir->isEnabled());
}

TEST_F(ImobilizadoTest, FiltersDeleteSortAndObservation)
{
    // The values run against the numbers, 300 for number 1 and 100 for number 2, so a sort by
    // value visibly changes the order. Number 1 is used in both branches.
    ativo({.filial = "00001", .numero = "1", .descricao = "B", .valor = "300", .diasManutencao = 3});
    ativo({.filial = "00001", .numero = "2", .descricao = "A", .valor = "100"});
    ativo({.filial = "00002", .numero = "1", .descricao = "SUL", .diasManutencao = 3});
    testkit::db().exec(QStringLiteral("update imobilizados set obs = 'na vitrine' where descricao = 'A'"));
    testkit::Responder r;
    T_frmimobilizados f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Seleciona"));
    // Before a branch is chosen the list holds only 00001, so the maintenance due in 00002 is not
    // counted in the notice either.
    EXPECT_EQ(numerosDaGrade(f), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(f.mensagem, imobilizado::textoAviso(1));

    // Every branch.
    f.CboFilial->setFocus();
    testkit::escolherComMouse(f.CboFilial, QStringLiteral("Todas"));
    testkit::clicar(f, QStringLiteral("Seleciona"));
    EXPECT_EQ(f.lista().recordCount(), 3);
    EXPECT_EQ(f.mensagem, imobilizado::textoAviso(2));

    // The number filter.
    testkit::clicarEm(f.txtnumero);
    testkit::digitar(QStringLiteral("2"));
    testkit::clicar(f, QStringLiteral("Seleciona"));
    EXPECT_EQ(numerosDaGrade(f), QStringList{QStringLiteral("2")});
    EXPECT_EQ(f.lblaquisicao->text(), QStringLiteral("100.00"));
    // The filter is removed and the list selected again, because the steps below count on all
    // three assets being there.
    f.txtnumero->clear();
    testkit::clicar(f, QStringLiteral("Seleciona"));

    // Sorting by a title: by value.
    f.DBGrid1TitleClick(5);
    EXPECT_EQ(f.lista().field(0, QStringLiteral("descricao")).asString(), QStringLiteral("A"));
    // The title of the sorted column is marked by a black background.
    EXPECT_EQ(f.DBGrid1->model()->headerData(5, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(Qt::black));

    // F3 on the observation's cell.
    QString obs, titulo;
    r.onDialog([&](QDialog& d) {
        titulo = d.windowTitle();
        obs = d.findChild<QPlainTextEdit*>()->toPlainText();
        EXPECT_TRUE(d.findChild<QPlainTextEdit*>()->isReadOnly());
        return int(QDialog::Accepted);
    });
    f.DBGrid1->setFocus();
    // Row 0 is asset A only because of the sort above, and A is the one with an observation. The
    // deletion further down acts on this same current row.
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(0, 7));
    testkit::tecla(Qt::Key_F3);
    EXPECT_EQ(titulo, QStringLiteral("Visualizando Observação"));
    EXPECT_EQ(obs, QStringLiteral("na vitrine"));

    // Delete the current asset after the question.
    r.answer(false);
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(f.lista().recordCount(), 3);
    // The earlier "no" is used up, so this second question is answered with a "yes" and the asset
    // goes.
    testkit::clicar(f, QStringLiteral("Excluir"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Excluir ? "), QStringLiteral("Excluir ? ")}));
    EXPECT_EQ(f.lista().recordCount(), 2);
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from imobilizados where descricao = 'A'")),
              QStringList{QStringLiteral("0")});
}

} // namespace
