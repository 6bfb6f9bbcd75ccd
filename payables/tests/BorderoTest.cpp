// The bordereau: its documents and instalments by the filters, the IOF, the deductions and taxes, and
// the term's text on its pages.

#include "payables/Bordero.h"
#include "payables/screens/ImpressaoBordero.h"
#include "payables/tests/PagarFixture.h"

using namespace pagartest;
using payables::DocRealizados;
using payables::FiltroBordero;

// Documents 1 to 3 are the ones a March bordereau of branch 00001 may hold. Each of the others
// breaks one condition: 4 is reversed, 5 is unfinished, 6 has zero amounts, 7 belongs to branch
// 00002 and 8 is dated in April. A test that suddenly returns one of them shows which filter was
// lost. The query and tax tests go through the database, while the page tests build their
// bordereau with borderoDe() and leave these rows aside.
class BorderoTest : public PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        testkit::clearTables({"classe", "contdocs", "caixaarquivo", "financeira"});
        auto& c = testkit::db();
        // The percentages matter to the IOF: class A takes 10 % off an instalment's value and
        // class B takes nothing.
        c.exec(QStringLiteral("insert into classe (codigofilial, codigo, descricao, percentual, somar) values"
                              " ('00001', 'A', 'A VISTA', 10, 'S'), ('00001', 'B', 'PRAZO', 0, 'N')"));
        // documento, branch, class, payment, total, charges, gross, discount, reversed, finished, date,
        // bordereau mark, instalments, customer
        c.exec(QStringLiteral(
            "insert into contdocs (documento, codigofilial, classe, tipopagamento, total, encargos, totalbruto,"
            " desconto, estornado, concluido, data, bordero, nrparcelas, codigocliente, nome, dpfinanceiro) values"
            " (1, '00001', 'A', 'CR', 100, 10, 120, 5, 'N', 'S', '2026-03-05', 'S', '2', 7, 'MARIA', 'Venda'),"
            " (2, '00001', 'B', 'CR', 200, 20, 220, 0, 'N', 'S', '2026-03-06', 'N', '0', 8, 'JOAO', 'Venda'),"
            " (3, '00001', 'A', 'RN', 60, 0, 60, 2, 'N', 'S', '2026-03-07', 'S', '1', 9, 'ANA', 'Venda'),"
            " (4, '00001', 'A', 'CR', 70, 0, 70, 0, 'S', 'S', '2026-03-07', 'S', '1', 9, 'ANA', 'Venda'),"
            " (5, '00001', 'A', 'CR', 70, 0, 70, 0, 'N', 'N', '2026-03-07', 'S', '1', 9, 'ANA', 'Venda'),"
            " (6, '00001', 'A', 'CR', 0, 0, 0, 0, 'N', 'S', '2026-03-07', 'S', '1', 9, 'ANA', 'Venda'),"
            " (7, '00002', 'A', 'CR', 70, 0, 70, 0, 'N', 'S', '2026-03-07', 'S', '1', 9, 'ANA', 'Venda'),"
            " (8, '00001', 'A', 'CR', 70, 0, 70, 0, 'N', 'S', '2026-04-01', 'S', '1', 9, 'ANA', 'Venda')"));
        // Document 1 has two instalments, due after 30 and 45 days, and document 2 one due on the
        // day of sale. The last row belongs to document 2 as well but is dated 2 April, so the
        // instalments must be filtered by their own date and not just by their document.
        c.exec(QStringLiteral(
            "insert into caixaarquivo (documento, CodigoFilial, tipopagamento, valor, data, vencimento, classe)"
            " values (1, '00001', 'CR', 60, '2026-03-05', '2026-04-04', 'A'),"
            " (1, '00001', 'CR', 60, '2026-03-05', '2026-04-19', 'A'),"
            " (2, '00001', 'CR', 200, '2026-03-06', '2026-03-06', 'B'),"
            " (3, '00001', 'RN', 60, '2026-03-07', '2026-04-06', 'A'),"
            " (2, '00001', 'CR', 200, '2026-04-02', '2026-05-02', 'B')"));
        c.exec(QStringLiteral("update filiais set empresa = 'LOJAS CENTRO LTDA', cnpj = '11.222.333/0001-81',"
                              " cidade = 'CAMPINAS', datacontrato = '2025-01-15' where codigofilial = '00001'"));
        c.exec(QStringLiteral("insert into financeira (id, empresa, fantasia, cnpj) values"
                              " (3, 'FOMENTO SA', 'FOMENTO', '99.888.777/0001-66')"));
    }

    // Covers the whole of March for branch 00001. The fields left at their defaults let every
    // class and both marks through, without renegotiation, and each test changes just the field it
    // is about.
    static FiltroBordero filtro()
    {
        FiltroBordero f;
        f.filial = QStringLiteral("00001");
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
        return f;
    }

    static QStringList documentos(const DataSet& d)
    {
        QStringList r;
        // Keeps the order of the rows, so the expected lists check the order of the query as well
        // as its contents.
        for (int i = 0; i < d.recordCount(); ++i)
            r << d.field(i, QStringLiteral("documento")).asString();
        return r;
    }
};

