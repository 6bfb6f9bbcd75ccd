// The paper invoice layouts, read back from the text of each sheet: the item lines and their break
// with "continua .... " and the fillers, the discount line, the payment rows dealt into three columns,
// the totals, the continuation mark, the seal counter of layout 1 (printed and stored per sheet, not on
// a reissue), layout 2's entry mark, layout 5's IRRF and item order, and an item total of 3 x 1.3333.

#include "core/DataModules.h"
#include "invoices/screens/LayoutsNota.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace layouts_nota_test {

using notas::ImpressaoNota;

// Amounts are parsed from text, so a value such as 57.12 does not pass through a binary
// floating-point number.
Currency v(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

DataSet itens(int n, const char* quantidade = "2", const char* preco = "10.5")
{
    DataSet d({{"codigo", FieldType::String},
               {"produto", FieldType::String},
               {"codigofiscal", FieldType::String},
               {"tributacao", FieldType::String},
               {"unidade", FieldType::String},
               {"quantidade", FieldType::Decimal},
               {"preco", FieldType::Decimal},
               {"icms", FieldType::Integer},
               {"aliquotaIPI", FieldType::Decimal},
               {"nrcontrole", FieldType::Integer}});
    // nrcontrole runs backwards, from n down to 1, so a layout that sorts by it prints the rows in
    // reverse: with two rows, product 2 has number 1.
    for (int i = 1; i <= n; ++i)
        d.appendRow({QString::number(100 + i), QStringLiteral("PRODUTO ÇÃO %1").arg(i), "T01", "00", "UN",
                     QString::fromLatin1(quantidade), QString::fromLatin1(preco), 17, "0", n - i + 1});
    return d;
}

// Builds n instalments of 10.00 for document 700.
DataSet pagamentos(int n)
{
    DataSet d({{"tipopagamento", FieldType::String},
               {"Nrparcela", FieldType::String},
               {"vencimento", FieldType::Date},
               {"valor", FieldType::Decimal},
               {"documento", FieldType::Integer}});
    // The first falls due on 14/01/2027 and each following one a month later, so the fourth is
    // 14/04/2027 and the seventh 14/07/2027.
    for (int i = 1; i <= n; ++i)
        d.appendRow({"CR", QString::number(i), QDate(2027, 1, 14).addMonths(i - 1), "10.00", 700});
    return d;
}

// A complete invoice without payments or seal; each test sets only what it is about. The totals
// are fixed and do not follow nItens.
ImpressaoNota nota(int layout, int nItens)
{
    ImpressaoNota n;
    n.layout = layout;
    n.itens = itens(nItens);
    n.nome = "JOAO DA SILVA";
    n.cnpjCpf = "12345678909";
    n.endereco = "RUA A";
    n.numero = "10";
    n.bairro = "CENTRO";
    n.cep = "50100000";
    n.municipio = "RECIFE";
    n.estado = "PE";
    n.fone = "8133334444";
    n.inscricao = "ISENTO";
    n.emissao = "14/12/2026";
    n.cfop = "5.102 - VENDA DE MERCADORIA ADQUIRIDA";
    n.transportadora = "TRANSPORTES RAPIDOS";
    n.observacoes = {"ENTREGAR NA PORTA"};
    n.operador = "ANA";
    n.serieNF = "1";
    n.NotaFiscalNumero = "321";
    // The totals fit sixteen default items: 16 x 21.00 = 336.00, less the 10.00 discount is
    // 326.00, and 17 % of 336.00 is 57.12.
    n.bruto = v("336.00");
    n.liquido = v("326.00");
    n.desconto = v("10.00");
    n.bcICMS = v("336.00");
    n.TotalICMS = v("57.12");
    // A fixed moment keeps the printed sheet independent of the day the test runs.
    n.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 30));
    return n;
}

// The text at a line (1-based) from a column (1-based) on, as wide as the expected text.
QString em(const report::TextReport& r, int pagina, int linha, int coluna, int largura)
{
    // A line that was not printed yields an empty string through value(), so a wrong position
    // fails the comparison instead of reading out of range.
    return r.pageLines(pagina).value(linha - 1).mid(coluna - 1, largura);
}

