// The returned products report (by product, per document, by group) and the returned items report:
// the rows the filters select, the listings' headings, subtotals and totals, the page checks, and
// both windows driven with keys and clicks; the refusals with their texts.
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "products/Servicos.h"
#include "sales_reports/RelatoriosDevolucao.h"
#include "sales_reports/screens/ListagensDevolucao.h"
#include "sales_reports/screens/T_frmRelProdDev.h"
#include "sales_reports/screens/T_frmRelatorioItensDevolucao.h"
#include "sales_reports/tests/VendasTestBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// One row of an items table. Returns carry a negative quantity and total, sales positive ones.
struct ItemDev {
    // Either "vendaarquivo", the closed days, or "venda", the open day; both take the same
    // columns.
    const char* tabela;
    const char* filial;
    const char* data;
    const char* codigo;
    const char* produto;
    const char* grupo;
    // The cost is for one unit and the total for the whole line: two of ARROZ have a cost of 6 and
    // a total of -20.
    double qtd, custo, total;
    // The sale among the test rows has 0 as its return number.
    int documento, numerodevolucao;
    const char* cancelado;
};

// Price, seller, maker, supplier, status and subgroup are the same for every row, so filters on
// them cannot tell the rows apart. The one cost fills both cost columns, which is why the
// listing's two cost totals come out equal.
void itemDev(const ItemDev& i)
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    // The table name goes in through arg because a name cannot be bound; the values are bound.
    testkit::db().exec(
        QStringLiteral("insert into %1 (codigofilial, operador, data, codigo, produto, quantidade, embalagem, preco, "
                       "custo, customedio, total, ratdesc, rateioencargos, cancelado, grupo, subgrupo, vendedor, "
                       "fornecedor, fabricante, situacao, documento, numerodevolucao) values (:f, 'ANA', :d, :c, :p, "
                       ":q, 1, 10, :cu, :cu, :t, 0, 0, :ca, :g, 'GERAL', '001', 'F1', 'FAB', 'Normal', :doc, :nd)")
            .arg(s(i.tabela)),
        {{QStringLiteral("f"), s(i.filial)},
         {QStringLiteral("d"), s(i.data)},
         {QStringLiteral("c"), s(i.codigo)},
         {QStringLiteral("p"), s(i.produto)},
         {QStringLiteral("q"), i.qtd},
         {QStringLiteral("cu"), i.custo},
         {QStringLiteral("t"), i.total},
         {QStringLiteral("ca"), s(i.cancelado)},
         {QStringLiteral("g"), s(i.grupo)},
         {QStringLiteral("doc"), i.documento},
         {QStringLiteral("nd"), i.numerodevolucao}});
}

// The next preview's pages and its caption.
void capturarDev(testkit::Responder& r, std::vector<QStringList>& paginas, QString* legenda = nullptr)
{
    // Has to be registered before the click that opens the preview. The handler keeps references
    // to the caller's variables, so these must live until the dialog has been shown. Another kind
    // of dialog makes the cast throw, so it cannot pass for a preview.
    r.onDialog([&paginas, legenda](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        paginas = p.document().textPages;
        if (legenda)
            *legenda = p.windowTitle();
        // Answers the dialog at once, so the window under test goes on without anyone closing the
        // preview.
        return int(QDialog::Accepted);
    });
}

