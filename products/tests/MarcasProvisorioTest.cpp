// The register's provisional stock, marks and retention: the rows each action leaves, its refusals,
// and the keys (F2) and grid menu items that reach them.

#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/Servicos.h"
#include "products/screens/PainelDiagnostico.h"
#include "products/screens/PainelProvisorio.h"
#include "platform/ui/DataSetModel.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_FrmProdutosEstoque.h"
#include "products/tests/EstoqueFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace marcas_provisorio_test {

using namespace testkit;

// The tests put products in place, act through the panel, the keys, the menu or estoqueRegistro,
// and then read the rows and the messages that Responder collected. Branch 00001 lives in produtos
// and branch 00002 in produtosfilial, which is why the checks look at both tables.
class MarcasProvisorioTest : public estoque_teste::EstoqueTeste {
public:
    // Gives the marked products as sorted text, such as "00001:01,00001:04". With none marked
    // group_concat is null, which compares equal to QString().
    QString marcados(const QString& tabela = QStringLiteral("produtos"))
    {
        return s(QStringLiteral("select group_concat(concat(codigofilial, ':', codigo) order by codigofilial, codigo) "
                                "from %1 where marcado = 'X'")
                     .arg(tabela));
    }
    // The grid menu item with that caption (in a sub-menu too).
    static QAction* itemMenu(T_FrmProdutos& f, const QString& texto)
    {
        // Captions are compared with their "&", and the search goes one sub-menu deep.
        for (QAction* a : f.PopupMenu1->actions()) {
            if (a->text() == texto)
                return a;
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (b->text() == texto)
                        return b;
        }
        // This records the failure but does not stop the test, and callers trigger the result at
        // once, so a caption must exist as written.
        ADD_FAILURE() << "sem item " << texto.toStdString();
        return nullptr;
    }
};

TEST_F(MarcasProvisorioTest, EstoqueProvisorioPorCaso)
{
    // respostas are given to the questions in order, and mensagens is the whole list of texts
    // expected, so an extra question fails the case too.
    struct Caso {
        const char* nome;
        const char* quantidade;
        const char* justificativa;
        std::vector<bool> respostas;
        QStringList mensagens;
        const char* provisoria; // afterwards
        int auditorias;
    };
    // The product starts with a provisional stock of 2. A refused case must leave 2.00 and no
    // audit row, and an accepted one writes exactly one. Zero is a valid quantity but needs a
    // second yes, and a missing justification stops everything before any question.
    const Caso casos[] = {
        {"quantidade com justificativa",
         "4",
         "mercadoria chegando",
         {true},
         {QStringLiteral("Confirma estoque provisório ?")},
         "4.00",
         1},
        {"zero: duas perguntas",
         "0",
         "zerar",
         {true, true},
         {QStringLiteral("Confirma estoque provisório ?"), QStringLiteral("A quantidade está zerada, tem certeza ?")},
         "0.00",
         1},
        {"zero recusado na segunda",
         "0",
         "zerar",
         {true, false},
         {QStringLiteral("Confirma estoque provisório ?"), QStringLiteral("A quantidade está zerada, tem certeza ?")},
         "2.00",
         0},
        {"sem justificativa",
         "4",
         "",
         {},
         {QStringLiteral("Digite uma justificativa para o estoque provisório !")},
         "2.00",
         0},
        {"não é número", "-", "x", {}, {QStringLiteral("Quantidade inválida !")}, "2.00", 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // GoogleTest ran SetUp once for the whole test. Running it again gives each case fresh
        // tables, so product 1 can be inserted again and the audit count starts at zero.
        SetUp();
        produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "10", QStringLiteral("produtos"), QStringLiteral("00001"),
                {{QStringLiteral("qtdprovisoria"), 2}});
        listar();
        Responder r;
        // The answers are queued before the click, because the questions appear while btOkClick is
        // running.
        for (bool b : k.respostas)
            r.answer(b);
        T_FrmProdutos f;
        ASSERT_TRUE(f.pnlEstoqueProvisorio->abrir());
        EXPECT_EQ(f.pnlEstoqueProvisorio->Label38->text(), QStringLiteral("1 ARROZ"));
        EXPECT_EQ(f.pnlEstoqueProvisorio->txtqtdprovisoria->text(), QStringLiteral("2.00"));
        f.pnlEstoqueProvisorio->txtqtdprovisoria->setText(QString::fromLatin1(k.quantidade));
        f.pnlEstoqueProvisorio->txtobsEstProvisorio->setText(QString::fromUtf8(k.justificativa));
        f.pnlEstoqueProvisorio->btOkClick();
        EXPECT_EQ(r.texts(), k.mensagens);
        EXPECT_EQ(s(QStringLiteral("select qtdprovisoria from produtos")), QString::fromLatin1(k.provisoria));
        EXPECT_EQ(s(QStringLiteral("select count(*) from auditoria")).toInt(), k.auditorias);
        // The audit row names the product just as the panel's label does, "1 ARROZ", and keeps the
        // justification as its note.
        if (k.auditorias)
            EXPECT_EQ(s(QStringLiteral("select concat_ws('|', codigofilial, usuario, tabela, acao, documento, "
                                       "codigoproduto, local, observacao) from auditoria")),
                      QStringLiteral("00001|ANA|Produtos|Estoque provisório|0|1|1 ARROZ|") +
                          QString::fromUtf8(k.justificativa));
    }
}

