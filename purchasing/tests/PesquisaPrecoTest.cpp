// Price quotations: the numbering of new quotations at two workstations, the products and quotes
// (cheapest first, totals kept to two places), the refusals of a concluded quotation, the rights, the
// window driven by keys alone, and the printout.
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "purchasing/PesquisaPreco.h"
#include "purchasing/screens/ImpressaoCotacao.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/T_frmPesquisaPreco.h"
#include "purchasing/tests/ComprasTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace compras_teste {

using namespace testkit;
namespace pp = pesquisa_preco;

// The tests work at two levels, calling the pp functions directly and driving the window
// T_frmPesquisaPreco. Both are checked against rows read back through c, so a value shown right
// but stored wrong still fails.
class PesquisaPrecoTest : public Loja {
public:
    void SetUp() override
    {
        Loja::SetUp();
        // With senhas emptied here and one row put back below, ANA is the sole operator. The
        // updates in RecusasComSuasMensagens have no where clause and rely on that.
        testkit::clearTables({"contpesquisapreco", "itenspesquisapreco", "pesquisapreco", "senhas", "ecf"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, pesquisapreco) values ('ANA', '00001', 'S')"));
        // The cost 18.5 and the supplier's cost 18 differ on purpose: the printout test expects
        // 18.50, so printing the wrong column would show. Product 1002 has no last entry date,
        // which lets the tests tell the two products apart.
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, custo, fornecedor, "
                              "custofornecedor, dataultent) values "
                              "('1001', '00001', 'ARROZ TIPO 1 5KG', 24.9, 18.5, 'ALFA', 18, '2026-11-30'), "
                              "('1002', '00001', 'FEIJAO CARIOCA 1KG', 8.99, 6.2, 'BETA', 6, NULL)"));
    }
    // Cost and quantity come as text so that a value like 1.3333 reaches Currency without passing
    // through a binary floating-point number. The description stays that of product 1001 even when
    // another code is given, and no supplier code is set, which is why the stored code is expected
    // to be 0.
    pp::Cotacao cotacao(const QString& fornecedor, const char* custo, const char* qtd, const QString& codigo = "1001")
    {
        pp::Cotacao q;
        q.codigo = codigo;
        q.descricao = QStringLiteral("ARROZ TIPO 1 5KG");
        q.fornecedor = fornecedor;
        q.custoFinal = Currency::fromString(QString::fromLatin1(custo));
        q.quantidade = Currency::fromString(QString::fromLatin1(qtd));
        q.contato = QStringLiteral("JOSE");
        q.diasEntrega = 5;
        return q;
    }
    // The names come in the row order of pp::cotacoes and nothing is sorted here, so comparing
    // this list with an expected one also checks the cheapest-first order.
    QStringList fornecedores(qint64 n, const QString& codigo = "1001")
    {
        QStringList l;
        const DataSet d = pp::cotacoes(c, n, codigo);
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("fornecedor")).asString();
        return l;
    }
    int contar(const QString& sql) { return c.scalar(sql).toInt(); }
};