// Stands in for storing the seal: each call is recorded as "invoice number/seal" in the order it
// was made.
struct Gravacoes {
    QStringList feitas;
    notas::GravarSelo gravar()
    {
        // The function refers to this object, so the Gravacoes must outlive every print that uses
        // it.
        return [this](const QString& n, qint64 s) { feitas << n + "/" + QString::number(s); };
    }
};

TEST(LayoutsNotaTest, Layout1DezesseisItensDescontoSeloEContinuacao)
{
    ImpressaoNota n = nota(1, 16);
    n.numeroSelo = "500";
    Gravacoes g;
    report::TextReport r;
    notas::imprimirNota(r, n, g.gravar());
    // The cells below include page 2, so the test cannot go on with any other page count.
    ASSERT_EQ(r.page(), 2);
    // Items on lines 21 to 36 of page 1; accents removed.
    struct Celula {
        int pagina, linha, coluna;
        QString texto;
    };
    // Page 1 shows asterisks where the totals go, and the real amounts are on the last sheet only.
    // The seal is printed after a 1 and grows per sheet, 1500 and then 1501. The CFOP description
    // is cut to 28 characters, because the code 5.102 starts at column 31. The second sheet bears
    // "/1" beside the invoice number.
    const std::vector<Celula> celulas = {
        {1, 2, 87, "000321"},     {1, 3, 65, "X"},          {1, 8, 3, "VENDA DE MERCADORIA ADQUIRID"},
        {1, 8, 31, "5.102"},      {1, 11, 2, "JOAO DA SILVA"}, {1, 11, 86, "14/12/2026"},
        {1, 13, 2, "RUA A 10"},   {1, 21, 2, "101"},        {1, 21, 8, "PRODUTO CAO 1"},
        {1, 21, 61, "UN"},        {1, 36, 2, "116"},        {1, 37, 28, "continua ...."},
        {1, 40, 2, "***,***.**"}, {1, 40, 25, "***,***.**"}, {1, 40, 77, "***,***.**"},
        {1, 42, 77, "***,***.**"}, {1, 42, 57, "          "}, {1, 45, 2, "TRANSPORTES RAPIDOS"},
        {1, 45, 60, "1"},         {1, 57, 70, "14/12/2026"}, {1, 59, 68, "1500"},
        {1, 62, 86, "000321"},  {2, 2, 93, "/1"},         {2, 21, 28, "(-) Descontos ...........  "},
        {2, 21, 73, "     -10.00"}, {2, 40, 2, "    326.00"}, {2, 40, 25, "     57.12"},
        {2, 40, 77, "    336.00"}, {2, 42, 77, "    326.00"}, {2, 59, 68, "1501"},
        {2, 62, 93, "/1"},
    };
    // The length of each expected text sets how many columns are compared, so the spaces inside it
    // are checked too.
    for (const Celula& c : celulas)
        EXPECT_EQ(em(r, c.pagina, c.linha, c.coluna, c.texto.size()), c.texto)
            << "page " << c.pagina << " line " << c.linha << " column " << c.coluna << ": "
            << r.pageLines(c.pagina).value(c.linha - 1).toStdString();
    EXPECT_EQ(r.pageLines(1).value(61).size(), 91); // no continuation mark on the first sheet
    EXPECT_EQ(r.pageLines(2).value(21), QString()); // no item on page 2
    EXPECT_TRUE(r.pageLines(1).value(51).contains("ENTREGAR NA PORTA"));
    // One call per sheet, with the invoice number as given, not padded to 000321, and the seal of
    // that sheet.
    EXPECT_EQ(g.feitas, (QStringList{"321/500", "321/501"}));
}

TEST(LayoutsNotaTest, Layout1ReemissaoESeloZeroNaoGravam)
{
    ImpressaoNota n = nota(1, 17);
    n.numeroSelo = "500";
    // A reissue still prints the seals 1500 and 1501 but must not advance the stored counter.
    n.reimitida = true;
    Gravacoes g;
    report::TextReport r;
    notas::imprimirNota(r, n, g.gravar());
    ASSERT_EQ(r.page(), 2);
    EXPECT_EQ(em(r, 2, 21, 8, 14), "PRODUTO CAO 17");
    EXPECT_EQ(em(r, 1, 59, 68, 4), "1500");
    EXPECT_EQ(em(r, 2, 59, 68, 4), "1501");
    EXPECT_TRUE(g.feitas.isEmpty());

    n.reimitida = false;
    n.numeroSelo = "0";
    report::TextReport z;
    notas::imprimirNota(z, n, g.gravar());
    EXPECT_TRUE(g.feitas.isEmpty());
    EXPECT_EQ(z.pageLines(1).value(58), QString());

    n.numeroSelo = "5A";
    report::TextReport e;
    // A seal that is not a number is refused with an exception, and by then no sheet may have
    // stored anything.
    EXPECT_THROW(notas::imprimirNota(e, n, g.gravar()), std::invalid_argument);
    EXPECT_TRUE(g.feitas.isEmpty());
}

