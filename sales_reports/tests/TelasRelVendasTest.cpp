// The sales-by-product report, the monthly sales and the chart driven as a person drives them: clicks
// on the buttons, tabs and options, the listings caught in their previews, the spreadsheet's cells,
// the chart saved through its file dialog; the cash screens' roads; the refusals.
#include "customers/Servicos.h"
#include "platform/chart/Grafico.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/LeitorXlsx.h"
#include "platform/testkit/Messages.h"
#include "sales_reports/screens/MenuVendas.h"
#include "sales_reports/screens/T_frmGrafVendMensal.h"
#include "sales_reports/screens/T_frmRelVendasProdutos.h"
#include "sales_reports/screens/T_frmVendasMensal.h"
#include "sales_reports/screens/T_frmquery.h"
#include "sales_reports/tests/RelVendasTestBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Adds to the report fixture a way to read what a preview shows. The tests share one pattern: a
// handler is queued on the Responder, then a button is clicked, and the click returns only once
// the dialog it opened has been answered, so the captured values can be checked on the next line.
// A handler queued after the click would come too late.
class TelasRelVendas : public vendastest::RelVendasTest {
public:
    // The next preview's text, page by page, and its caption.
    static void capturar(testkit::Responder& r, QString& texto, QString* legenda = nullptr)
    {
        // The handler runs after capturar has returned, so texto and the target of legenda must
        // outlive the click that opens the preview. The cast is to a reference: a dialog of
        // another class throws std::bad_cast instead of passing as an empty text.
        r.onDialog([&texto, legenda](QDialog& d) {
            auto& p = dynamic_cast<report::PreviewWindow&>(d);
            QStringList paginas;
            for (const QStringList& pg : p.document().textPages)
                paginas << pg.join(u'\n');
            // A form feed on a row of its own parts the pages, so splitting the text at line
            // breaks still numbers the first page's rows from 0.
            texto = paginas.join(QStringLiteral("\n\f\n"));
            if (legenda)
                *legenda = p.windowTitle();
            return int(QDialog::Accepted);
        });
    }
};

} // namespace

