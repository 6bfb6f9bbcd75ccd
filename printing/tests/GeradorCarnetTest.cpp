// The layout designer driven as an operator drives it: layouts and fields written as rows of
// geradormaster and geradordetalhe, the preview, the source map of the column lists and the checks.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "printing/GeradorLayouts.h"
#include "printing/screens/PreviewCarnet.h"
#include "printing/screens/T_frmGeradorCarnet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Each test starts from empty layout tables and compares whole rows read back from the database,
// so a column written by mistake shows as surely as one left out. The two readers sort by id and
// inc, which makes index 0 the row written first, whatever order the form shows.
class GeradorCarnetTest : public ::testing::Test {
protected:
    // The connection and the globals are set before a test builds its form. Emptying both tables
    // lets the tests count rows and address them by index.
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        testkit::clearTables({"geradormaster", "geradordetalhe"});
    }
    static QStringList layouts()
    {
        // concat_ws leaves out a null together with its separator but keeps an empty string as an
        // empty place. An expected text with two bars in a row therefore also says that the column
        // holds an empty string and not null.
        return testkit::linhas(testkit::db(),
                               QStringLiteral("select concat_ws('|', TipoRelatorio, nomerelatorio, tamanhoLargura, "
                                              "tamanhoAltura, MargemEsquerda, MargemSuperior, MargemInferior, "
                                              "EtiquetaLinhas, EtiquetaColunas) from geradormaster order by id"));
    }
    // Reads the fields of all layouts, without a filter on the layout they belong to, so rows
    // whose layout has been deleted still appear. The removal test depends on that.
    static QStringList campos()
    {
        return testkit::linhas(testkit::db(),
                               QStringLiteral("select concat_ws('|', linha, coluna, tabela, campo, mascara, tabela2, "
                                              "campo2, mascara2, tabela3, campo3, mascara3, tipocampo, fonte, "
                                              "fonteTamanho) from geradordetalhe order by inc"));
    }
};

