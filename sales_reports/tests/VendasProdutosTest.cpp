// Sales by product: the filters against the rows they select, the period totals and the losses, the
// messages that stop a run, the curve's classes, the listings' text and the spreadsheet's cells.
#include "platform/testkit/LeitorXlsx.h"
#include "sales_reports/PlanilhaVendas.h"
#include "sales_reports/VendasMensal.h"
#include "sales_reports/screens/ListagensVendasProdutos.h"
#include "sales_reports/tests/RelVendasTestBase.h"

#include <QTemporaryDir>
#include <functional>

using namespace vendasprodutos;

namespace {

// Adds what the tests here share on top of the base fixture: a compact way to read which rows a
// filter selected, and a filled page header. The usual run turns a Filtro into a Consulta, feeds
// that to detalhe and totais, and hands their results to a listing or to the spreadsheet.
class VendasProdutos : public vendastest::RelVendasTest {
public:
    // "code:quantity" of each detail row.
    static QStringList selecionados(const Filtro& f)
    {
        const Consulta q = consulta(f);
        // EXPECT rather than ASSERT, because a fatal googletest assertion needs a function that
        // returns void. A refused filter marks the test as failed, but the rows are still read.
        EXPECT_TRUE(q.recusa.isEmpty()) << q.recusa.toStdString();
        const DataSet d = detalhe(testkit::db(), q, f);
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("codigo")).asString() + u':' + quantidade(d, i).toString(0);
        // Sorted as text so that the comparison does not depend on the statement's row order.
        // Expected lists must be written in the same order, in which "10:1" would come before
        // "2:1".
        l.sort();
        return l;
    }

    static Cabecalho cabecalho()
    {
        // Fixed texts keep the printed lines independent of the clock and the globals. The header
        // does not select rows: a period or branch written here has to be kept in step with the
        // filter by hand.
        Cabecalho c;
        c.fantasia = QStringLiteral("CASA DAS VENDAS");
        c.inicio = QStringLiteral("01/12/2026");
        c.fim = QStringLiteral("14/12/2026");
        c.operadorVenda = QStringLiteral("Todos");
        c.usuario = QStringLiteral("ANA");
        c.filial = QStringLiteral("00001");
        c.fabricante = c.fornecedor = QStringLiteral("Todos");
        c.situacao = QStringLiteral("Todas");
        c.grupo = c.subgrupo = QStringLiteral("Todos");
        c.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30));
        c.rodapeTitulo = QStringLiteral("TOLV.net - Enterprise");
        c.rodapeVersao = QStringLiteral("1.0");
        // The label of the rate, printed as "TOTAL CSLL (9.00%)". The amount comes from the rate
        // passed to totais, so a change of rate has to be made in both places.
        c.csll = QStringLiteral("9.00");
        return c;
    }

    static QString texto(const report::TextReport& r) { return r.textDump(); }
};

} // namespace