// Follows one quotation from creation to conclusion without a window. The second quotation, outra,
// is there to show that changes made under number n do not reach another number.
TEST_F(PesquisaPrecoTest, CotacoesDoMaisBaratoETotalComDuasCasasEConclusaoRecusaMudancas)
{
    const Sessao s = sessao();
    const qint64 n = pp::criar(c, s);
    const qint64 outra = pp::criar(c, s);
    EXPECT_EQ(pp::ultimaCotacao(c), outra);
    const DataSet cab = pp::abrir(c, n);
    EXPECT_EQ(cab.field(0, QStringLiteral("concluida")).asString(), QStringLiteral("N"));
    // The ip column holds the workstation name of the session, not a network address.
    EXPECT_EQ(cab.field(0, QStringLiteral("ip")).asString(), QStringLiteral("CX01"));

    ASSERT_TRUE(pp::incluirProduto(c, n, s, pp::lerProduto(c, s, QStringLiteral("1001"))));
    ASSERT_TRUE(pp::incluirProduto(c, n, s, pp::lerProduto(c, s, QStringLiteral("1002"))));
    // The same product once per quotation, and in another quotation too.
    EXPECT_FALSE(pp::incluirProduto(c, n, s, pp::lerProduto(c, s, QStringLiteral("1001"))));
    EXPECT_TRUE(pp::produtoLancado(c, n, QStringLiteral("1001")));
    ASSERT_TRUE(pp::incluirProduto(c, outra, s, pp::lerProduto(c, s, QStringLiteral("1001"))));
    // An unknown code gives an empty result instead of an error, so the caller has to test for it
    // before including the product.
    EXPECT_TRUE(pp::lerProduto(c, s, QStringLiteral("9999")).isEmpty());
    const DataSet prod = pp::produtos(c, n);
    ASSERT_EQ(prod.recordCount(), 2);
    // Row 0 must be product 1001, the first one included. If 1002 came first, this supplier would
    // be BETA and the entry date below would be missing.
    EXPECT_EQ(prod.field(0, QStringLiteral("ultfornecedor")).asString(), QStringLiteral("ALFA"));
    EXPECT_EQ(prod.field(0, QStringLiteral("ultentrada")).asDate(), QDate(2026, 11, 30));
    EXPECT_EQ(prod.field(0, QStringLiteral("precovenda")).asCurrency(), Currency::fromString(u"24.9"));

    // The dearest quote goes in first, so insertion order cannot pass for sorted order. By unit
    // cost the result is ALFA 1.20, BETA 1.25, GAMA 1.3333. By total GAMA would lead, with 4.00
    // against 12.00 and 12.50, so the list is proved to sort on unit cost. DELTA belongs to
    // another product and OMEGA to the other quotation, and neither may appear.
    ASSERT_TRUE(pp::inserirCotacao(c, n, s, cotacao(QStringLiteral("GAMA"), "1.3333", "3")));
    ASSERT_TRUE(pp::inserirCotacao(c, n, s, cotacao(QStringLiteral("ALFA"), "1.20", "10")));
    ASSERT_TRUE(pp::inserirCotacao(c, n, s, cotacao(QStringLiteral("BETA"), "1.25", "10")));
    ASSERT_TRUE(pp::inserirCotacao(c, n, s, cotacao(QStringLiteral("DELTA"), "2", "1", QStringLiteral("1002"))));
    ASSERT_TRUE(pp::inserirCotacao(c, outra, s, cotacao(QStringLiteral("OMEGA"), "1", "1")));
    EXPECT_EQ(fornecedores(n), (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("GAMA")}));
    // 3 x 1.3333 = 3.9999, kept by the two-decimal column as 4.00.
    EXPECT_EQ(pp::totalCotacao(Currency::fromString(u"1.3333"), Currency::fromUnits(3)), Currency::fromString(u"3.9999"));
    // Compared as text because the number of decimals matters: the function above still returns
    // 3.9999, and the rounding shows in the stored column.
    EXPECT_EQ(c.scalar(QStringLiteral("select total from pesquisapreco where fornecedor = 'GAMA'")).toString(),
              QStringLiteral("4.00"));
    EXPECT_EQ(c.scalar(QStringLiteral("select codigofornecedor from pesquisapreco where fornecedor = 'GAMA'")).toString(),
              QStringLiteral("0"));

    // A changed quote moves to its place.
    const qint64 idAlfa = c.scalar(QStringLiteral("select id from pesquisapreco where fornecedor = 'ALFA'")).toLongLong();
    // Raising ALFA from 1.20 to 1.50 puts it behind BETA at 1.25 and GAMA at 1.3333.
    ASSERT_TRUE(pp::alterarCotacao(c, n, idAlfa, cotacao(QStringLiteral("ALFA"), "1.50", "10")));
    EXPECT_EQ(fornecedores(n), (QStringList{QStringLiteral("BETA"), QStringLiteral("GAMA"), QStringLiteral("ALFA")}));

    // Deleting a product takes its quotes of this quotation only.
    const qint64 idProduto = prod.field(0, QStringLiteral("id")).asInteger();
    ASSERT_TRUE(pp::excluirProduto(c, n, idProduto));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pesquisapreco where numero = %1 and codigo = '1001'").arg(n)), 0);
    EXPECT_EQ(fornecedores(outra), QStringList{QStringLiteral("OMEGA")});
    EXPECT_EQ(fornecedores(n, QStringLiteral("1002")), QStringList{QStringLiteral("DELTA")});

    // Concluded: once, and then every change is refused by the database, whatever the screen shows.
    ASSERT_TRUE(pp::concluir(c, n, QStringLiteral("BIA")));
    // The second conclusion has to fail and also leave the first one untouched: the operator read
    // below is still BIA, not ANA.
    EXPECT_FALSE(pp::concluir(c, n, QStringLiteral("ANA")));
    const DataSet fim = pp::abrir(c, n);
    EXPECT_TRUE(pp::concluida(fim));
    EXPECT_EQ(fim.field(0, QStringLiteral("operadorconclusao")).asString(), QStringLiteral("BIA"));
    EXPECT_TRUE(fim.field(0, QStringLiteral("dataconclusao")).asDate().isValid());
    // These ids are read from existing rows, so the refusals below cannot be explained by a row
    // that was not found.
    const qint64 idDelta = c.scalar(QStringLiteral("select id from pesquisapreco where fornecedor = 'DELTA'")).toLongLong();
    // No product code is needed in the query: 1001 was deleted above, which leaves 1002 as the one
    // product of this quotation.
    const qint64 idFeijao = c.scalar(QStringLiteral("select id from itenspesquisapreco where numero = %1").arg(n)).toLongLong();
    // Product 1001 is no longer in this quotation, so this is not the duplicate refusal tested
    // earlier. The conclusion is what stops it.
    EXPECT_FALSE(pp::incluirProduto(c, n, s, pp::lerProduto(c, s, QStringLiteral("1001"))));
    EXPECT_FALSE(pp::inserirCotacao(c, n, s, cotacao(QStringLiteral("ZETA"), "1", "1", QStringLiteral("1002"))));
    EXPECT_FALSE(pp::alterarCotacao(c, n, idDelta, cotacao(QStringLiteral("DELTA"), "0.5", "1", QStringLiteral("1002"))));
    EXPECT_FALSE(pp::excluirCotacao(c, n, idDelta));
    EXPECT_FALSE(pp::excluirProduto(c, n, idFeijao));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from itenspesquisapreco where numero = %1").arg(n)), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pesquisapreco where numero = %1").arg(n)), 1);
    // The refused change tried to set 0.5. The old cost is still there, kept with five decimals,
    // while the total column keeps two.
    EXPECT_EQ(c.scalar(QStringLiteral("select custofinal from pesquisapreco where id = %1").arg(idDelta)).toString(),
              QStringLiteral("2.00000"));
}

