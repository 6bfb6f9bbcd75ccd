// The delivery printouts from given rows: where the manifest's and the deposit's labels fall on the
// A4 sheets, the continuous labels per whole unit, the loading list's package line, weights and totals,
// the delivery list with and without a page per document, the manifest's listing blocks.

#include "platform/report/Document.h"
#include "sales_documents/screens/ImpressaoRomaneio.h"
#include "sales_documents/tests/DocumentosTeste.h" // texts printed in failure messages

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>

namespace impressao_romaneio_test {

using namespace documentos::impressao;

// Rows of text fields: the first list names them, each further list is a row.
DataSet dados(const QStringList& campos, const std::vector<QStringList>& linhas)
{
    // Every column is declared as text, so quantities, prices and dates such as "2.50" or
    // "2026-12-20" reach the printouts as strings, and the printout code has to turn them into
    // numbers and days.
    std::vector<FieldInfo> f;
    for (const QString& c : campos)
        f.push_back(FieldInfo{c, FieldType::String});
    DataSet d(f);
    // Values are paired with columns by position alone: the third text of a row lands in the third
    // name of campos. When a column is added to a list of names, each row built for it needs a
    // value at the same place.
    for (const QStringList& l : linhas) {
        std::vector<QVariant> v;
        for (const QString& x : l)
            v.emplace_back(x);
        d.appendRow(v);
    }
    return d;
}

// The texts of a page with their positions in centimetres.
struct Texto {
    double x, y;
    QString t;
};
// Keeps the order in which the page was drawn, and the tests rely on that: with six texts to a
// label, label n starts at index (n - 1) * 6.
std::vector<Texto> textos(const report::Page& p)
{
    std::vector<Texto> r;
    // Operations other than text are skipped, so the indexes and sizes checked by the tests count
    // texts alone and do not shift when something else is drawn between them.
    for (const report::Op& op : p.ops)
        if (const auto* t = std::get_if<report::TextOp>(&op))
            r.push_back({t->x / report::PointsPerCm, t->y / report::PointsPerCm, t->text});
    return r;
}
// A page's lines as text, for the failure messages.
std::string txt(const QStringList& l)
{
    // The leading line break puts the page's first line at the left margin of the failure output,
    // under the message and not behind it, so the columns can be compared by eye.
    return ("\n" + l.join(QLatin1Char('\n'))).toStdString();
}
bool perto(double a, double b)
{
    // Positions come from a division by PointsPerCm and are rarely exact in a double, so they are
    // compared within a hundredth of a centimetre, far less than the half centimetre between two
    // lines of a label.
    return std::abs(a - b) < 0.01;
}

TEST(EtiquetasRomaneio, QuinzeItensAPenultimaFolhaCheiaEODecimoQuintoNoAltoDaSegunda)
{
    // All fifteen rows share document 500 and differ in code, product and order number, so the
    // label count follows the rows and not the documents.
    std::vector<QStringList> l;
    for (int i = 1; i <= 15; ++i)
        l.push_back({QString::number(i), QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("7"), QStringLiteral("MARIA"),
                     QStringLiteral("JOSE"), QStringLiteral("RUA A"), QStringLiteral("12"), QStringLiteral("CENTRO"),
                     QStringLiteral("RECIFE"), QStringLiteral("500"), QString::number(i)});
    const report::Document d = etiquetasRomaneio(dados({"codigo", "produto", "codigocliente", "cliente",
                                                        "responsavelreceber", "endereco", "numero", "bairro", "cidade",
                                                        "documento", "ordem"},
                                                       l));
    // The page count and the sizes are asserted, not just expected, because the lines below index
    // into the pages and texts; a short result has to end the test here instead of reading past
    // the end.
    ASSERT_EQ(d.pageCount(), 2);
    const auto p1 = textos(d.pages[0]);
    const auto p2 = textos(d.pages[1]);
    ASSERT_EQ(p1.size(), 14u * 6);
    ASSERT_EQ(p2.size(), 6u);
    // Label 1 at the top left, label 2 beside it, label 14 at the bottom right (seventh row).
    EXPECT_EQ(p1[0].t, QStringLiteral("1 - PRODUTO 1"));
    // The first text's height is the 1.5 cm where the first row of labels begins plus 1.5 cm down
    // inside the label, which gives 3.0.
    EXPECT_TRUE(perto(p1[0].x, 1.0) && perto(p1[0].y, 3.0));
    EXPECT_TRUE(perto(p1[6].x, 10.9) && perto(p1[6].y, 3.0)) << p1[6].x << " " << p1[6].y;
    // Index 78 is the first text of label 14. Six rows of 3.7 cm lie above it, so it stands at 1.5
    // + 22.2 + 1.5 = 25.2 cm, and its sixth line at 27.7 cm still fits on the 29.7 cm sheet.
    EXPECT_TRUE(perto(p1[13 * 6].x, 10.9) && perto(p1[13 * 6].y, 1.5 + 3.7 * 6 + 1.5));
    const QStringList linhas14{p1[13 * 6].t, p1[13 * 6 + 1].t, p1[13 * 6 + 2].t, p1[13 * 6 + 3].t, p1[13 * 6 + 4].t,
                               p1[13 * 6 + 5].t};
    EXPECT_EQ(linhas14, (QStringList{"14 - PRODUTO 14", "Cliente : 7- MARIA", "Recebedor : JOSE", "RUA A 12",
                                     "CENTRO-RECIFE", "Doc.:500             Ordem : 14"}));
    // The fifteenth at the top left of page 2, its lines half a centimetre apart.
    EXPECT_EQ(p2[0].t, QStringLiteral("15 - PRODUTO 15"));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(perto(p2[i].x, 1.0) && perto(p2[i].y, 3.0 + 0.5 * i)) << i;
}

// The order here is the order of the values in linhaEntrega; the two lists have 17 entries each
// and have to change together.
const QStringList kCamposEntrega{"documento", "codigo",      "descricao",     "unidade",         "quantidadeaentregar",
                                 "codigocliente", "nome",    "responsavelreceber", "enderecoentrega", "numeroentrega",
                                 "bairroentrega", "cidadeentrega", "obsentrega", "dataentrega",     "horaentrega",
                                 "quantidade", "diaentregue"};
// qtd fills both quantidadeaentregar and quantidade. The two days differ on purpose of the checks:
// 20/12 is the agreed delivery and 15/12 the day delivered, so a printed date shows which field it
// was read from.
QStringList linhaEntrega(int doc, const QString& codigo, const QString& qtd)
{
    return {QString::number(doc), codigo, QStringLiteral("PRODUTO ") + codigo, QStringLiteral("UN"), qtd,
            QStringLiteral("7"), QStringLiteral("MARIA"), QStringLiteral("JOSE"), QStringLiteral("RUA A"),
            QStringLiteral("12"), QStringLiteral("CENTRO"), QStringLiteral("RECIFE"), QStringLiteral("portão"),
            QStringLiteral("2026-12-20"), QStringLiteral("14:00:00"), qtd, QStringLiteral("2026-12-15")};
}

TEST(EtiquetasEntrega, LaserQuinzeLinhasEmDuasFolhas)
{
    std::vector<QStringList> l;
    for (int i = 1; i <= 15; ++i)
        l.push_back(linhaEntrega(100 + i, QStringLiteral("C%1").arg(i), QStringLiteral("1.00")));
    // Each row has quantity 1.00 and yields one label, so fifteen rows fill the 14 places of the
    // first sheet and leave one label for the second.
    const report::Document d = etiquetasLaser(dados(kCamposEntrega, l));
    ASSERT_EQ(d.pageCount(), 2);
    const auto p2 = textos(d.pages[1]);
    ASSERT_EQ(p2.size(), 6u);
    EXPECT_EQ(p2[0].t, QStringLiteral("Prod: C15 - PRODUTO C15"));
    EXPECT_TRUE(perto(p2[0].x, 1.0) && perto(p2[0].y, 3.0));
    // The accent of "portão" survives on the laser sheet, while the text reports below print the
    // same field as "portao".
    EXPECT_EQ(p2[5].t, QStringLiteral("Obs: portão"));
    EXPECT_TRUE(perto(p2[5].y, 5.5));
}

TEST(EtiquetasEntrega, ContinuasUmaPorUnidadeInteira)
{
    // The fraction is cut, not rounded: 2.50 of A gives two labels, 0.50 of B gives none and 1.00
    // of C gives one, three pages in all. B therefore leaves no blank label between A and C.
    const report::TextReport r = etiquetasContinuas(dados(
        kCamposEntrega, {linhaEntrega(1, "A", "2.50"), linhaEntrega(1, "B", "0.50"), linhaEntrega(2, "C", "1.00")}));
    ASSERT_EQ(r.page(), 3);
    EXPECT_EQ(r.lines(), 17);
    EXPECT_EQ(r.columns(), 60);
    // pageLines counts pages from 1, but the list it returns is indexed from 0, so [1] further
    // down is the second line of a label, the one with the product.
    EXPECT_EQ(r.pageLines(1).mid(0, 6),
              (QStringList{"Cliente : 7- MARIA", "A-PRODUTO A", "Recebedor : JOSE", "RUA A 12", "CENTRO-RECIFE",
                           "Obs: portao"}));
    EXPECT_EQ(r.pageLines(2)[1], QStringLiteral("A-PRODUTO A"));
    EXPECT_EQ(r.pageLines(3)[1], QStringLiteral("C-PRODUTO C"));
    // Nothing to label: no page.
    EXPECT_EQ(etiquetasContinuas(dados(kCamposEntrega, {linhaEntrega(1, "A", "0.50")})).page(), 0);
}

TEST(ListaEntregas, ComEsemQuebraDePagina)
{
    // Two rows of document 1 followed by one of document 2: the first two have to share one
    // heading, and the change of number starts a new block or, with the page break on, a new page.
    const DataSet d = dados(kCamposEntrega, {linhaEntrega(1, "A", "2.00"), linhaEntrega(1, "B", "1.00"),
                                             linhaEntrega(2, "C", "3.00")});
    CabecalhoEntregas cab;
    cab.empresa = QStringLiteral("LOJA MODELO");
    cab.filial = QStringLiteral("00001 MATRIZ");
    cab.operador = QStringLiteral("ANA");
    cab.inicio = QDate(2026, 12, 1);
    cab.fim = QDate(2026, 12, 15);
    // The print time is a given value and not read from the clock, which keeps the heading line
    // with date and time the same on every run.
    cab.agora = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
    const report::TextReport junto = listaEntregas(d, cab, false);
    const report::TextReport quebra = listaEntregas(d, cab, true);
    EXPECT_EQ(junto.page(), 1);
    ASSERT_EQ(quebra.page(), 2);
    const QStringList p = junto.pageLines(1);
    EXPECT_EQ(p[1], QStringLiteral("Relatorio de entrega de produtos do deposito           Data: 15/12/2026 10:00:00"));
    EXPECT_EQ(p[2], QStringLiteral("Periodo :01/12/26 ate 15/12/26"));
    EXPECT_EQ(p.mid(5, 10),
              (QStringList{"----------------------------------------------------------",
                           "Documento : 1  Cliente: 7-MARIA", "Data Entrega : [ 20/12/2026 14:00 ]", "Recebedor: JOSE",
                           "Endereco : RUA A12", "Bairro : CENTRO - Cidade : RECIFE", "Observacao : portao",
                           " [codigo/ produto                                    ]  [ UN ]    [QTD ]",
                           "       A PRODUTO A                                         UN     2.000",
                           "       B PRODUTO B                                         UN     1.000"}))
        << txt(p);
    // The rule that closes the ten lines above is already the first line of document 2's block, as
    // the same rule at index 5 of its own page shows in the other report.
    EXPECT_EQ(p[15], QStringLiteral("----------------------------------------------------------"));
    EXPECT_EQ(quebra.pageLines(2)[5], QStringLiteral("----------------------------------------------------------"));
    EXPECT_EQ(quebra.pageLines(2)[6], QStringLiteral("Documento : 2  Cliente: 7-MARIA"));
    // The delivered items: their own title, the day each was delivered.
    cab.jaEntregues = true;
    const QStringList e = listaEntregas(d, cab, false).pageLines(1);
    EXPECT_TRUE(e[1].startsWith(QStringLiteral("Relatorio de produtos entregues pelo deposito "))) << e[1].toStdString();
    // The day now comes from diaentregue, 15/12 instead of 20/12, while the hour is still that of
    // horaentrega.
    EXPECT_EQ(e[7], QStringLiteral("Data Entrega : [ 15/12/2026 14:00 ]"));
}

TEST(ListaCarregamento, PacotesPesosETotais)
{
    const QStringList campos{"codigo", "produto", "unidade", "quantidade", "total", "pesoliquido", "pesobruto",
                             "embalagem", "unidembalagem"};
    // The weights are per unit and the total is per row. The second item has a package size of 1
    // and no package unit, so it prints its plain unit and quantity even with the wholesale
    // setting on.
    const DataSet d = dados(campos, {{"CX12", "REFRIGERANTE LATA", "UN", "30", "90.00", "0.350", "0.400", "12", "CX"},
                                     {"SACO", "CIMENTO", "SC", "4", "120.00", "50.000", "50.250", "1", ""}});
    CabecalhoCarregamento cab;
    cab.empresa = QStringLiteral("LOJA MODELO");
    cab.filial = QStringLiteral("00001 - MATRIZ");
    cab.operador = QStringLiteral("ANA");
    cab.motorista = QStringLiteral("JOAO");
    cab.placa = QStringLiteral("ABC1234");
    cab.docInicial = QStringLiteral("10");
    cab.docFinal = QStringLiteral("20");
    cab.agora = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
    cab.mostrarPrecoAtacado = true;
    const report::TextReport r = listaCarregamento(d, cab);
    const QStringList p = r.pageLines(1);
    SCOPED_TRACE(txt(p));
    // Only the first 60 columns are compared; the expected text is padded with blanks to that
    // width, so stray text between its end and column 60 would fail the test.
    EXPECT_EQ(p[2].left(60), QStringLiteral("Listagem por documento: Doc. Inicial: 10  Doc. Final:20").leftJustified(60));
    EXPECT_EQ(p[3], QStringLiteral("Motorista: : JOAO Placa do veiculo : ABC1234"));
    EXPECT_EQ(p[6], QStringLiteral("[PRODUTO                                 ][ UN ][  QTD  ][PESO LIQ][PESO BRUTO]"));
    // Packages of 12 shown as whole packages plus loose units, right-aligned at column 58.
    EXPECT_EQ(p[7], QStringLiteral("  CX12 REFRIGERANTE LATA                       2 CX + 6 UN    10.500    12.000"));
    EXPECT_EQ(p[8], QStringLiteral("  SACO CIMENTO                              SC      4        200.000   201.000"));
    EXPECT_EQ(p[10], QStringLiteral("Fim da listagem---------------------------------------------------------------"));
    // Volumes add the quantities, 30 + 4 = 34, not the packages. Net weight is 30 x 0.350 + 4 x 50
    // = 210.5, gross 30 x 0.400 + 4 x 50.25 = 213, and the value is 90 + 120 = 210 with no further
    // multiplication.
    EXPECT_EQ(p[11], QStringLiteral("Volumes:      34         Peso Liq :     210.500Kg"));
    EXPECT_EQ(p[12], QStringLiteral("Valor:    R$210.00      Peso Bruto:     213.000Kg"));
    EXPECT_EQ(p[60].trimmed(), QStringLiteral("Pagina: 001"));
    // Without the wholesale setting: the unit and the plain quantity.
    cab.mostrarPrecoAtacado = false;
    // The setting changes only how the quantity is written; the weights on the line stay 10.500
    // and 12.000.
    const QStringList semPacotes = listaCarregamento(d, cab).pageLines(1);
    EXPECT_EQ(semPacotes[7],
              QStringLiteral("  CX12 REFRIGERANTE LATA                    UN      30        10.500    12.000"))
        << txt(semPacotes);
    EXPECT_EQ(quantidadeEmEmbalagens(Currency::fromUnits(30), 12, QStringLiteral("CX"), QStringLiteral("UN")),
              QStringLiteral("2 CX + 6 UN"));
}

// A fractional quantity keeps its fraction among the loose units: 30.5 units in packs of 12 are two
// packs and 6.5 units, never 6.
TEST(ListaCarregamento, FracaoFicaNasUnidadesSoltas)
{
    const QStringList campos{"codigo", "produto", "unidade", "quantidade", "total", "pesoliquido", "pesobruto",
                             "embalagem", "unidembalagem"};
    // At 1.000 per unit the weight columns repeat the quantity, so 30.500 there shows that the
    // half unit is weighed too.
    const DataSet d = dados(campos, {{"QJ12", "QUEIJO PECA", "KG", "30.5", "91.50", "1.000", "1.000", "12", "CX"}});
    CabecalhoCarregamento cab;
    cab.mostrarPrecoAtacado = true;
    const QStringList p = listaCarregamento(d, cab).pageLines(1);
    EXPECT_EQ(p[7], QStringLiteral("  QJ12 QUEIJO PECA                           2 CX + 6.5 KG    30.500    30.500"))
        << txt(p);
    struct Caso {
        const char* quantidade;
        const char* texto;
    };
    // The edges of the split: an exact multiple still prints "+ 0 UN", less than one pack still
    // prints "0 CX", and a thousandth left over from 12.001 is neither rounded away nor padded
    // with zeros.
    for (const Caso& c : {Caso{"30.5", "2 CX + 6.5 UN"}, Caso{"24", "2 CX + 0 UN"}, Caso{"11.75", "0 CX + 11.75 UN"},
                          Caso{"12.001", "1 CX + 0.001 UN"}})
        EXPECT_EQ(quantidadeEmEmbalagens(Currency::fromString(QString::fromLatin1(c.quantidade)), 12,
                                         QStringLiteral("CX"), QStringLiteral("UN")),
                  QString::fromLatin1(c.texto))
            << c.quantidade;
}

TEST(ListagemRomaneio, BlocosPorSequencia)
{
    const QStringList campos{"documento", "codigocliente", "cliente", "data", "responsavelreceber", "endereco", "numero",
                             "bairro", "cidade", "observacao", "codigo", "produto", "quantidade", "ordem"};
    // Both rows have document 500 and order 1, so they form one block: the customer and address
    // lines appear once, followed by the two products.
    const DataSet d =
        dados(campos, {{"500", "7", "MARIA", "2026-12-15", "JOSE", "RUA A", "12", "CENTRO", "RECIFE", "fundos", "A1",
                        "PRODUTO A1", "2.000", "1"},
                       {"500", "7", "MARIA", "2026-12-15", "JOSE", "RUA A", "12", "CENTRO", "RECIFE", "fundos", "B2",
                        "PRODUTO B2", "1.000", "1"}});
    // The fields are filled by position and the first six are all texts, so two swapped values
    // would still compile; the checks on the manifest number, vehicle and plate would reveal a
    // mix-up among those three.
    CabecalhoRomaneio cab{QStringLiteral("LOJA"), QStringLiteral("3"), QStringLiteral("00001"), QStringLiteral("ANA"),
                          QStringLiteral("BAU"), QStringLiteral("ABC1234"), QDateTime(QDate(2026, 12, 15), QTime(9, 0))};
    const QStringList p = listagemRomaneio(d, cab).pageLines(1);
    EXPECT_EQ(p[2], QStringLiteral("Numero romaneio :3"));
    EXPECT_EQ(p[4], QStringLiteral("Veiculo: : BAU Placa do veiculo : ABC1234"));
    // Unlike the delivery list, this listing prints whole quantities without decimals: the row's
    // "2.000" comes out as 2.
    EXPECT_EQ(p.mid(5, 10), (QStringList{QString(58, QLatin1Char('-')), "Documento : 500  Cliente: 7-MARIA",
                                         "Data Entrega : [ 15/12/2026", "Recebedor: JOSE", "Endereco : RUA A12",
                                         "Bairro : CENTRO - Cidade : RECIFE", "Observacao : fundos",
                                         " [codigo/ produto                            ]  [quantidade ]",
                                         "      A1 PRODUTO A1                                2",
                                         "      B2 PRODUTO B2                                1"}))
        << txt(p);
}

} // namespace impressao_romaneio_test
