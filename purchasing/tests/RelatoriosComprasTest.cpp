// The purchasing reports: the posted entry items of a period with their filters and totals, and the
// purchase orders of a period, as lists, printouts and windows.
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/RelatorioEntradas.h"
#include "purchasing/RelatorioPedidos.h"
#include "purchasing/screens/ImpressaoRelatoriosCompras.h"
#include "purchasing/screens/T_FrmRelEnt.h"
#include "purchasing/screens/T_frmRelatorioPedidos.h"
#include "purchasing/tests/ComprasTeste.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace compras_teste {

using namespace testkit;
namespace re = relatorio_entradas;

// The text placed at a line and column of a page (condensed texts overlap in the text dump).
QString em(const report::TextReport& r, int pagina, int linha, int coluna)
{
    for (const report::TextRun& t : r.document().textRuns[size_t(pagina - 1)])
        if (t.line == linha && int(t.column) == coluna)
            return t.text;
    // A visible marker instead of an empty string, so a failed comparison tells a missing text
    // from one that was printed blank.
    return QStringLiteral("<nada>");
}

// The helpers write rows straight into the tables with fixed amounts, and the totals expected in
// the tests are worked out from those amounts. Changing a default here changes the expected
// figures below.
class RelatoriosComprasTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        testkit::clearTables({"contpedido", "pedidocompra", "ecf"});
    }
    // Filled by position, so a test gives values up to the last one it cares about and the rest
    // keep their defaults. Inserting or moving a field would silently shift the values in the
    // calls below. The defaults describe a posted entry of branch 00001, issued in December 2026
    // with an invoice.
    struct Item {
        const char* codigo;
        const char* descricao;
        const char* fornecedor;
        const char* nf = "100";
        const char* filial = "00001";
        const char* emissao = "2026-12-05";
        const char* lancada = "X";
        int producao = 0;
        const char* cfop = "1.102";
        const char* quantidade = "2";
    };
    // Apart from what Item supplies, the rows are alike: number 3, costs 10, 11 and 12, price 20,
    // entered on 2026-12-06. With the default quantity of 2, a row adds 20, 22, 24 and 40 to the
    // totals. The single cfop value goes into both operation columns.
    void entrada(const Item& i)
    {
        c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, descricao, quantidade, qtdprateleiras,"
                              " custo, custocalculado, customedio, precovenda, data, dataemissao, fornecedor, nf, lancada,"
                              " grupo, producaonumero, operacao, cfopentrada) values (3, :f, :c, :d, :q, 1, 10, 11, 12,"
                              " 20, '2026-12-06', :e, :forn, :nf, :l, 'MERCEARIA', :p, :op, :op)"),
               {{QStringLiteral("f"), QString::fromLatin1(i.filial)},
                {QStringLiteral("c"), QString::fromLatin1(i.codigo)},
                {QStringLiteral("d"), QString::fromLatin1(i.descricao)},
                {QStringLiteral("q"), QString::fromLatin1(i.quantidade)},
                {QStringLiteral("e"), QString::fromLatin1(i.emissao)},
                {QStringLiteral("forn"), QString::fromLatin1(i.fornecedor)},
                {QStringLiteral("nf"), QString::fromLatin1(i.nf)},
                {QStringLiteral("l"), QString::fromLatin1(i.lancada)},
                {QStringLiteral("p"), i.producao},
                {QStringLiteral("op"), QString::fromLatin1(i.cfop)}});
    }
    // Leaves the other filters at their defaults. The period then applies to the issue date, as
    // the test of the entry date has to switch porEmissao off.
    static re::Filtro dezembro()
    {
        re::Filtro f;
        f.inicio = QDate(2026, 12, 1);
        f.fim = QDate(2026, 12, 31);
        return f;
    }
    // Keeps the order of the listing, so the expected lists also check the sorting.
    QStringList codigos(const re::Filtro& f)
    {
        const DataSet d = re::listar(c, f);
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("codigo")).asString();
        return l;
    }
    // Quantity, received quantity and cost are all text and follow one another, so swapping two of
    // them would still compile. The order here is not that of the columns in the insert.
    void pedidoItem(int numero, const char* fornecedor, const char* codigo, const char* produto, const char* qtd,
                    const char* recebida, const char* custo, const char* data = "2026-12-10", const char* filial = "00001")
    {
        c.exec(QStringLiteral("insert into pedidocompra (numero, codigo, produto, codigofilial, quantidade, custo, "
                              "fornecedor, data, qtdrecebida) values (:n, :c, :p, :fi, :q, :cu, :f, :d, :r)"),
               {{QStringLiteral("n"), numero},
                {QStringLiteral("c"), QString::fromLatin1(codigo)},
                {QStringLiteral("p"), QString::fromLatin1(produto)},
                {QStringLiteral("fi"), QString::fromLatin1(filial)},
                {QStringLiteral("q"), QString::fromLatin1(qtd)},
                {QStringLiteral("cu"), QString::fromLatin1(custo)},
                {QStringLiteral("f"), QString::fromLatin1(fornecedor)},
                {QStringLiteral("d"), QString::fromLatin1(data)},
                {QStringLiteral("r"), QString::fromLatin1(recebida)}});
    }
};