TEST_F(PesquisaPrecoTest, DuasEstacoesCriandoAoMesmoTempoAbremCadaUmaASua)
{
    // Sized before the work starts, and each task writes to its own position, so the two tasks
    // need no lock between them.
    std::vector<qint64> numeros(2);
    // Each task creates its quotation through the connection it is handed, cn, and not through the
    // fixture's c, so that the two creations really run on separate connections.
    const auto r = testkit::aoMesmoTempo(2, [&](int i, Connection& cn) {
        Sessao s = sessao();
        // Task 0 signs as CX01 and task 1 as CX02. The name ends up in the ip column and marks
        // whose row it is.
        s.estacao = QStringLiteral("CX0%1").arg(i + 1);
        numeros[size_t(i)] = pp::criar(cn, s);
    });
    ASSERT_TRUE(r[0].ok && r[1].ok) << descrever(r).toStdString();
    EXPECT_NE(numeros[0], numeros[1]);
    // Different numbers are not enough, since the two stations could have received each other's.
    // Looking up the row by the returned number and finding the station's own name rules that out.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(c.scalar(QStringLiteral("select ip from contpesquisapreco where id = %1").arg(numeros[size_t(i)]))
                      .toString(),
                  QStringLiteral("CX0%1").arg(i + 1));
}