TEST_F(TelasRelVendas, ListagensCurvaEPlanilhaPelosCliques)
{
    testkit::Responder r;
    QTemporaryDir dir;
    const QString planilha = dir.filePath(QStringLiteral("vendas.xlsx"));
    T_frmRelVendasProdutos f;
    QStringList abertos;
    // Both hooks are replaced before the window is used: the spreadsheet goes to the temporary
    // folder, and the request to open it is only recorded instead of starting another program.
    f.arquivoPlanilha = [&] { return planilha; };
    f.abrirArquivo = [&](const QString& a) { abertos << a; };
    testkit::mostrar(f);
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001"));
    // The working date of the fixture is 14/12/2026, and 30 days back from it is 14/11/2026.
    EXPECT_EQ(f.txtDatai->date(), QDate(2026, 11, 14)) << "hoje menos 30 dias";

    // The products listing, the totals with the loss deducted, and the statement viewer.
    QString texto;
    capturar(r, texto);
    testkit::clicar(f, QStringLiteral("Gerar Relatório"));
    EXPECT_TRUE(texto.contains(QStringLiteral("1-ARROZ"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("3-SABAO")));
    EXPECT_EQ(f.totais().venda, Currency::fromString(u"23.5")) << "a venda da filial menos a perda";
    // The statement can be viewed only after a listing has run, so this check has to follow the
    // click above.
    EXPECT_TRUE(f.BtnSql->isEnabled());
    r.onDialog([](QDialog& d) {
        const QString sql = dynamic_cast<T_frmquery&>(d).MemoSql->toPlainText();
        EXPECT_TRUE(sql.contains(QStringLiteral(" and codigofilial = :filial")));
        // The statement keeps the named parameter, and the viewer gives its value apart, so both
        // texts are looked for.
        EXPECT_TRUE(sql.contains(QStringLiteral(":filial = 00001")));
        return int(QDialog::Accepted);
    });
    testkit::clicar(f.BtnSql);
    // Viewing the statement uses it up: the button goes off here and needs another run of the
    // report.
    EXPECT_FALSE(f.BtnSql->isEnabled()) << "até a próxima execução";

    // The group listing with the spreadsheet: the tab and the options clicked.
    testkit::escolherAba(f.abas, QStringLiteral("Agrupamento"));
    // The group option is clicked while its tab is in front, because the clicks act on the
    // controls as a person's mouse would.
    testkit::clicarEm(f.optGrupos);
    testkit::clicarEm(f.chkExcel);
    // The same texto is used again: the handler assigns it whole, so nothing of the products
    // listing is left to satisfy the checks below.
    capturar(r, texto);
    testkit::clicar(f, QStringLiteral("Gerar Relatório"));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE PRODUTOS VENDIDOS - POR GRUPOS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Vendas do grupo")));
    EXPECT_EQ(r.lastText(), QStringLiteral("Dados exportados!"));
    // Comparing the whole list proves that the file was opened once, with the path given by the
    // hook.
    EXPECT_EQ(abertos, QStringList{planilha});
    // The saved file is read back from disk, keyed by cell reference such as B1, so the checks
    // cover what was written and not what the screen holds.
    const auto cel = testkit::celulasXlsx(planilha);
    EXPECT_EQ(cel.value(QStringLiteral("B1")).valor, QStringLiteral("GRUPO: Todos"));
    EXPECT_EQ(cel.value(QStringLiteral("A4")).valor, QStringLiteral("CODIGO"));
    // The figures are number cells, none a text in quotes.
    int numeros = 0;
    for (auto i = cel.cbegin(); i != cel.cend(); ++i) {
        // The comparison adds 1 for a cell of type "n" and 0 for another type.
        numeros += i.value().tipo == QStringLiteral("n");
        EXPECT_FALSE(i.value().valor.contains(u'\'')) << i.key().toStdString();
    }
    // A floor, not an exact count: it fails if the figures turn into text cells, yet lets columns
    // be added.
    EXPECT_GT(numeros, 10);

    // The ABC curve.
    testkit::escolherAba(f.abas, QStringLiteral("Curva ABC"));
    QString legenda;
    // The caption is asked for too, since it tells the curve's preview from the listings' previews
    // caught earlier.
    capturar(r, texto, &legenda);
    testkit::clicar(f, QStringLiteral("Mostrar Curva ABC"));
    EXPECT_EQ(legenda, QStringLiteral("Curva A B C"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Produtos A")));
    testkit::clicar(f, QStringLiteral("Sair"));
}

// Four windows are nested here: the report, the monthly sales, the chart and the file dialog. Each
// handler queues the next one just before the click that opens it, so the order of the queue
// follows the order of the windows.
TEST_F(TelasRelVendas, GraficoMensalSalvoEImpresso)
{
    testkit::Responder r;
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("meses.png"));
    T_frmRelVendasProdutos f;
    testkit::mostrar(f);
    // All branches are chosen before the charts are opened, because the expected December figure
    // is the sum of two branches.
    f.cboFilial->setCurrentText(QStringLiteral("Todas"));
    testkit::escolherAba(f.abas, QStringLiteral("Gráficos"));
    QString grade;
    bool salvo = false;
    r.onDialog([&](QDialog& d) {
        auto& m = dynamic_cast<T_frmVendasMensal&>(d);
        testkit::mostrar(m);
        // Row 0 holds the headings, so a month's row is its number: 12 is December, 11 is
        // November, and row 15 is the total. Column 1 holds the sales. The texts are copied now
        // because the grid belongs to a window that closes before the check.
        grade = m.StringGrid1->item(12, 1)->text() + u'|' + m.StringGrid1->item(11, 1)->text() + u'|' +
                m.StringGrid1->item(15, 1)->text();
        r.onDialog([&](QDialog& g) {
            auto& graf = dynamic_cast<T_frmGrafVendMensal&>(g);
            testkit::mostrar(graf);
            EXPECT_TRUE(graf.Chart1->rodape().startsWith(QStringLiteral("Total de Vendas :R$")));
            // A month without sales still has its point, so the series has 12 points although only
            // December has a figure in this period.
            EXPECT_EQ(graf.Chart1->series().front().pontos.size(), 12u);
            // One click has to turn the 3D view on, so the box must start unticked on this screen.
            // The rotation is checked with it.
            testkit::clicar(graf.chk3D);
            EXPECT_TRUE(graf.Chart1->tresD());
            EXPECT_EQ(graf.Chart1->rotacao(), 345);
            // The file dialog's handler is queued before the save button is clicked, and choosing
            // the file inside it stands for the person's choice.
            r.onDialog([&](QDialog& arq) {
                dynamic_cast<QFileDialog&>(arq).selectFile(png);
                return int(QDialog::Accepted);
            });
            testkit::clicar(graf.btSalvar);
            // QImage is null when the file does not exist or cannot be decoded, so this proves a
            // readable image and not just a file with the name. The flag is checked at the end of
            // the test, where it is still false if the innermost handler did not run.
            salvo = !QImage(png).isNull();
            testkit::clicar(graf, QStringLiteral("Fechar"));
            return int(QDialog::Accepted);
        });
        testkit::clicar(m, QStringLiteral("Gráficos"));
        testkit::clicar(m, QStringLiteral("Fechar"));
        return int(QDialog::Accepted);
    });
    testkit::clicar(f, QStringLiteral("Gráficos"));
    // November shows zero because the report's dates limit the chart: with December as the only
    // month with sales, its row and the total are both 73.50.
    EXPECT_EQ(grade, QStringLiteral("R$73.50|R$0.00|R$73.50"))
        << "dezembro das duas filiais somado; novembro fora do período do relatório";
    EXPECT_TRUE(salvo);
    EXPECT_FALSE(f.chkperdas->isChecked());
}

TEST_F(TelasRelVendas, MensalPeloMenuProcessaEImprime)
{
    // March sold 298.80 of an item without a recorded cost: its margin over the cost is said missing.
    item("vendaarquivo", "00001", "ANA", "2026-03-10", "9", "SERVICO", 1, 298.80, 0, 0, 298.80, 0, 0, "N", "SERVICOS",
         "", "", "", 0, "0001", "001", "", "");
    testkit::Responder r;
    T_frmVendasMensal m;
    testkit::mostrar(m);
    // Printing depends on the processed grid, so the button stays off until the sales have been
    // processed.
    EXPECT_FALSE(m.btImprimir->isEnabled());
    testkit::clicar(m, QStringLiteral("Processar vendas ..."));
    EXPECT_EQ(m.StringGrid1->item(0, 3)->text(), QStringLiteral("Lucro + R$"));
    EXPECT_EQ(m.StringGrid1->item(1, 0)->text(), QStringLiteral("Janeiro   :"));
    // With neither sale nor cost the margin is written as zero, which is kept apart from March
    // below, where there is a sale but no cost to divide by.
    EXPECT_EQ(m.StringGrid1->item(1, 4)->text(), QStringLiteral("00.00%")) << "sem venda nem custo";
    // March's profit is the whole sale: 298.80 less a cost of 0.
    EXPECT_EQ(m.StringGrid1->item(3, 3)->text(), QStringLiteral("R$298.80"));
    EXPECT_EQ(m.StringGrid1->item(3, 4)->text(), QStringLiteral("sem custo")) << "venda sem custo";
    EXPECT_EQ(m.StringGrid1->item(15, 0)->text(), QStringLiteral("TOTAL"));
    // The cell was not filled at all, so item() gives a null pointer. Reading its text here would
    // crash.
    EXPECT_EQ(m.StringGrid1->item(15, 4), nullptr) << "o total não tem margem";
    QString texto;
    capturar(r, texto);
    testkit::clicar(m, QStringLiteral("Imprimir"));
    const QStringList l = texto.split(u'\n');
    // Stops the test before the rows are indexed, since the checks below go as far as l[20].
    ASSERT_GT(l.size(), 21);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("RELATORIO MENSAL DE VENDAS - 2026")));
    EXPECT_TRUE(l[1].endsWith(QStringLiteral("Loja: Todas")));
    // The rows are counted from 0 and a month's row is its number plus 5: March is 3 + 5 = 8 and
    // December is 12 + 5 = 17.
    EXPECT_TRUE(l[8].endsWith(QStringLiteral("sem custo"))) << l[8].toStdString();
    EXPECT_TRUE(l[17].startsWith(QStringLiteral(" DEZEMBRO....:")));
    // The leading blanks are part of the check: they show the amount padded to its column and not
    // just present in the row.
    EXPECT_TRUE(l[17].contains(QStringLiteral("        R$73.50"))) << l[17].toStdString();
    EXPECT_TRUE(l[20].startsWith(QStringLiteral(" TOTAIS......:")));
}