// A booklet layout made, filled with a field and looked at, with keys and clicks only.
TEST_F(GeradorCarnetTest, ABookletLayoutDesignedWithKeysAndClicks)
{
    // The responder takes the form's questions and keeps their texts in order. With no answer
    // given beforehand a question counts as confirmed, which is why the inserts below go through.
    testkit::Responder r;
    T_frmGeradorCarnet f;
    testkit::mostrar(f);
    testkit::clicar(f.btIncluir);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtNome"));
    EXPECT_EQ(f.pnlRelatorio->title(), QStringLiteral("Cadastro / Alteração de Relatório"));
    // Typed in small letters; the row and the titles further down show the name as CARNE LOJA.
    testkit::digitarEnter(QStringLiteral("carne loja"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboTipo"));
    // Return accepts the type the box already shows, which the stored row proves to be Carnê. For
    // that type the width is counted in text columns and the label group stays hidden.
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(f.lblLargura->text(), QStringLiteral("Largura em colunas"));
    EXPECT_FALSE(f.gbEtiqueta->isVisible());
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtLargura"));
    testkit::digitarEnter(QStringLiteral("80"));
    testkit::digitarEnter(QStringLiteral("12"));
    testkit::clicar(f.btOkRelatorio);
    // The whole list is compared, so this is also a check that nothing else was asked or told up
    // to now.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confirma inclusão? ")});
    // The margins and label counts were never typed and are stored as zero. All the numbers come
    // back with three decimals, so 80 reads 80.000.
    EXPECT_EQ(layouts(), QStringList{QStringLiteral("Carnê|CARNE LOJA|80.000|12.000|0.000|0.000|0.000|0.000|0.000")});
    // The panel is still open after the insert and is closed here; the row already written stays.
    testkit::clicar(f.btCancelarRelatorio);
    EXPECT_FALSE(f.pnlRelatorio->isVisible());

    // Its fields: a customer's name joined with a text and the instalment's due date, in bold.
    testkit::clicar(f.btConteudo);
    EXPECT_EQ(f.pnlCampos->title(), QStringLiteral("Conteúdo do relatório CARNE LOJA"));
    testkit::clicar(f.btIncluirCampo);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtLinha"));
    // The down-payment box is offered for a booklet and the font size is not. The label test below
    // finds the two the other way round.
    EXPECT_TRUE(f.chkEntrada->isVisible());
    EXPECT_FALSE(f.cboTamanho->isVisible());
    testkit::digitarEnter(QStringLiteral("2"));
    testkit::digitarEnter(QStringLiteral("10"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboTabela"));
    // A booklet offers five sources, a label three.
    EXPECT_EQ(f.cboTabela->count(), 5);
    testkit::digitarEnter(QStringLiteral("CLIENTES"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboCampo"));
    EXPECT_NE(f.cboCampo->findText(QStringLiteral("NOME")), -1);
    testkit::digitarEnter(QStringLiteral("NOME"));
    // The type is filled in from the chosen column: a varchar gives VAR.
    EXPECT_EQ(f.txtTipoCampo->text(), QStringLiteral("VAR"));
    EXPECT_EQ(f.cboMascara->count(), 6);
    // Return on the empty mask box skips it and moves on to the second part.
    testkit::tecla(Qt::Key_Return);
    testkit::digitarEnter(QStringLiteral("TEXTO"));
    // TEXTO is no table and has no columns to list, so what is typed in the column box is itself
    // the text to print. The blanks around the dash have to survive, as they separate the joined
    // parts.
    EXPECT_EQ(f.cboCampo2->count(), 0);
    testkit::digitarEnter(QStringLiteral(" - "));
    testkit::tecla(Qt::Key_Return);
    testkit::digitarEnter(QStringLiteral("CAIXA"));
    testkit::digitarEnter(QStringLiteral("VENCIMENTO"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("cboFonte"));
    testkit::digitarEnter(QStringLiteral("NEGRITO"));
    testkit::clicar(f.btOkCampo);
    // One row holds all three parts. The type is VAR, that of the first part, although VENCIMENTO
    // is a DAT column, and size 8 is written even though its box is hidden for a booklet.
    EXPECT_EQ(campos(), QStringList{QStringLiteral("2.000|10.000|CLIENTES|NOME||TEXTO| - ||CAIXA|VENCIMENTO||VAR|NEGRITO|8")});
    // The editor is cleared for the next field; "Entrada" makes it the down-payment text.
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtLinha"));
    EXPECT_EQ(f.cboTabela->currentText(), QString());
    testkit::digitarEnter(QStringLiteral("1"));
    testkit::digitarEnter(QStringLiteral("2"));
    // The check box fills in both source and column, so neither is typed here.
    testkit::clicarEm(f.chkEntrada);
    testkit::tecla(Qt::Key_Space);
    EXPECT_EQ(f.cboTabela->currentText(), QStringLiteral("TEXTO"));
    EXPECT_EQ(f.cboCampo->currentText(), QStringLiteral("ENTRADA"));
    testkit::clicar(f.btOkCampo);
    // Stops the test here if the second row is missing, since the next line indexes it.
    ASSERT_EQ(campos().size(), 2);
    // The nine empty places from the mask to the font show that nothing of the field before, such
    // as its VAR or NEGRITO, was carried over. The size is back at 8.
    EXPECT_EQ(campos()[1], QStringLiteral("1.000|2.000|TEXTO|ENTRADA||||||||||8"));
    testkit::clicar(f.btCancelarCampo);

    // The preview: 12 rows of 80 dots, then the fields' texts.
    testkit::escolherAba(f.PageControl1, QStringLiteral("Preview Carnet"));
    EXPECT_EQ(f.lblPreview->text(), QStringLiteral("Previsualização Carnê CARNE LOJA"));
    // The drawing is computed again from the stored rows, so positions and texts can be checked as
    // numbers and not by reading pixels.
    const std::vector<printing::TextoPreview> d =
        printing::desenhoPreview(printing::layoutDaLinha(f.layouts(), 0), printing::listarCampos(testkit::db(), f.layouts().field(0, QStringLiteral("id")).asInteger()));
    // 80 columns by 12 lines give 960 dots at indexes 0 to 959, and the two fields follow at 960
    // and 961. The assertion guards the indexing below.
    ASSERT_EQ(d.size(), 80u * 12u + 2u);
    // A character cell is 7 wide and 12 high, and counting starts at 1. Column 80 is therefore at
    // 80 x 7 = 560, the second line at 24 and the twelfth at 12 x 12 = 144.
    EXPECT_EQ(d.front().x, 7);
    EXPECT_EQ(d.front().y, 12);
    EXPECT_EQ(d[79].x, 560);
    EXPECT_EQ(d[80].y, 24);
    EXPECT_EQ(d[959].y, 144);
    EXPECT_EQ(d[960].texto, QStringLiteral("ENTRADA"));
    EXPECT_EQ(d[960].x, 14);
    // The preview joins the parts as printing would, but with column names in place of a
    // customer's data.
    EXPECT_EQ(d[961].texto, QStringLiteral("NOME - VENCIMENTO"));
    EXPECT_EQ(d[961].y, 24);
    // Something was drawn over the tooltip colour at the first dot's cell.
    const QImage& img = f.imgPreview->imagem();
    // This point lies right of and below the last dot, at 560,144, so it gives the untouched
    // background colour.
    const QRgb fundo = img.pixel(700, 300);
    bool desenhado = false;
    // The glyph's shape depends on the font, so one pixel in the 7 by 12 cell that differs from
    // the background is enough.
    for (int x = 7; x < 14 && !desenhado; ++x)
        for (int y = 12; y < 24 && !desenhado; ++y)
            desenhado = img.pixel(x, y) != fundo;
    EXPECT_TRUE(desenhado);
    // One message had come when the layout was written. Two more are allowed for the two fields,
    // so opening the preview must not add any.
    EXPECT_EQ(r.messages().size(), 3u) << r.texts().join(u'|').toStdString();
    testkit::clicar(f.btMostrar);
    testkit::escolherAba(f.PageControl1, QStringLiteral("Relatórios"));
    testkit::clicar(f.btSair);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// A label layout: decimals in cm and the label options, changed through "Alterar"; a field changed and
// removed; the layout removed while its fields stay.
TEST_F(GeradorCarnetTest, LabelLayoutChangedAndRemovedKeepingItsFields)
{
    testkit::Responder r;
    T_frmGeradorCarnet f;
    testkit::mostrar(f);
    testkit::clicar(f.btIncluir);
    // A layout without a name is not written.
    testkit::clicar(f.btOkRelatorio);
    // The refusal is the sole message, so the check on the name runs before the confirmation is
    // asked.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Informe o nome para o relatório.")});
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtNome"));
    EXPECT_TRUE(layouts().isEmpty());
    // The apostrophe would end the string early if the name were pasted unescaped into the SQL.
    testkit::digitarEnter(QStringLiteral("GONDOLA D'AGUA"));
    testkit::escolherComMouse(f.cboTipo, QStringLiteral("Etiqueta"));
    EXPECT_EQ(f.lblLargura->text(), QStringLiteral("Largura em CM"));
    EXPECT_EQ(f.lblAltura->text(), QStringLiteral("Altura em CM"));
    EXPECT_TRUE(f.gbEtiqueta->isVisible());
    testkit::clicarEm(f.txtLargura);
    // Selecting the present content first makes the typed number replace it instead of being
    // inserted into it.
    f.txtLargura->selectAll();
    testkit::digitarEnter(QStringLiteral("6.5"));
    f.txtAltura->selectAll();
    // A decimal comma is accepted as well as a point: 3,25 is stored as 3.250.
    testkit::digitarEnter(QStringLiteral("3,25"));
    // Enter moves from one box to the next, so the values fall in focus order: left, top and
    // bottom margin, then label rows and columns. The loop needs a line edit in focus at each
    // turn; a change of tab order would put the numbers in other columns of the row below.
    for (const char* v : {"0.4", "1.25", "0.5", "3", "3"}) {
        qobject_cast<QLineEdit*>(testkit::focado())->selectAll();
        testkit::digitarEnter(QString::fromLatin1(v));
    }
    testkit::clicar(f.btOkRelatorio);
    EXPECT_EQ(layouts(),
              QStringList{QStringLiteral("Etiqueta|GONDOLA D'AGUA|6.500|3.250|0.400|1.250|0.500|3.000|3.000")});
    testkit::clicar(f.btCancelarRelatorio);

    testkit::clicar(f.btAlterar);
    // The width is shown with two decimals and the margins with three, while the table keeps three
    // for both.
    EXPECT_EQ(f.txtLargura->text(), QStringLiteral("6.50"));
    EXPECT_EQ(f.txtMargemSuperior->text(), QStringLiteral("1.250"));
    // Inserting and changing share one panel, and the visible button tells which of the two is
    // going on.
    EXPECT_TRUE(f.btAlterarRelatorio->isVisible());
    EXPECT_FALSE(f.btOkRelatorio->isVisible());
    f.txtColunas->setFocus();
    f.txtColunas->selectAll();
    testkit::digitar(QStringLiteral("4"));
    testkit::clicar(f.btAlterarRelatorio);
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma alteração? "));
    // The columns go from 3 to 4; comparing the whole row shows that saving left the other values
    // as they were.
    EXPECT_EQ(layouts(),
              QStringList{QStringLiteral("Etiqueta|GONDOLA D'AGUA|6.500|3.250|0.400|1.250|0.500|3.000|4.000")});
    testkit::clicar(f.btCancelarRelatorio);

    // A label field: decimals, the font size box reset when out of range or not a whole number.
    testkit::clicar(f.btConteudo);
    testkit::clicar(f.btIncluirCampo);
    EXPECT_FALSE(f.chkEntrada->isVisible());
    EXPECT_TRUE(f.cboTamanho->isVisible());
    EXPECT_EQ(f.cboTamanho->currentText(), QStringLiteral("8"));
    EXPECT_GT(f.cboFonte->count(), 0);
    EXPECT_FALSE(f.cboFonte->isEditable());
    testkit::digitarEnter(QStringLiteral("0.75"));
    testkit::digitarEnter(QStringLiteral("0.2"));
    EXPECT_EQ(f.cboTabela->count(), 3);
    EXPECT_EQ(f.cboTabela->itemText(0), QStringLiteral("PRODUTOS"));
    // The source is stored in capitals as PRODUTOS, the column just as typed. Its type is still
    // found, so the lookup does not depend on case.
    testkit::digitarEnter(QStringLiteral("produtos"));
    testkit::digitarEnter(QStringLiteral("precovenda"));
    EXPECT_EQ(f.txtTipoCampo->text(), QStringLiteral("DEC"));
    testkit::digitarEnter(QStringLiteral("###,##0.00"));
    // The size is checked when the focus leaves its box, hence the click on another box after each
    // entry. 6 and 80 are out of range, 9.5 is not whole and abc is no number, so each falls back
    // to 8; 14 stays and is what gets saved.
    for (const QString& tamanho : {QStringLiteral("6"), QStringLiteral("80"), QStringLiteral("9.5"),
                                   QStringLiteral("abc"), QStringLiteral("14")}) {
        testkit::clicarEm(f.cboTamanho);
        f.cboTamanho->lineEdit()->selectAll();
        testkit::digitar(tamanho);
        testkit::clicarEm(f.txtLinha);
        EXPECT_EQ(f.cboTamanho->currentText(), tamanho == QLatin1String("14") ? tamanho : QStringLiteral("8"))
            << tamanho.toStdString();
    }
    testkit::clicar(f.btOkCampo);
    ASSERT_EQ(campos().size(), 1);
    // The row is checked from both ends, leaving out the font name between them.
    EXPECT_TRUE(campos()[0].startsWith(QStringLiteral("0.750|0.200|PRODUTOS|precovenda|###,##0.00|||||||DEC|")))
        << campos()[0].toStdString();
    EXPECT_TRUE(campos()[0].endsWith(QStringLiteral("|14")));
    testkit::clicar(f.btCancelarCampo);

    testkit::clicar(f.btAlterarCampo);
    EXPECT_EQ(f.txtLinha->text(), QStringLiteral("0.75"));
    EXPECT_EQ(f.cboTamanho->currentText(), QStringLiteral("14"));
    f.txtColuna->setFocus();
    f.txtColuna->selectAll();
    testkit::digitar(QStringLiteral("1.5"));
    testkit::clicar(f.btAlterarCampoConfirma);
    // The column goes from 0.200 to 1.500 and the line keeps its value. Unlike after an insert,
    // the editor closes once the change is written.
    EXPECT_TRUE(campos()[0].startsWith(QStringLiteral("0.750|1.500|PRODUTOS|"))) << campos()[0].toStdString();
    EXPECT_FALSE(f.pnlEditor->isVisible());

    // Removing the layout keeps its field rows; a "Não" keeps the layout.
    const qint64 id = f.layouts().field(0, QStringLiteral("id")).asInteger();
    // The refusal holds for one question: the first click leaves the layout there, the second is
    // confirmed and deletes it.
    r.answer(false);
    testkit::clicar(f.btExcluir);
    EXPECT_EQ(r.lastText(), QStringLiteral("Confima exclusão? "));
    EXPECT_EQ(layouts().size(), 1);
    testkit::clicar(f.btExcluir);
    EXPECT_TRUE(layouts().isEmpty());
    EXPECT_EQ(campos().size(), 1);
    EXPECT_FALSE(f.pnlCampos->isVisible());
    EXPECT_EQ(f.layouts().recordCount(), 0);
    // Ids are never given again: the next layout takes a new one.
    printing::LayoutGerador novo;
    novo.tipoRelatorio = printing::TipoCarne;
    novo.nomeRelatorio = QStringLiteral("OUTRO");
    // The table is empty at this point, so an id worked out from the highest one present would
    // start over and could pick up the field row left behind.
    EXPECT_GT(printing::incluirLayout(testkit::db(), novo), id);
}

// Removing a field asks first.
TEST_F(GeradorCarnetTest, AFieldRemovedAfterTheQuestion)
{
    // The rows are written before the form is built, so it finds them when it loads.
    Connection& c = testkit::db();
    printing::LayoutGerador l;
    l.tipoRelatorio = printing::TipoCarne;
    l.nomeRelatorio = QStringLiteral("C");
    const qint64 id = printing::incluirLayout(c, l);
    printing::CampoGerador a;
    a.tabela = QStringLiteral("TEXTO");
    a.campo = QStringLiteral("A");
    printing::incluirCampo(c, id, a);
    // The same object is used again, so the second field differs from the first in its line and
    // its text alone.
    a.linha = 3;
    a.campo = QStringLiteral("B");
    printing::incluirCampo(c, id, a);
    testkit::Responder r;
    T_frmGeradorCarnet f;
    testkit::mostrar(f);
    testkit::clicar(f.btConteudo);
    EXPECT_EQ(f.campos().recordCount(), 2);
    testkit::clicarEm(f.DBGrid2);
    // Row 1 is field B. Choosing the second row shows that the removal follows the selection, as
    // deleting the first row would leave B behind.
    f.DBGrid2->setCurrentIndex(f.DBGrid2->model()->index(1, 0));
    testkit::clicar(f.btExcluirCampo);
    EXPECT_EQ(r.lastText(), QStringLiteral("Confima exclusão do campo? "));
    EXPECT_EQ(campos().size(), 1);
    EXPECT_TRUE(campos()[0].contains(QStringLiteral("|TEXTO|A|")));
}

// The column lists come from a fixed map of the sources: a typed source never names a table, whatever
// its case; the first three letters of the column's type become the field's type.
TEST_F(GeradorCarnetTest, ColumnListsFromTheFixedSourceMap)
{
    Connection& c = testkit::db();
    EXPECT_EQ(printing::tabelaDaFonte(QStringLiteral("Clientes"), QStringLiteral("produtos")), QStringLiteral("clientes"));
    EXPECT_EQ(printing::tabelaDaFonte(QStringLiteral("CAIXA"), QStringLiteral("produtos")), QStringLiteral("caixa"));
    EXPECT_EQ(printing::tabelaDaFonte(QStringLiteral("FILIAIS"), QString()), QStringLiteral("filiais"));
    // For PRODUTOS the second argument names the product table in use. It is accepted in any case
    // as produtosfilial, while a name outside the map, such as senhas, falls back to produtos.
    EXPECT_EQ(printing::tabelaDaFonte(QStringLiteral("PRODUTOS"), QStringLiteral("PRODUTOSFILIAL")),
              QStringLiteral("produtosfilial"));
    EXPECT_EQ(printing::tabelaDaFonte(QStringLiteral("PRODUTOS"), QStringLiteral("senhas")), QStringLiteral("produtos"));
    // A source without a table gives an empty list, and so does SQL typed as a name, because the
    // text is looked up in the map and not put into a statement.
    for (const char* f : {"TEXTO", "SENHAS", "clientes; drop table clientes", ""})
        EXPECT_TRUE(printing::colunasDaFonte(c, QString::fromLatin1(f), QStringLiteral("produtos")).empty()) << f;
    const auto caixa = printing::colunasDaFonte(c, QStringLiteral("caixa"), QString());
    // Decimal gives DEC and date gives DAT. Column names match in either case, and an unknown
    // column gives an empty type.
    EXPECT_EQ(printing::tipoDoCampo(caixa, QStringLiteral("valor")), QStringLiteral("DEC"));
    EXPECT_EQ(printing::tipoDoCampo(caixa, QStringLiteral("VENCIMENTO")), QStringLiteral("DAT"));
    EXPECT_EQ(printing::tipoDoCampo(caixa, QStringLiteral("NAOEXISTE")), QString());
    const auto clientes = printing::colunasDaFonte(c, QStringLiteral("CLIENTES"), QString());
    EXPECT_EQ(printing::tipoDoCampo(clientes, QStringLiteral("nome")), QStringLiteral("VAR"));
    for (const auto& col : clientes)
        EXPECT_EQ(col.nome, col.nome.toUpper());
}

// A layout or field removed on another workstation while it was open here: the change writes nothing
// and says so, instead of passing for done.
TEST_F(GeradorCarnetTest, AChangeToWhatAnotherWorkstationRemovedIsTold)
{
    Connection& c = testkit::db();
    printing::LayoutGerador l;
    l.tipoRelatorio = printing::TipoCarne;
    l.nomeRelatorio = QStringLiteral("C");
    const qint64 id = printing::incluirLayout(c, l);
    printing::CampoGerador a;
    a.tabela = QStringLiteral("TEXTO");
    a.campo = QStringLiteral("A");
    printing::incluirCampo(c, id, a);
    testkit::Responder r;
    T_frmGeradorCarnet f;
    testkit::mostrar(f);
    testkit::clicar(f.btConteudo);
    testkit::clicar(f.btAlterarCampo);
    // Deleting behind the form's back stands in for the other workstation. It has to come after
    // the editor was opened, so that the form still holds a field that is gone.
    c.exec(QStringLiteral("delete from geradordetalhe"));
    testkit::clicar(f.btAlterarCampoConfirma);
    EXPECT_EQ(r.lastText(), QStringLiteral("Este campo foi excluído em outro terminal."));
    // The change must not bring the deleted row back by inserting it again.
    EXPECT_TRUE(campos().isEmpty());
    testkit::clicar(f.btAlterar);
    // The same order for the layout: first its panel is opened, then its row goes.
    c.exec(QStringLiteral("delete from geradormaster"));
    testkit::clicar(f.btAlterarRelatorio);
    EXPECT_EQ(r.lastText(), QStringLiteral("Este relatório foi excluído em outro terminal."));
    EXPECT_TRUE(layouts().isEmpty());
}

} // namespace