TEST_F(BorderoTest, TheIofAddsEachInstalmentsDaysAndTheFixedRate)
{
    // The rate in percent is days × 0.0041 + 0.38. For a value of 100, 30 days give 0.123 + 0.38 =
    // 0.503, and 45 days give 0.1845 + 0.38 = 0.5645.
    struct Caso {
        int dias;
        const char* iof;
    } casos[] = {{0, "0.38"}, {30, "0.503"}, {45, "0.5645"}};
    const QDate venda(2026, 3, 1);
    Currency soma;
    for (const Caso& c : casos) {
        const std::vector<payables::ParcelaIof> p{{moeda("100"), venda, venda.addDays(c.dias)}};
        EXPECT_EQ(payables::calcularIof(p, moeda("0.0041"), moeda("0.38")), moeda(c.iof)) << c.dias;
        soma += moeda(c.iof);
    }
    // The fixed 0.38 is charged once for each instalment, not once for the bordereau, so three
    // together must cost 0.38 + 0.503 + 0.5645 = 1.4475. These amounts are exact in four decimals,
    // so rounding can't blur the comparison.
    const std::vector<payables::ParcelaIof> todas{{moeda("100"), venda, venda},
                                                  {moeda("100"), venda, venda.addDays(30)},
                                                  {moeda("100"), venda, venda.addDays(45)}};
    EXPECT_EQ(payables::calcularIof(todas, moeda("0.0041"), moeda("0.38")), soma);
}

TEST_F(BorderoTest, DocumentsFollowTheMarkTheClassesAndRenegotiation)
{
    // An empty class list means no class filter. In the last case document 3 is of class A and is
    // still found with B ticked, because renegotiation selects by payment type RN and sets the
    // classes aside.
    struct Caso {
        const char* nome;
        DocRealizados realizados;
        QStringList classes;
        bool renegociacao;
        QStringList esperado;
    } casos[] = {
        {"every class", DocRealizados::Todos, {}, false, {"1", "2", "3"}},
        {"marked", DocRealizados::Sim, {}, false, {"1", "3"}},
        {"not marked", DocRealizados::Nao, {}, false, {"2"}},
        {"class B", DocRealizados::Todos, {"B"}, false, {"2"}},
        {"class A marked", DocRealizados::Sim, {"A"}, false, {"1", "3"}},
        {"renegotiation ignores the classes", DocRealizados::Todos, {"B"}, true, {"3"}},
    };
    for (const Caso& c : casos) {
        FiltroBordero f = filtro();
        f.realizados = c.realizados;
        f.classes = c.classes;
        f.renegociacao = c.renegociacao;
        EXPECT_EQ(documentos(payables::documentosBordero(testkit::db(), f)), c.esperado) << c.nome;
    }
    // Another branch's box finds nothing of this one.
    FiltroBordero outra = filtro();
    // Document 7 matches every other condition, so the branch alone decides between it and the
    // three documents above.
    outra.filial = QStringLiteral("00002");
    EXPECT_EQ(documentos(payables::documentosBordero(testkit::db(), outra)), QStringList{"7"});
}

TEST_F(BorderoTest, InstalmentsShareTheChargesAndADocumentWithoutACountIsOneInstalment)
{
    // Writes each instalment as its value after reductions and its days from sale to due date, so
    // one string checks both inputs of the IOF.
    const auto valores = [](const FiltroBordero& f) {
        QStringList r;
        for (const auto& p : payables::parcelasIof(testkit::db(), f))
            r << p.valor.toString() + QLatin1Char(' ') + QString::number(p.data.daysTo(p.vencimento));
        return r;
    };
    // Document 1: (60 - 10 / 2) less class A's 10 %; document 2: 200 - 20 / 1 (its count is 0).
    EXPECT_EQ(valores(filtro()), (QStringList{"49.50 30", "49.50 45", "180.00 0"}));
    // Renegotiation turns to document 3's instalment: 60 without charges, less class A's 10 %, is
    // 54. The instalments of documents 1 and 2 drop out.
    FiltroBordero reneg = filtro();
    reneg.renegociacao = true;
    EXPECT_EQ(valores(reneg), QStringList{"54.00 30"});
    FiltroBordero b = filtro();
    b.classes = {QStringLiteral("B")};
    EXPECT_EQ(valores(b), QStringList{"180.00 0"});
}

