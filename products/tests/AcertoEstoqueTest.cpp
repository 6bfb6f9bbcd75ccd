// The register's stock panel: an adjustment with F7 and a loose entry with Alt+B driven by keys, then
// the rows each confirmation leaves (product, acerto, auditoria) for the edge cases of both modes.

#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/EstoqueProduto.h"
#include "products/screens/PainelAcerto.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_FrmProdutosEstoque.h"
#include "products/screens/T_frmgradeQtd.h"
#include "products/tests/EstoqueFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace acerto_estoque_test {

using namespace testkit;

// Helpers that read each table a confirmation writes as a single text, so a test compares a whole
// row at once. An empty text means that no row was found.
class AcertoEstoqueTest : public estoque_teste::EstoqueTeste {
public:
    // Branch, previous quantity, new quantity, difference, operator and remark. concat_ws leaves
    // out NULL columns, so a NULL would shorten the text rather than show as an empty part.
    QString linhaAcerto(const QString& codigo)
    {
        return s(QStringLiteral("select concat_ws('|', codigofilial, qtdanterior, qtdnova, diferenca, usuario, "
                                "observacao) from acerto where codigo = '%1'")
                     .arg(codigo));
    }
    QString linhaAuditoria(const QString& codigo)
    {
        return s(QStringLiteral("select concat_ws('|', codigofilial, usuario, tabela, acao, documento, local, "
                                "observacao) from auditoria where codigoproduto = '%1'")
                     .arg(codigo));
    }
    // Total, shelf and pre-sale quantities, in that order. The table is a parameter because a
    // branch's products are kept in produtosfilial.
    QString estoque(const QString& codigo, const QString& tabela = QStringLiteral("produtos"))
    {
        return s(QStringLiteral("select concat_ws('|', quantidade, qtdprateleiras, qtdprevenda) from %1 where "
                                "codigo = '%2'")
                     .arg(tabela, codigo));
    }
};

