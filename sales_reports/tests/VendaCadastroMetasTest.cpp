// Sales by product registration date and the seller goals chart: the statement's rows for a small
// catalogue, the share against the branch's period total, the listing's pages and totals, the goal
// points of a month; both windows driven with keys and clicks.
#include "platform/chart/Grafico.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "sales_reports/MetasVendedor.h"
#include "sales_reports/VendaCadastroProduto.h"
#include "sales_reports/screens/ListagemVendaCadastro.h"
#include "sales_reports/screens/T_frmGrafMetaVendedor.h"
#include "sales_reports/screens/T_frmRelVendaCadPrd.h"
#include "sales_reports/tests/VendasTestBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>

namespace {

// A sale item of a closed day.
void itemCadPrd(const char* filial, const char* data, const char* codigo, double qtd, double preco, double custo,
                double total, const char* vendedor = "001", const char* cancelado = "N")
{
    // The total is stored as given and is not worked out from price and quantity, so a caller
    // states a return with both negative, as -1 and -10. The one cost value fills both cost
    // columns, and discount and charges are zero, so the expected sums depend only on the
    // arguments.
    testkit::db().exec(
        QStringLiteral(
            "insert into vendaarquivo (codigofilial, operador, data, codigo, produto, quantidade, embalagem, "
            "preco, custo, customedio, total, ratdesc, rateioencargos, cancelado, vendedor, documento) "
            "values (:f, 'ANA', :d, :c, 'ITEM', :q, 1, :p, :cu, :cu, :t, 0, 0, :ca, :v, 1)"),
        {{QStringLiteral("f"), QString::fromLatin1(filial)},
         {QStringLiteral("d"), QString::fromLatin1(data)},
         {QStringLiteral("c"), QString::fromLatin1(codigo)},
         {QStringLiteral("q"), qtd},
         {QStringLiteral("p"), preco},
         {QStringLiteral("cu"), custo},
         {QStringLiteral("t"), total},
         {QStringLiteral("ca"), QString::fromLatin1(cancelado)},
         {QStringLiteral("v"), QString::fromLatin1(vendedor)}});
}

// The next preview's pages, each a list of its rows.
void capturarPaginas(testkit::Responder& r, std::vector<QStringList>& paginas)
{
    // The pages are copied out of the preview, because the window is gone when the test reads
    // them. The vector must outlive the click that opens the dialog.
    r.onDialog([&paginas](QDialog& d) {
        paginas = dynamic_cast<report::PreviewWindow&>(d).document().textPages;
        return int(QDialog::Accepted);
    });
}

// Page and row count from 1, as on paper: page 1, row 8 reads paginas[0], element 7. A page
// outside the range gives an empty text, and so does a row, through QStringList::value, so a short
// listing fails an expectation instead of crashing the test.
QString linhaDe(const std::vector<QStringList>& paginas, int pagina, int linha)
{
    if (pagina < 1 || size_t(pagina) > paginas.size())
        return QString();
    return paginas[size_t(pagina - 1)].value(linha - 1);
}

// A small catalogue in which each product or sale stands for one reason to be counted or left out.
// The expected figures of the tests below are sums over these rows, so changing one row changes
// several of them.
class VendaCadPrdTest : public vendastest::VendasTest {
public:
    void SetUp() override
    {
        VendasTest::SetUp();
        // The tables are emptied after the base set-up has run, so that rows it may have put there
        // do not enter the sums.
        testkit::clearTables({"vendaarquivo", "produtos", "produtosfilial", "restricoesfiliais", "caixassoma"});
        Connection& c = testkit::db();
        // ARROZ NOVO registered in November at both branches, BOLO NOVO in November without sales,
        // CAFE VELHO in October, DOCE without a registration date.
        c.exec(QStringLiteral("insert into produtos (codigo, descricao, codigofilial, datacadastro) values "
                              "('1', 'ARROZ NOVO', '00001', '2026-11-10'), ('2', 'BOLO NOVO', '00001', '2026-11-20'), "
                              "('3', 'CAFE VELHO', '00001', '2026-10-01'), ('4', 'DOCE', '00001', null)"));
        // Branch 00002 takes its products from this table, while 00001 takes them from produtos.
        // That is why ARROZ NOVO is entered twice.
        c.exec(QStringLiteral("insert into produtosfilial (codigo, descricao, codigofilial, datacadastro) values "
                              "('1', 'ARROZ NOVO', '00002', '2026-11-10')"));
        itemCadPrd("00001", "2026-10-30", "1", 5, 10, 6, 50); // before the period's start
        itemCadPrd("00001", "2026-11-15", "1", 2, 10, 6, 20);
        itemCadPrd("00001", "2026-11-20", "1", -1, 10, 6, -10); // a return
        itemCadPrd("00001", "2026-12-05", "1", 1, 10, 6, 10);   // after the period's end
        itemCadPrd("00002", "2026-11-15", "1", 4, 10, 6, 40);   // another branch
        // CAFE has a sale inside the period, so only its registration date can keep it out of the
        // list. The same holds for DOCE below, which has no date at all.
        itemCadPrd("00001", "2026-11-15", "3", 3, 5, 2, 15);
        itemCadPrd("00001", "2026-11-16", "4", 1, 5, 2, 5);
    }
};

} // namespace

