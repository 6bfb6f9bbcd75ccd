// The pages of the product lists and price tables for a small shop: headers of both kinds, rows,
// grade sub-rows, group headers, branch slots, end lines, totals and page breaks.

#include "products/tests/ListagensApoio.h"

namespace listagens_teste {

namespace {

class ImpressaoTeste : public ListagensTeste {
protected:
    void SetUp() override
    {
        // The override replaces the base class's set-up, so that has to be called by hand, and
        // before the first insert.
        ListagensTeste::SetUp();
        // These numbers feed the derived figures on the pages: 10 in stock with 4 on the shelf
        // leaves 6 in the depot, 10 plus 1 retained gives the 11 pieces that the money totals
        // multiply, 10 percent off 12.50 gives 11.25, and a box of 12 prints as CX X 12. Changing
        // one of them moves expected texts in several tests.
        produto(QStringLiteral("1"), QStringLiteral("ARROZ TIPO 1 5KG"),
                {{QStringLiteral("grupo"), QStringLiteral("ALIMENTOS")},
                 {QStringLiteral("subgrupo"), QStringLiteral("GRAOS")},
                 {QStringLiteral("quantidade"), 10},
                 {QStringLiteral("qtdprateleiras"), 4},
                 {QStringLiteral("qtdretida"), 1},
                 {QStringLiteral("custo"), QStringLiteral("5.5")},
                 {QStringLiteral("ultpreco"), 11},
                 {QStringLiteral("precovenda"), QStringLiteral("12.5")},
                 {QStringLiteral("tipocomissao"), QStringLiteral("A")},
                 {QStringLiteral("secao"), QStringLiteral("S1")},
                 {QStringLiteral("localestoque"), QStringLiteral("L1")},
                 {QStringLiteral("descontopromocao"), 10},
                 {QStringLiteral("icms"), 17},
                 {QStringLiteral("unidembalagem"), QStringLiteral("CX")},
                 {QStringLiteral("embalagem"), 12},
                 {QStringLiteral("precoatacado"), 11}});
        // Same group as product 1 but another subgroup, so the group list has to start a new
        // header for the subgroup alone. It has no shelf, retained or promotion figures, which
        // brings zeros and a blank promotion column onto the pages.
        produto(QStringLiteral("2"), QStringLiteral("FEIJAO"),
                {{QStringLiteral("grupo"), QStringLiteral("ALIMENTOS")},
                 {QStringLiteral("subgrupo"), QStringLiteral("LEGUMES")},
                 {QStringLiteral("quantidade"), 3},
                 {QStringLiteral("custo"), 4},
                 {QStringLiteral("precovenda"), 8}});
        // Has no subgroup, quantity or cost. It still counts as a listed product and gets a group
        // header with an empty subgroup, but adds nothing to the sums, since 0 pieces at 2.00 are
        // 0.
        produto(QStringLiteral("3"), QStringLiteral("SABAO"),
                {{QStringLiteral("grupo"), QStringLiteral("LIMPEZA")}, {QStringLiteral("precovenda"), 2}});
        // The first product again, here at branch 2 and below at branch 5. The branch list adds
        // these rows up to 10 + 2 + 3 = 15; the lists for branch 00001 must not see them and keep
        // 3 products and a stock of 13.
        produto(QStringLiteral("1"), QStringLiteral("ARROZ TIPO 1 5KG"), {{QStringLiteral("quantidade"), 2}},
                QStringLiteral("produtosfilial"), QStringLiteral("00002"));
        produto(QStringLiteral("1"), QStringLiteral("ARROZ TIPO 1 5KG"), {{QStringLiteral("quantidade"), 3}},
                QStringLiteral("produtosfilial"), QStringLiteral("00005"));
        // Inserted as P, M, G and expected as G, M, P, so the printed order cannot be that of
        // insertion. The grades add up to 6 while the product holds 10: the product's row shows
        // its own quantity, not the sum of its grades.
        for (const char* g : {"P", "M", "G"})
            c.exec(QStringLiteral("insert into produtosgrade (codigofilial, codigo, descricaograde, grade, quantidade) "
                                  "values ('00001', '1', 'Tamanho', :g, 2)"),
                   {{QStringLiteral("g"), QString::fromLatin1(g)}});
        // The filter has to be complete before the two reads below, since both take it; that way
        // the rows and the totals cover the same products. The order by code gives the sequence 1,
        // 2, 3 on which the expected line numbers rest.
        filtro.filial = QStringLiteral("00001");
        filtro.ordem = QStringLiteral("codigo");
        produtosLidos = listagens::lerProdutos(c, filtro, false);
        somas = listagens::somar(c, filtro);
        // Both functions capture this and query when they are called, so they must not outlive the
        // fixture. The branch is fixed for the grades, whereas the quantities need just the
        // product code because they span the branches.
        fontes.grades = [this](const QString& codigo) {
            return listagens::gradesDoProduto(c, codigo, QStringLiteral("00001"));
        };
        fontes.filiais = [this](const QString& codigo) { return listagens::quantidadesPorFilial(c, codigo); };
    }

