// The register's price panel: the rows each change leaves (price, previous price, date, margin), its
// audit rows, the refusals, and the keys and clicks that reach it.

#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/Sessao.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/AlteracaoPrecos.h"
#include "products/screens/PainelPreco.h"
#include "products/screens/T_FrmProdutos.h"
#include "platform/ui/DataSetModel.h"
#include "products/tests/EstoqueFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace alteracao_precos_test {

using namespace testkit;

// Changes prices through the functions of precos and through the register's panel, then reads back
// what each product row and the audit table hold. ANA is the operator of the session with the
// right to change prices, and SUP is a second operator who can release what ANA may not do.
// produtoPreco() creates products with a known price and cost, and precos() and auditoria() turn
// the outcome into short strings. Products of cost 0 appear throughout, because a margin cannot be
// derived from them and each way of changing a price treats them in its own manner.
class AlteracaoPrecosTest : public estoque_teste::EstoqueTeste {
public:
    void SetUp() override
    {
        EstoqueTeste::SetUp();
        acesso::setSenhaRapidaParaTestes(true);
        // SUP gets the rights for costs and for reversals, which ANA lacks at the start, so a
        // release by SUP can be told apart from ANA's own rights.
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estcusto, estreverter) values "
                              "('SUP', '00001', 'S', 'S')"));
        acesso::gravarSenha(c, QStringLiteral("SUP"), QStringLiteral("sup1"));
        direito("estalt", "S");
    }
    // Sets only price and cost. The previous price, the margin and the change date keep their
    // defaults, so an untouched product of price 10 reads '10.00/0.00/0.00/-' in precos().
    void produtoPreco(const QString& codigo, const char* preco, const char* custo,
                      const QString& tabela = QStringLiteral("produtos"),
                      const QString& filial = QStringLiteral("00001"))
    {
        produto(codigo, QStringLiteral("PRODUTO ") + codigo, "1", tabela, filial,
                {{QStringLiteral("precovenda"), QString::fromLatin1(preco)},
                 {QStringLiteral("custo"), QString::fromLatin1(custo)}});
    }
    // precovenda/ultpreco/margemlucro, and whether dataaltpreco is the server's date.
    QString precos(const QString& codigo, const QString& tabela = QStringLiteral("produtos"))
    {
        // A change made today reads like '12.00/10.00/50.00/hoje', so no expected value holds a
        // real date. A NULL date is not equal to the current one and falls through to '-'.
        return s(QStringLiteral("select concat_ws('/', precovenda, ultpreco, margemlucro, "
                                "if(dataaltpreco = current_date, 'hoje', coalesce(dataaltpreco, '-'))) from %1 "
                                "where codigo = '%2'")
                     .arg(tabela, codigo));
    }
    // Oldest row first, so last() is the latest action. The note is the one field guarded against
    // NULL, which concat_ws would otherwise drop together with its bar.
    QStringList auditoria()
    {
        QStringList r;
        const DataSet d = c.select(QStringLiteral(
            "select concat_ws('|', usuario, tabela, acao, documento, codigoproduto, local, coalesce(observacao, '')) "
            "from auditoria where tabela = 'Produtos' order by id"));
        for (int i = 0; i < d.recordCount(); ++i)
            r << d.value(i, 0).toString();
        return r;
    }
    Sessao sessao() { return sessaoAtual(); }
};