TEST_F(VendaCadPrdTest, SoOsProdutosCadastradosNoPeriodoComVendasDaFilial)
{
    const auto l =
        vendacadastro::consultar(testkit::db(), {QStringLiteral("00001"), QDate(2026, 11, 1), QDate(2026, 11, 30)});
    // An assertion that stops the test, because the lines after it read l[0].
    ASSERT_EQ(l.size(), 1u) << "BOLO sem venda, CAFE cadastrado antes, DOCE sem data de cadastro";
    EXPECT_EQ(l[0].codigo, QStringLiteral("1"));
    EXPECT_EQ(l[0].datacadastro, QDate(2026, 11, 10));
    // The registration period picks the products, while the sales run from its start and go on
    // past its end: 2 - 1 + 1 = 2, with the 5 units of October left out. The cost follows these
    // units: 2 x 6 = 12.
    EXPECT_EQ(l[0].quantidade, Currency::fromUnits(2)) << "2 + 1 depois do fim - 1 devolvido; outubro fora";
    EXPECT_EQ(l[0].custo, Currency::fromUnits(12));
    // The return lowers the quantity but raises this amount: 20 + 10 + 10 = 40. The share printed
    // later rests on this figure.
    EXPECT_EQ(l[0].venda, Currency::fromUnits(40)) << "a devolução soma as unidades ao preço";

    const auto f2 =
        vendacadastro::consultar(testkit::db(), {QStringLiteral("00002"), QDate(2026, 11, 1), QDate(2026, 11, 30)});
    ASSERT_EQ(f2.size(), 1u) << "a filial 00002 lê produtosfilial e só os seus itens";
    // Only the 4 units sold at 00002 count, although 00001 sold the same product code in the same
    // days.
    EXPECT_EQ(f2[0].quantidade, Currency::fromUnits(4));
}

TEST_F(VendaCadPrdTest, ParticipacaoDaListaNoTotalDoPeriodo)
{
    // The share is 100 - (period / listed - 1) x 100. Equal amounts give 100, 80 against 40 gives
    // 100 - 100 = 0, and 20 against 40 gives 100 + 50 = 150. With nothing listed there is no
    // divisor, so the result is empty and not zero.
    struct Caso {
        int periodo, listado;
        std::optional<Currency> esperado;
    };
    const Caso casos[] = {{40, 40, Currency::fromUnits(100)},
                          {80, 40, Currency()},
                          {20, 40, Currency::fromUnits(150)},
                          {40, 0, std::nullopt}};
    for (const Caso& c : casos)
        EXPECT_EQ(vendacadastro::participacao(Currency::fromUnits(c.periodo), Currency::fromUnits(c.listado)),
                  c.esperado)
            << c.periodo << " / " << c.listado;
}

