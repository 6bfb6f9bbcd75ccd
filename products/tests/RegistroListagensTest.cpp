// The register's printouts and files driven as a person drives them: the filter run, "&Imprimir" opened
// and its first list chosen with the keys, the price table with interest, the scale file and the
// spreadsheet saved where the operator says, and the messages of the roads that stop.

#include "core/Parametros.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/LeitorXlsx.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/screens/AberturaArquivos.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/tests/ListagensApoio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace registro_listagens_teste {

using namespace testkit;

// Runs the register's print and export commands through its real widgets, over a database seeded
// with two products, ARROZ and FEIJAO. SetUp gives the operator the right to see costs, and a test
// may withdraw it halfway. Where a command opens a dialog, its answer is queued on the Responder
// before the click that opens it. The preview handler copies the page texts into paginas, which
// pagina() joins for the checks, while abertos collects the paths the export hands over for
// opening.
class RegistroListagensTeste : public listagens_teste::ListagensTeste {
protected:
    void SetUp() override
    {
        ListagensTeste::SetUp();
        paths::setHomeForTests(home.path());
        testkit::clearTables({"senhas", "configfinanc"});
        glb_operador = QStringLiteral("ANA");
        // Operator ANA starts with the right to see costs. The table was just cleared and holds
        // this one row, so the later updates to 'N' can go without a where clause.
        c.exec(
            QStringLiteral("insert into senhas (operador, codigofilial, Estvercustos) values ('ANA', '00001', 'S')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        // The dataset is selected only after the insert above, so it holds the branch's
        // configuration row when a form reads it.
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        // On ARROZ at 100 these rates give the 105.00 and 110.00 that the price table test looks
        // for.
        for (const auto& [d, j] : {std::pair{"30 DIAS", 5}, std::pair{"60 DIAS", 10}})
            c.exec(QStringLiteral("insert into juros (codigofilial, descricao, juros) values ('00001', :d, :j)"),
                   {{QStringLiteral("d"), QString::fromLatin1(d)}, {QStringLiteral("j"), j}});
        // Worth 10 x 100 = 1000 at sale price and 10 x 6 = 60 at cost.
        produto(QStringLiteral("1"), QStringLiteral("ARROZ"),
                {{QStringLiteral("quantidade"), 10},
                 {QStringLiteral("custo"), 6},
                 {QStringLiteral("precovenda"), 100},
                 {QStringLiteral("codigobarras"), QStringLiteral("789")},
                 {QStringLiteral("diasparavencimento"), 5}});
        // Worth 3 x 12.5 = 37.50 at sale price. It sets no cost, so it adds nothing to the cost
        // total, and its KG unit changes one digit of its line in the scale file.
        produto(QStringLiteral("2"), QStringLiteral("FEIJAO"),
                {{QStringLiteral("quantidade"), 3},
                 {QStringLiteral("precovenda"), QStringLiteral("12.5")},
                 {QStringLiteral("unidade"), QStringLiteral("KG")},
                 {QStringLiteral("codigobarras"), QStringLiteral("12")}});
        // Replaces the opener with a recorder, so an export only notes the path in abertos and
        // starts no outside program.
        produtos::setAbridorDeArquivos([this](const QString& p) { abertos << p; });
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture, so it must be removed before the fixture
        // is destroyed, or a later export would write through a dangling pointer.
        produtos::setAbridorDeArquivos(nullptr);
        ListagensTeste::TearDown();
    }
    // The register shown and its products filtered.
    void filtrar(T_FrmProdutos& f)
    {
        // Register mode has to be set before the form is shown.
        f.modoPesquisa = false;
        mostrar(f);
        escolherAba(f.PageControl1, QStringLiteral("Filtrar produtos"));
        clicar(f, QStringLiteral("Filtrar"));
        // On a mismatch ASSERT marks the test as failed but returns only from this helper; the
        // calling test carries on.
        ASSERT_EQ(produtos::dados().ClientDataSetPrd1Pesq.recordCount(), 2);
    }
    // The texts placed on each page of the preview, kept when it opens.
    void guardarPrevia(Responder& r)
    {
        // The texts are copied while the dialog is alive. The cast is to a reference, so a dialog
        // other than the preview throws std::bad_cast instead of being read as one.
        r.onDialog([this](QDialog& d) {
            // Starts afresh for each preview, so the second table of a test is not mixed with the
            // pages of the first.
            paginas.clear();
            for (const auto& runs : dynamic_cast<report::PreviewWindow&>(d).document().textRuns) {
                QStringList textos;
                for (const report::TextRun& t : runs)
                    textos << t.text;
                paginas.push_back(textos);
            }
            return int(QDialog::Rejected);
        });
    }
    // The save dialog answered with a file of the test's folder.
    static void salvarComo(Responder& r, const QString& caminho)
    {
        // The path is captured by value because the handler runs later, when the dialog opens and
        // this function has already returned.
        r.onDialog([caminho](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(caminho);
            return int(QDialog::Accepted);
        });
    }
    // Pages count from 0. A page that does not exist gives an empty string, so the contains checks
    // fail instead of reading out of range. Texts are joined with a line break, hence the "==> \n"
    // between a label and its value in the checks.
    QString pagina(int i = 0) const { return paginas.size() > size_t(i) ? paginas[size_t(i)].join(u'\n') : QString(); }

    QTemporaryDir home;
    std::vector<QStringList> paginas;
    QStringList abertos;
};

TEST_F(RegistroListagensTeste, StandardListFromTheImprimirMenuWithTheKeys)
{
    Responder r;
    guardarPrevia(r);
    T_FrmProdutos f;
    filtrar(f);
    // The drop-down opens on the click; Down and Enter on it choose its first entry.
    bool aberto = false;
    // Queued before the click, so the keys arrive from the event loop once the menu is up. The
    // captured references stay valid because both variables live until the test ends.
    QTimer::singleShot(0, [&f, &aberto] {
        aberto = f.menuImprimir->isVisible();
        QTest::keyClick(f.menuImprimir, Qt::Key_Down);
        QTest::keyClick(f.menuImprimir, Qt::Key_Return);
    });
    clicar(f.btImprimir);
    aguardar();
    EXPECT_TRUE(aberto);
    // Fatal, since without a preview there are no pages and each text check below would only
    // repeat the same failure.
    ASSERT_EQ(r.dialogCount(), 1);
    const QString p = pagina();
    EXPECT_TRUE(p.contains(QStringLiteral("RELATÓRIO DE PRODUTOS PADRÃO  - Filtro"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("Situação: Todos Marcados: não."))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("ARROZ")));
    EXPECT_TRUE(p.contains(QStringLiteral("FEIJAO")));
    EXPECT_TRUE(p.contains(QStringLiteral("Fim do relatório----")));
    // 10 x 100 + 3 x 12.5 = 1,037.50.
    EXPECT_TRUE(p.contains(QStringLiteral("Total para venda ==> \n      1,037.50"))) << p.toStdString();
    // Only ARROZ has a cost: 10 x 6 = 60.00.
    EXPECT_TRUE(p.contains(QStringLiteral("Total dos custos ==> \n         60.00"))) << p.toStdString();
    // The filter and the grid stay as they were.
    EXPECT_EQ(produtos::dados().ClientDataSetPrd1Pesq.recordCount(), 2);
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
}

TEST_F(RegistroListagensTeste, ListsStopWithoutRowsOrWithoutAFilter)
{
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    // The register opened on its first products, no filter run yet.
    for (QAction* a : f.menuImprimir->actions())
        if (a->text() == QStringLiteral("Impressão Padrão"))
            a->trigger();
    EXPECT_EQ(r.lastText(), QStringLiteral("Escolha antes um tipo de filtro !"));
    // With the table emptied, the filter does run but finds nothing, so the stop changes from the
    // missing filter to the missing rows. filtrar() cannot serve here because it demands two rows.
    c.exec(QStringLiteral("delete from produtos"));
    escolherAba(f.PageControl1, QStringLiteral("Filtrar produtos"));
    clicar(f, QStringLiteral("Filtrar"));
    f.menuImprimir->actions().first()->trigger();
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhum ítem para imprimir !"));
    // Both stops come before any preview is opened.
    EXPECT_EQ(r.dialogCount(), 0);
}

TEST_F(RegistroListagensTeste, PriceTableWithInterestAndTheCostBoxRight)
{
    Responder r;
    T_FrmProdutos f;
    filtrar(f);
    escolherAba(f.PageControl1, QStringLiteral("Opções e ferramentas"));
    EXPECT_TRUE(f.chkUsaTabela->isChecked());
    guardarPrevia(r);
    clicar(f, QStringLiteral("Tabela de preço"));
    const QString p = pagina();
    EXPECT_TRUE(p.contains(QStringLiteral("TABELA DE PREÇOS - Pela tabela de juros"))) << p.toStdString();
    // Headings are cut to six characters, "30 DIAS" becoming "30 DIA", and the three columns
    // without an interest row stay empty.
    EXPECT_TRUE(p.contains(QStringLiteral("[30 DIA][60 DIA][][][]"))) << p.toStdString();
    // ARROZ at 100 plus 5% for 30 days; the next check is the same price plus 10% for 60 days.
    EXPECT_TRUE(p.contains(QStringLiteral("105.00"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("110.00"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("Produtos listados  ==>"))) << p.toStdString();
    EXPECT_EQ(f.MatrizPrecos.size(), 5u);
    // Without the right to see costs, "Incluir custo" does not stay ticked.
    c.exec(QStringLiteral("update senhas set Estvercustos = 'N'"));
    // The form was already open when the right was withdrawn, so this passes only if the right is
    // looked up at the click.
    clicar(f.chkcusto);
    EXPECT_FALSE(f.chkcusto->isChecked());
    EXPECT_EQ(r.lastText(), QStringLiteral("Sem acesso a ver custos!"));
    // Unticked, the plain table.
    clicar(f.chkUsaTabela);
    guardarPrevia(r);
    clicar(f, QStringLiteral("Tabela de preço"));
    EXPECT_TRUE(pagina().contains(QStringLiteral("[PRECO.PROM.]"))) << pagina().toStdString();
}

TEST_F(RegistroListagensTeste, ScaleFileAndSpreadsheetSavedWhereTheOperatorSays)
{
    Responder r;
    T_FrmProdutos f;
    filtrar(f);
    escolherAba(f.PageControl1, QStringLiteral("Opções e ferramentas"));
    const QString balanca = home.filePath(QStringLiteral("itens.txt"));
    salvarComo(r, balanca);
    clicar(f, QStringLiteral("Exportar MGV5"));
    // Opened without the Text flag, which would turn each \r\n into \n and hide the line endings
    // being checked.
    QFile arq(balanca);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    // In ARROZ's line, barcode 789 is padded to 000789, the price 100.00 becomes 010000 and the 5
    // days to expiry become 005. FEIJAO gives 000012, 001250 and 000, and has 0 instead of 1 in
    // the fifth place because it is sold by KG.
    EXPECT_EQ(arq.readAll(), QByteArray("01011000789010000005ARROZ                    \r\n"
                                        "01010000012001250000FEIJAO                   \r\n"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Arquivo exportado com sucesso para \r\"") + balanca + u'"');

    // The spreadsheet: no cost without the right.
    c.exec(QStringLiteral("update senhas set Estvercustos = 'N'"));
    const QString planilha = home.filePath(QStringLiteral("produtos.xlsx"));
    salvarComo(r, planilha);
    clicar(f, QStringLiteral("Exportar Excel"));
    // Holds the spreadsheet alone: the scale file saved earlier was not handed to the opener.
    EXPECT_EQ(abertos, QStringList({planilha}));
    EXPECT_EQ(r.lastText(), QStringLiteral("Listagem exportada, clique na barra de tarefas e abra o Excel"));
    const auto cel = celulasXlsx(planilha);
    // The cost column keeps its heading, but F2 must be missing although ARROZ has a cost of 6.
    // Columns therefore do not shift when the right is absent.
    EXPECT_EQ(cel.value(QStringLiteral("F1")).valor, QStringLiteral("CUSTO"));
    // The code is written as a text cell ("s"), while the price in G3 is a number ("n").
    EXPECT_EQ(cel.value(QStringLiteral("A2")), (CelulaXlsx{QStringLiteral("s"), QStringLiteral("1")}));
    EXPECT_FALSE(cel.contains(QStringLiteral("F2")));
    EXPECT_EQ(cel.value(QStringLiteral("G3")), (CelulaXlsx{QStringLiteral("n"), QStringLiteral("12.5")}));
    EXPECT_TRUE(f.pnlControles->isEnabled());
}

TEST_F(RegistroListagensTeste, PriceChangedPanelSelectsTheDaysProductsAndTheListsPrintThem)
{
    c.exec(QStringLiteral("update produtos set dataaltpreco = '2026-03-09' where codigo = '2'"));
    // The same product also exists in branch 00002 with the same date of change. The count of one
    // row further down shows that this copy is not added to the list.
    produto(QStringLiteral("2"), QStringLiteral("FEIJAO"), {{QStringLiteral("dataaltpreco"), QDate(2026, 3, 9)}},
            QStringLiteral("produtosfilial"), QStringLiteral("00002"));
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    QAction* item = nullptr;
    for (QAction* a : f.PopupMenu1->actions())
        if (a->text() == QStringLiteral("Produtos c/ preços &Alterados"))
            item = a;
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* painel = f.findChild<QFrame*>(QStringLiteral("pnlPrecosAlterados"));
    ASSERT_TRUE(painel && painel->isVisible());
    // Both ends of the period come filled with the only date of change in the data, so OK can be
    // clicked without typing.
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("dtInicio"))->date(), QDate(2026, 3, 9));
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("dtFinal"))->date(), QDate(2026, 3, 9));
    clicar(f, QStringLiteral("OK"));
    EXPECT_FALSE(painel->isVisible());
    EXPECT_EQ(f.lblFiltro->text(), QStringLiteral("Produtos c/preços alterados"));
    ASSERT_EQ(produtos::dados().ClientDataSetPrd1Pesq.recordCount(), 1);
    // This flag matters to the printing below: a list asked for with no filter run stops with a
    // message.
    EXPECT_TRUE(f.filtroActive);
    guardarPrevia(r);
    f.menuImprimir->actions().first()->trigger();
    const QString p = pagina();
    EXPECT_TRUE(p.contains(QStringLiteral("FEIJAO")));
    EXPECT_FALSE(p.contains(QStringLiteral("ARROZ")));
    EXPECT_TRUE(p.contains(QStringLiteral("Produtos listados ==> \n1"))) << p.toStdString();
}

} // namespace registro_listagens_teste
