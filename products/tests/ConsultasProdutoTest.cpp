// The register's consultations of a product: the movement ruler's titles and cells for a working date
// in March, the price survey (50 oldest), the position in the branches per group choice with the
// head office's own total, and the purchase history (one row per supplier and cost, its latest date)
// with its print lines; the windows opened from the grid menu, refused without the costs right.

#include "platform/chart/Grafico.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/ConsultasProduto.h"
#include "products/screens/ConsultasProdutoTelas.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_FrmProdutosHistorico.h"
#include "products/tests/EstoqueFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace consultas_produto_test {

using namespace testkit;

// Adds to the stock fixture one product with purchases and sales placed around a working date in
// March 2026. The same rows serve the ruler and the purchase history, so changing a date, cost or
// supplier here changes the expected values in several tests.
class ConsultasProdutoTest : public estoque_teste::EstoqueTeste {
public:
    void SetUp() override
    {
        // The base set-up goes first: it sets the connection and empties the product tables. The
        // four tables cleared next are not in its list, and leftovers there would add to the
        // totals.
        EstoqueTeste::SetUp();
        testkit::clearTables({"entradas", "vendaarquivo", "pesquisapreco", "empresas"});
        produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "12");
        // Purchases 1 and 2 share supplier and cost, so the history merges them. Purchase 4 falls
        // before the ruler's year but still belongs in the history. Purchase 5 is of branch 00002,
        // and its 50 units must not show up in the results for 00001.
        c.exec(QStringLiteral("insert into entradas (numero, codigofilial, codigo, data, quantidade, lancada, "
                              "fornecedor, custo, custocalculado, icmsentrada, ipi, frete) values "
                              "(1, '00001', '1', '2026-03-05', 10, 'X', 'ATACADO SUL', 2.5, 2.8, 12, 5, 0.1), "
                              "(2, '00001', '1', '2025-04-02', 3, 'X', 'ATACADO SUL', 2.5, 2.8, 12, 5, 0.1), "
                              "(3, '00001', '1', '2025-09-15', 6, 'X', 'DISTRIBUIDORA NORTE', 2.2, 2.4, 7, 0, 0), "
                              "(4, '00001', '1', '2025-03-10', 9, 'X', 'ATACADO SUL', 3, 3.1, 12, 5, 0), "
                              "(5, '00002', '1', '2026-03-06', 50, 'X', 'OUTRA LOJA', 1, 1, 0, 0, 0)"));
        // One sale in the ruler's last month, one on 20/03/2025 and one on 10/03/2025; the two
        // older ones try the start of the year's window.
        c.exec(QStringLiteral("insert into vendaarquivo (documento, codigofilial, codigo, data, quantidade, "
                              "embalagem, cancelado) values (1, '00001', '1', '2026-03-10', 4, 1, 'N'), "
                              "(2, '00001', '1', '2025-03-20', 2, 1, 'N'), (3, '00001', '1', '2025-03-10', 7, 1, "
                              "'N')"));
        // Opened last, so the list that the forms work on already holds product 1.
        listar();
    }
};

// The ruler has twelve monthly columns ending with the month of the given date, so 15/03/2026 puts
// April 2025 at index 0 and September 2025 at index 5. A month without movement reads "0", not
// "0.00".
TEST_F(ConsultasProdutoTest, ReguaDeMarco)
{
    const consultaProduto::Regua r =
        consultaProduto::regua(c, QStringLiteral("1"), QStringLiteral("00001"), QDate(2026, 3, 15));
    ASSERT_EQ(r.titulos.size(), 12);
    EXPECT_EQ(r.titulos.front(), QStringLiteral("Abr / 2025"));
    EXPECT_EQ(r.titulos.back(), QStringLiteral("Mar / 2026"));
    // March 2026: 10 received, 4 sold; April 2025: 3 received; September: 6; the sale of 20/03/2025 is in
    // the year's window but in no column; 10/03/2025 is before it.
    EXPECT_EQ(r.entradas, (QStringList{"3.00", "0", "0", "0", "0", "6.00", "0", "0", "0", "0", "0", "10.00"}));
    EXPECT_EQ(r.saidas, (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "4.00"}));
}