TEST_F(VendaCadPrdTest, QuebraDePaginaETotaisForaDoRodape)
{
    vendacadastro::CabecalhoListagem c;
    c.fantasia = QStringLiteral("CASA DAS VENDAS");
    c.filial = QStringLiteral("00001 - Matriz");
    c.usuario = QStringLiteral("ANA");
    c.inicio = QDate(2026, 11, 1);
    c.fim = QDate(2026, 11, 30);
    // A fixed date and time keeps the printed heading the same on each run.
    c.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30));
    c.rodapeTitulo = QStringLiteral("TOLV.net");
    c.rodapeVersao = QStringLiteral("1.0");
    std::vector<vendacadastro::Linha> linhas;
    // A page takes 52 items, on rows 8 to 59, so 53 is the smallest number that needs a second
    // page. Each item costs 6 and sells for 10, which gives 318 of cost, 530 of sales and 212 of
    // profit.
    for (int i = 1; i <= 53; ++i)
        linhas.push_back({QString::number(i), QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')),
                          QDate(2026, 11, 10), Currency::fromUnits(1), Currency::fromUnits(6),
                          Currency::fromUnits(10)});
    const report::TextReport r = vendacadastro::listagem(linhas, Currency::fromUnits(1060), c);
    // 53 items of 10.00: 530.00 listed against 1,060.00 sold in the period.
    ASSERT_EQ(r.page(), 2);
    // Pages are asked for from 1 but the rows in the list count from 0, so p1[7] is row 8 and
    // p1[59] is row 60.
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[1].startsWith(QStringLiteral("TOTAL VENDA PELA DATA DE CADASTRO DO PRODUTO")));
    EXPECT_TRUE(p1[2].endsWith(QStringLiteral("Usuario:ANA")));
    // The text is compared exactly, with no blank between "de" and the date.
    EXPECT_EQ(p1[3], QStringLiteral("Periodo cadastro: de01/11/2026 Ate: 30/11/2026"));
    EXPECT_TRUE(p1[7].startsWith(QStringLiteral(" 1-P01"))) << p1[7].toStdString();
    EXPECT_TRUE(p1[58].startsWith(QStringLiteral(" 52-P52")));
    EXPECT_TRUE(p1[59].endsWith(QStringLiteral("continua..."))) << "linha 60";
    EXPECT_EQ(p1[62], QStringLiteral("Ass. Estoquista:"));
    EXPECT_EQ(p1[63], QString(80, u'='));
    EXPECT_TRUE(p1[64].endsWith(QStringLiteral("Pagina: 001")));
    EXPECT_TRUE(p2[7].startsWith(QStringLiteral(" 53-P53"))) << "o 53º item na linha 8 da página seguinte";
    // The totals follow the last item at once: a rule, the totals and, at the end of the five
    // rows, the period's amount and the share.
    EXPECT_EQ(p2[8], QString(80, u'='));
    EXPECT_TRUE(p2[9].startsWith(QStringLiteral("TOTAIS R$:")));
    // Condensed texts overlap in the one-character-per-column dump: the last column shows whole.
    EXPECT_TRUE(p2[9].endsWith(QStringLiteral("212.00"))) << "lucro 530 - 318: " << p2[9].toStdString();
    EXPECT_TRUE(p2[11].contains(QStringLiteral("R$1,060.00"))) << p2[11].toStdString();
    EXPECT_TRUE(p2[12].contains(QStringLiteral("R$530"))) << p2[12].toStdString();
    EXPECT_TRUE(p2[12].endsWith(QStringLiteral("%0.00"))) << "100 - (1060 / 530 - 1) x 100: " << p2[12].toStdString();

    // 52 items end on row 59: the five rows of totals start the next page instead of reaching the footer.
    linhas.pop_back();
    // Currency() is a period total of zero, so the share is 100 - (0 / 520 - 1) x 100 = 200.
    const report::TextReport r52 = vendacadastro::listagem(linhas, Currency(), c);
    ASSERT_EQ(r52.page(), 2);
    // The first page still announces a continuation, although only the totals are carried over.
    EXPECT_TRUE(r52.pageLines(1)[59].endsWith(QStringLiteral("continua...")));
    // With no item on this page the rule takes row 8, so the share moves up to index 11 from index
    // 12 above.
    EXPECT_EQ(r52.pageLines(2)[7], QString(80, u'='));
    EXPECT_TRUE(r52.pageLines(2)[11].endsWith(QStringLiteral("%200.00"))) << "total do período zero";
}