// The margin is the gain over cost: 12 on a cost of 8 gives 4 / 8 = 50%, and 10% on a price of 10
// gives 11 and 3 / 8 = 37.5%. With a cost of 0 this path stores 100.
TEST_F(AlteracaoPrecosTest, UmProdutoPorCaso)
{
    struct Caso {
        precos::Modo modo;
        const char* valor;
        const char* custo;
        QString esperado;
    };
    const Caso casos[] = {
        {precos::Modo::Valor, "12", "8", QStringLiteral("12.00/10.00/50.00/hoje")},
        {precos::Modo::Percentual, "10", "8", QStringLiteral("11.00/10.00/37.50/hoje")},
        {precos::Modo::Valor, "12", "0", QStringLiteral("12.00/10.00/100.00/hoje")},
        {precos::Modo::Percentual, "-50", "0", QStringLiteral("5.00/10.00/100.00/hoje")},
    };
    for (const Caso& k : casos) {
        testkit::clearTables({"produtos", "auditoria"});
        produtoPreco(QStringLiteral("1"), "10", k.custo);
        precos::AlteracaoProduto a;
        a.codigo = QStringLiteral("1");
        // The quotes in the description are there on purpose: the audit row must hold PRODUTO 1
        // without them.
        a.descricao = QStringLiteral("PRODUTO \"1\"");
        a.filial = QStringLiteral("00001");
        a.modo = k.modo;
        a.valor = Currency::fromString(QString::fromLatin1(k.valor));
        // The return value is the price before the change, the same one the audit note reports.
        EXPECT_EQ(precos::alterarProduto(c, sessao(), a), Currency::fromUnits(10));
        EXPECT_EQ(precos(QStringLiteral("1")), k.esperado) << k.valor;
        EXPECT_EQ(auditoria(), QStringList{QStringLiteral("ANA|Produtos|Alteração de preço|0|1|PRODUTO 1|"
                                                          "Preço anterior: 10.00")});
    }
}

// At the head office with the register kept for all branches, the change reaches every branch row that
// is not inactive; a branch row of cost 0 keeps its margin.
TEST_F(AlteracaoPrecosTest, TodasAsFiliais)
{
    produtoPreco(QStringLiteral("1"), "10", "8");
    // The branches start at 20 and the head office at 10, so the result shows whether the
    // percentage is applied to each row's own price.
    produtoPreco(QStringLiteral("1"), "20", "8", QStringLiteral("produtosfilial"), QStringLiteral("00002"));
    produtoPreco(QStringLiteral("1"), "20", "0", QStringLiteral("produtosfilial"), QStringLiteral("00003"));
    produtoPreco(QStringLiteral("1"), "20", "8", QStringLiteral("produtosfilial"), QStringLiteral("00004"));
    c.exec(QStringLiteral("update produtosfilial set situacao = 'Inativo' where codigofilial = '00004'"));
    // A margin that none of these prices would give, so a row that keeps its margin can be
    // recognised by the 7.
    c.exec(QStringLiteral("update produtosfilial set margemlucro = 7"));
    precos::AlteracaoProduto a;
    a.codigo = QStringLiteral("1");
    a.descricao = QStringLiteral("PRODUTO 1");
    a.filial = QStringLiteral("00001");
    a.modo = precos::Modo::Percentual;
    a.valor = Currency::fromUnits(10);
    a.todasFiliais = true;
    precos::alterarProduto(c, sessao(), a);
    EXPECT_EQ(precos(QStringLiteral("1")), QStringLiteral("11.00/10.00/37.50/hoje"));
    // Branch 00002 goes from 20 to 22, and its margin becomes 14 / 8 = 175%. Branch 00003 gets the
    // price but keeps the 7, and the inactive 00004 keeps everything, including a previous price
    // of 0.
    EXPECT_EQ(s(QStringLiteral("select group_concat(concat_ws('/', codigofilial, precovenda, ultpreco, margemlucro) "
                               "order by codigofilial) from produtosfilial")),
              QStringLiteral("00002/22.00/20.00/175.00,00003/22.00/20.00/7.00,00004/20.00/0.00/7.00"));
    // One row covers the whole change, however many branches were reached, and its note replaces
    // the previous price.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("ANA|Produtos|Alteração de preço|0|1|PRODUTO 1|"
                                                      "Alteração em todas as filiais")});
}