// Uses rows written directly to the tables, both for the report functions called alone and for the
// window that calls them.
class ProdDevTest : public vendastest::VendasTest {
public:
    void SetUp() override
    {
        // The base set-up goes first; what it leaves in the five tables below is emptied before
        // the rows of this fixture go in.
        VendasTest::SetUp();
        testkit::clearTables({"venda", "vendaarquivo", "produtos", "grupos", "subgrupos"});
        // Without this permission the window refuses to print, as the end of
        // RecusasEProcuraDoCodigo shows.
        testkit::db().exec(QStringLiteral("update senhas set relvendas = 'S' where operador = 'ANA'"));
        // Two codes of seven characters, 1234567 as a product's code and 1234568 as the bar code
        // of product 9, exercise both steps of the code search.
        testkit::db().exec(QStringLiteral("insert into produtos (codigo, descricao, codigofilial, codigobarras) values "
                                          "('1', 'ARROZ', '00001', '7891000000011'), ('1234567', 'SETE', '00001', ''), "
                                          "('9', 'OUTRO', '00001', '1234568')"));
        // Fills the group list of the window; the items name their group by the same text.
        testkit::db().exec(QStringLiteral("insert into grupos (grupo) values ('ALIMENTOS'), ('LIMPEZA')"));
        // The items themselves are all written with subgroup GERAL, so choosing PO or GRAOS
        // selects none of them.
        testkit::db().exec(
            QStringLiteral("insert into subgrupos (grupo, subgrupo) values ('ALIMENTOS', 'GRAOS'), ('LIMPEZA', 'PO')"));
        // ARROZ returned in three documents, FEIJAO and SABAO once; a cancelled return, a sale and a
        // return of the open day are never listed.
        const ItemDev itens[] = {
            {"vendaarquivo", "00001", "2026-12-01", "1", "ARROZ", "ALIMENTOS", -1, 6, -10, 10, 5, "N"},
            {"vendaarquivo", "00001", "2026-12-02", "1", "ARROZ", "ALIMENTOS", -2, 6, -20, 11, 6, "N"},
            {"vendaarquivo", "00001", "2026-12-03", "1", "ARROZ", "ALIMENTOS", -1, 6, -10, 12, 7, "N"},
            {"vendaarquivo", "00001", "2026-12-03", "2", "FEIJAO", "ALIMENTOS", -1, 4, -8, 13, 8, "N"},
            {"vendaarquivo", "00001", "2026-12-04", "3", "SABAO", "LIMPEZA", -3, 2, -15, 14, 9, "N"},
            {"vendaarquivo", "00001", "2026-12-04", "2", "FEIJAO", "ALIMENTOS", -5, 4, -40, 15, 10, "S"},
            {"vendaarquivo", "00001", "2026-12-04", "2", "FEIJAO", "ALIMENTOS", 2, 4, 16, 16, 0, "N"},
            {"venda", "00001", "2026-12-14", "3", "SABAO", "LIMPEZA", -1, 2, -5, 17, 11, "N"},
        };
        for (const ItemDev& i : itens)
            itemDev(i);
    }

    // Fixed texts and a fixed moment, so that a printed page does not depend on the clock or on
    // the window's fields.
    static devolucoes::CabecalhoDevolvidos cabecalho()
    {
        devolucoes::CabecalhoDevolvidos c;
        c.fantasia = QStringLiteral("CASA DAS VENDAS");
        c.inicio = QStringLiteral("14/11/2026");
        c.fim = QStringLiteral("14/12/2026");
        c.usuario = QStringLiteral("ANA");
        c.vendedor = QStringLiteral("Todos");
        c.filial = QStringLiteral("Todas");
        c.fabricante = c.fornecedor = c.grupo = c.subgrupo = QStringLiteral("Todos");
        c.situacao = QStringLiteral("Todas");
        c.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30));
        c.rodapeTitulo = QStringLiteral("TOLV.net");
        c.rodapeVersao = QStringLiteral("1.0");
        return c;
    }
};

// The fields not set here keep their defaults, which select every branch, product and group of the
// test rows. The last day is the open one, so its return is left out by its table and not by its
// date.
devolucoes::FiltroProdutos dezembroDev(devolucoes::Agrupamento a)
{
    devolucoes::FiltroProdutos f;
    f.inicio = QDate(2026, 12, 1);
    f.fim = QDate(2026, 12, 14);
    f.agrupamento = a;
    return f;
}

} // namespace