TEST(LayoutsNotaTest, SetePagamentosEmTresColunas)
{
    ImpressaoNota n = nota(1, 1);
    n.pagamentos = pagamentos(7);
    n.blocoPagamento = true;
    report::TextReport r;
    notas::imprimirNota(r, n, {});
    const struct {
        int linha, coluna;
        const char* texto;
    } celulas[] = {// A condensed date is narrower on paper than in the text's columns: the amount
                   // after it covers its last digit here.
                   {17, 2, "CR1"},  {17, 10, "14/01/202"}, {17, 19, "     10.00"}, {18, 2, "CR2"},
                   {17, 34, "CR3"}, {18, 34, "CR4"},        {18, 44, "14/04/2027"}, {17, 66, "CR5"},
                   {18, 66, "CR6"}, {19, 66, "CR7"},        {19, 87, "     10.00"}, {19, 78, "14/07/202"}};
    for (const auto& c : celulas)
        EXPECT_EQ(em(r, 1, c.linha, c.coluna, int(strlen(c.texto))), QString::fromLatin1(c.texto))
            << c.linha << "/" << c.coluna << ": " << r.pageLines(1).value(c.linha - 1).toStdString();
    // Without the payment block, nothing there.
    n.blocoPagamento = false;
    report::TextReport s;
    notas::imprimirNota(s, n, {});
    EXPECT_EQ(s.pageLines(1).value(16), QString());
}

TEST(LayoutsNotaTest, MarcasTotalDoItemELayoutsDoisATresECinco)
{
    // 3 x 1.3333 = 3.9999, printed 4.00.
    ImpressaoNota n = nota(1, 0);
    n.itens = itens(1, "3", "1.3333");
    report::TextReport r;
    notas::imprimirNota(r, n, {});
    EXPECT_EQ(em(r, 1, 21, 78, 10), "      4.00");

    // Layout 2: the CFOP 1.202 marks column 64; any other 57. Payment block only with instalments.
    ImpressaoNota d = nota(2, 3);
    d.cfop = "1.202 DEVOLUCAO";
    d.pagamentos = pagamentos(2);
    // In layout 2 the payment rows come from this flag; blocoPagamento is not set here.
    d.parceladoCR = true;
    report::TextReport r2;
    notas::imprimirNota(r2, d, {});
    EXPECT_EQ(em(r2, 1, 3, 64, 1), "X");
    EXPECT_EQ(em(r2, 1, 5, 80, 6), "000321");
    EXPECT_EQ(em(r2, 1, 17, 2, 3), "CR1");
    EXPECT_EQ(em(r2, 1, 18, 4, 3), "101");
    EXPECT_EQ(em(r2, 1, 29, 75, 10), "    336.00");
    EXPECT_EQ(em(r2, 1, 31, 75, 10), "    326.00");
    EXPECT_EQ(em(r2, 1, 48, 76, 6), "000321");

    // Layout 3: the entry mark at 72, items from line 24.
    ImpressaoNota t = nota(3, 2);
    // The mark follows the entrada flag here, since the CFOP of this invoice is still 5.102.
    t.entrada = true;
    report::TextReport r3;
    notas::imprimirNota(r3, t, {});
    EXPECT_EQ(em(r3, 1, 3, 72, 1), "X");
    EXPECT_EQ(em(r3, 1, 24, 2, 3), "101");
    EXPECT_EQ(em(r3, 1, 44, 77, 10), "    326.00");

    // Layout 5: items by nrcontrole, ISS, IRRF 1.5 % of 1,000.00 = 15.00.
    ImpressaoNota s = nota(5, 2);
    s.bruto = v("1000.00");
    // irrf is a percentage applied to the gross amount, whereas the ISS rate and the ISS amount
    // are both given and printed as they are.
    s.irrf = v("1.5");
    s.AliquotaISS = v("5");
    s.ValorTotalISS = v("50");
    report::TextReport r5;
    notas::imprimirNota(r5, s, {});
    EXPECT_EQ(em(r5, 1, 18, 1, 1), "1");
    // Product 2 comes first because it has nrcontrole 1; in the order of the rows it would be
    // second.
    EXPECT_EQ(em(r5, 1, 18, 5, 13), "PRODUTO CAO 2");
    EXPECT_EQ(em(r5, 1, 36, 1, 10), "  1,000.00");
    EXPECT_EQ(em(r5, 1, 36, 20, 11), "      5.00%");
    EXPECT_EQ(em(r5, 1, 36, 52, 10), "     50.00");
    EXPECT_EQ(em(r5, 1, 36, 77, 10), "     15.00");
    // This total is 1,000.00, although liquido still holds 326.00.
    EXPECT_EQ(em(r5, 1, 38, 77, 10), "  1,000.00");
    EXPECT_EQ(em(r5, 1, 48, 2, 6), "000321");
}

