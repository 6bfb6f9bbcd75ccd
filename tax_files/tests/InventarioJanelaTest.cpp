// The inventory window driven as a person drives it: the year's inventory created from stock, a
// quantity and a cost corrected, items marked and removed, the inventory closed; the refusals of the
// number box and of a closed inventory; the book printed, the spreadsheet exported and a closed
// inventory imported into the next number, each through the menus and panels.

#include "core/DataModules.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/LeitorXlsx.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"
#include "tax_files/screens/T_frmInventario.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace inventario_janela_test {

using namespace testkit;

// Each test drives the window by keyboard, mouse and menu, then compares what the operator sees
// (message texts collected by the Responder, labels, focus) with the rows read back through c. The
// expected amounts all derive from the products seeded in SetUp, so changing a quantity or cost
// there shifts totals, printed lines and spreadsheet cells in several tests.
class InventarioJanelaTest : public ::testing::Test {
public:
    // The connection and the globals must be set before a test builds its window. glb_data fixes
    // the year 2026 that the messages, the print date and the import panel are checked against,
    // and glb_operador must match the senhas row and the name shown when an inventory is closed.
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_data = QDate(2026, 12, 14);
        // Queries such as "select inc from continventario" carry no filter, so they rely on these
        // tables starting empty in each test.
        testkit::clearTables({"produtos", "produtosfilial", "continventario", "produtosinventario", "filiais", "senhas",
                              "auditoria", "grupos", "subgrupos"});
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values "
                              "('00001', 'CENTRO', 'LOJA CENTRO')"));
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, senha, estinventario, "
                              "estinventarioencerrar) values ('ANA', '00001', '', 'S', 'S')"));
        // Stock taken into the inventory is quantidade plus qtdretida: ARROZ gives 10 + 2 = 12 and
        // CAFE 4 + 0 = 4. FEIJAO, with zero stock, is there to show where empty items are kept and
        // where they drop out.
        c.exec(QStringLiteral(
            "insert into produtos (codigo, codigofilial, descricao, unidade, tipo, quantidade, qtdretida, "
            "customedio) values ('1', '00001', 'ARROZ', 'KG', '0 - Produto', 10, 2, 1.5), "
            "('2', '00001', 'CAFE', 'UN', '0 - Produto', 4, 0, 8), "
            "('3', '00001', 'FEIJAO', 'KG', '0 - Produto', 0, 0, 4)"));
    }
    // Reads one column of an inventory item as text, with the decimals the database returns. The
    // column name goes into the SQL because an identifier cannot be bound; the code is bound.
    // There is no filter by inventory, so the code must belong to just one inventory when this is
    // called.
    QString item(const QString& codigo, const char* coluna)
    {
        return c
            .scalar(QStringLiteral("select %1 from produtosinventario where codigo = :c").arg(QLatin1String(coluna)),
                    {{QStringLiteral("c"), codigo}})
            .toString();
    }
    // Bound when the fixture is constructed, before SetUp runs, so SetUp can already use it. It is
    // a reference, so the fixture does not own the connection.
    Connection& c = testkit::db();
};

