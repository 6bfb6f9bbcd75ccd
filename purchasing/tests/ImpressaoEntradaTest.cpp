// The entry's printouts: the items report and the price list, as text pages, and the entry form's
// "&Imprimir" drop-down opening them in the preview.
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/screens/ImpressaoEntrada.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/tests/ComprasTeste.h"

#include <QPushButton>

namespace compras_teste {

using namespace testkit;

class ImpressaoEntradaTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        testkit::clearTables({"senhas", "ecf"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estentrada) values ('ANA', '00001', 'S')"));
    }
    // The number 7 is fixed, and item(), itens() and the form's numeroInicial use the same one.
    // Passing "X" as lancada makes a posted entry, which the price list marks as "( Encerrada !)".
    void cabecalho(const char* lancada = "")
    {
        c.exec(QStringLiteral("insert into moventradas (numero, codigofilial, nf, fornecedor, dataemissao, dataEntrada,"
                              " operacao, baseicms, icms, ipi, frete, despesas, valorprodutos, valornota, lancada)"
                              " values (7, '00001', '4512', 'ALFA', '2026-12-01', '2026-12-02', '1.102', 100, 18, 5,"
                              " 3, 2, 100, 110, :l)"),
               {{QStringLiteral("l"), QString::fromLatin1(lancada)}});
    }
    // The quantity goes to both quantidade and qtdprateleiras, with nothing in qtddeposito. The
    // default prices are equal, so an item gets the mark of a fallen price only when a test passes
    // different ones.
    void item(const QString& codigo, const QString& descricao, const char* qtd, const char* custo,
              const char* calculado, const char* preco = "10", const char* anterior = "10", const char* lancada = "")
    {
        c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, codfornecedor, descricao, quantidade,"
                              " qtdprateleiras, qtddeposito, custo, custocalculado, ultcusto, precovenda, precoanterior,"
                              " lancada) values (7, '00001', :c, 'F1', :d, :q, :q, 0, :cu, :cc, 4, :pv, :pa, :l)"),
               {{QStringLiteral("c"), codigo},
                {QStringLiteral("d"), descricao},
                {QStringLiteral("q"), QString::fromLatin1(qtd)},
                {QStringLiteral("cu"), QString::fromLatin1(custo)},
                {QStringLiteral("cc"), QString::fromLatin1(calculado)},
                {QStringLiteral("pv"), QString::fromLatin1(preco)},
                {QStringLiteral("pa"), QString::fromLatin1(anterior)},
                {QStringLiteral("l"), QString::fromLatin1(lancada)}});
    }
    // The page tests count lines on the assumption that rows come in the order in which item()
    // inserted them, which ordering by inc gives.
    DataSet itens() { return c.select(QStringLiteral("select * from entradas where numero = 7 order by inc")); }
    // The head doesn't come from the database. Its text fields print as they are given, while the
    // Currency ones are formatted with R$ by the report.
    static compras::CabecalhoImpressaoEntrada cab()
    {
        compras::CabecalhoImpressaoEntrada h;
        h.fantasia = QStringLiteral("LOJA CENTRAL");
        h.numero = QStringLiteral("00007");
        h.nf = QStringLiteral("4512");
        h.emissao = QStringLiteral("01/12/2026");
        h.operacao = QStringLiteral("1.102 - COMPRA");
        h.fornecedor = QStringLiteral("ALFA");
        h.baseIcms = QStringLiteral("100.00");
        h.icms = QStringLiteral("18.00");
        h.ipi = QStringLiteral("5.00");
        h.baseIcmsSt = QStringLiteral("0.00");
        h.icmsSt = QStringLiteral("0.00");
        h.frete = QStringLiteral("3.00");
        h.despesas = QStringLiteral("2.00");
        h.totalProdutos = Currency::fromUnits(100);
        h.totalNota = Currency::fromUnits(110);
        // Matches the items of the first test: 2 x 10.5 + 1.5 x 3 = 21.00 + 4.50 = 25.50. It is
        // fixed, so it doesn't follow the rows of the other tests.
        h.somaItens = Currency::fromString(u"25.5");
        // A fixed moment makes the date and time on the page predictable; 9:05:07 also shows that
        // the hour is padded to 09.
        h.agora = QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7));
        return h;
    }
};