TEST_F(ConsultasProdutoTest, PesquisaDePrecoAs50MaisAntigas)
{
    // MariaDB's seq_1_to_60 table supplies sixty rows, F1 dated 02/01/2026 to F60 dated
    // 02/03/2026. The cost falls as the date rises, from 99 to 40, so sorting by lowest cost would
    // start at F60 and not pass for date order.
    c.exec(QStringLiteral("insert into pesquisapreco (codigofilial, data, codigo, fornecedor, custofinal) select "
                          "'00001', date '2026-01-01' + interval seq day, '1', concat('F', seq), 100 - seq from "
                          "seq_1_to_60"));
    const DataSet d = consultaProduto::pesquisaPreco(c, QStringLiteral("1"));
    ASSERT_EQ(d.recordCount(), 50);
    // Oldest first: F1 opens the list and F50 closes it, which leaves out the ten latest, F51 to
    // F60.
    EXPECT_EQ(d.field(0, QStringLiteral("fornecedor")).asString(), QStringLiteral("F1"));
    EXPECT_EQ(d.field(49, QStringLiteral("fornecedor")).asString(), QStringLiteral("F50"));
    // A product without any survey gives an empty result, not the rows of another product.
    EXPECT_TRUE(consultaProduto::pesquisaPreco(c, QStringLiteral("2")).isEmpty());
}

TEST_F(ConsultasProdutoTest, PosicaoPorGrupo)
{
    c.exec(QStringLiteral("insert into empresas (id, empresa) values (1, 'Aurora'), (10, 'Dez')"));
    // Branch 00003 is active in group 10, while 00004 is in group 1 but inactive, so its stock of
    // 9 must stay out of each total.
    c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, descricao, grupo, ativa) values "
                          "('00003', 'F3', 'LOJA 3', '10', 'S'), ('00004', 'F4', 'LOJA 4', '1', 'N')"));
    // The base fixture inserts these two branches without a value for ativa, so they are made
    // active here.
    c.exec(QStringLiteral("update filiais set ativa = 'S' where codigofilial in ('00001', '00002')"));
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "5", QStringLiteral("produtosfilial"),
            QStringLiteral("00002"), {{QStringLiteral("qtdprateleiras"), QStringLiteral("2")}});
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "7", QStringLiteral("produtosfilial"),
            QStringLiteral("00003"));
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "9", QStringLiteral("produtosfilial"),
            QStringLiteral("00004"));
    struct Caso {
        const char* grupo;
        int linhas;
        const char* filiais;
        const char* saldo;
    };
    // An empty group takes both groups: 5 + 7 gives 12.00 in the branches, and the 12 of the head
    // office brings the balance to 24.00. Group 1 gives 5 + 12 = 17.00 and group 10 gives 7 + 12 =
    // 19.00. Having both "1" and "10" shows that the group is compared whole, not by its first
    // character.
    const Caso casos[] = {{"", 2, "12.00", "24.00"}, {"1", 1, "5.00", "17.00"}, {"10", 1, "7.00", "19.00"}};
    for (const Caso& k : casos) {
        const consultaProduto::Posicao p =
            consultaProduto::posicaoNasFiliais(c, QStringLiteral("1"), QString::fromLatin1(k.grupo));
        EXPECT_EQ(int(p.linhas.size()), k.linhas) << k.grupo;
        // The head office's stock doesn't depend on the group chosen, so the same 12.00 is
        // expected in each case.
        EXPECT_EQ(p.matriz.toString(2), QStringLiteral("12.00")) << k.grupo;
        EXPECT_EQ(p.filiais.toString(2), QString::fromLatin1(k.filiais)) << k.grupo;
        EXPECT_EQ(p.saldo.toString(2), QString::fromLatin1(k.saldo)) << k.grupo;
    }
    const consultaProduto::Posicao p = consultaProduto::posicaoNasFiliais(c, QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_EQ(p.linhas.size(), 1u);
    // The deposit of a branch is its stock less its shelves: 5 - 2 = 3.00.
    EXPECT_EQ(p.linhas[0].deposito.toString(2), QStringLiteral("3.00"));
    // A product held only at the head office.
    produto(QStringLiteral("2"), QStringLiteral("FEIJAO"), "4");
    // With no branch rows the branches add nothing, and the balance is the head office's 4.00
    // alone.
    EXPECT_EQ(consultaProduto::posicaoNasFiliais(c, QStringLiteral("2"), {}).saldo.toString(2), QStringLiteral("4.00"));
}