// Applies one change to every product that a filter selects, by value, by percentage, and by
// percentage with the costs raised as well. Unlike the change of a single product, a cost of 0
// leaves the margin as it was.
TEST_F(AlteracaoPrecosTest, FiltroPorCaso)
{
    struct Caso {
        precos::Modo modo;
        bool custos;
        // The caption of the panel goes into the audit note as it stands, directly followed by the
        // amount with two decimals.
        const char* legenda;
        QString esperado; // code:price/previous/margin/cost
        QString observacao;
    };
    // For product 1 a value of 15 gives 7 / 8 = 87.5%, and 15% gives 11.50 and 3.5 / 8 = 43.75%.
    // When the cost rises too, from 8 to 9.20, the margin is 2.30 / 9.20 = 25%.
    const Caso casos[] = {
        {precos::Modo::Valor, false,
         "Alterar para (R$):", QStringLiteral("1:15.00/10.00/87.50/8.00000,2:15.00/10.00/0.00/0.00000"),
         QStringLiteral("Produtos alterados ->   Alterar para (R$):15.00")},
        {precos::Modo::Percentual, false, "Alterar para (%)",
         QStringLiteral("1:11.50/10.00/43.75/8.00000,2:11.50/10.00/0.00/0.00000"),
         QStringLiteral("Produtos alterados ->   Alterar para (%)15.00")},
        {precos::Modo::Percentual, true, "Alterar para (%)",
         QStringLiteral("1:11.50/10.00/25.00/9.20000,2:11.50/10.00/0.00/0.00000"),
         QStringLiteral("Produtos alterados ->   Alterar para (%)15.00")},
    };
    for (const Caso& k : casos) {
        testkit::clearTables({"produtos", "produtosfilial", "auditoria"});
        produtoPreco(QStringLiteral("1"), "10", "8");
        produtoPreco(QStringLiteral("2"), "10", "0");
        // The filter matches on the description, so 'OUTRO' stays out of it and must keep its
        // price and its missing date.
        produto(QStringLiteral("3"), QStringLiteral("OUTRO"), "1", QStringLiteral("produtos"), QStringLiteral("00001"),
                {{QStringLiteral("precovenda"), QStringLiteral("10")}});
        produtoPreco(QStringLiteral("1"), "10", "8", QStringLiteral("produtosfilial"), QStringLiteral("00002"));
        produtos::FiltroProdutos f;
        f.filial = QStringLiteral("00001");
        f.descricao = QStringLiteral("PRODUTO");
        precos::AlteracaoFiltro a;
        a.modo = k.modo;
        a.valor = Currency::fromUnits(15);
        a.comCustos = k.custos;
        a.legenda = QString::fromUtf8(k.legenda);
        a.liberador = QStringLiteral("SUP");
        // Returns the number of products changed, here 1 and 2. The branch copy of product 1 is
        // not counted and not touched.
        EXPECT_EQ(precos::alterarFiltro(c, sessao(), f, a), 2);
        EXPECT_EQ(s(QStringLiteral("select group_concat(concat(codigo, ':', concat_ws('/', precovenda, ultpreco, "
                                   "margemlucro, custo)) order by codigo) from produtos where codigo <> '3'")),
                  k.esperado);
        EXPECT_EQ(precos(QStringLiteral("3")), QStringLiteral("10.00/0.00/0.00/-"));
        EXPECT_EQ(precos(QStringLiteral("1"), QStringLiteral("produtosfilial")), QStringLiteral("10.00/0.00/0.00/-"));
        // The user recorded is SUP, who released the change, not ANA, who runs the session. The
        // product code is empty because the row speaks for the whole filter.
        EXPECT_EQ(auditoria(), QStringList{QStringLiteral("SUP|Produtos|Alteração de preços |0||"
                                                          "Alterado todos os produtos do filtro|") +
                                           k.observacao});
    }
}

