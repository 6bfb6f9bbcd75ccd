// The printed inventory book read back as text: the page head, 53 items a page, the page footer with
// the page's total, the 54th item on page 2 and the end lines.

#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "tax_files/Inventario.h"
#include "tax_files/screens/LivroInventario.h"

#include <gtest/gtest.h>

namespace livro_inventario_test {

// Prints an inventory made from 55 products and compares the pages with the expected text, line by
// line at fixed positions. The products pass through criarDoEstoque, itensDoLivro and
// livroInventario in that order, and the total from somar is handed to the report. Fifty-four
// items are the smallest number that spills onto a second page, so a single run shows a full page,
// a nearly empty one and the closing totals.
TEST(LivroInventarioTest, PaginasRodapeEFim)
{
    Connection& c = testkit::db();
    testkit::clearTables({"produtos", "continventario", "produtosinventario"});
    // Number 55 has quantity 0 and must stay out of the book. The number in the description is
    // padded to three digits so that text order equals numeric order; the bare codes would put 10
    // before 2.
    for (int i = 1; i <= 55; ++i)
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, unidade, tipo, quantidade, "
                              "customedio) values (:c, '00001', :d, 'UN', '0 - Produto', :q, 2)"),
               {{QStringLiteral("c"), QString::number(i)},
                {QStringLiteral("d"), QStringLiteral("ITEM AÇÃO %1").arg(i, 3, 10, QLatin1Char('0'))},
                {QStringLiteral("q"), i == 55 ? 0 : 1}});
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("ANA");
    s.tabelaProdutos = QStringLiteral("produtos");
    const inventario::Chave k{s.filial, 2026, 1};
    ASSERT_GT(inventario::criarDoEstoque(c, s, 2026, 1), 0);
    const DataSet itens = livro::itensDoLivro(c, k);
    ASSERT_EQ(itens.recordCount(), 54);

    // The values are given by position, so their order must follow the struct. The date is
    // ready-made text and is printed unchanged.
    livro::CabecalhoLivro cab{QStringLiteral("LOJA CENTRO"),
                              QStringLiteral("12.345.678/0001-90"),
                              QStringLiteral("123456"),
                              QStringLiteral("31/12/2026"),
                              QTime(10, 20, 30),
                              QStringLiteral("ANA"),
                              QStringLiteral("TOLV.net - 1.0")};
    const report::TextReport r = livro::livroInventario(cab, itens, inventario::somar(c, k));
    // The page count is asserted first because the lines of both pages are read by index below.
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    EXPECT_TRUE(p1[0].startsWith(QStringLiteral("LOJA CENTRO")));
    EXPECT_EQ(p1[1], QStringLiteral("CNPJ:12.345.678/0001-90  INSC. ESTADUAL:123456"));
    EXPECT_EQ(p1[2], QStringLiteral("INVENTARIO DE PRODUTOS"));
    EXPECT_EQ(p1[3], QStringLiteral("Data:  31/12/2026  Hora:   10:20:30"));
    EXPECT_EQ(p1[4], QStringLiteral("Op.:ANA"));
    EXPECT_EQ(p1[5], QString(80, QLatin1Char('=')));
    // Indexes 8 to 60 hold the 53 items. The accents of AÇÃO are gone in the printed text.
    EXPECT_TRUE(p1[8].contains(QStringLiteral("ITEM ACAO 001"))) << p1[8].toStdString();
    EXPECT_TRUE(p1[60].contains(QStringLiteral("ITEM ACAO 053")));
    EXPECT_EQ(p1[62], QString(80, QLatin1Char('=')));
    // 53 items of 2.00.
    EXPECT_TRUE(p1[63].startsWith(QStringLiteral("TOLV.net - 1.0")));
    // The page total padded to its mask's width, the line ending at column 79.
    EXPECT_EQ(p1[63].mid(38), QStringLiteral("Total da Pagina: 00001             106.00")) << p1[63].toStdString();
    const QStringList p2 = r.pageLines(2);
    EXPECT_TRUE(p2[8].contains(QStringLiteral("ITEM ACAO 054"))) << p2[8].toStdString();
    EXPECT_TRUE(p2[9].startsWith(QStringLiteral("Fim do relatorio---")));
    EXPECT_EQ(p2[10], QStringLiteral("Produtos Listados==>        54"));
    // 54 x 2.00 = 108.00, the total of the whole book and not of page 2 alone.
    EXPECT_EQ(p2[11], QStringLiteral("Total dos custos ==>         108.00"));
    EXPECT_TRUE(p2[63].contains(QStringLiteral(": 00002")));
}

} // namespace livro_inventario_test