TEST_F(ProdDevTest, ProdutosDetalhadosPorDocumentoComTotais)
{
    Connection& c = testkit::db();
    const DataSet porProduto = devolucoes::produtosDevolvidos(c, dezembroDev(devolucoes::Agrupamento::Produtos));
    // One row for a product: ARROZ adds up to -1 - 2 - 1 = -4 units, and FEIJAO and SABAO have one
    // row each.
    ASSERT_EQ(porProduto.recordCount(), 3);
    EXPECT_EQ(devolucoes::unidades(porProduto, 0), Currency::fromUnits(-4)) << "ARROZ somado, negativo";

    const DataSet d = devolucoes::produtosDevolvidos(c, dezembroDev(devolucoes::Agrupamento::ProdutosPorDocumento));
    ASSERT_EQ(d.recordCount(), 5) << "ARROZ em três documentos";
    // The last argument asks for the detailed layout, with the return number, date and document on
    // each line.
    const report::TextReport r = devolucoes::listagemProdutos(d, cabecalho(), true);
    // The list counts from 0 while the printed rows count from 1, so l[6] is row 7.
    const QStringList l = r.pageLines(1);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("RELATORIO DE PRODUTOS DEVOLVIDOS")));
    EXPECT_EQ(l[6], QStringLiteral("[ PRODUTO                        [ QTD ][ CUSTO ][ VALOR][N.DEV.][DATA  ][DOC  ]"));
    EXPECT_TRUE(l[8].startsWith(QStringLiteral(" 1-ARROZ")));
    EXPECT_TRUE(l[9].startsWith(QStringLiteral(" 1-ARROZ")));
    EXPECT_TRUE(l[10].startsWith(QStringLiteral(" 1-ARROZ")));
    // The second ARROZ line is the one of 2 December: within a product the documents follow in
    // order.
    EXPECT_TRUE(l[9].contains(QStringLiteral("02/12/26"))) << l[9].toStdString();
    EXPECT_TRUE(l[11].startsWith(QStringLiteral(" 2-FEIJAO")));
    EXPECT_TRUE(l[12].startsWith(QStringLiteral(" 3-SABAO")));
    EXPECT_EQ(l[14],
              QStringLiteral("Fim do relatorio----------------------------------------------------------------"));
    // Each value right-aligned in its mask's width from its column: quantity 25-30, amounts 23-34.
    const auto fecho = [&l](int i, const char* rotulo, const char* valor, int fim) {
        EXPECT_TRUE(l[i].startsWith(QString::fromLatin1(rotulo))) << l[i].toStdString();
        EXPECT_TRUE(l[i].endsWith(QString::fromLatin1(valor))) << l[i].toStdString();
        EXPECT_EQ(l[i].size(), fim) << l[i].toStdString();
    };
    // 1 + 2 + 1 + 1 + 3 = 8 units. The returns add up to -10 - 20 - 10 - 8 - 15 = -63.00, and the
    // cost is 4 x 6 + 1 x 4 + 3 x 2 = 34.00.
    fecho(15, "    Qtd. Produtos:", " 8", 30);           // the absolute value
    fecho(16, "    Total Devolucoes:", " R$-63.00", 34); // with the stored sign
    fecho(17, "    Total Custos:", " R$34.00", 34);
    fecho(18, "    Custo medio :", " R$34.00", 34);
    // The page number closes the page, on row 64.
    EXPECT_TRUE(l[63].endsWith(QStringLiteral("001")));
}