TEST_F(VendasProdutos, CadaFiltroSelecionaAsLinhasDele)
{
    // One filter change and the rows it must leave. The change is a function so that a case can
    // set several fields that have to go together.
    struct Caso {
        const char* nome;
        std::function<void(Filtro&)> ajuste;
        QStringList esperado;
    };
    // The first case is the baseline for the others. Product 1 goes from 2 to 1 once returns are
    // set off, so one unit came back; with all branches it reaches 5, so the other branch adds 4.
    const std::vector<Caso> casos = {
        {"padrão: vendidos e devolvidos se anulam, cancelados e outra filial fora",
         [](Filtro&) {},
         {"1:1", "2:1", "3:3"}},
        {"sem abater devoluções", [](Filtro& f) { f.abaterDevolucoes = false; }, {"1:2", "2:1", "3:3"}},
        {"todas as filiais", [](Filtro& f) { f.filial = QStringLiteral("Todas"); }, {"1:5", "2:1", "3:3"}},
        {"operador", [](Filtro& f) { f.operador = QStringLiteral("BIA"); }, {"3:3"}},
        {"vendedor pelos três primeiros caracteres", [](Filtro& f) { f.vendedor = QStringLiteral("002 ZE"); }, {"2:1"}},
        {"fornecedor", [](Filtro& f) { f.fornecedor = QStringLiteral("F1"); }, {"1:1"}},
        {"produto", [](Filtro& f) { f.codigo = QStringLiteral("3"); }, {"3:3"}},
        {"abaixo do custo", [](Filtro& f) { f.somenteAbaixoCusto = true; }, {"2:1"}},
        {"ignorar abaixo do custo", [](Filtro& f) { f.ignorarAbaixoCusto = true; }, {"1:1", "3:3"}},
        {"os dois: nada",
         [](Filtro& f) {
             // Alone, the first flag keeps product 2 and the second keeps products 1 and 3.
             // Together the two conditions must both hold, which no row can meet, so they do not
             // cancel out into the full list.
             f.somenteAbaixoCusto = true;
             f.ignorarAbaixoCusto = true;
         },
         {}},
        {"classes marcadas", [](Filtro& f) { f.classes = {QStringLiteral("0001")}; }, {"1:1"}},
        {"ECF número",
         [](Filtro& f) {
             // The mode and the number are set as a pair: the mode says that a number is to be
             // matched, the other field says which.
             f.ecf = FiltroEcf::Numero;
             f.ecfNumero = QStringLiteral("001");
         },
         {"3:3"}},
        {"grupo",
         [](Filtro& f) {
             // The subgroup stays as dezembro gives it. It must not be empty there, since a named
             // group with an empty subgroup is refused before any row is read.
             f.agrupamento = Agrupamento::Grupos;
             f.grupo = QStringLiteral("LIMPEZA");
         },
         {"3:3"}},
        {"seção",
         [](Filtro& f) {
             f.agrupamento = Agrupamento::Secao;
             f.secao = QStringLiteral("MERCEARIA");
         },
         {"1:1", "2:1"}},
        {"caixas abertos deste terminal",
         [](Filtro& f) {
             // With open registers product 3 has quantity 1 instead of the baseline's 3, so these
             // rows are separate from the ones the other cases read.
             f.caixasAbertos = true;
             f.escopo = QStringLiteral("T");
         },
         {"3:1"}},
        {"texto com aspas não escapa do valor", [](Filtro& f) { f.fornecedor = QStringLiteral("F1' or '1'='1"); }, {}},
    };
    // In the last case the quote stays part of the supplier's name. No supplier has that name, so
    // the right answer is an empty list, not every row.
    for (const Caso& c : casos) {
        // A fresh filter for each case, so that one case's change cannot leak into the next.
        Filtro f = dezembro();
        c.ajuste(f);
        EXPECT_EQ(selecionados(f), c.esperado) << c.nome;
    }
}

TEST_F(VendasProdutos, RecusasDeGrupoSubgrupoESecao)
{
    // One filter is changed step by step, so each check relies on what the earlier ones left in
    // it. The messages are compared whole, including the space that ends the one for the section.
    Filtro f = dezembro();
    f.agrupamento = Agrupamento::Grupos;
    f.grupo = QString();
    EXPECT_EQ(consulta(f).recusa, QStringLiteral("Escolha um grupo!"));
    f.grupo = QStringLiteral("ALIMENTOS");
    f.subgrupo = QString();
    EXPECT_EQ(consulta(f).recusa, QStringLiteral("Escolha um sub-grupo!"));
    f.grupo = QStringLiteral("Todos");
    EXPECT_TRUE(consulta(f).recusa.isEmpty()) << "com grupo Todos o subgrupo não é olhado";
    f.agrupamento = Agrupamento::Secao;
    f.secao = QString();
    EXPECT_EQ(consulta(f).recusa, QStringLiteral("Escolha uma secão! "));
}