TEST_F(RelatoriosComprasTest, FiltrosDaListaETotaisDasMesmasLinhas)
{
    entrada({"A1", "ARROZ", "ALFA"});
    // Serves three filters at once: it is the one listed row of branch 00002, the one without an
    // invoice, and its supplier name contains both "_" and "%".
    entrada({"A2", "FEIJAO", "ALFA_100%", "", "00002"});
    // ALFAX is here to catch a prefix used as a pattern: if "_" matched any character, "ALFA_"
    // would find this row as well. It is also the one with a production number and a different
    // CFOP.
    entrada({"A3", "ACUCAR", "ALFAX", "200", "00001", "2026-12-05", "X", 7, "2.102"});
    // Issued the day before the period but entered on the same day as the others, so it appears
    // when the period is applied to the entry date.
    entrada({"A4", "SAL", "BETA", "300", "00001", "2026-11-30"});
    entrada({"A5", "OLEO", "ALFA", "100", "00001", "2026-12-05", ""}); // not posted
    re::Filtro f = dezembro();
    // Sorted by description, not by code or insertion: ACUCAR, ARROZ, FEIJAO.
    EXPECT_EQ(codigos(f), (QStringList{"A3", "A1", "A2"}));
    re::Totais t = re::totais(c, f);
    // Costs and prices are multiplied by the quantity: 3 rows x 2 x 10 = 60. Adding the bare costs
    // would give 30.
    EXPECT_EQ(t.custo, Currency::fromUnits(60));
    EXPECT_EQ(t.custoCalculado, Currency::fromUnits(66));
    EXPECT_EQ(t.precoVenda, Currency::fromUnits(120));
    EXPECT_EQ(t.customedio, Currency::fromUnits(72));
    EXPECT_EQ(t.quantidade, Currency::fromUnits(6));

    // A case changes a fresh December filter through ajuste and names the codes expected, in
    // listing order. The name is printed when the case fails.
    struct Caso {
        const char* nome;
        std::function<void(re::Filtro&)> ajuste;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"filial", [](re::Filtro& x) { x.filial = QStringLiteral("00002"); }, {"A2"}},
        // The typed prefix is taken as text: "_" and "%" match only themselves.
        {"prefixo com curingas", [](re::Filtro& x) { x.fornecedor = QStringLiteral("ALFA_"); }, {"A2"}},
        {"prefixo", [](re::Filtro& x) { x.fornecedor = QStringLiteral("ALFA"); }, {"A3", "A1", "A2"}},
        {"sem nota", [](re::Filtro& x) { x.notas = re::Notas::SemNota; }, {"A2"}},
        {"com nota", [](re::Filtro& x) { x.notas = re::Notas::ComNota; }, {"A3", "A1"}},
        {"producao", [](re::Filtro& x) { x.producao = true; }, {"A3"}},
        {"cfop da nota", [](re::Filtro& x) { x.cfopNota = QStringLiteral("2.102"); }, {"A3"}},
        {"data de entrada", [](re::Filtro& x) {
             x.porEmissao = false;
             // Both ends of the period fall on the same day, which shows that the limits are
             // inclusive. A4 joins the list, and A5 stays out because it is not posted.
             x.inicio = x.fim = QDate(2026, 12, 6);
         }, {"A3", "A1", "A2", "A4"}},
        // An invoice number ignores every other filter.
        {"nota", [](re::Filtro& x) {
             // Invoice 300 belongs to A4, a BETA entry of branch 00001 issued in November. The
             // branch, the supplier and the period would each exclude it if they were still
             // applied.
             x.nf = QStringLiteral("300");
             x.filial = QStringLiteral("00002");
             x.fornecedor = QStringLiteral("ALFA");
         }, {"A4"}},
    };
    for (const Caso& k : casos) {
        // Built anew for the case, so nothing set by an earlier one remains.
        re::Filtro x = dezembro();
        k.ajuste(x);
        EXPECT_EQ(codigos(x), k.esperado) << k.nome;
        // The totals are those of the rows listed (production, CFOP and invoice filters included).
        const re::Totais tx = re::totais(c, x);
        // The listed rows have quantity 2 and cost 10, so a row counts 2 here and 20 below. The
        // four rows of the entry date case give 8 and 80.
        EXPECT_EQ(tx.quantidade, Currency::fromUnits(2 * k.esperado.size())) << k.nome;
        EXPECT_EQ(tx.custo, Currency::fromUnits(20 * k.esperado.size())) << k.nome;
    }
}