TEST_F(ConsultasProdutoTest, HistoricoDeComprasPelaJanela)
{
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    QStringList linhas, impressas;
    QString ultima;
    // The handlers are set before abrirCompras because the window is answered while that call
    // runs. What the test needs from the window is copied into outer variables, to be checked
    // after it closes.
    r.onDialog([&](QDialog& d) {
        auto& w = dynamic_cast<T_FrmCompFor&>(d);
        mostrar(w);
        ultima = w.lblUltimaEntrada->text();
        for (int i = 0; i < w.compras.recordCount(); ++i)
            linhas << w.compras.field(i, QStringLiteral("fornecedor")).asString() + QLatin1Char(' ') +
                          w.compras.field(i, QStringLiteral("custo")).asString() + QLatin1Char(' ') +
                          w.compras.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        clicar(w, QStringLiteral("&Gráfico"));
        EXPECT_TRUE(w.pnlGrafico->isVisible());
        // The chart has one point for each grouped row, so four purchases of the branch give three
        // points.
        EXPECT_EQ(w.grafico->series().at(0).pontos.size(), 3u);
        clicar(w, QStringLiteral("&Imprimir"));
        return int(QDialog::Rejected);
    });
    // Answers the preview that the print button opens while the first handler is still running.
    // The cast to a reference throws if some other dialog turns up in its place.
    r.onDialog([&](QDialog& d) {
        impressas = dynamic_cast<report::PreviewWindow&>(d).document().textPages.front();
        return int(QDialog::Accepted);
    });
    historicoRegistro::abrirCompras(f);
    // The latest purchase of branch 00001; the one of 06/03/2026 belongs to 00002 and doesn't
    // count.
    EXPECT_EQ(ultima, QStringLiteral("Ult. Entrada: 05/03/2026"));
    // Two purchases from the same supplier at the same cost make one row with the latest date.
    EXPECT_EQ(linhas, (QStringList{"ATACADO SUL 2.50000 05/03/2026", "DISTRIBUIDORA NORTE 2.20000 15/09/2025",
                                   "ATACADO SUL 3.00000 10/03/2025"}));
    ASSERT_GT(impressas.size(), 10);
    EXPECT_EQ(impressas[1].left(32), QStringLiteral("LISTAGEM DE HISTÓRICO DE COMPRAS"));
    EXPECT_TRUE(impressas[7].startsWith(QStringLiteral(" ATACADO SUL"))) << impressas[7].toStdString();
    EXPECT_TRUE(impressas[7].endsWith(QStringLiteral("05/03/2026")));
    EXPECT_TRUE(impressas[8].startsWith(QStringLiteral(" DISTRIBUIDORA NORTE")));

    // Without the costs right: refused.
    direito("Estvercustos", "N");
    // Drops the texts gathered so far, so the comparison below sees only the two refusals.
    r.clear();
    historicoRegistro::abrirCompras(f);
    historicoRegistro::abrirPesquisaPreco(f);
    // One identical message for each of the two calls.
    EXPECT_EQ(
        r.texts(),
        QStringList(2, QStringLiteral("Acesso negado!\r\n\r\nOpção restrita para usuários com acesso aos custos!")));
}

TEST_F(ConsultasProdutoTest, ReguaPeloBotaoDoRegistro)
{
    // The base fixture sets the date to December 2026. It is moved before the button is used,
    // because the window takes its months from the working date.
    glb_data = QDate(2026, 3, 15);
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    QString titulo, marco, rotulo;
    r.onDialog([&](QDialog& d) {
        auto& w = dynamic_cast<T_frmResumoEntradaSaida&>(d);
        mostrar(w);
        titulo = w.grade->horizontalHeaderItem(11)->text();
        // Row 0 holds the receipts and row 1 the sales; column 11 is the month of the working
        // date.
        marco = w.grade->item(0, 11)->text() + QLatin1Char('/') + w.grade->item(1, 11)->text();
        rotulo = w.lblProduto->text();
        // The window closes through its own button, and its result is then passed on as the
        // dialog's answer.
        clicar(w, QStringLiteral("Sair"));
        return w.result();
    });
    escolherAba(f.PageControl1, QStringLiteral("Opções"));
    clicar(f, QStringLiteral("Ré&gua de Mov."));
    EXPECT_EQ(titulo, QStringLiteral("Mar / 2026"));
    EXPECT_EQ(marco, QStringLiteral("10.00/4.00"));
    EXPECT_EQ(rotulo, QStringLiteral("Produto: 1-ARROZ"));
}

} // namespace consultas_produto_test