// A new operator, by keys alone: a new quotation, a product by its code, three quotes, the list cheapest
// first, the conclusion and the printout.
TEST_F(PesquisaPrecoTest, JanelaPorTeclasCriaCotaConcluiEImprime)
{
    // Declared before the window so that it is destroyed after it. The two questions in this test
    // must be answered yes through it, because the creation and the conclusion follow with no
    // further key pressed.
    Responder resp;
    T_frmPesquisaPreco f;
    mostrar(f);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtNumero"));
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("btCriar"));
    tecla(Qt::Key_Return);
    // The comparison is exact, including the space before the question mark and the one after it.
    EXPECT_EQ(resp.lastText(), QStringLiteral("Criar uma nova pesquisa de preço ? "));
    // The number is read from the database instead of being assumed to be 1, and the assertion
    // below stops the test if nothing was created.
    const qint64 n = pp::ultimaCotacao(c);
    ASSERT_GT(n, 0);
    EXPECT_EQ(f.txtNumero->text(), QString::number(n));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btNovoItem"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCodigo"));
    // Enter in the code field looks the product up, fills in the description and moves on to the
    // Incluir button. After the inclusion the focus returns to the code, so several products can
    // be entered in a row.
    digitarEnter(QStringLiteral("1001"));
    EXPECT_EQ(f.lblDescricao->text(), QStringLiteral("ARROZ TIPO 1 5KG"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btIncluir"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(f.produtos().recordCount(), 1);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCodigo"));
    // The same code again is refused.
    digitarEnter(QStringLiteral("1001"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Código já lançado nesta pesquisa !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCodigo"));
    // Alt+L closes the product panel here and the quote panel further down. In both cases the
    // focus must land on the button of the next step, or the Return that follows would press
    // something else.
    tecla(Qt::Key_L, Qt::AltModifier);
    EXPECT_FALSE(f.pnlAdItem->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("btAdCotacao"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtFornecedor"));
    // The order is that of the fields on screen: supplier, quantity, cost. The cotacao helper
    // takes the cost before the quantity, so rows cannot be copied from one to the other
    // unchanged.
    const char* quotes[][3] = {{"GAMA", "3", "1.3333"}, {"ALFA", "10", "1.2"}, {"BETA", "10", "1.25"}};
    for (const auto& q : quotes) {
        digitarEnter(QString::fromLatin1(q[0]));
        digitarEnter(QString::fromLatin1(q[1]));
        digitarEnter(QString::fromLatin1(q[2]));
        digitarEnter(QStringLiteral("JOSE"));
        // This field is left empty, and Enter alone has to move on. If it did not, the 7 would be
        // typed here and the focus would not have reached btInserir at the check below.
        digitarEnter(QString());
        digitarEnter(QStringLiteral("7"));
        EXPECT_EQ(nomeFocado(), QStringLiteral("btInserir"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtFornecedor"));
    }
    ASSERT_EQ(f.cotacoes().recordCount(), 3);
    // Column 1 of the grid is the supplier. The model is read as displayed, so this checks what
    // the person sees and not just the data behind it.
    EXPECT_EQ(f.dgPesquisa->model()->index(0, 1).data().toString(), QStringLiteral("ALFA"));
    EXPECT_EQ(f.dgPesquisa->model()->index(1, 1).data().toString(), QStringLiteral("BETA"));
    EXPECT_EQ(f.dgPesquisa->model()->index(2, 1).data().toString(), QStringLiteral("GAMA"));
    // 3 x 1.3333 is 3.9999, yet the window shows 4 because it reads the stored, rounded total.
    EXPECT_EQ(f.cotacoes().field(2, QStringLiteral("total")).asCurrency(), Currency::fromString(u"4"));
    tecla(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(nomeFocado(), QStringLiteral("btConcluir"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Concluir a cotação de todos  preços ? "));
    EXPECT_TRUE(f.lblInfo->text().startsWith(QStringLiteral("Concluída em: ")));
    // These are the six buttons that change the quotation. The caption in the failure message
    // tells which one stayed enabled.
    for (QPushButton* b : {f.btNovoItem, f.btExcluirItem, f.btAdCotacao, f.btAlterar, f.btExcluirCotacao, f.btConcluir})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    report::Document doc;
    // Has to be set before the key that opens the preview, because the dialog is handled while
    // that key press is still being processed. The document is copied out for use after the dialog
    // has closed. Were another kind of dialog to open, the cast to a reference would throw.
    resp.onDialog([&](QDialog& d) {
        doc = dynamic_cast<report::PreviewWindow&>(d).document();
        return int(QDialog::Accepted);
    });
    tecla(Qt::Key_I, Qt::AltModifier); // "&Imprimir": the panels' "&Incluir" and "&Inserir" are hidden
    ASSERT_EQ(doc.textPages.size(), 1u);
    // Positions in this list start at 0, so p[63] below is the 64th printed line, where the page
    // number stands.
    const QStringList p = doc.textPages[0];
    EXPECT_EQ(p[0], QStringLiteral("LOJA CENTRAL"));
    EXPECT_TRUE(p[1].startsWith(QStringLiteral("COTAÇÃO DE PRECOS %1").arg(n)));
    EXPECT_TRUE(p[1].endsWith(QStringLiteral("Data : 14/12/2026")));
    EXPECT_EQ(p[2], QStringLiteral("Operador.  : ANA"));
    EXPECT_EQ(p[4], QStringLiteral(" [ cod   ][ produto                                         ] [custo]  [venda]"));
    EXPECT_EQ(p[5].left(30), QStringLiteral(" 1001     ARROZ TIPO 1 5KG    "));
    // Two right-aligned columns of ten characters. The cost is the product's 18.50, not the
    // supplier's cost of 18.
    EXPECT_EQ(p[5].mid(57), QStringLiteral("     18.50     24.90"));
    EXPECT_EQ(p[6], QStringLiteral("        [FORNECEDOR                            ][CUSTO UN.][ QTD ][     TOTAL ]"));
    // The 0 before the name is the supplier code of a quote typed by name. The three quotes fill
    // p[7] to p[9], cheapest first, and the closing rule follows at p[10].
    EXPECT_TRUE(p[7].startsWith(QStringLiteral("         0 - ALFA")));
    // 10 x 1.20 = 12.00. Cost, quantity and total are right-aligned, so the leading spaces are
    // part of what is checked.
    EXPECT_EQ(p[7].mid(49), QStringLiteral("    1.20    10         12.00"));
    EXPECT_TRUE(p[9].startsWith(QStringLiteral("         0 - GAMA")));
    EXPECT_EQ(p[9].mid(67), QStringLiteral("      4.00"));
    EXPECT_EQ(p[10], QStringLiteral(" ") + QString(79, QLatin1Char('-')));
    EXPECT_TRUE(p[63].endsWith(QStringLiteral("Página: 001")));
}

// A supplier chosen in the register keeps the register's code, also when the quote is changed; one
// typed by name (the field left by a click) has code 0.
TEST_F(PesquisaPrecoTest, FornecedorPeloCadastroGuardaOCodigoETecladoPeloNomeNao)
{
    Responder resp;
    T_frmPesquisaPreco f;
    mostrar(f);
    clicar(f, QStringLiteral("Criar Nova"));
    clicar(f, QStringLiteral("Novo item"));
    digitarEnter(QStringLiteral("1001"));
    tecla(Qt::Key_Return);
    clicar(f.btCancelarItem);
    clicar(f, QStringLiteral("Ad. Cotação"));
    // Stands in for the person choosing in the register: it moves the current row of
    // ClientDataSetFor to BETA. The dialog then ends as Rejected and the supplier is still
    // expected to be filled, so the choice travels in the current row and not in the dialog's
    // result.
    resp.onDialog([](QDialog& d) {
        mostrar(d);
        EXPECT_TRUE(compras::ClientDataSetFor().locate(QStringLiteral("empresa"), QStringLiteral("BETA")));
        return int(QDialog::Rejected);
    });
    tecla(Qt::Key_Return); // the empty supplier opens the register
    EXPECT_EQ(f.txtFornecedor->text(), QStringLiteral("BETA"));
    const QString beta = QString::number(codigo(QStringLiteral("BETA")));
    EXPECT_EQ(f.codFornecedor, beta);
    // The focus has already moved past the supplier, so these two entries are quantity and cost: 4
    // x 2.5 = 10.
    digitarEnter(QStringLiteral("4"));
    digitarEnter(QStringLiteral("2.5"));
    clicar(f.btInserir);
    ASSERT_EQ(f.cotacoes().recordCount(), 1);
    EXPECT_EQ(f.cotacoes().field(0, QStringLiteral("codigofornecedor")).asString(), beta);
    EXPECT_EQ(f.cotacoes().field(0, QStringLiteral("total")).asCurrency(), Currency::fromUnits(10));
    // After an insertion the panel stays open for another quote and must be closed by hand. After
    // a change it closes by itself, as checked below.
    clicar(f.btCancelarPesquisa);

    // Changed without touching the supplier: the code stays.
    clicar(f, QStringLiteral("Alterar"));
    // Changing a quote starts at the quantity, beyond the supplier field, so a person who alters
    // just the numbers does not touch the supplier's code.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtQuantidade"));
    // Selected first so that the 6 replaces the 4 instead of joining it: 6 x 2.5 = 15.
    f.txtQuantidade->selectAll();
    digitar(QStringLiteral("6"));
    clicar(f.btInserir);
    EXPECT_FALSE(f.pnlPesquisa->isVisible());
    EXPECT_EQ(f.cotacoes().field(0, QStringLiteral("codigofornecedor")).asString(), beta);
    EXPECT_EQ(f.cotacoes().field(0, QStringLiteral("total")).asCurrency(), Currency::fromUnits(15));

    // A name typed over it, the field left by a click: code 0.
    clicar(f, QStringLiteral("Alterar"));
    clicarEm(f.txtFornecedor);
    f.txtFornecedor->selectAll();
    digitar(QStringLiteral("DISTRIBUIDORA X"));
    clicarEm(f.txtContato);
    EXPECT_EQ(f.codFornecedor, QStringLiteral("0"));
    clicar(f.btInserir);
    EXPECT_EQ(f.cotacoes().field(0, QStringLiteral("fornecedor")).asString(), QStringLiteral("DISTRIBUIDORA X"));
    EXPECT_EQ(f.cotacoes().field(0, QStringLiteral("codigofornecedor")).asString(), QStringLiteral("0"));
    // Still one row after one insertion and two changes, so a change updates the quote in place.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pesquisapreco")), 1);
}

TEST_F(PesquisaPrecoTest, RecusasComSuasMensagens)
{
    Responder resp;
    // Without the right: the buttons disabled, and leaving the number opens nothing.
    c.exec(QStringLiteral("update senhas set pesquisapreco = 'N'"));
    // Created directly through pp, so there is a number for the window to show although the
    // operator may not open it.
    const qint64 n = pp::criar(c, sessao());
    {
        T_frmPesquisaPreco f;
        mostrar(f);
        EXPECT_EQ(f.lblInfo->text(), QStringLiteral("Operador sem permissão de acesso"));
        EXPECT_FALSE(f.btAbrir->isEnabled());
        EXPECT_FALSE(f.btCriar->isEnabled());
        EXPECT_FALSE(f.btUltima->isEnabled());
        EXPECT_EQ(f.txtNumero->text(), QString::number(n));
        // Clicking on the grid takes the focus out of the number field. A numero() of 0 means that
        // no quotation is open.
        clicarEm(f.dgItens);
        EXPECT_EQ(f.numero(), 0);
        EXPECT_FALSE(f.btNovoItem->isEnabled());
    }
    c.exec(QStringLiteral("update senhas set pesquisapreco = 'S'"));
    T_frmPesquisaPreco f;
    mostrar(f);
    clicar(f, QStringLiteral("Abrir"));
    EXPECT_EQ(f.numero(), n);
    // A number that does not exist keeps what was shown.
    clicarEm(f.txtNumero);
    f.txtNumero->selectAll();
    digitar(QStringLiteral("999"));
    clicar(f, QStringLiteral("Abrir"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Pesquisa não encontrada"));
    EXPECT_EQ(f.numero(), n);
    // After the failed search the field still reads 999 while quotation n is on screen. The number
    // is put back so that the two agree before the next steps.
    f.txtNumero->setText(QString::number(n));
    clicar(f, QStringLiteral("Abrir"));

    clicar(f, QStringLiteral("Ad. Cotação"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Escolha um item para adicionar a pesquisa !"));
    clicar(f, QStringLiteral("Novo item"));
    digitarEnter(QStringLiteral("5555"));
    EXPECT_EQ(resp.lastText(), QStringLiteral("Código não encontrado !"));
    EXPECT_FALSE(f.btIncluir->isEnabled());
    // The refused code stays in the field, so it is selected for the new one to replace it.
    f.txtCodigo->selectAll();
    digitarEnter(QStringLiteral("1002"));
    clicar(f, QStringLiteral("Incluir"));
    clicar(f.btCancelarItem);
    clicar(f, QStringLiteral("Ad. Cotação"));
    // The press on Inserir leaves the empty supplier: the supplier list opens and takes the release, so
    // the button is not clicked. Closed with nothing chosen, the person clicks again and is told.
    const int dialogos = resp.dialogCount();
    clicar(f.btInserir);
    EXPECT_EQ(resp.dialogCount(), dialogos + 1);
    clicar(f.btInserir);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Escolha um fornecedor !"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pesquisapreco")), 0);

    // Concluded at another workstation while this one still shows it open: the insert is refused.
    pp::concluir(c, n, QStringLiteral("BIA"));
    clicarEm(f.txtFornecedor);
    // With a name in the field, leaving it no longer opens the supplier list, so this time a
    // single click reaches Inserir.
    digitar(QStringLiteral("ALFA"));
    clicar(f.btInserir);
    EXPECT_EQ(resp.lastText(), QStringLiteral("Esta cotação foi concluída e não pode mais ser alterada !"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pesquisapreco")), 0);
    // The refusal also brings the window up to date: the panel closes and adding a quote is
    // disabled.
    EXPECT_FALSE(f.btAdCotacao->isEnabled());
    EXPECT_FALSE(f.pnlPesquisa->isVisible());
}

} // namespace compras_teste