TEST(LayoutsNotaTest, Layout4QuebraNaLinha33EFatura)
{
    ImpressaoNota n = nota(4, 11);
    n.numeroSelo = "77";
    n.pagamentos = pagamentos(1);
    n.blocoPagamento = true;
    n.extenso = "TREZENTOS E VINTE E SEIS REAIS";
    Gravacoes g;
    report::TextReport r;
    notas::imprimirNota(r, n, g.gravar());
    ASSERT_EQ(r.page(), 1);
    EXPECT_EQ(em(r, 1, 1, 81, 6), "000321");
    EXPECT_EQ(em(r, 1, 10, 63, 14), "123.456.789-09");
    EXPECT_EQ(em(r, 1, 31, 2, 3), "111");
    EXPECT_EQ(em(r, 1, 35, 50, 10), "    336.00");
    // The seal 77 is printed after a 1, as in layout 1.
    EXPECT_EQ(em(r, 1, 44, 75, 3), "177");
    // The invoice block names the document and its instalment, 700 and 1, with the due date
    // further along the same line.
    EXPECT_EQ(em(r, 1, 60, 37, 5), "700 1");
    EXPECT_EQ(em(r, 1, 60, 70, 10), "14/01/2027");
    EXPECT_TRUE(g.feitas.isEmpty()); // only layout 1 stores the seal

    n.itens = itens(13);
    report::TextReport q;
    notas::imprimirNota(q, n, {});
    ASSERT_EQ(q.page(), 2);
    EXPECT_EQ(em(q, 1, 33, 28, 13), "continua ....");
    EXPECT_EQ(em(q, 1, 35, 50, 10), "***,***.**");
    EXPECT_EQ(em(q, 2, 21, 2, 3), "113");
}

// Two workstations storing the seals of their sheets at the same moment: the counter ends at the higher
// seal and the higher invoice number, whichever wrote last.
TEST(LayoutsNotaTest, DuasEstacoesGravamSelosSemBaixarOContador)
{
    definirConexao(testkit::databaseSettings());
    testkit::clearTables({"configfinanc"});
    Connection& c = testkit::db();
    c.exec("insert into configfinanc (codigofilial, fatultnumnf, ultimoselonf) values ('00001', 300, 400)");
    // Which workstation writes last can differ from one round to the next, so the race is
    // repeated, starting again below both pairs of values each time.
    for (int vez = 0; vez < 4; ++vez) {
        c.exec("update configfinanc set fatultnumnf=300, ultimoselonf=400");
        // One writer brings 321 and 510, the other the lower 320 and 500. Should the lower one
        // finish last, it must leave both columns as they are.
        const auto r = testkit::aoMesmoTempo({[](Connection& e) { notas::gravarSeloNota(e, "00001", "321", 510); },
                                              [](Connection& e) { notas::gravarSeloNota(e, "00001", "320", 500); }});
        // Both writers have to finish without an error; only then does the stored row say
        // something about the order of writing.
        ASSERT_TRUE(r[0].ok && r[1].ok) << testkit::descrever(r).toStdString();
        EXPECT_EQ(testkit::linhas(c, "select fatultnumnf, ultimoselonf from configfinanc"), QStringList{"321 510"});
    }
}

} // namespace layouts_nota_test
