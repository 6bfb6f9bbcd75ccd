// The factory's printouts as text pages: the production order's page break (53 rows on the first page,
// "continua..." at column 50) and its closing lines, the raw-material listings summed per material,
// and the raw-material list with its short footer.
#include "services/Composicao.h"
#include "services/MateriaPrima.h"
#include "services/Producao.h"
#include "services/screens/ImpressaoFabrica.h"
#include "services/tests/FabricaTeste.h"

namespace fabricateste {

using namespace fabrica;

// Shared pieces for the printout tests: a fixed page frame and a production lot of a chosen size.
// Each test stores its data, builds a report from it and compares lines of the pages by index;
// those indexes count from 0, so p1[7] is the eighth line of the page.
class FabricaRelatorioTest : public Fabrica {
public:
    // The date and time are fixed, because headers are compared letter by letter. Accents are kept
    // here; a test that needs them stripped changes its own copy.
    static report::Moldura moldura(const QString& titulo)
    {
        report::Moldura m;
        m.fantasia = QStringLiteral("FABRICA");
        m.titulo = titulo;
        m.operador = QStringLiteral("ANA");
        m.filial = QStringLiteral("00001 Matriz");
        m.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30));
        m.rodapeTitulo = QStringLiteral("TOLV.net");
        m.rodapeVersao = QStringLiteral("1.0");
        m.acentos = report::TextReport::Accents::Keep;
        return m;
    }
    // Makes a lot with this many lines of one unit each, so the printed total must equal the
    // count. The lines share the code MESA and differ by the number in the description, which
    // tells where each was printed. With 0 the lot exists but is empty.
    qint64 lote(int itens)
    {
        const qint64 n = criarLote(c, sessao(), QStringLiteral("00001"));
        for (int i = 1; i <= itens; ++i) {
            ItemLote it;
            it.codigo = QStringLiteral("MESA");
            it.produto = QStringLiteral("MESA %1").arg(i);
            it.quantidade = Currency::fromUnits(1);
            incluirItemLote(c, sessao(), n, it);
        }
        return n;
    }
};

TEST_F(FabricaRelatorioTest, PedidoDeSessentaItensQuebraDepoisDe53LinhasEFecha)
{
    const qint64 n = lote(60);
    const report::TextReport r = relatorioPedidoLote(
        itensLote(c, n), moldura(QStringLiteral("Relatório de produção      NÚMER0.: ") + QString::number(n)));
    // Stops here on failure, since the lines of a second page are read next.
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    const QStringList p2 = r.pageLines(2);
    EXPECT_TRUE(p1[1].startsWith(QStringLiteral("Relatório de produção      NÚMER0.: ")));
    EXPECT_TRUE(p1[1].endsWith(QStringLiteral("Data: 14/12/2026")));
    EXPECT_TRUE(p1[2].startsWith(QStringLiteral("Op.:ANA")));
    EXPECT_EQ(p1[3], QStringLiteral("Filial: 00001 Matriz"));
    int linhasItem = 0;
    for (int i = 0; i < p1.size(); ++i)
        if (p1[i].contains(QStringLiteral("MESA ")))
            ++linhasItem;
    EXPECT_EQ(linhasItem, 53);
    // "MESA 1" alone would also match MESA 10 to 19, so a space or the end of the line must follow
    // it.
    EXPECT_TRUE(p1[7].contains(QStringLiteral("MESA 1 ")) || p1[7].endsWith(QStringLiteral("MESA 1"))) << p1[7].toStdString();
    // The items start at index 7, so the 53rd is at 7 + 52 = 59, and the continuation mark takes
    // the next line.
    EXPECT_TRUE(p1[59].contains(QStringLiteral("MESA 53"))) << p1[59].toStdString();
    EXPECT_EQ(p1[60].indexOf(QStringLiteral("continua...")), 49) << p1[60].toStdString();
    EXPECT_TRUE(p1[63].endsWith(QStringLiteral("Página: 001"))) << p1[63].toStdString();
    EXPECT_TRUE(p2[7].contains(QStringLiteral("MESA 54"))) << p2[7].toStdString();
    const int fim = p2.indexOf(QStringLiteral("---------------------------------------------------------------fim do relatório"));
    // Seven items remain for page two, 54 to 60, at indexes 7 to 13; the closing line follows
    // directly.
    ASSERT_EQ(fim, 14);
    EXPECT_EQ(p2[15], QString());
    EXPECT_TRUE(p2[16].startsWith(QStringLiteral(" TOTAL QTD...:"))) << p2[16].toStdString();
    EXPECT_TRUE(p2[16].endsWith(QStringLiteral("60.00"))) << p2[16].toStdString();
    EXPECT_TRUE(p2[63].endsWith(QStringLiteral("Página: 002")));

    // Without items: the headings, the closing line and a total of 0.00.
    const report::TextReport vazio = relatorioPedidoLote(itensLote(c, lote(0)), moldura(QStringLiteral("X")));
    const QStringList v = vazio.pageLines(1);
    // With no items the closing line takes the place of the first row, and the total keeps its
    // distance of two lines.
    EXPECT_EQ(v[7], QStringLiteral("---------------------------------------------------------------fim do relatório"));
    EXPECT_TRUE(v[9].endsWith(QStringLiteral("0.00")));
}