TEST_F(ImpressaoEntradaTest, ItensComDescricaoCortadaETotaisEEntradaSemItens)
{
    cabecalho();
    const QString longa = QStringLiteral("ARROZ PARBOILIZADO TIPO 1 PACOTE 5KG XYZW"); // 41 characters
    // The text must stay one character longer than the 40 that are printed, because the check that
    // the whole text is absent depends on it.
    ASSERT_EQ(longa.size(), 41);
    item(QStringLiteral("1001"), longa, "2", "10.5", "11.25");
    item(QStringLiteral("1002"), QStringLiteral("FEIJAO"), "1.5", "3", "3.3333");
    const report::TextReport r = compras::relatorioItensEntrada(itens(), cab());
    ASSERT_EQ(r.page(), 1);
    const QStringList p = r.pageLines(1);
    EXPECT_TRUE(p[0].startsWith(QStringLiteral("LOJA CENTRAL")));
    EXPECT_TRUE(p[0].endsWith(QStringLiteral("Data: 15/12/2026")));
    EXPECT_TRUE(p[1].startsWith(QStringLiteral("ENTRADA DE PRODUTOS n.")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("'00007'")));
    EXPECT_TRUE(p[1].endsWith(QStringLiteral("Hora:   09:05:07")));
    // Only the code of the operation is printed: "1.102 - COMPRA" in the head becomes '1.102'.
    EXPECT_EQ(p[3], QStringLiteral("[N.FISCAL]=>'4512' EMISSAO: '01/12/2026' [OPERACAO]=>'1.102'"));
    EXPECT_EQ(p[4], QStringLiteral("[FORNECEDOR]=>ALFA"));
    EXPECT_EQ(p[5], QStringLiteral("[BASE DE CALCULO DO I.C.M.S.]=>'100.00' [VALOR DO ICMS]=>'18.00'"));
    // Amounts are aligned to the right in 12 characters, so the 8 of R$100.00 come after 4 blanks.
    // The products total starts at column 24 and the invoice total at column 64.
    EXPECT_EQ(p[6].mid(24, 12), QStringLiteral("    R$100.00"));
    EXPECT_EQ(p[6].mid(64, 12), QStringLiteral("    R$110.00"));
    // Items from line 11: the description cut to 40 characters, quantities ending at 40, 45 and 50.
    EXPECT_EQ(p[10].left(8), QStringLiteral("1001    "));
    EXPECT_EQ(p[10].mid(8, 2), QStringLiteral("F1"));
    // Only 25 characters are compared, because the description starts at column 14 and the
    // quantity that ends at column 40 falls inside its 40 characters.
    EXPECT_EQ(p[10].mid(14, 40).left(25), longa.left(25));
    EXPECT_FALSE(p.join(QLatin1Char('\n')).contains(longa));
    EXPECT_EQ(p[11].mid(38, 3), QStringLiteral("1.5")) << p[11].toStdString();
    EXPECT_EQ(p[11].mid(74).trimmed(), QStringLiteral("4.50")) << p[11].toStdString(); // 1.5 x 3.00
    // Closing lines right after the last item (line 12): 13 to 18.
    EXPECT_EQ(p[12], QString(80, QLatin1Char('-')));
    EXPECT_EQ(p[13], QStringLiteral("[VALOR DO I.P.I.]=>'5.00' [BASE DE CALCULO DO I.C.M.S. SUBSTITUICAO]=>'0.00'"));
    EXPECT_EQ(p[14], QStringLiteral("[VALOR DO I.C.M.S. SUB.]=>'0.00' [FRETE]=>'3.00' [DESPESAS]=>'2.00'"));
    EXPECT_EQ(p[15], QString(80, QLatin1Char('-')));
    // 2 x 11.25 + 1.5 x 3.3333 = 22.50 + 4.99995 = 27.49995
    EXPECT_EQ(p[16], QStringLiteral(" TOTAL DOS CUSTOS CALCULADOS ...      R$27.50"));
    // This amount is somaItens from the head, whereas the total above it is worked out from the
    // rows.
    EXPECT_EQ(p[17], QStringLiteral(" TOTAL DOS PRODUTOS LANCADOS ...      R$25.50"));
    EXPECT_EQ(p[62], QString(80, QLatin1Char('=')));
    EXPECT_TRUE(p[63].endsWith(QStringLiteral("Pagina: 001")));

    // Without items: the page head, then the closing block from line 11 with a total of 0.00.
    const report::TextReport v = compras::relatorioItensEntrada(DataSet(), cab());
    const QStringList q = v.pageLines(1);
    EXPECT_EQ(q[10], QString(80, QLatin1Char('-')));
    EXPECT_EQ(q[14], QStringLiteral(" TOTAL DOS CUSTOS CALCULADOS ...       R$0.00"));
    EXPECT_EQ(v.page(), 1);
}