TEST_F(ProdDevTest, GruposComCabecalhoESubtotal)
{
    // Not const, since the group and the subgroup are filled in at the end of the test.
    devolucoes::FiltroProdutos f = dezembroDev(devolucoes::Agrupamento::Grupos);
    const DataSet d = devolucoes::produtosDevolvidos(testkit::db(), f);
    // One row for a group, however many products and documents it has.
    ASSERT_EQ(d.recordCount(), 2);
    const report::TextReport r = devolucoes::listagemGrupos(d, cabecalho());
    const QStringList l = r.pageLines(1);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("RELATORIO DE PRODUTOS DEVOLVIDOS - POR GRUPOS")));
    EXPECT_EQ(l[7], QStringLiteral("[ PRODUTO                           ][ QTD ][  CUSTO   ][ DEVOLUCAO  ]"));
    // Rows 10-12 the heading of ALIMENTOS, 13 its line, 15 its subtotal; 16-18 LIMPEZA's heading, 19 its
    // line, 22 its subtotal. The subtotal's value is printed over the end of its condensed label.
    EXPECT_EQ(l[9], QString(79, u'-'));
    EXPECT_EQ(l[10], QStringLiteral(" ALIMENTOS"));
    EXPECT_EQ(l[11], QString(80, u'-'));
    // The group's single row shows one of its products, and either is accepted because the
    // grouping does not promise which.
    EXPECT_TRUE(l[12].startsWith(QStringLiteral(" 1-ARROZ")) || l[12].startsWith(QStringLiteral(" 2-FEIJAO")))
        << l[12].toStdString();
    EXPECT_TRUE(l[14].contains(QStringLiteral("Devolucoes do grupo ALIME"))) << l[14].toStdString();
    // ALIMENTOS adds up to -10 - 20 - 10 - 8 = -48.00; the cancelled FEIJAO of -40.00 is not in
    // it.
    EXPECT_TRUE(l[14].endsWith(QStringLiteral("R$-48.00"))) << "a soma do grupo";
    EXPECT_EQ(l[15], l[9]);
    EXPECT_EQ(l[16], QStringLiteral(" LIMPEZA"));
    EXPECT_TRUE(l[18].startsWith(QStringLiteral(" 3-SABAO")));
    EXPECT_TRUE(l[21].contains(QStringLiteral("Devolucoes do grupo LIMPE"))) << l[21].toStdString();
    EXPECT_TRUE(l[21].endsWith(QStringLiteral("R$-15.00")));
    EXPECT_EQ(l[22],
              QStringLiteral("Fim do relatorio----------------------------------------------------------------"));
    EXPECT_TRUE(l[23].startsWith(QStringLiteral("    Qtd. Produtos:")));
    // The mask prints at least two digits, so 8 units appear as 08, unlike the listing by product.
    EXPECT_TRUE(l[23].endsWith(QStringLiteral(" 08"))) << "máscara ###00";
    EXPECT_EQ(l[23].size(), 29);
    EXPECT_TRUE(l[24].endsWith(QStringLiteral(" R$-63.00"))) << "a soma de todos os grupos";

    // A group chosen narrows the rows; its subgroup too.
    f.grupo = QStringLiteral("LIMPEZA");
    // LIMPEZA has SABAO alone; its return of the open day is not counted.
    EXPECT_EQ(devolucoes::produtosDevolvidos(testkit::db(), f).recordCount(), 1);
    f.subgrupo = QStringLiteral("PO");
    // The group is still set, and no item of LIMPEZA has subgroup PO, so both conditions together
    // leave nothing.
    EXPECT_EQ(devolucoes::produtosDevolvidos(testkit::db(), f).recordCount(), 0);
}

TEST_F(ProdDevTest, ImprimePelasTeclasPorProdutoEPorGrupo)
{
    // Declared before the window, so it is there for every message and dialog the window raises
    // and outlives it.
    testkit::Responder r;
    T_frmRelProdDev f;
    testkit::mostrar(f);
    // The test's today is 14 December 2026, and 30 days back is 14 November.
    EXPECT_EQ(f.txtDatai->date(), QDate(2026, 11, 14)) << "hoje menos 30 dias";
    EXPECT_EQ(testkit::focado(), f.txtDatai);
    EXPECT_FALSE(f.cboGrupo->isVisible());
    // Eight digits without separators fill day, month and year one after the other; Return then
    // moves to the next field.
    testkit::digitar(QStringLiteral("01122026"));
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::focado(), f.txtDataf);
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::focado(), f.cboFilial);
    EXPECT_EQ(f.cboFilial->itemText(1), QStringLiteral("00001 -  CASA DAS VENDAS"));
    // Switches to one line for a document, which is why the result below has 5 rows and not 3.
    testkit::clicar(f.chkProdutoDetalhe);
    EXPECT_TRUE(f.chkProdutoDetalhe->isChecked());
    std::vector<QStringList> paginas;
    QString legenda;
    // Comes before the click because the preview opens while the click is still being handled.
    capturarDev(r, paginas, &legenda);
    testkit::clicar(f, QStringLiteral("Imprimir"));
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();
    EXPECT_EQ(legenda, QStringLiteral("Prévia"));
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(f.resultado().recordCount(), 5);
    // value() gives an empty string for a missing line, so a short page fails the check instead of
    // stopping the program. The period shows the typed first day, not the proposed one.
    EXPECT_TRUE(paginas[0].value(2).startsWith(QStringLiteral("Periodo: 01/12/2026 ate 14/12/2026")))
        << paginas[0].value(2).toStdString();

    // By group: the lists show, the detail box hides.
    testkit::clicarEm(f.optGrupos);
    EXPECT_TRUE(f.cboGrupo->isVisible());
    EXPECT_FALSE(f.chkProdutoDetalhe->isVisible());
    // The choice of group decides what the subgroup list offers when it is opened next.
    testkit::escolherComMouse(f.cboGrupo, QStringLiteral("ALIMENTOS"));
    testkit::clicarEm(f.cboSubGrupo);
    EXPECT_EQ(f.cboSubGrupo->count(), 2) << "Todos e os subgrupos do grupo escolhido";
    testkit::clicar(f, QStringLiteral("Imprimir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Escolha um sub-grupo !"));
    testkit::escolherComMouse(f.cboSubGrupo, QStringLiteral("Todos"));
    // The first handler served the first preview, so the second needs one of its own; it
    // overwrites the pages.
    capturarDev(r, paginas);
    testkit::clicar(f, QStringLiteral("Imprimir"));
    // One row, for the one group chosen.
    EXPECT_EQ(f.resultado().recordCount(), 1);
    EXPECT_EQ(paginas[0].value(10), QStringLiteral(" ALIMENTOS"));
    testkit::clicar(f, QStringLiteral("Sair"));
}