// The buttons of the register's tabs, as a person uses them: the provisional stock and the diagnosis.
TEST_F(MarcasProvisorioTest, BotoesDoRegistro)
{
    // Ten units at a cost of 2.50 are what the diagnosis must show later as a final cost of 25.00.
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "10", QStringLiteral("produtos"), QStringLiteral("00001"),
            {{QStringLiteral("custo"), QStringLiteral("2.5")}});
    listar();
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    escolherAba(f.PageControl1, QStringLiteral("Opções"));
    clicar(f, QStringLiteral("Est. Provisório"));
    // Opening the panel puts the cursor in the quantity, and Enter moves it on to the
    // justification, so the test types both without a click.
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtdprovisoria"));
    digitarEnter(QStringLiteral("6"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtobsEstProvisorio"));
    digitar(QStringLiteral("nota a caminho"));
    clicar(f, QStringLiteral("OK"));
    // No answer is queued here; Responder accepts the question and the new quantity is saved.
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma estoque provisório ?"));
    EXPECT_EQ(s(QStringLiteral("select qtdprovisoria from produtos")), QStringLiteral("6.00"));
    EXPECT_FALSE(f.pnlEstoqueProvisorio->isVisible());

    escolherAba(f.PageControl1, QStringLiteral("Opções e ferramentas"));
    clicar(f, QStringLiteral("Diagnóstico"));
    ASSERT_TRUE(f.pnlDiagnostico->isVisible());
    EXPECT_EQ(f.pnlDiagnostico->lblCustoFinal->text(), QStringLiteral("25.00"));
    clicar(f.pnlDiagnostico->btFechar); // the register has a "F&echar" of its own
    EXPECT_FALSE(f.pnlDiagnostico->isVisible());
}

TEST_F(MarcasProvisorioTest, RecusasDoEstoqueProvisorio)
{
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "10", QStringLiteral("produtosfilial"),
            QStringLiteral("00002"));
    listar(QStringLiteral("00002"));
    Responder r;
    T_FrmProdutos f;
    // The filter is left with branch 00002 alone, which neither the panel nor the marks accept.
    f.cbofilial->clear();
    f.cbofilial->addItem(QStringLiteral("00002 LOJA 2"));
    EXPECT_FALSE(f.pnlEstoqueProvisorio->abrir());
    EXPECT_EQ(r.lastText(), QStringLiteral("O filtro está com filial diferente !"));
    estoqueRegistro::marcarDesmarcar(f);
    EXPECT_EQ(r.lastText(), QStringLiteral("O filtro está com filial diferente !"));
    EXPECT_EQ(marcados(QStringLiteral("produtosfilial")), QString());
    // The filter is still on the other branch, yet the message is now about the right: the right
    // is checked first.
    direito("estprovisorio", "N");
    EXPECT_FALSE(f.pnlEstoqueProvisorio->abrir());
    EXPECT_EQ(r.lastText(), QStringLiteral("Desculpe, você não tem autorização !"));
}

