// The stock count printouts through their text: the count's rows, sums, value differences and
// accuracy for a small count; the accuracy's edge cases; the period printout's rows of closed counts
// of the branch only; the report screen's typed numbers.

#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "stock/Balanco.h"
#include "stock/RelatorioBalanco.h"
#include "stock/screens/ImpressaoBalanco.h"

#include <gtest/gtest.h>

namespace relatorio_balanco_test {

using namespace estoque;

// Builds an expected print line by writing a text at a column counted from 1. It overwrites what
// is there and shifts nothing: column 2 with "2" on an empty line gives a blank followed by 2.
QString colocar(QString linha, int coluna, const QString& texto)
{
    // The line is first widened to hold the whole text, because the replacement below can only
    // overwrite characters that exist.
    if (linha.size() < coluna - 1 + texto.size())
        linha = linha.leftJustified(coluna - 1 + texto.size(), u' ');
    linha.replace(coluna - 1, texto.size(), texto);
    return linha;
}

// Prepares one open count with three items, chosen to give an equal, a lower and a higher result
// than the stock, and the heading data for the printouts. The tests share it through numero, s and
// cab.
class RelatorioBalancoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        testkit::clearTables({"produtos", "produtosfilial", "contbalanco", "balanco", "filiais", "acerto"});
        c.exec(
            QStringLiteral("insert into filiais (codigofilial, fantasia) values ('00001', 'LOJA'), ('00002', 'F2')"));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, custo, precovenda) "
                              "values ('1', '00001', 'ARROZ', 10, 3, 5), ('2', '00001', 'CAMISA', 5, 20, 40), "
                              "('3', '00001', 'FEIJAO', -2, 4, 6)"));
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        // The session must be filled before this call, and the number must exist before incluir,
        // which writes to whatever count numero holds.
        numero = criarBalanco(c, s);
        // Counted as in stock; 2 less; 2 more than a negative stock.
        incluir("1", 10, 10);
        incluir("2", 3, 5);
        incluir("3", 0, -2);
        cab.fantasia = QStringLiteral("LOJA");
        cab.filial = QStringLiteral("00001");
        cab.operador = QStringLiteral("ANA");
        // A fixed time, so the heading can be compared as an exact text.
        cab.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0));
    }
    // Adds an item to the current count in branch 00001. It returns void because the ASSERT macros
    // require it; a failure leaves this helper but does not by itself stop a test body that called
    // it.
    void incluir(const char* codigo, int qtd, int atual)
    {
        ItemBalanco i;
        i.codigo = QString::fromLatin1(codigo);
        i.descricao = c.scalar(QStringLiteral("select descricao from produtos where codigo = :c"),
                               {{QStringLiteral("c"), i.codigo}})
                          .toString();
        i.quantidade = Currency::fromUnits(qtd);
        i.quantidadeatual = Currency::fromUnits(atual);
        // The whole count is placed on the shelves and the deposit keeps its default.
        i.qtdprateleiras = i.quantidade;
        ASSERT_EQ(incluirItem(c, s, numero, i), Gravacao::Gravado);
    }
    Sessao s;
    qint64 numero = 0;
    CabecalhoBalanco cab;
    Connection& c = testkit::db();
};

TEST_F(RelatorioBalancoTest, ImpressaoDoBalanco)
{
    const DataSet linhas = lerItens(c, numero);
    const DiferencaValores dif = diferencaValores(c, numero, QStringLiteral("00001"));
    EXPECT_EQ(dif.venda, Currency::fromUnits(-68)); // 0 x 5 - 2 x 40 + 2 x 6
    // The same differences at cost: 0 x 3 - 2 x 20 + 2 x 4 = -32.
    EXPECT_EQ(dif.custo, Currency::fromUnits(-32));
    const report::TextReport r = relatorioBalanco(linhas, cab, QString::number(numero), dif);
    const QStringList p = r.pageLines(1);
    EXPECT_EQ(p.at(0), QStringLiteral("LOJA"));
    EXPECT_EQ(p.at(1), colocar(QStringLiteral("CONTAGEM DO ESTOQUE (BALANÇO) "), 53,
                               QStringLiteral("Data   : 14/12/2026 10:30:00")));
    EXPECT_EQ(p.at(2), QStringLiteral("Número :") + QString::number(numero));
    EXPECT_EQ(p.at(3), colocar(QStringLiteral("Filial : 00001"), 70, QStringLiteral("Oper...:ANA")));
    EXPECT_EQ(p.at(6), QString(80, QLatin1Char('=')));
    EXPECT_TRUE(p.at(7).startsWith(QStringLiteral("[Cód.  ]  [Descrição")));
    QString linha2 = colocar(QString(), 2, QStringLiteral("2"));
    linha2 = colocar(linha2, 10, QStringLiteral("CAMISA"));
    // The stock of 5.00, the difference 3 - 5 = -2.00 and the count of 3.00. The texts are six
    // characters wide and start seven columns apart, which leaves one blank between them.
    linha2 = colocar(linha2, 48, QStringLiteral("  5.00"));
    linha2 = colocar(linha2, 55, QStringLiteral(" -2.00"));
    linha2 = colocar(linha2, 62, QStringLiteral("  3.00"));
    linha2 = colocar(linha2, 69, QStringLiteral("  0.00"));
    linha2 = colocar(linha2, 76, QStringLiteral("  3.00"));
    EXPECT_EQ(p.at(10), linha2);
    // A = 10 + 5 + 2, B = 2 + 2 (the row counted as in stock adds nothing to B).
    EXPECT_EQ(p.mid(12, 6), (QStringList{QStringLiteral(" Produtos do balanço : 3"),
                                         QStringLiteral(" Qtd. de  Ítens do balanço : 17"),
                                         QStringLiteral(" Ítens do balanço com diferença  : 4"),
                                         QStringLiteral(" Diferença Total por preço de venda : -68.00"),
                                         QStringLiteral(" Diferença Total por custo : -32.00"),
                                         QStringLiteral(" Nível de acuracidade do estoque : 13       76.4706%")}));
    // The closing rule and the page number stand at the foot of the page, far below the three
    // items.
    EXPECT_EQ(p.at(62), QString(80, QLatin1Char('=')));
    EXPECT_EQ(p.at(63), colocar(QString(), 70, QStringLiteral("Página: 001")));
}