// Two changes of one day, then the reversal: the price before the second change comes back.
TEST_F(AlteracaoPrecosTest, DuasAlteracoesEReversao)
{
    produtoPreco(QStringLiteral("1"), "10", "8");
    produtoPreco(QStringLiteral("2"), "10", "0");
    produtoPreco(QStringLiteral("1"), "10", "8", QStringLiteral("produtosfilial"), QStringLiteral("00002"));
    // Makes the branch row look as if it had been changed today. The reversal must still leave it
    // at 10, since it works on the products table only here.
    c.exec(QStringLiteral("update produtosfilial set ultpreco = 3, dataaltpreco = current_date"));
    precos::AlteracaoProduto a;
    a.codigo = QStringLiteral("1");
    a.descricao = QStringLiteral("PRODUTO 1");
    a.filial = QStringLiteral("00001");
    // The mode is left at its default, which takes the amount as a price: product 1 goes from 10
    // to 12 and then to 16.
    a.valor = Currency::fromUnits(12);
    precos::alterarProduto(c, sessao(), a);
    a.valor = Currency::fromUnits(16);
    precos::alterarProduto(c, sessao(), a);
    // Only the code is changed, so product 2 also goes to 16, from 10, and keeps 10 as its
    // previous price.
    a.codigo = QStringLiteral("2");
    precos::alterarProduto(c, sessao(), a);
    // Both products come back although only code 1 is passed: the code and description serve the
    // audit row and do not limit the reversal.
    EXPECT_EQ(
        precos::reverterDoDia(c, sessao(), QStringLiteral("SUP"), QStringLiteral("1"), QStringLiteral("PRODUTO 1")), 2);
    // The price returns to 12, one step back and not to the 10 of the morning, because only one
    // previous price is kept. The margin is worked out again as 4 / 8 = 50%.
    EXPECT_EQ(precos(QStringLiteral("1")), QStringLiteral("12.00/12.00/50.00/hoje"));
    EXPECT_EQ(precos(QStringLiteral("2")), QStringLiteral("10.00/10.00/100.00/hoje"));
    EXPECT_EQ(precos(QStringLiteral("1"), QStringLiteral("produtosfilial")), QStringLiteral("10.00/3.00/0.00/hoje"));
    EXPECT_EQ(auditoria().last(), QStringLiteral("SUP|Produtos|Reversão de preços|0|1|PRODUTO 1|"));
    // A day without changes: nothing changes, the audit row is still written.
    c.exec(QStringLiteral("update produtos set dataaltpreco = current_date - interval 1 day"));
    EXPECT_EQ(
        precos::reverterDoDia(c, sessao(), QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("PRODUTO 1")), 0);
    // Three changes and two reversals, the second of which touched no product.
    EXPECT_EQ(auditoria().size(), 5);
}

// A percentage is computed by the server in DECIMAL, so the product change, the filter change and the
// click change agree to the cent where a binary fraction would fall just below a half.
TEST_F(AlteracaoPrecosTest, PercentualExatoEmTodosOsCaminhos)
{
    struct Caso {
        const char *preco, *percentual, *novo;
    };
    // Each result falls exactly on half a cent: 0.385, 1.435 and 5.945. All three must round up.
    const Caso casos[] = {{"0.35", "10", "0.39"}, {"1.40", "2.5", "1.44"}, {"5.80", "2.5", "5.95"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.preco);
        const Currency pct = Currency::fromString(QString::fromLatin1(k.percentual));
        testkit::clearTables({"produtos", "produtosfilial", "auditoria"});
        // Three equal products, one for each path: 1 for the product change, 2 for the click and 3
        // for the filter.
        produtoPreco(QStringLiteral("1"), k.preco, "0.10");
        produtoPreco(QStringLiteral("2"), k.preco, "0.10");
        produtoPreco(QStringLiteral("3"), k.preco, "0.10");
        precos::AlteracaoProduto a;
        a.codigo = QStringLiteral("1");
        a.filial = QStringLiteral("00001");
        a.modo = precos::Modo::Percentual;
        a.valor = pct;
        precos::alterarProduto(c, sessao(), a);
        // The click works in two steps: this one calculates the price and margin without writing,
        // and gravarPrecoClicado stores the result.
        const auto clique = precos::calcularPercentual(Currency::fromString(QString::fromLatin1(k.preco)),
                                                       Currency::fromString(QStringLiteral("0.10")), pct);
        // The calculation can come back empty, so this has to hold before the result is
        // dereferenced below.
        ASSERT_TRUE(clique);
        ASSERT_TRUE(precos::gravarPrecoClicado(c, sessao(), QStringLiteral("2"), QStringLiteral("P"), *clique));
        produtos::FiltroProdutos f;
        f.filial = QStringLiteral("00001");
        // Narrow enough to match product 3 alone; a wider text would raise the other two a second
        // time.
        f.descricao = QStringLiteral("PRODUTO 3");
        precos::AlteracaoFiltro af;
        af.modo = precos::Modo::Percentual;
        af.valor = pct;
        EXPECT_EQ(precos::alterarFiltro(c, sessao(), f, af), 1);
        const QString novo = QString::fromLatin1(k.novo);
        EXPECT_EQ(s(QStringLiteral("select group_concat(precovenda order by codigo) from produtos")),
                  novo + "," + novo + "," + novo);
    }
}