TEST_F(VendasProdutos, TotaisDoPeriodoEPerdasAbatidas)
{
    const Filtro f = dezembro();
    // The totals before losses. The rate of 9 gives 0.045 on a base of 0.50, which rounds up to
    // 0.05, and with the 0.30 of COFINS makes taxes of 0.35.
    Totais t = totais(testkit::db(), consulta(f), Currency::fromUnits(9));
    EXPECT_EQ(t.venda, Currency::fromString(u"33.5"));
    EXPECT_EQ(t.semEncargos, Currency::fromUnits(32));
    EXPECT_EQ(t.custo, Currency::fromUnits(33)) << "a devolução soma seu custo";
    EXPECT_EQ(t.customedio, Currency::fromUnits(30));
    EXPECT_EQ(t.descontos, Currency::fromUnits(1));
    EXPECT_EQ(t.cofins, Currency::fromString(u"0.30"));
    EXPECT_EQ(t.csll, Currency::fromString(u"0.05")) << "9 % de 0,50 em centavos";
    EXPECT_EQ(t.tributos, Currency::fromString(u"0.35"));
    // Changes t in place, so the assertions above must come first. Sales drop by 10 (33.5 to 23.5,
    // and 32 to 22 without charges), cost by 6 (33 to 27) and average cost by 5 (30 to 25). The
    // amounts taken off stay in the perdas fields, from which the listing can add them back.
    abaterPerdas(testkit::db(), f, t);
    EXPECT_EQ(t.perdasVenda, Currency::fromUnits(10)) << "só perdas e doações da filial; a bonificação fica";
    EXPECT_EQ(t.perdasCusto, Currency::fromUnits(6));
    EXPECT_EQ(t.perdasCustomedio, Currency::fromUnits(5));
    EXPECT_EQ(t.venda, Currency::fromString(u"23.5"));
    EXPECT_EQ(t.semEncargos, Currency::fromUnits(22));
    EXPECT_EQ(t.custo, Currency::fromUnits(27));
    EXPECT_EQ(t.customedio, Currency::fromUnits(25));

    Filtro vazio = dezembro();
    // A single day without sales. The total must come back as a plain zero and the detail as an
    // empty set.
    vazio.inicio = vazio.fim = QDate(2026, 1, 1);
    const Totais z = totais(testkit::db(), consulta(vazio), Currency::fromUnits(9));
    EXPECT_EQ(z.venda, Currency());
    EXPECT_TRUE(detalhe(testkit::db(), consulta(vazio), vazio).isEmpty());
}

TEST_F(VendasProdutos, ClassesDaCurva)
{
    // Joins the three class sizes into one text, so that a failure shows the whole split at once.
    const auto k = [](int n) {
        const ClassesCurva c = classesCurva(n);
        return QStringLiteral("%1/%2/%3").arg(c.a).arg(c.b).arg(c.c);
    };
    // The sizes add up to the number of rows. Ten rows split 2/3/5; with few rows A still gets
    // one, B may get none and C takes what remains: three rows give 1/0/2.
    EXPECT_EQ(k(1), QStringLiteral("1/0/0"));
    EXPECT_EQ(k(2), QStringLiteral("1/0/1"));
    EXPECT_EQ(k(3), QStringLiteral("1/0/2"));
    EXPECT_EQ(k(10), QStringLiteral("2/3/5"));
}