TEST_F(ProdDevTest, RecusasEProcuraDoCodigo)
{
    testkit::Responder r;
    T_frmRelProdDev f;
    testkit::mostrar(f);
    // Moves the start to the first day that has returns; the refusals below then come from the
    // code and not from the period.
    f.txtDatai->setDate(QDate(2026, 12, 1));
    f.cboFilial->setEditText(QStringLiteral("00001")); // the head office's products

    // A code of seven characters is a code first, then a bar code; one that no product has is refused
    // but stays as the filter.
    struct Caso {
        // A text typed into the code box and whether a product must be found for it.
        const char* texto;
        bool achado;
    };
    // 1 and 1234567 are codes, 1234568 is the bar code of product 9, and 7891000000011 that of
    // ARROZ. 5555 is neither, so it alone brings up the message.
    for (const Caso& c : {Caso{"1", true}, Caso{"1234567", true}, Caso{"1234568", true}, Caso{"7891000000011", true},
                          Caso{"5555", false}}) {
        // Forgets the messages of the case before, or an earlier refusal would count against this
        // one.
        r.clear();
        testkit::clicarEm(f.txtcodigo);
        // Selecting the old text makes the typing replace it instead of adding to it.
        f.txtcodigo->selectAll();
        testkit::digitar(QString::fromLatin1(c.texto));
        // The check runs when the box loses the focus, so the click on another field is what
        // starts it.
        testkit::clicarEm(f.cboSit);
        EXPECT_EQ(r.texts().isEmpty(), c.achado) << c.texto;
        EXPECT_EQ(f.txtcodigo->text(), QString::fromLatin1(c.texto)) << "o texto fica";
        if (!c.achado) {
            EXPECT_EQ(r.lastText(), QStringLiteral("Código não encontrado !"));
            // The refusal brings the focus back to the code box.
            EXPECT_EQ(testkit::focado(), f.txtcodigo);
        }
    }
    // The refused 5555 is still in the box and filters the report, so the period has returns but
    // none for that code.
    testkit::clicar(f, QStringLiteral("Imprimir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhuma devolução no período !"));

    // The empty code box opens the product picker; its choice comes back into the box.
    const auto seletor = produtos::servicos().escolherProduto;
    // Stands in for the picker window and answers with one row holding just the code, the field
    // the box takes its text from. The service outlives this test, so the real picker is kept
    // above and put back below.
    produtos::servicos().escolherProduto = [](QWidget*, const produtos::OpcoesSeletor&) {
        DataSet d({FieldInfo{QStringLiteral("codigo"), FieldType::String}});
        d.appendRow({QStringLiteral("3")});
        return std::optional<DataSet>(d);
    };
    f.txtcodigo->clear();
    // Entering and leaving the empty box is what asks for the picker.
    testkit::clicarEm(f.txtcodigo);
    testkit::clicarEm(f.cboSit);
    EXPECT_EQ(f.txtcodigo->text(), QStringLiteral("3"));
    // Put back before the remaining checks, so that later tests meet the usual picker.
    produtos::servicos().escolherProduto = seletor;

    testkit::clicarEm(f.optGrupos);
    testkit::clicar(f, QStringLiteral("Imprimir"));
    // Switching to groups brings its own refusal as long as no group has been chosen.
    EXPECT_EQ(r.lastText(), QStringLiteral("Escolha um grupo !"));
    testkit::escolherComMouse(f.cboGrupo, QStringLiteral("Todos"));
    // Set directly, without entering and leaving the box, so the code search does not run and its
    // message does not get in the way.
    f.txtcodigo->setText(QStringLiteral("5555"));
    testkit::clicar(f, QStringLiteral("Imprimir"));
    // The message by group writes "periodo" without the accent that the one by product has; the
    // comparison is exact.
    EXPECT_EQ(r.lastText(), QStringLiteral("Nenhuma devolução no periodo !"));

    // The window is already open, so the refusal shows that the permission is read at the moment
    // of printing.
    testkit::db().exec(QStringLiteral("update senhas set relvendas = 'N' where operador = 'ANA'"));
    testkit::clicar(f, QStringLiteral("Imprimir"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Você não pode visualizar relatórios de vendas !"));
    EXPECT_EQ(r.messages().back().tipo, u'I');
}

namespace {

// A return is written in two steps, its heading with devolucao and then its items with item, which
// take number, branch, date and state from the heading.
class ItensDevTest : public vendastest::VendasTest {
public:
    void SetUp() override
    {
        VendasTest::SetUp();
        testkit::clearTables({"devolucao", "contdevolucao"});
    }

    // The customer is not a column of the heading written here: it is kept aside and stored with
    // the items.
    static void devolucao(int numero, const char* filial, const char* operador, const char* cliente,
                          const char* data = "2026-12-14", const char* finalizada = "S")
    {
        testkit::db().exec(
            QStringLiteral("insert into contdevolucao (numero, codigofilial, operador, data, finalizada) "
                           "values (:n, :f, :o, :d, :fi)"),
            {{QStringLiteral("n"), numero},
             {QStringLiteral("f"), QString::fromLatin1(filial)},
             {QStringLiteral("o"), QString::fromLatin1(operador)},
             {QStringLiteral("d"), QString::fromLatin1(data)},
             {QStringLiteral("fi"), QString::fromLatin1(finalizada)}});
        // Overwritten by the next call, so the items of one return must all be written before the
        // next return is begun.
        cliente_ = QString::fromUtf8(cliente);
        numero_ = numero;
        filial_ = QString::fromLatin1(filial);
        data_ = QString::fromLatin1(data);
        finalizada_ = QString::fromLatin1(finalizada);
    }
    // An item of the return written last.
    static void item(const char* codigo, const char* produto, double qtd, double preco)
    {
        // The total is quantity times price, such as 1.5 x 4 = 6. The operator is not written
        // here; it is held by the heading row, which the report has to join for it.
        testkit::db().exec(
            QStringLiteral("insert into devolucao (numero, codigofilial, data, finalizada, cliente, vendedor, codigo, "
                           "produto, quantidade, preco, total) values (:n, :f, :d, :fi, :c, '001', :co, :p, :q, :pr, "
                           ":t)"),
            {{QStringLiteral("n"), numero_},
             {QStringLiteral("f"), filial_},
             {QStringLiteral("d"), data_},
             {QStringLiteral("fi"), finalizada_},
             {QStringLiteral("c"), cliente_},
             {QStringLiteral("co"), QString::fromLatin1(codigo)},
             {QStringLiteral("p"), QString::fromLatin1(produto)},
             {QStringLiteral("q"), qtd},
             {QStringLiteral("pr"), preco},
             {QStringLiteral("t"), qtd * preco}});
    }

    static devolucoes::CabecalhoItens cabecalhoItens(const QString& filial = QStringLiteral("Todas"))
    {
        devolucoes::CabecalhoItens c;
        c.fantasia = QStringLiteral("CASA DAS VENDAS");
        // A period of one day, the one that devolucao uses when no date is given.
        c.inicio = c.fim = QDate(2026, 12, 14);
        c.usuario = QStringLiteral("ANA");
        c.filial = filial;
        c.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30));
        c.rodapeTitulo = QStringLiteral("TOLV.net");
        c.rodapeVersao = QStringLiteral("1.0");
        return c;
    }

    // SetUp does not reset these, so a test has to call devolucao before its first item; otherwise
    // the item would go to the return of an earlier test, or to number 0.
    static inline QString cliente_, filial_, data_, finalizada_;
    static inline int numero_ = 0;
};

} // namespace