// F2 toggles the selected product; the grid menu marks the filter's products and unmarks them all.
TEST_F(MarcasProvisorioTest, MarcasPeloTecladoEPeloMenu)
{
    // Products 01 to 03 are SABAO without a mark, and 04 to 13 are ARROZ with one. Two digits keep
    // the order of the texts equal to that of the numbers.
    for (int i = 1; i <= 13; ++i)
        produto(QString::number(i).rightJustified(2, QLatin1Char('0')),
                (i <= 3 ? QStringLiteral("SABAO ") : QStringLiteral("ARROZ ")) + QString::number(i), "1",
                QStringLiteral("produtos"), QStringLiteral("00001"),
                {{QStringLiteral("marcado"), i >= 4 ? QStringLiteral("X") : QString()}});
    // The same code in another branch, marked from the start: no action below may touch it.
    produto(QStringLiteral("01"), QStringLiteral("SABAO 1"), "1", QStringLiteral("produtosfilial"),
            QStringLiteral("00002"), {{QStringLiteral("marcado"), QStringLiteral("X")}});
    listar();
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    clicarEm(f.DBGrid1);
    // Ctrl+Home selects the first row, product 01, which F2 is then expected to mark and unmark.
    tecla(Qt::Key_Home, Qt::ControlModifier);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(marcados().startsWith(QStringLiteral("00001:01,00001:04")));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(marcados().startsWith(QStringLiteral("00001:04")));

    // The filter of the three "SABAO" products.
    escolherAba(f.PageControl1, QStringLiteral("Filtrar produtos"));
    clicarEm(f.txtdesc);
    digitar(QStringLiteral("SABAO"));
    clicar(f.btFiltrar);
    ASSERT_EQ(f.modelo->rowCount(), 3);
    // Marking the filtered products replaces the old marks: the ten ARROZ lose theirs and only the
    // three SABAO are left.
    itemMenu(f, QStringLiteral("Marca &todos filtrados"))->trigger();
    EXPECT_EQ(r.texts().mid(r.texts().size() - 2), (QStringList{QStringLiteral("Marcar todos produtos filtrados ?"),
                                                                QStringLiteral("3 produtos marcados!")}));
    EXPECT_EQ(marcados(), QStringLiteral("00001:01,00001:02,00001:03"));
    EXPECT_EQ(marcados(QStringLiteral("produtosfilial")), QStringLiteral("00002:01"));

    // A filter of the marked products keeps them.
    f.chkMarcados->setChecked(true);
    f.txtdesc->clear();
    f.btFiltrarClick();
    estoqueRegistro::marcarTodosFiltrados(f);
    EXPECT_EQ(r.lastText(), QStringLiteral("3 produtos marcados!"));
    EXPECT_EQ(marcados(), QStringLiteral("00001:01,00001:02,00001:03"));

    // The filter shows three products, but the item clears the marks of the whole local table, and
    // only of that one.
    itemMenu(f, QStringLiteral("Des&marcar todos"))->trigger();
    EXPECT_EQ(r.lastText(), QStringLiteral("Desmarcar todos ?"));
    EXPECT_EQ(marcados(), QString());
    EXPECT_EQ(marcados(QStringLiteral("produtosfilial")), QStringLiteral("00002:01"));
}

// "&Reter" asks the right, then hands the product to stock control's window; "&Lançar" does not ask.
TEST_F(MarcasProvisorioTest, RetencaoPassaOProdutoAoEstoque)
{
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "0");
    listar();
    QStringList chamadas;
    // The replacement service only notes what it receives. It refers to a local list, so the
    // default services must be back before the test ends.
    produtos::servicos().reterProduto = [&](QWidget*, const QString& c, const QString& d, const QString& fil) {
        chamadas << c + QLatin1Char('|') + d + QLatin1Char('|') + fil;
    };
    Responder r;
    T_FrmProdutos f;
    // With a quantity of zero the product is still handed over, as long as the parameter set below
    // is not on.
    estoqueRegistro::reter(f, true);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("1|ARROZ|00001")});
    // With this parameter on, the stock must cover the retention, so the zero quantity is now
    // refused and the service is not called.
    parametro("retidosbaixarestoque", "S");
    itemMenu(f, QStringLiteral("&Lançar"))->trigger();
    EXPECT_EQ(r.lastText(), QStringLiteral("O produto não possui quantidade suficiente para ser retido !"));
    direito("estreter", "N");
    // The quantity no longer stands in the way, so the next refusal can only come from the missing
    // right.
    c.exec(QStringLiteral("update produtos set quantidade = 5"));
    listar();
    estoqueRegistro::reter(f, true); // the release dialog is refused
    // Still the first call alone: neither the refusal for quantity nor the one for the right
    // reached the service.
    EXPECT_EQ(chamadas.size(), 1);
    estoqueRegistro::reter(f, false);
    EXPECT_EQ(chamadas.size(), 2);
    produtos::servicos() = produtos::Servicos{};
}

} // namespace marcas_provisorio_test