TEST_F(VendasProdutos, ListagemDeProdutosComResumoDiscriminado)
{
    Filtro f = dezembro();
    Totais t = totais(testkit::db(), consulta(f), Currency::fromUnits(9));
    abaterPerdas(testkit::db(), f, t);
    Cabecalho c = cabecalho();
    c.discriminar = true;
    // pageLines counts pages from 1, but the returned list counts lines from 0, so p[63] is the
    // page's 64th line.
    const QStringList p = listagemProdutos(detalhe(testkit::db(), consulta(f), f), t, c, f.agrupamento).pageLines(1);
    EXPECT_EQ(p[0].trimmed(), QStringLiteral("CASA DAS VENDAS"));
    EXPECT_TRUE(p[1].startsWith(QStringLiteral("RELATORIO DE VENDAS"))) << "acentos retirados";
    EXPECT_TRUE(p[2].startsWith(QStringLiteral("Periodo: 01/12/2026 ate 14/12/2026 Op. venda:Todos")));
    EXPECT_TRUE(p[2].endsWith(QStringLiteral("Usuario:ANA")));
    EXPECT_EQ(p[5], QStringLiteral("Classificacao: Todas"));
    EXPECT_EQ(p[6], QString(80, u'='));
    EXPECT_TRUE(p[9].contains(QStringLiteral("1-ARROZ"))) << p.join(u'\n').toStdString();
    EXPECT_TRUE(p[10].contains(QStringLiteral("2-FEIJAO")));
    EXPECT_TRUE(p[11].contains(QStringLiteral("3-SABAO")));
    const QString todo = p.join(u'\n');
    // The 16 letters and spaces of the closing text plus 64 dashes fill 80 columns, the width of
    // the rule at p[6].
    EXPECT_TRUE(todo.contains(QStringLiteral("Fim do relatorio") + QString(64, u'-')));
    EXPECT_TRUE(todo.contains(QStringLiteral("* Totais estao sendo abatidos as perdas e doacoes")));
    for (const char* linha : {"Qtd. Produtos:", "T. Venda Liq.", "Total perdas:", "Total Custos:", "Custo Perdas:",
                              "Custo Medio :", "Medio perdas:", "Descontos R$:", "Lucro Liquido:", "Lucro s/ custo m",
                              "B.CALC COFINS R$", "TOTAL CSLL (9.00%)", "TOTAL TRIBUTOS....:", "LUCRO (-)TRIBUTOS:"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(linha))) << linha;
    // The printed sale adds the losses back: 23.50 + 10.00 = 33.50.
    EXPECT_TRUE(todo.contains(QStringLiteral("      R$33.50"))) << "venda líquida mais as perdas";
    // The percentage is taken on the sale after losses: 1.00 / 23.50 = 4.255 %, printed as 04.26.
    // On 33.50 it would be 02.99.
    EXPECT_TRUE(todo.contains(QStringLiteral("---->  04.26%"))) << "descontos / venda";
    // The footer keeps its accent, while the title at p[1] is expected without accents.
    EXPECT_TRUE(p[63].endsWith(QStringLiteral("Página: 001")));
}

TEST_F(VendasProdutos, PercentualDeDivisorZeroFicaDeFora)
{
    Totais t; // nothing sold, no cost
    const QString produtos = listagemProdutos(DataSet(), t, cabecalho(), Agrupamento::Produtos).textDump();
    EXPECT_FALSE(produtos.contains(QStringLiteral("---->"))) << "divisor zero: sem percentual";
    // The last argument chooses between groups (false) and sections (true). With a zero divisor
    // the two differ: groups print 100.00%, sections leave the percentage out, as the product
    // listing does.
    const QString grupos = listagemGrupos(DataSet(), t, cabecalho(), false).textDump();
    EXPECT_TRUE(grupos.contains(QStringLiteral("---->  100.00%"))) << "a listagem de grupos imprime 100";
    const QString secoes = listagemGrupos(DataSet(), t, cabecalho(), true).textDump();
    EXPECT_FALSE(secoes.contains(QStringLiteral("---->")));
}