TEST_F(ItensDevTest, UmCabecalhoPorClienteETotalDeCadaDevolucao)
{
    devolucao(1, "00001", "ANA", "CLIENTE A");
    item("10", "CANETA", 2, 5);
    item("11", "LAPIS", 1, 3);
    devolucao(2, "00001", "BIA", "CLIENTE A"); // the same customer: under the first heading
    item("12", "BORRACHA", 1, 7);
    devolucao(3, "00002", "CAIO", "CLIENTE B");
    item("13", "CADERNO", 1.5, 4);
    devolucao(4, "00001", "ANA", "CLIENTE C", "2026-12-14", "N"); // not finished
    item("14", "REGUA", 1, 2);
    devolucao(5, "00001", "ANA", "CLIENTE D", "2026-12-01"); // outside the period
    item("15", "COLA", 1, 2);

    // Four items are left of six: CANETA, LAPIS, BORRACHA and CADERNO. REGUA belongs to a return
    // that is not finished and COLA to one of 1 December.
    const DataSet d =
        devolucoes::itensDevolucao(testkit::db(), QDate(2026, 12, 14), QDate(2026, 12, 14), QStringLiteral("Todas"));
    ASSERT_EQ(d.recordCount(), 4) << "cada item uma vez; o não finalizado e o de outro dia fora";
    const QStringList l = devolucoes::listagemItens(d, cabecalhoItens()).pageLines(1);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("RELATORIO DE PRODUTOS DEVOLVIDOS")));
    EXPECT_TRUE(l[1].endsWith(QStringLiteral("Data: 14/12/2026")));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("Periodo :14/12/2026 ate 14/12/2026")));
    EXPECT_TRUE(l[2].endsWith(QStringLiteral("Hora:   10:20:30")));
    EXPECT_EQ(l[3], QStringLiteral("Op.:ANA Filial: Todas"));
    EXPECT_EQ(l[4], QString(80, u'='));
    EXPECT_EQ(l[5], QStringLiteral("     Devolucao nr: 1"));
    EXPECT_EQ(l[6], QStringLiteral("     Cliente     : CLIENTE A"));
    // Condensed texts overlap in the one-character-per-column dump.
    EXPECT_TRUE(l[7].startsWith(QStringLiteral("     Data        : 14/12/"))) << l[7].toStdString();
    EXPECT_TRUE(l[7].contains(QStringLiteral("Operador : ANA")));
    EXPECT_TRUE(l[9].startsWith(QStringLiteral("     10         CANETA")));
    EXPECT_TRUE(l[9].contains(QStringLiteral(" 2 "))) << l[9].toStdString();
    // Return 2 follows LAPIS directly, without a heading or a total between them, because the
    // customer has not changed.
    EXPECT_TRUE(l[11].startsWith(QStringLiteral("     12         BORRACHA"))) << "a segunda devolução do cliente";
    EXPECT_TRUE(l[12].contains(QStringLiteral("Total De"))) << l[12].toStdString();
    // The total covers both returns under the heading: 2 x 5 + 1 x 3 + 1 x 7 = 20.00.
    EXPECT_TRUE(l[12].endsWith(QStringLiteral("20.00"))) << l[12].toStdString();
    EXPECT_EQ(l[13], QStringLiteral("     Devolucao nr: 3"));
    EXPECT_TRUE(l[15].contains(QStringLiteral("Filial : 00002")));
    // A quantity with a fraction keeps it, while the whole 2 above is printed without decimals.
    EXPECT_TRUE(l[17].contains(QStringLiteral("1.5"))) << l[17].toStdString();
    // 1.5 x 4 = 6.00. No further customer comes after this one, so the total has to be printed
    // when the rows run out.
    EXPECT_TRUE(l[18].endsWith(QStringLiteral("6.00"))) << "a última devolução também tem o seu total";
    EXPECT_EQ(l[20],
              QStringLiteral("fim do relatorio----------------------------------------------------------------"));

    // A branch chosen: its returns only.
    EXPECT_EQ(devolucoes::itensDevolucao(testkit::db(), QDate(2026, 12, 14), QDate(2026, 12, 14),
                                         QStringLiteral("00002 Loja Sul"))
                  .recordCount(),
              1);
}