TEST_F(RelatoriosComprasTest, EntradasQuebramApos52LinhasEFechamentoJunto)
{
    compras::CabecalhoRelEnt h;
    h.fantasia = QStringLiteral("LOJA CENTRAL");
    h.operador = QStringLiteral("ANA");
    h.inicio = QStringLiteral("01/12/2026");
    h.fim = QStringLiteral("31/12/2026");
    h.filial = QStringLiteral("Todas");
    h.cfopNota = h.cfopEntrada = QStringLiteral("Todos");
    // The totals reach the report as ready text and are printed as given. These figures match the
    // 53 rows below: 53 x 20 = 1,060 and 53 x 40 = 2,120.
    h.custo = QStringLiteral("1,060.00");
    h.custoCalculado = QStringLiteral("1,166.00");
    h.customedio = QStringLiteral("1,272.00");
    h.precoVenda = QStringLiteral("2,120.00");
    // A fixed moment, so that the date and the time in the heading can be compared exactly.
    h.agora = QDateTime(QDate(2026, 12, 15), QTime(8, 0, 0));
    // One row more than the 52 that fit on a page.
    for (int i = 0; i < 53; ++i) {
        // Two digits with a leading zero keep the text order equal to the numeric order. The bytes
        // are held in a local variable because Item stores just the pointer, which must stay valid
        // until entrada returns.
        const QByteArray cod = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray desc = QStringLiteral("PRODUTO %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        entrada({cod.constData(), desc.constData(), "ALFA"});
    }
    const report::TextReport r = compras::relatorioEntradasPeriodo(re::listar(c, dezembro()), h);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[0].startsWith(QStringLiteral("LOJA CENTRAL")));
    EXPECT_TRUE(p1[1].startsWith(QStringLiteral("Relatorio Entrada de Produtos")));
    EXPECT_TRUE(p1[1].endsWith(QStringLiteral("Data: 15/12/2026")));
    // 7 characters, 57 spaces and 16 characters make 80, the width of the rule checked below.
    EXPECT_EQ(p1[2], QStringLiteral("Op.:ANA") + QString(57, QLatin1Char(' ')) + QStringLiteral("Hora:   08:00:00"));
    EXPECT_TRUE(p1[3].startsWith(QStringLiteral("Periodo: 01/12/2026 Ate 31/12/2026")));
    EXPECT_TRUE(p1[3].endsWith(QStringLiteral("Filial: Todas")));
    EXPECT_TRUE(p1[4].endsWith(QStringLiteral("Cfop Nota:Todos   Cfop Entrada:Todos")));
    EXPECT_EQ(p1[7], QString(80, QLatin1Char('-')));
    EXPECT_EQ(em(r, 1, 9, 4), QStringLiteral("3"));
    EXPECT_EQ(em(r, 1, 9, 13), QStringLiteral("PRODUTO 00"));
    EXPECT_EQ(em(r, 1, 9, 37), QStringLiteral("2 - 1 - 0"));
    // The text at column 47 is ten characters wide and runs past column 54, where the next one
    // begins. That overlap is why these values are read with em and not from the page lines.
    EXPECT_EQ(em(r, 1, 9, 47), QStringLiteral("   10.0000"));
    EXPECT_EQ(em(r, 1, 9, 54), QStringLiteral("   20.00"));
    // The printed date is the entry date. The period was applied to the issue date, which is the
    // 5th.
    EXPECT_EQ(em(r, 1, 9, 62), QStringLiteral("06/12/2026"));
    EXPECT_EQ(em(r, 1, 9, 69), QStringLiteral("ALFA"));
    EXPECT_TRUE(p1[59].contains(QStringLiteral("PRODUTO 51")));
    EXPECT_EQ(p1[60].trimmed(), QStringLiteral("continua..."));
    EXPECT_TRUE(p2[8].contains(QStringLiteral("PRODUTO 52")));
    // The closing part is five lines long: this one and the four totals, down to index 13. It has
    // to stay together on one page, which the next two cases test at the limit.
    EXPECT_EQ(p2[9], QString(63, QLatin1Char('-')) + QStringLiteral("fim do relatorio"));
    EXPECT_EQ(p2[10], QStringLiteral("Custo do fornecedor  :1,060.00"));
    EXPECT_EQ(p2[13], QStringLiteral("Total Preco de venda  :2,120.00"));

    // 48 rows end on line 56: the closing lines go to a new page after "continua...".
    testkit::clearTables({"entradas"});
    for (int i = 0; i < 48; ++i) {
        const QByteArray cod = QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        entrada({cod.constData(), "ITEM", "ALFA"});
    }
    const report::TextReport s = compras::relatorioEntradasPeriodo(re::listar(c, dezembro()), h);
    ASSERT_EQ(s.page(), 2);
    EXPECT_EQ(s.pageLines(1)[56].trimmed(), QStringLiteral("continua..."));
    EXPECT_TRUE(s.pageLines(2)[8].endsWith(QStringLiteral("fim do relatorio")));
    // 47 rows end on line 55: the closing lines fit on lines 56 to 60.
    testkit::clearTables({"entradas"});
    for (int i = 0; i < 47; ++i) {
        const QByteArray cod = QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        entrada({cod.constData(), "ITEM", "ALFA"});
    }
    const report::TextReport u = compras::relatorioEntradasPeriodo(re::listar(c, dezembro()), h);
    ASSERT_EQ(u.page(), 1);
    EXPECT_TRUE(u.pageLines(1)[55].endsWith(QStringLiteral("fim do relatorio")));
    // Still the figure given in the heading for 53 rows, though 47 are listed: the report does not
    // add up the rows itself.
    EXPECT_EQ(u.pageLines(1)[59], QStringLiteral("Total Preco de venda  :2,120.00"));
}