TEST_F(ImpressaoEntradaTest, QuebraAntesDoItemAbaixoDaLinha61EFechamentoNaoCaiNoRodape)
{
    cabecalho();
    for (int i = 0; i < 52; ++i)
        item(QStringLiteral("%1").arg(2000 + i), QStringLiteral("ITEM %1").arg(i), "1", "1", "1");
    const report::TextReport r = compras::relatorioItensEntrada(itens(), cab());
    const QStringList p1 = r.pageLines(1);
    // 51 items fill lines 11 to 61; the 52nd goes to page 2 after "continua..." on line 62.
    EXPECT_TRUE(p1[60].startsWith(QStringLiteral("2050")));
    EXPECT_EQ(p1[61].mid(59), QStringLiteral("continua..."));
    const QStringList p2 = r.pageLines(2);
    EXPECT_TRUE(p2[10].startsWith(QStringLiteral("2051")));
    EXPECT_EQ(p2[11], QString(80, QLatin1Char('-')));
    EXPECT_EQ(r.page(), 2);

    // 51 items: the closing block starts on line 62 and does not print over the footer: what would
    // fall on lines 63 and below goes on to a continuation page in the same order.
    testkit::clearTables({"entradas"});
    // The 52 rows of the first part had to be cleared, since itens() reads whatever is under entry
    // 7. The head row is not needed again, as cab() supplies the head.
    for (int i = 0; i < 51; ++i)
        item(QStringLiteral("%1").arg(3000 + i), QStringLiteral("ITEM %1").arg(i), "1", "1", "1");
    const report::TextReport s = compras::relatorioItensEntrada(itens(), cab());
    ASSERT_EQ(s.page(), 2);
    const QStringList a = s.pageLines(1), b = s.pageLines(2);
    EXPECT_EQ(a[61], QString(80, QLatin1Char('-')));
    EXPECT_EQ(a[62], QString(80, QLatin1Char('=')));
    EXPECT_TRUE(a[63].endsWith(QStringLiteral("Pagina: 001")));
    const QString resto = b.join(QLatin1Char('\n'));
    EXPECT_TRUE(resto.contains(QStringLiteral("[VALOR DO I.P.I.]=>'5.00'")));
    EXPECT_TRUE(resto.contains(QStringLiteral("TOTAL DOS PRODUTOS LANCADOS")));
    // No break follows page 2, so it must not announce one.
    EXPECT_FALSE(resto.contains(QStringLiteral("continua")));
    EXPECT_TRUE(b[63].endsWith(QStringLiteral("Pagina: 002")));
}

// The price list from the entry form: "&Imprimir", then "Imprimir lista de preços"; the posted mark and
// "*" on the item whose price fell.
TEST_F(ImpressaoEntradaTest, ListaDePrecosPeloMenuDoBotaoImprimir)
{
    cabecalho("X");
    // The arguments after the calculated cost are the present and the previous price. ARROZ falls
    // from 13.50 to 12.90 and gets "*"; FEIJAO rises from 7.00 to 8.00 and doesn't.
    item(QStringLiteral("1001"), QStringLiteral("ARROZ"), "2", "10", "10", "12.90", "13.50", "X");
    item(QStringLiteral("1002"), QStringLiteral("FEIJAO PRETO TIPO 1 EMBALAGEM ECONOMICA DE 5 KG"), "3", "5", "5",
         "8.00", "7.00", "X");
    Responder resp;
    report::Document doc;
    T_FrmEntrada f;
    // Set before the form is shown, so that it opens on entry 7 and the print button is enabled.
    f.numeroInicial = 7;
    mostrar(f);
    ASSERT_TRUE(f.btImprimir->isEnabled());
    // Registered before the menu choice, because the preview opens while that choice is still
    // being handled. The cast to a reference throws if another kind of dialog appears, and the
    // document is copied out for the checks that come after the window.
    resp.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Prévia da impressão"));
        doc = p.document();
        return int(QDialog::Accepted);
    });
    escolherNoMenu(f.btImprimir, QStringLiteral("Imprimir lista de preços"));
    ASSERT_EQ(doc.textPages.size(), 1u);
    const QStringList p = doc.textPages[0];
    EXPECT_EQ(p[0].mid(1, 12), QStringLiteral("LOJA CENTRAL"));
    EXPECT_TRUE(p[1].startsWith(QStringLiteral(" LISTA DE PRECOS DA ENTRADA DE PRODUTOS n."))) << p[1].toStdString();
    EXPECT_TRUE(p[1].contains(QStringLiteral(":'00007'")));
    EXPECT_EQ(p[2], QStringLiteral("    ( Encerrada !)"));
    EXPECT_EQ(p[6].left(6), QStringLiteral(" 1001 "));
    EXPECT_EQ(p[6].mid(54, 1), QStringLiteral("2"));
    // The previous price comes first, at column 60, and the present one at column 72. The second
    // check covers seven characters, so the last digit of 12.90 is outside it.
    EXPECT_EQ(p[6].mid(60, 8), QStringLiteral("   13.50")) << p[6].toStdString();
    EXPECT_EQ(p[6].mid(72, 7), QStringLiteral("   12.9")) << p[6].toStdString();
    EXPECT_TRUE(p[6].endsWith(QLatin1Char('*')));
    // Only the first 39 characters of the longer description are compared; they must start at
    // column 14, as the column after the codes.
    EXPECT_EQ(p[7].mid(14, 39), QStringLiteral("FEIJAO PRETO TIPO 1 EMBALAGEM ECONOMICA"));
    EXPECT_FALSE(p[7].endsWith(QLatin1Char('*')));
    EXPECT_EQ(p[9], QStringLiteral(" * = Preco de venda atual menor que anterior."));
}

} // namespace compras_teste