// One long scenario in which each step starts from the state the last one left: the total goes
// from 50 to 54 after the correction, then to 22 after the removal, and closing stores that 22.
// Steps cannot be reordered without recomputing the figures.
TEST_F(InventarioJanelaTest, CriarCorrigirMarcarExcluirEncerrar)
{
    Responder r;
    T_frmInventario w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    EXPECT_EQ(w.txtnumero->text(), QStringLiteral("0"));
    EXPECT_EQ(w.cbofilial->currentText(), QStringLiteral("00001 CENTRO"));
    clicar(w, QStringLiteral("&Criar Novo do Estoque"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Gerar inventário a partir do estoque dos dados escolhidos ? Ano: "
                                                     "2026  Trimestre: 01"),
                                      QStringLiteral("Movimento gerado para o inventário  de 2026")}));
    // The number box showed 0 while nothing was loaded; after creation it must hold the inc of the
    // header row just written.
    const QString inc = c.scalar(QStringLiteral("select inc from continventario")).toString();
    EXPECT_EQ(w.txtnumero->text(), inc);
    EXPECT_EQ(w.lblEstado->text(), QStringLiteral("( Inventário Aberto )"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
    // 12 x 1.5 + 4 x 8
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("50.00"));
    EXPECT_EQ(w.lblProdutos->text(), QStringLiteral("3"));
    // Three items are listed but two have a balance, because FEIJAO enters the inventory with
    // quantity 0.
    EXPECT_EQ(w.lblSaldo->text(), QStringLiteral("2"));

    // The first row (ARROZ): quantity 11, cost 2.
    clicarEm(w.DBGrid1);
    clicar(w, QStringLiteral("&Alterar"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtquantidade"));
    EXPECT_EQ(w.txtquantidade->text(), QStringLiteral("12.0000"));
    // Nothing selects the old text first, so the typed 11 must replace 12.0000 rather than be
    // added to it. Each Enter then moves on, from quantity to cost to the OK button.
    digitarEnter(QStringLiteral("11"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcusto"));
    digitarEnter(QStringLiteral("2"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btok"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(item(QStringLiteral("1"), "quantidade"), QStringLiteral("11.00"));
    // The item total is recomputed from both new values, 11 x 2 = 22, and the label below adds the
    // untouched CAFE: 22 + 32 = 54.
    EXPECT_EQ(item(QStringLiteral("1"), "custototal"), QStringLiteral("22.00"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("54.00"));

    // F2 marks the current row; the marked item is removed.
    EXPECT_EQ(nomeFocado(), QStringLiteral("DBGrid1"));
    // Relies on the grid keeping ARROZ as the current row after the edit; one step down then lands
    // on CAFE, code 2.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F2);
    EXPECT_EQ(item(QStringLiteral("2"), "marcado"), QStringLiteral("X"));
    EXPECT_EQ(w.lblMarcados->text(), QStringLiteral("1"));
    r.clear();
    w.ExcluirMarcados->trigger();
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Excluir os '1' produtos marcados do inventário ? ")});
    EXPECT_EQ(w.lblProdutos->text(), QStringLiteral("2"));
    // Removing CAFE takes 4 x 8 = 32 off the 54. FEIJAO still counts as a product, but adds
    // nothing to the total.
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("22.00"));

    r.clear();
    clicar(w, QStringLiteral("&Encerrar Inventário"));
    // Closing asks twice, and both questions get the Responder's default answer, which lets the
    // action go ahead.
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Após o encerramento não será possível alterar nenhum dado "
                                                     "!\r\nDeseja realmente encerrar ?"),
                                      QStringLiteral("Tem certeza dos valores ?!!")}));
    EXPECT_EQ(c.scalar(QStringLiteral("select encerrado from continventario")).toString(), QStringLiteral("S"));
    EXPECT_EQ(c.scalar(QStringLiteral("select total from continventario")).toString(), QStringLiteral("22.0000"));
    // Two items were left before closing and one remains after it: the zero-quantity FEIJAO is
    // dropped, while ARROZ stays with its 22.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from produtosinventario")).toInt(), 1);
    EXPECT_TRUE(w.lblEstado->text().startsWith(QStringLiteral("( Inventário Encerrado em: ")));
    EXPECT_TRUE(w.lblEstado->text().endsWith(QStringLiteral(" por: ANA )")));
    for (QPushButton* b : {w.btalterar, w.btencerrar, w.btnovo, w.btExcluir, w.btMarcar})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // F2 on a closed inventory changes nothing.
    clicarEm(w.DBGrid1);
    // The disabled buttons do not cover this case, since F2 reaches the grid directly. QString
    // treats null and empty as equal, so a null or a blank mark both pass.
    tecla(Qt::Key_F2);
    EXPECT_EQ(item(QStringLiteral("1"), "marcado"), QString());
}

TEST_F(InventarioJanelaTest, MesForaDaFaixaEInventarioExistente)
{
    Responder r;
    T_frmInventario w;
    mostrar(w);
    // The box takes only the digits 0 to 5 from the keyboard.
    clicarEm(w.cboMes);
    w.cboMes->lineEdit()->selectAll();
    // With the whole text selected, an accepted key would overwrite it, so an unchanged 01 shows
    // that neither 9 nor 7 got through.
    digitar(QStringLiteral("97"));
    EXPECT_EQ(w.cboMes->currentText(), QStringLiteral("01"));
    // Setting the text from code bypasses the keyboard filter and so reaches the range check made
    // on creation. 13 and 0 lie just outside the limits of 1 and 12.
    for (const char* mes : {"13", "0"}) {
        r.clear();
        w.cboMes->setCurrentText(QString::fromLatin1(mes));
        clicar(w, QStringLiteral("&Criar Novo do Estoque"));
        EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Apenas 12 inventários são permitidos por ano !")}) << mes;
        EXPECT_EQ(nomeFocado(), QStringLiteral("cboMes"));
    }
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from continventario")).toInt(), 0);
    w.cboMes->setCurrentText(QStringLiteral("02"));
    clicar(w, QStringLiteral("&Criar Novo do Estoque"));
    r.clear();
    // The same number again: offered to open it, declined.
    r.answer(true);
    // Answers are used in the order the messages appear: the first goes to the notice that the
    // number exists, this one to the question about opening it.
    r.answer(false);
    clicar(w, QStringLiteral("&Criar Novo do Estoque"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Já existe movimento : 2026 02"),
                                      QStringLiteral("Desejar abrir o inventário ?")}));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtano"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from continventario")).toInt(), 1);
    // A new product by code into the same inventory, then the same code again.
    clicar(w, QStringLiteral("&Abrir..."));
    // Added after the inventory was created, so MILHO exists as a product but not as an item. Its
    // cost of 1.555 has a third decimal on purpose: it is rounded to 1.56 before being stored,
    // hence 1.56000 below.
    c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, tipo, quantidade, customedio) "
                          "values ('4', '00001', 'MILHO', '0 - Produto', 3, 1.555)"));
    clicar(w, QStringLiteral("&Novo"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
    r.clear();
    digitarEnter(QStringLiteral("4"));
    EXPECT_EQ(w.lblProduto->text(), QStringLiteral("4 MILHO"));
    clicar(w, QStringLiteral("&Confirma"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confirma Inclusão do ítem ?")});
    EXPECT_EQ(item(QStringLiteral("4"), "customedio"), QStringLiteral("1.56000"));
    clicar(w, QStringLiteral("&Novo"));
    r.clear();
    digitarEnter(QStringLiteral("4"));
    // The duplicate is caught as soon as Enter leaves the code box, before any confirmation, and
    // focus returns there for another code.
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Código já incluído neste inventário !")});
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtcodigo"));
}

TEST_F(InventarioJanelaTest, ExportarSefAbreATelaDoArquivoFiscal)
{
    Responder r;
    T_frmInventario w;
    mostrar(w);
    // No item loaded: the caution, no window.
    escolherNoMenu(w.btFerramentas, QStringLiteral("Exportar SEF"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Nenhum ítem no inventário")});
    EXPECT_EQ(r.messages().back().tipo, QChar(u'C'));
    EXPECT_EQ(r.dialogCount(), 0);
    clicar(w, QStringLiteral("&Criar Novo do Estoque"));
    r.clear();
    QString aberta;
    // The handler stands in for the operator when the dialog opens: it notes the window's class
    // name and rejects it, so the test goes no further than the opening. It captures aberta by
    // reference, so that variable must outlive the dialog.
    r.onDialog([&](QDialog& d) {
        aberta = QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    escolherNoMenu(w.btFerramentas, QStringLiteral("Exportar SEF"));
    EXPECT_EQ(aberta, QStringLiteral("T_FrmSEF"));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(InventarioJanelaTest, ImprimirEExportarPeloMenuFerramentas)
{
    Responder r;
    T_frmInventario w;
    QStringList abertos;
    // Replaces the step that opens the finished file, so no outside program starts and the test
    // can see which paths would have been opened.
    w.abrirArquivo = [&](const QString& f) { abertos << f; };
    mostrar(w);
    clicar(w, QStringLiteral("&Criar Novo do Estoque"));
    r.clear();

    // "Imprimir": the print date preset to the year's last day, the book in the preview.
    escolherNoMenu(w.btFerramentas, QStringLiteral("Imprimir"));
    // The preset comes from the inventory's year, not from the working date, which is 14 December.
    EXPECT_EQ(w.dtImpressao->date(), QDate(2026, 12, 31));
    QStringList pagina;
    QString legenda;
    r.onDialog([&](QDialog& d) {
        // Casting to a reference throws std::bad_cast if some other dialog appears, so a wrong
        // window cannot pass unnoticed. The title and first page are copied out for checking after
        // the dialog has closed.
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        legenda = p.windowTitle();
        if (!p.document().textPages.empty())
            pagina = p.document().textPages.front();
        return int(QDialog::Accepted);
    });
    clicar(w, QStringLiteral("&Imprimir"));
    EXPECT_EQ(legenda, QStringLiteral(" Preview - Relatório geral de produtos"));
    // An ASSERT rather than an EXPECT, because the lines below index up to pagina[10] and must not
    // run on a shorter page.
    ASSERT_GT(pagina.size(), 11);
    EXPECT_EQ(pagina[2].trimmed(), QStringLiteral("INVENTARIO DE PRODUTOS"));
    // The last eight characters, the time, are taken from the line itself, so the clock cannot
    // fail the test; the date and the layout are still compared.
    EXPECT_EQ(pagina[3].trimmed(), QStringLiteral("Data:  31/12/2026  Hora:   ") + pagina[3].trimmed().right(8));
    EXPECT_TRUE(pagina[8].contains(QStringLiteral("ARROZ"))) << pagina[8].toStdString();
    EXPECT_TRUE(pagina[9].contains(QStringLiteral("CAFE"))) << pagina[9].toStdString();
    // The end line comes straight after ARROZ and CAFE, which shows that the zero-quantity FEIJAO
    // is not printed.
    EXPECT_TRUE(pagina[10].startsWith(QStringLiteral("Fim do relatorio"))) << pagina[10].toStdString();
    EXPECT_FALSE(w.pnlImpressao->isVisible());

    // "Exportar para Excel": saved where the operator chooses, then opened.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("inventario.xlsx"));
    r.onDialog([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
        return int(QDialog::Accepted);
    });
    escolherNoMenu(w.btFerramentas, QStringLiteral("Exportar para Excel"));
    EXPECT_EQ(abertos, QStringList{arquivo});
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char('|')).toStdString();
    const auto cel = celulasXlsx(arquivo);
    using C = CelulaXlsx;
    EXPECT_EQ(cel.value(QStringLiteral("A1")), (C{QStringLiteral("s"), QStringLiteral("CODIGO")}));
    EXPECT_EQ(cel.value(QStringLiteral("C2")), (C{QStringLiteral("s"), QStringLiteral("ARROZ")}));
    EXPECT_EQ(cel.value(QStringLiteral("E2")), (C{QStringLiteral("n"), QStringLiteral("12")}));
    EXPECT_EQ(cel.value(QStringLiteral("D6")), (C{QStringLiteral("s"), QStringLiteral("Soma")}));
    // The sum is the inventory's value, 18 + 32 = 50, although the same column holds a quantity,
    // 12, in row 2; the quantities alone would add up to 16.
    EXPECT_EQ(cel.value(QStringLiteral("E6")), (C{QStringLiteral("n"), QStringLiteral("50")}));

    // A place that cannot be written: the error, nothing opened.
    r.onDialog([&](QDialog& d) {
        // The parent folders do not exist, so the write fails after the operator has already
        // accepted the dialog.
        dynamic_cast<QFileDialog&>(d).selectFile(dir.filePath(QStringLiteral("nao/existe/inventario.xlsx")));
        return int(QDialog::Accepted);
    });
    escolherNoMenu(w.btFerramentas, QStringLiteral("Exportar para Excel"));
    ASSERT_EQ(r.texts().size(), 1);
    EXPECT_TRUE(r.texts()[0].startsWith(QStringLiteral("Erro ao tentar exportar para Excel!")))
        << r.texts()[0].toStdString();
    // The message must be longer than its fixed opening, meaning that some detail of the failure
    // follows it.
    EXPECT_GT(r.texts()[0].size(), QStringLiteral("Erro ao tentar exportar para Excel!").size());
    // The list was not cleared, so the one entry is the earlier successful export.
    EXPECT_EQ(abertos.size(), 1);
}

TEST_F(InventarioJanelaTest, ImportarEncerradoNoProximoNumero)
{
    Responder r;
    T_frmInventario w;
    mostrar(w);
    clicar(w, QStringLiteral("&Criar Novo do Estoque"));
    clicar(w, QStringLiteral("&Encerrar Inventário"));
    const QString fechado = c.scalar(QStringLiteral("select inc from continventario")).toString();
    // Month 02 picked from the list: the empty inventory opened.
    escolherComMouse(w.cboMes, QStringLiteral("02"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    r.clear();
    clicar(w, QStringLiteral("&Importar Inv.Encerrado"));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w.pnlImportar->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumeroEnc"));
    // The panel proposes the inventory closed above, by its inc, number and year, so OK can be
    // clicked without typing anything.
    EXPECT_EQ(w.txtnumeroEnc->text(), fechado);
    EXPECT_EQ(w.CboTrimestre->currentText(), QStringLiteral("01"));
    EXPECT_EQ(w.txtanoEnc->value(), 2026);
    clicar(w, QStringLiteral("&OK"));
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma inclusão ?"),
                                      QStringLiteral("Movimento gerado para o inventário  de 2026/2")}));
    EXPECT_FALSE(w.pnlImportar->isVisible());
    EXPECT_EQ(w.cboMes->currentText(), QStringLiteral("02"));
    // Two rows rather than three, because closing the source had already dropped FEIJAO.
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(w.lblEstado->text(), QStringLiteral("( Inventário Aberto )"));
    // Joining the rows in code order lets one comparison check both which items were copied and
    // their quantities. The 'N' filter matters: the copies must be open although their source is
    // closed. The header row is checked separately below.
    EXPECT_EQ(c.scalar(QStringLiteral("select group_concat(codigo, ':', quantidade order by codigo) from "
                                      "produtosinventario where inventarionumero = 2 and inventarioencerrado = 'N'"))
                  .toString(),
              QStringLiteral("1:12.00,2:4.00"));
    EXPECT_EQ(
        c.scalar(QStringLiteral("select count(*) from continventario where numero = 2 and encerrado = 'N'")).toInt(),
        1);

    // The same number again: not empty, refused before the panel opens.
    r.clear();
    clicar(w, QStringLiteral("&Importar Inv.Encerrado"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Escolha um número de inventário vazio !")});
    EXPECT_FALSE(w.pnlImportar->isVisible());

    // An open inventory as the source: refused, nothing copied into number 03.
    escolherComMouse(w.cboMes, QStringLiteral("03"));
    r.clear();
    clicar(w, QStringLiteral("&Importar Inv.Encerrado"));
    w.CboTrimestre->setFocus();
    w.CboTrimestre->lineEdit()->selectAll();
    // Number 02 was created by the import above and is still open, which makes it the unsuitable
    // source. The refusal comes without the "Confirma inclusão ?" question, so the check runs
    // before the operator is asked to confirm.
    digitar(QStringLiteral("02"));
    clicar(w, QStringLiteral("&OK"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Inventário ainda não foi encerrado !")});
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from produtosinventario where inventarionumero = 3")).toInt(),
              0);
}

} // namespace inventario_janela_test