TEST_F(RelatoriosComprasTest, JanelaDoRelatorioDeEntradasFiltraEImprime)
{
    entrada({"A1", "ARROZ", "ALFA"});
    entrada({"A2", "FEIJAO", "BETA", "", "00002"});
    // Set before the window is built, because its starting period comes from this date. The test
    // types no dates, so that period has to include the 5th, when both entries were issued.
    glb_data = QDate(2026, 12, 5);
    Responder resp;
    T_FrmRelEnt f;
    mostrar(f);
    EXPECT_EQ(nomeFocado(), QStringLiteral("DataInicial"));
    EXPECT_EQ(f.cboFilial->currentText(), QStringLiteral("00001"));
    // The list is empty before filtering: printing says so.
    clicar(f, QStringLiteral("Imprimir"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Nenhum produto na grade !"));
    // The window starts on the operator's branch, 00001, and would leave out A2, which belongs to
    // 00002.
    escolherComMouse(f.cboFilial, QStringLiteral("Todas"));
    clicar(f, QStringLiteral("Filtrar"));
    ASSERT_EQ(f.itens().recordCount(), 2);
    EXPECT_EQ(f.txtcusto->text(), QStringLiteral("40.00"));
    EXPECT_EQ(f.txtpreco->text(), QStringLiteral("80.00"));
    // The sum of the quantities, 2 + 2, and not the number of rows, which is 2.
    EXPECT_EQ(f.txtQtdItens->text(), QStringLiteral("4"));
    clicarEm(f.txtnf);
    // A1 has the default invoice 100 and A2 has none, so one row remains and the printed cost
    // drops to 20.00.
    digitar(QStringLiteral("100"));
    clicar(f, QStringLiteral("Filtrar"));
    ASSERT_EQ(f.itens().recordCount(), 1);
    report::Document doc;
    resp.onDialog([&](QDialog& d) {
        doc = dynamic_cast<report::PreviewWindow&>(d).document();
        return int(QDialog::Accepted);
    });
    clicar(f, QStringLiteral("Imprimir"));
    ASSERT_EQ(doc.textPages.size(), 1u);
    EXPECT_TRUE(doc.textPages[0][8].contains(QStringLiteral("ARROZ")));
    // One row at index 8, the end line at index 9, then the first of the totals.
    EXPECT_EQ(doc.textPages[0][10], QStringLiteral("Custo do fornecedor  :20.00"));
}

TEST_F(RelatoriosComprasTest, PedidosDoPeriodoDoisPedidosETotais)
{
    pedidoItem(5, "ALFA", "101", "ARROZ", "10", "4", "2.5");
    pedidoItem(5, "ALFA", "102", "FEIJAO", "2", "2", "5");
    // Belongs to another branch but to the same order. It is listed and counted in the order's
    // totals, as the listing takes no branch.
    pedidoItem(5, "ALFA", "103", "SAL", "1", "0", "1", "2026-12-10", "00002");
    pedidoItem(6, "BETA", "201", "OLEO", "3", "1", "7");
    pedidoItem(6, "BETA", "202", "VINAGRE", "1", "1", "2");
    pedidoItem(6, "BETA", "203", "ZERADO", "0", "0", "9");   // quantity 0: not listed
    pedidoItem(7, "BETA", "301", "FORA", "1", "0", "1", "2026-11-30");
    // An empty supplier means no restriction. Three items of order 5 and two of order 6 remain:
    // ZERADO has no quantity and FORA is dated before the period.
    const DataSet d = relatorio_pedidos::listar(c, QDate(2026, 12, 1), QDate(2026, 12, 31), QString());
    ASSERT_EQ(d.recordCount(), 5);
    EXPECT_EQ(relatorio_pedidos::listar(c, QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("BETA")).recordCount(), 2);
    compras::CabecalhoRelPedidos h;
    h.fantasia = QStringLiteral("LOJA CENTRAL");
    h.operador = QStringLiteral("ANA");
    h.inicio = QDate(2026, 12, 1);
    h.fim = QDate(2026, 12, 31);
    // The heading prints this date and not the one in agora. They are a day apart so that a mix-up
    // would show.
    h.data = QDate(2026, 12, 14);
    h.agora = QDateTime(QDate(2026, 12, 15), QTime(8, 0, 0));
    const report::TextReport r = compras::relatorioPedidosPeriodo(d, h);
    ASSERT_EQ(r.page(), 1);
    const QStringList p = r.pageLines(1);
    EXPECT_TRUE(p[0].endsWith(QStringLiteral("Data:  14/12/2026")));
    EXPECT_TRUE(p[1].startsWith(QStringLiteral("Relacao de Pedidos por periodo")));
    EXPECT_TRUE(p[2].startsWith(QStringLiteral("Periodo : 01/12/2026 a 31/12/2026")));
    EXPECT_EQ(p[3], QString(86, QLatin1Char('-')));
    EXPECT_EQ(p[4], QStringLiteral("Pedido Nr.: 5 Fornecedor: ALFA  Data: 10/12/2026"));
    EXPECT_EQ(p[5], QString(86, QLatin1Char('-')));
    EXPECT_TRUE(p[6].startsWith(QStringLiteral("[COD.] [PRODUTO]")));
    EXPECT_TRUE(p[7].startsWith(QStringLiteral("101    ARROZ")));
    // 10 x 2.50 ordered, 4 received, 6 to receive: 25, 10 and 15.
    EXPECT_EQ(em(r, 1, 8, 32), QStringLiteral("      R$2.50"));
    EXPECT_EQ(em(r, 1, 8, 43), QStringLiteral("  10"));
    EXPECT_EQ(em(r, 1, 8, 49), QStringLiteral("   4"));
    EXPECT_EQ(em(r, 1, 8, 54), QStringLiteral("        25"));
    EXPECT_EQ(em(r, 1, 8, 63), QStringLiteral("        10"));
    EXPECT_EQ(em(r, 1, 8, 72), QStringLiteral("        15"));
    EXPECT_TRUE(p[7].endsWith(QStringLiteral("00001")));
    EXPECT_TRUE(p[9].startsWith(QStringLiteral("103    SAL")));
    EXPECT_TRUE(p[9].endsWith(QStringLiteral("00002")));
    EXPECT_EQ(p[10], QString());
    // Order 5: ordered 25 + 10 + 1 = 36, received 10 + 10 = 20, to receive 15 + 0 + 1 = 16.
    EXPECT_EQ(em(r, 1, 12, 60) + em(r, 1, 12, 69) + em(r, 1, 12, 78),
              QStringLiteral("        36        20        16"));
    EXPECT_EQ(p[12], QStringLiteral("Pedido Nr.: 6 Fornecedor: BETA  Data: 10/12/2026"));
    EXPECT_TRUE(p[15].startsWith(QStringLiteral("201    OLEO")));
    EXPECT_TRUE(p[16].startsWith(QStringLiteral("202    VINAGRE")));
    // Order 6: ordered 21 + 2 = 23, received 7 + 2 = 9, to receive 14 + 0 = 14. The sums start
    // again with the new order, otherwise the 36 of order 5 would be included.
    EXPECT_EQ(em(r, 1, 18, 60) + em(r, 1, 18, 69) + em(r, 1, 18, 78),
              QStringLiteral("        23         9        14"));
    EXPECT_EQ(p[18], QString(86, QLatin1Char('-')));
    EXPECT_TRUE(p[63].endsWith(QStringLiteral("Pagina: 001")));
}

TEST_F(RelatoriosComprasTest, PedidoQueComecariaNaLinha58VaiParaAProximaPagina)
{
    // 50 items of order 1 on lines 8 to 57: its totals on line 59, and order 2 would begin on line 60.
    for (int i = 0; i < 50; ++i) {
        // Codes from 1000 to 1049 have the same length, so they sort as text in the order of
        // insertion and the last one printed is known.
        const QByteArray cod = QStringLiteral("%1").arg(1000 + i).toLatin1();
        pedidoItem(1, "ALFA", cod.constData(), "ITEM", "1", "0", "1");
    }
    pedidoItem(2, "BETA", "9001", "OUTRO", "1", "0", "1");
    compras::CabecalhoRelPedidos h;
    h.inicio = QDate(2026, 12, 1);
    h.fim = QDate(2026, 12, 31);
    const report::TextReport r =
        compras::relatorioPedidosPeriodo(relatorio_pedidos::listar(c, h.inicio, h.fim, QString()), h);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[56].startsWith(QStringLiteral("1049")));
    EXPECT_EQ(em(r, 1, 59, 60), QStringLiteral("        50"));
    EXPECT_EQ(p1[59].trimmed(), QStringLiteral("continua..."));
    // The page heading is printed again, and the order starts at the same index 4 as it does on a
    // first page.
    EXPECT_TRUE(p2[4].startsWith(QStringLiteral("Pedido Nr.: 2 Fornecedor: BETA")));
    EXPECT_TRUE(p2[7].startsWith(QStringLiteral("9001")));
}

TEST_F(RelatoriosComprasTest, JanelaDePedidosSemNadaNoPeriodoEComPedidos)
{
    pedidoItem(5, "ALFA", "101", "ARROZ", "10", "4", "2.5");
    // The order is dated the 10th and the window starts from this date, so the first attempt finds
    // nothing to print.
    glb_data = QDate(2026, 12, 20);
    Responder resp;
    T_frmRelatorioPedidos f;
    mostrar(f);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtDataInicial"));
    clicar(f, QStringLiteral("Imprimir"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Nada para imprimir!"));
    // The message above does not count as a dialog, so 0 here means that no preview was opened.
    EXPECT_EQ(resp.dialogCount(), 0);
    // Moving the start back is enough, as the end of the period already lies after the 10th.
    f.txtDataInicial->setDate(QDate(2026, 12, 1));
    clicarEm(f.cboFornecedor);
    escolherComMouse(f.cboFornecedor, QStringLiteral("ALFA"));
    report::Document doc;
    // The preview is answered while the click on Imprimir is still running, so the handler is set
    // beforehand and copies the document out of the window.
    resp.onDialog([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Visualização"));
        doc = dynamic_cast<report::PreviewWindow&>(d).document();
        return int(QDialog::Accepted);
    });
    clicar(f, QStringLiteral("Imprimir"));
    ASSERT_EQ(doc.textPages.size(), 1u);
    EXPECT_EQ(doc.textPages[0][4], QStringLiteral("Pedido Nr.: 5 Fornecedor: ALFA  Data: 10/12/2026"));
}

} // namespace compras_teste