TEST_F(VendasProdutos, ListagemDeGruposQuebraESubtotaliza)
{
    Filtro f = dezembro();
    f.agrupamento = Agrupamento::Grupos;
    // Ordering by code fixes the line numbers below: products 1 and 2 come together under
    // ALIMENTOS, then 3 under LIMPEZA.
    f.ordem = QStringLiteral("codigo");
    const Totais t = totais(testkit::db(), consulta(f), Currency::fromUnits(9));
    const QStringList p = listagemGrupos(detalhe(testkit::db(), consulta(f), f), t, cabecalho(), false).pageLines(1);
    EXPECT_TRUE(p[3].startsWith(QStringLiteral("GRUPO : Todos  SUB-GRUPO: Todos")));
    EXPECT_EQ(p[10], QString(79, u'-'));
    EXPECT_EQ(p[11].trimmed(), QStringLiteral("ALIMENTOS"));
    EXPECT_TRUE(p[13].contains(QStringLiteral("1-ARROZ")));
    EXPECT_TRUE(p[14].contains(QStringLiteral("2-FEIJAO")));
    // The first subtotal is two lines below its last product, at 14 and 16. The last group's is
    // three below, at 20 and 23, so a change to the break must be checked against both distances.
    EXPECT_TRUE(p[16].contains(QStringLiteral("Vendas do grupo ALIMENTOS"))) << p.join(u'\n').toStdString();
    EXPECT_TRUE(p[16].contains(QStringLiteral("R$17.00")));
    EXPECT_EQ(p[18].trimmed(), QStringLiteral("LIMPEZA"));
    EXPECT_TRUE(p[20].contains(QStringLiteral("3-SABAO")));
    EXPECT_TRUE(p[23].contains(QStringLiteral("Vendas do grupo LIMPEZA")))
        << "uma linha abaixo e a linha pulada do subtotal";
    EXPECT_TRUE(p.join(u'\n').contains(QStringLiteral("Lucro Liq  :")));
}