TEST_F(VendaCadPrdTest, ImprimePelasTeclasComOTotalDaFilialNoPeriodo)
{
    testkit::Responder r;
    T_frmRelVendaCadPrd f;
    testkit::mostrar(f);
    // The test moves on with Return alone from here, so the first focus has to be right for the
    // keys to reach the intended fields.
    EXPECT_EQ(testkit::focado(), f.cboFilial);
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::focado(), f.DataIni);
    // The date is typed as eight digits, day first, and the field supplies the separators.
    testkit::digitar(QStringLiteral("01112026"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::focado(), f.DataFim);
    testkit::digitar(QStringLiteral("30112026"));
    std::vector<QStringList> paginas;
    // Queued before the print button is clicked, because the preview opens inside that click.
    capturarPaginas(r, paginas);
    testkit::clicar(f.btimprimir);
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
    // The branch's sales from 01/11 to the working date 14/12: 20 - 10 + 10 + 15 + 5.
    EXPECT_EQ(f.ReceitaVenda, Currency::fromUnits(40));
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(linhaDe(paginas, 1, 1), QStringLiteral("CASA DAS VENDAS"));
    EXPECT_TRUE(linhaDe(paginas, 1, 3).startsWith(QStringLiteral("Filial: 00001 ")));
    EXPECT_TRUE(linhaDe(paginas, 1, 8).startsWith(QStringLiteral(" 1-ARROZ NOVO")))
        << linhaDe(paginas, 1, 8).toStdString();
    // A single item on row 8 puts the rule on row 9, the totals on row 10 and the share on row 13.
    EXPECT_TRUE(linhaDe(paginas, 1, 10).startsWith(QStringLiteral("TOTAIS R$:")));
    // The list shows 40 for ARROZ NOVO alone, and the branch sold 40 net over all its products, so
    // 100 - (40 / 40 - 1) x 100 = 100.
    EXPECT_TRUE(linhaDe(paginas, 1, 13).contains(QStringLiteral("%100.00"))) << "iguais: 100";
    testkit::clicar(f, QStringLiteral("Sair"));
}

TEST_F(VendaCadPrdTest, RecusasDoPeriodoEDaFilialBloqueada)
{
    testkit::Responder r;
    T_frmRelVendaCadPrd f;
    testkit::mostrar(f);
    // The end is set before the start, which must stop the run ahead of any query or preview.
    f.DataIni->setDate(QDate(2026, 11, 30));
    f.DataFim->setDate(QDate(2026, 11, 1));
    testkit::clicar(f.btimprimir);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("A data final não pode ser anterior à data inicial !")});
    EXPECT_EQ(r.dialogCount(), 0) << "nada impresso";

    // An operator barred from the branch: the refusal, and the listing with a period total of zero.
    r.clear();
    testkit::db().exec(
        QStringLiteral("insert into restricoesfiliais (codigofilial, operador) values ('00001', 'ANA')"));
    // Valid dates again, so the branch restriction is the only obstacle left in this second part.
    f.DataIni->setDate(QDate(2026, 11, 1));
    f.DataFim->setDate(QDate(2026, 11, 30));
    std::vector<QStringList> paginas;
    // A preview is expected even after the refusal: the message stops the reading of the period
    // total, not the listing.
    capturarPaginas(r, paginas);
    testkit::clicar(f.btimprimir);
    // The responder was cleared above, so this counts only the messages of the second click.
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].texto, QStringLiteral("Operador com restrição de acesso a filial.!"));
    EXPECT_EQ(r.messages()[0].tipo, u'I');
    EXPECT_TRUE(f.ReceitaVenda.isZero());
    EXPECT_TRUE(linhaDe(paginas, 1, 13).contains(QStringLiteral("%200.00"))) << "100 - (0 / 40 - 1) x 100";
}

namespace {

// Sellers and sales for one month, chosen so that the percentages are round. Each extra row would
// change a result if its filter failed: the cancelled sale, the inactive seller, and the same
// seller code at another branch.
class MetasVendedorTest : public vendastest::VendasTest {
public:
    void SetUp() override
    {
        VendasTest::SetUp();
        testkit::clearTables({"vendaarquivo"});
        Connection& c = testkit::db();
        // The code '000' leaves the operator tied to no seller, so the chart's seller list stays
        // open to choice. The last test changes it to '002' to check the opposite.
        c.exec(QStringLiteral("update senhas set relmetasvendas = 'S', codigovendedor = '000' where operador = 'ANA'"));
        // Seller 001 has a goal of 2600 over 26 selling days, which is 100 a day. Seller 002 has a
        // goal of zero, to exercise the division by it.
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome, ativo, cotamensal) values "
                              "('00001', '001', 'JOAO', 'S', 2600), ('00001', '002', 'MARIA', 'S', 0), "
                              "('00001', '003', 'PARADO', 'N', 100), ('00002', '001', 'OUTRO', 'S', 999)"));
        // August 2026 has five Sundays (2, 9, 16, 23, 30): 26 selling days, a daily goal of 100.
        itemCadPrd("00001", "2026-08-03", "1", 1, 100, 50, 100);
        itemCadPrd("00001", "2026-08-04", "1", 1, 50, 20, 50);
        itemCadPrd("00001", "2026-08-04", "1", 1, 70, 20, 70, "001", "S"); // cancelled
        itemCadPrd("00001", "2026-08-09", "1", 1, 30, 20, 30);             // a Sunday
        itemCadPrd("00002", "2026-08-03", "1", 1, 500, 20, 500);           // the namesake code elsewhere
        // Seller 002 does sell on this day, so the zero bar expected later comes from the goal and
        // not from a lack of sales.
        itemCadPrd("00001", "2026-08-03", "1", 1, 80, 20, 80, "002");
    }
};

} // namespace