// A new operator corrects a stock with F7, types the split and a remark, confirms; Enter on the next
// row then reopens the panel for it; Alt+B adds a loose entry.
TEST_F(AcertoEstoqueTest, AcertoEEntradaAvulsaPeloTeclado)
{
    // Ten in stock, four of them on the shelves.
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "10", QStringLiteral("produtos"), QStringLiteral("00001"),
            {{QStringLiteral("qtdprateleiras"), 4}});
    produto(QStringLiteral("2"), QStringLiteral("FEIJAO"), "3");
    listar();
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    EXPECT_TRUE(f.btAcerto->isEnabled());
    tecla(Qt::Key_F7);
    ASSERT_TRUE(f.pnlAcerto->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("TxtNovaqtd"));
    EXPECT_EQ(f.pnlAcerto->lblProduto->text(), QStringLiteral("ARROZ Qtd.Atual: 10.00"));
    // The rest of the form is blocked while the panel is open, so the selected product cannot
    // change under it.
    EXPECT_FALSE(f.pnlControles->isEnabled());
    digitarEnter(QStringLiteral("12"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtdprat"));
    tecla(Qt::Key_A); // not a number key: ignored
    digitarEnter(QStringLiteral("5"));
    // The deposit is what remains of the new quantity: 12 - 5 on the shelves - 0 in pre-sale =
    // 7.00.
    EXPECT_EQ(f.pnlAcerto->txtdep->text(), QStringLiteral("7.00"));
    tecla(Qt::Key_Return); // deposit
    tecla(Qt::Key_Return); // pre-sale
    digitar(QStringLiteral("contagem"));
    clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Confirma correção da quantidade ?"));
    EXPECT_EQ(estoque(QStringLiteral("1")), QStringLiteral("12.00|5.00|0.00"));
    // The difference is new minus previous, 12 - 10 = 2.00, so a reduction is recorded as
    // negative.
    EXPECT_EQ(linhaAcerto(QStringLiteral("1")), QStringLiteral("00001|10.00|12.00|2.00|ANA|contagem"));
    EXPECT_EQ(linhaAuditoria(QStringLiteral("1")),
              QStringLiteral("00001|ANA|Produtos|Acerto de estoque|0|ARROZ|contagem"));
    EXPECT_FALSE(f.pnlAcerto->isVisible());
    EXPECT_TRUE(f.pnlControles->isEnabled());

    // The mode outlives the panel: Enter on a grid row reopens it for that row.
    clicarEm(f.DBGrid1);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    ASSERT_TRUE(f.pnlAcerto->isVisible());
    EXPECT_EQ(f.pnlAcerto->lblProduto->text(), QStringLiteral("FEIJAO Qtd.Atual: 3.00"));
    clicar(f, QStringLiteral("Cancelar"));
    EXPECT_FALSE(f.pnlAcerto->isVisible());
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtBuscaRapida"));

    // The selection is still on FEIJAO, the row of the cancelled adjustment, so the loose entry
    // applies to that product.
    tecla(Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(f.pnlAcerto->isVisible());
    EXPECT_EQ(f.pnlAcerto->lblTitulo->text(), QStringLiteral("Acréscimo de quantidade"));
    EXPECT_EQ(f.pnlAcerto->lblNovaqtd->text(), QStringLiteral("Quantidade (+):"));
    EXPECT_FALSE(f.pnlAcerto->txtQtdPrevenda->isVisible());
    digitarEnter(QStringLiteral("4"));
    digitarEnter(QStringLiteral("1"));
    clicar(f, QStringLiteral("OK"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Acrescentar a quantidade a quantidade existente ?"));
    // A loose entry adds to both figures where an adjustment replaces them: 3 + 4 = 7 in total and
    // 0 + 1 = 1 on the shelves.
    EXPECT_EQ(estoque(QStringLiteral("2")), QStringLiteral("7.00|1.00|0.00"));
    EXPECT_EQ(linhaAcerto(QStringLiteral("2")), QStringLiteral("00001|3.00|7.00|4.00|ANA|contagem"));
    // The acerto row has the same layout in both modes; the action in auditoria tells an entry
    // from an adjustment.
    EXPECT_EQ(s(QStringLiteral("select acao from auditoria where codigoproduto = '2'")),
              QStringLiteral("Balanço - Entrada avulsa"));
}

// A grade product: the quantity is the sum of the grade dialog's rows and cannot be typed.
TEST_F(AcertoEstoqueTest, ProdutoComGradeSomaAsVariantes)
{
    // esperado serves two purposes: an amount is the stock after the confirmation, and a text is
    // the refusal shown.
    struct Caso {
        const char* variantes[2];
        const char* esperado; // stock afterwards, or the refusal
    };
    // The limit applies to the sum and includes the limit itself: 999999998 + 1 = 999999999
    // passes, while 999999998 + 1.01 = 999999999.01 is refused.
    const Caso casos[] = {
        {{"2", "3.5"}, "5.50"},
        {{"999999998", "1"}, "999999999.00"},
        {{"999999998", "1.01"}, "Quantidade máxima para acerto é de 999999999 !"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.esperado);
        // Each case inserts product 7 again, and the checks below read the tables without a
        // filter, so rows from the case before have to go.
        testkit::clearTables({"produtos", "produtosgrade", "acerto", "auditoria"});
        // The stock starts at 1, which matches neither sum, so a confirmation that kept the old
        // quantity would be noticed.
        produto(QStringLiteral("7"), QStringLiteral("CAMISA"), "1", QStringLiteral("produtos"), QStringLiteral("00001"),
                {{QStringLiteral("grade"), QStringLiteral("Tamanho")}});
        for (int i = 0; i < 2; ++i)
            c.exec(QStringLiteral("insert into produtosgrade (codigofilial, codigo, descricao, grade, quantidade) "
                                  "values ('00001', '7', 'CAMISA', :g, :q)"),
                   {{QStringLiteral("g"), i ? QStringLiteral("M") : QStringLiteral("P")},
                    {QStringLiteral("q"), QString::fromLatin1(k.variantes[i])}});
        listar();
        Responder r;
        // The answer is registered before the panel opens, so the grade dialog is accepted without
        // anyone at the keyboard.
        r.onDialog([](QDialog& d) {
            // The cast to a reference throws if another dialog turns up, so a wrong window cannot
            // be accepted by mistake.
            auto& g = dynamic_cast<T_frmgradeQtd&>(d);
            EXPECT_TRUE(g.btAlterar->isEnabled());
            g.FormShow();
            return int(QDialog::Accepted);
        });
        T_FrmProdutos f;
        ASSERT_TRUE(f.pnlAcerto->abrirAcerto());
        EXPECT_FALSE(f.pnlAcerto->TxtNovaqtd->isEnabled());
        EXPECT_FALSE(f.pnlAcerto->btcancelaacerto->isEnabled());
        f.pnlAcerto->Button1Click();
        // The refusals start with "Q" and the amounts with a digit, which is how the two uses of
        // esperado are told apart. A refusal starting with another letter would be compared as an
        // amount.
        if (QByteArray(k.esperado).startsWith("Q")) {
            EXPECT_EQ(r.lastText(), QString::fromUtf8(k.esperado));
            EXPECT_EQ(s(QStringLiteral("select quantidade from produtos")), QStringLiteral("1.00"));
        } else {
            EXPECT_EQ(s(QStringLiteral("select quantidade from produtos")), QString::fromLatin1(k.esperado));
            EXPECT_EQ(s(QStringLiteral("select qtdnova from acerto")), QString::fromLatin1(k.esperado));
        }
    }
}

// The rows a confirmation writes, case by case.
TEST_F(AcertoEstoqueTest, LinhasGravadasPorCaso)
{
    // antes changes the database after the form is built and before the panel opens. produtoDepois
    // holds total, shelf and pre-sale; an empty acerto means that no row may be written.
    struct Caso {
        const char* nome;
        bool balanco;
        const char* quantidade;
        const char* prateleira;
        std::function<void(AcertoEstoqueTest&)> antes;
        const char* mensagem; // last message shown ("" none)
        const char* produtoDepois;
        const char* acerto; // "" no row
        int auditorias;
    };
    // Every case starts from 10 in total, 4 on the shelves and 2 in pre-sale. An adjustment to the
    // same 10 with 6 on the shelves saves the new split but writes neither acerto nor auditoria,
    // as the difference is zero. A negative stock needs the manager right: -2 - 10 = -12. A loose
    // entry of 10 with 2 for the shelves gives 10 + 10 = 20 and 4 + 2 = 6, although the number
    // typed equals the stock; an entry of zero ends with no question and no row.
    const Caso casos[] = {
        {"quantidade igual com nova divisão",
         false,
         "10",
         "6",
         {},
         "Confirma correção da quantidade ?",
         "10.00|6.00|2.00",
         "",
         0},
        {"limite aceito",
         false,
         "99999999",
         "0",
         {},
         "Confirma correção da quantidade ?",
         "99999999.00|0.00|2.00",
         "00001|10.00|99999999.00|99999989.00|ANA|",
         1},
        {"negativo com direito de gerente",
         false,
         "-2",
         "0",
         {},
         "Confirma correção da quantidade ?",
         "-2.00|0.00|2.00",
         "00001|10.00|-2.00|-12.00|ANA|",
         1},
        {"negativo sem direito: liberação recusada", false, "-2", "0",
         [](AcertoEstoqueTest& t) { t.direito("gerente", "N"); }, "", "10.00|4.00|2.00", "", 0},
        {"pré-venda não usada", false, "8", "1",
         [](AcertoEstoqueTest& t) { t.parametro("abaterestoqueprevenda", "N"); }, "Confirma correção da quantidade ?",
         "8.00|1.00|2.00", "00001|10.00|8.00|-2.00|ANA|", 1},
        {"texto que não é número", false, "-", "0", {}, "Quantidade inválida !", "10.00|4.00|2.00", "", 0},
        {"venda gravada depois de aberto o painel", false, "12", "0",
         [](AcertoEstoqueTest& t) { t.c.exec(QStringLiteral("update produtos set quantidade = 9")); },
         "Confirma correção da quantidade ?", "12.00|0.00|2.00", "00001|9.00|12.00|3.00|ANA|", 1},
        {"entrada avulsa igual ao estoque",
         true,
         "10",
         "2",
         {},
         "Acrescentar a quantidade a quantidade existente ?",
         "20.00|6.00|2.00",
         "00001|10.00|20.00|10.00|ANA|",
         1},
        {"entrada avulsa zero", true, "0", "0", {}, "", "10.00|4.00|2.00", "", 0},
        {"entrada avulsa sem direito: liberação recusada", true, "3", "0",
         [](AcertoEstoqueTest& t) { t.direito("estbalanco", "N"); }, "", "10.00|4.00|2.00", "", 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Run again by hand because the framework calls it once per test, not per case. Without it
        // a right or parameter switched off by one case would still be off in the next.
        SetUp();
        produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "10", QStringLiteral("produtos"), QStringLiteral("00001"),
                {{QStringLiteral("qtdprateleiras"), 4}, {QStringLiteral("qtdprevenda"), 2}});
        listar();
        Responder r;
        // The form is built before antes runs, so the list holds 10 when the sale lowers the stock
        // to 9. The expected row, 9 to 12 with a difference of 3, shows that the previous quantity
        // comes from the database and not from the grid.
        T_FrmProdutos f;
        // After the list was read: a sale recorded meanwhile is not in the grid.
        if (k.antes)
            k.antes(*this);
        // The panel opens even in the cases that end in a refused release: those rights are
        // checked on confirmation.
        ASSERT_TRUE(k.balanco ? f.pnlAcerto->abrirBalanco() : f.pnlAcerto->abrirAcerto());
        // The form is never shown here, so isVisible would be false throughout; isVisibleTo tells
        // whether the field itself is hidden. The pre-sale field is absent in a loose entry and
        // when the parameter is off. That last case is recognised by its name, so renaming it
        // means changing this line too.
        EXPECT_EQ(f.pnlAcerto->txtQtdPrevenda->isVisibleTo(&f),
                  !k.balanco && std::string(k.nome) != "pré-venda não usada");
        f.pnlAcerto->TxtNovaqtd->setText(QString::fromLatin1(k.quantidade));
        f.pnlAcerto->txtqtdprat->setText(QString::fromLatin1(k.prateleira));
        // Filled in even where the field is hidden. The pre-sale quantity stays at 2.00 in every
        // case, so a loose entry must not add this figure to it.
        f.pnlAcerto->txtQtdPrevenda->setText(QStringLiteral("2"));
        f.pnlAcerto->Button1Click();
        EXPECT_EQ(r.lastText(), QString::fromUtf8(k.mensagem));
        EXPECT_EQ(estoque(QStringLiteral("1")), QString::fromLatin1(k.produtoDepois));
        EXPECT_EQ(linhaAcerto(QStringLiteral("1")), QString::fromUtf8(k.acerto));
        EXPECT_EQ(s(QStringLiteral("select count(*) from auditoria where codigoproduto = '1'")).toInt(), k.auditorias);
    }
}

TEST_F(AcertoEstoqueTest, RecusasAoAbrir)
{
    // The product exists in branch 00002 alone, in the branch table, while the operator is logged
    // in at 00001.
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "10", QStringLiteral("produtosfilial"),
            QStringLiteral("00002"));
    listar(QStringLiteral("00002"));
    Responder r;
    T_FrmProdutos f;
    // The filter is left with the other branch as its single entry, which makes it differ from the
    // logged-in one.
    f.cbofilial->clear();
    f.cbofilial->addItem(QStringLiteral("00002 LOJA 2"));
    EXPECT_FALSE(f.pnlAcerto->abrirAcerto());
    EXPECT_EQ(r.lastText(), QStringLiteral("O filtro está com filial diferente !"));

    // The loose entry goes to the filter's branch; its audit row carries the logged-in one.
    ASSERT_TRUE(f.pnlAcerto->abrirBalanco());
    f.pnlAcerto->TxtNovaqtd->setText(QStringLiteral("5"));
    f.pnlAcerto->Button1Click();
    // 10 + 5 = 15 in the branch's own table.
    EXPECT_EQ(s(QStringLiteral("select quantidade from produtosfilial")), QStringLiteral("15.00"));
    EXPECT_EQ(s(QStringLiteral("select codigofilial from acerto")), QStringLiteral("00002"));
    EXPECT_EQ(s(QStringLiteral("select codigofilial from auditoria")), QStringLiteral("00001"));

    // Without this right the panel does not open even for a loose entry. estbalanco differs: its
    // absence lets the panel open and stops the confirmation.
    direito("estacerto", "N");
    r.clear();
    EXPECT_FALSE(f.pnlAcerto->abrirBalanco());
    EXPECT_EQ(r.lastText(), QStringLiteral("acesso negado para acerto !"));
}

// A failure after the product row was written leaves nothing: product, acerto and auditoria together.
TEST_F(AcertoEstoqueTest, FalhaDepoisDoProdutoNaoDeixaNada)
{
    produto(QStringLiteral("1"), QStringLiteral("ARROZ"), "10");
    listar();
    // The trigger makes the insert into acerto fail, which comes after the product update, so the
    // update has to be rolled back.
    c.exec(QStringLiteral("create trigger acerto_falha before insert on acerto for each row "
                          "signal sqlstate '45000' set message_text = 'falha simulada'"));
    Responder r;
    T_FrmProdutos f;
    ASSERT_TRUE(f.pnlAcerto->abrirAcerto());
    f.pnlAcerto->TxtNovaqtd->setText(QStringLiteral("3"));
    f.pnlAcerto->Button1Click();
    // A trigger belongs to the table and outlives the deletion of its rows; left behind, it would
    // make later inserts into acerto fail in other tests.
    c.exec(QStringLiteral("drop trigger acerto_falha"));
    // The database's own message has to reach the operator; the text around it is not checked.
    EXPECT_TRUE(r.lastText().contains(QStringLiteral("falha simulada"))) << r.lastText().toStdString();
    EXPECT_EQ(s(QStringLiteral("select quantidade from produtos")), QStringLiteral("10.00"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from auditoria")), QStringLiteral("0"));
    // The panel closes after a successful confirmation and stays open after a failed one, with the
    // adjustment still at hand.
    EXPECT_TRUE(f.pnlAcerto->isVisibleTo(&f));
}

} // namespace acerto_estoque_test