TEST_F(VendasProdutos, MuitosProdutosContinuamNaPaginaSeguinte)
{
    for (int i = 10; i < 70; ++i) {
        const QByteArray cod = QByteArray::number(i);
        item("vendaarquivo", "00001", "ANA", "2026-12-10", cod.constData(), "ITEM", 1, 1, 1, 1, 1, 0, 0, "N", "G", "S",
             "X", "F", 0, "0001", "001", "", "");
    }
    Filtro f = dezembro();
    f.ordem = QStringLiteral("codigo");
    // Empty totals are enough here, since only the page break is checked.
    const report::TextReport r =
        listagemProdutos(detalhe(testkit::db(), consulta(f), f), Totais{}, cabecalho(), Agrupamento::Produtos);
    // Fatal, because page 2 is read further down.
    ASSERT_GE(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    EXPECT_TRUE(p1[59].endsWith(QStringLiteral("continua..."))) << p1.join(u'\n').toStdString();
    EXPECT_TRUE(r.pageLines(2)[9].contains(u'-')) << r.pageLines(2).join(u'\n').toStdString();
}

TEST_F(VendasProdutos, CurvaComTitulosDasClasses)
{
    Filtro f = dezembro();
    // The curve adds its own ending to the query's text instead of going through detalhe. Text and
    // values must come from the same filter, or the bound values would not fit the statement.
    const DataSet d = testkit::db().select(consulta(f).texto(caudaCurva(Curva::Item, 30)), consulta(f).valores);
    // Fatal, because each line position below follows from three rows splitting 1/0/2.
    ASSERT_EQ(d.recordCount(), 3);
    const QStringList p = listagemCurva(d, cabecalho(), Curva::Item).pageLines(1);
    EXPECT_TRUE(p[1].startsWith(QStringLiteral("RELARORIO  - CURVA A B C   DE ESTOQUE")));
    EXPECT_EQ(p[9].trimmed(), QStringLiteral("Produtos A"));
    EXPECT_TRUE(p[10].contains(QStringLiteral("1-ARROZ"))) << "ordenada pelo valor de venda sem encargos";
    // Class B has no rows here, yet its title is printed, with the title of C two lines below it.
    EXPECT_EQ(p[12].trimmed(), QStringLiteral("Produtos B"));
    EXPECT_EQ(p[14].trimmed(), QStringLiteral("Produtos C")) << p.join(u'\n').toStdString();
    EXPECT_TRUE(p[15].contains(QStringLiteral("3-SABAO")));
    EXPECT_TRUE(p[16].contains(QStringLiteral("2-FEIJAO")));
    const QString todo = p.join(u'\n');
    EXPECT_TRUE(todo.contains(QStringLiteral("Total Vendas:")));
    EXPECT_TRUE(todo.contains(QStringLiteral("R$33.50")));

    // One row splits 1/0/0. Unlike the three-row case, the listing ends before the titles of B and
    // C are reached.
    f.codigo = QStringLiteral("3");
    const DataSet um = testkit::db().select(consulta(f).texto(caudaCurva(Curva::Item, 30)), consulta(f).valores);
    const QString u = listagemCurva(um, cabecalho(), Curva::Item).textDump();
    EXPECT_FALSE(u.contains(QStringLiteral("Produtos B"))) << "uma linha: só a classe A";
    EXPECT_FALSE(u.contains(QStringLiteral("Produtos C")));
}

TEST_F(VendasProdutos, PlanilhaComCelulasFormatadas)
{
    // The directory is deleted with this object, so the file has to be read before the test ends.
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("vendas.xlsx"));
    Filtro f = dezembro();
    f.ordem = QStringLiteral("codigo");
    Totais t = totais(testkit::db(), consulta(f), Currency::fromUnits(9));
    abaterPerdas(testkit::db(), f, t);
    OpcoesPlanilha o;
    o.csll = QStringLiteral("9.00");
    exportarPlanilha(arq, detalhe(testkit::db(), consulta(f), f), t, o);
    const auto cel = testkit::celulasXlsx(arq);
    // Expected cells hold a type, "s" for text or "n" for number, and a value. They carry no
    // format, so formats are checked by separate assertions.
    const auto s = [](const char* v) { return testkit::CelulaXlsx{QStringLiteral("s"), QString::fromUtf8(v)}; };
    const auto n = [](const char* v) { return testkit::CelulaXlsx{QStringLiteral("n"), QString::fromUtf8(v)}; };
    EXPECT_EQ(cel.value(QStringLiteral("A1")), s("CODIGO"));
    EXPECT_EQ(cel.value(QStringLiteral("F1")), s("LUCRO"));
    EXPECT_EQ(cel.value(QStringLiteral("A2")), s("1"));
    EXPECT_EQ(cel.value(QStringLiteral("B2")), s("ARROZ"));
    // Quantities, amounts and percentages are numbers a spreadsheet sums.
    EXPECT_EQ(cel.value(QStringLiteral("C2")), n("1"));
    EXPECT_EQ(cel.value(QStringLiteral("D2")), n("18"));
    EXPECT_EQ(cel.value(QStringLiteral("E2")), n("10"));
    // Profit is column E less column D: 10 - 18 = -8.
    EXPECT_EQ(cel.value(QStringLiteral("F2")), n("-8"));
    EXPECT_EQ(cel.value(QStringLiteral("F2")).formato, QStringLiteral("0.00"));
    // The spreadsheet keeps the accents that the text listing drops from the same notice.
    EXPECT_EQ(cel.value(QStringLiteral("B6")), s("* Totais estão sendo abatidos as perdas e doações "));
    EXPECT_EQ(cel.value(QStringLiteral("B8")), s("Qtd. Produtos:"));
    // The quantities of the three products: 1 + 1 + 3.
    EXPECT_EQ(cel.value(QStringLiteral("C8")), n("5"));
    EXPECT_EQ(cel.value(QStringLiteral("B10")), s("Total Vendas:"));
    // The sale with the losses added back, 23.5 + 10, as in the text listing.
    EXPECT_EQ(cel.value(QStringLiteral("C10")), n("33.5"));
    EXPECT_EQ(cel.value(QStringLiteral("B12")), s("Descontos R$:"));
    EXPECT_EQ(cel.value(QStringLiteral("D12")), n("4.26"));
    // The percent sign is quoted in the format, so it is shown as plain text. Unquoted, a
    // spreadsheet would multiply the value by 100 and show 426.00%.
    EXPECT_EQ(cel.value(QStringLiteral("D12")).formato, QStringLiteral("0.00\"%\""));
    EXPECT_EQ(cel.value(QStringLiteral("B14")), s("Lucro Bruto:"));
    // Gross profit uses the totals after losses: 23.5 - 27 = -3.5.
    EXPECT_EQ(cel.value(QStringLiteral("C14")), n("-3.5"));
    // A leading apostrophe is the spreadsheet habit for forcing text; no cell value may contain
    // one.
    for (auto i = cel.cbegin(); i != cel.cend(); ++i)
        EXPECT_FALSE(i.value().valor.contains(u'\'')) << i.key().toStdString();
    EXPECT_TRUE(testkit::parteXlsx(arq, QStringLiteral("docProps/core.xml")).contains("TOLV.net - Venda de Produtos"));
}