// A margin beyond what margemlucro holds (a cost of a fraction of a cent) is capped: the filter's other
// products are changed all the same.
TEST_F(AlteracaoPrecosTest, MargemForaDaColunaELimitada)
{
    produtoPreco(QStringLiteral("1"), "10", "8");
    // At a price of 5000 this cost would give a margin of nearly 50 thousand million per cent, far
    // beyond the 99999999.99 that the column holds. Product 1 stays within range with 4992 / 8 =
    // 62400%.
    produtoPreco(QStringLiteral("2"), "10", "0.00001");
    produtos::FiltroProdutos f;
    f.filial = QStringLiteral("00001");
    f.descricao = QStringLiteral("PRODUTO");
    precos::AlteracaoFiltro a;
    a.modo = precos::Modo::Valor;
    a.valor = Currency::fromUnits(5000);
    EXPECT_EQ(precos::alterarFiltro(c, sessao(), f, a), 2);
    EXPECT_EQ(s(QStringLiteral("select group_concat(concat_ws('/', precovenda, margemlucro) order by codigo) "
                               "from produtos")),
              QStringLiteral("5000.00/62400.00,5000.00/99999999.99"));
}

// Checks the arithmetic of the click by itself, with no product rows involved.
TEST_F(AlteracaoPrecosTest, CalculoDoClique)
{
    struct Caso {
        const char *preco, *custo, *percentual;
        const char *novo, *margem;
    };
    // The margin is taken from the rounded price: 10.55 over a cost of 3 gives 251.67, where the
    // unrounded 10.5525 would give 251.75. In the same way 0.17 over 0.10 gives 70 and not 65.
    const Caso casos[] = {
        {"10", "8", "10", "11.00", "37.50"},
        {"10.05", "3", "5", "10.55", "251.67"},  // 10.5525 rounds down
        {"0.15", "0.10", "10", "0.17", "70.00"}, // 0.165 rounds half away from zero
        {"-0.15", "0.10", "10", "-0.17", "-270.00"},
    };
    for (const Caso& k : casos) {
        const auto r = precos::calcularPercentual(Currency::fromString(QString::fromLatin1(k.preco)),
                                                  Currency::fromString(QString::fromLatin1(k.custo)),
                                                  Currency::fromString(QString::fromLatin1(k.percentual)));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->preco.toString(), QString::fromLatin1(k.novo)) << k.preco;
        EXPECT_EQ(r->margem.toString(), QString::fromLatin1(k.margem)) << k.preco;
    }
    // With a cost of 0 there is no result at all, where the change of a single product would store
    // a margin of 100.
    EXPECT_FALSE(precos::calcularPercentual(Currency::fromUnits(10), Currency(), Currency::fromUnits(10)));
}