TEST_F(ItensDevTest, PeriodoVazioEQuebraAntesDoRodape)
{
    // Nothing has been written yet, so the report runs on an empty result and must still give a
    // whole page.
    const QStringList vazio =
        devolucoes::listagemItens(devolucoes::itensDevolucao(testkit::db(), QDate(2026, 12, 14), QDate(2026, 12, 14),
                                                             QStringLiteral("Todas")),
                                  cabecalhoItens())
            .pageLines(1);
    EXPECT_EQ(vazio[5], QStringLiteral("     Devolucao nr:")) << "um cabeçalho sem dados";
    EXPECT_FALSE(vazio.join(u'\n').contains(QStringLiteral("Total De")));
    EXPECT_EQ(vazio[10],
              QStringLiteral("fim do relatorio----------------------------------------------------------------"));

    // 49 items fill rows 10 to 58: the closing line and the next heading (five rows) start a new page.
    devolucao(1, "00001", "ANA", "CLIENTE A");
    // The heading ends on row 9, so items 1 to 49 take rows 10 to 58 and fill the page exactly.
    for (int i = 0; i < 49; ++i)
        item("10", "CANETA", 1, 1);
    devolucao(2, "00001", "ANA", "CLIENTE B");
    item("11", "LAPIS", 1, 2);
    const report::TextReport r = devolucoes::listagemItens(
        devolucoes::itensDevolucao(testkit::db(), QDate(2026, 12, 14), QDate(2026, 12, 14), QStringLiteral("Todas")),
        cabecalhoItens());
    // Stops the test if the break did not happen, since the second page is read next.
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[57].startsWith(QStringLiteral("     10"))) << "o 49º item na linha 58";
    EXPECT_TRUE(p1[58].endsWith(QStringLiteral("Continua..."))) << p1[58].toStdString();
    // Counts printed rows, hence the minus one for the list; the rows between the "Continua..."
    // line and the rule stay empty.
    for (int linha = 60; linha <= 62; ++linha)
        EXPECT_TRUE(p1[linha - 1].isEmpty()) << linha;
    EXPECT_EQ(p1[62], QString(80, u'='));
    // The total of CLIENTE A could not go on the first page, so it opens the second one, right
    // after the five heading lines: 49 x 1 x 1 = 49.00.
    EXPECT_TRUE(p2[5].contains(QStringLiteral("Total De"))) << p2[5].toStdString();
    EXPECT_TRUE(p2[5].endsWith(QStringLiteral("49.00")));
    EXPECT_EQ(p2[6], QStringLiteral("     Devolucao nr: 2"));
}