TEST_F(VendasProdutos, MesesDoAnoSomamAsFiliais)
{
    const auto q = vendasmensal::consulta(2026, QStringLiteral("Todas"), QString());
    const vendasmensal::Meses m = vendasmensal::somar(testkit::db(), q.sql, q.valores);
    // Months are counted from 0, so 10 is November and 11 is December.
    EXPECT_EQ(m.venda[10], Currency::fromUnits(5)) << "novembro";
    EXPECT_EQ(m.venda[11], Currency::fromString(u"73.5")) << "dezembro, as duas filiais; o dia aberto fica fora";
    EXPECT_EQ(m.custo[11], Currency::fromUnits(57));
    // The branch arrives as code plus description, and still has to match the rows of branch
    // 00002. Its 40 and the other branch's 33.5 make up the 73.5 above.
    const auto um = vendasmensal::consulta(2026, QStringLiteral("00002 Loja Sul"), QStringLiteral("1"));
    EXPECT_EQ(vendasmensal::somar(testkit::db(), um.sql, um.valores).venda[11], Currency::fromUnits(40));
    // The year's first and last days count, the neighbouring years' do not.
    testkit::db().exec(QStringLiteral(
        "insert into vendaarquivo (codigofilial, data, codigo, produto, quantidade, embalagem, preco, custo, total, "
        "cancelado) values ('00001', '2025-12-31', '1', 'ARROZ', 1, 1, 100, 1, 100, 'N'), ('00001', '2027-01-01', "
        "'1', 'ARROZ', 1, 1, 100, 1, 100, 'N'), ('00001', '2026-01-01', '1', 'ARROZ', 1, 1, 7, 1, 7, 'N'), "
        "('00001', '2026-12-31', '1', 'ARROZ', 1, 1, 2, 1, 2, 'N')"));
    const vendasmensal::Meses b = vendasmensal::somar(testkit::db(), q.sql, q.valores);
    // Compared as a difference from the first run, so the fixture's own sales do not matter. Had
    // the 100 of 2027-01-01 been counted, January would have grown by 107; with that of
    // 2025-12-31, December by 102.
    EXPECT_EQ(b.venda[0] - m.venda[0], Currency::fromUnits(7));
    EXPECT_EQ(b.venda[11] - m.venda[11], Currency::fromUnits(2));
    // Takes the four added rows out again, so that the chart statement below can be held against
    // the same 73.5.
    testkit::db().exec(QStringLiteral("delete from vendaarquivo where produto = 'ARROZ' and preco in (100, 7, 2)"));
    // The chart road's statement: one row per branch and month, added up.
    Filtro f = dezembro();
    f.filial = QStringLiteral("Todas");
    f.inicio = QDate(2026, 1, 1);
    const Consulta c = consulta(f);
    EXPECT_EQ(vendasmensal::somar(testkit::db(), c.texto(caudaMensal()), c.valores).venda[11],
              Currency::fromString(u"73.5"));
    // Margin is measured on cost: (15 - 10) / 10 = 50 %. With zero cost the result is zero instead
    // of a division by zero.
    EXPECT_EQ(vendasmensal::margem(Currency::fromUnits(15), Currency::fromUnits(10)), Currency::fromUnits(50));
    EXPECT_EQ(vendasmensal::margem(Currency::fromUnits(15), Currency()), Currency());
}