// The main road, as a person drives it: F3 on a product, a new value, "&OK"; a percentage on clicked rows;
// the filter's products by value (released by a supervisor); the reversal of the day.
TEST_F(AlteracaoPrecosTest, PainelPeloTeclado)
{
    produtoPreco(QStringLiteral("1"), "10", "8");
    produtoPreco(QStringLiteral("2"), "20", "0");
    produtoPreco(QStringLiteral("3"), "30", "20");
    listar();
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    clicarEm(f.DBGrid1);
    // Moves to the first row, so that F3 opens the panel for product 1 with its price of 10.00.
    tecla(Qt::Key_Home, Qt::ControlModifier);
    tecla(Qt::Key_F3);
    ASSERT_TRUE(f.pnlAltPreco->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtaumento"));
    EXPECT_EQ(f.pnlAltPreco->txtaumento->text(), QStringLiteral("10.00"));
    // Changing all products needs a filter, and none has been chosen yet.
    EXPECT_FALSE(f.pnlAltPreco->btalterartodos->isEnabled());
    // Typed without selecting the text first: the 12 replaces the 10.00 only if the panel opens
    // with its field selected.
    digitar(QStringLiteral("12"));
    clicar(f.pnlAltPreco->BtAltPreco);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Confirma a alteração de preço !?")});
    EXPECT_EQ(precos(QStringLiteral("1")), QStringLiteral("12.00/10.00/50.00/hoje"));
    EXPECT_FALSE(f.pnlAltPreco->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtBuscaRapida"));

    // Percentage on each row clicked; the product of cost 0 gets a message and keeps its price.
    tecla(Qt::Key_F3);
    // Switching to percentage resets the field, so the price shown before cannot be taken for a
    // percentage.
    clicar(f.pnlAltPreco->rbPercentual);
    EXPECT_EQ(f.pnlAltPreco->txtaumento->text(), QStringLiteral("0.00"));
    clicarEm(f.pnlAltPreco->txtaumento);
    f.pnlAltPreco->txtaumento->selectAll();
    digitar(QStringLiteral("10"));
    r.clear();
    // Clicks the middle of a cell in column 1 of a row counted from 0. The event goes to the
    // viewport, because that is the widget of an item view that receives the mouse. The wait lets
    // the click be handled before anything is checked.
    const auto clicarLinha = [&f](int linha) {
        const QRect q = f.DBGrid1->visualRect(f.modelo->index(linha, 1));
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, q.center());
        aguardar();
    };
    // Row 2 is product 3: 30 becomes 33, the margin is 13 / 20 = 65%, and the product is marked.
    // Row 1 is product 2 with a cost of 0, where the question is asked first and the refusal
    // follows.
    clicarLinha(2);
    clicarLinha(1);
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma alteração de preço !?"),
                                      QStringLiteral("Confirma alteração de preço !?"),
                                      QStringLiteral("Produto sem custo: a margem de lucro não pode ser calculada. "
                                                     "Preço não alterado.")}));
    EXPECT_EQ(precos(QStringLiteral("3")), QStringLiteral("33.00/30.00/65.00/hoje"));
    EXPECT_EQ(s(QStringLiteral("select marcado from produtos where codigo = '3'")), QStringLiteral("X"));
    EXPECT_EQ(precos(QStringLiteral("2")), QStringLiteral("20.00/0.00/0.00/-"));
    clicar(f.pnlAltPreco->btcanPreco);
    EXPECT_FALSE(f.pnlAltPreco->isVisible());

    // The filter's products by value.
    escolherAba(f.PageControl1, QStringLiteral("Filtrar produtos"));
    clicarEm(f.txtdesc);
    digitar(QStringLiteral("PRODUTO"));
    clicar(f.btFiltrar);
    clicarEm(f.DBGrid1);
    tecla(Qt::Key_F3);
    // The filter just applied is what enables the button that was disabled at the start.
    EXPECT_TRUE(f.pnlAltPreco->btalterartodos->isEnabled());
    clicar(f.pnlAltPreco->rbValor);
    EXPECT_TRUE(f.pnlAltPreco->rbValor->isChecked());
    EXPECT_EQ(f.pnlAltPreco->Label16->text(), QStringLiteral("Alterar para (R$):"));
    clicarEm(f.pnlAltPreco->txtaumento);
    f.pnlAltPreco->txtaumento->selectAll();
    digitar(QStringLiteral("25"));
    EXPECT_EQ(f.pnlAltPreco->txtaumento->text(), QStringLiteral("25"));
    r.clear();
    // ANA's right to change prices does not cover a whole filter, so a release window opens and
    // SUP answers it. The handler has to be queued before the click.
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("sup1")); });
    clicar(f.pnlAltPreco->btalterartodos);
    EXPECT_EQ(r.texts(),
              QStringList{QStringLiteral("Confirma alteração de preço de todos os prds. do filtro da filial ?")});
    // The previous prices are those left by the earlier steps: 12, 20 and 33. Product 2 accepts
    // the new price here, although the click refused it, and its margin stays at 0.
    EXPECT_EQ(s(QStringLiteral("select group_concat(concat_ws('/', precovenda, ultpreco, margemlucro) order by codigo) "
                               "from produtos")),
              QStringLiteral("25.00/12.00/212.50,25.00/20.00/0.00,25.00/33.00/25.00"));

    // The reversal, with the server's date in its question.
    tecla(Qt::Key_F3);
    // With the right given to ANA herself no release is needed, so no dialog handler is queued for
    // this step.
    direito("estreverter", "S");
    r.clear();
    clicar(f.pnlAltPreco->BitBtn2);
    // The expected date is read from the server as well, so the test does not depend on the clock
    // or the date format of the machine it runs on.
    EXPECT_EQ(r.texts(),
              QStringList{QStringLiteral("Confirma reversão de todos os preços alterados hoje \"") +
                          s(QStringLiteral("select date_format(current_date, '%d/%m/%Y')")) + QStringLiteral("\" ?")});
    // Each product goes back by the last change only: product 1 to 12 and product 3 to 33, not to
    // the 10 and 30 they began with.
    EXPECT_EQ(s(QStringLiteral("select group_concat(precovenda order by codigo) from produtos")),
              QStringLiteral("12.00,20.00,33.00"));
    EXPECT_TRUE(f.pnlAltPreco->isVisible());
    // One row each for the change by value, the click on product 3, the filter and the reversal.
    // The refused click on product 2 leaves none.
    EXPECT_EQ(auditoria().size(), 4);
    EXPECT_TRUE(auditoria()[1].startsWith(QStringLiteral("ANA|Produtos|Alteração de preço|0|3|PRODUTO 3|")));
}