TEST_F(RelatorioBalancoTest, Acuracidade)
{
    struct K {
        int a, b;
        const char* linha;
    };
    // With A at zero there is nothing to divide by: no difference gives 100%, and a difference of
    // 3 gives 0% with -3 as the quantity. The percentage has up to six significant digits, so 2 /
    // 3 prints as 66.6667% and a full match as 100%.
    const K casos[] = {
        {17, 4, "Nível de acuracidade do estoque : 13       76.4706%"},
        {10, 0, "Nível de acuracidade do estoque : 10       100%"},
        {0, 0, "Nível de acuracidade do estoque : 0       100%"},
        {0, 3, "Nível de acuracidade do estoque : -3       0%"},
        {3, 1, "Nível de acuracidade do estoque : 2       66.6667%"},
    };
    for (const K& k : casos) {
        TotaisBalanco t;
        t.a = Currency::fromUnits(k.a);
        t.b = Currency::fromUnits(k.b);
        EXPECT_EQ(linhaAcuracidade(t), QString::fromUtf8(k.linha));
    }
    // Sums lose their trailing zeros, unlike the value differences, which keep two decimals.
    EXPECT_EQ(textoSoma(Currency::fromString(u"12.50")), QStringLiteral("12.5"));
}

// Closed counts of the branch in the period only; the open one and another branch's stay out.
TEST_F(RelatorioBalancoTest, ImpressaoPorPeriodo)
{
    // Kept because numero is replaced further down by the count that stays open.
    const qint64 primeiro = numero;
    ASSERT_EQ(encerrarBalanco(c, s, numero, false), Encerramento::Encerrado);
    Sessao outra = s;
    outra.filial = QStringLiteral("00002");
    const qint64 n2 = criarBalanco(c, outra);
    c.exec(QStringLiteral("insert into produtosfilial (codigo, codigofilial, descricao, quantidade) values "
                          "('1', '00002', 'ARROZ', 1)"));
    // Built by hand, since incluir would write to the count and branch of the fixture.
    ItemBalanco i;
    i.codigo = QStringLiteral("1");
    i.quantidade = Currency::fromUnits(1);
    ASSERT_EQ(incluirItem(c, outra, n2, i), Gravacao::Gravado);
    ASSERT_EQ(encerrarBalanco(c, outra, n2, false), Encerramento::Encerrado);
    // From here on incluir adds to this new count, which is left open on purpose.
    numero = criarBalanco(c, s);
    incluir("1", 1, 1);
    // Today's date is taken from the database and not from cab.agora, whose fixed day has nothing
    // to do with when the counts were made.
    const QDate hoje = QDate::fromString(c.scalar(QStringLiteral("select current_date")).toString(), Qt::ISODate);
    const DataSet d = itensPorPeriodo(c, QStringLiteral("00001"), hoje.addDays(-1), hoje);
    // The three items of the first count. The other branch's closed count would make it four, and
    // the open one would add another.
    ASSERT_EQ(d.recordCount(), 3);
    const report::TextReport r = relatorioBalancoPeriodo(d, cab, hoje.addDays(-1), hoje);
    EXPECT_EQ(r.columns(), 96);
    const QStringList p = r.pageLines(1);
    EXPECT_EQ(p.at(2), QStringLiteral("Relação de balanço por periodo de :") +
                           hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a: ") +
                           hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(p.at(6), QString(88, QLatin1Char('=')));
    EXPECT_TRUE(p.at(9).startsWith(QStringLiteral(" ") + QString::number(primeiro).leftJustified(6) +
                                   QStringLiteral("1       ARROZ")));
    // The figure closing the line is 3, the same as the number of rows printed.
    EXPECT_EQ(p.at(13), QStringLiteral(" ======================== fim do relatório ========================3"));
    // A period starting tomorrow returns an empty set rather than an error.
    EXPECT_TRUE(itensPorPeriodo(c, QStringLiteral("00001"), hoje.addDays(1), hoje.addDays(2)).isEmpty());
}

// The typed list is accepted or refused as a whole: blanks around a number are allowed, but a
// trailing comma or other text yields no list at all, not the numbers read so far.
TEST_F(RelatorioBalancoTest, NumerosDigitados)
{
    EXPECT_EQ(lerNumerosBalanco(QStringLiteral("3, 5,7")), (QList<qint64>{3, 5, 7}));
    EXPECT_FALSE(lerNumerosBalanco(QStringLiteral("3,")));
    EXPECT_FALSE(lerNumerosBalanco(QStringLiteral("3) or 1=1 -- ")));
    // A number without a count adds no rows and does not disturb the others, so just the three
    // items of numero come back.
    EXPECT_EQ(itensDosBalancos(c, {numero, 99999}).recordCount(), 3);
}

} // namespace relatorio_balanco_test