TEST_F(MetasVendedorTest, PontosDoMesComCincoDomingos)
{
    const metas::Desempenho d = metas::calcular(testkit::db(), QStringLiteral("00001"), QStringLiteral("001"),
                                                QDate(2026, 8, 1), QDate(2026, 8, 31));
    // The Sundays are taken off the 31 days of August: 31 - 5 = 26.
    EXPECT_EQ(d.diasVenda, 26);
    EXPECT_EQ(d.metaDiaria, Currency::fromUnits(100));
    // Only days with sales become points. The other days of the month have none, so three are
    // expected.
    ASSERT_EQ(d.dias.size(), 3u);
    QStringList pontos;
    // Each point is the day's sales as a percentage of the daily goal: 100, 50 and 30 against 100.
    // The cancelled 70 would have lifted 4/8 to 120. The labels carry no leading zeros.
    for (const metas::Dia& dia : d.dias)
        pontos << dia.rotulo + u'=' + dia.realizado.toString(2);
    EXPECT_EQ(pontos,
              (QStringList{QStringLiteral("3/8=100.00"), QStringLiteral("4/8=50.00"), QStringLiteral("9/8=30.00")}))
        << "a meta diária exata dá 100; o cancelado e a outra filial ficam de fora; o domingo vendido tem barra";

    const metas::Desempenho semMeta = metas::calcular(testkit::db(), QStringLiteral("00001"), QStringLiteral("002"),
                                                      QDate(2026, 8, 1), QDate(2026, 8, 31));
    // The day with a sale is still listed for a seller without a goal, with a percentage of zero
    // in place of a division by zero.
    ASSERT_EQ(semMeta.dias.size(), 1u);
    EXPECT_TRUE(semMeta.dias[0].realizado.isZero()) << "meta zero: barras de zero";

    struct Caso {
        QDate inicio, fim;
    };
    // The end offered is the start plus 30 days, not the end of the month: 1 January gives 31
    // January, while 1 February 2026 runs past its 28 days to 3 March.
    for (const Caso& c : {Caso{QDate(2026, 1, 1), QDate(2026, 1, 31)}, Caso{QDate(2026, 2, 1), QDate(2026, 3, 3)}})
        EXPECT_EQ(metas::fimAoEntrar(c.inicio), c.fim) << c.inicio.toString(Qt::ISODate).toStdString();
}