TEST_F(ItensDevTest, ImprimePelosCliquesComAFilialEscolhida)
{
    devolucao(1, "00001", "ANA", "CLIENTE A");
    item("10", "CANETA", 2, 5);
    devolucao(2, "00002", "CAIO", "CLIENTE B");
    item("13", "CADERNO", 1, 4);
    testkit::Responder r;
    T_frmRelatorioItensDevolucao f;
    testkit::mostrar(f);
    EXPECT_EQ(testkit::focado(), f.txtDataI);
    EXPECT_EQ(f.txtDataI->date(), QDate(2026, 12, 14));
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("Todas"));
    // Two Returns pass the first and the last date unchanged, so the period stays on 14 December,
    // the day of both returns.
    testkit::tecla(Qt::Key_Return);
    testkit::tecla(Qt::Key_Return);
    EXPECT_EQ(testkit::focado(), f.cboFilial);
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("Todas")) << "a lista não tem Todas e o texto fica";
    // The list holds the two branches; Todas is just the text of the box, and it must survive the
    // focus passing through.
    EXPECT_EQ(f.cboFilial->count(), 2);
    std::vector<QStringList> paginas;
    QString legenda;
    capturarDev(r, paginas, &legenda);
    testkit::clicar(f, QStringLiteral("Imprimir"));
    EXPECT_EQ(legenda, QStringLiteral("Prévia da impressão"));
    // Todas selects both branches, with one item each.
    EXPECT_EQ(f.resultado().recordCount(), 2);
    testkit::escolherComMouse(f.cboFilial, QStringLiteral("00002"));
    // Registered again for the second preview; its pages replace those of the first.
    capturarDev(r, paginas);
    testkit::clicar(f, QStringLiteral("Imprimir"));
    EXPECT_EQ(f.resultado().recordCount(), 1);
    // The page is read by index below, so the test stops here if no preview came.
    ASSERT_FALSE(paginas.empty());
    // The heading prints code and name of the branch, although it was chosen by its code.
    EXPECT_EQ(paginas[0].value(3), QStringLiteral("Op.:ANA Filial: 00002 Loja Sul"));
    EXPECT_TRUE(r.texts().isEmpty());
    testkit::clicar(f, QStringLiteral("Fechar"));
}