TEST_F(BorderoTest, FiguresTaxesAndTheDeductionOfThePeriodsInterest)
{
    // The order of the values matters, as they are all of the same type: the daily IOF rate, the
    // fixed IOF rate, COFINS, PIS and IRRF, each in percent.
    const payables::TaxasBordero taxas{moeda("0.0041"), moeda("0.38"), moeda("3"), moeda("0.65"), moeda("1.5")};
    const auto b = payables::calcularBordero(testkit::db(), filtro(), 3, taxas);
    EXPECT_EQ(b.quantidade, 3);
    // Gross totals: 120 + 220 + 60. The net value below is this less the deductions, 400 - 37 =
    // 363.
    EXPECT_EQ(b.face, moeda("400"));
    EXPECT_EQ(b.deducoes, moeda("37")); // charges and discounts: 15 + 20 + 2
    EXPECT_EQ(b.liquido, moeda("363"));
    // COFINS, PIS and IRRF are taken on the deductions of 37 and not on the face value: 3 % is
    // 1.11, 0.65 % is 0.2405 and 1.5 % is 0.555.
    EXPECT_EQ(b.cofins, moeda("1.11"));
    EXPECT_EQ(b.pis, moeda("0.2405"));
    EXPECT_EQ(b.irrf, moeda("0.555"));
    EXPECT_EQ(b.iof, moeda("1.2124")); // 0.2490 + 0.2794 + 0.6840
    // The sum of the four taxes: 1.11 + 0.2405 + 0.555 + 1.2124.
    EXPECT_EQ(b.totalImpostos(), moeda("3.1179"));
    EXPECT_EQ(b.filialEmpresa, QStringLiteral("LOJAS CENTRO LTDA"));
    EXPECT_EQ(b.financeiraEmpresa, QStringLiteral("FOMENTO SA"));

    // "Abater Descontos": the interest of every class of the branch: 393 - 345.
    FiltroBordero f = filtro();
    f.abaterDescontos = true;
    // The class narrows the documents but not the interest. Document 2 alone is left, with a face
    // value of 220, yet the whole branch's 48 is deducted, leaving 172, and COFINS follows the new
    // base: 3 % of 48 is 1.44.
    f.classes = {QStringLiteral("B")};
    const auto j = payables::calcularBordero(testkit::db(), f, 3, taxas);
    EXPECT_EQ(j.quantidade, 1);
    EXPECT_EQ(j.deducoes, moeda("48"));
    EXPECT_EQ(j.liquido, moeda("172"));
    EXPECT_EQ(j.cofins, moeda("1.44"));
}

namespace {

// A bordereau of n documents of 10.00 each.
payables::Bordero borderoDe(int n)
{
    payables::Bordero b;
    // MariaDB's sequence tables deliver the rows 1 to n without any insert, so a test can ask for
    // any length of list. The aliases are the column names the printing reads.
    b.documentos = testkit::db().select(QStringLiteral("select seq as documento, 'A' as classe, seq as codigocliente,"
                                                       " 'CLIENTE' as nome, 10 as totalbruto from seq_1_to_%1")
                                            .arg(n));
    b.quantidade = n;
    b.face = Currency::fromUnits(10 * n);
    b.deducoes = moeda("1.5");
    b.liquido = b.face - b.deducoes;
    // COFINS is the one tax given a value, so the printed total of taxes must equal it.
    b.cofins = moeda("0.05");
    b.filialEmpresa = QStringLiteral("LOJAS CENTRO LTDA");
    b.financeiraEmpresa = QStringLiteral("FOMENTO SA");
    b.filialCidade = QStringLiteral("CAMPINAS");
    b.dataContrato = QDate(2025, 1, 15);
    return b;
}

payables_telas::CabecalhoBordero cabecalho(int classes)
{
    payables_telas::CabecalhoBordero cab;
    cab.dataTrabalho = QDate(2026, 3, 10);
    cab.agora = QDateTime(QDate(2026, 3, 10), QTime(14, 5, 6));
    cab.inicio = QDate(2026, 3, 1);
    cab.fim = QDate(2026, 3, 31);
    cab.filial = QStringLiteral("00001");
    cab.impostos = true;
    // Numbers the classes from 00 with two digits, so that the four characters printed of each,
    // such as "01-C", tell them apart and show their order on the page.
    for (int i = 0; i < classes; ++i)
        cab.itensClasses << QString::number(i).rightJustified(2, QLatin1Char('0')) + QStringLiteral("-CLASSE");
    return cab;
}

// The page and line (1-based) of the first line beginning with the text.
std::pair<int, int> onde(const report::TextReport& rel, const QString& inicio)
{
    // Pages are numbered from 1, while the list of lines starts at 0, hence the i + 1 in the
    // result. Lines are trimmed before the comparison, so the text looked for must not start with
    // a space.
    for (int p = 1; p <= rel.page(); ++p) {
        const QStringList l = rel.pageLines(p);
        for (int i = 0; i < l.size(); ++i)
            if (l.at(i).trimmed().startsWith(inicio))
                return {p, i + 1};
    }
    // Pages and lines start at 1, so this pair equals no expected position and a missing text
    // fails the test.
    return {0, 0};
}

} // namespace