TEST_F(MetasVendedorTest, GraficoPelasTeclasSalvoComoPng)
{
    testkit::Responder r;
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("metas.png"));
    T_frmGrafMetaVendedor f;
    testkit::mostrar(f);
    // Open to choice because the fixture's operator is tied to no seller.
    EXPECT_TRUE(f.cboVendedor->isEnabled());
    EXPECT_TRUE(f.chk3D->isChecked());
    testkit::clicarEm(f.cboFilial);
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001 Matriz"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::focado(), f.cboVendedor);
    // Two of the four sellers entered: the inactive 003 is left out, and so is the 001 of branch
    // 00002.
    EXPECT_EQ(f.cboVendedor->count(), 2) << "os ativos da filial";
    testkit::escolherComMouse(f.cboVendedor, QStringLiteral("001"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::focado(), f.dtInicial);
    testkit::digitar(QStringLiteral("01082026"));
    testkit::tecla(Qt::Key_Return);
    // The end date is filled in when the focus reaches it, so the start must be typed and left
    // with Return first.
    EXPECT_EQ(f.dtFinal->date(), QDate(2026, 8, 31)) << "início + 30 dias ao entrar";
    testkit::clicar(f.BitBtn1);
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
    const auto& s = f.Chart1->series();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].nome, QStringLiteral("Meta"));
    ASSERT_EQ(s[0].pontos.size(), 3u);
    EXPECT_EQ(s[0].pontos[0].rotulo, QStringLiteral("3/8"));
    // The goal is drawn as a constant 100 on each day that has a point, which makes the bars
    // beside it read as percentages.
    EXPECT_EQ(s[0].pontos[2].valor, 100.0);
    EXPECT_EQ(s[1].nome, QStringLiteral("Realizado"));
    EXPECT_EQ(s[1].pontos[1].valor, 50.0);
    // The mark is the percentage, not the amount sold: the two happen to be equal here because the
    // daily goal is 100.
    EXPECT_EQ(f.Chart1->textoMarca(s[1], s[1].pontos[0]), QStringLiteral("100 %"));
    EXPECT_EQ(f.Chart1->textoMarca(s[0], s[0].pontos[0]), QString()) << "a meta sem marcas";
    EXPECT_EQ(f.Chart1->rodape(), QStringLiteral("Vendedor: 001 JOAO Período: 01/08/2026 a 31/08/2026"));
    // The 3D view starts on in this window, so a single click has to turn it off.
    testkit::clicar(f.chk3D);
    EXPECT_FALSE(f.Chart1->tresD());

    // The answer is set before the click and declines the question, so the test stops at the
    // confirmation and sends nothing to a printer.
    r.answer(false);
    testkit::clicar(f.btImprimir);
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].texto,
              QStringLiteral("O grafico será enviado para a impressoa padrão.\r\rDeseja continuar?"));
    // The order of the buttons is part of the check, with "no" first.
    EXPECT_EQ(r.messages()[0].botoes, (std::vector<TMyButtons>{mbNao, mbSim}));

    r.onDialog([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(png);
        return int(QDialog::Accepted);
    });
    testkit::clicar(f.btSalvar);
    // The image is read back from the file, which proves both that it was written and that it can
    // be decoded.
    const QImage img(png);
    EXPECT_FALSE(img.isNull());
    // The saved picture has this size, whatever size the window has on the screen.
    EXPECT_EQ(img.size(), QSize(1000, 600));
    testkit::clicar(f, QStringLiteral("Fechar"));
}

TEST_F(MetasVendedorTest, RecusasEVendedorDoOperador)
{
    testkit::Responder r;
    {
        // The inner block closes this window before the operator's seller is changed, since the
        // second window must be built with the new value.
        T_frmGrafMetaVendedor f;
        testkit::mostrar(f);
        // The text is emptied after the window is shown, which overrides whatever seller it
        // offered.
        f.cboVendedor->setEditText(QString());
        testkit::clicar(f.BitBtn1);
        EXPECT_EQ(r.lastText(), QStringLiteral("Selecione o vendedor !"));
        // The refusal also takes the person back to the field that has to be filled.
        EXPECT_EQ(testkit::focado(), f.cboVendedor);
        // A period of one Sunday has no selling day: a message and nothing drawn.
        f.cboVendedor->setEditText(QStringLiteral("001 JOAO"));
        // This Sunday even has a sale of 30, yet taking off the Sunday leaves zero selling days,
        // so there is nothing to divide the monthly goal by.
        f.dtInicial->setDate(QDate(2026, 8, 9));
        f.dtFinal->setDate(QDate(2026, 8, 9));
        testkit::clicar(f.BitBtn1);
        EXPECT_EQ(r.lastText(), QStringLiteral("O período escolhido não tem dias de venda !"));
        // The series stay in the chart with no points, so series()[0] can still be read after the
        // refusal.
        EXPECT_TRUE(f.Chart1->series()[0].pontos.empty());
    }
    testkit::db().exec(QStringLiteral("update senhas set codigovendedor = '002' where operador = 'ANA'"));
    T_frmGrafMetaVendedor f;
    testkit::mostrar(f);
    // The seller is chosen by the window itself, with no click, and the list is then locked.
    EXPECT_EQ(f.cboVendedor->currentText(), QStringLiteral("002"));
    EXPECT_FALSE(f.cboVendedor->isEnabled()) << "o operador ligado a um vendedor só vê o seu";
}