// Calls the panel's handlers directly and goes through the refusals in turn: a price of zero, no
// filter, no right, and a filter on another branch. None of them may change a price.
TEST_F(AlteracaoPrecosTest, Recusas)
{
    produtoPreco(QStringLiteral("1"), "10", "8");
    produtoPreco(QStringLiteral("1"), "10", "8", QStringLiteral("produtosfilial"), QStringLiteral("00002"));
    listar();
    Responder r;
    T_FrmProdutos f;
    ASSERT_TRUE(f.pnlAltPreco->abrir());
    f.pnlAltPreco->txtaumento->setText(QStringLiteral("0"));
    f.pnlAltPreco->BtAltPrecoClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Preço de venda dos produtos deve ser maior que zero."));
    // A valid price, so that the next refusal can only come from the missing filter.
    f.pnlAltPreco->txtaumento->setText(QStringLiteral("5"));
    f.pnlAltPreco->btalterartodosClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Para fazer uma alteração de todos é necessário antes escolher um tipo de "
                                           "filtro !"));
    // Without "estalt" a refused release writes nothing.
    direito("estalt", "N");
    f.pnlAltPreco->BtAltPrecoClick();
    EXPECT_EQ(precos(QStringLiteral("1")), QStringLiteral("10.00/0.00/0.00/-"));
    // The release window did open, once, and no handler was queued to grant it. That is what
    // separates a refused release from a click that did nothing.
    EXPECT_EQ(r.dialogCount(), 1);
    EXPECT_TRUE(auditoria().isEmpty());

    f.cbofilial->clear();
    f.cbofilial->addItem(QStringLiteral("00002 LOJA 2"));
    // The panel is still showing from the first abrir(), so it is hidden to make the next call a
    // fresh attempt to open it.
    f.pnlAltPreco->hide();
    EXPECT_FALSE(f.pnlAltPreco->abrir());
    EXPECT_EQ(r.lastText(), QStringLiteral("O filtro está com filial diferente !"));
}

} // namespace alteracao_precos_test