    report::TextReport lista(listagens::Lista l, bool filtroAtivo, const listagens::OpcoesLista& o,
                             const DataSet* ds = nullptr)
    {
        report::TextReport r;
        listagens::imprimirLista(r, l, moldura(filtroAtivo), ds ? *ds : produtosLidos, somas, o, fontes);
        return r;
    }

    produtos::FiltroProdutos filtro;
    DataSet produtosLidos;
    listagens::Somas somas;
    listagens::Fontes fontes;
};

} // namespace

// Prints the same products with both headers, changing the options along with them, and then
// varies the frame alone to see its texts. Positions are compared exactly, so one more header line
// shifts what is expected below it.
TEST_F(ImpressaoTeste, StandardListWithBothHeaders)
{
    const report::TextReport f = lista(listagens::Lista::Padrao, true, {true, true});
    EXPECT_EQ(f.page(), 1);
    // Numbers without padding are set against a right edge, which explains the odd columns: a
    // character in style c takes about 0.59 of a column, so 10 starts at 52.82 and the 3 in the
    // grade list at 53.41, and both end at 54. The depot's 6 is 10 in stock less 4 on the shelf.
    EXPECT_EQ(
        textos(f, 1, 1, 10),
        QStringList({
            QStringLiteral("1 1.00 be |LOJA EXEMPLO|"),
            QStringLiteral("1 64.00 - |Data:  09/03/2026|"),
            QStringLiteral("2 1.00 b |RELATÓRIO DE PRODUTOS PADRÃO  - Filtro|"),
            QStringLiteral("2 65.00 - |Hora:   08:05:07|"),
            QStringLiteral("3 1.00 - |Situação: Todos Marcados: não.|"),
            QStringLiteral("3 74.00 - |Op.:ANA|"),
            QStringLiteral("4 1.00 - |Fab.: Todos Forn.: Todos|"),
            QStringLiteral("5 1.00 - |Grupo: Todos Sub-Grupos: Todos|"),
            QStringLiteral("6 1.00 - |") + QString(80, u'=') + u'|',
            QStringLiteral("7 1.00 p12 |[ COD. ][ PRODUTO                             ][PRAT][DEP][QTD][Q.RET][CUSTO]"
                           "[ULT.PCO][VENDA][%]|"),
            QStringLiteral("8 1.00 - |") + QString(80, u'=') + u'|',
            QStringLiteral("10 6.41 c |1|"),
            QStringLiteral("10 8.00 c |ARROZ TIPO 1 5KG|"),
            QStringLiteral("10 42.41 c |4|"),
            QStringLiteral("10 47.41 c |6|"),
            QStringLiteral("10 52.82 c |10|"),
            QStringLiteral("10 56.41 c |1|"),
            QStringLiteral("10 58.00 c |    5.50000|"),
            QStringLiteral("10 66.00 c |   11.00|"),
            QStringLiteral("10 74.00 c |   12.50|"),
            QStringLiteral("10 81.41 c |A|"),
        }));
    EXPECT_EQ(textos(f, 1, 13, 64), QStringList({
                                        QStringLiteral("13 1.00 - |Fim do relatório") + QString(64, u'-') + u'|',
                                        QStringLiteral("14 1.00 - |Produtos listados ==> |"),
                                        QStringLiteral("14 30.00 b |3|"),
                                        QStringLiteral("15 1.00 - |Qtd. em prateleira ==> |"),
                                        QStringLiteral("15 22.00 b |    4.00|"),
                                        QStringLiteral("16 1.00 - |Qtd. em deposito ==> |"),
                                        QStringLiteral("16 22.00 b |    9.00|"),
                                        QStringLiteral("17 1.00 - |Qtd. em estoque ==> |"),
                                        QStringLiteral("17 22.00 b |   13.00|"),
                                        QStringLiteral("18 1.00 - |Total dos custos ==> |"),
                                        QStringLiteral("18 22.00 b |         72.50|"),
                                        QStringLiteral("19 1.00 - |Custo Retidos... ==> |"),
                                        QStringLiteral("19 22.00 b |          5.50|"),
                                        QStringLiteral("20 1.00 - |Total para venda ==> |"),
                                        QStringLiteral("20 22.00 b |        161.50|"),
                                        QStringLiteral("63 1.00 - |") + QString(80, u'=') + u'|',
                                        QStringLiteral("64 1.00 c |TOLV.net - 1.0|"),
                                        QStringLiteral("64 70.00 - |Página: 001|"),
                                    }));

    // After a quick search, without the depot box and without the right to see costs: no shelf, depot
    // and cost columns, no shelf and depot totals, the cost totals blank.
    const report::TextReport q = lista(listagens::Lista::Padrao, false, {false, false});
    // A column that is switched off leaves a gap and the others keep their places: the quantity
    // still starts at 52.82 and the last purchase price at 66. The title line does not follow the
    // options and still names PRAT, DEP and CUSTO.
    EXPECT_EQ(textos(q, 1, 3, 8),
              QStringList({
                  QStringLiteral("3 1.00 - |Texto pesquisado: nenhum.|"),
                  QStringLiteral("3 74.00 - |Op.:ANA|"),
                  QStringLiteral("4 1.00 - |") + QString(80, u'=') + u'|',
                  QStringLiteral("6 1.00 - |") + QString(80, u'=') + u'|',
                  QStringLiteral("7 1.00 bp12 |[  COD.  ][  PRODUTO                                 ][PRAT][DEP][ QTD ]"
                                 "[ CUSTO   ][ VENDA  ][%]|"),
                  QStringLiteral("8 6.41 c |1|"),
                  QStringLiteral("8 8.00 c |ARROZ TIPO 1 5KG|"),
                  QStringLiteral("8 52.82 c |10|"),
                  QStringLiteral("8 56.41 c |1|"),
                  QStringLiteral("8 66.00 c |   11.00|"),
                  QStringLiteral("8 74.00 c |   12.50|"),
                  QStringLiteral("8 81.41 c |A|"),
              }));
    // The labels of the two cost totals keep their lines without a value beside them, so the sale
    // total stays after them, on 16. Without the shelf and depot totals the end block has six
    // lines instead of eight, 11 to 16.
    EXPECT_EQ(textos(q, 1, 12, 16), QStringList({
                                        QStringLiteral("12 1.00 - |Produtos listados ==> |"),
                                        QStringLiteral("12 30.00 b |3|"),
                                        QStringLiteral("13 1.00 - |Qtd. em estoque ==> |"),
                                        QStringLiteral("13 22.00 b |   13.00|"),
                                        QStringLiteral("14 1.00 - |Total dos custos ==> |"),
                                        QStringLiteral("15 1.00 - |Custo Retidos... ==> |"),
                                        QStringLiteral("16 1.00 - |Total para venda ==> |"),
                                        QStringLiteral("16 22.00 b |        161.50|"),
                                    }));
    // A search text takes the place of "nenhum." together with its full stop, so ARR prints bare.
    listagens::Moldura m = moldura(false);
    m.pesquisado = QStringLiteral("ARR");
    report::TextReport r;
    listagens::imprimirLista(r, listagens::Lista::Padrao, m, produtosLidos, somas, {}, fontes);
    EXPECT_EQ(textos(r, 1, 3, 3)[0], QStringLiteral("3 1.00 - |Texto pesquisado: ARR|"));
    // The filter's choices in the filter header.
    m = moldura(true);
    m.marcados = true;
    m.diasNovos = QStringLiteral("30");
    m.diasSemRotatividade = QStringLiteral("90");
    m.grupo = QStringLiteral("BEBIDAS");
    report::TextReport r2;
    listagens::imprimirLista(r2, listagens::Lista::Padrao, m, produtosLidos, somas, {}, fontes);
    EXPECT_EQ(textos(r2, 1, 3, 5),
              QStringList({QStringLiteral("3 1.00 - |Situação: Todos Marcados: sim.|"),
                           QStringLiteral("3 74.00 - |Op.:ANA|"), QStringLiteral("4 1.00 - |Fab.: Todos Forn.: Todos|"),
                           QStringLiteral("4 59.00 - |Prod. Novos a 30 dias.|"),
                           QStringLiteral("5 1.00 - |Grupo: BEBIDAS Sub-Grupos: Todos|"),
                           QStringLiteral("5 42.00 - |Prod. S/Rotatividade a mais de 90 dias.|")}));
}

// Takes the two lists that put extra lines between the products. The line numbers prove the
// spacing: three lines from one group header to the next, and five lines for a product with three
// grades.
TEST_F(ImpressaoTeste, GroupHeadersAndGradeRows)
{
    report::TextReport g;
    // The rows are read anew because the last argument of lerProdutos asks for the group order,
    // which produtosLidos was not read with. For these products it gives 1, 2, 3, the same as by
    // code, so this test is about the headers and not about the sorting.
    listagens::imprimirLista(g, listagens::Lista::GrupoSubgrupo, moldura(true), listagens::lerProdutos(c, filtro, true),
                             somas, {true, true}, fontes);
    QStringList cabecalhos;
    for (const QString& t : textos(g, 1, 9, 30))
        if (t.contains(QStringLiteral("GRUPO.:")))
            cabecalhos << t;
    // A header, its product and one line of space make three lines, hence 10, 13 and 16. The first
    // header has a wider gap before SUBGRUPO than the later two, and the comparison is exact, so
    // the spaces matter.
    EXPECT_EQ(cabecalhos, QStringList({QStringLiteral("10 8.00 bc |GRUPO.: ALIMENTOS,    SUBGRUPO.: GRAOS|"),
                                       QStringLiteral("13 8.00 bc |GRUPO.: ALIMENTOS, SUBGRUPO.: LEGUMES|"),
                                       QStringLiteral("16 8.00 bc |GRUPO.: LIMPEZA, SUBGRUPO.: |")}));
    EXPECT_EQ(textos(g, 1, 17, 17)[1], QStringLiteral("17 8.00 c |SABAO|"));
    // No shelf and depot totals in the group list.
    EXPECT_EQ(textos(g, 1, 20, 20)[0], QStringLiteral("20 1.00 - |Qtd. em estoque ==> |"));

    const report::TextReport d = lista(listagens::Lista::PadraoGrade, true, {true, true});
    EXPECT_EQ(textos(d, 1, 11, 15), QStringList({
                                        QStringLiteral("11 18.00 c |Descricao|"),
                                        QStringLiteral("11 30.00 c |Grade|"),
                                        QStringLiteral("11 52.00 c |Quantidade|"),
                                        QStringLiteral("12 18.00 c |Tamanho|"),
                                        QStringLiteral("12 30.00 c |G|"),
                                        QStringLiteral("12 52.00 c |2|"),
                                        QStringLiteral("13 18.00 c |Tamanho|"),
                                        QStringLiteral("13 30.00 c |M|"),
                                        QStringLiteral("13 52.00 c |2|"),
                                        QStringLiteral("14 18.00 c |Tamanho|"),
                                        QStringLiteral("14 30.00 c |P|"),
                                        QStringLiteral("14 52.00 c |2|"),
                                        // A product without grade rows follows directly, without a sub-header.
                                        QStringLiteral("15 6.41 c |2|"),
                                        QStringLiteral("15 8.00 c |FEIJAO|"),
                                        QStringLiteral("15 42.41 c |0|"),
                                        QStringLiteral("15 47.41 c |3|"),
                                        QStringLiteral("15 53.41 c |3|"),
                                        QStringLiteral("15 56.41 c |0|"),
                                        QStringLiteral("15 58.00 c |    4.00000|"),
                                        QStringLiteral("15 66.00 c |    0.00|"),
                                        QStringLiteral("15 74.00 c |    8.00|"),
                                        QStringLiteral("15 81.41 c |A|"),
                                    }));
}

// Takes the lists that show where the stock is, by section and place or by branch. Both end
// without shelf, depot and money totals, and the branch list has a page format of its own, 120
// columns wide and 40 lines long.
TEST_F(ImpressaoTeste, LocationAndBranchLists)
{
    const report::TextReport l = lista(listagens::Lista::LocalEstoque, true, {true, true});
    EXPECT_EQ(
        textos(l, 1, 7, 7)[0],
        QStringLiteral("7 1.00 - |[ COD. ][ PRODUTO                             ][SECAO  ][LOCAL  ][QTD  ][VENDA  ]|"));
    // The quantity has another right edge here, column 73: two characters of about 0.59 start at
    // 71.82.
    EXPECT_EQ(textos(l, 1, 10, 10),
              QStringList({QStringLiteral("10 6.41 c |1|"), QStringLiteral("10 8.00 c |ARROZ TIPO 1 5KG|"),
                           QStringLiteral("10 48.00 c |S1|"), QStringLiteral("10 58.00 c |L1|"),
                           QStringLiteral("10 71.82 c |10|"), QStringLiteral("10 75.00 c |   12.50|")}));
    EXPECT_EQ(
        textos(l, 1, 14, 20),
        QStringList({QStringLiteral("14 1.00 - |Produtos listados  ==> |"), QStringLiteral("14 30.00 b |3|"),
                     QStringLiteral("15 1.00 - |Qtd. em estoque ==> |"), QStringLiteral("15 22.00 b |   13.00|")}));

    const report::TextReport f = lista(listagens::Lista::QtdFiliais, true, {true, true});
    // 120 columns of 7.2 units make a width of 864. The header's rule spans all 120, while the
    // footer's rule, checked further down, stays at 80.
    EXPECT_EQ(f.document().pages[0].width, 120 * 7.2);
    EXPECT_EQ(textos(f, 1, 6, 6)[0], QStringLiteral("6 1.00 - |") + QString(120, u'=') + u'|');
    // Branches take slots of eight columns from column 41 on, and the total goes into the next
    // free slot: after three branches at 41 + 3 x 8 = 65, after one at 49. FEIJAO has a row at
    // branch 1 alone and gets no empty slots for the others.
    EXPECT_EQ(textos(f, 1, 10, 11),
              QStringList({QStringLiteral("10 6.41 c |1|"), QStringLiteral("10 8.00 c |ARROZ TIPO 1 5KG|"),
                           QStringLiteral("10 41.00 c |F1:10|"), QStringLiteral("10 49.00 c |F2:2|"),
                           QStringLiteral("10 57.00 c |F5:3|"), QStringLiteral("10 65.00 c |Total: 15|"),
                           QStringLiteral("11 6.41 c |2|"), QStringLiteral("11 8.00 c |FEIJAO|"),
                           QStringLiteral("11 41.00 c |F1:3|"), QStringLiteral("11 49.00 c |Total: 3|")}));
    // No totals; the footer on the last two lines of the 40-line page.
    EXPECT_EQ(textos(f, 1, 13, 40),
              QStringList({QStringLiteral("13 1.00 - |Fim do relatório") + QString(64, u'-') + u'|',
                           QStringLiteral("14 1.00 - |Produtos listados ==> |"), QStringLiteral("14 30.00 b |3|"),
                           QStringLiteral("39 1.00 - |") + QString(80, u'=') + u'|',
                           QStringLiteral("40 1.00 c |TOLV.net - 1.0|"), QStringLiteral("40 70.00 - |Página: 001|")}));
    // With the quick search header the rules are 80 wide even in this list, and the titles stop
    // after the product, so no title names the branch slots.
    const report::TextReport q = lista(listagens::Lista::QtdFiliais, false, {});
    EXPECT_EQ(textos(q, 1, 4, 7),
              QStringList({QStringLiteral("4 1.00 - |") + QString(80, u'=') + u'|',
                           QStringLiteral("6 1.00 - |") + QString(80, u'=') + u'|',
                           QStringLiteral("7 1.00 bp12 |[  COD.  ][  PRODUTO                                 ]|")}));
}

TEST_F(ImpressaoTeste, PageBreaksKeepGradeRowsAndEndLinesTogether)
{
    // One list length, with what it must leave at the foot of page 1 and at the top of page 2. The
    // lengths depend on the height of header and footer, so a change to either means working them
    // out again.
    struct Caso {
        const char* nome;
        listagens::Lista lista;
        int produtos;     // copies of the first product (three grade rows each in the grade list)
        int ultimaPag1;   // line of "continua..." on page 1
        int primeiraPag2; // first line of page 2's body text
        const char* textoPag2;
    };
    const Caso casos[] = {
        // 52 rows fill lines 10 to 61; the 53rd goes to the next page.
        {"53 rows", listagens::Lista::Padrao, 53, 62, 10, "ARROZ TIPO 1 5KG"},
        // 50 rows end on line 59; the eight end lines do not fit up to 61.
        {"end lines", listagens::Lista::Padrao, 50, 60, 10, "Fim do relatório"},
        // Products of five lines: ten fill lines 10 to 59, the eleventh goes over.
        {"grade rows", listagens::Lista::PadraoGrade, 11, 60, 10, "ARROZ TIPO 1 5KG"},
        // The 40-line list: 28 rows on lines 10 to 37, "continua..." on line 38.
        {"branch list", listagens::Lista::QtdFiliais, 29, 38, 10, "ARROZ TIPO 1 5KG"},
    };
    for (const Caso& k : casos) {
        // Works on a copy, so each case starts from the fixture's three rows. Removing from the
        // end leaves row 0, the product with the grades.
        DataSet ds = produtosLidos;
        while (ds.recordCount() > 1)
            ds.removeRow(ds.recordCount() - 1);
        // The values are taken out before the data set grows. One row is already there, so the
        // loop below starts at 1 and 53 products mean 52 appends. The copies keep code 1, so each
        // of them finds the same three grade rows.
        std::vector<QVariant> primeira;
        for (int col = 0; col < ds.fieldCount(); ++col)
            primeira.push_back(ds.value(0, col));
        for (int i = 1; i < k.produtos; ++i)
            ds.appendRow(primeira);
        const report::TextReport r = lista(k.lista, true, {true, true}, &ds);
        // A failure here ends the whole test, later cases included, because the checks below read
        // page 2 and make no sense without it.
        ASSERT_GE(r.page(), 2) << k.nome;
        // value(0) yields an empty string if the line holds no text, so a missing "continua..."
        // shows up as a mismatch; indexing with [0] would run out of range.
        EXPECT_EQ(textos(r, 1, k.ultimaPag1, k.ultimaPag1).value(0),
                  QStringLiteral("%1 50.00 - |continua...|").arg(k.ultimaPag1))
            << k.nome;
        // The texts of the line are joined because on a product line the description is not the
        // first one. fromUtf8 is needed for the accent in "relatório".
        EXPECT_TRUE(textos(r, 2, k.primeiraPag2, k.primeiraPag2).join(u' ').contains(QString::fromUtf8(k.textoPag2)))
            << k.nome << " " << textos(r, 2, k.primeiraPag2, k.primeiraPag2).join(u' ').toStdString();
        EXPECT_TRUE(textos(r, 2, 2, 2).join(u' ').contains(QStringLiteral("Página: 002")) ||
                    textos(r, 2).join(u' ').contains(QStringLiteral("Página: 002")))
            << k.nome;
    }
}

TEST_F(ImpressaoTeste, PriceTables)
{
    const listagens::Colunas todas{true, true, true, true};
    report::TextReport p;
    listagens::imprimirTabelaPreco(p, moldura(false), produtosLidos, todas);
    // The promotion price is 12.50 less 10 percent, 11.25. The cost has two decimals here, where
    // the standard list prints five.
    EXPECT_EQ(
        textos(p, 1, 3, 8),
        QStringList({
            QStringLiteral("3 74.00 - |Op.:ANA|"),
            QStringLiteral("4 1.00 - |") + QString(80, u'=') + u'|',
            QStringLiteral("5 1.00 c |[  COD.  ][  PRODUTO                                                        "
                           "     ] [UNID.]  [QTD. ]    [CUSTO]      [PRECO ][PRECO.PROM.]|"),
            QStringLiteral("6 1.00 - |") + QString(80, u'=') + u'|',
            QStringLiteral("7 10.41 c |1|"),
            QStringLiteral("7 12.00 c |ARROZ TIPO 1 5KG|"),
            QStringLiteral("7 50.00 c |UN|"),
            QStringLiteral("7 55.00 c |10.00|"),
            QStringLiteral("7 60.00 c |     5.50|"),
            QStringLiteral("7 68.00 c |    12.50|"),
            QStringLiteral("7 75.00 c |    11.25|"),
            // Without a promotion the column stays blank.
            QStringLiteral("8 10.41 c |2|"),
            QStringLiteral("8 12.00 c |FEIJAO|"),
            QStringLiteral("8 50.00 c |UN|"),
            QStringLiteral("8 55.00 c | 3.00|"),
            QStringLiteral("8 60.00 c |     4.00|"),
            QStringLiteral("8 68.00 c |     8.00|"),
        }));
    EXPECT_EQ(textos(p, 1, 10, 11),
              QStringList({QStringLiteral("10 1.00 - |Fim do relatório|"),
                           QStringLiteral("11 1.00 - |Produtos listados  ==> |"), QStringLiteral("11 30.00 b |3|")}));

    // Three plans: their labels, and the two empty positions repeat the cash price.
    std::vector<listagens::PlanoJuros> planos(5);
    // fromUnits takes whole percentages, so 12.5 has to come from a string. The vector has five
    // entries from the start; the two not filled in keep an empty label and a rate of zero.
    planos[0] = {QStringLiteral("30 DIA"), Currency::fromUnits(5)};
    planos[1] = {QStringLiteral("2X"), Currency::fromUnits(10)};
    planos[2] = {QStringLiteral("3X"), Currency::fromString(u"12.5")};
    report::TextReport j;
    listagens::imprimirTabelaJuros(j, moldura(false), produtosLidos, planos, {false, false, true, false});
    // 12.50 plus 5 percent is 13.125 and prints as 13.13, plus 10 percent is 13.75, and plus 12.5
    // percent is 14.0625, printed as 14.06. A rate of zero adds nothing, and the empty labels show
    // as [][].
    EXPECT_EQ(textos(j, 1, 2, 6),
              QStringList({
                  QStringLiteral("2 1.00 b |TABELA DE PREÇOS - Pela tabela de juros|"),
                  QStringLiteral("2 65.00 - |Hora:   08:05:07|"),
                  QStringLiteral("3 74.00 - |Op.:ANA|"),
                  QStringLiteral("4 1.00 - |") + QString(80, u'=') + u'|',
                  QStringLiteral(
                      "5 1.00 p12 |[  COD.  ][  PRODUTO                     ] [UN][QTD][PRECO][30 DIA][2X][3X][][]|"),
                  QStringLiteral("6 2.00 c |1|"),
                  QStringLiteral("6 10.00 c |ARROZ TIPO 1 5KG|"),
                  QStringLiteral("6 37.00 c |UN|"),
                  QStringLiteral("6 40.00 c |10.00|"),
                  QStringLiteral("6 45.00 c |   12.50|"),
                  QStringLiteral("6 51.00 c |   13.13|"),
                  QStringLiteral("6 57.00 c |   13.75|"),
                  QStringLiteral("6 64.00 c |   14.06|"),
                  QStringLiteral("6 70.00 c |   12.50|"),
                  QStringLiteral("6 75.00 c |   12.50|"),
              }));

    report::TextReport a;
    listagens::imprimirTabelaAtacado(a, moldura(false), produtosLidos);
    // The packaging unit and its content are joined into CX X 12. The comparison stops at product
    // 1, the one product with packaging and a wholesale price in the set-up.
    EXPECT_EQ(textos(a, 1, 5, 7),
              QStringList({QStringLiteral("5 1.00 - |[ COD. ][PRODUTO                              ][EMBALAGEM ]"
                                          "[ATACADO ][PRECO UN ]|"),
                           QStringLiteral("6 1.00 - |") + QString(80, u'=') + u'|', QStringLiteral("7 2.00 c |1|"),
                           QStringLiteral("7 11.00 c |ARROZ TIPO 1 5KG|"), QStringLiteral("7 50.00 - |CX X 12|"),
                           QStringLiteral("7 60.00 - |    11.00|"), QStringLiteral("7 70.00 - |    12.50|")}));

    report::TextReport g;
    listagens::imprimirTabelaGrade(g, moldura(false),
                                   listagens::tabelaPorGrade(c, QStringLiteral("produtos"), QStringLiteral("00001")));
    // Each grade has a row of its own, with the grade after the description and the grade's
    // quantity of 2 instead of the product's 10.
    EXPECT_EQ(
        textos(g, 1, 2, 6),
        QStringList({QStringLiteral("2 1.00 - |TABELA DE PREÇOS POR GRADE|"),
                     QStringLiteral("2 65.00 - |Hora:   08:05:07|"), QStringLiteral("3 1.00 - |Op.:ANA|"),
                     QStringLiteral("4 1.00 - |") + QString(80, u'=') + u'|',
                     QStringLiteral("5 1.00 b |[  COD.  ][  PRODUTO                             [UNID][QTD ][ PREÇO1 ]"
                                    "[ PREÇO2 ]|"),
                     QStringLiteral("6 2.00 p12 |1|"), QStringLiteral("6 11.00 - |ARROZ TIPO 1 5KG G|"),
                     QStringLiteral("6 52.00 - |UN|"), QStringLiteral("6 57.00 - | 2.00|"),
                     QStringLiteral("6 62.00 - |   12.50|"), QStringLiteral("6 72.00 - |   12.50|")}));
    EXPECT_EQ(textos(g, 1, 9, 11),
              QStringList({QStringLiteral("9 2.00 p12 |2|"), QStringLiteral("9 11.00 - |FEIJAO|"),
                           QStringLiteral("9 52.00 - |UN|"), QStringLiteral("9 57.00 - | 0.00|"),
                           QStringLiteral("9 62.00 - |    8.00|"), QStringLiteral("9 72.00 - |    8.00|"),
                           QStringLiteral("10 2.00 p12 |3|"), QStringLiteral("10 11.00 - |SABAO|"),
                           QStringLiteral("10 52.00 - |UN|"), QStringLiteral("10 57.00 - | 0.00|"),
                           QStringLiteral("10 62.00 - |    2.00|"), QStringLiteral("10 72.00 - |    2.00|"),
                           QStringLiteral("11 1.00 - |total de ítens  ==> |"), QStringLiteral("11 30.00 b |5|")}));
}

// This listing prints empty boxes beside each product, and the optional columns share the line
// with them. The two cases are the extremes: no column and no dividing lines, then everything
// switched on.
TEST_F(ImpressaoTeste, PriceSurveyListing)
{
    // Whole lines are expected, so a text too many fails just like a missing one.
    struct Caso {
        const char* nome;
        listagens::Colunas colunas;
        bool divisorias;
        QStringList cabecalho; // line 5
        QStringList produto;   // line 7
        QStringList fim;       // from the last product's next line
    };
    const QString boxes = QStringLiteral("|     |    |    |    |    |");
    const QString hifens = QString(79, u'-');
    const Caso casos[] = {
        {"no optional column",
         {},
         false,
         {QStringLiteral("5 1.00 bp12 |[  COD.  ][  PRODUTO                      |     |     |    |    |    |    ||")},
         {QStringLiteral("7 7.41 c |1|"), QStringLiteral("7 10.00 c |ARROZ TIPO 1 5KG|"),
          QStringLiteral("7 49.00 p12 |") + boxes + u'|'},
         {QStringLiteral("10 1.00 - |") + hifens + u'|', QStringLiteral("11 1.00 - |Fim do relatório|"),
          QStringLiteral("12 1.00 - |Produtos listados  ==> |"), QStringLiteral("12 30.00 b |3|")}},
        {"every column, dividing lines",
         {true, true, true, true},
         true,
         {QStringLiteral("5 1.00 bp12 |[  COD.  ][  PRODUTO                      |     |     |    |    |    |    ||"),
          QStringLiteral("5 38.00 bp12 |QTD   ||"), QStringLiteral("5 45.00 bp12 |PREÇO|"),
          QStringLiteral("5 51.00 bp12 |CUSTO|"), QStringLiteral("5 59.00 bp12 |ICMS|")},
         {QStringLiteral("7 7.41 c |1|"), QStringLiteral("7 10.00 c |ARROZ TIPO 1 5KG|"),
          QStringLiteral("7 39.00 c |10.00|"), QStringLiteral("7 43.00 c |    12.50|"),
          QStringLiteral("7 49.00 p12 |") + boxes + u'|', QStringLiteral("7 49.00 c |     5.50|"),
          QStringLiteral("7 59.00 c |17.00|")},
         {QStringLiteral("12 1.00 - |") + hifens + u'|', QStringLiteral("13 1.00 - |Fim do relatório|"),
          QStringLiteral("14 1.00 - |Produtos listados  ==> |"), QStringLiteral("14 30.00 b |3|")}},
    };
    for (const Caso& k : casos) {
        report::TextReport r;
        listagens::imprimirListagemPesquisa(r, moldura(false), produtosLidos, k.colunas, k.divisorias);
        EXPECT_EQ(textos(r, 1, 4, 4)[0], QStringLiteral("4 1.00 - |") + QString(79, u'=') + u'|') << k.nome;
        EXPECT_EQ(textos(r, 1, 5, 5), k.cabecalho) << k.nome;
        EXPECT_EQ(textos(r, 1, 7, 7), k.produto) << k.nome;
        const int de = k.fim.first().section(u' ', 0, 0).toInt();
        EXPECT_EQ(textos(r, 1, de, 62), k.fim) << k.nome;
    }
}

} // namespace listagens_teste