// The chart of the monthly screen is a window like the others (title bar, not over the whole screen)
// and says what it reads: the sales of the tills already closed (a till's closing archives them, the
// daily closing is not needed), so a month without the sales of a till still open is understood.
TEST_F(TelasRelVendas, GraficoMensalEmJanelaDizQueLeOsCaixasFechados)
{
    testkit::Responder r;
    T_frmVendasMensal m;
    testkit::mostrar(m);
    testkit::clicar(m, QStringLiteral("Processar vendas ..."));
    // The expectations inside the handler would be skipped without a word if the chart did not
    // open, so this flag is checked after the click.
    bool visto = false;
    r.onDialog([&](QDialog& g) {
        auto& graf = dynamic_cast<T_frmGrafVendMensal&>(g);
        // The chart must be shown before the label is tested, because isVisible() is false for a
        // child of a hidden window.
        testkit::mostrar(graf);
        visto = true;
        EXPECT_FALSE(graf.isMaximized());
        EXPECT_FALSE(graf.isFullScreen());
        EXPECT_FALSE(graf.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(graf.windowFlags() & Qt::WindowTitleHint);
        EXPECT_EQ(graf.windowTitle(), QStringLiteral("Gráfico Mensal de Vendas"));
        EXPECT_LE(graf.height(), 700);
        EXPECT_TRUE(graf.lblVendasLidas->isVisible());
        EXPECT_EQ(graf.lblVendasLidas->text(),
                  QStringLiteral("Vendas lidas: as dos caixas já fechados (F6, \"Fechar caixa\"). As vendas de um caixa"
                                 " ainda aberto entram quando ele é fechado."));
        testkit::clicar(graf, QStringLiteral("Fechar"));
        return int(QDialog::Accepted);
    });
    testkit::clicar(m, QStringLiteral("Gráficos"));
    EXPECT_TRUE(visto);
}

TEST_F(TelasRelVendas, SemDireitoOuComFilialBloqueada)
{
    testkit::Responder r;
    // The right is withdrawn before the window is built, so both report buttons below meet an
    // operator without it.
    testkit::db().exec(QStringLiteral("update senhas set relvendas = 'N' where operador = 'ANA'"));
    T_frmRelVendasProdutos f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Gerar Relatório"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Você não pode visualizar relatórios de vendas !"));
    testkit::escolherAba(f.abas, QStringLiteral("Curva ABC"));
    testkit::clicar(f, QStringLiteral("Mostrar Curva ABC"));
    // The two refusals differ by a blank before the exclamation mark, and both texts are compared
    // in full.
    EXPECT_EQ(r.lastText(), QStringLiteral("Você não pode visualizar relatórios de vendas!"));
    // The right is given back so that the branch restriction added next is the only reason left
    // for a refusal.
    testkit::db().exec(QStringLiteral("update senhas set relvendas = 'S' where operador = 'ANA'"));
    testkit::db().exec(
        QStringLiteral("insert into restricoesfiliais (codigofilial, operador) values ('00001', 'ANA')"));
    testkit::clicar(f, QStringLiteral("Mostrar Curva ABC"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Operador com restrição de acesso a filial.!"));
    // Counted over the three refused clicks: none of them opened a preview.
    EXPECT_EQ(r.dialogCount(), 0) << "nada impresso";

    T_frmVendasMensal m;
    // The right is withdrawn after the screen is built and before it is shown. This screen refuses
    // by disabling the button, so no click or message is involved.
    testkit::db().exec(QStringLiteral("update senhas set relvendas = 'N' where operador = 'ANA'"));
    testkit::mostrar(m);
    EXPECT_FALSE(m.btProcessaVendas->isEnabled());
}

TEST_F(TelasRelVendas, GrupoVazioEPeriodoSemVendas)
{
    testkit::Responder r;
    T_frmRelVendasProdutos f;
    testkit::mostrar(f);
    testkit::escolherAba(f.abas, QStringLiteral("Agrupamento"));
    testkit::clicarEm(f.optGrupos);
    f.cboGrupo->setCurrentText(QString());
    testkit::clicar(f, QStringLiteral("Gerar Relatório"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Escolha um grupo!"));
    // Going back to the products option takes the group check out of the way, so that the next
    // click gets as far as the query.
    testkit::clicarEm(f.optProdutos);
    f.txtDatai->setDate(QDate(2026, 1, 1));
    f.txtDataf->setDate(QDate(2026, 1, 31));
    testkit::clicar(f, QStringLiteral("Gerar Relatório"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhuma venda no periodo!"));
    // Covers both clicks: an empty result gives a message and no blank preview.
    EXPECT_EQ(r.dialogCount(), 0);
}

TEST_F(TelasRelVendas, CaminhosDosRelatoriosDeCaixa)
{
    testkit::Responder r;
    QString texto;
    // The cash report: the open day of the working date.
    capturar(r, texto);
    // These entry points are called with no parent window and show the preview themselves, so the
    // handler has to be queued before the call.
    vendas::vendasPorProdutoDoDia(nullptr, QDate(2026, 12, 14));
    EXPECT_TRUE(texto.contains(QStringLiteral("3-SABAO"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("1-ARROZ")));
    // The cash-period report: its period, branch and operator, closed days, losses deducted.
    capturar(r, texto);
    vendas::vendasPorProdutoPeriodo(nullptr, QDate(2026, 12, 1), QDate(2026, 12, 14), QStringLiteral("00001"),
                                    QStringLiteral("BIA"));
    // This text replaced the first one. SABAO is expected in both reports, so it is the absence of
    // ARROZ and the note on deducted totals that show the filters at work.
    EXPECT_TRUE(texto.contains(QStringLiteral("3-SABAO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("1-ARROZ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("* Totais estao sendo abatidos")));
}

TEST_F(TelasRelVendas, ApenasDoClienteEscolhidoSemAbaterPerdas)
{
    testkit::Responder r;
    // Ties the archived sales of product 3 to client 5, so a listing limited to that client must
    // keep SABAO and drop ARROZ.
    testkit::db().exec(QStringLiteral("update vendaarquivo set codigocliente = 5 where codigo = '3'"));
    const auto anterior = clientes::servicos().escolherCliente;
    clientes::servicos().escolherCliente = [](QWidget*, const clientes::PreCarga&) {
        clientes::ClienteEscolhido e; // left with Esc: the list's current customer still counts
        e.cliente = testkit::db().select(QStringLiteral("select 5 as codigo, 'JOSE' as nome"));
        return e;
    };
    T_frmRelVendasProdutos f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Buscar"));
    clientes::servicos().escolherCliente = anterior;
    EXPECT_EQ(f.txtnome->text(), QStringLiteral("JOSE"));
    QString texto;
    capturar(r, texto);
    testkit::clicar(f, QStringLiteral("Gerar Relatório"));
    EXPECT_TRUE(texto.contains(QStringLiteral("3-SABAO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("1-ARROZ")));
    EXPECT_FALSE(f.chkperdas->isChecked()) << "perdas nunca abatidas do relatório de um cliente";
    // With the deduction off, the loss total stays at zero instead of being worked out and merely
    // left out of the print.
    EXPECT_EQ(f.totais().perdasVenda, Currency());
}