TEST_F(BorderoTest, TheTermsHeadAndItsTwoReceipts)
{
    // The layout is worked out for a form of 80 columns by 66 lines. Another size would move every
    // position checked below.
    report::TextReport rel(80, 66);
    payables_telas::imprimirBordero(rel, borderoDe(2), cabecalho(2));
    // One page for the term and one for each of the two receipts.
    ASSERT_EQ(rel.page(), 3);
    const QStringList p1 = rel.pageLines(1);
    EXPECT_EQ(p1.at(0), QStringLiteral("TERMO ADITIVO A CONTRATO DE FACTORING ( BORDERO )"));
    EXPECT_EQ(p1.at(1), QStringLiteral("Data..........: 10/03/2026"));
    EXPECT_EQ(p1.at(2), QStringLiteral("Hora..........: 14:05:06"));
    EXPECT_EQ(p1.at(3), QStringLiteral("Período.......: 01/03/2026 até 31/03/2026"));
    // The classes come out last first, each cut to four characters.
    EXPECT_EQ(p1.at(4), QStringLiteral("Classificação.:[01-C][00-C]"));
    EXPECT_EQ(p1.at(6), QStringLiteral("Contrato n.º : 00001  DATA ASSINATURA :15/01/2025"));
    EXPECT_EQ(p1.at(7), QStringLiteral("Contratante :LOJAS CENTRO LTDA"));
    EXPECT_EQ(p1.at(9), QStringLiteral("CONTRATADA: FOMENTO SA"));
    EXPECT_EQ(p1.at(12), QStringLiteral("[ DOC  ][CLASSE][ CLIENTE                                        ]   VALOR"));
    EXPECT_EQ(p1.at(14), QStringLiteral(" 1").leftJustified(10) + QStringLiteral("A").leftJustified(7) +
                             QStringLiteral("1-CLIENTE").leftJustified(51) + QStringLiteral("     10.00"));
    // The documents stand at indexes 14 and 15. After a blank line comes the rule, and the total
    // lies directly below it.
    EXPECT_EQ(p1.at(17), QString(80, QLatin1Char('-')));
    EXPECT_EQ(p1.at(18), QStringLiteral("TOTAL....................:").leftJustified(40) + QStringLiteral("R$ 20.00"));
    EXPECT_EQ(p1.at(19), QStringLiteral("QUANTIDADE DE TÍTULOS....:").leftJustified(50) + QStringLiteral("   02"));
    // Face value less deductions: 20.00 - 1.50. Both receipts repeat this amount.
    EXPECT_EQ(p1.at(28),
              QStringLiteral("4 - DESEMBOLSO LIQ./CONTRATANTE.:").leftJustified(40) + QStringLiteral("R$ 18.50"));
    EXPECT_EQ(p1.at(32), QStringLiteral(" IMPOSTOS"));
    EXPECT_EQ(p1.at(34), QStringLiteral(" COFINS R$: ").leftJustified(19) + QStringLiteral("  0.05"));
    EXPECT_EQ(p1.at(38), QStringLiteral("  TOTAL R$: ").leftJustified(19) + QStringLiteral("  0.05"));
    const QStringList p2 = rel.pageLines(2);
    EXPECT_EQ(p2.at(1), QStringLiteral("  RECIBO DA ENTREGA DA DOCUMENTAÇÃO"));
    EXPECT_EQ(p2.at(9), QString());
    // The expected line opens in the middle of a word because the receipt's text is split there.
    // The amount must appear in figures and again in words.
    EXPECT_EQ(p2.at(17), QStringLiteral("portância de R$ 18.50(Dezoito Reais, e Cinquenta Centavos.)"));
    const QStringList p3 = rel.pageLines(3);
    EXPECT_EQ(p3.at(1), QStringLiteral("  RECIBO DE QUITAÇÃO..................R$ 18.50"));
    EXPECT_EQ(p3.at(5), QStringLiteral("Recebemos de(a) FOMENTO SA. A importância"));
    EXPECT_EQ(p3.at(12), QStringLiteral("CAMPINAS,10/03/2026"));
    // No page foot.
    EXPECT_EQ(p1.at(62), QString());
    EXPECT_EQ(p1.at(63), QString());
}