TEST_F(FabricaRelatorioTest, ListagensDeMateriaPrimaSomadasPorMateria)
{
    produto("BANCO", "BANCO DE PINUS", "0", "0", "0 - Produto");
    // Both products use the same material at 1.5 per unit: 2 units go into each MESA and 1 into
    // each BANCO.
    for (const auto& [prod, qtd] : {std::pair{"MESA", "2"}, std::pair{"BANCO", "1"}})
        incluirNaComposicao(c, QStringLiteral("00001"), QString::fromLatin1(prod), QStringLiteral("X"),
                            {QStringLiteral("A"), QStringLiteral("MADEIRA PINUS"), QStringLiteral("UN"),
                             Currency::fromString(u"1.5")},
                            Currency::fromString(QString::fromLatin1(qtd)));
    const qint64 n = criarLote(c, sessao(), QStringLiteral("00001"));
    // The lot needs 10 x 2 + 5 x 1 = 25 units of material, which cost 25 x 1.5 = 37.50. One summed
    // row is expected, not one for each product.
    for (const auto& [prod, qtd] : {std::pair{"MESA", 10}, std::pair{"BANCO", 5}}) {
        ItemLote it;
        it.codigo = QString::fromLatin1(prod);
        it.quantidade = Currency::fromUnits(qtd);
        incluirItemLote(c, sessao(), n, it);
    }
    report::Moldura m = moldura(QStringLiteral("Relatório de matéria prima para produção      NÚMER0.: 1"));
    // The filter prints as a line of its own under the header and pushes the rest down by one: the
    // material is at index 8 here and at 7 in the listing without a filter.
    m.filtros = {QStringLiteral("Produto: MESA MESA DE PINUS")};
    const QStringList l = relatorioMateriasLote(materiasDoLote(c, n), totalLote(c, n), m).pageLines(1);
    EXPECT_EQ(l[4], QStringLiteral("Produto: MESA MESA DE PINUS"));
    EXPECT_EQ(l[5], QString(80, u'='));
    EXPECT_TRUE(l[8].contains(QStringLiteral("MADEIRA PINUS"))) << l[8].toStdString();
    EXPECT_TRUE(l[8].contains(QStringLiteral("25.00"))) << l[8].toStdString();
    EXPECT_TRUE(l[8].contains(QStringLiteral("37.5000"))) << l[8].toStdString();
    EXPECT_EQ(l[9], QStringLiteral("---------------------------------------------------------------fim do relatório"));
    EXPECT_EQ(l[10], QStringLiteral("Custo de producão    R$: 37.50"));

    // This is the only lot the test creates, so the listing of open lots must give the same 25.00
    // and 37.50.
    const QStringList a = relatorioMateriasAbertos(materiasDosLotesAbertos(c), moldura(QStringLiteral("T"))).pageLines(1);
    EXPECT_TRUE(a[7].contains(QStringLiteral("25.00"))) << a[7].toStdString();
    EXPECT_EQ(a[9], QStringLiteral("Custo de producão    R$: 37.50"));
}

TEST_F(FabricaRelatorioTest, ListaDeMateriasComRodapeCurtoEContinua)
{
    // Three more than the 52 rows that fit on the first page of this list, so the break is
    // exercised.
    for (int i = 1; i <= 55; ++i) {
        MateriaPrima m;
        // Zeros fill the code to five digits, which makes text order and numeric order the same,
        // 00001 to 00055.
        m.codigo = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        m.descricao = QStringLiteral("MATERIA %1").arg(i, 2, 10, QLatin1Char('0'));
        m.quantidade = Currency::fromUnits(i);
        m.custo = Currency::fromString(u"1234.5");
        cadastrarMateria(c, QStringLiteral("00001"), m);
    }
    report::Moldura m = moldura(QStringLiteral("Lista de Produtos Matéria Prima "));
    // Strips the accents in this report only, so the footer below reads Pagina where the
    // production order has Página.
    m.acentos = report::TextReport::Accents::Strip;
    m.filial = QStringLiteral("00001");
    const report::TextReport r = relatorioListaMaterias(listarMaterias(c, QStringLiteral("00001")), m);
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    EXPECT_EQ(p1[2], QStringLiteral("Data:  14/12/2026        Hora:   10:20:30"));
    EXPECT_EQ(p1[3], QStringLiteral("Operador:ANA       Filial :00001"));
    // The row is checked by column, because the layout is fixed-width: the code is right-aligned
    // in nine places and the description starts at index 10.
    EXPECT_EQ(p1[7].left(9), QStringLiteral("    00001"));
    EXPECT_EQ(p1[7].mid(10, 10), QStringLiteral("MATERIA 01"));
    EXPECT_EQ(p1[7].mid(45, 6), QStringLiteral("  1.00"));
    // No unit was set on the material, so UN is the default it gets.
    EXPECT_EQ(p1[7].mid(54, 2), QStringLiteral("UN"));
    EXPECT_EQ(p1[7].mid(58, 10), QStringLiteral("  1,234.50"));
    EXPECT_EQ(p1[7].mid(69, 10), QStringLiteral("  1,234.50"));
    // Rows on lines 8 to 59, then "continua..." at column 50 on line 60; the footer on 62-63.
    EXPECT_TRUE(p1[58].contains(QStringLiteral("MATERIA 52")));
    // Index 49 is column 50, the same place as in the production order, but one line higher on the
    // page.
    EXPECT_EQ(p1[59].indexOf(QStringLiteral("continua...")), 49) << p1[59].toStdString();
    EXPECT_EQ(p1[61], QString(80, u'='));
    EXPECT_TRUE(p1[62].endsWith(QStringLiteral("Pagina: 001"))) << p1[62].toStdString(); // accents stripped
    // The second page repeats the headings, so its first row is again at index 7 and goes on from
    // 52 with none lost or repeated.
    EXPECT_TRUE(r.pageLines(2)[7].contains(QStringLiteral("MATERIA 53")));
}

} // namespace fabricateste