// Where the class lines, the list, the totals and the taxes land as the term grows: classes eight to a
// line, the list breaking at line 66, the totals moved past line 54, the taxes when t + 13 passes 58.
TEST_F(BorderoTest, TheTermBreaksItsListTotalsAndTaxesOntoNewPages)
{
    struct Caso {
        int documentos, classes;
        std::pair<int, int> contrato, total, impostos, ultimo;
        int paginas;
    } casos[] = {
        // 29 documents from line 15 end at 43: the totals at 45, the taxes at 60..66
        {29, 0, {1, 7}, {1, 46}, {1, 60}, {1, 43}, 3},
        // 31 documents end at 45: t + 13 = 60, the taxes on their own page from line 3
        {31, 0, {1, 7}, {1, 48}, {2, 3}, {1, 45}, 4},
        // 38 documents end at 52: t = 54 stays, the totals end on line 66
        {38, 0, {1, 7}, {1, 55}, {2, 3}, {1, 52}, 4},
        // 39 documents end at 53: t = 55 would put the totals' last line past 66, so they move too
        {39, 0, {1, 7}, {2, 3}, {2, 17}, {1, 53}, 4},
        // 40 documents end at 54: t = 56 goes to line 2 of a new page
        {40, 0, {1, 7}, {2, 3}, {2, 17}, {1, 54}, 4},
        // 52 documents: 51 to line 65, "continua..." on 66, the last on line 2 of page 2
        {52, 0, {1, 7}, {2, 5}, {2, 19}, {2, 2}, 4},
        // nine classes take two lines: the contract on line 8
        {1, 9, {1, 8}, {1, 19}, {1, 33}, {1, 16}, 3},
    };
    for (const Caso& c : casos) {
        report::TextReport rel(80, 66);
        payables_telas::imprimirBordero(rel, borderoDe(c.documentos), cabecalho(c.classes));
        const QString nome = QString::number(c.documentos) + QStringLiteral(" documents");
        EXPECT_EQ(onde(rel, QStringLiteral("Contrato n.º")), c.contrato) << nome.toStdString();
        EXPECT_EQ(onde(rel, QStringLiteral("TOTAL....")), c.total) << nome.toStdString();
        EXPECT_EQ(onde(rel, QStringLiteral("IMPOSTOS")), c.impostos) << nome.toStdString();
        // The number is padded to nine and followed by the class, which is how a trimmed document
        // line begins. This keeps the search from stopping at a longer number or at another line
        // that starts with the same digits.
        EXPECT_EQ(onde(rel, QString::number(c.documentos).leftJustified(9) + QLatin1Char('A')), c.ultimo)
            << nome.toStdString();
        EXPECT_EQ(rel.page(), c.paginas) << nome.toStdString();
    }
    report::TextReport longo(80, 66);
    payables_telas::imprimirBordero(longo, borderoDe(52), cabecalho(0));
    EXPECT_EQ(longo.pageLines(1).at(65), QString(60, QLatin1Char(' ')) + QStringLiteral("continua..."));
    report::TextReport classes(80, 66);
    payables_telas::imprimirBordero(classes, borderoDe(1), cabecalho(9));
    // Eight of the nine classes fit here, counting down from 08, and 00 is left for the next line,
    // indented by the 15 characters of the label.
    EXPECT_EQ(classes.pageLines(1).at(4),
              QStringLiteral("Classificação.:[08-C][07-C][06-C][05-C][04-C][03-C][02-C][01-C]"));
    EXPECT_EQ(classes.pageLines(1).at(5), QString(15, QLatin1Char(' ')) + QStringLiteral("[00-C]"));
}
